/*
 * Exercises how CXTPResourceImage stores pixels, works out nine-grid bands and draws, using real
 * GDI bitmaps and device contexts. The fixture holds a 30 x 40 picture of red, green and blue
 * bands, so an expected colour follows from the band edges at rows 10 and 30. The drawing tests
 * paint into a MemoryPicture and read single pixels back, mostly on both sides of an edge. Band
 * sizes are checked first as plain numbers and then by their effect on the drawing. Images a test
 * makes for itself share the fixture's CXTPResourceImages.
 */
#include <gtest/gtest.h>

#include "tests/support/MemoryPicture.h"
#include "tests/toolkit/foundation/ImageTestSupport.h"
#include "toolkit/foundation/CXTPResourceImage.h"
#include "toolkit/foundation/CXTPResourceImages.h"

namespace {

const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);

// A 24-bit picture: f(x, y) gives the colour at x, y from the top.
HBITMAP MakeColorBitmap(int w, int h, COLORREF (*f)(int x, int y))
{
    // The bitmap is made compatible with the screen DC, not the memory DC: a new memory DC holds a
    // monochrome bitmap, and a bitmap compatible with it would lose the colours.
    CClientDC screen(nullptr);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(screen.m_hDC, w, h);
    HDC hDC = ::CreateCompatibleDC(screen.m_hDC);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            ::SetPixel(hDC, x, y, f(x, y));
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    // By now the bitmap is deselected, so the receiver can select it into a DC of its own; GDI
    // allows a bitmap in only one DC at a time.
    return hBitmap;
}

// 30 x 40: ten red rows, twenty green, ten blue.
COLORREF Bands(int, int y)
{
    // The last band is open-ended: 40 rows give ten blue ones, while the 60-row picture below gets
    // blue from row 30 to 59.
    return y < 10 ? kRed : y < 30 ? kGreen : kBlue;
}

class CXTPResourceImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pImages = new CXTPResourceImages;
        m_pImage = new CXTPResourceImage(m_pImages);
        m_pImage->SetBitmap(MakeColorBitmap(30, 40, Bands), FALSE);
    }
    void TearDown() override
    {
        // Released in reverse order of creation, because the image was constructed with a pointer
        // to m_pImages.
        m_pImage->InternalRelease();
        m_pImages->InternalRelease();
    }

    CXTPResourceImages* m_pImages = nullptr;
    CXTPResourceImage* m_pImage = nullptr;
};

// The last two members use CRect as four separate widths, not as a rectangle, so right and bottom
// are band sizes counted from the far edges.
struct MarginCase
{
    CRect rcDest;
    CRect rcSrc;
    CRect rcMargins;
    CRect rcExpected; // left, top, right, bottom band sizes
};

} // namespace

TEST_F(CXTPResourceImageTest, TakesPixelsAndStates)
{
    EXPECT_EQ(CSize(30, 40), m_pImage->GetExtent());
    EXPECT_FALSE(m_pImage->IsAlphaImage());
    // Bottom-up rows; alpha 0 for a picture without it.
    EXPECT_EQ(0x000000FFu, m_pImage->GetPixels()[0]);
    // Row 39 in memory is the top row, hence red. A pixel is 0xAARRGGBB while a COLORREF is
    // 0x00BBGGRR, so red reads 0x00FF0000 here and kRed can't be used for the comparison.
    EXPECT_EQ(0x00FF0000u, m_pImage->GetPixels()[39 * 30]);

    CXTPResourceImage state(m_pImages);
    state.SetBitmap(MakeColorBitmap(30, 60, Bands), FALSE);
    // Three states in 60 rows are 20 rows each; states count from 0, so state 1 is rows 20 to 39.
    EXPECT_EQ(CRect(0, 20, 30, 40), state.GetSource(1, 3));
    EXPECT_EQ(CRect(0, 0, 30, 60), state.GetSource());
}

TEST_F(CXTPResourceImageTest, DestinationBands)
{
    // Margins that fit are kept, as in the 60-row case. A destination of 5 columns is less than 4
    // + 6, so they shrink to 4 * 5 / 10 = 2 and 6 * 5 / 10 = 3. In the last case the margins use
    // up the whole 10-column source, leaving no middle to stretch, so the bands grow instead: 4 *
    // 40 / 10 = 16 and 6 * 40 / 10 = 24.
    const MarginCase cases[] = {
        // 15 rows for margins 10 and 10: MulDiv gives 8, 15 - 8 = 7 made even.
        {CRect(0, 0, 30, 15), CRect(0, 0, 30, 40), CRect(0, 10, 0, 10), CRect(0, 8, 0, 8)},
        {CRect(0, 0, 30, 60), CRect(0, 0, 30, 40), CRect(0, 10, 0, 10), CRect(0, 10, 0, 10)},
        {CRect(0, 0, 5, 40), CRect(0, 0, 30, 40), CRect(4, 0, 6, 0), CRect(2, 0, 3, 0)},
        {CRect(0, 0, 40, 40), CRect(0, 0, 10, 40), CRect(4, 0, 6, 0), CRect(16, 0, 24, 0)},
    };
    for (const MarginCase& c : cases)
        EXPECT_EQ(c.rcExpected, CXTPResourceImage::ComputeDestinationMargins(c.rcDest, c.rcSrc, c.rcMargins));
}

TEST_F(CXTPResourceImageTest, NineGridIntoAShortDestinationOverlapsTheBands)
{
    MemoryPicture picture(40, 20);
    // Both bands are 8 rows high, so they cover rows 0 to 7 and 7 to 14. No green is left, and the
    // shared row 7 shows the bottom band.
    m_pImage->DrawImageNineGrid(&picture.m_dc, CRect(0, 0, 30, 15), m_pImage->GetSource(), CRect(0, 10, 0, 10));
    EXPECT_EQ(kRed, picture.m_dc.GetPixel(5, 0));
    EXPECT_EQ(kRed, picture.m_dc.GetPixel(5, 6));
    EXPECT_EQ(kBlue, picture.m_dc.GetPixel(5, 7)); // the bottom band starts one row early
    EXPECT_EQ(kBlue, picture.m_dc.GetPixel(29, 14));
    EXPECT_EQ(RGB(255, 255, 255), picture.m_dc.GetPixel(5, 15));
    EXPECT_EQ(RGB(255, 255, 255), picture.m_dc.GetPixel(30, 5));
}

TEST_F(CXTPResourceImageTest, StretchesTheMiddleAndKeepsTheCorners)
{
    MemoryPicture picture(40, 100);
    // The bands keep their 10 rows, and the 20 green rows between them are stretched over the
    // remaining 80, rows 10 to 89.
    m_pImage->DrawImageNineGrid(&picture.m_dc, CRect(0, 0, 30, 100), m_pImage->GetSource(), CRect(0, 10, 0, 10));
    EXPECT_EQ(kRed, picture.m_dc.GetPixel(3, 9));
    EXPECT_EQ(kGreen, picture.m_dc.GetPixel(3, 10));
    EXPECT_EQ(kGreen, picture.m_dc.GetPixel(3, 89));
    EXPECT_EQ(kBlue, picture.m_dc.GetPixel(3, 90));
}

TEST_F(CXTPResourceImageTest, SameSizeCopiesOnceAndSourceRowsAreClipped)
{
    MemoryPicture picture(30, 40);
    m_pImage->DrawImageNineGrid(&picture.m_dc, CRect(0, 0, 30, 40), m_pImage->GetSource(), CRect(5, 5, 5, 5));
    EXPECT_EQ(kRed, picture.m_dc.GetPixel(0, 0));
    EXPECT_EQ(kGreen, picture.m_dc.GetPixel(15, 20));
    EXPECT_EQ(kBlue, picture.m_dc.GetPixel(29, 39));

    // A source running past the last row reads only the rows there are.
    MemoryPicture clipped(30, 40);
    m_pImage->DrawImage(&clipped.m_dc, CRect(0, 0, 30, 40), CRect(0, 30, 30, 70));
    EXPECT_EQ(kBlue, clipped.m_dc.GetPixel(0, 0));
    // Only source rows 30 to 39 exist. Blue in the last destination row shows that those ten rows
    // are stretched over all 40 instead of filling just the top.
    EXPECT_EQ(kBlue, clipped.m_dc.GetPixel(29, 39));
    // Entirely outside: nothing.
    MemoryPicture outside(30, 40);
    m_pImage->DrawImage(&outside.m_dc, CRect(0, 0, 30, 40), CRect(0, 50, 30, 90));
    EXPECT_EQ(RGB(255, 255, 255), outside.m_dc.GetPixel(10, 10));
}

TEST_F(CXTPResourceImageTest, NothingForSourcesLowerThanTheMarginsOrWithoutPixels)
{
    MemoryPicture picture(30, 40);
    // Margins of 10 + 10 need 20 source rows and only 15 are given, so nothing is drawn. The empty
    // image below paints into the same picture, so the one white pixel at the end answers for both
    // calls.
    m_pImage->DrawImageNineGrid(&picture.m_dc, CRect(0, 0, 30, 40), CRect(0, 0, 30, 15), CRect(0, 10, 0, 10));
    CXTPResourceImage empty(m_pImages);
    empty.DrawImage(&picture.m_dc, CRect(0, 0, 30, 40), CRect(0, 0, 30, 40));
    EXPECT_EQ(RGB(255, 255, 255), picture.m_dc.GetPixel(10, 10));
}

TEST_F(CXTPResourceImageTest, TransparentColourIsLeftOut)
{
    MemoryPicture picture(30, 40);
    // The fill differs from white and from the three bands, so a pixel left out can't be mistaken
    // for one that was drawn.
    picture.m_dc.FillSolidRect(0, 0, 30, 40, RGB(9, 9, 9));
    m_pImage->DrawImageTransparent(&picture.m_dc, CRect(0, 0, 30, 40), m_pImage->GetSource(), CRect(0, 0, 0, 0),
                                   kGreen);
    EXPECT_EQ(kRed, picture.m_dc.GetPixel(3, 3));
    EXPECT_EQ(RGB(9, 9, 9), picture.m_dc.GetPixel(3, 20));

    MemoryPicture buffered(30, 40);
    buffered.m_dc.FillSolidRect(0, 0, 30, 40, RGB(9, 9, 9));
    m_pImage->DrawImageEx(&buffered.m_dc, CRect(0, 0, 30, 40), m_pImage->GetSource(), CRect(0, 0, 0, 0), kRed, 1);
    EXPECT_EQ(RGB(9, 9, 9), buffered.m_dc.GetPixel(3, 3));
    EXPECT_EQ(kGreen, buffered.m_dc.GetPixel(3, 20));
    EXPECT_EQ(kBlue, buffered.m_dc.GetPixel(3, 35));
}

TEST_F(CXTPResourceImageTest, AlphaImagesBlendAndPremultiplyOnce)
{
    CXTPResourceImage image(m_pImages);
    image.SetBitmap(MakeSolidAlphaBitmap(4, 4, TestPixel{200, 100, 50, 128}), TRUE);
    ASSERT_TRUE(image.IsAlphaImage());
    image.PreMultiply();
    // A second multiplication would halve the colours again, to about 12, 25 and 50, so the call
    // has to see that the work is done.
    image.PreMultiply();
    // Alpha 128 is about half: 200, 100 and 50 become 100, 50 and 25, with blue in the lowest
    // byte.
    EXPECT_EQ((128u << 24) | (25u << 16) | (50u << 8) | 100u, image.GetPixels()[0]);

    MemoryPicture picture(4, 4);
    // Black adds nothing to the blend, so the result is the premultiplied colour itself, give or
    // take one for rounding.
    picture.m_dc.FillSolidRect(0, 0, 4, 4, RGB(0, 0, 0));
    image.DrawImage(&picture.m_dc, CRect(0, 0, 4, 4), image.GetSource());
    const COLORREF clr = picture.m_dc.GetPixel(1, 1);
    EXPECT_NEAR(25, GetRValue(clr), 1);
    EXPECT_NEAR(50, GetGValue(clr), 1);
    EXPECT_NEAR(100, GetBValue(clr), 1);

    image.Mirror();
    EXPECT_TRUE(image.IsMirrored());

    // A bitmap of another depth leaves no pixels when alpha is claimed.
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 4;
    bmi.bmiHeader.biHeight = 4;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    void* pBits = nullptr;
    CXTPResourceImage wrong(m_pImages);
    wrong.SetBitmap(::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0), TRUE);
    EXPECT_FALSE(wrong.HasPixels());
    // The size is kept even though the pixels are not, so a non-zero extent doesn't mean there is
    // something to draw; HasPixels tells that.
    EXPECT_EQ(CSize(4, 4), wrong.GetExtent());
}
