/*
 * Tests a single tab item apart from the strip's layout: how it draws an icon for a given strip
 * position, and how it keeps its own buttons, caption and closable flag. The drawing test paints a
 * two-coloured icon into a small bitmap and reads the corners back to learn which way it was
 * turned.
 */
#include <gtest/gtest.h>

#include "TestStripWnd.h"
#include "tests/support/MemoryPicture.h"
#include "tests/toolkit/foundation/ImageTestSupport.h"
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"
#include "toolkit/foundation/CXTPImageManager.h"

// A 4 x 4 icon, red above and blue below, drawn upright or turned a quarter
// clockwise (its top towards the right) on a left strip with rotated icons.
TEST(CXTPTabManagerItemTest, DrawImageTurnsIconsOnVerticalStrips)
{
    CXTPImageManager manager;
    // The first channel of TestPixel is blue and the third red, so rows 0 and 1 come out red and
    // rows 2 and 3 blue.
    CXTPImageManagerIconImage image(MakeAlphaBitmap(4, 4, [](int, int y) {
        return y < 2 ? TestPixel{0, 0, 255, 255} : TestPixel{255, 0, 0, 255};
    }));
    ASSERT_TRUE(manager.SetIcon(image, 1));
    CXTPImageManagerIcon* pIcon = manager.GetImage(1, 4);
    ASSERT_NE(nullptr, pIcon);

    struct TurnCase
    {
        int nPosition;
        BOOL bRotate;
        COLORREF clrTopLeft;
        COLORREF clrTopRight;
        COLORREF clrBottomLeft;
    };
    const COLORREF red = RGB(255, 0, 0);
    const COLORREF blue = RGB(0, 0, 255);
    // Three corners tell the turns apart. Upright gives red, red, blue; a clockwise quarter turn
    // puts the blue half on the left and gives blue, red, blue; an anticlockwise one would give
    // red, blue, red.
    const TurnCase cases[] = {
        {CXTPTabManager::davTabPositionTop, TRUE, red, red, blue}, // horizontal strips stay upright
        {CXTPTabManager::davTabPositionLeft, FALSE, red, red, blue}, // option off
        {CXTPTabManager::davTabPositionLeft, TRUE, blue, red, blue}, // top turned to the right
        {CXTPTabManager::davTabPositionRight, TRUE, blue, red, blue},
    };
    for (const TurnCase& c : cases) {
        TestStripWnd strip;
        strip.m_pPaintManager->m_bRotateIcons = c.bRotate;
        strip.m_pPaintManager->SetPosition(c.nPosition);
        strip.AddItems({L"A"});
        MemoryPicture pic(10, 10);
        // The rectangle excludes its right and bottom edges, so 5 is the last column and row of
        // the icon.
        strip.GetItem(0)->DrawImage(&pic.m_dc, CRect(2, 2, 6, 6), pIcon);
        EXPECT_EQ(c.clrTopLeft, pic.Pixel(2, 2)) << c.nPosition << " " << c.bRotate;
        EXPECT_EQ(c.clrTopRight, pic.Pixel(5, 2)) << c.nPosition << " " << c.bRotate;
        EXPECT_EQ(c.clrBottomLeft, pic.Pixel(2, 5)) << c.nPosition << " " << c.bRotate;
        EXPECT_EQ(RGB(255, 255, 255), pic.Pixel(7, 7)) << "nothing outside the rectangle";
    }
}

TEST(CXTPTabManagerItemTest, OwnButtonsCaptionAndClosable)
{
    TestStripWnd strip;
    strip.SetTabCloseMode(CXTPTabManagerNavigateButton::davTabNavigateModeAlways);
    strip.AddItems({L"One"});
    CXTPTabManagerItem* pItem = strip.GetItem(0);
    EXPECT_EQ(1, pItem->GetNavigateButtons()->GetSize());
    // The button needs a real rectangle first, otherwise the check that SetRect on the item
    // empties it would prove nothing.
    pItem->GetNavigateButtons()->GetAt(0)->SetRect(CRect(1, 1, 5, 5));
    pItem->SetRect(CRect(0, 0, 40, 20));
    EXPECT_TRUE(pItem->GetNavigateButtons()->GetAt(0)->GetRect().IsRectEmpty()) << "placed again when drawn";
    pItem->ClearNavigateButtons();
    EXPECT_EQ(0, pItem->GetNavigateButtons()->GetSize());

    pItem->SetCaption(nullptr);
    EXPECT_EQ(CString(), pItem->GetCaption());
    pItem->SetCaption(L"Two");
    EXPECT_EQ(CString(L"Two"), pItem->GetCaption());
    EXPECT_TRUE(pItem->IsClosable());
    pItem->SetClosable(FALSE);
    EXPECT_FALSE(pItem->IsClosable());
}
