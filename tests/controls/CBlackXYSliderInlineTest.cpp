/*
 * Draws inline slider pads into one shared test picture and probes single pixels, so the later
 * checks build on what earlier drawings left there.
 */
#include <gtest/gtest.h>

#include "controls/CBlackXYSliderInline.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

TEST(CBlackXYSliderInlineTest, RendersAtItsDrawingSizeAndDrawsWhereTheHostSays)
{
    CBlackXYSliderInline pad;
    EXPECT_EQ(pad.m_nDrawWidth, 100);
    pad.m_nXMax = pad.m_nYMax = 256;
    pad.SetSize(112, 112);
    pad.SetXY(128, 128);
    EXPECT_EQ(pad.m_nPictureWidth, 100);

    TestPicture picture(200, 200);
    pad.Draw(&picture.m_dc, 10, 20, 112, 112);
    EXPECT_EQ(pad.m_rcPad, CRect(13, 23, 119, 129));
    EXPECT_EQ(picture.Pixel(10, 20), RGB(0, 0, 0));
    EXPECT_EQ(picture.Pixel(11, 21), RGB(132, 137, 150));
    EXPECT_EQ(picture.Pixel(16 + 50, 26 + 50), RGB(255, 237, 240));
    EXPECT_EQ(picture.Pixel(130, 20), RGB(255, 255, 255));

    // Flat with the cross-hair, in the host's pad rectangle.
    pad.m_bSphere = FALSE;
    // Half of the range is 53 of the pad's 106 pixels and a quarter is 26, which puts both probes
    // on the vertical line, the second at the crossing.
    pad.SetXY(128, 64);
    pad.Draw(&picture.m_dc, 10, 20, 112, 112);
    EXPECT_EQ(picture.Pixel(13 + 53, 23 + 10), RGB(136, 35, 35));
    EXPECT_EQ(picture.Pixel(13 + 53, 23 + 26), RGB(214, 112, 112));

    // Without the picture flag nothing is rendered or copied.
    CBlackXYSliderInline bare;
    bare.m_bPicture = FALSE;
    bare.SetXY(10, 10);
    EXPECT_EQ(bare.m_pPixels, nullptr);
    bare.Draw(&picture.m_dc, 0, 0, 40, 40);
    // (20, 20) lies both in the bare pad's area and in the earlier frame, so the old colour shows
    // that nothing was drawn over it.
    EXPECT_EQ(picture.Pixel(20, 20), RGB(132, 137, 150));
}

} // namespace
