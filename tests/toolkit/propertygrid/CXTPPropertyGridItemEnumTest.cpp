/*
 * Checks the item whose integer value is shown through the caption of the constraint carrying the
 * same number. Text is matched to a caption ignoring case, and the caption's own spelling is then
 * shown.
 */
#include "toolkit/propertygrid/CXTPPropertyGridItemEnum.h"

#include <gtest/gtest.h>

#include "toolkit/propertygrid/CXTPPropertyGridItemConstraints.h"

TEST(CXTPPropertyGridItemEnumTest, TextsNameConstraintsIgnoringCase)
{
    struct Case
    {
        LPCWSTR lpszText;
        int nValue;
        LPCWSTR lpszShown;
    };
    // "ROUND" names no constraint, so the value stays 1 and the text stays SMOOTH.
    const Case cases[] = {{L"smooth", 1, L"SMOOTH"}, {L"NOBEVEL", 0, L"NOBEVEL"}, {L"ROUND", 1, L"SMOOTH"}};
    for (const Case& c : cases) {
        int nBound = -1;
        CXTPPropertyGridItemEnum item(L"Bevel", 1, &nBound);
        item.GetConstraints()->AddConstraint(L"NOBEVEL", 0);
        item.GetConstraints()->AddConstraint(L"SMOOTH", 1);
        EXPECT_EQ(item.GetValueText(), CString(L"SMOOTH"));
        item.SetValueText(c.lpszText);
        EXPECT_EQ(item.GetEnumValue(), c.nValue) << c.lpszText;
        EXPECT_EQ(nBound, c.nValue) << c.lpszText;
        EXPECT_EQ(item.GetValueText(), CString(c.lpszShown)) << c.lpszText;
    }
}

TEST(CXTPPropertyGridItemEnumTest, ConstraintsAddedLaterFillAnEmptyTextWithoutCountingAsAChange)
{
    CXTPPropertyGridItemEnum item(L"Drop", 3);
    // No constraint carries 3 yet, so there is no text to show. Adding 0 changes nothing; adding 3
    // supplies the caption, and the item still counts as unchanged.
    EXPECT_EQ(item.GetValueText(), CString());
    item.GetConstraints()->AddConstraint(L"EFF_NONE", 0);
    EXPECT_EQ(item.GetValueText(), CString());
    item.GetConstraints()->AddConstraint(L"EFF_GLOW", 3);
    EXPECT_EQ(item.GetValueText(), CString(L"EFF_GLOW"));
    EXPECT_FALSE(item.DiffersFromDefault());
    item.SetEnumValue(40);
    EXPECT_EQ(item.GetValueText(), CString());
}
