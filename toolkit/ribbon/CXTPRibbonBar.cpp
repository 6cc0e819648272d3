/*
 * Lays out, paints and handles input for a ribbon that replaces a frame's menu bar and can take
 * over its caption. CalcDockingLayout works out the height and, when committing, calls
 * RecalcLayout, which sets the caption, tab and group rectangles that painting and hit testing
 * read afterwards. Group controls of the tabs share one collection with the bar's own parts, and
 * UpdateGroupControlsVisibility hides those outside the selected tab. Mouse presses are tried on
 * context headers and the caption before the tabs and groups, and what remains goes to
 * CXTPMenuBar.
 */
#include "toolkit/ribbon/CXTPRibbonBar.h"

#include <algorithm>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBarAnimation.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/commandbars/CXTPCommandBarsOptions.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/commandbars/DAV_CONTROL_NOTIFY.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/commandbars/DAVCommandBarsMessages.h"
#include "toolkit/ribbon/CXTPRibbonBackstageView.h"
#include "toolkit/ribbon/CXTPRibbonBarControlCaptionButton.h"
#include "toolkit/ribbon/CXTPRibbonBarControlQuickAccessPopup.h"
#include "toolkit/ribbon/CXTPRibbonBarQuickAccess.h"
#include "toolkit/ribbon/CXTPRibbonControlTab.h"
#include "toolkit/ribbon/CXTPRibbonControls.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/CXTPRibbonGroups.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"
#include "toolkit/ribbon/CXTPRibbonQuickAccessControls.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"
#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"

// The schema number is written into archives. VERSIONABLE_SCHEMA lets loading code see an older
// number and adapt, where a plain schema would make the archive throw on a mismatch.
IMPLEMENT_SERIAL(CXTPRibbonBar, CXTPMenuBar, 42 | VERSIONABLE_SCHEMA)

// A loaded ribbon creates its parts by class name: wherever the bar is
// linked, so is the table that registers them.
static const int s_nRibbonClasses = DAVGetRibbonClassTable(nullptr);

BEGIN_MESSAGE_MAP(CXTPRibbonBar, CXTPMenuBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SHOWWINDOW()
    ON_WM_SETCURSOR()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_NCHITTEST()
    ON_MESSAGE(DAV_WM_EXECUTE, OnQuickAccessCommand)
    ON_COMMAND_RANGE(kIdQuickAccessShowBelow, kIdQuickAccessShowAbove, OnQuickAccessPosition)
END_MESSAGE_MAP()

namespace {

// The quick-access toolbar's customise or overflow button; the layout shows the overflow button.
CXTPControlPopup* AddQuickAccessButton(CXTPControls* pControls, CXTPControlPopup* pButton, int nId, BOOL bHidden)
{
    // The flag is set before the button joins the collection, so a hidden button is never a
    // visible member of it.
    if (bHidden)
        pButton->SetHideFlags(CXTPControl::xtpHideGeneric);
    pControls->Add(pButton, nId, nullptr, -1, TRUE);
    return pButton;
}

} // namespace

CXTPRibbonBar::CXTPRibbonBar()
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    m_nMinimumWidth = pDpi->ScaleX(250);
    m_nQuickAccessSpacing = pDpi->ScaleY(4);
    SetFlags(davFlagStretched | davFlagIgnoreSetMenuMessage);
    SetCustomizable(FALSE);
    // A customise drop competes only among controls across the point's row,
    // so that the empty part of a group is a place of its own.
    SetRowBoundDrop(TRUE);
    // Tab and group changes fade, from a picture of the bar kept between paints.
    EnableAnimation(TRUE);
    GetAnimation()->SetCacheAlways(TRUE);

    // The base class has already created a plain collection. It is detached from the bar and
    // released before the ribbon's own takes its place, and this must happen before the first Add
    // below, or the added controls would go with the old collection.
    m_pControls->SetParent(nullptr);
    m_pControls->InternalRelease();
    m_pControls = new CXTPRibbonControls();
    m_pControls->SetParent(this);
    m_pQuickAccessControls = new CXTPRibbonQuickAccessControls(this);

    m_pControlQuickAccess =
        AddQuickAccessButton(m_pControls, new CXTPRibbonBarControlQuickAccessPopup(), kQuickAccessCustomizeId, FALSE);
    m_pControlQuickAccessMore =
        AddQuickAccessButton(m_pControls, new CControlQuickAccessMorePopup(), kQuickAccessMoreId, TRUE);
    m_pControlTab = new CXTPRibbonControlTab();
    m_pControls->Add(m_pControlTab, kTabControlId, nullptr, -1, TRUE);
    InitScrollButtons(this);
}

// Empties the tabs and the quick-access list even if DestroyCommandBar did so before, so both
// clearing calls have to work on empty collections. InternalRelease gives up just this bar's
// reference, which is why the list is emptied first.
CXTPRibbonBar::~CXTPRibbonBar()
{
    if (m_pControlTab != nullptr)
        m_pControlTab->DeleteAllItems();
    if (m_pQuickAccessControls != nullptr) {
        m_pQuickAccessControls->RemoveAll();
        m_pQuickAccessControls->InternalRelease();
        m_pQuickAccessControls = nullptr;
    }
    m_contextHeaders.RemoveAll();
}

// Popups close first, since they may be showing controls of the tabs deleted next. The base class
// comes last because the steps before it still need the bar intact.
void CXTPRibbonBar::DestroyCommandBar()
{
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->ClosePopups();
    m_pQuickAccessControls->RemoveAll();
    m_pControlTab->DeleteAllItems();
    CXTPMenuBar::DestroyCommandBar();
}

// The null test matters beyond its usual role: without it a null pointer would match
// m_pControlSystemButton in a ribbon that has no system button.
BOOL CXTPRibbonBar::IsRibbonPart(CXTPControl* pControl) const
{
    return pControl != nullptr && (pControl == m_pControlTab || pControl == m_pControlQuickAccess ||
                                   pControl == m_pControlQuickAccessMore || pControl == m_pControlSystemButton);
}

BOOL CXTPRibbonBar::IsInRibbonCaption(const CRect& rc) const
{
    return IsRectInRibbonCaption(const_cast<CXTPRibbonBar*>(this), rc);
}

// Can be null when the paint manager has no ribbon painter. The callers here test for that and
// fall back to fixed sizes, zero heights or the base class's drawing.
CXTPRibbonPaintManager* CXTPRibbonBar::GetRibbonPaintManager() const
{
    return GetPaintManager()->GetRibbonPainter();
}

CXTPTabPaintManager* CXTPRibbonBar::GetTabPaintManager() const
{
    CXTPRibbonPaintManager* pPaintManager = GetRibbonPaintManager();
    return pPaintManager != nullptr ? pPaintManager->GetTabPaintManager() : nullptr;
}

CXTPCommandBarsFrameHook* CXTPRibbonBar::GetFrameHook() const
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    return pCommandBars != nullptr ? pCommandBars->GetFrameHook() : nullptr;
}

BOOL CXTPRibbonBar::IsDwmFrame() const
{
    CXTPCommandBarsFrameHook* pHook = GetFrameHook();
    return pHook != nullptr && pHook->IsDwmEnabled();
}

BOOL CXTPRibbonBar::IsFrameActive() const
{
    CXTPCommandBarsFrameHook* pHook = GetFrameHook();
    return pHook != nullptr && pHook->IsFrameActive();
}

// Nonzero only under desktop composition. RecalcLayout then shifts the caption, tabs and groups
// down by this amount.
int CXTPRibbonBar::GetFrameBorderTop() const
{
    CXTPCommandBarsFrameHook* pHook = GetFrameHook();
    return pHook != nullptr && pHook->IsDwmEnabled() ? pHook->CalcFrameBorder().top : 0;
}

int CXTPRibbonBar::GetCaptionHeight() const
{
    if (!HasCaptionBand())
        return 0;
    CXTPRibbonPaintManager* pPaintManager = GetRibbonPaintManager();
    int nHeight = pPaintManager != nullptr ? pPaintManager->GetCaptionHeight(const_cast<CXTPRibbonBar*>(this)) : 0;
    // The taller of the two decides. With a painter caption of 26, a toolbar of 30 and a spacing
    // of 4, the result is 30 in a hooked frame without composition, and 26 on glass, where the
    // spacing does not count.
    if (m_bQuickAccessVisible && !m_bQuickAccessBelow) {
        // The quick-access toolbar sits in the caption; on glass or without a frame its spacing is outside.
        int nQuickAccess = CalcQuickAccessHeight();
        if (!IsFrameHooked() || IsDwmFrame())
            nQuickAccess -= m_nQuickAccessSpacing;
        nHeight = std::max(nHeight, nQuickAccess);
    }
    return nHeight;
}

CSize CXTPRibbonBar::GetButtonSize() const
{
    // A set size applies only when both dimensions are positive; otherwise buttons are square, as
    // high as a row and at least 18 pixels.
    if (m_szButtons.cx > 0 && m_szButtons.cy > 0)
        return m_szButtons;
    const int nHeight = std::max(GetPaintManager()->GetRowHeight(), 18);
    return CSize(nHeight, nHeight);
}

// Tells whether mnemonic underlines are drawn. When keyboard tips are enabled they show the keys
// instead, so the underlines stay off; a bar without command bars always shows them.
BOOL CXTPRibbonBar::IsKeyboardCuesVisible() const
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr)
        return TRUE;
    if (pCommandBars->GetCommandBarsOptions()->bShowKeyboardTips)
        return FALSE;
    return pCommandBars->IsKeyboardCuesVisible();
}

int CXTPRibbonBar::GetTabsHeight() const
{
    // A hidden tab row still leaves a thin strip above the groups.
    if (!m_bTabsVisible)
        return DAVGetDpiHelper()->ScaleY(2);
    CXTPRibbonPaintManager* pPaintManager = GetRibbonPaintManager();
    return pPaintManager != nullptr ? pPaintManager->GetTabsHeight() : 0;
}

int CXTPRibbonBar::GetGroupsHeight() const
{
    return IsGroupsVisible() ? GetGroupsFullHeight() : 0;
}

int CXTPRibbonBar::GetGroupClientHeight() const
{
    if (m_nGroupClientHeight > 0)
        return m_nGroupClientHeight;
    CXTPRibbonPaintManager* pPaintManager = GetRibbonPaintManager();
    // Room for three rows of edit height unless a height was set; without a ribbon painter that is
    // 3 * 18 = 54.
    return 3 * (pPaintManager != nullptr ? pPaintManager->GetEditHeight() : 18);
}

// Adds the group caption and 10 scaled units of padding to the client height. Without a painter at
// 96 DPI, a client height of 54 gives 0 + 10 + 54 = 64.
int CXTPRibbonBar::CalcGroupsHeight(int nClientHeight) const
{
    CXTPRibbonPaintManager* pPaintManager = GetRibbonPaintManager();
    const int nCaption = pPaintManager != nullptr ? pPaintManager->GetGroupCaptionHeight() : 0;
    return nCaption + DAVGetDpiHelper()->ScaleY(10) + nClientHeight;
}

// The height the groups take when shown, whether or not they are shown now; GetGroupsHeight is the
// one that drops to zero for a minimized ribbon.
int CXTPRibbonBar::GetGroupsFullHeight() const
{
    return m_nGroupsHeight > 0 ? m_nGroupsHeight : CalcGroupsHeight(GetGroupClientHeight());
}

// A popped-up system button is not enough, since it may open an ordinary menu: its bar must also
// be tracking and be a backstage view.
BOOL CXTPRibbonBar::IsBackstageVisible() const
{
    if (m_pControlSystemButton == nullptr || !m_pControlSystemButton->GetPopuped())
        return FALSE;
    CXTPCommandBar* pPopup = m_pControlSystemButton->GetCommandBar();
    return pPopup != nullptr && pPopup->GetTrackingMode() != davTrackingNone &&
           pPopup->IsKindOf(RUNTIME_CLASS(CXTPRibbonBackstageView));
}

// A three-way answer: -1 leaves the decision to the control itself, FALSE forces it disabled. It
// acts only while the backstage is open.
int CXTPRibbonBar::GetControlEnabled(const CXTPControl* pControl) const
{
    if (!IsBackstageVisible())
        return -1;
    auto* pTarget = const_cast<CXTPControl*>(pControl);
    // Tested before the exemptions below, so that a davOptionRibbonMenu flag on one of these
    // controls cannot keep it enabled.
    if (pControl == m_pControlQuickAccess || pControl == m_pControlQuickAccessMore ||
        pTarget->IsKindOf(RUNTIME_CLASS(CXTPRibbonGroupControlPopup)))
        return FALSE;
    if (pControl == m_pControlSystemButton || pTarget->IsKindOf(RUNTIME_CLASS(CXTPRibbonBarControlCaptionButton)) ||
        (pControl->GetFlags() & davOptionRibbonMenu) != 0)
        return -1;
    return FALSE;
}

// Three conditions in one place: groups switched on, a tab selected and the ribbon not minimized.
// Layout, painting and hit testing all ask this method, so they agree on whether the group area
// exists.
BOOL CXTPRibbonBar::IsGroupsVisible() const
{
    return m_bGroupsVisible && GetSelectedTab() != nullptr && !m_bMinimized;
}

CXTPRibbonTab* CXTPRibbonBar::AddTab(LPCTSTR lpszCaption)
{
    auto* pTab = new CXTPRibbonTab();
    pTab->SetCaption(lpszCaption);
    return InsertTab(GetTabCount(), pTab);
}

CXTPRibbonTab* CXTPRibbonBar::InsertTab(int nIndex, CXTPRibbonTab* pTab)
{
    // The tab learns its ribbon before it joins the tab control, so that whatever AddItem triggers
    // already finds the bar.
    pTab->SetRibbonBar(this, this);
    m_pControlTab->AddItem(nIndex, pTab);
    // The first visible tab becomes the selected one. Otherwise the selection stays, and the hide
    // flags are refreshed so that the new tab's controls do not appear among those of the selected
    // tab.
    if (m_pControlTab->GetSelectedItem() == nullptr && pTab->IsVisible())
        m_pControlTab->SetSelectedItem(pTab);
    else
        UpdateGroupControlsVisibility(GetSelectedTab());
    return pTab;
}

int CXTPRibbonBar::GetTabCount() const
{
    return m_pControlTab->GetItemCount();
}

CXTPRibbonTab* CXTPRibbonBar::GetTab(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetTabCount() ? m_pControlTab->GetTab(nIndex) : nullptr;
}

CXTPRibbonTab* CXTPRibbonBar::GetSelectedTab() const
{
    return static_cast<CXTPRibbonTab*>(m_pControlTab->GetSelectedItem());
}

void CXTPRibbonBar::SetCurSel(int nIndex)
{
    m_pControlTab->SetCurSel(nIndex);
}

// Searches the tabs in order, selected or not, and returns the first match; null means that no tab
// has a group with this id.
CXTPRibbonGroup* CXTPRibbonBar::FindGroup(int nId) const
{
    for (int i = 0; i < GetTabCount(); i++) {
        if (CXTPRibbonGroup* pGroup = GetTab(i)->FindGroup(nId))
            return pGroup;
    }
    return nullptr;
}

// Asks the site before the selection moves and hands its answer back to the caller. The
// notification lives on the stack, so the site can use it only during the call.
LRESULT CXTPRibbonBar::OnTabChanging(CXTPRibbonTab* pTab)
{
    DAV_RIBBON_TAB_NOTIFY notify;
    notify.pTab = pTab;
    return m_pControlTab->NotifySite(nullptr, static_cast<UINT>(davTabChanging), &notify);
}

void CXTPRibbonBar::OnTabChanged(CXTPRibbonTab* pTab)
{
    DAV_RIBBON_TAB_NOTIFY notify;
    notify.pTab = pTab;
    m_pControlTab->NotifySite(nullptr, static_cast<UINT>(davTabChanged), &notify);
}

// Recomputes a single hide reason for each control: set when its group is hidden or on another
// tab, cleared otherwise. Other hide flags are kept, so a control hidden for another reason stays
// hidden. Controls without a group always have this flag cleared.
void CXTPRibbonBar::UpdateGroupControlsVisibility(CXTPRibbonTab* pTab)
{
    // A scroll offset belongs to the groups shown before, so the new set starts from the left.
    m_nGroupsScrollPos = 0;
    // With no tab to match, the controls of all groups get hidden.
    if (m_bMinimized)
        pTab = nullptr;
    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CXTPControl* pControl = m_pControls->GetAt(i);
        CXTPRibbonGroup* pGroup = pControl->GetRibbonGroup();
        DWORD dwHide = pControl->GetHideFlags() & ~static_cast<DWORD>(davHideNotSelectedTab);
        if (pGroup != nullptr && !(pTab != nullptr && pGroup->GetTab() == pTab && pGroup->GetVisibleFlag()))
            dwHide |= davHideNotSelectedTab;
        if (dwHide != pControl->GetHideFlags())
            pControl->SetHideFlags(dwHide);
    }
}

void CXTPRibbonBar::SetMinimized(BOOL bMinimized)
{
    if (m_bMinimized == bMinimized)
        return;
    m_bMinimized = bMinimized;
    // Without a selected tab IsGroupsVisible stays FALSE, and the restored ribbon would show no
    // groups. The first tab that is both visible and enabled is taken; if there is none, the
    // selection stays empty.
    if (!bMinimized && GetSelectedTab() == nullptr) {
        for (int i = 0; i < GetTabCount(); i++) {
            CXTPRibbonTab* pTab = GetTab(i);
            if (pTab->IsVisible() && pTab->IsEnabled()) {
                m_pControlTab->SetSelectedItem(pTab);
                break;
            }
        }
    }
    // Hide flags come before the layout, which depends on them. The site is told last, when the
    // bar is already in its new state.
    UpdateGroupControlsVisibility(GetSelectedTab());
    OnRecalcLayout();
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->ClosePopups();
    if (CWnd* pSite = GetSite(); pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
        pSite->SendMessage(kMinimizedChanged, reinterpret_cast<WPARAM>(this), 0);
}

CSize CXTPRibbonBar::CalcDockingLayout(int nLength, DWORD dwMode, int)
{
    // Cleared on entry so that the test after RecalcLayout sees just the changes made by this
    // pass.
    m_bGroupReducedChanged = FALSE;
    // The ribbon takes the menu key like a menu bar: it watches the frame once it lays out in it.
    if (m_hWndFrameHooked == nullptr && m_hWnd != nullptr)
        AttachFrame();
    CRect rcSite(0, 0, 0, 0);
    if (CWnd* pSite = GetSite(); pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
        pSite->GetWindowRect(&rcSite);
    // With no frame height set (-1), the minimum width serves as the limit for the height too: at
    // 96 DPI a frame lower than 250 pixels hides the ribbon.
    const int nLimitHeight = m_nMinimumFrameHeight == -1 ? m_nMinimumWidth : m_nMinimumFrameHeight;
    const BOOL bTooSmall = nLength < m_nMinimumWidth || rcSite.Height() < nLimitHeight;
    // Equal values mean that the state has flipped: too small while marked as shown, or large
    // enough while marked as hidden. The update is posted and not sent, so it runs after the
    // current layout has ended.
    if (bTooSmall == m_bShownBySize) {
        m_bShownBySize = !bTooSmall;
        CXTPCommandBarsFrameHook* pHook = GetFrameHook();
        if (pHook != nullptr && pHook->GetSite() != nullptr && pHook->GetSite()->GetSafeHwnd() != nullptr)
            pHook->GetSite()->PostMessage(kIdleUpdateCmdUI);
    }
    // Zero height removes the ribbon from the frame. RecalcLayout is skipped, so the rectangles of
    // the last full layout remain.
    if (bTooSmall)
        return CSize(nLength, 0);

    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    m_nQuickAccessHeight = CalcQuickAccessHeight();
    int nHeight = GetCaptionHeight() + GetFrameBorderTop() + GetGroupsHeight() + GetTabsHeight();
    // A toolbar below the ribbon adds its height and a one-unit line. With neither groups nor that
    // toolbar, a strip of 2 units closes the ribbon under the tabs.
    if (m_bQuickAccessBelow)
        nHeight += pDpi->ScaleY(1) + m_nQuickAccessHeight;
    if (!IsGroupsVisible() && !m_bQuickAccessBelow)
        nHeight += pDpi->ScaleY(2);
    // Other modes only measure; nothing is moved until the caller commits.
    if ((dwMode & kModeCommit) != 0)
        RecalcLayout(nLength, nHeight);
    // Command states are brought up to date at once when groups changed their reduction, without
    // waiting for the next idle pass.
    if (m_bGroupReducedChanged) {
        OnIdleUpdateCmdUI(TRUE, TRUE);
        m_bGroupReducedChanged = FALSE;
    }
    // UpdateFrameTitle raises this flag; it stays set through measuring passes, so the repaint
    // happens once, at the next commit.
    if (m_bTitleChanged && (dwMode & kModeCommit) != 0) {
        m_bTitleChanged = FALSE;
        Redraw(nullptr, FALSE);
    }
    return CSize(nLength, nHeight);
}

void CXTPRibbonBar::RecalcLayout(int nWidth, int)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int nTabs = GetTabsHeight();
    const int nGroups = GetGroupsHeight();
    // Both areas are first placed as if there were no caption, then moved down together below it.
    // The caption reaches past the bar by 4 units at the sides and top: with width 800, no border
    // and a caption of 30 at 96 DPI it is (-4, -4, 804, 30), and the tabs start at y = 30.
    m_rcTabControl.SetRect(pDpi->ScaleX(2), 0, nWidth - pDpi->ScaleX(2), nTabs);
    m_rcGroups.SetRect(0, nTabs, nWidth, nTabs + nGroups);
    if (HasCaptionBand()) {
        const int nBorder = GetFrameBorderTop();
        const int nCaption = GetCaptionHeight();
        m_rcCaption.SetRect(-pDpi->ScaleX(4), nBorder - pDpi->ScaleY(4), nWidth + pDpi->ScaleX(4), nBorder + nCaption);
        m_rcTabControl.OffsetRect(0, nBorder + nCaption);
        m_rcGroups.OffsetRect(0, nBorder + nCaption);
        m_rcHeader.SetRect(0, 0, nWidth, m_rcCaption.bottom);
        m_rcTitle = m_rcHeader;
        // When the frame is not hooked, the bar has no title area of its own.
        if (!IsFrameHooked())
            m_rcTitle.SetRectEmpty();
    } else {
        m_rcCaption.SetRectEmpty();
        m_rcTitle.SetRectEmpty();
        m_rcHeader.SetRectEmpty();
    }

    // Covers a call that did not come through CalcDockingLayout, which otherwise sets this height.
    if (m_nQuickAccessHeight <= 0)
        m_nQuickAccessHeight = CalcQuickAccessHeight();
    CalcQuickAccessRect(nWidth);

    // Free controls of the tab row: left ones after the system button, right ones from the end.
    int x = PlaceSystemButton();
    int nRight = nWidth;
    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CXTPControl* pControl = m_pControls->GetAt(i);
        if (!IsTabRowControl(pControl) || (pControl->GetFlags() & davOptionRightAligned) != 0)
            continue;
        PlaceTabRowControl(pControl, x, FALSE);
    }
    x = PlaceQuickAccessControls(nWidth, x);
    // Runs backwards because placement starts at the right edge: the last control ends up
    // rightmost, and the collection order still reads from left to right.
    for (int i = m_pControls->GetCount() - 1; i >= 0; i--) {
        CXTPControl* pControl = m_pControls->GetAt(i);
        if (!IsTabRowControl(pControl) || (pControl->GetFlags() & davOptionRightAligned) == 0)
            continue;
        PlaceTabRowControl(pControl, nRight, TRUE);
    }

    // Stays zero wide when the tabs are hidden or fewer than 6 units are left. It is built before
    // the hidden row's bottom collapses, so it keeps the row's height for the test at the end.
    CRect rcTabs(0, m_rcTabControl.top, 0, m_rcTabControl.bottom + 1);
    if (!m_bTabsVisible)
        m_rcTabControl.bottom = m_rcTabControl.top;
    else if (nRight - x >= pDpi->ScaleX(6))
        rcTabs.SetRect(x, m_rcTabControl.top, nRight, m_rcTabControl.bottom + 1);
    DWORD dwHide = m_pControlTab->GetHideFlags() & ~static_cast<DWORD>(CXTPControl::xtpHideGeneric);
    if (!m_bTabsVisible)
        dwHide |= CXTPControl::xtpHideGeneric;
    m_pControlTab->SetHideFlags(dwHide);
    m_pControlTab->SetRect(rcTabs);
    if (CXTPTabPaintManager* pTabPaintManager = GetTabPaintManager()) {
        // Before the window exists the DC is that of the screen, so text can still be measured.
        CClientDC dc(GetSafeHwnd() != nullptr ? this : nullptr);
        pTabPaintManager->RepositionTabControl(m_pControlTab, &dc, rcTabs);
    }

    CXTPRibbonTab* pSelected = GetSelectedTab();
    // Groups are laid out only when they can be seen; neither the backstage nor a minimized ribbon
    // needs them.
    if (pSelected != nullptr && !IsBackstageVisible() && IsGroupsVisible()) {
        CXTPRibbonPaintManager* pPaintManager = GetRibbonPaintManager();
        const int nInset = pPaintManager != nullptr && pPaintManager->GetGroupSpacing() > 0 ? pDpi->ScaleX(4) : 0;
        CClientDC dc(GetSafeHwnd() != nullptr ? this : nullptr);
        CFont* pOldFont = dc.SelectObject(GetPaintManager()->GetRegularFont());
        // The last argument carries margins and not a real rectangle: left and top are offsets to
        // the first group, right and bottom are insets. With an inset of 4 and groups starting at
        // y = 54, it is (4, 57, 8, 3) at 96 DPI.
        pSelected->GetGroups()->CalcLayout(&dc, nWidth,
                                           CRect(nInset + m_rcGroups.left, m_rcGroups.top + pDpi->ScaleY(3),
                                                 nInset + pDpi->ScaleX(4), pDpi->ScaleY(3)));
        dc.SelectObject(pOldFont);
    }

    LayoutCaptionBand();
    if (HasCaptionBand())
        CreateContextHeaders();
    else
        RemoveContextHeaders();

    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CXTPControl* pControl = m_pControls->GetAt(i);
        if (!IsTabRowControl(pControl))
            continue;
        const CRect rc = pControl->GetRect();
        // Marks the controls that lie fully in the tab row at or beyond the end of the tabs.
        // Recomputed after each layout, since a control can enter or leave this place as widths
        // change.
        const BOOL bInRow = rc.top >= rcTabs.top && rc.bottom <= rcTabs.bottom && rc.left >= rcTabs.right;
        pControl->SetFlags(bInRow ? (pControl->GetFlags() | davOptionInTabRow)
                                  : (pControl->GetFlags() & ~static_cast<DWORD>(davOptionInTabRow)));
    }
}

// Selects the free controls of the tab row by excluding group, quick-access and built-in parts,
// the scroll buttons and the ids 61472 to 61728. The comparisons are strict, so 61471 and 61729
// still count as tab row controls.
BOOL CXTPRibbonBar::IsTabRowControl(CXTPControl* pControl) const
{
    const int nId = pControl->GetID();
    return pControl->GetRibbonGroup() == nullptr && !pControl->IsQuickAccess() && !IsRibbonPart(pControl) &&
           pControl != m_pControlScrollGroupsLeft && pControl != m_pControlScrollGroupsRight &&
           !(nId > 61471 && nId < 61729);
}

// Places one control and moves x past it. On the left x is the next free left edge; on the right
// it is the left edge of what was placed before. A hidden control takes no space and leaves x
// alone.
void CXTPRibbonBar::PlaceTabRowControl(CXTPControl* pControl, int& x, BOOL bRight)
{
    DWORD dwHide = pControl->GetHideFlags() & ~static_cast<DWORD>(davHideTabRow | davHideNoRoom);
    if (!m_bTabsVisible)
        dwHide |= davHideTabRow;
    pControl->SetHideFlags(dwHide);
    if (!pControl->IsVisible())
        return;
    CClientDC dc(GetSafeHwnd() != nullptr ? this : nullptr);
    const CSize sz = pControl->GetSize(&dc);
    const int nTop = m_rcTabControl.top + (m_rcTabControl.Height() - sz.cy) / 2;
    if (bRight) {
        x -= sz.cx;
        pControl->SetRect(CRect(x, nTop, x + sz.cx, nTop + sz.cy));
        pControl->SetBeginGroup(FALSE);
    } else {
        // A control that begins a group gets a gap before it: with x = 50, a width of 22 and 96
        // DPI it spans 56 to 78, and x becomes 78. On the right side the group start is cleared
        // instead, so no gap or separator appears there.
        if (pControl->GetBeginGroup())
            x += DAVGetDpiHelper()->ScaleX(6);
        pControl->SetRect(CRect(x, nTop, x + sz.cx, nTop + sz.cy));
        x += sz.cx;
    }
    pControl->SetWrap(bRight);
    pControl->SetRowRect(CRect(2, m_rcTabControl.top, m_rcTabControl.Height() - 2, m_rcTabControl.bottom));
}

// Paints from back to front: bar, caption, group area, tabs, groups, free controls and finally the
// customise marks. Parts outside the clip box are mostly skipped, but each depends on the
// rectangles of the last layout.
void CXTPRibbonBar::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    CXTPRibbonPaintManager* pPaintManager = GetRibbonPaintManager();
    if (pPaintManager == nullptr) {
        CXTPMenuBar::DrawCommandBar(pDC, rcClipBox);
        return;
    }
    pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(GetPaintManager()->GetRegularFont());
    pPaintManager->FillRibbonBar(pDC, this);
    CRect rcCommon;
    if (IsFrameHooked()) {
        if (rcCommon.IntersectRect(&rcClipBox, &m_rcCaption))
            pPaintManager->DrawFrameCaption(pDC, this, IsFrameActive());
    } else if (m_bShowCaptionAlways && rcCommon.IntersectRect(&rcClipBox, &m_rcCaption)) {
        pPaintManager->DrawCaptionBar(pDC, this, FALSE);
    }
    CXTPRibbonTab* pSelected = GetSelectedTab();
    if (IsGroupsVisible())
        pPaintManager->FillGroupsArea(pDC, pSelected, m_rcGroups);
    if (CXTPTabPaintManager* pTabPaintManager = GetTabPaintManager()) {
        // Set before each drawing because the tab painter belongs to the paint manager and does
        // not know this bar's cue state.
        pTabPaintManager->m_bHidePrefix = !IsKeyboardCuesVisible();
        if (m_bTabsVisible && rcCommon.IntersectRect(&rcClipBox, &m_rcTabControl))
            pTabPaintManager->DrawTabControl(m_pControlTab, pDC, m_pControlTab->GetRect());
    }
    if (IsGroupsVisible() && pSelected != nullptr) {
        CXTPRibbonGroups* pGroups = pSelected->GetGroups();
        for (int i = 0; i < pGroups->GetCount(); i++) {
            CXTPRibbonGroup* pGroup = pGroups->GetAt(i);
            if (pGroup->IsVisible() && rcCommon.IntersectRect(rcClipBox, pGroup->GetRect()))
                pGroup->Draw(pDC, rcClipBox);
        }
    }
    BOOL bFirst = TRUE;
    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CXTPControl* pControl = m_pControls->GetAt(i);
        // Group controls are left to their group's Draw and the tabs to the tab painter; drawing
        // them here again would paint them twice.
        if (!pControl->IsVisible() || pControl->GetRibbonGroup() != nullptr || pControl == m_pControlTab)
            continue;
        if (pControl->GetBeginGroup() && !bFirst)
            GetPaintManager()->DrawCommandBarSeparator(pDC, this, pControl, TRUE);
        // Updated before the clip test, so a partial repaint decides on separators exactly as a
        // full one does.
        bFirst = FALSE;
        if (!rcCommon.IntersectRect(rcClipBox, pControl->GetRect()))
            continue;
        if (pControl->IsQuickAccess())
            pPaintManager->DrawControl(pDC, this, pControl);
        else
            pControl->Draw(pDC);
    }
    if (IsCustomizeMode()) {
        DrawDragSelection(pDC);
        DrawDropMarker(pDC);
    }
    pDC->SelectObject(pOldFont);
}

// Frames the selected control, tab or group while customising. The rectangle stays empty, and
// nothing is drawn, unless the selection is visible and belongs to this bar. A group also needs
// this bar as its parent, since its controls may be shown in another bar.
void CXTPRibbonBar::DrawDragSelection(CDC* pDC)
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    CXTPCmdTarget* pSelection = pCommandBars != nullptr ? pCommandBars->GetDragSelection() : nullptr;
    CRect rc(0, 0, 0, 0);
    if (auto* pControl = dynamic_cast<CXTPControl*>(pSelection)) {
        if (pControl->GetParent() == this && pControl->IsVisible())
            rc = pControl->GetRect();
    } else if (auto* pTab = dynamic_cast<CXTPRibbonTab*>(pSelection)) {
        if (pTab->GetRibbonBar() == this && pTab->IsVisible() && m_bTabsVisible)
            rc = pTab->GetRect();
    } else if (auto* pGroup = dynamic_cast<CXTPRibbonGroup*>(pSelection)) {
        if (pGroup->GetRibbonBar() == this && pGroup->GetParent() == this && pGroup->IsVisible() && IsGroupsVisible())
            rc = pGroup->GetRect();
    }
    if (rc.IsRectEmpty())
        return;
    // Two nested one-pixel frames give a black border 2 pixels wide.
    pDC->Draw3dRect(&rc, RGB(0, 0, 0), RGB(0, 0, 0));
    rc.DeflateRect(1, 1);
    pDC->Draw3dRect(&rc, RGB(0, 0, 0), RGB(0, 0, 0));
}

BOOL CXTPRibbonBar::SetTrackingMode(int nMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    // A point outside the bar clears the hot tab, which would otherwise stay lit when tracking
    // starts or ends.
    if (GetSafeHwnd() != nullptr)
        m_pControlTab->PerformMouseMove(GetSafeHwnd(), CPoint(-1, -1));
    // The highlighted group survives only a call that goes from no tracking to no tracking.
    if (GetTrackingMode() != davTrackingNone || nMode != davTrackingNone)
        m_pHighlightedGroup = nullptr;
    const BOOL bChanged = CXTPMenuBar::SetTrackingMode(nMode, bSelectFirst, bKeyboard);
    // The system menu may have been opened apart from the bar's own popup.
    if (nMode == davTrackingNone && m_pControlSystemButton != nullptr && m_pControlSystemButton->GetPopuped())
        m_pControlSystemButton->OnSetPopup(FALSE);
    return bChanged;
}

void CXTPRibbonBar::SetVisible(BOOL bVisible)
{
    // The state is compared before and after the base call, so the frame is recalculated only on a
    // real change, and only when the bar draws the frame's caption.
    const BOOL bWasVisible = IsVisible();
    CXTPMenuBar::SetVisible(bVisible);
    if (IsFrameHooked() && bWasVisible != IsVisible()) {
        if (CXTPCommandBars* pCommandBars = GetCommandBars())
            pCommandBars->RecalcFrameLayout(FALSE);
    }
}

void CXTPRibbonBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    CXTPTabManagerItem* pHit = m_pControlTab->HitTest(point);
    CXTPCommandBars* pCommandBars = GetCommandBars();
    // Remembers whether this press hit the tab that was already selected. OnLButtonDblClk reads
    // it, so a double click on another tab just selects that tab, while one on the selected tab
    // minimizes the ribbon.
    m_bTabClickedSelected = pHit != nullptr && pHit == m_pControlTab->GetSelectedItem();
    // In a minimized ribbon without an open popup, a press on the selected tab has to count as a
    // new click, or its groups could not be opened.
    if (m_bMinimized && !m_pControlTab->IsPopupOpen())
        m_bTabClickedSelected = FALSE;
    if (pCommandBars != nullptr && pCommandBars->IsCustomizeMode())
        m_bTabClickedSelected = FALSE;
    // A press on a context header selects the first tab of its set.
    if (CXTPRibbonTabContextHeader* pHeader = m_contextHeaders.HitTest(point)) {
        m_pControlTab->SetSelectedItem(pHeader->m_pFirstTab);
        return;
    }
    if (const int nCode = HitTestCaption(point); nCode != 0) {
        OnCaptionPress(nCode, point);
        return;
    }
    if (m_rcTabControl.PtInRect(point) && pCommandBars != nullptr)
        pCommandBars->ClosePopups();
    if (!m_bTabClickedSelected && m_pControlTab->PerformClick(GetSafeHwnd(), point)) {
        // A minimized ribbon shows the chosen tab's groups in a popup. The flag is then set, so a
        // following press on the same tab is taken as one on the selected tab.
        if (m_bMinimized) {
            m_pControlTab->ShowPopup(FALSE);
            m_bTabClickedSelected = TRUE;
        }
        return;
    }
    // In customise mode a press on a group outside its controls picks the group itself for
    // dragging.
    if (!m_bTabClickedSelected && pCommandBars != nullptr && pCommandBars->IsCustomizeMode() &&
        HitTestControl(point) == nullptr) {
        if (CXTPRibbonGroup* pGroup = HitTestGroup(point)) {
            pCommandBars->SetDragSelection(pGroup);
            return;
        }
    }
    CXTPMenuBar::OnLButtonDown(nFlags, point);
}

void CXTPRibbonBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    int nCode = HitTestCaption(point);
    // Context headers reach into the caption, so a double click there acts like one on the
    // caption.
    if (nCode == 0 && IsFrameHooked() && m_contextHeaders.HitTest(point) != nullptr)
        nCode = HTCAPTION;
    if (nCode == HTCAPTION || nCode == HTSYSMENU) {
        // The frame gets it as a non-client double click and can treat it as one on its own
        // caption or system menu.
        SendFrameNcMouse(WM_NCLBUTTONDBLCLK, nCode, point);
        return;
    }
    CXTPTabManagerItem* pHit = m_pControlTab->HitTest(point);
    if (pHit != nullptr && pHit == m_pControlTab->GetSelectedItem() && m_bAllowMinimize) {
        if (m_bMinimized)
            SetMinimized(FALSE);
        else if (m_bTabClickedSelected)
            SetMinimized(TRUE);
        m_bTabClickedSelected = TRUE;
    }
    CXTPMenuBar::OnLButtonDblClk(nFlags, point);
}

void CXTPRibbonBar::OnMouseMove(UINT nFlags, CPoint point)
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    // While a popup is open or the mouse is tracked elsewhere, neither groups nor tabs follow the
    // pointer.
    const BOOL bLocked = pCommandBars != nullptr && pCommandBars->GetMouseManager()->GetTrackedCount() > 0;
    if (bLocked || GetPopupedIndex() != -1) {
        m_pHighlightedGroup = nullptr;
    } else {
        CXTPRibbonPaintManager* pPaintManager = GetRibbonPaintManager();
        CXTPRibbonGroup* pHot = nullptr;
        if (pPaintManager != nullptr && pPaintManager->IsHotTrackingGroups())
            pHot = HitTestGroup(point);
        if (pHot != m_pHighlightedGroup) {
            m_pHighlightedGroup = pHot;
            if (pHot != nullptr) {
                // Windows sends WM_MOUSELEAVE only on request and once per request, so it is asked
                // for when a group becomes hot; without it the highlight would remain after the
                // pointer left.
                TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), 0};
                ::TrackMouseEvent(&tme);
            }
            Redraw(nullptr, TRUE);
        }
        m_pControlTab->PerformMouseMove(GetSafeHwnd(), point);
    }
    CXTPMenuBar::OnMouseMove(nFlags, point);
}

void CXTPRibbonBar::OnMouseLeave()
{
    m_pControlTab->PerformMouseMove(GetSafeHwnd(), CPoint(-1, -1));
    m_pHighlightedGroup = nullptr;
    CXTPMenuBar::OnMouseLeave();
}

void CXTPRibbonBar::OnSysColorChange()
{
    // The default handling goes first; then the ribbon and tab painters reload their metrics,
    // since their colours can depend on the system's.
    Default();
    if (CXTPRibbonPaintManager* pPaintManager = GetRibbonPaintManager()) {
        pPaintManager->RefreshMetrics();
        if (pPaintManager->GetTabPaintManager() != nullptr)
            pPaintManager->GetTabPaintManager()->RefreshMetrics();
    }
}

// Selects the control's tab before scrolling, because the scrolling works on the groups of the
// selected tab. A null control or one without a group changes nothing.
void CXTPRibbonBar::EnsureVisible(CXTPControl* pControl)
{
    CXTPRibbonGroup* pGroup = pControl != nullptr ? pControl->GetRibbonGroup() : nullptr;
    if (pGroup != nullptr && pGroup->GetTab() != nullptr && pGroup->GetTab() != GetSelectedTab())
        m_pControlTab->SetSelectedItem(pGroup->GetTab());
    CXTPRibbonTab* pSelected = GetSelectedTab();
    if (pSelected != nullptr && pGroup != nullptr && (IsScrollLeftVisible() || IsScrollRightVisible()))
        CXTPRibbonScrollableBar::EnsureVisible(pSelected->GetGroups(), pControl->GetRect());
}

BOOL CXTPRibbonBar::OnMouseWheel(UINT, short zDelta, CPoint pt)
{
    // The point comes in screen coordinates, and wheel messages go to the focused window, so the
    // pointer must be over this bar or its child. This also rejects a bar covered by another
    // window or a disabled frame.
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    HWND hWndUnder = ::WindowFromPoint(pt);
    CWnd* pSite = GetSite();
    if (!rcWindow.PtInRect(pt) || (hWndUnder != m_hWnd && !::IsChild(m_hWnd, hWndUnder)) || pSite == nullptr ||
        !pSite->IsWindowEnabled())
        return FALSE;
    // Each message moves one tab, whatever the size of the delta: 120 and 240 both act as a single
    // press of the right arrow key.
    return m_pControlTab->PerformKeyDown(m_hWnd, zDelta > 0 ? VK_RIGHT : VK_LEFT);
}

CXTPRibbonGroup* CXTPRibbonBar::HitTestGroup(CPoint point) const
{
    CXTPRibbonTab* pSelected = GetSelectedTab();
    if (pSelected == nullptr || !IsGroupsVisible() || !m_rcGroups.PtInRect(point))
        return nullptr;
    // The scroll buttons lie over the groups, so a point on one of them belongs to no group.
    if ((IsScrollLeftVisible() && m_pControlScrollGroupsLeft->GetRect().PtInRect(point)) ||
        (IsScrollRightVisible() && m_pControlScrollGroupsRight->GetRect().PtInRect(point)))
        return nullptr;
    return pSelected->GetGroups()->HitTest(point);
}

INT_PTR CXTPRibbonBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // The tabs are asked first; -1 means that no tab is hit and the bar's controls are tried.
    INT_PTR nHit = m_pControlTab->PerformToolHitTest(m_hWnd, point, pTI);
    if (nHit != -1)
        return nHit;
    nHit = CXTPMenuBar::OnToolHitTest(point, pTI);
    PlaceGroupControlTip(this, HitTestControl(point), nHit, pTI, m_rcGroups);
    return nHit;
}

void CXTPRibbonBar::OnIdleUpdateCmdUI(BOOL bDisableIfNoHandler, BOOL bShow)
{
    CXTPMenuBar::OnIdleUpdateCmdUI(bDisableIfNoHandler, bShow);
    UpdateFrameTitle();
}

// Only notes that the frame's text differs from the stored title; the repaint is left to the next
// committed layout. It runs on each command update, so a title set by the application is noticed
// without a message.
void CXTPRibbonBar::UpdateFrameTitle()
{
    CWnd* pSite = GetSite();
    if (!IsFrameHooked() || pSite == nullptr || pSite->GetSafeHwnd() == nullptr)
        return;
    CString strTitle;
    pSite->GetWindowText(strTitle);
    if (strTitle != m_strFrameTitle)
        m_bTitleChanged = TRUE;
}

void CXTPRibbonBar::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CXTPMenuBar::OnShowWindow(bShow, nStatus);
    // Both values are reduced to true or false before comparing, since a BOOL can hold any nonzero
    // number. The frame is recalculated only when the bar's state really changes.
    if (IsFrameHooked() && (bShow != FALSE) != (m_bShownBySize != FALSE)) {
        m_bShownBySize = bShow != FALSE;
        if (CXTPCommandBars* pCommandBars = GetCommandBars())
            pCommandBars->RecalcFrameLayout(FALSE);
    }
}

BOOL CXTPRibbonBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // The bar's own hit test is used because the frame's sizing edges lie inside the bar's window.
    // HTLEFT to HTBOTTOMRIGHT are consecutive, so one range covers the sizing codes.
    const int nCode = HitTestCaption(point);
    CWnd* pSite = GetSite();
    if (nCode >= HTLEFT && nCode <= HTBOTTOMRIGHT && pSite != nullptr && pSite->GetSafeHwnd() != nullptr) {
        // Sizing cursors over the caption's top edge are the frame's.
        pSite->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(pSite->GetSafeHwnd()), MAKELPARAM(nCode, message));
        return TRUE;
    }
    return CXTPMenuBar::OnSetCursor(pWnd, nHitTest, message);
}

void CXTPRibbonBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (IsCustomizeMode()) {
        CXTPMenuBar::OnRButtonDown(nFlags, point);
        return;
    }
    // Ends menu tracking before anything else. A press on the caption does no more than that; its
    // menu opens on release.
    SetTrackingMode(davTrackingNone);
    if (HitTestCaption(point) != 0)
        return;
    if (CXTPControl* pControl = HitTestControl(point))
        pControl->OnRButtonDown(point);
}

void CXTPRibbonBar::OnRButtonUp(UINT, CPoint point)
{
    const int nCode = HitTestCaption(point);
    CWnd* pSite = GetSite();
    if ((nCode == HTCAPTION || nCode == HTSYSMENU) && pSite != nullptr && pSite->GetSafeHwnd() != nullptr) {
        if (CXTPCommandBars* pCommandBars = GetCommandBars())
            pCommandBars->ClosePopups();
        // Repaints what the closed popups covered before the system menu opens and holds up
        // further painting.
        UpdateWindow();
        CPoint ptScreen;
        ::GetCursorPos(&ptScreen);
        pSite->SendMessage(kPopupSystemMenu, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
        return;
    }
    if (IsCustomizeMode())
        return;
    if (CXTPControl* pControl = HitTestControl(point)) {
        // The site gets the first say: the result 1 ends the handling. It receives the address of
        // a copy, so a change to the point does not reach the steps below.
        CPoint pt = point;
        if (pSite != nullptr && pSite->GetSafeHwnd() != nullptr &&
            pSite->SendMessage(DAV_WM_CONTROLRBUTTONUP, reinterpret_cast<WPARAM>(&pt),
                               reinterpret_cast<LPARAM>(pControl)) == 1)
            return;
        // The control comes next, and the context menu opens only if it did not handle the click
        // itself.
        if (pControl->OnRButtonUp(point))
            return;
        ShowContextMenu(point, pControl);
        return;
    }
    CXTPRibbonGroup* pGroup = HitTestGroup(point);
    CXTPRibbonPaintManager* pPaintManager = GetRibbonPaintManager();
    const int nGroupCaption = pPaintManager != nullptr ? pPaintManager->GetGroupCaptionHeight() : 0;
    // Only the caption strip at the bottom of a group opens its menu: with the bottom at 120 and a
    // caption of 17, that is from y = 103 down.
    if (pGroup != nullptr && pGroup->IsVisible() && point.y >= pGroup->GetRect().bottom - nGroupCaption) {
        ShowContextMenu(point, pGroup->GetControlGroupPopup());
        return;
    }
    // The empty part of the quick-access toolbar has no control of its own, so the tab control
    // stands in as the menu's target.
    if (m_rcQuickAccess.PtInRect(point)) {
        ShowContextMenu(point, m_pControlTab);
        return;
    }
    Default();
}
