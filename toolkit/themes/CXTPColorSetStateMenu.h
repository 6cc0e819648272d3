#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPPaintManagerColorGradient.h"
#include "toolkit/themes/CXTPColorSetStateButton.h"

// The colours of menus ("CommandBars.Menu").
class CXTPColorSetStateMenu : public CXTPColorSetStateButton
{
    DECLARE_DYNAMIC(CXTPColorSetStateMenu)
public:
    CXTPColorSetStateMenu() = default;
    void RefreshColors() override;

    CXTPPaintManagerColor m_clrBack;
    CXTPPaintManagerColor m_clrBorder;
    // The icon strip of popup menus.
    CXTPPaintManagerColor m_clrGripper;
    // First "SeparatorLight", second "SeparatorDark".
    CXTPPaintManagerColorGradient m_grcSeparator;
};
