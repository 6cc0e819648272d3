#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPCmdTarget.h"
#include "toolkit/foundation/CXTPPaintManagerColor.h"

// The button colours of one kind of surface of the Office 2013 family of
// themes, by state; the subclasses know their INI section and add the
// surface's own colours. Colours start as none and are read only by
// RefreshColors, which writes standard values so custom ones survive.
class CXTPColorSetStateButton : public CXTPCmdTarget
{
    DECLARE_DYNAMIC(CXTPColorSetStateButton)
public:
    virtual void RefreshColors() = 0;

    CXTPPaintManagerColor m_clrButtonText;
    CXTPPaintManagerColor m_clrButtonTextHighlight;
    CXTPPaintManagerColor m_clrButtonTextPushed;
    CXTPPaintManagerColor m_clrButtonTextDisabled;
    CXTPPaintManagerColor m_clrButtonTextChecked;
    CXTPPaintManagerColor m_clrButtonTextCheckedHighlight;
    CXTPPaintManagerColor m_clrButtonBack;
    CXTPPaintManagerColor m_clrButtonBackHighlight;
    CXTPPaintManagerColor m_clrButtonBackPushed;
    CXTPPaintManagerColor m_clrButtonBackDisabled;
    CXTPPaintManagerColor m_clrButtonBackChecked;
    CXTPPaintManagerColor m_clrButtonBackCheckedHighlight;
    CXTPPaintManagerColor m_clrButtonBorder;
    CXTPPaintManagerColor m_clrButtonBorderHighlight;
    CXTPPaintManagerColor m_clrButtonBorderPushed;
    CXTPPaintManagerColor m_clrButtonBorderDisabled;
    CXTPPaintManagerColor m_clrButtonBorderChecked;
    CXTPPaintManagerColor m_clrButtonBorderCheckedHighlight;

protected:
    CXTPColorSetStateButton() = default;
    // The 18 button colours of the section. Menus keep the checked colours
    // when a checked button is hot; the other surfaces lighten its back
    // and darken its border.
    void RefreshButtonColors(LPCTSTR lpszSection, BOOL bMenuDefaults);
};
