/*
 * Converts between the codes and divisor a caller passes in and the texts and list row the user
 * edits. OnInitDialog turns the codes into names and the divisor into a row, OnRateChoiceChanged
 * recalculates the shown rate while the dialog is open, and OnOK turns everything back. Results
 * are left in m_divisor, m_startKey and m_stopKey. A key name that cannot be parsed keeps the
 * dialog open.
 */
#include "animexport/CRecordSettingsDlg.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

#include "core/CUserPrompt.h"
#include "platform/classlib/CComboBox.h"
#include "platform/classlib/DDX.h"

namespace {

// One key's text and code. ParseKeyName searches its table by text and FormatKeyName searches the
// other by code; in both the first match wins.
struct KeyName
{
    const wchar_t* text;
    int code;
};

// Typed names, compared upper-case and whole. F10 and F11 carry the system's codes.
const KeyName kParsedNames[] = {
    {L"ALT", 18},       {L"CONTROL", 17}, {L"CTRL", 17},      {L"SHIFT", 16},     {L"CAPSLOCK", 20},
    {L"WIN", 92},       {L"CLEAR", 12},   {L"DOWN", 40},      {L"END", 35},       {L"ENTER", 13},
    {L"RETURN", 13},    {L"EXECUTE", 43}, {L"F1", 112},       {L"F2", 113},       {L"F3", 114},
    {L"F4", 115},       {L"F5", 116},     {L"F6", 117},       {L"F7", 118},       {L"F8", 119},
    {L"F9", 120},       {L"F10", 121},    {L"F11", 122},      {L"F12", 123},      {L"HELP", 47},
    {L"HOME", 36},      {L"INSERT", 45},  {L"LEFT", 37},      {L"PAGEDOWN", 34},  {L"PAGEUP", 33},
    {L"PAUSE", 19},     {L"PRNTSCR", 44}, {L"RIGHT", 39},     {L"SCROLL", 145},   {L"SELECT", 41},
    {L"UP", 38},        {L"DELETE", 46},  {L"NUMLOCK", 144},  {L"BACKSPACE", 8},  {L"TAB", 9},
    {L"*", 106},        {L"/", 111},      {L"+", 107},        {L"-", 109},        {L".", 110},
};

// Shown names by code.
const KeyName kShownNames[] = {
    {L"Backspace", 8}, {L"Tab", 9},       {L"Clear", 12},    {L"Enter", 13},   {L"Shift", 16},
    {L"Control", 17},  {L"Alt", 18},      {L"Pause", 19},    {L"CapsLock", 20}, {L"PageUp", 33},
    {L"PageDown", 34}, {L"End", 35},      {L"Home", 36},     {L"Left", 37},    {L"Up", 38},
    {L"Right", 39},    {L"Down", 40},     {L"Select", 41},   {L"Execute", 43}, {L"PrntScr", 44},
    {L"Insert", 45},   {L"Delete", 46},   {L"Help", 47},     {L"Win", 91},     {L"Win", 92},
    {L"NUM *", 106},   {L"NUM +", 107},   {L"NUM -", 109},   {L"NUM .", 110},  {L"NUM /", 111},
    {L"F1", 112},      {L"F2", 113},      {L"F3", 114},      {L"F4", 115},     {L"F5", 116},
    {L"F6", 117},      {L"F7", 118},      {L"F8", 119},      {L"F9", 120},     {L"F10", 121},
    {L"F11", 122},     {L"F12", 123},     {L"NumLock", 144}, {L"Scroll", 145}, {L"OEM +", 187},
    {L"OEM ,", 188},   {L"OEM -", 189},   {L"OEM .", 190},
};

// The order carries meaning: row index plus one is the divisor, so the third row means 3. A change
// in the number of rows also needs the clamp in OnInitDialog changed.
const wchar_t* const kRateChoices[] = {
    L"Capture at project FPS",
    L"Capture at 1/2 project FPS",
    L"Capture at 1/3 project FPS",
    L"Capture at 1/4 project FPS",
};

} // namespace

BEGIN_MESSAGE_MAP(CRecordSettingsDlg, CDialogEx)
    ON_CBN_SELCHANGE(kIdRateChoice, OnRateChoiceChanged)
END_MESSAGE_MAP()

CRecordSettingsDlg::CRecordSettingsDlg(int projectRate, int divisor, int layered, int startKey, int stopKey,
                                       CWnd* parent)
    : CDialogEx(static_cast<UINT>(IDD), parent), m_divisor(divisor), m_projectRate(projectRate), m_startKey(startKey),
      m_stopKey(stopKey), m_layered(layered)
{}

int CRecordSettingsDlg::ParseKeyName(const CString& text)
{
    CString upper = text;
    upper.MakeUpper();
    for (const KeyName& name : kParsedNames) {
        if (upper == name.text)
            return name.code;
    }
    // The table has to be searched first: "*" and "/" are single characters too, and this branch
    // would turn them down.
    if (upper.GetLength() == 1) {
        const wchar_t c = upper[0];
        // For digits and capital letters the character code equals the virtual-key code: "a" was
        // raised to "A" and gives 65.
        if ((c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z'))
            return c;
        return 0;
    }
    // The text is already upper-case, so "0x7b" arrives as "0X7B" and gives 123. A bare "0x" has
    // no digits and falls through to 0.
    if (upper.Left(2) == L"0X" && upper.GetLength() > 2) {
        // Every digit after the prefix must be hexadecimal: "0xZZ" names no key.
        const CString digits = upper.Mid(2);
        for (int i = 0; i < digits.GetLength(); ++i) {
            if (!std::iswxdigit(digits[i]))
                return 0;
        }
        // Only the low 16 bits are kept: "0x10041" gives 65, and "0x10000" gives 0, which OnOK
        // rejects.
        return static_cast<int>(std::wcstoul(digits.GetString(), nullptr, 16) & 0xFFFF);
    }
    return 0;
}

CString CRecordSettingsDlg::FormatKeyName(int code)
{
    for (const KeyName& name : kShownNames) {
        if (name.code == code)
            return name.text;
    }
    // These codes lie between the digits and the letters and have no name here, so the field is
    // left empty.
    if (code >= 58 && code <= 64)
        return CString();
    if ((code >= 48 && code <= 57) || (code >= 65 && code <= 90))
        return CString(static_cast<wchar_t>(code));
    CString text;
    text.Format(L"%02x", static_cast<unsigned>(code));
    return text;
}

void CRecordSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Check(pDX, kIdLayered, m_layered);
    DDX_Text(pDX, kIdCaptureRate, m_captureRate);
    DDX_CBIndex(pDX, kIdRateChoice, m_rateChoice);
    DDX_Text(pDX, kIdStartKey, m_startKeyText);
    DDX_Text(pDX, kIdStopKey, m_stopKeyText);
    DDX_Control(pDX, kIdHeadRate, m_headRate);
    DDX_Control(pDX, kIdHeadOptions, m_headOptions);
}

BOOL CRecordSettingsDlg::OnInitDialog()
{
    // Keeps the division below away from zero and the row inside the list: 0 becomes 1 and 7
    // becomes 4.
    m_divisor = std::clamp(m_divisor, 1, 4);
    // The fraction is dropped: a project rate of 30 with divisor 4 shows 7.
    m_captureRate = m_projectRate / m_divisor;
    m_startKeyText = FormatKeyName(m_startKey);
    m_stopKeyText = FormatKeyName(m_stopKey);
    // Copies the members into the controls, so the rate and key texts come before it. The list is
    // filled afterwards, which is why its row is then selected explicitly.
    CDialogEx::OnInitDialog();
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(kIdRateChoice)); combo != nullptr) {
        combo->ResetContent();
        for (const wchar_t* choice : kRateChoices)
            combo->AddString(choice);
        combo->SetCurSel(m_divisor - 1);
    }
    m_rateChoice = m_divisor - 1;
    // The zero position and size are ignored because of the flags; only the stacking order
    // changes.
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

void CRecordSettingsDlg::OnRateChoiceChanged()
{
    // Reading comes first: it fetches the new row and also saves any key names typed so far, which
    // the UpdateData(FALSE) below would otherwise overwrite with old text.
    UpdateData(TRUE);
    // With no selection the row is -1 and counts as the first, divisor 1. Row 2 gives divisor 3,
    // so a project rate of 30 shows 10.
    m_divisor = std::max(m_rateChoice, 0) + 1;
    m_captureRate = m_projectRate / m_divisor;
    UpdateData(FALSE);
}

void CRecordSettingsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_divisor = std::max(m_rateChoice, 0) + 1;
    m_startKey = ParseKeyName(m_startKeyText);
    m_stopKey = ParseKeyName(m_stopKeyText);
    if (m_startKey == 0) {
        CUserPrompt::Ask(L"Wrong Hotkey for Start");
        return;
    }
    // ParseKeyName's results already fit in 16 bits, so this rejects the same input as the plain
    // test for zero above.
    if ((m_stopKey & 0xFFFF) == 0) {
        CUserPrompt::Ask(L"Wrong Hotkey for Stop");
        return;
    }
    EndDialog(IDOK);
}
