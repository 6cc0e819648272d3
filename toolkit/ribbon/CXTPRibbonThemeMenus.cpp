/*
 * Paints the popup-menu, key-tip and status-bar parts of the ribbon theme from named images of the
 * loaded style. A painter fetches its image with LoadStyleImage, takes one cell of it through
 * GetSource, and either stretches the cell with fixed margins or draws it at its DPI-scaled size.
 * Without the style image the resize gripper and check mark are handed to CXTPResourceTheme, as is
 * the key tip when no style is loaded; other parts are skipped or drawn more plainly. Key tips and
 * popup bars share one routine that cuts the window corners. The status-bar switch painter must
 * run once without a device context, because that pass stores the widths the painting pass reads.
 */
#include "toolkit/ribbon/CXTPRibbonTheme.h"

#include <algorithm>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPStatusBar.h"
#include "toolkit/commandbars/CXTPStatusBarPaintManager.h"
#include "toolkit/commandbars/CXTPStatusBarPane.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPResourceImage.h"
#include "toolkit/foundation/CXTPResourceImages.h"

namespace {
constexpr COLORREF kTransparent = RGB(255, 0, 255);
// RGB() leaves the top byte zero, so a value with all bits set cannot be a real colour. It marks a
// colour the style does not define and has to be tested for before a fill.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);
// The light line beside the icon column and the line under a label row.
constexpr COLORREF kGripperLight = RGB(245, 245, 245);
constexpr COLORREF kLabelLine = RGB(197, 197, 197);
// Bar type and position of a status-bar switch face: a toolbar at the bottom.
constexpr int kBarTypeToolBar = 1;
constexpr int kBarPositionBottom = 1;
// Resize kind of a popup that only grows downwards.
constexpr int kResizeHeightOnly = 2;
// Selection values of a split item: by keyboard, and its item part under the mouse.
constexpr int kSelectedKeyboard = 2;
constexpr int kSelectedKeyboardAlt = 3;
constexpr int kSelectedItemPart = 4;

// The cell at its own size, scaled from 96 DPI.
CSize NaturalSize(const CRect& rcSrc)
{
    // Width and height are scaled separately: at 144 DPI a cell of 10 by 8 gives 15 by 12.
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    return CSize(pDpi->ScaleX(rcSrc.Width()), pDpi->ScaleY(rcSrc.Height()));
}

// A cell at its own size with its top-left corner at pt, magenta transparent.
void DrawNatural(CDC* pDC, CXTPResourceImage* pImage, const CRect& rcSrc, CPoint pt)
{
    // The zero margins keep no edge at a fixed width, so the cell is scaled as one piece to the
    // size NaturalSize gives.
    pImage->DrawImageTransparent(pDC, CRect(pt, NaturalSize(rcSrc)), rcSrc, CRect(0, 0, 0, 0), kTransparent);
}

// A cell at its own size centred in rc.
void DrawCentred(CDC* pDC, CXTPResourceImage* pImage, const CRect& rcSrc, const CRect& rc)
{
    const CSize sz = NaturalSize(rcSrc);
    const CPoint ptCentre = rc.CenterPoint();
    // The halves are whole-number divisions, so an odd pixel is not shared out. In a rectangle
    // from 0 to 20, a cell 13 wide starts at 10 - 6 = 4 and leaves 3 pixels on the right.
    DrawNatural(pDC, pImage, rcSrc, CPoint(ptCentre.x - sz.cx / 2, ptCentre.y - sz.cy / 2));
}
} // namespace

// Stretches the face over rc with one-pixel edges and then puts the grip on it at its own size, in
// that order because the face covers the whole rectangle. A height-only popup gets its grip
// centred on the bottom edge, other kinds get it in the bottom-right corner. If the grip image is
// missing, the bare face remains.
void CXTPRibbonTheme::DrawResizeGripper(CDC* pDC, CRect rc, int nKind)
{
    CXTPResourceImage* pFace = LoadStyleImage(L"POPUPBARRESIZEGRIPPERFACE");
    if (pFace == nullptr) {
        CXTPResourceTheme::DrawResizeGripper(pDC, rc, nKind);
        return;
    }
    if (pDC == nullptr)
        return;
    pFace->DrawImageTransparent(pDC, rc, pFace->GetSource(0, 1), CRect(1, 1, 1, 1), kTransparent);
    if (nKind == kResizeHeightOnly) {
        if (CXTPResourceImage* pGrip = LoadStyleImage(L"POPUPBARRESIZEGRIPPERHEIGHT")) {
            const CRect rcSrc = pGrip->GetSource(0, 1);
            const CSize sz = NaturalSize(rcSrc);
            DrawNatural(pDC, pGrip, rcSrc, CPoint(rc.CenterPoint().x - sz.cx / 2, rc.bottom - sz.cy));
        }
    } else if (CXTPResourceImage* pGrip = LoadStyleImage(L"POPUPBARRESIZEGRIPPERWIDTH")) {
        const CRect rcSrc = pGrip->GetSource(0, 1);
        const CSize sz = NaturalSize(rcSrc);
        DrawNatural(pDC, pGrip, rcSrc, CPoint(rc.right - sz.cx, rc.bottom - sz.cy));
    }
}

// Fills the joint and its two edge lines. With x = 0 and cx = 20 the gradient rectangle spans
// columns 1 to 19, the shadow line goes over column 19 and the light line into column 20. Column 0
// stays as it was, and the painting reaches one pixel past cx, so the caller has to allow for that
// column.
void CXTPRibbonTheme::FillPopupJoint(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded)
{
    // The style's own colours, so this needs no loaded style.
    if (pDC == nullptr || cx <= 0 || cy <= 0)
        return;
    DAVGetDrawHelpers()->FillColorGradient(pDC, CRect(x + 1, y, x + cx, y + cy),
                                           bExpanded ? m_clrMenuExpandedGripper : m_clrMenuGripper, TRUE);
    // Drawn after the gradient because it replaces the gradient's last column; with no shadow
    // colour that column keeps the gradient.
    if (m_clrMenuGripperShadow != kNone)
        pDC->FillSolidRect(x + cx - 1, y, 1, cy, m_clrMenuGripperShadow);
    pDC->FillSolidRect(x + cx, y, 1, cy, kGripperLight);
}

// Does one of two jobs. With bSkip set it rounds the tip's window and paints nothing, so pDC is
// not used. Otherwise it paints the background, then the frame, then the window's own text over
// both.
void CXTPRibbonTheme::DrawKeyTip(CDC* pDC, CWnd* pTip, BOOL bSkip)
{
    if (bSkip) {
        SetRoundedWindowRegion(pTip);
        return;
    }
    CXTPResourceImages* pImages = DAVGetResourceImages();
    // Without a style the plain tip still shows its letters.
    if (!pImages->IsValid()) {
        CXTPResourceTheme::DrawKeyTip(pDC, pTip, bSkip);
        return;
    }
    if (pDC == nullptr || pTip == nullptr || pTip->GetSafeHwnd() == nullptr)
        return;
    CRect rc = CXTPClientRect(pTip);
    CXTPFontDC font(pDC, GetRegularFont());
    const COLORREF clrLight = pImages->GetImageColor(L"Window", L"TooltipLight");
    const COLORREF clrDark = pImages->GetImageColor(L"Window", L"TooltipDark");
    // Both ends are needed for a gradient, so a style that defines just one of the two colours
    // gets no background here.
    if (clrLight != kNone && clrDark != kNone)
        DAVGetDrawHelpers()->GradientFill(pDC, &rc, clrLight, clrDark, FALSE);
    if (CXTPResourceImage* pFrame = pImages->LoadImage(L"TOOLTIPFRAME")) {
        pFrame->DrawImageTransparent(pDC, rc, pFrame->GetSource(0, 1), CRect(3, 3, 3, 3), kTransparent);
    } else {
        // Stands in for a missing frame image. The same colour for both sides of Draw3dRect gives
        // a flat outline instead of a raised one.
        const COLORREF clrBorder = pImages->GetImageColor(L"Window", L"TooltipBorder");
        if (clrBorder != kNone)
            pDC->Draw3dRect(&rc, clrBorder, clrBorder);
    }
    CString strText;
    pTip->GetWindowText(strText);
    // The old background mode and text colour are kept and put back below, because the device
    // context belongs to the caller.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOldText = pDC->SetTextColor(GetColor(pTip->IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    pDC->DrawText(strText, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkMode(nOldMode);
}

// Draws one of four cells, centred at its own size. bSelected has no influence on the style's
// mark; it matters just for the base class drawing.
void CXTPRibbonTheme::DrawCheckMark(CDC* pDC, CRect rc, BOOL bRadio, BOOL bEnabled, BOOL bSelected)
{
    CXTPResourceImage* pImage = LoadStyleImage(L"MENUCHECKEDITEMMARK");
    // Without the style's mark the glyph mark keeps the state visible.
    if (pImage == nullptr) {
        CXTPResourceTheme::DrawCheckMark(pDC, rc, bRadio, bEnabled, bSelected);
        return;
    }
    if (pDC == nullptr)
        return;
    // The radio flag adds 2 and the disabled state adds 1: an enabled check is cell 0, a disabled
    // check 1, an enabled radio mark 2 and a disabled one 3.
    const int nCell = (bRadio ? 2 : 0) + (bEnabled ? 0 : 1);
    DrawCentred(pDC, pImage, pImage->GetSource(nCell, 4), rc);
}

// Paints a split menu item as two faces that meet m_nSplitButtonPopupWidth pixels left of the
// right edge. The item face needs an enabled control taller than 33 pixels at 96 DPI; the
// drop-down face has neither condition.
void CXTPRibbonTheme::DrawPopupSplitDivider(CDC* pDC, CXTPControl* pControl)
{
    if (pDC == nullptr || pControl == nullptr)
        return;
    const CRect rc = pControl->GetRect();
    const int cxDropDown = m_nSplitButtonPopupWidth;
    const BOOL bEnabled = pControl->GetEnabled() != 0;
    const int nSelected = pControl->GetSelected();
    const BOOL bPopuped = pControl->GetPopuped();
    if (rc.Height() > DAVGetDpiHelper()->ScaleY(33) && bEnabled) {
        if (CXTPResourceImage* pItem = LoadStyleImage(L"MENUSPLITITEM")) {
            const BOOL bKeyboard = nSelected == kSelectedKeyboard || nSelected == kSelectedKeyboardAlt;
            // Cell 0 is the unselected face. Cell 2 is for the mouse on the item part, or a
            // keyboard selection while the popup is closed. Other selections take cell 1: value 2
            // gives cell 2 with the popup closed but cell 1 once it is open.
            const int nCell = !nSelected ? 0 : nSelected == kSelectedItemPart || (bKeyboard && !bPopuped) ? 2 : 1;
            pItem->DrawImageTransparent(pDC, CRect(rc.left, rc.top, rc.right - cxDropDown, rc.bottom),
                                        pItem->GetSource(nCell, 3), CRect(2, 2, 2, 2), kTransparent);
        }
    }
    if (CXTPResourceImage* pDropDown = LoadStyleImage(L"MENUSPLITDROPDOWN")) {
        // A disabled control shows the unselected cell even when it is selected or its popup is
        // open.
        const int nCell = !nSelected || !bEnabled ? 0 : bPopuped ? 2 : 1;
        pDropDown->DrawImageTransparent(pDC, CRect(rc.right - cxDropDown, rc.top, rc.right, rc.bottom),
                                        pDropDown->GetSource(nCell, 3), CRect(2, 2, 2, 2), kTransparent);
    }
}

// Draws the submenu glyph, centred in height, from cell 0 for an enabled control and cell 1 for a
// disabled one. Its left edge is 14 scaled pixels from the right edge whatever the glyph's width,
// so with rc.right = 200 at 96 DPI it starts at 186.
void CXTPRibbonTheme::DrawPopupArrow(CDC* pDC, CXTPControl* pControl)
{
    CXTPResourceImage* pImage = LoadStyleImage(L"MENUPOPUPGLYPH");
    if (pDC == nullptr || pControl == nullptr || pImage == nullptr)
        return;
    const CRect rc = pControl->GetRect();
    const CRect rcSrc = pImage->GetSource(pControl->GetEnabled() ? 0 : 1, 2);
    const CSize sz = NaturalSize(rcSrc);
    DrawNatural(pDC, pImage, rcSrc,
                CPoint(rc.right - DAVGetDpiHelper()->ScaleX(14), rc.top + (rc.Height() - sz.cy) / 2));
}

void CXTPRibbonTheme::FillPopupLabelEntry(CDC* pDC, CRect rc)
{
    if (pDC == nullptr || rc.IsRectEmpty())
        return;
    pDC->FillSolidRect(&rc, GetColor(56));
    // The line takes the last pixel row of the filled rectangle, so it has to follow the fill.
    pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, kLabelLine);
}

void CXTPRibbonTheme::SetCommandBarRegion(CXTPCommandBar* pBar)
{
    // Bars in other positions keep the region they have.
    if (pBar != nullptr && pBar->GetPosition() == CXTPCommandBar::xtpBarPopup)
        SetRoundedWindowRegion(pBar);
}

// Cuts the four corners out of the window's shape. A window region is measured from the window's
// own top-left corner, so just the width and height of the screen rectangle are used. The shape is
// fixed for the size read here, so the method must be called again after the window is resized.
void CXTPRibbonTheme::SetRoundedWindowRegion(CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return;
    CRect rcWindow;
    ::GetWindowRect(pWnd->m_hWnd, &rcWindow);
    const int cx = rcWindow.Width();
    const int cy = rcWindow.Height();
    if (cx <= 0 || cy <= 0)
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int dx = pDpi->ScaleX(1);
    const int dy = pDpi->ScaleY(1);
    // The window less its corner pixels, as three bands.
    struct
    {
        // The header and the rectangles must follow each other directly, because the block is
        // passed to ExtCreateRegion as an RGNDATA, whose buffer starts right after its header.
        RGNDATAHEADER rdh;
        RECT rects[3];
    } data = {};
    data.rdh.dwSize = sizeof(RGNDATAHEADER);
    data.rdh.iType = RDH_RECTANGLES;
    data.rdh.nCount = 3;
    data.rdh.rcBound = {0, 0, cx, cy};
    // For a window of 100 by 40 at 96 DPI the bands are (1,0)-(99,1), (0,1)-(100,39) and
    // (1,39)-(99,40), which leaves out one pixel in each corner.
    data.rects[0] = {dx, 0, cx - dx, dy};
    data.rects[1] = {0, dy, cx, cy - dy};
    data.rects[2] = {dx, cy - dy, cx - dx, cy};
    HRGN hRegion = ::ExtCreateRegion(nullptr, sizeof(data), reinterpret_cast<const RGNDATA*>(&data));
    // FALSE asks for no redraw when the shape changes, so repainting is left to the caller.
    if (hRegion != nullptr && ::SetWindowRgn(pWnd->m_hWnd, hRegion, FALSE) == 0)
        ::DeleteObject(hRegion); // the window owns it only when it was taken
}

// Splits the bar into a light part on the left, a divider and a dark part that runs to the right
// edge. The split lies before the first visible pane after m_nLightPartIndex. Without the light
// image nothing is painted, not even the dark part.
void CXTPRibbonTheme::FillStatusBar(CDC* pDC, CXTPStatusBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    CRect rc;
    ::GetClientRect(pBar->m_hWnd, &rc);
    // The light width used when no visible pane is found below: the client width less two window
    // borders and the width of a scroll bar.
    int d = rc.Width() - 2 * ::GetSystemMetrics(SM_CXBORDER) - ::GetSystemMetrics(SM_CXVSCROLL);
    int nCount = pBar->GetPaneCount();
    if (nCount > 0) {
        // With 5 panes and a light index of 1 the search starts at pane 2. An index of 10 is cut
        // to the last pane, 4, and a negative start is raised to 0 by the loop.
        int nStart = std::min(nCount - 1, pBar->m_nLightPartIndex + 1);
        for (int i = std::max(nStart, 0); i < nCount; i++) {
            CXTPStatusBarPane* pPane = pBar->GetPane(i);
            if (pPane->IsVisible()) {
                // A pane starting at 300 gives 297, and the light rectangle, which takes off 3
                // more, ends at 294.
                d = pPane->m_rcPane.left - 3;
                break;
            }
        }
    }
    CXTPResourceImage* pLight = LoadStyleImage(L"STATUSBARLIGHT");
    if (pLight == nullptr)
        return;
    CRect rcLight(rc.left, rc.top, rc.left + d - 3, rc.bottom);
    pLight->DrawImageNineGrid(pDC, rcLight, pLight->GetSource(0, 1), CRect(0, 0, 0, 0));
    // x holds the right end of what has been painted so far, so without a divider image the dark
    // part joins the light part directly.
    int x = rcLight.right;
    if (CXTPResourceImage* pDivider = LoadStyleImage(L"STATUSBARDEVIDER")) {
        CRect rcDivider(x, rc.top, x + DAVGetDpiHelper()->ScaleX(pDivider->GetWidth()), rc.bottom);
        pDivider->DrawImageNineGrid(pDC, rcDivider, pDivider->GetSource(0, 1), CRect(0, 0, 0, 0));
        x = rcDivider.right;
    }
    if (CXTPResourceImage* pDark = LoadStyleImage(L"STATUSBARDARK"))
        pDark->DrawImageNineGrid(pDC, CRect(x, rc.top, rc.right, rc.bottom), pDark->GetSource(0, 1), CRect(0, 0, 0, 0));
}

void CXTPRibbonTheme::DrawStatusBarGripper(CDC* pDC, CRect rcClient)
{
    CXTPResourceImage* pImage = LoadStyleImage(L"STATUSBARGRIPPER");
    if (pDC == nullptr || pImage == nullptr)
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    int cx = pDpi->ScaleX(pImage->GetWidth());
    int cy = pDpi->ScaleY(pImage->GetHeight());
    // The gripper touches the right edge but stays 4 scaled pixels above the bottom. In a client
    // area of 400 by 24 at 96 DPI, an image of 12 by 12 covers (388,8)-(400,20).
    int nBottom = rcClient.bottom - pDpi->ScaleY(4);
    pImage->DrawImageTransparent(pDC, CRect(rcClient.right - cx, nBottom - cy, rcClient.right, nBottom),
                                 pImage->GetSource(0, 1), CRect(0, 0, 0, 0), kTransparent);
}

// Draws the separator inside the pane's right edge, for panes before the light index. rc is also a
// result: for these panes it is narrowed to the two-pixel strip even if there is no image or
// device context, and for others it is left alone.
void CXTPRibbonTheme::DrawStatusBarPaneBorder(CDC* pDC, CRect& rc, CXTPStatusBarPane* pPane)
{
    CXTPStatusBar* pBar = pPane != nullptr ? pPane->GetStatusBar() : nullptr;
    if (pBar == nullptr || pPane->GetIndex() >= pBar->m_nLightPartIndex)
        return;
    rc.SetRect(rc.right - 2, rc.top - 2, rc.right, rc.bottom);
    CXTPResourceImage* pImage = LoadStyleImage(L"STATUSBARSEPARATOR");
    if (pDC != nullptr && pImage != nullptr)
        pImage->DrawImageNineGrid(pDC, rc, pImage->GetSource(0, 1), CRect(0, 2, 0, 2));
}

// The counterpart of DrawStatusBarPaneBorder: the strip lies just outside the pane's left edge,
// and the pane at the light index is included. With a light index of 2, panes 0 to 2 get this
// strip while panes 0 and 1 get the border. rc is changed in the same way.
void CXTPRibbonTheme::DrawStatusBarPaneSeparator(CDC* pDC, CRect& rc, CXTPStatusBarPane* pPane)
{
    CXTPStatusBar* pBar = pPane != nullptr ? pPane->GetStatusBar() : nullptr;
    if (pBar == nullptr || pPane->GetIndex() > pBar->m_nLightPartIndex)
        return;
    rc.SetRect(rc.left - 2, rc.top - 2, rc.left, rc.bottom);
    CXTPResourceImage* pImage = LoadStyleImage(L"STATUSBARSEPARATOR");
    if (pDC != nullptr && pImage != nullptr)
        pImage->DrawImageNineGrid(pDC, rc, pImage->GetSource(0, 1), CRect(0, 2, 0, 2));
}

// Measures when pDC is null and paints otherwise. Measuring writes nWidth into the switches and
// returns their sum; painting lays them out from those stored widths and returns 0, so it must
// come second.
int CXTPRibbonTheme::DrawStatusBarSwitchPane(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane)
{
    if (pPane == nullptr)
        return 0;
    int nCount = pPane->GetSwitchCount();
    if (pDC == nullptr) {
        // The end switches are one pixel wider for the rounded ends.
        int cxTotal = 0;
        for (int i = 0; i < nCount; i++) {
            CXTPStatusBarPane::SWITCH* pSwitch = pPane->GetSwitchAt(i);
            // Four switches give 19 + 18 + 18 + 19 = 74. A single switch is both first and last
            // and is 19 wide.
            pSwitch->nWidth = i == 0 || i == nCount - 1 ? 19 : 18;
            cxTotal += pSwitch->nWidth;
        }
        return cxTotal;
    }
    CXTPStatusBar* pBar = pPane->GetStatusBar();
    CXTPImageManager* pIcons = pBar != nullptr ? pBar->GetImageManager() : nullptr;
    BOOL bRtl = pBar != nullptr && pBar->GetSafeHwnd() != nullptr &&
                (::GetWindowLongW(pBar->m_hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    CXTPResourceImage* pImage = LoadStyleImage(L"STATUSBARSWITCHES");
    int x = rc.left;
    for (int i = 0; i < nCount; i++) {
        CXTPStatusBarPane::SWITCH* pSwitch = pPane->GetSwitchAt(i);
        CRect rcSwitch(x, rc.top, x + pSwitch->nWidth, rc.bottom);
        x = rcSwitch.right;
        // A switch is active when it is enabled itself and its pane does not have the disabled
        // style.
        BOOL bActive = (pPane->GetStyle() & SBPS_DISABLED) == 0 && pSwitch->bEnabled;
        if (pImage != nullptr) {
            // The tests run from strongest to weakest: an inactive switch ignores its other flags,
            // pressed wins over checked, and hot just picks between the two faces of a checked or
            // an unchecked switch.
            int nRow = !bActive            ? 5
                       : pSwitch->bPressed ? 2
                       : pSwitch->bChecked ? (pSwitch->bHot ? 4 : 3)
                                           : (pSwitch->bHot ? 1 : 0);
            // The column gives the shape of the ends: 0 for the first switch, 1 for those between,
            // 2 for the last, and 3 for one that stands alone.
            int nColumn = nCount == 1 ? 3 : i == 0 ? 0 : i == nCount - 1 ? 2 : 1;
            if (bRtl)
                nColumn = 3 - nColumn;
            CRect rcRow = pImage->GetSource(nRow, 6);
            int cxCell = rcRow.Width() / 4;
            CRect rcSrc(rcRow.left + nColumn * cxCell, rcRow.top, rcRow.left + (nColumn + 1) * cxCell, rcRow.bottom);
            pImage->EnableMirror(bRtl);
            pImage->DrawImageTransparent(pDC, rcSwitch, rcSrc, CRect(2, 2, 2, 2), kTransparent);
        } else if (bActive && (pSwitch->bHot || pSwitch->bChecked || pSwitch->bPressed)) {
            // Without the style image a face appears just for an active switch that is hot,
            // checked or pressed; an idle one shows its icon alone.
            DrawRectangle(pDC, rcSwitch, pSwitch->bHot, pSwitch->bPressed, TRUE, pSwitch->bChecked, FALSE,
                          kBarTypeToolBar, kBarPositionBottom);
        }
        // The icon goes last, since the face covers the whole switch.
        CXTPStatusBarPaintManager::DrawSwitchIcon(pDC, rcSwitch, pIcons, pSwitch->nID, bActive, pSwitch->bChecked);
    }
    return 0;
}
