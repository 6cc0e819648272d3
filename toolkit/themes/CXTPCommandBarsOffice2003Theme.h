#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPPaintManagerColorGradient.h"
#include "toolkit/themes/CXTPCommandBarsOfficeXPTheme.h"

// The gradient Office 2003 command-bar theme (theme 2).
// Its own drawing is not built yet: it draws as its base. So far its dock
// gradient and toolbar shadow colour, which its message-bar painter reads.
class CXTPCommandBarsOffice2003Theme : public CXTPCommandBarsOfficeXPTheme
{
    DECLARE_DYNAMIC(CXTPCommandBarsOffice2003Theme)
public:
    // Installs the Office 2003 message-bar and status-bar painters.
    CXTPCommandBarsOffice2003Theme();
    int GetThemeFamily() override;
    // The base's metrics, then the dock gradient and the toolbar shadow
    // colour: from the system colours, or the fixed sets of the blue, olive
    // and silver schemes.
    void RefreshMetrics() override;

    CXTPPaintManagerColorGradient m_clrDockBar;
    CXTPPaintManagerColor m_clrToolbarShadow;
};
