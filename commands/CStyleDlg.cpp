/*
 * Turns a tab id into a library folder and shows that folder's items, either in the thumbnail list
 * or in the object library page. The tab bar reports a change through OnHScroll, OnTabChanged
 * stores the new id and swaps the two pages, and Refresh fills the list's path array before its
 * rows. A click on a cell runs the other way, from the list's row and column to a path that goes
 * to the target view. The chosen tab and the window rectangle are written to the settings when the
 * window is destroyed, and the tab is read back on creation.
 */
#include "commands/CStyleDlg.h"

#include "resources/Resource.h"

#include "app/CZelkoraApp.h"
#include "core/CUserDiffData.h"
#include "view/CZelkoraView.h"

BEGIN_MESSAGE_MAP(CStyleDlg, CDialog)
    ON_WM_SIZE()
    ON_WM_SIZING()
    ON_WM_DESTROY()
    ON_WM_HSCROLL()
    ON_WM_CONTEXTMENU()
    ON_NOTIFY(TCN_SELCHANGE, IDC_STYLE_TABS, OnTabControlChange)
    ON_LBN_SELCHANGE(IDC_STYLE_LIST, OnListSelChange)
END_MESSAGE_MAP()

namespace {

struct TabRow
{
    const wchar_t* caption;
    // An id, not the row's position: Lights stands before Style here, although their ids are 5 and
    // 4. Look rows up with FindTab instead of indexing the table.
    int id;
    int group;
    const wchar_t* folder; // below the styles or the objects folder
};

// In the order the bar shows them.
const TabRow kTabs[] = {
    {L"Color", CStyleDlg::kTabColor, 0, L"Texture"},
    {L"Transp", CStyleDlg::kTabTransp, 0, L"Transp"},
    {L"Bevel", CStyleDlg::kTabBevel, 0, L"Bevel"},
    {L"Effect", CStyleDlg::kTabEffect, 0, L"Shadow"},
    {L"Lights", CStyleDlg::kTabLights, 0, L"Lights"},
    {L"Style", CStyleDlg::kTabStyle, 0, L"Lib1"},
    {L"Global Paint Style", CStyleDlg::kTabPaintStyle, 1, L"Presets"},
    {L"Arrows", CStyleDlg::kTabArrows, 2, L"Arrows"},
    {L"Objects", CStyleDlg::kTabObjects, 2, L"User"},
    {L"Animations", CStyleDlg::kTabAnimations, 2, L"Anim"},
};

// Null for an id outside the table. Callers that have passed IsObjectTab use the result unchecked,
// so the ids 7 to 9 must keep their rows.
const TabRow* FindTab(int tabId)
{
    for (const TabRow& row : kTabs)
        if (row.id == tabId)
            return &row;
    return nullptr;
}

// The range test relies on Arrows, Objects and Animations having consecutive ids (7, 8, 9); a new
// id put between them would count as an object tab.
bool IsObjectTab(int tabId)
{
    return tabId >= CStyleDlg::kTabArrows && tabId <= CStyleDlg::kTabAnimations;
}

} // namespace

CStyleDlg::CStyleDlg() = default;

CStyleDlg::~CStyleDlg()
{
    // An object that is not the registered one must leave the pointer alone, or GetInstance would
    // lose the palette that is still up.
    if (s_instance == this)
        s_instance = nullptr;
}

BOOL CStyleDlg::Create(CWnd* pParentWnd)
{
    return CDialog::Create(IDD, pParentWnd);
}

// Joins a numbered library folder and the tab's sub-folder: tab 3 gives folder 2 plus "\Shadow",
// tab 8 gives folder 3 plus "\User". The paint-style tab is answered first and does not use its
// table row.
CString CStyleDlg::GetTabFolder(int tabId)
{
    if (tabId == kTabPaintStyle)
        return CZelkoraApp::GetLibraryFolderName(8) + L"\\Presets";
    if (IsObjectTab(tabId))
        return CZelkoraApp::GetLibraryFolderName(3) + L"\\" + FindTab(tabId)->folder;
    // A tab the table does not know lists the whole styles.
    const TabRow* row = FindTab(tabId);
    return CZelkoraApp::GetLibraryFolderName(2) + L"\\" + (row != nullptr ? row->folder : L"Lib1");
}

BOOL CStyleDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    s_instance = this;
    m_tabBar.m_nStyle = CNewTabBar::styleStanding;
    m_tabBar.m_bMultiRow = TRUE;
    if (m_tabBar.Create(this, WS_CHILD | WS_VISIBLE, IDC_STYLE_TAB_BAR))
        m_tabBar.ShowWindow(SW_SHOW);
    if (m_objectLibrary.Create(this))
        m_objectLibrary.ShowWindow(SW_HIDE);
    // From here on the list has a window handle, which is what OnSize, Refresh and OnTabChanged
    // test before they touch it.
    m_list.SubclassDlgItem(IDC_STYLE_LIST, this);
    if (CWnd* tabs = GetDlgItem(IDC_STYLE_TABS))
        tabs->ShowWindow(SW_HIDE);
    for (const TabRow& row : kTabs)
        m_tabBar.AddTab(row.caption, static_cast<UINT>(row.id), static_cast<UINT>(row.group));
    const int tab = CZelkoraApp::GetSettingInt(L"Style", L"Tabsel", 0);
    m_tabBar.SetCurTabById(static_cast<UINT>(tab), FALSE);
    // The result is kept so that OnDestroy revokes just a registration that succeeded.
    if (!m_dropRegistered)
        m_dropRegistered = m_dropTarget.Register(this);
    CRect client;
    GetClientRect(&client);
    LayOut(client.Width(), client.Height());
    // Called directly so that the first page is shown and filled without waiting for a message
    // from the bar.
    OnTabChanged();
    ShowWindow(SW_SHOW);
    return TRUE;
}

void CStyleDlg::PostNcDestroy()
{
    if (s_instance == this)
        s_instance = nullptr;
    CDialog::PostNcDestroy();
}

void CStyleDlg::SelectTab(int tabId)
{
    // Without a bar window the id is just stored; GetFolderPath already follows it.
    if (m_tabBar.GetSafeHwnd() == nullptr) {
        m_currentTab = tabId;
        return;
    }
    m_tabBar.SetCurTabById(static_cast<UINT>(tabId), FALSE);
    OnTabChanged();
}

void CStyleDlg::OnTabChanged()
{
    const int tab = m_tabBar.GetCurTabId();
    // A negative id means the bar has no current tab; the previous one then stays in force.
    if (tab >= 0)
        m_currentTab = tab;
    // Both pages must exist, since showing one goes with hiding the other.
    if (m_list.GetSafeHwnd() == nullptr || m_objectLibrary.GetSafeHwnd() == nullptr)
        return;
    if (IsObjectTab(m_currentTab)) {
        m_list.ShowWindow(SW_HIDE);
        // The page takes the bare sub-folder name, such as "Arrows", not the full path that
        // GetTabFolder builds.
        m_objectLibrary.SetFolder(FindTab(m_currentTab)->folder);
        m_objectLibrary.ShowWindow(SW_SHOW);
        return;
    }
    m_list.ShowWindow(SW_SHOW);
    m_objectLibrary.ShowWindow(SW_HIDE);
    Refresh();
}

// Rows and m_paths describe the same items and have to be refilled together: painting and
// hit-testing turn a row and column into an index of m_paths. The rows come last because their
// number is computed from the finished array.
void CStyleDlg::Refresh()
{
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    m_list.ResetContent();
    m_list.m_paths.RemoveAll();
    const CString folder = GetFolderPath();
    if (m_currentTab == kTabPaintStyle) {
        CZelkoraApp::ListLibraryItems(folder, L"prs", m_list.m_paths);
        // "None" switches the paint style off: it leads the list.
        for (INT_PTR i = 1; i < m_list.m_paths.GetSize(); ++i) {
            // Compares the title without folder and extension, in either case. The search starts
            // at index 1, as a "None" at index 0 already leads.
            if (CStyleList::CaptionOf(m_list.m_paths[i]).CompareNoCase(L"None") == 0) {
                // A copy is needed, because RemoveAt drops the element before it is inserted again
                // at the front.
                const CString none = m_list.m_paths[i];
                m_list.m_paths.RemoveAt(i);
                m_list.m_paths.InsertAt(0, none);
                break;
            }
        }
        m_list.m_showCaptions = TRUE;
    } else {
        CZelkoraApp::ListLibraryItems(folder, L"sty", m_list.m_paths);
        m_list.m_showCaptions = FALSE;
    }
    m_list.AddRowsForPaths();
}

void CStyleDlg::RefreshAndSelectLast()
{
    Refresh();
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    m_list.SelectLastRow();
}

CString CStyleDlg::GetSelectedPath() const
{
    return m_list.GetPickedPath();
}

void CStyleDlg::LayOut(int cx, int cy)
{
    if (m_tabBar.GetSafeHwnd() == nullptr)
        return;
    m_tabBar.RecalcLayout(cx);
    // The height is asked for after RecalcLayout, since a multi-row bar can need more rows at a
    // smaller width.
    const int h = m_tabBar.GetNeededHeight();
    m_tabBar.MoveWindow(0, 0, cx, h);
    // Keeps the height from going negative: with cy 40 and a bar of 60 the pages get 0, not -20.
    const int below = cy - h > 0 ? cy - h : 0;
    if (m_list.GetSafeHwnd() != nullptr)
        m_list.MoveWindow(0, h, cx, below);
    if (m_objectLibrary.GetSafeHwnd() != nullptr)
        m_objectLibrary.MoveWindow(0, h, cx, below);
}

void CStyleDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the dialog is still being created, before the list is subclassed.
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    LayOut(cx, cy);
    // The order matters: LayOut gives the list its new width, UpdateColumns derives the columns
    // from it, and Refresh makes the rows to match. Seven items need 3 rows at 3 columns but 2
    // rows at 5.
    m_list.UpdateColumns();
    Refresh();
}

void CStyleDlg::OnSizing(UINT fwSide, LPRECT pRect)
{
    CDialog::OnSizing(fwSide, pRect);
    // The left and top edges stay put whichever edge is dragged: left 100 and right 200 become 100
    // and 278.
    if (pRect->right - pRect->left < kMinWidth)
        pRect->right = pRect->left + kMinWidth;
    if (pRect->bottom - pRect->top < kMinHeight)
        pRect->bottom = pRect->top + kMinHeight;
}

void CStyleDlg::OnDestroy()
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (::GetWindowPlacement(m_hWnd, &placement)) {
        // The normal position is the restored rectangle, so a minimized or maximized window does
        // not store its temporary size.
        const RECT& rect = placement.rcNormalPosition;
        CZelkoraApp::WriteSettingInt(L"Style", L"Top", rect.top);
        CZelkoraApp::WriteSettingInt(L"Style", L"Left", rect.left);
        CZelkoraApp::WriteSettingInt(L"Style", L"Width", rect.right - rect.left);
        CZelkoraApp::WriteSettingInt(L"Style", L"Height", rect.bottom - rect.top);
    }
    CZelkoraApp::WriteSettingInt(L"Style", L"Tabsel", m_currentTab);
    if (m_dropRegistered)
        m_dropTarget.Revoke();
    m_dropRegistered = FALSE;
    // The base call comes last, after the placement has been read and the drop target revoked
    // while the window still exists.
    CDialog::OnDestroy();
}

void CStyleDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The tab bar reports a tab with code 8.
    if (nSBCode == 8) {
        OnTabChanged();
        return;
    }
    CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CStyleDlg::OnTabControlChange(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    OnTabChanged();
    if (pResult != nullptr)
        *pResult = 0;
}

void CStyleDlg::OnListSelChange()
{
    const CString path = GetSelectedPath();
    // The cast gives null both for no target and for a view of another class, so one test covers
    // the two.
    auto* view = dynamic_cast<CZelkoraView*>(m_pTargetView);
    if (path.IsEmpty() || view == nullptr)
        return;
    // The list counts cells from 1 and the view is handed an index from 0: row 1, column 2 of 3
    // columns is number 6, passed as 5.
    view->ApplyLibraryStyle(path, m_currentTab, m_list.GetSelectedNumber() - 1);
}

void CStyleDlg::OnContextMenu(CWnd* /*pWnd*/, CPoint point)
{
    if (m_currentTab == kTabPaintStyle)
        return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_STYLE_MENU))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    // Windows sends -1, -1 when the menu is opened from the keyboard; it then opens 5 pixels
    // inside the window's corner.
    if (point.x == -1 && point.y == -1) {
        CRect window;
        GetWindowRect(&window);
        point = CPoint(window.left + 5, window.top + 5);
    }
    // The owner receives the menu's commands, so they go to the top-level window rather than to
    // this dialog, which stands in when there is no parent.
    CWnd* owner = GetTopLevelParent();
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, owner != nullptr ? owner : this);
}

BOOL CStyleDlg::PreTranslateMessage(MSG* pMsg)
{
    BOOL result = FALSE;
    // The view gets a key press first; the dialog's own handling, such as moving the focus, sees
    // just the keys the view did not take.
    if (pMsg->message == WM_KEYDOWN && ForwardShortcutToView(&result, pMsg, m_pTargetView))
        return result;
    return CDialog::PreTranslateMessage(pMsg);
}
