/*
 * Compares colour set 8 with the Windows visual style that it draws from. TabStyle opens the same
 * style independently and supplies the reference colours and pictures, so the expected values
 * follow whatever theme the machine runs. The drawing tests skip themselves when no style is open,
 * while the caption test then checks the system colour instead. For side and bottom tabs the
 * reference is drawn upright and its pixels are mapped to the turned or mirrored tab.
 */
#include <gtest/gtest.h>

#include <vssym32.h>

#include "tests/toolkit/docking/ColorSetTestSupport.h"
#include "tests/toolkit/docking/TabPaintFixture.h"
#include "toolkit/docking/CColorSetWinNative.h"

namespace {

// The "TAB" style as the test sees it; null handle when unthemed.
class TabStyle
{
public:
    // OpenThemeData leaves the handle null when visual styles are off, and IsOpen reports that to
    // the tests.
    TabStyle() : m_theme(FALSE) { m_theme.OpenThemeData(nullptr, L"TAB"); }
    BOOL IsOpen() const { return m_theme.GetThemeHandle() != nullptr; }
    COLORREF TextColor(int nState, COLORREF clrDefault)
    {
        COLORREF clr = clrDefault;
        // A theme need not define a text colour for every state; the call then fails and the
        // caller's default stands.
        return SUCCEEDED(m_theme.GetThemeColor(TABP_TOPTABITEM, nState, TMT_TEXTCOLOR, &clr)) ? clr : clrDefault;
    }
    // The part drawn upright over a background colour.
    void Draw(TestDib& dib, int nPart, int nState, RECT rc, COLORREF clrBack)
    {
        ::SetBkColor(dib.dc, clrBack);
        ::ExtTextOutW(dib.dc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
        // The background was filled first because theme images can have transparent parts, such as
        // rounded corners, where it shows through.
        m_theme.DrawThemeBackground(dib.dc, nPart, nState, &rc, nullptr);
        ::GdiFlush();
    }

private:
    CXTPWinThemeWrapper m_theme;
};

} // namespace

TEST(CColorSetWinNativeTest, CaptionColoursComeFromTheTabStyle)
{
    TabStyle style;
    CXTPTabPaintManager pm;
    pm.SetColor(8);
    auto* c = dynamic_cast<CColorSetWinNative*>(pm.GetColorSet());
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(style.IsOpen(), c->UsesVisualStyle());
    if (!style.IsOpen()) {
        EXPECT_EQ(Entry(COLOR_BTNTEXT), COLORREF(c->m_clrText));
        return;
    }
    const COLORREF clrText = style.TextColor(TIS_NORMAL, Entry(COLOR_BTNTEXT));
    // A missing hot colour falls back to the normal text colour, not to the button text. The
    // raised edges are expected to be COLORREF(-1), a value RGB() cannot produce.
    ExpectColors(*c, {{"Text", &Set::m_clrText, clrText},
                      {"TextSelected", &Set::m_clrTextSelected, style.TextColor(TIS_SELECTED, Entry(COLOR_BTNTEXT))},
                      {"TextHighlighted", &Set::m_clrTextHighlighted, style.TextColor(TIS_HOT, clrText)},
                      {"TextSelectedHighlighted", &Set::m_clrTextSelectedHighlighted, clrText},
                      {"RaisedEdgeLight", &Set::m_clrRaisedEdgeLight, COLORREF(-1)},
                      {"RaisedEdgeDark", &Set::m_clrRaisedEdgeDark, COLORREF(-1)}});
}

TEST(CColorSetWinNativeTest, ThemedTabsAtEveryPosition)
{
    TabStyle style;
    if (!style.IsOpen())
        GTEST_SKIP() << "no visual style";
    PaintStrip strip(80, 80);
    strip.GetPaintManager()->SetColor(8);
    strip.AddItems({L"One", L"Two", L"Three"}, 0);
    CXTPTabPaintManagerColorSet* c = strip.Colors();

    struct Case
    {
        int nPosition;
        CRect rcGrown; // where a normal middle tab at (10, 10, 30, 50) is drawn
    };
    // The tab grows by one pixel at both ends along the strip and not at all towards the page.
    // Outwards it grows by one at the top and left, but by two at the bottom and right: bottom 50
    // becomes 52.
    const Case cases[] = {
        {CXTPTabManager::davTabPositionTop, CRect(9, 9, 31, 50)},
        {CXTPTabManager::davTabPositionLeft, CRect(9, 9, 30, 51)},
        {CXTPTabManager::davTabPositionBottom, CRect(9, 10, 31, 52)},
        {CXTPTabManager::davTabPositionRight, CRect(10, 9, 32, 51)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nPosition);
        strip.GetPaintManager()->SetPosition(k.nPosition);
        ::PatBlt(strip.m_dib.dc, 0, 0, 80, 80, WHITENESS);
        // Item 1 is neither selected nor hot, so it is drawn in the normal state. The result is
        // COLORREF(-1) and not a face colour, as the theme paints the face.
        EXPECT_EQ(COLORREF(-1), c->PaintTabFace(strip.DC(), CRect(10, 10, 30, 50), strip.GetItem(1)));

        const BOOL bAcross =
            k.nPosition == CXTPTabManager::davTabPositionLeft || k.nPosition == CXTPTabManager::davTabPositionRight;
        // The reference is upright, so width and height change places for side tabs: the left
        // tab's 21 x 42 rectangle needs a 42 x 21 bitmap.
        const int cx = bAcross ? k.rcGrown.Height() : k.rcGrown.Width();
        const int cy = bAcross ? k.rcGrown.Width() : k.rcGrown.Height();
        TestDib upright(cx, cy);
        // The top position draws straight onto the strip; the others go
        // through a face-coloured bitmap.
        const BOOL bTop = k.nPosition == CXTPTabManager::davTabPositionTop;
        style.Draw(upright, TABP_TOPTABITEM, TIS_NORMAL, RECT{0, 0, cx, cy},
                   bTop ? RGB(255, 255, 255) : Entry(COLOR_BTNFACE));
        int nMismatches = 0;
        for (int y = 0; y < cy; y++) {
            for (int x = 0; x < cx; x++) {
                // Maps upright pixel (x, y) to its place in the strip. For a left tab (0, 0) goes
                // to (0, 41), the bottom left; for a right tab it goes to (21, 0), the top right.
                // A bottom tab is flipped top to bottom, not turned.
                int tx = x, ty = y;
                if (k.nPosition == CXTPTabManager::davTabPositionLeft) {
                    tx = y;
                    ty = cx - 1 - x;
                } else if (k.nPosition == CXTPTabManager::davTabPositionRight) {
                    tx = cy - 1 - y;
                    ty = x;
                } else if (k.nPosition == CXTPTabManager::davTabPositionBottom) {
                    ty = cy - 1 - y;
                }
                nMismatches += strip.At(k.rcGrown.left + tx, k.rcGrown.top + ty) != upright.At(x, y);
            }
        }
        EXPECT_EQ(0, nMismatches);
        // Nothing outside the grown rectangle.
        EXPECT_EQ(RGB(255, 255, 255), strip.At(k.rcGrown.left - 1, k.rcGrown.top - 1));
        // Right and bottom are exclusive, so this point lies just outside the grown rectangle.
        EXPECT_EQ(RGB(255, 255, 255), strip.At(k.rcGrown.right, k.rcGrown.bottom));
    }
}

TEST(CColorSetWinNativeTest, PageCornerIsClippedOnTheHeaderSide)
{
    TabStyle style;
    if (!style.IsOpen())
        GTEST_SKIP() << "no visual style";
    PaintStrip strip(40, 40);
    strip.GetPaintManager()->SetColor(8);
    struct Case
    {
        int nPosition;
        CPoint ptClipped;
    };
    // For the page rectangle (5, 5, 35, 35) the last row and column are 34, yet the clipped pixel
    // is expected at 33 for bottom and right tabs.
    const Case cases[] = {
        {CXTPTabManager::davTabPositionTop, CPoint(5, 5)},
        {CXTPTabManager::davTabPositionLeft, CPoint(5, 5)},
        {CXTPTabManager::davTabPositionBottom, CPoint(5, 33)},
        {CXTPTabManager::davTabPositionRight, CPoint(33, 5)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nPosition);
        strip.GetPaintManager()->SetPosition(k.nPosition);
        ::PatBlt(strip.m_dib.dc, 0, 0, 40, 40, WHITENESS);
        // The clipping stays in the device context, so the state is saved and restored for the
        // next position to start unclipped.
        const int nSaved = ::SaveDC(strip.m_dib.dc);
        strip.Colors()->ClipPageCorner(strip.DC(), CRect(5, 5, 35, 35), &strip);
        ::PatBlt(strip.m_dib.dc, 0, 0, 40, 40, BLACKNESS);
        ::RestoreDC(strip.m_dib.dc, nSaved);
        int nWhite = 0;
        for (int y = 0; y < 40; y++)
            for (int x = 0; x < 40; x++)
                nWhite += strip.At(x, y) == RGB(255, 255, 255);
        // The black fill reaches everything but the clipped area, so the count of white pixels
        // shows that exactly one pixel was excluded.
        EXPECT_EQ(1, nWhite);
        EXPECT_EQ(RGB(255, 255, 255), strip.At(k.ptClipped.x, k.ptClipped.y));
    }
}
