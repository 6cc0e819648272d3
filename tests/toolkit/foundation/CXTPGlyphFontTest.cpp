/*
 * Draws glyphs into a 32 x 32 memory picture and judges the result by single pixels. The tests
 * cover filled glyphs, a background colour, boxes without area and outlines drawn with a pen from
 * the caller. The picture starts out white, so a white pixel means that nothing was drawn there.
 */
#include <gtest/gtest.h>

#include "tests/support/MemoryPicture.h"
#include "toolkit/foundation/CXTPGlyphFont.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

// The limit of 96 per channel leaves room for smoothed edges that are not pure black.
bool IsDark(COLORREF clr)
{
    return GetRValue(clr) < 96 && GetGValue(clr) < 96 && GetBValue(clr) < 96;
}

struct GlyphCase
{
    WCHAR chGlyph;
    POINT ptInk; // a point on the picture in a 32 x 32 box
};

} // namespace

TEST(CXTPGlyphFontTest, GlyphsFillTheBoxCentred)
{
    // The minus is probed at x 8, left of the centre, to show that the bar spans the box; the
    // triangle is probed a little below the middle.
    const GlyphCase cases[] = {
        {CXTPGlyphFont::xtpGlyphClose, {16, 16}},
        {CXTPGlyphFont::xtpGlyphCheck, {16, 16}},
        {CXTPGlyphFont::xtpGlyphMinus, {8, 16}},
        {CXTPGlyphFont::xtpGlyphTriangleDown, {16, 20}},
    };
    for (const GlyphCase& c : cases) {
        MemoryPicture picture(32, 32);
        DAVGetGlyphFont()->DrawGlyph(&picture.m_dc, c.chGlyph, CRect(0, 0, 32, 32), RGB(0, 0, 0));
        EXPECT_TRUE(IsDark(picture.m_dc.GetPixel(c.ptInk.x, c.ptInk.y))) << int(c.chGlyph);
        for (POINT corner : {POINT{0, 0}, POINT{31, 0}, POINT{0, 31}, POINT{31, 31}})
            EXPECT_EQ(kWhite, picture.m_dc.GetPixel(corner.x, corner.y)) << int(c.chGlyph);
    }
    EXPECT_TRUE(DAVGetGlyphFont()->IsInstalled());
}

TEST(CXTPGlyphFontTest, BackgroundColourFillsTheCell)
{
    MemoryPicture picture(32, 32);
    DAVGetGlyphFont()->DrawGlyph(&picture.m_dc, CXTPGlyphFont::xtpGlyphMinus, CRect(0, 0, 32, 32), RGB(0, 0, 0),
                                 RGB(0, 255, 0));
    // The point (1, 1) lies outside the minus, so only the background fill can colour it.
    EXPECT_EQ(RGB(0, 255, 0), picture.m_dc.GetPixel(1, 1));
    EXPECT_TRUE(IsDark(picture.m_dc.GetPixel(16, 16)));
}

TEST(CXTPGlyphFontTest, EmptyOrNegativeBoxDrawsNothing)
{
    MemoryPicture picture(32, 32);
    // A background colour is passed as well, so a stray fill would show even if no glyph were
    // drawn. This box has no width; the next one has its edges reversed.
    DAVGetGlyphFont()->DrawGlyph(&picture.m_dc, CXTPGlyphFont::xtpGlyphClose, CRect(10, 10, 10, 30), RGB(0, 0, 0),
                                 RGB(0, 0, 0));
    DAVGetGlyphFont()->DrawGlyph(&picture.m_dc, CXTPGlyphFont::xtpGlyphClose, CRect(20, 20, 5, 5), RGB(0, 0, 0),
                                 RGB(0, 0, 0));
    for (int y = 0; y < 32; y += 3)
        for (int x = 0; x < 32; x += 3)
            ASSERT_EQ(kWhite, picture.m_dc.GetPixel(x, y)) << x << "," << y;
}

TEST(CXTPGlyphFontTest, OutlineWithTheCallersPen)
{
    HPEN hPen = ::CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    MemoryPicture picture(32, 32);
    // Both colours are -1, which leaves out fill and background, so red from the pen is the only
    // ink.
    DAVGetGlyphFont()->DrawGlyph(&picture.m_dc, CXTPGlyphFont::xtpGlyphPlus, CRect(0, 0, 32, 32),
                                 static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), TRUE, hPen);
    // The bars' inside stays empty; their edges are red.
    EXPECT_EQ(kWhite, picture.m_dc.GetPixel(16, 16));
    int nRed = 0;
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++)
            nRed += picture.m_dc.GetPixel(x, y) == RGB(255, 0, 0) ? 1 : 0;
    EXPECT_GT(nRed, 40);
    // The pen is still the caller's and usable.
    EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), ::GetObjectType(hPen));
    // The pen must be out of the DC again, because GDI does not delete a pen that is still
    // selected.
    EXPECT_NE(static_cast<HGDIOBJ>(hPen), ::GetCurrentObject(picture.m_dc.m_hDC, OBJ_PEN));
    EXPECT_TRUE(::DeleteObject(hPen));
}
