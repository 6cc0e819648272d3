/*
 * Checks the search for a registered rich edit class by mode and starting version. The version
 * goes in as the start and comes out as the one found, and the class data names the module that
 * registered it.
 */
#include <gtest/gtest.h>

#include "toolkit/foundation/DAVFindRichEditClass.h"

// Wine registers "RichEdit20W" (riched20) and "RichEdit50W" (msftedit) only.
TEST(DAVFindRichEditClassTest, FindsTheNewestRegisteredClass)
{
    struct Case
    {
        int nMode, nVersion;
        BOOL bFound;
        // Equals the starting version in the rows where nothing is found, since a failed search
        // leaves it as it was.
        int nFoundVersion;
        const wchar_t* lpszDll;
    } cases[] = {
        {2, 5, TRUE, 6, L"msftedit.dll"}, {1, 1, TRUE, 6, L"msftedit.dll"}, {1, 7, FALSE, 7, nullptr},
        {0, 1, TRUE, 1, L"riched20.dll"}, {0, 8, FALSE, 8, nullptr},        {0, 9, FALSE, 9, nullptr},
        {3, 1, FALSE, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.nMode << " from " << c.nVersion);
        int nVersion = c.nVersion;
        WNDCLASS wc = {};
        EXPECT_EQ(c.bFound, DAVFindRichEditClass(c.nMode, &nVersion, &wc));
        EXPECT_EQ(c.nFoundVersion, nVersion);
        if (c.bFound) {
            EXPECT_EQ(::GetModuleHandleW(c.lpszDll), wc.hInstance);
        }
    }
}

TEST(DAVFindRichEditClassTest, DisabledFlagAnswersAtOnce)
{
    int nVersion = 1;
    EXPECT_FALSE(DAVFindRichEditClass(TRUE, 0, &nVersion, nullptr));
    // Without the flag the search runs, and it accepts a null class structure.
    EXPECT_TRUE(DAVFindRichEditClass(FALSE, 0, &nVersion, nullptr));
}
