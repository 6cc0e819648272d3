/*
 * Adds four toolbars that differ in being closeable, visible and offered in the context menu, and
 * checks which of them a menu's placeholder lists. Laying out the placeholder is what rebuilds the
 * entries, so the test calls OnCalcDynamicSize directly instead of opening the menu.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/commandbars/PopupTestSupport.h"
#include "toolkit/commandbars/CXTPControlToolbars.h"

// The toolbars placeholder becomes one checked entry per closeable bar
// that the context menu offers, taking its begin-group mark; a second layout replaces the entries, and
// customize mode shows the placeholder instead.
TEST(CXTPControlToolbarsTest, EntriesPerCloseableBar)
{
    FrameScope frame;
    CXTPToolBar* pStandard = frame.Bars()->Add(L"Standard", CXTPCommandBar::xtpBarTop);
    CXTPToolBar* pFixed = frame.Bars()->Add(L"Fixed", CXTPCommandBar::xtpBarTop);
    CXTPToolBar* pDrawing = frame.Bars()->Add(L"Drawing", CXTPCommandBar::xtpBarTop);
    ASSERT_NE(nullptr, pDrawing);
    frame.Bars()->Add(L"Unlisted", CXTPCommandBar::xtpBarTop)->SetContextMenuPresent(FALSE);
    pFixed->SetCloseable(FALSE);
    // A hidden bar is still listed, only without a check mark.
    pDrawing->SetVisible(FALSE);
    CXTPPopupBar* pMenu = MakeMenu(frame.Bars(), {L"Status Bar"});
    CXTPControl* pList = pMenu->GetControls()->Add(CXTPControl::xtpControlButton, 59392);
    // A plain button is asked for, but the id 59392 makes Add create the toolbars placeholder.
    ASSERT_TRUE(pList->IsKindOf(RUNTIME_CLASS(CXTPControlToolbars)));
    pList->SetBeginGroup(TRUE);

    pList->OnCalcDynamicSize(0);
    pList->OnCalcDynamicSize(0);
    EXPECT_FALSE(pList->IsVisible());
    // "Status Bar", the hidden placeholder and two entries; entries kept from the first layout
    // would make it 6.
    ASSERT_EQ(4, pMenu->GetControlCount());
    struct Expected
    {
        const wchar_t* pszCaption;
        int nChecked;
        BOOL bBeginGroup;
        ULONG_PTR nTag;
    };
    // The tag is the bar's position among all bars, not in the list: "Fixed" holds 1, so "Drawing"
    // has 2.
    const Expected expected[] = {{L"Standard", 1, TRUE, 0}, {L"Drawing", 0, FALSE, 2}};
    for (int i = 0; i < 2; i++) {
        CXTPControl* pItem = pMenu->GetControl(2 + i);
        EXPECT_STREQ(expected[i].pszCaption, pItem->GetCaption().GetString());
        EXPECT_EQ(expected[i].nChecked, pItem->GetChecked());
        EXPECT_EQ(expected[i].bBeginGroup, pItem->GetBeginGroup());
        EXPECT_EQ(expected[i].nTag, pItem->GetTag());
        EXPECT_STREQ(L"CXTPControlToolbar", pItem->GetParameter().GetString());
    }
    (void)pStandard;

    frame.Bars()->SetCustomizeMode(TRUE);
    pList->OnCalcDynamicSize(0);
    frame.Bars()->SetCustomizeMode(FALSE);
    EXPECT_EQ(2, pMenu->GetControlCount());
    EXPECT_TRUE(pList->IsVisible());
    pMenu->InternalRelease();
}
