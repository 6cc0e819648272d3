/*
 * Exercises the editing commands of CDrawObject that change more than pixels: cropping to another
 * object, flipping, baking, image transfer, path and envelope conversion, button looks and small
 * state edits. Each test sets up the state a command should replace or keep, calls it, and
 * compares the fields, boxes and pictures afterwards. Commands that can refuse or ask run under a
 * MessageBoxAnswer, which supplies the reply and collects the texts. It must exist before the call
 * and stay alive until its texts have been read.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "objects/CDrawObject.h"
#include "tests/objects/BitmapTestSupport.h"
#include "tests/objects/ObjectTestSupport.h"

TEST(ObjectCommands, CropBitmapToObject)
{
    // Red and green hold the original column and row, so a pixel of the result tells where it was
    // cut from.
    auto o = MakeBitmapObject(0, 0, 40, 40, [](int x, int y) { return RGB(x, y, 0); });
    auto other = MakeShape(false, 40, 40);
    other->Box.OffsetInt(20, 10);
    // Rendered after the move, because its work picture provides the alpha for the crop.
    other->Render(0, nullptr, 0);
    CRect expected;
    const CRect bounds = other->GetBoundsRect();
    const CRect outer = o->GetOuterRect();
    expected.IntersectRect(&bounds, &outer);
    // Without an overlap the command would take the message path and the size checks below would
    // mean nothing.
    ASSERT_FALSE(expected.IsRectEmpty());

    o->CropBitmapToObject(other.get());
    EXPECT_EQ(expected, o->GetOuterRect());
    ASSERT_EQ(expected.Width(), o->Image.m_nWidth);
    ASSERT_EQ(expected.Height(), o->Image.m_nHeight);
    const BYTE* first = PixelAt(o->Image, 5, 5);
    EXPECT_EQ(expected.left + 5, first[2]);
    EXPECT_EQ(expected.top + 5, first[1]);
    // The alpha is limited by the other object's picture.
    EXPECT_EQ(PixelAt(other->WorkImage, expected.left - 20 + 5, expected.top - 10 + 5)[3], first[3]);

    MessageBoxAnswer answer;
    auto away = MakeShape(false, 10, 10);
    away->Box.OffsetInt(500, 500);
    const CRect before = o->GetOuterRect();
    o->CropBitmapToObject(away.get());
    ASSERT_EQ(1u, answer.texts.size());
    EXPECT_EQ(CString(L"The Bitmap and the Object doesn't overlap.\n(The result would be fully transparent)"),
              answer.texts[0]);
    EXPECT_EQ(before, o->GetOuterRect());
}

TEST(ObjectCommands, FlippingTwiceRestoresThePicture)
{
    for (bool vertical : {false, true}) {
        auto o = MakeBitmapObject(0, 0, 5, 3, [](int x, int y) { return RGB(x * 40, y * 70, 9); });
        o->Flip(vertical);
        // Pixel (1, 0) moves to column 5 - 1 - 1 = 3 in a horizontal flip and to row 3 - 1 - 0 = 2
        // in a vertical one. This check is needed because a flip that did nothing would also pass
        // the round trip.
        const BYTE* moved = PixelAt(o->Image, vertical ? 1 : 3, vertical ? 2 : 0);
        EXPECT_EQ(40, moved[2]);
        EXPECT_EQ(0, moved[1]);
        o->Flip(vertical);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(RGB(x * 40, y * 70, 9),
                          RGB(PixelAt(o->Image, x, y)[2], PixelAt(o->Image, x, y)[1], PixelAt(o->Image, x, y)[0]));
    }
}

TEST(ObjectCommands, BakeToBitmapKeepsTheRenderedPicture)
{
    auto o = MakeShape(true, 30, 20);
    o->DropType = EFF_GLOW;
    o->BevelType = SMOOTH;
    o->sTextureName = L"Wood.jpg";
    o->Render(0, nullptr, 0);
    // A separate copy of the rendered picture, with the same size as the work picture, which
    // baking requires. The look is now part of the pixels, so effect, bevel and texture must be
    // cleared or they would be applied twice.
    CDIBSection picture;
    picture.CopyFrom(&o->WorkImage);
    o->BakeToBitmap(&picture);
    EXPECT_EQ(NO_EFFECT, o->DropType);
    EXPECT_EQ(NOBEVEL, o->BevelType);
    EXPECT_TRUE(o->sTextureName.IsEmpty());
    EXPECT_EQ(30, o->Image.m_nWidth);
    EXPECT_EQ(30, o->BitmapWidth);

    MessageBoxAnswer answer;
    CDIBSection small;
    small.Create(3, 3);
    // Set again, since the first bake cleared it; the refused bake must leave it in place.
    o->DropType = EFF_GLOW;
    o->BakeToBitmap(&small);
    ASSERT_EQ(1u, answer.texts.size());
    EXPECT_EQ(CString(L"Can't convert to the bitmap.\nDifferent Texture and bitmap size."), answer.texts[0]);
    EXPECT_EQ(EFF_GLOW, o->DropType);
}

TEST(ObjectCommands, ImagesInAndOut)
{
    auto shape = MakeShape(false, 10, 10);
    const BYTE pixels[2 * 2 * 4] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(1, shape->SetImage(pixels, 2, 2, false));
    EXPECT_EQ(2, shape->BitmapWidth);
    // Index 4 is the first byte of the second pixel, so the bytes were stored in the order given.
    EXPECT_EQ(5, shape->Image.GetBits()[4]);
    int w = 0, h = 0;
    EXPECT_EQ(nullptr, shape->GetTextureImage(&w, &h)); // only bitmaps give a texture
    // A null picture is a valid way to remove the image: it returns 0 and clears the size fields
    // as well.
    EXPECT_EQ(0, shape->SetImage(nullptr, 0, 0, true));
    EXPECT_TRUE(shape->Image.IsEmpty());
    EXPECT_EQ(0, shape->BitmapHeight);

    auto bitmap = MakeFlatBitmap(0, 0, 6, 4, RGB(1, 2, 3));
    // Two settings that differ from the target's, to show that pasting as a layer carries them
    // along with the picture.
    bitmap->LayerSharpen = 30;
    bitmap->LayerDetail = 4;
    ASSERT_NE(nullptr, bitmap->GetTextureImage(&w, &h));
    EXPECT_EQ(6, w);
    EXPECT_EQ(4, h);

    shape->PasteImageAsLayer(bitmap.get());
    EXPECT_EQ(6, shape->BitmapWidth);
    EXPECT_EQ(1, shape->PaintLayerOn);
    EXPECT_EQ(30, shape->LayerSharpen);
    EXPECT_EQ(4, shape->LayerDetail);

    auto target = MakeShape(false, 10, 10);
    bitmap->LayerOffsetX = 0.25;
    bitmap->LayerFlags[2] = 45;
    bitmap->TextureOffsetY = 7;
    // Cleared so that the check below can show that copying the placement leaves rendering to the
    // caller.
    target->Rendered = 0;
    target->CopyImagePlacement(bitmap.get());
    EXPECT_EQ(0.25, target->LayerOffsetX);
    EXPECT_EQ(45, target->LayerFlags[2]);
    EXPECT_EQ(7, target->TextureOffsetY);
    EXPECT_EQ(6, target->Image.m_nWidth);
    EXPECT_EQ(0, target->Rendered); // no render

    auto inside = MakeShape(false, 10, 10);
    // Pasting inside takes the same picture but leaves the paint layer switched off, unlike
    // pasting as a layer.
    inside->PasteImageInside(bitmap.get());
    EXPECT_EQ(0, inside->PaintLayerOn);
    EXPECT_EQ(4, inside->BitmapHeight);
}

TEST(ObjectCommands, ClosePathAndDeleteNode)
{
    auto path = MakePathObject({{{0, 0}, {1000, 0}, {1000, 1000}, {500, 800}, {0, 1000}}}, 60, 60);
    path->Path.SetStrokeOnly();
    // An open stroke needs a margin for its line width, here 12. Closing the path must bring the
    // border back to 2, or the box would keep the wider margin.
    path->Box.SetBorder(path->GetOutlineMargin());
    ASSERT_EQ(12, path->Box.m_border);
    path->ClosePath();
    EXPECT_EQ(0, path->Path.m_strokeOnly);
    EXPECT_EQ(2, path->Box.m_border);
    ASSERT_FALSE(path->WorkImage.IsEmpty());

    // An index out of range removes nothing and returns an empty rectangle, so there is nothing to
    // repaint.
    EXPECT_TRUE(path->DeleteNode(-1).IsRectEmpty());
    EXPECT_EQ(5, path->Path.GetCount());
    const CRect before = path->GetOuterRect();
    const CRect area = path->DeleteNode(3);
    EXPECT_EQ(4, path->Path.GetCount());
    CRect expected = before;
    expected.InflateRect(3, 3);
    CRect both;
    // The union equals the area only if the area already contains the old box with its 3 pixels of
    // margin.
    both.UnionRect(&area, &expected);
    EXPECT_EQ(area, both); // the area before the change is repainted too
}

// A shape is converted without a question, while a bitmap asks first because its earlier editing
// mode is given up.
TEST(ObjectCommands, ConvertToEnvelope)
{
    auto shape = MakeShape(false, 30, 20);
    shape->ConvertToEnvelope(true);
    EXPECT_EQ(OBJ_POLYNOME, shape->Type);
    EXPECT_EQ(OBJ_POLYNOME_TEXT, shape->SubType);
    EXPECT_TRUE(shape->Text.IsEmpty());
    EXPECT_GT(shape->Path.GetCount(), 0);

    const CString question =
        L"This will set the Envelope editing on this bitmap object.\nIf you decide to go back to "
        L"normal editing use Reset Transformation.\nContinue?";
    {
        MessageBoxAnswer cancel(IDCANCEL);
        auto bitmap = MakeFlatBitmap(0, 0, 20, 10, RGB(1, 2, 3));
        bitmap->BitmapAngle = 30;
        bitmap->ConvertToEnvelope(true);
        ASSERT_EQ(1u, cancel.texts.size());
        EXPECT_EQ(question, cancel.texts[0]);
        EXPECT_EQ(0, bitmap->Path.m_hasEnvelope);
        // Cancelling must keep the pending angle too, not only the envelope flag.
        EXPECT_EQ(30, bitmap->BitmapAngle);
    }
    MessageBoxAnswer ok(IDOK);
    auto bitmap = MakeFlatBitmap(0, 0, 20, 10, RGB(1, 2, 3));
    bitmap->ConvertToEnvelope(true);
    EXPECT_EQ(1, bitmap->Path.m_hasEnvelope);
    EXPECT_EQ(CRect(0, 0, 20, 10), bitmap->GetOuterRect());
    EXPECT_EQ(3, PixelAt(bitmap->WorkImage, 10, 5)[0]);
    bitmap->ConvertToEnvelope(true); // already in envelope mode: no question
    EXPECT_EQ(1u, ok.texts.size());
}

// A button keeps its looks in sub-pictures, but the one being shown lives in the object itself.
// While look 1 is shown, the copy must take 0x111111 from the object and not 0x222222 from the
// stored slot.
TEST(ObjectCommands, CopySubpicturesTakesTheOthersLooks)
{
    auto other = MakeShape(false, 10, 10);
    other->FillColor = 0x111111;
    other->ButtonState1 = 1;
    other->ButtonShown = 1; // look 1 lives in the object itself now
    // release() ends the smart pointer's ownership; otherwise the look would be destroyed at the
    // end of this statement.
    other->SubPicture1 = MakeShape(false, 10, 10).release();
    other->SubPicture1->FillColor = 0x222222;
    other->SubPicture3 = MakeShape(false, 10, 10).release();
    other->SubPicture3->FillColor = 0x333333;

    auto o = MakeShape(false, 10, 10);
    // An earlier look in the target, which the copy has to replace and, in the second call,
    // remove.
    o->SubPicture3 = MakeShape(false, 10, 10).release();
    o->CopySubpictures(other.get());
    EXPECT_EQ(1, o->ButtonState1);
    ASSERT_NE(nullptr, o->SubPicture1);
    EXPECT_EQ(0x111111u, o->SubPicture1->FillColor);
    ASSERT_NE(nullptr, o->SubPicture3);
    EXPECT_EQ(0x333333u, o->SubPicture3->FillColor);
    EXPECT_EQ(nullptr, o->SubPicture2);

    other->ButtonShown = 0; // shown normally: the stored normal look is not taken
    o->CopySubpictures(other.get());
    EXPECT_EQ(nullptr, o->SubPicture3);
    EXPECT_EQ(0x222222u, o->SubPicture1->FillColor);
}

TEST(ObjectCommands, SmallStateEdits)
{
    CDrawObject o;
    std::vector<int> records(200);
    // Different values in each slot, so a wrong offset or length would show in the comparison of
    // 200 x 4 = 800 bytes.
    for (int i = 0; i < 200; ++i)
        records[static_cast<size_t>(i)] = i * 3;
    o.CopyPaintLayerCache(records.data());
    ASSERT_NE(nullptr, o.PaintLayerCache);
    EXPECT_EQ(0, std::memcmp(records.data(), o.PaintLayerCache, 800));
    o.CopyPaintLayerCache(nullptr);
    EXPECT_EQ(nullptr, o.PaintLayerCache);

    o.Box.SetOuter(30, 40, 20, 10, 2);
    o.StoreAnchor();
    EXPECT_EQ(CPoint(30, 40), o.Anchor);

    // Corners are limited to 0 to 1: -0.5 becomes 0 and 1.5 becomes 1.
    o.TransformCorners[0] = -0.5f;
    o.TransformCorners[5] = 1.5f;
    o.ClampTransformCorners();
    EXPECT_EQ(0.0f, o.TransformCorners[0]);
    EXPECT_EQ(1.0f, o.TransformCorners[5]);

    // The border of 2 comes off each side: (30, 40) with size 20 x 10 gives (32, 42, 48, 48).
    EXPECT_EQ(CRect(32, 42, 48, 48), o.GetBoxRect(true)); // nothing pending
    // A drag to the left gives a negative width. It is turned round to x = 60 to 100 before the
    // border comes off, which gives 62 to 98; passing false still returns the current box.
    o.SetPendingRect(100, 100, -40, 20);
    EXPECT_EQ(CRect(62, 102, 98, 118), o.GetBoxRect(true));
    EXPECT_EQ(CRect(32, 42, 48, 48), o.GetBoxRect(false));
}
