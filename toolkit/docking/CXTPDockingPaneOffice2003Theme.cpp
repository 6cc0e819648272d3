/*
 * Paints gradient captions with grip dots for docked containers, floating frames and side panels,
 * in colours that follow the current system theme. RefreshMetrics picks the colours and has to run
 * before painting, because the drawing methods read the gradients and table entries it leaves
 * behind. Each drawing method works out its own caption band and fills it, then hands the band to
 * DrawCaptionPart for the buttons, dots, icon and title. Where corners are cut off, a ClipKeeper
 * puts the caller's clip region back afterwards.
 */
#include "toolkit/docking/CXTPDockingPaneOffice2003Theme.h"

#include <iterator>

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPDockingPaneBase.h"
#include "toolkit/docking/CXTPDockingPaneMiniWnd.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneSidePanel.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"

namespace {

// The colour-table entries a system theme brings, in the order they are written.
constexpr int kOfficeIndexes[] = {38, 39, 40, 41, 43, 31, 32, 50, 37, 33, 36, 30, 47};

// One colour scheme: the inactive caption gradient, the splitter face and the colour-table values.
// arrColors runs parallel to kOfficeIndexes, so in the blue scheme entry 38 gets RGB(39, 65, 118)
// and entry 47, the last, gets black. Reordering the indexes means reordering every row, and a row
// that is too short compiles and fills up with black.
struct OfficePalette
{
    COLORREF clrInactiveFirst;
    COLORREF clrInactiveSecond;
    float fInactiveFactor;
    COLORREF clrSplitterFace;
    COLORREF arrColors[std::size(kOfficeIndexes)];
};

// Blue (system themes 1, 4 and 5), olive (2) and silver (3).
const OfficePalette kPalettes[] = {
    {RGB(221, 236, 254),
     RGB(129, 169, 226),
     0.75f,
     RGB(216, 231, 252),
     {RGB(39, 65, 118), RGB(106, 140, 203), RGB(109, 150, 208), RGB(246, 246, 246), RGB(0, 45, 150), RGB(255, 238, 194),
      RGB(0, 0, 128), RGB(0, 0, 128), RGB(0, 0, 128), RGB(254, 128, 62), RGB(255, 192, 111), RGB(158, 190, 245),
      RGB(0, 0, 0)}},
    {RGB(244, 247, 222),
     RGB(183, 198, 145),
     0.3f,
     RGB(226, 231, 191),
     {RGB(81, 94, 51), RGB(96, 128, 88), RGB(159, 174, 122), RGB(244, 244, 238), RGB(117, 141, 94), RGB(255, 238, 194),
      RGB(63, 93, 56), RGB(63, 93, 56), RGB(63, 93, 56), RGB(254, 128, 62), RGB(255, 192, 111), RGB(217, 217, 167),
      RGB(0, 0, 0)}},
    {RGB(249, 249, 255),
     RGB(156, 155, 183),
     0.75f,
     RGB(223, 223, 234),
     {RGB(84, 84, 117), RGB(110, 109, 143), RGB(168, 167, 190), RGB(253, 250, 255), RGB(124, 124, 148),
      RGB(255, 238, 194), RGB(75, 75, 111), RGB(75, 75, 111), RGB(75, 75, 111), RGB(254, 128, 62), RGB(255, 192, 111),
      RGB(215, 215, 229), RGB(0, 0, 0)}},
};

// Returns null for a system theme without a palette; RefreshMetrics then keeps the colours it made
// from the system ones.
const OfficePalette* PaletteOf(int nSystemTheme)
{
    switch (nSystemTheme) {
    case CXTPColorManager::xtpSystemThemeBlue:
    case CXTPColorManager::xtpSystemThemeRoyale:
    case CXTPColorManager::xtpSystemThemeAero:
        return &kPalettes[0];
    case CXTPColorManager::xtpSystemThemeOlive:
        return &kPalettes[1];
    case CXTPColorManager::xtpSystemThemeSilver:
        return &kPalettes[2];
    default:
        return nullptr;
    }
}

// Restores the clip region a caption narrowed, when it goes out of scope.
class ClipKeeper
{
public:
    // GetClipRgn copies into a region that already exists, hence the empty one made first. It
    // returns 1 only if the device context had a clip region; otherwise the destructor selects
    // null, which removes clipping altogether.
    explicit ClipKeeper(CDC* pDC) : m_hDC(pDC->GetSafeHdc()), m_hRgn(::CreateRectRgn(0, 0, 0, 0))
    {
        m_bHadClip = ::GetClipRgn(m_hDC, m_hRgn) == 1;
    }
    // SelectClipRgn works on a copy, so the region is still owned here and has to be deleted. The
    // device context must outlive this object.
    ~ClipKeeper()
    {
        ::SelectClipRgn(m_hDC, m_bHadClip ? m_hRgn : nullptr);
        ::DeleteObject(m_hRgn);
    }
    // A copy would delete the same region a second time.
    ClipKeeper(const ClipKeeper&) = delete;
    ClipKeeper& operator=(const ClipKeeper&) = delete;

private:
    HDC m_hDC;
    HRGN m_hRgn;
    BOOL m_bHadClip = FALSE;
};

} // namespace

CXTPDockingPaneOffice2003Theme::CXTPDockingPaneOffice2003Theme()
{
    // The drawing code reads these two flags at paint time, so a derived theme can switch them off
    // in its own constructor.
    m_bCaptionGripper = TRUE;
    m_bClipCaptionCorners = TRUE;
    m_nCaptionSpacing = ScaleX(7);
    m_bBoldCaption = TRUE;
    m_pPanelPaintManager->SetAppearance(2);
    m_pPanelPaintManager->SetColor(4);
    m_pPanelPaintManager->m_bHotTracking = TRUE;
    m_pTabPaintManager->SetAppearance(2);
    m_pTabPaintManager->SetColor(4);
    m_pTabPaintManager->m_bHotTracking = TRUE;
    m_nCaptionButtonStyle = CaptionButtonStyleOffice;
}

BOOL CXTPDockingPaneOffice2003Theme::IsLowResolutionDisplay() const
{
    return CXTPColorManager::IsLowResolution();
}

// Loads just the table entries of the blue scheme; the caption gradients and m_bOfficeColorsLoaded
// stay as they are.
void CXTPDockingPaneOffice2003Theme::SetBlueOfficeColors()
{
    SetColors(static_cast<int>(std::size(kOfficeIndexes)), kOfficeIndexes, kPalettes[0].arrColors);
}

// Sets the colours in layers, later ones overwriting earlier ones: defaults made from system
// colours, flat colours for low-resolution displays, then a palette if the system theme has one.
// Moving a block therefore changes which colours win.
void CXTPDockingPaneOffice2003Theme::RefreshMetrics()
{
    CXTPDockingPaneVisualStudio2003Theme::RefreshMetrics();

    m_clrInactiveCaptionGradient.SetStandardValue(
        CXTPColorManager::MixColors(GetColor(COLOR_BTNFACE), GetColor(COLOR_WINDOW), 205), GetColor(COLOR_BTNFACE),
        0.5f);
    m_clrInactiveCaptionTextColor.SetStandardValue(GetColor(COLOR_BTNTEXT));
    m_clrActiveCaptionGradient.SetStandardValue(GetColor(36));
    m_clrActiveCaptionTextColor.SetStandardValue(GetColor(COLOR_BTNTEXT));
    // Cleared on each refresh, since the system theme may have changed from one with a palette to
    // one without.
    m_bOfficeColorsLoaded = FALSE;

    if (IsLowResolutionDisplay()) {
        m_clrInactiveCaptionGradient.SetStandardValue(GetColor(COLOR_BTNFACE));
        m_clrActiveCaptionGradient.SetStandardValue(GetColor(COLOR_HIGHLIGHT));
        m_clrActiveCaptionTextColor.SetStandardValue(GetColor(COLOR_HIGHLIGHTTEXT));
    }

    if (const OfficePalette* pPalette = PaletteOf(GetCurrentSystemTheme())) {
        m_clrInactiveCaptionGradient.SetStandardValue(pPalette->clrInactiveFirst, pPalette->clrInactiveSecond,
                                                      pPalette->fInactiveFactor);
        m_clrSplitterFaceColor.SetStandardValue(pPalette->clrSplitterFace);
        m_clrSplitterShadowColor.SetStandardValue(GetColor(38));
        SetColors(static_cast<int>(std::size(kOfficeIndexes)), kOfficeIndexes, pPalette->arrColors);
        m_bOfficeColorsLoaded = TRUE;
    }

    if (m_bOfficeColorsLoaded) {
        // The orange active caption is the same for all three palettes and so is not a field of
        // OfficePalette.
        m_clrActiveCaptionGradient.SetStandardValue(RGB(255, 213, 140), RGB(255, 166, 76), 0.5f);
        m_clrSplitterGradient.SetStandardValue(DAVGetColorManager()->m_arrGradients[1]);
    }
}

// Fills the band along the top edge, or the left edge if vertical, without the cut corners or
// outline of DrawCaption, and returns the band's rectangle. With a caption height of 17 the band
// is 20 thick at 100% scaling.
CRect CXTPDockingPaneOffice2003Theme::DrawCaptionBand(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc)
{
    const BOOL bVertical = pPane->IsCaptionVertical();
    const BOOL bActive = m_bHighlightActiveCaption && pPane->IsActive();
    if (bVertical)
        rc.right = rc.left + m_nCaptionHeight + ScaleX(3);
    else
        rc.bottom = rc.top + m_nCaptionHeight + ScaleY(3);
    DAVGetDrawHelpers()->FillColorGradient(pDC, rc, bActive ? m_clrActiveCaptionGradient : m_clrInactiveCaptionGradient,
                                           bVertical);
    CString strTitle;
    pPane->GetTitle(strTitle);
    DrawCaptionPart(pDC, pPane, rc, strTitle, bActive, bVertical);
    return rc;
}

// Cuts the caption band out of the container rectangle and paints it with either cut corners or an
// outline. The clip set for the corners stays in force while DrawCaptionPart runs and ends with
// the method.
void CXTPDockingPaneOffice2003Theme::DrawCaption(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc)
{
    const BOOL bVertical = pPane->IsCaptionVertical();
    const BOOL bActive = m_bHighlightActiveCaption && pPane->IsActive();
    CRect rcBand = rc;
    if (bVertical)
        rcBand.right = rcBand.left + m_nCaptionHeight + ScaleX(3);
    else
        rcBand.bottom = rcBand.top + m_nCaptionHeight + ScaleY(3);

    ClipKeeper clip(pDC);
    const CXTPPaintManagerColorGradient& grc = bActive ? m_clrActiveCaptionGradient : m_clrInactiveCaptionGradient;
    CRect rcFill = rcBand;
    if (m_bClipCaptionCorners) {
        if (bVertical)
            rcFill.top += ScaleX(1);
        else
            rcFill.left += ScaleX(1);
        // The face colour has to go down before the corners are excluded: the gradient then cannot
        // reach them, and they keep the colour of the splitter around the container.
        pDC->FillSolidRect(rcBand, m_clrSplitterFaceColor);
        CXTPDrawHelpers::ExcludeCorners(pDC, rcFill);
        DAVGetDrawHelpers()->FillColorGradient(pDC, rcFill, grc, bVertical);
    } else {
        DAVGetDrawHelpers()->FillColorGradient(pDC, rcFill, grc, bVertical);
        // Outlines the left, top and right edges; the bottom edge gets no line.
        const COLORREF clrLine = GetColor(54);
        pDC->FillSolidRect(rcBand.left, rcBand.top, 1, rcBand.Height(), clrLine);
        pDC->FillSolidRect(rcBand.left, rcBand.top, rcBand.Width(), 1, clrLine);
        pDC->FillSolidRect(rcBand.right - 1, rcBand.top, 1, rcBand.Height(), clrLine);
    }

    CString strTitle;
    pPane->GetTitle(strTitle);
    DrawCaptionPart(pDC, pPane, rcBand, strTitle, bActive, bVertical);
}

// Shared by containers, floating frames and side panels. rc is a copy that is narrowed step by
// step, first for the margin by the buttons, then for the dots, then for the text, so the steps
// cannot change places. The background must already be painted.
void CXTPDockingPaneOffice2003Theme::DrawCaptionPart(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc,
                                                     const CString& strTitle, BOOL bActive, BOOL bVertical)
{
    const COLORREF clrGlyph = bActive ? m_clrActiveCaptionTextColor : m_clrInactiveCaptionTextColor;
    DeflateRectEx(rc, 0, 0, ScaleX(4), 0, bVertical);
    DrawCaptionButtons(pDC, pNode->GetCaptionButtons(), rc, clrGlyph, ScaleX(16), 0, bVertical);

    if (m_bCaptionGripper) {
        const int d = ScaleX(2);
        const int e = ScaleY(2);
        // Too short a caption gets no dots and gives up no room for them.
        if (!bVertical && rc.left + ScaleX(7) < rc.right) {
            // Each dot is a light square with a dark one drawn over it, half a dot up and to the
            // left, so the light one shows as an edge. At 100% scaling a band 20 high has dots at
            // 5, 9 and 13 from its top.
            for (int y = rc.top + ScaleY(5); y < rc.bottom - ScaleY(5); y += 2 * e) {
                pDC->FillSolidRect(rc.left + 3 * d + d / 2, y + e / 2, d, e, GetColor(COLOR_WINDOW));
                pDC->FillSolidRect(rc.left + 3 * d, y, d, e, GetColor(38));
            }
            rc.left += ScaleX(8);
        } else if (bVertical && rc.top + ScaleY(7) < rc.bottom) {
            for (int x = rc.left + 2 * e; x < rc.right - ScaleX(5); x += 2 * d) {
                pDC->FillSolidRect(x + d / 2, rc.top + 3 * e + e / 2, d, e, GetColor(COLOR_WINDOW));
                pDC->FillSolidRect(x, rc.top + 3 * e, d, e, GetColor(38));
            }
            rc.top += ScaleY(8);
        }
    }

    // A disabled pane changes only the title colour; the buttons above keep the active or inactive
    // one.
    pDC->SetTextColor(IsCaptionPaneEnabled(pNode) ? clrGlyph : static_cast<COLORREF>(m_clrDisabledCaptionTextColor));
    // At 100% scaling the space for icon and title starts 14 pixels into the caption with the dots
    // (8 + 6) and 6 without them.
    DeflateRectEx(rc, ScaleX(6), ScaleY(1), ScaleX(2), 0, bVertical);
    DrawCaptionIcon(pDC, pNode, rc, bVertical);
    DrawCaptionText(pDC, strTitle, rc, bVertical, FALSE);
}

// Fills the whole frame with the border colour and works inwards through two one-pixel rings. The
// corners excluded after that keep the border colour, which makes the inner frame look rounded.
// The title is the window text of the frame.
void CXTPDockingPaneOffice2003Theme::DrawFloatingFrame(CDC* pDC, CXTPDockingPaneMiniWnd* pFrame, CRect rc)
{
    const COLORREF clrBorder = GetColor(43);
    pDC->FillSolidRect(rc, clrBorder);
    pDC->Draw3dRect(rc, clrBorder, clrBorder);
    rc.DeflateRect(1, 1);
    pDC->Draw3dRect(rc, clrBorder, clrBorder);
    rc.DeflateRect(1, 1);

    ClipKeeper clip(pDC);
    CXTPDrawHelpers::ExcludeCorners(pDC, rc);
    // The inner ring takes the inactive colour even when the frame is active; only the caption
    // shows the difference.
    const COLORREF clrFrame = m_clrInactiveCaptionGradient.clrSecond;
    pDC->Draw3dRect(rc, clrFrame, clrFrame);

    const BOOL bActive = m_bHighlightActiveCaption && pFrame->IsActive();
    CRect rcCaption = rc;
    rcCaption.bottom = rcCaption.top + m_nCaptionHeight + ScaleY(3);
    // Declared after clip and so destroyed before it, while the corners are still excluded.
    // Swapping the two would restore the clip region before the buffer is finished.
    CXTPBufferDC dc(pDC->GetSafeHdc(), rcCaption);
    dc.SetBkMode(TRANSPARENT);
    DAVGetDrawHelpers()->FillColorGradient(&dc, rcCaption,
                                           bActive ? m_clrActiveCaptionGradient : m_clrInactiveCaptionGradient, FALSE);
    CString strTitle;
    CXTPDrawHelpers::GetWindowText(pFrame->GetSafeHwnd(), strTitle);
    rcCaption.DeflateRect(ScaleX(1), 0);
    DrawCaptionPart(&dc, pFrame, rcCaption, strTitle, bActive, FALSE);
}

// Fills the panel with the end colour of the caption gradient, frames it, and puts the caption
// along the edge named by the panel's direction. Captions on the left and right edges are
// vertical.
void CXTPDockingPaneOffice2003Theme::DrawSidePanel(CDC* pDC, CXTPDockingPaneSidePanel* pPanel, CRect rc)
{
    const BOOL bActive = m_bHighlightActiveCaption && pPanel->IsActive();
    const CXTPPaintManagerColorGradient& grc = bActive ? m_clrActiveCaptionGradient : m_clrInactiveCaptionGradient;
    pDC->FillSolidRect(rc, grc.clrSecond);
    pDC->SetBkMode(TRANSPARENT);
    pDC->Draw3dRect(rc, GetColor(COLOR_WINDOWFRAME), GetColor(COLOR_WINDOWFRAME));
    rc.DeflateRect(1, 1);

    const int nSide = pPanel->GetDirection();
    const BOOL bVertical = nSide == DockSideLeft || nSide == DockSideRight;
    // One unit thinner than a container caption. GetSidePanelCaptionRect repeats this sum and the
    // choice of edge, so change both together or the reported caption no longer matches the
    // painted one.
    const int nThickness = m_nCaptionHeight + ScaleY(2);
    CRect rcCaption = rc;
    switch (nSide) {
    case DockSideLeft:
        rcCaption.right = rcCaption.left + nThickness;
        break;
    case DockSideRight:
        rcCaption.left = rcCaption.right - nThickness;
        break;
    case DockSideTop:
        rcCaption.bottom = rcCaption.top + nThickness;
        break;
    // A direction other than left, right or top puts the caption at the bottom.
    default:
        rcCaption.top = rcCaption.bottom - nThickness;
        break;
    }
    DAVGetDrawHelpers()->FillColorGradient(pDC, rcCaption, grc, bVertical);

    CString strTitle;
    pPanel->GetTitle(strTitle);
    DrawCaptionPart(pDC, pPanel, rcCaption, strTitle, bActive, bVertical);
}

// Keeps the base rectangle's length and outer edge and changes only its thickness: with a caption
// height of 17 a left caption spans 19 pixels from rc.left at 100% scaling. Without a panel the
// base result is returned unchanged.
CRect CXTPDockingPaneOffice2003Theme::GetSidePanelCaptionRect(CXTPDockingPaneSidePanel* pPanel)
{
    CRect rc = CXTPDockingPaneVisualStudio2003Theme::GetSidePanelCaptionRect(pPanel);
    if (pPanel == nullptr)
        return rc;
    const int nThickness = m_nCaptionHeight + ScaleY(2);
    switch (pPanel->GetDirection()) {
    case DockSideLeft:
        rc.right = rc.left + nThickness;
        break;
    case DockSideRight:
        rc.left = rc.right - nThickness;
        break;
    case DockSideTop:
        rc.bottom = rc.top + nThickness;
        break;
    default:
        rc.top = rc.bottom - nThickness;
        break;
    }
    return rc;
}

// A fixed area measured from 0,0, whatever the container. At 100% scaling its width of 10 takes in
// the dots of a horizontal caption, which cover columns 6 to 8.
CRect CXTPDockingPaneOffice2003Theme::GetCaptionGripperRect(CXTPDockingPaneTabbedContainer*)
{
    return CRect(0, 0, ScaleX(10), m_nCaptionHeight);
}
