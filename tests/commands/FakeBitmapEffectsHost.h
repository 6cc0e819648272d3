/*
 * Stands in for the bitmap effects host so that a test can decide what a dialog or a pixel
 * operation does and answers. Each override looks at its std::function member at the moment of the
 * call: a set one receives the arguments unchanged and its result is returned as it is, an empty
 * one passes the call on to m_replaced. A test can therefore set or clear one handler between
 * calls and leave the rest alone.
 */
#pragma once
#include <functional>

#include "commands/CBitmapEffectsHost.h"
#include "tests/support/FakeHost.h"

// The effects over an object's pixels for a test: each answers through its On... function when the test sets one,
// else as the replaced host does.
class FakeBitmapEffectsHost : public FakeHost<CBitmapEffectsHost>
{
public:
    std::function<HostAnswer(BitmapDialog kind, BYTE* pixels, BYTE* copy, int width, int height, CView* view)>
        OnRunBitmapDialog;
    std::function<bool(BYTE* pixels, int width, int height, unsigned seed)> OnSegmentColors;
    // `pixels` is const here, unlike in the other three handlers, so a changed picture goes back
    // through `output`, a vector the handler can size itself.
    std::function<HostAnswer(CWnd* parent, const BYTE* pixels, int width, int height, const CString& subFolder,
                             bool shapeMode, std::vector<BYTE>& output)>
        OnRunEffectBrowser;
    std::function<HostAnswer(CWnd* parent, BYTE* pixels, BYTE* copy, int width, int height, CWnd* preview, double& red,
                             double& green, double& blue)>
        OnEditObjectColors;

    HostAnswer RunBitmapDialog(BitmapDialog kind, BYTE* pixels, BYTE* copy, int width, int height, CView* view) override
    {
        // Calling an empty std::function throws std::bad_function_call, so the member is tested
        // before it is called.
        return OnRunBitmapDialog ? OnRunBitmapDialog(kind, pixels, copy, width, height, view)
                                 : m_replaced.RunBitmapDialog(kind, pixels, copy, width, height, view);
    }
    bool SegmentColors(BYTE* pixels, int width, int height, unsigned seed) override
    {
        return OnSegmentColors ? OnSegmentColors(pixels, width, height, seed)
                               : m_replaced.SegmentColors(pixels, width, height, seed);
    }
    HostAnswer RunEffectBrowser(CWnd* parent, const BYTE* pixels, int width, int height, const CString& subFolder,
                                bool shapeMode, std::vector<BYTE>& output) override
    {
        return OnRunEffectBrowser
                   ? OnRunEffectBrowser(parent, pixels, width, height, subFolder, shapeMode, output)
                   : m_replaced.RunEffectBrowser(parent, pixels, width, height, subFolder, shapeMode, output);
    }
    HostAnswer EditObjectColors(CWnd* parent, BYTE* pixels, BYTE* copy, int width, int height, CWnd* preview,
                                double& red, double& green, double& blue) override
    {
        return OnEditObjectColors
                   ? OnEditObjectColors(parent, pixels, copy, width, height, preview, red, green, blue)
                   : m_replaced.EditObjectColors(parent, pixels, copy, width, height, preview, red, green, blue);
    }
};
