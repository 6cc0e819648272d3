/*
 * Checks that the colour item reads text as red, green and blue, writes the result to the bound
 * variable and shows it again in one fixed form.
 */
#include "toolkit/propertygrid/CXTPPropertyGridItemColor.h"

#include <gtest/gtest.h>

TEST(CXTPPropertyGridItemColorTest, TextIsReadAsThreeComponents)
{
    struct Case
    {
        LPCWSTR lpszText;
        COLORREF clr;
        LPCWSTR lpszShown;
    };
    // Components above 255 become 255, while negative ones keep their low byte: -1 gives 255 and
    // -2 gives 254. A missing or unreadable component is 0, so "10, 20" becomes 10; 20; 0. A comma
    // separates as well as a semicolon.
    const Case cases[] = {
        {L"300;-1;12", RGB(255, 255, 12), L"255; 255; 12"},
        {L"10, 20", RGB(10, 20, 0), L"10; 20; 0"},
        {L"1; 2; 3", RGB(1, 2, 3), L"1; 2; 3"},
        {L"", RGB(0, 0, 0), L"0; 0; 0"},
        {L"x-y", RGB(0, 0, 0), L"0; 0; 0"},
        {L"-2;256;255", RGB(254, 255, 255), L"254; 255; 255"},
    };
    for (const Case& c : cases) {
        COLORREF clrBound = 0;
        CXTPPropertyGridItemColor item(L"Fill", RGB(9, 9, 9), &clrBound);
        EXPECT_EQ(clrBound, RGB(9, 9, 9));
        item.SetValueText(c.lpszText);
        EXPECT_EQ(item.GetColorValue(), c.clr) << c.lpszText;
        EXPECT_EQ(clrBound, c.clr) << c.lpszText;
        EXPECT_EQ(item.GetValueText(), CString(c.lpszShown)) << c.lpszText;
    }
}

TEST(CXTPPropertyGridItemColorTest, HasTheEditAndTheExpandButton)
{
    CXTPPropertyGridItemColor item(L"Fill", RGB(1, 2, 3));
    EXPECT_EQ(item.GetItemFlags(), 3u);
    EXPECT_EQ(item.GetEditorStyle(), CXTPPropertyGridItemColor::xtpGridColorToolkitDialog);
    EXPECT_EQ(item.GetDefaultValue(), CString(L"1; 2; 3"));
}
