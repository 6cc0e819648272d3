#pragma once
#include <functional>

#include "commands/CCaptureEditHost.h"
#include "tests/support/FakeHost.h"

// The capture editing for a test: each answers through its On... function when the test sets one, else as the
// replaced host does.
class FakeCaptureEditHost : public FakeHost<CCaptureEditHost>
{
public:
    std::function<void(CView* view, UINT id)> OnEditCapture;
    std::function<bool(BYTE* pixels, int width, int height, const CString& path, CView* view)> OnRunExtrasPlugin;

    void EditCapture(CView* view, UINT id) override
    {
        OnEditCapture ? OnEditCapture(view, id) : m_replaced.EditCapture(view, id);
    }
    bool RunExtrasPlugin(BYTE* pixels, int width, int height, const CString& path, CView* view) override
    {
        return OnRunExtrasPlugin ? OnRunExtrasPlugin(pixels, width, height, path, view)
                                 : m_replaced.RunExtrasPlugin(pixels, width, height, path, view);
    }
};
