/*
 * Shows a short text in a pop-up near the pointer and takes it away again by timers. ShowNow and
 * ShowAfterHover lead to Show, which sets the window text; OnSetText measures it and resizes the
 * window, and only then can Show read the size and choose the place. While m_bArmed is set, both
 * ignore further requests, and m_ptPointer is the spot the pointer is compared with. Create must
 * come first, since it makes the window and the shared class and font.
 */
#include "controls/CBubble.h"

#include <cstdlib>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CPaintDC.h"

namespace {

// Made by the first Create of the process and kept until exit.
struct BubbleShared
{
    CString strClassName;
    HFONT hFont = nullptr;
    int nLineHeight = 0;
    ~BubbleShared()
    {
        if (hFont != nullptr)
            ::DeleteObject(hFont);
    }
};

BubbleShared& Shared()
{
    static BubbleShared shared;
    return shared;
}

void MakeSharedFont(int nFontSize)
{
    BubbleShared& shared = Shared();
    HDC hScreen = ::GetDC(nullptr);
    LOGFONT lf = {};
    // The sign decides what the height means to GDI: a positive size gives a negative lfHeight,
    // the character height, and a negative size gives the cell height. Size -8 at 96 dots per inch
    // becomes 11.
    lf.lfHeight = -::MulDiv(nFontSize, ::GetDeviceCaps(hScreen, LOGPIXELSY), 72);
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfClipPrecision = CLIP_LH_ANGLES | CLIP_STROKE_PRECIS;
    lf.lfPitchAndFamily = FF_SWISS;
    shared.hFont = ::CreateFontIndirectW(&lf);
    if (shared.hFont != nullptr) {
        HGDIOBJ hOld = ::SelectObject(hScreen, shared.hFont);
        TEXTMETRICW tm = {};
        ::GetTextMetricsW(hScreen, &tm);
        ::SelectObject(hScreen, hOld);
        shared.nLineHeight = tm.tmHeight + tm.tmExternalLeading + 6 * ::GetSystemMetrics(SM_CYBORDER);
    }
    ::ReleaseDC(nullptr, hScreen);
}

CPoint CursorPos()
{
    POINT pt = {};
    ::GetCursorPos(&pt);
    return pt;
}

} // namespace

BEGIN_MESSAGE_MAP(CBubble, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CBubble::CBubble() = default;

CBubble::~CBubble() = default;

HFONT CBubble::GetSharedFont()
{
    return Shared().hFont;
}

BOOL CBubble::Create(CWnd* pOwner)
{
    BubbleShared& shared = Shared();
    if (shared.strClassName.IsEmpty()) {
        HBRUSH hBrush = ::CreateSolidBrush(::GetSysColor(COLOR_INFOBK));
        if (hBrush == nullptr)
            return FALSE;
        LPCTSTR lpszClass = AfxRegisterWndClass(
            CS_HREDRAW | CS_VREDRAW | CS_PARENTDC | CS_SAVEBITS | CS_BYTEALIGNCLIENT, nullptr, hBrush);
        WNDCLASSW wc = {};
        // A registered class owns its brush, so the brush is deleted only on this failure path.
        if (lpszClass == nullptr || !::GetClassInfoW(::GetModuleHandleW(nullptr), lpszClass, &wc)) {
            ::DeleteObject(hBrush);
            return FALSE;
        }
        shared.strClassName = lpszClass;
    }
    m_bCreated = CreateEx(0, shared.strClassName, L"", WS_POPUP | WS_BORDER, 0, 0, 0, 0,
                          pOwner != nullptr ? pOwner->m_hWnd : nullptr, nullptr);
    // The first bubble's font size holds for all bubbles; SetFontSize has no effect once the font
    // exists.
    if (shared.hFont == nullptr)
        MakeSharedFont(m_nFontSize);
    return m_bCreated;
}

BOOL CBubble::DestroyWindow()
{
    // From here on Show and ShowAfterHover do nothing.
    m_bCreated = FALSE;
    return CWnd::DestroyWindow();
}

int CBubble::GetLineHeight() const
{
    return Shared().nLineHeight;
}

void CBubble::Hide()
{
    // A bubble still waiting for its hover timer is not shown, so Hide leaves it armed; OnTimer
    // clears the flag itself when the wait fails.
    if (!m_bShown)
        return;
    m_bShown = FALSE;
    m_bArmed = FALSE;
    if (m_hWnd != nullptr) {
        ShowWindow(SW_HIDE);
        KillTimer(timerRollOut);
        KillTimer(timerWatch);
    }
}

void CBubble::Show(CPoint point, LPCTSTR lpszText)
{
    if (!m_bCreated)
        return;
    // Read before Hide, because a bubble already on screen is replaced at full size without
    // unrolling.
    const BOOL bWasVisible = IsWindowVisible();
    Hide();
    UpdateWindow();
    SetWindowText(lpszText);

    CRect rcWindow;
    GetWindowRect(&rcWindow);
    m_nWidth = rcWindow.Width();
    m_nFullHeight = rcWindow.Height();
    CRect rcDesktop;
    ::GetWindowRect(::GetDesktopWindow(), &rcDesktop);
    m_nTicks = 0;
    m_nCurHeight = 1;

    int y = point.y < 0 ? 0 : point.y;
    // On a desktop 1080 high, a bubble of height 30 asked for at 1070 moves up to 1049.
    if (y + m_nFullHeight > rcDesktop.bottom)
        y = rcDesktop.bottom - m_nFullHeight - 1;
    // A negative x centres the bubble on -x.
    int x = point.x < 0 ? -point.x - m_nWidth / 2 : point.x;
    if (x + m_nWidth > rcDesktop.right)
        x = rcDesktop.right - m_nWidth - 1;

    if (bWasVisible || !m_bRollOut) {
        SetWindowPos(&wndTop, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        ShowWindow(SW_SHOWNOACTIVATE);
    } else {
        SetWindowPos(&wndTop, x, y, m_nWidth, 1, SWP_NOACTIVATE);
        ShowWindow(SW_SHOWNOACTIVATE);
        SetTimer(timerRollOut, 8);
    }
    // Hide may have cleared both flags above, so they are set after it.
    m_bShown = TRUE;
    m_bArmed = TRUE;
    SetTimer(timerWatch, 100);
    m_ptPointer = CursorPos();
}

void CBubble::ShowNow(LPCTSTR lpszText)
{
    if (m_bArmed)
        return;
    m_ptPointer = CursorPos();
    m_strText = lpszText;
    m_bArmed = TRUE;
    m_ptAnchor = m_ptPointer;
    Show(CPoint(m_ptPointer.x, m_ptPointer.y + 20), m_strText);
}

void CBubble::ShowAfterHover(LPCTSTR lpszText)
{
    // The same text again is not repeated while the pointer stays on the same thing.
    if (m_bArmed || m_strText == lpszText || !m_bCreated)
        return;
    // The text is kept after the bubble has gone, so this method shows the same text again only
    // after a different one.
    m_strText = lpszText;
    m_ptPointer = CursorPos();
    m_bArmed = TRUE;
    SetTimer(timerHover, 500);
}

BOOL CBubble::PointerNear(CPoint ptCursor) const
{
    return std::abs(ptCursor.x - m_ptPointer.x) <= 5 && std::abs(ptCursor.y - m_ptPointer.y) <= 5;
}

LRESULT CBubble::OnSetText(WPARAM wParam, LPARAM lParam)
{
    CString strText;
    // A value that fits in 16 bits is a string resource number, not a pointer.
    if (lParam != 0 && IS_INTRESOURCE(lParam))
        strText.LoadString(static_cast<UINT>(lParam));
    else if (lParam != 0)
        strText = reinterpret_cast<LPCTSTR>(lParam);

    CSize size;
    int nLines = 1;
    {
        CClientDC dc(this);
        HGDIOBJ hOld = ::SelectObject(dc.m_hDC, Shared().hFont);
        const int nBreak = strText.Find(L'\n');
        if (nBreak < 0) {
            size = dc.GetTextExtent(strText);
        } else {
            const CString strFirst = strText.Left(nBreak);
            const CString strSecond = strText.Mid(nBreak + 1);
            size = dc.GetTextExtent(strSecond.GetLength() > strFirst.GetLength() ? strSecond : strFirst);
            nLines = 2;
        }
        ::SelectObject(dc.m_hDC, hOld);
    }
    m_nTextHeight = size.cy;
    // Two lines of 13 pixels give a height of 30. The position stays, as Show places the window
    // afterwards.
    SetWindowPos(nullptr, 0, 0, size.cx + 6 * ::GetSystemMetrics(SM_CXBORDER), nLines * size.cy + 4,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Invalidate();
    // Passes on the resolved text instead of the original lParam, so OnPaint can read it back even
    // when a resource number was given.
    return DefWindowProc(WM_SETTEXT, wParam, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strText)));
}

void CBubble::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CString strText;
    GetWindowText(strText);
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, Shared().hFont);
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_INFOTEXT));
    // With TA_CENTER the x given to TextOut is the middle of the line.
    const int x = rc.Width() / 2;
    const int nBreak = strText.Find(L'\n');
    if (nBreak < 0) {
        dc.TextOut(x, (rc.Height() - m_nTextHeight) / 2, strText);
    } else {
        dc.TextOut(x, 0, strText.Left(nBreak));
        dc.TextOut(x, m_nTextHeight, strText.Mid(nBreak + 1));
    }
    ::SelectObject(dc.m_hDC, hOld);
}

void CBubble::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case timerRollOut:
        // A bubble 20 high grows 1, 4, 7 and so on up to 19; the next step would give 22 and is
        // cut to 20.
        m_nCurHeight += 3;
        if (m_nCurHeight >= m_nFullHeight) {
            KillTimer(timerRollOut);
            m_nCurHeight = m_nFullHeight;
        }
        SetWindowPos(nullptr, 0, 0, m_nWidth, m_nCurHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    case timerHover: {
        KillTimer(timerHover);
        if (!m_bArmed) {
            Hide();
            break;
        }
        const CPoint ptCursor = CursorPos();
        if (PointerNear(ptCursor)) {
            m_ptPointer = m_ptAnchor = ptCursor;
            Show(CPoint(ptCursor.x, ptCursor.y + 20), m_strText);
        } else {
            Hide();
            KillTimer(timerWatch);
            m_bArmed = FALSE;
        }
        break;
    }
    case timerWatch:
        if (!m_bArmed) {
            KillTimer(timerWatch);
            Hide();
        } else if (++m_nTicks > 20 || !PointerNear(CursorPos())) {
            Hide();
            KillTimer(timerWatch);
            m_bArmed = FALSE;
        }
        break;
    default:
        CWnd::OnTimer(nIDEvent);
        break;
    }
}
