/*
 * Sets up flat, face-coloured tabs and then takes one of two routes: with plain colours a table of
 * system themes tints them and turns gradients on, otherwise the Office 2003 refresh runs over
 * them. PaintTabFace then uses the resulting colours and m_bGradientTabs to choose between a fade
 * and a solid fill.
 */
#include "toolkit/docking/CXTPTabColorSetVisualStudio2008.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/foundation/CXTPColorManager.h"

namespace {

// One system theme's tints; clrButton -1 keeps the face colour.
struct ThemeTints
{
    int nTheme;
    COLORREF clrButtonSelected;
    COLORREF clrButtonHighlighted;
    COLORREF clrFrameBorder;
    COLORREF clrButton;
};

// Royale repeats the blue row, and Aero is the one row with a button colour of its own. A theme
// without a row keeps the face colours and flat tabs.
const ThemeTints kTints[] = {
    {CXTPColorManager::xtpSystemThemeBlue, RGB(193, 210, 238), RGB(167, 191, 227), RGB(152, 181, 226), COLORREF(-1)},
    {CXTPColorManager::xtpSystemThemeRoyale, RGB(193, 210, 238), RGB(167, 191, 227), RGB(152, 181, 226), COLORREF(-1)},
    {CXTPColorManager::xtpSystemThemeOlive, RGB(182, 198, 141), RGB(175, 175, 142), RGB(147, 160, 112), COLORREF(-1)},
    {CXTPColorManager::xtpSystemThemeSilver, RGB(225, 226, 236), RGB(255, 201, 128), RGB(147, 145, 176), COLORREF(-1)},
    {CXTPColorManager::xtpSystemThemeAero, RGB(210, 230, 250), RGB(129, 208, 241), RGB(105, 161, 191),
     RGB(152, 180, 210)},
};

} // namespace

void CXTPTabColorSetVisualStudio2008::ReloadMetrics()
{
    // Skips the Office 2003 level, whose refresh runs in just one branch below.
    CXTPTabColorSetDefault::ReloadMetrics();
    ApplyVisualStudioFaces();
    m_bGradientTabs = FALSE;
    CXTPColorManager* pColors = DAVGetColorManager();
    const COLORREF clrFace = pColors->GetColor(COLOR_BTNFACE);
    m_clrFrameBorder.SetStandardValue(pColors->GetColor(57));
    m_clrSlantTabOutlineSelected.SetStandardValue(pColors->GetColor(57));
    m_clrButtonSelected.SetStandardValue(clrFace);
    m_clrButtonHighlighted.SetStandardValue(pColors->GetColor(COLOR_WINDOW));
    m_clrButton.SetStandardValue(clrFace);
    m_clrHeaderFace.SetStandardValue(clrFace);

    if (UsesPlainColors()) {
        const int nTheme = pColors->GetCurrentSystemTheme();
        for (const ThemeTints& tints : kTints) {
            if (tints.nTheme != nTheme)
                continue;
            m_clrButtonSelected.SetStandardValue(tints.clrButtonSelected);
            m_clrButtonHighlighted.SetStandardValue(tints.clrButtonHighlighted);
            m_clrFrameBorder.SetStandardValue(tints.clrFrameBorder);
            if (tints.clrButton != COLORREF(-1))
                m_clrButton.SetStandardValue(tints.clrButton);
            m_bGradientTabs = TRUE;
            m_clrSlantTabOutlineSelected.SetStandardValue(m_clrFrameBorder);
        }
    } else {
        // This can replace the colours set above, but m_bGradientTabs belongs to this class and
        // stays FALSE.
        CXTPTabColorSetOffice2003::ReloadMetrics();
    }
    // Has to come last so that it takes the tab colours the chosen branch settled on.
    CopyInactiveSelection();
}

COLORREF CXTPTabColorSetVisualStudio2008::PaintTabFace(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem)
{
    CXTPTabManager* pTabManager = pItem->GetTabManager();
    // A tab without a manager counts as being in an active strip.
    const BOOL bActiveSelection = pItem->IsSelected() && (pTabManager == nullptr || pTabManager->IsActive());
    // The hot colour gives way to an active selection, but not to a selected tab in an inactive
    // strip.
    const COLORREF clr =
        pItem->IsHighlighted() && !bActiveSelection ? COLORREF(m_clrButtonHighlighted) : GetTabFaceColor(pItem);
    // An active selection fades even when m_bGradientTabs is FALSE. The value returned is the end
    // colour of the fade, not its near-white start.
    if (m_bGradientTabs || bActiveSelection)
        FillTwoColour(pDC, rc, RGB(253, 253, 253), clr, pTabManager != nullptr ? pTabManager->GetPosition() : 0);
    else
        pDC->FillSolidRect(&rc, clr);
    return clr;
}
