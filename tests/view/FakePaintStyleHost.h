#pragma once
#include <functional>

#include "view/CPaintStyleHost.h"
#include "tests/support/FakeHost.h"

// A paint-style reader for a test: each answers through its On... function when the test sets one, else as the
// replaced host does.
class FakePaintStyleHost : public FakeHost<CPaintStyleHost>
{
public:
    std::function<bool(const CString& path, CNPRPreset& preset)> OnLoadPaintStylePreset;

    bool LoadPaintStylePreset(const CString& path, CNPRPreset& preset) override
    {
        return OnLoadPaintStylePreset ? OnLoadPaintStylePreset(path, preset)
                                      : m_replaced.LoadPaintStylePreset(path, preset);
    }
};
