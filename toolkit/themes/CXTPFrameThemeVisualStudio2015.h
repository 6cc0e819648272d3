#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPPaintManagerColor.h"
#include "toolkit/themes/CXTPFrameThemeOffice2013.h"

// The frame of the Visual Studio 2015 command-bar theme.
// Least form: draws as the Office 2013 frame's least form until its flat drawing lands; it keeps the accent colour.
class CXTPFrameThemeVisualStudio2015 : public CXTPFrameThemeOffice2013
{
public:
    explicit CXTPFrameThemeVisualStudio2015(CXTPPaintManager* pPaintManager) : CXTPFrameThemeOffice2013(pPaintManager)
    {}

    // -1 goes back to the style's colour.
    virtual void SetAccentColor(COLORREF clr) { m_clrAccent.SetCustomValue(clr); }

    CXTPPaintManagerColor m_clrAccent;
};
