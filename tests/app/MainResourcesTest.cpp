/*
 * Reads the menu, accelerators, tool bars, bitmaps, strings, icons, cursors and dialogs straight
 * from the running executable and compares them with literal values. The helpers turn a resource
 * into plain data (a text, a list of command ids, a size), and a missing resource gives an empty
 * result that then fails the caller's comparison. Strings tie the tests together, since a command
 * found in the menu or on a listed tool bar must also have a text with a line feed. No main frame
 * is made and the tests share no state.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/classlib/AfxIds.h"
#include "resources/Resource.h"

// The main window's resources as the program finds them in its own module.
namespace {

HMODULE Module()
{
    // A null name gives the module of the process's executable, so the resources have to be linked
    // into the test executable itself; those of a DLL are not searched.
    return ::GetModuleHandleW(nullptr);
}

std::wstring LoadText(UINT id)
{
    // With a buffer size of 0, LoadStringW copies nothing and stores a pointer to the resource's
    // own characters in text. These need not end in a null, so the returned length sets the end of
    // the string. A missing id gives length 0 and thus an empty string.
    const wchar_t* text = nullptr;
    const int length = ::LoadStringW(Module(), id, reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 ? std::wstring(text, length) : std::wstring();
}

// Commands of a menu and all its sub-menus, in order.
void CollectCommands(HMENU menu, std::vector<UINT>& commands)
{
    // A bad menu handle gives a count of -1, so the loop does not run.
    for (int i = 0; i < ::GetMenuItemCount(menu); i++) {
        // A sub-menu is entered at the place where it stands, which keeps the order. Separators
        // have the id 0 and are skipped, and -1 is what GetMenuItemID returns for an item without
        // a command.
        if (HMENU sub = ::GetSubMenu(menu, i))
            CollectCommands(sub, commands);
        else if (const UINT id = ::GetMenuItemID(menu, i); id != 0 && id != static_cast<UINT>(-1))
            commands.push_back(id);
    }
}

// The button commands of a tool-bar resource, separators left out.
std::vector<UINT> ToolBarCommands(UINT barId)
{
    std::vector<UINT> commands;
    // Type 241 is RT_TOOLBAR. The data is a row of WORDs: version, button width, button height and
    // item count, then a command id for each item, with 0 for a separator.
    HRSRC info = ::FindResourceW(Module(), MAKEINTRESOURCEW(barId), MAKEINTRESOURCEW(241));
    if (info == nullptr)
        return commands;
    // The pointer stays valid as long as the module is loaded, and there is nothing to free.
    const WORD* words = static_cast<const WORD*>(::LockResource(::LoadResource(Module(), info)));
    EXPECT_EQ(1, words[0]);
    EXPECT_EQ(16, words[1]);
    EXPECT_EQ(15, words[2]);
    // The header takes 8 bytes and each item 2, separators included, so a bar of 17 items is 42
    // bytes long. This ties the count that bounds the loop below to the real size of the data.
    EXPECT_EQ(::SizeofResource(Module(), info), 8u + 2u * words[3]);
    for (WORD i = 0; i < words[3]; i++)
        if (words[4 + i] != 0)
            commands.push_back(words[4 + i]);
    return commands;
}

SIZE BitmapSize(UINT id)
{
    // Stays 0 x 0 when the bitmap can't be loaded, which no caller accepts.
    SIZE size = {};
    if (HBITMAP bitmap = ::LoadBitmapW(Module(), MAKEINTRESOURCEW(id))) {
        BITMAP bm = {};
        ::GetObjectW(bitmap, sizeof(bm), &bm);
        size = {bm.bmWidth, bm.bmHeight};
        ::DeleteObject(bitmap);
    }
    return size;
}

} // namespace

TEST(MainResources, MenuHoldsEveryMenuCommandWithPromptAndTip)
{
    HMENU menu = ::LoadMenuW(Module(), MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_NE(nullptr, menu);
    const wchar_t* titles[] = {L"&File",   L"&Edit",      L"&View",   L"&Object", L"&Polynome",
                               L"&Bitmap", L"&Animation", L"&Window", L"&Help"};
    // The loop below indexes titles by menu position, so the count is asserted first.
    ASSERT_EQ(9, ::GetMenuItemCount(menu));
    for (int i = 0; i < 9; i++) {
        wchar_t text[64] = {};
        ::GetMenuStringW(menu, i, text, 64, MF_BYPOSITION);
        EXPECT_STREQ(titles[i], text);
    }
    std::vector<UINT> commands;
    CollectCommands(menu, commands);
    // A lower bound, so that commands can be added without changing the test. The ids below are
    // the ones that must be present.
    EXPECT_GT(commands.size(), 170u);
    for (const UINT id :
         {57600u, 57601u, 57603u, 33124u, 32938u, 33098u, 32817u, 33002u, 33036u, 32949u, 33299u, 33012u, 57664u})
        EXPECT_NE(commands.end(), std::find(commands.begin(), commands.end(), id)) << id;
    // Object > Grouping: the animation groups.
    for (const UINT id : {32940u, 32941u, 32942u, 32943u, 32974u, 32957u})
        EXPECT_NE(commands.end(), std::find(commands.begin(), commands.end(), id)) << id;
    // The Panes commands, the context-menu commands and the test menu's stay out.
    for (const UINT id : {32804u, 32863u, 33026u, 32980u, 32993u})
        EXPECT_EQ(commands.end(), std::find(commands.begin(), commands.end(), id)) << id;
    for (const UINT id : commands) {
        // The class library replaces this item with the names of recent files when the menu is
        // shown, so it is exempt from the text check.
        if (id == ID_FILE_MRU_FILE1)
            continue;
        // A command's string is the status bar prompt, a line feed and the tool tip. A missing
        // string loads as empty and fails here too.
        EXPECT_NE(std::wstring::npos, LoadText(id).find(L'\n')) << id;
    }
    ::DestroyMenu(menu);
}

TEST(MainResources, AcceleratorsBindTheNamedShortcutsAndLeaveSpaceFree)
{
    HACCEL table = ::LoadAcceleratorsW(Module(), MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_NE(nullptr, table);
    // The first call, without a buffer, only returns the number of entries; the second fills the
    // vector made to that size.
    std::vector<ACCEL> entries(::CopyAcceleratorTableW(table, nullptr, 0));
    ::CopyAcceleratorTableW(table, entries.data(), static_cast<int>(entries.size()));
    // Finds the command bound to a virtual key with exactly these modifiers, or 0 when there is
    // none. As the flags are compared whole, Ctrl+C gives 57634 and Ctrl+Shift+C gives 32972, and
    // neither can stand in for the other.
    auto command = [&](BYTE flags, WORD key) -> int {
        for (const ACCEL& entry : entries)
            if (entry.fVirt == (flags | FVIRTKEY) && entry.key == key)
                return entry.cmd;
        return 0;
    };
    struct Case
    {
        BYTE flags;
        WORD key;
        int command;
    };
    // Letters are written as capitals because the virtual-key code of a letter is its upper-case
    // character code.
    const Case cases[] = {
        {FCONTROL, 'O', 57601},
        {FCONTROL, 'N', 57600},
        {FCONTROL, 'S', 57603},
        {FCONTROL, 'Z', 57643},
        {FALT, VK_BACK, 57643},
        {FCONTROL, 'Y', 57644},
        {FCONTROL, 'C', 57634},
        {FCONTROL, 'V', 57637},
        {FCONTROL | FSHIFT, 'C', 32972},
        {FCONTROL | FSHIFT, 'V', 32841},
        {0, VK_DELETE, 32778},
        {FCONTROL, 'G', 32893},
        {FCONTROL, 'U', 32894},
        {FCONTROL, 'B', 33036},
        {FALT, 'B', 32790},
        {FALT | FSHIFT, 'B', 32791},
        {0, VK_ADD, 33098},
        {0, VK_SUBTRACT, 33099},
        {0, VK_ESCAPE, 32906},
        {0, VK_F1, 32865},
        {FCONTROL, VK_LEFT, 32818},
        {FSHIFT, VK_DOWN, 33115},
        {FCONTROL | FALT | FSHIFT, 'S', 32930},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.command, command(c.flags, c.key)) << c.key;
    // The modifiers are ignored here, so Space may not be bound in any combination. VK_SPACE
    // equals the space character's code, so a character entry would be caught as well.
    for (const ACCEL& entry : entries)
        EXPECT_NE(VK_SPACE, entry.key);
    ::DestroyAcceleratorTable(table);
}

TEST(MainResources, ToolBarsHaveTheirButtonsAndOneImageEach)
{
    struct Case
    {
        UINT bar;
        // The whole button list in order for bars 373 to 387, but only a sample for the others; it
        // may be empty, as for 412.
        std::vector<UINT> members;
        // Buttons without the separators.
        size_t count;
    };
    const Case cases[] = {
        {128, {57600, 57601, 57603, 33084, 32772, 33200}, 14},
        {742, {32796, 32771, 32795, 32808, 32855, 33375}, 21},
        {147, {32817, 32826, 32861, 33002}, 21},
        {412, {}, 26},
        {373, {32808, 33021}, 2},
        {375, {32905, 32988}, 2},
        {377, {32771, 32780, 33024}, 3},
        {380, {32795, 32799, 33223, 32787}, 4},
        {381, {32855, 33045}, 2},
        {387, {33047, 33048, 33049}, 3},
    };
    for (const Case& c : cases) {
        const std::vector<UINT> commands = ToolBarCommands(c.bar);
        EXPECT_EQ(c.count, commands.size()) << c.bar;
        // The short bars are compared whole, so a change in the order of their buttons fails as
        // well.
        if (c.bar >= 373 && c.bar <= 387) {
            EXPECT_EQ(c.members, commands) << c.bar;
        }
        for (const UINT id : c.members)
            EXPECT_NE(commands.end(), std::find(commands.begin(), commands.end(), id)) << c.bar << " " << id;
        const SIZE size = BitmapSize(c.bar);
        // Separators have no image, so the strip is 16 pixels wide for each button: the 14 buttons
        // of bar 128 need 224 pixels.
        EXPECT_EQ(static_cast<LONG>(16 * commands.size()), size.cx) << c.bar;
        EXPECT_EQ(15, size.cy) << c.bar;
        for (const UINT id : commands)
            EXPECT_NE(std::wstring::npos, LoadText(id).find(L'\n')) << id;
    }
    // Only these split buttons sit on the Tools bar; the brush and effect ones do not.
    const std::vector<UINT> tools = ToolBarCommands(742);
    // end() means the id was not found, so here the test passes when the button is absent.
    EXPECT_EQ(tools.end(), std::find(tools.begin(), tools.end(), 32905u));
    EXPECT_EQ(tools.end(), std::find(tools.begin(), tools.end(), 33047u));
}

TEST(MainResources, PaneIconsAreTwelveImagesOnGreen)
{
    HBITMAP bitmap = ::LoadBitmapW(Module(), MAKEINTRESOURCEW(IDB_PANE_ICONS));
    ASSERT_NE(nullptr, bitmap);
    BITMAP bm = {};
    ::GetObjectW(bitmap, sizeof(bm), &bm);
    // Twelve images side by side, 192 pixels in all.
    EXPECT_EQ(12 * 16, bm.bmWidth);
    EXPECT_EQ(16, bm.bmHeight);
    HDC dc = ::CreateCompatibleDC(nullptr);
    // GetPixel needs the bitmap selected into a device context. The old one is put back before the
    // deletes, since a bitmap can't be deleted while it is selected.
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    EXPECT_EQ(RGB(0, 255, 0), ::GetPixel(dc, 0, 0));
    // The last pixel of the last image, at (191, 15), so the green is checked at both ends of the
    // strip.
    EXPECT_EQ(RGB(0, 255, 0), ::GetPixel(dc, 12 * 16 - 1, 15));
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(bitmap);
}

TEST(MainResources, TextsIconsCursorsAndDialogs)
{
    // The document template picks its fields out of this string by position, split at the line
    // feeds, so their number and order matter as much as the words.
    EXPECT_EQ(L"Pantello\n\nInterf\nProject Files (*.vkp)\n.vkp\nSkarnel.Document\nSkarnel Project", LoadText(128));
    EXPECT_EQ(L"Date", LoadText(108));
    EXPECT_EQ(L"Internal application error.", LoadText(61704));
    EXPECT_EQ(L"Command failed.", LoadText(61705));
    EXPECT_EQ(L"Timeline", LoadText(33086));
    EXPECT_EQ(L"Properties", LoadText(33087));
    EXPECT_EQ(L"Quick Palette", LoadText(33067));
    EXPECT_EQ(L"New Menu", LoadText(9162));
    EXPECT_EQ(L"All Commands", LoadText(9169));
    EXPECT_EQ(L"Built-in Menus", LoadText(9174));
    for (const UINT id : {128u, 204u, 313u, 315u}) {
        // Sizes of 0 without LR_DEFAULTSIZE load the icon at its own size. It is not shared, so it
        // has to be destroyed.
        HICON icon = static_cast<HICON>(::LoadImageW(Module(), MAKEINTRESOURCEW(id), IMAGE_ICON, 0, 0, 0));
        EXPECT_NE(nullptr, icon) << id;
        ::DestroyIcon(icon);
    }
    const UINT cursors[] = {21797, 21798, 21799, 21801, 21802, 21803, 21804, 21805, 21806, 21815, 21817,
                            21818, 21784, 275,   153,   135,   439,   440,   442,   443,   444,   708};
    // LoadCursorW returns shared cursors, which must not be destroyed.
    for (const UINT id : cursors)
        EXPECT_NE(nullptr, ::LoadCursorW(Module(), MAKEINTRESOURCEW(id))) << id;
    const SIZE about = BitmapSize(IDB_ABOUT);
    EXPECT_GT(about.cx, 100);
    EXPECT_GT(about.cy, 50);
    // These dialogs are only looked up, not created, so their controls' window classes need not be
    // registered.
    for (const UINT id : {100u, 167u})
        EXPECT_NE(nullptr, ::FindResourceW(Module(), MAKEINTRESOURCEW(id), RT_DIALOG)) << id;
}

TEST(MainResources, AboutDialogCarriesItsLink)
{
    // Creating the dialog proves more than finding it: it fails when the window class of a control
    // is not registered. The modeless form returns at once without a message loop, and the
    // procedure's FALSE leaves every message to the default handling.
    HWND dialog = ::CreateDialogParamW(
        Module(), MAKEINTRESOURCEW(IDD_ABOUTBOX), nullptr, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; },
        0);
    ASSERT_NE(nullptr, dialog);
    EXPECT_NE(nullptr, ::GetDlgItem(dialog, IDC_ABOUT_LINK));
    EXPECT_NE(nullptr, ::GetDlgItem(dialog, IDOK));
    ::DestroyWindow(dialog);
}

// Compares the whole string, so both the prompt before the line feed and the tip after it are
// fixed.
TEST(MainResources, ZoomToolPromptSaysWhatTheToolDoes)
{
    // A click with the zoom tool only returns to the selector; a dragged
    // rectangle zooms.
    EXPECT_EQ(L"Drag a rectangle to zoom into it\nZoom Tool", LoadText(ID_TOOL_ZOOM));
}
