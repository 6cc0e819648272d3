/*
 * Manages the toolbars, menu bar and four dock bars of one frame window, along with the options,
 * actions, shortcuts and drag selection they share. Bars are created through replaceable runtime
 * classes, positioned, then held in m_arrBars, whose order the index-based methods use. SetSite
 * has to supply a frame with a window before dock bars can be created or bars docked. Changes to
 * bars funnel into RecalcFrameLayout, which m_bLockLayout suppresses during bulk work. Frame
 * messages enter through OnFrameMessage, which refreshes managers, closes popups or consumes the
 * message.
 */
#include "toolkit/commandbars/CXTPCommandBars.h"

#include "platform/classlib/CDocTemplate.h"
#include "platform/classlib/CDocument.h"
#include "platform/classlib/CException.h"
#include "platform/classlib/CMDIChildWnd.h"
#include "platform/classlib/CMDIFrameWnd.h"
#include "platform/classlib/CMultiDocTemplate.h"
#include "platform/classlib/CResourceException.h"
#include "platform/classlib/CWinApp.h"
#include "toolkit/commandbars/CXTPCommandBarEditCtrl.h"
#include "toolkit/commandbars/CXTPCommandBarKeyboardTip.h"
#include "toolkit/commandbars/CXTPCommandBarsContextMenus.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/commandbars/CXTPControlAction.h"
#include "toolkit/commandbars/CXTPControlActions.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/commandbars/CXTPControlToolbars.h"
#include "toolkit/commandbars/CXTPCustomizeDragContext.h"
#include "toolkit/commandbars/CXTPDockBar.h"
#include "toolkit/commandbars/CXTPKeyboardManager.h"
#include "toolkit/commandbars/CXTPMenuBar.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/commandbars/CXTPPopupToolBar.h"
#include "toolkit/commandbars/CXTPShortcutManager.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/commandbars/DAVCommandBarsMessages.h"
#include "toolkit/commandbars/DAVCommandBarsStartup.h"
#include "toolkit/commandbars/DAVReBarHost.h"
#include "toolkit/commandbars/DAV_CREATEBAR_REQUEST.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPPropExchangeSection.h"
#include "toolkit/foundation/CXTPSoundManager.h"
#include "toolkit/foundation/CXTPToolTipContext.h"

IMPLEMENT_DYNCREATE(CXTPCommandBars, CXTPCmdTarget)

CRuntimeClass* CXTPCommandBars::m_pToolBarClass = RUNTIME_CLASS(CXTPToolBar);
// SetMenu checks that this class derives from CXTPMenuBar before instantiating it, because the new
// object is cast statically.
CRuntimeClass* CXTPCommandBars::m_pMenuBarClass = RUNTIME_CLASS(CXTPMenuBar);
CRuntimeClass* CXTPCommandBars::m_pPopupBarClass = RUNTIME_CLASS(CXTPPopupBar);
CRuntimeClass* CXTPCommandBars::m_pPopupToolBarClass = RUNTIME_CLASS(CXTPPopupToolBar);
// CreateDockBars casts the created object without a class check, so a replacement must derive from
// CXTPDockBar.
CRuntimeClass* CXTPCommandBars::m_pDockBarClass = RUNTIME_CLASS(CXTPDockBar);

namespace {

// The toolbars list of the toolbars menu.
constexpr int kIdToolbarList = 59392;
// Dock bars in index order: id and bar style.
struct DOCKBAR_CLASS
{
    UINT nId;
    // Combined with kDockBarWindowStyle when the dock window is created.
    DWORD dwStyle;
};
// The index here is also the index into m_pDocks, so both must keep the same order.
constexpr DOCKBAR_CLASS kDockBars[4] = {
    {CXTPCommandBars::davIdDockBarTop, 0x2800},
    {CXTPCommandBars::davIdDockBarBottom, 0x8200},
    {CXTPCommandBars::davIdDockBarLeft, 0x1400},
    {CXTPCommandBars::davIdDockBarRight, 0x4100},
};
constexpr DWORD kDockBarWindowStyle = 0x56000000;
// Distance before DPI scaling; CanDock scales it separately for each axis.
constexpr int kDockMargin = 20;

// Asks whether a command would be handled without running it: given a non-null info structure,
// OnCmdMsg only fills in the handler it finds.
BOOL HasCommandHandler(CWnd* pWnd, UINT nId)
{
    if (pWnd == nullptr)
        return FALSE;
    AFX_CMDHANDLERINFO info = {nullptr, nullptr};
    return pWnd->OnCmdMsg(nId, CN_COMMAND, nullptr, &info);
}

// The input desktop is the ordinary one (not a secure or locked desktop).
BOOL IsInputDesktopDefault()
{
    HDESK hDesk = ::OpenInputDesktop(0, FALSE, DESKTOP_READOBJECTS);
    if (hDesk == nullptr)
        return FALSE;
    WCHAR szName[MAX_PATH] = {};
    DWORD nNeeded = 0;
    // The size passed is one character short of the buffer, 518 of 520 bytes, so the zero-filled
    // array stays terminated even if the name fills it.
    const BOOL bName = ::GetUserObjectInformationW(hDesk, UOI_NAME, szName, sizeof(szName) - sizeof(WCHAR), &nNeeded);
    ::CloseDesktop(hDesk);
    // A failed name query counts as not being the default desktop, the same answer as when the
    // desktop cannot be opened.
    return bName && ::_wcsicmp(szName, L"Default") == 0;
}

} // namespace

CXTPCommandBars::CXTPCommandBars()
{
    DAVCommandBarsStartup();
    // This reference is paired with DAVReleasePaintManager at the end of the destructor.
    DAVPaintManagerAddRef();
    m_pDragContext = new CXTPCustomizeDragContext(this);
    m_pOptions = new CXTPCommandBarsOptions;
    // The back pointer is a plain pointer; the options object is released in the destructor of its
    // owner.
    m_pOptions->m_pCommandBars = this;
    m_pToolTipContext = new CXTPToolTipContext;
    m_pToolTipContext->ModifyToolTipStyle(TTS_NOPREFIX, 0);
    m_pShortcutManager = new CXTPShortcutManager(this);
    m_pActions = new CXTPControlActions(this);
    m_pContextMenus = new CXTPCommandBarsContextMenus(this);
    DAVGetSoundManager();
    m_pOptions->SetKeyboardCuesShow(CXTPCommandBarsOptions::davKeyboardCuesShowWindowsDefault);
}

// Tears down in dependency order: bars go before the dock bars they sit in, and the managers and
// options they use go after both.
CXTPCommandBars::~CXTPCommandBars()
{
    // Tells SetFrameHook that the frame theme need not be disabled any more while this object goes
    // away.
    m_bDestroying = TRUE;
    HideKeyboardTips();
    // Releases the reference taken by SetDragSelection directly, so no redraw or change message is
    // sent during destruction.
    if (m_pDragSelection != nullptr) {
        m_pDragSelection->InternalRelease();
        m_pDragSelection = nullptr;
    }
    m_pContextMenus->RemoveAll();
    m_pContextMenus->InternalRelease();
    // Must run while the dock bars still exist, because DetachBar takes each docked bar out of its
    // dock.
    RemoveAll();
    for (CXTPDockBar*& pDock : m_pDocks) {
        if (pDock != nullptr) {
            // The window is destroyed first, while the C++ object behind it is still complete.
            if (pDock->GetSafeHwnd() != nullptr)
                pDock->DestroyWindow();
            delete pDock;
            pDock = nullptr;
        }
    }
    delete m_pDragContext;
    // Passing null releases the current manager and leaves the pointer empty.
    SetPaintManager(nullptr);
    SetImageManager(nullptr);
    m_pToolTipContext->InternalRelease();
    m_pShortcutManager->InternalRelease();
    m_pOptions->InternalRelease();
    DAVGetSoundManager()->StopThread();
    m_pActions->RemoveAll();
    m_pActions->InternalRelease();
    // The hook is deleted only if SetFrameHook created it, as recorded by m_bFrameHookOwned.
    if (m_pFrameHook != nullptr && m_bFrameHookOwned)
        delete m_pFrameHook;
    m_pFrameHook = nullptr;
    DAVReleasePaintManager();
}

// ---- site and dock bars ---------------------------------------------------------

void CXTPCommandBars::SetSite(CWnd* pFrame)
{
    // The frame is stored even when it has no window yet, but the two flags below then keep their
    // earlier values. Call again once the window exists to have them read.
    m_pFrame = pFrame;
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return;
    // Customization is offered only if the frame's command routing handles davIdCustomize;
    // FillExpandPopup depends on this flag.
    m_bCustomizable = HasCommandHandler(pFrame, davIdCustomize);
    // Kept as the fallback for IsLayoutRTL when the frame has no window to ask.
    m_bRightToLeft = (pFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

// Fills only the empty slots, so it can be repeated. If one dock fails, the docks made before it
// stay in m_pDocks and a later call continues with the missing ones.
void CXTPCommandBars::CreateDockBars()
{
    for (int i = 0; i < 4; i++) {
        if (m_pDocks[i] != nullptr)
            continue;
        CXTPDockBar* pDock = static_cast<CXTPDockBar*>(m_pDockBarClass->CreateObject());
        if (pDock == nullptr)
            AfxThrowResourceException();
        pDock->SetCommandBars(this);
        if (!pDock->Create(m_pFrame, kDockBarWindowStyle | kDockBars[i].dwStyle, kDockBars[i].nId)) {
            // The dock is not in m_pDocks yet, so nothing else would free it once the exception
            // leaves this method.
            delete pDock;
            AfxThrowResourceException();
        }
        m_pDocks[i] = pDock;
    }
}

// ---- bars -----------------------------------------------------------------------

CXTPToolBar* CXTPCommandBars::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arrBars[nIndex] : nullptr;
}

// Compares pointers, so any command bar can be passed; one that is not in the list gives -1.
int CXTPCommandBars::IndexOf(CXTPCommandBar* pBar) const
{
    for (int i = 0; i < GetCount(); i++) {
        if (m_arrBars[i] == pBar)
            return i;
    }
    return -1;
}

CXTPToolBar* CXTPCommandBars::GetToolBar(UINT nBarId) const
{
    // Id 0 means that a bar has no id, so it never matches, even if bars with id 0 are in the
    // list.
    if (nBarId == 0)
        return nullptr;
    for (int i = 0; i < GetCount(); i++) {
        if (m_arrBars[i]->GetBarID() == nBarId)
            return m_arrBars[i];
    }
    return nullptr;
}

// Bar id 1 is the one SetMenu assigns. The class check keeps an ordinary toolbar that carries id 1
// from being cast to a menu bar.
CXTPMenuBar* CXTPCommandBars::GetMenuBar() const
{
    CXTPToolBar* pBar = GetToolBar(1);
    return pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CXTPMenuBar)) ? static_cast<CXTPMenuBar*>(pBar) : nullptr;
}

CXTPToolBar* CXTPCommandBars::Add(LPCTSTR lpszTitle, int nPosition, CRuntimeClass* pToolBarClass)
{
    // A null class argument selects the default m_pToolBarClass.
    CRuntimeClass* pClass = pToolBarClass != nullptr ? pToolBarClass : m_pToolBarClass;
    if (pClass == nullptr || !pClass->IsDerivedFrom(RUNTIME_CLASS(CXTPToolBar)))
        return nullptr;
    CXTPToolBar* pToolBar = static_cast<CXTPToolBar*>(pClass->CreateObject());
    if (pToolBar == nullptr)
        return nullptr;
    pToolBar->SetCommandBars(this);
    pToolBar->SetTitle(lpszTitle);
    // The bar joins the list only after it has been positioned, so a failure needs just the
    // creation reference released.
    if (!pToolBar->SetPosition(nPosition)) {
        pToolBar->InternalRelease();
        return nullptr;
    }
    // The list takes over the creation reference; Remove and RemoveAll release it.
    m_arrBars.Add(pToolBar);
    return pToolBar;
}

// Creates the menu bar at the top and loads the menu resource into it. A menu id of 0 gives an
// empty menu bar and leaves m_nMenuID unchanged.
CXTPMenuBar* CXTPCommandBars::SetMenu(LPCTSTR lpszTitle, UINT nMenuId)
{
    if (m_pMenuBarClass == nullptr || !m_pMenuBarClass->IsDerivedFrom(RUNTIME_CLASS(CXTPMenuBar)))
        return nullptr;
    CXTPMenuBar* pMenuBar = static_cast<CXTPMenuBar*>(m_pMenuBarClass->CreateObject());
    if (pMenuBar == nullptr)
        return nullptr;
    pMenuBar->SetCommandBars(this);
    pMenuBar->SetTitle(lpszTitle);
    pMenuBar->SetBarID(1);
    if (!pMenuBar->SetPosition(davBarTop) || (nMenuId != 0 && !pMenuBar->LoadMenuBar(nMenuId))) {
        // Positioning may have succeeded before the menu failed to load, so the bar is taken out
        // of its dock and its window destroyed before the reference is dropped.
        DetachBar(pMenuBar);
        pMenuBar->DestroyCommandBar();
        pMenuBar->InternalRelease();
        return nullptr;
    }
    if (nMenuId != 0) {
        pMenuBar->GetControls()->CreateOriginalControls();
        // GetActiveDocTemplate returns this id when no MDI child is active or the frame is not an
        // MDI frame.
        m_nMenuID = nMenuId;
    }
    m_arrBars.Add(pMenuBar);
    return pMenuBar;
}

CXTPToolBar* CXTPCommandBars::AddCustomBar(LPCTSTR lpszTitle, UINT nBarId, BOOL bTearOffBar)
{
    if (m_pToolBarClass == nullptr)
        return nullptr;
    CXTPToolBar* pToolBar = static_cast<CXTPToolBar*>(m_pToolBarClass->CreateObject());
    if (pToolBar == nullptr)
        return nullptr;
    pToolBar->SetCommandBars(this);
    // The frame is told while the bar still lacks title, position and id, so the request structure
    // carries the caption and id itself.
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr) {
        DAV_CREATEBAR_REQUEST request;
        request.pCommandBar = pToolBar;
        request.bCustomBar = TRUE;
        request.bTearOffBar = bTearOffBar;
        request.lpcstrCaption = lpszTitle;
        request.nID = nBarId;
        // The bar made here is used whatever the site answers.
        m_pFrame->SendMessage(DAV_WM_CREATECOMMANDBAR, 0, reinterpret_cast<LPARAM>(&request));
    }
    pToolBar->SetTitle(lpszTitle);
    // Tear-off bars start floating and other custom bars start docked at the top.
    if (!pToolBar->SetPosition(bTearOffBar ? davBarFloating : davBarTop)) {
        pToolBar->InternalRelease();
        return nullptr;
    }
    m_arrBars.Add(pToolBar);
    pToolBar->SetBarID(nBarId);
    // A bar that is not built in gets a disabled entry in FillExpandPopup.
    pToolBar->SetBuiltIn(FALSE);
    pToolBar->SetTearOffBar(bTearOffBar);
    // A floating bar takes no space from the frame, so only a docked one needs a new layout.
    if (!bTearOffBar)
        RecalcFrameLayout(FALSE);
    OnToolBarAdded(pToolBar);
    return pToolBar;
}

// Hides the bar and takes it out of its dock, but leaves it in m_arrBars with its reference
// intact; the caller finishes the removal.
void CXTPCommandBars::DetachBar(CXTPToolBar* pToolBar)
{
    if (pToolBar->GetSafeHwnd() != nullptr)
        pToolBar->ShowWindow(SW_HIDE);
    pToolBar->m_bVisible = FALSE;
    if (CXTPDockBar* pDock = pToolBar->GetDockBar())
        pDock->RemoveToolBar(pToolBar);
}

void CXTPCommandBars::Remove(CXTPToolBar* pToolBar)
{
    const int nIndex = IndexOf(pToolBar);
    if (nIndex < 0)
        return;
    // Has to be read before DetachBar, which removes the bar from its dock.
    const BOOL bDocked = pToolBar->GetDockBar() != nullptr;
    DetachBar(pToolBar);
    if (bDocked)
        RecalcFrameLayout(FALSE);
    OnToolBarRemoved(pToolBar);
    pToolBar->DestroyCommandBar();
    // The position is looked up again because the layout, the removal callback and the window
    // destruction have run since nIndex was found and may have changed the list.
    m_arrBars.RemoveAt(IndexOf(pToolBar));
    pToolBar->InternalRelease();
}

void CXTPCommandBars::RemoveAll()
{
    // Without the lock, work on each bar could trigger a frame layout of its own; one layout is
    // requested after the loop instead.
    m_bLockLayout = TRUE;
    for (int i = 0; i < GetCount(); i++) {
        CXTPToolBar* pToolBar = m_arrBars[i];
        DetachBar(pToolBar);
        OnToolBarRemoved(pToolBar);
        pToolBar->DestroyCommandBar();
        pToolBar->InternalRelease();
    }
    // The pointers were already released in the loop, so this only empties the array.
    m_arrBars.RemoveAll();
    m_bLockLayout = FALSE;
    RecalcFrameLayout(TRUE);
}

void CXTPCommandBars::ToggleVisible(int nIndex)
{
    CXTPToolBar* pToolBar = GetAt(nIndex);
    if (pToolBar == nullptr)
        return;
    pToolBar->SetVisible(!pToolBar->IsVisible());
    // Visibility is part of the user's changes, so the options are marked as modified.
    m_pOptions->bDirtyState = TRUE;
}

// Finds the next visible bar in direction 1 or -1, wrapping at most once. With three bars and bar
// 1 hidden, starting at 0 going forward skips 1 and returns 2; starting at 2 goes to 3, wraps to 0
// and returns 0.
int CXTPCommandBars::GetNextVisibleBar(int nIndex, int nDirection) const
{
    const int nCount = GetCount();
    if (nCount == 0)
        return -1;
    // Index -1 means no current bar: going forward starts at 0, going backward at the last bar.
    int nPos = nDirection == -1 && nIndex == -1 ? nCount - 1 : nIndex + nDirection;
    BOOL bWrapped = FALSE;
    while (nPos != nIndex) {
        if (nPos >= nCount) {
            // A search begun at -1 has already seen the whole list when it runs off the end, so it
            // reports -1 instead of wrapping.
            if ((nIndex == -1 && nDirection == 1) || bWrapped)
                return -1;
            bWrapped = TRUE;
            nPos = 0;
            continue;
        }
        if (nPos < 0) {
            if ((nIndex == -1 && nDirection == -1) || bWrapped)
                return -1;
            bWrapped = TRUE;
            nPos = nCount - 1;
            continue;
        }
        if (m_arrBars[nPos]->IsVisible())
            return nPos;
        nPos += nDirection;
    }
    // The search came back to its start, so no other bar is visible. The starting index is
    // returned without checking whether that bar itself is visible.
    return nIndex;
}

void CXTPCommandBars::OnToolBarAdded(CXTPToolBar* pToolBar)
{
    DAVReBarAddBar(m_pFrame, pToolBar);
}

void CXTPCommandBars::OnToolBarRemoved(CXTPToolBar* pToolBar)
{
    DAVReBarRemoveBar(m_pFrame, pToolBar);
}

// ---- docking --------------------------------------------------------------------

BOOL CXTPCommandBars::DockCommandBar(CXTPToolBar* pBar, LPCRECT lpRect, CXTPDockBar* pDockBar)
{
    // The window must exist before docking; FALSE asks for the docked kind, where FloatCommandBar
    // passes TRUE.
    if (pBar == nullptr || pDockBar == nullptr || !pBar->CreateBarWindow(m_pFrame, FALSE))
        return FALSE;
    pDockBar->DockToolBar(pBar, lpRect);
    // The stored position follows the dock, so it stays correct whichever overload was used.
    pBar->m_barPosition = pDockBar->GetPosition();
    return TRUE;
}

BOOL CXTPCommandBars::DockCommandBar(CXTPToolBar* pBar, int nDockBar)
{
    return DockCommandBar(pBar, nullptr, GetDockBar(nDockBar));
}

BOOL CXTPCommandBars::FloatCommandBar(CXTPToolBar* pBar)
{
    if (pBar == nullptr || !pBar->CreateBarWindow(m_pFrame, TRUE))
        return FALSE;
    // Done only after the window has been created, so the early return above leaves the bar in its
    // dock's list.
    if (CXTPDockBar* pDock = pBar->GetDockBar())
        pDock->RemoveToolBar(pBar);
    pBar->m_barPosition = davBarFloating;
    return TRUE;
}

// Returns the dock bar whose window, enlarged by the scaled margin, contains the point, or null if
// the bar should not dock there. pMainDock is tried first and so wins where enlarged areas
// overlap.
CXTPDockBar* CXTPCommandBars::CanDock(CPoint pt, CXTPDockBar* pMainDock) const
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int cx = pDpi->ScaleX(kDockMargin);
    const int cy = pDpi->ScaleY(kDockMargin);
    auto accepts = [&](CXTPDockBar* pDock) {
        if (pDock == nullptr || pDock->GetSafeHwnd() == nullptr)
            return FALSE;
        CRect rc;
        pDock->GetWindowRect(&rc);
        // The margin lets even an empty, very thin dock be hit. With a margin of 20, a dock
        // spanning y 0 to 26 accepts y from -20 to 45; 46 is outside, since PtInRect excludes the
        // bottom edge.
        rc.InflateRect(cx, cy);
        return rc.PtInRect(pt);
    };
    if (accepts(pMainDock))
        return pMainDock;
    // The remaining docks are tried in kDockBars order, so top comes before left at a shared
    // corner.
    for (CXTPDockBar* pDock : m_pDocks) {
        if (accepts(pDock))
            return pDock;
    }
    return nullptr;
}

// ---- managers -------------------------------------------------------------------

void CXTPCommandBars::SetPaintManager(CXTPPaintManager* pPaintManager)
{
    if (m_pPaintManager != nullptr)
        m_pPaintManager->InternalRelease();
    // The caller's reference is taken over here; no further one is added.
    m_pPaintManager = pPaintManager;
    if (m_pPaintManager != nullptr)
        m_pPaintManager->RefreshMetrics();
}

CXTPImageManager* CXTPCommandBars::GetImageManager() const
{
    // Without a manager of its own, this object uses the shared one; no reference is added for the
    // caller in either case.
    return m_pImageManager != nullptr ? m_pImageManager : DAVGetImageManager();
}

void CXTPCommandBars::SetImageManager(CXTPImageManager* pImageManager)
{
    if (m_pImageManager != nullptr)
        m_pImageManager->InternalRelease();
    m_pImageManager = pImageManager;
}

CXTPMouseManager* CXTPCommandBars::GetMouseManager()
{
    // Fetched on first use and cached. The caller never receives null, because a failed fetch
    // throws.
    if (m_pMouseManager == nullptr)
        m_pMouseManager = DAVGetMouseManager();
    if (m_pMouseManager == nullptr)
        AfxThrowInvalidArgException();
    return m_pMouseManager;
}

CXTPKeyboardManager* CXTPCommandBars::GetKeyboardManager()
{
    if (m_pKeyboardManager == nullptr)
        m_pKeyboardManager = DAVGetKeyboardManager();
    if (m_pKeyboardManager == nullptr)
        AfxThrowInvalidArgException();
    return m_pKeyboardManager;
}

void CXTPCommandBars::ClosePopups()
{
    // Ending mouse tracking is what makes the open popups close.
    GetMouseManager()->SendTrackLost();
}

CXTPControlAction* CXTPCommandBars::CreateAction(int nId)
{
    return m_pActions->Add(nId);
}

CXTPControlAction* CXTPCommandBars::FindAction(int nId) const
{
    return m_pActions->FindAction(nId);
}

// ---- state ----------------------------------------------------------------------

BOOL CXTPCommandBars::IsLayoutRTL() const
{
    // The live window style is asked first, so a frame switched to right-to-left after SetSite is
    // recognised; the stored flag can also force that result.
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr && (m_pFrame->GetExStyle() & WS_EX_LAYOUTRTL))
        return TRUE;
    return m_bRightToLeft;
}

void CXTPCommandBars::ShowKeyboardCues(BOOL bShow)
{
    // When cues do not follow the Alt key, their visibility is not controlled from here.
    if (!m_bKeyboardCuesFollowAlt)
        return;
    // Customize mode overrides the request, so cues stay visible until that mode ends.
    if (m_bCustomizeMode)
        bShow = TRUE;
    if (bShow == m_bKeyboardCuesVisible)
        return;
    m_bKeyboardCuesVisible = bShow;
    RedrawBars();
}

CXTPControl* CXTPCommandBars::GetDragControl() const
{
    // Gives null when the selection is some other object, such as a bar, as well as when nothing
    // is selected.
    return dynamic_cast<CXTPControl*>(m_pDragSelection);
}

void CXTPCommandBars::SetDragControl(CXTPControl* pControl)
{
    SetDragSelection(pControl);
}

namespace {

// A control redraws its bar; other objects get the selection-changed command (id 1, code -2).
void RedrawDragSelection(CXTPCmdTarget* pObject)
{
    if (auto* pControl = dynamic_cast<CXTPControl*>(pObject))
        pControl->RedrawParent(FALSE);
    else
        pObject->OnCmdMsg(1, -2, nullptr, nullptr);
}

} // namespace

// Replaces the selected object, holding one reference to it, and announces the change. Selecting
// the current object again does nothing, so no duplicate message goes out.
void CXTPCommandBars::SetDragSelection(CXTPCmdTarget* pObject)
{
    if (pObject == m_pDragSelection)
        return;
    if (m_pDragSelection != nullptr) {
        CXTPCmdTarget* pOld = m_pDragSelection;
        // Cleared before the redraw so that code reading the selection meanwhile no longer finds
        // the old object. The local pointer keeps the reference alive until the redraw is over.
        m_pDragSelection = nullptr;
        RedrawDragSelection(pOld);
        pOld->InternalRelease();
    }
    if (pObject != nullptr) {
        pObject->InternalAddRef();
        m_pDragSelection = pObject;
        RedrawDragSelection(pObject);
    }
    // While the customize sheet is open it receives the change message in place of the frame.
    CWnd* pTarget = m_pDragContext->GetSheet() != nullptr ? m_pDragContext->GetSheet() : m_pFrame;
    if (pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr)
        pTarget->SendMessage(DAV_WM_DRAGCONTROLCHANGED, 0, 0);
}

void CXTPCommandBars::SetCustomizeMode(BOOL bMode)
{
    m_pOptions->bDirtyState = TRUE;
    m_bCustomizeMode = bMode;
    // The selection belongs to one customize session, so it is dropped on entering and on leaving.
    SetDragControl(nullptr);
    for (int i = 0; i < GetCount(); i++) {
        m_arrBars[i]->DelayRedraw();
        m_arrBars[i]->OnIdleUpdateCmdUI(TRUE, TRUE);
    }
    RecalcFrameLayout(FALSE);
    // Runs after m_bCustomizeMode has been set, because ShowKeyboardCues forces cues on while that
    // flag is TRUE; in the other order, leaving the mode could not hide them.
    ShowKeyboardCues(bMode);
}

// Sets both mode flags, so code that tests only m_bCustomizeMode, such as ContextMenu, treats
// quick customizing the same way. Unlike SetCustomizeMode, it neither updates the bars' commands
// nor recalculates the layout.
void CXTPCommandBars::SetQuickCustomizeMode(BOOL bMode)
{
    m_pOptions->bDirtyState = TRUE;
    m_bQuickCustomizeMode = bMode;
    m_bCustomizeMode = bMode;
    SetDragControl(nullptr);
    ShowKeyboardCues(bMode);
}

BOOL CXTPCommandBars::IsCommandHidden(int nId) const
{
    BOOL bValue = FALSE;
    const UINT nKey = static_cast<UINT>(nId);
    // Only the presence of a key counts; the looked-up values are ignored. A command listed as
    // hidden shows again once it is also in the used map.
    return m_pOptions->m_mapHiddenCommands.Lookup(nKey, bValue) && !m_pOptions->m_mapUsedCommands.Lookup(nKey, bValue);
}

// A control is hidden if its own command is, or, with bAutoHideUnusedPopups on, if it is a popup
// whose entries are all hidden. The check recurses, so a submenu holding only hidden commands also
// counts as hidden in its parent.
BOOL CXTPCommandBars::IsControlHidden(CXTPControl* pControl) const
{
    if (pControl == nullptr)
        return FALSE;
    if (IsCommandHidden(pControl->GetID()))
        return TRUE;
    // The popup test is a range comparison, so it relies on the popup control types being
    // consecutive in the enumeration.
    if (!m_pOptions->bAutoHideUnusedPopups || pControl->GetType() < CXTPControl::xtpControlPopup ||
        pControl->GetType() > CXTPControl::xtpControlSplitButtonPopup)
        return FALSE;
    CXTPCommandBar* pPopupBar = pControl->GetCommandBar();
    // An empty popup stays visible; otherwise the loop below would find nothing visible and hide
    // it.
    if (pPopupBar == nullptr || pPopupBar->GetControlCount() == 0)
        return FALSE;
    for (int i = 0; i < pPopupBar->GetControlCount(); i++) {
        if (!IsControlHidden(pPopupBar->GetControl(i)))
            return FALSE;
    }
    return TRUE;
}

void CXTPCommandBars::MarkCommandUsed(int nId)
{
    // Only commands that are hidden now are recorded, so a second use of the same command changes
    // nothing and does not mark the options as modified.
    if (!IsCommandHidden(nId))
        return;
    m_pOptions->m_mapUsedCommands.SetAt(static_cast<UINT>(nId), TRUE);
    m_pOptions->bDirtyState = TRUE;
}

void CXTPCommandBars::ResetUsageData()
{
    // Commands in the hidden map disappear again, since their use is no longer recorded.
    m_pOptions->m_mapUsedCommands.RemoveAll();
    m_pOptions->bDirtyState = TRUE;
}

// ---- frame skinning -------------------------------------------------------------

void CXTPCommandBars::SetFrameHook(BOOL bEnable)
{
    // Both sides are reduced to true or false, so any nonzero bEnable matches an existing hook and
    // the call has no effect.
    if ((m_pFrameHook != nullptr) == (bEnable != FALSE))
        return;
    if (bEnable) {
        m_pFrameHook = new CXTPCommandBarsFrameHook;
        m_bFrameHookOwned = TRUE;
        m_pFrameHook->EnableFrameTheme(this);
    } else {
        if (!m_bDestroying)
            m_pFrameHook->DisableFrameTheme();
        if (m_bFrameHookOwned)
            delete m_pFrameHook;
        m_pFrameHook = nullptr;
        m_bFrameHookOwned = FALSE;
    }
    // The hook changes how the frame is drawn around its bars, so the layout is renewed in both
    // directions.
    RecalcFrameLayout(FALSE);
}

BOOL CXTPCommandBars::IsDwmCaption() const
{
    return m_pFrameHook != nullptr && m_pFrameHook->IsHooked() && m_pFrameHook->IsDwmEnabled();
}

// ---- menus made here ------------------------------------------------------------

CXTPPopupBar* CXTPCommandBars::GetToolbarsPopup()
{
    // The popup is returned with its creation reference, which the caller must release, as
    // ContextMenu does.
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(this);
    if (pPopup != nullptr)
        CXTPControlToolbars::AddToolbarItems(pPopup, this, 0, kIdToolbarList, TRUE, FALSE);
    return pPopup;
}

void CXTPCommandBars::ContextMenu(CXTPToolBar* pToolBar, CPoint point)
{
    if (m_bCustomizeMode)
        return;
    CXTPPopupBar* pPopup = GetToolbarsPopup();
    if (pPopup == nullptr)
        return;
    // The frame sees the popup before it is shown and can alter its entries; if it removes them
    // all, no menu appears.
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
        m_pFrame->SendMessage(DAV_WM_TOOLBARCONTEXTMENU, reinterpret_cast<WPARAM>(pToolBar),
                              reinterpret_cast<LPARAM>(pPopup));
    if (pPopup->GetControlCount() > 0) {
        ClosePopups();
        TrackPopupMenu(pPopup, IsLayoutRTL() ? TPM_RIGHTALIGN : 0, point.x, point.y, m_pFrame);
    }
    pPopup->InternalRelease();
}

// Adds one submenu entry for every bar in the same dock row, then the customize command. An
// undocked toolbar is listed alone, and a bar that is not a toolbar adds no entry.
void CXTPCommandBars::FillExpandPopup(CXTPCommandBar* pBar, CXTPPopupBar* pPopup)
{
    if (pBar == nullptr || pPopup == nullptr)
        return;
    CArray<CXTPToolBar*, CXTPToolBar*> arrRow;
    CXTPToolBar* pToolBar = pBar->IsKindOf(RUNTIME_CLASS(CXTPToolBar)) ? static_cast<CXTPToolBar*>(pBar) : nullptr;
    CXTPDockBar* pDock = pToolBar != nullptr ? pToolBar->GetDockBar() : nullptr;
    if (pDock != nullptr)
        pDock->GetRowBars(pDock->FindToolBar(pToolBar), arrRow);
    else if (pToolBar != nullptr)
        arrRow.Add(pToolBar);
    for (INT_PTR i = 0; i < arrRow.GetSize(); i++) {
        CXTPToolBar* pRowBar = arrRow[i];
        CXTPControl* pControl = pPopup->GetControls()->Add(CXTPControl::xtpControlPopup, 0);
        if (pControl == nullptr)
            continue;
        // These entries have command id 0 and no handler, so command updating must not override
        // the enabled state set below.
        pControl->SetFlags(CXTPControl::davControlNoUpdate);
        CString strCaption = pRowBar->GetTitle();
        // A single ampersand would be shown as a mnemonic underline: the title Cut & Paste becomes
        // Cut && Paste and is displayed as written.
        strCaption.Replace(L"&", L"&&");
        pControl->SetCaption(strCaption.GetString());
        const BOOL bEnabled = m_bCustomizable && pRowBar->IsBuiltIn() && pRowBar->IsCustomizable();
        pControl->SetEnabled(bEnabled);
        if (bEnabled) {
            if (CXTPCommandBar* pSub = pControl->GetCommandBar();
                pSub != nullptr && pSub->IsKindOf(RUNTIME_CLASS(CXTPPopupBar))) {
                static_cast<CXTPPopupBar*>(pSub)->SetDoubleGripper(TRUE);
                pRowBar->FillCustomizePopup(pSub);
            }
        }
    }
    if (m_bCustomizable) {
        if (CXTPControl* pCustomize = pPopup->GetControls()->Add(CXTPControl::xtpControlButton, davIdCustomize))
            pCustomize->SetBeginGroup(TRUE);
    }
}

// Copies into the popup the controls that did not fit, taken from all bars in the dock row of pBar
// and not just from pBar itself.
void CXTPCommandBars::AddHiddenControls(CXTPToolBar* pBar, CXTPCommandBar* pPopup)
{
    if (pBar == nullptr || pPopup == nullptr || pBar->GetDockBar() == nullptr)
        return;
    CXTPDockBar* pDock = pBar->GetDockBar();
    CArray<CXTPToolBar*, CXTPToolBar*> arrRow;
    pDock->GetRowBars(pDock->FindToolBar(pBar), arrRow);
    for (INT_PTR i = 0; i < arrRow.GetSize(); i++) {
        CXTPToolBar* pRowBar = arrRow[i];
        for (int j = 0; j < pRowBar->GetControlCount(); j++) {
            CXTPControl* pControl = pRowBar->GetControl(j);
            // The whole flag value is compared, so a control that is hidden for another reason as
            // well is left out.
            if (pControl->GetHideFlags() != CXTPControl::davHiddenNoRoom)
                continue;
            if (CXTPControl* pClone = pPopup->GetControls()->AddClone(pControl, -1, FALSE)) {
                // The copy must be visible in the popup, whatever hide flags came with it.
                pClone->SetHideFlags(0);
                pClone->SetBeginGroup(FALSE);
            }
        }
    }
}

// Returns the menu resource id that fits the active MDI child, trying the document's template
// first, then matching by shared menu handle.
UINT CXTPCommandBars::GetActiveDocTemplate()
{
    if (m_pFrame == nullptr || !m_pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return m_nMenuID;
    CMDIChildWnd* pChild = static_cast<CMDIFrameWnd*>(m_pFrame)->MDIGetActive();
    if (pChild == nullptr)
        return m_nMenuID;
    CDocument* pDocument = pChild->GetActiveDocument();
    // With no document there is no template to ask; MFC stores the frame's resource id in
    // m_nIDHelp when the frame is loaded.
    if (pDocument == nullptr)
        return pChild->m_nIDHelp;
    CDocTemplate* pTemplate = pDocument->GetDocTemplate();
    if (pTemplate != nullptr && pTemplate->IsKindOf(RUNTIME_CLASS(CMultiDocTemplate))) {
        CMultiDocTemplate* pMulti = static_cast<CMultiDocTemplate*>(pTemplate);
        // The document's template is used if the child has no shared menu or has the template's
        // own. A different menu means another template supplied it, and the search below looks for
        // that one.
        if (pChild->m_hMenuShared == nullptr || pMulti->m_hMenuShared == pChild->m_hMenuShared)
            return pMulti->GetResourceID();
    }
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return 0;
    POSITION pos = pApp->GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pCandidate = pApp->GetNextDocTemplate(pos);
        if (pCandidate != nullptr && pCandidate->IsKindOf(RUNTIME_CLASS(CMultiDocTemplate)) &&
            static_cast<CMultiDocTemplate*>(pCandidate)->m_hMenuShared == pChild->m_hMenuShared)
            return pCandidate->GetResourceID();
    }
    return 0;
}

// ---- frame integration ----------------------------------------------------------

void CXTPCommandBars::RecalcFrameLayout(BOOL bDelay)
{
    if (m_bLockLayout || m_pFrame == nullptr || m_pFrame->GetSafeHwnd() == nullptr)
        return;
    // A frame window can postpone the work: the idle flag makes MFC, or UpdateFrameLayout if it
    // comes first, do one layout for several requests.
    if (CFrameWnd* pFrame = m_pFrame->AsFrameWnd()) {
        if (bDelay)
            pFrame->m_nIdleFlags |= CFrameWnd::idleLayout;
        else
            pFrame->RecalcLayout(TRUE);
        return;
    }
    // A site that is not a CFrameWnd is made to lay itself out by sending it its current client
    // size. This happens at once, even when bDelay is TRUE.
    CRect rc;
    m_pFrame->GetClientRect(&rc);
    m_pFrame->SendMessage(WM_SIZE, 0, MAKELPARAM(rc.Width(), rc.Height()));
}

// Carries out a postponed layout now, for callers that cannot wait for idle time; with none
// pending it does nothing.
void CXTPCommandBars::UpdateFrameLayout()
{
    if (m_pFrame == nullptr || m_pFrame->GetSafeHwnd() == nullptr)
        return;
    CFrameWnd* pFrame = m_pFrame->AsFrameWnd();
    if (pFrame != nullptr && (pFrame->m_nIdleFlags & CFrameWnd::idleLayout)) {
        pFrame->RecalcLayout(TRUE);
        // Cleared so that idle processing does not repeat the layout just done.
        pFrame->m_nIdleFlags &= ~static_cast<UINT>(CFrameWnd::idleLayout);
    }
}

void CXTPCommandBars::OnSetPreviewMode(BOOL bPreview)
{
    // Normalised to 0 or 1 because the next line compares it with the stored flag; a value such as
    // 5 would otherwise look like a change.
    bPreview = bPreview != FALSE;
    if (bPreview == m_bPreviewMode)
        return;
    m_bPreviewMode = bPreview;
    m_pShortcutManager->DisableShortcuts(bPreview);
    for (int i = 0; i < GetCount(); i++)
        m_arrBars[i]->SetTemporaryHidden(bPreview);
}

// Returns TRUE when the message is consumed and must not go on to the frame. pResult may be null
// and is written only when an edit control handled a command.
BOOL CXTPCommandBars::OnFrameMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_CLOSE:
        // The frame stays open while the customize sheet is.
        return m_pDragContext->GetSheet() != nullptr;
    case WM_SYSCOLORCHANGE:
        // Colors are refreshed first, since metrics and images are rebuilt next and the final
        // redraw uses all three.
        DAVGetColorManager()->RefreshColors(TRUE);
        GetPaintManager()->RefreshMetrics();
        GetImageManager()->RefreshAll();
        RedrawCommandBars();
        return FALSE;
    case WM_SETTINGCHANGE:
        GetPaintManager()->RefreshMetrics();
        // Metrics are refreshed in any case; only the costly full redraw is skipped when the
        // desktop is another one.
        if (IsInputDesktopDefault())
            RedrawCommandBars();
        return FALSE;
    case WM_ACTIVATEAPP:
        // wParam is zero when the application is being deactivated.
        if (!wParam)
            ClosePopups();
        return FALSE;
    case WM_CANCELMODE:
        ClosePopups();
        return FALSE;
    case WM_COMMAND: {
        CWnd* pFocus = CWnd::FromHandlePermanent(::GetFocus());
        // An edit control inside a bar gets the command before the frame does. With a null info
        // argument OnCmdMsg really runs the handler, unlike in HasCommandHandler.
        if (pFocus != nullptr && pFocus->IsKindOf(RUNTIME_CLASS(CXTPCommandBarEditCtrl)) &&
            pFocus->OnCmdMsg(LOWORD(wParam), CN_COMMAND, nullptr, nullptr)) {
            if (pResult != nullptr)
                *pResult = 1;
            return TRUE;
        }
        // Help pressed while a menu item is tracked asks for help on that item. The offset puts
        // the id in MFC's range for command help, so item 100 is sent as 65636.
        if (LOWORD(wParam) == davIdHelp && m_nIDHelpTracking >= 1 && HasCommandHandler(m_pFrame, davIdHelp)) {
            m_pFrame->SendMessage(WM_COMMANDHELP, 0, 0x10000 + m_nIDHelpTracking);
            return TRUE;
        }
        return FALSE;
    }
    case WM_SYSCOMMAND:
        // The low four bits of a system command are reserved for Windows, hence the mask. The
        // keyboard menu command must not close the popups.
        if ((wParam != 0 && LOWORD(wParam) == 0) || (wParam & 0xFFF0) == SC_KEYMENU)
            return FALSE;
        if (!m_bCustomizeMode)
            ClosePopups();
        return FALSE;
    case WM_IDLEUPDATECMDUI:
        // Docked bars are reached as descendants of the frame.
        for (int i = 0; i < GetCount(); i++) {
            if (m_arrBars[i]->GetPosition() == davBarFloating)
                m_arrBars[i]->OnIdleUpdateCmdUI(TRUE, TRUE);
        }
        return FALSE;
    default:
        (void)lParam;
        return FALSE;
    }
}

// Rebuilds everything that depends on the theme: the controls, the layouts of visible bars, the
// frame's children and finally its non-client area.
void CXTPCommandBars::RedrawCommandBars()
{
    // Keeps the individual bar layouts from each triggering a frame layout; a single one follows
    // when the lock is off.
    m_bLockLayout = TRUE;
    for (int i = 0; i < GetCount(); i++) {
        CXTPToolBar* pBar = m_arrBars[i];
        for (int j = 0; j < pBar->GetControlCount(); j++)
            pBar->GetControl(j)->OnThemeChanged();
        if (pBar->IsVisible())
            pBar->OnRecalcLayout();
    }
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr) {
        for (HWND hChild = ::GetWindow(m_pFrame->m_hWnd, GW_CHILD); hChild != nullptr;
             hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
            // Only direct children with a permanent CWnd are invalidated; windows not wrapped by
            // this program's class library are left alone.
            if (CWnd::FromHandlePermanent(hChild) != nullptr)
                ::InvalidateRect(hChild, nullptr, FALSE);
        }
    }
    m_bLockLayout = FALSE;
    RecalcFrameLayout(FALSE);
    // Checked again because the layout has just sent messages to the frame. SWP_FRAMECHANGED makes
    // Windows recalculate the non-client area without moving or activating the window.
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr) {
        ::SetWindowPos(m_pFrame->m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_pFrame->SendMessage(WM_NCPAINT, 0, 0);
    }
}

// Repaints the visible bars without a new layout, which suffices for changes such as keyboard cues
// that leave sizes alone.
void CXTPCommandBars::RedrawBars()
{
    for (int i = 0; i < GetCount(); i++) {
        CXTPToolBar* pBar = m_arrBars[i];
        if (pBar->IsVisible() && pBar->GetSafeHwnd() != nullptr)
            pBar->Redraw(nullptr, TRUE);
    }
}

// ---- options under a profile ----------------------------------------------------

void CXTPCommandBars::SaveOptions(LPCTSTR lpszProfileName)
{
    CString strSection;
    // The options get a section of their own beside the profile's: the profile Main uses
    // Main-Options.
    strSection.Format(L"%s-Options", lpszProfileName);
    CXTPPropExchangeSection px(FALSE, strSection);
    if (static_cast<CXTPPropExchange*>(px) == nullptr)
        return;
    // Old entries are removed first, so values that are no longer written do not return at the
    // next load.
    px->ClearSection();
    m_pOptions->DoPropExchange(px, TRUE);
}

void CXTPCommandBars::LoadOptions(LPCTSTR lpszProfileName)
{
    CString strSection;
    strSection.Format(L"%s-Options", lpszProfileName);
    CXTPPropExchangeSection px(TRUE, strSection);
    // If the section cannot be opened, the current options stay as they are.
    if (static_cast<CXTPPropExchange*>(px) == nullptr)
        return;
    m_pOptions->DoPropExchange(px, TRUE);
}
