#pragma once
#include <functional>

#include "document/CCaptureHost.h"
#include "tests/support/FakeHost.h"

// Screen capture for a test: each answers through its On... function when the test sets one, else as the
// replaced host does.
class FakeCaptureHost : public FakeHost<CCaptureHost>
{
public:
    std::function<void(CZelkoraDoc* document, CaptureKind kind, bool magnifier)> OnCaptureScreen;
    std::function<bool(CZelkoraDoc& document, CView* view)> OnPostProcessCapture;

    void CaptureScreen(CZelkoraDoc* document, CaptureKind kind, bool magnifier) override
    {
        OnCaptureScreen ? OnCaptureScreen(document, kind, magnifier)
                        : m_replaced.CaptureScreen(document, kind, magnifier);
    }
    bool PostProcessCapture(CZelkoraDoc& document, CView* view) override
    {
        return OnPostProcessCapture ? OnPostProcessCapture(document, view)
                                    : m_replaced.PostProcessCapture(document, view);
    }
};
