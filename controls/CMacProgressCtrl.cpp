/*
 * Paints a progress bar as a shaded tube in place of the system's drawing. A base colour becomes
 * shades in ComputeShades and then pens in CreatePens, in that order, since the pens copy the
 * shades. OnPaint asks the system control for range and position, turns them into a bar width,
 * lets DrawBar draw into a bitmap and copies that to the window in one step.
 */
#include "controls/CMacProgressCtrl.h"

#include <algorithm>

#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CPaintDC.h"

namespace {

// Each channel is clamped by itself, so the hue may drift: (0, 120, 215) raised by 51 gives (51,
// 171, 255).
COLORREF Shift(COLORREF clr, int nStep)
{
    auto channel = [nStep](int value) { return static_cast<BYTE>(std::clamp(value + nStep, 0, 255)); };
    return RGB(channel(GetRValue(clr)), channel(GetGValue(clr)), channel(GetBValue(clr)));
}

// Halfway from the shadow toward the dark shadow, rounding down.
BYTE MidChannel(int nShadow, int nDarkShadow)
{
    const int nDiff = nDarkShadow - nShadow;
    // Division in C++ truncates toward zero, so a negative difference is rounded by hand. From 160
    // to 105 the difference is -55, the half -28 and the result 132; plain division would give
    // 133.
    const int nHalf = nDiff >= 0 ? nDiff / 2 : -((-nDiff + 1) / 2);
    return static_cast<BYTE>((nShadow + nHalf) & 0xFF);
}

} // namespace

BEGIN_MESSAGE_MAP(CMacProgressCtrl, CProgressCtrl)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CMacProgressCtrl::CMacProgressCtrl() : m_clrBase(::GetSysColor(COLOR_HIGHLIGHT))
{
    ComputeShades();
    CreatePens();
}

CMacProgressCtrl::~CMacProgressCtrl() = default;

void CMacProgressCtrl::SetColor(COLORREF clrBase)
{
    m_clrBase = clrBase;
    ComputeShades();
    CreatePens();
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CMacProgressCtrl::ComputeShades()
{
    m_clrLight1 = Shift(m_clrBase, 51);
    m_clrLight2 = Shift(m_clrLight1, 51);
    m_clrLight3 = Shift(m_clrLight2, 51);
    m_clrDark1 = Shift(m_clrBase, -51);
    m_clrDark2 = Shift(m_clrDark1, -51);
    m_clrDarkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
    m_clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_clrMidShadow = RGB(MidChannel(GetRValue(m_clrShadow), GetRValue(m_clrDarkShadow)),
                         MidChannel(GetGValue(m_clrShadow), GetGValue(m_clrDarkShadow)),
                         MidChannel(GetBValue(m_clrShadow), GetBValue(m_clrDarkShadow)));
}

void CMacProgressCtrl::CreatePens()
{
    struct PenColor
    {
        CPen* pPen;
        COLORREF clr;
    };
    const PenColor pens[] = {{&m_penLight1, m_clrLight1}, {&m_penLight2, m_clrLight2},
                             {&m_penBase, m_clrBase},     {&m_penDark1, m_clrDark1},
                             {&m_penDark2, m_clrDark2},   {&m_penDarkShadow, m_clrDarkShadow},
                             {&m_penShadow, m_clrShadow}, {&m_penMidShadow, m_clrMidShadow}};
    for (const PenColor& pen : pens) {
        // After the first call the pens still hold handles for the old colour, which must be
        // released before new ones are made.
        pen.pPen->DeleteObject();
        pen.pPen->CreatePen(PS_SOLID, 1, pen.clr);
    }
}

BOOL CMacProgressCtrl::OnEraseBkgnd(CDC* /*pDC*/)
{
    // OnPaint covers the whole client area, so erasing first would only add flicker.
    return TRUE;
}

void CMacProgressCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, rcClient.Width(), rcClient.Height());
    // Saved before anything is selected. The bitmap is declared after mem and so destroyed before
    // it; RestoreDC at the end takes it and the pens out of the DC in time.
    const int nSaved = mem.SaveDC();
    mem.SelectObject(&bitmap);
    mem.FillSolidRect(&rcClient, ::GetSysColor(COLOR_BTNFACE));

    PBRANGE range = {};
    SendMessage(PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    const int nPos = GetPos();
    // An empty range counts as 1, which avoids a division by zero.
    const int nSpan = range.iHigh != range.iLow ? range.iHigh - range.iLow : 1;
    CRect rcBar(rcClient);
    // For a range of 0 to 200, position 50 and a width of 300, the bar ends at 75. Working in
    // float keeps the product from overflowing an int.
    rcBar.right = static_cast<int>(static_cast<float>(nPos - range.iLow) * static_cast<float>(rcClient.Width()) /
                                   static_cast<float>(nSpan));
    DrawBar(&mem, rcBar);

    dc.BitBlt(0, 0, rcClient.Width(), rcClient.Height(), &mem, 0, 0, SRCCOPY);
    mem.RestoreDC(nSaved);
}

void CMacProgressCtrl::DrawBar(CDC* pDC, const CRect& rcBar)
{
    if (rcBar.right > rcBar.left)
        pDC->FillSolidRect(&rcBar, m_clrLight3);
    const int L = rcBar.left;
    const int T = rcBar.top;
    const int R = rcBar.right;
    const int B = rcBar.bottom;
    // At the low end of the range there is no bar, and only the background shows.
    if (L == R)
        return;

    auto line = [pDC](CPen& pen, std::initializer_list<POINT> points) {
        pDC->SelectObject(&pen);
        auto it = points.begin();
        pDC->MoveTo(it->x, it->y);
        for (++it; it != points.end(); ++it)
            pDC->LineTo(it->x, it->y);
    };
    auto dot = [pDC](COLORREF clr, int x, int y) { pDC->SetPixelV(x, y, clr); };

    // LineTo leaves out its end point, so this line stops at column R - 3.
    line(m_penLight1, {{L + 2, B - 4}, {R - 2, B - 4}});
    line(m_penLight1, {{L + 2, T + 2}, {R - 2, T + 2}});
    dot(m_clrLight1, L + 1, B - 3);
    dot(m_clrLight1, L + 1, T + 1);

    line(m_penLight2, {{L + 2, B - 5}, {R - 3, B - 5}, {R - 3, T + 3}, {L + 1, T + 3}});
    dot(m_clrLight2, L + 1, B - 4);
    dot(m_clrLight2, L + 1, T + 2);

    line(m_penBase, {{L, B - 1}, {L, T}, {L + 2, T}});
    dot(m_clrBase, L + 1, B - 2);
    line(m_penBase, {{L + 2, B - 3}, {R - 2, B - 3}});
    line(m_penBase, {{L + 2, T + 1}, {R - 1, T + 1}});

    line(m_penDark1, {{L + 2, B - 2}, {R - 2, B - 2}, {R - 2, T + 1}});
    line(m_penDark1, {{L + 2, T}, {R, T}});
    dot(m_clrDark1, L + 1, B - 1);

    line(m_penDark2, {{L + 2, B - 1}, {R - 1, B - 1}, {R - 1, T}});
    // The shadow lies in columns R and R + 1, just beyond the bar; on a full bar both fall outside
    // the bitmap and are clipped.
    line(m_penMidShadow, {{R, T}, {R, B}});
    line(m_penShadow, {{R + 1, T}, {R + 1, B}});
}
