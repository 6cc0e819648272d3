#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPPaintManagerColor.h"

// The colours of check boxes ("CommandBars.CheckBox").
class CXTPColorSetStateCheckBox
{
public:
    // The mark, back and border of one state.
    struct STATE_COLORS
    {
        COLORREF clrMark;
        COLORREF clrBack;
        COLORREF clrBorder;
    };

    CXTPColorSetStateCheckBox() = default;
    virtual ~CXTPColorSetStateCheckBox() = default;
    CXTPColorSetStateCheckBox(const CXTPColorSetStateCheckBox&) = delete;
    CXTPColorSetStateCheckBox& operator=(const CXTPColorSetStateCheckBox&) = delete;

    virtual void RefreshColors();

    // Disabled; else pushed when hot and pushed, hot when one of the two,
    // plain when neither.
    STATE_COLORS GetStateColors(BOOL bEnabled, BOOL bHighlighted, BOOL bPushed) const;

    CXTPPaintManagerColor m_clrMark;
    CXTPPaintManagerColor m_clrMarkPushed;
    CXTPPaintManagerColor m_clrMarkHighlight;
    CXTPPaintManagerColor m_clrMarkDisabled;
    CXTPPaintManagerColor m_clrBack;
    CXTPPaintManagerColor m_clrBackHighlight;
    CXTPPaintManagerColor m_clrBackPushed;
    CXTPPaintManagerColor m_clrBackDisabled;
    CXTPPaintManagerColor m_clrBorder;
    CXTPPaintManagerColor m_clrBorderPushed;
    CXTPPaintManagerColor m_clrBorderHighlight;
    CXTPPaintManagerColor m_clrBorderDisabled;
};
