/*
 * Turns keys and mouse actions into slot values and reports them to the parent. A press finds the
 * slot under the point, makes it m_activeSlot and acts by kind: it changes the value at once,
 * opens an editor or dialog, or starts a drag with the mouse captured. Moves compute the value
 * from where the drag began; the release posts the finish and clears the drag state. Typing is a
 * separate mode that lasts while m_numberEditSlot is a valid slot. Editors, lists and the colour
 * popup answer later by message, with their slot kept in m_textEditSlot, m_listSlot or
 * m_colorSlot.
 */
#include "app/CMultiControl.h"

#include <cwchar>

#include "controls/CInPlaceComboBox.h"
#include "controls/CInplaceEdit.h"
#include "document/CDocumentHost.h"
#include "platform/classlib/CFileDialog.h"
#include "toolkit/propertygrid/CXTPColorPopup.h"

namespace {

constexpr int kScrollStripWidth = 12;
constexpr int kValueBoxWidth = 40;
constexpr int kMaxTypedLength = 6;

// Also applied before casts to int, where a double outside the int range would be undefined. NaN
// fails both comparisons and is returned as it came.
double Clamp(double value, double low, double high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

int RectWidth(const RECT& rc)
{
    return rc.right - rc.left;
}

int RectHeight(const RECT& rc)
{
    return rc.bottom - rc.top;
}

bool InRect(const RECT& rc, CPoint point)
{
    // PtInRect leaves out the right and bottom edges, so two rectangles that merely share an edge
    // do not both contain the point.
    return ::PtInRect(&rc, point) != FALSE;
}

// Cuts towards zero to a number of decimals, as the drag steps do.
double CutDecimals(double value, double scale)
{
    // With scale 10, 12.87 becomes 128.7, then 128, then 12.8, and -12.87 becomes -12.8. Values
    // whose scaled form does not fit an int are returned uncut.
    const double scaled = value * scale;
    if (scaled >= 2147483647.0 || scaled <= -2147483648.0)
        return value;
    return static_cast<int>(scaled) / scale;
}

// A typed number; text that does not start with a number counts as 0.
double ReadTypedNumber(const CString& text)
{
    // wcstod reads the longest number at the start: "1-2" gives 1, while "-" or an emptied text
    // gives 0.
    const wchar_t* begin = text;
    wchar_t* end = nullptr;
    const double number = std::wcstod(begin, &end);
    return end == begin ? 0 : number;
}

bool IsNumberCharacter(WCHAR ch)
{
    return (ch >= L'0' && ch <= L'9') || ch == L'-' || ch == L'.';
}

} // namespace

// ---- number entry

BOOL CMultiControl::IsTypedKind(int index) const
{
    if (!IsValidIndex(index))
        return FALSE;
    // The kind is compared as stored, so one with kReadOnly added does not match and cannot be
    // typed into.
    const int kind = m_itemKind[index];
    return kind == kindSlider || kind == kindSquareSlider || kind == kindReciprocal || kind == kindLogSlider;
}

// Begins typing with the current value shown. m_savedValue is kept for Escape, and
// m_replaceOnFirstKey makes the first typed character replace the shown text instead of extending
// it. The index is not checked here; the callers test it first.
void CMultiControl::StartNumberEntry(int index)
{
    m_numberEditSlot = index;
    m_focusedSlot = index;
    m_savedValue = m_itemValue[index];
    m_numberEditText = FormatItemValue(index);
    m_replaceOnFirstKey = 1;
}

void CMultiControl::TypeCharacter(WCHAR ch)
{
    if (m_replaceOnFirstKey != 0) {
        m_numberEditText.Empty();
        m_replaceOnFirstKey = 0;
    }
    if (m_numberEditText.GetLength() < kMaxTypedLength)
        m_numberEditText += ch;
}

// Runs after each accepted key, so typing 12.5 passes 1, 12, 12 and 12.5 to SetItemValue in turn.
void CMultiControl::StoreTypedNumber()
{
    SetItemValue(m_numberEditSlot, ReadTypedNumber(m_numberEditText));
}

BOOL CMultiControl::PreTranslateMessage(MSG* pMsg)
{
    // Only keys meant for the control itself: the editors it opens are its
    // children and their keys pass through here on the way up.
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd && m_hWnd != nullptr && IsWindowEnabled()) {
        if (HandleKey(static_cast<UINT>(pMsg->wParam)))
            return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CMultiControl::HandleKey(UINT nVirtKey)
{
    // A key-down message carries no character, so it is derived from the key code; the mask drops
    // the high word, which flags dead keys.
    const WCHAR ch = static_cast<WCHAR>(::MapVirtualKeyW(nVirtKey, MAPVK_VK_TO_CHAR) & 0xFFFF);

    if (IsValidIndex(m_numberEditSlot)) {
        switch (nVirtKey) {
        case VK_RETURN:
            // The value was stored with the last key, so Return only leaves the mode.
            // m_focusedSlot stays on the slot, and the next key can start typing again.
            m_numberEditText.Empty();
            m_focusedSlot = m_numberEditSlot;
            m_numberEditSlot = -1;
            NotifyParent(codeFinished, FALSE);
            break;
        case VK_ESCAPE:
            // Puts back the value from before the typing, which the keys have been overwriting.
            SetItemValue(m_numberEditSlot, m_savedValue);
            m_numberEditText.Empty();
            m_numberEditSlot = -1;
            NotifyParent(codeFinished, FALSE);
            break;
        case VK_BACK:
            if (!m_numberEditText.IsEmpty())
                m_numberEditText = m_numberEditText.Left(m_numberEditText.GetLength() - 1);
            StoreTypedNumber();
            break;
        default:
            if (IsNumberCharacter(ch)) {
                TypeCharacter(ch);
                StoreTypedNumber();
            }
            break;
        }
        RedrawNow();
        return TRUE;
    }

    const int slot = m_focusedSlot;
    // A focused, editable slider enters typing mode on any key but Escape; a digit, minus or point
    // is also taken as the first character.
    if (slot >= 0 && slot < m_shownCount && nVirtKey != VK_ESCAPE && IsItemEditable(slot) && IsTypedKind(slot)) {
        StartNumberEntry(slot);
        if (IsNumberCharacter(ch)) {
            TypeCharacter(ch);
            StoreTypedNumber();
        }
        RedrawNow();
        return TRUE;
    }
    return FALSE;
}

// ---- mouse

void CMultiControl::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();

    if (IsValidIndex(m_numberEditSlot)) {
        // The typed value is already stored; the click only ends the typing.
        m_focusedSlot = m_numberEditSlot;
        NotifyParent(codeFinished, FALSE);
        m_numberEditSlot = -1;
        RedrawNow();
        return;
    }

    m_colorSlot = -1;
    m_textEditSlot = -1;
    m_listSlot = -1;
    m_activeSlot = -1;
    m_pressedButtonSlot = -1;
    m_thumbGrabOffset = 0;
    if (m_dragging != 0) {
        Default();
        return;
    }

    RECT client;
    GetClientRect(&client);
    // A negative m_scrollRange means there is something to scroll: it is the lowest offset that
    // ScrollToPoint sets, 0 being the highest.
    if (m_scrollRange < 0 && point.x >= client.right - kScrollStripWidth) {
        m_scrollBarHot = 1;
        m_thumbDragging = 1;
        // The distance from the thumb's centre is remembered so that the thumb does not jump: a
        // thumb from 100 to 200 pressed at 130 gives 20, which ScrollToPoint adds back.
        if (InRect(m_scrollThumb, point))
            m_thumbGrabOffset = (m_scrollThumb.top + m_scrollThumb.bottom) / 2 - point.y;
        else
            ScrollToPoint(point.y);
        SetCapture();
        RedrawNow();
        return;
    }

    const BOOL bControlUsable = m_active != 0 && IsWindowEnabled();
    const int shown = m_shownCount < kSlotCount ? m_shownCount : kSlotCount;
    int hit = -1;
    for (int j = 0; j < shown; ++j) {
        const RECT& rc = m_itemRect[j];
        // The value box sits over the track, from 17 to 3 pixels above the slot rectangle, so the
        // test of the rectangle would miss it.
        if (bControlUsable && m_itemEnabled[j] != 0 && IsTypedKind(j)) {
            const RECT valueBox = {rc.right - kValueBoxWidth, rc.top - 17, rc.right, rc.top - 3};
            if (InRect(valueBox, point)) {
                StartNumberEntry(j);
                RedrawNow();
                return;
            }
        }
        // A slot that cannot be edited takes hover and focus but does not end the search, so a
        // later editable slot at the same point still gets the click.
        if (InRect(rc, point)) {
            m_hoveredSlot = j;
            m_focusedSlot = j;
            if (IsItemEditable(j)) {
                hit = j;
                break;
            }
        }
    }
    if (hit < 0)
        return;
    // Set before ClickSlot because NotifyParent and BrowseForFile work on the active slot.
    m_activeSlot = hit;
    ClickSlot(hit, nFlags, point);
}

// Cases that leave m_activeSlot set get their codeFinished from OnLButtonUp. Those that open an
// editor, a list or the popup set it to -1, because their result arrives later, and the release
// then posts nothing.
void CMultiControl::ClickSlot(int index, UINT nFlags, CPoint point)
{
    const RECT& rc = m_itemRect[index];
    const double minimum = m_itemMin[index];
    const double maximum = m_itemMax[index];
    const int width = RectWidth(rc) > 0 ? RectWidth(rc) : 1;

    switch (BaseKind(index)) {
    case kindSpacer:
        break;
    case kindImageFile:
        if (point.x >= rc.right - 20) {
            // BrowseForFile stores its result through m_pressedButtonSlot and m_activeSlot, so
            // both are reset only after it returns.
            m_pressedButtonSlot = index;
            RedrawNow();
            BrowseForFile(static_cast<int>(Clamp(m_itemExtra[index], -1e9, 1e9)));
            m_pressedButtonSlot = -1;
            m_activeSlot = -1;
            RedrawNow();
            NotifyParent(codeFinished);
        }
        break;
    case kindFileList:
        ClickFileList(index, point);
        break;
    case kindPointPad:
    case kindColorPad:
    case kindTintedColorPad:
        // The point is set before BeginDrag, so the press alone already moves the marker. With
        // Ctrl held only the fractions move.
        SetPadPoint(index, point, (nFlags & MK_CONTROL) != 0);
        NotifyParent(codeChanging);
        RedrawNow();
        BeginDrag(index, point);
        break;
    case kindCheck:
    case kindCheckRest:
    case kindCheckRange:
    case kindSwitch:
        m_itemValue[index] = m_itemValue[index] != maximum ? maximum : minimum;
        UpdateEnabledStates();
        RedrawNow();
        break;
    case kindColor:
        if (point.x >= rc.right - 85) {
            m_colorSlot = index;
            OpenColorPopup(index);
            m_activeSlot = -1;
        }
        break;
    case kindTextLine:
    case kindInteger:
    case kindTextBlock:
        m_textEditSlot = index;
        OpenTextEditor(index);
        m_activeSlot = -1;
        break;
    case kindDropList: {
        m_listSlot = index;
        const int spinLeft = rc.right - 47;
        const int spinRight = rc.right - 17;
        // With an extra of 1 the row has two arrows, 30 pixels in all: for a right edge of 200, x
        // from 153 to 167 steps down and 168 to 182 steps up. The steps stop at 0 and at the
        // maximum.
        if (m_itemExtra[index] == 1 && point.x >= spinLeft && point.x < spinRight) {
            if (point.x < spinLeft + (spinRight - spinLeft) / 2) {
                m_pressedArrow = 1;
                m_itemValue[index] = m_itemValue[index] - 1 < 0 ? 0 : m_itemValue[index] - 1;
            } else {
                m_pressedArrow = 2;
                m_itemValue[index] = m_itemValue[index] + 1 > maximum ? maximum : m_itemValue[index] + 1;
            }
            NotifyParent(codeChanging);
            RedrawNow();
            break;
        }
        CStringArray entries;
        SplitEntries(m_itemText[index], entries);
        OpenDropList(index, entries);
        m_activeSlot = -1;
        break;
    }
    case kindFont:
        m_listSlot = index;
        if (m_fontList.GetSize() == 0)
            EnumFontNames();
        OpenDropList(index, m_fontList);
        m_activeSlot = -1;
        break;
    case kindButtons: {
        // The cells cover the whole row, gaps between the faces included.
        const int count = maximum >= 1 ? static_cast<int>(Clamp(maximum, 1, kSlotCount * 1000)) : 1;
        // Cells count from 0 but the stored button from 1: at x 120 of 200 with 4 buttons, 2.4 is
        // cut to cell 2 and button 3 is stored.
        int cell = static_cast<int>(static_cast<double>(point.x - rc.left) * count / width);
        cell = static_cast<int>(Clamp(cell, 0, count - 1));
        m_itemValue[index] = cell + 1;
        RedrawNow();
        break;
    }
    case kindOptionsVertical: {
        const int height = RectHeight(rc) > 0 ? RectHeight(rc) : 1;
        // The maximum is the last option, so there are maximum + 1 of them: at y 50 of 80 with
        // maximum 3, 0.625 * 4 is cut to option 2.
        const double option = static_cast<int>(static_cast<double>(point.y - rc.top) / height * (maximum + 1));
        m_itemValue[index] = Clamp(option, 0, maximum);
        RedrawNow();
        break;
    }
    case kindOptionsHorizontal: {
        const double cellWidth = static_cast<double>(width) / (maximum + 1 > 0 ? maximum + 1 : 1);
        const int cell = static_cast<int>((point.x - rc.left) / (cellWidth >= 1 ? cellWidth : 1));
        m_itemValue[index] = Clamp(cell, 0, maximum);
        RedrawNow();
        break;
    }
    case kindBitFlags: {
        const double halves = (maximum + 1) / 2;
        const int flags = halves >= 1 ? static_cast<int>(Clamp(halves, 1, 30)) : 1;
        const int cellWidth = width / flags > 0 ? width / flags : 1;
        int cell = (point.x - rc.left) / cellWidth;
        cell = cell < 0 ? 0 : (cell > flags ? flags : cell);
        const int bits = static_cast<int>(Clamp(m_itemValue[index], -2147483648.0, 2147483647.0));
        // Flips one bit and keeps the others: maximum 7 gives 4 cells, and in a row of 200 pixels
        // a click at 120 is cell 2, so 1 becomes 5.
        m_itemValue[index] = bits ^ (1 << cell);
        UpdateEnabledStates();
        RedrawNow();
        break;
    }
    case kindOffOnLock: {
        const int cellWidth = width / 3 > 0 ? width / 3 : 1;
        int cell = (point.x - rc.left) / cellWidth;
        cell = cell < 0 ? 0 : (cell > 3 ? 3 : cell);
        int bits = static_cast<int>(Clamp(m_itemValue[index], -2147483648.0, 2147483647.0));
        // The first two cells clear and set bit 0, the third toggles bit 1 on its own: 1 becomes 3
        // with the third cell, and the first cell then leaves 2. Cell 3, the pixels left over by
        // width / 3, changes nothing.
        if (cell == 0)
            bits &= ~1;
        else if (cell == 1)
            bits |= 1;
        else if (cell == 2)
            bits ^= 2;
        m_itemValue[index] = bits;
        UpdateEnabledStates();
        RedrawNow();
        break;
    }
    case kindPointSummary:
        // The pad opens when the button is released.
        RedrawNow();
        BeginDrag(index, point);
        break;
    default:
        BeginDrag(index, point);
        break;
    }
}

void CMultiControl::BeginDrag(int index, CPoint point)
{
    m_dragging = 1;
    m_dragChangedValue = FALSE;
    m_dragAnchor[index] = point;
    m_dragLast[index] = point;
    const int kind = BaseKind(index);
    const bool scale = kind == kindSquareSlider || kind == kindReciprocal || kind == kindLogSlider;
    // Scale sliders drag their position, kept in m_itemExtra, while m_itemValue holds the value it
    // stands for; the others drag the value itself.
    m_dragStartValue = scale ? m_itemExtra[index] : m_itemValue[index];

    if (kind == kindSlider && (m_itemExtra[index] == 20 || m_itemExtra[index] == 40)) {
        // These sliders jump to the click before following the drag.
        const RECT& rc = m_itemRect[index];
        const int width = RectWidth(rc) > 0 ? RectWidth(rc) : 1;
        const double minimum = m_itemMin[index];
        const double maximum = m_itemMax[index];
        // At 50 of 200 pixels in a range of 0 to 100 this gives 25. m_dragStartValue is set to it
        // as well, or the first move would start from the old value.
        const double value = Clamp(minimum + (maximum - minimum) / width * (point.x - rc.left), minimum, maximum);
        m_itemValue[index] = value;
        m_dragAnchor[index] = point;
        m_dragLast[index] = point;
        m_dragStartValue = value;
        NotifyParent(codeChanging);
        RedrawNow();
    }
    // Captured so that moves and the release still arrive with the mouse outside the window.
    SetCapture();
}

void CMultiControl::SetPadPoint(int index, CPoint point, BOOL bFractions)
{
    const RECT& pad = m_itemRect[index];
    // The usable area ends 10 pixels inside each edge: in a pad 220 wide, x 110 gives (110 - 10) /
    // 200 = 0.5. A point on the border falls outside 0 to 1 and is clamped below.
    const int spanX = RectWidth(pad) - 20 > 0 ? RectWidth(pad) - 20 : 1;
    const int spanY = RectHeight(pad) - 20 > 0 ? RectHeight(pad) - 20 : 1;
    double fx = static_cast<double>(point.x - pad.left - 10) / spanX;
    double fy = static_cast<double>(point.y - pad.top - 10) / spanY;
    const double minimum = m_itemMin[index];
    const double maximum = m_itemMax[index];
    if (bFractions) {
        // Ctrl keeps the whole parts and moves only the fractions.
        fx = Clamp(fx, 0, 0.999);
        fy = Clamp(fy, 0, 0.999);
        m_itemValue[index] = Clamp(static_cast<int>(Clamp(m_itemValue[index], -2e9, 2e9)) + fx, minimum, maximum);
        m_itemExtra[index] = Clamp(static_cast<int>(Clamp(m_itemExtra[index], -2e9, 2e9)) + fy, minimum, maximum);
    } else {
        m_itemValue[index] = Clamp(minimum + fx * (maximum - minimum), minimum, maximum);
        m_itemExtra[index] = Clamp(minimum + fy * (maximum - minimum), minimum, maximum);
    }
}

void CMultiControl::ClickFileList(int index, CPoint point)
{
    const RECT& rc = m_itemRect[index];
    const RECT list = {rc.left, rc.top, rc.right, rc.bottom - 20};
    const RECT strip = {list.right - 10, list.top, list.right, list.bottom};
    const RECT button = {rc.right - 20, rc.bottom - 15, rc.right, rc.bottom};
    const int files = static_cast<int>(m_fileList.GetSize());
    const int rows = static_cast<int>(Clamp(m_itemExtra[index], 0, 100000));

    // The strip lies inside the list rectangle, so it has to be tested first. It counts only when
    // there are more files than rows.
    if (InRect(strip, point) && files > rows && files >= 1) {
        ScrollFileList(index, point.y);
        // No anchor or start value is needed: ScrollFileList works from the point alone, and
        // OnLButtonUp takes m_dragging on a file list as the sign to post no finish.
        m_dragging = 1;
        RedrawNow();
        SetCapture();
    } else if (InRect(list, point)) {
        const int rowHeight = m_thumbRowHeight > 0 ? m_thumbRowHeight : 1;
        // m_firstPaintedListRow is -1 at first, which counts as 0. With rows 40 high, a click 90
        // below the top and first row 5, row 2 + 5 = 7 is chosen.
        const int firstPainted = m_firstPaintedListRow > 0 ? m_firstPaintedListRow : 0;
        const int row = (point.y - list.top) / rowHeight + firstPainted;
        if (row >= 0 && row < files) {
            m_itemValue[index] = row;
            m_itemText[index] = m_fileList[row];
            RedrawNow();
            NotifyParent(codeFinished);
        }
    } else if (InRect(button, point)) {
        m_pressedButtonSlot = index;
        RedrawNow();
        BrowseForFile(browseFileList);
        m_itemValue[index] = -1;
        m_pressedButtonSlot = -1;
        m_activeSlot = -1;
        RedrawNow();
        NotifyParent(codeFinished);
    }
}

void CMultiControl::ScrollFileList(int index, int y)
{
    const RECT& rc = m_itemRect[index];
    const int top = rc.top;
    const int stripHeight = RectHeight(rc) - 20;
    const int files = static_cast<int>(m_fileList.GetSize());
    const int rows = static_cast<int>(Clamp(m_itemExtra[index], 0, 100000));
    if (files <= 0 || files <= rows || stripHeight <= 0)
        return;
    // With a strip of 200, 20 files and 5 rows the thumb is 50 and its travel 150; a point 100
    // below the top gives 75 / 150 * 16 = 8. The added 1 makes the last position, 15, reachable
    // before the very end of the strip.
    const double thumb = static_cast<double>(stripHeight) * rows / files;
    const double travel = stripHeight - thumb > 0 ? stripHeight - thumb : 1;
    const double first = (y - thumb / 2 - top) / travel * (files - rows + 1);
    m_firstListRow = static_cast<int>(Clamp(first, 0, files - rows));
}

void CMultiControl::ScrollToPoint(int y)
{
    RECT client;
    GetClientRect(&client);
    const int height = RectHeight(client);
    // A client height of 400 and a range of -100 give a thumb of 300; the point 200, with no grab
    // offset, then gives 50 / 100 * -100 = -50. The thumb is at least 16 high, and without room to
    // move it the method returns before it could divide by zero.
    const int thumb = height + m_scrollRange > 16 ? height + m_scrollRange : 16;
    if (height <= thumb)
        return;
    const double offset = static_cast<double>(m_thumbGrabOffset + y - thumb / 2) / (height - thumb) * m_scrollRange;
    m_scrollOffset = static_cast<int>(Clamp(offset, m_scrollRange, 0));
}

void CMultiControl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_dragging != 0 && IsValidIndex(m_activeSlot) && !::IsRectEmpty(&m_itemRect[m_activeSlot])) {
        const int index = m_activeSlot;
        const RECT& rc = m_itemRect[index];
        const double minimum = m_itemMin[index];
        const double maximum = m_itemMax[index];
        const double range = maximum - minimum;
        // Measured from the anchor and not from the last point, so rounding does not add up: a
        // range of 100 over a width of 199 gives 0.5 per pixel.
        const double moved =
            range / (RectWidth(rc) + 1 > 0 ? RectWidth(rc) + 1 : 1) * (point.x - m_dragAnchor[index].x);
        m_dragLast[index] = point;
        switch (m_itemKind[index]) {
        case kindFileList:
            ScrollFileList(index, point.y);
            RedrawNow();
            break;
        case kindSlider: {
            double start = m_dragStartValue;
            double value = start + moved;
            // Start and value are cut alike, so that only a full step counts as a change: range
            // 100, start 12.37 and a move of 0.5 compare 12.3 with 12.8 and store 12.8. Ranges
            // below 99 are not cut.
            if (range >= 250) {
                start = CutDecimals(start, 1);
                value = CutDecimals(value, 1);
            } else if (range >= 99) {
                start = CutDecimals(start, 10);
                value = CutDecimals(value, 10);
            }
            if (value != start) {
                SetItemValue(index, Clamp(value, minimum, maximum));
                m_dragChangedValue = TRUE;
            } else if (m_dragChangedValue && m_itemValue[index] != m_dragStartValue) {
                // Back where the drag began: the value it began with returns.
                SetItemValue(index, m_dragStartValue);
            } else {
                break;
            }
            NotifyParent(codeChanging);
            RedrawNow();
            break;
        }
        case kindPointPad:
        case kindColorPad:
        case kindTintedColorPad:
            SetPadPoint(index, point, (nFlags & MK_CONTROL) != 0);
            NotifyParent(codeChanging);
            RedrawNow();
            break;
        case kindSquareSlider:
        case kindReciprocal:
        case kindLogSlider: {
            const double position = m_dragStartValue + moved;
            if (position != m_dragStartValue) {
                SetDragValue(index, Clamp(position, minimum, maximum));
                m_dragChangedValue = TRUE;
            } else if (m_dragChangedValue) {
                SetDragValue(index, m_dragStartValue);
            }
            NotifyParent(codeChanging);
            RedrawNow();
            break;
        }
        default:
            break;
        }
    } else if (m_thumbDragging != 0) {
        ScrollToPoint(point.y);
        Invalidate();
    } else {
        RECT client;
        GetClientRect(&client);
        const int hot = m_scrollRange < 0 && point.x >= client.right - kScrollStripWidth ? 1 : 0;
        int hovered = -1;
        const int shown = m_shownCount < kSlotCount ? m_shownCount : kSlotCount;
        for (int j = 0; j < shown; ++j) {
            if (InRect(m_itemRect[j], point))
                hovered = j;
        }
        const int laneShown =
            hovered >= 0 && m_itemLane[hovered] >= 2 && point.x >= m_itemRect[hovered].right - 35 ? 1 : 0;
        // Compared with the old state before that is overwritten, so that moves within one slot
        // need not cause a repaint.
        const bool changed =
            hot != m_scrollBarHot || hovered != m_hoveredSlot || (laneShown != 0 && m_laneNameShown == 0);
        m_scrollBarHot = hot;
        m_prevHoveredSlot = m_hoveredSlot;
        m_hoveredSlot = hovered;
        m_laneNameShown = laneShown;
        if (changed)
            Invalidate();
    }
    Default();
}

void CMultiControl::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_pressedArrow = 0;

    const int index = m_activeSlot;
    if (IsValidIndex(index)) {
        if (m_itemKind[index] == kindPointSummary) {
            // One pad is open at a time: the earlier one turns back into a summary before this one
            // takes its place.
            if (IsValidIndex(m_expandedPointSlot) && m_itemKind[m_expandedPointSlot] == kindPointPad)
                m_itemKind[m_expandedPointSlot] = kindPointSummary;
            m_expandedPointSlot = index;
            m_itemKind[index] = kindPointPad;
            RedrawNow();
            RECT client;
            GetClientRect(&client);
            // Read after the redraw, because painting stores the rectangle of the opened pad. If
            // its bottom plus 5 is 30 below the client area, m_scrollOffset drops by 30 and the
            // content moves up.
            const int overhang = m_itemRect[index].bottom + 5 - client.bottom;
            if (overhang > 0) {
                m_scrollOffset -= overhang;
                RedrawNow();
            }
        } else {
            // Scrolling the list chooses no file, so its release posts no finish.
            const bool stripDrag = m_itemKind[index] == kindFileList && m_dragging != 0;
            if (IsValidIndex(m_expandedPointSlot) && m_itemKind[m_expandedPointSlot] == kindPointPad)
                m_itemKind[m_expandedPointSlot] = kindPointSummary;
            m_expandedPointSlot = -1;
            if (!stripDrag)
                NotifyParent(codeFinished);
        }
    }

    m_scrollBarHot = 0;
    m_thumbDragging = 0;
    m_dragging = 0;
    m_dragStartValue = 0;
    m_activeSlot = -1;
    Invalidate();
}

// ---- editors, lists and the colour popup

void CMultiControl::OpenTextEditor(int index)
{
    const int kind = BaseKind(index);
    // A copy, so that the 2 pixels added above and below for the one-line editor do not change the
    // slot's rectangle.
    CRect rc(m_itemRect[index]);
    if (kind != kindTextBlock) {
        rc.top -= 2;
        rc.bottom += 2;
    }
    auto* pEdit = new CInplaceEdit;
    pEdit->m_nItemId = index;
    pEdit->m_nLimit = 0;
    BOOL bCreated = FALSE;
    if (kind == kindInteger) {
        // Whole numbers of at least 0; the slot's own range applies to the result.
        pEdit->m_bNumeric = TRUE;
        pEdit->m_nMin = 0;
        pEdit->m_nMax = 0;
        CString text;
        text.Format(L"%d", static_cast<int>(Clamp(m_itemValue[index], -2147483648.0, 2147483647.0)));
        bCreated = pEdit->Create(rc, this, text);
    } else {
        pEdit->m_bNumeric = FALSE;
        if (kind == kindTextBlock && m_itemMax[index] > 0)
            bCreated = pEdit->CreateMultiLine(rc, this, m_itemText[index]);
        else
            bCreated = pEdit->Create(rc, this, m_itemText[index]);
    }
    // Only an editor that failed to open is deleted here; one that was created stays open after
    // this method returns.
    if (!bCreated) {
        delete pEdit;
        m_textEditSlot = -1;
    }
}

void CMultiControl::OpenDropList(int index, const CStringArray& entries)
{
    const int selected = static_cast<int>(Clamp(m_itemValue[index], -1, 2147483647.0));
    auto* pList = new CInPlaceComboBox(this, CRect(m_itemRect[index]), entries, selected);
    // The constructor creates the window, so a null handle shows that it failed.
    if (pList->m_hWnd == nullptr) {
        delete pList;
        m_listSlot = -1;
    }
}

void CMultiControl::OpenColorPopup(int index)
{
    const RECT& rc = m_itemRect[index];
    CRect anchor(rc.right - 85, rc.top, rc.right, rc.bottom);
    // The popup is placed in screen coordinates, while slot rectangles are in client coordinates.
    ClientToScreen(&anchor);
    const COLORREF current = static_cast<COLORREF>(Clamp(m_itemValue[index], 0, 16777215));
    const COLORREF fallback = static_cast<COLORREF>(Clamp(m_itemExtra[index], 0, 16777215));
    // The popup deletes itself when it closes, also when creation fails.
    auto* pPopup = new CXTPColorPopup(CXTPColorPopup::xtpPopupSelfDelete);
    if (!pPopup->Create(anchor, this, 6, current, fallback))
        m_colorSlot = -1;
}

LRESULT CMultiControl::OnEditEnd(WPARAM wParam, LPARAM lParam)
{
    // wParam is taken as the slot index and lParam as a pointer to the text, which must stay valid
    // until this returns.
    ApplyEditedText(static_cast<int>(wParam), reinterpret_cast<LPCTSTR>(lParam));
    return 0;
}

LRESULT CMultiControl::OnListEnd(WPARAM /*wParam*/, LPARAM lParam)
{
    ApplyListChoice(static_cast<int>(lParam));
    return 0;
}

LRESULT CMultiControl::OnColorChosen(WPARAM wParam, LPARAM /*lParam*/)
{
    ApplyChosenColor(static_cast<COLORREF>(wParam));
    return 0;
}

// ---- file dialog

void CMultiControl::BrowseForFile(int mode)
{
    const bool application = mode == browseApplication;
    const LPCTSTR filter = application ? L"Application|*.exe||"
                                       : L"All Supported Image Files|*.BMP;*.JPG;*.PCX;*.PNG;*.TGA;*.TIF;*.PSD;*.PCD|"
                                         L"PNG Files (*.PNG)|*.PNG|JPEG Files (*.JPG)|*.JPG|All files (*.*)|*.*||";
    const LPCTSTR defaultExtension = application ? L"*.exe" : L"*.Png;*.Jpg;*.Bmp;*.Pcx;*.Tga;*.Tif;*.Psd;*.Pcd";
    CFileDialog dialog(TRUE, defaultExtension, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter, this, 0, TRUE);
    dialog.m_ofn.lpstrTitle = L"Load image file";
    if (!application && !m_currentFolder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = m_currentFolder;
    // On cancel the slot, the folder and the thumbnail stay as they are.
    if (CDocumentHost::Current().RunFileDialog(dialog) != IDOK)
        return;

    const CString path = dialog.GetPathName();
    if (!application) {
        // The folder is set before GetThumbnailPath is called, which can put the folder's name
        // into the thumbnail's. Browsing from a file list leaves m_currentFolder unchanged.
        if (mode != browseFileList) {
            const int slash = path.ReverseFind(L'\\');
            if (slash >= 0)
                m_currentFolder = path.Left(slash);
        }
        // The thumbnail is built again from the chosen image.
        const CString thumbnail = GetThumbnailPath(path);
        if (!thumbnail.IsEmpty() && ::GetFileAttributesW(thumbnail) != INVALID_FILE_ATTRIBUTES)
            ::DeleteFileW(thumbnail);
    }
    if (IsValidIndex(m_activeSlot))
        m_itemText[m_activeSlot] = path;
    // -1 means no selected row in a file list; other slots get 1 once a file has been chosen.
    if (IsValidIndex(m_pressedButtonSlot))
        m_itemValue[m_pressedButtonSlot] = mode == browseFileList ? -1 : 1;
}
