/*
 * Hosts a list box view in a window of its own and stacks the other panels around it: the toolbar
 * on top, then the view, the verbs and the help text at the bottom. The panel heights live in the
 * paint manager, and layout, hit testing and splitter dragging work from the same figures, so
 * their arithmetic must stay in step. The view object is made on demand and may exist without a
 * window, which is why window handles are tested throughout. Keyboard focus travels through
 * numbered stops that MoveFocus walks and TryFocusStop tries, and events reach the owner as one
 * notification message with a code.
 */
#include "toolkit/propertygrid/CXTPPropertyGrid.h"

#include <algorithm>

#include "platform/classlib/CException.h"
#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CPaintDC.h"
#include "resources/Resource.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/markup/DAVMarkup.h"
#include "toolkit/propertygrid/CXTPPropertyGridCoolTheme.h"
#include "toolkit/propertygrid/CXTPPropertyGridDelphiTheme.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceButton.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceButtons.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceEdit.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceList.h"
#include "toolkit/propertygrid/CXTPPropertyGridItem.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemMetrics.h"
#include "toolkit/propertygrid/CXTPPropertyGridItems.h"
#include "toolkit/propertygrid/CXTPPropertyGridNativeXPTheme.h"
#include "toolkit/propertygrid/CXTPPropertyGridOffice2003Theme.h"
#include "toolkit/propertygrid/CXTPPropertyGridOffice2007Theme.h"
#include "toolkit/propertygrid/CXTPPropertyGridOffice2013Theme.h"
#include "toolkit/propertygrid/CXTPPropertyGridOfficeXPTheme.h"
#include "toolkit/propertygrid/CXTPPropertyGridPaintManager.h"
#include "toolkit/propertygrid/CXTPPropertyGridSimpleTheme.h"
#include "toolkit/propertygrid/CXTPPropertyGridVerb.h"
#include "toolkit/propertygrid/CXTPPropertyGridVerbs.h"
#include "toolkit/propertygrid/CXTPPropertyGridView.h"
#include "toolkit/propertygrid/CXTPPropertyGridVisualStudio2005Theme.h"
#include "toolkit/propertygrid/CXTPPropertyGridVisualStudio2010Theme.h"
#include "toolkit/propertygrid/CXTPPropertyGridVisualStudio2012Theme.h"
#include "toolkit/propertygrid/CXTPPropertyGridVisualStudio2015Theme.h"
#include "toolkit/propertygrid/GridDpi.h"

IMPLEMENT_DYNAMIC(CXTPPropertyGrid, CWnd)

BEGIN_MESSAGE_MAP(CXTPPropertyGrid, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_SYSCOLORCHANGE()
    ON_COMMAND(XTP_IDC_SORT_CATEGORIZED, OnSortCategorized)
    ON_COMMAND(XTP_IDC_SORT_ALPHABETIC, OnSortAlphabetical)
    ON_NOTIFY_EX_RANGE(TTN_GETDISPINFOA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_GETDISPINFOW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

namespace {

constexpr LPCWSTR kGridClassName = L"DAVPropertyGrid";
// Used unscaled by RecalcLayout for both the toolbar's height and the top of the view.
constexpr int kToolBarHeight = 25;

using GridDpi::sy;

BOOL IsShiftDown()
{
    return ::GetKeyState(VK_SHIFT) < 0;
}

} // namespace

// Creates the helpers the grid owns. The destructor gives up the shared ones with InternalRelease
// and deletes the in-place edit and list directly.
CXTPPropertyGrid::CXTPPropertyGrid()
    : m_pPaintManager(new CXTPPropertyGridPaintManager(this)), m_pImageManager(new CXTPImageManager),
      m_pToolTipContext(new CXTPToolTipContext), m_pInplaceEdit(new CXTPPropertyGridInplaceEdit),
      m_pInplaceList(new CXTPPropertyGridInplaceList), m_pVerbs(new CXTPPropertyGridVerbs(this))
{
    CXTPDrawHelpers::RegisterWndClass(CXTPDrawHelpers::GetResourceInstance(), kGridClassName, CS_DBLCLKS);
    m_wndToolBar.m_pGrid = this;
    m_hCursorSplit = DAVGetResourceManager()->LoadCursor(XTP_IDC_VSPLITBAR);
    // The system hand cursor is preferred; the one from the resources is loaded only if that
    // fails.
    m_hCursorHand = ::LoadCursorW(nullptr, IDC_HAND);
    if (m_hCursorHand == nullptr)
        m_hCursorHand = DAVGetResourceManager()->LoadCursor(XTP_IDC_HAND);

    m_pPaintManager->RefreshMetrics();
    LOGFONTW lf = {};
    CXTPDrawHelpers::GetIconLogFont(&lf);
    CXTPPropertyGridItemMetrics* pMetrics = m_pPaintManager->GetItemMetrics();
    // One font description is altered step by step for three fonts, so order matters: the weight
    // has to go back to normal before the underlined font, or it would be bold too. The fonts sit
    // in the item metrics, which SetCustomPaintManager passes on, so they are created only here.
    lf.lfWeight = FW_NORMAL;
    pMetrics->m_xtpFontNormal.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    pMetrics->m_xtpFontBold.CreateFontIndirect(&lf);
    lf.lfWeight = FW_NORMAL;
    lf.lfUnderline = TRUE;
    pMetrics->m_xtpFontUnderline.CreateFontIndirect(&lf);
}

CXTPPropertyGrid::~CXTPPropertyGrid()
{
    // The pointer is cleared because destroying the windows below can still send messages here,
    // and handlers such as OnSetFocus and RecalcLayout test it. For the same reason the paint
    // manager is released only after the window is gone.
    delete m_pView;
    m_pView = nullptr;
    if (m_wndToolBar.GetSafeHwnd() != nullptr)
        m_wndToolBar.DestroyWindow();
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    m_pVerbs->InternalRelease();
    m_pImageManager->InternalRelease();
    delete m_pInplaceEdit;
    delete m_pInplaceList;
    m_pPaintManager->InternalRelease();
    m_pToolTipContext->InternalRelease();
    DAVMarkupReleaseContext(&m_pMarkupContext);
}

// The result must come from new: GetView stores it and the destructor deletes it.
CXTPPropertyGridView* CXTPPropertyGrid::MakeView()
{
    return new CXTPPropertyGridView;
}

// Creates the view object on first use but no window for it. This lets categories be added before
// the grid itself is created.
CXTPPropertyGridView* CXTPPropertyGrid::GetView()
{
    if (m_pView == nullptr) {
        m_pView = MakeView();
        m_pView->m_pGrid = this;
    }
    return m_pView;
}

CXTPImageManager* CXTPPropertyGrid::GetImageStore() const
{
    return m_pImageManager != nullptr ? m_pImageManager : DAVGetImageManager();
}

// Runs only when the window is created through CreateEx, not when an existing control is
// subclassed. Clearing the flag tells PreSubclassWindow that CreateGrid will make the view.
BOOL CXTPPropertyGrid::PreCreateWindow(CREATESTRUCT& cs)
{
    m_bPreSubclassInit = FALSE;
    return CWnd::PreCreateWindow(cs);
}

void CXTPPropertyGrid::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // Past this point an existing window is being attached, for example from a dialog template.
    // CreateGrid does not run then, so the view is created here.
    if (!m_bPreSubclassInit)
        return;
    ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    CreateViewWindow(0);
    RefreshLayout();
}

// The window is created hidden, given its view and laid out, and only then shown, so it does not
// appear half built.
BOOL CXTPPropertyGrid::CreateGrid(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwListStyle)
{
    if (!CreateEx(0, kGridClassName, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_GROUP | WS_TABSTOP,
                  rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                  pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return FALSE;
    if (!CreateViewWindow(dwListStyle))
        return FALSE;
    RecalcLayout(rect.right - rect.left, rect.bottom - rect.top);
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_SHOWWINDOW | SWP_NOZORDER);
    return TRUE;
}

// Creates the list box window for the view object. With style 0 the row height mode comes from the
// grid's flag; with an explicit style the flag is taken from the style instead. Multiple selection
// is added if its flag is set, and then read back, so either source can switch it on.
BOOL CXTPPropertyGrid::CreateViewWindow(DWORD dwListStyle)
{
    if (dwListStyle == 0)
        dwListStyle = LBS_NOINTEGRALHEIGHT | (m_bVariableItemsHeight ? LBS_OWNERDRAWVARIABLE : LBS_OWNERDRAWFIXED);
    if (m_bMultiSelect)
        dwListStyle |= LBS_EXTENDEDSEL | LBS_MULTIPLESEL;
    m_bVariableItemsHeight = (dwListStyle & LBS_OWNERDRAWVARIABLE) != 0;
    m_bMultiSelect = (dwListStyle & LBS_MULTIPLESEL) != 0;
    CXTPPropertyGridView* pView = GetView();
    const DWORD dwStyle =
        dwListStyle | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY;
    // The size is zero because RecalcLayout places the view afterwards; callers have to run a
    // layout.
    if (!pView->CreateEx(0, L"LISTBOX", nullptr, dwStyle, 0, 0, 0, 0, m_hWnd, nullptr))
        return FALSE;
    pView->ClearRows();
    RefreshMetrics();
    return TRUE;
}

CXTPPropertyGridItem* CXTPPropertyGrid::AddCategory(LPCTSTR lpszCaption, CXTPPropertyGridItem* pCategory)
{
    return GetView()->AppendCategory(lpszCaption, pCategory);
}

// Gives null when there is no view yet rather than creating one, unlike AddCategory.
CXTPPropertyGridItem* CXTPPropertyGrid::FindItemByCaption(LPCTSTR lpszCaption) const
{
    return m_pView != nullptr ? m_pView->GetCategories()->FindItemByCaption(lpszCaption) : nullptr;
}

CXTPPropertyGridItem* CXTPPropertyGrid::GetCurrentItem() const
{
    return m_pView != nullptr ? m_pView->GetSelectedItem() : nullptr;
}

CXTPPropertyGridVerb* CXTPPropertyGrid::AddVerb(LPCTSTR lpszCaption, UINT nId)
{
    CXTPPropertyGridVerb* pVerb = m_pVerbs->Add(lpszCaption, nId);
    // The first verb makes its panel appear, which takes room from the view.
    RefreshLayout();
    return pVerb;
}

// A number outside 0 to 13 leaves the current paint manager in place. Numbers 10 and 11 use the
// same class and differ only in the flag passed.
void CXTPPropertyGrid::SetPaintTheme(int nTheme)
{
    CXTPPropertyGridPaintManager* pPaintManager = nullptr;
    switch (nTheme) {
    case 0:
        pPaintManager = new CXTPPropertyGridPaintManager(this);
        break;
    case 1:
        pPaintManager = new CXTPPropertyGridNativeXPTheme(this);
        break;
    case 2:
        pPaintManager = new CXTPPropertyGridOffice2003Theme(this);
        break;
    case 3:
        pPaintManager = new CXTPPropertyGridCoolTheme(this);
        break;
    case 4:
        pPaintManager = new CXTPPropertyGridSimpleTheme(this);
        break;
    case 5:
        pPaintManager = new CXTPPropertyGridDelphiTheme(this);
        break;
    case 6:
        pPaintManager = new CXTPPropertyGridVisualStudio2005Theme(this);
        break;
    case 7:
        pPaintManager = new CXTPPropertyGridOfficeXPTheme(this);
        break;
    case 8:
        pPaintManager = new CXTPPropertyGridOffice2007Theme(this);
        break;
    case 9:
        pPaintManager = new CXTPPropertyGridVisualStudio2010Theme(this);
        break;
    case 10:
        pPaintManager = new CXTPPropertyGridVisualStudio2012Theme(this, TRUE);
        break;
    case 11:
        pPaintManager = new CXTPPropertyGridVisualStudio2012Theme(this, FALSE);
        break;
    case 12:
        pPaintManager = new CXTPPropertyGridOffice2013Theme(this);
        break;
    case 13:
        pPaintManager = new CXTPPropertyGridVisualStudio2015Theme(this);
        break;
    default:
        break;
    }
    if (pPaintManager != nullptr)
        SetCustomPaintManager(pPaintManager);
    m_nTheme = nTheme;
}

// Takes over the caller's reference and releases the old manager. Null or the current manager is
// ignored; releasing the current one and then using it again would leave a dead pointer.
void CXTPPropertyGrid::SetCustomPaintManager(CXTPPropertyGridPaintManager* pPaintManager)
{
    if (pPaintManager == nullptr || pPaintManager == m_pPaintManager)
        return;
    // The metrics, with the fonts made in the constructor, move to the new manager before the old
    // one is released.
    pPaintManager->SetItemMetrics(m_pPaintManager->DetachItemMetrics());
    m_pPaintManager->InternalRelease();
    m_pPaintManager = pPaintManager;
    m_pPaintManager->RefreshMetrics();
    RefreshLayout();
    // Nothing is moved or resized; SWP_FRAMECHANGED makes Windows recalculate the frame for the
    // new theme.
    if (GetSafeHwnd() != nullptr)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Drops custom colours before reading the metrics anew. OnSysColorChange calls the paint manager
// directly and so does not clear them.
void CXTPPropertyGrid::RefreshMetrics()
{
    m_pPaintManager->GetItemMetrics()->ClearCustomColors();
    m_pPaintManager->RefreshMetrics();
    RedrawGrid();
}

void CXTPPropertyGrid::SetVariableRowHeights(BOOL bVariable)
{
    // Reduced to TRUE or FALSE because it is compared with the stored flag: a value of 2 would
    // otherwise look like a change from TRUE.
    bVariable = bVariable ? TRUE : FALSE;
    if (m_bVariableItemsHeight == bVariable)
        return;
    m_bVariableItemsHeight = bVariable;
    if (m_pView == nullptr || m_pView->GetSafeHwnd() == nullptr)
        return;
    m_pView->ClearRows();
    // A list box cannot switch between fixed and variable owner drawing once created, so its
    // window is replaced while the view object stays. The flag is set earlier because
    // CreateViewWindow(0) picks the style from it.
    m_pView->DestroyWindow();
    CreateViewWindow(0);
    m_pView->RebuildAndRedraw();
    RefreshLayout();
}

void CXTPPropertyGrid::ShowHelpPanel(BOOL bShow)
{
    m_bHelpVisible = bShow;
    RefreshLayout();
}

void CXTPPropertyGrid::ShowToolBar(BOOL bShow)
{
    m_bToolBarVisible = bShow;
    // The toolbar is built the first time it is shown. Before the grid has a window, only the flag
    // is recorded.
    if (bShow && m_wndToolBar.GetSafeHwnd() == nullptr && GetSafeHwnd() != nullptr)
        BuildSortToolBar();
    if (m_wndToolBar.GetSafeHwnd() != nullptr) {
        m_wndToolBar.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
        // Brings the checked state of the buttons into line with the order in use; this also sends
        // the owner the sort notification.
        if (bShow)
            OnSortOrderChanged();
    }
    RefreshLayout();
}

void CXTPPropertyGrid::BuildSortToolBar()
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (m_wndToolBar.GetSafeHwnd() == nullptr &&
        !m_wndToolBar.CreateEx(this, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT, 0x50802000, CRect(0, 0, 0, 0), 0xE800))
        return;
    DAVGetResourceManager()->LoadToolBar(&m_wndToolBar, XTP_IDR_TBAR_PROPGRID);
}

void CXTPPropertyGrid::RedrawGrid()
{
    if (GetSafeHwnd() != nullptr)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CXTPPropertyGrid::RefreshLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rc;
    GetClientRect(&rc);
    RecalcLayout(rc.Width(), rc.Height());
}

void CXTPPropertyGrid::SetSortOrder(int nOrder)
{
    GetView()->RebuildRows(nOrder, FALSE, TRUE);
}

void CXTPPropertyGrid::RecalcLayout(int cx, int cy)
{
    if (GetSafeHwnd() == nullptr || (m_pView != nullptr && m_pView->IsUpdateLocked()))
        return;
    // The height kept for toolbar and view together while the help panel is fitted in.
    const int nMinimum = sy(20) + (m_bToolBarVisible ? kToolBarHeight : 0);
    const int nSplitter = m_pPaintManager->m_nSplitterHeight;
    if (m_bHelpVisible) {
        int& nHelp = m_pPaintManager->m_nHelpHeight;
        // Shrinks the help panel when too little is left for the view. With nMinimum 45, splitter
        // 3, help 100 and cy 120, only 17 would remain, so help becomes 72 and cy 45. nHelp is a
        // reference, so the new height is kept. The first test leaves it alone while the window
        // itself is no taller than the minimum, such as at size zero.
        if (cy > nMinimum && cy - nHelp - nSplitter < nMinimum && m_bHelpResizable)
            nHelp = std::max(0, cy - nSplitter - nMinimum);
        cy -= nHelp + nSplitter;
    }
    m_bVerbsVisible = !m_pVerbs->IsEmpty();
    if (m_bVerbsVisible)
        cy -= m_pPaintManager->m_nVerbsHeight + nSplitter;
    int nTop = 0;
    if (m_bToolBarVisible && m_wndToolBar.GetSafeHwnd() != nullptr) {
        m_wndToolBar.MoveWindow(0, 0, cx, kToolBarHeight);
        nTop = kToolBarHeight;
    }
    if (m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr) {
        if (m_bViewVisible) {
            m_pView->MoveWindow(0, nTop, cx, std::max(0, cy - nTop));
            m_pView->ShowWindow(SW_SHOW);
            m_pView->Invalidate(FALSE);
        } else {
            // With the view hidden, the verbs panel takes its space. Repeating the layout adds
            // nothing more: at a total of 300 with verbs 50, splitter 3 and no toolbar, cy is 247
            // and verbs become 300; next time cy is -3 and the sum added is 0.
            if (m_bVerbsVisible)
                m_pPaintManager->m_nVerbsHeight += nSplitter + cy - nTop;
            m_pView->ShowWindow(SW_HIDE);
        }
    }
    Invalidate(FALSE);
}

// Returns 1 for the splitter above the help panel, 2 for the one above the verbs, 3 plus the index
// for a verb and -1 for anything else. It works upward from the bottom edge: at height 300 with
// help 60 and splitter 3, rows 237 to 239 give 1 and the verbs panel ends above row 237.
int CXTPPropertyGrid::HitTestPanels(CPoint point)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    int b = rcClient.bottom;
    const int nSplitter = m_pPaintManager->m_nSplitterHeight;
    if (m_bHelpVisible) {
        const int nHelp = m_pPaintManager->m_nHelpHeight;
        if (point.y >= b - nHelp - nSplitter && point.y < b - nHelp && m_bHelpResizable)
            return 1;
        b -= nHelp + nSplitter;
    }
    if (m_pVerbs->IsEmpty())
        return -1;
    const int nVerbs = m_pPaintManager->m_nVerbsHeight;
    if (point.y >= b - nVerbs - nSplitter && point.y < b - nVerbs)
        return 2;
    if (point.y >= b - nVerbs && point.y < b) {
        CClientDC dc(this);
        // The paint manager finds the verb under the point, so hit testing uses the same layout as
        // drawing.
        const int nVerb = m_pPaintManager->PaintVerbs(&dc, CRect(rcClient.left, b - nVerbs, rcClient.right, b), point);
        if (nVerb >= 0)
            return 3 + nVerb;
    }
    return -1;
}

BOOL CXTPPropertyGrid::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // The cursor position is in screen coordinates and must be converted before the panels are
    // tested. If a cursor could not be loaded, the base class chooses one.
    if (nHitTest == HTCLIENT) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        const int nHit = HitTestPanels(pt);
        if ((nHit == 1 || nHit == 2) && m_hCursorSplit != nullptr) {
            ::SetCursor(m_hCursorSplit);
            return TRUE;
        }
        if (nHit >= 3 && m_hCursorHand != nullptr) {
            ::SetCursor(m_hCursorHand);
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CXTPPropertyGrid::FocusVerb(int nVerb)
{
    m_nFocusedVerb = nVerb;
    // SetFocus sends WM_SETFOCUS before it returns. The flag makes OnSetFocus leave the focus
    // here; without it the focus would be passed on to the view and the verb would lose it.
    m_bFocusFromInside = TRUE;
    SetFocus();
    m_bFocusFromInside = FALSE;
    Invalidate(FALSE);
}

void CXTPPropertyGrid::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int nHit = HitTestPanels(point);
    // Pressing the button only focuses the verb; the click is reported by OnLButtonUp if the
    // release is over the same verb.
    if (nHit >= 3) {
        FocusVerb(nHit - 3);
        return;
    }
    SetFocus();
    if (nHit != 1 && nHit != 2) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    TrackSplitter(nHit, point);
}

// PATINVERT combines the brush with the pixels by XOR, so a second call on the same rectangle
// restores them. Each drawing call must be matched by one that erases, with m_rectTracker
// unchanged in between.
void CXTPPropertyGrid::InvertTracker()
{
    CDC* pDC = GetDC();
    if (pDC == nullptr)
        return;
    HBRUSH hBrush = ::CreateSolidBrush(DAVGetColorManager()->GetColor(COLOR_BTNFACE));
    HGDIOBJ hOld = ::SelectObject(pDC->GetSafeHdc(), hBrush);
    ::PatBlt(pDC->GetSafeHdc(), m_rectTracker.left, m_rectTracker.top, m_rectTracker.Width(), m_rectTracker.Height(),
             PATINVERT);
    ::SelectObject(pDC->GetSafeHdc(), hOld);
    ::DeleteObject(hBrush);
    ReleaseDC(pDC);
}

// Runs its own message loop until the button is released, Escape is pressed or the capture is
// lost. Heights change only after a release; in the other cases the tracker just disappears.
void CXTPPropertyGrid::TrackSplitter(int nHit, CPoint point)
{
    SetCapture();
    CRect rcClient;
    GetClientRect(&rcClient);
    const int nSplitter = m_pPaintManager->m_nSplitterHeight;
    // The lower edge of the panel being resized: the client bottom for help, or the top of the
    // help splitter for the verbs when help is shown.
    int nLower = rcClient.bottom;
    if (nHit == 2 && m_bHelpVisible)
        nLower -= m_pPaintManager->m_nHelpHeight + nSplitter;
    const int nUpper = sy(20) + kToolBarHeight;
    const DWORD dwClip = GetStyle() & (WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    // Without the clipping styles the tracker can be drawn across the child windows. They are
    // restored at the end.
    ModifyStyle(dwClip, 0);

    auto clampY = [&](int y) { return std::max(nUpper, std::min(y, nLower - sy(20))); };
    m_rectTracker = CRect(0, point.y, rcClient.Width(), point.y + sy(3));
    InvertTracker();
    BOOL bAccept = FALSE;
    for (;;) {
        if (::GetCapture() != m_hWnd)
            break;
        MSG msg;
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_PAINT) {
            // The bar is removed while other windows paint and drawn again afterwards. Otherwise
            // fresh pixels would lie under a bar that the next inversion expects to erase.
            InvertTracker();
            ::DispatchMessageW(&msg);
            InvertTracker();
        } else if (msg.message == WM_MOUSEMOVE && msg.hwnd == m_hWnd) {
            // The capture lets the mouse leave the window, so the coordinate may be negative; the
            // cast to short keeps its sign.
            const int y = clampY(static_cast<short>(HIWORD(msg.lParam)));
            InvertTracker();
            m_rectTracker = CRect(0, y, rcClient.Width(), y + sy(3));
            InvertTracker();
        } else if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            break;
        } else if (msg.message == WM_LBUTTONUP) {
            bAccept = TRUE;
            break;
        } else {
            ::DispatchMessageW(&msg);
        }
    }
    InvertTracker();
    // The capture may already have gone to another window, and then it is not ours to release.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (bAccept) {
        const int nHeight = nLower - m_rectTracker.top - sy(2);
        if (nHit == 1)
            m_pPaintManager->m_nHelpHeight = nHeight;
        else
            m_pPaintManager->m_nVerbsHeight = nHeight;
        // The new height goes through the normal layout, which may still reduce the help panel to
        // leave room for the view.
        RecalcLayout(rcClient.Width(), rcClient.Height());
    }
    Invalidate(FALSE);
    ModifyStyle(0, dwClip);
}

void CXTPPropertyGrid::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The test for a focused verb is needed: with -1 the sum would be 2, the code of the verbs
    // splitter, and a release there would count as a click.
    if (m_nFocusedVerb >= 0 && HitTestPanels(point) == 3 + m_nFocusedVerb) {
        OnVerbClicked(m_nFocusedVerb, point);
        return;
    }
    CWnd::OnLButtonUp(nFlags, point);
}

void CXTPPropertyGrid::OnVerbClicked(int nIndex, CPoint pt)
{
    CXTPPropertyGridVerb* pVerb = m_pVerbs->GetAt(nIndex);
    if (pVerb == nullptr)
        AfxThrowInvalidArgException();
    // The point is stored in screen coordinates before the notification, because the owner handles
    // that message before NotifyOwner returns.
    ClientToScreen(&pt);
    pVerb->m_ptClick = pt;
    NotifyOwner(10, reinterpret_cast<LPARAM>(pVerb));
}

// Steers the verbs while one has the focus; otherwise keys go to the base class. Tab leaves the
// panel at either end through MoveFocus, while the arrow keys go round.
void CXTPPropertyGrid::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const int nCount = m_pVerbs->GetCount();
    if (m_nFocusedVerb < 0 || nCount == 0) {
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    // Verbs may have been removed since the focus was set, so the index is brought back into
    // range.
    m_nFocusedVerb = std::min(m_nFocusedVerb, nCount - 1);
    // In a right-to-left layout the verbs are mirrored, so left and right change places; up and
    // down keep their meaning.
    if ((GetExStyle() & WS_EX_LAYOUTRTL) != 0) {
        if (nChar == VK_LEFT)
            nChar = VK_RIGHT;
        else if (nChar == VK_RIGHT)
            nChar = VK_LEFT;
    }
    switch (nChar) {
    case VK_TAB:
        if (IsShiftDown()) {
            if (m_nFocusedVerb == 0)
                MoveFocus(5, FALSE);
            else
                FocusVerb(m_nFocusedVerb - 1);
        } else if (m_nFocusedVerb == nCount - 1) {
            MoveFocus(5, TRUE);
        } else {
            FocusVerb(m_nFocusedVerb + 1);
        }
        break;
    case VK_RIGHT:
    case VK_DOWN:
        FocusVerb((m_nFocusedVerb + 1) % nCount);
        break;
    case VK_LEFT:
    case VK_UP:
        // Adding nCount avoids a negative remainder: with three verbs, going back from 0 gives 2 %
        // 3, which is 2.
        FocusVerb((m_nFocusedVerb + nCount - 1) % nCount);
        break;
    case VK_RETURN: {
        const CRect rc = m_pVerbs->GetAt(m_nFocusedVerb)->m_rcPart;
        // The keyboard has no click point, so the lower left corner of the verb's rectangle stands
        // in for it.
        OnVerbClicked(m_nFocusedVerb, CPoint(rc.left, rc.bottom));
        break;
    }
    default:
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        break;
    }
}

void CXTPPropertyGrid::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    if (m_nFocusedVerb != -1) {
        m_nFocusedVerb = -1;
        Invalidate(FALSE);
    }
}

// Finds the neighbouring tab stop in the dialog, or null if the search comes back to the grid.
// When the parent is itself a child page marked as a control parent, the search starts one level
// higher so that it can leave the page.
HWND CXTPPropertyGrid::NextDialogControl(BOOL bPrevious) const
{
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent == nullptr)
        return nullptr;
    if ((::GetWindowLongPtrW(hParent, GWL_STYLE) & WS_CHILD) != 0 &&
        (::GetWindowLongPtrW(hParent, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0 && ::GetParent(hParent) != nullptr)
        hParent = ::GetParent(hParent);
    HWND hNext = ::GetNextDlgTabItem(hParent, m_hWnd, bPrevious);
    return hNext == m_hWnd ? nullptr : hNext;
}

void CXTPPropertyGrid::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    if (m_bFocusFromInside)
        return;
    // The window losing focus and the Shift key show how the focus came in. Tabbing backward from
    // the next control starts at the far end, and forward from the previous one at the first stop.
    // A click or a call from code goes to the view.
    HWND hOld = pOldWnd != nullptr ? pOldWnd->GetSafeHwnd() : nullptr;
    if (hOld != nullptr && hOld == NextDialogControl(FALSE) && IsShiftDown())
        MoveFocus(6, FALSE);
    else if (hOld != nullptr && hOld == NextDialogControl(TRUE) && !IsShiftDown())
        MoveFocus(-2, TRUE);
    else if (m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr)
        m_pView->SetFocus();
}

// Tries one stop: -2 and 6 are the dialog controls before and after the grid, -1 and 4 change the
// row, 0 is the view, 1 the row's edit, 2 its other in-place controls, 3 its buttons and 5 the
// verbs. TRUE means the search is over. With FALSE, nContinue may name the stop to try next
// instead of the neighbour, and pItem may have moved to another row.
BOOL CXTPPropertyGrid::TryFocusStop(int nStop, BOOL bForward, CXTPPropertyGridItem*& pItem, int& nContinue, BOOL& bEnd)
{
    CXTPPropertyGridView* pView = GetView();
    const BOOL bViewWindow = pView->GetSafeHwnd() != nullptr;
    switch (nStop) {
    case -1: {
        if (!m_bTabItems || !bViewWindow || pView->GetCount() == 0)
            return FALSE;
        if (bForward || pItem == nullptr) {
            if (CXTPPropertyGridItem* pFirst = pView->GetItemAt(0))
                pFirst->MakeCurrent();
            pView->SetFocus();
            bEnd = TRUE;
            return TRUE;
        }
        // Going backward enters the row above, or the last row from the top one. Stop 3 comes
        // next, so that the row is walked from its buttons back to its edit.
        const int nRow = pItem->GetIndex() - 1;
        CXTPPropertyGridItem* pPrevious = pView->GetItemAt(nRow >= 0 ? nRow : pView->GetCount() - 1);
        if (pPrevious == nullptr)
            return FALSE;
        pPrevious->MakeCurrent();
        pItem = pPrevious;
        nContinue = 3;
        return FALSE;
    }
    case 0:
        if (!m_bTabStopView || !bViewWindow)
            return FALSE;
        pView->SetFocus();
        pView->FocusInplaceButton(nullptr);
        return TRUE;
    case 1: {
        if (pItem == nullptr || (pItem->GetItemFlags() & CXTPPropertyGridItem::xtpGridItemHasEdit) == 0)
            return FALSE;
        pItem->ShowInplaceControls();
        pItem->SelectInplaceEditText();
        CXTPPropertyGridInplaceEdit& edit = pItem->GetGridEdit();
        // The edit may not have been created or may belong to another item, so success is judged
        // by where the focus really is.
        return edit.GetSafeHwnd() != nullptr && edit.GetItem() == pItem && ::GetFocus() == edit.GetSafeHwnd();
    }
    case 2:
        return pItem != nullptr && pItem->FocusFirstInplaceControl(bForward);
    case 3: {
        if (pItem == nullptr || !bViewWindow)
            return FALSE;
        CXTPPropertyGridInplaceButtons* pButtons = pItem->GetInplaceButtons();
        const int nCount = pButtons->GetCount();
        CXTPPropertyGridInplaceButton* pFocused = pView->GetFocusedButton();
        // Continues from the focused button if it belongs to this row, otherwise from the end that
        // fits the direction. Hidden and disabled buttons are passed over.
        int i = bForward ? 0 : nCount - 1;
        if (pFocused != nullptr && pFocused->GetItem() == pItem)
            i = pFocused->GetIndex() + (bForward ? 1 : -1);
        for (; i >= 0 && i < nCount; i += bForward ? 1 : -1) {
            CXTPPropertyGridInplaceButton* pButton = pButtons->GetAt(i);
            if (pItem->IsInplaceButtonShown(pButton) && pButton->GetEnabled()) {
                pView->SetFocus();
                pView->FocusInplaceButton(pButton);
                return TRUE;
            }
        }
        return FALSE;
    }
    case 4: {
        if (!m_bTabItems || !bViewWindow || pView->GetCount() == 0)
            return FALSE;
        CXTPPropertyGridItem* pNew = nullptr;
        if (bForward) {
            // Forward goes to the row below, or to the first one after the last. Backward selects
            // the last row and returns FALSE, so MoveFocus goes on with stop 3 on that row.
            const int nRow = pItem != nullptr ? pItem->GetIndex() + 1 : 0;
            pNew = pView->GetItemAt(nRow < pView->GetCount() ? nRow : 0);
        } else {
            pNew = pView->GetItemAt(pView->GetCount() - 1);
        }
        if (pNew == nullptr)
            return FALSE;
        pNew->MakeCurrent();
        pItem = pNew;
        if (bForward) {
            if (m_bTabStopView) {
                pView->SetFocus();
                bEnd = TRUE;
                return TRUE;
            }
            // The view is not a stop of its own here, so the search goes straight to the new row's
            // edit.
            nContinue = 1;
        }
        return FALSE;
    }
    case 5:
        if (m_pVerbs->IsEmpty())
            return FALSE;
        FocusVerb(bForward ? 0 : m_pVerbs->GetCount() - 1);
        return TRUE;
    case 6:
    case -2: {
        HWND hNext = NextDialogControl(nStop == -2);
        if (hNext == nullptr)
            return FALSE;
        ::SetFocus(hNext);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// Moves the focus to the first stop that accepts it after nStartStop, which is itself not tried.
// Without pItem the search starts from the current item. If no stop accepts within the limit, the
// method returns with nothing focused by it.
void CXTPPropertyGrid::MoveFocus(int nStartStop, BOOL bForward, CXTPPropertyGridItem* pItem)
{
    if (pItem == nullptr)
        pItem = GetCurrentItem();
    // Gives the neighbouring stop. Going forward, 6 is followed by -1, so Tab circles inside the
    // grid when the dialog has no other control; going backward, -2 is followed by 5 for the same
    // reason.
    auto next = [bForward](int nStop) {
        if (bForward)
            return nStop == 6 || nStop == -2 ? -1 : nStop + 1;
        if (nStop == 6)
            return 5;
        return nStop == -2 ? 5 : nStop - 1;
    };
    int nStop = next(nStartStop);
    // Every stop once, plus the detours of the row stops.
    for (int nTries = 0; nTries < 20; ++nTries) {
        // Stops run from -2 to 6, so -100 can stand for no detour.
        int nContinue = -100;
        BOOL bEnd = FALSE;
        if (TryFocusStop(nStop, bForward, pItem, nContinue, bEnd) || bEnd)
            return;
        nStop = nContinue != -100 ? nContinue : next(nStop);
    }
}

LRESULT CXTPPropertyGrid::NotifyOwner(WPARAM wParam, LPARAM lParam)
{
    if (GetSafeHwnd() == nullptr)
        return 0;
    // A child window has no owner, so the parent receives the message instead. It is sent, not
    // posted, and the receiver's answer is returned.
    HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
    if (hOwner == nullptr)
        hOwner = ::GetParent(m_hWnd);
    return hOwner != nullptr ? ::SendMessageW(hOwner, XTPWM_PROPERTYGRID_NOTIFY, wParam, lParam) : 0;
}

// Repaints just the help panel and tells the owner about the new item. Null repaints without
// notifying, which OnSortOrderChanged uses.
void CXTPPropertyGrid::OnCurrentItemChanged(CXTPPropertyGridItem* pItem)
{
    if (GetSafeHwnd() != nullptr && m_bHelpVisible) {
        CRect rc;
        GetClientRect(&rc);
        rc.top = rc.bottom - m_pPaintManager->m_nHelpHeight;
        InvalidateRect(&rc, FALSE);
    }
    if (pItem != nullptr)
        NotifyOwner(2, reinterpret_cast<LPARAM>(pItem));
}

void CXTPPropertyGrid::OnSortOrderChanged()
{
    if (m_bToolBarVisible && m_wndToolBar.GetSafeHwnd() != nullptr) {
        const int nOrder = GetView()->GetSortOrder();
        m_wndToolBar.SendMessage(TB_SETSTATE, XTP_IDC_SORT_CATEGORIZED,
                                 MAKELONG(TBSTATE_ENABLED | (nOrder == 0 ? TBSTATE_CHECKED : 0), 0));
        m_wndToolBar.SendMessage(TB_SETSTATE, XTP_IDC_SORT_ALPHABETIC,
                                 MAKELONG(TBSTATE_ENABLED | (nOrder == 1 ? TBSTATE_CHECKED : 0), 0));
    }
    OnCurrentItemChanged(nullptr);
    NotifyOwner(1, static_cast<LPARAM>(GetSafeHwnd() != nullptr ? GetDlgCtrlID() : 0));
}

void CXTPPropertyGrid::OnSortCategorized()
{
    SetSortOrder(0);
}

void CXTPPropertyGrid::OnSortAlphabetical()
{
    SetSortOrder(1);
}

BOOL CXTPPropertyGrid::OnToolTipText(UINT /*nId*/, NMHDR* pNMHDR, LRESULT* pResult)
{
    UINT_PTR nTool = pNMHDR->idFrom;
    const BOOL bIsHwnd = pNMHDR->code == TTN_GETDISPINFOW
                             ? (reinterpret_cast<NMTTDISPINFOW*>(pNMHDR)->uFlags & TTF_IDISHWND) != 0
                             : (reinterpret_cast<NMTTDISPINFOA*>(pNMHDR)->uFlags & TTF_IDISHWND) != 0;
    // With TTF_IDISHWND the id is a window handle, so the control's id is fetched from it. That id
    // also names the string resource holding the tip.
    if (bIsHwnd)
        nTool = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(nTool)));
    CString strTip;
    if (nTool == 0 || !DAVGetResourceManager()->LoadString(strTip, static_cast<UINT>(nTool)) || strTip.IsEmpty())
        return FALSE;
    if (pNMHDR->code == TTN_GETDISPINFOW) {
        auto* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
        ::lstrcpynW(pInfo->szText, strTip, static_cast<int>(std::size(pInfo->szText)));
    } else {
        auto* pInfo = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
        ::WideCharToMultiByte(CP_THREAD_ACP, 0, strTip, -1, pInfo->szText, static_cast<int>(std::size(pInfo->szText)),
                              nullptr, nullptr);
        // WideCharToMultiByte does not terminate a text that fills the buffer, so the last byte is
        // set here; lstrcpynW in the other branch terminates by itself.
        pInfo->szText[std::size(pInfo->szText) - 1] = '\0';
    }
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    *pResult = 0;
    return TRUE;
}

void CXTPPropertyGrid::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // Declared after dc and therefore destroyed before it, while the target context is still
    // valid.
    CXTPBufferDC buffer(dc.GetSafeHdc(), rc);
    m_pPaintManager->PaintPanels(&buffer);
}

// Paints the panels into the device context given in wParam, which belongs to the sender and is
// not released here.
LRESULT CXTPPropertyGrid::OnPrintClient(WPARAM wParam, LPARAM /*lParam*/)
{
    CRect rc;
    GetClientRect(&rc);
    CXTPBufferDC buffer(reinterpret_cast<HDC>(wParam), rc);
    m_pPaintManager->PaintPanels(&buffer);
    return 1;
}

BOOL CXTPPropertyGrid::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Reports the background as erased, because OnPaint covers the whole client area through the
    // buffer. Erasing first would cause flicker.
    return TRUE;
}

void CXTPPropertyGrid::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // Can run while the grid is still being created, before CreateViewWindow, so RecalcLayout
    // tests for the view.
    RecalcLayout(cx, cy);
}

void CXTPPropertyGrid::OnSysColorChange()
{
    CWnd::OnSysColorChange();
    // The shared colours are refreshed first so that the metrics are not built from old ones.
    DAVRefreshSystemColors(FALSE);
    m_pPaintManager->RefreshMetrics();
    RedrawGrid();
}
