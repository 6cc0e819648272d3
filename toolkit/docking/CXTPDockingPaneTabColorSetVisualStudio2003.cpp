/*
 * Fills the colour set in layers and paints the strip and tab faces from it. ReloadMetrics lets
 * the Office 2003 base set its values, overwrites those that differ, then adjusts the captions for
 * the XP themes, so later assignments win. The painting methods read the stored colours and work
 * out none themselves, so ReloadMetrics has to run before them.
 */
#include "toolkit/docking/CXTPDockingPaneTabColorSetVisualStudio2003.h"

#include "platform/classlib/CDC.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/docking/CXTPDockingPanePaintManager.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/foundation/CXTPColorManager.h"

CXTPDockingPaneTabColorSetVisualStudio2003::CXTPDockingPaneTabColorSetVisualStudio2003(BOOL bUseWindowColors)
    : m_bUseWindowColors(bUseWindowColors)
{}

void CXTPDockingPaneTabColorSetVisualStudio2003::ReloadMetrics()
{
    CXTPTabColorSetOffice2003::ReloadMetrics();
    if (m_bUseWindowColors) {
        m_clrButtonSelected.SetStandardValue(
            CXTPColorManager::MixColors(::GetSysColor(COLOR_HIGHLIGHT), ::GetSysColor(COLOR_WINDOW), 2));
        m_clrTextSelected.SetStandardValue(::GetSysColor(COLOR_WINDOWTEXT));
    } else {
        // Without window colours the selected caption starts out in the same dark grey as the
        // others.
        m_clrTextSelected.SetStandardValue(::GetSysColor(COLOR_3DDKSHADOW));
    }
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    m_clrHeaderFace.SetStandardValue(clrFace, CXTPColorManager::MixColors(clrFace, ::GetSysColor(COLOR_WINDOW), 205));
    m_clrButton.SetStandardValue(RGB(242, 242, 247));
    m_clrText.SetStandardValue(::GetSysColor(COLOR_3DDKSHADOW));
    m_bGradientTabs = 0;
    m_bThemePaletteApplied = FALSE;
    const int nTheme = DAVGetColorManager()->GetCurrentSystemTheme();
    // The range test relies on the blue, olive and silver theme values being consecutive. Any
    // other theme keeps the system colours set above.
    if (nTheme >= CXTPColorManager::xtpSystemThemeBlue && nTheme <= CXTPColorManager::xtpSystemThemeSilver) {
        m_clrText.SetStandardValue(RGB(113, 111, 100));
        if (!m_bUseWindowColors)
            m_clrTextSelected.SetStandardValue(RGB(113, 111, 100));
    }
    // Copied last, so that the auto-hide face gets the header colours as they finally stand in
    // this method.
    m_clrAutoHideFace.SetStandardValue(m_clrHeaderFace);
}

void CXTPDockingPaneTabColorSetVisualStudio2003::PaintStripBackground(CDC* pDC, CXTPTabManager* pTabManager, CRect rc)
{
    // A container window spreads the gradient over its parent; a strip
    // without a window gets the gradient over its own header.
    CWnd* pWnd = dynamic_cast<CWnd*>(pTabManager);
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) {
        FillTwoColour(pDC, rc, m_clrHeaderFace.clrFirst, m_clrHeaderFace.clrSecond, pTabManager->GetPosition());
        return;
    }
    CXTPDockingPanePaintManager::DrawWindowGradient(pDC, rc, pWnd, pWnd->GetParent(), m_clrHeaderFace,
                                                    !pTabManager->IsHorizontalPosition());
}

COLORREF CXTPDockingPaneTabColorSetVisualStudio2003::PaintTabFace(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem)
{
    // A result of -1 means that no face was painted. With transparent tabs only a selected tab in
    // a set with window colours goes on to the base class and is filled.
    if (m_bTransparentTabs && (!m_bUseWindowColors || !pItem->IsSelected()))
        return COLORREF(-1);
    return CXTPTabColorSetOffice2003::PaintTabFace(pDC, rc, pItem);
}
