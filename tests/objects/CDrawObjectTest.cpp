/*
 * Checks what a drawing object starts with, what its copies take over, and how sizing, hit testing
 * and look swapping change it. The tests build objects directly or through the Make helpers, call
 * an operation and then compare fields or the size of the work picture. Rendered serves as the
 * witness for whether a call drew anything. The default font comes from settings that live outside
 * the objects, so the fixture clears them around each test. Expected coordinates depend on the
 * border of 2 between a box's outer and inner rectangle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <thread>

#include "core/CSettings.h"
#include "objects/CDefaultFontScope.h"
#include "objects/CDrawObject.h"
#include "tests/objects/ObjectRecordBytes.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

// New objects take their font from the user settings, so a height left behind by one test would
// change the defaults seen by the next. Clearing on both sides also protects tests outside this
// fixture.
class DrawObject : public testing::Test
{
protected:
    void SetUp() override { ClearFontSettings(); }
    void TearDown() override { ClearFontSettings(); }
};

// The lower-case range stops at y, so z counts as a wrong character. That leaves 10 + 26 + 25 = 61
// allowed characters.
bool IsKeyCharacter(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'y');
}

TEST_F(DrawObject, NewObjectHasTheDefaults)
{
    // The second object exists only to show that two fresh objects get different keys.
    CDrawObject a;
    CDrawObject b;
    EXPECT_EQ(OBJ_SQUARE, a.Type);
    EXPECT_EQ(0, a.Outline.GetCount());
    // A COLORREF holds red in its lowest byte, so the default fill is pure red and the default
    // back colour on the next line is pure blue.
    EXPECT_EQ(0x0000FFu, a.FillColor);
    EXPECT_EQ(0xFF0000u, a.BackColor);
    EXPECT_EQ(3, a.AntiAlias);
    EXPECT_EQ(255, a.GlobalOpacity);
    // The point (-1, -1) stands for no anchor, which is why HasAnchor is false right after.
    EXPECT_EQ(CPoint(-1, -1), a.Anchor);
    EXPECT_FALSE(a.HasAnchor());
    EXPECT_EQ(1000, a.PathProgress);
    EXPECT_DOUBLE_EQ(200, a.RenderTime);
    EXPECT_EQ(1, a.FastRender);
    EXPECT_FALSE(a.HasPerspective());
    EXPECT_EQ(20, a.Font.lfHeight);
    EXPECT_EQ(400, a.Font.lfWeight);
    // In a LOGFONT the value 32 is FF_SWISS with the default pitch.
    EXPECT_EQ(32, a.Font.lfPitchAndFamily);
    EXPECT_STREQ(L"Arial", a.Font.lfFaceName);
    ASSERT_EQ(12, a.Key.GetLength());
    EXPECT_NE(a.Key, b.Key);
}

// The 300 keys give 3600 characters. Asking for more than 40 different ones out of the 61 possible
// catches a generator stuck in a narrow range, without demanding that each character turns up.
TEST_F(DrawObject, KeysUseDigitsAndLettersUpToY)
{
    std::set<wchar_t> seen;
    for (int i = 0; i < 300; ++i) {
        const CString key = CDrawObject::MakeObjectKey();
        ASSERT_EQ(12, key.GetLength());
        for (int k = 0; k < 12; ++k) {
            // The cast prints the character code in a failure message, which stays readable even
            // for a character that can't be shown.
            EXPECT_TRUE(IsKeyCharacter(key[k])) << static_cast<int>(key[k]);
            seen.insert(key[k]);
        }
    }
    EXPECT_GT(seen.size(), 40u);
}

TEST_F(DrawObject, FontComesFromTheUserSettings)
{
    // The settings have to be written before the object is made, because the constructor reads
    // them and later writes don't reach an existing object.
    CSettings::WriteInt(L"Font", L"Height", 33);
    CSettings::WriteInt(L"Font", L"Weight", 700);
    CSettings::WriteInt(L"Font", L"Italic", 1);
    CSettings::WriteString(L"Font", L"Name", L"DejaVu Sans");
    CDrawObject styled;
    EXPECT_EQ(33, styled.Font.lfHeight);
    EXPECT_EQ(700, styled.Font.lfWeight);
    EXPECT_EQ(1, styled.Font.lfItalic);
    EXPECT_STREQ(L"DejaVu Sans", styled.Font.lfFaceName);

    // A LOGFONT face name has room for 32 characters including the terminating zero. A name of 32
    // letters therefore doesn't fit, and the object falls back to Arial instead of a cut name.
    CSettings::WriteString(L"Font", L"Name", CString(L'x', 32));
    CDrawObject tooLong;
    EXPECT_STREQ(L"Arial", tooLong.Font.lfFaceName);
}

// Objects made inside a scope take the font read when the outermost scope
// began; outside it, the settings as they are.
TEST_F(DrawObject, DefaultFontScopeReadsTheSettingsOnce)
{
    // Height 33 is in place when the outer scope begins and 44 is written after it, so the height
    // of an object tells which reading it was given.
    CSettings::WriteInt(L"Font", L"Height", 33);
    {
        const CDefaultFontScope outer;
        CSettings::WriteInt(L"Font", L"Height", 44);
        // The nested scope begins when the setting is already 44, yet the object below still gets
        // 33. An inner scope must not read the settings again.
        const CDefaultFontScope inner;
        CDrawObject held;
        EXPECT_EQ(33, held.Font.lfHeight);
        // Another thread holds no scope.
        LONG elsewhere = 0;
        // The held font belongs to the thread that opened the scope, so this object reads the
        // current 44. The join comes before the check so that the write to the captured variable
        // is finished.
        std::thread([&elsewhere] { elsewhere = CDrawObject().Font.lfHeight; }).join();
        EXPECT_EQ(44, elsewhere);
    }
    CDrawObject after;
    EXPECT_EQ(44, after.Font.lfHeight);
}

// Compares the stored records of source and copy, which covers the stored fields in one go, then
// looks separately at the key, the owned blobs, the excluded fields and the working fields.
TEST_F(DrawObject, CopyFromCopiesEveryStoredFieldButTheKeyAndButtonState)
{
    auto source = MakeStyledObject(false);
    // Fields the copy leaves alone are at their defaults here, so the whole
    // record must come out the same.
    source->ObjectId = 0;
    source->RotationAngle = 0;
    source->ViewFlag1 = 0;
    source->BitmapPaintOff = 0;
    CDrawObject copy;
    // The key is made in the constructor and noted here, so the check after the copy can tell that
    // CopyFrom left it alone.
    const CString key = copy.Key;
    copy.CopyFrom(*source);
    EXPECT_EQ(StoreObject(*source), StoreObject(copy));
    EXPECT_EQ(key, copy.Key);
    EXPECT_TRUE(copy.WorkImage.IsEmpty());

    // The blobs are the copy's own.
    copy.PackageData[0] = 99;
    copy.LiquifyMap[0].dx = 42;
    EXPECT_EQ(1, source->PackageData[0]);
    EXPECT_EQ(0.0f, source->LiquifyMap[0].dx);

    // Excluded fields keep the target's values; listed working fields follow.
    CDrawObject other;
    // The fresh source used below holds 0 as its ObjectId, so a 5 afterwards can only be the
    // target's own value. The other fields set here work the same way.
    other.ObjectId = 5;
    other.CombineMode = 3;
    other.RotationAngle = 45;
    other.BitmapPaintOff = 1;
    other.ButtonState1 = 1;
    other.RenderScale = 2;
    other.CopyFrom(CDrawObject());
    EXPECT_EQ(5, other.ObjectId);
    EXPECT_EQ(3, other.CombineMode);
    EXPECT_EQ(45, other.RotationAngle);
    EXPECT_EQ(1, other.BitmapPaintOff);
    EXPECT_EQ(1, other.ButtonState1);
    EXPECT_EQ(2, other.RenderScale);

    // These are working fields that CopyFrom does carry over, unlike the group above. A new field
    // has to be put deliberately into one group or the other.
    CDrawObject working;
    working.PendingRectSet = 1;
    working.Rendered = 1;
    working.Reserved3 = 7;
    working.AnchorOrigin = CPoint(3, 4);
    CDrawObject target;
    target.CopyFrom(working);
    EXPECT_EQ(1, target.PendingRectSet);
    EXPECT_EQ(1, target.Rendered);
    EXPECT_EQ(7, target.Reserved3);
    EXPECT_EQ(CPoint(3, 4), target.AnchorOrigin);

    // A source without picture, map or blob leaves the copy without them.
    source->CopyFrom(CDrawObject());
    EXPECT_TRUE(source->Image.IsEmpty());
    // The map pointer and its width are cleared together, as are the blob and its length, so a
    // size never outlives the memory it describes. The source object is reused as the target
    // because it holds a picture, a map and a blob to lose.
    EXPECT_EQ(nullptr, source->LiquifyMap);
    EXPECT_EQ(0, source->LiquifyWidth);
    EXPECT_EQ(nullptr, source->PackageData);
    EXPECT_EQ(0, source->PackageLength);
}

// Style means colours, effects, gradient, lights and anchor. The target is drawn again by the
// call, while its kind, box, picture and text are left as they were.
TEST_F(DrawObject, CopyAttributesCopiesTheStyleOnly)
{
    CDrawObject target;
    // A null source is accepted and ends the call early: nothing is rendered and no work picture
    // is created.
    target.CopyAttributes(nullptr, TRUE);
    EXPECT_EQ(0, target.Rendered);
    EXPECT_TRUE(target.WorkImage.IsEmpty());

    auto source = MakeStyledObject(false);
    auto shape = MakeShape(false, 40, 30);
    shape->CopyAttributes(source.get(), FALSE);
    EXPECT_EQ(source->FillColor, shape->FillColor);
    EXPECT_EQ(EFF_GLOW, shape->DropType);
    EXPECT_TRUE(shape->Gradient.IsEqual(&source->Gradient));
    EXPECT_TRUE(shape->Lights.IsEqual(&source->Lights));
    EXPECT_EQ(CPoint(12, 34), shape->Anchor);
    // Kind, geometry, picture and text stay the target's.
    EXPECT_EQ(OBJ_BEZIER, shape->Type);
    EXPECT_EQ(3, shape->AntiAlias);
    EXPECT_TRUE(shape->Image.IsEmpty());
    EXPECT_TRUE(shape->Text.IsEmpty());
    // The outer width 40 less a border of 2 on each side gives 36, the width the shape was made
    // with.
    EXPECT_EQ(36, shape->Box.m_widthInt);
    EXPECT_EQ(nullptr, shape->LiquifyMap);
    EXPECT_EQ(1, shape->Rendered);

    // The second argument decides whether the liquify map comes along. With FALSE above the
    // pointer stayed null, with TRUE the map arrives with its width.
    shape->CopyAttributes(source.get(), TRUE);
    ASSERT_NE(nullptr, shape->LiquifyMap);
    EXPECT_EQ(source->LiquifyWidth, shape->LiquifyWidth);
}

// Looks are the sub pictures a button shows in its other states. The target's looks keep the
// target's own outline and take only the style from the matching look of the source.
TEST_F(DrawObject, CopyAttributesGivesTheTargetTheSourceLooks)
{
    auto source = MakeStyledObject(true);
    auto target = MakeShape(true, 50, 50);
    target->CopyAttributes(source.get(), FALSE);
    EXPECT_EQ(1, target->ButtonState1);
    EXPECT_EQ(1, target->ButtonState2);
    ASSERT_NE(nullptr, target->SubPicture1);
    ASSERT_NE(nullptr, target->SubPicture2);
    // The target's shape in the look's style.
    EXPECT_EQ(OBJ_BEZIER, target->SubPicture1->Type);
    // The look has the target's size: outer width 50 less 2 on each side.
    EXPECT_EQ(46, target->SubPicture1->Box.m_widthInt);
    EXPECT_EQ(0x111111u, target->SubPicture1->FillColor);
    EXPECT_EQ(0x222222u, target->SubPicture2->FillColor);

    // A single-frame source hands on no looks.
    source->ButtonSingle = 1;
    // A fresh target is needed here, because the first one already holds looks from the earlier
    // call.
    auto plain = MakeShape(true, 50, 50);
    plain->CopyAttributes(source.get(), FALSE);
    EXPECT_EQ(nullptr, plain->SubPicture1);
}

// A text object whose text starts with #SW# is a colour label. Taking over a style rewrites the
// rest of its text to the decimal red, green and blue of the source's fill.
TEST_F(DrawObject, CopyAttributesRewritesASwatchLabel)
{
    CDrawObject source;
    source.FillColor = RGB(64, 128, 255);
    CDrawObject label;
    label.Type = OBJ_POLYNOME;
    label.SubType = OBJ_POLYNOME_TEXT;
    label.Text = L"#SW#old";
    label.CopyAttributes(&source, FALSE);
    EXPECT_EQ(L"#SW#RGB( 64, 128, 255 )", label.Text);

    // The marker counts only at the very start of the text, so this one is left as ordinary text.
    CDrawObject text;
    text.Type = OBJ_POLYNOME;
    text.SubType = OBJ_POLYNOME_TEXT;
    text.Text = L"x#SW#";
    text.CopyAttributes(&source, FALSE);
    EXPECT_EQ(L"x#SW#", text.Text);
}

TEST_F(DrawObject, SmallAccessors)
{
    CDrawObject o;
    const BYTE bytes[] = {9, 8, 7};
    o.SetPackageData(bytes, 3);
    ASSERT_NE(nullptr, o.PackageData);
    EXPECT_EQ(7, o.PackageData[2]);
    EXPECT_TRUE(o.IsPackage());
    // Without bytes the blob is dropped but the given length is still stored, so a length above 0
    // doesn't prove that PackageData can be read.
    o.SetPackageData(nullptr, 5);
    EXPECT_EQ(nullptr, o.PackageData);
    EXPECT_EQ(5, o.PackageLength);
    o.SetPackageData(nullptr, 0);
    EXPECT_FALSE(o.IsPackage());

    // Negative sizes describe a rectangle dragged up and to the left. It is turned round: x = 100
    // - 30 = 70, y = 50 - 20 = 30, with the sizes made positive.
    o.SetPendingRect(100, 50, -30, -20);
    EXPECT_EQ(1, o.PendingRectSet);
    EXPECT_EQ(70, o.PendingRect.x);
    EXPECT_EQ(30, o.PendingRect.y);
    EXPECT_EQ(30, o.PendingRect.width);
    EXPECT_EQ(20, o.PendingRect.height);

    o.Box.SetOuter(10, 20, 50, 40, 2);
    o.Anchor = CPoint(100, 100);
    // The box position has to be saved before the move. TrackAnchor then shifts the anchor by the
    // distance the box has gone since: from (10, 20) to (15, 17) is (5, -3), which takes (100,
    // 100) to (105, 97).
    o.SaveAnchorOrigin();
    EXPECT_EQ(CPoint(10, 20), o.AnchorOrigin);
    o.Box.OffsetInt(5, -3);
    o.TrackAnchor();
    EXPECT_EQ(CPoint(105, 97), o.Anchor);

    o.SetFillColor(0x445566);
    EXPECT_EQ(0x445566u, o.FillColor);
    // Setting the colour doesn't draw; the caller has to render afterwards.
    EXPECT_EQ(0, o.Rendered);
}

TEST_F(DrawObject, ShadowExtent)
{
    CDrawObject o;
    o.Box.SetOuter(100, 100, 50, 40, 2);
    const CRect input(0, 0, 10, 10);
    // With no drop effect chosen the rectangle comes back unchanged, without even the 2 extra
    // pixels.
    EXPECT_EQ(input, o.AddShadowExtent(input));

    struct Case
    {
        // The angle is in degrees, 0 to the right and 90 downward. In the first row the right edge
        // is 150 + 10 + 3 + 2 = 165, the bottom 140 + 10 + 2 = 152, and left and top are the
        // input's 0 less 2. The sun shadow reaches 5 further to the right and downward.
        int dropType, angle, offset, scale;
        CRect expected;
    } cases[] = {
        // Outer box (100, 100)-(150, 140), margin 10, then 2 more.
        {EFF_NORMALDROP, 0, 3, 1, CRect(-2, -2, 165, 152)},
        {EFF_NORMALDROP, 90, 3, 1, CRect(-2, -2, 162, 155)},
        {EFF_SUNSHADOW, 0, 3, 1, CRect(-2, -2, 170, 157)},
        {EFF_GLOW, 180, 4, 2, CRect(-4, -4, 166, 164)},
    };
    for (const Case& c : cases) {
        o.DropType = c.dropType;
        o.DropAngle = c.angle;
        o.DropOffset = c.offset;
        // The scale enlarges margin, offset and extra but not the box. In the last row they are
        // 20, 8 to the left and 4, so the right edge is 150 + 20 - 8 + 4 = 166 and the bottom 140
        // + 20 + 4 = 164.
        o.RenderScale = c.scale;
        EXPECT_EQ(c.expected, o.AddShadowExtent(input)) << c.dropType << "/" << c.angle;
    }
}

TEST_F(DrawObject, NodeHitTestByKind)
{
    auto shape = MakeShape(false, 60, 40);
    shape->Box.OffsetInt(100, 200);
    // The outline's first node is the inner box's top-left corner.
    EXPECT_EQ(0, shape->HitTestNode(CPoint(102, 202)));
    // The middle of the box is far from each corner node, and -1 means that no node was hit.
    EXPECT_EQ(-1, shape->HitTestNode(CPoint(130, 220)));

    // Path coordinates run from 0 to 1000 across the inner box. Node 1 at (1000, 0) therefore lies
    // at x = 2 + 56 = 58 and y = 2.
    auto path = MakePathObject({{{0, 0}, {1000, 0}, {1000, 1000}}}, 60, 40);
    EXPECT_EQ(1, path->HitTestNode(CPoint(58, 2)));
    // The same point on the same path misses once the object is text, whose nodes can't be picked.
    path->SubType = OBJ_POLYNOME_TEXT;
    EXPECT_EQ(-1, path->HitTestNode(CPoint(58, 2)));
}

TEST_F(DrawObject, SizingRendersAtTheNewOuterSize)
{
    // An open path that is only stroked may be sized to nothing, and it still gets a picture large
    // enough to draw in.
    auto open = MakePathObject({{{0, 0}, {1000, 1000}}}, 10, 10);
    open->Path.SetStrokeOnly();
    open->SetSize(0, 0);
    EXPECT_EQ(24, open->WorkImage.m_nWidth);
    EXPECT_EQ(24, open->WorkImage.m_nHeight);
    EXPECT_EQ(1, open->Rendered);

    // A bitmap refuses a size with a zero side and draws nothing, while 1 x 1 is the smallest size
    // accepted.
    CDrawObject bitmap;
    bitmap.Type = OBJ_BITMAPC;
    bitmap.SetSize(0, 5);
    EXPECT_TRUE(bitmap.WorkImage.IsEmpty());
    EXPECT_EQ(0, bitmap.Rendered);
    bitmap.SetSize(1, 1);
    EXPECT_EQ(1, bitmap.WorkImage.m_nWidth);

    auto shape = MakeShape(false, 40, 30);
    shape->Box.OffsetInt(7, 9);
    shape->SetSize(80, 50);
    // Resizing keeps the outer corner at (7, 9), so the inner corner is 2 further in. The inner
    // width is 80 - 4 = 76, while the work picture has the full outer size.
    EXPECT_EQ(9, shape->Box.m_leftInt);
    EXPECT_EQ(11, shape->Box.m_topInt);
    EXPECT_EQ(76, shape->Box.m_widthInt);
    EXPECT_EQ(80, shape->WorkImage.m_nWidth);
    EXPECT_EQ(50, shape->WorkImage.m_nHeight);
}

TEST_F(DrawObject, ShowSubpictureSwapsLooks)
{
    auto button = MakeShape(false, 40, 30);
    button->ButtonState1 = 1;
    // After release the unique_ptr no longer deletes the look; the button holds it as a raw
    // pointer.
    button->SubPicture1 = MakeShape(true, 60, 20).release();
    button->SubPicture1->FillColor = 0x00FF00;

    button->ShowSubpicture(0); // already shown: nothing
    // Rendered still being 0 shows that the call returned before drawing.
    EXPECT_EQ(0, button->Rendered);
    button->ShowSubpicture(2); // no such state
    EXPECT_EQ(0, button->ButtonShown);

    // The button takes on the look's colour and its width of 60 and draws itself. The slot is
    // still filled afterwards, so there is something to swap back to.
    button->ShowSubpicture(1);
    EXPECT_EQ(1, button->ButtonShown);
    EXPECT_EQ(0x00FF00u, button->FillColor);
    EXPECT_EQ(60, button->WorkImage.m_nWidth);
    EXPECT_EQ(1, button->Rendered);
    EXPECT_NE(nullptr, button->SubPicture1);

    // With ButtonSingle set and a third look present, asking for state 0 doesn't swap, so state 1
    // stays shown.
    button->ButtonSingle = 1;
    button->SubPicture3 = MakeShape(false, 10, 10).release();
    button->ShowSubpicture(0);
    EXPECT_EQ(1, button->ButtonShown);
}

} // namespace
