/*
 * Derives the gripper and button colours from one bar colour, by mixing it with the window colour
 * for the light shade and with the window text colour for the dark one. RefreshMetrics puts the
 * shades into the standard values, and SetAccentColor lays custom values over them. The gripper
 * itself is drawn by the 2012 bar's shared routine.
 */
#include "toolkit/themes/CXTPStatusBarThemeVisualStudio2015.h"

#include <initializer_list>

#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/themes/CXTPStatusBarThemeVisualStudio2012.h"

namespace {

COLORREF LightOf(COLORREF clr)
{
    return CXTPColorManager::MixColors(clr, DAVGetColorManager()->GetColor(COLOR_WINDOW), 50);
}

COLORREF DarkOf(COLORREF clr)
{
    return CXTPColorManager::MixColors(clr, DAVGetColorManager()->GetColor(COLOR_WINDOWTEXT), 75);
}

} // namespace

void CXTPStatusBarThemeVisualStudio2015::RefreshMetrics()
{
    // The base refresh must come first, as both gripper shades are worked out from the background
    // read after it.
    CXTPStatusBarThemeOffice2013::RefreshMetrics();
    const COLORREF clrBack = Chosen(m_clrBackground);
    m_clrGripperLite.SetStandardValue(LightOf(clrBack));
    m_clrGripperDark.SetStandardValue(DarkOf(clrBack));
}

void CXTPStatusBarThemeVisualStudio2015::DrawStatusBarGripper(CDC* pDC, CRect rcClient)
{
    CXTPStatusBarThemeVisualStudio2012::DrawSquaresGripper(pDC, rcClient, Chosen(m_clrGripperDark),
                                                           Chosen(m_clrGripperLite));
}

void CXTPStatusBarThemeVisualStudio2015::SetAccentColor(COLORREF clr)
{
    m_clrTextGray.SetCustomValue(clr);
    m_clrBackground.SetCustomValue(clr);
    m_clrButtonBack.SetCustomValue(clr);
    // Going back clears the custom values first, the three above and the five here, and only then
    // refreshes, so that the gripper shades are not mixed from the old accent.
    if (clr == COLORREF(-1)) {
        for (CXTPPaintManagerColor* pColor : {&m_clrGripperLite, &m_clrGripperDark, &m_clrButtonBackPushed,
                                              &m_clrButtonBackHighlight, &m_clrButtonBackChecked})
            pColor->SetCustomValue(COLORREF(-1));
        // An earlier accent moved the button standards onto the gripper's;
        // the style's own values come back with them.
        RefreshMetrics();
        return;
    }
    const COLORREF clrLight = LightOf(clr);
    const COLORREF clrDark = DarkOf(clr);
    m_clrGripperLite.SetCustomValue(clrLight);
    m_clrGripperDark.SetCustomValue(clrDark);
    // Pushed and checked buttons share the dark shade and hot ones take the light shade. Their
    // standard values are copied from the gripper's, which RefreshMetrics fills in.
    m_clrButtonBackPushed.SetCustomValue(clrDark);
    m_clrButtonBackPushed.SetStandardValue(m_clrGripperDark.GetStandardColor());
    m_clrButtonBackHighlight.SetCustomValue(clrLight);
    m_clrButtonBackHighlight.SetStandardValue(m_clrGripperLite.GetStandardColor());
    m_clrButtonBackChecked.SetCustomValue(clrDark);
    m_clrButtonBackChecked.SetStandardValue(m_clrGripperDark.GetStandardColor());
}
