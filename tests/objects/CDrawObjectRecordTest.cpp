/*
 * Stores objects to bytes and loads them back, comparing the bytes with records that BuildRecord
 * assembles field by field from a RecordLayout. Its second argument sets how many of the 17 later
 * blocks follow the basic record, which is how older records are imitated. LoadObject returns -1
 * on success, otherwise the cause of the archive exception, or -2 when memory runs out. The tests
 * move from whole records to older ones, to single converted values and finally to damaged or
 * truncated data that must be refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <set>

#include "core/CAppServices.h"
#include "imaging/CFBFLibrary.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/AfxMessageBox.h"
#include "tests/objects/ObjectRecordBytes.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

class DrawObjectRecord : public testing::Test
{
protected:
    // Font settings outlive a single test, so they are cleared before each one.
    void SetUp() override { ClearFontSettings(); }
};

TEST_F(DrawObjectRecord, DefaultObjectOfEachKindByteForByte)
{
    struct Case
    {
        int type, subType, dropType;
        bool withImage; // lens flares and x-rays store no picture
    } cases[] = {
        {OBJ_SQUARE, 0, 0, false},
        {OBJ_BEZIER, 0, 0, false},
        {OBJ_BITMAPC, 0, 0, false},
        {OBJ_POLYNOME, 0, 0, false},
        {OBJ_POLYNOME, OBJ_POLYNOME_TEXT, 0, false},
        {OBJ_BEZIER, 0, EFF_LENSFLARE, true},
        {OBJ_POLYNOME, 0, EFF_XRAY, true},
    };
    for (const Case& c : cases) {
        CDrawObject object;
        object.Type = c.type;
        object.SubType = c.subType;
        object.DropType = c.dropType;
        // The picture is given only to the two kinds that must not store it. The layout mentions
        // none, so the byte comparison fails if it is written after all.
        if (c.withImage)
            FillPattern(object.Image, 3, 2, 0);
        RecordLayout layout;
        layout.type = c.type;
        layout.subType = c.subType;
        layout.dropType = c.dropType;
        EXPECT_EQ(BuildRecord(layout, 17), StoreObject(object)) << c.type << "/" << c.subType << "/" << c.dropType;

        CDrawObject loaded;
        int trailing = 0;
        std::vector<BYTE> bytes = StoreObject(object);
        // An extra number follows the record. It reads back correctly only if the load consumed
        // exactly the bytes of the record; one byte too many or too few would garble it.
        RecordWriter sentinel;
        sentinel.Bytes(bytes).Int(0x5A5A);
        ASSERT_EQ(-1, LoadObject(loaded, sentinel.data, 1, &trailing));
        EXPECT_EQ(0x5A5A, trailing);
        EXPECT_TRUE(loaded.Image.IsEmpty());
        EXPECT_EQ(c.type, loaded.Type);
    }
}

TEST_F(DrawObjectRecord, StyledObjectRoundTripsEveryStoredField)
{
    for (bool withLooks : {false, true}) {
        auto styled = MakeStyledObject(withLooks);
        const std::vector<BYTE> first = StoreObject(*styled);
        CDrawObject loaded;
        int trailing = 0;
        RecordWriter record;
        record.Bytes(first).Int(77);
        ASSERT_EQ(-1, LoadObject(loaded, record.data, 1, &trailing));
        EXPECT_EQ(77, trailing);
        // Storing the loaded object again covers the stored fields in one comparison, but a field
        // that both directions drop would go unnoticed. The single checks below are there for
        // that.
        EXPECT_EQ(first, StoreObject(loaded)) << withLooks;

        EXPECT_EQ(L"Hello\r\nWorld", loaded.Text);
        EXPECT_STREQ(L"DejaVu Sans", loaded.Font.lfFaceName);
        EXPECT_EQ(238, loaded.Font.lfCharSet);
        EXPECT_EQ(4, loaded.Image.m_nWidth);
        EXPECT_EQ(0, std::memcmp(styled->Image.GetBits(), loaded.Image.GetBits(), 4 * 3 * 4));
        ASSERT_EQ(7, loaded.PackageLength);
        EXPECT_EQ(5, loaded.PackageData[4]);
        EXPECT_EQ(300, loaded.PackageHeader.width);
        EXPECT_TRUE(loaded.Gradient.IsEqual(&styled->Gradient));
        EXPECT_TRUE(loaded.Lights.IsEqual(&styled->Lights));
        ASSERT_NE(nullptr, loaded.LiquifyMap);
        EXPECT_EQ(styled->LiquifyWidth, loaded.LiquifyWidth);
        EXPECT_EQ(-2.5f, loaded.LiquifyMap[3].dy);
        EXPECT_EQ(3, loaded.NPR_Fill_on);
        EXPECT_EQ(1, loaded.NPR_Pen_on);
        EXPECT_EQ(20, loaded.LayerSharpen);
        EXPECT_EQ(3, loaded.LayerDetail);
        EXPECT_DOUBLE_EQ(19.25, loaded.DropWidthExact);
        EXPECT_EQ(9000, loaded.SourceCrop[2]);
        EXPECT_EQ(CPoint(12, 34), loaded.Anchor);
        EXPECT_EQ(styled->Box.m_left, loaded.Box.m_left);
        EXPECT_EQ(styled->Box.m_border, loaded.Box.m_border);
        if (withLooks) {
            ASSERT_NE(nullptr, loaded.SubPicture3);
            EXPECT_EQ(0x333333u, loaded.SubPicture3->FillColor);
            EXPECT_EQ(6, loaded.ButtonExtra);
        }
    }
}

TEST_F(DrawObjectRecord, LoadingConvertsValuesOfTheRecord)
{
    auto styled = MakeStyledObject(false);
    styled->BevelType = 103; // a sub-picture mark
    // This drop type keeps the 4 x 3 picture out of the record. Image is therefore empty after
    // loading, and the width of 4 can only come from the stored size.
    styled->DropType = EFF_LENSFLARE;
    CDrawObject loaded;
    ASSERT_EQ(-1, LoadObject(loaded, StoreObject(*styled)));
    EXPECT_EQ(NOBEVEL, loaded.BevelType);
    EXPECT_TRUE(loaded.Image.IsEmpty());
    // The stored size counts only for an empty picture.
    EXPECT_EQ(4, loaded.BitmapWidth);
}

TEST_F(DrawObjectRecord, OlderRecordsKeepDefaultsForMissingBlocks)
{
    // The layout gets values that differ from a new object's defaults, so each check shows whether
    // a value was read from its block or left alone.
    RecordLayout layout;
    layout.type = OBJ_BEZIER;
    layout.legacyOuter[0] = 10;
    layout.legacyOuter[1] = 20;
    layout.legacyOuter[2] = 100;
    layout.legacyOuter[3] = 50;
    layout.transpType = L"Linear.tmb";
    layout.transpAngle = 90;
    layout.mixingMode = MODE_LIGHTEN;
    layout.globalOpacity = 128;
    const double geometry[6] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
    std::memcpy(layout.transpGeometry, geometry, sizeof(geometry));
    layout.box[0] = 30;
    layout.box[1] = 40;
    layout.box[2] = 130;
    layout.box[3] = 90;
    layout.border = 2;
    layout.npr = 310;
    layout.anchor[0] = 5;
    layout.anchor[1] = 6;
    layout.sharpenDetail = 2050;

    // The counts lie around the points where a checked value first appears, such as 0 and 1 for
    // sharpening, 7 and 8 for the box, 8 and 9 for the drawing styles.
    for (int blocks : {0, 1, 2, 4, 7, 8, 9, 16, 17}) {
        RecordWriter record;
        // Data follows even where blocks are left out. The loader must learn from the record
        // itself which blocks exist, because reading on until the data ends would swallow this
        // number.
        record.Bytes(BuildRecord(layout, blocks)).Int(0x1234);
        CDrawObject loaded;
        int trailing = 0;
        ASSERT_EQ(-1, LoadObject(loaded, record.data, 1, &trailing)) << blocks;
        EXPECT_EQ(0x1234, trailing) << blocks;
        EXPECT_EQ(blocks >= 1 ? 50 : 0, loaded.LayerSharpen) << blocks;
        EXPECT_EQ(blocks >= 1 ? 2 : 0, loaded.LayerDetail) << blocks;
        EXPECT_EQ(blocks >= 2 ? MODE_LIGHTEN : MODE_NORMAL, loaded.MixingMode) << blocks;
        EXPECT_EQ(blocks >= 4 ? 128 : 255, loaded.GlobalOpacity) << blocks;
        if (blocks >= 4) {
            EXPECT_DOUBLE_EQ(0.4, loaded.TranspGeometry[3]);
        } else {
            // Derived from the linear pattern at 90 degrees.
            EXPECT_NEAR(0.5, loaded.TranspGeometry[0], 1e-9);
            // Entries 0 and 1 are the x of start and end, 3 and 4 their y. At 90 degrees both x
            // lie in the middle, and the line runs from the bottom edge at 1 to the top edge at 0.
            EXPECT_NEAR(0.5, loaded.TranspGeometry[1], 1e-9);
            EXPECT_NEAR(1.0, loaded.TranspGeometry[3], 1e-9);
            EXPECT_NEAR(0.0, loaded.TranspGeometry[4], 1e-9);
        }
        if (blocks >= 8) {
            // This block stores edges and not sizes: the width is 130 - 30 = 100.
            EXPECT_EQ(30, loaded.Box.m_leftInt);
            EXPECT_EQ(100, loaded.Box.m_widthInt);
        } else {
            // From the legacy outer box with the outline margin as border.
            EXPECT_EQ(2, loaded.Box.m_border);
            // The legacy box includes the border, so the inner box starts 2 further in, at 10 + 2
            // = 12 and 20 + 2 = 22, and loses 4 in each direction: 100 - 4 = 96 and 50 - 4 = 46.
            EXPECT_EQ(12, loaded.Box.m_leftInt);
            EXPECT_EQ(22, loaded.Box.m_topInt);
            EXPECT_EQ(96, loaded.Box.m_widthInt);
            EXPECT_EQ(46, loaded.Box.m_heightInt);
        }
        EXPECT_EQ(blocks >= 9 ? 3 : 0, loaded.NPR_Fill_on) << blocks;
        EXPECT_EQ(blocks >= 9 ? 1 : 0, loaded.NPR_Pen_on) << blocks;
        EXPECT_EQ(blocks >= 16 ? CPoint(5, 6) : CPoint(-1, -1), loaded.Anchor) << blocks;
    }
}

TEST_F(DrawObjectRecord, LegacyBoxBorderIsTheOutlineMargin)
{
    struct Case
    {
        // The wide margin of 12 needs both the polynome type and the stroke-only flag; a square
        // with the same flag keeps 2, and a bitmap has none. With 12 on both sides, 76 of the 100
        // pixels remain as inner width.
        int type, strokeOnly, border;
    } cases[] = {{OBJ_POLYNOME, 0, 2}, {OBJ_POLYNOME, 1, 12}, {OBJ_BITMAPC, 0, 0}, {OBJ_SQUARE, 1, 2}};
    for (const Case& c : cases) {
        RecordLayout layout;
        layout.type = c.type;
        layout.strokeOnly = c.strokeOnly;
        layout.legacyOuter[2] = 100;
        layout.legacyOuter[3] = 60;
        CDrawObject loaded;
        ASSERT_EQ(-1, LoadObject(loaded, BuildRecord(layout, 0)));
        EXPECT_EQ(c.border, loaded.Box.m_border) << c.type << "/" << c.strokeOnly;
        EXPECT_EQ(100 - 2 * c.border, loaded.Box.m_widthInt);
    }
}

TEST_F(DrawObjectRecord, SplitValuesAndDerivedSwitches)
{
    struct Case
    {
        // One number holds two switches. A single digit applies to fill and pen alike; from 10 on
        // the hundreds are the fill and the tens the pen, so 310 gives 3 and 1, and 10 gives 0 and
        // 1.
        int npr, fill, pen;
    } nprCases[] = {{3, 3, 3}, {310, 3, 1}, {0, 0, 0}, {10, 0, 1}, {9, 9, 9}};
    for (const Case& c : nprCases) {
        RecordLayout layout;
        layout.npr = c.npr;
        CDrawObject loaded;
        ASSERT_EQ(-1, LoadObject(loaded, BuildRecord(layout, 17)));
        EXPECT_EQ(c.fill, loaded.NPR_Fill_on) << c.npr;
        EXPECT_EQ(c.pen, loaded.NPR_Pen_on) << c.npr;
    }

    struct Layer
    {
        // The thousands are the detail and the remainder is the sharpening: 2050 gives 2 and 50.
        // This works only while sharpening stays below 1000, since 1000 already reads as detail 1
        // with no sharpening.
        int stored, sharpen, detail;
    } layerCases[] = {{50, 50, 0}, {999, 999, 0}, {1000, 0, 1}, {2050, 50, 2}, {100100, 100, 100}};
    for (const Layer& c : layerCases) {
        RecordLayout layout;
        layout.sharpenDetail = c.stored;
        CDrawObject loaded;
        ASSERT_EQ(-1, LoadObject(loaded, BuildRecord(layout, 17)));
        EXPECT_EQ(c.sharpen, loaded.LayerSharpen) << c.stored;
        EXPECT_EQ(c.detail, loaded.LayerDetail) << c.stored;
        // And back: detail x 1000 + sharpen.
        CDrawObject stored;
        stored.LayerSharpen = c.sharpen;
        stored.LayerDetail = c.detail;
        CDrawObject again;
        ASSERT_EQ(-1, LoadObject(again, StoreObject(stored)));
        EXPECT_EQ(c.sharpen, again.LayerSharpen);
        EXPECT_EQ(c.detail, again.LayerDetail);
    }

    struct Pen
    {
        // In records of 9 blocks the pen colours -1 and -2 double as the switch values 1 and 2. A
        // full record brings its own switch, so the same -1 leaves UseFColor at 0.
        int penColor, blocks, useFColor;
    } penCases[] = {{-1, 9, 1}, {-2, 9, 2}, {5, 9, 0}, {-1, 17, 0}};
    for (const Pen& c : penCases) {
        RecordLayout layout;
        layout.nprPenColor = c.penColor;
        CDrawObject loaded;
        ASSERT_EQ(-1, LoadObject(loaded, BuildRecord(layout, c.blocks)));
        EXPECT_EQ(c.useFColor, loaded.UseFColor) << c.penColor << "/" << c.blocks;
    }

    // 100 is the last value kept as a bevel. Anything above it marks a sub-picture and is reset to
    // 0 by the load.
    for (int bevel : {101, 104, 100, 23}) {
        RecordLayout layout;
        layout.bevelType = bevel;
        CDrawObject loaded;
        ASSERT_EQ(-1, LoadObject(loaded, BuildRecord(layout, 17)));
        EXPECT_EQ(bevel > 100 ? 0 : bevel, loaded.BevelType);
    }
}

TEST_F(DrawObjectRecord, StoredDropWidthIsHeldToWhatTheProgramSets)
{
    struct Case
    {
        // The width is held to 0 through 20. Not-a-number needs care of its own: it compares false
        // with both limits, so an ordinary clamp would let it pass, yet it has to become 0.
        double stored, loaded;
    } cases[] = {{0, 0}, {6, 6}, {19.25, 19.25}, {20, 20}, {20.5, 20}, {1e300, 20}, {-3, 0}, {std::nan(""), 0}};
    for (const Case& c : cases) {
        CDrawObject stored;
        stored.DropWidthExact = c.stored;
        CDrawObject loaded;
        ASSERT_EQ(-1, LoadObject(loaded, StoreObject(stored))) << c.stored;
        EXPECT_EQ(c.loaded, loaded.DropWidthExact) << c.stored;
    }
}

TEST_F(DrawObjectRecord, SizesThatOnlyDamageMakesAreRefused)
{
    struct Case
    {
        const char* name;
        // The damage must hit the box that is really used: the legacy box with 0 blocks, the edges
        // and the border with all 17.
        std::function<void(RecordLayout&)> damage;
        int blocks;
    } cases[] = {
        {"legacy width", [](RecordLayout& l) { l.legacyOuter[2] = 0x7FFFFFFF; }, 0},
        {"legacy left", [](RecordLayout& l) { l.legacyOuter[0] = -0x7FFFFFFF; }, 0},
        {"box edge", [](RecordLayout& l) { l.box[2] = 1e300; }, 17},
        {"box edge not a number", [](RecordLayout& l) { l.box[1] = std::nan(""); }, 17},
        {"border", [](RecordLayout& l) { l.border = 4095; }, 17},
        {"negative border", [](RecordLayout& l) { l.border = -1; }, 17},
    };
    for (const Case& c : cases) {
        RecordLayout layout;
        layout.legacyOuter[2] = 100;
        layout.legacyOuter[3] = 60;
        layout.box[2] = 100;
        layout.box[3] = 60;
        layout.border = 12;
        // The same layout is loaded undamaged first, so the refusal that follows can only be due
        // to the one changed value.
        CDrawObject sound;
        ASSERT_EQ(-1, LoadObject(sound, BuildRecord(layout, c.blocks))) << c.name;
        c.damage(layout);
        CDrawObject loaded;
        // The cause is badIndex and not endOfFile, because the record is complete and only its
        // numbers are impossible.
        EXPECT_EQ(CArchiveException::badIndex, LoadObject(loaded, BuildRecord(layout, c.blocks))) << c.name;
    }
    // The edge quality is held to what the program sets.
    for (const int stored : {1, 6, 127, -4}) {
        CDrawObject shape;
        shape.AntiAlias = stored;
        CDrawObject loaded;
        ASSERT_EQ(-1, LoadObject(loaded, StoreObject(shape)));
        // Unlike the box, an odd edge quality does not fail the load but is clamped to 0 through
        // 6: 127 becomes 6 and -4 becomes 0.
        EXPECT_EQ(std::clamp(stored, 0, 6), loaded.AntiAlias) << stored;
    }
}

TEST_F(DrawObjectRecord, FaceNamesLongerThan31CharactersAreNotTaken)
{
    // lfFaceName has room for 32 characters including the closing null, so 31 is the longest name
    // that fits.
    const std::wstring name31(31, L'a');
    const std::wstring name32(32, L'b');
    for (const std::wstring& name : {name31, name32}) {
        RecordLayout layout;
        layout.faceName = name;
        CDrawObject loaded;
        // A known name is set beforehand. The name of 32 characters must leave it untouched,
        // neither cut short nor cleared, and the rest of the record must still load.
        wcscpy(loaded.Font.lfFaceName, L"DejaVu Sans");
        ASSERT_EQ(-1, LoadObject(loaded, BuildRecord(layout, 17)));
        EXPECT_EQ(name.size() <= 31 ? name : std::wstring(L"DejaVu Sans"), std::wstring(loaded.Font.lfFaceName));
    }
}

TEST_F(DrawObjectRecord, ButtonLooksWithoutANormalLook)
{
    // Two looks are present and the third is not. The flags tell the loader which nested records
    // follow, so SubPicture3 has to stay null and ButtonExtra, 3 here, must still be read
    // correctly.
    CDrawObject button;
    button.ButtonState1 = 1;
    button.ButtonState2 = 1;
    button.ButtonExtra = 3;
    button.SubPicture1 = new CDrawObject;
    button.SubPicture1->FillColor = 0x010203;
    button.SubPicture2 = new CDrawObject;
    const std::vector<BYTE> bytes = StoreObject(button);
    CDrawObject loaded;
    ASSERT_EQ(-1, LoadObject(loaded, bytes));
    ASSERT_NE(nullptr, loaded.SubPicture1);
    ASSERT_NE(nullptr, loaded.SubPicture2);
    EXPECT_EQ(nullptr, loaded.SubPicture3);
    EXPECT_EQ(0x010203u, loaded.SubPicture1->FillColor);
    EXPECT_EQ(3, loaded.ButtonExtra);

    // A state without its look is stored clear, so the record reads back.
    CDrawObject broken;
    broken.ButtonState1 = 1;
    CDrawObject fixed;
    ASSERT_EQ(-1, LoadObject(fixed, StoreObject(broken)));
    EXPECT_EQ(0, fixed.ButtonState1);
    EXPECT_EQ(nullptr, fixed.SubPicture1);
}

TEST_F(DrawObjectRecord, MissingFrameTextureLoadsWhiteWithTheNameKept)
{
    CFBFLibrary library;
    // Having no library and having one without the wanted frame must lead to the same result.
    for (CFBFLibrary* lib : {static_cast<CFBFLibrary*>(nullptr), &library}) {
        CAppServices::m_pFBFLibrary = lib;
        RecordLayout layout;
        layout.fbfId = 7;
        layout.textureName = L"C:\\nowhere\\anim.fbf";
        CDrawObject loaded;
        ASSERT_EQ(-1, LoadObject(loaded, BuildRecord(layout, 17)));
        EXPECT_EQ(0, loaded.FBF_ID);
        EXPECT_EQ(0xFFFFFFu, loaded.FillColor);
        // The failed lookup does not fail the load. The id 7 is cleared, the fill turns white, and
        // the name moves from sTextureName to MissingTextureName, so it is not lost.
        EXPECT_EQ(1, loaded.TextureMissing);
        EXPECT_EQ(L"C:\\nowhere\\anim.fbf", loaded.MissingTextureName);
        EXPECT_TRUE(loaded.sTextureName.IsEmpty());
    }
    // The pointer is shared by the whole program and would otherwise still refer to the local
    // library after this test has ended.
    CAppServices::m_pFBFLibrary = nullptr;
}

TEST_F(DrawObjectRecord, LoadingRendersUnlessAskedNot)
{
    auto shape = MakeShape(false, 40, 30);
    shape->Box.OffsetInt(5, 7);
    const std::vector<BYTE> bytes = StoreObject(*shape);
    for (int skip : {0, 1}) {
        CDrawObject loaded;
        ASSERT_EQ(-1, LoadObject(loaded, bytes, skip));
        EXPECT_EQ(skip ? 0 : 1, loaded.Rendered);
        if (!skip) {
            // The work image takes the outer size, whatever the position: the shift by (5, 7) does
            // not show in it.
            EXPECT_EQ(40, loaded.WorkImage.m_nWidth);
            EXPECT_EQ(30, loaded.WorkImage.m_nHeight);
        }
    }
}

TEST_F(DrawObjectRecord, ShortRecordsFailWithEndOfFile)
{
    const std::vector<BYTE> bytes = StoreObject(*MakeStyledObject(false));
    // A picture cut short is reported by the bitmap reader itself before the
    // record's next read fails.
    std::set<CString> prompts;
    AfxMessageBoxHook previous = AfxSetMessageBoxHook([&prompts](const CString& text, UINT) {
        prompts.insert(text);
        return IDOK;
    });
    // Every cut in the settings; the liquify map's bytes are sampled.
    for (size_t length = 0; length < bytes.size(); length += (length < 1500 || length + 800 > bytes.size()) ? 1 : 997) {
        CDrawObject loaded;
        std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(CArchiveException::endOfFile, LoadObject(loaded, cut)) << length;
    }
    // The hook refers to the local set and must be replaced before that set goes away.
    AfxSetMessageBoxHook(previous);
    for (const CString& text : prompts)
        EXPECT_EQ(L"Bitmap:: Data Read Error!", text);
}

TEST_F(DrawObjectRecord, ImpossibleValuesFailTheLoad)
{
    // Two ways to fail are told apart. A number that can never be right, such as a negative count
    // or a map of 100000 x 100000, is refused as badIndex. A possible number with too few bytes
    // behind it, such as a map of 1000 x 1000, gets as far as reading and ends with endOfFile.
    struct Case
    {
        const char* what;
        void (*damage)(RecordLayout&);
        int cause;
    } cases[] = {
        {"negative package length", [](RecordLayout& s) { s.packageLength = -5; }, CArchiveException::badIndex},
        {"package longer than the data", [](RecordLayout& s) { s.packageLength = 0x7FFFFFF0; },
         CArchiveException::endOfFile},
        {"negative light count", [](RecordLayout& s) { s.lightCount = -2; }, CArchiveException::badIndex},
        {"negative gradient count", [](RecordLayout& s) { s.gradientCount = -1; }, CArchiveException::badIndex},
        {"negative liquify size",
         [](RecordLayout& s) {
             s.liquifySize[0] = -1;
             s.liquifySize[1] = 5;
         },
         CArchiveException::badIndex},
        {"absurd liquify size",
         [](RecordLayout& s) {
             s.liquifySize[0] = 100000;
             s.liquifySize[1] = 100000;
         },
         CArchiveException::badIndex},
        {"liquify map without data",
         [](RecordLayout& s) {
             s.liquifySize[0] = 1000;
             s.liquifySize[1] = 1000;
         },
         CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        RecordLayout layout;
        c.damage(layout);
        CDrawObject loaded;
        EXPECT_EQ(c.cause, LoadObject(loaded, BuildRecord(layout, 17))) << c.what;
    }
}

TEST_F(DrawObjectRecord, BoxTooLargeForAPictureFailsWithAMemoryError)
{
    RecordLayout layout;
    layout.type = OBJ_BEZIER;
    // Edges of a million pass the check of the box, since the result is not badIndex. The load
    // fails only when it renders, which the last argument 0 asks for: at 4 bytes a pixel the
    // picture would need about 4 x 10^12 bytes.
    layout.box[2] = 1e6;
    layout.box[3] = 1e6;
    layout.border = 2;
    CDrawObject loaded;
    EXPECT_EQ(-2, LoadObject(loaded, BuildRecord(layout, 17), 0));
}

TEST_F(DrawObjectRecord, LooksNestedBeyondAnyWriterFailTheLoad)
{
    // Looks are complete objects that can hold looks themselves, so loading them recurses. Three
    // levels load normally while twenty are refused, which keeps a record from driving the
    // recursion to any depth.
    for (int depth : {3, 20}) {
        CDrawObject top;
        CDrawObject* level = &top;
        for (int i = 0; i < depth; ++i) {
            level->ButtonState1 = 1;
            level->SubPicture1 = new CDrawObject;
            // Steps down into the new object, so the result is a chain in which each object holds
            // the next and not one object with many looks.
            level = level->SubPicture1;
        }
        CDrawObject loaded;
        EXPECT_EQ(depth == 3 ? -1 : CArchiveException::badIndex, LoadObject(loaded, StoreObject(top))) << depth;
    }
}

} // namespace
