/*
 * Checks how key texts are turned into key codes and how hot keys are claimed from Windows. The
 * parser is called on its own. For registration two hidden windows compete for one combination,
 * which the second can get only once the first has given it back.
 */
#include <gtest/gtest.h>

#include "app/CCaptureHotKeys.h"

TEST(CaptureHotKeys, KeyTextsNameTheirKeys)
{
    struct Case
    {
        const wchar_t* text;
        UINT code;
    };
    const Case cases[] = {
        {L"R", 'R'},
        {L"r", 'R'},
        {L"7", '7'},
        {L" f10 ", VK_F10},
        {L"F1", VK_F1},
        {L"F24", VK_F24},
        {L"F25", 0},
        {L"F0", 0},
        {L"SPACE", VK_SPACE},
        {L"tab", VK_TAB},
        {L"PrintScreen", VK_SNAPSHOT},
        {L"", 0},
        {L"FX", 0},
        {L"ENTER KEY", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.code, CCaptureHotKeys::KeyCode(c.text)) << CStringA(c.text).GetString();
}

// Keys that name one are registered for the window; a key taken already is
// reported by its name.
TEST(CaptureHotKeys, RegistersTheKeysAndNamesTheRefusedOnes)
{
    HWND first = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    HWND second = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    CCaptureHotKeys keys;
    for (int i = 0; i < CCaptureHotKeys::kKeyCount; ++i) {
        keys.ctrl[i] = keys.shift[i] = keys.alt[i] = 1;
        keys.key[i] = L"";
    }
    keys.key[0] = L"F9";
    // A text that names no key is passed over without a report: the list of refused keys stays
    // empty, just as for the blank entries.
    keys.key[2] = L"nothing";
    EXPECT_EQ(CString(), keys.Register(first));
    // The same combination for another window is refused.
    EXPECT_EQ(CString(L"Region\n"), keys.Register(second));
    ::UnregisterHotKey(first, CCaptureHotKeys::kFirstId);
    EXPECT_EQ(CString(), keys.Register(second));
    ::UnregisterHotKey(second, CCaptureHotKeys::kFirstId);
    ::DestroyWindow(first);
    ::DestroyWindow(second);
}
