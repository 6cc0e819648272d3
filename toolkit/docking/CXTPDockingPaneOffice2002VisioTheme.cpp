/*
 * Paints docked containers and floating frames as flat areas in one fill colour, with the title
 * followed by four grip lines that run on to the end of the caption. DrawTabbedContainer fills the
 * background, lets DrawCaption draw on it, then uses AdjustCaptionArea to find what is left for
 * the tabs or the client frame. DrawFloatingFrame repeats the caption layout for a top-level
 * frame. The active fill appears only while caption highlighting is switched on.
 */
#include "toolkit/docking/CXTPDockingPaneOffice2002VisioTheme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPDockingPaneMiniWnd.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPFontDC.h"

namespace {

// Colour-table entries of the container fills.
constexpr int kActiveFill = 31;
constexpr int kInactiveFill = 30;

} // namespace

CXTPDockingPaneOffice2002VisioTheme::CXTPDockingPaneOffice2002VisioTheme()
{
    m_pPanelPaintManager->SetAppearance(6);
    m_pTabPaintManager->SetAppearance(8);
    m_pTabPaintManager->SetPosition(0);
    m_nCaptionSpacing = ScaleX(2);
    m_nCaptionButtonStyle = CaptionButtonStyleOffice;
}

void CXTPDockingPaneOffice2002VisioTheme::RefreshMetrics()
{
    // Calls CXTPDockingPanePaintManager directly and so passes over any RefreshMetrics of
    // CXTPDockingPaneVisualStudio2003Theme. It comes first so that the standard values set below
    // are the ones that stay.
    CXTPDockingPanePaintManager::RefreshMetrics();
    // Only side-panel captions read these; they take the container fills.
    m_clrActiveCaptionGradient.SetStandardValue(GetColor(kActiveFill));
    m_clrInactiveCaptionGradient.SetStandardValue(GetColor(kInactiveFill));
    m_clrActiveCaptionTextColor.SetStandardValue(GetColor(COLOR_BTNTEXT));
    m_clrInactiveCaptionTextColor.SetStandardValue(GetColor(COLOR_BTNTEXT));
}

// Shrinks rect from the whole container to the area for tabs and panes. DrawTabbedContainer places
// its tab control and frame by the result, so a change here moves both. Without a container only
// the base adjustment applies.
void CXTPDockingPaneOffice2002VisioTheme::AdjustCaptionArea(CXTPDockingPaneTabbedContainer* pPane, CRect& rect)
{
    CXTPDockingPaneVisualStudio2003Theme::AdjustCaptionArea(pPane, rect);
    if (pPane == nullptr)
        return;
    DeflateRectEx(rect, ScaleX(3), 0, ScaleX(3), ScaleY(3), pPane->IsCaptionVertical());
    // With no caption to hold the panes off the top edge, the top needs a margin of its own.
    if (!pPane->IsCaptionVisible())
        rect.top += ScaleY(3);
    // Makes room for the frame that DrawTabbedContainer draws under this same condition; the two
    // tests must stay alike.
    if (!pPane->IsTabStripVisible() && m_pTabPaintManager->m_nClientFrame != CXTPTabPaintManager::davTabFrameNone)
        rect.DeflateRect(1, 1);
}

void CXTPDockingPaneOffice2002VisioTheme::DrawTabbedContainer(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc)
{
    // rc shrinks below, but the corner pixels belong on the container's outer edge.
    const CRect rcPassed = rc;
    const BOOL bActive = m_bHighlightActiveCaption && pPane->IsActive();
    pDC->FillSolidRect(rc, GetColor(bActive ? kActiveFill : kInactiveFill));
    pDC->SetBkMode(TRANSPARENT);

    int nCornerRow = rc.top;
    if (pPane->IsCaptionVisible()) {
        pDC->FillSolidRect(rc.left, rc.top, rc.Width(), 1, m_clrSplitterFaceColor);
        DrawCaption(pDC, pPane, rc);
        nCornerRow = rc.top + 1;
    }

    AdjustCaptionArea(pPane, rc);
    if (pPane->IsTabStripVisible()) {
        m_pTabPaintManager->DrawTabControl(pPane, pDC, rc);
    } else if (m_pTabPaintManager->m_nClientFrame != CXTPTabPaintManager::davTabFrameNone) {
        // Grows back over the margin AdjustCaptionArea took, so the frame lies around the panes
        // and not on them.
        CRect rcFrame = rc;
        rcFrame.InflateRect(ScaleX(1), ScaleY(1));
        const COLORREF clrFrame = m_pTabPaintManager->GetColorSet()->m_clrFrameBorder;
        pDC->Draw3dRect(rcFrame, clrFrame, clrFrame);
    }

    const int nRight = rcPassed.right - ScaleX(1);
    const int nBottom = rcPassed.bottom - ScaleY(1);
    DrawPixel(pDC, rcPassed.left, nCornerRow, 51);
    DrawPixel(pDC, nRight, nCornerRow, 51);
    DrawPixel(pDC, rcPassed.left, nBottom, 51);
    DrawPixel(pDC, nRight, nBottom, 51);
}

// Draws no background: DrawTabbedContainer must already have filled the area and made the text
// mode transparent.
void CXTPDockingPaneOffice2002VisioTheme::DrawCaption(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc)
{
    const BOOL bVertical = pPane->IsCaptionVertical();
    const BOOL bActive = m_bHighlightActiveCaption && pPane->IsActive();
    const int nLength = bVertical ? rc.Width() : rc.Height();
    CRect rcBand = rc;
    // rc is the whole container, so the far inset cuts it down to the caption band. At 100%
    // scaling, with a height of 200 and a caption height of 17, that inset is 200 - 17 - 3 = 180
    // and the band runs from 2 to 20.
    DeflateRectEx(rcBand, 0, ScaleY(2), ScaleX(1), nLength - m_nCaptionHeight - ScaleY(3), bVertical);
    DrawCaptionButtons(pDC, pPane->GetCaptionButtons(), rcBand, RGB(0, 0, 0), ScaleX(16), 0, bVertical);
    DeflateRectEx(rcBand, ScaleX(4), ScaleY(1), ScaleX(2), 0, bVertical);

    int nStart = ScaleX(4);
    CString strTitle;
    pPane->GetTitle(strTitle);
    if (!strTitle.IsEmpty()) {
        pDC->SetTextColor(IsCaptionPaneEnabled(pPane) ? GetColor(COLOR_BTNTEXT)
                                                      : static_cast<COLORREF>(m_clrDisabledCaptionTextColor));
        const int nWidth = DrawCaptionText(pDC, strTitle, rcBand, bVertical, TRUE);
        nStart = (bVertical ? rcBand.top : rcBand.left) + nWidth + ScaleX(10);
    }
    DrawGripLines(pDC, rcBand, nStart, bVertical ? rcBand.bottom : rcBand.right, bVertical, bActive);
}

void CXTPDockingPaneOffice2002VisioTheme::DrawGripLines(CDC* pDC, CRect rc, int nStart, int nEnd, BOOL bVertical,
                                                        BOOL bActive)
{
    // A title that fills the caption puts the start at or past the end; no lines are drawn then.
    if (nStart >= nEnd)
        return;
    const int nColor = bActive ? COLOR_BTNTEXT : 38;
    if (!bVertical) {
        // The lines lie evenly about the centre: at 100% scaling a band from 3 to 20 has its
        // centre at 11 and lines on rows 8, 10, 12 and 14.
        const int nCentre = (rc.top + rc.bottom) / 2;
        for (int dy : {-ScaleY(3), -ScaleY(1), ScaleY(1), ScaleY(3)})
            DrawLine(pDC, nStart, nCentre + dy, nEnd, nCentre + dy, nColor);
    } else {
        const int nCentre = (rc.left + rc.right) / 2;
        for (int dx : {-ScaleX(3), -ScaleX(1), ScaleX(1), ScaleX(3)})
            DrawLine(pDC, nCentre + dx, nStart, nCentre + dx, nEnd, nColor);
    }
}

void CXTPDockingPaneOffice2002VisioTheme::DrawFloatingFrame(CDC* pDC, CXTPDockingPaneMiniWnd* pFrame, CRect rc)
{
    const BOOL bActive = m_bHighlightActiveCaption && pFrame->IsActive();
    const COLORREF clrFill = GetColor(bActive ? kActiveFill : kInactiveFill);
    pDC->FillSolidRect(rc, clrFill);
    pDC->Draw3dRect(rc, clrFill, RGB(0, 0, 0));
    rc.DeflateRect(1, 1);
    pDC->Draw3dRect(rc, GetColor(COLOR_BTNHIGHLIGHT), GetColor(COLOR_BTNSHADOW));
    rc.DeflateRect(1, 1);

    CRect rcCaption = rc;
    rcCaption.bottom = rcCaption.top + m_nCaptionHeight + ScaleY(3);
    pDC->FillSolidRect(rcCaption, clrFill);
    rcCaption.right -= ScaleX(2);
    DrawCaptionButtons(pDC, pFrame->GetCaptionButtons(), rcCaption, GetColor(COLOR_BTNTEXT), ScaleX(16), 0, FALSE);

    int nStart = ScaleX(4);
    CString strTitle;
    CXTPDrawHelpers::GetWindowText(pFrame->GetSafeHwnd(), strTitle);
    if (!strTitle.IsEmpty()) {
        CXTPFontDC font(pDC, GetCaptionFont());
        pDC->SetTextColor(GetColor(COLOR_BTNTEXT));
        pDC->SetBkMode(TRANSPARENT);
        CRect rcText(rcCaption.left + ScaleX(4), rcCaption.top + ScaleY(1), rcCaption.right - ScaleX(2),
                     rcCaption.bottom);
        pDC->DrawText(strTitle, rcText, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_END_ELLIPSIS);
        // Measures the full title, since the drawn one may be cut short by an ellipsis. At 100%
        // scaling, with the caption at 2 and a title 80 wide, the text ends at 86 and the lines
        // start at 96, the same gap of 10 as in DrawCaption.
        CRect rcCalc(0, 0, 0, 0);
        pDC->DrawText(strTitle, rcCalc, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
        nStart = rcCaption.left + rcCalc.Width() + ScaleX(14);
    }
    DrawGripLines(pDC, rcCaption, nStart, rcCaption.right - ScaleX(4), FALSE, bActive);
}
