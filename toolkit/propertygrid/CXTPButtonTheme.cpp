/*
 * Paints buttons from the state read off the CXTPButton at each call, either in the classic
 * bevelled look or through the system's visual style when IsStyleDrawn allows it. DrawButton
 * splits the work into two paths: push-like buttons get face, caption, image, drop-down mark and
 * focus frame, while other kinds get a glyph or group frame followed by DrawLabel. LayoutFace
 * places the contents of the first path and GetPartRect those of the second; both measure with the
 * font selected in the DC, so the caller must select the button's font first. RefreshMetrics loads
 * the colours and opens the visual style that the drawing relies on.
 */
#include "toolkit/propertygrid/CXTPButtonTheme.h"

#include <algorithm>
#include <cmath>

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"
#include "toolkit/propertygrid/CXTPButton.h"

namespace {

// Visual-style parts and properties of the "BUTTON" class.
const int kPartPushButton = 1;
const int kPartRadioButton = 2;
const int kPartCheckBox = 3;
const int kPartGroupBox = 4;
const int kPropBorderColorHint = 3822;

COLORREF Entry(int nIndex)
{
    return DAVGetColorManager()->GetColor(nIndex);
}

// A channel blend: clrA * (1 - t) + clrB * t.
COLORREF Blend(COLORREF clrA, COLORREF clrB, double t)
{
    // Rounds to the nearest value instead of cutting off, so blending 0 and 255 at t = 0.5 gives
    // 128. The result stays within 0 to 255 as long as t lies between 0 and 1.
    auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a * (1.0 - t) + b * t)); };
    return RGB(mix(GetRValue(clrA), GetRValue(clrB)), mix(GetGValue(clrA), GetGValue(clrB)),
               mix(GetBValue(clrA), GetBValue(clrB)));
}

// The horizontal and vertical position of a box inside an area by BS_ alignment bits (centred when unset).
int AlignX(DWORD dwAlign, const CRect& rcArea, int cx)
{
    // BS_CENTER is BS_LEFT and BS_RIGHT together, so both bits set and neither bit set end in the
    // centred default. A box wider than the area then sticks out on both sides.
    switch (dwAlign & (BS_LEFT | BS_RIGHT)) {
    case BS_LEFT:
        return rcArea.left;
    case BS_RIGHT:
        return rcArea.right - cx;
    default:
        return rcArea.left + (rcArea.Width() - cx) / 2;
    }
}

int AlignY(DWORD dwAlign, const CRect& rcArea, int cy)
{
    // BS_VCENTER is likewise the sum of BS_TOP and BS_BOTTOM and lands in the default. A box 13
    // high in an area from 0 to 20 gets y = 3, the odd pixel staying below it.
    switch (dwAlign & (BS_TOP | BS_BOTTOM)) {
    case BS_TOP:
        return rcArea.top;
    case BS_BOTTOM:
        return rcArea.bottom - cy;
    default:
        return rcArea.top + (rcArea.Height() - cy) / 2;
    }
}

LRESULT QueryUIState(CXTPButton* pButton)
{
    // The answer is a set of UISF_ bits that say what to hide: focus frames (UISF_HIDEFOCUS) and
    // mnemonic underlines (UISF_HIDEACCEL).
    return pButton->SendMessage(WM_QUERYUISTATE);
}

} // namespace

// The theme owns the visual style wrapper until its destructor. The focus inset and the border and
// edge sizes are read once here; RefreshMetrics renews only the colours and the visual style.
CXTPButtonTheme::CXTPButtonTheme()
    : m_pVisualStyle(new CXTPWinThemeWrapper(TRUE)), m_nFocusInset(DAVGetDpiHelper()->ScaleX(4)),
      m_cxBorder(::GetSystemMetrics(SM_CXBORDER)), m_cyBorder(::GetSystemMetrics(SM_CYBORDER)),
      m_cyEdge(::GetSystemMetrics(SM_CYEDGE)), m_cxEdge(::GetSystemMetrics(SM_CXEDGE))
{}

CXTPButtonTheme::~CXTPButtonTheme()
{
    delete m_pVisualStyle;
}

// States.

BOOL CXTPButtonTheme::IsPressed(CXTPButton* pButton)
{
    // A push on the drop-down part counts as well, so the whole face is drawn sunken for
    // xtpPushDropDown too.
    return pButton->GetPressedState() != CXTPButton::xtpPushUp;
}

BOOL CXTPButtonTheme::IsChecked(CXTPButton* pButton)
{
    // True for the mixed state 2 as well as for 1; code that must tell them apart reads
    // GetCheckState itself.
    return pButton->GetCheckState() != 0;
}

BOOL CXTPButtonTheme::IsEnabled(CXTPButton* pButton)
{
    return pButton->IsWindowEnabled();
}

BOOL CXTPButtonTheme::IsDefault(CXTPButton* pButton)
{
    return pButton->GetButtonKind() == BS_DEFPUSHBUTTON;
}

BOOL CXTPButtonTheme::IsCheckKind(UINT nKind)
{
    return nKind == BS_CHECKBOX || nKind == BS_AUTOCHECKBOX || nKind == BS_3STATE || nKind == BS_AUTO3STATE;
}

BOOL CXTPButtonTheme::IsRadioKind(UINT nKind)
{
    return nKind == BS_RADIOBUTTON || nKind == BS_AUTORADIOBUTTON;
}

BOOL CXTPButtonTheme::IsStyleDrawn(const CXTPButton* pButton) const
{
    // Both conditions are needed: the button must want the visual style and the wrapper must be
    // ready to draw it. Every choice between the styled and the classic look goes through here, so
    // that face, shift, glyphs and frame of one button agree.
    return pButton->GetUseVisualStyle() && m_pVisualStyle->IsAppThemeReady();
}

int CXTPButtonTheme::GetSpaceHeight(CDC* pDC)
{
    // The height of a space is the line height of the font now selected in the DC; the size stays
    // 0 if the call fails.
    SIZE size = {};
    ::GetTextExtentPoint32W(pDC->m_hDC, L" ", 1, &size);
    return size.cy;
}

// Metrics.

void CXTPButtonTheme::RefreshMetrics(CXTPButton* /*pButton*/)
{
    m_pVisualStyle->OpenThemeData(nullptr, L"BUTTON");
    m_crTextDisabled.SetStandardValue(Entry(COLOR_GRAYTEXT));
    // The light edge takes the button face colour, so on a face filled with that same colour the
    // inner light line of the bevel does not show and only the outer highlight stands out.
    m_crLightEdge.SetStandardValue(Entry(COLOR_BTNFACE));
    m_crShadow.SetStandardValue(Entry(COLOR_BTNSHADOW));
    m_crHighlight.SetStandardValue(Entry(COLOR_BTNHIGHLIGHT));
    m_crDarkShadow.SetStandardValue(Entry(COLOR_3DDKSHADOW));
    m_crBack.SetStandardValue(Entry(COLOR_BTNFACE));
    m_crText.SetStandardValue(Entry(COLOR_BTNTEXT));
    m_crTextCheck.SetStandardValue(Entry(COLOR_BTNTEXT));
}

// The whole button.

void CXTPButtonTheme::DrawButton(CDC* pDC, CXTPButton* pButton)
{
    // The face fills the whole rectangle and therefore comes first; caption, image, mark and focus
    // frame are laid over it.
    if (pButton->IsPushLike()) {
        DrawFace(pDC, pButton);
        DrawCaption(pDC, pButton);
        DrawFaceImage(pDC, pButton);
        const int nDropDown = pButton->GetDropDownStyle();
        // The range test relies on the order of the enum: arrow, right arrow and split (1 to 3)
        // get a mark, while none (0) and xtpDropDownNoArrow (4) do not.
        if (nDropDown >= CXTPButton::xtpDropDownArrow && nDropDown <= CXTPButton::xtpDropDownSplit)
            DrawDropDownMark(pDC, pButton);
        if (::GetFocus() == pButton->m_hWnd && pButton->IsShowFocus())
            DrawFocusFrame(pDC, pButton);
        return;
    }
    const UINT nKind = pButton->GetButtonKind();
    if (IsRadioKind(nKind)) {
        DrawRadioGlyph(pDC, pButton);
    } else if (nKind == BS_GROUPBOX) {
        // Style 2 leaves before DrawLabel, so neither the frame nor the caption is painted.
        if (pButton->GetGroupBoxStyle() == 2)
            return;
        DrawGroupFrame(pDC, pButton);
    } else if (nKind == BS_USERBUTTON) {
        return;
    } else if (IsCheckKind(nKind)) {
        DrawCheckGlyph(pDC, pButton);
    }
    // Kinds without a branch above get a label but no glyph. For a group box the frame has to be
    // finished by now, because DrawGroupFrame lifts the clipping that kept it off the caption's
    // place.
    DrawLabel(pDC, pButton);
}

// Push buttons.

BOOL CXTPButtonTheme::DrawFaceEarlyExit(CDC* pDC, CXTPButton* pButton)
{
    // TRUE means that the face is settled and the caller must not paint the classic one. A flat
    // button that is neither hot, pressed nor checked gets no face at all, so whatever is already
    // in the DC shows through, with the visual style as well.
    if (pButton->IsFlatStyle() && !pButton->IsHot() && !IsPressed(pButton) && !IsChecked(pButton))
        return TRUE;
    if (IsStyleDrawn(pButton)) {
        DrawStyledFace(pDC, pButton);
        return TRUE;
    }
    return FALSE;
}

void CXTPButtonTheme::FillFramed(CDC* pDC, CRect rc, COLORREF clrBack, COLORREF clrBorder)
{
    pDC->FillSolidRect(rc, clrBack);
    pDC->Draw3dRect(rc, clrBorder, clrBorder);
}

void CXTPButtonTheme::DrawFace(CDC* pDC, CXTPButton* pButton)
{
    if (DrawFaceEarlyExit(pDC, pButton))
        return;
    CRect rc = pButton->GetFaceRect();
    pDC->FillSolidRect(rc, pButton->GetFaceColor());
    // A default button gets an extra dark frame on the outermost pixel, and the two bevel lines
    // move one pixel inwards to make room for it.
    if (IsDefault(pButton)) {
        pDC->Draw3dRect(rc, m_crDarkShadow, m_crDarkShadow);
        rc.DeflateRect(1, 1);
    }
    // A sunken face uses the same two lines with light and dark exchanged, so pressed and checked
    // look alike in the classic style.
    const BOOL bDown = IsPressed(pButton) || IsChecked(pButton);
    pDC->Draw3dRect(rc, bDown ? m_crDarkShadow : m_crHighlight, bDown ? m_crHighlight : m_crDarkShadow);
    rc.DeflateRect(1, 1);
    pDC->Draw3dRect(rc, bDown ? m_crShadow : m_crLightEdge, bDown ? m_crLightEdge : m_crShadow);
}

void CXTPButtonTheme::DrawStyledFace(CDC* pDC, CXTPButton* pButton)
{
    // These are the push button states of the visual style: 1 normal, 2 hot, 3 pressed, 4
    // disabled, 5 default. The order of the tests is the precedence: hot stands before checked, so
    // a checked button under the mouse shows the hot look and returns to the pressed one when the
    // mouse leaves.
    int nState = 1;
    if (!IsEnabled(pButton))
        nState = 4;
    else if (IsPressed(pButton))
        nState = 3;
    else if (pButton->IsHot())
        nState = 2;
    else if (IsChecked(pButton))
        nState = 3;
    else if (IsDefault(pButton))
        nState = 5;
    const CRect rc = pButton->GetFaceRect();
    m_pVisualStyle->DrawThemeBackground(pDC->m_hDC, kPartPushButton, nState, &rc, nullptr);
}

void CXTPButtonTheme::DrawFocusFrame(CDC* pDC, CXTPButton* pButton)
{
    if (QueryUIState(pButton) & UISF_HIDEFOCUS)
        return;
    CRect rc = pButton->GetFaceRect();
    rc.DeflateRect(m_nFocusInset, m_nFocusInset);
    // The focus pattern is drawn with the text and background colours of the DC, so both are set
    // for the call and put back afterwards for the caller.
    const COLORREF clrOldText = pDC->SetTextColor(Entry(COLOR_BTNTEXT));
    const COLORREF clrOldBack = pDC->SetBkColor(Entry(COLOR_WINDOW));
    pDC->DrawFocusRect(rc);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkColor(clrOldBack);
}

CSize CXTPButtonTheme::PushedShift(CXTPButton* pButton) const
{
    // Only the classic look moves its contents when down. Caption, image and drop-down mark all
    // take their shift from here, so they move together; a styled face shows the push by its state
    // alone.
    if ((IsPressed(pButton) || IsChecked(pButton)) && m_bPushedOffset && !IsStyleDrawn(pButton))
        return CSize(DAVGetDpiHelper()->ScaleX(1), DAVGetDpiHelper()->ScaleY(1));
    return CSize(0, 0);
}

void CXTPButtonTheme::LayoutFace(CDC* pDC, CXTPButton* pButton, CRect* pCaptionRect, UINT* pFormat, CRect* pImageRect)
{
    // Works out where caption and image go, without painting. PaintCaption and PaintFaceImage each
    // call it for their own part and must get the same layout, so it depends only on the button
    // and the DC. A null output pointer is skipped.
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const DWORD dwStyle = pButton->GetStyle();
    UINT nFormat = (dwStyle & BS_MULTILINE) ? DT_WORDBREAK | DT_EDITCONTROL : DT_SINGLELINE;
    if (pButton->GetExStyle() & WS_EX_RTLREADING)
        nFormat |= DT_RTLREADING;

    const int nGap = pButton->GetBorderGap();
    CRect rcArea = pButton->GetFaceRect();
    rcArea.DeflateRect(nGap, nGap);
    const int nDropDown = pButton->GetDropDownStyle();
    // Room for the mark is cut off on the right before anything is aligned, so centred contents
    // are centred in what remains. At 96 DPI with a border gap of 4 this takes 16 pixels for an
    // arrow and 20 for a split button.
    if (nDropDown == CXTPButton::xtpDropDownArrow || nDropDown == CXTPButton::xtpDropDownArrowRight)
        rcArea.right -= pDpi->ScaleX(12) + nGap;
    else if (nDropDown == CXTPButton::xtpDropDownSplit)
        rcArea.right -= pDpi->ScaleX(12) + 2 * nGap;

    const CString strCaption = pButton->GetCaptionText();
    int nRelation = pButton->GetTextImageRelation();
    CSize szImage = pButton->GetImageExtent();
    // With only one of the two present there is nothing to arrange side by side. Falling back to
    // overlay keeps the image gap out of the sums, so a lone image or caption is aligned exactly.
    if (szImage.cx == 0 || strCaption.IsEmpty())
        nRelation = CXTPButton::xtpImageOverlay;
    const int nImageGap = pButton->GetImageGap();
    int nAvailable = rcArea.Width();
    if (nRelation == CXTPButton::xtpImageAboveText || nRelation == CXTPButton::xtpImageBelowText) {
        // From here on the image size includes the gap. With an area 100 wide, an image of 16 and
        // a gap of 4, the image counts as 20 and leaves 80 for the caption.
        szImage.cy += nImageGap;
    } else if (nRelation == CXTPButton::xtpImageBeforeText || nRelation == CXTPButton::xtpImageAfterText) {
        szImage.cx += nImageGap;
        nAvailable -= szImage.cx;
    }
    // On a very narrow button the image can use up more than the area; the caption then gets width
    // 0, not a negative one.
    nAvailable = std::max(nAvailable, 0);

    CSize szCaption(0, 0);
    if (!strCaption.IsEmpty()) {
        CRect rcCalc(0, 0, nAvailable, 0);
        pDC->DrawText(strCaption, rcCalc, nFormat | DT_CALCRECT);
        // DT_CALCRECT widens the rectangle of a single line beyond the width given, so the width
        // is cut back to what is available. The height is kept in full, even if wrapped text is
        // taller than the area.
        szCaption = CSize(std::min(static_cast<int>(rcCalc.Width()), nAvailable), rcCalc.Height());
    }

    const DWORD dwImageAlign = pButton->GetImagePlacement();
    const DWORD dwTextAlign = pButton->GetCaptionAlignment();
    // First each is aligned by itself in the full area. For the overlay relation this is already
    // the result; the other relations correct one axis below and leave the other as it is.
    CPoint ptImage(AlignX(dwImageAlign, rcArea, szImage.cx), AlignY(dwImageAlign, rcArea, szImage.cy));
    CPoint ptCaption(AlignX(dwTextAlign, rcArea, szCaption.cx), AlignY(dwTextAlign, rcArea, szCaption.cy));
    if ((dwTextAlign & BS_CENTER) == BS_RIGHT)
        nFormat |= DT_RIGHT;
    else if ((dwTextAlign & BS_CENTER) != BS_LEFT)
        nFormat |= DT_CENTER;

    switch (nRelation) {
    // The image is aligned in the height left over by the caption, then the caption is pushed
    // below it if needed. With an area of 60, an image of 20 including its gap and a centred
    // caption of 14, the image starts at (46 - 20) / 2 = 13 and the caption moves from 23 to 33,
    // so the block from 13 to 47 is centred.
    case CXTPButton::xtpImageAboveText: {
        CRect rcShort = rcArea;
        rcShort.bottom -= szCaption.cy;
        ptImage.y = AlignY(dwImageAlign, rcShort, szImage.cy);
        ptCaption.y = std::max(ptCaption.y, ptImage.y + szImage.cy);
        break;
    }
    case CXTPButton::xtpImageBelowText: {
        CRect rcBlock = rcArea;
        rcBlock.bottom -= szCaption.cy;
        ptImage.y = AlignY(dwImageAlign, rcBlock, szImage.cy) + szCaption.cy + nImageGap;
        // The caption gives way only when it would reach into the image, so one aligned to the top
        // stays at the top.
        if (ptCaption.y + szCaption.cy > ptImage.y)
            ptCaption.y = ptImage.y - szCaption.cy;
        break;
    }
    case CXTPButton::xtpImageBeforeText:
        // Image and caption are aligned as one block by the image's alignment. In an area 100
        // wide, with an image of 20 including its gap and a centred caption of 40, the block
        // starts at 20 and the caption moves from 30 to 40. A right-aligned caption already
        // further right is left there.
        ptImage.x = AlignX(dwImageAlign, rcArea, szImage.cx + szCaption.cx);
        ptCaption.x = std::max(ptCaption.x, ptImage.x + szImage.cx);
        break;
    case CXTPButton::xtpImageAfterText:
        ptImage.x = AlignX(dwImageAlign, rcArea, szImage.cx + szCaption.cx) + szCaption.cx + nImageGap;
        if (ptCaption.x + szCaption.cx > ptImage.x)
            ptCaption.x = ptImage.x - szCaption.cx;
        break;
    default:
        break;
    }

    if (pCaptionRect != nullptr)
        *pCaptionRect = CRect(ptCaption, szCaption);
    if (pFormat != nullptr)
        *pFormat = nFormat;
    // This rectangle may include the image gap, so only its top left corner is exact for painting;
    // PaintFaceImage takes the size from GetImageExtent instead.
    if (pImageRect != nullptr)
        *pImageRect = CRect(ptImage, szImage);
}

void CXTPButtonTheme::PaintCaption(CDC* pDC, CXTPButton* pButton, CSize szShift)
{
    const CString strCaption = pButton->GetCaptionText();
    if (strCaption.IsEmpty())
        return;
    CRect rc;
    UINT nFormat = 0;
    LayoutFace(pDC, pButton, &rc, &nFormat, nullptr);
    rc.OffsetRect(szShift);
    // DT_HIDEPREFIX drops only the underline; the ampersand is still taken as a prefix and not
    // printed.
    if (QueryUIState(pButton) & UISF_HIDEACCEL)
        nFormat |= DT_HIDEPREFIX;
    pDC->SetTextColor(GetCaptionColor(pButton));
    pDC->DrawText(strCaption, rc, nFormat);
}

void CXTPButtonTheme::DrawCaption(CDC* pDC, CXTPButton* pButton)
{
    PaintCaption(pDC, pButton, PushedShift(pButton));
}

void CXTPButtonTheme::PaintFaceImage(CDC* pDC, CXTPButton* pButton, CSize szShift)
{
    const CSize szImage = pButton->GetImageExtent();
    if (szImage.cx == 0 || szImage.cy == 0)
        return;
    CRect rcImage;
    LayoutFace(pDC, pButton, nullptr, nullptr, &rcImage);
    rcImage.OffsetRect(szShift);
    pButton->PaintImage(pDC, CRect(rcImage.TopLeft(), szImage));
}

void CXTPButtonTheme::DrawFaceImage(CDC* pDC, CXTPButton* pButton)
{
    PaintFaceImage(pDC, pButton, PushedShift(pButton));
}

CRect CXTPButtonTheme::GetDropDownRect(CXTPButton* pButton, CSize szShift, CRect* pArea)
{
    const int nGap = pButton->GetBorderGap();
    CRect rcArea = pButton->GetFaceRect();
    rcArea.DeflateRect(nGap, nGap);
    CRect rcSquare = rcArea;
    // Next to a caption or an image the mark gets a square at the right edge, at most 16 scaled
    // pixels and never higher than the area. An area from 4 to 24 at 96 DPI gives a side of 16
    // starting at y = 6. On an otherwise empty button the mark has the whole area.
    if (!pButton->GetCaptionText().IsEmpty() || pButton->GetImageExtent().cx > 0) {
        const int nSide = std::min(static_cast<int>(rcArea.Height()), DAVGetDpiHelper()->ScaleX(16));
        const int y = rcArea.top + (rcArea.Height() - nSide) / 2;
        rcSquare = CRect(rcArea.right - nSide, y, rcArea.right, y + nSide);
    }
    // Only the square follows the push. The area is handed out unshifted, so the split line moves
    // sideways with the mark but keeps its top and bottom.
    rcSquare.OffsetRect(szShift);
    if (pArea != nullptr)
        *pArea = rcArea;
    return rcSquare;
}

void CXTPButtonTheme::PaintDropDownGlyph(CDC* pDC, CXTPButton* pButton, const CRect& rcSquare, COLORREF clrGlyph)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CRect rcGlyph = rcSquare;
    rcGlyph.DeflateRect(pDpi->ScaleX(1), pDpi->ScaleY(1));
    const int nDropDown = pButton->GetDropDownStyle();
    // The split line is drawn on the left edge of the square, so the glyph is moved to the right,
    // away from it.
    if (nDropDown == CXTPButton::xtpDropDownSplit)
        rcGlyph.OffsetRect(pDpi->ScaleX(2), 0);
    const WCHAR chGlyph = nDropDown == CXTPButton::xtpDropDownArrowRight ? CXTPGlyphFont::xtpGlyphTriangleRight
                                                                         : CXTPGlyphFont::xtpGlyphTriangleDown;
    DAVGetGlyphFont()->DrawGlyph(pDC, chGlyph, rcGlyph, clrGlyph);
}

void CXTPButtonTheme::DrawDropDownMark(CDC* pDC, CXTPButton* pButton)
{
    CRect rcArea;
    const CRect rcSquare = GetDropDownRect(pButton, PushedShift(pButton), &rcArea);
    const BOOL bEnabled = IsEnabled(pButton);
    PaintDropDownGlyph(pDC, pButton, rcSquare, bEnabled ? m_crText : m_crTextDisabled);
    if (pButton->GetDropDownStyle() != CXTPButton::xtpDropDownSplit)
        return;
    COLORREF clrLine = m_crShadow;
    if (!bEnabled)
        clrLine = m_crTextDisabled;
    else if (IsStyleDrawn(pButton))
        clrLine = ::GetSysColor(COLOR_BTNSHADOW);
    // A dark line with a light one right beside it makes an engraved divider; both are one scaled
    // pixel wide.
    const int cx = DAVGetDpiHelper()->ScaleX(1);
    pDC->FillSolidRect(rcSquare.left, rcArea.top, cx, rcArea.Height(), clrLine);
    pDC->FillSolidRect(rcSquare.left + cx, rcArea.top, cx, rcArea.Height(), ::GetSysColor(COLOR_BTNHIGHLIGHT));
}

COLORREF CXTPButtonTheme::GetCaptionColor(CXTPButton* pButton)
{
    // Disabled wins over the button's own text colour, so a custom colour cannot make a disabled
    // button look enabled. COLORREF(-1) stands for no own colour. Group boxes share the colour of
    // push buttons; only check boxes and radio buttons have a separate one.
    if (!IsEnabled(pButton))
        return m_crTextDisabled;
    const COLORREF clrOwn = pButton->GetOwnTextColor();
    if (clrOwn != COLORREF(-1))
        return clrOwn;
    const UINT nKind = pButton->GetButtonKind();
    if (IsCheckKind(nKind) || IsRadioKind(nKind))
        return m_crTextCheck;
    return m_crText;
}

// Parts of check boxes, radio buttons and group boxes.

CRect CXTPButtonTheme::GetPartRect(CDC* pDC, CXTPButton* pButton, int nPart)
{
    // Gives the rectangle of one part, cut out of the face rectangle. The glyph and its label are
    // computed separately but both follow BS_RIGHTBUTTON, so they always take opposite sides.
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CRect rc = pButton->GetFaceRect();
    const DWORD dwStyle = pButton->GetStyle();
    const DWORD dwAlign = pButton->GetCaptionAlignment();
    switch (nPart) {
    case xtpPartCheckGlyph:
    case xtpPartRadioGlyph: {
        const CSize szGlyph = pButton->GetGlyphSize(nPart == xtpPartCheckGlyph);
        int y = rc.top + (rc.Height() - szGlyph.cy) / 2;
        const DWORD dwVert = dwAlign & BS_VCENTER;
        // With text at the top or bottom, the glyph is centred on the first or last text line and
        // not set against the edge. A font height of 16 gives a line of 20, so a glyph of 13
        // starts 3 pixels below the top.
        if (dwVert == BS_TOP || dwVert == BS_BOTTOM) {
            const int h = GetSpaceHeight(pDC);
            const int nLine = h + h / 4;
            const int nLineTop = dwVert == BS_TOP ? rc.top : rc.bottom - nLine;
            y = nLineTop + (nLine - szGlyph.cy) / 2;
        }
        const int x = (dwStyle & BS_RIGHTBUTTON) ? rc.right - szGlyph.cx : rc.left;
        return CRect(x, y, x + szGlyph.cx, y + szGlyph.cy);
    }
    case xtpPartCheckLabel:
    case xtpPartRadioLabel: {
        // Both kinds take the width of the radio glyph, so the labels of check boxes and radio
        // buttons stacked in one column start at the same place.
        const int nWidth = pButton->GetGlyphSize(FALSE).cx + pDpi->ScaleX(3);
        if (dwStyle & BS_RIGHTBUTTON)
            rc.right -= nWidth;
        else
            rc.left += nWidth;
        return rc;
    }
    case xtpPartGroupCaption: {
        CString strCaption = pButton->GetCaptionText();
        CString strBare = strCaption;
        // The stripped copy serves only to find out whether any text is left. Measuring uses the
        // original caption, since DrawText handles the prefixes itself. The empty rectangle tells
        // ExcludeGroupCaption to leave the frame unbroken.
        CXTPDrawHelpers::StripMnemonics(strBare);
        if (strBare.IsEmpty())
            return CRect(0, 0, 0, 0);
        CRect rcText(0, 0, 0, 0);
        pDC->DrawText(strCaption, rcText, DT_CALCRECT | DT_SINGLELINE);
        const int cx = rcText.Width() + 2 * m_cxEdge;
        const BOOL bRight = (dwAlign & BS_RIGHT) != 0;
        int x;
        // Style 1 has just a top line, so its caption sits flush with the edge. With a full frame
        // it is set in from the corner: at 96 DPI with a border of 1, it starts 9 pixels from the
        // left or ends 7 before the right.
        if (pButton->GetGroupBoxStyle() == 1)
            x = bRight ? rc.right - cx : rc.left;
        else
            x = bRight ? rc.right - pDpi->ScaleX(6) - m_cxBorder - cx : rc.left + pDpi->ScaleX(8) + m_cxBorder;
        return CRect(x, rc.top, x + cx, rc.top + rcText.Height());
    }
    case xtpPartGroupFrame:
        // The frame starts half a text line down, so its top line runs level with the middle of
        // the caption.
        rc.top += GetSpaceHeight(pDC) / 2;
        return rc;
    case xtpPartPushContent:
        rc.DeflateRect(m_cxEdge, m_cyEdge);
        return rc;
    default:
        return rc;
    }
}

void CXTPButtonTheme::DrawCheckGlyph(CDC* pDC, CXTPButton* pButton)
{
    DrawStateGlyph(pDC, pButton, FALSE);
}

void CXTPButtonTheme::DrawRadioGlyph(CDC* pDC, CXTPButton* pButton)
{
    DrawStateGlyph(pDC, pButton, TRUE);
}

void CXTPButtonTheme::DrawStateGlyph(CDC* pDC, CXTPButton* pButton, BOOL bRadio)
{
    const CRect rc = GetPartRect(pDC, pButton, bRadio ? xtpPartRadioGlyph : xtpPartCheckGlyph);
    const int nCheck = pButton->GetCheckState();
    const UINT nKind = pButton->GetButtonKind();
    // State 2 counts as mixed only on the three-state kinds; on another kind it is drawn as an
    // ordinary check.
    const BOOL bMixed = !bRadio && nCheck == 2 && (nKind == BS_3STATE || nKind == BS_AUTO3STATE);
    const BOOL bEnabled = IsEnabled(pButton);
    const BOOL bPressed = IsPressed(pButton);
    if (IsStyleDrawn(pButton)) {
        // The visual style numbers its states in groups of four (normal, hot, pressed, disabled):
        // 1 to 4 unchecked, 5 to 8 checked, 9 to 12 mixed. A mixed state is nonzero too and so
        // adds 4 twice; a hot mixed box gives 2 + 4 + 4 = 10.
        int nState = !bEnabled ? 4 : bPressed ? 3 : pButton->IsHot() ? 2 : 1;
        if (nCheck != 0)
            nState += 4;
        if (bMixed)
            nState += 4;
        m_pVisualStyle->DrawThemeBackground(pDC->m_hDC, bRadio ? kPartRadioButton : kPartCheckBox, nState, &rc,
                                            nullptr);
        return;
    }
    UINT nFlags = bRadio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    if (bMixed)
        nFlags |= DFCS_BUTTON3STATE;
    if (nCheck != 0)
        nFlags |= DFCS_CHECKED;
    if (!bEnabled)
        nFlags |= DFCS_INACTIVE;
    if (bPressed)
        nFlags |= DFCS_PUSHED;
    if (m_bFlatGlyphs)
        nFlags |= DFCS_FLAT;
    CRect rcGlyph = rc;
    pDC->DrawFrameControl(rcGlyph, DFC_BUTTON, nFlags);
}

void CXTPButtonTheme::ExcludeGroupCaption(CDC* pDC, CXTPButton* pButton)
{
    CRect rcCaption = GetPartRect(pDC, pButton, xtpPartGroupCaption);
    if (rcCaption.IsRectEmpty())
        return;
    // The rectangle is two edges wider than the text, which starts at its left side for a
    // left-aligned caption. Moving it outwards by one edge spreads this margin to both sides: text
    // from 9 to 59 with an edge of 2 turns 9 to 63 into 7 to 61.
    rcCaption.OffsetRect((pButton->GetCaptionAlignment() & BS_RIGHT) ? m_cxEdge : -m_cxEdge, 0);
    pDC->ExcludeClipRect(rcCaption);
}

void CXTPButtonTheme::DrawGroupFrame(CDC* pDC, CXTPButton* pButton)
{
    CRect rc = GetPartRect(pDC, pButton, xtpPartGroupFrame);
    // Must come before any drawing of the frame, since it works by clipping: the line is then left
    // out where the caption goes, and no background has to be painted behind the text.
    ExcludeGroupCaption(pDC, pButton);
    const BOOL bStyled = IsStyleDrawn(pButton);
    const int nState = IsEnabled(pButton) ? 1 : 2;
    const UINT nFlat = m_bFlatGlyphs ? BF_FLAT | BF_MONO : 0;
    if (pButton->GetGroupBoxStyle() == 1) {
        if (bStyled) {
            COLORREF clr = ::GetSysColor(COLOR_BTNSHADOW);
            m_pVisualStyle->GetThemeColor(kPartGroupBox, nState, kPropBorderColorHint, &clr);
            pDC->FillSolidRect(rc.left, rc.top, rc.Width(), DAVGetDpiHelper()->ScaleY(1), clr);
        } else {
            pDC->DrawEdge(rc, EDGE_ETCHED, BF_TOP | nFlat);
        }
    } else if (bStyled) {
        m_pVisualStyle->DrawThemeBackground(pDC->m_hDC, kPartGroupBox, nState, &rc, nullptr);
    } else {
        pDC->DrawEdge(rc, EDGE_ETCHED, BF_RECT | nFlat);
    }
    // Without this the caption that DrawLabel paints next would be clipped away, as it lies in the
    // excluded rectangle.
    pDC->SelectClipRgn(nullptr);
}

void CXTPButtonTheme::DrawLabel(CDC* pDC, CXTPButton* pButton)
{
    const UINT nKind = pButton->GetButtonKind();
    int nPart = 0;
    if (IsCheckKind(nKind))
        nPart = xtpPartCheckLabel;
    else if (IsRadioKind(nKind))
        nPart = xtpPartRadioLabel;
    else if (nKind == BS_GROUPBOX)
        nPart = xtpPartGroupCaption;
    const CRect rcLabel = GetPartRect(pDC, pButton, nPart);
    const DWORD dwStyle = pButton->GetStyle();
    const DWORD dwAlign = pButton->GetCaptionAlignment();
    const UINT nBaseFormat = (dwStyle & BS_MULTILINE) ? DT_WORDBREAK | DT_EDITCONTROL : DT_SINGLELINE;

    HBITMAP hBitmap = nullptr;
    HICON hIcon = nullptr;
    CString strCaption;
    CSize szContent(0, 0);
    // BS_BITMAP goes before BS_ICON, and either one replaces the text even when no image has been
    // set.
    if (dwStyle & BS_BITMAP) {
        hBitmap = reinterpret_cast<HBITMAP>(pButton->SendMessage(BM_GETIMAGE, IMAGE_BITMAP));
        BITMAP bm = {};
        // A handle whose size cannot be read is treated like a missing bitmap, so nothing is drawn
        // with an unknown size.
        if (hBitmap != nullptr && ::GetObjectW(hBitmap, sizeof(bm), &bm) != 0)
            szContent = CSize(bm.bmWidth, bm.bmHeight);
        else
            hBitmap = nullptr;
    } else if (dwStyle & BS_ICON) {
        hIcon = reinterpret_cast<HICON>(pButton->SendMessage(BM_GETIMAGE, IMAGE_ICON));
        if (hIcon != nullptr)
            szContent = CSize(DAVGetDpiHelper()->ScaleX(16), DAVGetDpiHelper()->ScaleY(16));
    } else {
        strCaption = pButton->GetCaptionText();
        if (!strCaption.IsEmpty()) {
            CRect rcCalc(0, 0, rcLabel.Width(), 0);
            pDC->DrawText(strCaption, rcCalc, nBaseFormat | DT_CALCRECT);
            szContent = rcCalc.Size();
        }
    }
    // Without content there is no focus frame either, as the frame is drawn around the content.
    if (hBitmap == nullptr && hIcon == nullptr && strCaption.IsEmpty())
        return;

    const int x = AlignX(dwAlign, rcLabel, szContent.cx);
    const int y = AlignY(dwAlign, rcLabel, szContent.cy);
    const CRect rcContent(CPoint(x, y), szContent);
    const LRESULT nUIState = QueryUIState(pButton);
    if (hBitmap != nullptr) {
        pDC->DrawState(rcContent.TopLeft(), szContent, hBitmap, DST_BITMAP | DSS_NORMAL);
    } else if (hIcon != nullptr) {
        pDC->DrawState(rcContent.TopLeft(), szContent, hIcon, DST_ICON | DSS_NORMAL);
    } else {
        UINT nFormat = nBaseFormat | DT_NOCLIP;
        if (pButton->GetExStyle() & WS_EX_RTLREADING)
            nFormat |= DT_RTLREADING;
        if (nUIState & UISF_HIDEACCEL)
            nFormat |= DT_HIDEPREFIX;
        if ((dwAlign & BS_CENTER) == BS_RIGHT)
            nFormat |= DT_RIGHT;
        else if ((dwAlign & BS_CENTER) == BS_CENTER)
            nFormat |= DT_CENTER;
        pDC->SetTextColor(GetCaptionColor(pButton));
        // DT_VCENTER and DT_BOTTOM work only with DT_SINGLELINE. Wrapped text is therefore drawn
        // in the rectangle already aligned by AlignY, while a single line gets the whole label
        // rectangle and is aligned by the flags.
        if (dwStyle & BS_MULTILINE) {
            CRect rcText = rcContent;
            pDC->DrawText(strCaption, rcText, nFormat);
        } else {
            if ((dwAlign & BS_VCENTER) == BS_BOTTOM)
                nFormat |= DT_BOTTOM;
            else if ((dwAlign & BS_VCENTER) != BS_TOP)
                nFormat |= DT_VCENTER;
            CRect rcText = rcLabel;
            pDC->DrawText(strCaption, rcText, nFormat);
        }
    }

    if (::GetFocus() != pButton->m_hWnd || !pButton->IsShowFocus() || (nUIState & UISF_HIDEFOCUS))
        return;
    const CRect rcButton = pButton->GetFaceRect();
    CRect rcFocus;
    // The frame surrounds the content, not the button, and is held inside the face. For content
    // from 20 to 80 with a border of 1 and an edge of 2, it runs from 19 to 19 + 60 + 2 = 81, one
    // pixel clear on each side.
    rcFocus.left = std::max(rcContent.left - m_cxBorder, rcButton.left);
    rcFocus.top = std::max(rcContent.top - m_cyBorder, rcButton.top);
    rcFocus.right = std::min(rcFocus.left + szContent.cx + m_cxEdge, rcButton.right);
    rcFocus.bottom = std::min(rcFocus.top + szContent.cy + m_cyEdge, rcButton.bottom);
    const COLORREF clrOldText = pDC->SetTextColor(Entry(COLOR_BTNTEXT));
    const COLORREF clrOldBack = pDC->SetBkColor(Entry(COLOR_WINDOW));
    pDC->DrawFocusRect(rcFocus);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkColor(clrOldBack);
}

// Shared pieces of the flat looks.

void CXTPButtonTheme::DrawCheckMark(CDC* pDC, const CRect& rc, COLORREF clr)
{
    const WCHAR chGlyph =
        CXTPDrawHelpers::IsContextRTL(pDC) ? CXTPGlyphFont::xtpGlyphCheckRTL : CXTPGlyphFont::xtpGlyphCheck;
    DAVGetGlyphFont()->DrawGlyph(pDC, chGlyph, rc, clr);
}

CRect CXTPButtonTheme::GetRadioDotRect(const CRect& rcGlyph)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // At 96 DPI this is a dot of 5 pixels with 4 before it, which is centred in a glyph of 13.
    // Only the top left corner of the glyph is used, so a glyph of another size does not move or
    // resize the dot.
    return CRect(rcGlyph.left + pDpi->ScaleX(4), rcGlyph.top + pDpi->ScaleY(4), rcGlyph.left + pDpi->ScaleX(9),
                 rcGlyph.top + pDpi->ScaleY(9));
}

void CXTPButtonTheme::DrawSmoothDisc(CDC* pDC, const CRect& rc, COLORREF clrEdge, COLORREF clrFill)
{
    // The radius comes from the width alone, so the rectangle should be square. Centre and
    // distances are measured between pixel positions: a box from 0 to 13 has its centre at 6 and a
    // radius of 5.75.
    const double dRadius = (rc.Width() - 1) / 2.0 - 0.25;
    const double dCenterX = (rc.left + rc.right - 1) / 2.0;
    const double dCenterY = (rc.top + rc.bottom - 1) / 2.0;
    for (int y = rc.top; y < rc.bottom; ++y) {
        for (int x = rc.left; x < rc.right; ++x) {
            const double d = std::hypot(x - dCenterX, y - dCenterY);
            if (d < dRadius - 1) {
                pDC->SetPixel(x, y, clrFill);
            } else if (d <= dRadius) {
                // The inner half of the rim fades from the pure edge colour at the radius to the
                // pure fill one pixel further in, which joins up with the solid inside.
                pDC->SetPixel(x, y, Blend(clrEdge, clrFill, dRadius - d));
            } else if (d <= dRadius + 1) {
                // The outer half fades into what the DC already holds, so the background must be
                // painted first. In the box of 13, the pixel at distance 6 takes a quarter of the
                // background. Pixels beyond the radius plus 1 are not touched.
                COLORREF clrBelow = pDC->GetPixel(x, y);
                // GetPixel fails for a point outside the clipping region; the fill colour then
                // stands in, so that no invalid value gets into the blend.
                if (clrBelow == CLR_INVALID)
                    clrBelow = clrFill;
                pDC->SetPixel(x, y, Blend(clrEdge, clrBelow, d - dRadius));
            }
        }
    }
}
