/*
 * Takes over the MDI client window of a frame and keeps a tab for each visible child, in one strip
 * or in several groups called workspaces. Attach subclasses the client; UpdateContents then
 * compares children with tabs after MDI messages and at idle time. Layout runs through the frame:
 * Reposition asks it to recalculate, and the frame comes back through CalcWindowRect, which places
 * the tabs and returns the remaining page area. Updates and layout can trigger each other, so
 * flags such as m_bInUpdate, m_bInReposition and m_bLayoutChanged stop recursion or postpone work.
 * Detach undoes the attachment.
 */
#include "toolkit/docking/CXTPTabClientWnd.h"

#include <algorithm>
#include <vector>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CDocument.h"
#include "platform/classlib/CMDIChildWnd.h"
#include "platform/classlib/CMDIFrameWnd.h"
#include "platform/classlib/CPaintDC.h"
#include "platform/classlib/CWindowDC.h"
#include "platform/classlib/MessageMap.h"
#include "resources/Resource.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPCommandBarsSiteBase.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/docking/CXTPTabClientWndActiveFiles.h"
#include "toolkit/docking/CXTPTabClientWndDropTarget.h"
#include "toolkit/docking/CXTPTabClientWndSingleWorkspace.h"
#include "toolkit/docking/CXTPTabClientWndWorkspace.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerTheme.h"
#include "toolkit/docking/CXTPTabThemeOffice2013.h"
#include "toolkit/docking/CXTPTabThemeVisualStudio2010.h"
#include "toolkit/docking/CXTPTabThemeVisualStudio2012.h"
#include "toolkit/docking/CXTPTabThemeVisualStudio2015.h"
#include "toolkit/commandbars/CXTPMenuBar.h"
#include "toolkit/docking/DAVTabClientMessages.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/markup/DAVMarkup.h"

IMPLEMENT_DYNAMIC(CXTPTabClientWnd, CWnd)

namespace {

// Reads the window's own style bit. IsWindowVisible would also fail while a parent is hidden, and
// every tab would vanish with the frame.
BOOL IsVisibleStyle(HWND hWnd)
{
    return (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// A string pointer answered by a window is only readable when the window
// belongs to this process (a foreign window may be made an MDI child).
LPCTSTR AskString(HWND hWnd, UINT message, WPARAM wParam)
{
    DWORD dwProcess = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcess);
    // The null turns into an empty CString in the callers, which then try their next source.
    if (dwProcess != ::GetCurrentProcessId())
        return nullptr;
    return reinterpret_cast<LPCTSTR>(::SendMessageW(hWnd, message, wParam, 0));
}

// The cast is unchecked: it relies on the items handled here belonging to workspaces. A null item
// gives null.
CXTPTabClientWnd::CWorkspace* OwnerOf(const CXTPTabManagerItem* pItem)
{
    return pItem != nullptr ? static_cast<CXTPTabClientWnd::CWorkspace*>(pItem->GetTabManager()) : nullptr;
}

} // namespace

// The paint manager and the tooltip context are reference counted and let go with InternalRelease,
// while the drop target is deleted directly.
CXTPTabClientWnd::CXTPTabClientWnd()
    : m_pPaintManager(new CXTPTabPaintManager), m_pToolTipContext(new CXTPToolTipContext),
      m_pDropTarget(new CTabClientDropTarget(this))
{
    m_pPaintManager->SetAppearance(0);
    m_pPaintManager->m_bBoldSelected = TRUE;
    m_pPaintManager->AddObserver(this);
    // Registering a name gives the same message number to all who use that name, so both sides
    // need share only the string. The numbers are known at run time only.
    m_nMsgUpdateSkinState = ::RegisterWindowMessageW(L"WM_SKINFRAMEWORK_UPDATESTATE");
    m_nMsgQuerySkinState = ::RegisterWindowMessageW(L"WM_SKINFRAMEWORK_QUERYSTATE");

    CXTPResourceManager* pResources = DAVGetResourceManager();
    m_hCursorHoriz = pResources->LoadCursor(XTP_IDC_HSPLITBAR);
    m_hCursorVert = pResources->LoadCursor(XTP_IDC_VSPLITBAR);
    m_hCursorDrop = pResources->LoadCursor(XTP_IDC_WORKSPACE_DROP);
    m_hCursorNoDrop = pResources->LoadCursor(XTP_IDC_WORKSPACE_NODROP);

    // The icons of the two new-group commands, for menus that show them.
    CXTPImageManager* pImages = DAVGetImageManager();
    const UINT nCommands[] = {davIdNewHorizontalGroup, davIdNewVerticalGroup};
    // The mask colour is a setting of the shared image manager, so green applies to this one load
    // and the old value is put back afterwards.
    const COLORREF clrMask = pImages->SetMaskColor(RGB(0, 255, 0));
    pImages->SetIconsFromResource(XTP_IDB_TABCLIENT_GROUP_COMMANDS, nCommands, 2, CSize(16, 16));
    pImages->SetMaskColor(clrMask);
}

CXTPTabClientWnd::~CXTPTabClientWnd()
{
    // When attached, Detach empties the workspace list, so the loop below only meets workspaces of
    // a window that is not attached. An external workspace belongs to someone else and is not
    // deleted.
    Detach();
    for (INT_PTR i = 0; i < m_arrWorkspace.GetSize(); i++) {
        if (m_arrWorkspace[i] != m_pExternalWorkspace)
            delete m_arrWorkspace[i];
    }
    m_arrWorkspace.RemoveAll();
    // The paint manager may outlive this window through other references, so it must not keep this
    // as an observer.
    m_pPaintManager->RemoveObserver(this);
    m_pPaintManager->InternalRelease();
    m_pToolTipContext->InternalRelease();
    DAVMarkupReleaseContext(&m_pMarkupContext);
    delete m_pDropTarget;
}

// Returns FALSE without a frame, when already attached, for a frame that is no MDI frame or has no
// client, and when subclassing fails. SubclassWindow stands last in the condition so that it runs
// only after the other checks pass.
BOOL CXTPTabClientWnd::Attach(CMDIFrameWnd* pFrame, BOOL bEnableGroups)
{
    if (pFrame == nullptr || m_pFrame != nullptr || !pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ||
        pFrame->m_hWndMDIClient == nullptr || !SubclassWindow(pFrame->m_hWndMDIClient))
        return FALSE;

    m_bEnableGroups = bEnableGroups;
    SendMessage(m_nMsgUpdateSkinState);
    // A frame without command bars leaves m_pCommandBars null. The theme is then not followed and
    // the background uses the system colour.
    auto* pSite = dynamic_cast<CXTPCommandBarsSiteBase<CMDIFrameWnd>*>(pFrame);
    m_pCommandBars = pSite != nullptr ? pSite->GetCommandBars() : nullptr;
    // A non-null m_pFrame marks the attached state, which updating, layout and the group messages
    // test.
    m_pFrame = pFrame;

    RefreshTheme();
    // RefreshTheme returns early without command bars or when the theme is unchanged, so the
    // metrics are calculated here in any case.
    m_pPaintManager->RefreshMetrics();

    // Without SWP_NOSIZE and SWP_NOMOVE this shrinks the client to nothing at the origin, so the
    // layout that follows is a real change of size.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
    Reposition();
    // With groups the tabs are drawn on the client itself, which gets double clicks only with this
    // class style. The style belongs to the window class, so other windows of that class are
    // affected too.
    if (m_bEnableGroups)
        ::SetClassLongPtrW(m_hWnd, GCL_STYLE, ::GetClassLongPtrW(m_hWnd, GCL_STYLE) | CS_DBLCLKS);
    // Gives tabs to children that were open before the attachment.
    UpdateContents();
    return TRUE;
}

// Returns FALSE when nothing is attached, so it may be called again, as the destructor does.
BOOL CXTPTabClientWnd::Detach()
{
    if (m_pFrame == nullptr)
        return FALSE;
    m_pDropTarget->Revoke();
    // An external workspace is emptied and unlinked but not deleted. Its new-window item goes with
    // the other items, so that pointer is cleared as well.
    if (m_pExternalWorkspace != nullptr) {
        m_pExternalWorkspace->DeleteAllItems();
        m_pExternalWorkspace->m_pNewWindowItem = nullptr;
        m_pExternalWorkspace->m_pTabClientWnd = nullptr;
    } else {
        for (INT_PTR i = 0; i < m_arrWorkspace.GetSize(); i++)
            delete m_arrWorkspace[i];
    }
    m_arrWorkspace.RemoveAll();
    m_pActiveWorkspace = nullptr;

    // Kept because UnsubclassWindow clears m_hWnd, while the window itself lives on and still gets
    // the message below.
    const HWND hWndClient = m_hWnd;
    UnsubclassWindow();
    // Lays the frame out without tabs, while m_pFrame is still set. The frame's window may already
    // be gone when this runs during shutdown.
    if (::IsWindow(m_pFrame->m_hWnd))
        m_pFrame->RecalcLayout(TRUE);
    m_pFrame = nullptr;
    m_pCommandBars = nullptr;
    // The next frame's command bars decide the look afresh.
    m_nLastTheme = -1;
    if (::IsWindow(hWndClient))
        ::SendMessageW(hWndClient, m_nMsgUpdateSkinState, 0, 0);
    return TRUE;
}

// Applies the flags to the existing workspaces; later ones get them in AddWorkspace.
void CXTPTabClientWnd::SetFlags(DWORD dwFlags)
{
    m_dwFlags = dwFlags;
    for (INT_PTR i = 0; i < m_arrWorkspace.GetSize(); i++)
        SetupWorkspace(m_arrWorkspace[i]);
    Reposition();
}

// Turns m_dwFlags into a display mode for each known button. Buttons with other ids keep their own
// mode.
void CXTPTabClientWnd::SetupWorkspace(CWorkspace* pWorkspace)
{
    using Button = CXTPTabManagerNavigateButton;
    CXTPTabManagerNavigateButtons* pButtons = pWorkspace->GetNavigateButtons();
    for (INT_PTR i = 0; i < pButtons->GetSize(); i++) {
        Button* pButton = pButtons->GetAt(i);
        switch (pButton->GetId()) {
        case Button::davTabNavigateButtonLeft:
        case Button::davTabNavigateButtonRight:
            // Without davWorkspaceArrowsAuto the arrows always show. davWorkspaceHideArrows counts
            // only together with that flag.
            pButton->SetFlags(!(m_dwFlags & davWorkspaceArrowsAuto)  ? Button::davTabNavigateModeAlways
                              : (m_dwFlags & davWorkspaceHideArrows) ? Button::davTabNavigateModeNever
                                                                     : Button::davTabNavigateModeAuto);
            break;
        case Button::davTabNavigateButtonClose:
            pButton->SetFlags((m_dwFlags & davWorkspaceHideClose) ? Button::davTabNavigateModeNever
                                                                  : Button::davTabNavigateModeAuto);
            break;
        case CNavigateButtonActiveFiles::kButtonId:
            pButton->SetFlags((m_dwFlags & davWorkspaceShowActiveFiles) ? Button::davTabNavigateModeAlways
                                                                        : Button::davTabNavigateModeNever);
            break;
        default:
            break;
        }
    }
    // If both flags are set, auto wins over always. With neither, tabs get no close button.
    pWorkspace->SetTabCloseMode((m_dwFlags & davWorkspaceCloseTabAuto)     ? Button::davTabNavigateModeAuto
                                : (m_dwFlags & davWorkspaceCloseTabAlways) ? Button::davTabNavigateModeAlways
                                                                           : Button::davTabNavigateModeNever);
}

// Updates the tabs and hot tracking and, if asked, lays out the frame. The frame layout can lead
// back here, and m_bInReposition makes that inner call return at once.
void CXTPTabClientWnd::Reposition(BOOL bRecalcFrame)
{
    if (m_pFrame == nullptr || m_bInReposition)
        return;
    m_bInReposition = TRUE;
    UpdateContents();
    if (GetWorkspaceCount() > 0) {
        // Hot tracking follows the cursor where it is now.
        CWnd* pTabWnd = GetTabWindow();
        // The tab window is the client or the strip, depending on the mode, so the cursor position
        // is converted for that window.
        if (pTabWnd != nullptr && pTabWnd->m_hWnd != nullptr) {
            CPoint pt;
            ::GetCursorPos(&pt);
            pTabWnd->ScreenToClient(&pt);
            for (INT_PTR i = 0; i < m_arrWorkspace.GetSize(); i++)
                m_arrWorkspace[i]->PerformMouseMove(pTabWnd->m_hWnd, pt);
        }
    }
    Invalidate(FALSE);
    if (bRecalcFrame) {
        // SWP_FRAMECHANGED makes Windows recalculate the client's non-client area without moving
        // or sizing it.
        if (m_bEnableGroups)
            SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Command bars include their own toolbars in the layout; without them the frame does it
        // alone.
        if (m_pCommandBars != nullptr)
            m_pCommandBars->RecalcFrameLayout(FALSE);
        else if (::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->RecalcLayout(TRUE);
    }
    m_bInReposition = FALSE;
}

// Only requests a layout and leaves the tabs' contents alone, unlike the overload with a
// parameter. An external workspace lays itself out; otherwise the frame recalculates and calls
// CalcWindowRect here.
void CXTPTabClientWnd::Reposition()
{
    if (m_pExternalWorkspace != nullptr) {
        m_pExternalWorkspace->Reposition();
        return;
    }
    if (m_bNoWorkspace || m_pFrame == nullptr || !::IsWindow(m_pFrame->m_hWnd))
        return;
    m_pFrame->RecalcLayout(TRUE);
}

CXTPTabClientWnd::CWorkspace* CXTPTabClientWnd::GetWorkspace(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetWorkspaceCount() ? m_arrWorkspace[nIndex] : nullptr;
}

// Compares pointers without following them and gives -1 for a workspace that is not in the list.
// RepositionWorkspace uses this as a membership test.
int CXTPTabClientWnd::FindWorkspace(const CWorkspace* pWorkspace) const
{
    for (int i = 0; i < GetWorkspaceCount(); i++) {
        if (m_arrWorkspace[i] == pWorkspace)
            return i;
    }
    return -1;
}

CXTPTabManagerItem* CXTPTabClientWnd::FindItem(HWND hWnd) const
{
    // A null handle is turned away first, so it cannot match an item that has no window.
    if (hWnd == nullptr)
        return nullptr;
    for (INT_PTR i = 0; i < m_arrWorkspace.GetSize(); i++) {
        if (CXTPTabManagerItem* pItem = m_arrWorkspace[i]->FindItem(hWnd))
            return pItem;
    }
    return nullptr;
}

// The old workspace is switched off before the new one is switched on, so two are not active
// together. Null leaves none active.
void CXTPTabClientWnd::SetActiveWorkspace(CWorkspace* pWorkspace)
{
    if (m_pActiveWorkspace == pWorkspace)
        return;
    if (m_pActiveWorkspace != nullptr)
        m_pActiveWorkspace->SetActive(FALSE);
    m_pActiveWorkspace = pWorkspace;
    if (pWorkspace != nullptr)
        pWorkspace->SetActive(TRUE);
}

BOOL CXTPTabClientWnd::IsLayoutRTL() const
{
    return m_bRightToLeft ||
           (m_pFrame != nullptr && (::GetWindowLongPtrW(m_pFrame->m_hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL));
}

// With groups the tabs lie on the client itself, otherwise on the strip of the first workspace.
// Null until that workspace exists.
CWnd* CXTPTabClientWnd::GetTabWindow() const
{
    if (m_bEnableGroups)
        return const_cast<CXTPTabClientWnd*>(this);
    return GetWorkspaceCount() > 0 ? m_arrWorkspace[0]->GetStripWindow() : nullptr;
}

// Hides the CWnd method on purpose of coordinates: the result is relative to the window that shows
// the tabs. Without such a window the point stays unchanged.
void CXTPTabClientWnd::ScreenToClient(LPPOINT lpPoint) const
{
    CWnd* pWnd = GetTabWindow();
    if (pWnd != nullptr && pWnd->m_hWnd != nullptr)
        ::ScreenToClient(pWnd->m_hWnd, lpPoint);
}

void CXTPTabClientWnd::ClientToScreen(LPPOINT lpPoint) const
{
    CWnd* pWnd = GetTabWindow();
    if (pWnd != nullptr && pWnd->m_hWnd != nullptr)
        ::ClientToScreen(pWnd->m_hWnd, lpPoint);
}

CXTPTabManagerItem* CXTPTabClientWnd::HitTestTab(CPoint pt) const
{
    // Hidden tabs cannot be hit, even though their items still exist.
    if (!m_bShowTabs)
        return nullptr;
    for (INT_PTR i = 0; i < m_arrWorkspace.GetSize(); i++) {
        if (CXTPTabManagerItem* pItem = m_arrWorkspace[i]->HitTest(pt))
            return pItem;
    }
    return nullptr;
}

// ---- keeping the tabs in step with the children ---------------------------

void CXTPTabClientWnd::UpdateContents()
{
    // m_bLockUpdate holds updates back until the next idle message clears it. m_bInUpdate turns
    // away calls that come from the work below.
    if (m_hWnd == nullptr || !m_bShowTabs || m_bLockUpdate || m_pFrame == nullptr || m_bInUpdate)
        return;
    // Runs before the flags are set, because a changed theme calls Reposition, which updates the
    // tabs in a nested call. That call must not be turned away.
    RefreshTheme();
    // m_bInUpdate covers the whole method. m_bUpdating covers only the changes to the tabs, during
    // which RepositionWorkspace notes a needed layout instead of starting one.
    m_bInUpdate = m_bUpdating = TRUE;

    CWnd* pActive = MDIGetActive();
    // Handles are compared instead of objects, since MDIGetActive may return a temporary wrapper.
    const HWND hWndActive = pActive != nullptr ? pActive->m_hWnd : nullptr;
    std::vector<CXTPTabManagerItem*> found;
    CXTPTabManagerItem* pActiveItem = nullptr;
    CXTPTabManagerItem* pCreated = nullptr;

    for (HWND hWnd = ::GetWindow(m_hWnd, GW_CHILD); hWnd != nullptr;) {
        // Read in advance because the work on this child sends messages to the frame, whose
        // handlers may change the window order.
        const HWND hWndNext = ::GetWindow(hWnd, GW_HWNDNEXT);
        const BOOL bVisible = IsVisibleStyle(hWnd);
        CXTPTabManagerItem* pItem = FindItem(hWnd);
        if (pItem != nullptr && bVisible) {
            found.push_back(pItem);
            if (hWnd == hWndActive)
                pActiveItem = pItem;
            if (m_bRefreshCaptions)
                pItem->SetCaption(GetChildCaption(CWnd::FromHandle(hWnd)));
        } else if (pItem != nullptr) {
            // The child still exists but is hidden, so its tab goes. It gets a new one when it is
            // shown again.
            OwnerOf(pItem)->DeleteItem(pItem->GetIndex());
        } else if (bVisible) {
            pItem = AddChildItem(CWnd::FromHandle(hWnd));
            if (pItem != nullptr) {
                // The handle is stored before the frame is told, so that a handler of
                // DAV_WM_TABCREATED can reach the child through the item.
                pItem->SetHandle(hWnd);
                m_pFrame->SendMessage(DAV_WM_TABCREATED, reinterpret_cast<WPARAM>(pItem));
                OwnerOf(pItem)->SetSelectedItem(pItem);
                found.push_back(pItem);
                if (hWnd == hWndActive)
                    pActiveItem = pItem;
                // With several new children the last one found is kept, and it is scrolled into
                // view after the layout.
                pCreated = pItem;
            }
        }
        hWnd = hWndNext;
    }

    auto isFound = [&](CXTPTabManagerItem* p) { return std::find(found.begin(), found.end(), p) != found.end(); };
    // Both loops run backwards because a deletion shifts the entries behind it.
    for (int i = GetWorkspaceCount() - 1; i >= 0; i--) {
        CWorkspace* pWorkspace = m_arrWorkspace[i];
        for (int j = pWorkspace->GetItemCount() - 1; j >= 0; j--) {
            CXTPTabManagerItem* pItem = pWorkspace->GetItem(j);
            // The new-window item stands for no child, so its absence from the found list must not
            // delete it.
            if (pItem != pWorkspace->m_pNewWindowItem && !isFound(pItem))
                pWorkspace->DeleteItem(j);
        }
        if (pWorkspace->GetDocumentCount() == 0)
            RemoveWorkspaceAt(i);
    }
    if (pCreated != nullptr && !isFound(pCreated))
        pCreated = nullptr;

    // The active child decides which tab is selected and which workspace is active. Without a tab
    // for it, both stay as they are.
    if (pActiveItem != nullptr) {
        CWorkspace* pWorkspace = OwnerOf(pActiveItem);
        if (pWorkspace->GetSelectedItem() != pActiveItem)
            pWorkspace->SetSelectedItem(pActiveItem);
        SetActiveWorkspace(pWorkspace);
    }

    // Cleared before the layout, so RepositionWorkspace may act at once again. m_bInUpdate stays
    // set to keep that layout from starting another update.
    m_bUpdating = FALSE;
    if (m_bLayoutChanged) {
        if (::IsWindow(m_pFrame->m_hWnd))
            Reposition();
        // Comes after the layout, because scrolling needs the new tab positions.
        if (pCreated != nullptr && OwnerOf(pCreated) != nullptr)
            OwnerOf(pCreated)->EnsureVisible(pCreated);
        m_bLayoutChanged = FALSE;
    }
    m_bInUpdate = FALSE;
}

// Removes one workspace and passes its size on. The layout itself is left to whoever handles
// m_bLayoutChanged, which is the end of UpdateContents.
void CXTPTabClientWnd::RemoveWorkspaceAt(int nIndex)
{
    CWorkspace* pWorkspace = m_arrWorkspace[nIndex];
    if (m_pActiveWorkspace == pWorkspace)
        m_pActiveWorkspace = nullptr;
    // Its share goes to a neighbour: the one before it, or the second for the first.
    const int nReceiver = nIndex > 0 ? nIndex - 1 : 1;
    // The neighbour also gains the splitter that disappears: sizes 300 and 200 with a splitter of
    // 4 become 504. For the only workspace nReceiver is 1, which is out of range, so nothing is
    // passed on. The index is valid only before RemoveAt.
    if (nReceiver < GetWorkspaceCount())
        m_arrWorkspace[nReceiver]->m_dSize += pWorkspace->m_dSize + m_nSplitterSize;
    m_arrWorkspace.RemoveAt(nIndex);
    if (pWorkspace != m_pExternalWorkspace)
        delete pWorkspace;
    m_bLayoutChanged = TRUE;
    if (m_bEnableGroups && m_hWnd != nullptr)
        Invalidate(FALSE);
}

// An external workspace comes first and is the same object on each call. Without one,
// m_bNoWorkspace gives null, which callers must expect; otherwise the group mode decides between a
// plain workspace and one with its own strip window.
CXTPTabClientWnd::CWorkspace* CXTPTabClientWnd::CreateWorkspace()
{
    CWorkspace* pWorkspace = nullptr;
    if (m_pExternalWorkspace != nullptr)
        pWorkspace = m_pExternalWorkspace;
    else if (m_bNoWorkspace)
        return nullptr;
    else if (m_bEnableGroups)
        pWorkspace = new CWorkspace;
    else
        pWorkspace = new CSingleWorkspace;
    pWorkspace->m_pTabClientWnd = this;
    return pWorkspace;
}

CXTPTabClientWnd::CWorkspace* CXTPTabClientWnd::AddWorkspace(int nIndex)
{
    // The drop target moves to the window that shows the tabs, so its old registration is ended
    // first.
    m_pDropTarget->Revoke();
    CWorkspace* pWorkspace = CreateWorkspace();
    if (pWorkspace == nullptr)
        return nullptr;

    if (m_bEnableGroups) {
        m_pDropTarget->Register(this);
    } else if (auto* pStrip = dynamic_cast<CSingleWorkspace*>(pWorkspace); pStrip != nullptr && !m_bNoWorkspace) {
        const HINSTANCE hInstance = CXTPDrawHelpers::GetResourceInstance();
        CXTPDrawHelpers::RegisterWndClass(hInstance, CSingleWorkspace::kClassName, CS_DBLCLKS);
        // An existing strip window is kept. A new one is a child of the frame and so a sibling of
        // the MDI client, which lets CalcWindowRect place both in the same coordinates.
        if (pStrip->m_hWnd == nullptr &&
            pStrip->CreateEx(IsLayoutRTL() ? WS_EX_LAYOUTRTL : 0, CSingleWorkspace::kClassName, L"",
                             WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), m_pFrame,
                             0)) {
            // Below the MDI client, so that the page area keeps its clicks.
            pStrip->SetWindowPos(this, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            m_pDropTarget->Register(pStrip);
        }
    }

    // An index outside the list, such as a negative one, appends the workspace.
    if (nIndex < 0 || nIndex > GetWorkspaceCount())
        nIndex = GetWorkspaceCount();
    m_arrWorkspace.InsertAt(nIndex, pWorkspace);
    pWorkspace->m_pTabClientWnd = this;
    pWorkspace->SetActive(FALSE);

    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    pWorkspace->SetItemMetrics(CSize(pDpi->ScaleX(70), pDpi->ScaleY(18)), CSize(0, 0),
                               CSize(pDpi->ScaleX(220), pDpi->ScaleY(18)));
    CXTPTabManagerNavigateButtons* pButtons = pWorkspace->GetNavigateButtons();
    // An external workspace can come back with the button already in place, so it is looked for
    // before one is added. It goes to position 2, or to the end of a shorter list.
    if (pWorkspace->FindNavigateButton(CNavigateButtonActiveFiles::kButtonId) == nullptr)
        pButtons->InsertAt(std::min<INT_PTR>(2, pButtons->GetSize()), new CNavigateButtonActiveFiles(pWorkspace, this));
    // Has to follow the insertion, so the new button also gets its mode from the flags.
    SetupWorkspace(pWorkspace);
    m_bLayoutChanged = TRUE;
    return pWorkspace;
}

CXTPTabManagerItem* CXTPTabClientWnd::AddChildItem(CWnd* pChild)
{
    if (pChild == nullptr)
        return nullptr;
    // The first child creates the first workspace. If none can be made the child gets no tab, and
    // UpdateContents passes over it.
    if (GetWorkspaceCount() == 0 && AddWorkspace() == nullptr)
        return nullptr;
    // New tabs join the active workspace, or the last one while none is active.
    CWorkspace* pWorkspace =
        m_pActiveWorkspace != nullptr ? m_pActiveWorkspace : m_arrWorkspace[GetWorkspaceCount() - 1];
    return pWorkspace->AddWindowItem(pChild->m_hWnd);
}

// ---- the children's captions, icons, colours and tooltips -----------------

CWnd* CXTPTabClientWnd::MDIGetActive() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    const HWND hWnd = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, WM_MDIGETACTIVE, 0, 0));
    // FromHandle may give a temporary object, so the pointer should not be kept beyond the current
    // message.
    return hWnd != nullptr ? CWnd::FromHandle(hWnd) : nullptr;
}

void CXTPTabClientWnd::MDIActivate(CWnd* pWnd)
{
    if (pWnd == nullptr || m_hWnd == nullptr)
        return;
    SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWnd->m_hWnd));
    // Activating a minimized child leaves it minimized, so it is restored as well.
    if (::IsIconic(pWnd->m_hWnd))
        pWnd->SendMessage(WM_SYSCOMMAND, SC_RESTORE);
}

CString CXTPTabClientWnd::GetChildCaption(CWnd* pChild) const
{
    if (pChild == nullptr || pChild->m_hWnd == nullptr)
        return CString();
    // The child's own answer comes first, then the document title, then the window text. An empty
    // result at one step leads to the next.
    CString strCaption = AskString(pChild->m_hWnd, DAV_WM_GETTABCAPTION, 0);
    if (strCaption.IsEmpty() && pChild->IsFrameWnd()) {
        if (CDocument* pDocument = pChild->AsFrameWnd()->GetActiveDocument())
            strCaption = pDocument->GetTitle();
    }
    if (strCaption.IsEmpty())
        CXTPDrawHelpers::GetWindowText(pChild->m_hWnd, strCaption);
    return strCaption;
}

COLORREF CXTPTabClientWnd::GetChildTabColor(const CXTPTabManagerItem* pItem) const
{
    const HWND hWnd = pItem != nullptr ? pItem->GetHandle() : nullptr;
    const LRESULT lColor = hWnd != nullptr ? ::SendMessageW(hWnd, DAV_WM_GETTABCOLOR, 0, 0) : 0;
    // A window that does not know the message answers 0, so 0 counts as no colour and becomes -1.
    // Pure black, which is also 0, cannot be passed this way.
    return lColor != 0 ? static_cast<COLORREF>(lColor) : static_cast<COLORREF>(-1);
}

HICON CXTPTabClientWnd::GetChildIcon(const CXTPTabManagerItem* pItem) const
{
    const HWND hWnd = pItem != nullptr ? pItem->GetHandle() : nullptr;
    if (hWnd == nullptr)
        return nullptr;
    // Asks from the most specific source to the most general: the tab icon message, the window's
    // small and large icons, the class icons, and last a system icon. None of these handles is
    // owned here, so they must not be destroyed.
    auto hIcon = reinterpret_cast<HICON>(::SendMessageW(hWnd, DAV_WM_GETTABICON, 0, 0));
    if (hIcon == nullptr)
        hIcon = reinterpret_cast<HICON>(::SendMessageW(hWnd, WM_GETICON, ICON_SMALL, 0));
    if (hIcon == nullptr)
        hIcon = reinterpret_cast<HICON>(::SendMessageW(hWnd, WM_GETICON, ICON_BIG, 0));
    if (hIcon == nullptr)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(hWnd, GCLP_HICONSM));
    if (hIcon == nullptr)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(hWnd, GCLP_HICON));
    if (hIcon == nullptr)
        hIcon = ::LoadIconW(nullptr, IDI_WINLOGO);
    return hIcon;
}

CString CXTPTabClientWnd::GetChildTooltip(const CXTPTabManagerItem* pItem) const
{
    if (pItem == nullptr)
        return CString();
    // A tip set on the item wins. Next come the child's answer and the document's path, and at
    // last the caption.
    CString strTip = pItem->GetToolTip();
    if (!strTip.IsEmpty())
        return strTip;
    // Only a child with a lasting MDI child object is asked, because the message carries a pointer
    // to the item.
    CWnd* pChild = CWnd::FromHandlePermanent(pItem->GetHandle());
    if (pChild != nullptr && pChild->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) {
        strTip = AskString(pChild->m_hWnd, DAV_WM_GETTABTOOLTIP, reinterpret_cast<WPARAM>(pItem));
        if (strTip.IsEmpty()) {
            if (CDocument* pDocument = pChild->AsFrameWnd()->GetActiveDocument())
                strTip = pDocument->GetPathName();
        }
    }
    return strTip.IsEmpty() ? pItem->GetCaption() : strTip;
}

// ---- the look --------------------------------------------------------------

namespace {

CXTPTabPaintManagerTheme* NewVisualStudio2010Look()
{
    return new CXTPTabThemeVisualStudio2010;
}
// The 2010 look's header starts one pixel in, flush with the top.
void ShiftHeader(CXTPTabPaintManagerTheme* pAppearance)
{
    pAppearance->m_rcHeaderMargin.left = DAVGetDpiHelper()->ScaleX(1);
    pAppearance->m_rcHeaderMargin.top = 0;
}
CXTPTabPaintManagerTheme* NewOffice2013Look()
{
    return new CXTPTabThemeOffice2013;
}
CXTPTabPaintManagerTheme* NewVisualStudio2012Look()
{
    return new CXTPTabThemeVisualStudio2012;
}
CXTPTabPaintManagerTheme* NewVisualStudio2015Look()
{
    return new CXTPTabThemeVisualStudio2015;
}

// The look of the tabs under one command-bar theme, applied over the reset
// state. Margins are at 96 DPI unless bRawItemMargin; -1 leaves a value as reset.
struct TAB_LOOK
{
    int nTheme;
    BOOL bBoldSelected;
    BOOL bItemColors;
    BOOL bHotTracking;
    BOOL bNoLunaColors;
    int nClientFrame;
    // An int although it ends up in a BOOL, so that -1 can mean leaving the value alone.
    int nStaticFrame;
    int nAppearance; // -1: pfnAppearance makes the set
    CXTPTabPaintManagerTheme* (*pfnAppearance)();
    void (*pfnAdjust)(CXTPTabPaintManagerTheme*); // after installing, or null
    int nColor; // -1: the appearance's own colours
    BOOL bNoIcons;
    BOOL bClientMargin;
    RECT rcClientMargin;
    int nItemMargin; // 0 none, 1 scaled, 2 raw
    RECT rcItemMargin;
};

// Theme 6 depends on the menu bar and is applied in code; -2 marks the
// row of any other theme.
const TAB_LOOK kTabLooks[] = {
    {0, TRUE, FALSE, FALSE, FALSE, -1, -1, 1, nullptr, nullptr, 1, FALSE, FALSE, {}, 0, {}},
    {1, FALSE, FALSE, FALSE, FALSE, 1, 1, 5, nullptr, nullptr, -1, FALSE, FALSE, {}, 0, {}},
    {2, TRUE, TRUE, TRUE, FALSE, -1, -1, 3, nullptr, nullptr, 4, FALSE, FALSE, {}, 0, {}},
    {3, TRUE, FALSE, TRUE, FALSE, -1, -1, 0, nullptr, nullptr, 8, FALSE, FALSE, {}, 0, {}},
    {4, FALSE, FALSE, FALSE, TRUE, 1, 1, 3, nullptr, nullptr, 16, FALSE, FALSE, {}, 0, {}},
    {5, FALSE, TRUE, TRUE, FALSE, -1, -1, 3, nullptr, nullptr, 32, FALSE, FALSE, {}, 0, {}},
    {7, FALSE, FALSE, TRUE, TRUE, -1, -1, 3, nullptr, nullptr, 64, FALSE, FALSE, {}, 0, {}},
    {8, TRUE, FALSE, FALSE, FALSE, -1, -1, 0, nullptr, nullptr, 1, FALSE, FALSE, {}, 0, {}},
    {9,
     FALSE,
     FALSE,
     TRUE,
     TRUE,
     -1,
     -1,
     -1,
     NewVisualStudio2010Look,
     ShiftHeader,
     256,
     FALSE,
     TRUE,
     {0, 2, 0, 2},
     1,
     {0, 2, 0, 1}},
    {12, FALSE, FALSE, TRUE, TRUE, 1, 0, -1, NewOffice2013Look, nullptr, 2048, TRUE, TRUE, {}, 2, {12, 4, 12, 4}},
    {17, FALSE, FALSE, TRUE, TRUE, 1, 0, -1, NewOffice2013Look, nullptr, 2048, TRUE, TRUE, {}, 2, {12, 4, 12, 4}},
    {13, FALSE, FALSE, TRUE, TRUE, 1, 0, -1, NewVisualStudio2012Look, nullptr, 512, TRUE, TRUE, {}, 2, {}},
    {14, FALSE, FALSE, TRUE, TRUE, 1, 0, -1, NewVisualStudio2012Look, nullptr, 512, TRUE, TRUE, {}, 2, {}},
    {15, FALSE, FALSE, TRUE, TRUE, 1, 0, -1, NewVisualStudio2012Look, nullptr, 1024, TRUE, TRUE, {}, 2, {}},
    {16, FALSE, FALSE, TRUE, TRUE, 1, 0, -1, NewVisualStudio2015Look, nullptr, 4096, TRUE, TRUE, {}, 2, {}},
    {-2, FALSE, FALSE, FALSE, FALSE, -1, -1, 0, nullptr, nullptr, 1, FALSE, FALSE, {}, 0, {}},
};

} // namespace

void CXTPTabClientWnd::RefreshTheme()
{
    // Without command bars there is no theme to follow, so the paint manager keeps what its owner
    // set.
    if (!m_bThemedTabs || m_pCommandBars == nullptr)
        return;
    CXTPPaintManager* pBarsPaintManager = m_pCommandBars->GetPaintManager();
    const int nTheme = pBarsPaintManager->m_nThemeId;
    const CString strImages = DAVGetResourceImages()->GetIniName();
    // The image file name is compared too, because a theme can change its colours while its id
    // stays the same.
    if (nTheme == m_nLastTheme && strImages == m_strResourceImages)
        return;
    // Remember first: the changes below lay the frame out, which updates the tabs again.
    m_nLastTheme = nTheme;
    m_strResourceImages = strImages;

    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // Scales left and right horizontally, top and bottom vertically. At 144 DPI a margin of 2
    // becomes 3.
    auto scaled = [pDpi](const RECT& rc) {
        return CRect(pDpi->ScaleX(rc.left), pDpi->ScaleY(rc.top), pDpi->ScaleX(rc.right), pDpi->ScaleY(rc.bottom));
    };
    CXTPTabPaintManager* pPaintManager = m_pPaintManager;
    // These values are set back first, so a row that leaves one alone gets the value from here and
    // not from the theme before.
    pPaintManager->m_nClientFrame = CXTPTabPaintManager::davTabFrameBorder;
    pPaintManager->m_bStaticFrame = FALSE;
    pPaintManager->m_bItemColors = FALSE;
    pPaintManager->m_bHotTracking = FALSE;
    pPaintManager->m_rcItemMargin.SetRectEmpty();
    pPaintManager->m_bClearType = pBarsPaintManager->m_bClearTypeTextQuality;
    pPaintManager->m_bBoldSelected = FALSE;
    pPaintManager->m_rcClientMargin = scaled(RECT{2, 2, 2, 2});

    // Starts at the last row, the one for any other theme, and keeps it when no id matches.
    const TAB_LOOK* pLook = &kTabLooks[std::size(kTabLooks) - 1];
    for (const TAB_LOOK& look : kTabLooks) {
        if (look.nTheme == nTheme) {
            pLook = &look;
            break;
        }
    }
    if (nTheme == 6) {
        // The look of the theme's two menu-bar kinds, in its own colours.
        pPaintManager->m_bHotTracking = TRUE;
        pPaintManager->m_rcClientMargin = scaled(RECT{3, 2, 3, 4});
        CXTPMenuBar* pMenuBar = m_pCommandBars->GetMenuBar();
        // Without a menu bar the second of the two looks is used.
        const BOOL bAccessBar = pMenuBar != nullptr && pMenuBar->GetType() == 3;
        pPaintManager->m_rcItemMargin = bAccessBar ? scaled(RECT{3, 0, 3, 0}) : scaled(RECT{2, 2, 2, 2});
        pPaintManager->SetAppearance(bAccessBar ? 11 : 10);
    } else {
        const TAB_LOOK& look = *pLook;
        pPaintManager->m_bBoldSelected = look.bBoldSelected;
        pPaintManager->m_bItemColors = look.bItemColors;
        pPaintManager->m_bHotTracking = look.bHotTracking;
        if (look.bNoLunaColors)
            pPaintManager->DisableLunaColors(TRUE);
        if (look.nClientFrame >= 0)
            pPaintManager->m_nClientFrame = look.nClientFrame;
        if (look.nStaticFrame >= 0)
            pPaintManager->m_bStaticFrame = look.nStaticFrame;
        if (look.bNoIcons)
            pPaintManager->m_bShowIcons = FALSE;
        if (look.bClientMargin)
            pPaintManager->m_rcClientMargin = scaled(look.rcClientMargin);
        // Kind 2 copies the margin as it stands, so 12 remains 12 at any DPI, while kind 1 scales
        // it.
        if (look.nItemMargin == 1)
            pPaintManager->m_rcItemMargin = scaled(look.rcItemMargin);
        else if (look.nItemMargin == 2)
            pPaintManager->m_rcItemMargin = look.rcItemMargin;
        if (look.pfnAppearance != nullptr)
            pPaintManager->SetAppearanceSet(look.pfnAppearance());
        else
            pPaintManager->SetAppearance(look.nAppearance);
        // The adjustment works on the installed appearance, so it has to follow SetAppearanceSet
        // or SetAppearance.
        if (look.pfnAdjust != nullptr)
            look.pfnAdjust(pPaintManager->GetAppearanceSet());
        if (look.nColor >= 0)
            pPaintManager->SetColor(look.nColor);
    }
    // The metrics depend on the settings made above, so they are refreshed before the frame is
    // laid out with them.
    pPaintManager->RefreshMetrics();
    Reposition(TRUE);
}

// ---- painting --------------------------------------------------------------

void CXTPTabClientWnd::FillBackground(CDC* pDC, const CRect& rc)
{
    if (m_pCommandBars == nullptr) {
        pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_APPWORKSPACE));
        return;
    }
    if (!m_bPaintBackground) {
        // With own background painting off, the window's former procedure draws into the given DC,
        // which is passed as wParam.
        CWnd::DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(pDC->m_hDC), 0);
        return;
    }
    // The theme call takes a pointer that may be written to, so it gets a copy of the constant
    // rectangle.
    CRect rcPart = rc;
    m_pPaintManager->GetAppearanceSet()->DrawWorkspacePart(pDC, &rcPart, 4);
}

void CXTPTabClientWnd::Draw(CDC* pDC, const CRect& rc)
{
    // In single mode the tabs are drawn on the strip window, so the client shows nothing but
    // background.
    if (GetWorkspaceCount() == 0 || !m_bEnableGroups) {
        FillBackground(pDC, rc);
        return;
    }
    CRect rcClip;
    // Only workspaces that meet the area to be repainted are drawn.
    pDC->GetClipBox(&rcClip);
    for (int i = GetWorkspaceCount() - 1; i >= 0; i--) {
        CWorkspace* pWorkspace = m_arrWorkspace[i];
        CRect rcMeet;
        if (rcMeet.IntersectRect(&pWorkspace->m_rcControl, &rcClip))
            m_pPaintManager->DrawTabControl(pWorkspace, pDC, pWorkspace->m_rcControl);
        // An empty rectangle means that this workspace has no splitter to draw.
        if (!pWorkspace->m_rcSplitter.IsRectEmpty()) {
            CRect rcSplitter = pWorkspace->m_rcSplitter;
            m_pPaintManager->GetAppearanceSet()->DrawWorkspacePart(pDC, &rcSplitter, m_bHorizSplitting ? 3 : 2);
        }
    }
}

void CXTPTabClientWnd::OnPaintClient(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    Draw(pDC, rc);
}

// ---- the frame's layout ----------------------------------------------------

void CXTPTabClientWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    // The frame calls this with the area it has left for the client. The tabs take their part, and
    // the rectangle is changed in place to the page area that the MDI client will fill.
    if (GetWorkspaceCount() > 0 && m_bShowTabs && !m_bNoWorkspace) {
        if (m_bEnableGroups) {
            CalcGroupsRect(*lpClientRect);
        } else {
            CWorkspace* pWorkspace = m_arrWorkspace[0];
            CWnd* pStrip = pWorkspace->GetStripWindow();
            if (pStrip != nullptr && pStrip != this && ::IsWindow(pStrip->m_hWnd)) {
                const CRect rect(lpClientRect);
                // The strip covers the whole area just behind the client, so it shows only where
                // the client leaves room for it.
                pStrip->SetWindowPos(this, rect.left, rect.top, rect.Width(), rect.Height(),
                                     SWP_NOACTIVATE | SWP_SHOWWINDOW);
                // The tab layout works in the strip's own coordinates, which start at 0, 0.
                CRect rcStrip(0, 0, rect.Width(), rect.Height());
                {
                    CClientDC dc(pStrip);
                    m_pPaintManager->RepositionTabControl(pWorkspace, &dc, rcStrip);
                }
                CRect rcPage = rcStrip;
                m_pPaintManager->AdjustClientRect(pWorkspace, rcPage);
                pStrip->Invalidate(FALSE);
                // An area too small for the tabs leaves an empty page. Otherwise the page moves
                // back to frame coordinates: for a strip at (0, 50), a page from (2, 24) to (798,
                // 548) becomes (2, 74) to (798, 598).
                if (rcPage.left >= rcPage.right || rcPage.top >= rcPage.bottom)
                    rcPage.SetRectEmpty();
                else
                    rcPage.OffsetRect(rect.left, rect.top);
                *lpClientRect = rcPage;
            }
        }
    }
    CWnd::CalcWindowRect(lpClientRect, nAdjustType);
}

void CXTPTabClientWnd::RepositionWorkspace(CWorkspace* pWorkspace)
{
    CWnd* pWnd = pWorkspace->GetStripWindow();
    // Returns during a layout already running, without a window to measure on, and for a workspace
    // that has not yet joined the list or has left it.
    if (m_bInWorkspaceLayout || pWnd == nullptr || pWnd->m_hWnd == nullptr || FindWorkspace(pWorkspace) < 0)
        return;
    m_bInWorkspaceLayout = TRUE;
    // With groups each workspace has its own part of the client; a single one uses the whole
    // strip.
    CRect rc = pWorkspace->m_rcWorkspace;
    if (!m_bEnableGroups)
        pWnd->GetClientRect(&rc);
    // Kept for comparison: only a changed page area makes a new frame layout necessary.
    const CRect rcOldClient = pWorkspace->m_rcClient;
    {
        CClientDC dc(pWnd);
        m_pPaintManager->RepositionTabControl(pWorkspace, &dc, rc);
    }
    pWnd->InvalidateRect(&rc, FALSE);
    // A header that grew or shrank (rows) moves the page: the frame lays out again.
    if (!m_bEnableGroups && !rc.IsRectEmpty() && pWorkspace->m_rcClient != rcOldClient) {
        // During an update the layout is only noted, and UpdateContents does it once at the end
        // instead of once for each tab.
        if (m_bUpdating)
            m_bLayoutChanged = TRUE;
        else if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->RecalcLayout(TRUE);
    }
    m_bInWorkspaceLayout = FALSE;
}

// ---- messages --------------------------------------------------------------

void CXTPTabClientWnd::OnMDIDestroy(HWND hWndChild)
{
    // Chooses the next child before the closing one is destroyed. Only closing the active child
    // needs this, because otherwise the activation stays where it is.
    CXTPTabManagerItem* pItem = FindItem(hWndChild);
    CWnd* pActive = MDIGetActive();
    if (pItem == nullptr || pActive == nullptr || pActive->m_hWnd != hWndChild)
        return;
    CWorkspace* pWorkspace = OwnerOf(pItem);
    HWND hWndNext = nullptr;
    // Takes the tab to the right, or the one to the left at the end. With tabs A, B and C, closing
    // B activates C and closing C activates B. The new-window item has no child and counts as the
    // end.
    if (m_nCloseActivation == 0) {
        const int nIndex = pItem->GetIndex();
        CXTPTabManagerItem* pNext = pWorkspace->GetItem(nIndex + 1);
        if (pNext == nullptr || pNext == pWorkspace->m_pNewWindowItem)
            pNext = pWorkspace->GetItem(nIndex - 1);
        hWndNext = pNext != nullptr ? pNext->GetHandle() : nullptr;
    } else {
        // The next window down the z-order whose tab is in the same group.
        for (HWND hWnd = ::GetWindow(::GetWindow(m_hWnd, GW_CHILD), GW_HWNDNEXT); hWnd != nullptr;
             hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
            CXTPTabManagerItem* pOther = hWnd != hWndChild ? pWorkspace->FindItem(hWnd) : nullptr;
            if (pOther != nullptr) {
                hWndNext = hWnd;
                break;
            }
        }
    }
    // If the workspace has no other child, the choice is left to the MDI client.
    if (hWndNext != nullptr && hWndNext != hWndChild)
        MDIActivate(CWnd::FromHandle(hWndNext));
}

LRESULT CXTPTabClientWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_bEnableGroups && m_pFrame != nullptr)
        m_pToolTipContext->FilterToolTipMessage(this, message, wParam, lParam);
    // The number comes from RegisterWindowMessage, so it is no constant and cannot be a case
    // label.
    if (message == m_nMsgQuerySkinState)
        return m_bEnableGroups && m_pFrame != nullptr ? 1 : 0;

    switch (message) {
    case WM_MDIACTIVATE:
        if (!m_bEnableGroups && m_bShowTabs && !m_bDirectActivation) {
            // Switch without the flicker of the children redrawing one by one.
            CWnd::WindowProc(WM_SETREDRAW, FALSE, 0);
            const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
            CWnd::WindowProc(WM_SETREDRAW, TRUE, 0);
            // Nothing was drawn while redraw was off, so the client and its children are painted
            // now in one go.
            RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
            UpdateContents();
            return lResult;
        }
        break;
    case WM_MDICREATE: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        const HWND hWndChild = reinterpret_cast<HWND>(lResult);
        // The result is null when the child could not be created, and then there is no style to
        // change.
        if (m_bEnableGroups && hWndChild != nullptr) {
            // A child of a group is shown borderless in the group's page area.
            ::SetWindowLongPtrW(
                hWndChild, GWL_STYLE,
                ::GetWindowLongPtrW(hWndChild, GWL_STYLE) &
                    ~static_cast<LONG_PTR>(WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
            ::SetWindowLongPtrW(hWndChild, GWL_EXSTYLE,
                                ::GetWindowLongPtrW(hWndChild, GWL_EXSTYLE) & ~static_cast<LONG_PTR>(WS_EX_CLIENTEDGE));
            ::SetWindowPos(hWndChild, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        }
        UpdateContents();
        return lResult;
    }
    case WM_MDIDESTROY: {
        // Must come before the default handling, while the child still has its tab and its place
        // in the z-order. The update afterwards removes the tab.
        OnMDIDestroy(reinterpret_cast<HWND>(wParam));
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        UpdateContents();
        return lResult;
    }
    case WM_IDLEUPDATECMDUI:
        // Idle time ends the locks on clicks and updates. The update here also catches children
        // that were shown, hidden or renamed without an MDI message.
        m_bLockClick = m_bLockUpdate = FALSE;
        UpdateContents();
        return 0;
    case WM_PAINT:
    case WM_PRINTCLIENT:
    case WM_ERASEBKGND:
        if (m_bPaintBackground || m_bEnableGroups) {
            // Draw covers the whole client area, so erasing is reported as done to avoid flicker.
            if (message == WM_ERASEBKGND)
                return TRUE;
            if (message == WM_PRINTCLIENT) {
                OnPaintClient(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
                return 1;
            }
            CPaintDC dcPaint(this);
            CRect rc;
            GetClientRect(&rc);
            // Draws into a buffer so that overlapping tabs and backgrounds do not flicker on the
            // screen.
            CXTPBufferDC dc(dcPaint.m_hDC, rc);
            Draw(&dc, rc);
            return 0;
        }
        break;
    case WM_NCPAINT: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        // The theme's border goes over the default one, so the default painting has to run first.
        CWindowDC dc(this);
        CRect rc;
        GetWindowRect(&rc);
        // A window DC starts at the window's top left corner, so a window from (100, 80) to (500,
        // 380) becomes (0, 0) to (400, 300).
        rc.OffsetRect(-rc.left, -rc.top);
        m_pPaintManager->GetAppearanceSet()->DrawWorkspacePart(&dc, &rc, 0);
        return lResult;
    }
    case WM_SYSCOLORCHANGE: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        m_pPaintManager->RefreshMetrics();
        Reposition(TRUE);
        return lResult;
    }
    default:
        break;
    }

    // Group handling sees what the switch above did not finish. When it returns true, lResult is
    // the answer and the default handling is skipped.
    if (m_bEnableGroups && m_pFrame != nullptr) {
        LRESULT lResult = 0;
        if (OnGroupMessage(message, wParam, lParam, lResult))
            return lResult;
    }
    const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
    // Serves the activations that did not take the path without redraw above, and moves to the
    // next child. The active child has changed by now, so the selected tab can follow it.
    if (message == WM_MDIACTIVATE || message == WM_MDINEXT)
        UpdateContents();
    return lResult;
}

INT_PTR CXTPTabClientWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // The result -1 means no tooltip. There is none while the mouse is locked, or while the tabs
    // are hidden.
    if (DAVGetMouseManager()->IsMouseLocked(nullptr) || !m_bShowTabs)
        return -1;
    for (INT_PTR i = 0; i < m_arrWorkspace.GetSize(); i++) {
        CWorkspace* pWorkspace = m_arrWorkspace[i];
        if (pWorkspace->m_rcControl.PtInRect(point))
            return pWorkspace->PerformToolHitTest(m_hWnd, point, pTI);
    }
    return -1;
}

BOOL CXTPTabClientWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_bEnableGroups && m_pFrame != nullptr && pMsg->hwnd == m_hWnd) {
        switch (pMsg->message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
            // The frame sees a press on the client before the tabs do, and a nonzero answer
            // consumes it. It gets the mouse message as wParam and the position as lParam.
            if (m_pFrame->SendMessage(DAV_WM_TABCLIENTMOUSE, pMsg->message, pMsg->lParam) != 0)
                return TRUE;
            break;
        default:
            break;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CXTPTabClientWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Relies on the group commands having consecutive ids, with both ends included.
    if (nID >= davIdMoveToPreviousGroup && nID <= davIdNewVerticalGroup) {
        if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI) && pExtra != nullptr) {
            static_cast<CCmdUI*>(pExtra)->Enable(IsWorkspaceCommandEnabled(nID));
            return TRUE;
        }
        if (nCode == CN_COMMAND) {
            // With pHandlerInfo set, the framework only asks whether a handler exists. The answer
            // is TRUE, but the command must not run.
            if (pHandlerInfo == nullptr)
                OnWorkspaceCommand(nID);
            return TRUE;
        }
    }
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
