/*
 * Turns on the gradient captions of the 2003 theme and recolours them by colour scheme. The
 * constructor gives the pane tabs and the auto-hide panel tabs the same square style through
 * SetUpTabs. RefreshMetrics first lets the 2003 theme load system colours, then overwrites some of
 * them with fixed ones when GetColorSchemeTheme reports a known scheme.
 */
#include "toolkit/docking/CXTPDockingPaneVisualStudio2005Beta1Theme.h"

#include "toolkit/docking/CAppearanceSetPropertyPageFlat.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabColorSetVisualStudio2005.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/foundation/CXTPColorManager.h"

namespace {

// Square flat tabs with plain colours and no page frame.
void SetUpTabs(CXTPTabPaintManager* pTabs, BOOL bUseWindowColors)
{
    pTabs->SetAppearance(2);
    // The cast relies on SetAppearance(2) just above having installed the flat appearance set;
    // with another appearance the flag would be written into an object of the wrong type.
    static_cast<CAppearanceSetPropertyPageFlat*>(pTabs->GetAppearanceSet())->m_bRoundedCorners = FALSE;
    pTabs->m_bDisableLunaColors = TRUE;
    pTabs->SetColorSet(new CXTPDockingPaneTabColorSetVisualStudio2005(bUseWindowColors));
    pTabs->m_bHotTracking = FALSE;
    pTabs->m_nClientFrame = CXTPTabPaintManager::davTabFrameNone;
}

} // namespace

CXTPDockingPaneVisualStudio2005Beta1Theme::CXTPDockingPaneVisualStudio2005Beta1Theme()
{
    SetUpTabs(m_pTabPaintManager, TRUE);
    SetUpTabs(m_pPanelPaintManager, FALSE);
    m_pPanelPaintManager->SetLayout(CXTPTabPaintManager::davTabLayoutNatural);
    m_rcCaptionMargins.SetRect(0, 0, 0, 0);
    // Sends the inherited DrawCaptionBackground down its gradient branch, so the outline for
    // inactive captions is not drawn.
    m_bGradientCaption = TRUE;
    m_bBoldCaption = FALSE;
    m_nSplitterStyle = SplitterStyleGradientHorizontal;
    m_nSystemTheme = 0;
}

int CXTPDockingPaneVisualStudio2005Beta1Theme::GetColorSchemeTheme() const
{
    return DAVGetColorManager()->GetCurrentSystemTheme();
}

void CXTPDockingPaneVisualStudio2005Beta1Theme::RefreshMetrics()
{
    // Has to come first: it also sets the inactive text colour and both caption gradients, and
    // would undo the values below.
    CXTPDockingPaneVisualStudio2003Theme::RefreshMetrics();
    m_clrInactiveCaptionTextColor.SetStandardValue(GetColor(COLOR_INACTIVECAPTIONTEXT));

    switch (GetColorSchemeTheme()) {
    case CXTPColorManager::xtpSystemThemeBlue:
    case CXTPColorManager::xtpSystemThemeOlive:
        // Blue and olive keep the active gradient loaded from the system; silver is the one scheme
        // here that replaces it too.
        m_clrSplitterGradient.SetStandardValue(RGB(229, 229, 215), RGB(244, 241, 231));
        m_clrInactiveCaptionGradient.SetStandardValue(RGB(216, 215, 198), RGB(238, 239, 229));
        m_clrInactiveCaptionTextColor.SetStandardValue(RGB(0, 0, 0));
        break;
    case CXTPColorManager::xtpSystemThemeSilver:
        m_clrSplitterGradient.SetStandardValue(RGB(215, 215, 229), RGB(243, 243, 247));
        m_clrInactiveCaptionGradient.SetStandardValue(RGB(224, 224, 235), RGB(242, 242, 246));
        m_clrActiveCaptionGradient.SetStandardValue(RGB(160, 158, 186), RGB(224, 225, 235));
        m_clrInactiveCaptionTextColor.SetStandardValue(RGB(0, 0, 0));
        break;
    default:
        // With any other scheme the system caption colours stay, and the splitter gradient remains
        // as the base classes left it.
        break;
    }
}
