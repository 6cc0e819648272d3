/*
 * Creates the keyboard tips of a tab's groups, moves the keyboard selection by screen position and
 * runs the control a tip names. CreateGroupKeyboardTips passes the controls to
 * CreateControlKeyboardTip, which picks an anchor point and adds the tip to the command bars even
 * when it is invisible. RunControlTip later uses that visibility to decide whether a control has
 * to be reached through its group's popup. NavigateSpatially compares rectangles from
 * GetNavigationRect, which replaces the real rectangle for a few controls. No state is kept
 * between calls.
 */
#include "toolkit/ribbon/CXTPRibbonKeyboardTips.h"

#include <climits>
#include <cstdlib>

#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBarKeyboardTip.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonControlTab.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/CXTPRibbonGroupOption.h"
#include "toolkit/ribbon/CXTPRibbonGroups.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"

namespace {

using Tip = CXTPCommandBarKeyboardTip;

// Tells whether two spans share a stretch, letting the first start up to nSlack before the second.
// Against 10 to 30 with a slack of 1, the span 5 to 12 passes, while 5 to 10 and 30 to 50 merely
// touch and fail.
BOOL Overlaps(int nStart, int nEnd, int nStart0, int nEnd0, int nSlack)
{
    return (nStart >= nStart0 - nSlack && nStart < nEnd0) || (nStart < nStart0 - nSlack && nEnd > nStart0);
}

// Text fields take the focus when run by their tip; everything else answers a keyboard click.
BOOL IsKeyboardClickable(const CXTPControl* pControl)
{
    return !pControl->IsFocusable();
}

} // namespace

void CXTPRibbonKeyboardTips::CreateGroupKeyboardTips(CXTPCommandBar* pBar, CXTPRibbonTab* pTab, CRect rcGroups)
{
    if (pBar == nullptr || pTab == nullptr)
        return;
    CXTPRibbonGroups* pGroups = pTab->GetGroups();
    for (int i = 0; i < pGroups->GetCount(); i++) {
        CXTPRibbonGroup* pGroup = pGroups->GetAt(i);
        // Controls of a hidden group still get tips, marked invisible, so that RunControlTip can
        // find them.
        const BOOL bVisible = pGroup->IsVisible();
        for (int j = 0; j < pGroup->GetCount(); j++)
            CreateControlKeyboardTip(pBar, pGroup->GetAt(j), nullptr, bVisible, rcGroups);
        CXTPControl* pOption = pGroup->GetControlGroupOption();
        if (pOption != nullptr && (pOption->GetHideFlags() & CXTPControl::xtpHideGeneric) == 0)
            CreateControlKeyboardTip(pBar, pOption, nullptr, bVisible, rcGroups);
        // The popup button may be null here; CreateControlKeyboardTip returns early for a null
        // control.
        CreateControlKeyboardTip(pBar, pGroup->GetControlGroupPopup(), L"Z", bVisible, rcGroups);
    }
}

void CXTPRibbonKeyboardTips::CreateControlKeyboardTip(CXTPCommandBar* pBar, CXTPControl* pControl, LPCTSTR lpszPrefix,
                                                      BOOL bGroupVisible, CRect rcGroups)
{
    CXTPCommandBars* pCommandBars = pBar != nullptr ? pBar->GetCommandBars() : nullptr;
    if (pCommandBars == nullptr || pControl == nullptr ||
        (pControl->GetFlags() & CXTPRibbonBar::davOptionNoKeyboardTip) != 0 || pControl->GetRibbonGroup() == nullptr)
        return;
    const CString strCaption = pControl->GetCaption();
    const CString strExplicit = pControl->GetKeyboardTip();
    if (strCaption.IsEmpty() && strExplicit.IsEmpty())
        return;

    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CXTPRibbonGroup* pGroup = pControl->GetRibbonGroup();
    const CRect rcGroup = pGroup->GetRect();
    const int nCaptionTop = pGroup->GetCaptionRect().top + pDpi->ScaleY(2);
    const int nTop = rcGroup.top;
    const CRect rc = pControl->GetRect();
    const CRect rcCaptionBand(rcGroup.left, nCaptionTop, rcGroup.right, rcGroup.bottom);

    CPoint pt;
    int nAlign = 0;
    CRect rcMeet;
    // A control reaching into the caption band gets its tip near the bottom of the groups area,
    // centred on the control. The other branches keep the tip between the group's top and its
    // caption.
    if (rcMeet.IntersectRect(&rc, &rcCaptionBand)) {
        pt = CPoint(rc.CenterPoint().x, rcGroups.bottom - pDpi->ScaleY(6));
        nAlign = Tip::davTipAlignCenterX;
    } else {
        const int nBand = nCaptionTop - nTop;
        if (pControl->GetStyle() == CXTPControl::xtpButtonIconAndCaptionBelow && rc.Height() > nBand / 2) {
            pt = CPoint(rc.CenterPoint().x, nCaptionTop - pDpi->ScaleY(2));
            nAlign = Tip::davTipAlignCenterX | Tip::davTipAlignCenterY;
        } else if (pControl->GetType() == CXTPControl::xtpControlGallery) {
            pt = CPoint(rc.right, nCaptionTop - pDpi->ScaleY(2));
            nAlign = Tip::davTipAlignCenterX | Tip::davTipAlignCenterY;
        } else {
            // Snaps the tip to one of three rows by the control's centre, so tips of small
            // controls line up. With the group top at 100 and nCaptionTop at 166 at 100% scale, a
            // centre above 122 gives y 102, one below 144 gives 164, and the rest give 132.
            const int g = rc.CenterPoint().y;
            int y = (nCaptionTop + nTop) / 2 - 1;
            if (g < nTop + nBand / 3)
                y = nTop + pDpi->ScaleY(2);
            else if (g > nTop + 2 * nBand / 3)
                y = nCaptionTop - pDpi->ScaleY(2);
            pt = CPoint(rc.left + pDpi->ScaleX(11), y);
            nAlign = Tip::davTipAlignCenterY;
        }
        // These types change the horizontal anchor alone; the y chosen above stays.
        const int nType = pControl->GetType();
        if (nType == CXTPControl::xtpControlCheckBox || nType == CXTPControl::xtpControlRadioButton) {
            pt.x = rc.left + pDpi->ScaleX(6);
        } else if ((nType == CXTPControl::xtpControlComboBox || nType == CXTPControl::xtpControlEdit) &&
                   pControl->GetStyle() == CXTPControl::xtpButtonAutomatic) {
            pt.x = rc.CenterPoint().x;
            nAlign |= Tip::davTipAlignCenterX;
        }
    }

    auto* pTip = new Tip(pCommandBars, pControl, strCaption, pt, nAlign, pControl->GetEnabled() != 0);
    if (!strExplicit.IsEmpty())
        pTip->m_strTip = strExplicit;
    if (lpszPrefix != nullptr)
        pTip->m_strPrefix = lpszPrefix;
    CRect rcInside;
    // The control must lie wholly inside the groups area. With an area from 0 to 500, a control
    // from 480 to 520 is cut to 480 to 500, which differs from its own rectangle, so the tip is
    // invisible.
    pTip->m_bVisible =
        bGroupVisible && rcInside.IntersectRect(&rc, &rcGroups) && rcInside == rc && pControl->IsVisible();
    // The tip is handed over to the command bars; nothing here keeps or deletes it.
    pCommandBars->AddKeyboardTip(pTip);
}

CRect CXTPRibbonKeyboardTips::GetNavigationRect(CXTPCommandBar* pBar, CXTPControl* pControl, int nCode, BOOL bSelected)
{
    CRect rc = pControl->GetRect();
    CXTPRibbonGroup* pGroup = pControl->GetRibbonGroup();
    if (pGroup != nullptr && dynamic_cast<CXTPRibbonGroupOption*>(pControl) != nullptr) {
        // The option button is compared by its group's caption width, less 4 scaled pixels a side,
        // so vertical moves reach it from controls that are not straight above the button.
        rc = pGroup->GetCaptionRect();
        const int nInset = DAVGetDpiHelper()->ScaleX(4);
        rc.DeflateRect(nInset, 0);
        return rc;
    }
    const BOOL bVertical = nCode == CXTPCommandBar::davNavBack || nCode == CXTPCommandBar::davNavForward;
    if (auto* pTabs = dynamic_cast<CXTPRibbonControlTab*>(pControl)) {
        // Moving up from the tabs starts at the selected tab, so the distances are measured from
        // it and not from the centre of the whole strip.
        if (bSelected && nCode == CXTPCommandBar::davNavBack && pTabs->GetSelectedItem() != nullptr)
            return pTabs->GetSelectedItem()->GetRect();
        return rc;
    }
    if (bVertical && pGroup == nullptr && pControl->GetID() == CXTPRibbonBar::kQuickAccessCustomizeId &&
        pBar->GetSafeHwnd() != nullptr) {
        CRect rcClient;
        pBar->GetClientRect(&rcClient);
        // Stretching the button to the right edge of the client area lets vertical moves pair it
        // with controls further right.
        rc.right = rcClient.right;
    }
    return rc;
}

// For an arrow code this looks for the closest control lying wholly beyond the selected one and
// overlapping it on the other axis. It returns TRUE for a handled code even if the selection could
// not move.
BOOL CXTPRibbonKeyboardTips::NavigateSpatially(CXTPCommandBar* pBar, int nCode)
{
    CXTPControl* pSelected = pBar != nullptr ? pBar->GetSelected() : nullptr;
    if (pSelected == nullptr)
        return FALSE;
    if (nCode == CXTPCommandBar::davNavExecute || nCode == CXTPCommandBar::davNavSystemMenu) {
        if (IsKeyboardClickable(pSelected))
            pSelected->OnClick(TRUE, CPoint(0, 0));
        else
            pSelected->OnUnderlineActivate();
        return TRUE;
    }
    const BOOL bRight = nCode == CXTPCommandBar::davNavNextHorz;
    const BOOL bLeft = nCode == CXTPCommandBar::davNavPrevHorz;
    const BOOL bDown = nCode == CXTPCommandBar::davNavForward;
    const BOOL bUp = nCode == CXTPCommandBar::davNavBack;
    if (!bRight && !bLeft && !bDown && !bUp)
        return FALSE;

    const int nSlack = DAVGetDpiHelper()->ScaleY(1);
    const CRect rc0 = GetNavigationRect(pBar, pSelected, nCode, TRUE);
    const BOOL bHorizontal = bLeft || bRight;
    int nBest = -1;
    int nBestEdge = 0;
    int nBestDistance = 0;
    int nWrap = -1;
    int nWrapEdge = 0;
    int nWrapDistance = 0;
    // Strictly better edge wins; an equal edge wins by the smaller distance.
    auto Better = [](BOOL bSmaller, int nEdge, int nDistance, int nCurrent, int nCurrentEdge,
                     int nCurrentDistance) -> bool {
        if (nCurrent == -1)
            return true;
        if (nEdge != nCurrentEdge)
            return bSmaller ? nEdge < nCurrentEdge : nEdge > nCurrentEdge;
        return nDistance < nCurrentDistance;
    };
    CXTPControls* pControls = pBar->GetControls();
    for (int i = 0; i < pControls->GetCount(); i++) {
        CXTPControl* pControl = pControls->GetAt(i);
        if (pControl == pSelected || !pControl->IsVisible(CXTPControl::xtpHideScroll) ||
            (pControl->GetFlags() & CXTPRibbonBar::davOptionNoKeyboardTip) != 0)
            continue;
        const CRect rc = GetNavigationRect(pBar, pControl, nCode, FALSE);
        if (bHorizontal) {
            if (!Overlaps(rc.top, rc.bottom, rc0.top, rc0.bottom, nSlack))
                continue;
            const int nDistance = std::abs(rc.CenterPoint().y - rc0.CenterPoint().y);
            const int nEdge = bRight ? rc.left : rc.right;
            // The wrap candidate is taken from the whole row, whichever side it lies on. Moving
            // right from a control at 200 to 240, with others starting at 10 and 60, nothing lies
            // beyond, so the selection goes to the one at 10.
            if (Better(bRight, nEdge, nDistance, nWrap, nWrapEdge, nWrapDistance)) {
                nWrap = i;
                nWrapEdge = nEdge;
                nWrapDistance = nDistance;
            }
            if ((bRight && rc.left >= rc0.right) || (bLeft && rc.right <= rc0.left)) {
                if (Better(bRight, nEdge, nDistance, nBest, nBestEdge, nBestDistance)) {
                    nBest = i;
                    nBestEdge = nEdge;
                    nBestDistance = nDistance;
                }
            }
        } else {
            if (!Overlaps(rc.left, rc.right, rc0.left, rc0.right, nSlack))
                continue;
            const int nDistance = std::abs(rc.CenterPoint().x - rc0.CenterPoint().x);
            const int nEdge = bDown ? rc.top : rc.bottom;
            if ((bDown && rc.top >= rc0.bottom) || (bUp && rc.bottom <= rc0.top)) {
                if (Better(bDown, nEdge, nDistance, nBest, nBestEdge, nBestDistance)) {
                    nBest = i;
                    nBestEdge = nEdge;
                    nBestDistance = nDistance;
                }
            }
        }
    }
    // Vertical moves leave nWrap at -1, so they stop at the last control instead of wrapping.
    if (nBest == -1)
        nBest = nWrap;
    if (nBest != -1)
        pBar->SetSelected(nBest,
                          bRight || bDown ? CXTPCommandBar::davSelectForward : CXTPCommandBar::davSelectBackward);
    return TRUE;
}

BOOL CXTPRibbonKeyboardTips::RunControlTip(CXTPCommandBar* pBar, CXTPCommandBarKeyboardTip* pTip)
{
    auto* pControl = pBar != nullptr && pTip != nullptr ? dynamic_cast<CXTPControl*>(pTip->m_pTarget) : nullptr;
    if (pControl == nullptr)
        return FALSE;
    CXTPRibbonGroup* pGroup = pControl->GetRibbonGroup();
    CXTPControl* pPopupButton = pGroup != nullptr ? pGroup->GetControlGroupPopup() : nullptr;
    // The comparison is exact: a control hidden for a further reason does not take the popup
    // route.
    if (!pTip->m_bVisible && pControl->GetHideFlags() == CXTPRibbonBar::davHideNoRoom && pPopupButton != nullptr) {
        // The group index doubles as the index in the popup bar, so both must hold the controls in
        // the same order. It is read before the popup opens and checked against the popup's count
        // afterwards.
        const int nIndex = pGroup->IndexOf(pControl);
        pBar->EnsureVisible(pPopupButton);
        pPopupButton->OnUnderlineActivate();
        CXTPCommandBar* pPopupBar = pPopupButton->GetCommandBar();
        if (pPopupBar != nullptr && pPopupBar->GetTrackingMode() != CXTPCommandBar::davTrackingNone && nIndex >= 0 &&
            nIndex < pPopupBar->GetControlCount()) {
            if (CXTPCommandBars* pCommandBars = pBar->GetCommandBars())
                pCommandBars->ShowKeyboardTips(pPopupBar, 1);
            pPopupBar->GetControl(nIndex)->OnUnderlineActivate();
        }
        return TRUE;
    }
    // A control that is hidden here is not run, yet the tip still counts as handled.
    if (pControl->IsVisible())
        pControl->OnUnderlineActivate();
    return TRUE;
}
