/*
 * Adds the colours of the bar itself to the inherited button colours. All of them are filled by
 * RefreshColors and must not be read before it has run.
 */
#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPPaintManagerColorGradient.h"
#include "toolkit/themes/CXTPColorSetStateButton.h"

// The colours of toolbars ("CommandBars.Toolbar").
class CXTPColorSetStateToolbar : public CXTPColorSetStateButton
{
    DECLARE_DYNAMIC(CXTPColorSetStateToolbar)
public:
    CXTPColorSetStateToolbar() = default;
    // Covers the inherited button colours as well, so one call refreshes the whole set.
    void RefreshColors() override;

    CXTPPaintManagerColor m_clrBack;
    CXTPPaintManagerColor m_clrBorder;
    CXTPPaintManagerColor m_clrBorderEdit;
    CXTPPaintManagerColor m_clrGripper;
    CXTPPaintManagerColor m_clrDisabledIcon;
    // First "SeparatorLight", second "SeparatorDark".
    CXTPPaintManagerColorGradient m_grcSeparator;
};
