/*
 * Checks the project file end to end: documents are built in memory, stored to bytes or saved to a
 * temporary folder, opened again and compared with hand-built records, with earlier bytes or with
 * the pictures themselves. The fixture supplies a filled document, the bytes expected for it and a
 * short older-style file; free helpers build paths and large pictures and search raw file bytes.
 * The CAppServices flags are static, so tests set them before the store or save they affect. Later
 * groups follow the same route with damaged streams, streams packed by zlib and the undo history
 * of an opened project.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CAppServices.h"
#include "objects/CDrawObject.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/support/FakeUserPrompt.h"

namespace {

// Fill and Expected are a pair: a value changed in one has to follow in the other, in file order,
// or the byte comparison breaks. MinimalFile is independent of both and covers files that stop at
// the first marker.
class ProjectFile : public DocumentTest
{
protected:
    // The small document of these tests: two shapes, a group, guides,
    // notes, export and Mega-Render settings and changed defaults.
    static void Fill(CZelkoraDoc& doc)
    {
        doc.CanvasWidth = 320;
        doc.CanvasHeight = 200;
        doc.BackgroundColor = 0x00FF8040;
        doc.EmbedTextures = 0;
        AddShape(doc, L"Key000000001", false, 0, 0, 40, 30);
        AddShape(doc, L"Key000000002", true, 100, 50, 20, 20);
        auto* group = new CGroup;
        group->MemberKeys.Add(L"Key000000001");
        group->MemberKeys.Add(L"Key000000002");
        // The union of both shapes is 0, 0 to 120, 70, as the second starts at 100, 50 and
        // measures 20 by 20; the bounds add 3 on each side.
        group->Bounds.SetRect(-3, -3, 123, 73);
        doc.Groups.AddTail(group);
        doc.FrameRect.SetRect(1, 2, 3, 4);
        doc.FixedFrameSize = 1;
        doc.BitmapLayerX = 5;
        doc.BitmapLayerY = 6;
        doc.SnapToGuides = 0;
        doc.GuidesLocked = 1;
        doc.VerticalGuides.Add(10);
        doc.VerticalGuides.Add(20);
        doc.HorizontalGuides.Add(30);
        doc.ExportFileName = L"out.jpg";
        doc.ExportType = 2;
        doc.ExportColorR = 1.0;
        doc.ExportColorG = 0.5;
        doc.ExportColorB = 0.25;
        doc.ExportQuality = 80;
        // From here to GridSpacing the values run from 3 to 9, so two fields written in swapped
        // order would change the bytes.
        doc.ExportSharpen = 3;
        doc.ExportOption1 = 4;
        doc.ExportOption2 = 5;
        doc.ExportColors = 6;
        doc.ExportDither = 7;
        doc.ExportColorCount = 8;
        doc.GridSpacing = 9;
        doc.NotesAuthor = L"Ann";
        doc.NotesProject = L"Proj";
        doc.NotesLegal = L"(c) me";
        doc.NotesVersion = L"1.0";
        doc.NotesDate = L"today";
        doc.NotesText = L"text";
        doc.NotesShowOnLoad = 1;
        doc.ExportResizeSet = 1;
        doc.ExportResize1 = 2;
        doc.ExportResize2 = 3;
        doc.ExportResize3 = 4;
        doc.MegaRenderLevel = 1;
        doc.MegaRenderTextureMode = 2;
        doc.MegaRenderTextureList.Add(L"a");
        doc.StoredValue1 = 7;
        doc.NPROn = 1;
        doc.NPRPen = L"Brushes\\Soft.png";
        doc.UseFColor = 2;
        doc.MegaRenderSetting = 2;
    }

    // The bytes Fill's document is written as, without a preview.
    static std::vector<BYTE> Expected(CZelkoraDoc& doc)
    {
        RecordWriter w;
        // The 0 after the magic says that no preview follows, so the caller has to store with
        // m_bStorePreview at 0. The trailing 2 is the object count.
        w.String(L"VIDIRAR5").Int(0).Ints({320, 200, 0x00FF8040, 0}).Int(2);
        POSITION pos = doc.Objects.GetHeadPosition();
        while (pos != nullptr) {
            CDrawObject* object = doc.Objects.GetNext(pos);
            // The object records come from StoreObject, so this comparison covers where they sit
            // and what surrounds them, not the layout inside a record.
            w.String(object->Key.GetString()).Bytes(StoreObject(*object));
        }
        // The last integer holds flags and is not part of the rectangle. A file with 2 here opens
        // with FixedFrameSize at 0; the fixed size adds 1, which gives 3.
        w.Ints({1, 2, 3, 4, 3});
        // One group: its member count, its bounds, then the member keys in the order Fill added
        // them.
        w.Int(1).Ints({2, -3, -3, 123, 73}).String(L"Key000000001").String(L"Key000000002");
        // Block A.
        w.Int(0).Int(1).Ints({0, 5, 6, 2}).Ints({2, 10, 20}).Ints({1, 30});
        w.String(L"out.jpg").Int(2).Doubles({1.0, 0.5, 0.25}).Ints({80, 3, 4, 5, 6, 7, 8, 9});
        // Block B.
        w.Int(0).String(L"Ann").String(L"Proj").String(L"(c) me").String(L"1.0").String(L"today").String(L"text");
        // The leading 1 is NotesShowOnLoad, which closes the notes; the four integers after it are
        // ExportResizeSet and the three resize values.
        w.Int(1).Ints({1, 2, 3, 4});
        // Blocks C, D, E.
        w.Int(0).Ints({1, 2, 0}).Int(1).String(L"a").Int(0);
        w.Ints({0, 0});
        w.Ints({0, 7, 1200});
        // Block F: the new-object defaults, then a carried value.
        w.Int(0).Ints({0, 1}).String(L"Brushes\\Soft.png").String(L"");
        w.Float(0.7f).Float(1.0f).Float(1.0f);
        w.Ints({0, 1, 1, 0, 1, 0, 5, 0, 100, 0, 0, 1, 0, 0, 0}).Ints({255, 2, -1}).Int(0);
        // Block G: animation model, Mega-Render, scene list; the end.
        w.Int(0).Ints({0, 30, 1, 255}).Int(2);
        // Fill adds no scene, yet one is written, because a new document starts with Scene 1.
        w.Ints({0, 1}).String(L"Scene 1").Ints({0, 0, 255}).Int(255);
        w.Int(-1);
        return w.data;
    }

    // A file of an older writer: canvas, no objects, no groups, -1 at marker 14.
    static std::vector<BYTE> MinimalFile(const wchar_t* magic, int width, int height)
    {
        RecordWriter w;
        w.String(magic);
        // magic is a pointer, so it is wrapped in a CString to compare the text and not the
        // addresses. This magic is followed by a preview flag and the pixels. They are filled with
        // 7, so a reader that failed to skip them would take 0x07070707 for the width.
        if (CString(magic) == L"VIDIRAR5") {
            w.Int(1);
            w.Bytes(std::vector<BYTE>(CZelkoraDoc::kPreviewSize, 7));
        }
        // In order: width, height, background, texture flag, object count 0, four frame edges,
        // flags 2, group count 0 and the end marker -1.
        w.Ints({width, height, 0x123456, 0, 0, 0, 0, 0, 0, 2, 0, -1});
        return w.data;
    }

    // Googletest builds a new fixture for each test, so a test does not meet the files of another
    // one. The checks that list the folder's whole content rely on this.
    TempFolder m_folder;
};

TEST_F(ProjectFile, SmallDocumentIsWrittenByteForByte)
{
    CAppServices::m_bStorePreview = 0;
    CZelkoraDoc doc;
    Fill(doc);
    const std::vector<BYTE> bytes = StoreDocument(doc);
    // Compared before any file is involved, so a failure here points to writing and one further
    // down to reading.
    EXPECT_EQ(Expected(doc), bytes);

    // Read back, the document writes the same bytes again.
    const CString path = m_folder.File(L"small.vkp");
    WriteBytes(path, bytes);
    CZelkoraDoc loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(path));
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(2, loaded.Objects.GetCount());
    EXPECT_EQ(L"Key000000002", loaded.Objects.GetTail()->Key);
    ASSERT_EQ(1, loaded.Groups.GetCount());
    EXPECT_EQ(CRect(-3, -3, 123, 73), loaded.Groups.GetHead()->Bounds);
    EXPECT_EQ(0, loaded.SnapToGuides);
    EXPECT_EQ(1, loaded.GuidesLocked);
    EXPECT_EQ(1, loaded.NPROn);
    EXPECT_EQ(2, loaded.UseFColor);
    EXPECT_EQ(L"a", loaded.MegaRenderTextureList[0]);
    // Storing the loaded copy covers the members that have no check of their own above.
    EXPECT_EQ(bytes, StoreDocument(loaded));
}

// The preview is 120 by 120 pixels. A 100 by 50 canvas fits and keeps its size, leaving 20 grey
// columns and 70 grey rows; 600 by 300 is scaled by a fifth to 120 by 60. With 101 by 51 the
// margins add up to 19 and 69, and the odd pixel goes to the right and to the top.
TEST_F(ProjectFile, PreviewIsThePictureCentredOnGrey)
{
    struct Case
    {
        int width, height;
        int left, right, bottom, top; // grey margins
    } cases[] = {
        {100, 50, 10, 10, 35, 35},
        {101, 51, 9, 10, 34, 35},
        {600, 300, 0, 0, 30, 30},
    };
    for (const Case& c : cases) {
        CZelkoraDoc doc;
        doc.CanvasWidth = c.width;
        doc.CanvasHeight = c.height;
        doc.BackgroundColor = RGB(255, 0, 0);
        std::vector<BYTE> preview(CZelkoraDoc::kPreviewSize);
        doc.FillPreview(preview.data());
        // Rows run from the top with three bytes a pixel and no padding, 360 bytes each. Pixel
        // (60, 35) starts at (35 * 120 + 60) * 3 = 12780.
        auto pixel = [&](int x, int yFromTop) { return &preview[(static_cast<size_t>(yFromTop) * 120 + x) * 3]; };
        auto isGrey = [](const BYTE* p) { return p[0] == 128 && p[1] == 128 && p[2] == 128; };
        // The red byte comes first, unlike the blue-first order of Windows bitmaps.
        auto isRed = [](const BYTE* p) { return p[0] == 255 && p[1] == 0 && p[2] == 0; };
        const int mid = 60;
        // Without the test for 0 the 600-pixel case would read column -1, which is the last pixel
        // of the row above. The right side has the same guard; the top and bottom margins in the
        // table are above 0 and need none.
        EXPECT_TRUE(c.left == 0 || isGrey(pixel(c.left - 1, mid))) << c.width;
        EXPECT_TRUE(isRed(pixel(c.left, mid))) << c.width;
        // Last column of the picture: with a right margin of 10 it is 109, and counted from column
        // 9 that makes 101 columns.
        EXPECT_TRUE(isRed(pixel(119 - c.right, mid))) << c.width;
        EXPECT_TRUE(c.right == 0 || isGrey(pixel(120 - c.right, mid))) << c.width;
        EXPECT_TRUE(isGrey(pixel(mid, c.top - 1))) << c.width;
        EXPECT_TRUE(isRed(pixel(mid, c.top))) << c.width;
        EXPECT_TRUE(isRed(pixel(mid, 119 - c.bottom))) << c.width;
        EXPECT_TRUE(isGrey(pixel(mid, 120 - c.bottom))) << c.width;
    }
}

TEST_F(ProjectFile, WrittenPreviewIsSkippedWhenRead)
{
    // m_bStorePreview is not set here, so the test depends on it being on when the test starts.
    CZelkoraDoc doc;
    Fill(doc);
    std::vector<BYTE> preview(CZelkoraDoc::kPreviewSize);
    doc.FillPreview(preview.data());
    const std::vector<BYTE> bytes = StoreDocument(doc);
    // The string is a 4-byte length and eight 2-byte characters. The preview flag is therefore at
    // byte 20 and the pixels start at byte 24.
    const size_t magicSize = 4 + 16;
    // Also keeps the indexing and the std::equal below inside the vector.
    ASSERT_GT(bytes.size(), magicSize + 4 + preview.size());
    EXPECT_EQ(1, bytes[magicSize]);
    EXPECT_TRUE(std::equal(preview.begin(), preview.end(), bytes.begin() + magicSize + 4));

    const CString path = m_folder.File(L"preview.vkp");
    WriteBytes(path, bytes);
    CZelkoraDoc loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(path));
    EXPECT_EQ(320, loaded.CanvasWidth);
    EXPECT_EQ(2, loaded.Objects.GetCount());
}

// OnOpenDocument returns TRUE in each of these cases, the refused ones included; the message and
// the canvas width tell them apart. Accepted files give the 300 they hold, a known beginning with
// an unknown ending gives 640, and a wrong beginning gives 400.
TEST_F(ProjectFile, EveryAcceptedMagicIsRead)
{
    struct Case
    {
        const wchar_t* magic;
        int width;
        const wchar_t* message;
    } cases[] = {
        {L"VIDIRARW1.0", 300, nullptr},
        {L"VIDIRARW2.0", 300, nullptr},
        {L"VIDIRAR3", 300, nullptr},
        {L"VIDIRAR4", 300, nullptr},
        {L"VIDIRAR5", 300, nullptr},
        {L"VIDIRAR2.1", 640, L"This file was probably created with newer version of the software."},
        {L"VIDIRAR6", 640, L"This file was probably created with newer version of the software."},
        {L"PROJECT5", 400, L"This is not a valid project file"},
        {L"xVIDIRAR5", 400, L"This is not a valid project file"},
    };
    for (const Case& c : cases) {
        messages.clear();
        const CString path = m_folder.File(L"old.vkp");
        // 5000 is above the largest canvas height, so the accepted files also show the cut to
        // 4000. Width 300 differs from the 640 and 400 of the refused ones, so a canvas taken from
        // a refused file would show.
        WriteBytes(path, MinimalFile(c.magic, 300, 5000));
        CZelkoraDoc doc;
        EXPECT_TRUE(doc.OnOpenDocument(path)) << c.magic;
        EXPECT_EQ(c.width, doc.CanvasWidth) << c.magic;
        if (c.message == nullptr) {
            EXPECT_TRUE(messages.empty()) << c.magic;
            EXPECT_EQ(4000, doc.CanvasHeight);
            EXPECT_EQ(0x123456u, doc.BackgroundColor);
        } else {
            EXPECT_TRUE(Said(c.message)) << c.magic;
        }
        EXPECT_EQ(0, doc.Objects.GetCount());
    }
}

// The file holds the canvas, empty object and group lists and then -1, so none of the later blocks
// is read. What those blocks would set must stay as it was, which means that opening must not put
// defaults in place first.
TEST_F(ProjectFile, AFileEndingAtTheFirstMarkerKeepsTheRest)
{
    const CString path = m_folder.File(L"short.vkp");
    WriteBytes(path, MinimalFile(L"VIDIRAR4", 300, 200));
    CZelkoraDoc doc;
    doc.NotesAuthor = L"kept";
    doc.VerticalGuides.Add(44);
    doc.ExportQuality = 12;
    doc.NPRTextOn = 3;
    doc.MegaRenderSetting = 5;
    doc.Scenes.AddScene();
    doc.Animation.EnsureTrack(3, L"Object", 0);
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(L"kept", doc.NotesAuthor);
    EXPECT_EQ(1, doc.VerticalGuides.GetSize());
    EXPECT_EQ(12, doc.ExportQuality);
    EXPECT_EQ(3, doc.NPRTextOn);
    EXPECT_EQ(5, doc.MegaRenderSetting);
    // The scene a new document starts with plus the one added above.
    EXPECT_EQ(2, doc.Scenes.GetCount());
    EXPECT_EQ(1, doc.Animation.GetTrackCount());
    // Animation flags 2: no fixed size; animation mode whatever bit 1 says.
    EXPECT_EQ(0, doc.FixedFrameSize);
    EXPECT_EQ(1, doc.AnimationMode);
    EXPECT_EQ(1, doc.TimelineShown);
}

// The snapshot taken on opening is the base state. With it alone in the list there is nothing to
// go back to, so CanUndo is false and Undo gives -1.
TEST_F(ProjectFile, OpeningTakesOneSnapshotOfWhatWasRead)
{
    const CString path = m_folder.File(L"one.vkp");
    WriteBytes(path, MinimalFile(L"VIDIRAR3", 300, 200));
    CZelkoraDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(1, doc.UndoList.GetCount());
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_EQ(-1, doc.Undo());
    EXPECT_FALSE(doc.IsModified());
}

// Calls Serialize directly instead of OnOpenDocument, with an object already present. The message
// is a notice and does not stop the reading: the stored object lands behind the present one.
TEST_F(ProjectFile, ReadingIntoAFilledDocumentAppends)
{
    CAppServices::m_bStorePreview = 0;
    CZelkoraDoc source;
    AddShape(source, L"Key000000009", false, 0, 0, 10, 10);
    const std::vector<BYTE> bytes = StoreDocument(source);

    CZelkoraDoc doc;
    AddShape(doc, L"Key000000001", false, 0, 0, 10, 10);
    // CMemFile takes a non-const buffer and works on it in place, so it gets a copy. The copy, the
    // file and the archive are declared in this order because each uses the one before it and they
    // are destroyed in reverse.
    std::vector<BYTE> copy = bytes;
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    doc.Serialize(ar);
    EXPECT_TRUE(Said(L"Document is Not Empty"));
    ASSERT_EQ(2, doc.Objects.GetCount());
    EXPECT_EQ(L"Key000000009", doc.Objects.GetTail()->Key);
}

// Records that end before the switch hold the choice in the pen colour: -1 becomes 1, -2 becomes
// 2, and an ordinary colour such as 77 becomes 0.
TEST_F(ProjectFile, OlderNewObjectDefaultsDeriveThePenColourSwitch)
{
    struct Case
    {
        int penColor, useFColor;
    } cases[] = {{-1, 1}, {-2, 2}, {77, 0}};
    for (const Case& c : cases) {
        RecordWriter w;
        // Starts after the 0 that Expected writes in front of this block, since
        // SerializeNewObjectDefaults is called here without the rest of the document.
        w.Ints({0, 1}).String(L"").String(L"").Float(0.5f).Float(1.0f).Float(1.0f);
        // The sixth value is the pen colour. The -1 at the end stands where Expected goes on with
        // 255 and the switch, so the reader has to derive the switch.
        w.Ints({0, 1, 1, 0, 1, c.penColor, 5, 0, 100, 0, 0, 1, 0, 0, 0, -1});
        CMemFile file(w.data.data(), static_cast<UINT>(w.data.size()));
        CArchive ar(&file, CArchive::load);
        CZelkoraDoc doc;
        // 9 is none of the expected results, so the check fails if the switch is left untouched.
        doc.UseFColor = 9;
        doc.SerializeNewObjectDefaults(ar);
        EXPECT_EQ(c.useFColor, doc.UseFColor) << c.penColor;
        EXPECT_FLOAT_EQ(0.5f, doc.NPRPenStrength);
    }
}

// The password is the text between PWD: and LOCK:, or up to the end when there is no LOCK:. It is
// compared without regard to case, while the PWD: tag itself must be in capitals. A tag with
// nothing behind it still asks, and an empty answer then opens the file.
TEST_F(ProjectFile, PasswordInTheNotesIsAskedFor)
{
    struct Case
    {
        const wchar_t* legal;
        const wchar_t* typed;
        bool asked, opens;
    } cases[] = {
        {L"(c) PWD:Secret LOCK: x", L"sECRET ", true, true},
        {L"(c) PWD:SecretLOCK:", L"secret", true, true},
        {L"(c) PWD:Secret", L"other", true, false},
        {L"(c) PWD:", L"", true, true},
        {L"(c) pwd:Secret", L"", false, true},
    };
    for (const Case& c : cases) {
        messages.clear();
        CAppServices::m_bStorePreview = 0;
        CZelkoraDoc source;
        AddShape(source, L"Key000000001", false, 0, 0, 10, 10);
        source.NotesLegal = c.legal;
        const CString path = m_folder.File(L"locked.vkp");
        WriteBytes(path, StoreDocument(source));

        bool asked = false;
        // The lambda refers to this pass's asked and c, so it is set anew for each case before the
        // file is opened.
        host.OnAskPassword = [&] {
            asked = true;
            return CString(c.typed);
        };
        CZelkoraDoc doc;
        EXPECT_EQ(c.opens, doc.OnOpenDocument(path) != FALSE) << c.legal;
        EXPECT_EQ(c.asked, asked) << c.legal;
        EXPECT_EQ(!c.opens, Said(L"Password didn't match")) << c.legal;
        // The notes come after the objects in the file, so the objects have been passed by the
        // time the password is known. A refusal must leave none of them in the document.
        EXPECT_EQ(c.opens ? 1 : 0, static_cast<int>(doc.Objects.GetCount())) << c.legal;
        EXPECT_EQ(c.opens ? 0 : 1, doc.PasswordRefused) << c.legal;
    }
}

TEST_F(ProjectFile, DamagedFilesFailWithAClearMessageAndLeaveAnEmptyDocument)
{
    CAppServices::m_bStorePreview = 0;
    CZelkoraDoc source;
    Fill(source);
    const std::vector<BYTE> good = StoreDocument(source);
    std::vector<std::vector<BYTE>> damaged;
    // 5 ends inside the magic. 40 ends just before the object count: 20 bytes of magic, 4 of
    // preview flag and 16 of canvas values. good.size() - 4 drops the closing -1 and nothing else.
    // The size_t casts give the list a single element type.
    for (size_t cut : {size_t(5), size_t(40), size_t(300), good.size() / 2, good.size() - 4})
        damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    // An object count far beyond the bytes present, and negative counts.
    damaged.push_back(RecordWriter().String(L"VIDIRAR4").Ints({10, 10, 0, 0, 0x7FFFFFFF, 1, 2}).data);
    // This magic has no preview flag behind it, so the fifth integer is the object count.
    damaged.push_back(RecordWriter().String(L"VIDIRAR4").Ints({10, 10, 0, 0, -3}).data);
    // No objects, an empty frame rectangle and flags 2, so that reading gets as far as the group
    // count of -1.
    damaged.push_back(RecordWriter().String(L"VIDIRAR4").Ints({10, 10, 0, 0, 0, 0, 0, 0, 0, 2, -1, -1}).data);

    for (size_t i = 0; i < damaged.size(); ++i) {
        messages.clear();
        const CString path = m_folder.File(L"damaged.vkp");
        WriteBytes(path, damaged[i]);
        CZelkoraDoc doc;
        // Unlike a wrong magic, a damaged body makes OnOpenDocument return FALSE.
        EXPECT_FALSE(doc.OnOpenDocument(path)) << i;
        EXPECT_TRUE(Said(L"Unexpected file format.")) << i;
        // The cut that loses just the last 4 bytes comes after complete object and group records,
        // so what was read before the failure has to be removed again.
        EXPECT_EQ(0, doc.Objects.GetCount()) << i;
        EXPECT_EQ(0, doc.Groups.GetCount()) << i;
        // Still usable.
        doc.InsertNewObject();
        // A failed open must also leave the history fit for new snapshots.
        doc.SaveUndoState(kUndoObjectsAndAnimation);
        EXPECT_EQ(1, doc.Objects.GetCount()) << i;
    }
}

// A file of no bytes counts as a wrong magic, with the notice and the 400 by 400 canvas, and not
// as a damaged project; the first five bytes of a good file do fail.
TEST_F(ProjectFile, AnEmptyFileIsNoProject)
{
    const CString path = m_folder.File(L"empty.vkp");
    WriteBytes(path, {});
    CZelkoraDoc doc;
    EXPECT_TRUE(doc.OnOpenDocument(path));
    EXPECT_TRUE(Said(L"This is not a valid project file"));
    EXPECT_EQ(400, doc.CanvasWidth);
    EXPECT_EQ(400, doc.CanvasHeight);
    EXPECT_EQ(0, doc.Objects.GetCount());
}

TEST_F(ProjectFile, SavingReplacesTheFileOnlyWhenComplete)
{
    CZelkoraDoc doc;
    Fill(doc);
    const CString path = m_folder.File(L"saved.vkp");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_FALSE(doc.IsModified());
    // The exact list also shows that no temporary file is left beside the project.
    EXPECT_EQ(std::vector<CString>{L"saved.vkp"}, FilesIn(m_folder.File(L"")));
    // The save stored the current scene with its blob.
    int size = 0;
    EXPECT_NE(nullptr, doc.Scenes.GetSceneData(0, size));
    EXPECT_GT(size, 0);

    CZelkoraDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_EQ(2, reopened.Objects.GetCount());

    // A write that fails half-way (a preview too large to render) leaves the
    // previous file as it was and nothing beside it.
    const std::vector<BYTE> before = ReadBytes(path);
    // At 4 bytes a pixel this canvas would need 10,000,000,000 bytes. The rest of the document is
    // as it was in the save that worked, so the size alone makes the difference.
    doc.CanvasWidth = 50000;
    doc.CanvasHeight = 50000;
    EXPECT_FALSE(doc.OnSaveDocument(path));
    EXPECT_FALSE(messages.empty());
    // The content is compared as well as the file list below, since a file cut short would still
    // be listed under its name.
    EXPECT_EQ(before, ReadBytes(path));
    EXPECT_EQ(std::vector<CString>{L"saved.vkp"}, FilesIn(m_folder.File(L"")));
}

// A picture turned a quarter lies across its box: saving keeps its pixels.
TEST_F(ProjectFile, SavingKeepsATurnedBitmapsPicture)
{
    CZelkoraDoc doc;
    auto* object = new CDrawObject;
    object->Key = L"Key000000001";
    doc.Objects.AddTail(object);
    FillPattern(object->Image, 158, 82, 5);
    // FillPattern comes first here and in the other bitmap cases: InitAsBitmap is given just a
    // position, so the size has to come from Image.
    object->InitAsBitmap({20, 20});
    object->Rotate(90, nullptr, nullptr);
    const BYTE* bits = object->Image.GetBits();
    // Taken after the rotation, which is kept as an angle in BitmapAngle: the source picture stays
    // 158 by 82 and is not turned to 82 by 158. The copy holds 158 * 82 * 4 = 51824 bytes.
    const std::vector<BYTE> pixels(bits, bits + 158 * 82 * 4);
    const CString path = m_folder.File(L"turned.vkp");
    ASSERT_TRUE(doc.OnSaveDocument(path));

    CZelkoraDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    ASSERT_EQ(1, reopened.Objects.GetCount());
    const CDrawObject* loaded = reopened.Objects.GetHead();
    EXPECT_EQ(90, loaded->BitmapAngle);
    ASSERT_EQ(158, loaded->Image.m_nWidth);
    ASSERT_EQ(82, loaded->Image.m_nHeight);
    const BYTE* loadedBits = loaded->Image.GetBits();
    EXPECT_EQ(pixels, std::vector<BYTE>(loadedBits, loadedBits + pixels.size()));
}

// Saving changes no object: the views keep their selection.
TEST_F(ProjectFile, SavingLeavesTheViewsTheirSelection)
{
    CZelkoraDoc doc;
    Fill(doc);
    HintRecorderView view(doc);
    ASSERT_TRUE(doc.OnSaveDocument(m_folder.File(L"selected.vkp")));
    ASSERT_FALSE(view.hints.empty());
    EXPECT_EQ(DocumentHint::KeepSelection, view.hints.back());
    EXPECT_EQ(0, view.Count(DocumentHint::VoidSelection));
    // The view is declared after the document and so is destroyed first; it has to leave the
    // document's view list before that.
    doc.RemoveView(&view);
}

// Filter 1 is the project type and makes the chosen path the document's own; the other three write
// a picture and leave the path empty. An extension of another type is replaced, and a project name
// typed without one is kept as it is.
TEST_F(ProjectFile, SaveAsTakesTheChosenTypesExtension)
{
    struct Case
    {
        DWORD filter;
        const wchar_t* typed;
        const wchar_t* written;
        bool takesPath;
    } cases[] = {
        {1, L"drawing.jpg", L"drawing.vkp", true},  {1, L"drawing", L"drawing", true},
        {2, L"drawing.vkp", L"drawing.jpg", false}, {3, L"drawing.vkp", L"drawing.png", false},
        {4, L"drawing.vkp", L"drawing.bmp", false},
    };
    const TempFolder& folder = m_folder;
    for (const Case& c : cases) {
        CZelkoraDoc doc;
        doc.CanvasWidth = 20; // an empty canvas makes no picture to write
        doc.CanvasHeight = 10;
        AddShape(doc, L"Key000000001", false, 0, 0, 10, 10);
        CString title;
        // Plays the user: it fills the dialog's file name buffer and the filter index, which
        // counts from 1, and returns IDOK.
        host.OnRunFileDialog = [&](CFileDialog& dialog) {
            title = dialog.m_ofn.lpstrTitle;
            wcscpy(dialog.m_ofn.lpstrFile, folder.File(c.typed));
            dialog.m_ofn.nFilterIndex = c.filter;
            return static_cast<INT_PTR>(IDOK);
        };
        // A null path name makes DoSave ask for one through the file dialog.
        EXPECT_TRUE(doc.DoSave(nullptr, TRUE));
        EXPECT_EQ(L"Save file as", title);
        // The folder must hold just this file, which is why each pass ends by deleting it.
        EXPECT_EQ(std::vector<CString>{c.written}, FilesIn(folder.File(L""))) << c.written;
        EXPECT_EQ(c.takesPath ? folder.File(c.written) : CString(), doc.GetPathName()) << c.written;
        ::DeleteFileW(folder.File(c.written));
    }

    // A picture that cannot be written is not a save: a close waits for another answer.
    {
        CZelkoraDoc doc;
        doc.CanvasWidth = 20;
        doc.CanvasHeight = 10;
        AddShape(doc, L"Key000000001", false, 0, 0, 10, 10);
        host.OnRunFileDialog = [&](CFileDialog& dialog) {
            // The folder named here is not created, so the picture cannot be written. The message
            // about it is answered with IDOK and counted below.
            wcscpy(dialog.m_ofn.lpstrFile, folder.File(L"missing\\drawing.png"));
            dialog.m_ofn.nFilterIndex = 3;
            return static_cast<INT_PTR>(IDOK);
        };
        ScopedUserPrompt answer(IDOK);
        EXPECT_FALSE(doc.DoSave(nullptr, TRUE));
        EXPECT_EQ(1u, answer.prompt.texts.size());
    }

    CZelkoraDoc doc;
    // Cancelling gives FALSE as well, just like the failed picture above.
    host.OnRunFileDialog = [](CFileDialog&) { return static_cast<INT_PTR>(IDCANCEL); };
    EXPECT_FALSE(doc.DoSave(nullptr, TRUE));
}

// The question comes when the legal notes begin with LOCK:; behind other text, as in the last
// case, the tag has no effect. Of the three answers just IDYES goes on to write.
TEST_F(ProjectFile, LockedNotesAskBeforeSaving)
{
    struct Case
    {
        const wchar_t* legal;
        int answer;
        bool asked, saved;
    } cases[] = {
        {L"LOCK: mine", IDNO, true, false},
        {L"LOCK: mine", IDCANCEL, true, false},
        {L"LOCK: mine", IDYES, true, true},
        {L"(c) LOCK:", IDNO, false, true},
    };
    for (const Case& c : cases) {
        messages.clear();
        answer = c.answer;
        CZelkoraDoc doc;
        doc.NotesLegal = c.legal;
        const CString path = m_folder.File(L"locked.vkp");
        // An empty file differs from what a save writes, so comparing the bytes tells whether it
        // was overwritten.
        WriteBytes(path, {});
        doc.SetPathName(path, FALSE);
        const std::vector<BYTE> before = ReadBytes(path);
        EXPECT_EQ(c.saved, doc.DoFileSave() != FALSE) << c.legal;
        EXPECT_EQ(c.asked, Said(L"This file is set as locked, that means you probably doesn't want to overwrite "
                                L"it.\nOverwrite the file ?"))
            << c.legal;
        EXPECT_EQ(c.saved, ReadBytes(path) != before) << c.legal;
    }
}

} // namespace

TEST_F(ProjectFile, AnOpenedProjectIsSavedByteForByte)
{
    CAppServices::m_bStorePreview = 0;
    // A keyframe at frame 0 holding the object where it is.
    auto keyHere = [](CZelkoraDoc& doc, CDrawObject& o) {
        // The id must not be 0, as the loop that applies the timeline after opening passes over
        // objects with id 0.
        o.ObjectId = 7;
        CKeyFR key;
        // The key holds the object's own outer corner, so applying frame 0 should leave it in
        // place; a shift would show as changed bytes.
        const CRect outer = o.GetOuterRect();
        key.X = outer.left;
        key.Y = outer.top;
        doc.Animation.AddKeyframe(0, o.ObjectId, L"Object", key, LANE_MOTION, o.Type);
    };
    // Each case sets up the one object of a new document. The document is passed too, for the
    // cases that add a keyframe.
    struct Case
    {
        const char* name;
        std::function<void(CZelkoraDoc&, CDrawObject&)> make;
    } cases[] = {
        {"rotated rectangle",
         [](CZelkoraDoc&, CDrawObject& o) {
             o.MakeRectangle(CRect(13, 17, 113, 77));
             o.Rotate(30, nullptr, nullptr);
         }},
        {"ellipse turned twice over the left edge",
         [](CZelkoraDoc&, CDrawObject& o) {
             o.MakeCircle(CRect(-150, 17, 50, 77));
             o.Rotate(17, nullptr, nullptr);
             o.Rotate(41, nullptr, nullptr);
         }},
        {"skewed rectangle",
         [](CZelkoraDoc&, CDrawObject& o) {
             o.MakeRectangle(CRect(13, 17, 113, 77));
             o.SkewByHandles(3, 0, 5, 0);
         }},
        {"rotated text",
         [](CZelkoraDoc&, CDrawObject& o) {
             o.CreateText({40, 40}, L"Hello", false);
             o.Rotate(15, nullptr, nullptr);
         }},
        {"rotated bitmap",
         [](CZelkoraDoc&, CDrawObject& o) {
             FillPattern(o.Image, 20, 10, 3);
             o.InitAsBitmap({5, 5});
             o.Rotate(30, nullptr, nullptr);
         }},
        {"bitmap between pixels over the page's corner with a keyframe",
         [&keyHere](CZelkoraDoc& doc, CDrawObject& o) {
             FillPattern(o.Image, 151, 129, 5);
             // The edges set next round to the same whole pixels: -100.3 to -100, -77.77 to -78
             // and both far edges to 51. That is 151 by 129, the size of the picture.
             o.InitAsBitmap({-100, -78});
             // Edges whose left plus width misses the right one by a rounding step.
             o.Box.SetCorners(-100.3, -77.77, 50.87153823172605, 50.87153823172605, 0);
             keyHere(doc, o);
         }},
        {"rotated path with a keyframe",
         [&keyHere](CZelkoraDoc& doc, CDrawObject& o) {
             o.Type = OBJ_POLYNOME;
             // The third argument depends on the point: the first gets 6, the middle one 2 and the
             // last one 3. The points span 0 to 1000 on both axes; the box set below gives the
             // path its place and size.
             for (const POINT& p : {POINT{0, 0}, POINT{1000, 300}, POINT{400, 1000}})
                 o.Path.AddItem(p.x, p.y, p.x == 0 ? 6 : (p.x == 400 ? 3 : 2));
             o.Box.SetOuter(-90, 30, 170, 80, o.GetOutlineMargin());
             o.SetSize(170, 80);
             o.Rotate(-35, nullptr, nullptr);
             keyHere(doc, o);
         }},
    };
    int file = 0;
    for (const Case& c : cases) {
        CZelkoraDoc doc;
        doc.CanvasWidth = 320;
        doc.CanvasHeight = 200;
        auto* object = new CDrawObject;
        object->Key = L"Key000000001";
        doc.Objects.AddTail(object);
        c.make(doc, *object);
        const std::vector<BYTE> bytes = StoreDocument(doc);
        const CString path = m_folder.File(CString(L"reopen") + std::to_wstring(file++).c_str() + L".vkp");
        WriteBytes(path, bytes);

        CZelkoraDoc opened;
        ASSERT_TRUE(opened.OnOpenDocument(path)) << c.name;
        // The canvas then shows the frame its timeline is on.
        for (POSITION pos = opened.Objects.GetHeadPosition(); pos != nullptr;) {
            CDrawObject* o = opened.Objects.GetNext(pos);
            CKeyFR state;
            if (o->ObjectId != 0 && opened.Animation.EvaluateObject(0, o->ObjectId, state, 0))
                o->ApplyAnimationState(state, 0, 0);
        }
        // Covers opening and applying the timeline together: a coordinate rounded in either step
        // would alter the stored bytes.
        EXPECT_EQ(bytes, StoreDocument(opened)) << c.name;
        EXPECT_TRUE(messages.empty()) << c.name;
    }
}

namespace {

// Every field of a box, the doubles bit for bit.
std::pair<std::vector<double>, std::vector<int>> BoxFields(const C2DBox& b)
{
    // The vectors are compared exactly, without a tolerance, so a box that moved by one rounding
    // step counts as changed.
    return {
        {b.m_left, b.m_top, b.m_right, b.m_bottom, b.m_width, b.m_height},
        {b.m_leftInt, b.m_topInt, b.m_rightInt, b.m_bottomInt, b.m_widthInt, b.m_heightInt, b.m_border, b.m_border2}};
}

std::vector<BYTE> PictureBytes(const CDIBSection& picture)
{
    // An empty picture gives an empty vector, and two of those compare as equal. The round-trip
    // test below therefore first asserts that its picture is not empty.
    if (picture.IsEmpty())
        return {};
    const BYTE* bits = picture.GetBits();
    // Four bytes a pixel with no padding between rows. The cast comes first so that the product is
    // formed in size_t and not in int.
    return std::vector<BYTE>(bits, bits + static_cast<size_t>(picture.m_nWidth) * picture.m_nHeight * 4);
}

// A triangle path object with the given edges, sized as a new object is.
void MakeTriangle(CDrawObject& o, double left, double top, double right, double bottom)
{
    o.Type = OBJ_POLYNOME;
    for (const POINT& p : {POINT{0, 0}, POINT{1000, 300}, POINT{400, 1000}})
        o.Path.AddItem(p.x, p.y, p.x == 0 ? 6 : (p.x == 400 ? 3 : 2));
    // The box has to be set before the size is taken from it: SetSize gets the box's whole-pixel
    // width and height, each with m_border2 added.
    o.Box.SetCorners(left, top, right, bottom, o.GetOutlineMargin());
    o.SetSize(o.Box.m_widthInt + o.Box.m_border2, o.Box.m_heightInt + o.Box.m_border2);
}

} // namespace

// Path operations leave edges a rounding step below a half (88.49999999999999
// rounds to 88); the far edge a whole number of pixels from it can round the
// other way. Opening and saving, round after round, keeps every box and picture.
TEST_F(ProjectFile, OpenAndSaveKeepEveryBoxAndPicture)
{
    CAppServices::m_bStorePreview = 0;
    // The largest double below 88.5. It rounds to 88 and a far edge of 202.5 to 203, which is 115
    // apart although the edges themselves are 114 apart.
    const double belowHalf = std::nextafter(88.5, 0.0);
    struct Case
    {
        const char* name;
        std::function<void(CDrawObject&)> make;
    } cases[] = {
        {"path with its top a step below a half", [&](CDrawObject& o) { MakeTriangle(o, 31, belowHalf, 98, 202.5); }},
        {"path with its left a step below a half", [&](CDrawObject& o) { MakeTriangle(o, belowHalf, 31, 202.5, 98); }},
        {"path with both near edges a step below a half",
         [&](CDrawObject& o) { MakeTriangle(o, belowHalf, belowHalf, 202.5, 202.5); }},
        {"path between pixels", [](CDrawObject& o) { MakeTriangle(o, 30.5, 88.5, 97.5, 202.5); }},
        {"open path with its top a step below a half",
         [&](CDrawObject& o) {
             o.Path.SetStrokeOnly();
             MakeTriangle(o, 31, belowHalf, 98, 202.5);
         }},
        {"ellipse a step below halves",
         [&](CDrawObject& o) {
             // MakeCircle comes first because the corners set next reuse the border it leaves in
             // the box.
             o.MakeCircle(CRect(10, 20, 110, 70));
             o.Box.SetCorners(belowHalf, belowHalf, 180.5, 140.5, o.Box.m_border);
             o.SetSize(o.Box.m_widthInt + o.Box.m_border2, o.Box.m_heightInt + o.Box.m_border2);
         }},
        {"liquified path a step below halves",
         [&](CDrawObject& o) {
             MakeTriangle(o, belowHalf, belowHalf, 180.5, 140.5);
             o.CreateLiquifyMap();
         }},
        {"rectangle on whole pixels", [](CDrawObject& o) { o.MakeRectangle(CRect(13, 17, 113, 77)); }},
        {"bitmap a step below halves",
         [&](CDrawObject& o) {
             FillPattern(o.Image, 115, 60, 3);
             o.InitAsBitmap({5, 5});
             // Adding 115 to the value just below 88.5 gives exactly 203.5, because doubles are
             // twice as coarse above 128. The left edge then rounds to 88 and the right one to
             // 204, 116 apart for a picture 115 wide.
             o.Box.SetCorners(belowHalf, belowHalf, belowHalf + 115, 148.5, 0);
             o.SetSize(o.Box.m_widthInt, o.Box.m_heightInt);
         }},
    };
    int file = 0;
    for (const Case& c : cases) {
        // Held by pointer so that each round can replace it with a new document that opens the
        // file just saved.
        auto doc = std::make_unique<CZelkoraDoc>();
        doc->CanvasWidth = 320;
        doc->CanvasHeight = 240;
        auto* object = new CDrawObject;
        object->Key = L"Key000000001";
        doc->Objects.AddTail(object);
        c.make(*object);
        // Taken before the first save and kept for the three rounds. Comparing with the start and
        // not with the round before lets a slow drift add up and show.
        const auto box = BoxFields(object->Box);
        const std::vector<BYTE> picture = PictureBytes(object->WorkImage);
        ASSERT_FALSE(picture.empty()) << c.name;
        const CString path = m_folder.File(CString(L"rounds") + std::to_wstring(file++).c_str() + L".vkp");
        for (int round = 1; round <= 3; ++round) {
            ASSERT_TRUE(doc->OnSaveDocument(path)) << c.name;
            doc = std::make_unique<CZelkoraDoc>();
            ASSERT_TRUE(doc->OnOpenDocument(path)) << c.name;
            ASSERT_EQ(1, doc->Objects.GetCount()) << c.name;
            const CDrawObject* opened = doc->Objects.GetHead();
            EXPECT_EQ(box, BoxFields(opened->Box)) << c.name << ", round " << round;
            EXPECT_EQ(picture, PictureBytes(opened->WorkImage)) << c.name << ", round " << round;
        }
        EXPECT_TRUE(messages.empty()) << c.name;
    }
}

namespace {

// The pictures of the large-picture tests: sizes that pack whole, in two
// bands (over 16 MB), from the paging file (over 1200 pixels a side) and
// from the heap, half of them noise-like.
struct PictureCase
{
    int width;
    int height;
    bool noisy;
};
// The order matters: the damage test takes the first two as the largest and expects the third to
// be untouched. At 4 bytes a pixel they hold 16,800,000, 6,500,000, 1,228,800 and 24 bytes; the
// first is just over 16 MB, which is 16,777,216.
const PictureCase kPictures[] = {{2100, 2000, true}, {1300, 1250, false}, {640, 480, true}, {3, 2, false}};

void FillPicture(CDIBSection& picture, const PictureCase& c, unsigned seed)
{
    picture.Create(c.width, c.height);
    BYTE* bits = picture.GetBits();
    const size_t bytes = static_cast<size_t>(c.width) * c.height * 4;
    unsigned x = seed;
    for (size_t i = 0; i < bytes; ++i) {
        // Unsigned overflow wraps by definition, so a given seed produces the same bytes on each
        // run.
        x = x * 1664525u + 1013904223u;
        // The noisy form adds the top four bits of x, 0 to 15, to a slowly rising base. The smooth
        // one has runs of 100,000 equal bytes in steps of 37, so it packs very small; the 24 bytes
        // of the 3 by 2 picture are 0 throughout.
        bits[i] = c.noisy ? static_cast<BYTE>(i / 4000 + (x >> 28)) : static_cast<BYTE>(i / 100000 * 37);
    }
}

// A document of bitmap objects of those pictures, each rendered, and a shape.
void FillWithPictures(CZelkoraDoc& doc)
{
    doc.CanvasWidth = 800;
    doc.CanvasHeight = 600;
    unsigned seed = 1;
    for (const PictureCase& c : kPictures) {
        auto* object = new CDrawObject;
        object->Key.Format(L"Key%09u", seed);
        // The increment happens here, so the first object has key number 1 and fill seed 1 but is
        // placed at x = 20.
        FillPicture(object->Image, c, seed++);
        object->InitAsBitmap({static_cast<LONG>(seed * 10), 5});
        doc.Objects.AddTail(object);
    }
    // A fifth object that is no bitmap, so code that walks the pictures also meets one without.
    AddShape(doc, L"Key000000099", true, 100, 50, 60, 40);
}

// Entries follow the object list, so the first four match kPictures by index and the shape's entry
// comes last.
std::vector<std::vector<BYTE>> Pictures(const CZelkoraDoc& doc, bool rendered)
{
    std::vector<std::vector<BYTE>> pictures;
    for (POSITION pos = doc.Objects.GetHeadPosition(); pos != nullptr;) {
        const CDrawObject* object = doc.Objects.GetNext(pos);
        pictures.push_back(PictureBytes(rendered ? object->WorkImage : object->Image));
    }
    return pictures;
}

// Where `pattern` first appears in `bytes` at or after `from`, or npos.
size_t Find(const std::vector<BYTE>& bytes, const std::vector<BYTE>& pattern, size_t from = 0)
{
    // from must not be larger than bytes.size(), or the start iterator would lie past the end.
    const auto it =
        std::search(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(), pattern.begin(), pattern.end());
    return it == bytes.end() ? std::string::npos : static_cast<size_t>(it - bytes.begin());
}

} // namespace

// A project of large pictures saves with every picture packed (side by side,
// large ones in bands) as one zlib stream that zlib's uncompress, as earlier
// builds used it, reads; it opens with the same pictures, each object
// rendered (side by side where it can) as it was before.
TEST_F(ProjectFile, LargePicturesSaveAndOpenAsTheyWere)
{
    CZelkoraDoc doc;
    FillWithPictures(doc);
    const CString path = m_folder.File(L"large.vkp");
    // The save puts this flag back to 0, as the check after it shows, so a test that wants a
    // second packed save has to set it again.
    CAppServices::m_bCompressBitmaps = 1;
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_EQ(0, CAppServices::m_bCompressBitmaps);

    // Each picture twice, in the objects and in the scene's blob: the same stream.
    const std::vector<BYTE> file = ReadBytes(path);
    for (const PictureCase& c : kPictures) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const int raw = c.width * c.height * 4;
        // Header of a packed record: -1 stands where a plain record has its byte count, and the
        // real count follows. The stream's length comes next, then the stream.
        const std::vector<BYTE> head = RecordWriter().Ints({0, c.width, c.height, -1, raw}).data;
        std::vector<BYTE> streams[2];
        size_t at = 0;
        for (std::vector<BYTE>& stream : streams) {
            // After the first pass at lies behind the first header, so this search moves on to the
            // copy in the scene's blob.
            at = Find(file, head, at);
            ASSERT_NE(std::string::npos, at);
            at += head.size();
            int packed = 0;
            // Copied byte by byte because the value can lie at an unaligned address.
            std::memcpy(&packed, file.data() + at, 4);
            ASSERT_GT(packed, 0);
            stream.assign(file.begin() + static_cast<std::ptrdiff_t>(at + 4),
                          file.begin() + static_cast<std::ptrdiff_t>(at + 4 + static_cast<size_t>(packed)));
            std::vector<BYTE> pixels(static_cast<size_t>(raw));
            uLongf produced = static_cast<uLongf>(raw);
            // produced goes in as the buffer size and comes back as the number of bytes written.
            // Z_OK needs a complete stream that fits the buffer.
            EXPECT_EQ(Z_OK, uncompress(pixels.data(), &produced, stream.data(), static_cast<uLong>(stream.size())));
            EXPECT_EQ(static_cast<uLongf>(raw), produced);
        }
        EXPECT_EQ(streams[0], streams[1]);
    }

    CZelkoraDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    EXPECT_EQ(Pictures(doc, false), Pictures(opened, false));
    EXPECT_EQ(Pictures(doc, true), Pictures(opened, true));
    EXPECT_TRUE(messages.empty());
}

namespace {

// The project file of the document with each object's plain picture record
// turned into a packed one as zlib's compress packs it, as earlier builds
// wrote them; the streams in `streams`.
std::vector<BYTE> PackedByZlib(CZelkoraDoc& doc, std::vector<std::vector<BYTE>>& streams)
{
    // Depends on m_bCompressBitmaps being 0, since the search below looks for plain records.
    std::vector<BYTE> file = StoreDocument(doc);
    for (POSITION pos = doc.Objects.GetHeadPosition(); pos != nullptr;) {
        const CDrawObject* object = doc.Objects.GetNext(pos);
        if (!object->IsBitmap())
            continue;
        const int w = object->Image.m_nWidth;
        const int h = object->Image.m_nHeight;
        const std::vector<BYTE> plain = RecordWriter().Ints({0, w, h, w * h * 4}).data;
        // Starts from the front for each object. Records already replaced carry -1 in fourth place
        // and the four pictures differ in size, so an earlier one cannot match.
        const size_t at = Find(file, plain);
        EXPECT_NE(std::string::npos, at);
        // A fatal assertion returns without a value and cannot be used in this function, so it
        // leaves with an empty file that the caller can test for.
        if (at == std::string::npos)
            return {};
        const std::vector<BYTE> pixels = PictureBytes(object->Image);
        // compressBound covers the worst case, so compress has room enough; the vector is then cut
        // to the length it reports.
        std::vector<BYTE> stream(compressBound(static_cast<uLong>(pixels.size())));
        uLongf length = static_cast<uLongf>(stream.size());
        EXPECT_EQ(Z_OK, compress(stream.data(), &length, pixels.data(), static_cast<uLong>(pixels.size())));
        stream.resize(length);
        std::vector<BYTE> packed =
            RecordWriter().Ints({0, w, h, -1, w * h * 4, static_cast<int>(length)}).Bytes(stream).data;
        // Works from the offset and not from a kept iterator, because erase and insert invalidate
        // iterators. The 16-byte header and the pixels go; a 24-byte header and the stream take
        // their place.
        file.erase(file.begin() + static_cast<std::ptrdiff_t>(at),
                   file.begin() + static_cast<std::ptrdiff_t>(at + plain.size() + pixels.size()));
        file.insert(file.begin() + static_cast<std::ptrdiff_t>(at), packed.begin(), packed.end());
        streams.push_back(std::move(stream));
    }
    return file;
}

} // namespace

// A project whose pictures an earlier build packed with zlib's compress opens
// with the same pictures.
TEST_F(ProjectFile, ProjectsPackedByZlibOpen)
{
    CZelkoraDoc doc;
    FillWithPictures(doc);
    std::vector<std::vector<BYTE>> streams;
    const std::vector<BYTE> file = PackedByZlib(doc, streams);
    ASSERT_FALSE(file.empty());
    const CString path = m_folder.File(L"zlib.vkp");
    WriteBytes(path, file);

    CZelkoraDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    EXPECT_EQ(Pictures(doc, false), Pictures(opened, false));
    EXPECT_EQ(Pictures(doc, true), Pictures(opened, true));
    EXPECT_TRUE(messages.empty());
}

// Damaged picture streams are each reported once the records are read; the
// project opens with the pictures zero after the damage.
TEST_F(ProjectFile, DamagedPictureStreamsAreReportedAndTheProjectOpens)
{
    CZelkoraDoc doc;
    FillWithPictures(doc);
    const CString path = m_folder.File(L"damaged.vkp");
    CAppServices::m_bCompressBitmaps = 1;
    ASSERT_TRUE(doc.OnSaveDocument(path));
    std::vector<BYTE> file = ReadBytes(path);
    // The objects' records of the two largest pictures, their streams cut
    // into after the first quarter.
    for (int i = 0; i < 2; ++i) {
        const PictureCase& c = kPictures[i];
        // Finds the first copy, the one in the object's own record; the later copy in the scene's
        // blob stays as it was.
        const size_t at = Find(file, RecordWriter().Ints({0, c.width, c.height, -1, c.width * c.height * 4}).data);
        ASSERT_NE(std::string::npos, at);
        int packed = 0;
        // The header searched for is five integers, so the stream's length is at offset 20 and the
        // stream itself starts at 24.
        std::memcpy(&packed, file.data() + at + 20, 4);
        // Alters 64 bytes and leaves the first quarter readable. As 0xA5 is not 0, the exclusive
        // or is sure to change each of them.
        for (size_t k = at + 24 + static_cast<size_t>(packed) / 4; k < at + 24 + static_cast<size_t>(packed) / 4 + 64;
             ++k)
            file[k] ^= 0xA5;
    }
    WriteBytes(path, file);

    CZelkoraDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    EXPECT_EQ(5, opened.Objects.GetCount());
    // One message for each damaged stream and none for the other two pictures, while the open
    // itself still succeeds.
    EXPECT_EQ(2, std::count(messages.begin(), messages.end(), CString(L"Uncompression failed ")));
    const std::vector<std::vector<BYTE>> pictures = Pictures(opened, false);
    EXPECT_NE(Pictures(doc, false)[0], pictures[0]);
    EXPECT_EQ(Pictures(doc, false)[2], pictures[2]);

    // The history gives back the pictures as they were read, damage and all.
    opened.Objects.GetHead()->Image.GetBits()[0] ^= 1;
    // The edit is stored as a second snapshot, so that Undo has the one from opening to go back
    // to.
    opened.SaveUndoState(kUndoObjects);
    EXPECT_EQ(kUndoObjectsAndAnimation, opened.Undo());
    EXPECT_EQ(pictures, Pictures(opened, false));
}

// A project opened and saved again writes the streams its pictures were read
// from (here zlib's, which differ from ours), not packed again, in the
// objects' records and the scene's; an edited picture is packed anew.
TEST_F(ProjectFile, AnOpenedProjectSavesThePicturesAsRead)
{
    CZelkoraDoc doc;
    FillWithPictures(doc);
    std::vector<std::vector<BYTE>> streams;
    const std::vector<BYTE> file = PackedByZlib(doc, streams);
    ASSERT_FALSE(streams.empty());
    const CString path = m_folder.File(L"earlier.vkp");
    WriteBytes(path, file);

    CZelkoraDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    const CString again = m_folder.File(L"again.vkp");
    CAppServices::m_bCompressBitmaps = 1;
    ASSERT_TRUE(opened.OnSaveDocument(again));
    const std::vector<BYTE> saved = ReadBytes(again);
    for (const std::vector<BYTE>& stream : streams) {
        const size_t first = Find(saved, stream);
        ASSERT_NE(std::string::npos, first);
        // Searching from behind the first match makes this the second copy, the scene's.
        EXPECT_NE(std::string::npos, Find(saved, stream, first + stream.size()));
    }

    // Writes straight to the pixels with no call that tells the document, so the save has to find
    // out that the stream read no longer fits the picture.
    opened.Objects.GetHead()->Image.GetBits()[99] ^= 0x08;
    CAppServices::m_bCompressBitmaps = 1;
    ASSERT_TRUE(opened.OnSaveDocument(again));
    // The search covers the whole file, as neither the object's record nor the scene's may still
    // hold the old stream.
    EXPECT_EQ(std::string::npos, Find(ReadBytes(again), streams[0]));
    CZelkoraDoc edited;
    ASSERT_TRUE(edited.OnOpenDocument(again));
    EXPECT_EQ(Pictures(opened, false), Pictures(edited, false));
    EXPECT_NE(Pictures(doc, false), Pictures(edited, false));
    EXPECT_TRUE(messages.empty());
}

// The history of an opened project names the pictures read instead of
// copying them: its first snapshot holds a small part of their bytes, and a
// checkpoint of nothing changed is not taken. An edited picture undone and
// redone gives back each state byte for byte, and the objects that did not
// change stay the very objects they were.
TEST_F(ProjectFile, TheHistoryOfAnOpenedProjectNamesItsPicturesAndRestoresThem)
{
    CZelkoraDoc doc;
    FillWithPictures(doc);
    const CString path = m_folder.File(L"history.vkp");
    CAppServices::m_bCompressBitmaps = 1;
    ASSERT_TRUE(doc.OnSaveDocument(path));

    CZelkoraDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    ASSERT_EQ(1, opened.UndoList.GetCount());
    size_t bytes = 0;
    for (const PictureCase& c : kPictures)
        bytes += static_cast<size_t>(c.width) * c.height * 4;
    const ULONGLONG first = opened.UndoList.GetHead()->GetLength();
    // The four pictures add up to 24,528,824 bytes, so the snapshot has to stay below 245,288.
    EXPECT_LT(first, bytes / 100);
    // The streams named count against the bound.
    EXPECT_GT(opened.UndoMemoryBytes(), first + bytes / 100);
    EXPECT_FALSE(opened.SaveChangedUndoState(kUndoObjects));

    const auto before = Pictures(opened, false);
    const auto beforeRendered = Pictures(opened, true);
    // The addresses are kept to show that undo and redo leave the unchanged objects in place and
    // do not swap them for equal copies.
    std::vector<CDrawObject*> objects;
    for (POSITION pos = opened.Objects.GetHeadPosition(); pos != nullptr;)
        objects.push_back(opened.Objects.GetNext(pos));
    CDrawObject* edited = objects[0];
    edited->Image.GetBits()[4321] ^= 0x40;
    // WorkImage is the rendered form of Image, so the object is rendered again before the snapshot
    // is saved and afterRendered is taken.
    edited->Render(0, nullptr, 0);
    opened.SaveUndoState(kUndoObjects);
    const auto after = Pictures(opened, false);
    const auto afterRendered = Pictures(opened, true);
    ASSERT_NE(before, after);

    // The second round shows that a redo leaves the history fit for another undo.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(kUndoObjectsAndAnimation, opened.Undo());
        EXPECT_EQ(before, Pictures(opened, false));
        EXPECT_EQ(beforeRendered, Pictures(opened, true));
        POSITION pos = opened.Objects.GetHeadPosition();
        // Passes over the edited object, which may have a new address after the undo.
        opened.Objects.GetNext(pos);
        for (size_t i = 1; i < objects.size(); ++i)
            EXPECT_EQ(objects[i], opened.Objects.GetNext(pos)) << i;
        // The value belongs to the snapshot restored: undo goes back to the one from opening, redo
        // to the kUndoObjects one saved after the edit.
        EXPECT_EQ(kUndoObjects, opened.Redo());
        EXPECT_EQ(after, Pictures(opened, false));
        EXPECT_EQ(afterRendered, Pictures(opened, true));
    }
    EXPECT_TRUE(messages.empty());
}
