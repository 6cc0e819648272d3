/*
 * Paints captions, floating frames and tabs in a fixed palette instead of the system's caption
 * colours. RefreshMetrics takes the face colour from the tab colour set and spreads it to the
 * caption border, the splitters and the colour table, so these surfaces blend together.
 * DrawFloatingFrame fills the frame with that border colour and hands the caption to the inherited
 * DrawCaptionPart, which calls back into DrawCaptionBackground here.
 */
#include "toolkit/docking/CXTPDockingPaneVisualStudio2010Theme.h"

#include <iterator>

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPDockingPaneMiniWnd.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/CXTPTabColorSetVisualStudio2010.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"
#include "toolkit/docking/CXTPTabThemeVisualStudio2010.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPSystemVersion.h"

CXTPDockingPaneVisualStudio2010Theme::CXTPDockingPaneVisualStudio2010Theme()
{
    m_nCaptionSpacing = ScaleX(6);
    m_nCaptionButtonSize = ScaleX(15);
    m_nCaptionButtonStyle = CaptionButtonStyleOffice;
    m_bSelectAutoHideTab = FALSE;

    m_pTabPaintManager->SetAppearance(12);
    // Fetched after SetAppearance(12) so that the margins go into the newly selected theme object
    // and not the one chosen by the 2005 constructor.
    CXTPTabPaintManagerTheme* pTabTheme = m_pTabPaintManager->GetAppearanceSet();
    pTabTheme->m_rcHeaderMargin.left = 0;
    pTabTheme->m_rcHeaderMargin.right = 0;
    m_pTabPaintManager->SetColorSet(new CXTPTabColorSetVisualStudio2010(TRUE));
    m_pTabPaintManager->m_nClientFrame = CXTPTabPaintManager::davTabFrameSingleLine;
    m_pTabPaintManager->m_rcClientMargin.top = ScaleX(1);
    m_pTabPaintManager->m_bHotTracking = TRUE;

    m_pPanelPaintManager->SetAppearance(12);
    // The cast depends on appearance 12 having been selected on the line above.
    auto* pPanelTheme = static_cast<CXTPTabThemeVisualStudio2010*>(m_pPanelPaintManager->GetAppearanceSet());
    pPanelTheme->m_bRoundedCorners = TRUE;
    pPanelTheme->m_rcHeaderMargin.left = 0;
    m_pPanelPaintManager->SetColor(256);
    m_pPanelPaintManager->m_bHotTracking = TRUE;
}

void CXTPDockingPaneVisualStudio2010Theme::RefreshMetrics()
{
    // The 2005 refresh: the 2008 one would put native tabs in place of this
    // theme's own on every themed desktop.
    CXTPDockingPaneVisualStudio2005Theme::RefreshMetrics();

    m_bOfficeColorsLoaded = DAVGetSystemVersion()->IsWinVistaOrGreater();
    // The colour set installed by the constructor is the source of the face colour, so replacing
    // that set also changes the borders and splitters at the next refresh.
    const COLORREF clrFace = m_pTabPaintManager->GetColorSet()->m_clrAutoHideFace.clrSecond;
    if (m_bOfficeColorsLoaded) {
        m_clrInactiveCaptionGradient.SetStandardValue(RGB(77, 96, 130), RGB(61, 82, 119));
        m_clrActiveCaptionGradient.SetStandardValue(RGB(255, 232, 166));
    } else {
        m_clrInactiveCaptionGradient.SetStandardValue(RGB(74, 97, 132));
        m_clrActiveCaptionGradient.SetStandardValue(RGB(255, 243, 206));
    }
    // These assignments must follow the base refresh, which sets the border and text colours by
    // colour scheme.
    m_clrCaptionBorderColor = clrFace;
    m_clrSplitterFaceColor.SetStandardValue(clrFace);
    m_clrSplitterGradient.SetStandardValue(clrFace);
    m_clrInactiveCaptionTextColor.SetStandardValue(RGB(255, 255, 255));
    m_clrActiveCaptionTextColor.SetStandardValue(RGB(0, 0, 0));

    // The two arrays pair up by position and must keep the same length, since the count is taken
    // from the first: index 33, the fourth entry, gets RGB(255, 235, 165).
    const int nIndexes[] = {51, 31, 32, 33, 50, 45, 47};
    const COLORREF clrColors[] = {clrFace,           RGB(255, 255, 247), RGB(231, 195, 99), RGB(255, 235, 165),
                                  RGB(231, 195, 99), RGB(0, 0, 0),       RGB(0, 0, 0)};
    SetColors(static_cast<int>(std::size(nIndexes)), nIndexes, clrColors);
}

COLORREF CXTPDockingPaneVisualStudio2010Theme::DrawCaptionBackground(CDC* pDC, CXTPDockingPaneBase* /*pNode*/, CRect rc,
                                                                     BOOL bActive, BOOL bVertical)
{
    // The node is ignored, so side panels get the same band as docked panes, unlike in the 2003
    // and Beta2 versions.
    const CXTPPaintManagerColorGradient& grc = bActive ? m_clrActiveCaptionGradient : m_clrInactiveCaptionGradient;
    CXTPDrawHelpers* pHelpers = DAVGetDrawHelpers();
    pHelpers->FillColorGradient(pDC, rc, grc, bVertical);
    if (bActive) {
        // An active caption gets a lighter gradient over its upper half, or its left half when
        // vertical. It has to follow the full fill, which would cover it. A band 21 pixels high
        // gets 10 lighter rows.
        CRect rcHalf = rc;
        if (bVertical)
            rcHalf.right = rc.left + rc.Width() / 2;
        else
            rcHalf.bottom = rc.top + rc.Height() / 2;
        pHelpers->GradientFill(pDC, rcHalf, RGB(255, 252, 242), RGB(255, 243, 207), bVertical);
    }
    if (!bVertical) {
        // Rounds the two top corners by mixing the caption colour with the border colour around
        // it. In a band from (0,0) to (100,20) the corner pixels (0,0) and (99,0) get one mix, and
        // their neighbours (1,0), (0,1), (98,0) and (99,1) another, so the edge steps gradually.
        // Vertical captions stay square.
        const COLORREF clrOuter = CXTPDrawHelpers::BlendColors(grc.clrSecond, m_clrCaptionBorderColor, 60 / 255.0);
        const COLORREF clrInner = CXTPDrawHelpers::BlendColors(grc.clrSecond, m_clrCaptionBorderColor, 120 / 255.0);
        pDC->SetPixel(rc.left, rc.top, clrOuter);
        pDC->SetPixel(rc.right - 1, rc.top, clrOuter);
        pDC->SetPixel(rc.left + 1, rc.top, clrInner);
        pDC->SetPixel(rc.left, rc.top + 1, clrInner);
        pDC->SetPixel(rc.right - 2, rc.top, clrInner);
        pDC->SetPixel(rc.right - 1, rc.top + 1, clrInner);
    }
    // DrawCaptionPart uses this for the button glyphs, so they differ from the black and white
    // caption text colours set in RefreshMetrics.
    return bActive ? RGB(115, 97, 57) : RGB(206, 215, 222);
}

void CXTPDockingPaneVisualStudio2010Theme::DrawFloatingFrame(CDC* pDC, CXTPDockingPaneMiniWnd* pFrame, CRect rc)
{
    pDC->FillSolidRect(rc, m_clrCaptionBorderColor);
    rc.DeflateRect(ScaleX(2), ScaleY(2));
    CRect rcCaption = rc;
    // With a caption height of 20 at 100% scaling the buffer is 23 pixels high; the deflation
    // below takes 2 off the top, which leaves 21 for the caption itself.
    rcCaption.bottom = rcCaption.top + m_nCaptionHeight + ScaleY(3);

    CXTPBufferDC dc(pDC->GetSafeHdc(), rcCaption);
    dc.SetBkMode(TRANSPARENT);
    // The buffer needs its own border fill, because the caption is inset from its top and sides
    // and would otherwise leave those strips unpainted.
    dc.FillSolidRect(rcCaption, m_clrCaptionBorderColor);
    CString strTitle;
    CXTPDrawHelpers::GetWindowText(pFrame->GetSafeHwnd(), strTitle);
    rcCaption.DeflateRect(ScaleX(1), ScaleY(2), ScaleX(1), 0);
    // A floating caption is drawn horizontally, and as active only when highlighting is enabled
    // and the frame is active.
    DrawCaptionPart(&dc, pFrame, rcCaption, strTitle, m_bHighlightActiveCaption && pFrame->IsActive(), FALSE);
}
