/*
 * Follows shortcuts through the manager: from key records to text and back, from key messages to
 * commands, and out to the registry profile and an archive and in again. Accel builds the records;
 * a second key of zero makes a plain shortcut, any other a chord of two keys. The tests of text
 * and storage use a bare manager, while key handling and the capture box need the manager of a
 * frame with a real window.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/CWinApp.h"
#include "tests/support/MemoryArchive.h"
#include "tests/toolkit/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/CXTPShortcutManager.h"
#include "toolkit/foundation/CXTPPropExchangeArchive.h"

namespace {

using KEY = DAV_SHORTCUTMANAGER_ACCEL::KEY;

DAV_SHORTCUTMANAGER_ACCEL Accel(int nCmd, BYTE fVirt, WORD nKey, BYTE fVirt2 = 0, WORD nKey2 = 0)
{
    DAV_SHORTCUTMANAGER_ACCEL accel;
    accel.cmd = nCmd;
    accel.key[0].fVirt = fVirt;
    accel.key[0].key = nKey;
    accel.key[1].fVirt = fVirt2;
    accel.key[1].key = nKey2;
    return accel;
}

// Sends the profile calls to a registry key of the test's own. It has to exist while LoadShortcuts
// and SaveShortcuts run, because these are given nothing but a section name.
class ProfileApp : public CWinApp
{
public:
    ProfileApp() : CWinApp(L"ShortcutProbe") { SetRegistryKey(L"PantelloShortcutTests"); }
};

MSG KeyDown(HWND hWnd, WPARAM nKey)
{
    MSG msg = {};
    msg.hwnd = hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = nKey;
    return msg;
}

} // namespace

TEST(CXTPShortcutManagerTest, ShortcutTextsAndParsingBack)
{
    CXTPShortcutManager manager;
    struct Case
    {
        DAV_SHORTCUTMANAGER_ACCEL accel;
        LPCWSTR lpszText;
        int nParses; // 1 back to the same keys, 0 no parse, -1 not asked
    };
    // Two texts are not parsed back: one has modifiers but no key, and "Ctrl+C" for control
    // character 3 would come back as Ctrl with the key C, a different record. A virtual key
    // without a name, such as 0xE5, is written in hexadecimal and can still be read.
    const Case cases[] = {
        {Accel(1, FCONTROL | FSHIFT | FVIRTKEY, 'N'), L"Ctrl+Shift+N", TRUE},
        {Accel(1, FCONTROL | FSHIFT | FVIRTKEY, 0), L"Ctrl+Shift", -1},
        {Accel(1, FCONTROL | FVIRTKEY, 'K', FCONTROL | FVIRTKEY, 'C'), L"Ctrl+K, Ctrl+C", TRUE},
        {Accel(1, FCONTROL | FVIRTKEY, VK_CANCEL), L"Ctrl+Break", TRUE},
        {Accel(1, FVIRTKEY, 0xE5), L"0xe5", TRUE},
        {Accel(1, FALT | FVIRTKEY, VK_F4), L"Alt+F4", TRUE},
        {Accel(1, FNOINVERT, 3), L"Ctrl+C", -1}, // a control character
        {Accel(1, 0, 9), L"", FALSE},
    };
    for (const Case& c : cases) {
        CXTPShortcutManager::CKeyHelper helper(&c.accel, &manager, FALSE);
        EXPECT_STREQ(c.lpszText, helper.Format()) << c.lpszText;
        if (c.nParses < 0)
            continue;
        DAV_SHORTCUTMANAGER_ACCEL parsed;
        EXPECT_EQ(c.nParses, CXTPShortcutManager::ParseShortcut(c.lpszText, parsed)) << c.lpszText;
        if (c.nParses == 1) {
            // Both keys are compared, so a plain shortcut has to come back with an empty second
            // key.
            for (int k = 0; k < 2; k++) {
                EXPECT_EQ(c.accel.key[k].fVirt, parsed.key[k].fVirt) << c.lpszText << " key " << k;
                EXPECT_EQ(c.accel.key[k].key, parsed.key[k].key) << c.lpszText << " key " << k;
            }
        }
    }
    DAV_SHORTCUTMANAGER_ACCEL bogus;
    // One unreadable half fails the whole chord, even though "Ctrl+K" alone would parse.
    EXPECT_FALSE(CXTPShortcutManager::ParseShortcut(L"Ctrl+K, Bogus", bogus));
    // A doubled ampersand is literal text. The one that marks the mnemonic stands at index 4, in
    // front of the C.
    EXPECT_EQ(4, CXTPShortcutManager::FindMnemonicPos(L"A&&B&C"));
    EXPECT_EQ(-1, CXTPShortcutManager::FindMnemonicPos(L"A&&B"));
}

TEST(CXTPShortcutManagerTest, FindShortcutTextPrefersPlainKeysThenCtrl)
{
    CXTPShortcutManager manager;
    const DAV_SHORTCUTMANAGER_ACCEL records[] = {
        Accel(10, FCONTROL | FVIRTKEY, 'R'), Accel(10, FVIRTKEY, VK_F5),        Accel(20, FCONTROL | FVIRTKEY, 'O'),
        Accel(20, FALT | FVIRTKEY, 'O'),     Accel(30, FSHIFT | FVIRTKEY, 'X'),
    };
    manager.SetAcceleratorRecords(records, 5);
    struct Case
    {
        int nId;
        LPCWSTR lpszIn;
        BOOL bFound;
        LPCWSTR lpszOut;
    };
    // F5 wins for command 10 although Ctrl+R comes first in the records. A text passed in is kept
    // if the command really has that shortcut, like Alt+O; Alt+Q is not one of them, so the usual
    // choice, Ctrl+O, replaces it. A command without shortcuts returns FALSE and the text is
    // emptied.
    const Case cases[] = {
        {10, L"", TRUE, L"F5"},          {20, L"", TRUE, L"Ctrl+O"},  {20, L"Alt+O", TRUE, L"Alt+O"},
        {20, L"Alt+Q", TRUE, L"Ctrl+O"}, {30, L"", TRUE, L"Shift+X"}, {40, L"F9", FALSE, L""},
    };
    for (const Case& c : cases) {
        CString str = c.lpszIn;
        EXPECT_EQ(c.bFound, manager.FindShortcutText(c.nId, str)) << c.nId;
        EXPECT_STREQ(c.lpszOut, str) << c.nId;
    }
}

TEST(CXTPShortcutManagerTest, KeysBecomeCommandsAndChordsWaitForTheSecondKey)
{
    FrameScope frame;
    CXTPShortcutManager* pManager = frame.Bars()->GetShortcutManager();
    const DAV_SHORTCUTMANAGER_ACCEL records[] = {
        Accel(ID_TEST_OPEN, FVIRTKEY, VK_F2),
        Accel(ID_TEST_OPEN, FCONTROL | FVIRTKEY, 'K', FCONTROL | FVIRTKEY, 'O'),
    };
    pManager->SetAcceleratorRecords(records, 2);
    const HWND hFrame = frame->GetSafeHwnd();

    MSG f2 = KeyDown(hFrame, VK_F2);
    EXPECT_TRUE(pManager->TranslateAccelerator(&f2));
    EXPECT_EQ(1, frame->m_nOpened);
    MSG other = KeyDown(hFrame, VK_F3);
    EXPECT_FALSE(pManager->TranslateAccelerator(&other));

    // While a menu holds the mouse, the key is swallowed.
    ::SetCapture(hFrame);
    EXPECT_TRUE(pManager->TranslateAccelerator(&f2));
    ::ReleaseCapture();
    // The call above returned TRUE, yet the count has not moved: the key was used up without
    // running the command.
    EXPECT_EQ(1, frame->m_nOpened);

    // A chord: the second key decides; one that matches nothing runs nothing.
    SetCtrl(TRUE);
    struct Case
    {
        WPARAM nSecond;
        int nOpened;
    };
    // The counts add up over the test: F2 made it 1, the chord with O makes it 2, and Q leaves it
    // at 2.
    for (const Case& c : {Case{'O', 2}, Case{'Q', 2}}) {
        // Clears the queue so that the two messages posted next are the ones the chord finds.
        PumpPending();
        frame->PostMessage(WM_KEYDOWN, VK_CONTROL, 0); // modifiers alone are skipped
        frame->PostMessage(WM_KEYDOWN, c.nSecond, 0);
        MSG first = KeyDown(hFrame, 'K');
        // The call waits for the second key before it returns, so that key has to be in the queue
        // beforehand.
        EXPECT_TRUE(pManager->TranslateAccelerator(&first));
        EXPECT_EQ(c.nOpened, frame->m_nOpened) << c.nSecond;
        // However the chord ends, the capture is released and shortcuts are enabled again.
        EXPECT_EQ(nullptr, ::GetCapture());
        EXPECT_FALSE(pManager->IsShortcutsDisabled());
    }
    SetCtrl(FALSE);
}

TEST(CXTPShortcutManagerTest, ProfileAcceleratorsOfEitherVersion)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\PantelloShortcutTests");
    {
        ProfileApp app;
        // Sixty bytes with the values 1 to 60 let each field show which bytes it came from. They
        // make ten records of 6 bytes in version 0 and five of 12 bytes in version 1.
        std::vector<BYTE> bytes(60);
        for (size_t i = 0; i < bytes.size(); i++)
            bytes[i] = static_cast<BYTE>(i + 1);
        struct Case
        {
            int nVersion;
            int nCount;
        };
        // Version 2 is not read, and the single record of the default set remains.
        for (const Case& c : {Case{0, 10}, Case{1, 5}, Case{2, 1}}) {
            CXTPShortcutManager manager;
            const DAV_SHORTCUTMANAGER_ACCEL one = Accel(5, FVIRTKEY, VK_F5);
            manager.SetAcceleratorRecords(&one, 1);
            manager.LoadShortcuts(L"Keys"); // no default set: nothing happens
            manager.CreateOriginalAccelerators();
            app.WriteProfileBinary(L"Keys", L"Accelerators", bytes.data(), 60);
            app.WriteProfileInt(L"Keys", L"AcceleratorsVersion", c.nVersion);
            manager.LoadShortcuts(L"Keys");
            ASSERT_EQ(c.nCount, manager.GetCount()) << c.nVersion;
            if (c.nVersion == 0) {
                // flags, padding, key, command
                EXPECT_EQ(1, manager.GetAt(0)->key[0].fVirt);
                // Bytes 3 and 4 with the low byte first; byte 2 is padding.
                EXPECT_EQ(0x0403, manager.GetAt(0)->key[0].key);
                EXPECT_EQ(0x0605, manager.GetAt(0)->cmd);
            } else if (c.nVersion == 1) {
                // Version 1 puts the command first, in four bytes, and the second key in bytes 11
                // and 12.
                EXPECT_EQ(0x04030201, manager.GetAt(0)->cmd);
                EXPECT_EQ(0x0C0B, manager.GetAt(0)->key[1].key);
            }
        }

        // Saved as version 1 records.
        CXTPShortcutManager manager;
        const DAV_SHORTCUTMANAGER_ACCEL one = Accel(0x0102, FVIRTKEY | FCONTROL, 'S');
        manager.SetAcceleratorRecords(&one, 1);
        manager.CreateOriginalAccelerators();
        manager.SaveShortcuts(L"Saved");
        LPBYTE pData = nullptr;
        UINT nBytes = 0;
        ASSERT_TRUE(app.GetProfileBinary(L"Saved", L"Accelerators", &pData, &nBytes));
        // Copied so that the buffer, which the profile call allocated for the caller, can be freed
        // at once.
        const std::vector<BYTE> saved(pData, pData + nBytes);
        delete[] pData;
        // The command 0x0102 takes four bytes, low byte first. 0x09 is FVIRTKEY (1) plus FCONTROL
        // (8), followed by a padding byte and the key in two bytes; the unused second key fills
        // the last four.
        EXPECT_EQ((std::vector<BYTE>{0x02, 0x01, 0, 0, 0x09, 0, 'S', 0, 0, 0, 0, 0}), saved);
        EXPECT_EQ(1u, app.GetProfileInt(L"Saved", L"AcceleratorsVersion", 0));
    }
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\PantelloShortcutTests");
}

TEST(CXTPShortcutManagerTest, ExchangedThroughAnArchiveAndBoundedOnLoad)
{
    CXTPShortcutManager manager;
    const DAV_SHORTCUTMANAGER_ACCEL records[] = {Accel(7, FVIRTKEY, VK_F7), Accel(8, FALT | FVIRTKEY, 'A')};
    manager.SetAcceleratorRecords(records, 2);
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        manager.DoPropExchange(&px);
    });
    // A two-byte count is followed by the same 12-byte records as in the profile; 0x11 is FVIRTKEY
    // (1) plus FALT (0x10).
    const std::vector<BYTE> expected = {
        0x02, 0x00, // count
        0x07, 0,    0, 0, 0x01, 0, VK_F7, 0, 0, 0, 0, 0, // F7
        0x08, 0,    0, 0, 0x11, 0, 'A',   0, 0, 0, 0, 0, // Alt+A
    };
    EXPECT_EQ(expected, bytes);

    CXTPShortcutManager loaded;
    LoadBytes(bytes, [&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        loaded.DoPropExchange(&px);
    });
    EXPECT_EQ(manager.ToRecords(), loaded.ToRecords());

    // A count larger than the data fails at the data's end.
    std::vector<BYTE> overstated = expected;
    // Nine records are announced but two are present, so reading runs out of data at the third.
    overstated[0] = 0x09;
    BOOL bFailed = FALSE;
    try {
        LoadBytes(overstated, [&](CArchive& ar) {
            CXTPPropExchangeArchive px(ar);
            loaded.DoPropExchange(&px);
        });
    } catch (CArchiveException* e) {
        // The exception is caught by pointer, so the handler has to free it.
        e->Delete();
        bFailed = TRUE;
    }
    EXPECT_TRUE(bFailed);
}

TEST(CXTPShortcutManagerTest, CapturingAPlainEscapeLeavesTheBoxEmpty)
{
    FrameScope frame;
    CXTPShortcutManager* pManager = frame.Bars()->GetShortcutManager();
    // With chords allowed, the second key could be taken as the other half of a chord begun by F6.
    pManager->m_bAllowChords = FALSE;
    CXTPShortcutManager::CKeyAssign box(pManager);
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), frame.Get(), 100));
    struct Case
    {
        WPARAM nKey;
        LPCWSTR lpszShown;
    };
    // F6 goes first so that the box holds a text when Escape arrives; the empty result then shows
    // that Escape cleared it.
    for (const Case& c : {Case{VK_F6, L"F6"}, Case{VK_ESCAPE, L""}}) {
        MSG msg = KeyDown(box.GetSafeHwnd(), c.nKey);
        EXPECT_TRUE(box.PreTranslateMessage(&msg));
        CString strText;
        box.GetWindowText(strText);
        EXPECT_STREQ(c.lpszShown, strText) << c.nKey;
    }
    box.DestroyWindow();
}
