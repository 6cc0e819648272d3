#include "toolkit/themes/CXTPCommandBarsOffice2003Theme.h"

#include "toolkit/commandbars/CXTPStatusBarThemeOffice2003.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/themes/CXTPMessageBarThemeOffice2003.h"

IMPLEMENT_DYNAMIC(CXTPCommandBarsOffice2003Theme, CXTPCommandBarsOfficeXPTheme)

CXTPCommandBarsOffice2003Theme::CXTPCommandBarsOffice2003Theme()
{
    CXTPMessageBarPaintManager* pMessageBar = new CXTPMessageBarThemeOffice2003(this);
    delete m_pMessageBarPaintManager;
    m_pMessageBarPaintManager = pMessageBar;
    // The base made the plain status-bar painter before the theme was known.
    if (m_pStatusBarPaintManager != nullptr) {
        DeletePainter(xtpPainterStatusBar, m_pStatusBarPaintManager);
        m_pStatusBarPaintManager = new CXTPStatusBarThemeOffice2003(this);
    }
}

int CXTPCommandBarsOffice2003Theme::GetThemeFamily()
{
    return 2;
}

void CXTPCommandBarsOffice2003Theme::RefreshMetrics()
{
    CXTPCommandBarsOfficeXPTheme::RefreshMetrics();
    const COLORREF clrFace = GetColor(COLOR_BTNFACE);
    if (CXTPColorManager::IsLowResolution())
        m_clrDockBar.SetStandardValue(clrFace);
    else
        m_clrDockBar.SetStandardValue(clrFace, CXTPColorManager::MixColors(clrFace, GetColor(COLOR_WINDOW), 205));
    m_clrToolbarShadow.SetStandardValue(GetColor(30));

    switch (GetCurrentSystemTheme()) {
    case CXTPColorManager::xtpSystemThemeBlue:
    case CXTPColorManager::xtpSystemThemeRoyale:
    case CXTPColorManager::xtpSystemThemeAero:
        m_clrDockBar.SetStandardValue(RGB(158, 190, 245), RGB(196, 218, 250));
        m_clrToolbarShadow.SetStandardValue(RGB(59, 97, 156));
        break;
    case CXTPColorManager::xtpSystemThemeOlive:
        m_clrDockBar.SetStandardValue(RGB(217, 217, 167), RGB(242, 241, 228));
        m_clrToolbarShadow.SetStandardValue(RGB(96, 128, 88));
        break;
    case CXTPColorManager::xtpSystemThemeSilver:
        m_clrDockBar.SetStandardValue(RGB(215, 215, 229), RGB(243, 243, 247));
        m_clrToolbarShadow.SetStandardValue(RGB(124, 124, 148));
        break;
    default:
        break;
    }
}
