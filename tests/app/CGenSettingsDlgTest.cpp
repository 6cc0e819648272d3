/*
 * Runs the general settings dialog modally, with steps that type into its controls, and checks
 * what it accepts, shows and stores. The fixture installs a message hook that collects texts, so a
 * refused entry can be read from messages. Run hands the dialog to ModalDialogDriver, which
 * applies the step and reports through keptOpen whether OK left it open. The font maximum is
 * looked up in the registry, not in the dialog object, so it is deleted before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/CGenSettingsDlg.h"
#include "app/CZelkoraApp.h"
#include "platform/classlib/AfxMessageBox.h"
#include "tests/geometry/ModalDialogDriver.h"

namespace {

const wchar_t kSettingsKey[] = L"Software\\Halvoren\\Quorvix\\Settings";

class GenSettingsDlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"maxFont");
        // The hook captures this fixture, so TearDown must put the previous one back before the
        // object goes; otherwise a later message would write into a dead vector.
        m_previous = AfxSetMessageBoxHook([this](const CString& text, UINT) {
            messages.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        AfxSetMessageBoxHook(m_previous);
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"maxFont");
    }

    INT_PTR Run(const std::function<void(HWND)>& step, bool& keptOpen)
    {
        return ModalDialogDriver::RunWithOk(dialog, L"General Settings", step, keptOpen);
    }

    CGenSettingsDlg dialog;
    std::vector<CString> messages;
    AfxMessageBoxHook m_previous;
};

TEST_F(GenSettingsDlgTest, DefaultSizeIsCheckedBeforeOk)
{
    const CString tooLarge = L"The maximum size allowed is 1800 x 1500";
    const CString zero = L"The size must be bigger than 0 in both directions.";
    // 1800 and 1500 pass while 1801 and 1501 fail, so both limits are inclusive and tested apart.
    // The entry -5 gets the integer message, as letters do, and not the one for a zero size.
    const struct
    {
        const wchar_t* width;
        const wchar_t* height;
        CString message; // empty: accepted
    } cases[] = {
        {L"1800", L"1500", L""},
        {L"1", L"1", L""},
        {L"1801", L"300", tooLarge},
        {L"400", L"1501", tooLarge},
        {L"0", L"300", zero},
        {L"400", L"0", zero},
        {L"abc", L"300", L"Please enter a positive integer."},
        {L"400", L"-5", L"Please enter a positive integer."},
    };
    for (const auto& c : cases) {
        messages.clear();
        bool keptOpen = false;
        const INT_PTR result = Run(
            [&](HWND hDialog) {
                ModalDialogDriver::SetText(hDialog, CGenSettingsDlg::kIdWidth, c.width);
                ModalDialogDriver::SetText(hDialog, CGenSettingsDlg::kIdHeight, c.height);
            },
            keptOpen);
        const CStringA label(CString(c.width) + L"x" + c.height);
        if (c.message.IsEmpty()) {
            EXPECT_EQ(IDOK, result) << label.GetString();
            EXPECT_TRUE(messages.empty()) << label.GetString();
        } else {
            EXPECT_EQ(IDCANCEL, result) << label.GetString();
            EXPECT_TRUE(keptOpen) << label.GetString();
            ASSERT_EQ(1u, messages.size()) << label.GetString();
            EXPECT_EQ(c.message, messages[0]) << label.GetString();
        }
    }
}

TEST_F(GenSettingsDlgTest, ShowsItsValuesAndKeepsTheFontCount)
{
    dialog.m_defWidth = 640;
    dialog.m_undo = 7;
    dialog.m_freeform = 1;
    // The count is raised to at least 10 both on the way in and on the way out: a stored 3 is
    // shown as 10, and a typed 5 is written as 10. With no stored value 1000 is shown.
    const struct
    {
        int stored; // -1: absent
        const wchar_t* shown;
        const wchar_t* typed;
        int written;
    } cases[] = {
        {-1, L"1000", L"1000", 1000},
        {3, L"10", L"5", 10},
        {250, L"250", L"300", 300},
    };
    for (const auto& c : cases) {
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"maxFont");
        if (c.stored >= 0)
            CZelkoraApp::WriteSettingInt(L"Settings", L"maxFont", c.stored);
        bool keptOpen = false;
        const INT_PTR result = Run(
            [&](HWND hDialog) {
                EXPECT_EQ(c.shown, ItemText(hDialog, CGenSettingsDlg::kIdMaxFont));
                EXPECT_EQ(L"640", ItemText(hDialog, CGenSettingsDlg::kIdWidth));
                EXPECT_EQ(L"7", ItemText(hDialog, CGenSettingsDlg::kIdUndo));
                EXPECT_EQ(L"", ItemText(hDialog, CGenSettingsDlg::kIdTabletName));
                EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(hDialog, CGenSettingsDlg::kIdFreeform));
                EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hDialog, CGenSettingsDlg::kIdResetToolbars)));
                ModalDialogDriver::SetText(hDialog, CGenSettingsDlg::kIdMaxFont, c.typed);
            },
            keptOpen);
        EXPECT_EQ(IDOK, result);
        // The fallback -2 is a number no case writes, so a value that was not written cannot pass.
        EXPECT_EQ(c.written, CZelkoraApp::GetSettingInt(L"Settings", L"maxFont", -2)) << c.stored;
    }
}

TEST_F(GenSettingsDlgTest, CancelWritesNothing)
{
    // The driver has to exist before DoModal, which does not return until the step has pressed
    // Cancel.
    ModalDialogDriver driver(L"General Settings", {[](HWND hDialog) {
                                 ModalDialogDriver::SetText(hDialog, CGenSettingsDlg::kIdMaxFont, L"50");
                                 ModalDialogDriver::Press(hDialog, IDCANCEL);
                             }});
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    // SetUp removed the value, so getting the fallback means the typed 50 was not stored.
    EXPECT_EQ(-2, CZelkoraApp::GetSettingInt(L"Settings", L"maxFont", -2));
}

} // namespace
