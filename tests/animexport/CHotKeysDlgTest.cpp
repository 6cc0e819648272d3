/*
 * Runs the hot key dialog twice with real window messages. In the first run the modal step edits
 * the controls and posts OK, and the test then reads the stored settings directly. In the second
 * run a new dialog object must load the same values before it is cancelled. Both runs go through
 * one settings store, so the test ends by writing default keys back.
 */
#include <gtest/gtest.h>

#include "animexport/CHotKeysDlg.h"
#include "core/CSettings.h"
#include "resources/CaptureResource.h"
#include "resources/Resource.h"
#include "tests/support/ModalStep.h"

// OK stores all five keys: the first four key texts in capitals, the fifth
// as typed; the dialog shows what was stored the next time.
TEST(HotKeysDlg, OkStoresTheKeysAndTheDialogShowsThem)
{
    CHotKeysDlg first;
    // Starts at 1 so that the 0 expected after OK can only come from the cleared check box.
    first.m_bShowHelp = 1;
    INT_PTR result = 0;
    RunWithModalStep([&] { result = first.DoModal(); },
                     [&] {
                         HWND dialog = first.m_hWnd;
                         ::SetDlgItemTextW(dialog, IDC_HOTKEY1_KEY, L"f10");
                         ::CheckDlgButton(dialog, IDC_HOTKEY1_SHIFT, BST_CHECKED);
                         ::CheckDlgButton(dialog, IDC_HOTKEY3_CTRL, BST_UNCHECKED);
                         ::CheckDlgButton(dialog, IDC_HOTKEY4_WIN, BST_CHECKED);
                         ::SetDlgItemTextW(dialog, IDC_HOTKEY5_KEY, L"space");
                         ::CheckDlgButton(dialog, IDC_HOTKEYS_SHOW_HELP, BST_UNCHECKED);
                         ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
                     });
    ASSERT_EQ(IDOK, result);
    EXPECT_EQ(0, first.m_bShowHelp);
    EXPECT_EQ(CString(L"F10"), CSettings::GetString(L"HotKeys", L"CHAR1", L""));
    EXPECT_EQ(1, CSettings::GetInt(L"HotKeys", L"SHT1", -1));
    // The fallback of -1 is neither 0 nor 1, so a value that was not stored fails the check.
    EXPECT_EQ(0, CSettings::GetInt(L"HotKeys", L"CTR3", -1));
    EXPECT_EQ(1, CSettings::GetInt(L"HotKeys", L"WIN4", -1));
    EXPECT_EQ(CString(L"space"), CSettings::GetString(L"HotKeys", L"CHAR5", L""));
    // The step leaves key 2 alone, so OK also stores the keys that were not edited.
    EXPECT_EQ(CString(L"2"), CSettings::GetString(L"HotKeys", L"CHAR2", L""));

    CHotKeysDlg second;
    RunWithModalStep([&] { second.DoModal(); },
                     [&] {
                         wchar_t text[16] = {};
                         ::GetDlgItemTextW(second.m_hWnd, IDC_HOTKEY1_KEY, text, 16);
                         EXPECT_STREQ(L"F10", text);
                         EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(second.m_hWnd, IDC_HOTKEY1_SHIFT));
                         EXPECT_EQ(BST_UNCHECKED, ::IsDlgButtonChecked(second.m_hWnd, IDC_HOTKEY3_CTRL));
                         ::PostMessageW(second.m_hWnd, WM_COMMAND, IDCANCEL, 0);
                     });

    // Back to the defaults for the other tests of this prefix.
    CCaptureHotKeys defaults;
    for (int i = 0; i < CCaptureHotKeys::kKeyCount; ++i) {
        defaults.ctrl[i] = 1;
        // Keys 1 to 4 become "1" to "4", and the fifth, at i = 4, becomes "0".
        defaults.key[i] = i < 4 ? CString(static_cast<wchar_t>(L'1' + i)) : CString(L"0");
    }
    defaults.Write();
}
