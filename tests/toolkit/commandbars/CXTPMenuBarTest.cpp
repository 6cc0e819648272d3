/*
 * Runs the menu bar inside a real MDI frame: taking over the frame's menu, starting keyboard
 * navigation, showing buttons and the system-menu icon for a maximized child, and switching menus
 * between document templates. Child windows are made through the MDI client, and their state
 * reaches the bar by messages, so a test either pumps until the bar has caught up or calls its
 * refresh method directly. The last test uses the table of per-template menus alone, without a
 * bar.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CMenu.h"
#include "tests/toolkit/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/CControlMDIButton.h"
#include "toolkit/commandbars/CControlMDISysMenuPopup.h"
#include "toolkit/commandbars/CXTPMenuBar.h"
#include "toolkit/commandbars/CXTPMenuBarMDIMenus.h"
#include "toolkit/foundation/CXTPResourceManager.h"

namespace {

const wchar_t kChildClass[] = L"PantelloTestMDIChild";

// The icon a child gives through the menu bar's icon query (null: none).
HICON g_hAnsweredIcon = nullptr;

// Stands in for a document window. The icon query is answered from the global that the test sets;
// the rest goes to DefMDIChildProcW, which MDI children need for maximizing, restoring and
// activation.
LRESULT CALLBACK ChildProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (nMessage == CXTPMenuBar::kGetChildIcon)
        return reinterpret_cast<LRESULT>(g_hAnsweredIcon);
    return ::DefMDIChildProcW(hWnd, nMessage, wParam, lParam);
}

// Creates the child with WM_MDICREATE, so that the MDI client manages it and WM_MDIMAXIMIZE works
// on it. Later calls register the class again; that fails because the name exists, and the first
// registration is used, so the result is not checked. Returns null when the creation fails.
HWND CreateChild(TestSiteFrame* pFrame, DWORD dwStyle)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = ChildProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kChildClass;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    ::RegisterClassW(&wc);
    MDICREATESTRUCTW mcs = {};
    mcs.szClass = kChildClass;
    mcs.szTitle = L"Child";
    mcs.hOwner = ::GetModuleHandleW(nullptr);
    mcs.cx = 200;
    mcs.cy = 150;
    mcs.style = dwStyle | WS_VISIBLE;
    return reinterpret_cast<HWND>(
        ::SendMessageW(pFrame->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
}

} // namespace

TEST(CXTPMenuBarTest, TakesTheFrameMenuAndGivesItBack)
{
    FrameScope frame;
    HMENU hMenu = ::CreateMenu();
    ::AppendMenuW(hMenu, MF_STRING, ID_TEST_OPEN, L"&Open");
    ::SetMenu(frame->m_hWnd, hMenu);
    CXTPMenuBar* pMenuBar = frame.Bars()->SetMenu(L"Menu Bar", IDR_TEST_MENU);
    ASSERT_NE(nullptr, pMenuBar);
    // The frame must not show its native menu beside the menu bar, so the handle is taken off and
    // remembered until DestroyWindow puts it back.
    EXPECT_EQ(nullptr, ::GetMenu(frame->m_hWnd));
    EXPECT_EQ(hMenu, pMenuBar->GetSavedFrameMenu());
    EXPECT_EQ(static_cast<UINT>(IDR_TEST_MENU), pMenuBar->GetDefaultMenuId());
    pMenuBar->DestroyWindow();
    EXPECT_EQ(hMenu, ::GetMenu(frame->m_hWnd));
    EXPECT_EQ(nullptr, pMenuBar->GetSavedFrameMenu());
}

TEST(CXTPMenuBarTest, AltAloneStartsKeyboardNavigationAltWithALetterDoesNot)
{
    FrameScope frame;
    CXTPMenuBar* pMenuBar = frame.Bars()->SetMenu(L"Menu Bar", IDR_TEST_MENU);
    ASSERT_NE(nullptr, pMenuBar);
    frame->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(frame->m_hWnd);
    frame->RecalcLayout();
    ASSERT_TRUE(pMenuBar->IsVisibleOnScreen());

    struct Case
    {
        LPARAM lParam;
        BOOL bConsumed;
        int nTracking;
    };
    // The lParam of SC_KEYMENU is the character typed with Alt, or 0 for Alt alone. The letter
    // comes first because the second case leaves the bar in keyboard tracking, which would spoil
    // the check for none.
    const Case cases[] = {
        {'o', FALSE, CXTPCommandBar::davTrackingNone},
        {0, TRUE, CXTPCommandBar::davTrackingKeyboard},
    };
    for (const Case& c : cases) {
        WPARAM wParam = SC_KEYMENU;
        LPARAM lParam = c.lParam;
        LRESULT lResult = 0;
        EXPECT_EQ(c.bConsumed, pMenuBar->OnFrameMessage(frame->m_hWnd, WM_SYSCOMMAND, wParam, lParam, lResult));
        EXPECT_EQ(c.nTracking, pMenuBar->GetTrackingMode()) << c.lParam;
    }
    EXPECT_TRUE(frame.Bars()->IsKeyboardCuesVisible());
    // Navigation starts with the first control selected.
    EXPECT_EQ(0, pMenuBar->GetSelectedIndex());
    // Ends the navigation begun by the last case before the frame goes away.
    pMenuBar->SetTrackingMode(CXTPCommandBar::davTrackingNone);
    PumpPending();
}

TEST(CXTPMenuBarTest, MaximizedChildShowsItsWindowButtons)
{
    FrameScope frame;
    frame->ShowWindow(SW_SHOWNA);
    CXTPMenuBar* pMenuBar = frame.Bars()->SetMenu(L"Menu Bar", IDR_TEST_MENU);
    ASSERT_NE(nullptr, pMenuBar);
    ASSERT_NE(nullptr, frame->m_hWndMDIClient);

    struct Case
    {
        DWORD dwStyle;
        BOOL bMinimize;
    };
    // The minimize button follows the child's own WS_MINIMIZEBOX style; restore and close are
    // expected in both cases.
    const Case cases[] = {
        {WS_OVERLAPPEDWINDOW, TRUE},
        {WS_OVERLAPPEDWINDOW & ~WS_MINIMIZEBOX, FALSE},
    };
    for (const Case& c : cases) {
        HWND hChild = CreateChild(frame.Get(), c.dwStyle);
        ASSERT_NE(nullptr, hChild);
        // The menu bar hears the MDI client and the child and refreshes once
        // the change settled.
        PumpPending();
        // The child is hooked even before it is maximized, which is how the bar can notice the
        // change of state.
        EXPECT_EQ(hChild, pMenuBar->GetHookedChild());
        ::SendMessageW(frame->m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(hChild), 0);
        // The bar updates itself some time after the maximize message, so the test pumps messages
        // until the close button exists instead of checking once.
        EXPECT_TRUE(
            PumpUntil([&] { return pMenuBar->GetControls()->FindControl(CControlMDIButton::kIdClose) != nullptr; }));
        EXPECT_EQ(hChild, pMenuBar->GetHookedChild());
        CXTPControls* pControls = pMenuBar->GetControls();
        EXPECT_EQ(c.bMinimize, pControls->FindControl(CControlMDIButton::kIdMinimize) != nullptr);
        EXPECT_NE(nullptr, pControls->FindControl(CControlMDIButton::kIdRestore));
        CXTPControl* pClose = pControls->FindControl(CControlMDIButton::kIdClose);
        ASSERT_NE(nullptr, pClose);
        EXPECT_EQ(CString(L"r"), pClose->GetCaption());
        // With the default flags the child's system-menu icon is not shown.
        EXPECT_EQ(nullptr, pControls->FindControl(9154));

        // Restoring removes all three.
        ::SendMessageW(frame->m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(hChild), 0);
        // Refreshes at once, so no pumping is needed before the checks.
        pMenuBar->RefreshMDIChild();
        EXPECT_EQ(nullptr, pControls->FindControl(CControlMDIButton::kIdMinimize));
        EXPECT_EQ(nullptr, pControls->FindControl(CControlMDIButton::kIdRestore));
        EXPECT_EQ(nullptr, pControls->FindControl(CControlMDIButton::kIdClose));

        // The close button closes the child.
        ::SendMessageW(frame->m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(hChild), 0);
        pMenuBar->RefreshMDIChild();
        pControls->FindControl(CControlMDIButton::kIdClose)->OnExecute();
        // The window may still exist when OnExecute returns, so messages are pumped until it is
        // gone.
        PumpUntil([&] { return !::IsWindow(hChild); });
        EXPECT_FALSE(::IsWindow(hChild));
        pMenuBar->RefreshMDIChild();
        EXPECT_EQ(nullptr, pControls->FindControl(CControlMDIButton::kIdClose));
    }
}

TEST(CXTPMenuBarTest, SystemMenuIconOfTheMaximizedChild)
{
    FrameScope frame;
    frame->ShowWindow(SW_SHOWNA);
    CXTPMenuBar* pMenuBar = frame.Bars()->SetMenu(L"Menu Bar", IDR_TEST_MENU);
    ASSERT_NE(nullptr, pMenuBar);
    // Without this flag the bar adds no system-menu icon, as the test above shows.
    pMenuBar->SetFlags(CXTPCommandBar::davFlagAddMDISysPopup);
    HWND hChild = CreateChild(frame.Get(), WS_OVERLAPPEDWINDOW);
    ASSERT_NE(nullptr, hChild);

    struct Case
    {
        BOOL bAnswer; // the child answers the icon query
    };
    const Case cases[] = {{FALSE}, {TRUE}};
    for (const Case& c : cases) {
        // A 16 x 16 icon, white or black, to tell the two apart.
        BYTE and_[32 * 2] = {};
        BYTE xor_[32 * 2];
        // The AND mask is all zero, so the XOR bits alone give the colour: 1 is white and 0 is
        // black. One bit per pixel needs 2 bytes a row, 32 for the 16 rows, and the arrays hold
        // 64.
        memset(xor_, c.bAnswer ? 0xFF : 0x00, sizeof(xor_));
        HICON hIcon = ::CreateIcon(::GetModuleHandleW(nullptr), 16, 16, 1, 1, and_, xor_);
        g_hAnsweredIcon = c.bAnswer ? hIcon : nullptr;
        ::SendMessageW(frame->m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(hChild), 0);
        pMenuBar->UpdateMDIButtons();
        // The icon control sits at index 0, ahead of the menu's own items.
        auto* pSys = static_cast<CControlMDISysMenuPopup*>(pMenuBar->GetControl(0));
        ASSERT_TRUE(pSys->IsKindOf(RUNTIME_CLASS(CControlMDISysMenuPopup)));
        EXPECT_EQ(CString(L"-"), pSys->GetCaption());
        ASSERT_NE(nullptr, pSys->GetIcon());
        // The popup holds the child's system menu: close is among its items.
        ASSERT_NE(nullptr, pSys->GetCommandBar());
        EXPECT_NE(nullptr, pSys->GetCommandBar()->GetControls()->FindControl(SC_CLOSE));
        ICONINFO info = {};
        // GetIconInfo creates new bitmaps that the caller must delete. A black-and-white icon has
        // no colour bitmap, so the width is then read from the mask, which is also 16 wide.
        ASSERT_TRUE(::GetIconInfo(pSys->GetIcon(), &info));
        BITMAP bm = {};
        ::GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bm), &bm);
        EXPECT_EQ(16, bm.bmWidth);
        // Only the answered icon has a known colour. When the child gives none, the test asks
        // merely that some icon of the right width is there.
        if (c.bAnswer) {
            HDC hdc = ::CreateCompatibleDC(nullptr);
            HBITMAP hbm = ::CreateCompatibleBitmap(::GetDC(nullptr), 16, 16);
            HGDIOBJ hOld = ::SelectObject(hdc, hbm);
            ::DrawIconEx(hdc, 0, 0, pSys->GetIcon(), 16, 16, 0, nullptr, DI_NORMAL);
            EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(hdc, 8, 8) & 0xFFFFFF);
            ::SelectObject(hdc, hOld);
            ::DeleteObject(hbm);
            ::DeleteDC(hdc);
        }
        if (info.hbmColor != nullptr)
            ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
        // A restored child shows no icon.
        ::SendMessageW(frame->m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(hChild), 0);
        pMenuBar->UpdateMDIButtons();
        EXPECT_EQ(nullptr, pMenuBar->GetControls()->FindControl(CControlMDISysMenuPopup::kId));
        // Cleared before the icon is destroyed, so that ChildProc cannot hand out a dead handle.
        g_hAnsweredIcon = nullptr;
        ::DestroyIcon(hIcon);
    }
}

TEST(CXTPMenuBarTest, EachTemplateKeepsItsOwnCustomizedMenu)
{
    FrameScope frame;
    CXTPCommandBars* pBars = frame.Bars();
    // Per-template menus are kept only while the bars are customizable; the next test covers the
    // other setting.
    pBars->SetCustomizable(TRUE);
    CXTPMenuBar* pMenuBar = pBars->SetMenu(L"Menu Bar", IDR_TEST_MENU);
    ASSERT_NE(nullptr, pMenuBar);
    const int nDefaultCount = pMenuBar->GetControlCount();
    CMenu menuItems;
    ASSERT_TRUE(DAVGetResourceManager()->LoadMenu(&menuItems, IDR_TEST_MENU_ITEMS));

    // Switching files the outgoing menu under its own id, so both ids are in the table afterwards.
    pMenuBar->SwitchMDIMenu(IDR_TEST_MENU_ITEMS, &menuItems);
    EXPECT_EQ(static_cast<UINT>(IDR_TEST_MENU_ITEMS), pMenuBar->GetCurrentMenuId());
    EXPECT_EQ(static_cast<int>(menuItems.GetMenuItemCount()), pMenuBar->GetControlCount());
    CXTPMenuBarMDIMenus* pMenus = pMenuBar->GetMDIMenus();
    EXPECT_NE(nullptr, pMenus->LookupMenu(IDR_TEST_MENU));
    EXPECT_NE(nullptr, pMenus->LookupMenu(IDR_TEST_MENU_ITEMS));
    // Customize the template's menu.
    pMenuBar->GetControls()->Add(CXTPControl::xtpControlButton, ID_TEST_RED);
    const int nCustomized = pMenuBar->GetControlCount();

    // Back to the frame's own menu: its entry leaves the table.
    pMenuBar->SwitchMDIMenu(IDR_TEST_MENU, nullptr);
    EXPECT_EQ(nDefaultCount, pMenuBar->GetControlCount());
    EXPECT_EQ(nullptr, pMenus->LookupMenu(IDR_TEST_MENU));
    // The template's menu now has one control more than its resource, so there is something to
    // save and its entry counts as changed.
    EXPECT_TRUE(pMenuBar->PrepareMDIMenusForSave());
    EXPECT_TRUE(pMenus->LookupMenu(IDR_TEST_MENU_ITEMS)->m_bChanged);

    // And to the template again: its customized controls come back.
    pMenuBar->SwitchMDIMenu(IDR_TEST_MENU_ITEMS, &menuItems);
    // menuItems still holds the original items, so a plain reload would give nCustomized - 1
    // controls and no ID_TEST_RED.
    EXPECT_EQ(nCustomized, pMenuBar->GetControlCount());
    EXPECT_NE(nullptr, pMenuBar->GetControls()->FindControl(ID_TEST_RED));

    // Nothing for id 0 or the current id.
    pMenuBar->SwitchMDIMenu(0, &menuItems);
    pMenuBar->SwitchMDIMenu(IDR_TEST_MENU_ITEMS, &menuItems);
    EXPECT_EQ(nCustomized, pMenuBar->GetControlCount());
}

TEST(CXTPMenuBarTest, NotCustomizableMenusAreSimplyReloaded)
{
    FrameScope frame;
    CXTPMenuBar* pMenuBar = frame.Bars()->SetMenu(L"Menu Bar", IDR_TEST_MENU);
    ASSERT_NE(nullptr, pMenuBar);
    frame.Bars()->SetCustomizable(FALSE);
    CMenu menuItems;
    ASSERT_TRUE(DAVGetResourceManager()->LoadMenu(&menuItems, IDR_TEST_MENU_ITEMS));
    pMenuBar->SwitchMDIMenu(IDR_TEST_MENU_ITEMS, &menuItems);
    EXPECT_EQ(static_cast<int>(menuItems.GetMenuItemCount()), pMenuBar->GetControlCount());
    // Nothing is filed for either menu; the items come straight from the given menu, and only the
    // current id is remembered.
    EXPECT_EQ(0, pMenuBar->GetMDIMenus()->GetCount());
    EXPECT_EQ(static_cast<UINT>(IDR_TEST_MENU_ITEMS), pMenuBar->GetCurrentMenuId());
}

TEST(CXTPMenuBarMDIMenusTest, LookupSetAndRemove)
{
    CXTPMenuBarMDIMenus menus(nullptr);
    EXPECT_EQ(nullptr, menus.GetStartPosition());
    menus.RemoveMenu(5); // absent: nothing
    auto* pInfo = new CXTPMenuBarMDIMenuInfo(nullptr, 4242);
    EXPECT_TRUE(pInfo->m_strDocName.IsEmpty()); // no template with that id
    EXPECT_TRUE(pInfo->m_strFileTypeName.IsEmpty());
    EXPECT_FALSE(pInfo->m_bChanged);
    menus.SetMenuInfo(4242, pInfo);
    EXPECT_EQ(pInfo, menus.LookupMenu(4242));
    EXPECT_EQ(nullptr, menus.LookupMenu(4243));
    POSITION pos = menus.GetStartPosition();
    UINT nId = 0;
    CXTPMenuBarMDIMenuInfo* pFound = nullptr;
    // Gives the id and entry at pos and moves pos on; after the only entry it becomes null, which
    // ends a loop.
    menus.GetNextMenu(pos, nId, pFound);
    EXPECT_EQ(4242u, nId);
    EXPECT_EQ(pInfo, pFound);
    EXPECT_EQ(nullptr, pos);
    menus.RemoveMenu(4242);
    EXPECT_EQ(0, menus.GetCount());
}
