// The menu bar's frame half: taking the frame's menu, the menu key, the
// per-template menus and the maximized MDI child's buttons.
#include "toolkit/commandbars/CXTPMenuBar.h"

#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CMDIFrameWnd.h"
#include "platform/classlib/CMenu.h"
#include "toolkit/commandbars/CControlMDIButton.h"
#include "toolkit/commandbars/CControlMDISysMenuPopup.h"
#include "toolkit/commandbars/CXTPMenuBarMDIMenus.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/commandbars/CXTPOriginalControls.h"
#include "toolkit/commandbars/DAVCommandBarsMessages.h"
#include "toolkit/foundation/CXTPHookManager.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPResourceManager.h"

namespace {

constexpr UINT kMdiSetMenu = 0x230;

} // namespace

// Null means that there is no site or that it is no MDI frame. AttachFrame derives m_bMDIApp from
// this, and GetActiveMDIChild then reports no child.
HWND CXTPMenuBar::GetMDIClient() const
{
    CWnd* pSite = GetSite();
    if (pSite == nullptr || !pSite->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return nullptr;
    return static_cast<CMDIFrameWnd*>(pSite)->m_hWndMDIClient;
}

// May run again for the same frame: stored handles are compared first, so a window is not hooked
// twice. Without a site window it does nothing, and a later call can still attach.
void CXTPMenuBar::AttachFrame()
{
    CWnd* pSite = GetSite();
    if (pSite == nullptr || pSite->GetSafeHwnd() == nullptr)
        return;
    CXTPHookManager* pHooks = DAVGetHookManager();
    if (m_hWndFrameHooked != pSite->m_hWnd) {
        pHooks->SetHook(pSite->m_hWnd, this);
        m_hWndFrameHooked = pSite->m_hWnd;
    }
    HWND hClient = GetMDIClient();
    m_bMDIApp = hClient != nullptr;
    if (hClient != nullptr && m_hWndClientHooked != hClient) {
        pHooks->SetHook(hClient, this);
        m_hWndClientHooked = hClient;
    }
    if (CXTPCommandBars* pCommandBars = GetCommandBars()) {
        static const UINT kWindowCommands[] = {SC_RESTORE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};
        pCommandBars->GetImageManager()->SetIconsFromResource(kIdWindowIcons, kWindowCommands, 4, CSize(16, 16));
    }
    // The menu is taken only while none is saved, as a second GetMenu would return null and lose
    // the first handle. SetMenu with null detaches the menu without destroying it, so the saved
    // handle stays usable.
    if (m_hMenuSaved == nullptr) {
        m_hMenuSaved = ::GetMenu(pSite->m_hWnd);
        if (m_hMenuSaved != nullptr)
            ::SetMenu(pSite->m_hWnd, nullptr);
    }
}

// Reached from the frame's WM_DESTROY and from the bar's own OnDestroy, whichever comes first.
// Clearing m_hMenuSaved turns the second call into a no-op.
void CXTPMenuBar::GiveBackFrameMenu()
{
    if (m_hMenuSaved == nullptr)
        return;
    if (m_hWndFrameHooked != nullptr && ::IsWindow(m_hWndFrameHooked))
        ::SetMenu(m_hWndFrameHooked, m_hMenuSaved);
    m_hMenuSaved = nullptr;
}

int CXTPMenuBar::BeforeWindowProc(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult)
{
    return OnFrameMessage(hWnd, nMessage, wParam, lParam, lResult) ? xtpHandled : xtpNotHandled;
}

// One filter serves three windows, so the cases compare hWnd with the stored handles where the
// sender matters. FALSE lets the message go on to its window.
BOOL CXTPMenuBar::OnFrameMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult)
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    switch (nMessage) {
    case WM_DESTROY:
        if (hWnd == m_hWndFrameHooked)
            GiveBackFrameMenu();
        return FALSE;
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
        if (hWnd == m_hWndActiveChild && m_hWnd != nullptr)
            PostMessage(WM_TIMER, kRefreshTimer, 0);
        return FALSE;
    // The filter sees these messages before the MDI client has acted on them, so asking for the
    // active child right here could still give the old one.
    case WM_MDICREATE:
    case WM_MDIDESTROY:
    case WM_MDIACTIVATE:
        if (m_hWnd != nullptr)
            PostMessage(WM_TIMER, kRefreshTimer, 0);
        return FALSE;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of the command itself, so they are masked off: 0xF102 &
        // 0xFFF0 gives 0xF100, which is SC_KEYMENU. A zero lParam means the menu key alone; with
        // Alt and a letter it carries the character.
        if (hWnd != m_hWndFrameHooked || (wParam & 0xFFF0) != SC_KEYMENU || lParam != 0)
            return FALSE;
        // GetKeyState is negative while a key is down, so this asks for Shift to be up.
        if (IsVisibleOnScreen() && !DAVGetMouseManager()->IsMouseLocked() && ::GetKeyState(VK_SHIFT) >= 0 &&
            !IsCustomizeMode()) {
            // The bar is activated only if HandleKeyMenu declines. The message is consumed either
            // way, so Windows does not start its own menu mode as well.
            if (!HandleKeyMenu(VK_MENU) && pCommandBars != nullptr)
                pCommandBars->ActivateBar(this);
            lResult = 0;
            return TRUE;
        }
        return FALSE;
    case kMdiSetMenu: {
        if (hWnd != m_hWndClientHooked)
            return FALSE;
        // A hidden bar does not switch its controls. With a saved frame menu the client handles
        // the message itself; otherwise it is swallowed with result 0.
        if (!IsVisible()) {
            if (m_hMenuSaved != nullptr)
                return FALSE;
            lResult = 0;
            return TRUE;
        }
        CWnd* pSite = GetSite();
        // During customization the shown controls stay as they are, and only the frame's own menu
        // is kept off.
        if (IsCustomizeMode()) {
            if (pSite != nullptr)
                ::SetMenu(pSite->m_hWnd, nullptr);
        } else if (!(m_dwFlags & davFlagIgnoreSetMenuMessage)) {
            HMENU hMenu = reinterpret_cast<HMENU>(wParam);
            // A null menu falls back to the saved frame menu, which OnMDISetMenu maps to the
            // default menu id.
            OnMDISetMenu(hMenu != nullptr ? hMenu : m_hMenuSaved);
            if (pSite != nullptr)
                ::SetMenu(pSite->m_hWnd, nullptr);
            RefreshMDIChild();
        }
        // wParam is a reference, so the caller of the filter sees the null menu too.
        wParam = 0;
        lResult = 0;
        return TRUE;
    }
    default:
        return FALSE;
    }
}

void CXTPMenuBar::OnMDISetMenu(HMENU hMenu)
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr)
        return;
    // The menu handle carries no resource id. The saved frame menu stands for the default id, and
    // for other handles the active document template supplies it.
    const UINT nId = hMenu != nullptr && hMenu == m_hMenuSaved ? m_nIDResource : pCommandBars->GetActiveDocTemplate();
    if (nId == 0)
        return;
    // An equal id needs no switch. GetMenuItemCount gives -1 for an invalid handle, so the test
    // for more than 0 rejects that as well as an empty menu.
    if (m_nIDResourceCurrent != 0 && m_nIDResourceCurrent != nId && hMenu != nullptr && ::GetMenuItemCount(hMenu) > 0) {
        CMenu menu;
        menu.Attach(hMenu);
        SwitchMDIMenu(nId, &menu);
        // The handle belongs to the caller; without Detach the local CMenu would destroy it on
        // leaving the block.
        menu.Detach();
    }
}

// Changes the shown control list and keeps the old one with its customizations. Say the bar is
// customizable, the default id is 100, and 100 is shown. Switching to 200 stores the list of 100,
// loads a new one and stores that under 200. Switching back shows the stored list of 100 and drops
// its entry, so only 200 remains in the map. A bar that is not customizable and has no stored
// target reloads its controls in place.
void CXTPMenuBar::SwitchMDIMenu(UINT nIDMenu, CMenu* pMenu)
{
    if (nIDMenu == 0 || m_nIDResourceCurrent == 0 || nIDMenu == m_nIDResourceCurrent)
        return;
    CXTPCommandBars* pCommandBars = GetCommandBars();
    CXTPMenuBarMDIMenuInfo* pTarget = m_pMDIMenus->LookupMenu(nIDMenu);
    const BOOL bCustomizable = pCommandBars != nullptr && pCommandBars->IsCustomizable();
    if (bCustomizable || pTarget != nullptr) {
        // With neither a menu nor a stored list there is nothing to show, so leave before the
        // current list is stored.
        if (pMenu == nullptr && pTarget == nullptr)
            return;
        // Keep the shown controls under the current menu id.
        CXTPMenuBarMDIMenuInfo* pCurrent = m_pMDIMenus->LookupMenu(m_nIDResourceCurrent);
        if (pCurrent == nullptr) {
            pCurrent = new CXTPMenuBarMDIMenuInfo(pCommandBars, m_nIDResourceCurrent);
            m_pMDIMenus->SetMenuInfo(m_nIDResourceCurrent, pCurrent);
        }
        // The entry may hold its initial list or an older one. It must share the list now on the
        // bar, with a reference of its own, or the user's changes would be lost when SetControls
        // replaces it.
        if (pCurrent->m_pControls != m_pControls) {
            m_pControls->InternalAddRef();
            pCurrent->m_pControls->InternalRelease();
            pCurrent->m_pControls = m_pControls;
        }
        if (pTarget != nullptr) {
            CXTPControls* pControls = pTarget->m_pControls;
            // This reference is for the bar; the entry has its own. It keeps the list alive when
            // the default menu's entry is removed below.
            pControls->InternalAddRef();
            // A stored list may lack the originals that Reset goes back to. They can be built only
            // when the caller supplies the menu, which PrepareMDIMenusForSave does not.
            if (pControls->GetOriginalControls() == nullptr && pMenu != nullptr) {
                auto* pOriginal = new CXTPOriginalControls;
                pOriginal->SetCommandBars(pCommandBars);
                pOriginal->LoadMenu(pMenu);
                pControls->SetOriginalControls(pOriginal);
            }
            SetControls(pControls);
            if (nIDMenu == m_nIDResource)
                m_pMDIMenus->RemoveMenu(nIDMenu);
        } else {
            pTarget = new CXTPMenuBarMDIMenuInfo(pCommandBars, nIDMenu);
            pTarget->m_pControls->InternalAddRef();
            // The new list must be in place before LoadMenu runs, otherwise the items would go
            // into the list just stored under the old id.
            SetControls(pTarget->m_pControls);
            LoadMenu(pMenu, TRUE);
            m_pControls->CreateOriginalControls();
            m_pMDIMenus->SetMenuInfo(nIDMenu, pTarget);
        }
    } else if (pMenu != nullptr) {
        LoadMenu(pMenu, TRUE);
    }
    OnRecalcLayout();
    // Set last, because the code above uses the member as the id of the menu being left.
    m_nIDResourceCurrent = nIDMenu;
}

// Moves the hook from the old child to the new one; null only unhooks. The old child may already
// be destroyed, hence the IsWindow test before its hook is removed.
void CXTPMenuBar::HookActiveMDIChild(HWND hChild)
{
    if (hChild == m_hWndActiveChild)
        return;
    CXTPHookManager* pHooks = DAVGetHookManager();
    if (m_hWndActiveChild != nullptr && ::IsWindow(m_hWndActiveChild))
        pHooks->Remove(m_hWndActiveChild, this);
    m_hWndActiveChild = hChild;
    if (hChild != nullptr)
        pHooks->SetHook(hChild, this);
}

HWND CXTPMenuBar::GetActiveMDIChild(BOOL* pbMaximized) const
{
    BOOL bMaximized = FALSE;
    HWND hClient = GetMDIClient();
    // The client writes the maximized state through lParam, and the call returns only after that.
    // The flag is passed on only together with a child.
    HWND hChild =
        hClient != nullptr
            ? reinterpret_cast<HWND>(::SendMessageW(hClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&bMaximized)))
            : nullptr;
    if (pbMaximized != nullptr)
        *pbMaximized = hChild != nullptr && bMaximized;
    return hChild;
}

void CXTPMenuBar::RefreshMDIChild()
{
    // The hook follows the active child even while the bar is hidden; only the buttons wait until
    // it is visible.
    HookActiveMDIChild(GetActiveMDIChild());
    if (IsVisible())
        UpdateMDIButtons();
}

// Safe to repeat: a wanted button that exists is left alone, and so is an unwanted one that is
// absent. A control with the same id but another class counts as absent, so it is not removed by
// mistake.
void CXTPMenuBar::SyncMDIButton(int nId, LPCTSTR lpszCaption, BOOL bWanted)
{
    CXTPControl* pButton = m_pControls->FindControl(nId);
    if (pButton != nullptr && !pButton->IsKindOf(RUNTIME_CLASS(CControlMDIButton)))
        pButton = nullptr;
    if (!bWanted) {
        if (pButton != nullptr)
            m_pControls->Remove(pButton);
        return;
    }
    if (pButton != nullptr)
        return;
    CXTPControl* pNew = m_pControls->Add(new CControlMDIButton, nId, nullptr, -1, TRUE);
    if (pNew != nullptr) {
        pNew->SetCaption(lpszCaption);
        pNew->SetFlags(0x1B);
    }
}

// Brings the window controls in line with the active child. A maximized child with a system menu
// and both boxes gets three buttons, plus the system menu popup if the bar's flag asks for it.
// Once the child is restored or gone, bMaximized is FALSE and all of them are removed.
void CXTPMenuBar::UpdateMDIButtons()
{
    BOOL bMaximized = FALSE;
    HWND hChild = GetActiveMDIChild(&bMaximized);
    const DWORD dwStyle = hChild != nullptr ? static_cast<DWORD>(::GetWindowLongW(hChild, GWL_STYLE)) : 0;
    const int nCount = GetControlCount();

    // Null also when the child is not maximized or the flag is missing; that null is what removes
    // the popup below.
    HMENU hSysMenu = bMaximized && (m_dwFlags & davFlagAddMDISysPopup) ? ::GetSystemMenu(hChild, FALSE) : nullptr;
    CXTPControl* pFound = m_pControls->FindControl(CControlMDISysMenuPopup::kId);
    auto* pSysPopup = pFound != nullptr && pFound->IsKindOf(RUNTIME_CLASS(CControlMDISysMenuPopup))
                          ? static_cast<CControlMDISysMenuPopup*>(pFound)
                          : nullptr;
    if (hSysMenu != nullptr && ::IsMenu(hSysMenu)) {
        if (pSysPopup != nullptr && pSysPopup->GetMDISysMenu() != hSysMenu) {
            // Another child was activated while the popup was already there. The control count
            // stays the same and triggers no layout, so a redraw is requested here.
            pSysPopup->SetMDISysMenu(hChild, hSysMenu);
            DelayRedraw();
        } else if (pSysPopup == nullptr) {
            pSysPopup = new CControlMDISysMenuPopup;
            if (m_pControls->Add(pSysPopup, CControlMDISysMenuPopup::kId, nullptr, 0, TRUE) != nullptr)
                pSysPopup->SetMDISysMenu(hChild, hSysMenu);
        }
    } else if (pSysPopup != nullptr) {
        m_pControls->Remove(pSysPopup);
    }

    SyncMDIButton(
        CControlMDIButton::kIdMinimize, L"0",
        bMaximized && (dwStyle & WS_MINIMIZEBOX) && (dwStyle & WS_SYSMENU) && !(m_dwFlags & davFlagHideMinimizeBox));
    SyncMDIButton(
        CControlMDIButton::kIdRestore, L"2",
        bMaximized && (dwStyle & WS_MAXIMIZEBOX) && (dwStyle & WS_SYSMENU) && !(m_dwFlags & davFlagHideMaximizeBox));
    SyncMDIButton(CControlMDIButton::kIdClose, L"r",
                  bMaximized && (dwStyle & WS_SYSMENU) && !(m_dwFlags & davFlagHideClose));
    // Compared with the count taken at the start, so repeated refreshes without a change cost no
    // layout.
    if (GetControlCount() != nCount)
        OnRecalcLayout();
}

// Puts the default menu back on the bar, so that m_pControls is the default list and the map holds
// the other templates' lists. m_bDirtyMenu notes that the bar may no longer match the active child
// until ResetFrameMenuState clears it.
BOOL CXTPMenuBar::PrepareMDIMenusForSave()
{
    m_bDirtyMenu = FALSE;
    if (m_pMDIMenus->GetCount() > 0) {
        SwitchMDIMenu(m_nIDResource, nullptr);
        m_bDirtyMenu = TRUE;
    }
    BOOL bChanged = FALSE;
    POSITION pos = m_pMDIMenus->GetStartPosition();
    while (pos != nullptr) {
        UINT nId = 0;
        CXTPMenuBarMDIMenuInfo* pInfo = nullptr;
        m_pMDIMenus->GetNextMenu(pos, nId, pInfo);
        pInfo->m_bChanged = pInfo->m_pControls->IsChanged();
        // No early exit on the first change: the loop must set m_bChanged in every entry.
        bChanged |= pInfo->m_bChanged;
    }
    return bChanged;
}

BOOL CXTPMenuBar::ShouldSaveControls() const
{
    if (!IsCustomizable())
        return FALSE;
    // Despite the const, this can switch the visible menu. It must precede the last test, which is
    // meant for the default menu's list and would otherwise look at the one of the active
    // template.
    if (const_cast<CXTPMenuBar*>(this)->PrepareMDIMenusForSave())
        return TRUE;
    return m_pControls->IsChanged();
}

void CXTPMenuBar::ResetFrameMenuState()
{
    // Has the frame choose its menu again; in an MDI frame this can come back as the set-menu
    // message and switch the bar to the active child's menu.
    if (CFrameWnd* pFrame = GetFrameSite(); pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
        pFrame->OnUpdateFrameMenu(nullptr);
    m_bDirtyMenu = FALSE;
}

void CXTPMenuBar::Reset(BOOL bAsk)
{
    // With recorded originals the toolbar restores them; otherwise the current menu is reloaded
    // from its resource. Cancelling the question on the second path leaves before anything has
    // changed.
    if (m_pControls->GetOriginalControls() != nullptr) {
        CXTPToolBar::Reset(bAsk);
    } else if (m_nIDResourceCurrent != 0) {
        if (bAsk) {
            CString strText;
            strText.Format(DAVGetResourceManager()->LoadString(kIdResetQuestion).GetString(), m_strTitle.GetString());
            CWnd* pSite = GetSite();
            if (AfxMessageBoxOwned(pSite != nullptr ? pSite->GetSafeHwnd() : nullptr, strText.GetString(), nullptr,
                                   MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
                return;
        }
        CMenu menu;
        if (DAVGetResourceManager()->LoadMenu(&menu, m_nIDResourceCurrent))
            LoadMenu(&menu, TRUE);
        if (CWnd* pSite = GetSite(); pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
            pSite->SendMessage(DAV_WM_COMMANDBARRESET, 0, reinterpret_cast<LPARAM>(this));
    }
    // Reloading may have changed the control list, so the MDI buttons are matched to the child
    // again before the layout is calculated.
    RefreshMDIChild();
    OnIdleUpdateCmdUI(TRUE, TRUE);
    OnRecalcLayout();
}

// Shares the source's per-template lists by reference instead of cloning them, so a later edit of
// a shared list shows in both bars. Entries that exist only in this bar are kept.
void CXTPMenuBar::Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive)
{
    CXTPToolBar::Copy(pCommandBar, bRecursive);
    if (pCommandBar == nullptr || pCommandBar == this || !pCommandBar->IsKindOf(RUNTIME_CLASS(CXTPMenuBar)))
        return;
    const CXTPMenuBar* pSource = static_cast<const CXTPMenuBar*>(pCommandBar);
    m_nIDResource = pSource->m_nIDResource;
    POSITION pos = pSource->m_pMDIMenus->GetStartPosition();
    while (pos != nullptr) {
        UINT nId = 0;
        CXTPMenuBarMDIMenuInfo* pInfo = nullptr;
        pSource->m_pMDIMenus->GetNextMenu(pos, nId, pInfo);
        CXTPMenuBarMDIMenuInfo* pOwn = m_pMDIMenus->LookupMenu(nId);
        if (pOwn == nullptr) {
            // The whole entry is shared here, with one more reference for this bar's map.
            pInfo->InternalAddRef();
            m_pMDIMenus->SetMenuInfo(nId, pInfo);
            continue;
        }
        if (pOwn == pInfo)
            continue;
        // This bar's list is about to be dropped together with its originals. A copy of them goes
        // to the incoming list if that has none, so that Reset still has something to restore.
        if (pOwn->m_pControls->GetOriginalControls() != nullptr && pInfo->m_pControls->GetOriginalControls() == nullptr)
            pInfo->m_pControls->SetOriginalControls(
                static_cast<CXTPOriginalControls*>(pOwn->m_pControls->GetOriginalControls()->Duplicate(TRUE)));
        // Add before release: if both entries already hold the same list, its count goes up and
        // back down without touching zero.
        pInfo->m_pControls->InternalAddRef();
        pOwn->m_pControls->InternalRelease();
        pOwn->m_pControls = pInfo->m_pControls;
    }
}
