/*
 * Checks the recording settings dialog: how hotkey texts become key codes and back, how the rate
 * choice sets divisor and capture rate, and what OK accepts. The two conversions are static and
 * run from tables without a window. The rate test creates the dialog modeless and sends it the
 * notification itself, while the OK test runs it modally and acts from a step inside the modal
 * loop.
 */
#include <gtest/gtest.h>

#include "animexport/CRecordSettingsDlg.h"
#include "platform/classlib/CComboBox.h"
#include "tests/support/ModalStep.h"
#include "tests/document/DocumentTestSupport.h"

namespace {

struct ParseCase
{
    const wchar_t* text;
    int code;
};

// A code of 0 means the text was refused. Hex digits need the 0x prefix, so "0x7a" gives 122 but
// "7a" gives 0, and bits above the key code are dropped: 0x1007A becomes 0x7A.
const ParseCase kParseCases[] = {
    {L"ctrl", 17},   {L"Ctrl", 17},  {L"CONTROL", 17}, {L"f7", 118},     {L"F10", 121},  {L"f11", 122},
    {L"F12", 123},   {L"Win", 92},   {L"a", 'A'},      {L"7", '7'},      {L"0x7a", 122}, {L"0X1007A", 0x7A},
    {L"*", 106},     {L"return", 13}, {L"", 0},        {L"0x", 0},       {L"0xZZ", 0},   {L"NUM *", 0},
    {L"OEM +", 0},   {L"7a", 0},     {L"F13", 0},      {L"ctrl+f7", 0},  {L"%", 0},
};

struct NameCase
{
    int code;
    const wchar_t* name;
};

// Formatting is not fully reversible. Codes 91 and 92 are both shown as "Win", which parses as 92;
// "NUM *" is refused by the parser, which takes "*" instead. Unnamed codes appear as lower-case
// hex of at least two digits, without a prefix, and 60 gives an empty text.
const NameCase kNameCases[] = {
    {17, L"Control"}, {91, L"Win"},    {92, L"Win"},     {106, L"NUM *"}, {111, L"NUM /"},
    {118, L"F7"},     {121, L"F10"},   {122, L"F11"},    {123, L"F12"},   {187, L"OEM +"},
    {190, L"OEM ."},  {60, L""},       {'Q', L"Q"},      {'5', L"5"},     {0xA0, L"a0"},
    {5, L"05"},       {0x1234, L"1234"},
};

class RecordSettingsTest : public DocumentTest
{};

} // namespace

TEST_F(RecordSettingsTest, KeyNamesParseCaseInsensitivelyAndHexNeedsItsPrefix)
{
    for (const ParseCase& c : kParseCases)
        EXPECT_EQ(c.code, CRecordSettingsDlg::ParseKeyName(c.text)) << CStringA(c.text).GetString();
}

TEST_F(RecordSettingsTest, KeyCodesAreShownByNameOrAsHexDigits)
{
    for (const NameCase& c : kNameCases)
        EXPECT_STREQ(c.name, CRecordSettingsDlg::FormatKeyName(c.code).GetString()) << c.code;
    // Every shown name but the keypad and OEM ones reads back as its code.
    for (int code : {8, 13, 17, 18, 20, 33, 45, 112, 120, 121, 122, 123, 144, 145, 65, 57})
        EXPECT_EQ(code, CRecordSettingsDlg::ParseKeyName(CRecordSettingsDlg::FormatKeyName(code))) << code;
}

TEST_F(RecordSettingsTest, RateChoicesGiveTheProjectRateOverTheDivisor)
{
    CRecordSettingsDlg dialog(30, 2, 0, 118, 119);
    ASSERT_TRUE(dialog.Create(CRecordSettingsDlg::IDD, nullptr));
    auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(CRecordSettingsDlg::kIdRateChoice));
    ASSERT_NE(nullptr, combo);
    EXPECT_EQ(4, combo->GetCount());
    // The selection counts from 0 and the divisor from 1, so divisor 2 selects entry 1.
    EXPECT_EQ(1, combo->GetCurSel());
    CString text;
    dialog.GetDlgItemText(CRecordSettingsDlg::kIdStartKey, text);
    EXPECT_STREQ(L"F7", text.GetString());
    // The division drops the remainder: 30 / 4 is shown as 7.
    const int expected[] = {30, 15, 10, 7};
    for (int k = 0; k < 4; ++k) {
        combo->SetCurSel(k);
        // SetCurSel does not make a combo box notify its parent, so the change message is sent by
        // hand; without it the divisor would not follow.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CRecordSettingsDlg::kIdRateChoice, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(combo->m_hWnd));
        EXPECT_EQ(k + 1, dialog.m_divisor);
        dialog.GetDlgItemText(CRecordSettingsDlg::kIdCaptureRate, text);
        EXPECT_EQ(expected[k], _wtoi(text)) << k;
    }
    dialog.DestroyWindow();
}

TEST_F(RecordSettingsTest, OkRefusesKeysWithoutANameAndKeepsTheTexts)
{
    struct OkCase
    {
        const wchar_t* start;
        const wchar_t* stop;
        const wchar_t* said;
    };
    // Each refused case has just one bad key, so the message shows which field was checked. In the
    // last case both texts mean 122, and equal keys for start and stop are accepted.
    const OkCase cases[] = {
        {L"NUM *", L"F8", L"Wrong Hotkey for Start"},
        {L"", L"F8", L"Wrong Hotkey for Start"},
        {L"F7", L"0xZZ", L"Wrong Hotkey for Stop"},
        {L"7a", L"F8", L"Wrong Hotkey for Start"},
        {L"0x7a", L"f11", nullptr},
    };
    for (const OkCase& c : cases) {
        // The modal step takes any message as a refusal, so leftovers from the previous case must
        // go first.
        messages.clear();
        CRecordSettingsDlg dialog(30, 9, 1, 122, 119);
        int result = 0;
        RunWithModalStep([&] { result = static_cast<int>(dialog.DoModal()); },
                         [&] {
                             dialog.SetDlgItemText(CRecordSettingsDlg::kIdStartKey, c.start);
                             dialog.SetDlgItemText(CRecordSettingsDlg::kIdStopKey, c.stop);
                             dialog.SendMessage(WM_COMMAND, IDOK, 0);
                             if (!messages.empty()) {
                                 CString kept;
                                 dialog.GetDlgItemText(CRecordSettingsDlg::kIdStartKey, kept);
                                 EXPECT_STREQ(c.start, kept.GetString());
                                 // A refused OK leaves the dialog open, so the step has to end it
                                 // or DoModal would not return. IDCANCEL also tells this ending
                                 // apart from an accepted OK.
                                 dialog.EndDialog(IDCANCEL);
                             }
                         });
        if (c.said != nullptr) {
            EXPECT_TRUE(Said(c.said)) << CStringA(c.start).GetString();
            EXPECT_EQ(IDCANCEL, result);
        } else {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(IDOK, result);
            EXPECT_EQ(122, dialog.m_startKey);
            EXPECT_EQ(122, dialog.m_stopKey);
            // A divisor out of range shows as the last rate.
            EXPECT_EQ(4, dialog.m_divisor);
            EXPECT_EQ(1, dialog.m_layered);
        }
    }
}
