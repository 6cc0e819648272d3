/*
 * Runs the customize dialog while the bars of its site stay open to the mouse. DoModal turns
 * customize mode on, installs three thread hooks and runs a modal loop; the hooks call the Filter
 * methods, which decide what input the rest of the site still gets. The context menu, built once
 * in the constructor, acts on the control that GetSelectedControl takes from the command bars. Its
 * controls notify the sheet first, and OnExecute handles the name and image itself or returns 0,
 * after which a plain WM_COMMAND reaches the On... handlers. Commands that are not the sheet's own
 * are passed on to the site.
 */
#include "toolkit/commandbars/CXTPCustomizeSheet.h"

#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CUIntArray.h"
#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CImageList.h"
#include "platform/classlib/CMenu.h"
#include "platform/classlib/COleDataObject.h"
#include "platform/classlib/MessageMap.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControlAction.h"
#include "toolkit/commandbars/CXTPControlEditCtrl.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPCustomizeCommandsPage.h"
#include "toolkit/commandbars/CXTPCustomizeDragContext.h"
#include "toolkit/commandbars/CXTPCustomizeToolbarsPage.h"
#include "toolkit/commandbars/CXTPImageEditorDlg.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/commandbars/CXTPPopupToolBar.h"
#include "toolkit/commandbars/DAVCommandBarsMessages.h"
#include "toolkit/commandbars/DAVCommandBarsStartup.h"
#include "toolkit/commandbars/DAV_CONTROL_NOTIFY.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPPropertyPageNavigator.h"
#include "toolkit/foundation/CXTPResourceManager.h"

IMPLEMENT_DYNAMIC(CXTPCustomizeSheet, CXTPPropertySheet)

BEGIN_MESSAGE_MAP(CXTPCustomizeSheet, CXTPPropertySheet)
    ON_MESSAGE(DAV_WM_INITCOMMANDSPOPUP, OnInitCommandsPopup)
    ON_MESSAGE(DAV_WM_EXECUTE, OnExecute)
    ON_MESSAGE(CXTPCustomizeSheet::kMsgTakeFocus, OnTakeFocus)
    ON_WM_SYSKEYDOWN()
    ON_COMMAND(CXTPCustomizeSheet::kIdReset, OnReset)
    ON_COMMAND(CXTPCustomizeSheet::kIdDelete, OnDelete)
    ON_COMMAND(CXTPCustomizeSheet::kIdCopyImage, OnCopyImage)
    ON_COMMAND(CXTPCustomizeSheet::kIdPasteImage, OnPasteImage)
    ON_COMMAND(CXTPCustomizeSheet::kIdResetImage, OnResetImage)
    ON_COMMAND(CXTPCustomizeSheet::kIdEditImage, OnEditImage)
    ON_COMMAND_RANGE(CXTPCustomizeSheet::kIdDefaultStyle, CXTPCustomizeSheet::kIdTextOnly, OnStyle)
    ON_COMMAND(CXTPCustomizeSheet::kIdBeginGroup, OnBeginGroup)
    ON_UPDATE_COMMAND_UI(CXTPCustomizeSheet::kIdReset, OnUpdateReset)
    ON_UPDATE_COMMAND_UI(CXTPCustomizeSheet::kIdName, OnUpdateName)
    ON_UPDATE_COMMAND_UI(CXTPCustomizeSheet::kIdCopyImage, OnUpdateHasImage)
    ON_UPDATE_COMMAND_UI(CXTPCustomizeSheet::kIdEditImage, OnUpdateHasImage)
    ON_UPDATE_COMMAND_UI(CXTPCustomizeSheet::kIdChangeImage, OnUpdateHasImage)
    ON_UPDATE_COMMAND_UI(CXTPCustomizeSheet::kIdPasteImage, OnUpdatePasteImage)
    ON_UPDATE_COMMAND_UI(CXTPCustomizeSheet::kIdResetImage, OnUpdateResetImage)
    ON_UPDATE_COMMAND_UI_RANGE(CXTPCustomizeSheet::kIdDefaultStyle, CXTPCustomizeSheet::kIdTextOnly, OnUpdateStyle)
    ON_UPDATE_COMMAND_UI(CXTPCustomizeSheet::kIdBeginGroup, OnUpdateBeginGroup)
END_MESSAGE_MAP()

namespace {

// The thread hooks of the running sheet; one per process.
struct CustomizeHooks
{
    CXTPCustomizeSheet* pSheet = nullptr;
    HHOOK hMouse = nullptr;
    HHOOK hKeyboard = nullptr;
    HHOOK hCallWnd = nullptr;
};
// Hook procedures receive no context, so they find the sheet through this pointer. It refers to a
// local of DoModal and must be cleared before that returns.
CustomizeHooks* g_pRunning = nullptr;

// The body the three hooks share: on HC_ACTION the sheet filters the
// message, and a FALSE from it swallows the message.
template <typename Filter>
LRESULT RunFilterHook(HHOOK CustomizeHooks::*pHook, int nCode, WPARAM wParam, LPARAM lParam, Filter filter)
{
    CustomizeHooks* pHooks = g_pRunning;
    if (pHooks == nullptr)
        return 0;
    // Codes other than HC_ACTION go straight to the next hook, as Windows requires for negative
    // ones.
    if (nCode == HC_ACTION && !filter(pHooks->pSheet))
        return 1;
    return ::CallNextHookEx(pHooks->*pHook, nCode, wParam, lParam);
}

LRESULT CALLBACK MouseFilterProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    return RunFilterHook(&CustomizeHooks::hMouse, nCode, wParam, lParam, [&](CXTPCustomizeSheet* pSheet) {
        const auto* pInfo = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        return pSheet->FilterMouseMessage(static_cast<UINT>(wParam), pInfo->hwnd, pInfo->pt);
    });
}

LRESULT CALLBACK KeyboardFilterProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    return RunFilterHook(&CustomizeHooks::hKeyboard, nCode, wParam, lParam,
                         [](CXTPCustomizeSheet* pSheet) { return pSheet->FilterKeyMessage(); });
}

LRESULT CALLBACK CallWndFilterProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    return RunFilterHook(&CustomizeHooks::hCallWnd, nCode, wParam, lParam, [&](CXTPCustomizeSheet* pSheet) {
        const auto* pInfo = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // A WH_CALLWNDPROC hook can watch a sent message but not stop it, hence the constant TRUE.
        pSheet->FilterCallWndMessage(pInfo->hwnd, pInfo->message, pInfo->wParam);
        return TRUE;
    });
}

// hWnd is hWndOuter or reached from it through parents (owners for popups).
BOOL IsInside(HWND hWnd, HWND hWndOuter)
{
    if (hWndOuter == nullptr)
        return FALSE;
    // GetParent gives the owner for a popup window, so a dialog owned by the site counts as inside
    // the site. A null hWnd ends the loop at once with FALSE.
    for (HWND h = hWnd; h != nullptr; h = ::GetParent(h)) {
        if (h == hWndOuter)
            return TRUE;
    }
    return FALSE;
}

CXTPCommandBar* CommandBarFromHandle(HWND hWnd)
{
    // Only windows that already have a lasting object can be bars, so no temporary wrapper is
    // created for foreign handles.
    CWnd* pWnd = hWnd != nullptr ? CWnd::FromHandlePermanent(hWnd) : nullptr;
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CXTPCommandBar)) ? static_cast<CXTPCommandBar*>(pWnd)
                                                                            : nullptr;
}

// Closes the popup chain a control sits in.
void ClosePopupChain(CXTPControl* pControl)
{
    CXTPCommandBar* pParent = pControl->GetParent();
    if (pParent == nullptr)
        return;
    // A chain that is tracking is closed from its top-level bar, which takes the nested popups
    // with it; otherwise the mouse manager is told that tracking is lost.
    CXTPCommandBar* pTop = pParent->GetTopLevelBar();
    if (pTop->GetTrackingMode() != CXTPCommandBar::davTrackingNone)
        pTop->SetTrackingMode(CXTPCommandBar::davTrackingNone, TRUE, FALSE);
    else
        DAVGetMouseManager()->SendTrackLost();
}

// Where the context menu's controls send their commands: the window the
// menu was tracked for, else its owner.
CWnd* CommandTarget(CXTPControl* pControl)
{
    CXTPCommandBar* pParent = pControl->GetParent();
    if (pParent == nullptr)
        return nullptr;
    CXTPCommandBar* pTop = pParent->GetTopLevelBar();
    if (pTop->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)) && static_cast<CXTPPopupBar*>(pTop)->GetNotifyWnd() != nullptr)
        return static_cast<CXTPPopupBar*>(pTop)->GetNotifyWnd();
    return pParent->GetOwnerSite();
}

// Tells the command target that pControl ran; the target's answer, 0
// when there is no target window.
LRESULT NotifyExecute(CXTPControl* pControl, CWnd* pTarget)
{
    if (pTarget == nullptr || pTarget->GetSafeHwnd() == nullptr)
        return 0;
    DAV_CONTROL_NOTIFY notify;
    return pControl->NotifySite(pTarget, CXTPControl::davNotifyExecute, &notify);
}

int IntegerSquareRoot(int n)
{
    // Counts up to the integer root, rounded down: 42 gives 6, because 36 fits and 49 does not.
    // Zero and negative input give 0.
    int r = 0;
    while ((r + 1) * (r + 1) <= n)
        r++;
    return r;
}

} // namespace

// ---- the context menu's controls ----------------------------------------------------

void CXTPCustomizeSheet::CCustomizeButton::OnExecute()
{
    // The target is looked up while the menu is still open, because it is read from the tracked
    // popup. The reference keeps this control alive if closing the chain lets go of it.
    CWnd* pTarget = CommandTarget(this);
    InternalAddRef();
    ClosePopupChain(this);
    // A zero answer means the notification was not handled, so the command follows as WM_COMMAND.
    // For Delete, OnExecute returns 0 and this message is what leads to OnDelete; for an image
    // choice it returns 1 and nothing more is sent.
    if (NotifyExecute(this, pTarget) == 0 && pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr)
        pTarget->SendMessage(WM_COMMAND, static_cast<WPARAM>(m_nId), 0);
    InternalRelease();
}

// Same order as the button, but without the WM_COMMAND fallback: the new name can only be read
// from the notification's control.
void CXTPCustomizeSheet::CCustomizeEdit::OnExecute()
{
    CWnd* pTarget = CommandTarget(this);
    InternalAddRef();
    ClosePopupChain(this);
    NotifyExecute(this, pTarget);
    InternalRelease();
}

BOOL CXTPCustomizeSheet::CCustomizeEdit::SetSelected(int nSelected)
{
    // Leaving the field commits the name.
    if (!nSelected && m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr &&
        ::GetFocus() == m_pEdit->GetSafeHwnd()) {
        // Has to come before the base call, while the field still has the focus and its text.
        // Without the focus there is no entry to commit.
        NotifyExecute(this, CommandTarget(this));
    }
    return CXTPControlEdit::SetSelected(nSelected);
}

// ---- construction ---------------------------------------------------------------------

CXTPCustomizeSheet::CXTPCustomizeSheet(CXTPCommandBars* pCommandBars, UINT nSelectPage)
    : CXTPPropertySheet(DAVGetResourceManager()->LoadString(kIdsCustomize),
                        pCommandBars != nullptr ? pCommandBars->GetSite() : nullptr, nSelectPage)
{
    // The sheet owns both pages and deletes them in its destructor. They are created before
    // m_pSite and m_pCommandBars are assigned below, so their constructors must not rely on those.
    m_pToolbarsPage = new CXTPCustomizeToolbarsPage(this);
    m_pCommandsPage = new CXTPCustomizeCommandsPage(this);
    AddPage(m_pToolbarsPage);
    AddPage(m_pCommandsPage);

    m_pSite = pCommandBars != nullptr ? pCommandBars->GetSite() : nullptr;
    m_pCommandBars = pCommandBars;

    m_pCustomIcons = new CXTPImageManager;
    CBitmap bmpIcons;
    if (DAVGetResourceManager()->LoadBitmap(&bmpIcons, kStockImages)) {
        BITMAP bm = {};
        bmpIcons.GetBitmap(&bm);
        // The bitmap is a strip of images 16 pixels wide: 160 pixels give 10 images with the ids 1
        // to 10. OnInitCommandsPopup counts on the ids starting at 1 without gaps.
        const int nCount = bm.bmWidth / 16;
        if (nCount > 0) {
            CUIntArray ids;
            ids.SetSize(nCount);
            for (int i = 0; i < nCount; i++)
                ids[i] = static_cast<UINT>(i + 1);
            m_pCustomIcons->SetIcons(bmpIcons, ids.GetData(), nCount, CSize(16, 16), CXTPImageManager::xtpImageNormal,
                                     FALSE);
        }
    }

    // Removes the Apply button.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    // Comes last because it uses the site, the command bars and the icon store set above.
    BuildContextMenu();
}

CXTPCustomizeSheet::~CXTPCustomizeSheet()
{
    // The window goes first, since it still refers to the pages deleted next.
    if (m_hWnd != nullptr)
        DestroyWindow();
    delete m_pToolbarsPage;
    delete m_pCommandsPage;
    if (m_pContextMenu != nullptr)
        m_pContextMenu->InternalRelease();
    if (m_pCustomIcons != nullptr)
        m_pCustomIcons->InternalRelease();
}

// Turns the first submenu of a menu resource into a popup bar, one control per item. If a step
// before the items fails, no menu is set and ShowControlContextMenu has nothing to show.
void CXTPCustomizeSheet::BuildContextMenu()
{
    if (m_pCommandBars == nullptr)
        return;
    CMenu menu;
    if (!DAVGetResourceManager()->LoadMenu(&menu, kContextMenu))
        return;
    CMenu* pSubMenu = menu.GetSubMenu(0);
    if (pSubMenu == nullptr)
        return;

    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(nullptr);
    if (pPopup == nullptr)
        return;
    pPopup->SetSite(m_pSite);
    pPopup->SetOwner(this);
    CXTPPaintManager* pPaintManager = m_pCommandBars->GetPaintManager();
    // The popup gets a reference of its own to the paint manager and to the icon store, separate
    // from the ones their present holders keep.
    pPaintManager->InternalAddRef();
    pPopup->SetPaintManager(pPaintManager);
    m_pCustomIcons->InternalAddRef();
    pPopup->SetImageManager(m_pCustomIcons);
    // A popup without command bars takes its direction from its image store.
    m_pCustomIcons->DrawReverted(m_pCommandBars->IsLayoutRTL() ? 1 : 0);

    BOOL bBeginGroup = FALSE;
    const int nItems = pSubMenu->GetMenuItemCount();
    for (int i = 0; i < nItems; i++) {
        const UINT nId = pSubMenu->GetMenuItemID(i);
        CString strText;
        DAVGetResourceManager()->GetMenuString(pSubMenu, static_cast<UINT>(i), strText, MF_BYPOSITION);
        if (strText.GetLength() > 1024)
            strText = strText.Left(1024);
        const UINT nState = ::GetMenuState(pSubMenu->GetSafeHmenu(), static_cast<UINT>(i), MF_BYPOSITION);
        // GetMenuItemID gives 0 for a separator and -1 for an item with a submenu; neither becomes
        // a control. Instead the next control starts a group, so with Reset, separator, Name the
        // line is drawn before Name. Separators in a row count as one and a trailing one
        // disappears.
        if (nId == 0 || nId == static_cast<UINT>(-1) || (nState & MF_SEPARATOR)) {
            bBeginGroup = TRUE;
            continue;
        }
        CXTPControl* pControl = nullptr;
        // Change Image opens a popup of pictures and Name is an edit field; every other item is a
        // plain button.
        if (nId == kIdChangeImage) {
            CXTPControlPopup* pImages = CXTPControlPopup::CreateControlPopup(CXTPControl::xtpControlPopup);
            CXTPPopupToolBar* pImageBar = new CXTPPopupToolBar;
            pImageBar->SetBarID(kIdChangeImage);
            // The image popup fills itself when the sheet hears it open.
            pImageBar->SetOwner(this);
            pImages->SetCommandBar(pImageBar);
            pControl = pImages;
        } else if (nId == kIdName) {
            pControl = new CCustomizeEdit;
        } else {
            pControl = new CCustomizeButton;
        }
        pControl->SetCaption(strText);
        pPopup->GetControls()->AddControl(pControl, static_cast<int>(nId), nullptr, -1, FALSE);
        if (bBeginGroup) {
            pControl->SetBeginGroup(TRUE);
            bBeginGroup = FALSE;
        }
    }
    m_pContextMenu = pPopup;
}

// Adds the page and then switches it to a template loaded through the resource manager, so the
// dialog comes from the toolkit's resources and not from the page's own module. If the template
// cannot be loaded, the page keeps its resource id.
void CXTPCustomizeSheet::AddPage(CXTPPropertyPage* pPage)
{
    if (pPage == nullptr)
        return;
    CXTPPropertySheet::AddPage(pPage);
    const LPCTSTR lpszTemplate = pPage->m_psp.pszTemplate;
    // Only a template given by numeric id can be replaced; a page that already has one in memory,
    // or names it by string, is left as it is.
    if ((pPage->m_psp.dwFlags & PSP_DLGINDIRECT) || lpszTemplate == nullptr || !IS_INTRESOURCE(lpszTemplate))
        return;
    LPCDLGTEMPLATE lpTemplate =
        DAVGetResourceManager()->LoadDialogTemplate(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplate)));
    if (lpTemplate != nullptr) {
        // pResource shares its storage with pszTemplate, so the id had to be read before this
        // line, and the flag must change along with it.
        pPage->m_psp.pResource = lpTemplate;
        pPage->m_psp.dwFlags |= PSP_DLGINDIRECT;
    }
}

CXTPCustomizeSheet* CXTPCustomizeSheet::GetRunningSheet()
{
    return g_pRunning != nullptr ? g_pRunning->pSheet : nullptr;
}

// ---- the run ----------------------------------------------------------------------------

INT_PTR CXTPCustomizeSheet::DoModal()
{
    // A second sheet cannot start while one is running with its hooks; the call ends as if
    // cancelled.
    if (g_pRunning != nullptr || m_pCommandBars == nullptr)
        return IDCANCEL;

    // Customize mode and the drag context are set before the window appears and are undone at the
    // end, after it is gone.
    m_pCommandBars->SetCustomizeMode(TRUE);
    m_pCommandBars->GetDragContext()->SetCustomizeSheet(this);

    CustomizeHooks hooks;
    hooks.pSheet = this;
    const BOOL bHooked = m_pSite != nullptr && m_pSite->GetSafeHwnd() != nullptr;
    if (bHooked) {
        // The hooks cover only this thread, so windows of other threads are not filtered. They
        // need a site window; without one the sheet runs unfiltered.
        const DWORD dwThread = ::GetCurrentThreadId();
        hooks.hMouse = ::SetWindowsHookExW(WH_MOUSE, MouseFilterProc, nullptr, dwThread);
        hooks.hKeyboard = ::SetWindowsHookExW(WH_KEYBOARD, KeyboardFilterProc, nullptr, dwThread);
        hooks.hCallWnd = ::SetWindowsHookExW(WH_CALLWNDPROC, CallWndFilterProc, nullptr, dwThread);
        g_pRunning = &hooks;
    }
    // Ends whatever drag or menu tracking holds the mouse, which would otherwise go on beneath the
    // sheet.
    if (HWND hCapture = ::GetCapture())
        ::SendMessageW(hCapture, WM_CANCELMODE, 0, 0);

    m_nModalResult = -1;
    // Set before Create, so that a page which ends the dialog during its creation can clear the
    // flag and the loop below never starts. If Create fails, the loop is skipped too and the
    // result stays -1.
    m_nFlags |= WF_CONTINUEMODAL;
    if (!Create(m_pSite))
        m_nFlags &= ~WF_CONTINUEMODAL;

    // The sheet is mirrored only after it exists. WS_EX_NOINHERITLAYOUT stops the mirroring from
    // passing to child windows, so the tab window is given the style separately and repainted.
    if (m_hWnd != nullptr && m_pCommandBars->IsLayoutRTL()) {
        ModifyStyleEx(0, WS_EX_LAYOUTRTL | WS_EX_NOINHERITLAYOUT, SWP_FRAMECHANGED);
        if (HWND hTabs = GetNavigator() != nullptr ? GetNavigator()->GetNavigatorWindow() : nullptr) {
            CWnd::ModifyStyleEx(hTabs, 0, WS_EX_LAYOUTRTL, 0);
            ::InvalidateRect(hTabs, nullptr, TRUE);
        }
    }
    if (m_hWnd != nullptr)
        m_pCommandBars->GetMouseManager()->AddTrustedWindow(m_hWnd);

    if (m_nFlags & WF_CONTINUEMODAL) {
        // The sheet is shown once the message queue runs dry, which avoids drawing it half built.
        // A dialog with DS_NOIDLEMSG does not send idle messages to its parent.
        DWORD dwFlags = MLF_SHOWONIDLE;
        if (GetStyle() & DS_NOIDLEMSG)
            dwFlags |= MLF_NOIDLEMSG;
        RunModalLoop(dwFlags);
    }

    BOOL bWasActive = FALSE;
    // Hidden first and destroyed later: the steps in between still need the handle.
    if (m_hWnd != nullptr)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    // The hooks go before the window, so no filter runs on a sheet that is being destroyed.
    if (bHooked) {
        ::UnhookWindowsHookEx(hooks.hMouse);
        ::UnhookWindowsHookEx(hooks.hKeyboard);
        ::UnhookWindowsHookEx(hooks.hCallWnd);
    }
    if (m_hWnd != nullptr) {
        // Read before DestroyWindow, which moves the activation. Only a sheet that was active
        // hands it to the site, so a user who has switched to another program is not pulled back.
        bWasActive = ::GetActiveWindow() == m_hWnd;
        m_pCommandBars->GetMouseManager()->RemoveTrustedWindow(m_hWnd);
        DestroyWindow();
    }
    if (bWasActive && m_pSite != nullptr && m_pSite->GetSafeHwnd() != nullptr)
        m_pSite->SetActiveWindow();

    m_pCommandBars->SetCustomizeMode(FALSE);
    m_pCommandBars->GetDragContext()->SetCustomizeSheet(nullptr);
    m_pCommandBars->ClosePopups();
    // hooks is about to go out of scope, and a pointer left here would dangle and also block the
    // next run.
    if (g_pRunning == &hooks)
        g_pRunning = nullptr;
    return m_nModalResult;
}

BOOL CXTPCustomizeSheet::CreateClient()
{
    // The buttons are laid out as for a modal sheet.
    m_bModeless = FALSE;
    return CXTPPropertySheet::CreateClient();
}

BOOL CXTPCustomizeSheet::OnInitDialog()
{
    const BOOL bResult = CXTPPropertySheet::OnInitDialog();
    if (m_pSite != nullptr && m_pSite->GetSafeHwnd() != nullptr) {
        CRect rcSite;
        CRect rcSheet;
        m_pSite->GetWindowRect(&rcSite);
        GetWindowRect(&rcSheet);
        // Keeps the title bar from rising above a site that is shorter than the sheet. With a site
        // at top 200 and height 300, a centred sheet of height 400 would start at 150; it is moved
        // down to 200.
        if (rcSite.Height() < rcSheet.Height() && rcSheet.top < rcSite.top)
            SetWindowPos(nullptr, rcSheet.left, rcSite.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // With OK hidden, the Cancel button is the one way out and is labelled Close. Pressing it does
    // not undo edits already made to the bars.
    if (CWnd* pOk = GetDlgItem(IDOK))
        pOk->ShowWindow(SW_HIDE);
    if (CWnd* pCancel = GetDlgItem(IDCANCEL))
        pCancel->SetWindowText(DAVGetResourceManager()->LoadString(kIdsClose));
    return bResult;
}

BOOL CXTPCustomizeSheet::PreTranslateMessage(MSG* pMsg)
{
    return CXTPPropertySheet::PreTranslateMessage(pMsg);
}

BOOL CXTPCustomizeSheet::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The sheet's own commands and their updates stay here. The test is a range, so the ids of the
    // context menu must remain consecutive between these two.
    if (nID >= kIdReset && nID <= kIdBeginGroup)
        return CXTPPropertySheet::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    // Only the click of a dialog button is kept; an update request for the same id goes on to the
    // site.
    if ((nID == IDOK || nID == IDCANCEL || nID == IDHELP) && nCode == CN_COMMAND)
        return CXTPPropertySheet::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    // Commands of controls clicked on bars during customization reach the frame.
    if (m_pSite != nullptr && m_pSite->GetSafeHwnd() != nullptr)
        return m_pSite->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    return FALSE;
}

// ---- input filters ----------------------------------------------------------------------

BOOL CXTPCustomizeSheet::FilterMouseMessage(UINT message, HWND hWnd, POINT pt)
{
    // TRUE lets a message through and FALSE swallows it. Moves pass without further checks, so
    // hover effects go on working.
    if (message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE)
        return TRUE;
    CXTPMouseManager* pMouseManager = m_pCommandBars->GetMouseManager();
    // A locked mouse means a popup is open. The parent is tried as well, because the pointer may
    // be over a child window of a bar, such as an edit field. A bar without command bars, like the
    // sheet's own context menu, gets its messages untouched; for the others the mouse manager sees
    // the message first.
    if (pMouseManager->IsMouseLocked(nullptr)) {
        CXTPCommandBar* pBar = CommandBarFromHandle(hWnd);
        if (pBar == nullptr)
            pBar = CommandBarFromHandle(::GetParent(hWnd));
        if (pBar != nullptr && pBar->GetCommandBars() == nullptr)
            return TRUE;
        pMouseManager->ProcessMouseMessage(message, pt);
    }
    // m_pSite is not tested, since the hooks that lead here are installed only when it has a
    // window.
    const HWND hSite = m_pSite->GetSafeHwnd();
    const HWND hForeground = ::GetForegroundWindow();
    // If the foreground window is neither the site nor something it owns, a click brings the sheet
    // forward. A site that is itself a child window is excluded.
    if (!(::GetWindowLongPtrW(hSite, GWL_STYLE) & WS_CHILD) && !IsInside(hForeground, hSite)) {
        SetForegroundWindow();
        SetFocus();
    }
    // Windows outside the site, in the sheet or in the foreground window take the mouse as usual.
    // The foreground window is asked for again, because the lines above may have changed it.
    if (!IsInside(hWnd, hSite) || IsInside(hWnd, m_hWnd) || IsInside(hWnd, ::GetForegroundWindow()))
        return TRUE;
    CXTPCommandBar* pBar = CommandBarFromHandle(hWnd);
    if (pBar == nullptr)
        pBar = CommandBarFromHandle(::GetParent(hWnd));
    // What is left lies in the site behind the sheet: there only the bars being customized react,
    // while views and other child windows get nothing.
    return pBar != nullptr && pBar->GetCommandBars() == m_pCommandBars;
}

// Keys pass when the focus is in the sheet, in a child of a bar, or in the foreground window. With
// no focus window they are swallowed, unless the mouse is captured.
BOOL CXTPCustomizeSheet::FilterKeyMessage()
{
    const HWND hFocus = ::GetFocus();
    if (IsInside(hFocus, m_hWnd))
        return TRUE;
    if (hFocus != nullptr && CommandBarFromHandle(::GetParent(hFocus)) != nullptr)
        return TRUE;
    // A running drag holds the capture and its loop reads Ctrl and Esc, so those keys must not be
    // swallowed.
    if (::GetCapture() != nullptr)
        return TRUE;
    return hFocus != nullptr && IsInside(hFocus, ::GetForegroundWindow());
}

// When the site's title bar turns active, the sheet asks for the focus back. The request is
// posted, not carried out here, because the activation is still under way and a focus change
// inside it could be overridden.
void CXTPCustomizeSheet::FilterCallWndMessage(HWND hWnd, UINT message, WPARAM wParam)
{
    if (message == WM_NCACTIVATE && wParam != 0 && m_pSite != nullptr && hWnd == m_pSite->GetSafeHwnd() &&
        m_hWnd != nullptr)
        PostMessage(kMsgTakeFocus);
}

LRESULT CXTPCustomizeSheet::OnTakeFocus(WPARAM, LPARAM)
{
    SetFocus();
    return 0;
}

void CXTPCustomizeSheet::OnSysKeyDown(UINT, UINT, UINT)
{
    // Passes the original message to the default processing, skipping the base class handler.
    Default();
}

// ---- the context menu ----------------------------------------------------------------

void CXTPCustomizeSheet::ShowControlContextMenu(CPoint point)
{
    if (m_pContextMenu == nullptr || !m_pContextMenu->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)))
        return;
    // TPM_RECURSE lets the menu open while another menu is showing, as it does for a control
    // inside an open popup.
    UINT nFlags = TPM_RECURSE;
    if (m_pCommandBars->IsLayoutRTL())
        nFlags |= TPM_RIGHTALIGN;
    // The sheet is the menu's owner too: its updates and the image popup's
    // filling reach the sheet, which hands other commands on to the site.
    CXTPCommandBars::TrackPopupMenu(static_cast<CXTPPopupBar*>(m_pContextMenu), nFlags, point.x, point.y, this, nullptr,
                                    this);
}

CXTPControl* CXTPCustomizeSheet::GetSelectedControl() const
{
    // The selection is the control that the command bars hold as their drag control. Everything
    // the context menu does goes through here, so each handler has to allow for null.
    if (m_pCommandBars == nullptr)
        return nullptr;
    CXTPControl* pControl = m_pCommandBars->GetDragControl();
    return pControl != nullptr && pControl->IsKindOf(RUNTIME_CLASS(CXTPControl)) ? pControl : nullptr;
}

BOOL CXTPCustomizeSheet::HasImage(CXTPControl* pControl)
{
    if (pControl == nullptr)
        return FALSE;
    const int nType = pControl->GetType();
    // The test is by range and relies on the button types being consecutive in the enumeration. A
    // button that has no icon id does not count as having an image.
    return nType >= CXTPControl::xtpControlButton && nType <= CXTPControl::xtpControlSplitButtonPopup &&
           pControl->GetIconId() > 0;
}

void CXTPCustomizeSheet::RecalcControlBar(CXTPControl* pControl)
{
    if (pControl != nullptr && pControl->GetParent() != nullptr)
        pControl->GetParent()->OnRecalcLayout();
}

// Fills the image popup when it is about to open. Other popups are ignored, and the test for an
// empty bar makes sure the buttons are added just once.
LRESULT CXTPCustomizeSheet::OnInitCommandsPopup(WPARAM, LPARAM lParam)
{
    auto* pPopup = reinterpret_cast<CXTPCommandBar*>(lParam);
    if (pPopup == nullptr || pPopup->GetBarID() != kIdChangeImage || pPopup->GetControlCount() != 0)
        return 0;
    const int nCount = static_cast<int>(m_pCustomIcons->GetImages()->GetCount());
    for (int i = 1; i <= nCount; i++) {
        CCustomizeButton* pButton = new CCustomizeButton;
        // All the buttons share one command id; OnExecute tells them apart by the icon id set
        // next, which matches the ids 1 to nCount from the constructor.
        pPopup->GetControls()->AddControl(pButton, kIdChangeImage, nullptr, -1, FALSE);
        pButton->SetIconId(i);
        pButton->SetFlags(pButton->GetFlags() | CXTPControl::davControlNoUpdate);
    }
    // Wraps the images into a block that is close to square: 42 images give a root of 6 and a
    // width of 6 * 23 + 6 = 144.
    pPopup->SetMRUWidth(IntegerSquareRoot(nCount) * 23 + 6);
    return 0;
}

// Answers the execute notifications. The return value matters to the sender: 1 ends the matter, 0
// makes CCustomizeButton send WM_COMMAND as well.
LRESULT CXTPCustomizeSheet::OnExecute(WPARAM wParam, LPARAM lParam)
{
    auto* pNotify = reinterpret_cast<DAV_CONTROL_NOTIFY*>(lParam);
    if (pNotify == nullptr || pNotify->code != CXTPControl::davNotifyExecute)
        return 0;
    const UINT nId = static_cast<UINT>(wParam);
    CXTPControl* pSelected = GetSelectedControl();
    if (nId == kIdName) {
        auto* pEdit = static_cast<CCustomizeEdit*>(pNotify->pControl);
        if (pSelected != nullptr && pEdit != nullptr) {
            pSelected->SetCustomCaption(pEdit->GetEditText());
            pSelected->OnCaptionChanged();
            RecalcControlBar(pSelected);
        }
        // Handled even when nothing is selected, so no other command follows.
        return 1;
    }
    if (nId == kIdChangeImage) {
        CXTPControl* pButton = pNotify->pControl;
        CXTPImageManagerIconSet* pSet =
            pButton != nullptr ? m_pCustomIcons->GetIconSet(static_cast<UINT>(pButton->GetIconId())) : nullptr;
        // The chosen picture is in the sheet's own store. It is added to the command bars' image
        // manager under a new id, because the sheet releases its store when it goes while the
        // control keeps its image. A returned id of 0 means nothing was added.
        if (pSelected != nullptr && pSet != nullptr && pSet->GetIcons()->GetCount() == 1) {
            const auto* pPair = pSet->GetIcons()->PGetFirstAssoc();
            CXTPImageManagerIcon* pIcon = pPair != nullptr ? pPair->value : nullptr;
            if (pIcon != nullptr) {
                const UINT nNewId = m_pCommandBars->GetImageManager()->AddCustomIcon(pIcon->GetIcon());
                if (nNewId != 0) {
                    pSelected->SetCustomIconId(static_cast<int>(nNewId));
                    RecalcControlBar(pSelected);
                }
            }
        }
        return 1;
    }
    // Name and Change Image are dealt with above. The rest of the range returns 0, and the
    // WM_COMMAND that follows finds its handler in the message map.
    if (nId >= kIdReset && nId <= kIdBeginGroup)
        return 0;

    // Any other id belongs to a control clicked on a bar. The site gets the notification first and
    // WM_COMMAND only if it answered 0, the same two steps as in CCustomizeButton. Returning 1
    // prevents the sender from repeating the command.
    if (pNotify->pControl != nullptr)
        ClosePopupChain(pNotify->pControl);
    if (m_pSite != nullptr && m_pSite->GetSafeHwnd() != nullptr &&
        m_pSite->SendMessage(DAV_WM_EXECUTE, wParam, lParam) == 0)
        m_pSite->SendMessage(WM_COMMAND, wParam, 0);
    return 1;
}

// ---- context-menu commands -------------------------------------------------------------

void CXTPCustomizeSheet::OnReset()
{
    if (CXTPControl* pControl = GetSelectedControl()) {
        pControl->ResetCustomization();
        RecalcControlBar(pControl);
    }
}

void CXTPCustomizeSheet::OnDelete()
{
    CXTPControl* pControl = GetSelectedControl();
    if (pControl == nullptr)
        return;
    // The bar is remembered before the removal, since the control may not exist afterwards. The
    // selection is dropped first so that GetSelectedControl cannot return a control that has been
    // removed.
    CXTPCommandBar* pBar = pControl->GetParent();
    m_pCommandBars->SetDragControl(nullptr);
    if (CXTPControls* pControls = pControl->GetControls())
        pControls->Remove(pControl);
    if (pBar != nullptr)
        pBar->OnRecalcLayout();
}

// Puts the image on the clipboard in up to three formats: a plain bitmap for other programs, a
// marker saying the bitmap has alpha, and the toolbar format that OnPasteImage prefers. The bitmap
// is prepared before the clipboard is opened, so a failure there leaves the old contents alone.
void CXTPCustomizeSheet::OnCopyImage()
{
    CXTPControl* pControl = GetSelectedControl();
    if (pControl == nullptr || pControl->GetIconId() == 0)
        return;
    const UINT nIconId = static_cast<UINT>(pControl->GetIconId());
    CXTPImageManager* pImageManager = m_pCommandBars->GetImageManager();
    CXTPImageManagerIcon* pIcon = pImageManager->GetImage(nIconId, 16);
    if (pIcon == nullptr)
        return;
    CXTPImageManagerIconImage& image = pIcon->GetIcon();
    const BOOL bAlpha = image.IsAlpha();

    HBITMAP hBitmap = nullptr;
    // An alpha image with a bitmap of its own is copied as it stands; everything else is drawn
    // into a new bitmap.
    if (bAlpha && image.GetResourceInfo() == nullptr && image.GetBitmap() != nullptr) {
        hBitmap = CXTPImageManager::CopyAlphaBitmap(image.GetBitmap());
    } else {
        CXTPDpiHelper* pDpi = DAVGetDpiHelper();
        const CSize szExtent = image.GetExtent();
        // Drawn at the size for the current DPI: at 150 percent, 16 by 16 becomes 24 by 24.
        const CSize szImage(pDpi->ScaleX(szExtent.cx), pDpi->ScaleY(szExtent.cy));
        HDC hScreen = ::GetDC(m_hWnd);
        HDC hMem = ::CreateCompatibleDC(hScreen);
        if (bAlpha)
            hBitmap = CXTPImageManager::Create32BitDIBSection(hScreen, szImage.cx, szImage.cy);
        else
            hBitmap = ::CreateCompatibleBitmap(hScreen, szImage.cx, szImage.cy);
        if (hBitmap != nullptr && hMem != nullptr) {
            HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
            // A plain bitmap has no transparency, so the background is filled with the button face
            // colour. OnPasteImage treats that same colour as transparent, which restores the
            // shape.
            if (!bAlpha) {
                HBRUSH hBrush = ::CreateSolidBrush(DAVGetColorManager()->GetColor(COLOR_BTNFACE));
                RECT rc = {0, 0, szImage.cx, szImage.cy};
                ::FillRect(hMem, &rc, hBrush);
                ::DeleteObject(hBrush);
            }
            image.Draw(CDC::FromHandle(hMem), CPoint(0, 0), szImage);
            ::SelectObject(hMem, hOld);
        }
        if (hMem != nullptr)
            ::DeleteDC(hMem);
        ::ReleaseDC(m_hWnd, hScreen);
    }
    if (hBitmap == nullptr)
        return;

    // The bitmap belongs to this method until SetClipboardData accepts it, so each failing path
    // has to delete it.
    if (!::OpenClipboard(m_hWnd)) {
        ::DeleteObject(hBitmap);
        return;
    }
    if (!::EmptyClipboard()) {
        ::CloseClipboard();
        ::DeleteObject(hBitmap);
        return;
    }
    if (::SetClipboardData(CF_BITMAP, hBitmap) == nullptr)
        ::DeleteObject(hBitmap);
    // The content of this one byte does not matter; the presence of the format tells OnPasteImage
    // that the bitmap carries alpha.
    if (bAlpha) {
        if (HGLOBAL hMarker = ::GlobalAlloc(GMEM_MOVEABLE, 1)) {
            if (::SetClipboardData(DAV_CF_ALPHABITMAPIMAGE, hMarker) == nullptr)
                ::GlobalFree(hMarker);
        }
    }
    // Runs between EmptyClipboard and CloseClipboard, so the icon set joins the formats already
    // placed.
    if (pImageManager->GetIconSet(nIconId) != nullptr)
        pImageManager->CopyToClipboard(nIconId, static_cast<CLIPFORMAT>(DAV_CF_TOOLBARIMAGE));
    ::CloseClipboard();
}

void CXTPCustomizeSheet::OnPasteImage()
{
    CXTPControl* pControl = GetSelectedControl();
    if (pControl == nullptr)
        return;
    COleDataObject data;
    if (!data.AttachClipboard())
        return;
    CXTPImageManager* pImageManager = m_pCommandBars->GetImageManager();
    const CLIPFORMAT cfSet = static_cast<CLIPFORMAT>(DAV_CF_TOOLBARIMAGE);
    // The toolbar format is tried first. If it is present but gives no id, the method still
    // returns and does not fall back to the bitmap.
    if (data.IsDataAvailable(cfSet)) {
        const UINT nId = pImageManager->PasteFromClipboard(&data, cfSet);
        if (nId != 0) {
            pControl->SetCustomIconId(static_cast<int>(nId));
            RecalcControlBar(pControl);
        }
        return;
    }
    if (!data.IsDataAvailable(CF_BITMAP))
        return;
    FORMATETC fe = {CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
    STGMEDIUM stg = {};
    if (!data.GetData(CF_BITMAP, &stg, &fe))
        return;
    HBITMAP hBitmap = stg.tymed == TYMED_GDI ? stg.hBitmap : nullptr;

    CXTPImageManagerIconImage image;
    if (hBitmap != nullptr) {
        // With the alpha marker a bitmap is taken over only at 32 bits per pixel. At any other
        // depth the image stays empty and nothing is pasted.
        if (data.IsDataAvailable(static_cast<CLIPFORMAT>(DAV_CF_ALPHABITMAPIMAGE))) {
            BITMAP bm = {};
            if (::GetObjectW(hBitmap, sizeof(bm), &bm) != 0 && bm.bmBitsPixel == 32)
                image.CopyBitmap(hBitmap);
        } else {
            BITMAP bm = {};
            CImageList imageList;
            // The list is made for images of exactly the bitmap's size, so the whole bitmap
            // becomes one image, and its pixels in the button face colour become transparent.
            if (::GetObjectW(hBitmap, sizeof(bm), &bm) != 0 && bm.bmWidth > 0 && bm.bmHeight > 0 &&
                imageList.Create(bm.bmWidth, bm.bmHeight, ILC_COLOR24 | ILC_MASK, 0, 1)) {
                ::ImageList_AddMasked(imageList.GetSafeHandle(), hBitmap,
                                      DAVGetColorManager()->GetColor(COLOR_BTNFACE));
                // Anything but exactly one image is not a button image.
                if (imageList.GetImageCount() == 1) {
                    if (HICON hIcon = ::ImageList_GetIcon(imageList.GetSafeHandle(), 0, ILD_NORMAL))
                        image.Attach(hIcon);
                }
            }
        }
    }
    ::ReleaseStgMedium(&stg);
    // Catches every failed conversion above; the control then keeps the image it had.
    if (image.IsEmpty())
        return;
    const UINT nId = pImageManager->AddCustomIcon(image);
    if (nId != 0) {
        pControl->SetCustomIconId(static_cast<int>(nId));
        RecalcControlBar(pControl);
    }
}

void CXTPCustomizeSheet::OnResetImage()
{
    if (CXTPControl* pControl = GetSelectedControl()) {
        // Custom icon id 0 stands for no custom icon, so the control returns to its regular one.
        pControl->SetCustomIconId(0);
        RecalcControlBar(pControl);
    }
}

void CXTPCustomizeSheet::OnEditImage()
{
    CXTPControl* pControl = GetSelectedControl();
    if (pControl == nullptr || pControl->GetIconId() <= 0)
        return;
    const CSize szIcon = pControl->GetIconSize();
    CXTPImageManager* pImageManager = m_pCommandBars->GetImageManager();
    CXTPImageManagerIcon* pIcon = pImageManager->GetImage(static_cast<UINT>(pControl->GetIconId()), szIcon.cx);

    CXTPImageEditorDlg dlg(this, TRUE);
    // Editing starts from the current picture, or from an empty one of the control's icon size if
    // the image manager has none.
    if (pIcon != nullptr)
        dlg.SetIcon(pIcon->GetIcon());
    else
        dlg.SetIconSize(szIcon);
    if (dlg.DoModal() != IDOK)
        return;
    CXTPImageManagerIconImage image;
    dlg.GetIcon(image);
    if (image.IsEmpty())
        return;
    // Without a custom icon the control shows the image of its command, which other controls may
    // share, so the edited picture is stored as a new icon and assigned to this control alone. An
    // existing custom icon is replaced in place and keeps its id.
    if (pControl->GetCustomIconId() == 0 || pIcon == nullptr) {
        const UINT nId = pImageManager->AddCustomIcon(image);
        if (nId != 0)
            pControl->SetCustomIconId(static_cast<int>(nId));
    } else {
        pIcon->SetIcon(image);
    }
    RecalcControlBar(pControl);
}

// Handles three neighbouring ids: the default style maps to automatic, text only to the caption,
// and the one left over to icon and caption.
void CXTPCustomizeSheet::OnStyle(UINT nID)
{
    CXTPControl* pControl = GetSelectedControl();
    if (pControl == nullptr)
        return;
    const int nStyle = nID == kIdDefaultStyle ? CXTPControl::xtpButtonAutomatic
                       : nID == kIdTextOnly   ? CXTPControl::xtpButtonCaption
                                              : CXTPControl::xtpButtonIconAndCaption;
    pControl->SetCustomStyle(nStyle);
    pControl->DelayLayoutParent();
    RecalcControlBar(pControl);
}

void CXTPCustomizeSheet::OnBeginGroup()
{
    if (CXTPControl* pControl = GetSelectedControl()) {
        pControl->SetBeginGroup(!pControl->GetBeginGroup());
        RecalcControlBar(pControl);
    }
}

// ---- update handlers ----------------------------------------------------------------------

void CXTPCustomizeSheet::OnUpdateReset(CCmdUI* pCmdUI)
{
    CXTPControl* pControl = GetSelectedControl();
    // Reset is offered if at least one thing was customized. The unset values are 0 for the icon,
    // an empty caption and -1 for the style.
    pCmdUI->Enable(pControl != nullptr && (pControl->GetCustomIconId() > 0 || !pControl->GetCustomCaption().IsEmpty() ||
                                           pControl->GetCustomStyle() != -1));
}

// Uses the menu's update pass to load the name field, so the field shows the caption of whichever
// control is selected now. Without a selection it is emptied.
void CXTPCustomizeSheet::OnUpdateName(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    CXTPControl* pControl = GetSelectedControl();
    const CString strCaption = pControl != nullptr ? pControl->GetCaption() : CString();
    if (m_pContextMenu != nullptr) {
        CXTPControl* pName = m_pContextMenu->GetControls()->FindControl(kIdName);
        if (pName != nullptr && pName->IsKindOf(RUNTIME_CLASS(CXTPControlEdit)))
            static_cast<CXTPControlEdit*>(pName)->SetEditText(strCaption);
    }
}

void CXTPCustomizeSheet::OnUpdateHasImage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasImage(GetSelectedControl()));
}

void CXTPCustomizeSheet::OnUpdatePasteImage(CCmdUI* pCmdUI)
{
    CXTPControl* pControl = GetSelectedControl();
    // Differs from HasImage in that no icon is required: a button without a picture may receive
    // one.
    const BOOL bButton = pControl != nullptr && pControl->GetType() >= CXTPControl::xtpControlButton &&
                         pControl->GetType() <= CXTPControl::xtpControlSplitButtonPopup;
    pCmdUI->Enable(bButton && ::IsClipboardFormatAvailable(CF_BITMAP));
}

void CXTPCustomizeSheet::OnUpdateResetImage(CCmdUI* pCmdUI)
{
    CXTPControl* pControl = GetSelectedControl();
    pCmdUI->Enable(pControl != nullptr && pControl->GetCustomIconId() > 0);
}

void CXTPCustomizeSheet::OnUpdateStyle(CCmdUI* pCmdUI)
{
    CXTPControl* pControl = GetSelectedControl();
    if (!HasImage(pControl)) {
        // A control without an image has no choice of style, so all three items are disabled and
        // the default is shown as checked.
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(pCmdUI->m_nID == kIdDefaultStyle);
        return;
    }
    pCmdUI->Enable(TRUE);
    const int nStyle = pControl->GetStyle();
    BOOL bChecked = FALSE;
    // Automatic and icon only both show as the default style, since the menu has no separate entry
    // for icon only.
    if (pCmdUI->m_nID == kIdDefaultStyle)
        bChecked = nStyle == CXTPControl::xtpButtonAutomatic || nStyle == CXTPControl::xtpButtonIcon;
    else if (pCmdUI->m_nID == kIdImageAndText)
        bChecked = nStyle == CXTPControl::xtpButtonIconAndCaption;
    else
        bChecked = nStyle == CXTPControl::xtpButtonCaption;
    pCmdUI->SetCheck(bChecked);
}

void CXTPCustomizeSheet::OnUpdateBeginGroup(CCmdUI* pCmdUI)
{
    CXTPControl* pControl = GetSelectedControl();
    // The control at index 0 has nothing before it to be separated from.
    pCmdUI->Enable(pControl != nullptr && pControl->GetIndex() > 0);
    pCmdUI->SetCheck(pControl != nullptr && pControl->GetBeginGroup());
}

// ---- messages for the pages ----------------------------------------------------------

int CXTPCustomizeSheet::ShowMessage(LPCTSTR lpszText, UINT nType)
{
    // The focus is remembered because disabling the windows and showing the box take it away.
    const HWND hFocus = ::GetFocus();
    const HWND hSheet = m_hWnd;
    const HWND hSite = m_pSite != nullptr ? m_pSite->GetSafeHwnd() : nullptr;
    if (hSheet != nullptr)
        ::EnableWindow(hSheet, FALSE);
    BOOL bSiteDisabled = FALSE;
    // A site that was already disabled is left out, so it is not enabled by mistake afterwards.
    if (hSite != nullptr && ::IsWindowEnabled(hSite)) {
        ::EnableWindow(hSite, FALSE);
        bSiteDisabled = TRUE;
    }
    if (hSheet != nullptr && (::GetWindowLongPtrW(hSheet, GWL_EXSTYLE) & WS_EX_LAYOUTRTL))
        nType |= MB_RTLREADING;
    const int nResult = AfxMessageBoxOwned(hSheet, lpszText, nullptr, nType);
    // Windows can be destroyed while the box is open, so each handle is checked again before use.
    // The focus comes last, because a disabled window cannot take it.
    if (bSiteDisabled && ::IsWindow(hSite))
        ::EnableWindow(hSite, TRUE);
    if (hSheet != nullptr && ::IsWindow(hSheet))
        ::EnableWindow(hSheet, TRUE);
    if (hFocus != nullptr && ::IsWindow(hFocus))
        ::SetFocus(hFocus);
    return nResult;
}
