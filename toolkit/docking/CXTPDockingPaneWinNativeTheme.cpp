/*
 * Paints captions and floating frames with the system's window visual style. DrawCaption and
 * DrawFloatingFrame put the themed background down and then share DrawCaptionPart for buttons,
 * icon and title; side panels get a gradient there instead. Each of these three asks
 * IsAppThemeReady first and otherwise passes the call to a base class, not the same one in each
 * case. RefreshMetrics takes the system caption text colours while the application is themed, to
 * match that background.
 */
#include "toolkit/docking/CXTPDockingPaneWinNativeTheme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPDockingPaneBase.h"
#include "toolkit/docking/CXTPDockingPaneMiniWnd.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"

namespace {

// Parts of the "WINDOW" visual style.
constexpr int kSmallCaption = 2;
// The frame edges are drawn with state 1 when active and 2 when inactive, as the caption part is.
constexpr int kFrameLeft = 10;
constexpr int kFrameRight = 11;
constexpr int kFrameBottom = 12;

} // namespace

CXTPDockingPaneWinNativeTheme::CXTPDockingPaneWinNativeTheme()
{
    m_pTabPaintManager->SetAppearance(0);
    m_pTabPaintManager->SetColor(CXTPTabPaintManager::davTabColorWinNative);
    m_pTabPaintManager->m_bHotTracking = TRUE;
    m_pPanelPaintManager->SetAppearance(0);
    m_pPanelPaintManager->SetColor(CXTPTabPaintManager::davTabColorWinNative);
    m_pPanelPaintManager->m_bHotTracking = TRUE;
    m_bGradientCaption = TRUE;
    m_nCaptionSpacing = ScaleX(7);
    m_nCaptionButtonStyle = CaptionButtonStyleExplorerBar;
}

void CXTPDockingPaneWinNativeTheme::RefreshMetrics()
{
    CXTPDockingPaneVisualStudio2003Theme::RefreshMetrics();
    if (m_themeWindow->IsAppThemed()) {
        m_clrActiveCaptionTextColor.SetStandardValue(GetColor(COLOR_CAPTIONTEXT));
        m_clrInactiveCaptionTextColor.SetStandardValue(GetColor(COLOR_INACTIVECAPTIONTEXT));
    }
}

void CXTPDockingPaneWinNativeTheme::DrawCaption(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc)
{
    if (!m_themeWindow->IsAppThemeReady()) {
        CXTPDockingPaneGripperedTheme::DrawCaption(pDC, pPane, rc);
        return;
    }
    const BOOL bVertical = pPane->IsCaptionVertical();
    const BOOL bActive = m_bHighlightActiveCaption && pPane->IsActive();
    // The band starts at (0, 0) and takes only the far edge from rc. It is one scaled pixel
    // thicker than the caption height: at 100 percent scaling, a height of 17 and an rc.right of
    // 200 give (0, 0, 200, 18).
    const CRect rcBand = bVertical ? CRect(0, 0, m_nCaptionHeight + ScaleY(1), rc.bottom)
                                   : CRect(0, 0, rc.right, m_nCaptionHeight + ScaleY(1));
    m_themeWindow->DrawThemeBackground(pDC->GetSafeHdc(), kSmallCaption, bActive ? 1 : 2, rcBand, nullptr);
    CString strTitle;
    pPane->GetTitle(strTitle);
    DrawCaptionPart(pDC, pPane, rcBand, strTitle, bActive, bVertical);
}

void CXTPDockingPaneWinNativeTheme::DrawCaptionPart(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc,
                                                    const CString& strTitle, BOOL bActive, BOOL bVertical)
{
    if (!m_themeWindow->IsAppThemeReady()) {
        CXTPDockingPaneVisualStudio2003Theme::DrawCaptionPart(pDC, pNode, rc, strTitle, bActive, bVertical);
        return;
    }
    // Side panels have no visual-style caption behind them: they get the gradient.
    const COLORREF clrGlyph =
        pNode->GetType() == NodeTypeSidePanel
            ? DrawCaptionBackground(pDC, pNode, rc, bActive, bVertical)
            : static_cast<COLORREF>(bActive ? m_clrActiveCaptionTextColor : m_clrInactiveCaptionTextColor);
    DeflateRectEx(rc, 0, 0, ScaleX(2), 0, bVertical);
    DrawCaptionButtons(pDC, pNode->GetCaptionButtons(), rc, clrGlyph, ScaleX(16), ScaleX(3), bVertical);
    pDC->SetTextColor(IsCaptionPaneEnabled(pNode) ? clrGlyph : static_cast<COLORREF>(m_clrDisabledCaptionTextColor));
    DeflateRectEx(rc, ScaleX(4), ScaleY(1), 0, 0, bVertical);
    DrawCaptionIcon(pDC, pNode, rc, bVertical);
    DrawCaptionText(pDC, strTitle, rc, bVertical, FALSE);
}

void CXTPDockingPaneWinNativeTheme::DrawFloatingFrame(CDC* pDC, CXTPDockingPaneMiniWnd* pFrame, CRect rc)
{
    if (!m_themeWindow->IsAppThemeReady()) {
        CXTPDockingPaneDefaultTheme::DrawFloatingFrame(pDC, pFrame, rc);
        return;
    }
    const BOOL bActive = m_bHighlightActiveCaption && pFrame->IsActive();
    const int nState = bActive ? 1 : 2;
    const HDC hDC = pDC->GetSafeHdc();
    // The face colour goes down first because the edges and the caption are painted over it.
    pDC->FillSolidRect(rc, GetColor(COLOR_BTNFACE));
    const CRect rcLeft(rc.left, rc.top, rc.left + ScaleX(3), rc.bottom);
    const CRect rcRight(rc.right - ScaleX(3), rc.top, rc.right, rc.bottom);
    const CRect rcBottom(rc.left, rc.bottom - ScaleY(3), rc.right, rc.bottom);
    m_themeWindow->DrawThemeBackground(hDC, kFrameLeft, nState, rcLeft, nullptr);
    m_themeWindow->DrawThemeBackground(hDC, kFrameRight, nState, rcRight, nullptr);
    m_themeWindow->DrawThemeBackground(hDC, kFrameBottom, nState, rcBottom, nullptr);

    CRect rcCaption = rc;
    // The themed caption also covers the top frame, so it is 3 + 2 pixels higher than the caption
    // height: 17 becomes 22 at 100 percent scaling.
    rcCaption.bottom = rcCaption.top + m_nCaptionHeight + ScaleY(3) + ScaleY(2);
    // The caption is composed off screen and copied to hDC when dc is destroyed at the end of the
    // method, so its background and content both have to be drawn on dc.
    CXTPBufferDC dc(hDC, rcCaption);
    dc.SetBkMode(TRANSPARENT);
    m_themeWindow->DrawThemeBackground(dc.GetSafeHdc(), kSmallCaption, nState, rcCaption, nullptr);
    CString strTitle;
    CXTPDrawHelpers::GetWindowText(pFrame->GetSafeHwnd(), strTitle);
    // Narrowed only after the background is painted, so the caption picture spans the full width
    // while buttons and title keep clear of the side edges.
    rcCaption.DeflateRect(ScaleX(3), 0);
    DrawCaptionPart(&dc, pFrame, rcCaption, strTitle, bActive, FALSE);
}
