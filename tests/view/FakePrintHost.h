/*
 * Forwards each print request either to a function set by the test or to the replaced host, with
 * the arguments unchanged. The choice is made at each call, so a test can set or clear a function
 * between two calls.
 */
#pragma once
#include <functional>

#include "view/CPrintHost.h"
#include "tests/support/FakeHost.h"

// Enhanced Print for a test: each answers through its On... function when the test sets one, else as the
// replaced host does.
class FakePrintHost : public FakeHost<CPrintHost>
{
public:
    // The choice parameter is a reference to the caller's own object, so the test function can
    // fill it in as a dialog would.
    std::function<HostAnswer(CWnd* parent, CDIBSection* picture, int canvasWidth, int canvasHeight,
                             const CString& lastPrintPath, EnhancedPrint& choice)>
        OnEditEnhancedPrint;
    std::function<bool(CZelkoraDoc& document, const CString& path, int megaIndex, int texture)> OnRenderPrintFile;

    HostAnswer EditEnhancedPrint(CWnd* parent, CDIBSection* picture, int canvasWidth, int canvasHeight,
                                 const CString& lastPrintPath, EnhancedPrint& choice) override
    {
        return OnEditEnhancedPrint
                   ? OnEditEnhancedPrint(parent, picture, canvasWidth, canvasHeight, lastPrintPath, choice)
                   : m_replaced.EditEnhancedPrint(parent, picture, canvasWidth, canvasHeight, lastPrintPath, choice);
    }
    bool RenderPrintFile(CZelkoraDoc& document, const CString& path, int megaIndex, int texture) override
    {
        return OnRenderPrintFile ? OnRenderPrintFile(document, path, megaIndex, texture)
                                 : m_replaced.RenderPrintFile(document, path, megaIndex, texture);
    }
};
