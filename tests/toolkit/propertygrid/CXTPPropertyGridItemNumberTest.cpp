/*
 * Checks that the integer item reads the leading number of a text, shows it in plain form and
 * exchanges it with a bound variable in both directions.
 */
#include "toolkit/propertygrid/CXTPPropertyGridItemNumber.h"

#include <gtest/gtest.h>

TEST(CXTPPropertyGridItemNumberTest, TextIsReadAsADecimalNumber)
{
    struct Case
    {
        LPCWSTR lpszText;
        int nValue;
        LPCWSTR lpszShown;
    };
    // Reading stops at the first character that does not fit, and numbers out of range end at the
    // limits of int. The lowest one is written as a subtraction because 2147483648 does not fit an
    // int.
    const Case cases[] = {
        {L"42", 42, L"42"},
        {L"abc", 0, L"0"},
        {L"12ab", 12, L"12"},
        {L"  -7", -7, L"-7"},
        {L"+3", 3, L"3"},
        {L"99999999999", 2147483647, L"2147483647"},
        {L"-99999999999", -2147483647 - 1, L"-2147483648"},
    };
    for (const Case& c : cases) {
        int nBound = 0;
        CXTPPropertyGridItemNumber item(L"Amount", 1, &nBound);
        EXPECT_EQ(nBound, 1);
        item.SetValueText(c.lpszText);
        EXPECT_EQ(item.GetNumberValue(), c.nValue) << c.lpszText;
        EXPECT_EQ(nBound, c.nValue) << c.lpszText;
        EXPECT_EQ(item.GetValueText(), CString(c.lpszShown)) << c.lpszText;
    }
}

TEST(CXTPPropertyGridItemNumberTest, BindingWritesTheCurrentValue)
{
    CXTPPropertyGridItemNumber item(L"Amount", 9);
    int nBound = 0;
    // Binding writes the item's 9 over the variable; refreshing later goes the other way and takes
    // its 4.
    item.BindNumberVariable(&nBound);
    EXPECT_EQ(nBound, 9);
    nBound = 4;
    item.RefreshFromBinding();
    EXPECT_EQ(item.GetValueText(), CString(L"4"));
}
