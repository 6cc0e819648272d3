/*
 * Checks how the boolean item turns text into a value and back, and how it keeps a bound variable
 * in step. Setting the text writes to the variable at once, but a change made to the variable
 * directly is picked up only when the row is inserted again.
 */
#include "toolkit/propertygrid/CXTPPropertyGridItemBool.h"

#include <gtest/gtest.h>

#include "tests/toolkit/propertygrid/GridTestHost.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemConstraints.h"

TEST(CXTPPropertyGridItemBoolTest, TrueTextInAnyCaseIsTrueAndAnyOtherWordFalse)
{
    struct Case
    {
        LPCWSTR lpszText;
        BOOL bValue;
        LPCWSTR lpszShown;
    };
    const Case cases[] = {{L"True", TRUE, L"True"},    {L"TRUE", TRUE, L"True"},  {L"tRuE", TRUE, L"True"},
                          {L"False", FALSE, L"False"}, {L"yes", FALSE, L"False"}, {L"", FALSE, L"False"}};
    for (const Case& c : cases) {
        // 7 is neither TRUE nor FALSE, so the first check proves that the constructor writes to
        // the variable. The item starts with the opposite value, so each text has to change it.
        BOOL bBound = 7;
        CXTPPropertyGridItemBool item(L"Flag", !c.bValue, &bBound);
        EXPECT_EQ(bBound, !c.bValue);
        item.SetValueText(c.lpszText);
        EXPECT_EQ(item.GetBoolValue(), c.bValue) << c.lpszText;
        EXPECT_EQ(bBound, c.bValue) << c.lpszText;
        EXPECT_EQ(item.GetValueText(), CString(c.lpszShown)) << c.lpszText;
    }
}

TEST(CXTPPropertyGridItemBoolTest, OffersBothTextsAsARestrictedList)
{
    CXTPPropertyGridItemBool item(L"Flag", TRUE);
    ASSERT_EQ(item.GetConstraints()->GetCount(), 2);
    EXPECT_EQ(item.GetConstraints()->GetCaptionAt(0), CString(L"True"));
    EXPECT_EQ(item.GetConstraints()->GetCaptionAt(1), CString(L"False"));
    EXPECT_TRUE(item.GetConstraintEdit());
    EXPECT_EQ(item.GetItemFlags(), 5u);
    EXPECT_FALSE(item.DiffersFromDefault());
}

TEST(CXTPPropertyGridItemBoolTest, BoundVariableChangesShowWhenTheRowIsInsertedAgain)
{
    CGridHost host;
    BOOL bBound = FALSE;
    CXTPPropertyGridItem* pCategory = host.m_grid.AddCategory(L"Cat");
    auto* pItem = new CXTPPropertyGridItemBool(L"Flag", FALSE, &bBound);
    pCategory->AddChildItem(pItem);
    pCategory->ExpandItem();
    // The item is not told of this write and still shows False. Collapsing and expanding the
    // category inserts the row again, which rereads the variable.
    bBound = TRUE;
    EXPECT_EQ(pItem->GetValueText(), CString(L"False"));
    pCategory->CollapseItem();
    pCategory->ExpandItem();
    EXPECT_EQ(pItem->GetValueText(), CString(L"True"));
    EXPECT_TRUE(pItem->GetBoolValue());
}
