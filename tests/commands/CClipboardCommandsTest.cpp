/*
 * Drives the clipboard commands against the Windows clipboard itself and checks the bytes they put
 * there or the objects they add. Helpers read a format into a byte vector or place prepared bytes,
 * so tests can offer whole, damaged or competing formats. The fixture builds three rectangles in
 * editing mode, records them as an undo state once the view is shown, and catches the status text
 * through the host. The clipboard is shared by the desktop session, so another program using it
 * during a run can disturb the results.
 */
#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <algorithm>
#include <cstring>

#include <memory>
#include <string>
#include <vector>

#include "commands/CCanvasCommands.h"
#include "commands/CClipboardCommands.h"
#include "core/CAppServices.h"
#include "imaging/CDIBSection.h"
#include "objects/CGroup.h"
#include "platform/classlib/AfxIds.h"
#include "resources/Resource.h"
#include "tests/commands/CanvasCommandRouting.h"
#include "tests/commands/FakeClipboardFilesHost.h"
#include "tests/view/ViewTestSupport.h"

namespace {

UINT ObjectFormat()
{
    // Windows returns the same id whenever the same name is registered, so calling this repeatedly
    // is harmless and agrees with the id given to CAppServices.
    return ::RegisterClipboardFormatW(L"RUZOVODODE");
}

// Copies as many bytes as GlobalSize reports for the block; a block that cannot be locked gives an
// empty vector. The caller keeps ownership of the block.
std::vector<BYTE> BlockBytes(HGLOBAL block)
{
    std::vector<BYTE> bytes;
    if (const BYTE* data = static_cast<const BYTE*>(::GlobalLock(block))) {
        bytes.assign(data, data + ::GlobalSize(block));
        ::GlobalUnlock(block);
    }
    return bytes;
}

// The bytes under a format, or none.
std::vector<BYTE> ClipboardBytes(UINT format)
{
    std::vector<BYTE> bytes;
    if (!::OpenClipboard(nullptr))
        return bytes;
    // The clipboard owns this handle, so its bytes are copied while the clipboard is open and the
    // handle is not freed.
    if (HGLOBAL block = ::GetClipboardData(format))
        bytes = BlockBytes(block);
    ::CloseClipboard();
    return bytes;
}

// Passing empty = false adds the format beside those already there, which is how the tests offer
// two formats at once. Once SetClipboardData has taken the block it belongs to the system, so it
// is not freed here.
void PutOnClipboard(UINT format, const std::vector<BYTE>& bytes, bool empty = true)
{
    // A movable block of zero bytes would come back discarded and could not be locked, so at least
    // one byte is asked for.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size());
    std::memcpy(::GlobalLock(block), bytes.data(), bytes.size());
    ::GlobalUnlock(block);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    if (empty)
        ::EmptyClipboard();
    ::SetClipboardData(format, block);
    ::CloseClipboard();
}

std::vector<BYTE> Int32(int value)
{
    // Takes the bytes in memory order, which on Windows is low byte first: 2 becomes 2, 0, 0, 0.
    const BYTE* p = reinterpret_cast<const BYTE*>(&value);
    return std::vector<BYTE>(p, p + 4);
}

// Three rectangles on a 400 x 300 still picture in editing mode; the view's
// commands reach the clipboard commands through the view host.
class ClipboardCommandsTest : public CanvasFixture<>
{
protected:
    CanvasCommandRouting routing;

    ClipboardCommandsTest() : CanvasFixture(400, 300)
    {
        // Keeps the text of pane 0 and ignores the other panes, so status holds the last message
        // the tests want to compare.
        host.OnSetPaneText = [this](int pane, LPCTSTR text) {
            if (pane == 0)
                status = text;
        };
        // The commands and these tests must use the same format id, so it is set before a command
        // can run.
        CAppServices::m_nClipFormatObjects = ObjectFormat();
        document.UndoDepth = 20;
        document.AnimationMode = 0;
        document.EditingMode = 1;
        a = Add(CRect(10, 10, 30, 40), RGB(255, 0, 0));
        b = Add(CRect(40, 60, 100, 80), RGB(0, 255, 0));
        c = Add(CRect(120, 20, 140, 30), RGB(0, 0, 255));
    }
    void SetUp() override
    {
        ASSERT_TRUE(Show(400, 300));
        // Saved after the three rectangles exist, so that undoing a first paste has a state with
        // three objects to go back to.
        document.SaveUndoState(kUndoObjects);
    }

    CDrawObject* Add(const CRect& inner, COLORREF colour)
    {
        CDrawObject* object = AddRectangle(inner);
        object->Box.SetFromRect(inner.left, inner.top, inner.right, inner.bottom, 2);
        object->FillColor = colour;
        // Rendered last, once the box and the colour have their final values.
        object->Render(0, nullptr, 0);
        return object;
    }
    void Command(UINT id) { view.SendMessage(WM_COMMAND, id, 0); }
    // Fills the multiple selection in the order given, after clearing the old selection. Tests
    // that need an active object call SetSelection with that object instead.
    void Select(std::initializer_list<CDrawObject*> objects)
    {
        view.SetSelection(nullptr);
        for (CDrawObject* object : objects)
            view.m_multiSelection.AddTail(object);
    }
    int Count() const { return static_cast<int>(document.Objects.GetCount()); }
    // The list runs from back to front, so its tail is the topmost object, and a newly pasted one
    // is found there.
    CDrawObject* Front() const { return document.Objects.GetTail(); }

    CString status;
    CDrawObject* a = nullptr;
    CDrawObject* b = nullptr;
    CDrawObject* c = nullptr;
};

TEST_F(ClipboardCommandsTest, TheObjectBlockIsTheCountAndTheRecordsExactly)
{
    CMemFile expected;
    {
        CArchive ar(&expected, CArchive::store);
        a->SerializeObject(ar, 0);
        c->SerializeObject(ar, 0);
        // Closing the archive flushes its buffer into the memory file; the length read below would
        // otherwise miss bytes still held by the archive.
        ar.Close();
    }
    std::vector<BYTE> records(static_cast<size_t>(expected.GetLength()));
    expected.SeekToBegin();
    expected.Read(records.data(), static_cast<UINT>(records.size()));
    // The expected block is a four-byte count followed by the records with nothing between or
    // after them.
    std::vector<BYTE> want = Int32(2);
    want.insert(want.end(), records.begin(), records.end());

    Select({c, a});
    Command(ID_EDIT_COPY);
    // Document order, back to front, whatever order they were picked in.
    EXPECT_EQ(want, ClipboardBytes(ObjectFormat()));
    // WriteObjectBlock hands back a block that has not gone to the clipboard, so the test frees
    // it.
    HGLOBAL block = CClipboardCommands::WriteObjectBlock({a, c});
    EXPECT_EQ(want, BlockBytes(block));
    ::GlobalFree(block);
}

TEST_F(ClipboardCommandsTest, ASwatchLabelAlsoGivesItsColourAsText)
{
    a->Type = OBJ_POLYNOME;
    a->SubType = OBJ_POLYNOME_TEXT;
    // The expected text loses both the #SW# mark and the blanks: this label gives RGB(12,34,56).
    a->Text = L"#SW#RGB( 12, 34, 56 )";
    HGLOBAL text = CClipboardCommands::SwatchTextBlock(*a);
    ASSERT_NE(nullptr, text);
    const std::vector<BYTE> bytes = BlockBytes(text);
    ::GlobalFree(text);
    // Reading the bytes as a C string relies on the block ending its text with a zero.
    EXPECT_EQ("RGB(12,34,56)", std::string(reinterpret_cast<const char*>(bytes.data())));
    EXPECT_EQ(nullptr, CClipboardCommands::SwatchTextBlock(*b));

    view.SetSelection(a);
    Command(ID_EDIT_COPY);
    EXPECT_EQ("RGB(12,34,56)", std::string(reinterpret_cast<const char*>(ClipboardBytes(CF_TEXT).data())));
    // With two objects selected no text is offered, even though one of them is a swatch label; the
    // object block is still there.
    Select({a, b});
    Command(ID_EDIT_COPY);
    EXPECT_TRUE(ClipboardBytes(CF_TEXT).empty());
    EXPECT_FALSE(ClipboardBytes(ObjectFormat()).empty());
}

TEST_F(ClipboardCommandsTest, CopyThenPasteLandsOnTheOriginalAndDuplicateIsOffset)
{
    view.SetSelection(b);
    Command(ID_EDIT_COPY);
    Command(ID_EDIT_PASTE);
    ASSERT_EQ(4, Count());
    CDrawObject* pasted = Front();
    EXPECT_EQ(pasted, view.m_activeObject);
    // A paste keeps the place of the original, so the two outer rectangles coincide, while both
    // ids are 0 in the copy.
    EXPECT_EQ(b->GetOuterRect(), pasted->GetOuterRect());
    EXPECT_EQ(0, pasted->ObjectId);
    EXPECT_EQ(0, pasted->LinkId);

    Command(ID_OBJECT_DUPLICATE);
    ASSERT_EQ(5, Count());
    // The paste left its object active, so that object is the one duplicated. The shift to the
    // right is a quarter of its update rectangle's width, in whole pixels: a width of 66 would
    // give 16.
    const CRect repaint = pasted->GetUpdateRect();
    EXPECT_EQ(pasted->GetOuterRect().left + repaint.Width() / 4, Front()->GetOuterRect().left);

    // Cut changes nothing; Undo takes the duplicate back, then the paste.
    Command(ID_EDIT_CUT);
    EXPECT_EQ(5, Count());
    // Paste and duplicate are one undo step each, so the count goes from 5 to 4 and then to 3.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(4, Count());
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(3, Count());
}

TEST_F(ClipboardCommandsTest, CopiesOfAnEmptySelectionLeaveTheClipboardAlone)
{
    view.SetSelection(nullptr);
    for (UINT id : {static_cast<UINT>(ID_EDIT_COPY), static_cast<UINT>(ID_EDIT_COPY_AS_BITMAP),
                    static_cast<UINT>(ID_EDIT_COPY_DIB32), static_cast<UINT>(ID_EDIT_COPY_PNG32),
                    static_cast<UINT>(ID_EDIT_COPY_FILE_HANDLE), static_cast<UINT>(ID_EDIT_COPY_VECTOR),
                    static_cast<UINT>(ID_OBJECT_DUPLICATE), static_cast<UINT>(ID_OBJECT_PASTE_ATTRIBUTES),
                    static_cast<UINT>(ID_OBJECT_PASTE_INSIDE)}) {
        // The marker text is put back for each command, so a command that emptied the clipboard or
        // replaced its contents would be caught under its own id.
        PutOnClipboard(CF_TEXT, {'x', 0});
        CClipboardCommands::SaveSelectionPNG(view);
        view.SendMessage(WM_COMMAND, id, 0);
        EXPECT_EQ((std::vector<BYTE>{'x', 0}), ClipboardBytes(CF_TEXT)) << id;
        EXPECT_EQ(3, Count()) << id;
    }
}

TEST_F(ClipboardCommandsTest, PastedObjectsBeyondTheCanvasComeBack)
{
    // The canvas is 400 wide, so a left edge at 700 lies wholly beyond it and the paste comes back
    // to the top left corner.
    c->MoveTo(700, 10);
    view.SetSelection(c);
    Command(ID_EDIT_COPY);
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(CPoint(0, 0), Front()->GetOuterRect().TopLeft());

    // The left side is treated differently: the rectangle is 20 wide inside, so at -50 it is
    // wholly off the canvas too, yet the paste keeps -50.
    a->MoveTo(-50, 10);
    view.SetSelection(a);
    Command(ID_EDIT_COPY);
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(-50, Front()->GetOuterRect().left);

    Select({a, b, c});
    Command(ID_EDIT_COPY);
    const int before = Count();
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(before + 3, Count());
    // Several pasted objects form a multiple selection and leave no active object, unlike the
    // single paste, which makes its object active.
    EXPECT_EQ(nullptr, view.m_activeObject);
    EXPECT_EQ(3, view.m_multiSelection.GetCount());
    EXPECT_EQ(CString(L" 3 objects selected"), status);
}

TEST_F(ClipboardCommandsTest, ObjectsWinOverABitmapAndADibBecomesABitmapObject)
{
    view.SetSelection(a);
    Command(ID_EDIT_COPY);
    Command(ID_EDIT_COPY_AS_BITMAP);
    // Copy As Bitmap puts the bitmap alone.
    EXPECT_TRUE(ClipboardBytes(ObjectFormat()).empty());
    // The bytes are kept because the next object copy replaces the clipboard; they are then added
    // again beside the object block.
    const std::vector<BYTE> dib = ClipboardBytes(CF_DIB);
    ASSERT_GE(dib.size(), sizeof(BITMAPINFOHEADER));
    view.SetSelection(a);
    Command(ID_EDIT_COPY);
    PutOnClipboard(CF_DIB, dib, false);
    int before = Count();
    Command(ID_EDIT_PASTE);
    ASSERT_EQ(before + 1, Count());
    // Both formats are on offer here, and the pasted object is no bitmap, so the object block was
    // chosen.
    EXPECT_FALSE(Front()->IsBitmap());

    PutOnClipboard(CF_DIB, dib);
    before = Count();
    Command(ID_EDIT_PASTE);
    ASSERT_EQ(before + 1, Count());
    EXPECT_TRUE(Front()->IsBitmap());
    EXPECT_EQ(view.m_activeObject, Front());
}

TEST_F(ClipboardCommandsTest, ADibPastedIntoAnAnimationFitsTheCanvas)
{
    document.AnimationMode = 1;
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = 800;
    header.biHeight = 400;
    header.biPlanes = 1;
    header.biBitCount = 24;
    // A row of 800 * 3 = 2400 bytes is already a multiple of four, so the rows need no padding.
    // The pixels stay zero, since the test looks at the size alone.
    std::vector<BYTE> dib(sizeof header + 800 * 3 * 400);
    std::memcpy(dib.data(), &header, sizeof header);
    PutOnClipboard(CF_DIB, dib);
    const int before = Count();
    Command(ID_EDIT_PASTE);
    ASSERT_EQ(before + 1, Count());
    EXPECT_TRUE(Front()->IsBitmap());
    // The width needs the factor 400 / 800 = 0.5 and the height 300 / 400 = 0.75; the smaller one
    // wins, so 800 x 400 becomes 400 x 200.
    EXPECT_EQ(CRect(0, 0, 400, 200), Front()->GetInnerRect());
}

TEST_F(ClipboardCommandsTest, DamagedBlocksKeepWhatWasReadWhole)
{
    view.SetSelection(a);
    Command(ID_EDIT_COPY);
    const std::vector<BYTE> one = ClipboardBytes(ObjectFormat());
    // Drops the four count bytes, leaving one whole record to build the damaged blocks from.
    const std::vector<BYTE> record(one.begin() + 4, one.end());
    // Builds a block whose stated count need not match its contents: count goes in front, records
    // whole copies follow, and cut bytes are taken off the end. So block(2, 2, 10) promises two
    // records and ends ten bytes short of the second.
    auto block = [&](int count, size_t records, size_t cut) {
        std::vector<BYTE> bytes = Int32(count);
        for (size_t i = 0; i < records; ++i)
            bytes.insert(bytes.end(), record.begin(), record.end());
        bytes.resize(bytes.size() - cut);
        return bytes;
    };
    const struct
    {
        const char* name;
        std::vector<BYTE> bytes;
        int added;
    } cases[] = {
        {"count -1", block(-1, 1, 0), 0},
        {"count 0", block(0, 1, 0), 0},
        {"count 2,000,000,000", block(2000000000, 2, 0), 2},
        {"second record cut", block(2, 2, 10), 1},
        {"count cut", std::vector<BYTE>{1, 0}, 0},
    };
    for (const auto& c : cases) {
        PutOnClipboard(ObjectFormat(), c.bytes);
        // Read again on each turn, because the extra commands at the end of the previous turn may
        // have changed the number of objects.
        const int before = Count();
        Command(ID_EDIT_PASTE);
        EXPECT_EQ(before + c.added, Count()) << c.name;
        // These three commands get the same damaged block with no expectation of their own; the
        // test asks that they return.
        Command(ID_OBJECT_PASTE_ATTRIBUTES);
        Command(ID_EDIT_PASTE_AS_BITMAP);
        Command(ID_OBJECT_PASTE_INSIDE);
    }
    // A "PNG" that is not one and a DIB of zero height add nothing.
    PutOnClipboard(::RegisterClipboardFormatW(L"PNG"), {1, 2, 3, 4});
    int before = Count();
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(before, Count());
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = 4;
    header.biPlanes = 1;
    header.biBitCount = 24;
    const BYTE* h = reinterpret_cast<const BYTE*>(&header);
    // The height was left at zero by the initializer and the block ends with the header, so there
    // are no pixels to read.
    PutOnClipboard(CF_DIB, std::vector<BYTE>(h, h + sizeof header));
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(before, Count());
}

TEST_F(ClipboardCommandsTest, PasteAsBitmapAttributesAndInside)
{
    Select({a, b});
    Command(ID_EDIT_COPY);
    int before = Count();
    Command(ID_EDIT_PASTE_AS_BITMAP);
    // Two selected objects become a single bitmap object, hence one more and not two.
    ASSERT_EQ(before + 1, Count());
    EXPECT_TRUE(Front()->IsBitmap());
    EXPECT_EQ(CString(L"Bitmap"), Front()->Key);
    EXPECT_EQ(view.m_activeObject, Front());

    view.SetSelection(a);
    Command(ID_EDIT_COPY);
    view.SetSelection(c);
    before = Count();
    Command(ID_OBJECT_PASTE_ATTRIBUTES);
    EXPECT_EQ(before, Count());
    EXPECT_EQ(RGB(255, 0, 0), c->FillColor);
    // The fill is taken over but the place is not: c turns red and stays where it was.
    EXPECT_NE(a->GetOuterRect(), c->GetOuterRect());

    Select({a, b});
    Command(ID_EDIT_COPY);
    view.SetSelection(c);
    Command(ID_OBJECT_PASTE_INSIDE);
    // Pasting inside fills the image of the selected object and adds none to the document, so the
    // count taken before the attribute paste still holds.
    EXPECT_EQ(before, Count());
    EXPECT_FALSE(c->Image.IsEmpty());
}

TEST_F(ClipboardCommandsTest, BitmapCopiesComposeOverTheCanvas)
{
    CDIBSection half;
    half.Create(1, 1);
    BYTE* p = half.GetBits();
    // The section holds blue, green, red, alpha, so this is pure red at about half opacity; the
    // composed result below has red first.
    p[0] = 0;
    p[1] = 0;
    p[2] = 255;
    p[3] = 128;
    const std::vector<BYTE> pink = CClipboardCommands::ComposeOver(half, RGB(255, 255, 255));
    // 255 * 128/255 + 255 * 127/255 and 0 + 255 * 127/255, truncated.
    EXPECT_EQ((std::vector<BYTE>{255, 127, 127}), pink);

    // A picture that fits keeps its size; a larger one shrinks by the tighter side. For 400 x 800
    // that is the height, 300 / 800, giving 150 x 300; for 1000 x 700 it is the width, 400 / 1000,
    // giving 400 x 280.
    const struct
    {
        int w, h, cx, cy;
        CSize fit;
    } cases[] = {{100, 50, 400, 300, CSize(100, 50)},
                 {800, 400, 400, 300, CSize(400, 200)},
                 {400, 800, 400, 300, CSize(150, 300)},
                 {1000, 700, 400, 300, CSize(400, 280)}};
    for (const auto& c : cases)
        EXPECT_EQ(c.fit, CClipboardCommands::FitIntoCanvas(c.w, c.h, c.cx, c.cy)) << c.w << " x " << c.h;
}

TEST_F(ClipboardCommandsTest, PngFileAndVectorCopies)
{
    view.SetSelection(nullptr);
    EXPECT_TRUE(CClipboardCommands::SaveSelectionPNG(view).IsEmpty());
    Select({a, c});
    const CString path = CClipboardCommands::SaveSelectionPNG(view);
    EXPECT_EQ(L"clipboard.png", path.Mid(path.ReverseFind(L'\\') + 1));

    Command(ID_EDIT_COPY_PNG32);
    const std::vector<BYTE> png = ClipboardBytes(::RegisterClipboardFormatW(L"PNG"));
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(0x89, png[0]);
    EXPECT_EQ('P', png[1]);

    Command(ID_EDIT_COPY_FILE_HANDLE);
    const std::vector<BYTE> drop = ClipboardBytes(CF_HDROP);
    // The path follows the header as two-byte characters and ends with two zeros, one for the
    // string and one for the list: a path of 20 characters takes 2 * 22 = 44 bytes after
    // DROPFILES.
    ASSERT_EQ(sizeof(DROPFILES) + 2 * (path.GetLength() + 2), drop.size());
    EXPECT_EQ(0, std::memcmp(drop.data() + sizeof(DROPFILES), path.GetString(), 2 * path.GetLength()));

    // The vector copy puts the selection's Illustrator file on the clipboard.
    FakeClipboardFilesHost files;
    // Counts the objects handed to the exporter, to show that the selection went out and not the
    // whole document.
    INT_PTR handed = 0;
    files.OnSaveSelectionAsAI = [&](CZelkoraDoc&, const CDrawObjectList& objects) {
        handed = objects.GetCount();
        return FakeClipboardFilesHost::WriteClipboardFile(L"clipboard.ai", "%!PS-Adobe-3.0");
    };
    Command(ID_EDIT_COPY_VECTOR);
    EXPECT_EQ(2, handed);
    const std::vector<BYTE> ai = ClipboardBytes(::RegisterClipboardFormatW(L"ADOBE AI3"));
    // The clipboard block may be longer than the file's 14 characters, so the comparison stops
    // there; the minimum keeps it inside a shorter block.
    EXPECT_EQ("%!PS-Adobe-3.0", std::string(ai.begin(), ai.begin() + std::min<size_t>(14, ai.size())));

    // With a bitmap active the vector copy gives the whole picture as a 32-bit DIB.
    CDrawObject* picture = Add(CRect(200, 100, 220, 120), RGB(0, 0, 0));
    // Changing the type alone is enough for the command to take the bitmap branch; the object has
    // no picture of its own here.
    picture->Type = OBJ_BITMAPC;
    view.SetSelection(picture);
    PutOnClipboard(CF_TEXT, {'x', 0});
    Command(ID_EDIT_COPY_VECTOR);
    const std::vector<BYTE> whole = ClipboardBytes(CF_DIBV5);
    ASSERT_GE(whole.size(), sizeof(BITMAPV5HEADER));
    // 400 is the canvas width, whereas the active object is 20 wide, so the copy is not limited to
    // the object.
    EXPECT_EQ(400, reinterpret_cast<const BITMAPV5HEADER*>(whole.data())->bV5Width);

    Command(ID_EDIT_SELECT_ALL_OBJECTS);
    // The fixture's three rectangles and the added picture make four.
    EXPECT_EQ(4, view.m_multiSelection.GetCount());
    EXPECT_EQ(nullptr, view.m_activeObject);
    EXPECT_EQ(CString(L"Group of 4 objects"), status);
}

} // namespace

namespace {

// Outside editing mode a paste goes to the capture; a 32-bit picture offered
// both ways first gets the hint that its transparency needs editing mode.
TEST_F(ClipboardCommandsTest, PasteOutsideEditingModeHintsAtAPossibleAlphaChannel)
{
    std::vector<CString> balloons;
    host.OnShowStatusBalloon = [&](const CString& text) { balloons.push_back(text); };
    document.EditingMode = 0;
    const struct
    {
        WORD bits;
        DWORD compression;
        bool hint;
    } cases[] = {{32, BI_RGB, true}, {32, BI_BITFIELDS, true}, {24, BI_RGB, false}};
    // One header serves both formats: its first 40 bytes with the short size make the CF_DIB, then
    // the size is changed and the whole structure makes the CF_DIBV5. The pointer p keeps pointing
    // at it, so the second copy sees the new size.
    for (const auto& c : cases) {
        balloons.clear();
        BITMAPV5HEADER header = {};
        header.bV5Size = sizeof(BITMAPINFOHEADER);
        header.bV5Width = 1;
        header.bV5Height = 1;
        header.bV5Planes = 1;
        header.bV5BitCount = c.bits;
        header.bV5Compression = c.compression;
        const BYTE* p = reinterpret_cast<const BYTE*>(&header);
        std::vector<BYTE> dib(p, p + sizeof(BITMAPINFOHEADER));
        // With BI_BITFIELDS the short header is followed by three colour masks, so the pixel
        // starts 12 bytes later.
        if (c.compression == BI_BITFIELDS)
            for (DWORD mask : {0xFF0000u, 0xFF00u, 0xFFu})
                dib.insert(dib.end(), reinterpret_cast<const BYTE*>(&mask), reinterpret_cast<const BYTE*>(&mask) + 4);
        // Four bytes suit both depths: one 32-bit pixel, or one 24-bit pixel with its row padded
        // to a multiple of four.
        dib.insert(dib.end(), {10, 20, 30, 128});
        PutOnClipboard(CF_DIB, dib);
        header.bV5Size = sizeof(BITMAPV5HEADER);
        std::vector<BYTE> v5(p, p + sizeof(BITMAPV5HEADER));
        v5.insert(v5.end(), {10, 20, 30, 128});
        // Added without emptying, since the hint is expected when both formats are on offer.
        PutOnClipboard(CF_DIBV5, v5, false);
        Command(ID_EDIT_PASTE);
        if (c.hint) {
            ASSERT_EQ(1u, balloons.size()) << c.bits << " " << c.compression;
            EXPECT_EQ(L"Possible Alpha channel detected. (Transparent images are supported in Edit mode)", balloons[0]);
        } else {
            EXPECT_TRUE(balloons.empty()) << c.bits;
        }
    }
}

} // namespace
