/*
 * Paints a scrolling column of slots into an off-screen DC, one after another from top to bottom.
 * PaintTo prepares the DC and font, DrawControl walks the slots, and DrawItem draws one slot by
 * its kind and returns how far down the next one starts. Painting is also layout: it rewrites the
 * slot rectangles, content height, scroll range and scroll thumb. The order therefore matters: a
 * slot is drawn before its lane marker, the option bracket waits until the slots have their
 * rectangles, and the scroll bar comes last, once the range is settled.
 */
#include "app/CMultiControl.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "controls/CBlackXYSliderInline.h"
#include "controls/CMemDC2.h"
#include "controls/FillGradient.h"
#include "controls/SelectorDrawing.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/CBrush.h"
#include "platform/classlib/CFont.h"
#include "platform/classlib/CPaintDC.h"
#include "platform/classlib/CPen.h"
#include "platform/classlib/CRect.h"

namespace {

const COLORREF kGrey = RGB(162, 167, 180);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBoxFrame = RGB(64, 64, 64);
const COLORREF kMarkFrame = RGB(30, 31, 32);
const COLORREF kBoxFill = RGB(203, 207, 218);
const COLORREF kOnTop = RGB(169, 202, 243);
const COLORREF kOnBottom = RGB(68, 121, 183);
const COLORREF kOffTop = RGB(179, 182, 191);
const COLORREF kOffBottom = RGB(132, 136, 148);
const UINT kLine = DT_SINGLELINE | DT_NOPREFIX;
const auto ToInt = &CMultiControl::ToInt;

// An empty range counts as 1, so positions never divide by zero.
double Span(double minimum, double maximum)
{
    const double span = maximum - minimum;
    // NaN arises when a bound is NaN or both are the same infinity. A reversed range keeps its
    // negative sign, which cancels against the equally negative (value - minimum), so minimum
    // still maps to 0 and maximum to 1.
    return span == 0 || std::isnan(span) ? 1 : span;
}

// Rectangles that shrink past nothing in a narrow control draw nothing.
void Fill(CDC* pDC, const CRect& rect, COLORREF clr)
{
    if (rect.right > rect.left && rect.bottom > rect.top)
        pDC->FillSolidRect(&rect, clr);
}

void Frame(CDC* pDC, const CRect& rect, COLORREF clr)
{
    if (rect.right > rect.left && rect.bottom > rect.top)
        pDC->Draw3dRect(&rect, clr, clr);
}

// The rectangle is taken by value because DrawText wants a writable one, so nothing comes back to
// the caller. DT_NOPREFIX is added here so that an ampersand in a caption or file name is drawn as
// it is. The text colour stays set in the DC afterwards.
void Text(CDC* pDC, const CString& text, CRect rect, UINT format, COLORREF clr)
{
    pDC->SetTextColor(clr);
    pDC->DrawText(text, &rect, format | DT_NOPREFIX);
}

// Left and right halves of a horizontal gradient, mirrored.
void TwoHalfGradient(CDC* pDC, const CRect& rect, COLORREF clrA, COLORREF clrB)
{
    // With an odd width the right half takes the spare pixel: 101 pixels split into 50 and 51, so
    // no column is left unpainted.
    const int half = rect.Width() / 2;
    FillGradient(pDC, CRect(rect.left, rect.top, rect.left + half, rect.bottom), clrA, clrB, FALSE);
    FillGradient(pDC, CRect(rect.left + half, rect.top, rect.right, rect.bottom), clrB, clrA, FALSE);
}

// Darkens a colour by numerator / 255, so 205 turns a channel of 231 into 185. The numerator has
// to stay within 0 to 255, since RGB keeps just the low byte of each channel.
COLORREF ScaleChannels(COLORREF clr, int numerator)
{
    return RGB(GetRValue(clr) * numerator / 255, GetGValue(clr) * numerator / 255, GetBValue(clr) * numerator / 255);
}

// Each channel moved towards white by k / 255.
COLORREF TowardsWhite(COLORREF clr, int k)
{
    // For example, a channel of 100 with k = 160 becomes 100 + 155 * 160 / 255 = 197; k = 255
    // gives pure white and k = 0 leaves the colour alone.
    return RGB(GetRValue(clr) + (255 - GetRValue(clr)) * k / 255, GetGValue(clr) + (255 - GetGValue(clr)) * k / 255,
               GetBValue(clr) + (255 - GetBValue(clr)) * k / 255);
}

// Rewrites the pixels of a rectangle of the DC through a 32-bit copy; far
// cheaper than GetPixel/SetPixel over whole slots.
template <class F>
void MapPixels(CDC* pDC, const CRect& area, F map)
{
    CRect rect(area);
    CRect clip;
    // Cutting the area down to the clip box avoids copying pixels that could not be shown. If the
    // clip box can't be read or is empty, the full rectangle is kept; if the two do not overlap,
    // the rectangle becomes empty and the next test returns.
    if (pDC->GetClipBox(&clip) != ERROR && !clip.IsRectEmpty())
        rect.IntersectRect(&rect, &clip);
    if (rect.IsRectEmpty())
        return;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = rect.Width();
    // A negative height makes the bitmap top-down, so row 0 in memory is the top row.
    info.bmiHeader.biHeight = -rect.Height();
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a row needs no padding, which lets the loop below run through the whole bitmap
    // with one pointer and no stride.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hDib = ::CreateDIBSection(pDC->m_hDC, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hDib == nullptr || pBits == nullptr)
        return;
    HDC hMem = ::CreateCompatibleDC(pDC->m_hDC);
    HGDIOBJ hOld = ::SelectObject(hMem, hDib);
    ::BitBlt(hMem, 0, 0, rect.Width(), rect.Height(), pDC->m_hDC, rect.left, rect.top, SRCCOPY);
    ::GdiFlush();
    // The flush has to come before this direct access: GDI batches its calls, and the copy into
    // the bitmap could otherwise still be pending when the bytes are read.
    BYTE* p = static_cast<BYTE*>(pBits);
    const size_t count = static_cast<size_t>(rect.Width()) * static_cast<size_t>(rect.Height());
    // Memory order is blue, green, red and an unused byte, so the indexes are reversed to hand the
    // callback red, green, blue. It gets references and changes the pixel in place.
    for (size_t i = 0; i < count; ++i, p += 4)
        map(p[2], p[1], p[0]);
    ::BitBlt(pDC->m_hDC, rect.left, rect.top, rect.Width(), rect.Height(), hMem, 0, 0, SRCCOPY);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
    ::DeleteObject(hDib);
}

// A small side arrow of columns 1, 3 and 5 pixels high, centred in the rectangle.
void DrawSideArrow(CDC* pDC, const CRect& rect, COLORREF clr, BOOL bLeft)
{
    // Column 0 is the tip. Around a centre of (50, 10) the left arrow has its tip at x = 49, 1
    // pixel high, then x = 50 from y = 9, 3 high, and x = 51 from y = 8, 5 high. The right arrow
    // runs the other way from x = 51.
    const CPoint c = rect.CenterPoint();
    for (int col = 0; col < 3; ++col) {
        const int x = bLeft ? c.x - 1 + col : c.x + 1 - col;
        pDC->FillSolidRect(x, c.y - col, 1, 2 * col + 1, clr);
    }
}

// The "..." button of file slots.
void DrawDotsButton(CDC* pDC, const CRect& rect, BOOL bPressed, COLORREF clrPressedFill)
{
    Fill(pDC, rect, bPressed ? clrPressedFill : RGB(132, 137, 150));
    // Pressing swaps the light and dark edges, which makes the button look sunk instead of raised.
    const COLORREF light = RGB(150, 150, 150);
    const COLORREF dark = RGB(32, 32, 32);
    if (!rect.IsRectEmpty())
        pDC->Draw3dRect(&rect, bPressed ? dark : light, bPressed ? light : dark);
    Text(pDC, L"...", rect, kLine | DT_CENTER | DT_VCENTER, kBlack);
}

CString FileNamePart(const CString& path)
{
    // Only a backslash separates folders here. A path without one is returned whole, and one that
    // ends in a backslash gives an empty string.
    const int slash = path.ReverseFind(L'\\');
    return slash >= 0 ? path.Mid(slash + 1) : path;
}

BOOL PathExists(const CString& path)
{
    if (path.IsEmpty())
        return FALSE;
    const DWORD attributes = ::GetFileAttributesW(path);
    // A folder of that name counts as missing, because the callers go on to load the path as an
    // image file.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Gives one colour channel for a hue in degrees: it climbs from m1 to m2 over 0 to 60, stays at m2
// up to 180, falls back by 240 and stays at m1 for the rest. The + 30 rounds the division by 60 to
// nearest. With m1 = 103 and m2 = 337, hue 30 gives 103 + 7050 / 60 = 220.
int HueChannel(int m1, int m2, int hue)
{
    // Callers pass hue + 120 and hue - 120, so values outside 0 to 359 are normal; the remainder
    // of a negative number is negative in C++ and needs the extra turn.
    hue %= 360;
    if (hue < 0)
        hue += 360;
    if (hue < 60)
        return m1 + ((m2 - m1) * hue + 30) / 60;
    if (hue < 180)
        return m2;
    if (hue < 240)
        return m1 + ((m2 - m1) * (240 - hue) + 30) / 60;
    return m1;
}

BYTE HueByte(double value)
{
    // The lightness is high enough that a channel can pass 255; it saturates.
    return static_cast<BYTE>(std::clamp(static_cast<int>(value), 0, 255));
}

} // namespace

// ---- painting handlers

void CMultiControl::OnPaint()
{
    // Constructing CPaintDC validates the update region. It has to happen even when PaintTo
    // returns early, or Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    PaintTo(&dc);
}

BOOL CMultiControl::OnEraseBkgnd(CDC*)
{
    // Every paint covers the whole client area from its off-screen copy.
    return TRUE;
}

LRESULT CMultiControl::OnPrintClient(WPARAM wParam, LPARAM)
{
    HDC hDC = reinterpret_cast<HDC>(wParam);
    // This is the same route as WM_PAINT, so printing into another DC also rewrites the slot
    // rectangles and scroll state.
    if (hDC != nullptr)
        PaintTo(CDC::FromHandle(hDC));
    return 0;
}

void CMultiControl::PaintTo(CDC* pTarget)
{
    if (pTarget == nullptr || m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    CMemDC2 mem(pTarget, &client);
    if (mem.m_hDC == nullptr)
        return;
    CFont font;
    // A negative height asks for a character height of 11 pixels rather than a cell height. Many
    // offsets in DrawItem, such as 17 pixels per option row, are fixed numbers that do not follow
    // the font, so a larger size here needs them changed too.
    font.CreateFont(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"Arial");
    CFont* pOldFont = mem.SelectObject(&font);
    const int oldMode = mem.SetBkMode(TRANSPARENT);
    DrawControl(&mem, client);
    mem.SetBkMode(oldMode);
    // Locals are destroyed in reverse order, so font goes before mem. The old font must be back in
    // the DC by then, because GDI objects should not be deleted while selected.
    mem.SelectObject(pOldFont);
}

void CMultiControl::DrawControl(CDC* pDC, const RECT& clientRect)
{
    const CRect client(clientRect);
    // The count is limited to the fixed number of slots, so the loop cannot index past the
    // per-slot arrays.
    const int shown = std::clamp(m_shownCount, 0, static_cast<int>(kSlotCount));
    // A second pass only when the content became shorter than the offset allows.
    for (int pass = 0; pass < 2; ++pass) {
        // The background is filled inside the loop because a second pass draws the slots at new
        // positions over the first.
        Fill(pDC, client, m_backgroundColor);
        int e = 0;
        for (int i = 0; i < shown; ++i) {
            // The offset is zero or negative: 0 shows the top, and m_scrollRange, also zero or
            // negative, shows the end. On the first pass this still uses the range from the
            // previous paint.
            m_scrollOffset = std::clamp(m_scrollOffset, std::min(m_scrollRange, 0), 0);
            const int y = client.top + m_scrollOffset + 7 + e;
            // A slot with a lane gives up 35 pixels on the right instead of 15, which leaves room
            // for the marker that DrawLaneMarker centres 12 pixels past its edge.
            const int margin = m_itemLane[i] > 0 ? 35 : 15;
            const int right = std::max(0, client.Width() - margin);
            // DrawItem has to run first, since it stores the rectangle that DrawLaneMarker then
            // reads and may widen.
            e += DrawItem(pDC, i, y, right, client);
            DrawLaneMarker(pDC, i, right, client);
        }
        m_contentHeight = e;
        // For example, a client bottom of 300 and content of 400 give a range of -100. An offset
        // of -150 left over from longer content is then out of range, so it is set to -100 and the
        // slots are painted again. Content that fits gives 0.
        m_scrollRange = client.bottom - e < 0 ? client.bottom - e : 0;
        if (m_scrollOffset >= m_scrollRange)
            break;
        m_scrollOffset = m_scrollRange;
    }
    // The bracket can point to a slot above or below the active one, so it waits until the loop
    // has stored both rectangles.
    if (IsValidIndex(m_activeSlot))
        DrawOptionBracket(pDC, m_activeSlot, client);
    DrawScrollBar(pDC, client);
}

// Draws slot i and returns the height it takes, which the caller adds to the running position.
// Slots start at x = 0 and end at right; y lies a little below the slot's upper edge, which for
// many kinds is y - 5. The slot's value, maximum and extra change meaning with the kind, so each
// case has to be read on its own.
int CMultiControl::DrawItem(CDC* pDC, int i, int y, int right, const RECT& clientRect)
{
    const CRect client(clientRect);
    const int R = right;
    const int k = BaseKind(i);
    const BOOL editable = IsItemEditable(i);
    const COLORREF text = editable ? kBlack : kGrey;
    const double value = m_itemValue[i];
    const double maximum = m_itemMax[i];
    const double extra = m_itemExtra[i];
    const CString& caption = m_itemText[i];
    // The rectangle is stored however the kind returns; hit testing reads it.
    struct StoreOnExit
    {
        RECT& target;
        CRect rect;
        ~StoreOnExit() { target = rect; }
    } store{m_itemRect[i], CRect()};
    // The cases write through this reference, and the destructor copies the result into m_itemRect
    // after the return value has been worked out. Until then m_itemRect still holds the previous
    // paint's rectangle, so helpers get the slot as an argument.
    CRect& slot = store.rect;
    const COLORREF frame = editable ? kBoxFrame : kGrey;

    switch (k) {
    case kindSlider:
    case kindSquareSlider:
    case kindReciprocal:
    case kindLogSlider: {
        int style = 0;
        if (k == kindSlider) {
            // Only the plain slider keeps a style in extra; the other three slider kinds use that
            // field for the thumb position. The remainder ignores the thousands, so 1020 selects
            // style 2 just as 20 does.
            switch (ToInt(extra) % 1000) {
            case 10:
                style = 1;
                break;
            case 20:
                style = 2;
                break;
            case 30:
                style = 3;
                break;
            case 40:
                style = 4;
                break;
            default:
                break;
            }
        }
        const BOOL compact = style == 1;
        slot.SetRect(0, compact ? y + 6 : y + 7, R, compact ? y + 17 : y + 22);
        CRect label(0, y - 10, R, y + 10);
        Text(pDC, caption, label, kLine | DT_LEFT | DT_TOP, text);
        // While the number is being typed, the edit text replaces the formatted value on a lighter
        // patch.
        if (m_numberEditSlot == i) {
            Fill(pDC, CRect(R - 40, y - 12, R + 4, y + 6), RGB(220, 220, 220));
            CRect box(label);
            // In the first slot, unscrolled, y is 7 and the label starts at -3, above the client
            // area; the shift brings the typed text down to -1.
            if (box.top < client.top)
                box.OffsetRect(0, 2);
            COLORREF clr = kBlack;
            // When the first key is going to replace the whole number, the text is shown as
            // selected. It is right-aligned, so the highlight is measured back from the right edge
            // by the text width.
            if (m_replaceOnFirstKey != 0) {
                const CSize size = pDC->GetTextExtent(m_numberEditText);
                Fill(pDC, CRect(box.right - size.cx - 2, box.top, box.right + 2, box.top + size.cy), RGB(82, 87, 100));
                clr = kWhite;
            }
            Text(pDC, m_numberEditText, box, kLine | DT_RIGHT | DT_TOP, clr);
        } else {
            Text(pDC, FormatItemValue(i), label, kLine | DT_RIGHT | DT_TOP, text);
        }
        DrawSlider(pDC, i, slot, style);
        return compact ? 32 : m_rowStep;
    }
    case kindCheck:
    case kindCheckRest:
    case kindCheckRange: {
        slot.SetRect(0, y - 5, R, y + 15);
        DrawCheckBox(pDC, 0, y - 3, value == maximum, editable);
        Text(pDC, caption, CRect(24, y - 4, R, y + 15), kLine | DT_LEFT | DT_TOP, text);
        // Neighbouring check boxes sit closer together, 20 pixels apart instead of 25. The
        // look-ahead reads the raw kind, so the read-only form has to be named as well.
        const BOOL nextIsCheck = i + 1 < m_shownCount && IsValidIndex(i + 1) &&
                                 (m_itemKind[i + 1] == kindCheck || m_itemKind[i + 1] == kindCheck + kReadOnly);
        return nextIsCheck ? 20 : 25;
    }
    case kindHeader: {
        slot.SetRect(0, y - 5, R, y + 10);
        COLORREF fill = m_headerColor;
        COLORREF clr = m_headerTextColor;
        if (!editable) {
            fill = kGrey;
            clr = RGB(132, 137, 150);
        } else if (value == 2) {
            fill = RGB(211, 103, 79);
            clr = RGB(250, 250, 250);
        } else if (value == 1) {
            fill = RGB(86, 152, 223);
            clr = RGB(250, 250, 250);
        }
        Fill(pDC, slot, fill);
        Text(pDC, caption, slot, kLine | DT_CENTER | DT_VCENTER, clr);
        return 25;
    }
    case kindOptionsVertical: {
        // Values count from 0, so a maximum of 3 means 4 rows: the slot is 4 * 17 = 68 pixels high
        // and 78 are returned. The upper limit keeps the loop bounded if the maximum is out of
        // proportion.
        const int count = std::clamp(ToInt(maximum) + 1, 1, 500);
        const BOOL boxed = extra == 10;
        const int selected = ToInt(value);
        slot.SetRect(0, y - 5, R, y + 12 + 17 * (count - 1));
        for (int n = 0; n < count; ++n) {
            const CRect row(0, y - 5 + 17 * n, R, y + 12 + 17 * n);
            const CString entry = GetListItemText(i, n);
            if (boxed) {
                if (!editable) {
                    Frame(pDC, row, kGrey);
                    Text(pDC, entry, CRect(row.left + 5, row.top, row.right, row.bottom), kLine | DT_VCENTER, text);
                } else {
                    Fill(pDC, row, n == selected ? RGB(75, 123, 178) : RGB(212, 217, 230));
                    Text(pDC, entry, CRect(row.left + 5, row.top, row.right, row.bottom), kLine | DT_VCENTER,
                         n == selected ? kWhite : kBlack);
                }
            } else {
                DrawOptionMark(pDC, row.left, row.top + 2, n == selected, editable);
                Text(pDC, entry, CRect(row.left + 24, row.top + 1, row.right, row.bottom), kLine | DT_TOP, text);
            }
        }
        if (boxed && slot.Height() > 5)
            Frame(pDC, slot, RGB(90, 90, 90));
        return 17 * count + 10;
    }
    case kindColor: {
        slot.SetRect(0, y - 5, R, y + 10);
        Text(pDC, caption, slot, kLine | DT_LEFT | DT_VCENTER, text);
        // The mask clears the high byte, which in a COLORREF selects palette modes and is no part
        // of the colour.
        const COLORREF swatch = editable ? static_cast<COLORREF>(ToInt(value) & 0xFFFFFF) : kGrey;
        Fill(pDC, CRect(R - 70, y - 5, R - 15, y + 10), swatch);
        // The discs get the same size as the bar's height of 15 pixels and sit at its two ends,
        // which rounds them off.
        DrawDisc(pDC, CPoint(R - 70, y + 2), 15, swatch);
        DrawDisc(pDC, CPoint(R - 15, y + 2), 15, swatch);
        return 25;
    }
    case kindImageFile: {
        slot.SetRect(0, y - 5, R, y + 10);
        const CRect name(0, y - 5, R - 24, y + 10);
        if (extra == 1 && editable)
            Fill(pDC, name, RGB(212, 151, 153));
        Frame(pDC, name, frame);
        Text(pDC, FileNamePart(caption), CRect(name.left + 5, name.top, name.right, name.bottom),
             kLine | DT_VCENTER | DT_END_ELLIPSIS, text);
        DrawDotsButton(pDC, CRect(R - 20, y - 5, R, y + 10), m_pressedButtonSlot == i, RGB(154, 157, 163));
        return 25;
    }
    case kindTextLine:
    case kindInteger: {
        const BOOL noLabel = k == kindTextLine && extra == 10;
        slot.SetRect(noLabel ? 0 : (k == kindTextLine ? 60 : 100), y - 5, R, y + 10);
        // A copy is enlarged for drawing, so the box is 19 pixels high while the stored rectangle
        // keeps its 15.
        CRect box(slot);
        box.InflateRect(0, 2);
        if (editable)
            Fill(pDC, box, kBoxFill);
        Frame(pDC, box, frame);
        CString shown = caption;
        if (k == kindInteger)
            shown.Format(L"%d", ToInt(value));
        Text(pDC, shown, CRect(box.left + 5, box.top, box.right - 2, box.bottom), kLine | DT_VCENTER, text);
        if (k == kindTextLine && !noLabel)
            Text(pDC, L"Label", CRect(0, y - 7, 55, y + 12), kLine | DT_VCENTER, text);
        else if (k == kindInteger)
            Text(pDC, caption, CRect(0, y - 7, 95, y + 12), kLine | DT_VCENTER, text);
        return 25;
    }
    case kindDropList:
        slot.SetRect(0, y - 5, R, y + 15);
        DrawDropDown(pDC, i, slot, GetListItemText(i, ToInt(value)), editable, extra == 1);
        return 26;
    case kindFont:
        slot.SetRect(0, y - 5, R, y + 15);
        if (editable)
            DrawDropDown(pDC, i, slot, caption, TRUE, FALSE);
        else
            Frame(pDC, slot, kGrey);
        return 25;
    case kindNote:
    case kindTextBlock: {
        CString body = caption;
        if (k == kindNote)
            body.Replace(L"|", L"\r\n");
        CRect measure(0, 0, std::max(1, static_cast<int>(client.Width())), 0);
        // DrawText is called directly here: DT_CALCRECT returns the height by extending the
        // rectangle, and the Text helper would lose that because it works on its own copy. The
        // width is kept at 1 or more so that wrapping has something to work with.
        pDC->DrawText(body, &measure, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        const int h = measure.Height();
        const COLORREF clr = editable ? RGB(32, 32, 32) : kGrey;
        if (k == kindNote) {
            slot.SetRect(0, y - 5, R, y + 10 + h);
            Text(pDC, body, CRect(0, y - 5, client.Width(), y + 10 + h), DT_WORDBREAK, clr);
            return h + 25;
        }
        // A text block is at least 40 pixels high, so an empty one still shows a box.
        slot.SetRect(0, y - 5, R, y - 5 + std::max(40, h));
        if (editable)
            Fill(pDC, slot, kBoxFill);
        Frame(pDC, slot, frame);
        Text(pDC, body, CRect(5, slot.top + 2, std::max(5, R - 2), slot.bottom), DT_WORDBREAK, clr);
        return slot.Height() + 8;
    }
    case kindButtons: {
        const int length = caption.GetLength();
        // The row is tall when the first '&' of the caption is its last character. The length test
        // is needed because Find returns -1 for an empty caption, which would equal length - 1.
        const BOOL tall = length > 0 && caption.Find(L'&') == length - 1;
        slot.SetRect(0, y - 5, R, tall ? y + 35 : y + 15);
        // Here the maximum is the number of buttons, not the highest index, and the value names
        // the pressed one counting from 1. With R = 200 and 3 buttons, a cell is 66 wide and the
        // faces start at 0, 66 and 132, each 63 wide; a single button gets no gap.
        const int n = std::clamp(ToInt(maximum), 1, 100);
        const int cell = R / n;
        for (int j = 0; j < n; ++j) {
            const CRect face(j * cell, slot.top, j * cell + cell - (n > 1 ? 3 : 0), slot.bottom);
            DrawButtonFace(pDC, face, GetListItemText(i, j), m_activeSlot == i && ToInt(value) == j + 1, editable);
        }
        return tall ? 50 : 30;
    }
    case kindPointPad:
    case kindColorPad:
    case kindTintedColorPad:
        // Pads are square, so their height follows the width left for the slot.
        slot.SetRect(0, y - 5, R, y - 5 + R);
        if (k == kindPointPad)
            DrawPointPad(pDC, i, slot, editable);
        else
            DrawColorPad(pDC, i, slot, editable);
        return slot.Height() + 10;
    case kindSpacer: {
        const int height = std::clamp(ToInt(maximum), 0, 10000);
        slot.SetRect(0, y - 5, R, y - 5 + height);
        return height;
    }
    case kindPointSummary: {
        slot.SetRect(0, y - 5, R, y + 15);
        CString label;
        label.Format(L"%s: %.2f, %.2f", static_cast<LPCTSTR>(caption), value, extra);
        DrawButtonFace(pDC, slot, label, m_activeSlot == i, editable);
        return 30;
    }
    case kindFileList: {
        const int rows = std::clamp(ToInt(extra), 0, 1000);
        const int rowHeight = std::max(1, m_thumbRowHeight);
        // The slot is the list plus 20 pixels: a gap of 5 and a file name bar of 15. Four rows of
        // 30 give a slot of 140, with the upper 120 going to the list.
        slot.SetRect(0, y - 5, R, y + 15 + rows * rowHeight);
        DrawThumbnailList(pDC, i, CRect(slot.left, slot.top, slot.right, slot.bottom - 20), editable);
        const CRect bar(0, slot.bottom - 15, R - 24, slot.bottom);
        if (editable)
            Fill(pDC, bar, RGB(205, 208, 214));
        Frame(pDC, bar, frame);
        Text(pDC, FileNamePart(caption), CRect(bar.left + 5, bar.top, bar.right, bar.bottom),
             kLine | DT_VCENTER | DT_END_ELLIPSIS, text);
        DrawDotsButton(pDC, CRect(R - 20, slot.bottom - 15, R, slot.bottom), m_pressedButtonSlot == i,
                       RGB(154, 157, 163));
        return slot.Height() + 10;
    }
    case kindOptionsHorizontal: {
        slot.SetRect(0, y - 5, R, y + 12);
        const int n = std::clamp(ToInt(maximum) + 1, 1, 100);
        const int cell = R / n;
        const int selected = ToInt(value);
        for (int j = 0; j < n; ++j) {
            const int left = j * cell;
            DrawOptionMark(pDC, left, slot.top + 2, j == selected, editable);
            Text(pDC, GetListItemText(i, j), CRect(left + 14, slot.top + 1, left + cell, slot.bottom), kLine | DT_TOP,
                 text);
        }
        return 22;
    }
    case kindSwitch: {
        slot.SetRect(0, y - 5, R, y + 15);
        const BOOL on = value == maximum;
        DrawSwitch(pDC, slot, on, GetListItemText(i, on ? 1 : 0), editable);
        return 20;
    }
    case kindBitFlags:
        slot.SetRect(0, y - 5, R, y + 15);
        DrawBitFlags(pDC, i, slot, editable);
        return 20;
    case kindOffOnLock:
        slot.SetRect(0, y - 5, R, y + 15);
        DrawOffOnLock(pDC, i, slot, editable);
        return 20;
    default:
        // Absent slots and unknown kinds take no room.
        slot.SetRectEmpty();
        return 0;
    }
}

// Fills m_hueTable with one red, green, blue triple per track column, and is called by DrawSlider
// before it reads the table. The control owns the array and replaces it when the width changes.
void CMultiControl::BuildHueTable(int width)
{
    // The table depends on nothing but the width, so a matching one is kept. Below 10 columns none
    // is made: the width is recorded and the pointer stays null, which is why the caller tests the
    // pointer too.
    if (width == m_hueCount && (m_hueTable != nullptr || width < 10))
        return;
    delete[] m_hueTable;
    m_hueTable = nullptr;
    m_hueCount = width;
    if (width < 10)
        return;
    const int L = 220;
    const int S = 300;
    // Usual conversion from hue, lightness and saturation, with lightness and saturation on a
    // scale of 0 to 360 and + 180 for rounding. For these constants m2 = 520 - 183 = 337 and m1 =
    // 440 - 337 = 103.
    const int m2 = L > 180 ? L + S - (L * S + 180) / 360 : (L * (S + 360) + 180) / 360;
    const int m1 = 2 * L - m2;
    m_hueTable = new BYTE[static_cast<size_t>(width) * 3];
    for (int i = 0; i < width; ++i) {
        // Spreads one full turn over the width: column 180 of 720 is hue 90. The 64-bit product
        // cannot overflow on a wide track.
        const int hue = static_cast<int>(360LL * i / width);
        BYTE* p = m_hueTable + static_cast<size_t>(i) * 3;
        p[0] = HueByte(HueChannel(m1, m2, hue + 120) * 0.6 + 52.8);
        // The factor and offset squeeze the channel into a paler band. At hue 0 green is 103 * 0.6
        // + 54.8, stored as 116; at its peak 337 * 0.6 + 54.8 comes to 257 and is held at 255.
        p[1] = HueByte(HueChannel(m1, m2, hue) * 0.6 + 54.8);
        p[2] = HueByte(HueChannel(m1, m2, hue - 120) * 0.6 + 60.0);
    }
}

void CMultiControl::DrawSlider(CDC* pDC, int index, const RECT& trackRect, int style)
{
    if (!IsValidIndex(index))
        return;
    const CRect t(trackRect);
    const int w = t.Width();
    // Later steps rely on this: with a width of 3 or more, the lower limit of the clamp for the
    // value line can't exceed the upper one.
    if (w <= 2 || t.Height() <= 2)
        return;
    const BOOL editable = IsItemEditable(index);
    const int kind = BaseKind(index);
    const double minimum = m_itemMin[index];
    const double maximum = m_itemMax[index];
    Fill(pDC, t, RGB(132, 137, 150));

    if (editable) {
        if (style == 2 || style == 4) {
            BuildHueTable(w);
            if (m_hueTable != nullptr && m_hueCount == w) {
                const int middle = t.top + t.Height() / 2;
                int shift = 0;
                if (style == 4) {
                    // The upper half shows which hue each hue of the lower half turns into. A
                    // value of 180 moves it by half the track: with w = 200, a value of 90 shifts
                    // by 50 columns, so column 0 shows hue 90. A value of -90 gives -50, which
                    // wraps to 150.
                    shift = ToInt((w / 2) * m_itemValue[index] / 180) % w;
                    if (shift < 0)
                        shift += w;
                }
                for (int x = 0; x < w; ++x) {
                    const BYTE* lower = m_hueTable + static_cast<size_t>(x) * 3;
                    const COLORREF clrLower = RGB(lower[0], lower[1], lower[2]);
                    if (style == 2) {
                        pDC->FillSolidRect(t.left + x, t.top, 1, t.Height(), clrLower);
                        continue;
                    }
                    const BYTE* upper = m_hueTable + static_cast<size_t>((x + shift) % w) * 3;
                    pDC->FillSolidRect(t.left + x, t.top, 1, middle - t.top, RGB(upper[0], upper[1], upper[2]));
                    pDC->FillSolidRect(t.left + x, middle + 1, 1, t.bottom - middle - 1, clrLower);
                }
                if (style == 4)
                    pDC->FillSolidRect(t.left, middle, w, 1, RGB(80, 85, 100));
            }
        } else {
            const BOOL second = style == 1 || style == 3;
            TwoHalfGradient(pDC, t, second ? RGB(100, 135, 177) : RGB(78, 85, 101),
                            second ? RGB(185, 188, 220) : RGB(185, 188, 200));
            TwoHalfGradient(pDC, CRect(t.left, t.top, t.right, t.top + 2), RGB(118, 125, 141), RGB(205, 208, 220));
            TwoHalfGradient(pDC, CRect(t.left, t.bottom - 1, t.right, t.bottom), RGB(58, 65, 81), RGB(145, 148, 160));
        }
    }

    const BOOL scale = kind == kindSquareSlider || kind == kindReciprocal || kind == kindLogSlider;
    // The three scaled kinds keep their thumb position in extra, already linear between minimum
    // and maximum, so no curve is applied here.
    const double p = scale ? m_itemExtra[index] : m_itemValue[index];
    // One pixel is kept free at each end. With w = 202, a range of 0 to 100 and p = 25, this is
    // 200 / 100 * 25 + 1 = 51 pixels from the left edge.
    const int px = t.left + ToInt((w - 2) / Span(minimum, maximum) * (p - minimum)) + 1;

    if (editable && style != 2 && style != 4) {
        // The ribs turn with the drag, so the track reads as a roller.
        const int s = (m_dragAnchor[index].x - m_dragLast[index].x) % 10;
        for (int r = 0; r < 17; ++r) {
            const double a = (5 + 10 * r + s) * std::numbers::pi / 180;
            // The cosine projects a rib on a cylinder onto the track, so ribs crowd together near
            // the ends. The sine lights the middle most.
            const int x = t.left + static_cast<int>(std::cos(a) * w / 2 + w / 2.0);
            if (x <= t.left || x >= t.right - 1)
                continue;
            // A shift of -9 puts the first rib at -4 degrees, where the sine is negative; it is
            // held at black.
            const int grey = std::max(0, static_cast<int>(std::sin(a) * 128));
            pDC->FillSolidRect(x, t.top + 1, 1, t.Height() - 2, RGB(grey, grey, grey));
        }
    }

    // A value outside its range would put the line off the track, so the line is held inside. The
    // bar drawn below uses the unclamped position.
    const int lineX = std::clamp(px, static_cast<int>(t.left) + 1, static_cast<int>(t.right) - 2);
    pDC->FillSolidRect(lineX, t.top + 1, 1, t.Height() - 1, editable ? RGB(255, 0, 0) : RGB(98, 105, 121));

    // A range symmetric about zero gets a centre tick and a bar above the track that shows the
    // distance from the middle. With w = 202, -50 to 50 and a value of 25, the tick is at 101 and
    // the bar covers 102 to 151. At the centre itself only the tick is drawn.
    if (minimum == -maximum && style != 2) {
        const int c = t.left + w / 2;
        const int bx = px == c + 1 ? c + 2 : px;
        if (bx < c)
            pDC->FillSolidRect(bx, t.top - 4, c - bx, 2, editable ? RGB(116, 97, 97) : RGB(98, 105, 121));
        else if (bx > c)
            pDC->FillSolidRect(c + 1, t.top - 4, bx - c, 2, editable ? RGB(100, 116, 82) : RGB(98, 105, 121));
        pDC->FillSolidRect(c, t.top - 5, 1, 3, RGB(62, 69, 85));
    }

    if (editable) {
        CRect outline(t);
        outline.InflateRect(0, 1);
        Frame(pDC, outline, RGB(28, 25, 25));
    } else {
        Frame(pDC, t, RGB(155, 158, 170));
    }
}

void CMultiControl::DrawCheckBox(CDC* pDC, int x, int y, BOOL bChecked, BOOL bEditable, BOOL bLock)
{
    // Column and row of the tick's pixels: seven columns, each three pixels high. The + 1 when
    // drawing moves them clear of the frame.
    static const int kMark[21][2] = {{2, 3}, {2, 4}, {2, 5}, {3, 4}, {3, 5}, {3, 6}, {4, 5},
                                     {4, 6}, {4, 7}, {5, 4}, {5, 5}, {5, 6}, {6, 3}, {6, 4},
                                     {6, 5}, {7, 2}, {7, 3}, {7, 4}, {8, 1}, {8, 2}, {8, 3}};
    const CRect box(x, y, x + 12, y + 12);
    const COLORREF frame = bEditable ? kMarkFrame : kGrey;
    if (bEditable) {
        if (bLock && !bChecked)
            Fill(pDC, box, RGB(233, 206, 206));
        else if (bLock)
            FillGradient(pDC, box, RGB(236, 158, 158), RGB(196, 89, 94));
        else
            FillGradient(pDC, box, bChecked ? kOnTop : kOffTop, bChecked ? kOnBottom : kOffBottom);
    }
    Frame(pDC, box, frame);
    if (bChecked) {
        for (const auto& d : kMark)
            pDC->FillSolidRect(x + d[0] + 1, y + d[1] + 1, 1, 1, frame);
    }
}

void CMultiControl::DrawOptionMark(CDC* pDC, int x, int y, BOOL bSelected, BOOL bEditable)
{
    const COLORREF frame = bEditable ? kMarkFrame : kGrey;
    // Saving the DC is what makes the clip changes below temporary; without the matching restore,
    // later drawing would keep these holes.
    const int saved = pDC->SaveDC();
    // The corners stay the background: the mark reads as rounded.
    pDC->ExcludeClipRect(x, y, x + 1, y + 1);
    pDC->ExcludeClipRect(x + 11, y, x + 12, y + 1);
    pDC->ExcludeClipRect(x, y + 11, x + 1, y + 12);
    pDC->ExcludeClipRect(x + 11, y + 11, x + 12, y + 12);
    const CRect box(x, y, x + 12, y + 12);
    if (bEditable)
        FillGradient(pDC, box, bSelected ? kOnTop : kOffTop, bSelected ? kOnBottom : kOffBottom);
    Frame(pDC, box, frame);
    if (bSelected) {
        // The same trick rounds the 6 by 6 dot: its corner pixels are clipped out before the fill.
        pDC->ExcludeClipRect(x + 3, y + 3, x + 4, y + 4);
        pDC->ExcludeClipRect(x + 8, y + 3, x + 9, y + 4);
        pDC->ExcludeClipRect(x + 3, y + 8, x + 4, y + 9);
        pDC->ExcludeClipRect(x + 8, y + 8, x + 9, y + 9);
        pDC->FillSolidRect(x + 3, y + 3, 6, 6, frame);
    }
    pDC->RestoreDC(saved);
}

void CMultiControl::DrawSwitch(CDC* pDC, const RECT& cellRect, BOOL bOn, const CString& label, BOOL bEditable)
{
    const CRect cell(cellRect);
    const CRect track(cell.left, cell.top + 2, cell.left + 24, cell.top + 14);
    const COLORREF frame = bEditable ? kMarkFrame : kGrey;
    if (bEditable)
        Fill(pDC, track, bOn ? RGB(184, 212, 247) : RGB(204, 205, 207));
    Frame(pDC, track, frame);
    const CRect knob = bOn ? CRect(track.right - 12, track.top, track.right, track.bottom)
                           : CRect(track.left, track.top, track.left + 12, track.bottom);
    if (bEditable) {
        CRect inside(knob);
        inside.DeflateRect(1, 1);
        FillGradient(pDC, inside, bOn ? kOnTop : kOffTop, bOn ? kOnBottom : kOffBottom);
    }
    Frame(pDC, knob, bEditable ? kBlack : kGrey);
    Text(pDC, label, CRect(cell.left + 30, cell.top + 1, cell.right, cell.bottom), kLine | DT_TOP,
         bEditable ? kBlack : kGrey);
}

void CMultiControl::DrawBitFlags(CDC* pDC, int index, const RECT& rowRect, BOOL bEditable)
{
    if (!IsValidIndex(index))
        return;
    const CRect row(rowRect);
    // Two values per flag, so a maximum of 3 gives two switches and a maximum of 1 gives one.
    const int n = std::max(1, ToInt((m_itemMax[index] + 1) / 2));
    const int cell = std::max(1, row.Width() / n);
    const unsigned bits = static_cast<unsigned>(ToInt(m_itemValue[index]));
    for (int c = 0; c < std::min(n, 2); ++c) {
        const BOOL on = ((bits >> c) & 1U) != 0;
        const CRect box(row.left + c * cell, row.top, row.left + (c + 1) * cell, row.bottom);
        // List entries come in pairs, off text then on text. A value of 2 has bit 0 clear and bit
        // 1 set, so the switches show entries 0 and 3.
        DrawSwitch(pDC, box, on, GetListItemText(index, 2 * c + (on ? 1 : 0)), bEditable);
    }
}

void CMultiControl::DrawOffOnLock(CDC* pDC, int index, const RECT& rowRect, BOOL bEditable)
{
    if (!IsValidIndex(index))
        return;
    const CRect row(rowRect);
    const int cell = std::max(1, static_cast<int>(row.Width()) / 3);
    const unsigned bits = static_cast<unsigned>(ToInt(m_itemValue[index]));
    const COLORREF text = bEditable ? kBlack : kGrey;
    const int top = row.top;
    for (int c = 0; c < 2; ++c) {
        const int left = row.left + c * cell;
        // Bit 0 chooses between the two marks, so one of them is selected at a time. Bit 1 is
        // independent and drives the lock box: a value of 3 selects the second mark and ticks the
        // lock.
        DrawOptionMark(pDC, left, top + 2, c == 0 ? (bits & 1U) == 0 : (bits & 1U) != 0, bEditable);
        Text(pDC, GetListItemText(index, c), CRect(left + 14, top + 1, left + cell, top + 13), kLine | DT_TOP, text);
    }
    // The lock box is aligned to the right end of the third cell, and its label is right-aligned
    // to stop 4 pixels before it.
    const int boxLeft = row.left + 3 * cell - 12;
    DrawCheckBox(pDC, boxLeft, top + 2, (bits & 2U) != 0, bEditable, TRUE);
    Text(pDC, GetListItemText(index, 2), CRect(row.left + 2 * cell, top + 1, boxLeft - 4, top + 13),
         kLine | DT_TOP | DT_RIGHT, text);
}

void CMultiControl::DrawButtonFace(CDC* pDC, const RECT& faceRect, CString label, BOOL bPressed, BOOL bEditable)
{
    const CRect face(faceRect);
    if (face.IsRectEmpty())
        return;
    int style = 0;
    if (!label.IsEmpty()) {
        const wchar_t last = label[label.GetLength() - 1];
        // One trailing character picks the colours and is not drawn: '*' gives the second row of
        // each table below, '~' and '&' the third. "Save*" is shown as "Save". The label is a
        // copy, so the caller's text is unchanged.
        if (last == L'*' || last == L'~' || last == L'&') {
            style = last == L'*' ? 1 : 2;
            label = label.Left(label.GetLength() - 1);
        }
    }
    // Top, bottom and inner frame colours; an inner colour of CLR_NONE draws none.
    static const COLORREF kFaces[2][3][3] = {
        {{RGB(205, 207, 213), RGB(125, 129, 139), RGB(159, 163, 176)},
         {RGB(231, 181, 182), RGB(189, 115, 118), RGB(231, 143, 140)},
         {RGB(192, 216, 239), RGB(98, 140, 176), RGB(140, 188, 230)}},
        {{RGB(192, 216, 239), RGB(98, 140, 176), CLR_NONE},
         {RGB(222, 169, 165), RGB(189, 82, 89), RGB(239, 109, 107)},
         {RGB(174, 205, 224), RGB(68, 120, 183), RGB(106, 165, 236)}},
    };
    COLORREF top = kFaces[bPressed ? 1 : 0][style][0];
    COLORREF bottom = kFaces[bPressed ? 1 : 0][style][1];
    COLORREF inner = kFaces[bPressed ? 1 : 0][style][2];
    COLORREF outer = kMarkFrame;
    COLORREF text = kBlack;
    // Read-only replaces the whole set of colours, so neither the pressed state nor the style
    // shows, though the style character has already been removed.
    if (!bEditable) {
        top = RGB(151, 155, 167);
        bottom = RGB(111, 116, 130);
        outer = RGB(63, 67, 76);
        inner = RGB(128, 133, 148);
        text = RGB(156, 160, 170);
    }
    FillGradient(pDC, face, top, bottom);
    Frame(pDC, face, outer);
    if (inner != CLR_NONE) {
        CRect in(face);
        in.DeflateRect(1, 1);
        Frame(pDC, in, inner);
    }
    Text(pDC, label, face, kLine | DT_CENTER | DT_VCENTER, text);
}

void CMultiControl::DrawDropDown(CDC* pDC, int index, const RECT& rect, const CString& text, BOOL bEditable,
                                 BOOL bSpinner)
{
    const CRect r(rect);
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
    const COLORREF frame = bEditable ? kBoxFrame : kGrey;
    const CRect box(r.left, r.top, r.right - cx, r.bottom);
    if (bEditable)
        Fill(pDC, box, kBoxFill);
    Frame(pDC, box, frame);
    Text(pDC, text, CRect(box.left + 4, box.top, box.right - 2, box.bottom), kLine | DT_VCENTER | DT_END_ELLIPSIS,
         bEditable ? kBlack : kGrey);
    // The button starts one pixel inside the text box, so the two frames share an edge instead of
    // doubling it.
    const CRect button(r.right - cx - 1, r.top, r.right, r.bottom);
    if (bEditable)
        Fill(pDC, button, RGB(86, 152, 233));
    DrawArrowDown(pDC, button, bEditable ? kBlack : RGB(190, 192, 199));
    Frame(pDC, button, frame);
    if (bSpinner && bEditable) {
        const CRect spin(r.right - 2 * cx - 13, r.top, r.right - cx, r.bottom);
        const int middle = spin.left + spin.Width() / 2;
        Fill(pDC, spin, RGB(172, 174, 182));
        // m_pressedArrow is one value for the whole control, so the highlight must be limited to
        // the slot that is active or has the list.
        const BOOL mine = m_activeSlot == index || m_listSlot == index;
        if (mine && m_pressedArrow == 1)
            Fill(pDC, CRect(spin.left, spin.top, middle, spin.bottom), RGB(132, 168, 199));
        else if (mine && m_pressedArrow == 2)
            Fill(pDC, CRect(middle, spin.top, spin.right, spin.bottom), RGB(132, 168, 199));
        if (!spin.IsRectEmpty())
            pDC->Draw3dRect(&spin, RGB(64, 65, 65), RGB(64, 64, 64));
        DrawSideArrow(pDC, CRect(spin.left, spin.top, middle, spin.bottom), RGB(64, 64, 64), TRUE);
        DrawSideArrow(pDC, CRect(middle, spin.top, spin.right, spin.bottom), RGB(64, 64, 64), FALSE);
        pDC->FillSolidRect(middle, spin.top + 1, 1, spin.Height() - 2, RGB(120, 120, 120));
    }
}

void CMultiControl::DrawPointPad(CDC* pDC, int index, const RECT& padRect, BOOL bEditable)
{
    const CRect pad(padRect);
    if (pad.Width() <= 20 || pad.Height() <= 20)
        return;
    const BOOL active = m_activeSlot == index;
    const COLORREF fill = !bEditable ? kGrey : active ? RGB(114, 140, 166) : RGB(104, 130, 156);
    {
        CBrush brush(fill);
        CPen pen(PS_SOLID, 1, bEditable ? RGB(18, 44, 70) : kGrey);
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->RoundRect(pad.left, pad.top, pad.right, pad.bottom, 15, 15);
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOldBrush);
    }
    const double minimum = m_itemMin[index];
    const double span = Span(minimum, m_itemMax[index]);
    const double fx = (m_itemValue[index] - minimum) / span;
    const double fy = (m_itemExtra[index] - minimum) / span;
    // The 10 pixel border keeps the marker, which reaches 8 pixels from its centre, inside the
    // pad. In a pad 220 wide a quarter of the range lands at 10 + 50 = 60. The vertical axis grows
    // downwards, with the minimum at the top.
    const int px = pad.left + 10 + ToInt((pad.Width() - 20) * fx);
    const int py = pad.top + 10 + ToInt((pad.Height() - 20) * fy);
    if (!bEditable)
        return;

    // Brush and pen are local to the call, so the previous objects are selected back before these
    // two are destroyed.
    auto marker = [pDC](int x, int y, COLORREF clr) {
        CBrush brush(clr);
        CPen pen(PS_SOLID, 1, clr);
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->RoundRect(x - 8, y - 8, x + 8, y + 8, 6, 6);
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOldBrush);
    };
    {
        CPen dots(PS_DOT, 1, RGB(54, 54, 54));
        CPen* pOldPen = pDC->SelectObject(&dots);
        // Transparent mode leaves the gaps of the dotted pen unpainted; in opaque mode they would
        // be filled with the background colour.
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        pDC->MoveTo(pad.left, py);
        pDC->LineTo(pad.right, py);
        pDC->MoveTo(px, pad.top);
        pDC->LineTo(px, pad.bottom);
        pDC->SetBkMode(oldMode);
        pDC->SelectObject(pOldPen);
    }
    marker(px, py, RGB(189, 130, 156));
    if (!active)
        return;

    // The key is read while painting, so the Ctrl view changes only when the pad is painted again.
    const BOOL ctrl = ::GetKeyState(VK_CONTROL) < 0;
    const COLORREF clr = ctrl ? RGB(74, 40, 48) : kBlack;
    CString number;
    number.Format(L"%.2f", m_itemValue[index]);
    // The number sits above the horizontal line, except in the top fifth of the pad, where it
    // moves below. In the same way the other number goes to the left of the vertical line once
    // that is past 85 percent of the width.
    const BOOL upper = py - pad.top < pad.Height() / 5;
    Text(pDC, number,
         upper ? CRect(pad.left + 10, py + 5, pad.right, py + 25) : CRect(pad.left + 10, py - 25, pad.right, py - 5),
         kLine | DT_VCENTER, clr);
    number.Format(L"%.2f", m_itemExtra[index]);
    const int tx = px - pad.left > pad.Width() * 85 / 100 ? px - 35 : px + 10;
    Text(pDC, number, CRect(tx, pad.top + 5, pad.right, pad.top + 25), kLine | DT_VCENTER, clr);
    if (!ctrl) {
        if (py - pad.top < pad.Height() * 85 / 100 && m_itemMax[index] > 1)
            Text(pDC, L"Ctrl - Edit Fractions", CRect(pad.left, pad.bottom - 20, pad.right, pad.bottom),
                 kLine | DT_CENTER | DT_VCENTER, RGB(77, 95, 113));
    } else {
        // The second marker spreads the fractional part over the whole pad: 3.25 is placed at a
        // quarter. Because floor rounds down, -0.25 gives 0.75 and the marker stays inside.
        const double gx = m_itemValue[index] - std::floor(m_itemValue[index]);
        const double gy = m_itemExtra[index] - std::floor(m_itemExtra[index]);
        marker(pad.left + 10 + ToInt((pad.Width() - 20) * gx), pad.top + 10 + ToInt((pad.Height() - 20) * gy),
               RGB(89, 130, 156));
    }
}

void CMultiControl::DrawColorPad(CDC* pDC, int index, const RECT& padRect, BOOL bEditable)
{
    const CRect pad(padRect);
    if (pad.Width() <= 12 || pad.Height() <= 12)
        return;
    const double minimum = m_itemMin[index];
    const double span = Span(minimum, m_itemMax[index]);
    CBlackXYSliderInline slider;
    slider.AddColorStop(0, 0, RGB(255, 0, 0));
    slider.AddColorStop(127, 0, RGB(0, 255, 0));
    slider.AddColorStop(255, 0, RGB(0, 0, 255));
    slider.m_nColorMode = BaseKind(index) == kindTintedColorPad ? 1 : 0;
    slider.m_bEnabled = bEditable;
    slider.SetSize(pad.Width(), pad.Height());
    // Both axes are scaled to 0 to 255, the span of the colour stops above: a value of 1 in a
    // range of 0 to 5 becomes 51.
    slider.SetXY(ToInt((m_itemValue[index] - minimum) / span * 255),
                 ToInt((m_itemExtra[index] - minimum) / span * 255));
    slider.Draw(pDC, pad.left, pad.top, pad.Width(), pad.Height());
}

void CMultiControl::DrawThumbnailList(CDC* pDC, int index, const RECT& listRect, BOOL bEditable)
{
    const CRect list(listRect);
    const int files = static_cast<int>(m_fileList.GetSize());
    const int rows = std::clamp(ToInt(m_itemExtra[index]), 0, 1000);
    const int rowHeight = std::max(1, m_thumbRowHeight);
    const int first = std::max(0, m_firstListRow);
    // Set before the early return, so it follows the scroll position even when the list has no
    // room to draw.
    m_firstPaintedListRow = first;
    if (list.IsRectEmpty())
        return;

    CFont font;
    font.CreateFont(-9, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"Arial");
    CFont* pOldFont = pDC->SelectObject(&font);
    // Saved after the small font is selected, so the restore removes the clipping and leaves that
    // font in place. The old font then has to be selected back separately before this one is
    // destroyed.
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(&list);
    BOOL painted = FALSE;
    for (int n = first; n < files; ++n) {
        const int top = list.top + rowHeight * (n - first);
        if (top >= list.bottom)
            break;
        if (!painted) {
            m_firstPaintedListRow = n;
            painted = TRUE;
        }
        DrawListRow(pDC, index, n, CRect(list.left, top, list.right, top + rowHeight), bEditable);
    }
    pDC->RestoreDC(saved);
    pDC->SelectObject(pOldFont);

    if (files > rows) {
        const CRect strip(list.right - 10, list.top, list.right, list.bottom);
        Fill(pDC, strip, RGB(82, 89, 99));
        // The thumb's share of the strip is the visible share of the files. With a height of 120,
        // 4 rows and 12 files it is 40 long and has 80 to travel; first row 2 of 8 hidden puts it
        // at 20. A first row beyond the hidden count is cut off at the strip's end below.
        const int length = list.Height() * rows / files;
        const int travel = list.Height() - length;
        const int hidden = files - rows;
        int top = list.top + (hidden > 0 ? static_cast<int>(static_cast<long long>(travel) * first / hidden) : 0);
        int bottom = top + length;
        top = std::max(top, static_cast<int>(strip.top) + 1);
        bottom = std::min(bottom, static_cast<int>(strip.bottom) - 1);
        if (bottom > top)
            Fill(pDC, CRect(strip.left + 1, top, strip.right - 1, bottom), RGB(166, 169, 175));
    }
}

void CMultiControl::DrawListRow(CDC* pDC, int index, int row, const RECT& rowRect, BOOL bEditable)
{
    if (row < 0 || row >= m_fileList.GetSize())
        return;
    const CRect r(rowRect);
    const BOOL chosen = ToInt(m_itemValue[index]) == row;
    COLORREF fill = RGB(203, 207, 218);
    COLORREF text = kBlack;
    if (!bEditable) {
        fill = RGB(132, 137, 150);
        text = RGB(128, 128, 128);
    } else if (chosen) {
        fill = RGB(109, 145, 184);
        text = kWhite;
    }
    Fill(pDC, r, fill);
    if (bEditable && !chosen)
        pDC->FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, RGB(174, 177, 183));
    const int boxHeight = std::max(0, static_cast<int>(r.Height()) - 5);
    // The picture box is 3 to 2 and 5 pixels lower than the row: a row of 45 gives a box of 60 by
    // 40.
    const CRect box(r.left + 1, r.top + 1, r.left + 1 + boxHeight * 3 / 2, r.top + 1 + boxHeight);
    const CString& path = m_fileList[row];
    DrawThumbnail(pDC, path, box, bEditable);

    CString name = FileNamePart(path);
    // Only the last extension is removed, so "a.b.bmp" is shown as "a.b".
    const int dot = name.ReverseFind(L'.');
    if (dot >= 0)
        name = name.Left(dot);
    // Other text drawing relies on the transparent mode set in PaintTo, so the opaque mode and its
    // colour are put back after the name.
    const int oldMode = pDC->SetBkMode(OPAQUE);
    const COLORREF oldBk = pDC->SetBkColor(fill);
    Text(pDC, L" " + name + L" ", CRect(box.right + 5, r.top, r.right, r.bottom), kLine | DT_VCENTER, text);
    pDC->SetBkColor(oldBk);
    pDC->SetBkMode(oldMode);
}

// Draws the saved thumbnail if there is one, and otherwise makes it from the source image and
// saves it for later paints. File access happens during painting, so the first paint of a new list
// takes longer. If neither file yields pixels, the box is left as the row painted it.
void CMultiControl::DrawThumbnail(CDC* pDC, const CString& imagePath, const RECT& boxRect, BOOL bEditable)
{
    const CRect box(boxRect);
    if (box.IsRectEmpty())
        return;
    CISImageEx image;
    const CString thumbPath = GetThumbnailPath(imagePath);
    if (PathExists(thumbPath))
        image.LoadFile(thumbPath, CISImageEx::typeBMP, 0);
    // Also reached when the thumbnail file exists but gave no pixels, in which case it is built
    // anew.
    if (!image.HasPixels() && PathExists(imagePath)) {
        CISImageEx source;
        if (source.LoadFile(imagePath, CISImageEx::typeUnknown, 0) == 0 && source.HasPixels() && source.m_width > 0 &&
            source.m_height > 0) {
            if (source.m_bpp != 24)
                source.ConvertTo24();
            const double w = source.m_width;
            const double h = source.m_height;
            double scale = 1;
            if (m_largeThumbnails != 0) {
                // The longer side is limited to 300 and small images are not enlarged: 1200 by 600
                // is scaled by 0.25 to 300 by 150.
                scale = std::min(1.0, 300 / std::max(w, h));
            } else {
                // The image must cover the box, so the larger of the two scales wins and the
                // excess is cropped. For a box of 60 by 40, a 100 by 200 image would be only 20
                // wide at 0.2, so it is scaled by 0.6 to 60 by 120.
                scale = box.Height() / h;
                if (w * scale < box.Width())
                    scale = box.Width() / w;
            }
            const int sw = std::max(1, static_cast<int>(w * scale));
            const int sh = std::max(1, static_cast<int>(h * scale));
            if (source.m_bpp == 24 && image.ResizeFrom(source, sw, sh, 20, FALSE) == 0) {
                image.Crop(box.Width(), box.Height(), TRUE);
                image.SaveFile(thumbPath, CISImageEx::typeBMP);
            } else {
                image.Free();
            }
        }
    }
    if (!image.HasPixels())
        return;
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(&box);
    image.Draw(pDC->m_hDC, box.TopLeft());
    pDC->RestoreDC(saved);
    if (!bEditable) {
        // Limited to the smaller of box and image, so the grey wash does not touch row pixels
        // beside a small picture.
        const CRect drawn(box.left, box.top, box.left + std::min(static_cast<int>(box.Width()), image.m_width),
                          box.top + std::min(static_cast<int>(box.Height()), image.m_height));
        MapPixels(pDC, drawn, [](BYTE& r, BYTE& g, BYTE& b) {
            const int grey = (r + g + b) / 3;
            // Averages the grey with the fill of a read-only row and never goes above it. A grey
            // of 100 gives 116, 118, 125; a grey of 200 would give 166 and is held at 132. The
            // picture so fades into its row.
            r = static_cast<BYTE>(std::min((grey + 132) / 2, 132));
            g = static_cast<BYTE>(std::min((grey + 137) / 2, 137));
            b = static_cast<BYTE>(std::min((grey + 150) / 2, 150));
        });
    }
}

COLORREF CMultiControl::LaneMarkerColor(int index) const
{
    if (!IsItemEditable(index))
        return RGB(190, 192, 199);
    const int lane = m_itemLane[index];
    // Named lanes start at 2, so lane 3 uses entry 1. Lane 1, and lanes without a colour of their
    // own, get the default below.
    if (lane >= 2 && lane - 2 < m_laneColors.GetSize())
        return m_laneColors[lane - 2];
    return RGB(231, 92, 82);
}

void CMultiControl::DrawLaneMarker(CDC* pDC, int index, int right, const RECT& clientRect)
{
    if (!IsValidIndex(index) || m_itemLane[index] <= 0 || BaseKind(index) == kindAbsent)
        return;
    const CRect client(clientRect);
    const int lane = m_itemLane[index];
    const CRect slot(m_itemRect[index]);
    const int m = (slot.top + slot.bottom) / 2;
    const COLORREF clr = LaneMarkerColor(index);
    if (lane >= 2) {
        // Widens the stored rectangle over the 35 pixel margin, so the marker counts as part of
        // the slot in hit testing. DrawItem writes the rectangle afresh on each pass, so this has
        // to follow it.
        m_itemRect[index].right = std::max(static_cast<int>(m_itemRect[index].right), right + 35);
        const int name = lane - 2;
        // While the slot is hovered, a band with the lane's name covers its contents.
        if (m_laneNameShown != 0 && m_hoveredSlot == index && name < m_laneNames.GetSize() &&
            !m_laneNames[name].IsEmpty()) {
            const CRect band(client.left, slot.top, right, slot.bottom);
            Fill(pDC, band, clr);
            Text(pDC, m_laneNames[name], band, kLine | DT_CENTER | DT_VCENTER, kBlack);
        }
    }
    const int x = right + 12;
    if (m_diamondMarkers != 0) {
        const POINT points[4] = {{x, m - 6}, {x + 6, m}, {x, m + 6}, {x - 6, m}};
        CBrush brush(clr);
        CPen pen(PS_SOLID, 1, ScaleChannels(clr, 205));
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->Polygon(points, 4);
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOldBrush);
    } else {
        DrawDisc(pDC, CPoint(x, m), 8, clr);
    }
}

void CMultiControl::DrawOptionBracket(CDC* pDC, int index, const RECT& clientRect)
{
    if (!IsValidIndex(index) || index >= m_shownCount || BaseKind(index) != kindOptionsHorizontal)
        return;
    const double extra = m_itemExtra[index];
    // Values 50 to 69 encode the slot that the option refers to: 53 means slot 3. Anything else
    // means there is no link to draw.
    if (extra < 50 || extra > 69)
        return;
    const int target = ToInt(extra) - 50;
    // A slot beyond the shown count was not painted this time and may hold an old rectangle; an
    // empty one belongs to a slot that takes no room.
    if (target >= m_shownCount || ::IsRectEmpty(&m_itemRect[target]))
        return;
    const CRect client(clientRect);
    CRect tinted(m_itemRect[target]);
    tinted.InflateRect(2, 2);
    // Lifts only the blue channel, most where it is dark: 0 becomes 74 and 255 becomes 254, so the
    // result fits a byte. It works on pixels already painted, so the target must have been drawn
    // before.
    MapPixels(pDC, tinted, [](BYTE&, BYTE&, BYTE& b) { b = static_cast<BYTE>((b * 180 + 19125) / 256); });

    const COLORREF clr = RGB(31, 34, 200);
    const int m = (m_itemRect[index].top + m_itemRect[index].bottom) / 2;
    const int mt = (m_itemRect[target].top + m_itemRect[target].bottom) / 2;
    const int x0 = client.right - 14;
    const int x1 = client.right - 6;
    pDC->FillSolidRect(x0, m, x1 - x0, 1, clr);
    // Starting at the smaller middle makes this work for a target above or below; the + 1 includes
    // both end rows.
    pDC->FillSolidRect(x1, std::min(m, mt), 1, std::abs(mt - m) + 1, clr);
    pDC->FillSolidRect(x0, mt, x1 - x0, 1, clr);
    // Columns of 3 and 5 pixels on the lower arm form an arrowhead that points left at the target.
    pDC->FillSolidRect(client.right - 12, mt - 1, 1, 3, clr);
    pDC->FillSolidRect(client.right - 11, mt - 2, 1, 5, clr);
}

void CMultiControl::DrawScrollBar(CDC* pDC, const RECT& clientRect)
{
    // Zero means that the content fits. Clearing the thumb removes the rectangle of an earlier
    // paint, and returning here also keeps the division below from meeting a zero range.
    if (m_scrollRange >= 0) {
        ::SetRectEmpty(&m_scrollThumb);
        return;
    }
    const CRect client(clientRect);
    const CRect strip(client.right - 12, client.top, client.right, client.bottom);
    const BOOL lit = m_scrollBarHot != 0 || m_thumbDragging != 0;
    Fill(pDC, strip, lit ? ScaleChannels(m_scrollBarColor, 215) : m_scrollBarColor);

    const int height = client.Height();
    // The thumb shrinks by one pixel for each hidden pixel, down to 16. A height of 300 with a
    // range of -100 gives 200; an offset of -50 then puts the top at 100 * -50 / -100 = 50. Offset
    // and range are both negative, so the quotient is not.
    const int length = std::max(16, height + m_scrollRange);
    const int top =
        std::max(0, static_cast<int>(static_cast<long long>(height - length) * m_scrollOffset / m_scrollRange));
    const int bottom = std::min(top + length, height);
    m_scrollThumb = CRect(strip.left, client.top + top, strip.right, client.top + bottom);

    // Only the drawn shape is narrowed; the stored thumb keeps the full width of the strip.
    CRect thumb(m_scrollThumb);
    thumb.DeflateRect(3, 2);
    if (thumb.IsRectEmpty())
        return;
    const COLORREF clr = TowardsWhite(m_scrollBarColor, m_thumbDragging != 0 ? 200 : m_scrollBarHot != 0 ? 180 : 160);
    int w = thumb.Width();
    if (w <= 3) {
        Fill(pDC, thumb, clr);
        return;
    }
    // An even width gives the end discs a centre that divides the thumb equally.
    if (w % 2 != 0) {
        ++w;
        ++thumb.right;
    }
    // A short thumb has no straight part between its ends and is drawn from the two discs alone.
    if (thumb.Height() > 2 * w)
        pDC->FillSolidRect(thumb.left, thumb.top + w, w, thumb.Height() - 2 * w, clr);
    const int cx = thumb.left + w / 2;
    DrawDisc(pDC, CPoint(cx, thumb.top + w - 1), w, clr);
    DrawDisc(pDC, CPoint(cx, thumb.bottom - w + 1), w, clr);
}
