#pragma once
#include <functional>

#include "document/CEmbeddedProjectHost.h"
#include "tests/support/FakeHost.h"

// A reader of projects inside JPEGs for a test: each answers through its On... function when the test sets one, else as the
// replaced host does.
class FakeEmbeddedProjectHost : public FakeHost<CEmbeddedProjectHost>
{
public:
    std::function<bool(CZelkoraDoc& document, const CString& path)> OnReadEmbeddedProject;

    bool ReadEmbeddedProject(CZelkoraDoc& document, const CString& path) override
    {
        return OnReadEmbeddedProject ? OnReadEmbeddedProject(document, path)
                                     : m_replaced.ReadEmbeddedProject(document, path);
    }
};
