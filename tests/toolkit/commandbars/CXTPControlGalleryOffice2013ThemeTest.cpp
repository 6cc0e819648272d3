/*
 * Pixel tests for how two gallery themes paint the scroll column and the background. Each test
 * puts a small gallery into a known state, lets the theme draw into a TestDib and reads single
 * pixels back. Hot and pressed looks come from fields set directly on the gallery, so no window or
 * mouse message is involved. Each case gets a new gallery and dib, which keeps state and pixels
 * from leaking into the next one.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CDC.h"
#include "tests/support/TestDib.h"
#include "toolkit/commandbars/CXTPControlGallery.h"
#include "toolkit/commandbars/CXTPControlGalleryOffice2013Theme.h"
#include "toolkit/commandbars/CXTPControlGalleryVisualStudio2015Theme.h"

namespace {

// COLORREFs of the theme's defaults (0x00BBGGRR).
constexpr COLORREF kBack = 0xFFFFFF;
constexpr COLORREF kBorder = 0xB2AFAB;
constexpr COLORREF kTriangle = 0x777777;
constexpr COLORREF kTriangleHot = 0x444444;
constexpr COLORREF kTrianglePushed = 0x000000;
constexpr COLORREF kTriangleDisabled = 0xC6C6C6;
constexpr COLORREF kBorderDisabled = 0xE1E1E1;
constexpr COLORREF kBackHot = 0xF2E1D5;
constexpr COLORREF kBackPushed = 0xE3BDA3;

// A gallery of 120 x 80 whose grid is 200 high: its scroll column ends at
// x 120, with the up button around y 9, down around 28, popup below 38.
struct GalleryFixture
{
    GalleryFixture()
    {
        gallery.SetRect(CRect(0, 0, 120, 80));
        // Content of 200 in a height of 80 leaves 200 - 80 = 120 as the last scroll position, the
        // one the "at the end" case uses.
        gallery.SetContentHeight(200);
    }
    CXTPControlGallery gallery;
};

} // namespace

TEST(CXTPControlGalleryOffice2013ThemeTest, ScrollButtonsShowTheirStates)
{
    struct Case
    {
        const char* pszName;
        int nScrollPos;
        BOOL bEnabled;
        int nHot;
        BOOL bTracking;
        COLORREF clrUp, clrDown, clrPopup;
    };
    // Up is disabled at position 0 and down at 120; 50 leaves both enabled, so hot and pressed can
    // show. The popup glyph ignores the position and greys out with the whole gallery.
    const Case cases[] = {
        {"at the top", 0, TRUE, 0, FALSE, kTriangleDisabled, kTriangle, kTriangle},
        {"in the middle", 50, TRUE, 0, FALSE, kTriangle, kTriangle, kTriangle},
        {"at the end", 120, TRUE, 0, FALSE, kTriangle, kTriangleDisabled, kTriangle},
        {"down hot", 50, TRUE, CXTPScrollBase::xtpHitDownArrow, FALSE, kTriangle, kTriangleHot, kTriangle},
        {"down pressed", 50, TRUE, CXTPScrollBase::xtpHitDownArrow, TRUE, kTriangle, kTrianglePushed, kTriangle},
        {"disabled", 50, FALSE, 0, FALSE, kTriangleDisabled, kTriangleDisabled, kTriangleDisabled},
    };
    CXTPControlGalleryOffice2013Theme theme(nullptr);
    for (const Case& c : cases) {
        GalleryFixture fixture;
        CXTPControlGallery& gallery = fixture.gallery;
        gallery.SetScrollPos(c.nScrollPos);
        gallery.SetEnabled(c.bEnabled);
        // The hit code alone makes the button hot; the same code together with a tracking pointer
        // makes it pressed.
        gallery.m_spi.ht = c.nHot;
        CXTPScrollBase::SCROLLBARTRACKINFO track;
        if (c.bTracking)
            gallery.m_spi.pSBTrack = &track;
        TestDib dib(130, 90);
        theme.DrawScrollButtons(CDC::FromHandle(dib.dc), &gallery);
        // The track structure is destroyed before the gallery at the end of the iteration, so the
        // gallery must not keep pointing at it.
        gallery.m_spi.pSBTrack = nullptr;

        EXPECT_EQ(c.clrUp, dib.At(112, 9)) << c.pszName;
        EXPECT_EQ(c.clrDown, dib.At(112, 28)) << c.pszName;
        // The popup glyph: a bar above a small down triangle.
        EXPECT_EQ(c.clrPopup, dib.At(112, 57)) << c.pszName;
        EXPECT_EQ(c.clrPopup, dib.At(112, 60)) << c.pszName;
    }
}

TEST(CXTPControlGalleryOffice2013ThemeTest, ButtonBacksAndFrames)
{
    CXTPControlGalleryOffice2013Theme theme(nullptr);
    const struct
    {
        int nHot;
        BOOL bTracking;
        COLORREF clrFill;
    } cases[] = {{CXTPScrollBase::xtpHitDownArrow, FALSE, kBackHot},
                 {CXTPScrollBase::xtpHitDownArrow, TRUE, kBackPushed}};
    for (const auto& c : cases) {
        GalleryFixture fixture;
        fixture.gallery.m_spi.ht = c.nHot;
        CXTPScrollBase::SCROLLBARTRACKINFO track;
        if (c.bTracking)
            fixture.gallery.m_spi.pSBTrack = &track;
        TestDib dib(130, 90);
        theme.DrawScrollButtons(CDC::FromHandle(dib.dc), &fixture.gallery);
        fixture.gallery.m_spi.pSBTrack = nullptr;
        // This point lies beside the arrow glyph, so it shows the button's fill.
        EXPECT_EQ(c.clrFill, dib.At(107, 22));
        // The lit button keeps its frame: the popup button below does not
        // draw over the shared line.
        EXPECT_EQ(0xE3BDA3u, dib.At(107, 38));
        EXPECT_EQ(kBack, dib.At(107, 50));
    }

    // A disabled up button has an inner line at its left edge.
    GalleryFixture fixture;
    TestDib dib(130, 90);
    theme.DrawScrollButtons(CDC::FromHandle(dib.dc), &fixture.gallery);
    // The scroll position is still 0, which is what disables the up button. Its outer line lies on
    // xLeft, the paler inner one a pixel further right.
    const int xLeft = fixture.gallery.GetScrollRect().left;
    EXPECT_EQ(kBorderDisabled, dib.At(xLeft + 1, 5));
    EXPECT_EQ(0xABABABu, dib.At(xLeft, 5));
}

// Transparency suppresses the background but not the border: in the third case the corner is
// painted while the inside keeps the dib's initial 0. These checks run the Visual Studio 2015
// theme.
TEST(CXTPControlGalleryOffice2013ThemeTest, FillLeavesATransparentGalleryAlone)
{
    const struct
    {
        BOOL bTransparent;
        BOOL bBorders;
        COLORREF clrCorner;
        COLORREF clrInside;
    } cases[] = {{FALSE, FALSE, kBack, kBack}, {FALSE, TRUE, kBorder, kBack}, {TRUE, TRUE, kBorder, 0}};
    CXTPControlGalleryVisualStudio2015Theme theme(nullptr);
    for (const auto& c : cases) {
        GalleryFixture fixture;
        fixture.gallery.SetTransparent(c.bTransparent);
        fixture.gallery.ShowBorders(c.bBorders);
        TestDib dib(130, 90);
        theme.FillGallery(CDC::FromHandle(dib.dc), &fixture.gallery, CRect(0, 0, 120, 80));
        EXPECT_EQ(c.clrCorner, dib.At(0, 0));
        EXPECT_EQ(c.clrInside, dib.At(50, 40));
    }
}
