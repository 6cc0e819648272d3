/*
 * Paints docking captions, frames, side panels, auto-hide panels and splitters, mostly as flat
 * fills. RefreshMetrics reloads the two owned colour sets and the splitter colours from the style
 * INI, and the drawing methods then only read them. Container captions, floating frames and side
 * panels end in the virtual DrawCaptionBar, which picks a set through GetColorSet, fills the band
 * and passes on to DrawCaptionBarContent, so a derived theme can replace the band and keep its
 * content. Auto-hide panels and splitters use the theme's own colours and do not depend on the
 * sets.
 */
#include "toolkit/docking/CXTPDockingPaneVisualStudio2012Theme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPDockingPaneCaptionButton.h"
#include "toolkit/docking/CXTPDockingPaneColorSet2012.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/docking/CXTPDockingPaneMiniWnd.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneSidePanel.h"
#include "toolkit/docking/CXTPDockingPaneSplitterWnd.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPResourceImages.h"

namespace {

// One pixel every nStep along a row (bRow) or a column, from pt up to nEnd.
void DottedLine(CDC* pDC, CPoint pt, int nEnd, int nStep, BOOL bRow, COLORREF clr)
{
    // nStep must be above zero, or the loops would not end. A start at or past nEnd paints
    // nothing. With pt.x 10, nEnd 20 and nStep 4 the dots fall at x 10, 14 and 18.
    if (bRow) {
        for (int x = pt.x; x < nEnd; x += nStep)
            pDC->SetPixel(x, pt.y, clr);
    } else {
        for (int y = pt.y; y < nEnd; y += nStep)
            pDC->SetPixel(pt.x, y, clr);
    }
}

} // namespace

CXTPDockingPaneVisualStudio2012Theme::CXTPDockingPaneVisualStudio2012Theme() : m_szFrameInset(1, 1)
{
    m_bBoldCaption = FALSE;
    m_bSelectAutoHideTab = FALSE;

    m_pTabPaintManager->SetAppearance(13);
    m_pTabPaintManager->SetColor(512);
    m_pTabPaintManager->m_nClientFrame = CXTPTabPaintManager::davTabFrameNone;
    m_pTabPaintManager->m_bHotTracking = TRUE;
    m_pTabPaintManager->m_rcClientMargin.SetRect(0, ScaleY(1), 0, ScaleY(1));

    m_pPanelPaintManager->SetAppearance(13);
    m_pPanelPaintManager->SetColor(512);
    m_pPanelPaintManager->SetLayout(CXTPTabPaintManager::davTabLayoutNatural);
    m_pPanelPaintManager->m_rcClientMargin.SetRect(0, 0, 0, 0);
    m_pPanelPaintManager->m_rcControlMargin.SetRect(0, 0, 0, 0);
    m_pPanelPaintManager->m_rcItemMargin.SetRect(ScaleX(6), 0, 0, 0);
    m_pPanelPaintManager->m_bHotTracking = TRUE;

    // Each set is deleted on its own, so two separate objects are needed even though they start
    // out alike. ReloadColorSets later gives each the colours of its own section.
    SetColorSets(new CXTPDockingPaneColorSet2012, new CXTPDockingPaneColorSet2012);
}

CXTPDockingPaneVisualStudio2012Theme::~CXTPDockingPaneVisualStudio2012Theme()
{
    SetColorSets(nullptr, nullptr);
}

void CXTPDockingPaneVisualStudio2012Theme::SetColorSets(CXTPDockingPaneColorSet* pActive,
                                                        CXTPDockingPaneColorSet* pInactive)
{
    // Deleting comes before storing, so a caller must not pass a set the theme already holds.
    // Deleting null does nothing, which covers the first call from the constructor, when both
    // pointers still have their null initialisers.
    delete m_pActiveColorSet;
    delete m_pInactiveColorSet;
    m_pActiveColorSet = pActive;
    m_pInactiveColorSet = pInactive;
}

void CXTPDockingPaneVisualStudio2012Theme::ReloadColorSets()
{
    if (m_pActiveColorSet != nullptr)
        m_pActiveColorSet->ReloadMetrics(L"DockingPane.Active");
    if (m_pInactiveColorSet != nullptr)
        m_pInactiveColorSet->ReloadMetrics(L"DockingPane.Inactive");
}

void CXTPDockingPaneVisualStudio2012Theme::RefreshMetrics()
{
    // The base runs first, so whatever it puts in the members set below is replaced here.
    CXTPDockingPaneDefaultTheme::RefreshMetrics();
    ReloadColorSets();

    const LPCWSTR lpszSection = L"DockingPane";
    m_strFontFace = DAVIniString(lpszSection, L"FontFace", L"Segoe UI");
    m_nFontSize = ScaleY(DAVIniInt(lpszSection, L"FontSize", 10));
    m_rcCaptionMargins = DAVGetDpiHelper()->ScaleRect(DAVIniRect(lpszSection, L"CaptionMargin", CRect(5, 0, 5, 0)));
    const COLORREF clrSplitter = DAVIniColor(lpszSection, L"Splitter", RGB(239, 239, 242));
    // One INI value serves twice, as the splitter face and as the light end of the gradient.
    // SplitterDark gives the other end, which DrawSplitter reaches at the middle of its line.
    m_clrSplitterFaceColor.SetCustomValue(clrSplitter);
    m_clrBackgroundColor.SetCustomValue(DAVIniColor(lpszSection, L"Background", RGB(239, 239, 242)));
    m_clrSplitterGradient.clrFirst.SetCustomValue(clrSplitter);
    m_clrSplitterGradient.clrSecond.SetCustomValue(DAVIniColor(lpszSection, L"SplitterDark", RGB(204, 206, 219)));
}

CXTPDockingPaneColorSet* CXTPDockingPaneVisualStudio2012Theme::GetColorSet(BOOL bActive) const
{
    return bActive ? m_pActiveColorSet : m_pInactiveColorSet;
}

void CXTPDockingPaneVisualStudio2012Theme::DrawTabbedContainer(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane,
                                                               CRect rc)
{
    CXTPDockingPaneColorSet* pSet = GetColorSet(pPane->IsActive());
    if (pSet == nullptr)
        return;
    DrawTabbedContainerOn(pDC, pPane, rc, pSet->m_clrBackgroundColor);
}

void CXTPDockingPaneVisualStudio2012Theme::DrawCaption(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc)
{
    // Always a horizontal band, whatever the caption direction asks.
    rc.bottom = rc.top + m_nCaptionHeight;
    DrawCaptionBar(pDC, pPane, rc, FALSE);
}

void CXTPDockingPaneVisualStudio2012Theme::GetCaptionRect(CXTPDockingPaneTabbedContainer* pPane, CRect& rc)
{
    if (pPane == nullptr || !pPane->IsCaptionVisible()) {
        rc.SetRectEmpty();
        return;
    }
    rc = CXTPClientRect(pPane);
    rc.bottom = rc.top + GetCaptionThickness();
}

void CXTPDockingPaneVisualStudio2012Theme::AdjustCaptionArea(CXTPDockingPaneTabbedContainer* pPane, CRect& rect)
{
    // Uses the same visibility test and thickness as GetCaptionRect, so the remaining area begins
    // where the caption ends; the two have to change together. A hidden caption leaves rect as it
    // is.
    if (pPane != nullptr && pPane->IsCaptionVisible())
        rect.top += GetCaptionThickness();
}

void CXTPDockingPaneVisualStudio2012Theme::DrawCaptionBar(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc,
                                                          BOOL bVertical)
{
    // With m_bHighlightActiveCaption off, an active pane gets the inactive set. The inactive set
    // is required in any case, since its colour paints the side borders below.
    CXTPDockingPaneColorSet* pSet = GetColorSet(m_bHighlightActiveCaption && pNode->IsActive());
    if (pSet == nullptr || m_pInactiveColorSet == nullptr)
        return;
    if (bVertical || pNode->GetType() == NodeTypeFloatingFrame) {
        pDC->FillSolidRect(rc, pSet->m_clrCaptionColor);
    } else {
        // Two side borders in the inactive caption colour.
        pDC->FillSolidRect(rc, m_pInactiveColorSet->m_clrCaptionColor);
        // Shrinks rc for the content as well, so title and buttons stay inside the borders. At 100
        // percent scaling a band from x 0 to 200 leaves 2 to 198. On an inactive band both fills
        // match and the borders do not show.
        rc.DeflateRect(ScaleX(2), 0);
        pDC->FillSolidRect(rc, pSet->m_clrCaptionColor);
    }
    DrawCaptionBarContent(pDC, pNode, rc, bVertical, pSet);
}

void CXTPDockingPaneVisualStudio2012Theme::DrawCaptionBarContent(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc,
                                                                 BOOL bVertical, CXTPDockingPaneColorSet* pSet)
{
    DeflateRectEx(rc, m_rcCaptionMargins.left, 0, m_rcCaptionMargins.right, 0, bVertical);

    CString strTitle;
    pNode->GetTitle(strTitle);
    pDC->SetTextColor(pSet->m_clrTextColor);
    const int nTextWidth = DrawCaptionText(pDC, strTitle, rc, bVertical, TRUE);

    CRect rcGrip = rc;
    const COLORREF clrGrip = pSet->m_clrGripperColor;
    if (!bVertical) {
        // Centres three dot rows, which span 5 pixels, in the band: a height of 20 gives an offset
        // of (20 - 5) / 2 = 7. The grip starts 5 pixels after the title, so a title that fills the
        // band pushes the start past the right edge and no dots are drawn.
        rcGrip.top += (rc.Height() - ScaleY(5)) / 2;
        rcGrip.left += ScaleX(5) + nTextWidth;
        DottedLine(pDC, rcGrip.TopLeft(), rcGrip.right, ScaleX(4), TRUE, clrGrip);
        // The middle row is shifted by half a step, so its dots fall between those of the outer
        // rows: 0, 4, 8 outside and 2, 6 inside.
        DottedLine(pDC, CPoint(rcGrip.left + ScaleX(2), rcGrip.top + ScaleY(2)), rcGrip.right, ScaleX(4), TRUE,
                   clrGrip);
        DottedLine(pDC, CPoint(rcGrip.left, rcGrip.top + ScaleY(4)), rcGrip.right, ScaleX(4), TRUE, clrGrip);
    } else {
        rcGrip.top += nTextWidth + ScaleY(5);
        rcGrip.left += (rc.Width() - ScaleX(5)) / 2;
        DottedLine(pDC, rcGrip.TopLeft(), rcGrip.bottom, ScaleY(4), FALSE, clrGrip);
        DottedLine(pDC, CPoint(rcGrip.left + ScaleX(2), rcGrip.top + ScaleY(2)), rcGrip.bottom, ScaleY(4), FALSE,
                   clrGrip);
        DottedLine(pDC, CPoint(rcGrip.left + ScaleX(4), rcGrip.top), rcGrip.bottom, ScaleY(4), FALSE, clrGrip);
    }
    DrawCaptionIcon(pDC, pNode, rc, bVertical);
    // Last, so the buttons paint over the grip.
    DrawCaptionButtons(pDC, pNode->GetCaptionButtons(), rc, pSet->m_clrTextColor, ScaleX(16), 0, bVertical);
}

void CXTPDockingPaneVisualStudio2012Theme::DrawCaptionButton(CDC* pDC, CXTPDockingPaneCaptionButton* pButton,
                                                             COLORREF /*clrButton*/)
{
    const CXTPColorSetCaptionButton* pColors = DrawFlatCaptionButton(pDC, pButton);
    if (pColors != nullptr && (pButton->IsHot() || pButton->IsPressed()))
        pDC->Draw3dRect(pButton->GetRect(), pColors->m_clrBorder, pColors->m_clrBorder);
}

const CXTPColorSetCaptionButton* CXTPDockingPaneVisualStudio2012Theme::DrawFlatCaptionButton(
    CDC* pDC, CXTPDockingPaneCaptionButton* pButton)
{
    CXTPDockingPaneBase* pOwner = pButton->GetOwner();
    // A button without an owner counts as inactive. The highlight test is the one DrawCaptionBar
    // uses, so buttons and band agree on the set.
    CXTPDockingPaneColorSet* pSet = GetColorSet(m_bHighlightActiveCaption && pOwner != nullptr && pOwner->IsActive());
    if (pSet == nullptr)
        return nullptr;
    const CXTPColorSetCaptionButton* pColors = pSet->GetCaptionButtonColors(pButton);
    pDC->FillSolidRect(pButton->GetRect(), pColors->m_clrBackgroundColor);
    DrawCaptionButtonGlyph(pDC, pButton, pColors->m_clrFillColor, CPoint(0, 0));
    return pColors;
}

CRect CXTPDockingPaneVisualStudio2012Theme::DrawFrameBorder(CDC* pDC, CRect rc, CXTPDockingPaneColorSet* pSet)
{
    // One colour for both edges turns Draw3dRect into a plain outline. With the default inset of
    // 1, a frame of 200 by 100 returns the area from (1, 1) to (199, 99).
    pDC->Draw3dRect(rc, pSet->m_clrBorderColor, pSet->m_clrBorderColor);
    rc.DeflateRect(m_szFrameInset.cx, m_szFrameInset.cy);
    pDC->FillSolidRect(rc, pSet->m_clrBackgroundColor);
    return rc;
}

void CXTPDockingPaneVisualStudio2012Theme::DrawFloatingFrame(CDC* pDC, CXTPDockingPaneMiniWnd* pFrame, CRect rc)
{
    // The border and background follow IsActive alone, while the caption band also asks
    // m_bHighlightActiveCaption.
    CXTPDockingPaneColorSet* pSet = GetColorSet(pFrame->IsActive());
    if (pSet == nullptr)
        return;
    // DrawFrameBorder fills the whole interior, so the caption has to be painted afterwards, at
    // the top of the area it returns.
    CRect rcCaption = DrawFrameBorder(pDC, rc, pSet);
    rcCaption.bottom = rcCaption.top + m_nCaptionHeight;
    DrawCaptionBar(pDC, pFrame, rcCaption, FALSE);
}

void CXTPDockingPaneVisualStudio2012Theme::DrawSidePanel(CDC* pDC, CXTPDockingPaneSidePanel* pPanel, CRect rc)
{
    CXTPDockingPaneColorSet* pSet = GetColorSet(pPanel->IsActive());
    if (pSet == nullptr)
        return;
    DrawFrameBorder(pDC, rc, pSet);
    const int nSide = pPanel->GetDirection();
    DrawCaptionBar(pDC, pPanel, GetSidePanelCaptionRect(pPanel), nSide == DockSideLeft || nSide == DockSideRight);
}

void CXTPDockingPaneVisualStudio2012Theme::DrawAutoHidePanel(CDC* pDC, CRect rc, int nSide)
{
    FillAutoHidePanel(pDC, rc, nSide, ScaleX(4), ScaleY(4));
}

void CXTPDockingPaneVisualStudio2012Theme::FillAutoHidePanel(CDC* pDC, CRect rc, int nSide, int cx, int cy)
{
    // The edge is painted over this background and lies inside rc: for a left panel 24 wide and cx
    // 4 it covers x 20 to 24. A side outside the four gets the background alone.
    pDC->FillSolidRect(rc, m_clrBackgroundColor);
    switch (nSide) {
    case DockSideLeft:
        pDC->FillSolidRect(rc.right - cx, rc.top, cx, rc.Height(), m_clrSplitterFaceColor);
        break;
    case DockSideRight:
        pDC->FillSolidRect(rc.left, rc.top, cx, rc.Height(), m_clrSplitterFaceColor);
        break;
    case DockSideTop:
        pDC->FillSolidRect(rc.left, rc.bottom - cy, rc.Width(), cy, m_clrSplitterFaceColor);
        break;
    case DockSideBottom:
        pDC->FillSolidRect(rc.left, rc.top, rc.Width(), cy, m_clrSplitterFaceColor);
        break;
    default:
        break;
    }
}

void CXTPDockingPaneVisualStudio2012Theme::DrawSplitter(CDC* pDC, CXTPDockingPaneSplitterWnd* pSplitter)
{
    CRect rc = CXTPClientRect(pSplitter);
    pDC->FillSolidRect(rc, m_clrSplitterFaceColor);
    CXTPDockingPaneManager* pManager = pSplitter->GetManager();
    if (pManager == nullptr || pSplitter->GetFirstNeighbour() == nullptr)
        return;
    const COLORREF clrLight = m_clrSplitterGradient.clrFirst;
    const COLORREF clrDark = m_clrSplitterGradient.clrSecond;
    if (pSplitter->IsHorizontalBar()) {
        rc.DeflateRect(ScaleX(2), 0);
        pDC->FillSolidRect(rc, clrDark);
        return;
    }
    // A thin line along the side away from the docked pane, darkest at the middle.
    const int cx = ScaleX(2);
    // A neighbour docked on the left puts the line at the right edge of the bar: a bar from 0 to 6
    // gets it at 4 to 6. Any other direction gives 0 to 2.
    if (pManager->GetPaneDirection(pSplitter->GetFirstNeighbour()) == DockSideLeft)
        rc.left = rc.right - cx;
    else
        rc.right = rc.left + cx;
    // Both gradients share yMiddle, so they meet without a gap even at an odd height: 101 pixels
    // split into 50 and 51.
    const int yMiddle = rc.top + rc.Height() / 2;
    CXTPDrawHelpers* pHelpers = DAVGetDrawHelpers();
    pHelpers->GradientFill(pDC, CRect(rc.left, rc.top, rc.right, yMiddle), clrLight, clrDark, FALSE);
    pHelpers->GradientFill(pDC, CRect(rc.left, yMiddle, rc.right, rc.bottom), clrDark, clrLight, FALSE);
}
