/*
 * Moves values between dialog controls and variables, and checks them against limits. The DDX_
 * functions get the control from pDX, then read or write it as m_bSaveAndValidate says; numeric
 * text goes through shared templates and strict parsers. A DDV_ function must follow the DDX_ call
 * for the same control, because the slider and length checks find their window through
 * pDX->m_idLastControl. A bad entry ends in FailWithPrompt, which shows a message and abandons the
 * exchange, so later calls in the same exchange do not run.
 */
#include "platform/classlib/DDX.h"
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cwchar>
#include <cwctype>
#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CDataExchange.h"
#include "platform/classlib/CException.h"
#include "platform/classlib/CWnd.h"

namespace {

const wchar_t kParseInt[] = L"Please enter an integer.";
const wchar_t kParseUInt[] = L"Please enter a positive integer.";
const wchar_t kParseByte[] = L"Please enter an integer between 0 and 255.";
const wchar_t kParseReal[] = L"Please enter a number.";
const wchar_t kRangeInt[] = L"Please enter an integer between %1 and %2.";
const wchar_t kRangeUInt[] = L"Please enter a positive integer between %1 and %2.";
const wchar_t kRangeReal[] = L"Please enter a number between %1 and %2.";
const wchar_t kMaxChars[] = L"Please enter no more than %1 characters.";

// The prompt comes first because Fail must not come back: [[noreturn]] holds only if it leaves by
// an exception. Callers count on this and go on to store the parsed value without a return of
// their own.
[[noreturn]] void FailWithPrompt(CDataExchange* pDX, LPCTSTR lpszPrompt)
{
    AfxMessageBox(lpszPrompt, MB_ICONEXCLAMATION);
    pDX->Fail();
}

CString ControlText(HWND hWndCtrl)
{
    CString text;
    // The length excludes the terminator, hence nLen + 1 as the size. Windows may report more than
    // the real length, so ReleaseBuffer gets no count and measures the text up to its null.
    int nLen = ::GetWindowTextLengthW(hWndCtrl);
    ::GetWindowTextW(hWndCtrl, text.GetBufferSetLength(nLen), nLen + 1);
    text.ReleaseBuffer();
    return text;
}

// Writes only a changed text: an edit control tells its parent of every
// write, and a parent that writes its fields back from that notice would
// otherwise never stop.
void SetControlText(HWND hWndCtrl, LPCTSTR lpszText)
{
    // The comparison is of text, not of value: a control showing 007 for the number 7 is rewritten
    // as 7.
    if (ControlText(hWndCtrl) != lpszText)
        ::SetWindowTextW(hWndCtrl, lpszText);
}

// Only blanks may follow the number.
bool RestIsBlank(const wchar_t* p)
{
    while (*p != L'\0' && std::iswspace(*p))
        ++p;
    return *p == L'\0';
}

// Accepts blanks, an optional sign and decimal digits within minVal to maxVal, both included. On
// failure value keeps its old content. For a short, " 42 " gives 42, while "12abc", an empty text
// and "40000" are refused.
bool ParseSigned(const CString& text, long long minVal, long long maxVal, long long& value)
{
    const wchar_t* p = text.GetString();
    while (std::iswspace(*p))
        ++p;
    if (*p == L'\0')
        return false;
    wchar_t* pEnd = nullptr;
    // wcstoll sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number fail.
    errno = 0;
    long long v = std::wcstoll(p, &pEnd, 10);
    if (pEnd == p || errno == ERANGE || !RestIsBlank(pEnd) || v < minVal || v > maxVal)
        return false;
    value = v;
    return true;
}

// Works as ParseSigned does, but with zero as the fixed lower limit.
bool ParseUnsigned(const CString& text, unsigned long long maxVal, unsigned long long& value)
{
    const wchar_t* p = text.GetString();
    while (std::iswspace(*p))
        ++p;
    // wcstoull accepts a minus sign and wraps the result, so "-18446744073709551615" would come
    // out as 1 and pass the limit. The sign has to be refused before the conversion.
    if (*p == L'-' || *p == L'\0')
        return false;
    wchar_t* pEnd = nullptr;
    errno = 0;
    unsigned long long v = std::wcstoull(p, &pEnd, 10);
    if (pEnd == p || errno == ERANGE || !RestIsBlank(pEnd) || v > maxVal)
        return false;
    value = v;
    return true;
}

// Takes what wcstod takes, exponents included, with the decimal point of the current C locale.
// "1.5e3" gives 1500; "1e999" overflows a double, sets ERANGE and fails.
bool ParseReal(const CString& text, double& value)
{
    const wchar_t* p = text.GetString();
    while (std::iswspace(*p))
        ++p;
    if (*p == L'\0')
        return false;
    wchar_t* pEnd = nullptr;
    errno = 0;
    double v = std::wcstod(p, &pEnd);
    if (pEnd == p || errno == ERANGE || !RestIsBlank(pEnd))
        return false;
    value = v;
    return true;
}

// Shared by the signed DDX_Text overloads. Each passes the limits of T, so the cast after a
// successful parse cannot lose bits, and a refused text leaves the caller's variable untouched.
template <class T>
void TextSigned(CDataExchange* pDX, int nIDC, T& value, long long minVal, long long maxVal, LPCTSTR lpszPrompt)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long v = 0;
        if (!ParseSigned(ControlText(hWndCtrl), minVal, maxVal, v))
            FailWithPrompt(pDX, lpszPrompt);
        value = static_cast<T>(v);
    } else {
        CString text;
        text.Format(L"%lld", static_cast<long long>(value));
        SetControlText(hWndCtrl, text);
    }
}

// The unsigned twin of TextSigned. Widening to 64 bits before formatting also makes a BYTE appear
// as a number and not as a character.
template <class T>
void TextUnsigned(CDataExchange* pDX, int nIDC, T& value, unsigned long long maxVal, LPCTSTR lpszPrompt)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        unsigned long long v = 0;
        if (!ParseUnsigned(ControlText(hWndCtrl), maxVal, v))
            FailWithPrompt(pDX, lpszPrompt);
        value = static_cast<T>(v);
    } else {
        CString text;
        text.Format(L"%llu", static_cast<unsigned long long>(value));
        SetControlText(hWndCtrl, text);
    }
}

// nDigits is the count of significant digits shown. A float 0.1 widened to double would read
// 0.100000001490116 at 15 digits; at FLT_DIG, which is 6, it reads 0.1.
template <class T>
void TextReal(CDataExchange* pDX, int nIDC, T& value, int nDigits)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double v = 0;
        if (!ParseReal(ControlText(hWndCtrl), v))
            FailWithPrompt(pDX, kParseReal);
        value = static_cast<T>(v);
    } else {
        CString text;
        text.Format(L"%.*g", nDigits, static_cast<double>(value));
        SetControlText(hWndCtrl, text);
    }
}

// A value out of range when the dialog opens is left for the user to fix.
void FailMinMax(CDataExchange* pDX, LPCTSTR lpszFormat, const CString& strMin, const CString& strMax)
{
    // Out-of-range values reach this function in both directions, since the DDV_ callers compare
    // before looking at the direction; this test lets loading go on.
    if (!pDX->m_bSaveAndValidate)
        return;
    CString prompt;
    // The array borrows the buffers of strMin and strMax, which live until the caller's statement
    // ends. Element 0 replaces %1 and element 1 replaces %2.
    LPCTSTR args[2] = {strMin, strMax};
    AfxFormatStrings(prompt, lpszFormat, args, 2);
    FailWithPrompt(pDX, prompt);
}

// lpszFormat must expect a 64-bit argument, %lld or %llu. 32-bit unsigned limits fit in long long
// without change, up to 4294967295.
CString FormatValue(LPCTSTR lpszFormat, long long value)
{
    CString s;
    s.Format(lpszFormat, value);
    return s;
}

CString FormatReal(double value, int nDigits)
{
    CString s;
    s.Format(L"%.*g", nDigits, value);
    return s;
}

// Fetches one item's text from a combo box or a list box, the two differing only in message ids.
// Returns the length, or the negative error code with value emptied when the index is not valid.
int ComboOrListGetText(HWND hWnd, bool bCombo, int nIndex, CString& value)
{
    int nLen = static_cast<int>(
        ::SendMessageW(hWnd, bCombo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(nIndex), 0));
    if (nLen < 0) {
        value.Empty();
        return nLen;
    }
    ::SendMessageW(hWnd, bCombo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(nIndex),
                   reinterpret_cast<LPARAM>(value.GetBufferSetLength(nLen)));
    value.ReleaseBuffer(nLen);
    return nLen;
}

} // namespace

// The limits of int are enforced by the parser, so 2147483648 brings up the prompt instead of
// wrapping.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    TextSigned(pDX, nIDC, value, INT_MIN, INT_MAX, kParseInt);
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    TextSigned(pDX, nIDC, value, LONG_MIN, LONG_MAX, kParseInt);
}

void DDX_Text(CDataExchange* pDX, int nIDC, short& value)
{
    TextSigned(pDX, nIDC, value, SHRT_MIN, SHRT_MAX, kParseInt);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    TextUnsigned(pDX, nIDC, value, UINT_MAX, kParseUInt);
}

void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value)
{
    TextUnsigned(pDX, nIDC, value, ULONG_MAX, kParseUInt);
}

// The limit is built into the parse, so 256 or a blank field fails here even without a DDV_ call.
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    TextUnsigned(pDX, nIDC, value, 255, kParseByte);
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    TextReal(pDX, nIDC, value, FLT_DIG);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    TextReal(pDX, nIDC, value, DBL_DIG);
}

// Any text is accepted, the empty one included; a length limit comes from DDV_MaxChars.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = ControlText(hWndCtrl);
    else
        SetControlText(hWndCtrl, value);
}

// nMaxLen counts the terminator: with 16, at most 15 characters are stored and the rest is dropped
// without a prompt. It plays no part when loading, where value must already be null-terminated.
void DDX_Text(CDataExchange* pDX, int nIDC, LPTSTR value, int nMaxLen)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        ::GetWindowTextW(hWndCtrl, value, nMaxLen);
    else
        SetControlText(hWndCtrl, value);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessageW(hWndCtrl, BM_GETCHECK, 0, 0));
    } else {
        // The valid states are 0 unchecked, 1 checked and 2 indeterminate. The correction is
        // written to the caller's variable too, not just shown.
        if (value < 0 || value > 2)
            value = 0; // an invalid state shows as unchecked
        ::SendMessageW(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

// Walks the sibling windows from nIDC, counting radio buttons alone, so a label between two
// buttons takes no index. Saving starts from -1, which stays if none is checked; loading sets or
// clears each button, so -1 clears the whole group.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // The group runs from the first button to the next control with WS_GROUP.
    int iButton = 0;
    // The end test comes after the step to the next window. The first button normally carries
    // WS_GROUP itself and would stop a loop that tested at the top.
    do {
        if (::SendMessageW(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessageW(hWndCtrl, BM_GETCHECK, 0, 0) == BST_CHECKED)
                    value = iButton;
            } else {
                ::SendMessageW(hWndCtrl, BM_SETCHECK, iButton == value ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            iButton++;
        }
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl != nullptr && !(::GetWindowLongPtrW(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

// An index of -1 means no selection both ways: CB_GETCURSEL returns it as CB_ERR, and CB_SETCURSEL
// clears the selection with it.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(hWndCtrl, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(hWndCtrl, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // The two low style bits hold the combo box type. Only a drop-down list lacks an edit field,
    // and its text must be read from the selected item.
    bool bHasEdit = (::GetWindowLongPtrW(hWndCtrl, GWL_STYLE) & 0x3) != CBS_DROPDOWNLIST;
    if (pDX->m_bSaveAndValidate) {
        if (bHasEdit) {
            value = ControlText(hWndCtrl);
        } else {
            int nIndex = static_cast<int>(::SendMessageW(hWndCtrl, CB_GETCURSEL, 0, 0));
            if (nIndex != CB_ERR)
                ComboOrListGetText(hWndCtrl, true, nIndex, value);
            else
                value.Empty();
        }
    } else {
        // Select the first item that starts with the text; an edit shows it as typed.
        if (::SendMessageW(hWndCtrl, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR ||
            bHasEdit)
            ::SetWindowTextW(hWndCtrl, value);
    }
}

// Loading needs a match of the whole item, ignoring case: with items "abc" and "ab", the value
// "ab" picks the second, where DDX_CBString would take the first. Saving is the same for both.
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        DDX_CBString(pDX, nIDC, value);
        return;
    }
    int i = static_cast<int>(::SendMessageW(hWndCtrl, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(value.GetString())));
    if (i < 0)
        ::SetWindowTextW(hWndCtrl, value);
    else
        ::SendMessageW(hWndCtrl, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
}

// Meant for single-selection list boxes; -1 stands for no selection, as in DDX_CBIndex.
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(hWndCtrl, LB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(hWndCtrl, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// Loading selects the first item that begins with value, ignoring case. If none does, the list
// keeps its current selection.
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        int nIndex = static_cast<int>(::SendMessageW(hWndCtrl, LB_GETCURSEL, 0, 0));
        if (nIndex != LB_ERR)
            ComboOrListGetText(hWndCtrl, false, nIndex, value);
        else
            value.Empty();
    } else {
        ::SendMessageW(hWndCtrl, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
    }
}

void DDX_Slider(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(hWndCtrl, TBM_GETPOS, 0, 0));
    else
        ::SendMessageW(hWndCtrl, TBM_SETPOS, TRUE, value);
}

void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = ::GetScrollPos(hWndCtrl, SB_CTL);
    else
        ::SetScrollPos(hWndCtrl, SB_CTL, value, TRUE);
}

// An attached window handle marks the work as done, so repeated exchanges do not subclass twice.
// The direction does not matter here.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd != nullptr)
        return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowNotSupportedException();
}

// Both limits are allowed. With 1 and 10, the value 11 prompts for an integer between 1 and 10.
// The preceding DDX_ call has already stored the number, so the variable keeps it after the
// failure.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    if (value < minVal || value > maxVal)
        FailMinMax(pDX, kRangeInt, FormatValue(L"%lld", minVal), FormatValue(L"%lld", maxVal));
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    if (value < minVal || value > maxVal)
        FailMinMax(pDX, kRangeInt, FormatValue(L"%lld", minVal), FormatValue(L"%lld", maxVal));
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    if (value < minVal || value > maxVal)
        FailMinMax(pDX, kRangeUInt, FormatValue(L"%llu", minVal), FormatValue(L"%llu", maxVal));
}

void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    if (value < minVal || value > maxVal)
        FailMinMax(pDX, kRangeUInt, FormatValue(L"%llu", minVal), FormatValue(L"%llu", maxVal));
}

// The comparison uses the full value, while the prompt shows the limits rounded to FLT_DIG digits.
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal)
{
    if (value < minVal || value > maxVal)
        FailMinMax(pDX, kRangeReal, FormatReal(minVal, FLT_DIG), FormatReal(maxVal, FLT_DIG));
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal)
{
    if (value < minVal || value > maxVal)
        FailMinMax(pDX, kRangeReal, FormatReal(minVal, DBL_DIG), FormatReal(maxVal, DBL_DIG));
}

void DDV_MinMaxSlider(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    if (!pDX->m_bSaveAndValidate) {
        // Opening the dialog sets the slider's range.
        HWND hWndCtrl = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, pDX->m_idLastControl);
        // Only the second message asks for a redraw, so the slider is painted once with both
        // limits in place.
        if (hWndCtrl != nullptr) {
            ::SendMessageW(hWndCtrl, TBM_SETRANGEMIN, FALSE, static_cast<LPARAM>(minVal));
            ::SendMessageW(hWndCtrl, TBM_SETRANGEMAX, TRUE, static_cast<LPARAM>(maxVal));
        }
        return;
    }
    DDV_MinMaxDWord(pDX, value, minVal, maxVal);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    // A length equal to nChars passes. The check is needed besides EM_LIMITTEXT, which restricts
    // typing but not text set by the program.
    if (pDX->m_bSaveAndValidate && value.GetLength() > nChars) {
        CString prompt;
        CString count = FormatValue(L"%lld", nChars);
        LPCTSTR args[1] = {count};
        AfxFormatStrings(prompt, kMaxChars, args, 1);
        FailWithPrompt(pDX, prompt);
    } else if (!pDX->m_bSaveAndValidate && pDX->m_idLastControl != 0 && pDX->m_bEditLastControl) {
        // The conditions above make sure the last control was prepared as an edit, since
        // EM_LIMITTEXT is an edit control message.
        HWND hWndCtrl = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, pDX->m_idLastControl);
        ::SendMessageW(hWndCtrl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
    }
}
