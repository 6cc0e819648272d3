#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPPaintManagerColor.h"

// The colours of combo boxes ("CommandBars"): five parts, each by state.
class CXTPColorSetStateComboBox
{
public:
    enum { xtpStateNormal, xtpStateHighlighted, xtpStateDropped, xtpStateDisabled, xtpStateCount };

    CXTPColorSetStateComboBox() = default;
    virtual ~CXTPColorSetStateComboBox() = default;
    CXTPColorSetStateComboBox(const CXTPColorSetStateComboBox&) = delete;
    CXTPColorSetStateComboBox& operator=(const CXTPColorSetStateComboBox&) = delete;

    virtual void RefreshColors();

    // Disabled first, then an open list, then hot.
    static int GetState(BOOL bEnabled, BOOL bDropped, BOOL bHighlighted);

    CXTPPaintManagerColor m_clrBack[xtpStateCount];
    CXTPPaintManagerColor m_clrBorder[xtpStateCount];
    CXTPPaintManagerColor m_clrDropDownBack[xtpStateCount];
    CXTPPaintManagerColor m_clrDropDownBorder[xtpStateCount];
    CXTPPaintManagerColor m_clrDropDownMarker[xtpStateCount];
};
