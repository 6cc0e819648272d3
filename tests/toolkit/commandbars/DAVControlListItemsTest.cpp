/*
 * Checks how a list item's number and text combine into a caption with an access key.
 */
#include <gtest/gtest.h>

#include "toolkit/commandbars/DAVControlListItems.h"

TEST(DAVControlListItemsTest, NumberPrefixesAndDoubledAmpersands)
{
    struct Case
    {
        int nNumber;
        const wchar_t* pszText;
        const wchar_t* pszCaption;
    };
    // 10 marks its 0, 11 marks nothing, and 0 adds no number; ampersands in the text double to
    // show literally.
    const Case cases[] = {
        {1, L"a.vkp", L"&1 a.vkp"},  {9, L"a.vkp", L"&9 a.vkp"}, {10, L"a.vkp", L"1&0 a.vkp"},
        {11, L"a.vkp", L"11 a.vkp"}, {0, L"a.vkp", L"a.vkp"},    {2, L"R&D & co.vkp", L"&2 R&&D && co.vkp"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.pszCaption, DAVNumberedCaption(c.nNumber, c.pszText).GetString()) << c.nNumber;
}
