#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPStatusBarPaintManager.h"

// The Visual Studio 2012 status bar: a flat accent-coloured bar without pane
// frames and a gripper of ten small squares, dark with a light shadow.
class CXTPStatusBarThemeVisualStudio2012 : public CXTPStatusBarPaintManager
{
public:
    explicit CXTPStatusBarThemeVisualStudio2012(CXTPPaintManager* pPaintManager)
        : CXTPStatusBarPaintManager(pPaintManager)
    {}

    void FillStatusBar(CDC* pDC, CWnd* pBar) override;
    void DrawStatusBarPaneBorder(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane, BOOL bGripperPane) override;
    void DrawStatusBarGripper(CDC* pDC, CRect rcClient) override;
    void RefreshMetrics() override;

    // The triangle of squares in the bottom right corner of rc.
    static void DrawSquaresGripper(CDC* pDC, const CRect& rc, COLORREF clrDark, COLORREF clrLite);
};
