/*
 * Checks the looks a drawing object stores for its button states and the resizing of its picture
 * to its box. The look tests are sequences: each StoreSubpicture or SetButtonMode call builds on
 * the state the one before it left, so their steps cannot be reordered. The size tests run tables
 * of cases with a new object for each. All share a fixture that clears the font settings before
 * and after every test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "objects/CDrawObject.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

class ObjectAnimation : public testing::Test
{
protected:
    void SetUp() override { ClearFontSettings(); }
    void TearDown() override { ClearFontSettings(); }

    static std::unique_ptr<CDrawObject> MakeRendered() { return MakeRenderedRectangle(); }
};

TEST_F(ObjectAnimation, StoringALookNeedsAButtonState)
{
    auto object = MakeRendered();
    object->StoreSubpicture();
    EXPECT_EQ(nullptr, object->SubPicture3);

    // With a state switched on, the look being shown, here the normal one, goes to its slot,
    // SubPicture3.
    object->ButtonState2 = 1;
    object->FillColor = 0x010203;
    object->StoreSubpicture();
    ASSERT_NE(nullptr, object->SubPicture3);
    EXPECT_EQ(0x010203u, object->SubPicture3->FillColor);

    object->ButtonShown = 1; // state 1 is off: no slot for it
    object->StoreSubpicture();
    EXPECT_EQ(nullptr, object->SubPicture1);
}

TEST_F(ObjectAnimation, FirstSwitchToLookOneCopiesTheCurrentLook)
{
    auto object = MakeRendered();
    object->FillColor = 0x112233;
    // The arguments are the look to show, the two button states and the single flag. The normal
    // look is stored in SubPicture3 and look 1 starts as a copy of it.
    object->SetButtonMode(1, 1, 0, 0);
    EXPECT_EQ(1, object->ButtonShown);
    ASSERT_NE(nullptr, object->SubPicture1);
    ASSERT_NE(nullptr, object->SubPicture3);
    EXPECT_EQ(0x112233u, object->SubPicture1->FillColor);
    EXPECT_EQ(0x112233u, object->SubPicture3->FillColor);
    EXPECT_EQ(1, object->Rendered);

    // Look 1 changes; going back to 0 stores it and shows the normal look.
    object->FillColor = 0x00FF00;
    // The green look goes to SubPicture1 before 0x112233 comes back from SubPicture3.
    object->SetButtonMode(0, 1, 0, 0);
    EXPECT_EQ(0, object->ButtonShown);
    EXPECT_EQ(0x112233u, object->FillColor);
    EXPECT_EQ(0x00FF00u, object->SubPicture1->FillColor);

    // Look 2 without its state stores the shown look and ends there.
    object->SetButtonMode(2, 1, 0, 0);
    EXPECT_EQ(0, object->ButtonShown);
    EXPECT_EQ(nullptr, object->SubPicture2);

    // Single: the normal look comes back and the stored looks go.
    object->SetButtonMode(1, 1, 0, 0);
    object->SetButtonMode(0, 1, 0, 1);
    EXPECT_EQ(0, object->ButtonShown);
    EXPECT_EQ(0x112233u, object->FillColor);
    EXPECT_EQ(nullptr, object->SubPicture1);
    EXPECT_EQ(nullptr, object->SubPicture3);
    EXPECT_EQ(1, object->ButtonSingle);
}

TEST_F(ObjectAnimation, BitmapsShrinkToTheirBoxOnly)
{
    // Without exact, the 20 x 10 picture stays as it is and 80 x 60 is halved. With exact, the
    // picture takes the box size even if that enlarges it and changes its proportions.
    struct Case
    {
        int pictureWidth, pictureHeight;
        BOOL exact;
        int expectedWidth, expectedHeight;
    } cases[] = {
        {20, 10, FALSE, 20, 10},
        {80, 60, FALSE, 40, 30},
        {20, 10, TRUE, 40, 30},
    };
    for (const Case& c : cases) {
        CDrawObject object;
        FillPattern(object.Image, c.pictureWidth, c.pictureHeight, 3);
        object.InitAsBitmapInBox(CPoint(0, 0), 40, 30);
        object.Box.SetOuter(0, 0, 40, 30, 0);
        object.FitBitmapToBox(c.exact);
        EXPECT_EQ(c.expectedWidth, object.Image.m_nWidth);
        EXPECT_EQ(c.expectedHeight, object.Image.m_nHeight);
        EXPECT_EQ(c.expectedWidth, object.BitmapWidth);
    }
}

// A turned picture is measured against the box it turns into.
TEST_F(ObjectAnimation, TurnedBitmapsShrinkToTheBoxTheyTurnInto)
{
    // At 90 degrees a 158 x 82 picture fills a box of 82 x 158. Compared without the turn, its
    // width of 158 would seem too large and it would shrink for no reason.
    struct Case
    {
        int degrees;
        double scale; // of the turned box, after the turn
        BOOL exact;
        int expectedWidth, expectedHeight;
    } cases[] = {
        {90, 1.0, FALSE, 158, 82}, {270, 1.0, FALSE, 158, 82}, {90, 1.0, TRUE, 158, 82},  {30, 1.0, FALSE, 158, 82},
        {90, 0.5, FALSE, 79, 41},  {30, 0.5, FALSE, 79, 41},   {90, 2.0, FALSE, 158, 82}, {90, 2.0, TRUE, 316, 164},
    };
    for (const Case& c : cases) {
        CDrawObject object;
        FillPattern(object.Image, 158, 82, 3);
        object.InitAsBitmap(CPoint(10, 10));
        object.Rotate(c.degrees, nullptr, nullptr);
        // Scales the box from its top-left corner while the picture keeps its size. At 0.5 the 82
        // x 158 box becomes 41 x 79, so the picture has to become 79 x 41.
        const C2DBox& box = object.Box;
        object.Box.SetCorners(box.m_left, box.m_top, box.m_left + box.m_width * c.scale,
                              box.m_top + box.m_height * c.scale, 0);
        object.FitBitmapToBox(c.exact);
        EXPECT_EQ(c.expectedWidth, object.Image.m_nWidth) << c.degrees << " " << c.scale;
        EXPECT_EQ(c.expectedHeight, object.Image.m_nHeight) << c.degrees << " " << c.scale;
        EXPECT_EQ(c.expectedHeight, object.BitmapHeight) << c.degrees << " " << c.scale;
    }
}

} // namespace
