/*
 * Plays a looping bounce in a child window that covers a placeholder control. Each timer tick
 * advances the frame counter and invalidates the window; OnPaint then has Draw render into a
 * buffer DC. Draw takes positions and colour from Layout, which depends only on the client
 * rectangle, the frame size, the counter and the rate, so a picture can be computed without
 * painting. The setters change those values and request a repaint or restart the timer.
 */
#include "app/CAnimSizeWnd.h"

#include <algorithm>

#include "controls/CMemDC2.h"
#include "platform/classlib/CPaintDC.h"

BEGIN_MESSAGE_MAP(CAnimSizeWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CAnimSizeWnd::~CAnimSizeWnd()
{
    // The window goes while this object's members are still intact, so messages sent during
    // destruction find a complete object.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CAnimSizeWnd::CreateOverPlaceholder(CWnd* pParent, CWnd* pPlaceholder)
{
    if (pParent == nullptr || pPlaceholder == nullptr)
        return FALSE;
    CRect rect;
    pPlaceholder->GetWindowRect(&rect);
    pParent->ScreenToClient(&rect);
    // A second call reuses the existing window at its old position; the rectangle matters only for
    // the first creation.
    if (m_hWnd == nullptr &&
        !Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, pParent, kControlId))
        return FALSE;
    ShowWindow(SW_SHOW);
    StartTimer(kStartInterval);
    return TRUE;
}

void CAnimSizeWnd::SetFrameSize(int nWidth, int nHeight)
{
    m_nFrameWidth = nWidth;
    m_nFrameHeight = nHeight;
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

void CAnimSizeWnd::SetFramesPerSecond(int nFps)
{
    m_nFps = std::max(1, nFps);
    // At 30 frames per second this is 2 * 33 = 66 ms, the same as kStartInterval. The maximum
    // above keeps the division from hitting zero.
    StartTimer(2 * (1000 / m_nFps));
    m_nFrame = 0;
}

void CAnimSizeWnd::StartTimer(UINT nInterval)
{
    m_nInterval = nInterval;
    // Without a window only the interval is stored. CreateOverPlaceholder starts the timer with
    // kStartInterval, so a rate's own interval applies when the rate is set after that call.
    if (m_hWnd != nullptr) {
        KillTimer(timerStep);
        SetTimer(timerStep, nInterval, nullptr);
    }
}

void CAnimSizeWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != timerStep) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    // The counter takes m_nFps + 1 values, 0 to 30 at a rate of 30, so Layout sees the progress
    // reach exactly 1.0 before the cycle restarts.
    if (++m_nFrame > m_nFps)
        m_nFrame = 0;
    Invalidate(TRUE);
}

float CAnimSizeWnd::EaseOutBounce(float t, float start, float change, float duration)
{
    // Four parabolas join where each touches start + change; between them the curve dips to 0.75,
    // 0.9375 and 0.984375 of the change. At p = 1 the last one gives 0.015625 + 0.984375 = 1, so a
    // zero duration lands on the end value.
    const float p = duration != 0.0f ? t / duration : 1.0f;
    if (p < 1.0f / 2.75f)
        return 7.5625f * p * p * change + start;
    if (p < 2.0f / 2.75f) {
        const float q = p - 1.5f / 2.75f;
        return (7.5625f * q * q + 0.75f) * change + start;
    }
    if (p < 2.5f / 2.75f) {
        const float q = p - 2.25f / 2.75f;
        return (7.5625f * q * q + 0.9375f) * change + start;
    }
    const float q = p - 2.625f / 2.75f;
    return (7.5625f * q * q + 0.984375f) * change + start;
}

CAnimSizeWnd::Geometry CAnimSizeWnd::Layout(const CRect& rcClient) const
{
    CRect area = rcClient;
    area.DeflateRect(10, 10);
    // A size typed as 0 or less still draws a frame of one pixel.
    const int nWidth = std::max(1, m_nFrameWidth);
    const int nHeight = std::max(1, m_nFrameHeight);
    double aspect = static_cast<double>(nWidth) / nHeight;
    if (aspect <= 0.0)
        aspect = 1.0;

    int nDrawW = nWidth;
    int nDrawH = nHeight;
    // A 1920 x 1080 frame in a 300 x 200 area becomes 300 x 168, and the height check leaves it
    // alone. Checking height second works because it can only shrink the width further. Smaller
    // frames are not enlarged.
    if (nDrawW > area.Width()) {
        nDrawW = area.Width();
        nDrawH = static_cast<int>(area.Width() / aspect);
    }
    if (nDrawH > area.Height()) {
        nDrawH = area.Height();
        nDrawW = static_cast<int>(area.Height() * aspect);
    }
    Geometry geometry;
    const int nLeft = area.left + (area.Width() - nDrawW) / 2;
    const int nTop = area.top + (area.Height() - nDrawH) / 2;
    geometry.frame.SetRect(nLeft, nTop, nLeft + nDrawW, nTop + nDrawH);

    const float scale = static_cast<float>(nDrawW) / static_cast<float>(nWidth);
    // The square scales with the frame: 1920 x 1080 drawn 300 wide gives 375 * 0.15625 = 58,
    // halved to 29. Its centre travels from 29 pixels inside the left edge to 29 inside the right
    // one, so it stays within the frame's width.
    const int nRadius = static_cast<int>(static_cast<float>((nWidth + nHeight) / 8) * scale) / 2;
    const int nStart = geometry.frame.left + nRadius;
    const int nLength = std::max(1, static_cast<int>(geometry.frame.right) - nRadius - nStart);
    const float t = static_cast<float>(m_nFrame) / static_cast<float>(std::max(1, m_nFps));
    const int x = static_cast<int>(EaseOutBounce(t, static_cast<float>(nStart), static_cast<float>(nLength), 1.0f));
    const int y = (geometry.frame.top + geometry.frame.bottom) / 2;
    geometry.square.SetRect(x - nRadius, y - nRadius, x + nRadius, y + nRadius);

    // The clamp keeps both colour bytes within 0 to 255; nLength is at least 1, so the division is
    // defined.
    const float u = std::clamp(static_cast<float>(x - nStart) / static_cast<float>(nLength), 0.0f, 1.0f);
    geometry.color = RGB(static_cast<BYTE>(u * 255.0f), 0x78, static_cast<BYTE>((1.0f - u) * 255.0f));
    return geometry;
}

BOOL CAnimSizeWnd::OnEraseBkgnd(CDC*)
{
    // The paint covers everything through its buffer.
    return TRUE;
}

void CAnimSizeWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    CMemDC2 mem(&dc, &rcClient);
    Draw(&mem, rcClient);
}

void CAnimSizeWnd::Draw(CDC* pDC, const CRect& rcClient) const
{
    // The fills go from back to front: background, shadow, dark border, white face, square. The
    // border is one pixel of the larger rectangle left showing around the face, so the order
    // matters.
    pDC->FillSolidRect(&rcClient, ::GetSysColor(COLOR_BTNFACE));
    const Geometry geometry = Layout(rcClient);
    CRect rect = geometry.frame;
    rect.OffsetRect(5, 5);
    pDC->FillSolidRect(&rect, RGB(0x80, 0x80, 0x80));
    rect = geometry.frame;
    rect.InflateRect(1, 1);
    pDC->FillSolidRect(&rect, RGB(0x40, 0x40, 0x40));
    pDC->FillSolidRect(&geometry.frame, RGB(255, 255, 255));
    pDC->FillSolidRect(&geometry.square, geometry.color);
}
