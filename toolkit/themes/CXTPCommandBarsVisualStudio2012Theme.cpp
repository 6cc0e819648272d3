/*
 * Draws command bars in flat colours read from a colour set chosen once, by the style passed to
 * the constructor. Drawing methods fetch colours from that set through GetSetColor, or from the
 * colour table that RefreshMetrics fills from it, so RefreshMetrics has to run before table
 * colours are right and again whenever the set changes. Cases without a look of their own go to
 * CXTPCommandBarsModernUITheme. Methods that return a size also serve for measuring: with bDraw
 * FALSE they report the size and add no drawing of their own.
 */
#include "toolkit/themes/CXTPCommandBarsVisualStudio2012Theme.h"

#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CControlButtonExpand.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/foundation/DAVZip.h"
#include "toolkit/themes/CXTPCommandBarsColorSetVisualStudio2012Dark.h"
#include "toolkit/themes/CXTPCommandBarsColorSetVisualStudio2012Light.h"
#include "toolkit/themes/CXTPFrameThemeVisualStudio2012Dark.h"
#include "toolkit/themes/CXTPFrameThemeVisualStudio2012Light.h"
#include "toolkit/themes/CXTPResource.h"
#include "toolkit/themes/CXTPScrollBarThemeVisualStudio2012.h"
#include "toolkit/themes/CXTPStatusBarThemeVisualStudio2012.h"
#include "toolkit/themes/DAVThemeHelpers.h"

using namespace DAVThemeHelpers;

IMPLEMENT_DYNAMIC(CXTPCommandBarsVisualStudio2012Theme, CXTPCommandBarsModernUITheme)

namespace {

constexpr COLORREF kNone = COLORREF(-1);

// Table entry <- colour of the set, copied with its standard and custom value.
const struct
{
    // nEntry indexes m_arrColors and nColor indexes the colour set; the two numberings are
    // unrelated. For example {43, 6} puts set colour 6 into table entry 43. One set colour may
    // feed several entries, as colour 1 does for 15 and 30, but no entry appears twice, so the
    // order of rows does not matter.
    int nEntry;
    int nColor;
} kTableColors[] = {
    {15, 1},  {30, 1}, {38, 2},  {46, 3},  {44, 4},  {45, 5},  {43, 6}, {41, 7}, {32, 8},
    {31, 12}, {50, 9}, {33, 13}, {37, 10}, {36, 14}, {53, 34}, {5, 35}, {12, 0},
};

} // namespace

CXTPCommandBarsVisualStudio2012Theme::CXTPCommandBarsVisualStudio2012Theme(int nStyle) : m_nStyle(nStyle)
{
    // Only the exact value xtpStyleDark selects the dark classes, so the frame painter and the
    // colour set below must both branch on this flag to stay a matching pair.
    const BOOL bDark = nStyle == xtpStyleDark;

    CXTPStatusBarPaintManager* pStatusBar = new CXTPStatusBarThemeVisualStudio2012(this);
    DeletePainter(xtpPainterStatusBar, m_pStatusBarPaintManager);
    m_pStatusBarPaintManager = pStatusBar;

    if (bDark)
        InstallFramePainter(new CXTPFrameThemeVisualStudio2012Dark(this));
    else
        InstallFramePainter(new CXTPFrameThemeVisualStudio2012Light(this));
    delete m_pScrollBarPaintManager;
    // Cleared between delete and new so that an exception from the new painter's constructor
    // cannot leave the member pointing at freed memory.
    m_pScrollBarPaintManager = nullptr;
    m_pScrollBarPaintManager = new CXTPScrollBarThemeVisualStudio2012();
    if (bDark)
        m_pColorSet = new CXTPCommandBarsColorSetVisualStudio2012Dark;
    else
        m_pColorSet = new CXTPCommandBarsColorSetVisualStudio2012Light;

    // Needs the frame painter installed above, because LoadStyle uses it without a null check.
    LoadStyle();
    m_bBoldCheckMark = TRUE;
}

CXTPCommandBarsVisualStudio2012Theme::~CXTPCommandBarsVisualStudio2012Theme()
{
    // The frame's parts live in the markup context, which the base releases.
    InstallFramePainter(nullptr);
    // The theme owns the set, so a pointer obtained from GetColorSet is valid only as long as the
    // theme lives.
    delete m_pColorSet;
}

// Finds the frame's archive in the style module, lets the frame load its parts from it into the
// theme's markup context, then has the frame refresh its caption colours.
void CXTPCommandBarsVisualStudio2012Theme::LoadStyle()
{
    // The cast is unchecked: the installed painter must derive from
    // CXTPFrameThemeVisualStudio2012, which holds for both painters the constructor can install.
    auto* pFrame = static_cast<CXTPFrameThemeVisualStudio2012*>(GetFramePainter());
    HMODULE hModule = CXTPResource::GetStyleModule(m_pResourceImages);
    // A module without the resource ends the method here, with the caption colours not refreshed.
    // An archive that is present but fails to open skips only the loading and still reaches the
    // refresh.
    if (::FindResourceW(hModule, pFrame->GetStyleResourceName(), L"STYLE") == nullptr)
        return;
    if (HZIP hZip = CXTPResource::OpenStyleArchive(hModule, pFrame->GetStyleResourceName())) {
        pFrame->LoadFrameParts(hZip, GetMarkupContext());
        ZipClose(hZip);
    }
    pFrame->RefreshCaptionColors();
}

// Takes an index in the set's own numbering, not a table entry as GetColor does. The result can be
// kNone for a part that is not to be painted, which is why some callers compare before filling.
COLORREF CXTPCommandBarsVisualStudio2012Theme::GetSetColor(int nIndex) const
{
    return m_pColorSet->GetColor(nIndex);
}

void CXTPCommandBarsVisualStudio2012Theme::RefreshMetrics()
{
    // The base goes first so that the set's colours, copied below, win over anything it writes to
    // the same members.
    CXTPCommandBarsModernUITheme::RefreshMetrics();
    if (CXTPFramePainter* pFrame = GetFramePainter())
        pFrame->RefreshMetrics();

    // Must come before the copying, or the table would receive the colours from before the
    // refresh.
    m_pColorSet->RefreshColors();
    for (const auto& c : kTableColors)
        m_arrColors[c.nEntry] = m_pColorSet->GetColorEntry(c.nColor);
    // The edit text colours live in members of their own, outside m_arrColors, so the loop does
    // not cover them.
    m_clrEditTextNormal = m_pColorSet->GetColorEntry(16);
    m_clrEditTextDisabled = m_pColorSet->GetColorEntry(17);
    m_clrEditTextHighlight = m_pColorSet->GetColorEntry(18);
}

int CXTPCommandBarsVisualStudio2012Theme::GetThemeId() const
{
    // Both styles report the same id; GetStyle is what tells them apart.
    return 13;
}

BOOL CXTPCommandBarsVisualStudio2012Theme::UsesResourceImages()
{
    return TRUE;
}

// ---- control backgrounds -----------------------------------------------------------

void CXTPCommandBarsVisualStudio2012Theme::DrawFramedRect(CDC* pDC, CRect rc, BOOL bInset, COLORREF clrFrame,
                                                          COLORREF clrFill)
{
    // With a scale of 1 and a rectangle from 0 to 20 each way, an inset call frames 2 to 18, then
    // 3 to 17, and fills 4 to 16, which gives a border two pixels thick. Without bInset it frames
    // 0 to 20 and fills 1 to 19.
    if (pDC == nullptr)
        return;
    auto frame = [&](const CRect& rcFrame) {
        if (clrFrame != kNone)
            pDC->Draw3dRect(&rcFrame, clrFrame, clrFrame);
    };
    if (bInset) {
        rc.DeflateRect(ScaleX(2), ScaleY(2));
        frame(rc);
        rc.DeflateRect(1, 1);
    }
    frame(rc);
    // The rectangle shrinks even when clrFrame is kNone, so the edge then keeps the background
    // instead of taking the fill.
    rc.DeflateRect(1, 1);
    if (clrFill != kNone && !rc.IsRectEmpty())
        pDC->FillSolidRect(&rc, clrFill);
}

void CXTPCommandBarsVisualStudio2012Theme::DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed,
                                                         BOOL bEnabled, BOOL bChecked, BOOL bPopuped, int nBarType,
                                                         int nBarPosition)
{
    if (pDC == nullptr || rc.IsRectEmpty())
        return;
    // The order of the tests is the order of precedence: an open popup hides every other state,
    // then the popup bar type decides, then the checked state, and only then selected and pressed.
    if (bPopuped) {
        DrawFramedRect(pDC, rc, FALSE, GetSetColor(6), GetSetColor(7));
        return;
    }
    if (nBarType == CXTPCommandBar::xtpBarTypePopup) {
        // Only checked items get the inset box on a popup bar; highlight and other unchecked
        // states stay with the base.
        if (!bChecked) {
            CXTPCommandBarsModernUITheme::DrawRectangle(pDC, rc, bSelected, bPressed, bEnabled, bChecked, bPopuped,
                                                        nBarType, nBarPosition);
            return;
        }
        // Frames are set colours 21 to 24 and each fill lies four higher: normal 21 and 25,
        // selected 22 and 26, pressed 23 and 27, disabled 24 and 28. DrawCheckMark takes its
        // colours from the same frame range.
        if (!bEnabled)
            DrawFramedRect(pDC, rc, TRUE, GetSetColor(24), GetSetColor(28));
        else if (bSelected && bPressed)
            DrawFramedRect(pDC, rc, TRUE, GetSetColor(23), GetSetColor(27));
        else if (bSelected)
            DrawFramedRect(pDC, rc, TRUE, GetSetColor(22), GetSetColor(26));
        else if (!bPressed)
            DrawFramedRect(pDC, rc, TRUE, GetSetColor(21), GetSetColor(25));
        // A checked item pressed but no longer under the mouse shows nothing.
        return;
    }
    // On other bars a checked button differs from an unchecked one mainly at rest, with frame 10
    // and fill 14. Selected and pressed together give 9 and 13 whether or not it is checked.
    if (bChecked) {
        if (bSelected && bPressed)
            DrawFramedRect(pDC, rc, FALSE, GetSetColor(9), GetSetColor(13));
        else if (bSelected)
            DrawFramedRect(pDC, rc, FALSE, GetSetColor(10), GetSetColor(12));
        else if (bPressed)
            CXTPCommandBarsModernUITheme::DrawRectangle(pDC, rc, bSelected, bPressed, bEnabled, bChecked, bPopuped,
                                                        nBarType, nBarPosition);
        else
            DrawFramedRect(pDC, rc, FALSE, GetSetColor(10), GetSetColor(14));
        return;
    }
    if (nBarType == 4) {
        DrawFramedRect(pDC, rc, FALSE, RGB(255, 0, 0), RGB(255, 0, 0));
        return;
    }
    // The checked and popuped states have returned by now, hence the two FALSE arguments.
    if (!bSelected)
        CXTPCommandBarsModernUITheme::DrawRectangle(pDC, rc, bSelected, bPressed, bEnabled, FALSE, FALSE, nBarType,
                                                    nBarPosition);
    else if (bPressed)
        DrawFramedRect(pDC, rc, FALSE, GetSetColor(9), GetSetColor(13));
    else
        DrawFramedRect(pDC, rc, FALSE, GetSetColor(8), GetSetColor(12));
}

BOOL CXTPCommandBarsVisualStudio2012Theme::DrawControlEntryOverride(CDC* pDC, CXTPControl* pControl)
{
    if (pDC == nullptr || pControl == nullptr)
        return FALSE;
    if (pControl->GetID() == CControlButtonExpand::kIdAddRemove) {
        DrawFramedRect(pDC, pControl->GetRect(), FALSE, GetSetColor(10), GetSetColor(12));
        return TRUE;
    }
    // While its popup is closed the expand button falls through to FALSE, which leaves the drawing
    // to the caller.
    if (pControl->GetID() == CControlButtonExpand::kId && pControl->GetPopuped()) {
        DrawFramedRect(pDC, pControl->GetRect(), FALSE, GetSetColor(11), GetSetColor(15));
        return TRUE;
    }
    return FALSE;
}

void CXTPCommandBarsVisualStudio2012Theme::DrawSplitButtonBack(CDC* pDC, CXTPControl* pControl, CRect rc)
{
    if (pDC == nullptr || pControl == nullptr || rc.IsRectEmpty())
        return;
    if (pControl->GetStyle() == CXTPControl::xtpButtonIconAndCaptionBelow) {
        CXTPCommandBarsModernUITheme::DrawSplitButtonBack(pDC, pControl, rc);
        return;
    }
    const int nEnabled = pControl->GetEnabled();
    // GetEnabled is more than a flag: the value 4 is nonzero but is drawn as disabled here.
    const BOOL bEnabled = nEnabled != 0 && nEnabled != 4;
    const BOOL bSelected = pControl->GetSelected() != 0;
    const BOOL bPressed = pControl->GetPressed();
    const BOOL bPopuped = pControl->GetPopuped();
    const int nDropDown = m_nSplitButtonDropDownWidth;
    // An open popup fills the whole button in one colour, with no divider. A disabled or idle
    // button gets no fill at all, only the arrow.
    if (bEnabled && bPopuped) {
        pDC->FillSolidRect(&rc, GetSetColor(15));
    } else if (bEnabled && (bSelected || bPressed)) {
        // The fills are layered. With a button from 0 to 40 and a drop-down width of 12, colour 12
        // covers everything, the divider stands at x 28, and the pressed colour then covers 0 to
        // 27, so the drop-down part keeps the highlight colour.
        pDC->FillSolidRect(&rc, GetSetColor(12));
        pDC->FillSolidRect(rc.right - nDropDown, rc.top, 1, rc.Height(), GetSetColor(49));
        if (bPressed)
            pDC->FillSolidRect(rc.left, rc.top, rc.Width() - nDropDown, rc.Height(), GetSetColor(13));
    }
    DrawDropDownArrow(pDC, pControl, CPoint(rc.right - nDropDown / 2, rc.CenterPoint().y), bSelected, bPopuped,
                      bEnabled, FALSE);
}

CSize CXTPCommandBarsVisualStudio2012Theme::DrawControlComboBox(CDC* pDC, CXTPControlComboBox* pComboBox, BOOL bDraw)
{
    // The base supplies the size in every case; when drawing, the field is then painted over its
    // result.
    const CSize sz = CXTPCommandBarsModernUITheme::DrawControlComboBox(pDC, pComboBox, bDraw);
    if (!bDraw || pDC == nullptr || pComboBox == nullptr)
        return sz;
    CRect rcField = pComboBox->GetRect();
    rcField.left += pComboBox->GetLabelWidth();
    if (rcField.IsRectEmpty())
        return sz;
    // Each state owns five consecutive set colours, and the first match wins: disabled, popuped,
    // selected, normal. A popuped combo starts at 44, so its border is 44, field 45, divider 46,
    // button 47 and arrow 48.
    const BOOL bEnabled = pComboBox->GetEnabled() != 0;
    // Border, field, divider, button and arrow of the state.
    const int nFirst = !bEnabled ? 29 : pComboBox->GetPopuped() ? 44 : pComboBox->GetSelected() != 0 ? 39 : 34;
    RectangleRGB(pDC, rcField, GetSetColor(nFirst), GetSetColor(nFirst + 1));
    // Leaves the one-pixel border visible at the top, right and bottom of the button.
    const CRect rcButton(rcField.right - pComboBox->GetDropDownWidth(), rcField.top + 1, rcField.right - 1,
                         rcField.bottom - 1);
    if (GetSetColor(nFirst + 3) != kNone)
        pDC->FillSolidRect(&rcButton, GetSetColor(nFirst + 3));
    // Drawn after the button fill because it occupies the button's leftmost pixel column and would
    // otherwise be covered.
    if (bEnabled && GetSetColor(nFirst + 2) != kNone)
        pDC->FillSolidRect(rcButton.left, rcButton.top, 1, rcButton.Height(), GetSetColor(nFirst + 2));
    if (GetSetColor(nFirst + 4) != kNone)
        DrawDownArrowGlyph(pDC, rcButton, GetSetColor(nFirst + 4));
    // Has to come last, since the field fill above would cover the edit field.
    DrawEditField(pDC, pComboBox, TRUE);
    return sz;
}

COLORREF CXTPCommandBarsVisualStudio2012Theme::GetControlEditBackColor(CXTPControl* pControl)
{
    // For combo boxes the result must equal the field colour of DrawControlComboBox, which is the
    // first colour of the state plus one: 30, 45, 40 or 35. The tests therefore follow the same
    // order, or the edit area would stand out from its field.
    if (pControl == nullptr || pControl->GetType() != CXTPControl::xtpControlComboBox)
        return CXTPCommandBarsModernUITheme::GetControlEditBackColor(pControl);
    if (!pControl->GetEnabled())
        return GetSetColor(30);
    if (pControl->GetPopuped())
        return GetSetColor(45);
    return GetSetColor(pControl->GetSelected() ? 40 : 35);
}

// ---- bars ---------------------------------------------------------------------------

void CXTPCommandBarsVisualStudio2012Theme::FillBarBackground(CDC* pDC, CXTPCommandBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr)
        return;
    if (pBar->GetPosition() != CXTPCommandBar::xtpBarPopup) {
        CXTPCommandBarsModernUITheme::FillBarBackground(pDC, pBar);
        return;
    }
    const CRect rc = CXTPClientRect(pBar);
    // These are table entries, not set colours: RefreshMetrics fills 43 and 41 from set colours 6
    // and 7, the same pair DrawRectangle uses for a popuped control. The gap below is filled with
    // 41 too, so control and popup look joined.
    Rectangle(pDC, rc, 43, 41);
    if (pBar->IsPopupBar())
        FillPopupGapToControl(pDC, static_cast<CXTPPopupBar*>(pBar), 41);
}

void CXTPCommandBarsVisualStudio2012Theme::FillDockBar(CDC* pDC, CWnd* pWnd)
{
    if (pDC != nullptr && pWnd != nullptr)
        pDC->FillSolidRect(CXTPClientRect(pWnd), GetColor(30));
}

// The empty body keeps the inherited joint from being painted.
void CXTPCommandBarsVisualStudio2012Theme::FillPopupJoint(CDC* /*pDC*/, int /*x*/, int /*y*/, int /*cx*/, int /*cy*/,
                                                          BOOL /*bExpanded*/)
{}

void CXTPCommandBarsVisualStudio2012Theme::DrawGripperDots(CDC* pDC, int x, int y, int nEnd, COLORREF clr)
{
    if (pDC == nullptr)
        return;
    // nEnd limits where a dot starts, not where it ends. With a scale of 1, a start at 5 and an
    // end of 23 give dots at 5, 9, 13, 17 and 21.
    for (; y < nEnd; y += ScaleY(4))
        pDC->FillSolidRect(x, y, ScaleX(1), ScaleY(1), clr);
}

CSize CXTPCommandBarsVisualStudio2012Theme::DrawBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    if (pBar == nullptr)
        return CSize(0, 0);
    const int nPosition = pBar->GetPosition();
    if (nPosition != CXTPCommandBar::xtpBarTop && nPosition != CXTPCommandBar::xtpBarBottom)
        return CXTPCommandBarsModernUITheme::DrawBarGripper(pDC, pBar, bDraw);
    if (bDraw && pDC != nullptr) {
        const CRect rc = CXTPClientRect(pBar);
        const COLORREF clr = GetColor(38);
        // The middle column starts two units lower, half the dot spacing of four, which staggers
        // the dots. For a bar 26 high at a scale of 1 the outer columns have dots at 5, 9, 13, 17
        // and 21, the middle one at 7, 11, 15 and 19.
        DrawGripperDots(pDC, rc.left + ScaleX(10), rc.top + ScaleY(5), rc.bottom - ScaleY(3), clr);
        DrawGripperDots(pDC, rc.left + ScaleX(12), rc.top + ScaleY(7), rc.bottom - ScaleY(5), clr);
        DrawGripperDots(pDC, rc.left + ScaleX(14), rc.top + ScaleY(5), rc.bottom - ScaleY(3), clr);
    }
    return CSize(ScaleX(20), 0);
}

// ---- glyphs and marks ------------------------------------------------------------------

COLORREF CXTPCommandBarsVisualStudio2012Theme::GetControlGlyphColor(CXTPControl* pControl)
{
    if (pControl == nullptr)
        return GetSetColor(51);
    if (!pControl->GetEnabled())
        return GetSetColor(24);
    if (pControl->GetSelected()) {
        // A split button in a popup keeps the highlight colour even while pressed; other controls
        // switch to the pressed colour 52.
        if (!pControl->GetPressed() || pControl->GetType() == CXTPControl::xtpControlSplitButtonPopup)
            return GetSetColor(53);
        return GetSetColor(52);
    }
    return GetSetColor(51);
}

void CXTPCommandBarsVisualStudio2012Theme::DrawExpandArrowGlyph(CDC* pDC, CXTPControl* pControl, COLORREF /*clr*/,
                                                                BOOL bHorizontalBar)
{
    if (pDC == nullptr || pControl == nullptr)
        return;
    // The caller's colour is ignored. An open popup takes precedence over the highlight.
    const COLORREF clr = GetSetColor(pControl->GetPopuped() ? 52 : pControl->GetSelected() ? 53 : 51);
    CPoint p1;
    CPoint p2;
    CPoint p3;
    GetExpandTrianglePoints(pControl, bHorizontalBar, p1, p2, p3);
    DrawExpandTriangle(pDC, p1, p2, p3, clr);
}

void CXTPCommandBarsVisualStudio2012Theme::DrawExpandHiddenGlyph(CDC* pDC, CXTPControl* pControl, COLORREF /*clr*/,
                                                                 BOOL bHorizontalBar)
{
    if (pDC == nullptr || pControl == nullptr)
        return;
    const COLORREF clr = GetSetColor(pControl->GetPopuped() ? 52 : pControl->GetSelected() ? 53 : 51);
    CXTPCommandBarsModernUITheme::DrawExpandHiddenGlyph(pDC, pControl, clr, bHorizontalBar);
}

void CXTPCommandBarsVisualStudio2012Theme::DrawCheckMark(CDC* pDC, CRect rc, BOOL bRadio, BOOL bEnabled, BOOL bSelected)
{
    if (pDC == nullptr)
        return;
    // Trims the left, right and bottom but not the top.
    rc.left += ScaleX(2);
    rc.right -= ScaleX(2);
    rc.bottom -= ScaleY(2);
    // The same colours as the box frame DrawRectangle draws around a checked popup item when
    // disabled, selected or at rest.
    const COLORREF clr = GetSetColor(!bEnabled ? 24 : bSelected ? 22 : 21);
    if (bRadio)
        DrawPopupBarRadioMark(pDC, rc, clr);
    else
        DrawPopupBarCheckMark(pDC, rc, clr);
}

void CXTPCommandBarsVisualStudio2012Theme::DrawDropDownArrow(CDC* pDC, CXTPControl* pControl, CPoint pt,
                                                             BOOL /*bSelected*/, BOOL /*bPopuped*/, BOOL /*bEnabled*/,
                                                             BOOL bVertical)
{
    if (pDC == nullptr || pControl == nullptr)
        return;
    CXTPCommandBar* pBar = pControl->GetParent();
    const WCHAR chGlyph = DropDownGlyph(pBar, bVertical);
    COLORREF clr = GetControlGlyphColor(pControl);
    // An open popup overrides the colour just chosen. The state arguments are ignored throughout,
    // as the control itself is asked.
    if (pControl->GetPopuped())
        clr = GetSetColor(pControl->GetType() == CXTPControl::xtpControlSplitButtonPopup ? 52 : 51);
    // ScaleY serves both directions so that the box stays square when the two scales differ.
    const int nSize = ScaleY(10);
    DAVGetGlyphFont()->DrawGlyph(pDC, chGlyph, CRect(CPoint(pt.x - nSize / 2, pt.y - nSize / 2), CSize(nSize, nSize)),
                                 clr);
}

void CXTPCommandBarsVisualStudio2012Theme::DrawPopupArrow(CDC* pDC, CXTPControl* pControl)
{
    if (pDC == nullptr || pControl == nullptr)
        return;
    const CRect rc = pControl->GetRect();
    const BOOL bSplit = pControl->GetType() == CXTPControl::xtpControlSplitButtonPopup;
    // Without a split part the arrow area is a square as wide as the item is high: an item 22 high
    // leaves 12 by 12 after the trim of 5 at a scale of 1.
    CRect rcArrow(rc.right - (bSplit ? m_nSplitButtonPopupWidth : rc.Height()), rc.top, rc.right, rc.bottom);
    rcArrow.DeflateRect(ScaleX(5), ScaleY(5));
    if (!rcArrow.IsRectEmpty())
        DAVGetGlyphFont()->DrawGlyph(pDC, CXTPDrawHelpers::IsContextRTL(pDC) ? 0x30 : 0x31, rcArrow,
                                     GetControlGlyphColor(pControl));
}

CSize CXTPCommandBarsVisualStudio2012Theme::DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar,
                                                                    CXTPControl* pControl, BOOL bDraw)
{
    if (pBar == nullptr)
        return CSize(0, 0);
    const BOOL bPopup = IsPopupType(pBar);
    // Measuring is answered before pControl is looked at, so it may be null then. Drawing calls
    // return an empty size.
    if (!bDraw || pDC == nullptr)
        return bPopup ? CSize(ScaleX(3), ScaleY(3)) : CSize(ScaleX(6), ScaleY(6));
    if (pControl == nullptr)
        return CSize(0, 0);
    const CRect rc = pControl->GetRect();
    CRect rcRow = pControl->GetRowRect();
    // Falls back to the control's own rectangle when it has no row rectangle, so the lines still
    // get a length.
    if (rcRow.IsRectEmpty())
        rcRow = rc;
    const BOOL bNewLine = pControl->IsWrap();
    const COLORREF clrDark = GetSetColor(49);
    const COLORREF clrLight = GetSetColor(50);
    // Two lines side by side: dark at the given place, light just after it.
    auto vertical = [&](int x, int y0, int y1) {
        pDC->FillSolidRect(x, y0, 1, y1 - y0, clrDark);
        pDC->FillSolidRect(x + 1, y0, 1, y1 - y0, clrLight);
    };
    auto horizontal = [&](int y, int x0, int x1) {
        pDC->FillSolidRect(x0, y, x1 - x0, 1, clrDark);
        pDC->FillSolidRect(x0, y + 1, x1 - x0, 1, clrLight);
    };
    // A wrapping control starts a new row or column, so its line runs between rows; otherwise the
    // line stands between neighbours in a row. On a popup the wrap line is therefore vertical, and
    // the ordinary one starts near the text, past the gripper width.
    if (bPopup) {
        if (bNewLine)
            vertical(rc.left - ScaleX(2), rcRow.top - 1, rcRow.bottom + 1);
        else
            horizontal(rc.top - ScaleY(2), rc.left + GetPopupBarGripperWidth(pBar) + m_nPopupBarTextPadding - 1,
                       rc.right + 1);
    } else if (IsVerticalPosition(pBar->GetPosition())) {
        // Rows of a vertical bar lie side by side, so the wrap line goes vertically beside the
        // row.
        if (bNewLine)
            vertical(rcRow.right + ScaleX(2), rcRow.top + ScaleY(4), rcRow.bottom);
        else
            horizontal(rc.top - ScaleY(4), rcRow.left, rcRow.right);
    } else {
        // With a scale of 1, a control whose left edge is at 50 gets the dark line at x 46 and the
        // light one at 47.
        if (bNewLine)
            horizontal(rcRow.top - ScaleY(4), rcRow.left, rcRow.right);
        else
            vertical(rc.left - ScaleX(4), rcRow.top + ScaleY(2), rcRow.bottom);
    }
    return CSize(0, 0);
}
