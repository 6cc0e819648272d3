/*
 * Tests which context menu the canvas view opens, where, with which owner, and what becomes of the
 * choice. A view subclass replaces the blocking popup call with a recorder that returns a preset
 * answer, so a WM_CONTEXTMENU message runs the view's real handler to its end without a user. The
 * menu resources are checked separately by flattening each one to a string, and the last test
 * calls the base class directly to reach the host hook.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "objects/CDrawObject.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CZelkoraView.h"

namespace {

// Records the popup it is asked to show instead of running a menu loop, and
// the commands that reach the view.
class MenuView : public FixtureView
{
public:
    // The popup is identified by the id of its first item, which differs between the five menus
    // tested here. The return value plays the part of the user's choice, with 0 meaning that
    // nothing was picked.
    UINT TrackViewPopupMenu(CMenu* popup, UINT flags, int x, int y, CWnd* owner) override
    {
        ++shown;
        firstItem = ::GetMenuItemID(popup->m_hMenu, 0);
        shownFlags = flags;
        shownAt = CPoint(x, y);
        shownOwner = owner;
        return answer;
    }
    // Records the id before passing the command on, so the base class still handles it as usual.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(LOWORD(wParam));
        return FixtureView::OnCommand(wParam, lParam);
    }
    int shown = 0;
    UINT firstItem = 0;
    UINT shownFlags = 0;
    CPoint shownAt{0, 0};
    CWnd* shownOwner = nullptr;
    UINT answer = 0;
    std::vector<UINT> commands;
};

class ViewContextMenuTest : public CanvasFixture<MenuView>
{
protected:
    ViewContextMenuTest() : CanvasFixture<MenuView>(400, 300) {}
    void SetUp() override { ASSERT_TRUE(Show(400, 300)); }
    // WM_CONTEXTMENU carries screen coordinates, unlike the client points of mouse messages. The
    // message is sent, not posted, so the handler has finished and the recorded fields are up to
    // date on return.
    void RightClickAt(CPoint screen) { view.SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(screen.x, screen.y)); }
};

// The items of a menu's first popup: ids, "-" for separators and
// "Name{...}" for sub-menus.
std::string Describe(HMENU menu)
{
    std::string out;
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (!out.empty())
            out += ' ';
        // Rebuilt for each item because GetMenuItemInfo writes to the structure, including cch,
        // which would otherwise limit the next item's text.
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        wchar_t text[64] = {};
        info.dwTypeData = text;
        info.cch = 63;
        ::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        if (info.fType & MFT_SEPARATOR)
            out += '-';
        else if (info.hSubMenu != nullptr)
            out += std::string(text, text + wcslen(text)) + '{' + Describe(info.hSubMenu) + '}';
        else
            out += std::to_string(info.wID);
    }
    return out;
}

} // namespace

TEST(ViewContextMenus, MenusHoldExactlyTheirCommands)
{
    const struct
    {
        UINT id;
        const char* items;
    } menus[] = {
        {107,
         "57634 57637 33186 32913 32841 - 33146 - Reset{32985 32830 33188 33198} - 32997 32943 - "
         "Flip{32861 32862} - 32790 32791 32894 - 32867 - 33143 32897 32909 33157"},
        {382, "33026 33027 33028 - 33029"},
        {188, "32980 - 32984 32981 32982 32983"},
        {189, "32999 32796 - 32909"},
        {747, "33356 - 32830 - 32894 - 32867"},
    };
    // Each resource is a menu bar with a single popup, and that popup is what gets described. An
    // inner popup appears by its caption, as in "Flip{32861 32862}".
    for (const auto& m : menus) {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(m.id)) << m.id;
        ASSERT_EQ(1, ::GetMenuItemCount(menu.m_hMenu)) << m.id;
        CMenu* popup = menu.GetSubMenu(0);
        ASSERT_NE(nullptr, popup) << m.id;
        EXPECT_EQ(m.items, Describe(popup->m_hMenu)) << m.id;
    }
}

// A nonzero FBF_ID on the active object outranks the tool mode: Perspective gives menu 189 with 0
// but 747 with 1. Rotate shares menu 107 with Selector.
TEST_F(ViewContextMenuTest, MenuFollowsTheToolModeAndFrameAnimations)
{
    CDrawObject* object = AddRectangle(CRect(50, 50, 150, 120));
    const struct
    {
        ToolMode mode;
        int fbf;
        UINT menu;
        UINT firstItem;
    } cases[] = {
        {ToolMode::Selector, 0, 107, 57634},
        {ToolMode::Shape, 0, 382, 33026},
        {ToolMode::TextureTransform, 0, 188, 32980},
        {ToolMode::Perspective, 0, 189, 32999},
        {ToolMode::Rotate, 0, 107, 57634},
        {ToolMode::Selector, 1, 747, 33356},
        {ToolMode::Shape, 1, 747, 33356},
        {ToolMode::Perspective, 1, 747, 33356},
    };
    for (const auto& c : cases) {
        view.m_toolMode = c.mode;
        object->FBF_ID = c.fbf;
        view.m_activeObject = object;
        EXPECT_EQ(c.menu, view.GetContextMenuId()) << c.mode << ' ' << c.fbf;
        // The counter keeps growing over the cases, so each one checks for a rise of exactly one.
        const int before = view.shown;
        RightClickAt(CPoint(100, 120));
        ASSERT_EQ(before + 1, view.shown) << c.mode;
        EXPECT_EQ(c.firstItem, view.firstItem) << c.mode << ' ' << c.fbf;
        EXPECT_EQ(static_cast<UINT>(TPM_RIGHTBUTTON), view.shownFlags);
        EXPECT_EQ(CPoint(100, 120), view.shownAt);
    }
    view.m_activeObject = nullptr;
}

TEST_F(ViewContextMenuTest, NothingForRightButtonToolsOrTheLiquifyPanel)
{
    // Set beforehand to prove the order of the checks: a refusal by tool or panel must leave this
    // one-time flag for a later click.
    view.m_suppressContextMenu = 1;
    for (ToolMode mode : {ToolMode::Zoom, ToolMode::AddCurve, ToolMode::AddPolyline}) {
        view.m_toolMode = mode;
        RightClickAt(CPoint(10, 10));
    }
    // Back to a tool that does have a menu, so only the panel pointer can cause the next refusal.
    view.m_toolMode = ToolMode::Selector;
    view.m_liquifyWnd = new CWnd;
    RightClickAt(CPoint(10, 10));
    delete view.m_liquifyWnd;
    view.m_liquifyWnd = nullptr;
    EXPECT_EQ(0, view.shown);
    EXPECT_EQ(1, view.m_suppressContextMenu); // not used up by the refusals
}

// The flag swallows a single request and is reset by it, so the second click opens the menu.
TEST_F(ViewContextMenuTest, SuppressedOnceThenShown)
{
    view.m_suppressContextMenu = 1;
    RightClickAt(CPoint(20, 20));
    EXPECT_EQ(0, view.shown);
    EXPECT_EQ(0, view.m_suppressContextMenu);
    RightClickAt(CPoint(20, 20));
    EXPECT_EQ(1, view.shown);
}

TEST_F(ViewContextMenuTest, KeyboardMenuOpensInsideTheClientArea)
{
    CPoint corner(0, 0);
    view.ClientToScreen(&corner);
    // Windows sends -1, -1 when the menu is requested from the keyboard. The view then opens it 5
    // pixels right and down of its client corner.
    view.SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(-1, -1));
    ASSERT_EQ(1, view.shown);
    EXPECT_EQ(CPoint(corner.x + 5, corner.y + 5), view.shownAt);
}

TEST_F(ViewContextMenuTest, ChosenCommandIsRoutedAndNoneIsNot)
{
    view.answer = 32909;
    RightClickAt(CPoint(30, 30));
    ASSERT_EQ(1u, view.commands.size());
    EXPECT_EQ(32909u, view.commands[0]);
    // With an answer of 0 no command may be sent, so the list still holds only the one from the
    // first click.
    view.answer = 0;
    RightClickAt(CPoint(30, 30));
    EXPECT_EQ(1u, view.commands.size());
}

TEST_F(ViewContextMenuTest, OwnerIsTheTopLevelWindowAndTheHookShowsIt)
{
    // The qualified call bypasses the recording override and runs the view's own implementation.
    EXPECT_EQ(0u, view.CZelkoraView::TrackViewPopupMenu(nullptr, 0, 0, 0, nullptr)); // no frame: nothing
    RightClickAt(CPoint(30, 30));
    EXPECT_EQ(&view, view.shownOwner); // a pop-up view owns its menu

    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, L"STATIC", L"Top", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    CWnd middle;
    // An extra level between view and top window, so that an owner taken from the direct parent
    // would fail the test.
    ASSERT_TRUE(middle.CreateEx(0, L"STATIC", L"", WS_CHILD, CRect(0, 0, 300, 200), &top, 1));
    view.SetParent(&middle);
    // SetParent leaves the style bits alone, so child and popup are switched separately.
    view.ModifyStyle(WS_POPUP, WS_CHILD);
    RightClickAt(CPoint(30, 30));
    EXPECT_EQ(top.m_hWnd, view.shownOwner->m_hWnd);
    view.ModifyStyle(WS_CHILD, WS_POPUP);
    // Detached before top is destroyed, since destroying a window also destroys its children.
    view.SetParent(nullptr);

    std::vector<UINT> hooked;
    host.OnTrackViewPopupMenu = [&hooked](CMenu* popup, UINT flags, int, int, CWnd*) -> UINT {
        hooked.push_back(::GetMenuItemID(popup->m_hMenu, 0));
        hooked.push_back(flags);
        return 57634;
    };
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(189));
    // The hook's answer must come back unchanged, and 32999 is the first item of menu 189.
    EXPECT_EQ(57634u, view.CZelkoraView::TrackViewPopupMenu(menu.GetSubMenu(0), TPM_RIGHTBUTTON, 1, 2, &view));
    EXPECT_EQ((std::vector<UINT>{32999, TPM_RIGHTBUTTON}), hooked);
    // The lambda refers to a local vector, while the host outlives this test body.
    host.OnTrackViewPopupMenu = nullptr;
    top.DestroyWindow();
}
