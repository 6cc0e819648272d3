/*
 * Hosts a private copy of a ribbon group in a popup bar. ShowGroup creates the copy and fills it
 * from the source group, CalcDynamicLayout runs the copy's layout steps to size the popup,
 * DrawCommandBar hands it to the ribbon's painter, and ReleaseGroup takes it down. Icon size,
 * button size and keyboard cues are asked of the source's ribbon bar, so that the copy follows the
 * ribbon's settings. The source group is only pointed to; it serves for keyboard tips and for
 * making further copies.
 */
#include "toolkit/ribbon/CXTPRibbonGroupPopupToolBar.h"

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/CXTPRibbonGroupOption.h"
#include "toolkit/ribbon/CXTPRibbonGroups.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"

IMPLEMENT_SERIAL(CXTPRibbonGroupPopupToolBar, CXTPPopupToolBar, 42 | VERSIONABLE_SCHEMA)

BEGIN_MESSAGE_MAP(CXTPRibbonGroupPopupToolBar, CXTPPopupToolBar)
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CXTPRibbonGroupPopupToolBar::CXTPRibbonGroupPopupToolBar(CXTPRibbonGroup* pGroup)
{
    m_pOwnerBar = this;
    if (pGroup != nullptr)
        ShowGroup(pGroup);
}

CXTPRibbonGroupPopupToolBar::~CXTPRibbonGroupPopupToolBar()
{
    // Must happen here, while the bar still has its controls: the group's OnRemoved takes its own
    // controls and buttons out of them.
    ReleaseGroup();
}

// Does not release a group shown earlier, so a caller that may have one calls ReleaseGroup first,
// as Copy does.
void CXTPRibbonGroupPopupToolBar::ShowGroup(CXTPRibbonGroup* pGroup)
{
    m_pRibbonBar = pGroup->GetRibbonBar();
    m_pParentGroup = pGroup;
    // The copy is of the group's own class, so a derived group keeps its behaviour here.
    CObject* pObject = pGroup->GetRuntimeClass()->CreateObject();
    // CreateObject gives null when the class cannot be created at run time; a plain group then
    // takes its place.
    m_pRibbonGroup = pObject != nullptr ? static_cast<CXTPRibbonGroup*>(pObject) : new CXTPRibbonGroup();
    // The bars come first because OnAdded puts the option and popup buttons into the owning bar,
    // and Copy then inserts the controls there.
    m_pRibbonGroup->SetParentBars(m_pRibbonBar, this);
    m_pRibbonGroup->OnAdded();
    m_pRibbonGroup->Copy(pGroup);

    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CXTPRibbonPaintManager* pPaintManager =
        m_pRibbonBar != nullptr ? m_pRibbonBar->GetRibbonPaintManager() : nullptr;
    const int nCaption = pPaintManager != nullptr ? pPaintManager->GetGroupCaptionHeight() : 0;
    // The caption lies within the bottom border. Unscaled, a caption height of 17 gives borders of
    // 2, 2, 3 and 18; without a painter the bottom is just 1.
    m_rcBorders.SetRect(pDpi->ScaleX(2), pDpi->ScaleY(2), pDpi->ScaleX(3), nCaption + pDpi->ScaleY(1));

    SetHoverTracking(FALSE);
    // Control popups of this bar open below their control, as from a toolbar.
    SetFlags(0x200000);
    EnableAnimation(m_pRibbonBar != nullptr && m_pRibbonBar->IsAnimationEnabled());
}

void CXTPRibbonGroupPopupToolBar::ReleaseGroup()
{
    if (m_pRibbonGroup == nullptr)
        return;
    // Cleared first, as it may point to the copy about to be released. OnRemoved needs the group
    // alive, so it precedes the release, and the null at the end makes a second call do nothing.
    m_pHighlightedGroup = nullptr;
    m_pRibbonGroup->OnRemoved();
    m_pRibbonGroup->InternalRelease();
    m_pRibbonGroup = nullptr;
}

BOOL CXTPRibbonGroupPopupToolBar::SetTrackingMode(int nMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    // Any change of tracking mode, opening or closing, starts without a highlighted group.
    SetHighlightedGroup(nullptr);
    return CXTPPopupToolBar::SetTrackingMode(nMode, bSelectFirst, bKeyboard);
}

CSize CXTPRibbonGroupPopupToolBar::GetIconSize() const
{
    return m_pRibbonBar != nullptr ? m_pRibbonBar->GetIconSize() : CXTPPopupToolBar::GetIconSize();
}

CSize CXTPRibbonGroupPopupToolBar::GetButtonSize() const
{
    return m_pRibbonBar != nullptr ? m_pRibbonBar->GetButtonSize() : CXTPPopupToolBar::GetButtonSize();
}

BOOL CXTPRibbonGroupPopupToolBar::IsKeyboardCuesVisible() const
{
    return m_pRibbonBar != nullptr ? m_pRibbonBar->IsKeyboardCuesVisible() : CXTPPopupToolBar::IsKeyboardCuesVisible();
}

void CXTPRibbonGroupPopupToolBar::DrawCommandBar(CDC* pDC, CRect)
{
    CXTPRibbonPaintManager* pPaintManager =
        m_pRibbonBar != nullptr ? m_pRibbonBar->GetRibbonPaintManager() : nullptr;
    if (pPaintManager != nullptr && m_pRibbonGroup != nullptr)
        pPaintManager->DrawGroupPopupToolBar(pDC, m_pRibbonGroup);
}

CSize CXTPRibbonGroupPopupToolBar::CalcDynamicLayout(int, DWORD)
{
    // An empty popup is no larger than its borders.
    if (m_pRibbonBar == nullptr || m_pRibbonGroup == nullptr)
        return CSize(m_rcBorders.left + m_rcBorders.right, m_rcBorders.top + m_rcBorders.bottom);
    m_bDynamicLayout = TRUE;
    // Before the window exists the null argument yields a screen DC, so the popup can be measured
    // before it is created.
    CClientDC dc(GetSafeHwnd() != nullptr ? this : nullptr);
    CFont* pOldFont = dc.SelectObject(GetPaintManager()->GetRegularFont());
    UpdateShortcuts();

    // Unscaled, a groups height of 95 and a group width of 120 with side borders of 2 and 3 give a
    // popup of 125 by 88. The top and bottom borders are not added to the height.
    const int nHeight = m_pRibbonBar->GetGroupsFullHeight();
    // The steps must run in this order, since the group's layout state lives only between
    // BeginLayout and EndLayout. No Reduce step is run, which is why the group gets its full width
    // here.
    m_pRibbonGroup->BeginLayout(&dc);
    const int nWidth = m_pRibbonGroup->CalcWidth(&dc);
    m_pRibbonGroup->ArrangeControls(nWidth, CPoint(0, 0));
    m_pRibbonGroup->EndLayout();
    // The old font goes back before dc is destroyed, as a DC should not be released with a
    // borrowed font selected.
    dc.SelectObject(pOldFont);

    m_rcResizeGripper.SetRectEmpty();
    m_bDynamicLayout = FALSE;
    // Whatever the group's own height: the groups area less its frame.
    return CSize(m_rcBorders.left + m_rcBorders.right + nWidth, nHeight - DAVGetDpiHelper()->ScaleY(7));
}

CXTPCommandBar* CXTPRibbonGroupPopupToolBar::Clone(BOOL bRecursive)
{
    // Created without a group; Copy then shows the one the source popup was made from.
    auto* pClone = new CXTPRibbonGroupPopupToolBar();
    pClone->Copy(this, bRecursive);
    return pClone;
}

void CXTPRibbonGroupPopupToolBar::Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive)
{
    CXTPPopupToolBar::Copy(pCommandBar, bRecursive);
    auto* pOther = dynamic_cast<CXTPRibbonGroupPopupToolBar*>(pCommandBar);
    // Copying from itself stops here, before the group would be released.
    if (pOther == nullptr || pOther == this)
        return;
    // The group's controls come with the group's copy, not from the bar's list.
    ReleaseGroup();
    GetControls()->RemoveAll();
    // Starts from the ribbon's own group, not from the other popup's copy, so both popups keep the
    // same source.
    if (pOther->m_pParentGroup != nullptr)
        ShowGroup(pOther->m_pParentGroup);
}

CRect CXTPRibbonGroupPopupToolBar::GetGroupsRect() const
{
    CRect rc;
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&rc);
    return rc;
}

CXTPRibbonGroup* CXTPRibbonGroupPopupToolBar::HitTestGroup(CPoint point) const
{
    return m_pRibbonGroup != nullptr && m_pRibbonGroup->GetRect().PtInRect(point) ? m_pRibbonGroup : nullptr;
}

void CXTPRibbonGroupPopupToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    CXTPRibbonGroup* pHot = nullptr;
    // The point is not tested: the popup has one group, which is highlighted wherever the mouse
    // moves over the bar.
    if (MayHighlightGroups(this, m_pRibbonBar))
        pHot = m_pRibbonGroup;
    // Leave tracking is requested only when the highlight turns on. OnMouseLeave clears the
    // highlight, so the next move over the bar counts as a change and requests it again.
    if (pHot != m_pHighlightedGroup) {
        SetHighlightedGroup(pHot);
        if (pHot != nullptr)
            DAVGetMouseManager()->TrackMouseLeave(m_hWnd);
    }
    CXTPPopupToolBar::OnMouseMove(nFlags, point);
}

void CXTPRibbonGroupPopupToolBar::OnMouseLeave()
{
    SetHighlightedGroup(nullptr);
    CXTPPopupToolBar::OnMouseLeave();
}

void CXTPRibbonGroupPopupToolBar::CreateKeyboardTips()
{
    if (m_pParentGroup == nullptr || m_pRibbonGroup == nullptr || m_pParentGroup->GetTab() == nullptr)
        return;
    CXTPRibbonGroups* pGroups = m_pParentGroup->GetTab()->GetGroups();
    for (int i = 0; i < pGroups->GetCount(); i++) {
        CXTPRibbonGroup* pGroup = pGroups->GetAt(i);
        // Worked out before pGroup is swapped for the copy, since the comparison would fail
        // afterwards. In a tab of three groups with the second as source, the first and third pass
        // their own controls with FALSE, and the second passes the copy's controls with TRUE if
        // the source is visible.
        const BOOL bOwn = pGroup->IsVisible() && pGroup == m_pParentGroup;
        if (pGroup == m_pParentGroup)
            pGroup = m_pRibbonGroup;
        for (int j = 0; j < pGroup->GetCount(); j++)
            CreateControlKeyboardTip(pGroup->GetAt(j), nullptr, bOwn);
        CXTPControl* pOption = pGroup->GetControlGroupOption();
        if (pOption != nullptr && (pOption->GetHideFlags() & CXTPControl::xtpHideGeneric) == 0)
            CreateControlKeyboardTip(pOption, nullptr, bOwn);
        CreateControlKeyboardTip(pGroup->GetControlGroupPopup(), L"Z", bOwn);
    }
}

BOOL CXTPRibbonGroupPopupToolBar::ProcessNavigationKey(int nCode)
{
    // Every key but Escape hides the keyboard tips before it is handled. Spatial navigation gets
    // the key first, and the base class only sees what that leaves.
    if (nCode != davNavEscape) {
        if (CXTPCommandBars* pCommandBars = GetCommandBars())
            pCommandBars->HideKeyboardTips();
    }
    if (NavigateSpatially(nCode))
        return TRUE;
    return CXTPPopupToolBar::ProcessNavigationKey(nCode);
}
