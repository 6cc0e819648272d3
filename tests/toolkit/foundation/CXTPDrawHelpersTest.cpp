#include <gtest/gtest.h>

#include "tests/toolkit/foundation/DCTestSupport.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"

namespace {
BOOL FillRedToBlue(const CXTPDrawHelpers& helpers, HDC hdc)
{
    TRIVERTEX vertices[2] = { { 0, 0, 0xFF00, 0, 0, 0 }, { 20, 4, 0, 0, 0xFF00, 0 } };
    GRADIENT_RECT rect = { 0, 1 };
    return helpers.GradientFill(hdc, vertices, 2, &rect, 1, GRADIENT_FILL_RECT_H);
}
} // namespace

TEST(CXTPDrawHelpersTest, BindsTheSystemGraphicsEntryPoints)
{
    CXTPDrawHelpers* pHelpers = DAVGetDrawHelpers();
    ASSERT_EQ(pHelpers, DAVGetDrawHelpers());
    EXPECT_NE(pHelpers->m_hMsImgDll, nullptr);
    EXPECT_NE(pHelpers->m_pfnAlphaBlend, nullptr);
    EXPECT_NE(pHelpers->m_pfnTransparentBlt, nullptr);
    MemoryPicture pic(20, 4);
    EXPECT_TRUE(FillRedToBlue(*pHelpers, pic.m_dc));
    EXPECT_GT(GetRValue(pic.m_dc.GetPixel(0, 1)), 200);
    EXPECT_GT(GetBValue(pic.m_dc.GetPixel(19, 1)), 200);
}

TEST(CXTPDrawHelpersTest, MissingLibraryLeavesEveryEntryNullAndGradientFillFalse)
{
    CXTPDrawHelpers helpers(L"no-such-graphics-library.dll");
    EXPECT_EQ(helpers.m_hMsImgDll, nullptr);
    EXPECT_EQ(helpers.m_pfnAlphaBlend, nullptr);
    EXPECT_EQ(helpers.m_pfnTransparentBlt, nullptr);
    MemoryPicture pic(20, 4);
    EXPECT_FALSE(FillRedToBlue(helpers, pic.m_dc));
    EXPECT_EQ(pic.m_dc.GetPixel(5, 1), RGB(255, 255, 255));
}
