/*
 * Runs the object conversion commands against a small document and checks what they leave behind:
 * object type, pixels, selection, undo snapshots and messages. Most tests select objects, send a
 * command id to the view and read the result from the document; a few call CConvertCommands
 * directly. Reference pictures come from the document's own renderer and are taken before the
 * command, because a conversion may replace the objects they are made from. Where a test loops
 * over cases, it resets the document for each, so snapshot and object counts start from the same
 * base.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "commands/CConvertCommands.h"
#include "document/CZelkoraDoc.h"
#include "resources/Resource.h"
#include "tests/commands/CanvasCommandFixture.h"
#include "tests/support/FakeUserPrompt.h"

namespace {

const wchar_t kKeepTransparency[] =
    L"Converting to Bitmap Object.\nDo you want to preserve the transparency of the current object(s)?";

class ConvertCommandsTest : public CanvasCommandFixture
{
protected:
    // The picture the objects give when rendered together, and where.
    CRect Expected(std::initializer_list<CDrawObject*> objects, CDIBSection& picture)
    {
        // The list order is the drawing order, so callers pass the objects back to front.
        CDrawObjectList list;
        for (CDrawObject* object : objects)
            list.AddTail(object);
        return document.RenderObjectsToBitmap(picture, list, 0, -1, FALSE, FALSE);
    }
    static bool SamePixels(const CDIBSection& a, const CDIBSection& b)
    {
        // The size check comes first and short-circuits, so memcmp only runs when both buffers
        // have the same length. The comparison covers all 4 bytes of a pixel, so a difference in
        // alpha alone also counts. The cast makes the product a size_t from the first factor on.
        return a.m_nWidth == b.m_nWidth && a.m_nHeight == b.m_nHeight &&
               std::memcmp(a.GetBits(), b.GetBits(), static_cast<size_t>(a.m_nWidth) * a.m_nHeight * 4) == 0;
    }
};

} // namespace

TEST_F(ConvertCommandsTest, HandlersAreNoLongerPending)
{
    // The loop uses EXPECT and streams the id, so one pending command does not hide the others.
    for (UINT id :
         {ID_OBJECT_CONVERT_BITMAP, ID_OBJECT_TO_BITMAP_BUTTON, ID_OBJECT_TO_POLYNOME_BUTTON,
          ID_OBJECT_CONVERT_POLYNOME, ID_OBJECT_TEXT_TO_POLYNOME, ID_OBJECT_CONVERT_ENVELOPE, ID_BITMAP_VECTORIZE})
        EXPECT_FALSE(view.IsCommandPending(id)) << id;
}

TEST_F(ConvertCommandsTest, ConvertToBitmapRendersTheSelectionIntoOneBitmap)
{
    CDrawObject* shape = AddRectangle(CRect(20, 30, 80, 70));
    // The bitmap covers x 60 to 100 and y 50 to 80, so it overlaps the rectangle in x 60 to 80 and
    // y 50 to 70. In that half-transparent overlap the pixels depend on which object is drawn
    // last.
    CDrawObject* glass = AddBitmap(CPoint(60, 50), 40, 30, 0x80FF0000); // half-transparent red
    CDIBSection expected;
    const CRect at = Expected({shape, glass}, expected);
    // Selected in the reverse of the order they were added, while the reference was drawn in the
    // order added: the result must follow the document's stacking, not the order of selection.
    Select({glass, shape});
    Command(ID_OBJECT_CONVERT_BITMAP);

    ASSERT_EQ(1, Count());
    CDrawObject* made = Front();
    EXPECT_TRUE(made->IsBitmap());
    EXPECT_EQ(CString(L"Bitmap"), made->Key);
    EXPECT_EQ(at.TopLeft(), made->GetOuterRect().TopLeft());
    EXPECT_TRUE(SamePixels(expected, made->Image));
    EXPECT_EQ(made, view.m_activeObject);
    EXPECT_TRUE(view.m_multiSelection.IsEmpty());
    // The starting snapshot plus a single one for the whole conversion, however many objects went
    // into it.
    EXPECT_EQ(2, Snapshots());
}

TEST_F(ConvertCommandsTest, ConvertToBitmapAsksAboutTransparency)
{
    const DWORD blue = 0xFF0000FF;
    for (int answer : {IDCANCEL, IDYES, IDNO}) {
        Reset();
        // An opaque blue sheet over the full 200 x 150 picture lies behind the shape, so a picture
        // of the shape alone and one that includes the background can be told apart.
        AddBitmap(CPoint(0, 0), 200, 150, blue);
        CDrawObject* shape = AddRectangle(CRect(50, 40, 110, 90));
        // Read before the command, since the No answer changes this same object and has to keep
        // its box.
        const CRect outer = shape->GetOuterRect();
        view.SetSelection(shape);
        CDIBSection alone;
        Expected({shape}, alone);
        // The prompt must be in place before the command asks. A new one for each answer also
        // means the single text counted below belongs to this round.
        ScopedUserPrompt prompt(answer);
        Command(ID_OBJECT_TO_BITMAP_BUTTON);

        ASSERT_EQ(1u, prompt.prompt.texts.size()) << answer;
        EXPECT_EQ(CString(kKeepTransparency), prompt.prompt.texts[0]);
        // The count is 2 for every answer: Cancel changes nothing, Yes swaps the shape for a new
        // bitmap, and No turns the shape itself into one.
        EXPECT_EQ(2, Count()) << answer;
        // Both document fields must read 0 afterwards whichever path the answer took, including
        // the cancelled one.
        EXPECT_EQ(0, document.FixedFrameSize) << answer;
        EXPECT_EQ(0, document.ExportCrop) << answer;
        if (answer == IDCANCEL) {
            EXPECT_FALSE(shape->IsBitmap());
            EXPECT_EQ(1, Snapshots());
        } else if (answer == IDYES) {
            // A new bitmap with the shape's own pixels; the shape is gone.
            EXPECT_FALSE(Holds(shape));
            EXPECT_TRUE(Front()->IsBitmap());
            EXPECT_TRUE(SamePixels(alone, Front()->Image));
            EXPECT_EQ(2, Snapshots());
        } else {
            // Baked in place: what lies behind, opaque, inside the outer box.
            ASSERT_TRUE(Holds(shape));
            EXPECT_TRUE(shape->IsBitmap());
            EXPECT_EQ(outer, shape->GetOuterRect());
            // Reading whole DWORDs compares colour and alpha in one step, so only fully opaque
            // blue pixels are counted.
            const auto* bits = reinterpret_cast<const DWORD*>(shape->Image.GetBits());
            ASSERT_NE(nullptr, bits);
            const int pixels = shape->Image.m_nWidth * shape->Image.m_nHeight;
            // One image pixel for each unit of the outer box: the baked picture is neither scaled
            // nor trimmed.
            EXPECT_EQ(outer.Width() * outer.Height(), pixels);
            EXPECT_EQ(pixels, std::count(bits, bits + pixels, blue));
            EXPECT_EQ(shape, view.m_activeObject);
            EXPECT_EQ(2, Snapshots());
        }
    }
}

TEST_F(ConvertCommandsTest, PathConversions)
{
    enum Kind { text, rectangle, squareBitmap, clearBitmap };
    const struct
    {
        const char* name;
        UINT id;
        Kind kind;
        // The type is read from the object that was selected, so these conversions must work in
        // place and keep the pointer valid.
        int type; // afterwards
        const wchar_t* message; // null: none
        // A trace that fails on a clear bitmap has still taken its snapshot, hence 2. Vectorizing
        // an outline is turned down before that point, without a message, hence 1.
        int snapshots;
    } cases[] = {
        {"tool bar, text", ID_OBJECT_TO_POLYNOME_BUTTON, text, OBJ_POLYNOME, nullptr, 2},
        {"tool bar, outline", ID_OBJECT_TO_POLYNOME_BUTTON, rectangle, OBJ_POLYNOME, nullptr, 2},
        {"text to path", ID_OBJECT_TEXT_TO_POLYNOME, text, OBJ_POLYNOME, nullptr, 2},
        {"menu, outline", ID_OBJECT_CONVERT_POLYNOME, rectangle, OBJ_POLYNOME, nullptr, 2},
        {"menu, bitmap", ID_OBJECT_CONVERT_POLYNOME, squareBitmap, OBJ_POLYNOME, nullptr, 2},
        {"menu, clear bitmap", ID_OBJECT_CONVERT_POLYNOME, clearBitmap, OBJ_BITMAPC,
         L"Can't Trace Shape from this bitmap mask.\nIt is maybe Too transparent!", 2},
        {"vectorize", ID_BITMAP_VECTORIZE, squareBitmap, OBJ_POLYNOME, nullptr, 2},
        {"vectorize, clear", ID_BITMAP_VECTORIZE, clearBitmap, OBJ_BITMAPC,
         L"Can't convert from this bitmap.\nIt is maybe Too transparent!", 2},
        {"vectorize, outline", ID_BITMAP_VECTORIZE, rectangle, OBJ_BEZIER, nullptr, 1},
    };
    for (const auto& c : cases) {
        Reset();
        CDrawObject* object = nullptr;
        switch (c.kind) {
        case text:
            object = AddText(CPoint(30, 30), L"Ab");
            break;
        case rectangle:
            object = AddRectangle(CRect(30, 30, 90, 80));
            break;
        case squareBitmap: {
            object = AddBitmap(CPoint(40, 40), 60, 40, 0);
            auto* bits = reinterpret_cast<DWORD*>(object->Image.GetBits());
            // Paints an opaque 20 x 20 green square into the clear 60 x 40 picture. Rows 10 to 29
            // of 40 mirror onto themselves, so it makes no difference whether rows are stored
            // top-down or bottom-up.
            for (int y = 10; y < 30; ++y)
                for (int x = 20; x < 40; ++x)
                    bits[y * 60 + x] = 0xFF00FF00;
            // The pixels were written straight into the buffer, so the object is set up again at
            // the same place before it is used.
            object->InitAsBitmap(CPoint(40, 40));
            break;
        }
        case clearBitmap:
            // Alpha is 0 but the colour is not, so the bitmap must count as clear by its alpha and
            // not by being black.
            object = AddBitmap(CPoint(40, 40), 30, 30, 0x00102030);
            break;
        }
        // Fixes the type before the command, so the later check shows a real change. Text already
        // starts as OBJ_POLYNOME; for it the IsTextPath check has to show the conversion.
        ASSERT_EQ(c.kind == rectangle ? OBJ_BEZIER
                  : c.kind == text    ? OBJ_POLYNOME
                                      : OBJ_BITMAPC,
                  object->Type)
            << c.name;
        view.SetSelection(object);
        ScopedUserPrompt prompt(IDOK);
        Command(c.id);

        EXPECT_EQ(c.type, object->Type) << c.name;
        EXPECT_FALSE(object->IsTextPath()) << c.name;
        EXPECT_EQ(c.snapshots, Snapshots()) << c.name;
        EXPECT_EQ(object, view.m_activeObject) << c.name;
        if (c.message == nullptr) {
            EXPECT_TRUE(prompt.prompt.texts.empty()) << c.name;
        } else {
            ASSERT_EQ(1u, prompt.prompt.texts.size()) << c.name;
            EXPECT_EQ(CString(c.message), prompt.prompt.texts[0]) << c.name;
        }
    }
}

TEST_F(ConvertCommandsTest, TraceChoiceFollowsAlphaAndBrightnessSpans)
{
    // With equal channels, brightness is the channel value: 0x13 is 19 and 0x14 is 20. An opaque
    // picture spanning 19 is therefore still traced by transparency, and one spanning 20 is not.
    // For alpha, 0xFF to 0xEB is 255 - 235 = 20.
    const struct
    {
        DWORD first, second;
        bool byTransparency;
    } cases[] = {
        {0xFF000000, 0x00000000, true}, // alpha spans 255
        {0xFF000000, 0xEB000000, true}, // alpha spans 20
        {0xFF000000, 0xFFFFFFFF, false}, // opaque, black and white
        {0xFF000000, 0xFF131313, true}, // brightness spans 19
        {0xFF000000, 0xFF141414, false}, // brightness spans 20
    };
    for (const auto& c : cases) {
        CDrawObject object;
        // Two pixels are the smallest picture with a span, each supplying one end of it. The
        // object belongs to no document, as the choice is made from the object passed in.
        object.Image.Create(2, 1);
        auto* bits = reinterpret_cast<DWORD*>(object.Image.GetBits());
        bits[0] = c.first;
        bits[1] = c.second;
        EXPECT_EQ(c.byTransparency, CConvertCommands::TracesByTransparency(object)) << std::hex << c.second;
    }
}

TEST_F(ConvertCommandsTest, ConvertToEnvelopeStartsNodeEditing)
{
    CDrawObject* shape = AddRectangle(CRect(30, 30, 90, 80));
    view.SetSelection(shape);
    Command(ID_OBJECT_CONVERT_ENVELOPE);
    EXPECT_EQ(OBJ_POLYNOME, shape->Type);
    // Besides converting the shape, the command switches the view to the node tool.
    EXPECT_EQ(ToolMode::Shape, view.m_toolMode);
    EXPECT_EQ(2, Snapshots());

    // Nothing active: nothing happens.
    view.SetSelection(nullptr);
    for (UINT id : {ID_OBJECT_CONVERT_ENVELOPE, ID_OBJECT_TO_BITMAP_BUTTON, ID_OBJECT_CONVERT_POLYNOME,
                    ID_OBJECT_CONVERT_BITMAP, ID_BITMAP_VECTORIZE})
        Command(id);
    // Still the counts from the conversion above: a command that took a snapshot before finding
    // nothing active would make this 3.
    EXPECT_EQ(2, Snapshots());
    EXPECT_EQ(1, Count());
}

TEST_F(ConvertCommandsTest, TinyAndClearObjectsConvert)
{
    // A 1 x 1 bitmap, opaque or clear, into a new bitmap.
    for (DWORD color : {0xFF102030u, 0x00000000u}) {
        Reset();
        CDrawObject* tiny = AddBitmap(CPoint(5, 5), 1, 1, color);
        view.SetSelection(tiny);
        // The menu keeps its item closed over a bitmap; the operation still copes.
        CConvertCommands::ConvertToBitmap(view);
        EXPECT_EQ(1, Count()) << std::hex << color;
        // Only the pointer values are compared; the old object has left the document and must not
        // be read here.
        EXPECT_NE(tiny, Front());
        EXPECT_TRUE(Front()->IsBitmap());
        EXPECT_EQ(2, Snapshots());
    }
    // The smallest rectangle, kept transparent or baked.
    for (int answer : {IDYES, IDNO}) {
        Reset();
        // One unit wide and high. Both answers end with one object, either a new bitmap or the
        // rectangle turned into one.
        CDrawObject* tiny = AddRectangle(CRect(5, 5, 6, 6));
        view.SetSelection(tiny);
        ScopedUserPrompt prompt(answer);
        Command(ID_OBJECT_TO_BITMAP_BUTTON);
        EXPECT_EQ(1u, prompt.prompt.texts.size()) << answer;
        EXPECT_EQ(1, Count()) << answer;
        EXPECT_TRUE(Front()->IsBitmap()) << answer;
        EXPECT_EQ(2, Snapshots()) << answer;
    }
}
