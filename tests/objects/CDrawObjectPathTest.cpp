/*
 * Runs the path operations and the re-reading of source pictures of CDrawObject on small objects.
 * The path tests open an outline, break it at a node, bend it along a guide or turn a bitmap into
 * a drawn box, then compare point counts, types and borders. The picture tests write a file into a
 * temporary folder, point an object at it through SourceFile and SourceCrop, call
 * UpdateFromOriginal and compare size, crop and pixel bytes. Failure texts are collected by a
 * scoped prompt.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "imaging/CGIFCodec.h"
#include "imaging/CISImageEx.h"
#include "platform/imagelib/ImgSource.h"
#include "objects/CDrawObject.h"
#include "tests/objects/ObjectTestSupport.h"
#include "tests/support/FakeUserPrompt.h"

namespace {

// The object starts with a 4 x 4 picture, so the width alone tells whether a later read replaced
// it: 20 after a full read of the test bitmap, still 4 after a failed one.
std::unique_ptr<CDrawObject> MakeBitmapFrom(const CString& file)
{
    auto o = std::make_unique<CDrawObject>();
    FillPattern(o->Image, 4, 4, 1);
    o->InitAsBitmap(CPoint(0, 0));
    o->SourceFile = file;
    return o;
}

// Answers every prompt of the objects and keeps the texts.
class PromptRecorder : public ScopedUserPrompt
{
public:
    explicit PromptRecorder(int answer = IDOK) : ScopedUserPrompt(answer) {}
    // Binds to the list inside the base's prompt. That is sound because bases are constructed
    // before members; the reference is valid only as long as the recorder itself lives.
    std::vector<CString>& texts = prompt.texts;
};

// Returns void because ASSERT_NE needs it. A failed open leaves only this helper, and the calling
// test goes on.
void WriteBytes(const CString& path, const char* bytes)
{
    FILE* f = _wfopen(path, L"wb");
    ASSERT_NE(nullptr, f);
    std::fputs(bytes, f);
    std::fclose(f);
}

} // namespace

TEST(PathUtilities, OpenPathByKind)
{
    auto rectangle = MakeShape(false, 104, 54);
    rectangle->OpenPath();
    EXPECT_FALSE(rectangle->Outline.m_closed);
    EXPECT_EQ(12, rectangle->Box.m_border);
    EXPECT_EQ(13, rectangle->Outline.GetCount());
    EXPECT_EQ(1, rectangle->Rendered);
    // An open outline keeps its points.
    const int count = rectangle->Outline.GetCount();
    rectangle->OpenPath();
    EXPECT_EQ(count, rectangle->Outline.GetCount());

    auto path = MakePathObject({{{0, 0}, {1000, 0}, {1000, 1000}}}, 44, 44);
    path->OpenPath();
    EXPECT_EQ(1, path->Path.m_strokeOnly);
    EXPECT_EQ(12, path->Box.m_border);
    // 24 is the new border of 12 on both sides, so the work image has to be resized together with
    // the border.
    EXPECT_EQ(path->Box.m_widthInt + 24, path->WorkImage.m_nWidth);
}

TEST(PathUtilities, BreakConvertsFirstThenBreaks)
{
    auto shape = MakeShape(false, 104, 54);
    // The first call on a shape that is not yet a polynome only converts it. The point count is
    // therefore taken after this call, and only the second call at the same node adds a point.
    CRect rect = shape->BreakAtNode(3);
    EXPECT_EQ(OBJ_POLYNOME, shape->Type);
    const int count = shape->Path.GetCount();
    CRect expected = shape->GetOuterRect();
    // The returned rectangle is the outer box grown by 3 pixels on each side. The box is read
    // after the call, so the comparison holds even if the conversion changed it.
    expected.InflateRect(3, 3);
    EXPECT_EQ(expected, rect);
    rect = shape->BreakAtNode(3);
    ASSERT_EQ(count + 1, shape->Path.GetCount());
    // The added point follows node 3 at the same x and has type 6, the type that also begins both
    // runs of the placeholder path further down.
    EXPECT_EQ(6, shape->Path.GetItem(4)->m_type);
    EXPECT_EQ(shape->Path.GetItem(3)->m_x, shape->Path.GetItem(4)->m_x);
}

TEST(PathUtilities, FitToPathLaysThePathOnTheGuide)
{
    auto object = MakePathObject({{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}}, 44, 24);
    // Moved well away from the guide first, so a position within 40 pixels of (100, 100) can only
    // be the result of the fit.
    object->Box.OffsetInt(500, 500);
    // A horizontal straight guide 200 pixels long at (100, 100).
    auto guide = MakePathObject({{{0, 500}, {1000, 500}}}, 224, 34);
    guide->Box.OffsetInt(100, 100);
    object->FitToPath(guide.get(), 1);
    EXPECT_EQ(OBJ_POLYNOME, object->Type);
    EXPECT_GT(object->Path.GetCount(), 0);
    EXPECT_NEAR(100, object->Box.m_left, 40);
    EXPECT_NEAR(100, object->Box.m_top, 40);

    // Only plain paths are fitted.
    auto bitmap = MakeBitmapFrom(L"");
    bitmap->FitToPath(guide.get(), 1);
    EXPECT_EQ(OBJ_BITMAPC, bitmap->Type);
}

TEST(PathUtilities, BitmapPlaceholderIsACrossedBox)
{
    // The pictures are 3 x 2 and 120 x 61. Stroke width and points must come out the same for
    // both, since the path is laid out in units of 1000 and not in pixels.
    for (int size : {3, 120}) {
        CDrawObject o;
        FillPattern(o.Image, size, size / 2 + 1, 4);
        o.InitAsBitmap(CPoint(10, 10));
        // Red beforehand, so the black expected below must have been set by the call.
        o.FillColor = RGB(255, 0, 0);
        o.MakeBitmapPlaceholder();
        EXPECT_TRUE(o.Image.IsEmpty());
        EXPECT_EQ(0, o.BitmapWidth);
        EXPECT_EQ(OBJ_POLYNOME, o.Type);
        EXPECT_EQ(RGB(0, 0, 0), o.FillColor);
        EXPECT_EQ(1, o.Path.m_strokeOnly);
        EXPECT_EQ(2, o.Path.m_strokeWidth);
        EXPECT_EQ(2, o.OpenLineSize);
        EXPECT_EQ(1, o.OutlineWidth);
        ASSERT_EQ(8, o.Path.GetCount());
        // Two runs of points: 0 to 5 and then 6 and 7, each begun by type 6. Point 5 ends the
        // first run at (1000, 1000), the far corner of the box.
        const int types[8] = {6, 2, 2, 2, 2, 2, 6, 2};
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(types[i], o.Path.GetItem(i)->m_type) << i;
        EXPECT_DOUBLE_EQ(1000, o.Path.GetItem(5)->m_x);
        EXPECT_DOUBLE_EQ(1000, o.Path.GetItem(5)->m_y);
    }
}

TEST(PathUtilities, UpdateFromOriginalReadsAndCrops)
{
    TempFolder folder;
    const CString bmp = folder.File(L"source.bmp");
    // Red grows by 10 a column, so a pixel's red value tells which source column it came from.
    ASSERT_TRUE(SaveTestTexture(bmp, 20, 10, [](int x, int) { return RGB(x * 10, 0, 0); }));
    struct Case
    {
        // Left, top, right and bottom in ten-thousandths of the picture. 5000 to 10000 of 20
        // columns leaves 10 of them, and 2000 to 7000 of 10 rows leaves 5. A right edge of 20000
        // is held to 10000, and the corrected crop is stored back in the object.
        int crop[4];
        int width, height;
        int expectedCrop[4];
    } cases[] = {
        {{0, 0, 10000, 10000}, 20, 10, {0, 0, 10000, 10000}},
        {{0, 0, 0, 10000}, 20, 10, {0, 0, 10000, 10000}}, // an empty range: the whole picture
        {{5000, 0, 20000, 10000}, 10, 10, {5000, 0, 10000, 10000}},
        {{0, 2000, 10000, 7000}, 20, 5, {0, 2000, 10000, 7000}},
    };
    for (const Case& c : cases) {
        auto o = MakeBitmapFrom(bmp);
        std::copy(c.crop, c.crop + 4, o->SourceCrop);
        // Cleared so that the 1 checked below must come from this call.
        o->Rendered = 0;
        ASSERT_TRUE(o->UpdateFromOriginal(TRUE));
        EXPECT_EQ(c.width, o->Image.m_nWidth);
        EXPECT_EQ(c.height, o->Image.m_nHeight);
        EXPECT_EQ(c.width, o->BitmapWidth);
        EXPECT_TRUE(std::equal(c.expectedCrop, c.expectedCrop + 4, o->SourceCrop));
        EXPECT_EQ(1, o->Rendered);
        // Byte 3 is the alpha of the first pixel; a bitmap file read without transparency must end
        // up opaque.
        EXPECT_EQ(255, o->Image.GetBits()[3]);
    }
    // The right half starts at red 100.
    auto half = MakeBitmapFrom(bmp);
    // Half of 20 columns is skipped, so the first one left is column 10 with red 10 x 10 = 100.
    // Red is byte 2 because pixels are stored blue first.
    half->SourceCrop[0] = 5000;
    half->UpdateFromOriginal(FALSE);
    EXPECT_EQ(100, half->Image.GetBits()[2]);
}

TEST(PathUtilities, UpdateFromOriginalKeepsAlpha)
{
    TempFolder folder;
    const CString png = folder.File(L"half.png");
    // All colour bytes are 200 and alpha is 128. If the read multiplied colour by alpha, 200 would
    // come back as about 100.
    std::vector<BYTE> rgba(6 * 4 * 4, 200);
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 128;
    HISDEST dest = _is6_OpenFileDestW(png, FALSE);
    ASSERT_NE(nullptr, dest);
    EXPECT_NE(0u, _is6_WritePNG(dest, rgba.data(), 6, 4, 6 * 4, 8, 0, nullptr, 6, 0, nullptr, 0));
    // Closed before the object opens the file, as written bytes may still be waiting in the
    // destination until then.
    _is6_CloseDest(dest);
    auto o = MakeBitmapFrom(png);
    ASSERT_TRUE(o->UpdateFromOriginal(FALSE));
    EXPECT_EQ(6, o->BitmapWidth);
    EXPECT_EQ(128, o->Image.GetBits()[3]);
    EXPECT_EQ(200, o->Image.GetBits()[0]);
}

TEST(PathUtilities, UpdateFromOriginalReadsGifFiles)
{
    TempFolder folder;
    // The extension is in capitals here and in small letters in the failure test; both spellings
    // have to be recognised.
    const CString gif = folder.File(L"source.GIF");
    const BYTE indices[8] = {0, 1, 0, 1, 1, 1, 0, 0};
    // Entry 0 is pure red and entry 1 pure blue; the other entries are zero. The upper row of
    // indices begins with 0 and the lower with 1, so a picture read upside down would show blue at
    // the top left.
    int red[256] = {255, 0}, green[256] = {0, 0}, blue[256] = {0, 255};
    CGIFCodec codec;
    ASSERT_EQ(1, codec.WriteGIF(indices, CStringA(gif).GetString(), 4, 2, 0, -1, red, green, blue));
    auto o = MakeBitmapFrom(gif);
    ASSERT_TRUE(o->UpdateFromOriginal(FALSE));
    EXPECT_EQ(4, o->BitmapWidth);
    EXPECT_EQ(2, o->BitmapHeight);
    // Top-left pixel (stored in the upper row) is red, opaque.
    const BYTE* topLeft = o->Image.GetBits() + 4 * 4;
    EXPECT_EQ(255, topLeft[2]);
    EXPECT_EQ(0, topLeft[0]);
    EXPECT_EQ(255, topLeft[3]);
}

TEST(PathUtilities, UpdateFromOriginalFailures)
{
    TempFolder folder;
    const CString badGif = folder.File(L"bad.gif");
    const CString badJpeg = folder.File(L"bad.jpg");
    WriteBytes(badGif, "not a picture");
    WriteBytes(badJpeg, "not a picture");
    struct Case
    {
        CString file;
        // Null means that no prompt may appear. A file that does not exist fails silently, while
        // one that exists but cannot be decoded is reported exactly once.
        const wchar_t* message;
    } cases[] = {
        {folder.File(L"missing.png"), nullptr},
        {badGif, L"Error loading GIF"},
        {badJpeg, L"Image Load Error"},
    };
    for (const Case& c : cases) {
        // Created anew for each case, so the texts of an earlier failure are not counted again.
        PromptRecorder prompts;
        auto o = MakeBitmapFrom(c.file);
        EXPECT_FALSE(o->UpdateFromOriginal(TRUE));
        EXPECT_EQ(4, o->Image.m_nWidth); // the picture as it was
        if (c.message == nullptr) {
            EXPECT_TRUE(prompts.texts.empty());
        } else {
            ASSERT_EQ(1u, prompts.texts.size());
            EXPECT_EQ(c.message, prompts.texts[0]);
        }
    }
    // Only bitmap objects with a source file.
    auto shape = MakeShape(false, 20, 20);
    shape->SourceFile = badJpeg;
    EXPECT_FALSE(shape->UpdateFromOriginal(TRUE));
}
