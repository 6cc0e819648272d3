/*
 * Keeps the live docking layout of a site window and turns requests to show, close, hide, dock,
 * float or attach panes into changes of that layout's node tree. InstallDockingPanes has to come
 * first, because it creates both the manager's window and the layout. Docking edits the tree at
 * once and then asks through RecalcFramesLayout for a layout pass, which reaches this window as
 * WM_SIZEPARENT and places the nodes. SyncPaneHolders records the tab group a pane sits in, so
 * that ShowPane and ToggleDocking can send it back there later. The owner window hears of actions
 * through NotifyOwner and can refuse some of them. Resetting m_hwndLastFocus after a change makes
 * the next idle pass tell the nodes about the focus again.
 */
#include "toolkit/docking/CXTPDockingPaneManager.h"

#include <ole2.h>

#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CImageList.h"
#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CMenu.h"
#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneAutoHidePanel.h"
#include "toolkit/docking/CXTPDockingPaneClientContainer.h"
#include "toolkit/docking/CXTPDockingPaneContext.h"
#include "toolkit/docking/CXTPDockingPaneKeyboardHook.h"
#include "toolkit/docking/CXTPDockingPaneLayout.h"
#include "toolkit/docking/CXTPDockingPaneMiniWnd.h"
#include "toolkit/docking/CXTPDockingPanePaintManager.h"
#include "toolkit/docking/CXTPDockingPaneSidePanel.h"
#include "toolkit/docking/CXTPDockingPaneSplitterContainer.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"
#include "toolkit/docking/CXTPDockingPaneWindowSelect.h"
#include "toolkit/docking/DockingPaneThemeFactory.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIconImage.h"
#include "toolkit/foundation/CXTPToolTipContext.h"

IMPLEMENT_DYNAMIC(CXTPDockingPaneManager, CWnd)

BEGIN_INTERFACE_MAP(CXTPDockingPaneManager, CWnd)
    INTERFACE_PART(CXTPDockingPaneManager, IID_IAccessible, Accessible)
    INTERFACE_PART(CXTPDockingPaneManager, IID_IXTPCmdTargetProvider, CmdTargetProvider)
END_INTERFACE_MAP()

namespace {

// Child window ID that InstallDockingPanes gives the manager's own window, so other children of
// the site should not use it.
constexpr UINT kManagerControlId = 1300;

// The three casts below go by the node's type code. They accept null and return null for any other
// type, so a call such as AsTabbed(pPane->GetContainer()) also covers a pane without a container.
CXTPDockingPane* AsPane(CXTPDockingPaneBase* pNode)
{
    return pNode != nullptr && pNode->GetType() == NodeTypePane ? static_cast<CXTPDockingPane*>(pNode) : nullptr;
}

CXTPDockingPaneTabbedContainer* AsTabbed(CXTPDockingPaneBase* pNode)
{
    return pNode != nullptr && pNode->GetType() == NodeTypeTabbedContainer
               ? static_cast<CXTPDockingPaneTabbedContainer*>(pNode)
               : nullptr;
}

CXTPDockingPaneSplitterContainer* AsSplitter(CXTPDockingPaneBase* pNode)
{
    return pNode != nullptr && pNode->GetType() == NodeTypeSplitterContainer
               ? static_cast<CXTPDockingPaneSplitterContainer*>(pNode)
               : nullptr;
}

// The floating frame whose window is pWnd, or null.
CXTPDockingPaneMiniWnd* AsMiniWnd(CWnd* pWnd)
{
    // A null pointer casts to null, so a node without a docking site simply counts as not
    // floating.
    return dynamic_cast<CXTPDockingPaneMiniWnd*>(pWnd);
}

// The panes of a node in order: the node itself when it is a pane.
void CollectPanes(CXTPDockingPaneBase* pNode, CXTPDockingPaneBaseList& lst)
{
    if (pNode == nullptr)
        return;
    if (pNode->GetType() == NodeTypePane)
        lst.AddTail(pNode);
    else
        pNode->CollectByType(NodeTypePane, lst);
}

// Looks one level up only. It is meant for a node that sits directly in the panel, such as a tab
// group; a pane inside that group has the group as its container and gives FALSE.
BOOL IsInAutoHidePanel(CXTPDockingPaneBase* pNode)
{
    return pNode != nullptr && pNode->GetContainer() != nullptr &&
           pNode->GetContainer()->GetType() == NodeTypeAutoHidePanel;
}

} // namespace

// Prepares everything that does not need a window: scaled metrics, window classes, theme and
// helper objects. The layout and the manager's window follow in InstallDockingPanes, so methods
// called between the two must cope with a null m_pLayout.
CXTPDockingPaneManager::CXTPDockingPaneManager()
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    m_nSplitterGap = pDpi->ScaleX(22);
    m_szClientMin = CSize(pDpi->ScaleX(60), pDpi->ScaleY(60));
    m_nSnapDistance = pDpi->ScaleX(15);

    // The classes are registered here because the windows are later created by class name;
    // InstallDockingPanes, for one, passes L"DAVDockingPaneManager" to CreateEx. Those with
    // CS_DBLCLKS receive double-click messages, which Windows does not send to the others.
    HINSTANCE hInstance = ::GetModuleHandleW(nullptr);
    CXTPDrawHelpers::RegisterWndClass(hInstance, L"DAVDockingPaneSplitter", 0);
    CXTPDrawHelpers::RegisterWndClass(hInstance, L"DAVDockingPaneTabbedContainer", CS_DBLCLKS);
    CXTPDrawHelpers::RegisterWndClass(hInstance, L"DAVDockingPaneManager", 0);
    CXTPDrawHelpers::RegisterWndClass(hInstance, L"DAVDockingPaneAutoHidePanel", 0);
    CXTPDrawHelpers::RegisterWndClass(hInstance, L"DAVDockingPaneMiniWnd", CS_DBLCLKS);
    CXTPDrawHelpers::RegisterWndClass(hInstance, L"DAVDockingPaneSidePanel", CS_DBLCLKS);
    ::OleInitialize(nullptr);

    m_pImageManager = new CXTPImageManager();
    // No window or layout exists yet, so this only creates the paint manager and reads its
    // metrics. The assignment below comes after it and therefore replaces any sticker style the
    // theme supplied; a later SetTheme call can change the style again.
    SetTheme(0);
    m_nStickerStyle = 1;
    m_pDockingContext = new CXTPDockingPaneContext(this);
    m_pWindowSelectClass = RUNTIME_CLASS(CXTPDockingPaneWindowSelect);
    m_pToolTipContext = new CXTPToolTipContext();

    // Looked up at run time, so the pointer is assigned only when USER32 is loaded and may be null
    // if the export is absent; test it before calling. GetModuleHandle adds no reference, so there
    // is nothing to free.
    HMODULE hUser32 = ::GetModuleHandleW(L"USER32");
    if (hUser32 != nullptr)
        m_pfnSetLayeredWindowAttributes = reinterpret_cast<PFNSETLAYEREDWINDOWATTRIBUTES>(
            reinterpret_cast<void*>(::GetProcAddress(hUser32, "SetLayeredWindowAttributes")));
}

CXTPDockingPaneManager::~CXTPDockingPaneManager()
{
    // The active pane goes first: its last reference must not outlive the
    // layout it points to.
    if (m_pActivePane != nullptr) {
        m_pActivePane->InternalRelease();
        m_pActivePane = nullptr;
    }
    // The layout goes before the paint manager, tooltip context and image manager, so whatever its
    // nodes do while they are released still finds those objects. OLE is shut down last, to
    // balance the OleInitialize call in the constructor.
    if (m_pLayout != nullptr) {
        m_pLayout->InternalRelease();
        m_pLayout = nullptr;
    }
    if (m_pPaintManager != nullptr)
        m_pPaintManager->InternalRelease();
    if (m_pToolTipContext != nullptr)
        m_pToolTipContext->InternalRelease();
    delete m_pDockingContext;
    if (m_pImageManager != nullptr)
        m_pImageManager->InternalRelease();
    ::OleUninitialize();
}

// The caller owns the reference that comes with the new object and gives it up with
// InternalRelease, as the destructor does for m_pLayout and LoadFrom does for its temporary
// layout.
CXTPDockingPaneLayout* CXTPDockingPaneManager::CreateLayout()
{
    return new CXTPDockingPaneLayout(this);
}

// Focus is polled, not hooked: WindowProc calls this on idle and initial-update messages. Nothing
// happens while the focused window stays the same, which is why methods that rearrange panes set
// m_hwndLastFocus to null to force a fresh round while some window has the focus.
void CXTPDockingPaneManager::UpdateFocusState()
{
    HWND hwndFocus = ::GetFocus();
    if (hwndFocus == m_hwndLastFocus)
        return;
    m_hwndLastFocus = hwndFocus;
    if (m_pLayout == nullptr)
        return;
    // A node may change the lists while it reacts: walk a copy.
    CXTPDockingPaneBaseList lst;
    for (POSITION pos = m_pLayout->GetNodeList().GetHeadPosition(); pos != nullptr;) {
        CXTPDockingPaneBase* pNode = m_pLayout->GetNodeList().GetNext(pos);
        int nType = pNode->GetType();
        // Only these three container types are told about a focus change; panes and splitters are
        // left out.
        if (nType == NodeTypeTabbedContainer || nType == NodeTypeFloatingFrame || nType == NodeTypeSidePanel)
            lst.AddTail(pNode);
    }
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
        lst.GetNext(pos)->OnFocusChanged();
}

// Sends to m_pOwner when one is set and to the site otherwise. SendMessage returns only after the
// handler has finished, so lParam may point to a local structure, as in NotifyAction. With no
// usable window the result is 0, which ClosePane takes as consent because only -1 refuses.
LRESULT CXTPDockingPaneManager::NotifyOwner(int nCode, LPARAM lParam)
{
    CWnd* pOwner = m_pOwner != nullptr ? m_pOwner : m_pSite;
    if (pOwner == nullptr || !::IsWindow(pOwner->GetSafeHwnd()))
        return 0;
    return pOwner->SendMessage(DAV_DOCKINGPANE_NOTIFY, static_cast<WPARAM>(nCode), lParam);
}

// Callers get the node already tied to pLayout and add it to no node list themselves. An unknown
// type gives null; ReadNodes relies on that as well as on its own range check when the type comes
// from saved data.
CXTPDockingPaneBase* CXTPDockingPaneManager::CreateNode(int nType, CXTPDockingPaneLayout* pLayout)
{
    switch (nType) {
    case NodeTypePane:
        return new CXTPDockingPane(pLayout);
    case NodeTypeTabbedContainer:
        return new CXTPDockingPaneTabbedContainer(pLayout);
    case NodeTypeSplitterContainer:
        return new CXTPDockingPaneSplitterContainer(pLayout);
    case NodeTypeFloatingFrame:
        return new CXTPDockingPaneMiniWnd(pLayout);
    case NodeTypeClientContainer:
        return new CXTPDockingPaneClientContainer(pLayout);
    case NodeTypeAutoHidePanel:
        return new CXTPDockingPaneAutoHidePanel(pLayout);
    case NodeTypeSidePanel:
        return new CXTPDockingPaneSidePanel(pLayout);
    default:
        return nullptr;
    }
}

// Keeps one counted reference to the active pane. Activating with a null pane just deactivates the
// current one, while deactivating a pane that is not the active one does nothing, so a late call
// for an old pane cannot clear its successor.
void CXTPDockingPaneManager::SetActivePane(BOOL bActivate, CXTPDockingPane* pPane)
{
    if (bActivate) {
        if (pPane == m_pActivePane)
            return;
        if (m_pActivePane != nullptr) {
            CXTPDockingPane* pOld = m_pActivePane;
            // The member is cleared before the owner is told, so a handler that calls back in sees
            // no active pane instead of the outgoing one. The reference is dropped only after the
            // notification, since the action structure carries the pane's pointer.
            m_pActivePane = nullptr;
            NotifyAction(PaneDeactivated, pOld);
            pOld->InternalRelease();
        }
        if (pPane != nullptr) {
            pPane->InternalAddRef();
            m_pActivePane = pPane;
            NotifyAction(PaneActivated, pPane);
        }
        return;
    }
    if (pPane != nullptr && pPane == m_pActivePane) {
        m_pActivePane = nullptr;
        NotifyAction(PaneDeactivated, pPane);
        pPane->InternalRelease();
    }
}

// Can succeed once per manager: a site that is already set makes it return FALSE. m_pSite is
// assigned only after the window exists, so a failed CreateEx leaves the manager free to try
// again.
BOOL CXTPDockingPaneManager::InstallDockingPanes(CWnd* pSite, BOOL bClipChildren)
{
    if (pSite == nullptr || !::IsWindow(pSite->GetSafeHwnd()) || m_pSite != nullptr)
        return FALSE;
    // Both clipping styles are wanted; ModifyStyle runs when at least one of the two is missing.
    const DWORD dwClip = WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (bClipChildren && (pSite->GetStyle() & dwClip) != dwClip)
        pSite->ModifyStyle(0, dwClip);
    if (!CreateEx(0, L"DAVDockingPaneManager", L"", WS_CHILD, CRect(0, 0, 0, 0), pSite, kManagerControlId))
        return FALSE;

    m_pSite = pSite;
    m_pLayout = CreateLayout();
    // Marks this as the live layout and not a user's snapshot. LoadFrom sets its load-failed mark
    // only on snapshots, so the live layout stays usable after a load that went wrong.
    m_pLayout->SetUserLayout(FALSE);

    m_strMove.Empty();
    // Borrows the text of the site's own Move command, so the menu in ShowPaneSystemMenu reads
    // like the system's, in the same language. The fixed text below serves a site with no system
    // menu or no such item.
    HMENU hSysMenu = ::GetSystemMenu(pSite->GetSafeHwnd(), FALSE);
    if (hSysMenu != nullptr) {
        wchar_t szText[256] = {};
        if (::GetMenuStringW(hSysMenu, SC_MOVE, szText, 256, MF_BYCOMMAND) > 0)
            m_strMove = szText;
    }
    if (m_strMove.IsEmpty())
        m_strMove = L"&Move";
    return TRUE;
}

// The rectangle serves twice: as the pane's window rectangle and, by its width and height, as its
// docking size. A rectangle 200 wide and 300 high gives a docking size of 200 by 300.
CXTPDockingPane* CXTPDockingPaneManager::CreatePane(int nId, CRect rc, int nDirection, CXTPDockingPaneBase* pNeighbour)
{
    if (m_pLayout == nullptr)
        return nullptr;
    CXTPDockingPane* pPane = AsPane(CreateNode(NodeTypePane, m_pLayout));
    if (pPane == nullptr)
        return nullptr;
    pPane->SetID(nId);
    pPane->SetWindowRect(rc);
    pPane->SetDockingSize(CSize(rc.Width(), rc.Height()));

    // The list entry has to exist before SyncPaneHolders runs, because that method walks the pane
    // list and writes the holders into the entries. It follows DockPane, which is what puts the
    // pane into a tab group.
    DAV_DOCKINGPANE_INFO info;
    info.pPane = pPane;
    m_pLayout->GetPaneList().AddTail(info);

    DockPane(pPane, nDirection, pNeighbour);
    SyncPaneHolders();
    return pPane;
}

// Replaces the paint manager and may be called before installation: RedrawPanes returns early
// without a window, and the frame loop is skipped without a layout. Pointers to the previous paint
// manager must not be kept across this call without a reference of their own.
void CXTPDockingPaneManager::SetTheme(int nTheme)
{
    if (m_pPaintManager != nullptr)
        m_pPaintManager->InternalRelease();
    // The factory may fill this in. A value still at -1 means the theme has no say, and the
    // current sticker style stays.
    int nStickerStyle = -1;
    m_pPaintManager = DockingPaneThemeFactory::Create(nTheme, nStickerStyle);
    m_pPaintManager->m_nThemeId = nTheme;
    m_nCurrentTheme = nTheme;
    if (nStickerStyle >= 0)
        m_nStickerStyle = nStickerStyle;
    m_pPaintManager->RefreshMetrics();
    RedrawPanes();
    // Floating frames drop or regain their own frame with the themed look.
    if (m_pLayout != nullptr) {
        CXTPDockingPaneBaseList lst;
        m_pLayout->GetFloatingFrames(lst);
        for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
            static_cast<CXTPDockingPaneMiniWnd*>(lst.GetNext(pos))->RefreshFrameStyle();
    }
}

// Cuts a bitmap strip into 16-pixel-wide images and assigns image i to pIds[i]. The strip must
// yield exactly nCount images: with three IDs a 48-pixel strip works, while a 32-pixel strip gives
// two images, so no icon is set and the result is FALSE. A bitmap that fails to load ends the same
// way, with zero images.
BOOL CXTPDockingPaneManager::SetIcons(UINT nIDBitmap, const int* pIds, int nCount, COLORREF clrMask)
{
    if (pIds == nullptr || nCount <= 0)
        return FALSE;
    HIMAGELIST hList = ::ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, nCount, 1);
    if (hList == nullptr)
        return FALSE;
    HBITMAP hBitmap = static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nIDBitmap),
                                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (hBitmap != nullptr) {
        ::ImageList_AddMasked(hList, hBitmap, clrMask);
        ::DeleteObject(hBitmap);
    }
    BOOL bResult = FALSE;
    if (::ImageList_GetImageCount(hList) == nCount) {
        for (int i = 0; i < nCount; i++) {
            HICON hIcon = ::ImageList_GetIcon(hList, i, ILD_NORMAL);
            if (hIcon == nullptr)
                continue;
            // IDs of zero or less mark images to skip, so a strip may contain pictures that belong
            // to no pane. ImageList_GetIcon creates a new icon for the caller, hence the
            // DestroyIcon below in either case.
            if (pIds[i] > 0)
                SetIcon(pIds[i], hIcon);
            ::DestroyIcon(hIcon);
        }
        bResult = TRUE;
    }
    ::ImageList_Destroy(hList);
    return bResult;
}

void CXTPDockingPaneManager::SetIcon(int nId, HICON hIcon)
{
    if (hIcon == nullptr)
        return;
    // The image manager keeps its own copy.
    CXTPImageManagerIconImage image(::CopyIcon(hIcon), FALSE);
    m_pImageManager->SetIcon(image, static_cast<UINT>(nId));
}

HICON CXTPDockingPaneManager::GetPaneIcon(int nId, int nWidth) const
{
    CXTPImageManagerIcon* pIcon = m_pImageManager->GetImage(static_cast<UINT>(nId), nWidth);
    return pIcon != nullptr ? pIcon->GetIcon().GetIcon() : nullptr;
}

CXTPDockingPane* CXTPDockingPaneManager::FindPane(int nId) const
{
    return m_pLayout != nullptr ? m_pLayout->FindPane(nId) : nullptr;
}

// A pane is closed when nothing contains it; it still exists and keeps its entry in the pane list.
// Null counts as closed here but not as hidden in IsPaneHidden.
BOOL CXTPDockingPaneManager::IsPaneClosed(const CXTPDockingPane* pPane) const
{
    return pPane == nullptr || pPane->GetContainer() == nullptr;
}

BOOL CXTPDockingPaneManager::IsPaneHidden(const CXTPDockingPane* pPane) const
{
    return pPane != nullptr && pPane->GetContainer() != nullptr && pPane->GetContainer()->IsAutoHidden();
}

// Returns the layout's own list, not a copy, so a caller sees and makes changes directly. Null
// before installation.
CXTPDockingPaneInfoList* CXTPDockingPaneManager::GetPaneList() const
{
    return m_pLayout != nullptr ? &m_pLayout->GetPaneList() : nullptr;
}

CXTPDockingPaneBaseList* CXTPDockingPaneManager::GetNodeList() const
{
    return m_pLayout != nullptr ? &m_pLayout->GetNodeList() : nullptr;
}

CXTPDockingPaneSplitterContainer* CXTPDockingPaneManager::GetTopContainer() const
{
    return m_pLayout != nullptr ? m_pLayout->GetTopContainer() : nullptr;
}

CXTPDockingPaneClientContainer* CXTPDockingPaneManager::GetClientContainer() const
{
    return m_pLayout != nullptr ? m_pLayout->GetClientContainer() : nullptr;
}

int CXTPDockingPaneManager::GetPaneDirection(const CXTPDockingPaneBase* pNode) const
{
    return m_pLayout != nullptr ? m_pLayout->GetPaneDirection(pNode) : DockSideTop;
}

BOOL CXTPDockingPaneManager::IsLayoutRTL() const
{
    return m_pSite != nullptr && ::IsWindow(m_pSite->GetSafeHwnd()) && (m_pSite->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

// Swaps left and right for a site with right-to-left layout. Top and bottom are the same in both
// layouts and pass through unchanged.
int CXTPDockingPaneManager::MirrorDirection(int nDirection) const
{
    if (!IsLayoutRTL())
        return nDirection;
    if (nDirection == DockSideLeft)
        return DockSideRight;
    if (nDirection == DockSideRight)
        return DockSideLeft;
    return nDirection;
}

// ---------------------------------------------------------------------------
// Docking operations.

void CXTPDockingPaneManager::ShowPane(int nId, BOOL bSetFocus)
{
    ShowPane(FindPane(nId), bSetFocus);
}

// Handles three situations. A pane in a tab group is selected there; a closed pane goes back to
// the tab group noted as its last holder; a pane in any other container is left where it is and
// can only receive the focus. A closed pane with no recorded holder stays closed.
void CXTPDockingPaneManager::ShowPane(CXTPDockingPane* pPane, BOOL bSetFocus)
{
    if (pPane == nullptr || m_pLayout == nullptr)
        return;
    if (CXTPDockingPaneTabbedContainer* pTabbed = AsTabbed(pPane->GetContainer())) {
        pTabbed->ShowPane(pPane, bSetFocus);
    } else if (pPane->GetContainer() == nullptr) {
        for (POSITION pos = m_pLayout->GetPaneList().GetHeadPosition(); pos != nullptr;) {
            DAV_DOCKINGPANE_INFO& info = m_pLayout->GetPaneList().GetNext(pos);
            // The second test matters once the pane has been put back: it keeps a further entry
            // for the same pane from adding it to another group.
            if (info.pPane != pPane || pPane->GetContainer() != nullptr)
                continue;
            if (CXTPDockingPaneTabbedContainer* pHolder = AsTabbed(info.pLastHolder)) {
                pHolder->AddPane(pPane, FALSE);
                pHolder->SelectPane(pPane, FALSE, TRUE);
            }
        }
    }
    if (bSetFocus) {
        // Set by the first WM_SIZEPARENT. Before that the nodes have not been placed, so the
        // pane's window is not brought up yet.
        if (m_bLayoutDone)
            pPane->ShowPaneWindow(TRUE);
        pPane->SetFocus();
    }
}

void CXTPDockingPaneManager::ClosePane(int nId)
{
    ClosePane(FindPane(nId));
}

// Asks the owner first; an answer of -1 keeps the pane open. Closing only takes the pane out of
// its container, so its list entry with the last holder remains and ShowPane can reopen it. The
// extra reference keeps the pane alive through the handler and through the container letting go.
void CXTPDockingPaneManager::ClosePane(CXTPDockingPane* pPane)
{
    if (pPane == nullptr)
        return;
    pPane->InternalAddRef();
    LRESULT lResult = NotifyOwner(DAVDPN_CLOSEPANE, reinterpret_cast<LPARAM>(pPane));
    if (lResult != -1) {
        if (CXTPDockingPaneBase* pContainer = pPane->GetContainer())
            pContainer->RemoveChild(pPane);
        m_hwndLastFocus = nullptr;
    }
    pPane->InternalRelease();
}

void CXTPDockingPaneManager::HidePane(int nId)
{
    HidePane(FindPane(nId));
}

// Moves a node into auto-hide. With m_bHideGroupOnButtonClick set, a pane in a tab group stands
// for its whole group, so all the tabs go together.
void CXTPDockingPaneManager::HidePane(CXTPDockingPaneBase* pNode)
{
    if (pNode == nullptr || m_pLayout == nullptr)
        return;
    if (pNode->GetType() == NodeTypePane && m_bHideGroupOnButtonClick && AsTabbed(pNode->GetContainer()) != nullptr)
        pNode = pNode->GetContainer();
    CXTPDockingPaneBase* pContainer = pNode->GetContainer();
    if (pContainer == nullptr)
        return;
    // A node already in an auto-hide panel has nowhere further to go, so only the panel's open
    // window is closed.
    if (pContainer->GetType() == NodeTypeAutoHidePanel) {
        static_cast<CXTPDockingPaneAutoHidePanel*>(pContainer)->CloseActiveWindow(FALSE);
        return;
    }
    m_pLayout->HidePane(pNode);
    m_hwndLastFocus = nullptr;
    RecalcFramesLayout(nullptr, TRUE);
}

// Inserts pNode on the given side of pNeighbour, or at the frame edge when the neighbour is null,
// closed or hidden. The node must already be out of its old place, which DockNode ensures through
// DetachNode; CreatePane passes a pane that was never in the tree.
void CXTPDockingPaneManager::DockPane(CXTPDockingPaneBase* pNode, int nDirection, CXTPDockingPaneBase* pNeighbour)
{
    if (pNode == nullptr || m_pLayout == nullptr)
        return;
    CXTPDockingPaneSplitterContainer* pTop = m_pLayout->GetTopContainer();
    CXTPDockingPane* pNeighbourPane = AsPane(pNeighbour);
    if (pNeighbour == nullptr ||
        (pNeighbourPane != nullptr && (pNeighbourPane->IsClosed() || pNeighbourPane->IsHidden())))
        pNeighbour = pTop;
    if (pNeighbour == nullptr)
        return;
    CWnd* pSite = pNeighbour->GetDockingSite();

    // Where the node goes: beside the neighbour (or its tab group) inside
    // their splitter; a neighbour held by anything but a splitter (a side
    // panel, say) offers no side, so the node goes to the frame edge.
    CXTPDockingPaneSplitterContainer* pParentSplitter = nullptr;
    if (pNeighbour != pTop) {
        CXTPDockingPaneBase* pParent = pNeighbour->GetContainer();
        if (pParent == nullptr)
            return;
        // A pane in a tab group has no side of its own, so the whole group becomes the neighbour
        // and the search moves up one level to the splitter that holds it.
        if (pParent->GetType() == NodeTypeTabbedContainer) {
            pNeighbour = pParent;
            pParent = pNeighbour->GetContainer();
            if (pParent == nullptr)
                return;
        }
        pParentSplitter = AsSplitter(pParent);
        if (pParentSplitter == nullptr) {
            pNeighbour = pTop;
            if (pNeighbour == nullptr)
                return;
            pSite = pNeighbour->GetDockingSite();
        }
    }

    // Panes do not go straight into a splitter: a single pane first gets a new tab group, and that
    // group is what is inserted below.
    if (pNode->GetType() == NodeTypePane) {
        CXTPDockingPaneTabbedContainer* pTabbed = AsTabbed(CreateNode(NodeTypeTabbedContainer, m_pLayout));
        pTabbed->InitWithPane(static_cast<CXTPDockingPane*>(pNode), pSite);
        pNode = pTabbed;
    }
    // Direction splits into an axis and a place on it. Left is horizontal and before, right
    // horizontal and after, top vertical and before, bottom vertical and after.
    const BOOL bHorizontal = nDirection == DockSideLeft || nDirection == DockSideRight;
    const BOOL bAfter = nDirection == DockSideRight || nDirection == DockSideBottom;

    // At the frame edge, a top splitter that already runs the right way just takes the node at its
    // start or end. Otherwise a new splitter wraps the old top together with the node and becomes
    // the top container. Docking at the bottom of a horizontal top [A, B] gives a vertical top
    // holding [A, B] and, after it, the node.
    if (pNeighbour == pTop) {
        if (pTop->IsHorizontal() == bHorizontal) {
            pTop->AddChild(pNode, nullptr, bAfter);
        } else {
            CXTPDockingPaneSplitterContainer* pSplitter = AsSplitter(CreateNode(NodeTypeSplitterContainer, m_pLayout));
            pSplitter->InitTopContainer(pTop, bHorizontal, pSite);
            pSplitter->AddChild(pNode, nullptr, bAfter);
            m_pLayout->SetTopContainer(pSplitter);
        }
    } else if (pParentSplitter->IsHorizontal() == bHorizontal) {
        pParentSplitter->AddChild(pNode, pNeighbour, bAfter);
    } else {
        // The neighbour's splitter runs the other way, so a new one takes over its slot. Docking C
        // below A in a horizontal [A, B] gives [S, B], where S is vertical and holds A, then C.
        // ReplaceChild has to come first, while the neighbour still marks the slot to fill.
        CXTPDockingPaneSplitterContainer* pSplitter = AsSplitter(CreateNode(NodeTypeSplitterContainer, m_pLayout));
        pParentSplitter->ReplaceChild(pNeighbour, pSplitter);
        pSplitter->InitTopContainer(pNeighbour, bHorizontal, pSite);
        pSplitter->AddChild(pNode, pNeighbour, bAfter);
    }
    // Goes by the neighbour's site, which can be a floating frame, so the window that really
    // changed gets the layout pass.
    RecalcFramesLayout(pNeighbour, TRUE);
}

// Takes a node out of its place so that it can be inserted elsewhere. The caller must go on with
// the returned pointer, because for a container it is not the one passed in.
CXTPDockingPaneBase* CXTPDockingPaneManager::DetachNode(CXTPDockingPaneBase* pNode)
{
    if (pNode->GetType() == NodeTypePane) {
        if (CXTPDockingPaneBase* pContainer = pNode->GetContainer())
            pContainer->RemoveChild(pNode);
        return pNode;
    }
    // A container moves as a copy: the original stays behind, emptied, and
    // the normalisation removes it.
    return pNode->Clone(m_pLayout, nullptr, 0);
}

void CXTPDockingPaneManager::DockNode(CXTPDockingPaneBase* pNode, int nDirection, CXTPDockingPaneBase* pNeighbour)
{
    if (pNode == nullptr || m_pLayout == nullptr)
        return;
    // A splitter holding exactly one tab group is reduced to that group, so no needless splitter
    // level travels along with it.
    if (CXTPDockingPaneSplitterContainer* pSplitter = AsSplitter(pNode)) {
        CXTPDockingPaneBaseList lst;
        pSplitter->CollectByType(NodeTypeTabbedContainer, lst);
        if (lst.GetCount() == 1)
            pNode = lst.GetHead();
    }
    pNode = DetachNode(pNode);
    DockPane(pNode, nDirection, pNeighbour);
    // Has to follow DockPane: by then the moved node has its new place, and the emptied originals
    // left by DetachNode can be cleared away.
    m_pLayout->NormalizeLayout();
    m_hwndLastFocus = nullptr;
}

// Puts the node in a new floating frame with the given rectangle. As in DockNode, a container
// arrives in the frame as a copy, so the caller's pointer no longer names the node that moved.
CXTPDockingPaneMiniWnd* CXTPDockingPaneManager::FloatPane(CXTPDockingPaneBase* pNode, CRect rc)
{
    if (pNode == nullptr || m_pLayout == nullptr)
        return nullptr;
    pNode = DetachNode(pNode);
    CXTPDockingPaneMiniWnd* pFrame = static_cast<CXTPDockingPaneMiniWnd*>(CreateNode(NodeTypeFloatingFrame, m_pLayout));
    pFrame->Float(pNode, rc);
    SyncPaneHolders();
    m_hwndLastFocus = nullptr;
    return pFrame;
}

CXTPDockingPaneSidePanel* CXTPDockingPaneManager::DockSidePanel(CXTPDockingPaneBase* pNode, int nDirection, CRect rc)
{
    if (pNode == nullptr || m_pLayout == nullptr)
        return nullptr;
    CXTPDockingPaneSidePanel* pPanel = static_cast<CXTPDockingPaneSidePanel*>(CreateNode(NodeTypeSidePanel, m_pLayout));
    pPanel->Init(nDirection, pNode, rc);
    SyncPaneHolders();
    m_hwndLastFocus = nullptr;
    RecalcFramesLayout(nullptr, TRUE);
    return pPanel;
}

// Adds the panes of pNode as tabs to the group of pTarget, which may be the group itself or a pane
// in it. A target that leads to no tab group, such as a closed pane, makes this a no-op.
void CXTPDockingPaneManager::AttachPane(CXTPDockingPaneBase* pNode, CXTPDockingPaneBase* pTarget)
{
    if (pNode == nullptr || pTarget == nullptr)
        return;
    CXTPDockingPaneTabbedContainer* pTabbed =
        pTarget->GetType() == NodeTypePane ? AsTabbed(pTarget->GetContainer()) : AsTabbed(pTarget);
    if (pTabbed == nullptr)
        return;
    // The panes are gathered before the first one moves, because each removal changes the tree
    // that CollectPanes walks.
    CXTPDockingPaneBaseList lst;
    CollectPanes(pNode, lst);
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;) {
        CXTPDockingPane* pPane = static_cast<CXTPDockingPane*>(lst.GetNext(pos));
        if (pPane->GetContainer() == pTabbed)
            continue;
        // Between RemoveChild and AddPane no container holds the pane, so this reference keeps it
        // alive over the gap. Panes already in the target group were skipped above and keep their
        // position.
        pPane->InternalAddRef();
        if (CXTPDockingPaneBase* pContainer = pPane->GetContainer())
            pContainer->RemoveChild(pPane);
        pTabbed->AddPane(pPane, FALSE);
        pTabbed->SelectPane(pPane, FALSE, TRUE);
        pPane->InternalRelease();
    }
    m_hwndLastFocus = nullptr;
    SyncPaneHolders();
}

// Works out the rectangle a docked node would take, without touching the tree. It reads the
// neighbour much as DockPane does: null means the top container, and a pane in a tab group stands
// for that group. The rectangle stays empty when there is no layout or when the neighbour has no
// container.
CRect CXTPDockingPaneManager::CalcDockingRect(CXTPDockingPaneBase* pNode, int nDirection,
                                              CXTPDockingPaneBase* pNeighbour)
{
    CRect rcResult(0, 0, 0, 0);
    if (m_pLayout == nullptr)
        return rcResult;
    if (pNeighbour == nullptr)
        pNeighbour = m_pLayout->GetTopContainer();
    if (pNeighbour == nullptr)
        return rcResult;
    const BOOL bHorizontal = nDirection == DockSideLeft || nDirection == DockSideRight;
    CXTPDockingPaneSplitterContainer* pTop = m_pLayout->GetTopContainer();
    if (pNeighbour == pTop) {
        CXTPDockingPaneSplitterContainer::ComputeSideRect(rcResult, pTop, pNode, nDirection);
        return rcResult;
    }
    CXTPDockingPaneBase* pParent = pNeighbour->GetContainer();
    if (pParent == nullptr)
        return rcResult;
    if (pParent->GetType() == NodeTypeTabbedContainer) {
        pNeighbour = pParent;
        pParent = pNeighbour->GetContainer();
        if (pParent == nullptr)
            return rcResult;
    }
    // When the splitter already runs along the docking direction, the node would become one more
    // child, so the splitter computes the insertion. Otherwise the neighbour's own area would be
    // divided, and the side of that area is the answer.
    CXTPDockingPaneSplitterContainer* pSplitter = AsSplitter(pParent);
    if (pSplitter != nullptr && pSplitter->IsHorizontal() == bHorizontal)
        pSplitter->ComputeInsertRect(rcResult, pNode, nDirection, pNeighbour);
    else
        CXTPDockingPaneSplitterContainer::ComputeSideRect(rcResult, pNeighbour, pNode, nDirection);
    return rcResult;
}

void CXTPDockingPaneManager::BringPaneToTop(CXTPDockingPaneBase* pNode)
{
    if (pNode == nullptr)
        return;
    // ShowPane may put a closed pane back into its last group, so the container is read only
    // afterwards. If there is still none, the pane could not be reopened and there is nothing to
    // raise.
    if (CXTPDockingPane* pPane = AsPane(pNode)) {
        ShowPane(pPane, FALSE);
        pNode = pPane->GetContainer();
        if (pNode == nullptr)
            return;
    }
    if (CXTPDockingPaneTabbedContainer* pTabbed = AsTabbed(pNode))
        pTabbed->ShowActivePane(FALSE);
    // Only a floating frame needs raising in the window order. SWP_NOACTIVATE leaves the
    // activation where it is.
    if (CXTPDockingPaneMiniWnd* pFrame = AsMiniWnd(pNode->GetDockingSite())) {
        if (::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

// Returns the tab group that SyncPaneHolders last recorded for the pane, floating or docked as
// asked. Null means that the pane has no entry or has not been in such a place yet.
CXTPDockingPaneBase* CXTPDockingPaneManager::GetPaneHolder(CXTPDockingPane* pPane, BOOL bFloating) const
{
    if (m_pLayout == nullptr || pPane == nullptr)
        return nullptr;
    DAV_DOCKINGPANE_INFO* pInfo = m_pLayout->FindPaneInfo(pPane);
    if (pInfo == nullptr)
        return nullptr;
    return bFloating ? pInfo->pFloatingHolder : pInfo->pDockingHolder;
}

// Moves a docked pane out to float, or a floating or hidden one to pTarget. The owner is asked
// with a Before action and can refuse; an After action follows the move. Returns FALSE when an
// option or the owner stopped the switch.
BOOL CXTPDockingPaneManager::SwitchPaneDocking(CXTPDockingPane* pPane, CXTPDockingPaneBase* pTarget)
{
    if (pPane == nullptr || m_pLayout == nullptr)
        return FALSE;
    // Both states are taken before the move, because the After action at the end must describe
    // where the pane came from. A pane that was neither floating nor hidden at this point reports
    // BeforeFloat and then AfterFloat.
    const BOOL bFloating = AsMiniWnd(pPane->GetDockingSite()) != nullptr && pPane->GetContainer() != nullptr;
    const BOOL bHidden = pPane->IsHidden();
    int nBefore = 0;
    if (bFloating || bHidden) {
        if (bFloating && (pPane->GetOptions() & davPaneNoDockable))
            return FALSE;
        nBefore = bHidden ? BeforePin : BeforeDock;
    } else {
        if (pPane->GetOptions() & davPaneNoFloatable)
            return FALSE;
        nBefore = BeforeFloat;
    }
    if (NotifyAction(nBefore, pPane, pTarget))
        return FALSE;

    // A known holder takes the pane back as a tab. m_bAttachingPane is raised just for the
    // duration of this AttachPane call, so code running inside it can tell a switch from a direct
    // attach.
    if (pTarget != nullptr) {
        m_bAttachingPane = TRUE;
        AttachPane(pPane, pTarget);
        m_bAttachingPane = FALSE;
    } else {
        CRect rc = pPane->GetContainer() != nullptr ? pPane->GetContainer()->GetScreenRect() : pPane->GetWindowRect();
        // An empty rectangle would give an invisible frame, so the pane then floats at (100, 100)
        // with its docking size.
        if (rc.IsRectEmpty())
            rc = CRect(CPoint(100, 100), pPane->GetDockingSize());
        FloatPane(pPane, rc);
    }
    NotifyAction(bHidden ? AfterPin : (!bFloating ? AfterFloat : AfterDock), pPane);
    return TRUE;
}

// Sends a pane or a whole container to its other state, floating or docked, with one
// SwitchPaneDocking call per pane, so the owner can refuse them one by one. Node types other than
// pane, tab group and splitter are ignored.
void CXTPDockingPaneManager::ToggleDocking(CXTPDockingPaneBase* pNode)
{
    if (pNode == nullptr || m_pLayout == nullptr)
        return;
    const BOOL bToFloat = AsMiniWnd(pNode->GetDockingSite()) == nullptr && !pNode->IsAutoHidden();
    if (CXTPDockingPane* pPane = AsPane(pNode)) {
        SwitchPaneDocking(pPane, GetPaneHolder(pPane, bToFloat));
    } else if (pNode->GetType() == NodeTypeTabbedContainer || pNode->GetType() == NodeTypeSplitterContainer) {
        CXTPDockingPaneBaseList lst;
        pNode->CollectByType(NodeTypePane, lst);
        // Noted before anything moves, since moving changes focus and selection. A pane whose
        // switch is refused is dropped from these again, and at the end the focused pane is
        // preferred over the selected one.
        int nFocusedId = 0;
        int nSelectedId = 0;
        for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;) {
            CXTPDockingPane* pPane = static_cast<CXTPDockingPane*>(lst.GetNext(pos));
            if (pPane->IsFocus())
                nFocusedId = pPane->GetID();
            if (pPane->IsSelected())
                nSelectedId = pPane->GetID();
        }
        CXTPDockingPaneBase* pTarget = nullptr;
        for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;) {
            CXTPDockingPane* pPane = static_cast<CXTPDockingPane*>(lst.GetNext(pos));
            // A pane's own recorded holder wins; a pane without one follows the pane before it.
            // With three docked panes that never floated, the first gets a new frame, and the
            // group it lands in becomes the target for the second and then the third, so they stay
            // together.
            if (CXTPDockingPaneBase* pHolder = GetPaneHolder(pPane, bToFloat))
                pTarget = pHolder;
            if (!SwitchPaneDocking(pPane, pTarget)) {
                if (nFocusedId == pPane->GetID())
                    nFocusedId = 0;
                if (nSelectedId == pPane->GetID())
                    nSelectedId = 0;
            }
            CXTPDockingPaneBase* pHolder = GetPaneHolder(pPane, bToFloat);
            pTarget = pHolder != nullptr ? pHolder : pPane->GetContainer();
        }
        if (nFocusedId > 0)
            ShowPane(FindPane(nFocusedId), TRUE);
        else if (nSelectedId > 0)
            ShowPane(FindPane(nSelectedId), TRUE);
    } else {
        return;
    }
    m_pLayout->NormalizeLayout();
    m_hwndLastFocus = nullptr;
}

// Records where the panes sit now, for a later return. Closed and auto-hidden panes are skipped,
// so their entries keep the previous holders; that is what lets ShowPane reopen a closed pane in
// its old group. A pane docked in G and then floated into F ends with docking holder G, floating
// holder F and last holder F.
void CXTPDockingPaneManager::SyncPaneHolders()
{
    if (m_pLayout == nullptr)
        return;
    for (POSITION pos = m_pLayout->GetPaneList().GetHeadPosition(); pos != nullptr;) {
        DAV_DOCKINGPANE_INFO& info = m_pLayout->GetPaneList().GetNext(pos);
        CXTPDockingPaneBase* pContainer = info.pPane->GetContainer();
        if (pContainer == nullptr || info.pPane->GetDockingSite() == nullptr ||
            pContainer->GetType() != NodeTypeTabbedContainer || IsInAutoHidePanel(pContainer))
            continue;
        info.pLastHolder = pContainer;
        if (AsMiniWnd(info.pPane->GetDockingSite()) != nullptr)
            info.pFloatingHolder = pContainer;
        else
            info.pDockingHolder = pContainer;
    }
}

// Returns TRUE when the action is to be cancelled. A null pane reports nothing and returns FALSE.
BOOL CXTPDockingPaneManager::NotifyAction(int nAction, CXTPDockingPane* pPane, CXTPDockingPaneBase* pTarget, int nExtra)
{
    if (pPane == nullptr)
        return FALSE;
    DAV_DOCKINGPANE_ACTION action = {};
    action.action = nAction;
    // Bit 2 of the enabled value sets the starting answer. With a value of 1 the bit is clear and
    // the action counts as cancelled unless the owner clears bCancel; with 3 it goes ahead unless
    // the owner sets it. Without an owner window this starting answer is also the result.
    action.bCancel = (pPane->GetEnabled() & 2) == 0;
    action.pPane = pPane;
    action.pDockContainer = pTarget;
    action.nExtra = nExtra;
    NotifyOwner(DAVDPN_ACTION, reinterpret_cast<LPARAM>(&action));
    return action.bCancel;
}

// Walks the pane list from the pane after pFrom, in either direction, to the first one with bit 1
// of its enabled value set. With A, B, C all enabled, going forward from C finds nothing in the
// first pass and returns A in the second. If B is the only enabled pane, starting from B returns B
// itself.
CXTPDockingPane* CXTPDockingPaneManager::NextPaneToActivate(CXTPDockingPane* pFrom, BOOL bForward) const
{
    if (m_pLayout == nullptr)
        return nullptr;
    const CXTPDockingPaneInfoList& lst = m_pLayout->GetPaneList();
    auto step = [&](POSITION& pos) -> CXTPDockingPane* {
        return bForward ? lst.GetNext(pos).pPane : lst.GetPrev(pos).pPane;
    };
    POSITION pos = bForward ? lst.GetHeadPosition() : lst.GetTailPosition();
    BOOL bSkipping = pFrom != nullptr;
    while (pos != nullptr) {
        CXTPDockingPane* pPane = step(pos);
        if (bSkipping) {
            if (pPane == pFrom)
                bSkipping = FALSE;
            continue;
        }
        if (pPane->GetEnabled() & 1)
            return pPane;
    }
    // Without a start pane the first pass has already covered the whole list, so a second one
    // would find nothing new.
    if (pFrom == nullptr)
        return nullptr;
    // Wrap once from the other end, up to and including the start pane.
    pos = bForward ? lst.GetHeadPosition() : lst.GetTailPosition();
    while (pos != nullptr) {
        CXTPDockingPane* pPane = step(pos);
        if (pPane->GetEnabled() & 1)
            return pPane;
        if (pPane == pFrom)
            break;
    }
    return nullptr;
}

BOOL CXTPDockingPaneManager::ActivateNextPane(CXTPDockingPane* pFrom, BOOL bForward)
{
    CXTPDockingPane* pPane = NextPaneToActivate(pFrom, bForward);
    if (pPane == nullptr)
        return FALSE;
    ShowPane(pPane, TRUE);
    return TRUE;
}

// Offers a Move command at the pane and starts a drag when it is chosen. In a floating frame the
// menu opens at the client corner and the frame's top container is dragged; otherwise it opens at
// the tab group's caption and the pane's container is dragged.
void CXTPDockingPaneManager::ShowPaneSystemMenu(CXTPDockingPane* pPane)
{
    if (pPane == nullptr || pPane->GetContainer() == nullptr || m_pSite == nullptr)
        return;
    CXTPDockingPaneBase* pTarget = pPane->GetContainer();
    CPoint pt(0, 0);
    CXTPDockingPaneMiniWnd* pFrame = AsMiniWnd(pTarget->GetDockingSite());
    if (pFrame != nullptr && !pPane->IsHidden() && ::IsWindow(pFrame->GetSafeHwnd())) {
        pFrame->ClientToScreen(&pt);
        pTarget = pFrame->GetTopContainer();
    } else {
        CRect rcCaption = pTarget->GetWindowRect();
        if (CXTPDockingPaneTabbedContainer* pTabbed = AsTabbed(pTarget)) {
            // The group's area is rebased to start at (0, 0) because the caption is worked out in
            // the group's client coordinates; ClientToScreen then turns the corner into the screen
            // position that TrackPopupMenu expects.
            CRect rcClient(0, 0, rcCaption.Width(), rcCaption.Height());
            m_pPaintManager->GetCaptionRect(pTabbed, rcClient);
            pt = rcClient.TopLeft();
            if (::IsWindow(pTabbed->GetSafeHwnd()))
                pTabbed->ClientToScreen(&pt);
        }
    }
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, SC_MOVE, m_strMove);
    // TPM_RETURNCMD makes the call return the chosen command instead of posting it to the site, so
    // SC_MOVE never reaches the site's own system command handling. Dismissing the menu returns 0.
    UINT nCmd = static_cast<UINT>(
        ::TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_LEFTALIGN, pt.x, pt.y, 0, m_pSite->GetSafeHwnd(), nullptr));
    ::DestroyMenu(hMenu);
    if (nCmd == SC_MOVE && pTarget != nullptr)
        m_pDockingContext->Drag(pTarget, CPoint(-1, -1));
}

// ---------------------------------------------------------------------------
// Layouts.

void CXTPDockingPaneManager::GetLayout(CXTPDockingPaneLayout* pLayout) const
{
    if (pLayout == nullptr || m_pLayout == nullptr)
        return;
    pLayout->Copy(m_pLayout);
}

void CXTPDockingPaneManager::SetLayout(const CXTPDockingPaneLayout* pLayout)
{
    // The live layout itself is turned away because its panes are detached below, before the copy,
    // and it would then be copying its own dismantled state. Layouts that are not valid are
    // refused before anything is touched.
    if (pLayout == nullptr || m_pLayout == nullptr || !pLayout->IsValid() || pLayout == m_pLayout)
        return;
    // The active pane is about to leave the live layout.
    if (m_pActivePane != nullptr)
        SetActivePane(FALSE, m_pActivePane);
    // The panes let go of their present places first, so that Copy can arrange them anew without
    // old containers still holding them.
    for (POSITION pos = m_pLayout->GetPaneList().GetHeadPosition(); pos != nullptr;)
        m_pLayout->GetPaneList().GetNext(pos).pPane->Detach();
    m_pLayout->Copy(pLayout);
    m_hwndLastFocus = nullptr;
    RedrawPanes();
}

// Requests a layout pass for the window holding pNode, or for the site when pNode is null. With
// bDelay several changes in a row share one pass; without it the layout is done before the call
// returns.
void CXTPDockingPaneManager::RecalcFramesLayout(CXTPDockingPaneBase* pNode, BOOL bDelay)
{
    CWnd* pWnd = pNode != nullptr ? pNode->GetDockingSite() : m_pSite;
    if (pWnd == nullptr || !::IsWindow(pWnd->GetSafeHwnd()))
        return;
    if (CFrameWnd* pFrame = pWnd->AsFrameWnd()) {
        if (bDelay) {
            // The flag makes the frame recalculate when it next handles its idle message, and the
            // posted message sees to it that this happens even when no other input arrives.
            pFrame->m_nIdleFlags |= CFrameWnd::idleLayout;
            pFrame->PostMessage(WM_IDLEUPDATECMDUI);
        } else {
            pFrame->RecalcLayout(FALSE);
        }
        return;
    }
    CRect rc;
    pWnd->GetClientRect(&rc);
    // A site that is not a frame is driven by a WM_SIZE carrying its unchanged client size: 800 by
    // 600 packs 800 into the low word and 600 into the high word.
    const LPARAM lParam = MAKELPARAM(rc.Width(), rc.Height());
    if (bDelay) {
        MSG msg;
        // Posts no second WM_SIZE while one is waiting in the queue; PM_NOREMOVE leaves the
        // waiting one in place.
        if (!::PeekMessageW(&msg, pWnd->GetSafeHwnd(), WM_SIZE, WM_SIZE, PM_NOREMOVE))
            pWnd->PostMessage(WM_SIZE, SIZE_RESTORED, lParam);
    } else {
        pWnd->SendMessage(WM_SIZE, SIZE_RESTORED, lParam);
    }
}

void CXTPDockingPaneManager::RedrawPanes()
{
    if (m_hWnd == nullptr || m_pLayout == nullptr)
        return;
    for (POSITION pos = m_pLayout->GetPaneList().GetHeadPosition(); pos != nullptr;) {
        CXTPDockingPane* pPane = m_pLayout->GetPaneList().GetNext(pos).pPane;
        // Asked once per pane, which costs little because the delayed form merges repeated
        // requests for one window.
        RecalcFramesLayout(pPane, TRUE);
        if (CXTPDockingPaneMiniWnd* pFrame = AsMiniWnd(pPane->GetDockingSite())) {
            if (::IsWindow(pFrame->GetSafeHwnd())) {
                pFrame->RecalcLayout();
                pFrame->InvalidatePane();
            }
        }
        if (CXTPDockingPaneBase* pContainer = pPane->GetContainer())
            pContainer->InvalidatePane();
    }
}

// The thread hook is touched only when the options go from zero to non-zero or back. Going from 0
// to 1 registers, from 1 to 3 merely stores the new value, and from 3 to 0 unregisters.
void CXTPDockingPaneManager::SetKeyboardOptions(int nOptions)
{
    if (nOptions == m_nKeyboardOptions)
        return;
    const BOOL bWasRegistered = m_nKeyboardOptions != 0;
    m_nKeyboardOptions = nOptions;
    if ((nOptions != 0) != bWasRegistered)
        CXTPDockingPaneKeyboardHook::GetThreadHook()->Register(this, nOptions != 0);
}

// ---------------------------------------------------------------------------
// Messages.

LRESULT CXTPDockingPaneManager::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SYSCOMMAND:
        // The low four bits of a WM_SYSCOMMAND wParam are used by the system, so they are masked
        // off before comparing. SC_KEYMENU with '-' is Alt+Minus, which opens the menu of the
        // active pane if that pane is neither closed nor hidden.
        if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == '-') {
            if (m_pActivePane != nullptr && !m_pActivePane->IsClosed() && !m_pActivePane->IsHidden()) {
                ShowPaneSystemMenu(m_pActivePane);
                return TRUE;
            }
        } else if ((wParam & 0xFFE0) == 0xF040) {
            return ActivateNextPane(m_pActivePane, (wParam & 0xFFF0) == SC_NEXTWINDOW);
        }
        break;
    case WM_DESTROY:
        // Unregisters so that the thread's hook does not go on holding a manager whose window is
        // gone. Zeroing the options first keeps the stored state in step with the hook.
        if (m_nKeyboardOptions != 0) {
            m_nKeyboardOptions = 0;
            CXTPDockingPaneKeyboardHook::GetThreadHook()->Register(this, FALSE);
        }
        break;
    case WM_SIZEPARENT: {
        // The frame sends this while dividing up its client area, and the layout works on the
        // rectangle passed along. The holders are synchronised after the nodes are placed, and
        // m_bLayoutDone then allows ShowPane to bring up pane windows.
        AFX_SIZEPARENTPARAMS* pParams = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
        if (m_pLayout != nullptr && m_pLayout->GetTopContainer() != nullptr && pParams != nullptr)
            m_pLayout->OnSizeParent(m_pSite, pParams->rect, pParams);
        SyncPaneHolders();
        m_bLayoutDone = TRUE;
        return 0;
    }
    case WM_IDLEUPDATECMDUI:
        UpdateFocusState();
        return 0;
    case WM_INITIALUPDATE: {
        CFrameWnd* pFrame = m_pSite != nullptr ? m_pSite->AsFrameWnd() : nullptr;
        // A layout still waiting for idle time is carried out now, so the nodes are placed before
        // the focus is checked and the floating frames get their initial update.
        if (pFrame != nullptr && (pFrame->m_nIdleFlags & CFrameWnd::idleLayout))
            RecalcFramesLayout(nullptr, FALSE);
        UpdateFocusState();
        if (m_bSendInitialUpdate && m_pLayout != nullptr) {
            CXTPDockingPaneBaseList lst;
            m_pLayout->GetFloatingFrames(lst);
            for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;) {
                CXTPDockingPaneBase* pNode = lst.GetNext(pos);
                if (pNode->GetType() != NodeTypeFloatingFrame)
                    continue;
                CXTPDockingPaneMiniWnd* pMini = static_cast<CXTPDockingPaneMiniWnd*>(pNode);
                if (!::IsWindow(pMini->GetSafeHwnd()))
                    continue;
                // The same applies to a floating frame: its pending layout is finished before the
                // message goes down to its child windows.
                if (pMini->m_nIdleFlags & CFrameWnd::idleLayout)
                    pMini->RecalcLayout();
                pMini->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
            }
        }
        m_bInitialUpdateDone = TRUE;
        return 0;
    }
    case WM_SYSCOLORCHANGE:
        // The colours are refreshed before the paint manager's metrics, and the redraw comes last
        // so that it uses both.
        DAVRefreshSystemColors(FALSE);
        m_pPaintManager->RefreshMetrics();
        RedrawPanes();
        break;
    case WM_SETTINGCHANGE: {
        m_pPaintManager->RefreshMetrics();
        if (m_pLayout != nullptr) {
            CXTPDockingPaneBaseList lst;
            m_pLayout->GetFloatingFrames(lst);
            for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;) {
                CXTPDockingPaneBase* pNode = lst.GetNext(pos);
                if (pNode->GetType() != NodeTypeFloatingFrame)
                    continue;
                CXTPDockingPaneMiniWnd* pMini = static_cast<CXTPDockingPaneMiniWnd*>(pNode);
                if (!::IsWindow(pMini->GetSafeHwnd()) || !pMini->IsWindowVisible())
                    continue;
                pMini->RecalcLayout();
                CRect rc;
                // Qualified because the frame is also a layout node with a GetWindowRect of its
                // own; here the window's real screen rectangle is needed. Moving the window to
                // that same rectangle with repaint makes it redraw with the new metrics.
                pMini->CWnd::GetWindowRect(&rc);
                pMini->MoveWindow(&rc, TRUE);
            }
        }
        RecalcFramesLayout(nullptr, FALSE);
        break;
    }
    case WM_GETOBJECT:
        // Object IDs are negative 32-bit values, and on 64-bit Windows lParam may arrive with or
        // without sign extension. The cast makes both forms compare equal.
        if (static_cast<LONG>(lParam) == OBJID_CLIENT) {
            LRESULT lResult = LresultFromObject(IID_IAccessible, wParam, &m_xAccessible);
            // A positive result is the reference to hand back to the client. Zero or an error
            // falls through to the default handling.
            if (lResult > 0)
                return lResult;
        }
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// Accessibility.

namespace {

// The manager has no accessible children of its own: a value for itself only.
HRESULT SelfOnlyLong(VARIANT varChild, VARIANT* pvarResult, long lValue)
{
    if (pvarResult == nullptr)
        return E_INVALIDARG;
    if (CXTPAccessible::GetChildIndex(&varChild) != CHILDID_SELF)
        return E_INVALIDARG;
    pvarResult->vt = VT_I4;
    pvarResult->lVal = lValue;
    return S_OK;
}

} // namespace

// The parent of the client object is the standard window object of the same window, hence
// OBJID_WINDOW on m_hWnd and not the site's handle.
HRESULT CXTPDockingPaneManager::GetAccessibleParent(IDispatch** ppdispParent)
{
    return GetWindowAccessibleParent(m_hWnd, static_cast<DWORD>(OBJID_WINDOW), ppdispParent);
}

// Counts the entries of the pane list, closed panes included, so the count matches the indexes
// that GetAccessibleChild accepts. Zero before installation.
HRESULT CXTPDockingPaneManager::GetAccessibleChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = m_pLayout != nullptr ? static_cast<long>(m_pLayout->GetPaneList().GetCount()) : 0;
    return S_OK;
}

// Child numbers start at 1, since 0 means the manager itself, and follow the pane list. Child 3 is
// list index 2; with five panes, child 6 asks for index 5, finds no position and gives
// E_INVALIDARG.
HRESULT CXTPDockingPaneManager::GetAccessibleChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    long nChild = GetChildIndex(&varChild);
    if (nChild <= 0 || m_pLayout == nullptr)
        return E_INVALIDARG;
    POSITION pos = m_pLayout->GetPaneList().FindIndex(nChild - 1);
    if (pos == nullptr)
        return E_INVALIDARG;
    CXTPDockingPane* pPane = m_pLayout->GetPaneList().GetAt(pos).pPane;
    // The query adds a reference that the caller must release. A pane without IDispatch gives
    // E_NOINTERFACE, and the output stays null.
    return pPane->GetInterface(&IID_IDispatch) != nullptr
               ? pPane->ExternalQueryInterface(&IID_IDispatch, reinterpret_cast<void**>(ppdispChild))
               : E_NOINTERFACE;
}

// The returned string is allocated with SysAllocString, and the caller frees it.
HRESULT CXTPDockingPaneManager::GetAccessibleName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    if (GetChildIndex(&varChild) != CHILDID_SELF)
        return E_INVALIDARG;
    *pszName = ::SysAllocString(L"DAVDockingPaneManager");
    return S_OK;
}

HRESULT CXTPDockingPaneManager::GetAccessibleRole(VARIANT varChild, VARIANT* pvarRole)
{
    return SelfOnlyLong(varChild, pvarRole, ROLE_SYSTEM_PROPERTYPAGE);
}

HRESULT CXTPDockingPaneManager::GetAccessibleState(VARIANT varChild, VARIANT* pvarState)
{
    return SelfOnlyLong(varChild, pvarState, 0);
}

HRESULT CXTPDockingPaneManager::AccessibleLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                                   VARIANT varChild)
{
    // All four pointers are checked before the first is written, so a failing call leaves no
    // partial result.
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    if (GetChildIndex(&varChild) != CHILDID_SELF)
        return E_INVALIDARG;
    *pxLeft = 0;
    *pyTop = 0;
    *pcxWidth = DAVGetDpiHelper()->ScaleX(10);
    *pcyHeight = DAVGetDpiHelper()->ScaleY(10);
    return S_OK;
}

CCmdTarget* CXTPDockingPaneManager::GetAccessibleCmdTarget()
{
    return this;
}
