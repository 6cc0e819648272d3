/*
 * Shows a tab's groups in a popup that works on its own copy of the tab. The constructor makes the
 * copy, CalcDynamicLayout chooses the place on screen and lays the groups out in m_rcGroups, and
 * drawing and hit tests then use that rectangle and the copied groups. Sizes and keyboard cues
 * come from the ribbon bar when there is one. Scrolling changes m_nGroupsScrollPos and runs the
 * layout again.
 */
#include "toolkit/ribbon/CXTPRibbonTabPopupToolBar.h"

#include <algorithm>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPMultiMonitor.h"
#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonGroups.h"
#include "toolkit/ribbon/CXTPRibbonKeyboardTips.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"

IMPLEMENT_DYNAMIC(CXTPRibbonTabPopupToolBar, CXTPPopupToolBar)

BEGIN_MESSAGE_MAP(CXTPRibbonTabPopupToolBar, CXTPPopupToolBar)
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CXTPRibbonTabPopupToolBar::CXTPRibbonTabPopupToolBar(CXTPRibbonTab* pTab)
{
    InitScrollButtons(this);
    m_pRibbonBar = pTab->GetRibbonBar();
    // Created through the runtime class, so a derived tab is copied as its own class; a class that
    // cannot be created dynamically gives null and a plain tab is used.
    CObject* pObject = pTab->GetRuntimeClass()->CreateObject();
    m_pRibbonTab = pObject != nullptr ? static_cast<CXTPRibbonTab*>(pObject) : new CXTPRibbonTab();
    // The copy gets this popup as parent bar before its groups arrive, so a lookup through the tab
    // finds the popup and not the ribbon.
    m_pRibbonTab->SetRibbonBar(m_pRibbonBar, this);
    m_pRibbonTab->Copy(pTab);
    // The rectangle stays in the ribbon's client coordinates; CalcDynamicLayout converts it to
    // find the monitor.
    m_pRibbonTab->SetRect(pTab->GetRect());

    SetHoverTracking(FALSE);
    // Control popups of this bar open below their control, as from a toolbar.
    SetFlags(0x200000);
    EnableAnimation(m_pRibbonBar != nullptr && m_pRibbonBar->IsAnimationEnabled());
}

CXTPRibbonTabPopupToolBar::~CXTPRibbonTabPopupToolBar()
{
    // Cleared first, since it may point to one of the groups removed next.
    m_pHighlightedGroup = nullptr;
    m_pRibbonTab->GetGroups()->RemoveAll();
    m_pRibbonTab->InternalRelease();
}

INT_PTR CXTPRibbonTabPopupToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    const INT_PTR nHit = CXTPPopupToolBar::OnToolHitTest(point, pTI);
    PlaceGroupControlTip(this, HitTestControl(point), nHit, pTI, m_rcGroups);
    return nHit;
}

BOOL CXTPRibbonTabPopupToolBar::SetTrackingMode(int nMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    SetHighlightedGroup(nullptr);
    return CXTPPopupToolBar::SetTrackingMode(nMode, bSelectFirst, bKeyboard);
}

CSize CXTPRibbonTabPopupToolBar::GetIconSize() const
{
    return m_pRibbonBar != nullptr ? m_pRibbonBar->GetIconSize() : CXTPPopupToolBar::GetIconSize();
}

CSize CXTPRibbonTabPopupToolBar::GetButtonSize() const
{
    return m_pRibbonBar != nullptr ? m_pRibbonBar->GetButtonSize() : CXTPPopupToolBar::GetButtonSize();
}

BOOL CXTPRibbonTabPopupToolBar::IsKeyboardCuesVisible() const
{
    return m_pRibbonBar != nullptr ? m_pRibbonBar->IsKeyboardCuesVisible() : CXTPPopupToolBar::IsKeyboardCuesVisible();
}

void CXTPRibbonTabPopupToolBar::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    CXTPRibbonPaintManager* pPaintManager =
        m_pRibbonBar != nullptr ? m_pRibbonBar->GetRibbonPaintManager() : nullptr;
    if (pPaintManager == nullptr)
        return;
    pPaintManager->FillTabPopupToolBar(pDC, this);
    pPaintManager->FillGroupsArea(pDC, m_pRibbonTab, m_rcGroups);
    pDC->SetBkMode(TRANSPARENT);
    CXTPRibbonGroups* pGroups = m_pRibbonTab->GetGroups();
    CRect rcCommon;
    for (int i = 0; i < pGroups->GetCount(); i++) {
        CXTPRibbonGroup* pGroup = pGroups->GetAt(i);
        if (pGroup->IsVisible() && rcCommon.IntersectRect(rcClipBox, pGroup->GetRect()))
            pGroup->Draw(pDC, rcClipBox);
    }
    // Drawn after the groups, so the scroll buttons lie on top where they overlap.
    for (CControlGroupsScroll* pButton : {m_pControlScrollGroupsLeft, m_pControlScrollGroupsRight}) {
        if (pButton->IsVisible())
            pButton->Draw(pDC);
    }
}

void CXTPRibbonTabPopupToolBar::EnsureVisible(CXTPControl* pControl)
{
    if (pControl != nullptr && pControl->GetRibbonGroup() != nullptr &&
        (IsScrollLeftVisible() || IsScrollRightVisible()))
        CXTPRibbonScrollableBar::EnsureVisible(m_pRibbonTab->GetGroups(), pControl->GetRect());
}

CSize CXTPRibbonTabPopupToolBar::CalcDynamicLayout(int, DWORD)
{
    if (m_pRibbonBar == nullptr || m_pRibbonBar->GetSafeHwnd() == nullptr)
        return CSize(0, 0);
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CRect rcRibbon;
    m_pRibbonBar->GetWindowRect(&rcRibbon);
    CRect rcTab = m_pRibbonTab->GetRect();
    m_pRibbonBar->ClientToScreen(&rcTab);
    CXTPMultiMonitor monitors;
    // The monitor is the one under the tab, which matters when the ribbon spans two.
    const CRect rcWork = monitors.GetWorkAreaFromRect(rcTab);

    int nWidth = rcRibbon.Width();
    int nHeight = m_pRibbonBar->GetGroupsFullHeight();
    int x = rcRibbon.left;
    int y = m_rcExclude.bottom;
    // The part left of the work area is cut off the width. A ribbon at -8 and 1936 wide on an area
    // from 0 to 1920 gives x = 0 and width 1928; the right-hand check then makes it 1920 - 0 - 4 =
    // 1916 at scale 1.
    if (x < rcWork.left) {
        nWidth -= rcWork.left - x;
        x = rcWork.left;
    }
    if (x + nWidth > rcWork.right)
        nWidth = rcWork.right - x - pDpi->ScaleX(4);
    // Too low means above the excluded strip instead. With the strip from 980 to 1004, a height of
    // 100 and a work area ending at 1040, 1104 is too low and y becomes 880.
    if (y + nHeight > rcWork.bottom)
        y = m_rcExclude.top - nHeight;
    // A work area too small for the popup: it keeps to the area rather than leave it.
    if (y < rcWork.top) {
        y = rcWork.top;
        nHeight = std::min(nHeight, static_cast<int>(rcWork.Height()));
    }
    nWidth = std::max(0, nWidth);
    m_ptPopup = CPoint(x, y);

    // Before the popup has a window, a null window gives the screen's device context, which is
    // enough to measure text.
    CClientDC dc(GetSafeHwnd() != nullptr ? this : nullptr);
    CFont* pOldFont = dc.SelectObject(GetPaintManager()->GetRegularFont());
    UpdateShortcuts();
    m_rcGroups.SetRect(0, 0, nWidth, nHeight);
    // The last argument holds four margins, not a position: 4 left, 3 top, 6 right and 3 bottom at
    // scale 1.
    m_pRibbonTab->GetGroups()->CalcLayout(
        &dc, m_rcGroups.Width(),
        CRect(pDpi->ScaleX(4) + m_rcGroups.left, pDpi->ScaleY(3) + m_rcGroups.top, pDpi->ScaleX(6), pDpi->ScaleY(3)));
    dc.SelectObject(pOldFont);
    m_rcResizeGripper.SetRectEmpty();
    return CSize(nWidth, nHeight);
}

void CXTPRibbonTabPopupToolBar::OnGroupsScroll(BOOL bScrollLeft)
{
    int nOffset = m_pRibbonTab->GetGroups()->GetScrollPos();
    // Open popups and keyboard tips are closed before the position is worked out, so they go even
    // when the groups do not move.
    SetPopuped(-1);
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->HideKeyboardTips();
    const int nStep = DAVGetDpiHelper()->ScaleX(40);
    // At scale 1 a position of 30 scrolled left gives max(0, -10) = 0. A request equal to the
    // stored position ends below without a layout.
    nOffset = bScrollLeft ? std::max(0, nOffset - nStep) : nOffset + nStep;
    if (nOffset == m_nGroupsScrollPos)
        return;
    m_nGroupsScrollPos = nOffset;
    OnRecalcLayout();
}

CXTPRibbonGroup* CXTPRibbonTabPopupToolBar::HitTestGroup(CPoint point) const
{
    return m_rcGroups.PtInRect(point) ? m_pRibbonTab->GetGroups()->HitTest(point) : nullptr;
}

void CXTPRibbonTabPopupToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    CXTPRibbonGroup* pHot = MayHighlightGroups(this, m_pRibbonBar) ? HitTestGroup(point) : nullptr;
    if (pHot != m_pHighlightedGroup) {
        SetHighlightedGroup(pHot);
        // Windows sends a leave message only on request, and without it the highlight would stay
        // after the mouse has gone.
        if (pHot != nullptr)
            DAVGetMouseManager()->TrackMouseLeave(m_hWnd);
    }
    CXTPPopupToolBar::OnMouseMove(nFlags, point);
}

void CXTPRibbonTabPopupToolBar::OnMouseLeave()
{
    SetHighlightedGroup(nullptr);
    CXTPPopupToolBar::OnMouseLeave();
}

void CXTPRibbonTabPopupToolBar::CreateKeyboardTips()
{
    CreateGroupKeyboardTips(m_pRibbonTab);
}

void CXTPRibbonTabPopupToolBar::OnKeyboardTip(CXTPCommandBarKeyboardTip* pTip)
{
    CXTPRibbonKeyboardTips::RunControlTip(this, pTip);
}

BOOL CXTPRibbonTabPopupToolBar::ProcessNavigationKey(int nCode)
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    // Escape is left out here; the other keys hide the tips before navigation is tried.
    if (nCode != davNavEscape && pCommandBars != nullptr)
        pCommandBars->HideKeyboardTips();
    if (NavigateSpatially(nCode))
        return TRUE;
    // A popup opened by the mouse closes whole on Escape; one reached from
    // the keyboard steps back to the tabs.
    if (nCode == davNavEscape && pCommandBars != nullptr && m_pRibbonBar != nullptr &&
        m_pRibbonBar->GetSelectionKind() != davSelectKeyboard) {
        pCommandBars->ClosePopups();
        return TRUE;
    }
    return CXTPPopupToolBar::ProcessNavigationKey(nCode);
}
