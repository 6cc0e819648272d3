/*
 * Shows a modal popup that lets the user pick a docking pane or an MDI child and then activates
 * the pick. DoModal creates the window, has Reposition build the items, the columns and the first
 * selection, and runs the loop. Keys and mouse reach WindowProc, which moves m_pSelected or ends
 * the loop with IDOK or IDCANCEL, and DoModal acts on the result. Layout, navigation and painting
 * share m_arrItems and m_arrColumns, so an item's index, row and column must agree with them. The
 * manager has to be set before DoModal.
 */
#include "toolkit/docking/CXTPDockingPaneWindowSelect.h"

#include <windowsx.h>

#include <algorithm>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDocTemplate.h"
#include "platform/classlib/CDocument.h"
#include "platform/classlib/CMDIFrameWnd.h"
#include "platform/classlib/CPaintDC.h"
#include "resources/Resource.h"
#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/docking/CXTPDockingPanePaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPResourceManager.h"

IMPLEMENT_DYNCREATE(CXTPDockingPaneWindowSelect, CMiniFrameWnd)

namespace {

constexpr int kColumnWidth = 163; // scaled horizontally
// Only listed windows count, so the sixteenth of them opens the next column.
constexpr int kMaxWindowsPerColumn = 15;

// IsChild accepts descendants at any depth, so a focused control inside a view counts. GetFocus
// gives null when the focus belongs to another thread.
BOOL IsFocusIn(HWND hWnd)
{
    HWND hFocus = ::GetFocus();
    return hFocus != nullptr && (hFocus == hWnd || ::IsChild(hWnd, hFocus));
}

// Looks only in the permanent handle map, so a window without a lasting C++ object gives null
// instead of a temporary wrapper.
CFrameWnd* FrameOf(HWND hWnd)
{
    return dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hWnd));
}

// Null for a window that is no frame or has no active document; the text methods then fall back or
// stay empty.
CDocument* ActiveDocumentOf(HWND hWnd)
{
    CFrameWnd* pFrame = FrameOf(hWnd);
    return pFrame != nullptr ? pFrame->GetActiveDocument() : nullptr;
}

} // namespace

CXTPDockingPaneWindowSelect::CXTPDockingPaneWindowSelect()
{
    m_hCursorHand = ::LoadCursorW(nullptr, IDC_HAND);
    // The toolkit's own hand cursor stands in when the system supplies none.
    if (m_hCursorHand == nullptr)
        m_hCursorHand = DAVGetResourceManager()->LoadCursor(XTP_IDC_HAND);
    m_hCursorArrow = ::LoadCursorW(nullptr, IDC_ARROW);

    m_strPanes = DAVGetResourceManager()->LoadString(XTP_IDS_DOCKINGPANE_SELECTWINDOW_PANES);
    m_strFiles = DAVGetResourceManager()->LoadString(XTP_IDS_DOCKINGPANE_SELECTWINDOW_FILES);

    // Only the weight changes between the two CreateFontIndirect calls, so both fonts share face
    // and size, and a row measured with the normal font also suits the bold titles.
    LOGFONT lf = {};
    CXTPDrawHelpers::GetIconLogFont(&lf);
    lf.lfWeight = FW_NORMAL;
    m_fntNormal.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fntBold.CreateFontIndirect(&lf);
}

CXTPDockingPaneWindowSelect::~CXTPDockingPaneWindowSelect()
{
    // DoModal destroys its own window; this covers one made through CreateSelectWindow alone. It
    // comes before RemoveItems because messages sent during destruction can still reach handlers
    // that use the items.
    if (m_hWnd != nullptr)
        DestroyWindow();
    RemoveItems();
}

// The array owns its items through raw pointers. m_pSelected points at one of them, so it must be
// cleared with them or it would dangle.
void CXTPDockingPaneWindowSelect::RemoveItems()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        delete m_arrItems[i];
    m_arrItems.RemoveAll();
    m_arrColumns.RemoveAll();
    m_pSelected = nullptr;
}

// An index out of range gives null, which SelectItem uses to clear the selection.
CXTPDockingPaneWindowSelect::CItem* CXTPDockingPaneWindowSelect::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetItemCount() ? m_arrItems[nIndex] : nullptr;
}

CXTPDockingPaneWindowSelect::CItem* CXTPDockingPaneWindowSelect::AddItem(int nType, int x, int y, int nRowHeight,
                                                                         int nColumn, int nRow)
{
    auto* pItem = new CItem;
    pItem->rc = CRect(x, y, x + DAVGetDpiHelper()->ScaleX(kColumnWidth), y + nRowHeight);
    // Taken before Add, so nIndex is the item's own position in m_arrItems. Selection and key
    // handling calculate with it.
    pItem->nIndex = GetItemCount();
    pItem->nColumn = nColumn;
    pItem->nRow = nRow;
    pItem->nType = nType;
    m_arrItems.Add(pItem);
    return pItem;
}

// Null tells Reposition that the site has no MDI area, and it then lists the site itself.
HWND CXTPDockingPaneWindowSelect::GetMDIClient() const
{
    CWnd* pSite = m_pManager != nullptr ? m_pManager->GetSite() : nullptr;
    if (pSite == nullptr)
        return nullptr;
    if (auto* pMDIFrame = dynamic_cast<CMDIFrameWnd*>(pSite))
        if (pMDIFrame->m_hWndMDIClient != nullptr)
            return pMDIFrame->m_hWndMDIClient;
    // Searches the site's direct children by class name, for a site that is no CMDIFrameWnd or has
    // no client recorded yet.
    return ::FindWindowExW(pSite->GetSafeHwnd(), nullptr, L"MDICLIENT", nullptr);
}

// ---------------------------------------------------------------------------
// Item texts.

CString CXTPDockingPaneWindowSelect::GetItemCaption(const CItem* pItem) const
{
    if (pItem == nullptr)
        return CString();
    if (pItem->nType == ItemPane)
        return pItem->pPane != nullptr ? pItem->pPane->GetTitle() : CString();
    // The document title is preferred because a frame's window text may carry more than the
    // document's name. Without a document the window text is used.
    if (CDocument* pDocument = ActiveDocumentOf(pItem->hWnd))
        return pDocument->GetTitle();
    CString str;
    CXTPDrawHelpers::GetWindowText(pItem->hWnd, str);
    return str;
}

// Gives the file type name from the document's template. Panes, and windows without a document or
// template, give an empty string, which leaves the second line of the detail box blank.
CString CXTPDockingPaneWindowSelect::GetItemDescription(const CItem* pItem) const
{
    CString str;
    if (pItem == nullptr || pItem->nType == ItemPane)
        return str;
    CDocument* pDocument = ActiveDocumentOf(pItem->hWnd);
    if (pDocument != nullptr && pDocument->GetDocTemplate() != nullptr)
        pDocument->GetDocTemplate()->GetDocString(str, CDocTemplate::regFileTypeName);
    return str;
}

// Empty for panes, for windows without a document and for a document that has not been given a
// path yet.
CString CXTPDockingPaneWindowSelect::GetItemPath(const CItem* pItem) const
{
    if (pItem == nullptr || pItem->nType == ItemPane)
        return CString();
    CDocument* pDocument = ActiveDocumentOf(pItem->hWnd);
    return pDocument != nullptr ? pDocument->GetPathName() : CString();
}

// ---------------------------------------------------------------------------
// Layout.

int CXTPDockingPaneWindowSelect::GetRowHeight(CDC* pDC) const
{
    // The row takes the larger of text height plus 4 and tab icon height plus 4. At 96 DPI, text
    // 13 high and an icon 16 high give max(17, 20) = 20. OnPaint calls this again and must get the
    // height that Reposition used.
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CFont* pOldFont = pDC->SelectObject(const_cast<CFont*>(&m_fntNormal));
    int nHeight = pDC->GetTextExtent(L" ", 1).cy + pDpi->ScaleY(4);
    // The DC belongs to the caller, so its font is put back at once.
    pDC->SelectObject(pOldFont);
    if (m_pManager != nullptr && m_pManager->GetPaintManager() != nullptr &&
        m_pManager->GetPaintManager()->GetTabPaintManager() != nullptr) {
        int nIcon = m_pManager->GetPaintManager()->GetTabPaintManager()->m_szIcon.cy + pDpi->ScaleX(4);
        nHeight = std::max(nHeight, nIcon);
    }
    return nHeight;
}

// Rebuilds everything from the manager's present state: items, columns, first selection, size and
// place. It returns FALSE before touching anything when the manager, site, window or pane list is
// missing.
BOOL CXTPDockingPaneWindowSelect::Reposition()
{
    if (m_pManager == nullptr || m_pManager->GetSite() == nullptr || m_hWnd == nullptr ||
        m_pManager->GetPaneList() == nullptr)
        return FALSE;
    CWnd* pSite = m_pManager->GetSite();
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    RemoveItems();

    int nRowHeight = 0;
    {
        CClientDC dc(this);
        nRowHeight = GetRowHeight(&dc);
    }
    // At 96 DPI the step is 163 + 12 = 175, so the columns start at x = 9, 184, 359 and so on.
    const int nColumnStep = pDpi->ScaleX(kColumnWidth) + pDpi->ScaleX(12);
    const int nRowStep = nRowHeight + pDpi->ScaleY(1);
    // Leaves one row for the titles; OnPaint ends its title area one unit above this.
    const int yTop = pDpi->ScaleY(13) + nRowHeight;
    // A negative key state means the key is down. Shift turns round the first step of the
    // selection below.
    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    const BOOL bClientShown = !m_pManager->IsClientHidden();

    int x = pDpi->ScaleX(9);
    int y = yTop;
    int nColumn = 0;
    int nRow = 0;
    int nColumnFirst = 0;
    // A column is recorded once, and only when it holds items.
    auto recordColumn = [&]() {
        if (GetItemCount() > nColumnFirst) {
            CColumn column;
            column.nFirst = nColumnFirst;
            column.nLast = GetItemCount() - 1;
            m_arrColumns.Add(column);
        }
        // The start moves on even when nothing was recorded, so calling this twice in a row adds
        // no empty column.
        nColumnFirst = GetItemCount();
    };
    // It is called only after a column that holds items, so an item's nColumn is also its column's
    // index in m_arrColumns. OnKeyDown relies on that.
    auto newColumn = [&]() {
        recordColumn();
        nColumn++;
        x += nColumnStep;
        y = yTop;
        nRow = 0;
    };
    auto addItem = [&](int nType) {
        CItem* pItem = AddItem(nType, x, y, nRowHeight, nColumn, nRow);
        y += nRowStep;
        nRow++;
        return pItem;
    };

    // Panes.
    CXTPDockingPaneInfoList* pList = m_pManager->GetPaneList();
    // Counts the whole list, including panes that the loop skips.
    const int nPaneListCount = static_cast<int>(pList->GetCount());
    CXTPDockingPane* pActivePane = m_pManager->GetActivePane();
    for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;) {
        CXTPDockingPane* pPane = pList->GetNext(pos).pPane;
        // Only bit 0 decides whether a pane is listed; other bits are ignored.
        if (pPane == nullptr || (pPane->GetEnabled() & 1) == 0)
            continue;
        // With the client hidden no windows follow, so the panes may spread over two columns. With
        // 7 in the list the break comes at nRow 4, since 8 > 7, giving 4 and 3. Testing nColumn
        // allows one break only.
        if (!bClientShown && nColumn == 0 && nRow * 2 > nPaneListCount)
            newColumn();
        CItem* pItem = addItem(ItemPane);
        pItem->pPane = pPane;
        if (pPane == pActivePane)
            m_pSelected = pItem;
    }
    m_nPaneItemCount = GetItemCount();
    // Mode 1 starts among the panes, one step from the active pane and wrapping round. With 5
    // panes, index 4 goes to (4 + 1) % 5 = 0, and with Shift index 0 goes to (0 + 4) % 5 = 4.
    // Without panes the mode drops to 0, so the window rules below choose.
    if (m_nMode == 1) {
        const int n = m_nPaneItemCount;
        if (n == 0)
            m_nMode = 0;
        else if (m_pSelected != nullptr)
            m_pSelected = m_arrItems[bShift ? (m_pSelected->nIndex + n - 1) % n : (m_pSelected->nIndex + 1) % n];
        else
            m_pSelected = m_arrItems[bShift ? n - 1 : 0];
    }
    if (m_nPaneItemCount > 0)
        recordColumn();

    // Windows.
    m_nFirstWindowItem = GetItemCount();
    if (m_nPaneItemCount > 0 && bClientShown)
        newColumn();
    if (bClientShown) {
        HWND hClient = GetMDIClient();
        HWND hActive =
            hClient != nullptr ? reinterpret_cast<HWND>(::SendMessageW(hClient, WM_MDIGETACTIVE, 0, 0)) : nullptr;
        if (hActive != nullptr) {
            int nWindows = 0;
            // The walk begins at the active child and goes down the z-order, so recently used
            // windows come first.
            for (HWND hWnd = hActive; hWnd != nullptr; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
                // Hidden and disabled children get no item and do not count towards the column
                // limit.
                if ((::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_VISIBLE) == 0 || !::IsWindowEnabled(hWnd))
                    continue;
                if (nWindows > 0 && nWindows % kMaxWindowsPerColumn == 0)
                    newColumn();
                CItem* pItem = addItem(ItemWindow);
                pItem->hWnd = hWnd;
                if (m_nMode == 0 && hWnd == hActive)
                    m_pSelected = pItem;
                nWindows++;
            }
        } else if (hClient == nullptr) {
            CItem* pItem = addItem(ItemFrame);
            pItem->hWnd = pSite->GetSafeHwnd();
            if (m_pSelected == nullptr)
                m_pSelected = pItem;
            // Moves the start of the windows past the frame item, so it does not count as a window
            // in the mode 0 step below.
            m_nFirstWindowItem = GetItemCount();
        }
        recordColumn();
    }
    const int nCount = GetItemCount();
    // Mode 0 goes straight to the window below the active one, or to the last with Shift. With 3
    // panes and 4 windows the first window is item 3, so item 4 or item 6 is selected. A single
    // window keeps the selection made in the loop.
    if (m_nMode == 0 && nCount - m_nFirstWindowItem >= 2)
        m_pSelected = m_arrItems[bShift ? nCount - 1 : m_nFirstWindowItem + 1];

    // Size and place.
    int nMostRows = 0;
    for (INT_PTR i = 0; i < m_arrColumns.GetSize(); i++)
        nMostRows = std::max(nMostRows, m_arrColumns[i].nLast - m_arrColumns[i].nFirst + 1);
    // Never narrower than two columns, which leaves room for both titles and the detail box. At 96
    // DPI two columns give 175 * 2 + 4 = 354.
    const int nColumns = std::max(2, GetColumnCount());
    const int cx = nColumnStep * nColumns + pDpi->ScaleX(4);
    // Title row, longest column, 110 for the detail box and 13 above. With rows 20 high and 5
    // items this is 20 + 5 * 21 + 110 + 13 = 248 at 96 DPI.
    const int cy = nRowHeight + nMostRows * nRowStep + pDpi->ScaleY(110) + pDpi->ScaleY(13);
    CRect rcSite;
    pSite->GetWindowRect(&rcSite);
    const int xLeft = rcSite.left + (rcSite.Width() - cx) / 2;
    const int yTopWnd = rcSite.top + (rcSite.Height() - cy) / 2;
    SetWindowPos(&wndTopMost, xLeft, yTopWnd, cx, cy, SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
    Invalidate(FALSE);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Selection and keys.

CXTPDockingPaneWindowSelect::CItem* CXTPDockingPaneWindowSelect::HitTest(CPoint point) const
{
    // The gaps between rows and columns belong to no item, so a point there gives null.
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        if (m_arrItems[i]->rc.PtInRect(point))
            return m_arrItems[i];
    return nullptr;
}

// An index out of range clears the selection. Choosing the selected item again returns early and
// saves a repaint.
void CXTPDockingPaneWindowSelect::SelectItem(int nIndex)
{
    CItem* pItem = GetItem(nIndex);
    if (pItem == m_pSelected)
        return;
    m_pSelected = pItem;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CXTPDockingPaneWindowSelect::OnKeyDown(UINT nChar)
{
    CXTPDrawHelpers::KeyToLayout(this, nChar);
    const int n = GetItemCount();
    const int nPanes = m_nPaneItemCount;
    const int nFirstWindow = m_nFirstWindowItem;
    const int nSel = m_pSelected != nullptr ? m_pSelected->nIndex : -1;

    switch (nChar) {
    // Shift only reverses Tab. Without this case it would reach the default branch and activate
    // the selection.
    case VK_SHIFT:
        return;
    case VK_TAB:
        if (n == 0)
            return;
        // Tab stays within its group. With 3 panes and 4 windows, item 2 goes back to 0 and item 6
        // back to 3. When no window follows the panes, the end wraps to item 0.
        if (::GetKeyState(VK_SHIFT) >= 0) {
            if (nSel < 0)
                SelectItem(0);
            else if (nSel == nPanes - 1)
                SelectItem(0);
            else if (nSel == n - 1)
                SelectItem(nFirstWindow < n ? nFirstWindow : 0);
            else
                SelectItem(nSel + 1);
        } else {
            // The same groups backwards: item 0 goes to 2 and item 3 goes to 6.
            if (nSel < 0)
                SelectItem(n - 1);
            else if (nPanes > 0 && nSel == 0)
                SelectItem(nPanes - 1);
            else if (nSel == nFirstWindow || nSel == 0)
                SelectItem(n - 1);
            else
                SelectItem(nSel - 1);
        }
        return;
    // Up and Down run through the whole list, crossing between panes and windows, and wrap at both
    // ends.
    case VK_UP:
        if (n > 0)
            SelectItem(nSel <= 0 ? n - 1 : nSel - 1);
        return;
    case VK_DOWN:
        if (n > 0)
            SelectItem(nSel < 0 || nSel >= n - 1 ? 0 : nSel + 1);
        return;
    case VK_LEFT:
    case VK_RIGHT: {
        const int nColumns = GetColumnCount();
        if (nColumns < 2 || m_pSelected == nullptr)
            return;
        // Left is written as a step of nColumns - 1 to keep the remainder from going negative.
        // With 3 columns, column 0 goes to (0 + 2) % 3 = 2.
        const int nStep = nChar == VK_RIGHT ? 1 : nColumns - 1;
        const CColumn& column = m_arrColumns[(m_pSelected->nColumn + nStep) % nColumns];
        // Keeps the row, or takes the last item of a shorter column. Row 6 in a column of items 10
        // to 12 gives min(16, 12) = 12.
        SelectItem(std::min(column.nFirst + m_pSelected->nRow, column.nLast));
        return;
    }
    default:
        if (ContinueModal())
            EndModalLoop(IDOK);
        return;
    }
}

// ---------------------------------------------------------------------------
// Running.

BOOL CXTPDockingPaneWindowSelect::CreateSelectWindow()
{
    if (m_pManager == nullptr || m_pManager->GetSite() == nullptr || m_pManager->GetSite()->GetSafeHwnd() == nullptr)
        return FALSE;
    CWnd* pSite = m_pManager->GetSite();
    // The switcher is mirrored when its site is, and then does without the save-bits and own-DC
    // class styles.
    const BOOL bRTL = (pSite->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // Every system this runs on is Windows XP or later.
    const UINT nClassStyle = bRTL ? CS_DROPSHADOW : CS_DROPSHADOW | CS_SAVEBITS | CS_OWNDC;
    LPCTSTR lpszClass = AfxRegisterWndClass(nClassStyle, m_hCursorArrow);
    // Created empty and hidden; Reposition gives it size and place and shows it. The site becomes
    // its owner.
    return CMiniFrameWnd::CreateEx(WS_EX_TOOLWINDOW | (bRTL ? WS_EX_LAYOUTRTL : 0), lpszClass, L"",
                                   WS_POPUP | MFS_SYNCACTIVE, CRect(0, 0, 0, 0), pSite);
}

// TRUE means that the switcher ran, whether the user accepted or cancelled. FALSE means that no
// loop was started.
BOOL CXTPDockingPaneWindowSelect::DoModal()
{
    if (!CreateSelectWindow())
        return FALSE;
    if (!Reposition()) {
        DestroyWindow();
        return FALSE;
    }
    CWnd* pSite = m_pManager->GetSite();
    // Remembered before the focus moves, so a cancel can give it back. The capture taken next
    // brings clicks outside the window here, where they cancel.
    HWND hwndFocus = ::GetFocus();
    ::SetFocus(m_hWnd);
    ::SetCapture(m_hWnd);
    // Records whether this call disabled the site, so that a site already disabled by someone else
    // stays so.
    BOOL bDisabledSite = FALSE;
    if (pSite->IsWindowEnabled()) {
        pSite->EnableWindow(FALSE);
        bDisabledSite = TRUE;
    }

    const int nResult = RunModalLoop(MLF_SHOWONIDLE);

    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    // The site is enabled before it is activated and before the popup is destroyed. While disabled
    // it could not take the activation, which might then go to another application.
    if (bDisabledSite)
        pSite->EnableWindow(TRUE);
    if (::GetActiveWindow() == m_hWnd)
        pSite->SetActiveWindow();

    // The items outlive the loop, so m_pSelected is still valid here. After a cancel, or with
    // nothing selected, the old focus is restored instead.
    if (nResult == IDOK && m_pSelected != nullptr) {
        if (m_pSelected->nType == ItemPane) {
            m_pManager->ShowPane(m_pSelected->pPane, TRUE);
        } else if (m_pSelected->nType == ItemWindow && ::IsWindow(m_pSelected->hWnd)) {
            // The IsWindow test above covers a child that was closed while the loop ran. The focus
            // is set afterwards only if activation did not already put it inside the child, so a
            // control that took it keeps it.
            if (HWND hClient = GetMDIClient())
                ::SendMessageW(hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_pSelected->hWnd), 0);
            if (!IsFocusIn(m_pSelected->hWnd))
                ::SetFocus(m_pSelected->hWnd);
        }
    } else if (hwndFocus != nullptr && ::IsWindow(hwndFocus)) {
        ::SetFocus(hwndFocus);
    }
    DestroyWindow();
    return TRUE;
}

// ---------------------------------------------------------------------------
// Messages.

LRESULT CXTPDockingPaneWindowSelect::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    // OnPaint covers the whole client area, so erasing first would only flicker.
    case WM_ERASEBKGND:
        return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_KEYUP:
        // Releasing Ctrl activates the selection.
        if (::GetKeyState(VK_CONTROL) >= 0 && ContinueModal())
            EndModalLoop(IDOK);
        return 0;
    case WM_LBUTTONDOWN: {
        CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        CRect rcClient;
        GetClientRect(&rcClient);
        // The capture also delivers points outside the window, with negative coordinates to the
        // left or above. The signed GET_X_LPARAM and GET_Y_LPARAM keep them correct.
        if (!rcClient.PtInRect(pt)) {
            if (ContinueModal())
                EndModalLoop(IDCANCEL);
        } else if (CItem* pItem = HitTest(pt)) {
            SelectItem(pItem->nIndex);
        }
        return 0;
    }
    // Pressing only selects; releasing over an item accepts it. A release over a gap leaves the
    // switcher open.
    case WM_LBUTTONUP: {
        CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (CItem* pItem = HitTest(pt)) {
            SelectItem(pItem->nIndex);
            if (ContinueModal())
                EndModalLoop(IDOK);
        }
        return 0;
    }
    // Windows sends no WM_SETCURSOR while the mouse is captured, so the cursor is set here.
    case WM_MOUSEMOVE: {
        CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        ::SetCursor(HitTest(pt) != nullptr ? m_hCursorHand : m_hCursorArrow);
        return 0;
    }
    case WM_KILLFOCUS:
    case WM_CAPTURECHANGED:
        // Losing the focus or the capture cancels, except when the capture merely passes to this
        // same window. Once the loop has ended ContinueModal is false, so the release of the
        // capture in DoModal has no effect here.
        if (ContinueModal() && !(message == WM_CAPTURECHANGED && reinterpret_cast<HWND>(lParam) == m_hWnd))
            EndModalLoop(IDCANCEL);
        break;
    default:
        break;
    }
    return CMiniFrameWnd::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// Painting.

void CXTPDockingPaneWindowSelect::OnPaint()
{
    CPaintDC paintDC(this);
    CXTPBufferDC dc(paintDC);
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CXTPColorManager* pColors = DAVGetColorManager();
    CRect rcClient;
    GetClientRect(&rcClient);

    dc.FillSolidRect(rcClient, ::GetSysColor(COLOR_BTNFACE));
    dc.Draw3dRect(rcClient, pColors->GetColor(32), pColors->GetColor(32));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(pColors->GetColor(COLOR_BTNTEXT));

    const int nRowHeight = GetRowHeight(&dc);
    const int nTitleBottom = nRowHeight + pDpi->ScaleY(12);
    const UINT nTitleFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    CFont* pOldFont = dc.SelectObject(&m_fntBold);
    if (m_nPaneItemCount == 0) {
        CRect rc(pDpi->ScaleX(9), 0, pDpi->ScaleX(2 * kColumnWidth + 9), nTitleBottom);
        dc.DrawText(m_strFiles, rc, nTitleFormat);
    } else {
        CRect rc(pDpi->ScaleX(9), 0, pDpi->ScaleX(kColumnWidth + 9), nTitleBottom);
        dc.DrawText(m_strPanes, rc, nTitleFormat);
        // While the client area is shown the panes fill a single column, so the files title stands
        // over the second one.
        if (!m_pManager->IsClientHidden()) {
            CRect rcFiles(pDpi->ScaleX(kColumnWidth + 13 + 9), 0, pDpi->ScaleX(2 * kColumnWidth + 13 + 9),
                          nTitleBottom);
            dc.DrawText(m_strFiles, rcFiles, nTitleFormat);
        }
    }

    dc.SelectObject(&m_fntNormal);
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        DrawItem(&dc, m_arrItems[i]);

    // Lies in the 110-unit band that Reposition kept free at the bottom, from 100 to 10 units
    // above the edge.
    CRect rcBox(rcClient.left + pDpi->ScaleX(11), rcClient.bottom - pDpi->ScaleY(100),
                rcClient.right - pDpi->ScaleX(11), rcClient.bottom - pDpi->ScaleY(10));
    dc.Draw3dRect(rcBox, pColors->GetColor(32), pColors->GetColor(32));
    if (m_pSelected != nullptr) {
        CRect rcText = rcBox;
        rcText.DeflateRect(pDpi->ScaleX(15), pDpi->ScaleY(13));
        // Caption, description and path get a third each. At 96 DPI the box is 90 high, less 13 at
        // top and bottom leaves 64, so a line gets 21.
        const int nThird = rcText.Height() / 3;
        CRect rcRow(rcText.left, rcText.top, rcText.right, rcText.top + nThird);
        const UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
        dc.SelectObject(&m_fntBold);
        dc.DrawText(GetItemCaption(m_pSelected), rcRow, nFormat | DT_END_ELLIPSIS);
        rcRow.OffsetRect(0, nThird);
        dc.SelectObject(&m_fntNormal);
        dc.DrawText(GetItemDescription(m_pSelected), rcRow, nFormat | DT_END_ELLIPSIS);
        rcRow.OffsetRect(0, nThird);
        // DT_PATH_ELLIPSIS shortens the middle of the path, so the file name at its end stays
        // readable where possible.
        dc.DrawText(GetItemPath(m_pSelected), rcRow, nFormat | DT_PATH_ELLIPSIS);
    }
    dc.SelectObject(pOldFont);
}

void CXTPDockingPaneWindowSelect::DrawItem(CDC* pDC, const CItem* pItem)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CXTPColorManager* pColors = DAVGetColorManager();
    CRect rc = pItem->rc;
    if (pItem == m_pSelected) {
        pDC->FillSolidRect(rc, pColors->GetColor(31));
        pDC->Draw3dRect(rc, pColors->GetColor(32), pColors->GetColor(32));
    }

    // Used when there is no tab paint manager to give the icon size.
    CSize szIcon(16, 16);
    if (m_pManager->GetPaintManager() != nullptr && m_pManager->GetPaintManager()->GetTabPaintManager() != nullptr)
        szIcon = m_pManager->GetPaintManager()->GetTabPaintManager()->m_szIcon;
    const int xIcon = rc.left + (pItem->nType == ItemPane ? 2 : pDpi->ScaleX(2));
    const int yIcon = rc.top + (rc.Height() - szIcon.cy) / 2;
    HICON hIcon = nullptr;
    if (pItem->nType == ItemPane) {
        hIcon = pItem->pPane != nullptr ? pItem->pPane->GetIcon(szIcon.cx) : nullptr;
    } else if (pItem->hWnd != nullptr) {
        // Tries the window's small icon, its large one, then the class's small one. The handles
        // stay the property of the window or class and must not be destroyed here.
        hIcon = reinterpret_cast<HICON>(::SendMessageW(pItem->hWnd, WM_GETICON, ICON_SMALL, 0));
        if (hIcon == nullptr)
            hIcon = reinterpret_cast<HICON>(::SendMessageW(pItem->hWnd, WM_GETICON, ICON_BIG, 0));
        if (hIcon == nullptr)
            hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(pItem->hWnd, GCLP_HICONSM));
    }
    // A right-to-left window's DC mirrors the icon by itself.
    if (hIcon != nullptr)
        ::DrawIconEx(pDC->m_hDC, xIcon, yIcon, hIcon, szIcon.cx, szIcon.cy, 0, nullptr, DI_NORMAL);

    // The text is indented even without an icon, so captions in a column line up.
    CRect rcText(xIcon + szIcon.cx + pDpi->ScaleX(5), rc.top, rc.right, rc.bottom);
    pDC->DrawText(GetItemCaption(pItem), rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}
