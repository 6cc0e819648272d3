#pragma once
#include <functional>

#include "document/CPsdReaderHost.h"
#include "tests/support/FakeHost.h"

// A PSD reader for a test: each answers through its On... function when the test sets one, else as the
// replaced host does.
class FakePsdReaderHost : public FakeHost<CPsdReaderHost>
{
public:
    std::function<void(const CString& path)> OnReadPsd;

    void ReadPsd(const CString& path) override { OnReadPsd ? OnReadPsd(path) : m_replaced.ReadPsd(path); }
};
