/*
 * Runs the bitmap commands on small pictures with known pixels and checks bytes, object list,
 * selection, prompts and undo count. A command goes to the view as WM_COMMAND, the view host
 * passes it on, and the handler works on the active object or on the selection list. Effect
 * dialogs and message boxes are replaced by fakes that give a set answer and record what was
 * asked. Objects added after the first snapshot already differ from it, so a checkpoint counts as
 * a step even where no pixel changes; a count that stays at 1 means that no checkpoint was taken.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "commands/CBitmapCommands.h"
#include "commands/CCanvasCommands.h"
#include "commands/COilPaintFilter.h"
#include "resources/Resource.h"
#include "tests/objects/BitmapTestSupport.h"
#include "tests/objects/InstalledTextureBank.h"
#include "tests/commands/CanvasCommandRouting.h"
#include "tests/commands/FakeBitmapEffectsHost.h"
#include "tests/view/ViewTestSupport.h"

namespace {

using Pixels = std::vector<BYTE>;

// A 200 x 150 still picture whose present state is the one snapshot of its
// undo list; the view's commands reach the bitmap commands through the view
// host, as the program's host hands them on.
class BitmapCommandsTest : public CanvasFixture<>
{
protected:
    CanvasCommandRouting routing;

    BitmapCommandsTest() : CanvasFixture(200, 150) { RouteCanvasCommands(document); }
    void SetUp() override
    {
        ASSERT_TRUE(Show(200, 150));
        document.SaveUndoState(kUndoObjects);
    }

    // Appended on top of the drawing.
    CDrawObject* AddBitmap(CPoint at, int w, int h, std::function<COLORREF(int, int)> pixel,
                           std::function<BYTE(int, int)> alpha = nullptr)
    {
        // release() gives the object up to document.Objects, a list of plain pointers, so the test
        // must not delete it. Without an alpha function the pixels are opaque.
        CDrawObject* object = MakeBitmapObject(at.x, at.y, w, h, std::move(pixel), std::move(alpha)).release();
        document.Objects.AddTail(object);
        return object;
    }
    CDrawObject* AddFlat(CPoint at, int w, int h, COLORREF colour)
    {
        return AddBitmap(at, w, h, [colour](int, int) { return colour; });
    }
    CDrawObject* AddRectangle(const CRect& rect)
    {
        // Hides the fixture's helper of the same name. The object is taken out and appended again,
        // so the order of the calls is the stacking order, lowest first, wherever the base had put
        // it.
        CDrawObject* object = CanvasFixture::AddRectangle(rect);
        document.Objects.RemoveAt(document.Objects.Find(object));
        document.Objects.AddTail(object);
        return object;
    }
    void Command(UINT id) { view.SendMessage(WM_COMMAND, id, 0); }
    void Activate(CDrawObject* object) { view.SetSelection(object); }
    // Leaves no active object and keeps the argument order, which lets a test pick the upper
    // object first and show that the document order decides.
    void Pick(std::initializer_list<CDrawObject*> objects)
    {
        view.SetSelection(nullptr);
        for (CDrawObject* object : objects)
            view.m_multiSelection.AddTail(object);
    }
    int Snapshots() const { return static_cast<int>(document.UndoList.GetCount()); }
    static Pixels Bytes(const CDrawObject* object)
    {
        const BYTE* bits = object->Image.GetBits();
        return Pixels(bits, bits + static_cast<size_t>(object->Image.m_nWidth) * object->Image.m_nHeight * 4);
    }
    // B, G, R, A at (x, y), y from the top.
    static Pixels At(const CDrawObject* object, int x, int y)
    {
        // The channel order is the reverse of RGB(): RGB(200, 0, 0) has its 200 at index 2. Alpha
        // is at index 3.
        const BYTE* p = PixelAt(object->Image, x, y);
        return Pixels(p, p + 4);
    }
    // A ramp of 16 columns: red 40..200, green 0, blue 0..255.
    static COLORREF Ramp(int x, int) { return RGB(40 + x * 160 / 15, 0, x * 17); }
    static COLORREF Checker(int x, int y) { return (x + y) % 2 != 0 ? RGB(250, 240, 230) : RGB(10, 20, 30); }
};

// Shared by two tests, one without a selection and one on a one-pixel bitmap. A command added here
// is run by both, so it has to return quietly on an empty drawing and keep a transparent one-pixel
// object in the document.
const UINT kBitmapCommands[] = {
    ID_BITMAP_ENHANCE_PHOTO,
    ID_BITMAP_AUTO_LEVEL,
    ID_BITMAP_DESATURATE,
    ID_BITMAP_INVERT_COLORS,
    ID_BITMAP_INVERT_ALPHA,
    ID_BITMAP_BRIGHTNESS,
    ID_BITMAP_HUE_SATURATION,
    ID_BITMAP_LEVELS,
    ID_BITMAP_GAUSSIAN_BLUR,
    ID_BITMAP_GAUSSIAN_SHARPEN,
    ID_BITMAP_TWEAK,
    ID_BITMAP_POP_ART,
    ID_BITMAP_OIL_PAINTING,
    ID_BITMAP_SOFT_BLUR,
    ID_BITMAP_SIMPLE_SHARPEN,
    ID_BITMAP_SHARPEN_MORE,
    ID_BITMAP_FROM_INTENSITY,
    ID_BITMAP_WHITE_TRANSPARENCY,
    ID_OBJECT_TRANSPARENCY_FROM_FACE,
    ID_BITMAP_MASK_FROM_TOP,
    ID_BITMAP_MASK_FROM_TOP_INVERTED,
    ID_BITMAP_MASK_FROM_OBJECT,
    ID_BITMAP_MASK_FROM_INVERTED,
    ID_BITMAP_CROP_TO_OBJECT,
    ID_BITMAP_APPLY_CHANGES,
    ID_OBJECT_TRACE,
    ID_BITMAP_RESET_TRANSFORM,
    ID_BITMAP_UPDATE_FROM_ORIGINAL,
    ID_OBJECT_CROP_PERMANENT,
    ID_BITMAP_TRACE_SHAPE,
    ID_BITMAP_MAKE_TEXTURE,
    ID_BITMAP_SHADOW_FROM_OBJECTS,
    ID_BITMAP_FROM_OBJECTS,
};

} // namespace

TEST_F(BitmapCommandsTest, EveryCommandHasAHandlerAndIsNoLongerPending)
{
    for (UINT id : kBitmapCommands) {
        EXPECT_FALSE(CZelkoraView::IsCommandPending(id)) << id;
        // Without an active object or a selection each returns at once.
        EXPECT_TRUE(CCanvasCommands::Run(view, id)) << id;
    }
    // A handler may not take its checkpoint before it has found an object to work on.
    EXPECT_EQ(1, Snapshots());
    EXPECT_TRUE(document.Objects.IsEmpty());
}

TEST_F(BitmapCommandsTest, AutoLevelAndEnhanceStretchEachChannelByItself)
{
    for (UINT id : {ID_BITMAP_AUTO_LEVEL, ID_BITMAP_ENHANCE_PHOTO}) {
        // Red runs from 40 to 200 and has to be spread to 0..255. Green is 0 throughout, so the
        // stretch also meets a channel without any range.
        CDrawObject* object = AddBitmap(CPoint(10, 10), 16, 1, Ramp);
        Activate(object);
        const int before = Snapshots();
        Command(id);
        EXPECT_EQ(0, At(object, 0, 0)[2]) << id;
        EXPECT_EQ(255, At(object, 15, 0)[2]) << id;
        // Blue has to stay as it is while red is stretched, which a single range shared by the
        // channels could not give. Enhance is held to the two ends of red alone.
        if (id == ID_BITMAP_AUTO_LEVEL) {
            for (int x = 0; x < 16; ++x)
                EXPECT_EQ(x * 17, At(object, x, 0)[0]) << x; // blue spanned 0..255 already
        }
        EXPECT_EQ(before + 1, Snapshots()) << id;
        EXPECT_EQ(object, view.m_activeObject);
    }
}

TEST_F(BitmapCommandsTest, DesaturateAndInvertColorsKeepAlphaAndCheckpoint)
{
    struct Case
    {
        UINT id;
        COLORREF colour;
        Pixels expected; // B, G, R, A
    };
    // The grey is weighted: full red gives 76 and full blue 28, where a plain mean would give 85
    // for both. Inverting takes each colour from 255, so RGB(30, 20, 10) becomes 245, 235, 225 in
    // B, G, R order.
    const Case cases[] = {
        {ID_BITMAP_DESATURATE, RGB(255, 0, 0), {76, 76, 76, 90}},
        {ID_BITMAP_DESATURATE, RGB(0, 0, 255), {28, 28, 28, 90}},
        {ID_BITMAP_INVERT_COLORS, RGB(30, 20, 10), {245, 235, 225, 90}},
    };
    for (const Case& c : cases) {
        CDrawObject* object = AddBitmap(
            CPoint(0, 0), 2, 2, [&](int, int) { return c.colour; }, [](int, int) { return BYTE{90}; });
        Activate(object);
        const int before = Snapshots();
        Command(c.id);
        EXPECT_EQ(c.expected, At(object, 1, 1)) << c.id;
        EXPECT_EQ(before + 1, Snapshots()) << c.id;
    }
}

TEST_F(BitmapCommandsTest, PixelCommandsWithoutADialogAreOneStepEach)
{
    const struct
    {
        UINT id;
        bool changes;
    } cases[] = {{ID_BITMAP_SOFT_BLUR, true},
                 {ID_BITMAP_SIMPLE_SHARPEN, true},
                 {ID_BITMAP_SHARPEN_MORE, true},
                 {ID_BITMAP_INVERT_ALPHA, true},
                 {ID_BITMAP_WHITE_TRANSPARENCY, true},
                 // Without a live dialog host nothing is asked and nothing changes.
                 {ID_BITMAP_BRIGHTNESS, false},
                 {ID_BITMAP_GAUSSIAN_BLUR, false}};
    for (const auto& c : cases) {
        // A picture of white and dark pixels alone in a saved drawing.
        view.SetSelection(nullptr);
        // Undo in the previous round may have replaced the object, so the drawing is emptied
        // through the document's list and not through a kept pointer. The selection is dropped
        // first so that the view does not hold an object being removed.
        while (!document.Objects.IsEmpty())
            view.RemoveObject(document.Objects.GetTail());
        // The white pixels give White Transparency something to change, the hard contrast does so
        // for the blur and the sharpeners, and the opaque alpha for Invert Alpha.
        CDrawObject* object = AddBitmap(
            CPoint(20, 20), 8, 8, [](int x, int y) { return (x + y) % 2 != 0 ? RGB(255, 255, 255) : RGB(10, 20, 30); });
        // The history has to begin with the bitmap in place. Otherwise Undo would go back to a
        // drawing without it instead of to its old pixels.
        document.StartUndoHistory();
        document.SetModifiedFlag(FALSE);
        Activate(object);
        const Pixels before = Bytes(object);
        Command(c.id);
        EXPECT_EQ(c.changes, before != Bytes(object)) << c.id;
        EXPECT_EQ(c.changes ? 2 : 1, Snapshots()) << c.id;
        EXPECT_EQ(c.changes, document.IsModified() != FALSE) << c.id;
        // The step takes the picture back as it was.
        if (c.changes) {
            // Undo puts new objects into the list, so the old pointer is not used after it and the
            // pixels are read from the tail.
            document.Undo();
            ASSERT_EQ(1, document.Objects.GetCount()) << c.id;
            EXPECT_EQ(before, Bytes(document.Objects.GetTail())) << c.id;
        }
    }
}

TEST_F(BitmapCommandsTest, LiveDialogsRestoreThePixelsUnlessOk)
{
    using Kind = CBitmapEffectsHost::BitmapDialog;
    struct Case
    {
        UINT id;
        Kind kind;
    };
    const Case cases[] = {{ID_BITMAP_BRIGHTNESS, Kind::BrightnessContrast},
                          {ID_BITMAP_HUE_SATURATION, Kind::HueSaturation},
                          {ID_BITMAP_LEVELS, Kind::Levels},
                          {ID_BITMAP_GAUSSIAN_BLUR, Kind::GaussianBlur},
                          {ID_BITMAP_GAUSSIAN_SHARPEN, Kind::GaussianSharpen}};
    // Not passed to anything: its presence is what makes the commands call it, so it has to
    // outlive the loop.
    FakeBitmapEffectsHost effects;
    CDrawObject* object = AddBitmap(CPoint(20, 20), 8, 8, Checker);
    Activate(object);
    // Done comes last for each dialog because it leaves the pixels changed. The next dialog starts
    // from that picture, which is why the original is read anew in each round.
    for (const Case& c : cases)
        for (HostAnswer answer : {HostAnswer::Cancelled, HostAnswer::NotAvailable, HostAnswer::Done}) {
            const bool ok = answer == HostAnswer::Done;
            const Pixels original = Bytes(object);
            // This starting value equals the kind of the first case, so there it is
            // copyWasOriginal that shows the callback ran.
            Kind seen = Kind::BrightnessContrast;
            bool copyWasOriginal = false;
            // Captures this round's locals by reference, so it has to be set again before each
            // Command. It gets the live pixels and a separate copy, and writes to the pixels
            // alone.
            effects.OnRunBitmapDialog = [&](Kind kind, BYTE* pixels, BYTE* copy, int width, int height, CView* v) {
                seen = kind;
                copyWasOriginal = v == &view && Pixels(copy, copy + width * height * 4) == original;
                // XOR with a value other than 0 changes a byte whatever it held, so pixels that
                // were not put back cannot match the original by chance.
                for (int i = 0; i < width * height * 4; ++i)
                    pixels[i] = static_cast<BYTE>(pixels[i] ^ 0x5A);
                return answer;
            };
            const int steps = Snapshots();
            Command(c.id);
            EXPECT_EQ(c.kind, seen) << c.id;
            EXPECT_TRUE(copyWasOriginal) << c.id;
            if (ok)
                EXPECT_EQ(original[0] ^ 0x5A, Bytes(object)[0]) << c.id;
            else
                EXPECT_EQ(original, Bytes(object)) << c.id;
            // OK is one step; whatever else ends the dialog is none.
            EXPECT_EQ(steps + (ok ? 1 : 0), Snapshots()) << c.id;
            EXPECT_EQ(object, view.m_activeObject);
        }
}

TEST_F(BitmapCommandsTest, PopArtHandsTheSeedOverAndCheckpoints)
{
    FakeBitmapEffectsHost effects;
    unsigned seed = 0;
    // Answers true for a 4 x 3 picture alone, so swapped sides would come back as a failure. The
    // fake leaves the pixels as they are; the step counted below comes from the command's
    // checkpoint.
    effects.OnSegmentColors = [&](BYTE*, int width, int height, unsigned s) {
        seed = s;
        return width == 4 && height == 3;
    };
    Activate(AddBitmap(CPoint(0, 0), 4, 3, Checker));
    Command(ID_BITMAP_POP_ART);
    EXPECT_EQ(2342643u, seed);
    EXPECT_EQ(2, Snapshots());
}

TEST(OilPaintFilterTest, MostFrequentValueInAClippedWindow)
{
    // 1 x 1 stays as it was.
    Pixels one = {11, 22, 33, 44};
    COilPaintFilter::Apply(one.data(), 1, 1);
    EXPECT_EQ(Pixels({11, 22, 33, 44}), one);

    // Ten pixels in a row: four of 10 then six of 200. At x = 0 the window
    // holds four 10s and one 200 (clipped, no padding with zeros); at x = 9
    // five 200s; at x = 4 four 10s and five 200s.
    Pixels row;
    // The counts above mean a window that reaches four pixels to each side: at x = 0 it covers x =
    // 0 to 4. Alpha is set to the pixel's x, so an alpha that was filtered along with the colours
    // would show.
    for (int x = 0; x < 10; ++x) {
        const BYTE v = x < 4 ? 10 : 200;
        row.insert(row.end(), {v, v, v, static_cast<BYTE>(x)});
    }
    COilPaintFilter::Apply(row.data(), 10, 1);
    EXPECT_EQ(10, row[0]);
    EXPECT_EQ(200, row[4 * 4 + 1]);
    EXPECT_EQ(200, row[9 * 4 + 2]);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(x, row[x * 4 + 3]); // alpha kept

    // A tie goes to the lower value, per channel.
    Pixels tie = {50, 1, 90, 255, 30, 2, 80, 255};
    // Both pixels see each channel's two values once. The winners 30, 1 and 80 come from different
    // pixels, so the result is a colour that neither pixel had.
    COilPaintFilter::Apply(tie.data(), 2, 1);
    EXPECT_EQ(Pixels({30, 1, 80, 255, 30, 1, 80, 255}), tie);

    // Long thin and square pictures are walked without reading outside.
    for (const auto& [w, h] : {std::pair{1, 1000}, std::pair{1000, 1}, std::pair{16, 16}}) {
        // A single value throughout has to come out unchanged. Zeros counted beyond the edges
        // would outnumber it in the pictures that are one pixel wide or high.
        Pixels flat(static_cast<size_t>(w) * h * 4, 77);
        COilPaintFilter::Apply(flat.data(), w, h);
        EXPECT_EQ(Pixels(flat.size(), 77), flat) << w << " x " << h;
    }
}

TEST_F(BitmapCommandsTest, OilPaintingOnAOnePixelBitmapCheckpoints)
{
    CDrawObject* object = AddFlat(CPoint(5, 5), 1, 1, RGB(1, 2, 3));
    Activate(object);
    Command(ID_BITMAP_OIL_PAINTING);
    EXPECT_EQ(Pixels({3, 2, 1, 255}), At(object, 0, 0));
    EXPECT_EQ(2, Snapshots());
}

TEST_F(BitmapCommandsTest, PairIsOrderedByTheDocumentNotTheSelection)
{
    CDrawObject* lower = AddFlat(CPoint(10, 10), 40, 40, RGB(200, 0, 0));
    CDrawObject* upper = AddFlat(CPoint(10, 10), 20, 40, RGB(0, 0, 200));
    Pick({upper, lower});
    const CBitmapCommands::Pair pair = CBitmapCommands::FindPair(view);
    EXPECT_EQ(lower, pair.bottom);
    EXPECT_EQ(upper, pair.top);
}

TEST_F(BitmapCommandsTest, MaskFromObjectMasksTheLowerBitmapAndDeletesTheOther)
{
    CDrawObject* lower = AddFlat(CPoint(10, 10), 40, 40, RGB(200, 0, 0));
    CDrawObject* upper = AddFlat(CPoint(10, 10), 20, 40, RGB(0, 0, 200));
    // The upper object's own transparency must not weaken the mask: covered pixels are expected at
    // 255 all the same.
    upper->TransparencyValue = 50;
    Pick({upper, lower});
    Command(ID_BITMAP_MASK_FROM_OBJECT);
    ASSERT_EQ(1, document.Objects.GetCount());
    EXPECT_EQ(lower, document.Objects.GetHead());
    EXPECT_EQ(lower, view.m_activeObject);
    EXPECT_TRUE(view.m_multiSelection.IsEmpty());
    EXPECT_EQ(2, Snapshots());
    // Kept where the top object lay, cleared beyond it.
    EXPECT_EQ(255, At(lower, 5, 20)[3]);
    // Both objects start at (10, 10), and the upper one covers columns 0 to 19 of the lower one's
    // 40. Columns 5 and 35 lie well away from that edge, so a soft border would not disturb the
    // check.
    EXPECT_EQ(0, At(lower, 35, 20)[3]);
}

TEST_F(BitmapCommandsTest, TwoObjectCommandsNeedABitmapAtTheBottom)
{
    const struct
    {
        UINT id;
        const wchar_t* message;
    } cases[] = {
        {ID_BITMAP_MASK_FROM_TOP, L"The bottom object must be the Bitmap object"},
        {ID_BITMAP_MASK_FROM_INVERTED, L"The bottom object must be the Bitmap object"},
        {ID_BITMAP_CROP_TO_OBJECT, L"The bottom object must be the Bitmap object you want to crop"},
    };
    // Added first, the rectangle is the bottom object. Each command then finds the wrong kind of
    // object there and has to refuse with its own text before it deletes or checkpoints anything.
    CDrawObject* shape = AddRectangle(CRect(10, 10, 60, 60));
    CDrawObject* bitmap = AddFlat(CPoint(20, 20), 10, 10, RGB(0, 0, 200));
    for (const auto& c : cases) {
        ScopedUserPrompt answer;
        Pick({bitmap, shape});
        Command(c.id);
        ASSERT_EQ(1u, answer.prompt.texts.size()) << c.id;
        EXPECT_EQ(CString(c.message), answer.prompt.texts[0]);
        EXPECT_EQ(2, document.Objects.GetCount());
        EXPECT_EQ(1, Snapshots());
    }
}

TEST_F(BitmapCommandsTest, FromTopObjectWithOneObjectStillCheckpointsAndSelects)
{
    CDrawObject* bitmap = AddFlat(CPoint(20, 20), 10, 10, RGB(0, 0, 200));
    const Pixels before = Bytes(bitmap);
    // There is no second object to mask with, so the pixels stay. The command still goes on to its
    // checkpoint, which records the bitmap added since the first snapshot, and makes the bitmap
    // active.
    Pick({bitmap});
    Command(ID_BITMAP_MASK_FROM_TOP);
    EXPECT_EQ(before, Bytes(bitmap));
    EXPECT_EQ(2, Snapshots());
    EXPECT_EQ(bitmap, view.m_activeObject);
}

TEST_F(BitmapCommandsTest, MakeTextureTwiceNamesTheSecondWithANumber)
{
    InstalledTextureBank bank;
    ScopedUserPrompt answer;
    Activate(AddFlat(CPoint(0, 0), 3, 2, RGB(1, 2, 3)));
    // Cleared so that the 1 expected below has to come from the command.
    document.EmbedTextures = 0;
    Command(ID_BITMAP_MAKE_TEXTURE);
    Command(ID_BITMAP_MAKE_TEXTURE);
    ASSERT_EQ(2u, answer.prompt.texts.size());
    EXPECT_EQ(CString(L"A new Project Specific texture 'Project-Texture'\nwas added.\nThis is a temporary texture - it "
                      L"exist only in this project."),
              answer.prompt.texts[0]);
    EXPECT_NE(-1, answer.prompt.texts[1].Find(L"'Project-Texture 1'"));
    EXPECT_EQ(2, bank.Bank().GetCount());
    EXPECT_EQ(1, document.EmbedTextures);
    EXPECT_TRUE(bank.Bank().HasKey(L"Project-Texture 1"));
}

TEST_F(BitmapCommandsTest, ShadowIsABlurredBlackBitmapJustBelowTheLowestObject)
{
    CDrawObject* low = AddRectangle(CRect(40, 40, 80, 70));
    CDrawObject* high = AddRectangle(CRect(60, 50, 100, 90));
    Pick({high, low});
    Command(ID_BITMAP_SHADOW_FROM_OBJECTS);
    ASSERT_EQ(3, document.Objects.GetCount());
    CDrawObject* shadow = view.m_activeObject;
    ASSERT_NE(nullptr, shadow);
    EXPECT_TRUE(shadow->IsBitmap());
    EXPECT_EQ(CString(L"Shadow"), shadow->KindName);
    POSITION pos = document.Objects.Find(shadow);
    // GetNext moves pos on to the object in front of the shadow, since the list runs from back to
    // front.
    document.Objects.GetNext(pos);
    EXPECT_EQ(low, document.Objects.GetAt(pos));
    EXPECT_TRUE(view.m_multiSelection.IsEmpty());
    EXPECT_GE(Snapshots(), 2);
    // Black everywhere; opaque inside the objects, soft at the margin.
    const int w = shadow->Image.m_nWidth;
    const int h = shadow->Image.m_nHeight;
    // The rectangles span (40, 40)-(100, 90) and both cover its middle, (70, 65), so the centre of
    // the picture is dark while its corner lies in the blurred margin. Bounds are checked instead
    // of exact values because the blur spreads the alpha.
    const Pixels middle = At(shadow, w / 2, h / 2);
    EXPECT_EQ(0, middle[0] + middle[1] + middle[2]);
    EXPECT_GT(middle[3], 200);
    EXPECT_LT(At(shadow, 0, 0)[3], 20);
}

TEST_F(BitmapCommandsTest, EveryCommandOnAOnePixelTransparentBitmapEndsWithoutHarm)
{
    ScopedUserPrompt answer(IDNO);
    for (UINT id : kBitmapCommands) {
        CDrawObject* object = AddBitmap(CPoint(30, 30), 1, 1, Checker, [](int, int) { return BYTE{0}; });
        Activate(object);
        // Both active and in the selection list, the object is found by commands that work on one
        // object and by those that work on the selection. Objects of earlier rounds are not
        // cleared away.
        view.m_multiSelection.AddTail(object);
        Command(id);
        EXPECT_NE(nullptr, document.Objects.Find(object)) << id;
    }
}

TEST_F(BitmapCommandsTest, ApplyBitmapChangesAsksFirstAndNoChangesNothing)
{
    CDrawObject* object = AddBitmap(CPoint(10, 10), 8, 8, Checker);
    Activate(object);
    // The menu offers it only for a resized bitmap; the command itself asks first in any case.
    {
        ScopedUserPrompt answer(IDNO);
        CCanvasCommands::Run(view, ID_BITMAP_APPLY_CHANGES);
        ASSERT_EQ(1u, answer.prompt.texts.size());
        EXPECT_EQ(0, answer.prompt.texts[0].Find(L"This command will apply the Size and Rotation changes"));
        // The low four bits of a message box type hold the buttons; the icon and default button
        // bits lie above them.
        EXPECT_EQ(UINT(MB_YESNO), answer.prompt.types[0] & 0xF);
        EXPECT_EQ(1, Snapshots());
    }
    ScopedUserPrompt answer(IDYES);
    CCanvasCommands::Run(view, ID_BITMAP_APPLY_CHANGES);
    EXPECT_EQ(2, Snapshots());
    EXPECT_EQ(object, view.m_activeObject);
}

TEST_F(BitmapCommandsTest, TraceShapeOfABitmapWithBothContrastsAsksAndCancelStops)
{
    // Colour changes from left to right and alpha from top to bottom, so the picture has an edge
    // to trace in both and the command has to ask.
    CDrawObject* object = AddBitmap(
        CPoint(10, 10), 16, 16, [](int x, int) { return x < 8 ? RGB(0, 0, 0) : RGB(255, 255, 255); },
        [](int, int y) { return static_cast<BYTE>(y < 8 ? 0 : 255); });
    Activate(object);
    ScopedUserPrompt answer(IDCANCEL);
    Command(ID_BITMAP_TRACE_SHAPE);
    ASSERT_EQ(1u, answer.prompt.texts.size());
    EXPECT_EQ(0, answer.prompt.texts[0].Find(L"This bitmap  has alpha channel"));
    EXPECT_EQ(UINT(MB_YESNOCANCEL), answer.prompt.types[0] & 0xF);
    EXPECT_TRUE(object->IsBitmap());
    EXPECT_EQ(1, Snapshots());
}

TEST_F(BitmapCommandsTest, CropBitmapToObjectKeepsTheOverlapAndDeletesTheCutter)
{
    CDrawObject* lower = AddFlat(CPoint(10, 10), 40, 40, RGB(200, 0, 0));
    CDrawObject* cutter = AddRectangle(CRect(20, 20, 40, 40));
    Pick({lower, cutter});
    Command(ID_BITMAP_CROP_TO_OBJECT);
    ASSERT_EQ(1, document.Objects.GetCount());
    EXPECT_EQ(lower, view.m_activeObject);
    EXPECT_TRUE(view.m_multiSelection.IsEmpty());
    EXPECT_EQ(2, Snapshots());
    // The overlap is 20 x 20 before any border of the cutter is counted, so the checks ask just
    // that both sides have shrunk.
    EXPECT_LT(lower->Image.m_nWidth, 40);
    EXPECT_LT(lower->Image.m_nHeight, 40);
}

TEST_F(BitmapCommandsTest, CreateFromObjectsAddsABitmapOverThePickedObjectsAndKeepsThem)
{
    CDrawObject* left = AddFlat(CPoint(10, 10), 20, 20, RGB(0, 0, 200));
    CDrawObject* right = AddFlat(CPoint(50, 30), 20, 20, RGB(0, 200, 0));
    Pick({left, right});
    Command(ID_BITMAP_FROM_OBJECTS);
    ASSERT_EQ(3, document.Objects.GetCount());
    CDrawObject* made = view.m_activeObject;
    ASSERT_NE(nullptr, made);
    EXPECT_NE(left, made);
    EXPECT_NE(right, made);
    EXPECT_TRUE(made->IsBitmap());
    EXPECT_EQ(CString(L"Bitmap"), made->Key);
    // The picture spans both objects with the same margin all round.
    const int margin = (made->Image.m_nWidth - 60) / 2;
    ASSERT_GE(margin, 0);
    // The two objects span (10, 10)-(70, 50), which is 60 x 40, so the margin found from the width
    // has to account for the height as well.
    EXPECT_EQ(40 + 2 * margin, made->Image.m_nHeight);
    // Counted from the margin, the left object fills 0..19 both ways and the right one 40..59
    // across and 20..39 down. The third sample, (45, 5), lies above the right object, where
    // nothing was drawn.
    EXPECT_EQ(Pixels({200, 0, 0, 255}), At(made, margin + 5, margin + 5));
    EXPECT_EQ(Pixels({0, 200, 0, 255}), At(made, margin + 45, margin + 25));
    EXPECT_EQ(0, At(made, margin + 45, margin + 5)[3]);
    EXPECT_EQ(2, Snapshots());
}

// Objects far apart would need a picture of gigabytes: the command says so
// and changes nothing.
TEST_F(BitmapCommandsTest, CreateFromObjectsFarApartRefusesWithItsMessage)
{
    CDrawObject* closeBy = AddRectangle(CRect(10, 10, 30, 30));
    CDrawObject* distant = AddRectangle(CRect(12000, 12000, 12020, 12020));
    Pick({closeBy, distant});
    ScopedUserPrompt answer(IDOK);
    Command(ID_BITMAP_FROM_OBJECTS);
    ASSERT_EQ(1u, answer.prompt.texts.size());
    EXPECT_NE(-1, answer.prompt.texts[0].Find(L"at most 8192 x 8192 pixels"));
    EXPECT_EQ(2, document.Objects.GetCount());
    EXPECT_EQ(1, Snapshots());

    // The far object stays in the drawing but is not picked, so it no longer counts towards the
    // size. The one prompt is the earlier refusal, and three rectangles with the new bitmap make 4
    // objects.
    Pick({closeBy, AddRectangle(CRect(40, 40, 60, 60))});
    Command(ID_BITMAP_FROM_OBJECTS);
    EXPECT_EQ(1u, answer.prompt.texts.size());
    EXPECT_EQ(4, document.Objects.GetCount());
}
