#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPStatusBarPaintManager.h"

// The Visual Studio 2010 status bar: dark blue with white text and, on a
// themed desktop, a gripper of ten small shaded dots.
class CXTPStatusBarThemeVisualStudio2010 : public CXTPStatusBarPaintManager
{
public:
    explicit CXTPStatusBarThemeVisualStudio2010(CXTPPaintManager* pPaintManager)
        : CXTPStatusBarPaintManager(pPaintManager)
    {}

    void FillStatusBar(CDC* pDC, CWnd* pBar) override;
    void DrawStatusBarGripper(CDC* pDC, CRect rcClient) override;
    void RefreshMetrics() override;
};
