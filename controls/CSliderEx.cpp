/*
 * Draws and runs a horizontal slider on top of a native trackbar window, whose own mouse tracking
 * and painting are bypassed. m_nValue is the central state: dragging, keys, a typed number and
 * SetValue write it, clamped to the range, and OnPaint reads it through ThumbX and GetLabelText.
 * User input then tells the parent through NotifyParent with the trackbar's codes, whereas
 * SetValue stays silent. A drag runs from OnLButtonDown through OnMouseMove to OnLButtonUp under
 * mouse capture, with m_bDragging and m_bChanged carrying its state.
 */
#include "controls/CSliderEx.h"

#include <algorithm>
#include <cwchar>

#include "controls/CInplaceEdit.h"
#include "controls/CMemDC2.h"
#include "controls/ControlMessages.h"
#include "platform/classlib/CBrush.h"
#include "platform/classlib/CFont.h"
#include "platform/classlib/CPaintDC.h"
#include "platform/classlib/CPen.h"
#include "toolkit/foundation/CXTPCompatibleDC.h"

namespace {

// A COLORREF holds blue in the high byte and red in the low one, so kBar is the blue RGB(82, 155,
// 231) and kBarLeft the red RGB(231, 82, 82).
const COLORREF kTrack = 0x696969;
const COLORREF kBar = 0xE79B52;
const COLORREF kBarLeft = 0x5252E7;

// RGB keeps just the low byte of each part, so without this limit a sum of 260 would wrap to 4 and
// turn a light pixel dark.
int Cap(int v)
{
    return std::clamp(v, 0, 255);
}

} // namespace

BEGIN_MESSAGE_MAP(CSliderEx, CSliderCtrl)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_TIMER()
    ON_WM_RBUTTONDOWN()
    ON_MESSAGE(WM_INPLACE_EDIT_END, OnEditEnd)
END_MESSAGE_MAP()

CSliderEx::CSliderEx() = default;

CSliderEx::~CSliderEx()
{
    if (m_hBackground != nullptr)
        ::DeleteObject(m_hBackground);
}

void CSliderEx::PreSubclassWindow()
{
    CSliderCtrl::PreSubclassWindow();
    // std::clamp needs its lower bound not above its upper one; the inner std::max ensures that
    // even when m_nMax is below m_nMin, and the value then becomes m_nMin.
    m_nValue = std::clamp(m_nValue, m_nMin, std::max(m_nMin, m_nMax));
}

// Posts the message, so the parent handles it after the current handler has returned. The value
// travels in 16 bits: -5 arrives as 65531 and has to be read back as a signed 16-bit number, and a
// value that does not fit has to be read from m_nValue.
void CSliderEx::NotifyParent(int nCode)
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return;
    ::PostMessageW(pParent->m_hWnd, WM_HSCROLL, MAKEWPARAM(nCode, m_nValue & 0xFFFF), reinterpret_cast<LPARAM>(m_hWnd));
}

// RDW_UPDATENOW paints before the call returns; a plain invalidation would wait until the message
// queue is empty and let the thumb lag behind the mouse.
void CSliderEx::Repaint()
{
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CSliderEx::SetValue(int nValue)
{
    m_nValue = std::clamp(nValue, m_nMin, std::max(m_nMin, m_nMax));
    Repaint();
}

void CSliderEx::SetBarColor(COLORREF clr)
{
    m_clrBar = clr;
    Repaint();
}

void CSliderEx::EnableSlider(BOOL bEnable)
{
    m_bEnabled = bEnable;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

// Sets the value from a mouse position and returns TRUE when the caller should report a change.
// The width between the margins is shared equally among all values: with width 212, margin 6 and
// range 0 to 99, each value gets 200 / 100 = 2 pixels, so x 56 gives 25.
BOOL CSliderEx::PosFromPoint(CPoint point)
{
    CRect rc;
    GetClientRect(&rc);
    const int nUsable = rc.Width() - 2 * m_nMargin;
    const int nSpan = m_nMax + 1 - m_nMin;
    // A control narrower than its margins or an empty range has no positions; the span test also
    // keeps the bounds of both clamps below in order.
    if (nUsable <= 0 || nSpan <= 0)
        return FALSE;
    const double dScale = static_cast<double>(nUsable) / nSpan;
    int v = static_cast<int>((point.x - m_nMargin) / dScale + m_nMin);
    v = std::clamp(v, m_nMin, m_nMax + 1);
    if (v == m_nValue)
        return FALSE;
    // Past the right end the position is one more than the maximum, so every
    // move there counts as a change.
    m_nValue = std::clamp(v, m_nMin, m_nMax);
    Repaint();
    return TRUE;
}

// The inverse of PosFromPoint: gives the left edge of the value's share. With width 212, margin 6
// and range 0 to 99, value 25 lands at 25 * 2 + 6 = 56, and the maximum at 204, one share before
// the right margin.
int CSliderEx::ThumbX() const
{
    CRect rc;
    GetClientRect(&rc);
    const int nSpan = m_nMax + 1 - m_nMin;
    const double dScale = nSpan > 0 ? static_cast<double>(rc.Width() - 2 * m_nMargin) / nSpan : 0.0;
    const int v = std::clamp(m_nValue, m_nMin, m_nMax + 1);
    return static_cast<int>((v - m_nMin) * dScale) + m_nMargin;
}

// Builds the text drawn above the thumb; an empty result means that OnPaint draws no label.
CString CSliderEx::GetLabelText() const
{
    CString text;
    if (!m_bShowLabel || !(m_bLabelWhenIdle || m_bDragging))
        return text;
    int n = m_nValue - m_nLabelOffset;
    // Counts from the middle of the range: with 0 to 100 the middle is 101 / 2 = 50, so 70 reads
    // as 20. With -50 to 50 the two terms cancel and the value shows as it is.
    if (m_bCentred)
        n -= (m_nMax + 1 - m_nMin) / 2 + m_nMin;
    // A divisor gives two significant digits, so 150 with divisor 100 reads as 1.5. A centred
    // slider ignores it, and a divisor of 0 falls back to the whole number.
    if (m_dLabelDivisor != 1.0 && !m_bCentred && m_dLabelDivisor != 0.0)
        text.Format(L"%.2lG", n / m_dLabelDivisor);
    else
        text.Format(L"%d", n);
    return text;
}

// Input.

void CSliderEx::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (!m_bEnabled || m_bDragging)
        return;
    m_bDragging = 1;
    m_bChanged = 0;
    m_nPressGlow = 120;
    // Taken before PosFromPoint moves the value, because DrawGlow marks the place where the drag
    // began.
    m_nValueAtPress = m_nValue;
    // The capture keeps moves and the release coming here when the mouse leaves the control.
    SetCapture();
    SetFocus();
    if (PosFromPoint(point)) {
        m_bChanged = 1;
        NotifyParent(TB_THUMBTRACK);
    }
    Repaint();
}

void CSliderEx::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    if (!m_bEnabled || !m_bDragging)
        return;
    if (PosFromPoint(point)) {
        m_bChanged = 1;
        NotifyParent(TB_THUMBTRACK);
        Repaint();
    }
}

void CSliderEx::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    if (!m_bEnabled) {
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        return;
    }
    if (!m_bDragging)
        return;
    m_bDragging = 0;
    m_nValueAtPress = -1;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // The release can be at another place than the last move, so its point is taken too and
    // reported as tracking before the end code.
    if (PosFromPoint(point)) {
        m_bChanged = 1;
        NotifyParent(TB_THUMBTRACK);
    }
    // A press and release that never changed the value sends no end code, so the parent does no
    // final work for it.
    if (m_bChanged) {
        NotifyParent(TB_ENDTRACK);
        m_bChanged = 0;
    }
    Repaint();
}

void CSliderEx::OnRButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    if (!m_bEnabled)
        return;
    CRect rc;
    GetClientRect(&rc);
    CString text;
    text.Format(L"%d", m_nValue);
    CInplaceEdit* pEdit = new CInplaceEdit;
    // Placeholder
    pEdit->m_nMax = m_nMax;
    // A lower limit above 0 would fight every first digit typed.
    pEdit->m_nMin = std::min(0, m_nMin);
    // OnEditEnd compares the typed number with this to tell an edit that left the value as it was.
    m_nValueAtEdit = m_nValue;
    if (!pEdit->Create(rc, this, text))
        delete pEdit;
}

LRESULT CSliderEx::OnEditEnd(WPARAM /*wParam*/, LPARAM lParam)
{
    const LPCTSTR lpszText = reinterpret_cast<LPCTSTR>(lParam);
    // A missing text or one that is not a number reads as 0, which the clamp then brings into the
    // range: with 10 to 50 it becomes 10.
    const int n = lpszText != nullptr ? static_cast<int>(std::wcstol(lpszText, nullptr, 10)) : 0;
    // The number is compared before clamping, so with range 10 to 50 and value 10, typing 5 still
    // notifies the parent although the value stays 10.
    if (n != m_nValueAtEdit) {
        m_nValue = std::clamp(n, m_nMin, std::max(m_nMin, m_nMax));
        Repaint();
        NotifyParent(TB_ENDTRACK);
    }
    return 0;
}

void CSliderEx::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    int nDelta = 0;
    int nCode = 0;
    switch (nChar) {
    case VK_LEFT:
    case VK_UP:
        nDelta = -m_nLineSize;
        nCode = TB_LINEUP;
        break;
    case VK_RIGHT:
    case VK_DOWN:
        nDelta = m_nLineSize;
        nCode = TB_LINEDOWN;
        break;
    case VK_PRIOR:
        nDelta = -m_nPageSize;
        nCode = TB_PAGEUP;
        break;
    case VK_NEXT:
        nDelta = m_nPageSize;
        nCode = TB_PAGEDOWN;
        break;
    default:
        // Other keys go on to the native control.
        Default();
        return;
    }
    int v = m_nValue + nDelta;
    const int nSpan = m_nMax + 1 - m_nMin;
    // Keys wrap round the ends: in a range of 0 to 100 the span is 101, so 98 plus a page of 10
    // gives 108, which becomes 7.
    if (nSpan > 0) {
        // Whole spans at once: a step larger than the range still ends inside it.
        if (v < m_nMin)
            v += ((m_nMin - v + nSpan - 1) / nSpan) * nSpan;
        else if (v > m_nMax)
            v -= ((v - m_nMax + nSpan - 1) / nSpan) * nSpan;
    }
    m_nValue = std::clamp(v, m_nMin, std::max(m_nMin, m_nMax));
    Repaint();
    NotifyParent(nCode);
}

void CSliderEx::OnTimer(UINT_PTR nIDEvent)
{
    // A timer is stopped at its first tick, and the native control still gets the message.
    KillTimer(nIDEvent);
    Default();
}

// Painting.

BOOL CSliderEx::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Reports the erasing as done, so Windows does not clear the area before OnPaint fills it,
    // which would flicker.
    return TRUE;
}

void CSliderEx::DrawGlow(CDC* pDC, int nHeight)
{
    // A band 12 pixels wide around where the drag started.
    const int nSaved = m_nValue;
    // ThumbX works from m_nValue, so the press value is swapped in for one call; it has to be put
    // back before anything else reads the value.
    m_nValue = m_nValueAtPress;
    const int xPress = ThumbX();
    m_nValue = nSaved;
    // With a glow of 120 the column at the press point gets 30 lighter. Around it, light pixels
    // lose 30 of red but 40 of green and blue, which leaves a reddish tint: 200, 200, 200 becomes
    // 170, 160, 160.
    const int nLight = m_nPressGlow / 4;
    const int nDarkRed = m_nPressGlow / 4;
    const int nDarkOther = m_nPressGlow / 3;
    for (int x = xPress - 6; x <= xPress + 6; ++x) {
        for (int y = 0; y < nHeight; ++y) {
            const COLORREF clr = pDC->GetPixel(x, y);
            // GetPixel gives CLR_INVALID outside the drawing area, which happens when the press
            // was near an edge.
            if (clr == CLR_INVALID)
                continue;
            const int r = GetRValue(clr), g = GetGValue(clr), b = GetBValue(clr);
            if (x == xPress)
                pDC->SetPixelV(x, y, RGB(Cap(r + nLight), Cap(g + nLight), Cap(b + nLight)));
            else if (r > 128 && g > 128 && b > 128)
                pDC->SetPixelV(x, y, RGB(Cap(r - nDarkRed), Cap(g - nDarkOther), Cap(b - nDarkOther)));
        }
    }
}

// Paints from back to front: background and ticks, track and bar, thumb, then the label, so that
// later parts cover earlier ones.
void CSliderEx::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CMemDC2 mem(&dc, &rc);
    // The enabled state is taken from the window at each paint, and the mouse handlers test this
    // copy.
    m_bEnabled = IsWindowEnabled();
    const int w = rc.Width();
    const int h = rc.Height();
    const int m = m_nMargin;
    const bool bWindowEnabled = IsWindowEnabled() != FALSE;
    const bool bBitmap = m_hBackground != nullptr;
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF clrTick = bWindowEnabled ? 0x808080 : 0xC0C0C0;
    const int xThumb = ThumbX();
    const int yThumb = h - 5;

    if (!bBitmap) {
        mem.FillSolidRect(&rc, clrFace);
        const int xTicks[] = {w / 2 - 1, 6};
        for (int x : xTicks)
            mem.FillSolidRect(x, h - 11, 1, 3, clrTick);
        // Adds the right end and the quarters to the ticks at the left end and the middle. With
        // width 212 the quarters fall at 50 + 6 = 56 and (50 + 2) * 3 = 156, and the right end at
        // 205.
        if (!m_bCentred) {
            mem.FillSolidRect(w - 7, h - 11, 1, 3, clrTick);
            mem.FillSolidRect((w - 12) / 4 + 6, h - 11, 1, 2, clrTick);
            mem.FillSolidRect(((w - 12) / 4 + 2) * 3, h - 11, 1, 2, clrTick);
        }
    } else {
        CXTPCompatibleDC dcBackground(&mem, m_hBackground);
        mem.BitBlt(0, 0, m_nBackgroundWidth, m_nBackgroundHeight, &dcBackground, 0, 0, SRCCOPY);
    }

    // The track is one pixel high over a bitmap and two without one.
    const CRect track(6, h - 6, w - 6, bBitmap ? h - 5 : h - 4);
    if (m_bEnabled) {
        CRect grown(track);
        grown.InflateRect(1, 1);
        mem.FillSolidRect(&grown, kTrack);
        // A centred slider fills from the middle to the thumb, with one colour to the right and
        // another to the left; otherwise the bar runs from the left end.
        if (m_bCentred) {
            const int xMiddle = (grown.left + grown.right) / 2;
            if (xThumb >= xMiddle)
                mem.FillSolidRect(CRect(xMiddle, grown.top, xThumb, grown.bottom), kBar);
            else
                mem.FillSolidRect(CRect(xThumb, grown.top, xMiddle, grown.bottom), kBarLeft);
        } else {
            mem.FillSolidRect(CRect(grown.left, grown.top, xThumb, grown.bottom), kBar);
        }
    } else if (!bBitmap) {
        mem.FillSolidRect(&track, clrFace);
    }

    if (!bBitmap) {
        CRect frame(track);
        frame.InflateRect(0, 1);
        const COLORREF clrFrame = m_bEnabled ? 0x808080 : ::GetSysColor(COLOR_GRAYTEXT);
        mem.Draw3dRect(&frame, clrFrame, clrFrame);

        COLORREF clrDisc = m_nThumbMode == 0 ? 0x8080C0 : m_nThumbMode == 1 ? m_clrBar : clrFace;
        if (!m_bEnabled)
            clrDisc = clrFace;
        else if (m_bDragging)
            clrDisc = RGB(255, 255, 255);
        const int r = m - 1;
        CBrush brDisc;
        brDisc.CreateSolidBrush(clrDisc);
        CPen penDisc;
        penDisc.CreatePen(PS_SOLID, 1, clrDisc);
        CBrush* pOldBrush = mem.SelectObject(&brDisc);
        CPen* pOldPen = mem.SelectObject(&penDisc);
        // The box drawn next covers the middle of the disc, so only what reaches beyond its 12 x
        // 10 pixels stays visible.
        mem.Ellipse(xThumb + 1 - r, yThumb + 1 - r, xThumb + 1 + r, yThumb + 1 + r);
        // The old pen and brush go back before the new ones are destroyed, because GDI objects
        // must not be deleted while selected.
        mem.SelectObject(pOldPen);
        mem.SelectObject(pOldBrush);

        const CRect box(xThumb - 6, yThumb - 5, xThumb + 6, yThumb + 5);
        if (m_bEnabled) {
            mem.FillSolidRect(&box, 0xECE6E0);
            mem.Draw3dRect(&box, 0x19191C, 0x19191C);
            mem.FillSolidRect(xThumb, yThumb - 2, 1, 5, 0xA0A0A0);
        } else {
            const COLORREF clrGrey = ::GetSysColor(COLOR_GRAYTEXT);
            mem.FillSolidRect(&box, clrFace);
            mem.Draw3dRect(&box, clrGrey, clrGrey);
        }
    } else if (!m_bEnabled) {
        const CRect box(xThumb - 6, yThumb - 5, xThumb + 6, yThumb + 5);
        mem.Draw3dRect(&box, 0xC0CCCC, 0xC0CCCC);
    } else if (m_bDragging && m_bGlowEnabled) {
        DrawGlow(&mem, h);
    }

    const CString label = GetLabelText();
    if (!label.IsEmpty()) {
        CFont font;
        font.CreateFont(-10, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS, L"Arial");
        CFont* pOldFont = mem.SelectObject(&font);
        mem.SetBkMode(TRANSPARENT);
        mem.SetTextColor(RGB(0, 0, 0));
        // With this alignment the point given to TextOut is the middle of the text's bottom edge.
        mem.SetTextAlign(TA_CENTER | TA_BOTTOM);
        const int nHalf = mem.GetTextExtent(label).cx / 2;
        int x = xThumb;
        // Keeps the label inside the window: with width 100, half width 10 and the thumb at 95,
        // the text is centred on 89. The left end is tested last, so a label too wide for the
        // window keeps its beginning visible.
        if (x + nHalf >= w)
            x = w - 1 - nHalf;
        if (x - nHalf < 1)
            x = 1 + nHalf;
        mem.TextOut(x, h - 5 - m, label);
        // The font is local and is destroyed before mem, so it has to be deselected here.
        mem.SelectObject(pOldFont);
    }
}
