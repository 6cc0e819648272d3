/*
 * Creates real MDI children in a test frame and checks the entries that a window-list placeholder
 * adds to a menu for them. Laying out the placeholder rebuilds the list, so the tests call
 * OnCalcDynamicSize instead of opening the menu. The children have to exist, and be hidden or
 * activated, before that call.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/commandbars/PopupTestSupport.h"
#include "toolkit/commandbars/CXTPControlWindowList.h"

namespace {

const wchar_t kChildClass[] = L"PantelloWindowListChild";

HWND CreateChild(TestSiteFrame* pFrame, const wchar_t* pszTitle)
{
    // The class is registered again for each child. After the first time the call fails because
    // the class exists, which does no harm, so its result is not looked at.
    WNDCLASSW wc = {};
    wc.lpfnWndProc = ::DefMDIChildProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kChildClass;
    ::RegisterClassW(&wc);
    MDICREATESTRUCTW mcs = {};
    mcs.szClass = kChildClass;
    mcs.szTitle = pszTitle;
    mcs.hOwner = ::GetModuleHandleW(nullptr);
    mcs.cx = 200;
    mcs.cy = 150;
    mcs.style = WS_VISIBLE;
    // The MDI client has to create the child itself, since it also gives it the id that the menu
    // entry is compared with. The result is null on failure, which the callers check.
    return reinterpret_cast<HWND>(
        ::SendMessageW(pFrame->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
}

// A "Window" menu: "Cascade", then the window-list placeholder.
struct WindowMenu
{
    WindowMenu()
    {
        pMenu = MakeMenu(frame.Bars(), {L"Cascade"});
        pList = static_cast<CXTPControlWindowList*>(pMenu->GetControls()->Add(CXTPControl::xtpControlButton, 35000));
    }
    // Runs before the members are destroyed, so the menu is released while the frame still exists.
    ~WindowMenu() { pMenu->InternalRelease(); }

    FrameScope frame;
    CXTPPopupBar* pMenu = nullptr;
    CXTPControlWindowList* pList = nullptr;
};

} // namespace

// Twelve children: nine are listed, numbered, by their own ids, the
// active one checked; a hidden child is skipped. Re-opening the menu does
// not add them twice.
TEST(CXTPControlWindowListTest, NineOfTwelveWindowsListed)
{
    WindowMenu menu;
    ASSERT_NE(nullptr, menu.frame->m_hWndMDIClient);
    HWND hChildren[12] = {};
    for (int i = 0; i < 12; i++) {
        CString strTitle;
        strTitle.Format(L"Doc %i", i + 1);
        hChildren[i] = CreateChild(menu.frame.Get(), strTitle);
        ASSERT_NE(nullptr, hChildren[i]);
    }
    ::ShowWindow(hChildren[1], SW_HIDE);
    ::SendMessageW(menu.frame->m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hChildren[2]), 0);
    for (int nPass = 0; nPass < 2; nPass++)
        menu.pList->OnCalcDynamicSize(0);

    EXPECT_FALSE(menu.pList->IsVisible());
    // "Cascade", the placeholder and nine entries make 11, after two layouts as well.
    ASSERT_EQ(2 + CXTPControlWindowList::kMaxWindows, menu.pMenu->GetControlCount());
    int nChecked = 0;
    for (int i = 0; i < CXTPControlWindowList::kMaxWindows; i++) {
        CXTPControl* pItem = menu.pMenu->GetControl(2 + i);
        // The hidden second child is skipped.
        HWND hChild = hChildren[i == 0 ? 0 : i + 1];
        EXPECT_EQ(::GetDlgCtrlID(hChild), pItem->GetID()) << i;
        CString strCaption;
        // The number counts the entries, not the documents: with "Doc 2" hidden, entry i = 1
        // belongs to hChildren[2] and reads "&2 Doc 3".
        strCaption.Format(L"&%i Doc %i", i + 1, i == 0 ? 1 : i + 2);
        EXPECT_STREQ(strCaption.GetString(), pItem->GetCaption().GetString());
        EXPECT_EQ(i == 0, pItem->GetBeginGroup()) << i;
        EXPECT_EQ(61215, pItem->GetHelpId());
        EXPECT_TRUE(pItem->IsTemporary());
        nChecked += pItem->GetChecked() ? 1 : 0;
        if (hChild == hChildren[2]) {
            EXPECT_TRUE(pItem->GetChecked());
        }
    }
    // Together with the check inside the loop this proves that the active child is checked and no
    // other is.
    EXPECT_EQ(1, nChecked);
    EXPECT_EQ(0xFF00, CXTPControlWindowList::GetFirstMDIChildId());
}

// In customize mode the placeholder shows instead of the windows.
TEST(CXTPControlWindowListTest, CustomizeModeShowsThePlaceholder)
{
    WindowMenu menu;
    ASSERT_NE(nullptr, CreateChild(menu.frame.Get(), L"Doc"));
    menu.pList->OnCalcDynamicSize(0);
    // "Cascade", the placeholder and the single child; in customize mode the last one goes away
    // again.
    ASSERT_EQ(3, menu.pMenu->GetControlCount());
    menu.frame.Bars()->SetCustomizeMode(TRUE);
    menu.pList->OnCalcDynamicSize(0);
    menu.frame.Bars()->SetCustomizeMode(FALSE);
    EXPECT_EQ(2, menu.pMenu->GetControlCount());
    EXPECT_TRUE(menu.pList->IsVisible());
}
