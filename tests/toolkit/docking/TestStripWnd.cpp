/*
 * Hosts a tab strip in a real window, so that tests can drive the tab manager with real messages.
 * Size changes lead to Reposition, which lays the items out and invalidates the window; painting
 * then draws them through the paint manager. Clicks, moves and keys are handed to the manager,
 * whose callbacks end in the record vectors and the scroll counter that tests read.
 */
#include "TestStripWnd.h"

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CPaintDC.h"
#include "platform/classlib/MessageMap.h"

BEGIN_MESSAGE_MAP(TestStripWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

TestStripWnd::TestStripWnd(CSize sz, DWORD dwExStyle) : m_pPaintManager(new CXTPTabPaintManager)
{
    // The paint manager is set up before the window: creating a visible window sends WM_SIZE, and
    // OnSize already lays the strip out through it.
    m_pPaintManager->AddObserver(this);
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    CreateEx(dwExStyle, lpszClass, L"strip", WS_POPUP | WS_VISIBLE, 50, 50, sz.cx, sz.cy, nullptr, nullptr);
}

TestStripWnd::~TestStripWnd()
{
    // The window goes first, so no paint or size message can arrive while the items are deleted.
    // The reference that came from new is given up last.
    DestroyWindow();
    DeleteAllItems();
    m_pPaintManager->RemoveObserver(this);
    m_pPaintManager->InternalRelease();
}

void TestStripWnd::AddItems(std::initializer_list<const wchar_t*> captions)
{
    for (const wchar_t* psz : captions)
        AddItem(-1)->SetCaption(psz);
}

void TestStripWnd::UseFixedLengths()
{
    m_pPaintManager->SetAppearanceSet(new FixedLengthAppearance);
}

void TestStripWnd::Resize(int cx, int cy)
{
    SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

MSG TestStripWnd::MakeMessage(UINT message, WPARAM wParam, CPoint pt) const
{
    MSG msg = {};
    msg.hwnd = m_hWnd;
    msg.message = message;
    msg.wParam = wParam;
    // Packs x into the low and y into the high 16 bits, as mouse messages expect: (10, 5) becomes
    // 0x0005000A.
    msg.lParam = MAKELPARAM(pt.x, pt.y);
    return msg;
}

void TestStripWnd::ClickWithQueued(CPoint pt, const std::vector<MSG>& queued)
{
    // Posting must come first: a modal loop started by the click runs inside PerformClick, so
    // messages posted afterwards would come too late for it.
    for (const MSG& msg : queued)
        ::PostMessageW(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    PerformClick(m_hWnd, pt);
}

void TestStripWnd::Reposition()
{
    if (m_hWnd == nullptr)
        return;
    CClientDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    m_pPaintManager->RepositionTabControl(this, &dc, rc);
    Invalidate(FALSE);
}

void TestStripWnd::RedrawControl(LPCRECT lpRect, BOOL)
{
    // A null rectangle invalidates the whole client area.
    if (m_hWnd != nullptr)
        InvalidateRect(lpRect, FALSE);
}

BOOL TestStripWnd::DrawIcon(CDC*, CPoint, CXTPTabManagerItem*, BOOL, CSize&) const
{
    return FALSE;
}

void TestStripWnd::OnItemsSwapped(CXTPTabManagerItem* pItem, CXTPTabManagerItem* pOther)
{
    // Keeps positions and not pointers, so the record stays readable after items are deleted.
    m_swaps.emplace_back(pItem->GetIndex(), pOther->GetIndex());
}

void TestStripWnd::OnItemMoved(CXTPTabManagerItem*, int nOldIndex, int nNewIndex)
{
    m_moves.emplace_back(nOldIndex, nNewIndex);
}

void TestStripWnd::OnNavigateButtonCommand(int nId)
{
    m_commands.push_back(nId);
}

void TestStripWnd::OnScroll(BOOL bForward)
{
    m_nScrolls++;
    // The base class still does the scrolling; the override only counts.
    CXTPTabManager::OnScroll(bForward);
}

BOOL TestStripWnd::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, so the default handler does not fill it before OnPaint
    // draws.
    return TRUE;
}

void TestStripWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    m_pPaintManager->DrawTabControl(this, &dc, rc);
}

void TestStripWnd::OnSize(UINT, int, int)
{
    Reposition();
}

void TestStripWnd::OnLButtonDown(UINT, CPoint point)
{
    PerformClick(m_hWnd, point);
}

void TestStripWnd::OnMouseMove(UINT, CPoint point)
{
    PerformMouseMove(m_hWnd, point);
}

void TestStripWnd::OnKeyDown(UINT nChar, UINT, UINT)
{
    PerformKeyDown(m_hWnd, nChar);
}
