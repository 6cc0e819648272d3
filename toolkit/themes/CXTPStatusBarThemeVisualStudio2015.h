#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPStatusBarThemeOffice2013.h"

// The Visual Studio 2015 status bar: the Office 2013 bar with the square
// gripper, whose colours all follow one accent colour the application sets
// (for instance while debugging).
class CXTPStatusBarThemeVisualStudio2015 : public CXTPStatusBarThemeOffice2013
{
public:
    explicit CXTPStatusBarThemeVisualStudio2015(CXTPPaintManager* pPaintManager)
        : CXTPStatusBarThemeOffice2013(pPaintManager)
    {}

    void DrawStatusBarGripper(CDC* pDC, CRect rcClient) override;
    void RefreshMetrics() override;
    // -1 goes back to the style's colours.
    virtual void SetAccentColor(COLORREF clr);
};
