#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/CRecentFileList.h"
#include "platform/classlib/CWinApp.h"
#include "tests/toolkit/commandbars/PopupTestSupport.h"
#include "toolkit/commandbars/CXTPControlRecentFileList.h"
#include "toolkit/foundation/CXTPRecentFileList.h"

namespace {

constexpr int kFirst = 57616;

// A menu "Open", the recent-file placeholder, "Exit", with the
// application's list holding the given paths.
struct RecentMenu
{
    explicit RecentMenu(const std::vector<CString>& paths, CRecentFileList* pList = nullptr)
    {
        app.m_pRecentFileList =
            pList != nullptr ? pList : new CRecentFileList(kFirst, L"Recent File List", L"File%d", 16);
        for (size_t i = 0; i < paths.size(); i++)
            app.m_pRecentFileList->m_arrNames[i] = paths[i];
        pMenu = MakeMenu(frame.Bars(), {L"Open"});
        pList_ =
            static_cast<CXTPControlRecentFileList*>(pMenu->GetControls()->Add(CXTPControl::xtpControlButton, 35003));
        pList_->SetCaption(L"Recent File");
        pMenu->GetControls()->Add(CXTPControl::xtpControlButton, 3999)->SetCaption(L"Exit");
    }
    ~RecentMenu() { pMenu->InternalRelease(); }

    std::vector<CString> Captions() const
    {
        std::vector<CString> captions;
        for (int i = 0; i < pMenu->GetControlCount(); i++)
            if (pMenu->GetControl(i)->IsTemporary())
                captions.push_back(pMenu->GetControl(i)->GetCaption());
        return captions;
    }

    CWinApp app{L"RecentProbe"};
    FrameScope frame;
    CXTPPopupBar* pMenu = nullptr;
    CXTPControlRecentFileList* pList_ = nullptr;
};

} // namespace

// Files become numbered items after the hidden placeholder; an empty list
// leaves the placeholder shown and disabled.
TEST(CXTPControlRecentFileListTest, ItemsFollowTheList)
{
    {
        RecentMenu menu({});
        menu.pList_->OnCalcDynamicSize(0);
        EXPECT_EQ(3, menu.pMenu->GetControlCount());
        EXPECT_TRUE(menu.pList_->IsVisible());
        EXPECT_FALSE(menu.pList_->GetEnabled());
    }
    RecentMenu menu({L"C:\\work\\one.vkp", L"C:\\work\\R&D.vkp", L"C:\\work\\three.vkp"});
    menu.pList_->OnCalcDynamicSize(0);
    EXPECT_FALSE(menu.pList_->IsVisible());
    ASSERT_EQ(6, menu.pMenu->GetControlCount());
    const wchar_t* captions[] = {L"&1 C:\\work\\one.vkp", L"&2 C:\\work\\R&&D.vkp", L"&3 C:\\work\\three.vkp"};
    for (int i = 0; i < 3; i++) {
        CXTPControl* pItem = menu.pMenu->GetControl(2 + i);
        EXPECT_EQ(kFirst + i, pItem->GetID());
        EXPECT_STREQ(captions[i], pItem->GetCaption().GetString());
        EXPECT_STREQ(menu.app.m_pRecentFileList->m_arrNames[i].GetString(), pItem->GetParameter().GetString());
        EXPECT_EQ(static_cast<DWORD>(CXTPControl::davControlNoUpdate), pItem->GetFlags());
        // Not the menu's first control: the first item begins a group.
        EXPECT_EQ(i == 0, pItem->GetBeginGroup()) << i;
    }
    EXPECT_STREQ(L"Exit", menu.pMenu->GetControl(5)->GetCaption().GetString());
}

// The tenth file is numbered 1&0 and the eleventh without a mnemonic;
// laying the menu out again replaces the items instead of adding more.
TEST(CXTPControlRecentFileListTest, TenthItemAndNoDuplicatesOnReopen)
{
    std::vector<CString> paths;
    for (int i = 1; i <= 11; i++) {
        CString strPath;
        strPath.Format(L"C:\\f%i.vkp", i);
        paths.push_back(strPath);
    }
    RecentMenu menu(paths);
    menu.pList_->OnCalcDynamicSize(0);
    menu.app.m_pRecentFileList->m_arrNames[0] = L"C:\\new.vkp";
    menu.pList_->OnCalcDynamicSize(0);
    const std::vector<CString> captions = menu.Captions();
    ASSERT_EQ(11u, captions.size());
    EXPECT_STREQ(L"&1 C:\\new.vkp", captions[0].GetString());
    EXPECT_STREQ(L"1&0 C:\\f10.vkp", captions[9].GetString());
    EXPECT_STREQ(L"11 C:\\f11.vkp", captions[10].GetString());
    EXPECT_EQ(14, menu.pMenu->GetControlCount());
}

// In customize mode the placeholder shows itself, enabled, instead of items.
TEST(CXTPControlRecentFileListTest, CustomizeModeShowsThePlaceholder)
{
    RecentMenu menu({L"C:\\one.vkp"});
    menu.pList_->OnCalcDynamicSize(0);
    ASSERT_EQ(4, menu.pMenu->GetControlCount());
    menu.frame.Bars()->SetCustomizeMode(TRUE);
    menu.pList_->OnCalcDynamicSize(0);
    menu.frame.Bars()->SetCustomizeMode(FALSE);
    EXPECT_EQ(3, menu.pMenu->GetControlCount());
    EXPECT_TRUE(menu.pList_->IsVisible());
    EXPECT_TRUE(menu.pList_->GetEnabled());
    // A list is dropped only into menus.
    EXPECT_TRUE(menu.pList_->IsCustomizeDropAllowed(menu.pMenu));
    EXPECT_FALSE(menu.pList_->IsCustomizeDropAllowed(nullptr));
}

// The toolkit's pinnable list gives an entry's own caption and icon.
TEST(CXTPControlRecentFileListTest, PinnableEntriesGiveCaptionAndIcon)
{
    auto* pPinable = new CXTPRecentFileList(kFirst, L"Recent File List", L"File%d", 4);
    pPinable->GetItem(1)->m_strCaption = L"Poster";
    pPinable->GetItem(1)->m_nIconId = 7001;
    RecentMenu menu({L"C:\\one.vkp", L"C:\\two.vkp"}, pPinable);
    menu.pList_->OnCalcDynamicSize(0);
    const std::vector<CString> captions = menu.Captions();
    ASSERT_EQ(2u, captions.size());
    EXPECT_STREQ(L"&1 C:\\one.vkp", captions[0].GetString());
    EXPECT_STREQ(L"&2 Poster", captions[1].GetString());
    EXPECT_EQ(7001, menu.pMenu->GetControl(3)->GetIconId());
    // With pinning off the entries are plain files.
    pPinable->EnablePinning(FALSE);
    menu.pList_->OnCalcDynamicSize(0);
    EXPECT_STREQ(L"&2 C:\\two.vkp", menu.Captions()[1].GetString());
}

// Opening the menu lays it out, which expands the list; opening it again
// shows the same items once.
TEST(CXTPControlRecentFileListTest, ReopenedMenuShowsItemsOnce)
{
    RecentMenu menu({L"C:\\one.vkp", L"C:\\two.vkp"});
    ShowForeground(menu.frame.Get());
    for (int nOpen = 0; nOpen < 2; nOpen++) {
        ASSERT_TRUE(menu.pMenu->Popup(40, 40, nullptr));
        EXPECT_EQ(2u, menu.Captions().size()) << nOpen;
        EXPECT_EQ(5, menu.pMenu->GetControlCount()) << nOpen;
        CloseAllPopups();
    }
}
