/*
 * Keeps a page of option items in numbered slots of one child window and converts their values to
 * slider positions, text and enabled states. A slot is spread over parallel arrays for kind,
 * limits, value, extra, text and lane. Callers fill slots with SetItem, then call SetItemCount,
 * which sets how many are shown and derives the enabled states. For the scaled sliders m_itemExtra
 * holds the position: SetItemValue computes it from the value and SetDragValue goes the other way.
 * The Apply methods store an editor's result, redraw and notify the parent.
 */
#include "app/CMultiControl.h"

#include <climits>
#include <cmath>
#include <cwchar>

#include "platform/classlib/CPaintDC.h"

IMPLEMENT_DYNCREATE(CMultiControl, CWnd)

BEGIN_MESSAGE_MAP(CMultiControl, CWnd)
    // painting
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    // input
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_MESSAGE(msgEditEnd, OnEditEnd)
    ON_MESSAGE(msgListEnd, OnListEnd)
    ON_MESSAGE(msgColorChosen, OnColorChosen)
END_MESSAGE_MAP()

CMultiControl::CMultiControl()
{
    // A slot that SetItem has not filled yet reads as enabled, with value 50 and maximum 100.
    for (int i = 0; i < kSlotCount; ++i) {
        m_itemMax[i] = 100;
        m_itemEnabled[i] = 1;
        m_itemValue[i] = 50;
    }
    m_itemText[0] = L"Default";
}

CMultiControl::~CMultiControl()
{
    delete[] m_hueTable;
    m_hueTable = nullptr;
    // The window is destroyed while this object is still whole; in a base destructor, messages
    // sent during destruction would no longer reach this class's handlers.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CMultiControl::CreateInRect(const RECT& rect, CWnd* pParent)
{
    m_width = rect.right - rect.left;
    m_height = rect.bottom - rect.top;
    m_pParent = pParent;
    if (pParent == nullptr || pParent->m_hWnd == nullptr)
        return FALSE;
    if (m_hWnd != nullptr) {
        // A second creation only moves the one window.
        MoveWindow(&rect);
        ShowWindow(SW_SHOW);
        return TRUE;
    }
    // No CS_DBLCLKS: a double click is two plain button presses here.
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    if (!CreateEx(0, lpszClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, pParent, kControlId))
        return FALSE;
    ShowWindow(SW_SHOW);
    return TRUE;
}

void CMultiControl::RedrawNow()
{
    // Paints before returning instead of waiting for a WM_PAINT from the queue.
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

int CMultiControl::BaseKind(int index) const
{
    if (!IsValidIndex(index))
        return kindAbsent;
    // A read-only item is stored as its kind plus kReadOnly; the remainder takes that mark off, so
    // both forms compare equal to the plain kind.
    return m_itemKind[index] % kReadOnly;
}

// ---- page building

void CMultiControl::RemoveAll()
{
    // Only the counts are reset. Slot contents stay until SetItem overwrites them, and m_listData
    // stays until ResetList.
    m_shownCount = 0;
    m_definedCount = 0;
}

void CMultiControl::ClearLanes()
{
    for (int i = 0; i < kSlotCount; ++i)
        m_itemLane[i] = 0;
}

void CMultiControl::SetItem(int index, LPCTSTR lpszText, double value, double minimum, double maximum, int kind,
                            double extra)
{
    // A redefinition ends typing and closes an open point pad, whatever the index.
    m_hoveredSlot = -1;
    m_numberEditSlot = -1;
    m_savedValue = 0;
    if (IsValidIndex(m_expandedPointSlot) && m_itemKind[m_expandedPointSlot] == kindPointPad)
        m_itemKind[m_expandedPointSlot] = kindPointSummary;
    m_expandedPointSlot = -1;

    // The kind is stored in a BYTE, where a number outside 0 to 255 would wrap round to some other
    // kind.
    if (kind < 0 || kind > 255)
        kind = kindAbsent;
    const int base = kind % kReadOnly;
    // This is 0xFFFFFF, the largest RGB colour; with a smaller maximum the clamp in SetItemValue
    // would alter the colour.
    if (base == kindColor)
        maximum = 16777215;
    if (!IsValidIndex(index))
        return;
    // NaN compares false with everything, so it would slip through the later range checks.
    if (std::isnan(minimum))
        minimum = 0;
    if (std::isnan(maximum))
        maximum = minimum;
    // Equal limits would leave the sliders no range to work in; 5 and 5 become 4.9 and 5.
    if (maximum == minimum)
        minimum = maximum - 0.1;

    m_itemMin[index] = minimum;
    m_itemMax[index] = maximum;
    m_itemExtra[index] = std::isnan(extra) ? 0 : extra;
    // The caller's limits are ignored here. On 0 to 10 the scale runs from value 10 at position 0
    // to value 0.1 at position 10.
    if (base == kindReciprocal) {
        m_itemMin[index] = 0;
        m_itemMax[index] = 10;
    }
    m_itemText[index] = lpszText != nullptr ? lpszText : L"";
    m_itemKind[index] = static_cast<BYTE>(kind);
    m_itemEnabled[index] = 1;

    if (base == kindButtons)
        value = 0;
    // Must come after the limits, extra and kind are stored: SetItemValue reads them to clamp the
    // value, and for the scaled sliders it replaces the extra with a position.
    SetItemValue(index, value);

    if (base == kindImageFile) {
        m_itemValue[index] = 0;
        m_itemMax[index] = 1;
        m_itemMin[index] = 0;
    } else if (base == kindFileList) {
        // Puts back the value as passed, undoing the clamp above, because the real limit is known
        // only once the folder has been listed.
        m_itemValue[index] = value;
        m_itemMax[index] = 0;
        m_itemMin[index] = 0;
        m_firstListRow = 0;
        m_firstPaintedListRow = 0;
        m_itemText[index] = ListFolderImages(m_itemText[index]);
        SelectListedFile(index);
        const INT_PTR files = m_fileList.GetSize();
        m_itemMax[index] = static_cast<double>(files);
        // A value past the last file becomes -1: with 3 files, 3 is out of range, and with no
        // files 0 is too.
        if (m_itemValue[index] > static_cast<double>(files) - 1)
            m_itemValue[index] = -1;
    }

    // Follows the highest slot filled so far, so unfilled slots below it are counted as well.
    if (m_definedCount < index + 1)
        m_definedCount = index + 1;
}

// Entries are joined by '|' in the item's text, and the maximum counts them up from the 0 that
// ResetList sets. The data numbers go to m_listData, a single list for the whole control. A
// negative number adds nothing there, so entries and data line up only if all entries bring data.
void CMultiControl::AddListItem(int index, LPCTSTR lpszEntry, int data)
{
    if (!IsValidIndex(index))
        return;
    if (m_itemText[index].IsEmpty())
        m_itemText[index] = lpszEntry != nullptr ? lpszEntry : L"";
    else
        m_itemText[index] += CString(L"|") + (lpszEntry != nullptr ? lpszEntry : L"");
    m_itemMax[index] += 1;
    if (data >= 0)
        m_listData.Add(static_cast<UINT>(data));
}

// Since m_listData is shared, this also drops data numbers added for another slot's list.
void CMultiControl::ResetList(int index)
{
    if (!IsValidIndex(index))
        return;
    m_listData.RemoveAll();
    m_itemText[index].Empty();
    m_itemMax[index] = 0;
}

void CMultiControl::SetItemLane(int index, int lane)
{
    if (IsValidIndex(index))
        m_itemLane[index] = lane;
}

// Call this after the slots are filled, because the enabled states are worked out here from their
// kinds and values. A count outside 0 to kSlotCount - 1 is ignored and the old count stays.
void CMultiControl::SetItemCount(int count)
{
    if (count < 0 || count >= kSlotCount)
        return;
    m_shownCount = count;
    UpdateEnabledStates();
}

void CMultiControl::AddLane(COLORREF color, LPCTSTR lpszName)
{
    m_laneColors.Add(color);
    m_laneNames.Add(CString(lpszName != nullptr ? lpszName : L""));
}

// ---- values

void CMultiControl::SetItemValue(int index, double value)
{
    if (!IsValidIndex(index))
        return;
    const double minimum = m_itemMin[index];
    const double maximum = m_itemMax[index];
    // NaN becomes the minimum. The lower limit is applied first, so with inverted limits the
    // result is the maximum.
    double x = std::isnan(value) ? minimum : value;
    if (x < minimum)
        x = minimum;
    if (x > maximum)
        x = maximum;
    const double range = maximum - minimum;

    switch (m_itemKind[index]) {
    // The range is mapped onto 0.1 to 10 and its logarithm taken, which gives small values more of
    // the slider. On 0 to 99, value 9 gives 9 / 99 * 9.9 + 0.1 = 1, whose logarithm is 0, so the
    // position is the middle, 49.5.
    case kindLogSlider:
        m_itemValue[index] = x;
        // An empty or inverted range has no scale; the slider rests at its left end.
        m_itemExtra[index] =
            range > 0 ? (std::log10((x - minimum) / range * 9.9 + 0.1) * 0.5 + 0.5) * range + minimum : minimum;
        return;
    case kindReciprocal:
        // The logarithm of 1 / x needs a positive x; zero and below become 1, which lies at the
        // middle position, 5.
        if (x <= 0)
            x = 1;
        m_itemValue[index] = x;
        m_itemExtra[index] = (std::log10(1 / x) * 0.5 + 0.5) * range + minimum;
        return;
    case kindSquareSlider: {
        const double span = maximum == minimum ? 1 : range;
        // The position follows the square root: on 0 to 100, value 25 gives 0.5 * 100 = 50. A
        // negative ratio is held at 0 because its root would be NaN.
        const double ratio = (x - minimum) / span;
        m_itemValue[index] = x;
        m_itemExtra[index] = std::sqrt(ratio > 0 ? ratio : 0) * span + minimum;
        return;
    }
    case kindButtons:
        m_itemValue[index] = 0;
        return;
    default:
        m_itemValue[index] = x;
        break;
    }

    // Linked sliders take the same value, unclamped.
    if (m_itemKind[index] == kindSlider && m_itemExtra[index] > 999) {
        // The thousands in the extra say how many following slots are linked: 2000 reaches the
        // next two. A slot of another kind is left alone but still uses up one link.
        const int links = ToInt(std::floor(m_itemExtra[index] / 1000));
        for (int i = 1; i <= links && index + i < kSlotCount; ++i) {
            if (m_itemKind[index + i] == kindSlider)
                m_itemValue[index + i] = x;
        }
    }
}

double CMultiControl::GetItemValue(int index) const
{
    return IsValidIndex(index) ? m_itemValue[index] : 0;
}

void CMultiControl::SetItemEnabled(int index, int flag)
{
    if (IsValidIndex(index))
        m_itemEnabled[index] = flag != 0 ? 1 : 0;
}

BOOL CMultiControl::GetItemEnabled(int index) const
{
    return IsValidIndex(index) && m_itemEnabled[index] != 0;
}

void CMultiControl::SetActive(int flag)
{
    m_active = flag;
    if (m_hWnd != nullptr)
        Invalidate();
}

// All conditions must hold together: an active control, an item neither absent nor read-only, an
// existing and enabled window, and the item's own flag.
BOOL CMultiControl::IsItemEditable(int index) const
{
    if (m_active == 0 || !IsValidIndex(index))
        return FALSE;
    const int kind = m_itemKind[index];
    if (kind == kindAbsent || kind >= kReadOnly)
        return FALSE;
    if (m_hWnd == nullptr || !::IsWindowEnabled(m_hWnd))
        return FALSE;
    return m_itemEnabled[index] != 0;
}

// Every shown item is first enabled again, so flags set earlier with SetItemEnabled are lost for
// them; then the check items apply their rules from the top down.
void CMultiControl::UpdateEnabledStates()
{
    const int shown = m_shownCount < kSlotCount ? m_shownCount : kSlotCount;
    for (int j = 0; j < shown; ++j)
        m_itemEnabled[j] = 1;

    // Later rules overwrite earlier ones.
    for (int j = 0; j < shown; ++j) {
        const int kind = m_itemKind[j] % kReadOnly;
        // A check item counts as checked when its value equals its maximum.
        const bool checked = m_itemValue[j] == m_itemMax[j];
        if (kind == kindCheckRest) {
            if (j >= kSlotCount - 1)
                continue;
            // A negative extra turns the rule round, so all shown items below are enabled while
            // this one is unchecked.
            const bool on = m_itemExtra[j] >= 0 ? checked : !checked;
            for (int i = j + 1; i < shown; ++i)
                m_itemEnabled[i] = on ? 1 : 0;
        } else if (kind == kindCheckRange || kind == kindCheck || kind == kindSwitch) {
            int n = ToInt(m_itemExtra[j]);
            // 0 names no target, and INT_MIN has no positive counterpart in an int, so negating it
            // would overflow.
            if (n == 0 || n == INT_MIN)
                continue;
            const bool inverted = n < 0;
            n = inverted ? -n : n;
            // Targets are numbered from 1. For slot 1 with extra 4, a range check sets slots 2 and
            // 3, while a plain check or switch sets slot 3 only; with -4 the same slots are
            // enabled when the box is unchecked.
            const int last = n - 1;
            if (last < 0 || last >= kSlotCount || last == j)
                continue;
            const BYTE flag = (inverted ? !checked : checked) ? 1 : 0;
            if (kind == kindCheckRange) {
                for (int i = j + 1; i <= last; ++i)
                    m_itemEnabled[i] = flag;
            } else {
                m_itemEnabled[last] = flag;
            }
        }
    }
}

void CMultiControl::SetDragValue(int index, double position)
{
    if (!IsValidIndex(index))
        return;
    const double minimum = m_itemMin[index];
    const double maximum = m_itemMax[index];
    m_itemExtra[index] = position;
    const int kind = m_itemKind[index];
    if (kind == kindSquareSlider) {
        const double span = maximum == minimum ? 1 : maximum - minimum;
        // The inverse of the square root in SetItemValue: position 50 on 0 to 100 gives 0.5 * 0.5
        // * 100 = 25.
        const double ratio = (position - minimum) / span;
        m_itemValue[index] = ratio * ratio * span + minimum;
        return;
    }
    if (kind != kindLogSlider && kind != kindReciprocal) {
        m_itemValue[index] = position;
        return;
    }
    // An empty range counts as 1 so that the scale stays finite.
    const double span = maximum == minimum ? 1 : maximum - minimum;
    // Turns the position into an exponent: -1 at the minimum, 0 in the middle, 1 at the maximum.
    const double c = ((position - minimum) / span - 0.5) * 2;
    if (kind == kindLogSlider) {
        // The power is rounded to hundredths before it is scaled back. On 0 to 99, position 49.5
        // gives c = 0 and v = 1, so the value is 0.9 / 9.9 * 99 = 9.
        const double v = std::floor(std::pow(10.0, c) * 100 + 0.5) / 100;
        m_itemValue[index] = (v - 0.1) / 9.9 * span + minimum;
    } else {
        // Here the value itself is rounded to hundredths: on 0 to 10, position 0 gives 10,
        // position 5 gives 1 and position 10 gives 0.1.
        m_itemValue[index] = std::floor(100 / std::pow(10.0, c) + 0.5) / 100;
    }
}

CString CMultiControl::FormatItemValue(int index) const
{
    CString text;
    if (index < 0 || index >= m_shownCount || !IsValidIndex(index))
        return text;
    const double value = m_itemValue[index];
    const double range = m_itemMax[index] - m_itemMin[index];
    switch (BaseKind(index)) {
    case kindSlider:
        // Whole numbers are cut, not rounded, so 99.9 shows as 99. Otherwise a range of up to 1
        // gets three decimals and a wider one two.
        if (m_itemExtra[index] == 1 || m_itemMax[index] >= 100)
            text.Format(L"%d", ToInt(value));
        else if (range <= 1)
            text.Format(L"%.3f", value);
        else
            text.Format(L"%.2f", value);
        break;
    case kindSquareSlider:
    case kindReciprocal:
    case kindLogSlider:
        text.Format(range <= 1 ? L"%.3f" : L"%.2f", value);
        break;
    default:
        break;
    }
    return text;
}

double CMultiControl::GetItemMinimum(int index) const
{
    return IsValidIndex(index) ? m_itemMin[index] : 0;
}

double CMultiControl::GetItemMaximum(int index) const
{
    return IsValidIndex(index) ? m_itemMax[index] : 0;
}

double CMultiControl::GetItemExtra(int index) const
{
    return IsValidIndex(index) ? m_itemExtra[index] : 0;
}

// Unlike BaseKind, this returns the stored kind with the read-only mark still in it.
int CMultiControl::GetItemKind(int index) const
{
    return IsValidIndex(index) ? m_itemKind[index] : static_cast<int>(kindAbsent);
}

int CMultiControl::GetItemLane(int index) const
{
    return IsValidIndex(index) ? m_itemLane[index] : 0;
}

CString CMultiControl::GetItemText(int index) const
{
    return IsValidIndex(index) ? m_itemText[index] : CString();
}

void CMultiControl::SetItemText(int index, LPCTSTR lpszText)
{
    if (IsValidIndex(index))
        m_itemText[index] = lpszText != nullptr ? lpszText : L"";
}

// ---- list entries

void CMultiControl::SplitEntries(const CString& text, CStringArray& entries)
{
    entries.RemoveAll();
    int start = 0;
    const int length = text.GetLength();
    // Runs of separators count as one; empty entries do not exist.
    while (start < length) {
        int end = text.Find(L'|', start);
        if (end < 0)
            end = length;
        // Only non-empty pieces are added, so "a||b|" gives the two entries a and b, and entry
        // numbers skip the gaps.
        if (end > start)
            entries.Add(text.Mid(start, end - start));
        start = end + 1;
    }
}

CString CMultiControl::GetListItemText(int index, int entry) const
{
    if (!IsValidIndex(index) || entry < 0)
        return CString();
    CStringArray entries;
    SplitEntries(m_itemText[index], entries);
    return entry < entries.GetSize() ? entries[entry] : CString();
}

void CMultiControl::SetListItemText(int index, int entry, LPCTSTR lpszText)
{
    if (!IsValidIndex(index) || entry < 0)
        return;
    CStringArray entries;
    SplitEntries(m_itemText[index], entries);
    if (entry >= entries.GetSize())
        return;
    entries[entry] = lpszText != nullptr ? lpszText : L"";
    CString text;
    // The text is rebuilt from the split entries, so doubled separators disappear: setting entry 1
    // of "a||b" to c gives "a|c".
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
        if (i > 0)
            text += L'|';
        text += entries[i];
    }
    m_itemText[index] = text;
}

// The entry is a position in the shared m_listData. AddListItem stores no negative number, which
// leaves -1 free to mean that there is none.
int CMultiControl::GetItemData(int entry) const
{
    if (entry < 0 || entry >= m_listData.GetSize())
        return -1;
    return static_cast<int>(m_listData[entry]);
}

// With duplicates the first position wins.
int CMultiControl::FindItemData(int data) const
{
    for (INT_PTR i = 0; i < m_listData.GetSize(); ++i) {
        if (m_listData[i] == static_cast<UINT>(data))
            return static_cast<int>(i);
    }
    return -1;
}

// ---- editor results

void CMultiControl::ApplyEditedText(int index, LPCTSTR lpszText)
{
    // Editing is over even when the index proves invalid, so the mark is cleared before the check.
    m_textEditSlot = -1;
    if (!IsValidIndex(index))
        return;
    const CString text = lpszText != nullptr ? lpszText : L"";
    const int kind = BaseKind(index);
    if (kind == kindTextLine || kind == kindTextBlock) {
        m_itemText[index] = text;
    } else if (kind == kindInteger) {
        // Only the leading number is read: "12abc" gives 12, and text without a number gives 0,
        // which the limits below may still change.
        const double number = static_cast<double>(std::wcstoll(text, nullptr, 10));
        double value = number < m_itemMin[index] ? m_itemMin[index] : number;
        if (value > m_itemMax[index])
            value = m_itemMax[index];
        m_itemValue[index] = value;
    }
    // The new value is stored and painted before the parent is told, so a parent that reads it
    // back gets the result.
    RedrawNow();
    NotifyParent(codeFinished, FALSE);
}

void CMultiControl::ApplyListChoice(int entry)
{
    // The slot is taken and cleared at once, so one opened list gives one result at most. The
    // check below also drops a choice whose slot is no longer shown.
    const int slot = m_listSlot;
    m_listSlot = -1;
    if (!IsValidIndex(slot) || slot >= m_shownCount)
        return;
    double value = entry;
    if (value < m_itemMin[slot])
        value = m_itemMin[slot];
    const int kind = BaseKind(slot);
    if (kind == kindDropList) {
        if (value > m_itemMax[slot])
            value = m_itemMax[slot];
    } else if (kind == kindFont) {
        // With an empty font list this is -1; the value then ends up negative and the range test
        // below leaves the text alone.
        const double last = static_cast<double>(m_fontList.GetSize()) - 1;
        if (value > last)
            value = last;
        const int font = ToInt(value);
        if (font >= 0 && font < m_fontList.GetSize())
            m_itemText[slot] = m_fontList[font];
    }
    m_itemValue[slot] = value;
    RedrawNow();
    NotifyParent(codeFinished, FALSE);
}

void CMultiControl::ApplyChosenColor(COLORREF color)
{
    const int slot = m_colorSlot;
    m_colorSlot = -1;
    if (!IsValidIndex(slot) || slot >= m_shownCount)
        return;
    // A double holds any 32-bit colour exactly, so nothing is lost in storing it as the item's
    // value.
    m_itemValue[slot] = static_cast<double>(color);
    RedrawNow();
    NotifyParent(codeFinished, FALSE);
}

// ---- notifications

void CMultiControl::NotifyParent(int code, BOOL bWithValue)
{
    if (m_hWnd == nullptr)
        return;
    const HWND hParent = ::GetParent(m_hWnd);
    if (hParent == nullptr)
        return;
    const int value = bWithValue && IsValidIndex(m_activeSlot) ? ToInt(m_itemValue[m_activeSlot]) : 0;
    // The high word has room for only 16 bits of the value: 70000 arrives as 4464 and -1 as 65535.
    // The message is posted, not sent, so the caller goes on before the parent handles it.
    const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(value & 0xFFFF));
    ::PostMessageW(hParent, WM_HSCROLL, wParam, reinterpret_cast<LPARAM>(m_hWnd));
}

// Converting a double beyond the int range is undefined in C++, so such values stop at INT_MIN or
// INT_MAX, and NaN gives 0. The rest are cut toward zero: 2.9 gives 2 and -2.9 gives -2.
int CMultiControl::ToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}
