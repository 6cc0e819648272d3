#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPPaintManagerColor.h"
#include "toolkit/themes/CXTPFrameThemeOffice2007System.h"

// The frame of the Visual Studio 2015 command-bar theme.
// Least form: draws as the default frame theme until its flat drawing lands; it keeps the accent colour.
class CXTPFrameThemeVisualStudio2015 : public CXTPFrameThemeOffice2007System
{
public:
    explicit CXTPFrameThemeVisualStudio2015(CXTPPaintManager* pPaintManager)
        : CXTPFrameThemeOffice2007System(pPaintManager)
    {}

    // -1 goes back to the style's colour.
    virtual void SetAccentColor(COLORREF clr) { m_clrAccent.SetCustomValue(clr); }

    CXTPPaintManagerColor m_clrAccent;
};
