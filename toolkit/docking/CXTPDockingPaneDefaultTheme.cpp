/*
 * Draws the captions and frames of docked containers, floating frames and side panels in flat
 * system colours. The three drawing paths each work out a caption rectangle and then meet in
 * DrawCaptionPart, which paints the background, the buttons and the title. Horizontal and vertical
 * captions share that code because margins are given as if the caption were horizontal and
 * DeflateRectEx turns them. RefreshMetrics supplies the caption colours, so it has to run before
 * drawing and again when the system colours change.
 */
#include "toolkit/docking/CXTPDockingPaneDefaultTheme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPDockingPaneMiniWnd.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneSidePanel.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"

CXTPDockingPaneDefaultTheme::CXTPDockingPaneDefaultTheme()
{
    m_pTabPaintManager->SetAppearance(0);
    m_pPanelPaintManager->SetAppearance(0);
    m_nCaptionButtonStyle = CaptionButtonStyleFrameControl;
}

void CXTPDockingPaneDefaultTheme::DeflateRectEx(CRect& rc, int nLeft, int nTop, int nRight, int nBottom, BOOL bVertical)
{
    // For a vertical caption the left margin comes off the top and the top margin off the left,
    // and likewise right off the bottom and bottom off the right.
    if (bVertical)
        rc.DeflateRect(nTop, nLeft, nBottom, nRight);
    else
        rc.DeflateRect(nLeft, nTop, nRight, nBottom);
}

void CXTPDockingPaneDefaultTheme::RefreshMetrics()
{
    // The base class goes first, so that the standard colours below are applied on top of whatever
    // it sets.
    CXTPDockingPanePaintManager::RefreshMetrics();
    m_clrActiveCaptionGradient.SetStandardValue(GetColor(COLOR_ACTIVECAPTION));
    m_clrInactiveCaptionGradient.SetStandardValue(GetColor(COLOR_INACTIVECAPTION));
    m_clrActiveCaptionTextColor.SetStandardValue(GetColor(COLOR_CAPTIONTEXT));
    m_clrInactiveCaptionTextColor.SetStandardValue(GetColor(COLOR_INACTIVECAPTIONTEXT));
}

void CXTPDockingPaneDefaultTheme::DrawCaption(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc)
{
    DrawCaptionAt(pDC, pPane, rc, ScaleY(2));
}

void CXTPDockingPaneDefaultTheme::DrawCaptionAt(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc, int nOffset)
{
    const BOOL bVertical = pPane->IsCaptionVertical();
    // The extent across the caption: the height of a horizontal one, the width of a vertical one.
    const int nLength = bVertical ? rc.Width() : rc.Height();
    CRect rcCaption = rc;
    // Cuts the container down to its caption strip. With no scaling, a height of 200, an offset of
    // 2 and a caption height of 17, the far side loses 200 - 17 - 1 = 182, so the strip runs from
    // 2 to 18.
    DeflateRectEx(rcCaption, 0, nOffset, 0, nLength - m_nCaptionHeight - ScaleY(1), bVertical);

    if (bVertical)
        pDC->FillSolidRect(rc.left, rc.top, rcCaption.right + ScaleX(2), rcCaption.Height(), GetColor(COLOR_BTNFACE));
    else
        pDC->FillSolidRect(rc.left, rc.top, rc.Width(), rcCaption.bottom + ScaleY(2), GetColor(COLOR_BTNFACE));

    CString strTitle;
    pPane->GetTitle(strTitle);
    DrawCaptionPart(pDC, pPane, rcCaption, strTitle, m_bHighlightActiveCaption && pPane->IsActive(), bVertical);
}

void CXTPDockingPaneDefaultTheme::DrawCaptionPart(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc,
                                                  const CString& strTitle, BOOL bActive, BOOL bVertical)
{
    // Only the second gradient colour is used, which makes the caption a flat fill.
    pDC->FillSolidRect(rc, bActive ? m_clrActiveCaptionGradient.clrSecond : m_clrInactiveCaptionGradient.clrSecond);

    DeflateRectEx(rc, 0, 0, ScaleX(2), 0, bVertical);
    // The margin above came off the end of the caption only, so its thickness is intact here.
    // Buttons leave 2 scaled pixels on both sides: a thickness of 16 gives 12.
    const int nButtonSize = (bVertical ? rc.Width() : rc.Height()) - 2 * ScaleX(2);
    DrawCaptionButtons(pDC, pNode->GetCaptionButtons(), rc, GetColor(COLOR_BTNTEXT), nButtonSize, 0, bVertical);

    DrawCaptionTitle(pDC, pNode, rc, strTitle, bActive, bVertical);
}

void CXTPDockingPaneDefaultTheme::DrawCaptionTitle(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc,
                                                   const CString& strTitle, BOOL bActive, BOOL bVertical)
{
    COLORREF clrText = bActive ? m_clrActiveCaptionTextColor : m_clrInactiveCaptionTextColor;
    // The disabled colour overrides both the active and the inactive one.
    if (!IsCaptionPaneEnabled(pNode))
        clrText = m_clrDisabledCaptionTextColor;
    pDC->SetTextColor(clrText);
    DeflateRectEx(rc, ScaleX(4), ScaleY(1), 0, 0, bVertical);
    DrawCaptionIcon(pDC, pNode, rc, bVertical);
    DrawCaptionText(pDC, strTitle, rc, bVertical, FALSE);
}

void CXTPDockingPaneDefaultTheme::DrawFloatingFrame(CDC* pDC, CXTPDockingPaneMiniWnd* pFrame, CRect rc)
{
    pDC->FillSolidRect(rc, GetColor(COLOR_BTNFACE));
    // Two nested edges, each one unscaled pixel wide, with rc shrunk after each so that the
    // caption starts inside both.
    pDC->Draw3dRect(rc, GetColor(COLOR_BTNFACE), RGB(0, 0, 0));
    rc.DeflateRect(1, 1);
    pDC->Draw3dRect(rc, GetColor(COLOR_BTNHIGHLIGHT), GetColor(COLOR_BTNSHADOW));
    rc.DeflateRect(1, 1);

    CRect rcCaption = rc;
    // The 3 extra pixels are more than used up by the deflation by 2 at top and bottom below: a
    // caption height of 17 gives 20, then 16, the same thickness as a docked caption at the
    // default offset.
    rcCaption.bottom = rcCaption.top + m_nCaptionHeight + ScaleY(3);

    CXTPBufferDC dc(pDC->GetSafeHdc(), rcCaption);
    // The buffer is a separate DC, so it needs its own background mode and its own fill; it covers
    // just the caption strip.
    dc.SetBkMode(TRANSPARENT);
    dc.FillSolidRect(rcCaption, GetColor(COLOR_BTNFACE));
    CString strTitle;
    CXTPDrawHelpers::GetWindowText(pFrame->GetSafeHwnd(), strTitle);
    rcCaption.DeflateRect(ScaleX(1), ScaleY(2));
    DrawCaptionPart(&dc, pFrame, rcCaption, strTitle, m_bHighlightActiveCaption && pFrame->IsActive(), FALSE);
}

void CXTPDockingPaneDefaultTheme::DrawSidePanel(CDC* pDC, CXTPDockingPaneSidePanel* pPanel, CRect rc)
{
    pDC->FillSolidRect(rc, GetColor(COLOR_BTNFACE));
    pDC->SetBkMode(TRANSPARENT);
    pDC->Draw3dRect(rc, GetColor(COLOR_WINDOWFRAME), GetColor(COLOR_WINDOWFRAME));

    const CRect rcCaption = GetSidePanelCaptionRect(pPanel);
    CString strTitle;
    pPanel->GetTitle(strTitle);
    const int nSide = pPanel->GetDirection();
    // Panels on the left or right side have a vertical caption, the others a horizontal one.
    DrawCaptionPart(pDC, pPanel, rcCaption, strTitle, m_bHighlightActiveCaption && pPanel->IsActive(),
                    nSide == DockSideLeft || nSide == DockSideRight);
}
