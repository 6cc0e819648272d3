/*
 * Implements a bar window that registers with its frame, claims a strip of the frame's space
 * during layout and refreshes its items at idle. OnCreate stores the frame in m_pDockSite, and
 * OnDestroy or the destructor takes the bar off it again. WM_SIZEPARENT carries a shared rectangle
 * from which a bar cuts its own thickness, so the order in which bars receive it decides which of
 * them reaches into the corners. DelayShow only records a wish in m_nStateFlags: layout and
 * IsVisible honour it at once, while the window itself changes at the next WM_IDLEUPDATECMDUI.
 */
#include "platform/classlib/CControlBar.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CPaintDC.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CControlBar::~CControlBar()
{
    // OnDestroy clears m_pDockSite, so this acts only on a bar still registered, and keeps the
    // frame from holding a pointer to a dead object.
    if (m_pDockSite != nullptr)
        m_pDockSite->RemoveControlBar(this);
}

BOOL CControlBar::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // Keeps neighbouring bars from painting over each other where they overlap.
    cs.style |= WS_CLIPSIBLINGS;
    return TRUE;
}

void CControlBar::PostNcDestroy()
{
    // Nothing may touch the object after this when m_bAutoDelete is set, so such a bar must live
    // on the heap.
    if (m_bAutoDelete)
        delete this;
}

int CControlBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // A bar of a frame is laid out by it; a bar in a dialog lays out itself.
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    // Only a parent that already has a permanent C++ object can become the dock site; otherwise
    // the bar stays without one.
    m_pDockSite = pParent != nullptr ? pParent->AsFrameWnd() : nullptr;
    if (m_pDockSite != nullptr)
        m_pDockSite->AddControlBar(this);
    return 0;
}

void CControlBar::OnDestroy()
{
    if (m_pDockSite != nullptr) {
        m_pDockSite->RemoveControlBar(this);
        // Cleared so that the destructor does not remove the bar a second time.
        m_pDockSite = nullptr;
    }
    CWnd::OnDestroy();
}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    if (m_dwStyle == dwStyle)
        return;
    DWORD dwOldStyle = m_dwStyle;
    // Stored before the hook runs, so an override of OnBarStyleChange already sees the new style
    // in m_dwStyle.
    m_dwStyle = dwStyle;
    OnBarStyleChange(dwOldStyle, dwStyle);
}

void CControlBar::OnBarStyleChange(DWORD, DWORD) {}

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle;
}

BOOL CControlBar::IsVisible() const
{
    if (m_nStateFlags & delayHide)
        return FALSE;
    return (m_nStateFlags & delayShow) != 0 || (GetStyle() & WS_VISIBLE) != 0;
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    return m_pDockSite;
}

void CControlBar::DelayShow(BOOL bShow)
{
    // Both bits go first, so they are never set together and the last call wins: show, then hide,
    // on a hidden bar leaves nothing pending.
    m_nStateFlags &= ~(delayHide | delayShow);
    if (bShow && !(GetStyle() & WS_VISIBLE))
        m_nStateFlags |= delayShow;
    else if (!bShow && (GetStyle() & WS_VISIBLE))
        m_nStateFlags |= delayHide;
}

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size;
    // 32767 means as long as possible; OnSizeParent cuts it down to the room there is.
    size.cx = bStretch && bHorz ? 32767 : 0;
    size.cy = bStretch && !bHorz ? 32767 : 0;
    // The borders across the edge are the bar's whole thickness here.
    CRect rect(0, 0, 0, 0);
    // Insetting an empty rectangle turns it inside out, and the negated extent is the thickness.
    // With a bottom edge line and top and bottom borders of 2, top becomes 2 and bottom -3, so the
    // height is -5 and the bar is 5 thick.
    CalcInsideRect(rect, bHorz);
    if (bHorz)
        size.cy = -rect.Height();
    else
        size.cx = -rect.Width();
    return size;
}

CSize CControlBar::CalcDynamicLayout(int /*nLength*/, DWORD nMode)
{
    return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL /*bHorz*/) const
{
    // Edge lines take one pixel each, then the inner borders.
    if (m_dwStyle & CBRS_BORDER_LEFT)
        rect.left += 1;
    if (m_dwStyle & CBRS_BORDER_TOP)
        rect.top += 1;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= 1;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= 1;
    rect.left += m_cxLeftBorder;
    rect.top += m_cyTopBorder;
    rect.right -= m_cxRightBorder;
    rect.bottom -= m_cyBottomBorder;
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    AFX_SIZEPARENTPARAMS* lpLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    DWORD dwStyle = m_dwStyle;
    // A bar that is hidden (or about to be) takes no room.
    BOOL bVisible = (GetStyle() & WS_VISIBLE) != 0;
    if ((!bVisible && !(m_nStateFlags & delayShow)) || (m_nStateFlags & delayHide) || IsFloating() ||
        !(dwStyle & CBRS_ALIGN_ANY))
        return 0;

    // Starts as all the space still free; the bar's own strip is cut out of this copy while
    // lpLayout->rect shrinks for the bars that follow.
    CRect rect(lpLayout->rect);
    CSize sizeAvail = rect.Size();
    BOOL bHorz = (dwStyle & CBRS_ORIENT_HORZ) != 0;
    DWORD dwMode = lpLayout->bStretch ? LM_STRETCH : 0;
    if (bHorz)
        dwMode |= LM_HORZ | LM_HORZDOCK;
    else
        dwMode |= LM_VERTDOCK;
    CSize size = CalcDynamicLayout(-1, dwMode);
    if (size.cx > sizeAvail.cx)
        size.cx = sizeAvail.cx;
    if (size.cy > sizeAvail.cy)
        size.cy = sizeAvail.cy;

    if (bHorz) {
        // Thicknesses add up across the edge, while along it only the longest bar counts.
        lpLayout->sizeTotal.cy += size.cy;
        if (lpLayout->sizeTotal.cx < size.cx)
            lpLayout->sizeTotal.cx = size.cx;
        if (dwStyle & CBRS_ALIGN_TOP) {
            lpLayout->rect.top += size.cy;
        } else {
            // With 800 x 600 free and a bar 20 thick, the bar gets top 580 and the free space then
            // ends at 580.
            rect.top = rect.bottom - size.cy;
            lpLayout->rect.bottom -= size.cy;
        }
    } else {
        lpLayout->sizeTotal.cx += size.cx;
        if (lpLayout->sizeTotal.cy < size.cy)
            lpLayout->sizeTotal.cy = size.cy;
        if (dwStyle & CBRS_ALIGN_LEFT) {
            lpLayout->rect.left += size.cx;
        } else {
            rect.left = rect.right - size.cx;
            lpLayout->rect.right -= size.cx;
        }
    }
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    AfxRepositionWindow(lpLayout, m_hWnd, &rect);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // A pending show or hide happens now, and the frame makes room for it.
    if (m_nStateFlags & (delayHide | delayShow)) {
        BOOL bShow = (m_nStateFlags & delayShow) != 0;
        // Cleared before SetWindowPos, so that messages sent from inside it find no pending
        // change.
        m_nStateFlags &= ~(delayHide | delayShow);
        SetWindowPos(
            nullptr, 0, 0, 0, 0,
            SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        if (m_pDockSite != nullptr)
            m_pDockSite->DelayRecalcLayout();
    }
    // Tested after the pending change, so a bar shown just now is updated in the same pass and a
    // hidden one is skipped.
    if (GetStyle() & WS_VISIBLE) {
        // The owner's routing answers (an MDI frame asks its active child
        // first, then itself); a bar of a dialog asks its parent.
        CWnd* pTarget = GetOwner();
        if (pTarget == nullptr)
            pTarget = GetParent();
        CFrameWnd* pFrame = pTarget != nullptr ? pTarget->AsFrameWnd() : nullptr;
        // A dialog's bar gets the dialog as target: the handlers only use
        // it as a command target.
        if (pFrame != nullptr)
            OnUpdateCmdUI(pFrame, static_cast<BOOL>(wParam));
        else if (pTarget != nullptr)
            OnUpdateCmdUI(static_cast<CFrameWnd*>(pTarget), static_cast<BOOL>(wParam));
    }
    return 0;
}

void CControlBar::OnPaint()
{
    CPaintDC dc(this);
    DoPaint(&dc);
}

BOOL CControlBar::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    ::FillRect(pDC->m_hDC, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
    // TRUE tells Windows the background is done, so it does not erase with the class brush.
    return TRUE;
}

void CControlBar::DoPaint(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    DrawBorders(pDC, rect);
}

// Draws the edge lines and also shrinks rect to the area inside lines and borders, for a DoPaint
// override to draw its content in.
void CControlBar::DrawBorders(CDC* pDC, CRect& rect)
{
    HPEN hPen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, hPen);
    if (m_dwStyle & CBRS_BORDER_TOP) {
        ::MoveToEx(pDC->m_hDC, rect.left, rect.top, nullptr);
        ::LineTo(pDC->m_hDC, rect.right, rect.top);
    }
    // The rectangle's bottom and right lie just outside the client area, hence the -1: in a bar 20
    // high the line is at y = 19.
    if (m_dwStyle & CBRS_BORDER_BOTTOM) {
        ::MoveToEx(pDC->m_hDC, rect.left, rect.bottom - 1, nullptr);
        ::LineTo(pDC->m_hDC, rect.right, rect.bottom - 1);
    }
    if (m_dwStyle & CBRS_BORDER_LEFT) {
        ::MoveToEx(pDC->m_hDC, rect.left, rect.top, nullptr);
        ::LineTo(pDC->m_hDC, rect.left, rect.bottom);
    }
    if (m_dwStyle & CBRS_BORDER_RIGHT) {
        ::MoveToEx(pDC->m_hDC, rect.right - 1, rect.top, nullptr);
        ::LineTo(pDC->m_hDC, rect.right - 1, rect.bottom);
    }
    ::SelectObject(pDC->m_hDC, hOld);
    ::DeleteObject(hPen);
    CalcInsideRect(rect, (m_dwStyle & CBRS_ORIENT_HORZ) != 0);
}
