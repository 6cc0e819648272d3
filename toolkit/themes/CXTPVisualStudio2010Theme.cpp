// The Visual Studio 2010 theme: fixed colours, bar backgrounds, hot items,
// popup separators and margins.
#include "toolkit/themes/CXTPVisualStudio2010Theme.h"

#include <algorithm>
#include <iterator>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPDockBar.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPShadowManager.h"
#include "toolkit/foundation/CXTPSystemVersion.h"
#include "toolkit/themes/CXTPStatusBarThemeVisualStudio2010.h"
#include "toolkit/themes/CXTPVisualStudio2008Theme.h"
#include "toolkit/themes/DAVThemeHelpers.h"

// The runtime class names the Office 2003 theme as its base, so IsKindOf tests for that theme also
// succeed here, while tests for the Visual Studio 2008 theme fail even though its static frame
// helper is used below.
IMPLEMENT_DYNAMIC(CXTPVisualStudio2010Theme, CXTPCommandBarsOffice2003Theme)

using namespace DAVThemeHelpers;

namespace {

// Both conditions must hold: a bar of popup type at any other position does not count and takes
// the base drawing.
BOOL IsPopupItem(int nBarType, int nBarPosition)
{
    return nBarType == CXTPCommandBar::xtpBarTypePopup && nBarPosition == CXTPCommandBar::xtpBarPopup;
}

// A range test, so it depends on the docked positions being numbered without gaps from xtpBarTop
// to xtpBarRight.
BOOL IsDocked(int nPosition)
{
    return nPosition >= CXTPCommandBar::xtpBarTop && nPosition <= CXTPCommandBar::xtpBarRight;
}

// A dock bar whose style has any of the bits 0x4100 (the right-hand one).
BOOL IsRightDockBar(HWND hWnd)
{
    // FromHandlePermanent finds only windows that already have a lasting wrapper object and
    // creates no temporary one. A parent without such a wrapper gives null and counts as not being
    // the right-hand dock bar.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr || !pWnd->IsKindOf(RUNTIME_CLASS(CXTPDockBar)))
        return FALSE;
    return (static_cast<CXTPDockBar*>(pWnd)->GetBarStyle() & 0x4100) != 0;
}

} // namespace

CXTPVisualStudio2010Theme::CXTPVisualStudio2010Theme()
{
    // Swaps a painter the base has already installed: the old one is deleted before its pointer is
    // overwritten, or it would leak. If the base left the pointer null, it stays null and no
    // painter is created here.
    if (m_pStatusBarPaintManager != nullptr) {
        DeletePainter(xtpPainterStatusBar, m_pStatusBarPaintManager);
        m_pStatusBarPaintManager = new CXTPStatusBarThemeVisualStudio2010(this);
    }
    // DrawCommandBarSeparator adds this padding too, so changing it also moves the left end of
    // popup separators.
    m_nPopupBarTextPadding = ScaleX(10);
    // Popups cast shadows even when the system's menu shadows are off.
    if (m_pShadowManager != nullptr)
        m_pShadowManager->SetFlags(CXTPShadowManager::xtpShadowAlwaysShow);
    m_bFlatGripper = TRUE;
    m_bPlainSeparators = TRUE;
    m_bThemedStatusBar = TRUE;
    m_nSeparatorMargin = ScaleX(2);
}

int CXTPVisualStudio2010Theme::GetThemeFamily()
{
    // The same number as the id under which DAVRegisterThemeClasses registers this theme.
    return 9;
}

// Virtual, so a derived theme can choose the other colour set; RefreshMetrics asks again on each
// refresh and keeps the answer in m_bLunaTheme.
BOOL CXTPVisualStudio2010Theme::IsVistaOrGreater() const
{
    return DAVGetSystemVersion()->IsWinVistaOrGreater();
}

// ---- metrics -----------------------------------------------------------------------

void CXTPVisualStudio2010Theme::RefreshMetrics()
{
    // The base runs first so that the values below win over whatever it sets.
    CXTPCommandBarsOffice2003Theme::RefreshMetrics();

    m_clrCommandBar.SetStandardValue(RGB(188, 199, 216));
    m_clrDockBar.SetStandardValue(RGB(156, 170, 193));
    // Not a fixed colour like its neighbours: it is read from the colour manager's second gradient
    // at each refresh.
    m_arrColors[55].SetStandardValue(DAVGetColorManager()->m_arrGradients[1].clrSecond);
    m_clrToolbarShadow.SetStandardValue(RGB(201, 210, 225));
    m_clrFloatingCaption.SetStandardValue(RGB(72, 92, 127));
    m_clrPopupControl.SetStandardValue(RGB(233, 236, 238));
    m_clrToolbarExpand.SetStandardValue(RGB(213, 220, 232));
    m_clrMenuExpandedGripper.SetStandardValue(RGB(203, 221, 246), RGB(121, 161, 220));
    m_clrPopupExpand.SetStandardValue(RGB(227, 239, 254), RGB(129, 169, 226));
    if (m_pShadowManager != nullptr)
        m_pShadowManager->SetShadowColor(RGB(0, 0, 0));
    m_clrTearOffGripper.SetStandardValue(RGB(169, 199, 240));
    m_grcDisabledIcon.SetStandardValue(RGB(221, 227, 235), RGB(95, 100, 108));
    m_arrColors[53].SetStandardValue(RGB(133, 145, 162));
    m_arrColors[51].SetStandardValue(RGB(156, 170, 193));
    m_arrColors[52].SetStandardValue(RGB(96, 114, 140));
    m_arrColors[12].SetStandardValue(RGB(47, 65, 95));
    m_arrColors[56].SetStandardValue(RGB(233, 236, 238));

    // Parallel arrays: entry i of clrValues goes to the index at entry i of nIndices, and the
    // count is taken from nIndices, so both must keep the same length and order. For example, the
    // sixth pair gives index 31 RGB(255, 243, 206), the flat hot fill in DrawRectangle, and the
    // seventh gives index 32 RGB(231, 195, 99), its frame.
    const int nIndices[] = {38, 39, 40, 41, 43, 31, 32, 50, 37, 33, 36, 30, 47};
    const COLORREF clrValues[] = {RGB(97, 115, 140),  RGB(133, 145, 162), RGB(128, 128, 128), RGB(221, 226, 232),
                                  RGB(155, 167, 183), RGB(255, 243, 206), RGB(231, 195, 99),  RGB(229, 195, 101),
                                  RGB(229, 195, 101), RGB(255, 235, 165), RGB(255, 239, 189), RGB(188, 199, 216),
                                  RGB(0, 0, 0)};
    SetColors(static_cast<int>(std::size(nIndices)), nIndices, clrValues);
    for (int n : {58, 60, 35})
        m_arrColors[n].SetStandardValue(RGB(128, 128, 128));
    // Reads the caption colour assigned above, so it must stay after that assignment.
    m_arrColors[61].SetStandardValue(m_clrFloatingCaption);
    m_clrMenuGripper.SetStandardValue(RGB(233, 236, 238));
    m_grcChecked.SetStandardValue(RGB(255, 251, 241), RGB(255, 238, 190));
    m_grcPressed.SetStandardValue(RGB(255, 232, 166));
    // DrawRectangle uses this pair only while m_bLunaTheme is set; otherwise it fills hot items
    // with the single colour of index 31.
    m_grcHot.SetStandardValue(RGB(255, 252, 242), RGB(255, 236, 181));
    m_arrColors[46].SetStandardValue(RGB(28, 42, 63));
    m_clrPopupSeparator.SetStandardValue(RGB(190, 195, 203));

    // Despite its name, the flag holds the Vista-or-later answer in this theme. It is set after
    // the base refresh so that this value stands, and the painting methods read it to choose
    // between gradients and flat fills.
    m_bLunaTheme = IsVistaOrGreater();
    // A second pass that replaces some of the values above, so it has to follow them. The dock
    // colour, for instance, goes from RGB(156, 170, 193) to RGB(173, 186, 206), while index 51,
    // the flat menu bar fill, keeps the first of these.
    if (!m_bLunaTheme) {
        m_clrDockBar.SetStandardValue(RGB(173, 186, 206));
        m_clrCommandBar.SetStandardValue(RGB(189, 199, 222));
        m_clrToolbarShadow.SetStandardValue(RGB(206, 211, 231));
        m_arrColors[41].SetStandardValue(RGB(239, 239, 239));
        m_arrColors[43].SetStandardValue(RGB(156, 166, 181));
        m_arrColors[38].SetStandardValue(RGB(99, 113, 140));
        m_arrColors[39].SetStandardValue(RGB(132, 146, 165));
        m_arrColors[46].SetStandardValue(RGB(24, 40, 57));
        m_clrPopupSeparator.SetStandardValue(RGB(189, 195, 206));
    }
    // Runs after both colour passes, so any theme colour it reads is already final.
    CreatePopupExpandImage();
}

CRect CXTPVisualStudio2010Theme::GetScaledDefaultMargins(CXTPCommandBar* pBar)
{
    if (IsPopupType(pBar) && pBar->GetPosition() == CXTPCommandBar::xtpBarPopup)
        return CRect(ScaleX(3), ScaleY(3), ScaleX(3), ScaleY(3));
    return CXTPCommandBarsOffice2003Theme::GetScaledDefaultMargins(pBar);
}

// ---- bar backgrounds ---------------------------------------------------------------

void CXTPVisualStudio2010Theme::FillBarBackground(CDC* pDC, CXTPCommandBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr)
        return;
    const CRect rc = CXTPClientRect(pBar);
    if (rc.IsRectEmpty())
        return;
    const int nPosition = pBar->GetPosition();
    const BOOL bVertical = IsVerticalPosition(nPosition);
    // Every menu bar that is not floating is finished in this branch; a floating one goes on to
    // the tests below.
    if (pBar->GetType() == CXTPCommandBar::xtpBarTypeMenuBar && nPosition != CXTPCommandBar::xtpBarFloating) {
        // Before Vista the menu bar keeps the fixed dock colour.
        if (m_bLunaTheme)
            DAVGetDrawHelpers()->GradientFill(pDC, &rc, RGB(200, 209, 224), RGB(174, 185, 205), bVertical);
        else
            pDC->FillSolidRect(&rc, GetColor(51));
        return;
    }
    if (pBar->GetType() != CXTPCommandBar::xtpBarTypePopup && IsDocked(nPosition)) {
        FillDockedToolBar(pDC, pBar, rc, bVertical);
        return;
    }
    CXTPCommandBarsOffice2003Theme::FillBarBackground(pDC, pBar);
}

// A solid body in a rounded frame over the dock behind the bar.
void CXTPVisualStudio2010Theme::FillDockedToolBar(CDC* pDC, CXTPCommandBar* pBar, const CRect& rc, BOOL bVertical)
{
    // A first coat over the whole rectangle, which remains visible around the body if the bar has
    // no parent window.
    pDC->FillSolidRect(&rc, GetColor(COLOR_BTNFACE));
    HWND hParent = ::GetParent(pBar->GetSafeHwnd());
    if (hParent != nullptr) {
        // The flat colour needs both a vertical bar and a parent dock bar with one of the style
        // bits. Any other parent, including one that is not a CXTPDockBar, gets the gradient.
        if (bVertical && IsRightDockBar(hParent))
            pDC->FillSolidRect(&rc, m_clrDockBar.clrSecond);
        else
            DrawDockGradient(pDC, pBar, rc);
    }
    // Only the left and top edges move in, leaving a strip of dock there while the right and
    // bottom stay flush. A horizontal bar of 100 by 26 at the origin gets a body from (2, 1) to
    // (100, 26), which is 98 by 25.
    CRect rcBody = rc;
    if (bVertical) {
        rcBody.top += 2;
        rcBody.left += 1;
    } else {
        rcBody.top += 1;
        rcBody.left += 2;
    }
    // The fills below subtract 2 from the width and height, so a smaller body would give them
    // negative sizes.
    if (rcBody.Width() < 2 || rcBody.Height() < 2)
        return;
    const COLORREF clrBody = m_clrCommandBar.clrSecond;
    // Three fills cover the body except its four corner pixels, where the dock stays visible for
    // the rounded frame to blend into. With the 98 by 25 body at (2, 1), the top row is 96 pixels
    // wide from x = 3, the middle covers rows 2 to 24 at full width, and row 25 is again 96 wide.
    // The frame goes on last, over the body's edge.
    pDC->FillSolidRect(rcBody.left + 1, rcBody.top, rcBody.Width() - 2, 1, clrBody);
    pDC->FillSolidRect(rcBody.left, rcBody.top + 1, rcBody.Width(), rcBody.Height() - 2, clrBody);
    pDC->FillSolidRect(rcBody.left + 1, rcBody.bottom - 1, rcBody.Width() - 2, 1, clrBody);
    CXTPVisualStudio2008Theme::DrawRoundedFrame(pDC, rcBody, m_clrToolbarShadow);
}

// ---- control backgrounds and separators --------------------------------------------

void CXTPVisualStudio2010Theme::DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                              BOOL bChecked, BOOL bPopuped, int nBarType, int nBarPosition)
{
    if (pDC == nullptr || rc.IsRectEmpty())
        return;
    CXTPDrawHelpers* pHelpers = DAVGetDrawHelpers();
    // bEnabled is not tested, so a selected but disabled popup item is highlighted too. Checked or
    // pressed items go to the base.
    if (IsPopupItem(nBarType, nBarPosition) && bSelected && !bChecked && !bPressed) {
        const CRect rcFill(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1);
        if (m_bLunaTheme)
            pHelpers->FillColorGradient(pDC, rcFill, m_grcHot, FALSE);
        else
            pDC->FillSolidRect(&rcFill, GetColor(31));
        CXTPVisualStudio2008Theme::DrawRoundedFrame(pDC, rc, GetColor(32));
        return;
    }
    // Unlike popup items, a menu bar item must be enabled, and one whose popup is open is left to
    // the base.
    if (nBarType == CXTPCommandBar::xtpBarTypeMenuBar && bSelected && bEnabled && !bPressed && !bChecked && !bPopuped) {
        CXTPVisualStudio2008Theme::DrawRoundedFrame(pDC, rc, GetColor(32));
        const CRect rcFill(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1);
        // The frame is already drawn here, so the fill must keep off the corner pixels of its own
        // rectangle. The exclusion alters the DC's clipping, and restoring the saved state keeps
        // it from affecting later drawing. The popup branch needs none of this because it draws
        // its frame last.
        const int nSaved = pDC->SaveDC();
        ExcludeCornerPixels(pDC, rcFill);
        if (m_bLunaTheme)
            pHelpers->FillColorGradient(pDC, rcFill, m_grcHot, FALSE);
        else
            pDC->FillSolidRect(&rcFill, GetColor(31));
        pDC->RestoreDC(nSaved);
        return;
    }
    CXTPCommandBarsOffice2003Theme::DrawRectangle(pDC, rc, bSelected, bPressed, bEnabled, bChecked, bPopuped, nBarType,
                                                  nBarPosition);
}

CSize CXTPVisualStudio2010Theme::DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl,
                                                         BOOL bDraw)
{
    // Measuring calls and bars that are not popups are left to the base, so separator sizes come
    // from there. The drawing path below returns an empty size that says nothing about the space
    // taken.
    if (!bDraw || pDC == nullptr || !IsPopupType(pBar))
        return CXTPCommandBarsOffice2003Theme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
    if (pControl == nullptr)
        return CSize(0, 0);
    const CRect rc = pControl->GetRect();
    CRect rcRow = pControl->GetRowRect();
    if (rcRow.IsRectEmpty())
        rcRow = rc;
    const COLORREF clr = m_clrPopupSeparator;
    // A wrapping control gets a vertical line to its left, reaching one pixel past the row at both
    // ends: a row from 40 to 62 gives a line from 39 to 63.
    if (pControl->IsWrap()) {
        pDC->FillSolidRect(rc.left - ScaleX(2), rcRow.top - 1, 1, rcRow.Height() + 2, clr);
    } else {
        // The line starts past the gripper column and the text padding. With rc.left 3, a gripper
        // of 25 and a padding of 10, x0 is 37; with rc.right 200 the width is 164, so the last
        // pixel is at x = 200. The lower limit of 0 prevents a negative width when the control is
        // narrower than the column.
        const int x0 = rc.left + GetPopupBarGripperWidth(pBar) + m_nPopupBarTextPadding - 1;
        pDC->FillSolidRect(x0, rc.top - ScaleY(2), std::max(0, static_cast<int>(rc.right + 1 - x0)), 1, clr);
    }
    return CSize(0, 0);
}
