/*
 * Checks that missing texture names are collected once each, in the order added, and reported
 * under one heading per list. The lists are static and outlive a test, hence the Clear calls
 * around each part.
 */
#include <gtest/gtest.h>

#include "core/CMissingTextures.h"

namespace {

TEST(MissingTextures, EachNameOnceAndTheReportText)
{
    CMissingTextures::Clear();
    EXPECT_TRUE(CMissingTextures::GetText().IsEmpty());
    CMissingTextures::Add(L"Wood.jpg");
    // Differs only in case from the name before, so it isn't added again.
    CMissingTextures::Add(L"wood.JPG");
    CMissingTextures::Add(L"Stone.png");
    CMissingTextures::AddTransparency(L"Wood.jpg");
    ASSERT_EQ(2, CMissingTextures::m_textures.GetSize());
    EXPECT_EQ(1, CMissingTextures::m_transparencyTextures.GetSize());
    EXPECT_EQ(L"Missing Textures:\r\nWood.jpg\r\nStone.png\r\nMissing Transparency Textures:\r\nWood.jpg\r\n",
              CMissingTextures::GetText());

    CMissingTextures::Clear();
    CMissingTextures::AddTransparency(L"Glass.png");
    EXPECT_EQ(L"Missing Transparency Textures:\r\nGlass.png\r\n", CMissingTextures::GetText());
    CMissingTextures::Clear();
    EXPECT_EQ(0, CMissingTextures::m_transparencyTextures.GetSize());
}

} // namespace
