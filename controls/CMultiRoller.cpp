/*
 * Shows rows of named values as drums that turn under the mouse, one dragged at a time. OnPaint
 * lays out the bars and stores their rectangles in m_rcBars; the mouse handlers use these for hit
 * testing and scaling, so a paint must come before a drag. During a drag m_nActive names the row,
 * m_nValues changes, and the parent hears of it through posted WM_HSCROLL messages.
 */
#include "controls/CMultiRoller.h"

#include <algorithm>
#include <cwchar>
#include <cmath>
#include <numbers>

#include "controls/CMemDC2.h"
#include "controls/FillGradient.h"
#include "platform/classlib/CFont.h"
#include "platform/classlib/CPaintDC.h"

IMPLEMENT_DYNCREATE(CMultiRoller, CWnd)

namespace {

const UINT kControlId = 123456;
const int kBarHeight = 15;

} // namespace

BEGIN_MESSAGE_MAP(CMultiRoller, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CMultiRoller::CMultiRoller()
{
    for (int i = 0; i < kMaxRollers; ++i) {
        m_nValues[i] = 50;
        m_nMins[i] = 0;
        m_nMaxs[i] = 100;
    }
    m_strNames[0] = L"Default";
}

CMultiRoller::~CMultiRoller() = default;

// Stores the value unclamped, and neither repaints nor changes m_nCount, which decides how many
// rows appear.
void CMultiRoller::SetRoller(int nIndex, LPCTSTR lpszName, int nValue, int nMin, int nMax)
{
    if (nIndex < 0 || nIndex >= kMaxRollers)
        return;
    m_strNames[nIndex] = lpszName;
    m_nValues[nIndex] = nValue;
    m_nMins[nIndex] = nMin;
    m_nMaxs[nIndex] = nMax;
}

BOOL CMultiRoller::CreateInRect(const RECT& rect, CWnd* pParent)
{
    m_nWidth = rect.right - rect.left;
    m_nHeight = rect.bottom - rect.top;
    // Notify goes through this pointer later, so the parent object must outlive the last
    // notification.
    m_pParent = pParent;
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    const BOOL bCreated = Create(lpszClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, pParent, kControlId);
    if (bCreated)
        ShowWindow(SW_SHOW);
    return bCreated;
}

int CMultiRoller::GetValue(int nIndex) const
{
    if (nIndex < 0 || nIndex >= kMaxRollers)
        return 0;
    return m_nValues[nIndex];
}

// Code and value share wParam as in a scroll message: TB_THUMBTRACK (5) with value 50 gives
// 0x00320005. Only 16 bits of the value fit, so a receiver must read the high word as signed to
// get negatives back.
void CMultiRoller::Notify(int nCode, int nValue)
{
    HWND hParent = m_pParent != nullptr ? m_pParent->m_hWnd : nullptr;
    if (hParent == nullptr)
        return;
    ::PostMessageW(hParent, WM_HSCROLL, static_cast<WPARAM>((nCode & 0xFFFF) | ((nValue & 0xFFFF) << 16)),
                   reinterpret_cast<LPARAM>(m_hWnd));
}

// Painting.

void CMultiRoller::DrawBar(CDC* pDC, int i, const CRect& rcBar)
{
    const int l = rcBar.left, t = rcBar.top, r = rcBar.right, b = rcBar.bottom;
    const int w = rcBar.Width();
    const int mid = l + w / 2;
    pDC->FillSolidRect(rcBar, 0x968984);
    // Drum shading: dark at the ends, light in the middle.
    FillGradient(pDC, CRect(l, t, mid, b), 0x65554E, 0xC8BCB9, FALSE);
    FillGradient(pDC, CRect(mid, t, r, b), 0xC8BCB9, 0x65554E, FALSE);
    FillGradient(pDC, CRect(l, t, mid, t + 2), 0x8D7D76, 0xDCD0CD, FALSE);
    FillGradient(pDC, CRect(mid, t, r, t + 2), 0xDCD0CD, 0x8D7D76, FALSE);
    FillGradient(pDC, CRect(l, b - 1, mid, b), 0x51413A, 0xA09491, FALSE);
    FillGradient(pDC, CRect(mid, b - 1, r, b), 0xA09491, 0x51413A, FALSE);

    // The ridges sit 10 degrees apart, so the pattern repeats and only the remainder of the drag
    // matters. Dragging right by 3 gives -3, which lowers the angles and moves the ridges right
    // with the pointer.
    const int phase = (m_ptPress[i].x - m_ptCurrent[i].x) % 10;
    for (int k = 5; k <= 165; k += 10) {
        const double a = (k + phase) * std::numbers::pi / 180.0;
        const int x = static_cast<int>(std::cos(a) * w * 0.5 + w / 2 + l);
        // The phase can reach -9, making the first angle -4 degrees; its negative sine is raised
        // to 0, black.
        const int g = std::max(0, static_cast<int>(std::sin(a) * 128.0));
        if (x > l && x < r)
            pDC->FillSolidRect(x, t + 1, 1, (b - 1) - (t + 1), RGB(g, g, g));
    }

    // At least 1, so equal limits cannot divide by zero. With w = 202, limits 0 to 100 and value
    // 50, the marker lands at l + 101; value 100 gives l + 201, which the next line pulls back to
    // r - 2.
    const double span = std::max(1, m_nMaxs[i] - m_nMins[i]);
    int x = l + 1 + static_cast<int>((w - 2) / span * (m_nValues[i] - m_nMins[i]));
    x = std::min(std::max(x, l + 1), r - 2);
    pDC->FillSolidRect(x, t + 1, 1, b - (t + 1), RGB(255, 0, 0));

    CRect rcFrame = rcBar;
    rcFrame.InflateRect(0, 1);
    HBRUSH hFrame = ::CreateSolidBrush(0x19191C);
    ::FrameRect(pDC->m_hDC, &rcFrame, hFrame);
    ::DeleteObject(hFrame);
}

BOOL CMultiRoller::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CMultiRoller::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // Declared after dc and so destroyed before it: the destructor copies the buffer while the
    // paint DC is still open.
    CMemDC2 mem(&dc, &rc);
    mem.FillSolidRect(rc, ::GetSysColor(COLOR_BTNFACE));
    CFont font;
    font.CreateFont(-10, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS, L"Arial");
    // The font is destroyed before mem, so the old one is kept here and selected back at the end.
    HGDIOBJ hOldFont = ::SelectObject(mem.m_hDC, font.m_hObject);
    ::SetBkMode(mem.m_hDC, TRANSPARENT);
    ::SetTextColor(mem.m_hDC, ::GetSysColor(COLOR_BTNTEXT));
    const int nCount = std::min(std::max(m_nCount, 0), static_cast<int>(kMaxRollers));
    for (int i = 0; i < nCount; ++i) {
        const int y = rc.top + 1 + kRowHeight * i;
        m_rcBars[i].SetRect(5, y + 13, 5 + rc.Width() - 10, y + 13 + kBarHeight);
        DrawBar(&mem, i, m_rcBars[i]);
        // The text area overlaps the top three pixel rows of the bar, so the text is drawn after
        // it.
        CRect rcText(5, y, rc.Width() - 5, y + 16);
        ::DrawTextW(mem.m_hDC, m_strNames[i], -1, &rcText, DT_SINGLELINE | DT_LEFT | DT_NOPREFIX);
        wchar_t value[16];
        swprintf(value, 16, L"%d", m_nValues[i]);
        ::DrawTextW(mem.m_hDC, value, -1, &rcText, DT_SINGLELINE | DT_RIGHT | DT_NOPREFIX);
    }
    ::SelectObject(mem.m_hDC, hOldFont);
}

// Dragging.

void CMultiRoller::OnLButtonDown(UINT, CPoint point)
{
    m_nActive = -1;
    m_nRedrawOnRelease = -1;
    const int nCount = std::min(std::max(m_nCount, 0), static_cast<int>(kMaxRollers));
    for (int i = 0; i < nCount; ++i) {
        if (!m_rcBars[i].PtInRect(point))
            continue;
        m_nActive = i;
        m_bDragging = TRUE;
        m_ptPress[i] = m_ptCurrent[i] = point;
        m_nPressValue = m_nValues[i];
        // Capture keeps the moves and the release coming when the pointer leaves the control.
        SetCapture();
        break;
    }
}

void CMultiRoller::OnMouseMove(UINT, CPoint point)
{
    if (m_bDragging && m_nActive >= 0) {
        const int i = m_nActive;
        m_ptCurrent[i] = point;
        // A bar 199 wide gives a span of 200; with limits 0 to 100, a drag of 40 pixels adds 101 /
        // 200 * 40 = 20.2, cut to 20, to the value at the press. Counting from the press point
        // keeps rounding from piling up over many moves.
        const int span = std::max(1, m_rcBars[i].Width() + 1);
        const int nValue =
            static_cast<int>(static_cast<double>(m_nMaxs[i] + 1 - m_nMins[i]) / span * (point.x - m_ptPress[i].x)) +
            m_nPressValue;
        if (nValue != m_nPressValue) {
            m_nValues[i] = std::min(std::max(nValue, m_nMins[i]), m_nMaxs[i]);
            Notify(TB_THUMBTRACK, m_nValues[i]);
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
    }
    Default();
}

void CMultiRoller::OnLButtonUp(UINT, CPoint)
{
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_bDragging = FALSE;
    m_nPressValue = -1;
    // Must precede the reset of m_nActive, which selects the value sent. A release without an
    // active row still notifies, with 0.
    Notify(TB_ENDTRACK, m_nActive >= 0 ? m_nValues[m_nActive] : 0);
    m_nActive = -1;
    if (m_nRedrawOnRelease > 0)
        Invalidate(FALSE);
}
