/*
 * Tests the small buttons at the end of a tab strip: the space they take, their hot state and the
 * arrow glyphs they draw. Placement is checked on a button built directly on a strip, without
 * adding it to the strip's array. The hot test adds one to the array, moves the mouse over it and
 * destroys it. The glyph tests paint into memory bitmaps and compare pixels, either by colour or
 * against the same glyph drawn straight from the glyph font.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TestStripWnd.h"
#include "tests/support/MemoryPicture.h"
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPGlyphFont.h"

namespace {

using Button = CXTPTabManagerNavigateButton;

// A plain button of an owner's own (id 7) on a strip.
class OwnerButton : public Button
{
public:
    OwnerButton(CXTPTabManager* pManager, int nFlags) : Button(pManager, 7, nFlags) {}
};

} // namespace

TEST(CXTPTabManagerNavigateButtonTest, PlacesAtTheFarEndAndReservesItsExtent)
{
    struct PlaceCase
    {
        int nPosition;
        int nFlags;
        CRect rcRest;
        CRect rcButton;
        CRect rcLeft;
        int nLength;
    };
    // The button is 12 x 12. On a top strip of 100 x 21 it takes x from 88 to 100, is centred at y
    // = (21 - 12) / 2, rounded down to 4, and leaves a rest 88 wide. A left strip does the same
    // with the axes exchanged. A button that is never shown gets an empty rectangle and takes
    // nothing from the rest or the length.
    const PlaceCase cases[] = {
        {CXTPTabManager::davTabPositionTop, Button::davTabNavigateModeAlways, CRect(0, 0, 100, 21),
         CRect(88, 4, 100, 16), CRect(0, 0, 88, 21), 88},
        {CXTPTabManager::davTabPositionLeft, Button::davTabNavigateModeAlways, CRect(0, 0, 21, 100),
         CRect(4, 88, 16, 100), CRect(0, 0, 21, 88), 88},
        {CXTPTabManager::davTabPositionTop, Button::davTabNavigateModeNever, CRect(0, 0, 100, 21), CRect(0, 0, 0, 0),
         CRect(0, 0, 100, 21), 100},
    };
    for (const PlaceCase& c : cases) {
        TestStripWnd strip;
        strip.m_pPaintManager->SetPosition(c.nPosition);
        OwnerButton button(&strip, c.nFlags);
        // PlaceButton cuts the button's share off the rectangle passed in, so it needs a copy of
        // the constant case.
        CRect rcRest = c.rcRest;
        button.PlaceButton(rcRest);
        EXPECT_EQ(c.rcButton, button.GetRect()) << c.nPosition << " " << c.nFlags;
        EXPECT_EQ(c.rcLeft, rcRest);
        int nLength = 100;
        button.ReserveSpace(nLength);
        EXPECT_EQ(c.nLength, nLength);
        EXPECT_TRUE(button.IsStripButton());
    }
}

TEST(CXTPTabManagerNavigateButtonTest, DestroyingTheHotButtonClearsIt)
{
    TestStripWnd strip(CSize(300, 60));
    strip.AddItems({L"One"});
    Button* pButton = new OwnerButton(&strip, Button::davTabNavigateModeAlways);
    strip.GetNavigateButtons()->Add(pButton);
    // The new button gets its rectangle from the layout, and the mouse move below aims at the
    // centre of it.
    strip.Reposition();
    ::SetForegroundWindow(strip.m_hWnd);
    strip.PerformMouseMove(strip.m_hWnd, pButton->GetRect().CenterPoint());
    EXPECT_TRUE(pButton->IsHot());
    EXPECT_EQ(pButton, strip.GetHotNavigateButton());
    // RemoveAt only takes the pointer out of the array, so the button is still deleted by hand.
    // Its destructor must clear the strip's hot pointer, which would otherwise point to freed
    // memory.
    strip.GetNavigateButtons()->RemoveAt(strip.GetNavigateButtons()->GetSize() - 1);
    delete pButton;
    EXPECT_EQ(nullptr, strip.GetHotNavigateButton());
}

TEST(CXTPTabManagerNavigateButtonTest, StripDrawsItsArrowGlyphs)
{
    TestStripWnd strip(CSize(150, 60));
    strip.UseFixedLengths();
    // The captions name the item lengths: 180 in all does not fit 150, so the right arrow is
    // enabled, while the left one is disabled at offset 0.
    strip.AddItems({L"50", L"60", L"70"});
    MemoryPicture pic(150, 60);
    strip.m_pPaintManager->DrawTabControl(&strip, &pic.m_dc, CRect(0, 0, 150, 60));
    const COLORREF clrGlyph = DAVGetColorManager()->GetColor(COLOR_BTNTEXT);
    const COLORREF clrGrey = DAVGetColorManager()->GetColor(COLOR_GRAYTEXT);
    auto count = [&](CRect rc, COLORREF clr) {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; y++)
            for (int x = rc.left; x < rc.right; x++)
                n += pic.Pixel(x, y) == clr ? 1 : 0;
        return n;
    };
    EXPECT_GT(count(strip.FindNavigateButton(Button::davTabNavigateButtonRight)->GetRect(), clrGlyph), 0)
        << "the enabled right arrow";
    EXPECT_GT(count(strip.FindNavigateButton(Button::davTabNavigateButtonLeft)->GetRect(), clrGrey), 0)
        << "the disabled left arrow is greyed";
}

// In a mirrored DC the arrows draw each other's glyph (so that each points
// the way it scrolls in a mirrored window).
TEST(CXTPTabManagerNavigateButtonTest, MirroredDcExchangesTheArrowGlyphs)
{
    TestStripWnd strip;
    Button* pLeft = strip.FindNavigateButton(Button::davTabNavigateButtonLeft);
    Button* pRight = strip.FindNavigateButton(Button::davTabNavigateButtonRight);
    // Paints into a fresh 16 x 16 bitmap and returns which pixels are pure black, so that two
    // drawings can be compared as a whole. The layout is set before painting because it governs
    // how the drawing is placed.
    auto ink = [](BOOL bMirrored, const std::function<void(CDC*)>& paint) {
        MemoryPicture pic(16, 16);
        if (bMirrored)
            ::SetLayout(pic.m_dc.m_hDC, LAYOUT_RTL);
        paint(&pic.m_dc);
        std::vector<bool> pixels;
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++)
                pixels.push_back(pic.Pixel(x, y) == RGB(0, 0, 0));
        return pixels;
    };
    const CRect rc(0, 0, 16, 16);
    auto button = [&](Button* pButton) {
        // The pointer is captured by value because the returned function outlives this lambda's
        // parameter.
        return [pButton, rc](CDC* pDC) { pButton->PaintGlyph(pDC, rc, RGB(0, 0, 0), TRUE); };
    };
    auto glyph = [&](WCHAR ch) {
        return [ch, rc](CDC* pDC) { DAVGetGlyphFont()->DrawGlyph(pDC, ch, rc, RGB(0, 0, 0)); };
    };
    EXPECT_EQ(ink(FALSE, glyph(48)), ink(FALSE, button(pLeft)));
    EXPECT_EQ(ink(FALSE, glyph(49)), ink(FALSE, button(pRight)));
    EXPECT_EQ(ink(TRUE, glyph(49)), ink(TRUE, button(pLeft)));
    EXPECT_EQ(ink(TRUE, glyph(48)), ink(TRUE, button(pRight)));
    // If the two glyphs looked alike, the exchanged comparisons above would pass without any
    // exchange.
    EXPECT_NE(ink(TRUE, glyph(48)), ink(TRUE, glyph(49)));

    // Vertical strips: glyphs 50 and 51 whatever the layout.
    strip.m_pPaintManager->SetPosition(CXTPTabManager::davTabPositionLeft);
    EXPECT_EQ(ink(TRUE, glyph(50)), ink(TRUE, button(pLeft)));
    EXPECT_EQ(ink(FALSE, glyph(51)), ink(FALSE, button(pRight)));
}
