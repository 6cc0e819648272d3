/*
 * Shows the object files of one library folder as a list and handles dragging in both directions.
 * SetFolder records the shared objects folder and Refresh fills the list from it; both rely on the
 * list having been subclassed in OnInitDialog. A press on the page or the list offers the selected
 * file's path as CF_TEXT in a drag. The nested drop target takes canvas objects, which it turns
 * into an Add to Library command, and text, which deletes the selected item when dropped on the
 * bin area. Changes to the library itself are left to the frame's commands.
 */
#include "commands/CObjectLibraryDlg.h"

#include "resources/Resource.h"

#include "app/CDirDialog.h"
#include "app/CZelkoraApp.h"
#include "core/CUserDiffData.h"
#include "platform/classlib/COleDataObject.h"
#include "view/CZelkoraView.h"

BEGIN_MESSAGE_MAP(CObjectLibraryDlg, CDialog)
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_CONTEXTMENU()
    ON_LBN_DBLCLK(IDC_STYLE_LIST, OnListDoubleClick)
    ON_BN_CLICKED(IDC_OBJECT_LIBRARY_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_OBJECT_LIBRARY_BACK, OnBack)
END_MESSAGE_MAP()

namespace {

// Client pixels of the page where a dragged-out item dropped back deletes it.
bool IsOnBin(CPoint point)
{
    // Both edges count, which makes the area 26 by 27 pixels: (131, 40) is on the bin and (132,
    // 40) is not.
    return point.x >= 106 && point.x <= 131 && point.y >= 27 && point.y <= 53;
}

} // namespace

CObjectLibraryDlg::CObjectLibraryDlg() = default;

CObjectLibraryDlg::~CObjectLibraryDlg() = default;

BOOL CObjectLibraryDlg::Create(CWnd* pParentWnd)
{
    return CDialog::Create(IDD, pParentWnd);
}

BOOL CObjectLibraryDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Must come before SetFolder, because Refresh returns at once while the list has no window.
    m_list.SubclassDlgItem(IDC_STYLE_LIST, this);
    m_dragCursor = ::LoadCursorW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDC_CURSOR_LIBRARY_DRAG));
    SetFolder(L"Arrows");
    // The flag prevents a second registration and tells OnDestroy whether there is one to revoke.
    if (!m_dropRegistered)
        m_dropRegistered = m_dropTarget.Register(this);
    ShowWindow(SW_SHOW);
    return TRUE;
}

void CObjectLibraryDlg::SetFolder(const CString& subFolder)
{
    m_subFolder = subFolder;
    // With "Arrows" this gives the name of library folder 3 followed by \Arrows. The object
    // library commands read the same value when they write or delete files.
    SetObjectsFolder(CZelkoraApp::GetLibraryFolderName(3) + L"\\" + subFolder);
    Refresh();
}

void CObjectLibraryDlg::Refresh()
{
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    // Rows and paths are emptied together, since the new rows are built from m_paths and old
    // entries would otherwise be listed again.
    m_list.ResetContent();
    m_list.m_paths.RemoveAll();
    CZelkoraApp::ListLibraryItems(GetObjectsFolder(), L"obj", m_list.m_paths);
    m_list.m_showCaptions = FALSE;
    m_list.AddRowsForPaths();
}

void CObjectLibraryDlg::RefreshAndSelectLast()
{
    Refresh();
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    m_list.SelectLastRow();
}

CString CObjectLibraryDlg::GetSelectedPath() const
{
    return m_list.GetPickedPath();
}

void CObjectLibraryDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the dialog is still being created, before the list is attached.
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    m_list.MoveWindow(0, 0, cx, cy);
    m_list.UpdateColumns();
    // The rows are built again after UpdateColumns, to suit the new width; this also drops the
    // list's selection.
    Refresh();
}

void CObjectLibraryDlg::OnClose()
{
    CZelkoraApp::WriteSettingInt(L"ObLib", L"Status", 0);
    CDialog::OnClose();
}

void CObjectLibraryDlg::OnDestroy()
{
    WINDOWPLACEMENT placement{};
    // GetWindowPlacement requires the structure's length to be filled in beforehand.
    placement.length = sizeof(placement);
    if (::GetWindowPlacement(m_hWnd, &placement)) {
        // rcNormalPosition is the restored position, so a minimized or maximized window does not
        // store its temporary place.
        CZelkoraApp::WriteSettingInt(L"ObLib", L"Top", placement.rcNormalPosition.top);
        CZelkoraApp::WriteSettingInt(L"ObLib", L"Left", placement.rcNormalPosition.left);
    }
    if (m_dragCursor != nullptr)
        ::DestroyCursor(m_dragCursor);
    m_dragCursor = nullptr;
    // The target is revoked while the window still exists, and the flag is cleared so a window
    // created later can register again.
    if (m_dropRegistered)
        m_dropTarget.Revoke();
    m_dropRegistered = FALSE;
    CDialog::OnDestroy();
}

void CObjectLibraryDlg::OnListDoubleClick()
{
    const CString path = GetSelectedPath();
    // The cast gives null when no view is set or it is of another class; the double click then
    // does nothing.
    auto* view = dynamic_cast<CZelkoraView*>(m_pView);
    if (!path.IsEmpty() && view != nullptr)
        view->InsertLibraryObjects(path);
}

BOOL CObjectLibraryDlg::BrowseFolder()
{
    CDirDialog browser;
    // Browsing starts in the folder chosen last time. Cancelling returns FALSE and leaves that
    // folder as it was.
    browser.m_initialFolder = m_browseFolder;
    browser.m_title = L"Browse to Object Library";
    if (!browser.Browse())
        return FALSE;
    m_browseFolder = browser.m_path;
    Refresh();
    return TRUE;
}

void CObjectLibraryDlg::OnBrowse()
{
    BrowseFolder();
}

void CObjectLibraryDlg::OnBack()
{
    // The hidden "<<" button has nothing to do.
}

void CObjectLibraryDlg::OnContextMenu(CWnd* /*pWnd*/, CPoint point)
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_OBJECT_LIBRARY_MENU))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    // A menu opened from the keyboard reports (-1, -1). It is then placed just inside the window:
    // with the corner at (300, 200) it opens at (305, 205).
    if (point.x == -1 && point.y == -1) {
        CRect window;
        GetWindowRect(&window);
        point = CPoint(window.left + 5, window.top + 5);
    }
    // The menu's commands go to the top-level window, which routes them on; this page is the owner
    // only when there is no such window.
    CWnd* owner = GetTopLevelParent();
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, owner != nullptr ? owner : this);
}

BOOL CObjectLibraryDlg::PreTranslateMessage(MSG* pMsg)
{
    BOOL result = FALSE;
    // A key is consumed only when ForwardShortcutToView takes it, and its answer becomes the
    // result; other keys get the dialog's usual handling below.
    if (pMsg->message == WM_KEYDOWN && ForwardShortcutToView(&result, pMsg, m_pView))
        return result;
    if (pMsg->message == WM_LBUTTONDOWN && (pMsg->hwnd == m_hWnd || pMsg->hwnd == m_list.GetSafeHwnd())) {
        // Before the list sees the press: the cell selected until now is dragged.
        CPoint point(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam)));
        ::ClientToScreen(pMsg->hwnd, &point);
        // The result is not used: with or without a drag, the press goes on to the base class
        // below, so a plain click can still select a cell.
        BeginItemDrag(point);
    }
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CObjectLibraryDlg::BeginItemDrag(CPoint pressPoint)
{
    const CString path = GetSelectedPath();
    // A listed file may have been removed since the last Refresh, so its existence is checked
    // before it is offered.
    if (path.IsEmpty() || !FileExists(path))
        return FALSE;
    const CStringA ansi(path);
    // The extra byte holds the terminating zero, which CF_TEXT requires: a path of 20 bytes takes
    // 21. The block is movable memory, as clipboard and drag data must be.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, static_cast<SIZE_T>(ansi.GetLength()) + 1);
    if (block == nullptr)
        return FALSE;
    char* text = static_cast<char*>(::GlobalLock(block));
    memcpy(text, static_cast<const char*>(ansi), static_cast<size_t>(ansi.GetLength()) + 1);
    ::GlobalUnlock(block);
    // The data source is a member used again for every drag, so the previous path is removed
    // first.
    m_dataSource.Empty();
    // From here the block belongs to the data source, so it is not freed in this method.
    m_dataSource.CacheGlobalData(CF_TEXT, block);
    // The drag starts once the mouse leaves a 10 x 10 square about the press.
    CPoint start = pressPoint;
    if (CWnd* frame = GetTopLevelParent())
        frame->ScreenToClient(&start);
    // Five pixels each way, in the top-level window's client coordinates: a press at (200, 100)
    // gives a square from (195, 95) to (205, 105).
    const CRect startRect(start.x - 5, start.y - 5, start.x + 5, start.y + 5);
    StartItemDrag(m_dataSource, startRect);
    return TRUE;
}

DROPEFFECT CObjectLibraryDlg::StartItemDrag(COleDataSource& source, const CRect& startRect)
{
    return source.DoDragDrop(DROPEFFECT_MOVE | DROPEFFECT_SCROLL, &startRect);
}

// ------------------------------------------------------------ dropping on the page

DROPEFFECT CObjectLibraryDlg::CSWDropTarget::OnDragEnter(CWnd* /*pWnd*/, COleDataObject* pDataObject,
                                                         DWORD /*dwKeyState*/, CPoint /*point*/)
{
    DROPEFFECT effect = DROPEFFECT_NONE;
    // The objects format is tested first, so data that offers both formats is treated as canvas
    // objects.
    if (pDataObject->IsDataAvailable(static_cast<CLIPFORMAT>(CZelkoraApp::m_nClipFormatObjects)))
        effect = DROPEFFECT_COPY;
    else if (pDataObject->IsDataAvailable(CF_TEXT))
        effect = DROPEFFECT_MOVE;
    if (effect != DROPEFFECT_NONE) {
        // Marks the drag as acceptable until it leaves or drops; OnDragOver and OnDrop rely on
        // this instead of checking the formats themselves.
        m_active = TRUE;
        m_owner.SetFocus();
    }
    return effect;
}

DROPEFFECT CObjectLibraryDlg::CSWDropTarget::OnDragOver(CWnd* /*pWnd*/, COleDataObject* /*pDataObject*/,
                                                        DWORD dwKeyState, CPoint /*point*/)
{
    if (!m_active)
        return DROPEFFECT_NONE;
    // Holding Ctrl shows the copy effect and anything else shows move, whichever format is being
    // dragged.
    return (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CObjectLibraryDlg::CSWDropTarget::OnDragLeave(CWnd* /*pWnd*/)
{
    m_active = FALSE;
}

BOOL CObjectLibraryDlg::CSWDropTarget::OnDrop(CWnd* /*pWnd*/, COleDataObject* pDataObject, DROPEFFECT /*dropEffect*/,
                                              CPoint point)
{
    // Data refused in OnDragEnter never set the flag, so its drop is refused here as well.
    if (!m_active)
        return FALSE;
    m_active = FALSE;
    const auto objects = static_cast<CLIPFORMAT>(CZelkoraApp::m_nClipFormatObjects);
    // The command is posted, not sent, so it runs after this drop has returned. The dropped data
    // is not read: Add to Library takes its objects from the view's selection.
    if (pDataObject->IsDataAvailable(objects)) {
        // Objects dragged from the canvas are added through the frame's route.
        if (CWnd* frame = CWnd::FromHandle(::GetAncestor(m_owner.m_hWnd, GA_ROOT)))
            frame->PostMessage(WM_COMMAND, ID_OBJECT_ADD_TO_LIBRARY, 0);
        return TRUE;
    }
    // Only the presence of text matters. The block returned belongs to the caller and is freed
    // unread, because the delete command works on the item selected in the list.
    HGLOBAL text = pDataObject->GetGlobalData(CF_TEXT);
    if (text == nullptr)
        return FALSE;
    ::GlobalFree(text);
    // Text dropped elsewhere on the page is accepted but changes nothing. On the bin, the delete
    // command is sent, so it has finished before the drop returns.
    if (IsOnBin(point)) {
        if (CWnd* frame = CWnd::FromHandle(::GetAncestor(m_owner.m_hWnd, GA_ROOT)))
            frame->SendMessage(WM_COMMAND, ID_OBJECT_DELETE_FROM_LIBRARY, 0);
    }
    return TRUE;
}
