/*
 * Paints command bars and their controls with the images and colours of the loaded style.
 * RefreshMetrics reads the colours and the group spacing, which the drawing methods use later.
 * Most drawing turns a control's state into the number of a cell in an image strip and loads that
 * strip by name. When an image is absent, a method either falls back to the base theme or leaves
 * that part out. Parts over a glass caption take separate paths, since plain drawing there would
 * not show properly.
 */
#include "toolkit/ribbon/CXTPRibbonTheme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPControlEdit.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPResourceImage.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/foundation/CXTPShadowManager.h"
#include "toolkit/foundation/CXTPSystemVersion.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonGroupControlPopup.h"
#include "toolkit/themes/CXTPRibbonOffice2007FrameTheme.h"
#include "toolkit/themes/DAVDrawEditBuddyButton.h"
#include "toolkit/themes/DAVThemeHelpers.h"

using namespace DAVThemeHelpers;

IMPLEMENT_DYNAMIC(CXTPRibbonTheme, CXTPResourceTheme)

namespace {

// All bits set, a value RGB() cannot produce because it leaves the top byte zero. It marks a
// colour the style does not define, and FillIfColor and FrameIfColor skip it.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);
// The key colour passed to the transparent image calls.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr DWORD kGlassFlag = 1;

// A bar docked at the top of a frame whose glass caption reaches into the client area.
BOOL IsOnGlassCaption(const CXTPCommandBar* pBar)
{
    if (pBar == nullptr || pBar->GetPosition() != CXTPCommandBar::xtpBarTop)
        return FALSE;
    const CXTPCommandBars* pCommandBars = pBar->GetCommandBars();
    return pCommandBars != nullptr && pCommandBars->IsDwmCaption();
}

// Parts on the glass caption are drawn opaque so that they show.
BOOL IsGlassPart(const CXTPCommandBar* pBar, const CRect& rcPart)
{
    if (IsOnGlassCaption(pBar))
        return TRUE;
    if (pBar == nullptr || !pBar->IsRibbonBar())
        return FALSE;
    const CXTPRibbonBar* pRibbonBar = static_cast<const CXTPRibbonBar*>(pBar);
    CRect rcCommon;
    // One pixel of overlap is enough. A part that merely touches the caption's edge has an empty
    // intersection and counts as off the glass.
    return pRibbonBar->IsDwmFrame() && rcCommon.IntersectRect(pRibbonBar->GetCaptionRect(), rcPart);
}

void DrawGlass(CXTPResourceImage* pImage, CDC* pDC, const CRect& rcDest, const CRect& rcSrc, const CRect& rcMargins,
               BOOL bGlass)
{
    if (bGlass)
        pImage->DrawImageEx(pDC, rcDest, rcSrc, rcMargins, kMagenta, kGlassFlag);
    else
        pImage->DrawImageTransparent(pDC, rcDest, rcSrc, rcMargins, kMagenta);
}

void FillIfColor(CDC* pDC, const CRect& rc, COLORREF clr)
{
    if (clr != kNone && !rc.IsRectEmpty())
        pDC->FillSolidRect(&rc, clr);
}

void FrameIfColor(CDC* pDC, const CRect& rc, COLORREF clr)
{
    if (clr != kNone && !rc.IsRectEmpty())
        pDC->Draw3dRect(&rc, clr, clr);
}

BOOL IsKeyboardSelection(int nSelected)
{
    // Selected is a number, not a flag: these two values still show a highlight on a disabled
    // control.
    return nSelected == 2 || nSelected == 3;
}

BOOL BeginsGroupOrRow(const CXTPControl* pControl)
{
    return pControl->GetBeginGroup() || pControl->IsWrap();
}

// The cell of a toolbar button's background: 0 hot, 1 pressed, 2 checked,
// 3 checked and hot, -1 nothing.
int ToolbarButtonCell(int nSelected, int nPressed, BOOL bEnabled, int nChecked, BOOL bPopuped)
{
    if (!bEnabled)
        return IsKeyboardSelection(nSelected) ? 0 : -1;
    // An open popup outranks selection and press, so the button keeps cell 2 while the mouse moves
    // about.
    if (bPopuped)
        return 2;
    if (nChecked && !nPressed)
        return nSelected ? 3 : 2;
    // Pressed values 2 and 3 count on their own; another needs the selection too. Unchecked,
    // selected 1 with pressed 1 gives cell 1, while pressed 1 without selection falls through to
    // cell 0.
    if (nPressed == 2 || nPressed == 3 || (nPressed && nSelected))
        return 1;
    // A checked button held by the mouse outside it still reads as checked.
    if (nPressed)
        return nChecked ? 2 : 0;
    return nSelected ? 0 : -1;
}

// Cells of the button and drop-down parts of a split button (without the
// leading cell of the grouped pieces); -1 nothing.
int SplitButtonCell(const CXTPControl* pControl, BOOL bNoGroupSpacing)
{
    const int nEnabled = pControl->GetEnabled();
    const int nSelected = pControl->GetSelected();
    const int nPressed = pControl->GetPressed();
    const int nChecked = pControl->GetChecked();
    const BOOL bPopuped = pControl->GetPopuped();
    // Enabled is more than a flag too. Value 5 gives the button part a cell of its own once the
    // control is selected, pressed or open, as value 4 does for the other part in
    // SplitDropDownCell.
    if (nEnabled == 5 && (nSelected || nPressed || bPopuped))
        return 4;
    if (!nEnabled)
        return IsKeyboardSelection(nSelected) ? 5 : -1;
    if (bPopuped)
        return bNoGroupSpacing ? 1 : 5;
    if (nChecked && !nSelected && !nPressed)
        return 2;
    if (nChecked && nSelected && !nPressed)
        return 3;
    if (nPressed == 2 || nPressed == 3 || (nSelected && nPressed))
        return 1;
    if (nChecked && nPressed && !nSelected)
        return 2;
    // Selected 4 and 5 tell the two parts apart. On an unchecked, unpressed control 4 gives cell 0
    // here and 4 for the drop-down, and 5 gives cell 5 here and 0 there.
    if (!nChecked && nSelected == 4 && !nPressed)
        return 0;
    if (!nChecked && ((nSelected && !nPressed) || (nPressed && !nSelected)))
        return 5;
    // What is left is the idle state: enabled, closed, unchecked, neither selected nor pressed.
    return -1;
}

int SplitDropDownCell(const CXTPControl* pControl, BOOL bNoGroupSpacing)
{
    const int nEnabled = pControl->GetEnabled();
    const int nSelected = pControl->GetSelected();
    const int nPressed = pControl->GetPressed();
    const int nChecked = pControl->GetChecked();
    const BOOL bPopuped = pControl->GetPopuped();
    if (nEnabled == 4 && (nSelected || nPressed || bPopuped))
        return 3;
    if (!nEnabled)
        return IsKeyboardSelection(nSelected) ? 4 : -1;
    if (bPopuped)
        return 2;
    // A checked control has a drop-down cell on each path here, so its drop-down part is painted
    // even when idle, with cell 2.
    if (nChecked) {
        if (!nSelected && !nPressed)
            return 2;
        if (nPressed == 2 || nPressed == 3 || (nSelected && nPressed) || nSelected == 5)
            return 0;
        return bNoGroupSpacing ? 2 : 4;
    }
    if (nPressed == 2 || nPressed == 3 || (nSelected && nPressed))
        return bNoGroupSpacing ? 4 : 0;
    if (nSelected == 5 && !nPressed)
        return 0;
    if ((nSelected && !nPressed) || (nPressed && !nSelected))
        return 4;
    return -1;
}

// The named image of the loaded style, or null.
CXTPResourceImage* StyleImage(LPCTSTR lpszName)
{
    CXTPResourceImages* pImages = DAVGetResourceImages();
    return pImages->IsValid() ? pImages->LoadImage(lpszName) : nullptr;
}

// The spin buttons of an edit box whose field is rc, and their glyphs.
void DrawSpinButtons(CDC* pDC, const CRect& rc, BOOL bEnabled, int nSelected, int nPressed)
{
    CXTPResourceImage* pArrows = StyleImage(L"TOOLBARBUTTONSPINARROWSVERTICAL");
    if (pArrows == nullptr)
        return;
    // The two halves share the right end of the field inside a border of one pixel. For a field of
    // 100 by 22 at the origin and scale 1, up covers x 82 to 99 and y 1 to 11, down the same x and
    // y 11 to 21.
    const CRect rcUp(rc.right - ScaleX(18), rc.top + 1, rc.right - 1, (rc.top + rc.bottom) / 2);
    const CRect rcDown(rcUp.left, rcUp.bottom, rcUp.right, rc.bottom - 1);
    // Cells 0 to 4 belong to the up button and 5 to 9 to the down button. With selected 4 and
    // pressed 4, up gets cell 3, and down, merely part of a selected control, gets 6.
    const int nUp = !bEnabled ? 4 : nSelected && nPressed == 4 ? 3 : nSelected == 4 ? 2 : nSelected ? 1 : 0;
    const int nDown = !bEnabled ? 9 : nSelected && nPressed == 5 ? 8 : nSelected == 5 ? 7 : nSelected ? 6 : 5;
    pArrows->DrawImageTransparent(pDC, rcUp, pArrows->GetSource(nUp, 10), CRect(0, 0, 0, 0), kMagenta);
    pArrows->DrawImageTransparent(pDC, rcDown, pArrows->GetSource(nDown, 10), CRect(0, 0, 0, 0), kMagenta);

    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // Measured back at scale 1, so the choice does not vary with the display's DPI. A field 22
    // high leaves halves of 10 and takes the small glyphs; at scale 1 the large ones need a field
    // at least 28 high.
    const BOOL bLargeGlyphs = pDpi->UnscaleX(rcUp.Width()) > 12 && pDpi->UnscaleY(rcUp.Height()) > 12;
    CXTPResourceImage* pGlyphs =
        StyleImage(bLargeGlyphs ? L"CONTROLGALLERYSCROLLARROWGLYPHS" : L"TOOLBARBUTTONSPINARROWGLYPHS");
    if (pGlyphs == nullptr)
        return;
    const int nUpGlyph = !bEnabled ? 3 : nSelected == 4 ? 2 : nSelected ? 1 : 0;
    // The down glyphs follow the four up glyphs in the strip, hence the offset.
    const int nDownGlyph = 4 + (!bEnabled ? 3 : nSelected == 5 ? 2 : nSelected ? 1 : 0);
    auto drawGlyph = [&](int nCell, CRect rcPart) {
        const CRect rcSrc = pGlyphs->GetSource(nCell, 16);
        const CSize sz(ScaleX(rcSrc.Width()), ScaleY(rcSrc.Height()));
        const CPoint pt(rcPart.left + (rcPart.Width() - sz.cx) / 2, rcPart.top + (rcPart.Height() - sz.cy) / 2);
        pGlyphs->DrawImageTransparent(pDC, CRect(pt, sz), rcSrc, CRect(0, 0, 0, 0), kMagenta);
    };
    drawGlyph(nUpGlyph, CRect(rcUp.left, rcUp.top + 1, rcUp.right, rcUp.bottom));
    drawGlyph(nDownGlyph, rcDown);
}

} // namespace

CXTPRibbonTheme::CXTPRibbonTheme()
{
    CXTPRibbonOffice2007FrameTheme* pFrame = new CXTPRibbonOffice2007FrameTheme(this);
    pFrame->m_bFrameStatusBar = 1;
    // RefreshMetrics casts back through this same CXTPFramePainter type, so the two casts must be
    // changed together.
    m_pFramePaintManager = static_cast<CXTPFramePainter*>(pFrame);

    m_bClearTypeTextQuality = TRUE;
    m_nSplitButtonPopupWidth = ScaleX(26);
    m_nStatusBarMinHeight = ScaleY(22);
    m_bIndentLabels = FALSE;
    m_rcStatusBarBorder.SetRect(0, 0, 0, ScaleY(1));
    // A starting value: RefreshMetrics reads the style's own border colour and uses this one as
    // its default.
    m_clrEditDisabledBorder = GetColor(53);

    // Where the face is missing (as under Wine) the system's menu font stays.
    m_strOfficeFont = L"Segoe UI";
    m_bUseOfficeFont = TRUE;
    RefreshFonts();
    // After the fonts, which size the split part from the row height.
    m_nSplitButtonDropDownWidth = ScaleX(12);

    if (m_pShadowManager != nullptr)
        m_pShadowManager->SetFlags(CXTPShadowManager::xtpShadowAlwaysShow);
}

// Null while no valid style is loaded, so the result must be tested before use.
CXTPResourceImage* CXTPRibbonTheme::LoadStyleImage(LPCTSTR lpszName)
{
    CXTPResourceImages* pImages = DAVGetResourceImages();
    return pImages->IsValid() ? pImages->LoadImage(lpszName) : nullptr;
}

// ---- colours ----------------------------------------------------------------------

void CXTPRibbonTheme::RefreshMetrics()
{
    CXTPResourceTheme::RefreshMetrics();
    // The font refresh sized the split part from the row height; the style's images want 12.
    m_nSplitButtonDropDownWidth = ScaleX(12);
    CXTPResourceImages* pImages = DAVGetResourceImages();
    // Without a valid style the values of the base refresh stay, apart from the split width set
    // above.
    if (!pImages->IsValid())
        return;

    // Only an explicit 0 turns the spacing off; a style without the key yields -1 and keeps it.
    m_bNoGroupSpacing = pImages->GetImageInt(L"Ribbon", L"GroupSpacing", -1) == 0;
    auto Ribbon = [pImages](LPCTSTR lpszKey, COLORREF clrDef) {
        return pImages->GetImageColor(L"Ribbon", lpszKey, clrDef);
    };
    // GetRectangleTextColor reads these slots: 46 and 60 are enabled and disabled text on bars, 44
    // and 35 the same in popups.
    m_arrColors[46].SetStandardValue(Ribbon(L"GroupClientText", kNone));
    m_arrColors[60].SetStandardValue(RGB(141, 141, 141));
    // Left at kNone when the style has no such colour; an idle edit field on a bar is then not
    // filled, because FillIfColor skips it.
    m_clrEditNormalBack = Ribbon(L"ControlEditNormal", kNone);
    m_clrEditSelectedBack = Ribbon(L"ControlEditSelected", RGB(255, 255, 255));
    m_arrColors[44].SetStandardValue(Ribbon(L"MenuPopupText", kNone));
    const COLORREF clrGripper = Ribbon(L"MenuPopupGripper", kNone);
    m_clrMenuGripper.SetStandardValue(clrGripper, clrGripper);
    m_clrMenuExpandedGripper.SetStandardValue(Ribbon(L"MenuPopupExpandedGripperLight", kNone),
                                              Ribbon(L"MenuPopupExpandedGripperDark", kNone), 0.5f);
    if (m_pShadowManager != nullptr)
        m_pShadowManager->SetShadowColor(0);
    m_arrColors[35].SetStandardValue(RGB(167, 167, 167));
    m_arrColors[45].SetStandardValue(Ribbon(L"ControlHighlightText", kNone));
    m_arrColors[43].SetStandardValue(RGB(134, 134, 134));
    m_arrColors[41].SetStandardValue(RGB(250, 250, 250));
    m_clrMenuSeparator = Ribbon(L"MenuPopupSeparator", RGB(197, 197, 197));
    m_clrPopupControl.SetStandardValue(RGB(233, 238, 238), RGB(233, 238, 238), 0.5f);
    m_clrRibbonText = Ribbon(L"RibbonText", kNone);
    m_clrRibbonGrayText = Ribbon(L"RibbonGrayText", RGB(141, 141, 141));
    m_clrMenuGripperShadow = Ribbon(L"MenuPopupGripperShadow", RGB(197, 197, 197));

    // Without spacing between groups the frame's bottom is rounded instead
    // of running into a status bar (the constructor made the frame painter).
    auto* pFrame = static_cast<CXTPFramePaintManager*>(static_cast<CXTPFramePainter*>(m_pFramePaintManager));
    if (pFrame != nullptr) {
        pFrame->m_bFrameStatusBar = m_bNoGroupSpacing ? 0 : 1;
        pFrame->m_bRoundedBottom = m_bNoGroupSpacing ? 1 : 0;
    }
    m_clrEditDisabledBorder = pImages->GetImageColor(L"Toolbar", L"ControlEditDisabledBorder", GetColor(53));

    CreatePopupExpandImage();
}

COLORREF CXTPRibbonTheme::GetControlEditBackColor(CXTPControl* pControl)
{
    // Disabled is decided first, then selected, then the kind of bar, so a selected field looks
    // the same in a popup and on a toolbar.
    if (pControl == nullptr || !pControl->GetEnabled())
        return GetColor(COLOR_BTNFACE);
    if (pControl->GetSelected())
        return m_clrEditSelectedBack;
    if (IsPopupType(pControl->GetParent()))
        return GetColor(41);
    return m_clrEditNormalBack;
}

COLORREF CXTPRibbonTheme::GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                                BOOL bPopuped, int nBarType, int nBarPosition)
{
    // An idle, enabled menu bar item keeps the base theme's colour. Once selected, pressed,
    // checked or open it takes slot 46, like a toolbar button.
    if (nBarType == CXTPCommandBar::xtpBarTypeMenuBar && bEnabled && !bSelected && !bPressed && !bChecked && !bPopuped)
        return CXTPResourceTheme::GetRectangleTextColor(bSelected, bPressed, bEnabled, bChecked, bPopuped, nBarType,
                                                        nBarPosition);
    if (nBarType == CXTPCommandBar::xtpBarTypePopup)
        return GetColor(bEnabled ? 44 : 35);
    return GetColor(bEnabled ? 46 : 60);
}

COLORREF CXTPRibbonTheme::GetControlTextColor(CXTPControl* pControl)
{
    CXTPCommandBar* pBar = pControl != nullptr ? pControl->GetParent() : nullptr;
    // The rest applies to controls placed on the ribbon bar itself; those in a group or on another
    // bar get the general colour.
    if (pBar == nullptr || pControl->GetRibbonGroup() != nullptr || !pBar->IsRibbonBar())
        return CXTPPaintManager::GetControlTextColor(pControl);

    const int nType = pControl->GetType();
    const BOOL bEnabled = pControl->GetEnabled() != 0;
    // These kinds skip the state test further down, so being selected, pressed, checked or open
    // does not change their text colour.
    const BOOL bMark = nType == CXTPControl::xtpControlCheckBox || nType == CXTPControl::xtpControlRadioButton ||
                       pControl->IsKindOf(RUNTIME_CLASS(CXTPRibbonGroupControlPopup));
    if (!bEnabled)
        return m_clrRibbonGrayText != kNone ? m_clrRibbonGrayText : CXTPPaintManager::GetControlTextColor(pControl);
    if (!bMark &&
        (pControl->GetSelected() || pControl->GetPressed() || pControl->GetChecked() || pControl->GetPopuped()))
        return CXTPPaintManager::GetControlTextColor(pControl);

    if (pControl->IsQuickAccess() && pControl->IsInRibbonCaption()) {
        // Quick access text in the caption is black, except on a maximised window before Windows
        // 7, where it is white.
        if (DAVGetSystemVersion()->IsWin7OrGreater())
            return RGB(0, 0, 0);
        CWnd* pSite = pBar->GetSite();
        const BOOL bMaximized =
            pSite != nullptr && pSite->GetSafeHwnd() != nullptr && (pSite->GetStyle() & WS_MAXIMIZE) != 0;
        return bMaximized ? RGB(255, 255, 255) : RGB(0, 0, 0);
    }
    // A style without a ribbon text colour keeps the ordinary one.
    return m_clrRibbonText != kNone ? m_clrRibbonText : CXTPPaintManager::GetControlTextColor(pControl);
}

// ---- backgrounds -----------------------------------------------------------------

void CXTPRibbonTheme::DrawControlEntry(CDC* pDC, CXTPControl* pControl)
{
    // Calls CXTPPaintManager by name, so an override in CXTPResourceTheme would not run.
    CXTPPaintManager::DrawControlEntry(pDC, pControl);
}

// Several BOOL parameters carry numbers: selected is compared with 2 and 3, and so is pressed in
// ToolbarButtonCell. Callers must pass the control's values unchanged and not reduce them to 0 or
// 1, or those cases are lost.
void CXTPRibbonTheme::DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                    BOOL bPopuped, int nBarType, int nBarPosition)
{
    if (nBarType == CXTPCommandBar::xtpBarTypePopup) {
        if (nBarPosition != CXTPCommandBar::xtpBarPopup || (!bChecked && !bSelected)) {
            CXTPResourceTheme::DrawRectangle(pDC, rc, bSelected, bPressed, bEnabled, bChecked, bPopuped, nBarType,
                                             nBarPosition);
            return;
        }
        if (pDC == nullptr || rc.IsRectEmpty())
            return;
        // Tested before the selection, so an item both checked and selected gets the check image
        // alone from this call.
        if (bChecked) {
            if (CXTPResourceImage* pImage = LoadStyleImage(L"MENUCHECKEDITEM"))
                pImage->DrawImageNineGrid(pDC, rc, pImage->GetSource(bEnabled ? 0 : 1, 2), CRect(2, 2, 2, 2));
            return;
        }
        if (!bEnabled && !IsKeyboardSelection(bSelected))
            return;
        // A row of 33 or more takes the 54 image, a lower one the 22 image. The nine-grid drawing
        // keeps the corners of 4 pixels and stretches what lies between them, so one image serves
        // many heights.
        const BOOL bTall = rc.Height() >= 33;
        LPCTSTR lpszName = bTall ? (bEnabled ? L"MENUSELECTEDITEM54" : L"MENUSELECTEDDISABLEDITEM54")
                                 : (bEnabled ? L"MENUSELECTEDITEM22" : L"MENUSELECTEDDISABLEDITEM22");
        if (CXTPResourceImage* pImage = LoadStyleImage(lpszName))
            pImage->DrawImageNineGrid(pDC, rc, pImage->GetSource(0, 1), CRect(4, 4, 4, 4));
        return;
    }

    if (pDC == nullptr || rc.IsRectEmpty())
        return;
    // A negative cell means nothing to show, and the bar's background stays as it is.
    const int nCell = ToolbarButtonCell(bSelected, bPressed, bEnabled, bChecked, bPopuped);
    if (nCell < 0)
        return;
    CXTPResourceImage* pImage = LoadStyleImage(rc.Height() < 33 ? L"TOOLBARBUTTONS22" : L"TOOLBARBUTTONS50");
    if (pImage != nullptr)
        pImage->DrawImageTransparent(pDC, rc, pImage->GetSource(nCell, 4), CRect(8, 8, 8, 8), kNone);
}

void CXTPRibbonTheme::FillBarBackground(CDC* pDC, CXTPCommandBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr) {
        CXTPResourceTheme::FillBarBackground(pDC, pBar);
        return;
    }
    const CRect rc = CXTPClientRect(pBar);
    if (IsOnGlassCaption(pBar)) {
        // Black is transparent on glass.
        pDC->FillSolidRect(&rc, RGB(0, 0, 0));
        return;
    }
    const int nPosition = pBar->GetPosition();
    CXTPResourceImage* pImage = nullptr;
    CRect rcMargins(5, 5, 5, 5);
    if (nPosition == CXTPCommandBar::xtpBarPopup) {
        pImage = LoadStyleImage(L"POPUPBARFRAME");
        rcMargins.SetRect(4, 4, 4, 4);
    } else if (!IsFlatToolBar(pBar)) {
        if (nPosition == CXTPCommandBar::xtpBarTop || nPosition == CXTPCommandBar::xtpBarBottom)
            pImage = LoadStyleImage(L"TOOLBARFACEHORIZONTAL");
        else if (IsVerticalPosition(nPosition))
            pImage = LoadStyleImage(L"TOOLBARFACEVERTICAL");
    }
    // Flat toolbars, positions without an image of their own and styles that lack the image all
    // end here.
    if (pImage == nullptr) {
        CXTPResourceTheme::FillBarBackground(pDC, pBar);
        return;
    }
    pImage->DrawImageNineGrid(pDC, rc, pImage->GetSource(0, 1), rcMargins);
}

CSize CXTPRibbonTheme::DrawBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    // Measuring goes to the base theme as well, so a gripper takes the same room on glass as
    // elsewhere and just its painting differs.
    if (!bDraw || pDC == nullptr || !IsOnGlassCaption(pBar))
        return CXTPResourceTheme::DrawBarGripper(pDC, pBar, bDraw);
    const CRect rc = CXTPClientRect(pBar);
    // One dot every 4 pixels, from 5 below the top until 7 above the bottom. A bar 26 high at
    // scale 1 gets dots at 5, 9, 13 and 17.
    for (int y = ScaleY(5); y < rc.Height() - ScaleY(7); y += ScaleY(4)) {
        // The shifted dot goes first, since the main dot drawn next covers the pixel they share.
        if (!m_bFlatGripper)
            FillCompositeRect(pDC, CRect(ScaleX(7), y + ScaleY(1), ScaleX(9), y + ScaleY(3)), GetColor(COLOR_WINDOW));
        FillCompositeRect(pDC, CRect(ScaleX(6), y, ScaleX(8), y + ScaleY(2)), GetColor(38));
    }
    return CSize(0, 0);
}

// The exclude rectangle stays as the caller passed it.
void CXTPRibbonTheme::GetPopupExcludeRect(CRect& /*rc*/, CXTPControl* /*pControl*/, BOOL /*bBeside*/) {}

CSize CXTPRibbonTheme::DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw)
{
    if (IsPopupType(pBar)) {
        if (bDraw && pDC != nullptr && pControl != nullptr) {
            const CRect rc = pControl->GetRect();
            const CRect rcRow = pControl->GetRowRect();
            // In a popup, a wrapped control gets a vertical line to its left along its whole row
            // rectangle; an unwrapped one gets a horizontal line above it.
            if (pControl->IsWrap()) {
                FillIfColor(pDC, CRect(rc.left - ScaleX(2), rcRow.top - 1, rc.left - ScaleX(2) + 1, rcRow.bottom + 1),
                            m_clrMenuSeparator);
            } else {
                // The line starts beyond the gripper strip and the text padding, less one pixel.
                // With rc.left at 2, a padding of 8 and a gripper of 24, x is 33.
                const int x = rc.left + m_nPopupBarTextPadding + GetPopupBarGripperWidth(pBar) - 1;
                FillIfColor(pDC, CRect(x, rc.top - ScaleY(2), rc.right, rc.top - ScaleY(2) + 1), m_clrMenuSeparator);
                FillIfColor(pDC, CRect(x, rc.top - 1, rc.right, rc.top), RGB(245, 245, 245));
            }
        }
        // The gap is the same for measuring and drawing, and the lines above are painted inside
        // it.
        return CSize(ScaleX(2), ScaleY(2));
    }
    if (!bDraw || pDC == nullptr || pControl == nullptr || !IsOnGlassCaption(pBar) || pControl->IsWrap())
        return CXTPResourceTheme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
    if (CXTPResourceImage* pImage = LoadStyleImage(L"SYSTEMICONSEPARATOR")) {
        const CRect rc = pControl->GetRect();
        const CRect rcRow = pControl->GetRowRect();
        const int m = m_nSeparatorMargin;
        pImage->DrawImage(pDC, CRect(rc.left - ScaleX(4), rcRow.top + 1 + m, rc.left - 1, rcRow.bottom + 1 - m),
                          pImage->GetSource(0, 1));
    }
    return CSize(0, 0);
}

// ---- split buttons and the expand button ------------------------------------------

void CXTPRibbonTheme::DrawSplitButtonBack(CDC* pDC, CXTPControl* pControl, CRect rc)
{
    CXTPCommandBar* pBar = pControl != nullptr ? pControl->GetParent() : nullptr;
    if (pDC == nullptr || pBar == nullptr || rc.IsRectEmpty())
        return;

    CXTPRibbonGroup* pGroup = pControl->GetRibbonGroup();
    const BOOL bSpecial = pGroup != nullptr && pGroup->IsControlsGrouping();
    const BOOL bLarge = pControl->GetStyle() == CXTPControl::xtpButtonIconAndCaptionBelow;
    CXTPResourceImage* pButtonImage = nullptr;
    CXTPResourceImage* pDropImage = nullptr;
    int k = 0;
    if (bSpecial) {
        pButtonImage = LoadStyleImage(BeginsGroupOrRow(pControl) ? L"TOOLBARBUTTONSSPECIALSPLITLEFT"
                                                                 : L"TOOLBARBUTTONSSPECIALSPLITCENTER");
        BOOL bLast = TRUE;
        if (CXTPControls* pControls = pControl->GetControls()) {
            // The drop-down part takes the right-end image when no control follows in its run:
            // none is found, the index found is not after this one, or the next control begins a
            // group or row.
            const int nNext = pControls->GetNextIndex(pControl->GetIndex(), 1, FALSE, TRUE);
            CXTPControl* pNext = nNext >= 0 ? pControls->GetAt(nNext) : nullptr;
            bLast = pNext == nullptr || nNext <= pControl->GetIndex() || BeginsGroupOrRow(pNext);
        }
        pDropImage = LoadStyleImage(bLast ? L"TOOLBARBUTTONSSPECIALSPLITDROPDOWNRIGHT"
                                          : L"TOOLBARBUTTONSSPECIALSPLITDROPDOWNCENTER");
        // The strips for grouped controls have one more cell at the front, so both the cell and
        // the count move by one. An idle control then gives -1 + 1 = 0 and is still painted,
        // whereas an ungrouped one stays at -1 and is not.
        k = 1;
    } else if (bLarge) {
        pButtonImage = LoadStyleImage(L"TOOLBARBUTTONSSPLIT50");
        pDropImage = LoadStyleImage(L"TOOLBARBUTTONSSPLITDROPDOWN50");
    } else {
        pButtonImage = LoadStyleImage(L"TOOLBARBUTTONSSPLIT22");
        pDropImage = LoadStyleImage(L"TOOLBARBUTTONSSPLITDROPDOWN22");
    }
    if (pButtonImage == nullptr || pDropImage == nullptr)
        return;

    const BOOL bVerticalSplit = !bSpecial && bLarge;
    CRect rcButton = rc;
    CRect rcDrop = rc;
    if (bVerticalSplit) {
        // With the caption below, the drop-down part is the text area, two lines high. Otherwise
        // it is a strip of fixed width at the right.
        rcButton.bottom -= GetTwoLineTextHeight();
        rcDrop.top = rcButton.bottom;
    } else {
        rcButton.right -= m_nSplitButtonDropDownWidth;
        rcDrop.left = rcButton.right;
    }

    const int nEnabled = pControl->GetEnabled();
    pDC->SetTextColor(nEnabled ? RGB(21, 66, 139) : RGB(141, 141, 141));
    pDC->SetBkMode(TRANSPARENT);

    const CRect rcMargins(2, 2, 2, 2);
    const int nButtonCell = SplitButtonCell(pControl, m_bNoGroupSpacing) + k;
    // Glass is decided for the two parts separately, as one can reach into the caption while the
    // other does not.
    if (nButtonCell >= 0)
        DrawGlass(pButtonImage, pDC, rcButton, pButtonImage->GetSource(nButtonCell, 6 + k), rcMargins,
                  IsGlassPart(pBar, rcButton));
    const int nDropCell = SplitDropDownCell(pControl, m_bNoGroupSpacing) + k;
    if (nDropCell >= 0)
        DrawGlass(pDropImage, pDC, rcDrop, pDropImage->GetSource(nDropCell, 5 + k), rcMargins,
                  IsGlassPart(pBar, rcDrop));

    // A control whose enabled value is 4 gets a disabled arrow although its button part still
    // works, so that value is passed on as 0. The large form with its caption below gets no arrow
    // from here.
    if (!bVerticalSplit)
        DrawDropDownArrow(pDC, pControl,
                          CPoint(rc.right - m_nSplitButtonDropDownWidth / 2 - 1, (rc.top + rc.bottom) / 2),
                          pControl->GetSelected(), pControl->GetPopuped(), nEnabled == 4 ? 0 : nEnabled, FALSE);
}

CSize CXTPRibbonTheme::DrawSpecialControl(CDC* pDC, int nType, CXTPControl* pControl, CXTPCommandBar* pBar, BOOL bDraw,
                                          LPVOID lpParam)
{
    if (nType != xtpButtonExpandToolbar || pControl == nullptr || pBar == nullptr)
        return CXTPResourceTheme::DrawSpecialControl(pDC, nType, pControl, pBar, bDraw, lpParam);
    const int nPosition = pBar->GetPosition();
    const BOOL bVertical = IsVerticalPosition(nPosition) || nPosition == CXTPCommandBar::xtpBarPopup;
    if (!bDraw) {
        // The button is placed whatever the style, so that it stays reachable.
        if (lpParam != nullptr) {
            // What lpParam points to depends on bDraw: the bar's size when measuring, a BOOL when
            // drawing. A caller that mixes them up has the wrong type read.
            const CSize sz = *static_cast<const CSize*>(lpParam);
            // The button takes a strip of 12 at the far end of the bar. At scale 1 a horizontal
            // bar of 300 by 26 places it at x 288 to 300 over the full height; a popup of 100 by
            // 300 places it at y 288 to 300.
            pControl->SetRect(bVertical ? CRect(0, sz.cy - ScaleY(12), sz.cx, sz.cy)
                                        : CRect(sz.cx - ScaleX(12), 0, sz.cx, sz.cy));
        }
        return CSize(0, 0);
    }
    if (pDC == nullptr || !DAVGetResourceImages()->IsValid())
        return CSize(0, 0);

    const BOOL bPopuped = pControl->GetPopuped();
    const BOOL bSelected = pControl->GetSelected() != 0;
    // Open outranks selected, so the button keeps its open look under the mouse.
    const int nCell = bPopuped ? 2 : bSelected ? 1 : 0;
    const CRect rc = pControl->GetRect();
    if (IsOnGlassCaption(pBar)) {
        CXTPResourceImage* pImage = LoadStyleImage(L"RIBBONQUICKACCESSBUTTON");
        if (pImage == nullptr)
            return CXTPResourceTheme::DrawSpecialControl(pDC, nType, pControl, pBar, bDraw, lpParam);
        const CRect rcSrc = pImage->GetSource(nCell, 5);
        // The image keeps its own size, scaled for the display, and is centred rather than
        // stretched over the button.
        const CSize sz(ScaleX(rcSrc.Width()), ScaleY(rcSrc.Height()));
        const CPoint pt(rc.left + (rc.Width() - sz.cx) / 2, rc.top + (rc.Height() - sz.cy) / 2);
        DrawGlass(pImage, pDC, CRect(pt, sz), rcSrc, CRect(3, 3, 3, 3), TRUE);
        return CSize(0, 0);
    }
    CXTPResourceImage* pImage =
        LoadStyleImage(bVertical ? L"TOOLBAREXPANDBUTTONVERTICAL" : L"TOOLBAREXPANDBUTTONHORIZONTAL");
    if (pImage == nullptr)
        return CXTPResourceTheme::DrawSpecialControl(pDC, nType, pControl, pBar, bDraw, lpParam);
    pImage->DrawImageTransparent(pDC, rc, pImage->GetSource(nCell, 3), CRect(3, 3, 3, 3), kMagenta);

    const BOOL bHidden = lpParam != nullptr && *static_cast<const BOOL*>(lpParam);
    CRect rcGlyph = rc;
    rcGlyph.OffsetRect(bVertical ? 0 : -1, bVertical ? -1 : 0);
    CRect rcShadow = rcGlyph;
    rcShadow.OffsetRect(1, 1);
    // The shadow is offset by one pixel to the right and down and is drawn first, so the glyphs
    // lie on top of it.
    DrawExpandGlyphs(pDC, bVertical, rcShadow, bHidden, GetColor(COLOR_BTNHIGHLIGHT));
    DrawExpandGlyphs(pDC, bVertical, rcGlyph, bHidden, GetColor(bSelected && !bPopuped ? 45 : 46));
    return CSize(0, 0);
}

// ---- combo and edit boxes -------------------------------------------------------

CSize CXTPRibbonTheme::DrawControlComboBox(CDC* pDC, CXTPControlComboBox* pComboBox, BOOL bDraw)
{
    if (!bDraw || pDC == nullptr || pComboBox == nullptr)
        return CXTPPaintManager::DrawControlComboBox(pDC, pComboBox, bDraw);
    CXTPFontDC font(pDC, GetRegularFont());
    // The base drawing comes first and the style's field is painted over it. If the image is
    // missing, the base drawing stands as the result.
    CXTPPaintManager::DrawControlComboBox(pDC, pComboBox, TRUE);
    CXTPResourceImage* pImage = LoadStyleImage(L"TOOLBARBUTTONSCOMBODROPDOWN");
    if (pImage == nullptr)
        return CSize(0, 0);

    CRect rc = pComboBox->GetRect();
    rc.left += pComboBox->GetLabelWidth();
    // The label's width is already taken off on the left. A box from 10 to 160 with a label of 40
    // and a button of 14 has its field at 50 to 160, the button at 146 to 160 and, at scale 1, the
    // text at 53 to 146.
    const CRect rcButton(rc.right - pComboBox->GetDropDownWidth(), rc.top, rc.right, rc.bottom);
    const CRect rcText(rc.left + ScaleX(3), rc.top + ScaleY(1), rcButton.left, rc.bottom - ScaleY(1));
    const COLORREF clrBack = GetControlEditBackColor(pComboBox);
    const int nSelected = pComboBox->GetSelected();
    const BOOL bDropped = pComboBox->GetPopuped();
    int nCell = 0;
    if (pComboBox->GetEnabled()) {
        if (bDropped) {
            nCell = 3;
        } else if (nSelected) {
            const BOOL bEditFocus = !pComboBox->GetDropDown() || pComboBox->IsFocused();
            // Cell 1 needs three things at once: selected is exactly 1, GetDropDown() holds and
            // the box has no focus. Any other selected box gets cell 2.
            nCell = bEditFocus || nSelected != 1 ? 2 : 1;
        }
        // An idle box in a popup is not filled, so the popup's own background shows through.
        if (bDropped || nSelected || !IsPopupType(pComboBox->GetParent()))
            FillIfColor(pDC, rc, clrBack);
        FrameIfColor(pDC, rc, GetColor(53));
    } else {
        nCell = 4;
        FillIfColor(pDC, rc, GetColor(COLOR_BTNFACE));
        FrameIfColor(pDC, rc, IsKeyboardSelection(nSelected) ? GetColor(53) : m_clrEditDisabledBorder);
    }
    // Must follow the fill, which covers the whole field including the button's place; the text
    // and the arrow come later for the same reason.
    pImage->DrawImageNineGrid(pDC, rcButton, pImage->GetSource(nCell, 5), CRect(2, 2, 2, 2));

    pComboBox->DrawEditText(pDC, rcText);
    DrawDropDownArrow(pDC, pComboBox, rcButton.CenterPoint(), nSelected, bDropped, pComboBox->GetEnabled() != 0, FALSE);
    // GDI drawing leaves the alpha channel at zero, which the glass caption shows as transparent,
    // so the alpha is filled in after everything else has been painted.
    if (pComboBox->IsInRibbonCaption())
        FillCompositeAlpha(pDC, rc);
    return CSize(0, 0);
}

CSize CXTPRibbonTheme::DrawControlEdit(CDC* pDC, CXTPControlEdit* pEdit, BOOL bDraw)
{
    if (!bDraw || pDC == nullptr || pEdit == nullptr)
        return CXTPPaintManager::DrawControlEdit(pDC, pEdit, bDraw);
    const BOOL bEnabled = pEdit->GetEnabled() != 0;
    const int nSelected = pEdit->GetSelected();
    const int nPressed = pEdit->GetPressed();
    const BOOL bPopup = IsPopupType(pEdit->GetParent());
    const COLORREF clrText = bPopup ? GetColor(!bEnabled ? 35 : nSelected ? 45 : 44) : GetColor(bEnabled ? 46 : 60);
    // Set ahead of the base call, so that its drawing can use the colour; kNone leaves the one
    // already in the device context.
    if (clrText != kNone)
        pDC->SetTextColor(clrText);
    CXTPPaintManager::DrawControlEdit(pDC, pEdit, TRUE);

    CRect rc = pEdit->GetRect();
    rc.left += pEdit->GetLabelWidth();
    const COLORREF clrBack = GetControlEditBackColor(pEdit);
    if (bEnabled) {
        if (nSelected || !bPopup)
            FillIfColor(pDC, rc, clrBack);
        FrameIfColor(pDC, rc, GetColor(53));
    } else {
        // A disabled field is one pixel narrower on the left. The spin buttons are placed from the
        // right edge and do not move.
        rc.left += 1;
        FillIfColor(pDC, rc, clrBack);
        FrameIfColor(pDC, rc, IsKeyboardSelection(nSelected) ? GetColor(53) : m_clrEditDisabledBorder);
    }
    DrawEditField(pDC, pEdit, FALSE);

    // Drawn after the field, because the buttons lie inside its rectangle and an earlier fill
    // would cover them.
    if (pEdit->IsSpinButtonsVisible())
        DrawSpinButtons(pDC, rc, bEnabled, nSelected, nPressed);
    DAVDrawEditBuddyButton(this, pDC, pEdit);
    if (pEdit->IsInRibbonCaption())
        FillCompositeAlpha(pDC, pEdit->GetRect());
    return CSize(0, 0);
}

// ---- marks and glyphs --------------------------------------------------------------

CSize CXTPRibbonTheme::DrawCheckBoxMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed, int nCheckState,
                                        BOOL bEnabled)
{
    if (bDraw && pDC != nullptr) {
        if (CXTPResourceImage* pImage = LoadStyleImage(L"TOOLBARBUTTONCHECKBOX")) {
            const int nBase = !bEnabled ? 3 : !bSelected ? 0 : bPressed ? 2 : 1;
            // Each check state has four cells: idle, selected, pressed and disabled. State 1 adds
            // 4 and state 2 adds 8, so a box in state 1 that is selected and pressed gets 2 + 4 =
            // 6. A press without selection shows as idle.
            const int nCell = nBase + (nCheckState == 1 ? 4 : nCheckState == 2 ? 8 : 0);
            pImage->DrawImageNineGrid(pDC, rc, pImage->GetSource(nCell, 12), CRect(0, 0, 0, 0));
        }
    }
    // The size is returned even when nothing is drawn, so the layout does not depend on the style
    // having the image.
    return CSize(ScaleX(13), ScaleY(13));
}

CSize CXTPRibbonTheme::DrawRadioButtonMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed,
                                           int nCheckState, BOOL bEnabled)
{
    if (bDraw && pDC != nullptr) {
        if (CXTPResourceImage* pImage = LoadStyleImage(L"TOOLBARBUTTONRADIOBUTTON")) {
            const int nBase = !bEnabled ? 3 : !bSelected ? 0 : bPressed ? 2 : 1;
            // Any non-zero state counts as set, which leaves two runs of four cells; a disabled
            // button that is set gets 3 + 4 = 7.
            const int nCell = nBase + (nCheckState ? 4 : 0);
            pImage->DrawImageNineGrid(pDC, rc, pImage->GetSource(nCell, 8), CRect(0, 0, 0, 0));
        }
    }
    return CSize(ScaleX(13), ScaleY(13));
}

void CXTPRibbonTheme::DrawDropDownArrow(CDC* pDC, CXTPControl* pControl, CPoint pt, BOOL bSelected, BOOL bPopuped,
                                        BOOL bEnabled, BOOL bVertical)
{
    // The style's glyph is used for the horizontal case alone; a vertical arrow is drawn by the
    // base class.
    if (bVertical) {
        CXTPPaintManager::DrawDropDownArrow(pDC, pControl, pt, bSelected, bPopuped, bEnabled, bVertical);
        return;
    }
    CXTPResourceImage* pImage = LoadStyleImage(L"TOOLBARBUTTONDROPDOWNGLYPH");
    if (pDC == nullptr || pImage == nullptr)
        return;
    // A box of 5 by 4 pixels around the point at scale 1: for (50, 10) it covers x 48 to 53 and y
    // 8 to 12.
    const CRect rc(pt.x - ScaleX(2), pt.y - ScaleY(2), pt.x + ScaleX(3), pt.y + ScaleY(2));
    // Disabled takes cell 3 whatever the selection. The open state does not affect the arrow, and
    // cell 2 is not chosen here.
    const int nCell = bEnabled ? (bSelected ? 1 : 0) : 3;
    DrawGlass(pImage, pDC, rc, pImage->GetSource(nCell, 4), CRect(0, 0, 0, 0),
              IsGlassPart(pControl != nullptr ? pControl->GetParent() : nullptr, rc));
}
