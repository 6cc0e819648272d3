/*
 * Checks the floating-point item in both of its modes. Without a format, text is written and read
 * in the user's locale; with one, the format decides the output and a point is the decimal sign.
 * The expected texts are therefore built from the separator of the machine running the test.
 */
#include "toolkit/propertygrid/CXTPPropertyGridItemDouble.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

CString UserDecimalSeparator()
{
    WCHAR sz[8] = {};
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, sz, 8);
    return sz;
}

} // namespace

TEST(CXTPPropertyGridItemDoubleTest, FormatsInTheUserLocaleOrWithTheFormat)
{
    const CString strSeparator = UserDecimalSeparator();
    struct Case
    {
        double dValue;
        LPCWSTR lpszFormat;
        CString strShown;
    };
    // Where the user's separator is a comma, 2.5 shows as "2,5" without a format but still as
    // "2.50" with one.
    const Case cases[] = {
        {2.5, nullptr, L"2" + strSeparator + L"5"},
        {2.5, L"%0.2f", L"2.50"},
        {1.0 / 3.0, L"%0.3f", L"0.333"},
        {-4.0, nullptr, L"-4"},
    };
    for (const Case& c : cases) {
        double dBound = 0;
        CXTPPropertyGridItemDouble item(L"FBFSpeed", c.dValue, c.lpszFormat, &dBound);
        EXPECT_EQ(item.GetValueText(), c.strShown) << c.dValue;
        EXPECT_EQ(dBound, c.dValue);
        EXPECT_FALSE(item.DiffersFromDefault());
    }
}

TEST(CXTPPropertyGridItemDoubleTest, ReadsTextInTheUserLocaleOrWithAtof)
{
    const CString strSeparator = UserDecimalSeparator();
    struct Case
    {
        LPCWSTR lpszFormat;
        CString strText;
        double dValue;
    };
    const Case cases[] = {
        {nullptr, L"1" + strSeparator + L"25", 1.25},
        {nullptr, L"abc", 0.0},
        {L"%0.2f", L"3.75xyz", 3.75},
        {L"%0.2f", L"x", 0.0},
    };
    for (const Case& c : cases) {
        // Starting from 9.0 shows that unreadable text really gives 0 and does not keep the old
        // value.
        CXTPPropertyGridItemDouble item(L"FBFSpeed", 9.0, c.lpszFormat);
        item.SetValueText(c.strText);
        EXPECT_DOUBLE_EQ(item.GetDoubleValue(), c.dValue) << static_cast<LPCWSTR>(c.strText);
    }
}

TEST(CXTPPropertyGridItemDoubleTest, RefreshFromBindingTakesNaNs)
{
    double dBound = 0;
    CXTPPropertyGridItemDouble item(L"Speed", 1.5, L"%0.1f", &dBound);
    // A NaN is unequal even to itself, so the result is tested with isnan and not by comparison.
    dBound = std::nan("");
    item.RefreshFromBinding();
    EXPECT_TRUE(std::isnan(item.GetDoubleValue()));
}
