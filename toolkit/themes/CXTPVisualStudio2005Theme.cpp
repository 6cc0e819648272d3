// The Visual Studio 2005 theme: its scheme colours over the Office 2003 ones.
#include "toolkit/themes/CXTPVisualStudio2005Theme.h"

#include <iterator>

#include "toolkit/foundation/CXTPColorManager.h"

IMPLEMENT_DYNAMIC(CXTPVisualStudio2005Theme, CXTPCommandBarsOffice2003Theme)

CXTPVisualStudio2005Theme::CXTPVisualStudio2005Theme()
{
    m_nSystemTheme = 0;
    m_bPlainSeparators = TRUE;
}

int CXTPVisualStudio2005Theme::GetThemeFamily()
{
    return 4;
}

void CXTPVisualStudio2005Theme::RefreshMetrics()
{
    // The Office 2003 refresh sets its colours first; the standard values below then replace some
    // of them, so moving this call down would undo the theme.
    CXTPCommandBarsOffice2003Theme::RefreshMetrics();

    using CM = CXTPColorManager;
    // A low-resolution display gets one plain colour here, others a two-colour gradient. The blue,
    // olive and silver cases below overwrite either one.
    if (IsLowResolutionDisplay())
        m_clrToolbarExpand.SetStandardValue(GetColor(COLOR_BTNFACE));
    else
        m_clrToolbarExpand.SetStandardValue(CM::MixColors(GetColor(COLOR_WINDOW), GetColor(COLOR_BTNFACE), 550),
                                            GetColor(COLOR_BTNSHADOW));

    switch (DAVGetColorManager()->GetCurrentSystemTheme()) {
    case CM::xtpSystemThemeBlue:
        ApplyBeigeColors(FALSE);
        break;
    case CM::xtpSystemThemeOlive:
        ApplyBeigeColors(TRUE);
        break;
    case CM::xtpSystemThemeSilver:
        ApplySilverColors();
        break;
    // In any other scheme the bars keep the Office 2003 colours and the expand button keeps the
    // system colours set above.
    default:
        break;
    }

    // Copies the bar colour, so it must follow the switch that may have replaced it. The expand
    // image comes last, once the scheme's colours are settled.
    m_clrMenuGripper.SetStandardValue(m_clrCommandBar);
    CreatePopupExpandImage();
}

// Blue and olive share the beige bars of Visual Studio 2005.
void CXTPVisualStudio2005Theme::ApplyBeigeColors(BOOL bOlive)
{
    m_clrCommandBar.SetStandardValue(RGB(250, 249, 245), RGB(192, 192, 168), 0.75f);
    m_clrToolbarExpand.SetStandardValue(RGB(238, 237, 234), bOlive ? RGB(176, 172, 158) : RGB(152, 152, 126), 0.75f);
    m_clrDockBar.SetStandardValue(RGB(229, 229, 215), RGB(244, 241, 231));
    m_clrToolbarShadow.SetStandardValue(RGB(163, 163, 124));
    m_clrMenuExpandedGripper.SetStandardValue(RGB(204, 199, 186));
    // Taken from the bar colour set at the top of this function, so that line has to run first.
    m_clrPopupExpand.SetStandardValue(m_clrCommandBar);
    // Blue is finished after its disabled-icon colours. Only olive goes on to change entries of
    // the colour table: 31, 36, 33 and 47.
    if (!bOlive) {
        m_grcDisabledIcon.SetStandardValue(RGB(247, 245, 249), RGB(122, 121, 153));
        return;
    }
    m_grcDisabledIcon.SetStandardValue(RGB(236, 233, 216), RGB(172, 168, 153));
    for (int n : {31, 36})
        m_arrColors[n].SetStandardValue(RGB(182, 198, 141));
    m_arrColors[33].SetStandardValue(RGB(147, 160, 112));
    m_arrColors[47].SetStandardValue(RGB(255, 255, 255));
}

// Unlike the beige schemes, silver gives the popup expand button a gradient of its own instead of
// the bar's, and replaces far more of the colour table.
void CXTPVisualStudio2005Theme::ApplySilverColors()
{
    m_clrCommandBar.SetStandardValue(RGB(243, 244, 250), RGB(153, 151, 181), 0.75f);
    m_clrToolbarExpand.SetStandardValue(RGB(179, 178, 200), RGB(118, 116, 146), 0.75f);
    m_clrDockBar.SetStandardValue(RGB(215, 215, 229), RGB(243, 243, 247));
    m_clrToolbarShadow.SetStandardValue(RGB(124, 124, 148));
    m_clrMenuExpandedGripper.SetStandardValue(RGB(215, 215, 226), RGB(133, 131, 162));
    m_clrPopupExpand.SetStandardValue(RGB(232, 232, 241), RGB(176, 174, 197));
    m_grcDisabledIcon.SetStandardValue(RGB(247, 245, 249), RGB(122, 121, 153));
    for (int n : {35, 60})
        m_arrColors[n].SetStandardValue(RGB(141, 141, 141));
    m_arrColors[39].SetStandardValue(RGB(110, 109, 143));
    m_arrColors[38].SetStandardValue(RGB(84, 84, 117));
    m_arrColors[30].SetStandardValue(RGB(219, 218, 228));
    m_clrTearOffGripper.SetStandardValue(RGB(192, 192, 211));
    m_clrFloatingCaption.SetStandardValue(RGB(122, 121, 153));
    m_arrColors[61].SetStandardValue(RGB(122, 121, 153));

    // The two arrays are matched by position: colour 31 gets the first value and colour 47, the
    // last, gets black. The count is taken from nIndices alone, so an index added here needs its
    // value at the same place in clrValues; both hold seven now.
    const int nIndices[] = {31, 32, 37, 50, 33, 36, 47};
    const COLORREF clrValues[] = {RGB(255, 238, 194), RGB(75, 75, 111),   RGB(75, 75, 111), RGB(75, 75, 111),
                                  RGB(254, 128, 62),  RGB(255, 192, 111), RGB(0, 0, 0)};
    SetColors(static_cast<int>(std::size(nIndices)), nIndices, clrValues);
}
