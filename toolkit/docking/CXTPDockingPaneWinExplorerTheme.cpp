/*
 * Paints captions over the rebar visual style and switches the tabs between a native and a plain
 * look. RefreshMetrics picks the look anew each time it runs. DrawCaptionPart lays down
 * background, buttons, icon and title in that order, with the background coming from
 * DrawRebarBackground when the theme is ready.
 */
#include "toolkit/docking/CXTPDockingPaneWinExplorerTheme.h"

#include "platform/classlib/CDC.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/docking/CXTPDockingPaneBase.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/DockingPaneDefines.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"

CXTPDockingPaneWinExplorerTheme::CXTPDockingPaneWinExplorerTheme()
{
    m_bBoldCaption = FALSE;
    m_rcCaptionMargins.SetRect(0, 0, 0, 0);
    m_nCaptionSpacing = ScaleX(9);
    m_nCaptionButtonStyle = CaptionButtonStyleToolbar;
}

void CXTPDockingPaneWinExplorerTheme::RefreshMetrics()
{
    CXTPDockingPaneGripperedTheme::RefreshMetrics();
    if (m_themeRebar->IsAppThemed()) {
        // Both branches set hot tracking, so a change of visual style leaves no old value in that
        // flag. The casts give the two managers the one pointer type that the braced list needs.
        for (CXTPTabPaintManager* pTabs : {static_cast<CXTPTabPaintManager*>(m_pTabPaintManager),
                                           static_cast<CXTPTabPaintManager*>(m_pPanelPaintManager)}) {
            pTabs->SetAppearance(0);
            pTabs->SetColor(CXTPTabPaintManager::davTabColorWinNative);
            pTabs->m_bHotTracking = TRUE;
        }
    } else {
        m_pPanelPaintManager->SetAppearance(6);
        m_pTabPaintManager->SetAppearance(5);
        m_pPanelPaintManager->m_bHotTracking = FALSE;
        m_pTabPaintManager->m_bHotTracking = FALSE;
    }
}

void CXTPDockingPaneWinExplorerTheme::DrawRebarBackground(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc)
{
    const HWND hWnd = pNode->GetWindowHandle();
    if (hWnd == nullptr)
        return;
    CRect rcSite;
    if (pNode->GetType() == NodeTypeFloatingFrame) {
        // Floating frames draw in window coordinates.
        ::GetWindowRect(hWnd, rcSite);
        rcSite.OffsetRect(-rcSite.left, -rcSite.top);
    } else {
        // Maps the site into the node window's coordinates, so each docked caption shows its own
        // slice of the site-wide picture. A site at screen (100, 100), seen from a window whose
        // client area starts at (300, 150), begins at (-200, -50).
        CXTPDockingPaneManager* pManager = pNode->GetManager();
        CWnd* pSite = pManager != nullptr ? pManager->GetSite() : nullptr;
        if (pSite == nullptr || pSite->GetSafeHwnd() == nullptr)
            return;
        ::GetWindowRect(pSite->GetSafeHwnd(), rcSite);
        ::MapWindowPoints(nullptr, hWnd, reinterpret_cast<LPPOINT>(&rcSite), 2);
    }
    m_themeRebar->DrawThemeBackground(pDC->GetSafeHdc(), 0, 0, rcSite, rc);
}

void CXTPDockingPaneWinExplorerTheme::DrawCaptionPart(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc,
                                                      const CString& strTitle, BOOL bActive, BOOL bVertical)
{
    if (m_themeRebar->IsAppThemeReady())
        DrawRebarBackground(pDC, pNode, rc);

    const COLORREF clrText = bActive ? m_clrActiveCaptionTextColor : m_clrInactiveCaptionTextColor;
    DeflateRectEx(rc, 0, 0, ScaleX(2), 0, bVertical);
    DrawCaptionButtons(pDC, pNode->GetCaptionButtons(), rc, clrText, ScaleX(16), ScaleX(2), bVertical);
    // Only the text colour changes for a disabled pane; the buttons above were already drawn with
    // clrText.
    pDC->SetTextColor(IsCaptionPaneEnabled(pNode) ? clrText : static_cast<COLORREF>(m_clrDisabledCaptionTextColor));
    DeflateRectEx(rc, ScaleX(4), ScaleY(1), 0, 0, bVertical);
    DrawCaptionIcon(pDC, pNode, rc, bVertical);
    DrawCaptionText(pDC, strTitle, rc, bVertical, FALSE);
}
