/*
 * Tests the two commands that send pixels through an effect browser: one replaces an object's
 * picture, the other reshapes an object from its mask. Each test installs a callback that plays
 * the browser, taking the pixels and their size and filling an output buffer. It then sends the
 * command as a window message and checks the object and the undo list. SetUp stores one checkpoint
 * first, so every snapshot count starts from 1.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "commands/CKivranaCommands.h"
#include "resources/Resource.h"
#include "tests/commands/CanvasCommandRouting.h"
#include "tests/commands/FakeBitmapEffectsHost.h"
#include "tests/objects/BitmapTestSupport.h"
#include "tests/view/ViewTestSupport.h"

namespace {

using Pixels = std::vector<BYTE>;

// The two effect-browser commands with the browser answered by the test.
class KivranaCommandsTest : public CanvasFixture<>
{
protected:
    CanvasCommandRouting routing;

    // The routing has to be tied to the document before a command is sent, as the tests reach the
    // commands only through WM_COMMAND on the view.
    KivranaCommandsTest() : CanvasFixture(200, 150) { RouteCanvasCommands(document); }
    void SetUp() override
    {
        ASSERT_TRUE(Show(200, 150));
        document.SaveUndoState(kUndoObjects);
    }
    void Command(UINT id) { view.SendMessage(WM_COMMAND, id, 0); }
    int Snapshots() const { return static_cast<int>(document.UndoList.GetCount()); }
    // Copies the pixels out, since a pointer into the image could not show the state before the
    // command. The size assumes four bytes per pixel and no row padding: 8 by 6 pixels give 192
    // bytes.
    static Pixels Bytes(const CDrawObject* object)
    {
        const BYTE* bits = object->Image.GetBits();
        return Pixels(bits, bits + static_cast<size_t>(object->Image.m_nWidth) * object->Image.m_nHeight * 4);
    }

    FakeBitmapEffectsHost effects;
    CString subFolder;
    bool shapeMode = false;
    int seenWidth = 0;
    int seenHeight = 0;
};

TEST_F(KivranaCommandsTest, BitmapKivranaReplacesThePictureOnlyWithAResult)
{
    // release() gives up the test's hold on the object; from the next line on the document's list
    // holds it.
    CDrawObject* object = MakeBitmapObject(20, 20, 8, 6, [](int x, int) { return RGB(x * 30, 40, 200); }).release();
    document.Objects.AddTail(object);
    view.SetSelection(object);

    // A cancelled browser, a finished one with an empty output and a finished one with pixels.
    // Both the answer and the output count, so only the last case may change the picture.
    struct Case
    {
        bool processed;
        bool result;
        bool changed;
    } cases[] = {{false, false, false}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        const Pixels before = Bytes(object);
        const int steps = Snapshots();
        effects.OnRunEffectBrowser = [&](CWnd*, const BYTE* pixels, int width, int height, const CString& folder,
                                         bool shape, std::vector<BYTE>& output) {
            subFolder = folder;
            shapeMode = shape;
            seenWidth = width;
            seenHeight = height;
            // XOR with a nonzero value alters every byte, so a picture that took the result cannot
            // compare equal to the old one.
            if (c.result) {
                output.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
                for (BYTE& b : output)
                    b = static_cast<BYTE>(b ^ 0x5A);
            }
            return c.processed ? HostAnswer::Done : HostAnswer::Cancelled;
        };
        Command(ID_BITMAP_KIVRANA);
        EXPECT_EQ(subFolder, L"Kivrana");
        EXPECT_FALSE(shapeMode);
        EXPECT_EQ(seenWidth, object->Image.m_nWidth);
        EXPECT_EQ(seenHeight, object->Image.m_nHeight);
        const Pixels after = Bytes(object);
        ASSERT_EQ(after.size(), before.size());
        EXPECT_EQ(after != before, c.changed);
        if (c.changed) {
            // One known byte shows that the browser's output arrived as it was, not merely that
            // something changed.
            EXPECT_EQ(after[0], before[0] ^ 0x5A);
        }
        EXPECT_EQ(object->BitmapWidth, object->Image.m_nWidth);
        // A result is one step; a cancelled browser or no result is none.
        EXPECT_EQ(Snapshots(), steps + (c.changed ? 1 : 0));
        EXPECT_EQ(view.m_activeObject, object);
    }
}

TEST_F(KivranaCommandsTest, ShapeKivranaTracesTheResultIntoTheShape)
{
    CDrawObject* object = AddRectangle(CRect(40, 30, 140, 110));
    object->Key = L"group-key";
    view.SetSelection(object);
    const CRect before = object->GetInnerRect();

    // The browser hands back the middle of the mask only: a smaller shape.
    effects.OnRunEffectBrowser = [&](CWnd*, const BYTE* pixels, int width, int height, const CString& folder,
                                     bool shape, std::vector<BYTE>& output) {
        subFolder = folder;
        shapeMode = shape;
        output.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                BYTE* p = &output[(static_cast<size_t>(y) * width + x) * 4];
                // Keeps roughly the middle fifth in each direction. For a mask of 100 by 80 that
                // is x from 41 to 59 and y from 33 to 47, as both bounds are exclusive.
                const bool inside = x > width * 2 / 5 && x < width * 3 / 5 && y > height * 2 / 5 && y < height * 3 / 5;
                p[0] = p[1] = p[2] = p[3] = inside ? 255 : 0;
            }
        return HostAnswer::Done;
    };
    Command(ID_OBJECT_SHAPE_KIVRANA);
    EXPECT_EQ(subFolder, L"KivranaShape");
    EXPECT_TRUE(shapeMode);
    const CRect after = object->GetInnerRect();
    // A fifth of the width is expected, and testing against half leaves room for rounding in the
    // tracing. The centre check that follows makes sure the new shape stays where the old one was.
    EXPECT_LT(after.Width(), before.Width() / 2);
    EXPECT_TRUE(before.PtInRect(after.CenterPoint()));
    // Tracing gives the object a new outline, but its key and its selection have to survive.
    EXPECT_EQ(object->Key, L"group-key");
    EXPECT_EQ(view.m_activeObject, object);
    EXPECT_EQ(Snapshots(), 2) << "one checkpoint";
}

TEST_F(KivranaCommandsTest, ShapeKivranaChangesNothingWhenTracingFails)
{
    CDrawObject* object = AddRectangle(CRect(40, 30, 140, 110));
    view.SetSelection(object);
    const CRect before = object->GetInnerRect();
    effects.OnRunEffectBrowser = [&](CWnd*, const BYTE*, int width, int height, const CString&, bool,
                                     std::vector<BYTE>& output) {
        // The browser reports success here, so it is the tracing that has to turn the result down.
        // The shape must stay and no checkpoint may be added.
        output.assign(static_cast<size_t>(width) * height * 4, 0); // nothing left to trace
        return HostAnswer::Done;
    };
    Command(ID_OBJECT_SHAPE_KIVRANA);
    EXPECT_EQ(object->GetInnerRect(), before);
    EXPECT_EQ(Snapshots(), 1);
}

} // namespace
