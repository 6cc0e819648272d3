#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CSettings.h"
#include "document/CUndoMemory.h"
#include "objects/CDrawObject.h"
#include "objects/CGroup.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/document/FakeEmbeddedProjectHost.h"
#include "tests/document/FakeImageLoaderHost.h"
#include "tests/document/FakeVectorImportHost.h"

namespace {

class Undo : public DocumentTest
{
protected:
    static COLORREF FillOf(CZelkoraDoc& doc, int index)
    {
        return doc.Objects.GetAt(doc.Objects.FindIndex(index))->FillColor;
    }
};

TEST_F(Undo, TheHistoryKeepsDepthPlusOneSnapshots)
{
    CZelkoraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CDrawObject* shape = AddShape(doc, L"Key000000001", false, 0, 0, 20, 20);
    for (int edit = 1; edit <= 15; ++edit) {
        shape->FillColor = static_cast<COLORREF>(edit);
        doc.SaveUndoState(kUndoObjects);
    }
    EXPECT_EQ(11, doc.UndoList.GetCount());
    int undos = 0;
    while (doc.Undo() != -1)
        ++undos;
    EXPECT_EQ(10, undos);
    EXPECT_EQ(5u, FillOf(doc, 0));
    EXPECT_EQ(10, doc.RedoList.GetCount());
}

// The bound is given in snapshots of one edited shape: the oldest go first,
// and the last edit stays undoable whatever the bound.
TEST_F(Undo, TheMemoryBoundDropsTheOldestSnapshots)
{
    struct Case
    {
        double snapshots; // the bound; 0: none
        int kept;
    };
    const Case cases[] = {{0, 9}, {5.5, 5}, {3.5, 3}, {2.0, 2}, {0.5, 2}};
    for (const Case& c : cases) {
        CZelkoraDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        EXPECT_EQ(256ull << 20, doc.UndoMemoryLimit);
        CDrawObject* shape = AddShape(doc, L"Key000000001", false, 0, 0, 20, 20);
        CMemFile probe;
        doc.WriteSnapshot(&probe, kUndoObjects);
        doc.UndoMemoryLimit = static_cast<ULONGLONG>(c.snapshots * static_cast<double>(probe.GetLength()));
        for (int edit = 1; edit <= 8; ++edit) {
            shape->FillColor = static_cast<COLORREF>(edit);
            doc.SaveUndoState(kUndoObjects);
        }
        EXPECT_EQ(c.kept, doc.UndoList.GetCount()) << c.snapshots;
        EXPECT_TRUE(doc.UndoMemoryLimit == 0 || doc.UndoList.GetCount() == 2 ||
                    doc.UndoMemoryBytes() <= doc.UndoMemoryLimit);
        int undos = 0;
        while (doc.Undo() != -1)
            ++undos;
        EXPECT_EQ(c.kept - 1, undos) << c.snapshots;
        if (c.snapshots > 0) {
            EXPECT_EQ(static_cast<COLORREF>(9 - c.kept), FillOf(doc, 0)) << c.snapshots;
        }
    }
}

// Open documents share the bound: three documents edited in turn hold the
// bytes of one bound together, not three, and each keeps its last step.
TEST_F(Undo, OneMemoryBoundCoversEveryOpenDocument)
{
    CZelkoraDoc docs[3];
    std::vector<CDrawObject*> shapes;
    for (CZelkoraDoc& doc : docs) {
        ASSERT_TRUE(doc.OnNewDocument());
        shapes.push_back(AddShape(doc, L"Key000000001", false, 0, 0, 20, 20));
    }
    CMemFile probe;
    docs[0].WriteSnapshot(&probe, kUndoObjects);
    const ULONGLONG snapshot = probe.GetLength();
    for (CZelkoraDoc& doc : docs)
        doc.UndoMemoryLimit = 7 * snapshot;

    ULONGLONG most = 0;
    for (int edit = 1; edit <= 8; ++edit) {
        for (int d = 0; d < 3; ++d) {
            shapes[d]->FillColor = static_cast<COLORREF>(edit);
            docs[d].SaveUndoState(kUndoObjects);
            most = std::max(most, CUndoMemory::TotalBytes());
        }
    }
    EXPECT_LE(most, 7 * snapshot);
    EXPECT_EQ(7 * snapshot, CUndoMemory::TotalBytes());
    int counts = 0;
    for (CZelkoraDoc& doc : docs) {
        EXPECT_GE(doc.UndoList.GetCount(), 2);
        counts += doc.UndoList.GetCount();
    }
    EXPECT_EQ(7, counts);
    // The last edit of each is still undoable.
    for (int d = 0; d < 3; ++d) {
        EXPECT_EQ(0, docs[d].Undo());
        EXPECT_EQ(7u, FillOf(docs[d], 0));
    }
}

// Under a bound below two snapshots a document keeps its last step, and
// the other documents' histories go first.
TEST_F(Undo, TheLastStepOfEachDocumentOutlivesTheBound)
{
    CZelkoraDoc a, b;
    ASSERT_TRUE(a.OnNewDocument());
    ASSERT_TRUE(b.OnNewDocument());
    CDrawObject* shapeA = AddShape(a, L"Key000000001", false, 0, 0, 20, 20);
    CDrawObject* shapeB = AddShape(b, L"Key000000001", false, 0, 0, 20, 20);
    for (int edit = 1; edit <= 5; ++edit) {
        shapeA->FillColor = static_cast<COLORREF>(edit);
        a.SaveUndoState(kUndoObjects);
    }
    EXPECT_EQ(6, a.UndoList.GetCount());
    b.UndoMemoryLimit = 1;
    shapeB->FillColor = 1;
    b.SaveUndoState(kUndoObjects);
    EXPECT_EQ(2, a.UndoList.GetCount());
    EXPECT_EQ(2, b.UndoList.GetCount());
}

// Snapshots that can be redone count against the bound too; the farthest
// goes first, and a document keeps its next redo as it keeps its last undo.
TEST_F(Undo, RedoSnapshotsCountAgainstTheBound)
{
    CZelkoraDoc a, b;
    ASSERT_TRUE(a.OnNewDocument());
    ASSERT_TRUE(b.OnNewDocument());
    CDrawObject* shapeA = AddShape(a, L"Key000000001", false, 0, 0, 20, 20);
    CDrawObject* shapeB = AddShape(b, L"Key000000001", false, 0, 0, 20, 20);
    CMemFile probe;
    a.WriteSnapshot(&probe, kUndoObjects);
    const ULONGLONG snapshot = probe.GetLength();
    for (int edit = 1; edit <= 8; ++edit) {
        shapeA->FillColor = static_cast<COLORREF>(edit);
        a.SaveUndoState(kUndoObjects);
    }
    const ULONGLONG before = a.UndoMemoryBytes();
    for (int undo = 0; undo < 6; ++undo)
        a.Undo();
    EXPECT_EQ(6, a.RedoList.GetCount());
    EXPECT_EQ(before, a.UndoMemoryBytes());

    // b's edits squeeze a's history down to its last undo and next redo.
    b.UndoMemoryLimit = a.UndoMemoryLimit = 5 * snapshot;
    shapeB->FillColor = 1;
    b.SaveUndoState(kUndoObjects);
    EXPECT_LE(CUndoMemory::TotalBytes(), 5 * snapshot);
    EXPECT_EQ(2, a.UndoList.GetCount());
    EXPECT_EQ(1, a.RedoList.GetCount());
    EXPECT_EQ(0, a.Redo());
    EXPECT_EQ(3u, FillOf(a, 0));
    EXPECT_EQ(0, a.Undo());
    EXPECT_EQ(2u, FillOf(a, 0));
}

// An edit after undos drops the redo list before it counts the history, so
// the undo snapshots are not dropped for redo ones about to go anyway.
TEST_F(Undo, AnEditAfterUndosKeepsTheHistoryWithinTheBound)
{
    CZelkoraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    AddShape(doc, L"Key000000001", false, 0, 0, 20, 20);
    CMemFile probe;
    doc.WriteSnapshot(&probe, kUndoObjects);
    doc.UndoMemoryLimit = 5 * probe.GetLength();
    for (int edit = 1; edit <= 4; ++edit) {
        doc.Objects.GetHead()->FillColor = static_cast<COLORREF>(edit);
        doc.SaveUndoState(kUndoObjects);
    }
    EXPECT_EQ(5, doc.UndoList.GetCount());
    doc.Undo();
    doc.Undo();
    doc.Objects.GetHead()->FillColor = 9;
    doc.SaveUndoState(kUndoObjects);
    EXPECT_EQ(4, doc.UndoList.GetCount());
    EXPECT_EQ(0, doc.RedoList.GetCount());
}

TEST_F(Undo, TheMemoryBoundComesFromTheSettings)
{
    for (int megabytes : {16, 0, -5}) {
        CSettings::WriteInt(L"Settings", L"UndoMemory", megabytes);
        CZelkoraDoc doc;
        EXPECT_EQ(megabytes > 0 ? static_cast<ULONGLONG>(megabytes) << 20 : 0, doc.UndoMemoryLimit) << megabytes;
    }
}

TEST_F(Undo, NoDepthMeansNoHistory)
{
    CSettings::WriteInt(L"Settings", L"Undo", 0);
    CZelkoraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    AddShape(doc, L"Key000000001", false, 0, 0, 20, 20);
    doc.SaveUndoState(kUndoObjectsAndAnimation);
    EXPECT_EQ(0, doc.UndoList.GetCount());
    EXPECT_EQ(-1, doc.Undo());
    EXPECT_EQ(-1, doc.Redo());
}

// Whatever kind of file is opened, the history starts at what was read:
// nothing to undo or redo and no change marked; an edit undone comes back
// to it, animation included.
TEST_F(Undo, EveryOpenedFileStartsWithNothingToUndo)
{
    TempFolder folder;
    CAppServices::m_bStorePreview = 0;
    CZelkoraDoc source;
    AddShape(source, L"Key000000001", false, 0, 0, 20, 20);
    source.Animation.EnsureTrack(1, L"Object", 0);
    const CString project = folder.File(L"drawing.vkp");
    WriteBytes(project, StoreDocument(source));
    const std::vector<BYTE> projectBytes = ReadBytes(project);

    FakeImageLoaderHost images;
    images.OnLoadImageFile = [](const CString&, CDIBSection& picture, CString&) {
        picture.Create(30, 20);
        return true;
    };
    FakeEmbeddedProjectHost embedded;
    embedded.OnReadEmbeddedProject = [&](CZelkoraDoc& target, const CString& path) {
        if (path.Find(L"project") < 0)
            return false;
        std::vector<BYTE> copy = projectBytes;
        CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
        CArchive ar(&file, CArchive::load);
        target.Serialize(ar);
        ar.Close();
        return true;
    };
    FakeVectorImportHost metafiles;
    metafiles.OnOpenMetafile = [](CZelkoraDoc& target, const CString&, int& height) {
        target.InsertNewObject();
        height = 100;
        return true;
    };

    const CString files[] = {project, L"C:\\nowhere\\picture.png", L"C:\\nowhere\\with project.jpg",
                             L"C:\\nowhere\\photo.jpeg", L"C:\\nowhere\\drawing.wmf"};
    for (const CString& path : files) {
        const std::string name = CStringA(path).GetString();
        CZelkoraDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path)) << name;
        ASSERT_FALSE(doc.Objects.IsEmpty()) << name;
        EXPECT_EQ(1, doc.UndoList.GetCount()) << name;
        EXPECT_FALSE(doc.CanUndo()) << name;
        EXPECT_FALSE(doc.CanRedo()) << name;
        EXPECT_EQ(-1, doc.Undo()) << name;
        EXPECT_FALSE(doc.IsModified()) << name;

        CDrawObject* object = doc.Objects.GetHead();
        const CRect opened = object->GetOuterRect();
        const int tracks = doc.Animation.GetTrackCount();
        object->MoveTo(opened.left + 7, opened.top);
        doc.Animation.EnsureTrack(42, L"Edited", 0);
        doc.SaveUndoState(kUndoObjectsAndAnimation);
        EXPECT_EQ(2, doc.Undo()) << name;
        EXPECT_EQ(opened, doc.Objects.GetHead()->GetOuterRect()) << name;
        EXPECT_EQ(tracks, doc.Animation.GetTrackCount()) << name;
        EXPECT_FALSE(doc.CanUndo()) << name;
    }
}

TEST_F(Undo, UndoAndRedoWalkTheHistory)
{
    CZelkoraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SaveUndoState(kUndoNone); // no snapshot asked for
    EXPECT_EQ(1, doc.UndoList.GetCount());
    CDrawObject* shape = AddShape(doc, L"Key000000001", false, 0, 0, 20, 20);
    shape->FillColor = 0x0000AA;
    doc.SaveUndoState(kUndoObjects);
    doc.Objects.GetHead()->FillColor = 0x0000BB;
    doc.SaveUndoState(kUndoObjects);

    EXPECT_EQ(0, doc.Undo());
    EXPECT_EQ(0x0000AAu, FillOf(doc, 0));
    EXPECT_TRUE(doc.CanRedo());
    EXPECT_EQ(0, doc.Redo());
    EXPECT_EQ(0x0000BBu, FillOf(doc, 0));
    EXPECT_FALSE(doc.CanRedo());

    EXPECT_EQ(0, doc.Undo());
    EXPECT_EQ(2, doc.Undo()); // back to the new document: no objects
    EXPECT_EQ(0, doc.Objects.GetCount());
    EXPECT_EQ(2, doc.RedoList.GetCount());
    EXPECT_EQ(0, doc.Redo());
    EXPECT_EQ(1, doc.Objects.GetCount());
    EXPECT_EQ(1, doc.RedoList.GetCount()); // a redo keeps the rest

    doc.Objects.GetHead()->FillColor = 0x0000CC;
    doc.SaveUndoState(kUndoObjects); // a new edit drops what could be redone
    EXPECT_FALSE(doc.CanRedo());
}

// The steps of a run share one snapshot, their last state; Undo, Redo,
// another checkpoint or the run's end make the next step start a new one.
TEST_F(Undo, ARunOfSmallStepsIsOneStep)
{
    CZelkoraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    AddShape(doc, L"Key000000001", false, 0, 0, 20, 20);
    doc.Objects.GetHead()->FillColor = 0;
    doc.SaveUndoState(kUndoObjects);
    const INT_PTR start = doc.UndoList.GetCount();
    auto step = [&doc](COLORREF fill, bool run) {
        doc.Objects.GetHead()->FillColor = fill;
        if (run)
            doc.SaveUndoRunState(kUndoObjects);
        else
            doc.SaveUndoState(kUndoObjects);
    };
    step(1, true);
    step(2, true);
    step(3, true);
    EXPECT_EQ(start + 1, doc.UndoList.GetCount());
    EXPECT_EQ(0, doc.Undo());
    EXPECT_EQ(0u, FillOf(doc, 0));
    EXPECT_EQ(0, doc.Redo());
    EXPECT_EQ(3u, FillOf(doc, 0));
    step(4, true);
    step(5, true);
    doc.EndUndoRun();
    step(6, true);
    step(7, false);
    step(8, true);
    EXPECT_EQ(start + 5, doc.UndoList.GetCount());
    for (const COLORREF fill : {7u, 6u, 5u, 3u, 0u}) {
        EXPECT_EQ(0, doc.Undo());
        EXPECT_EQ(fill, FillOf(doc, 0));
    }
}

// A command's checkpoint is a step only when it holds something the newest
// snapshot does not; one of objects alone compares with the objects of a
// snapshot that holds the animation too.
TEST_F(Undo, ACheckpointOfNothingNewIsNoStepAndMarksNothing)
{
    CZelkoraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    AddShape(doc, L"Key000000001", false, 0, 0, 20, 20);
    doc.StartUndoHistory(); // objects and animation, as an opened project
    doc.SetModifiedFlag(FALSE);
    const struct
    {
        const char* name;
        UndoKind kind;
        COLORREF fill; // the shape's fill before the checkpoint
        bool step;
    } cases[] = {
        {"objects alone, unchanged", kUndoObjects, 0x0000FF, false},
        {"objects and animation, unchanged", kUndoObjectsAndAnimation, 0x0000FF, false},
        {"objects alone, changed", kUndoObjects, 0x00AA00, true},
        {"objects alone again", kUndoObjects, 0x00AA00, false},
        // The newest holds no animation to compare with.
        {"objects and animation after objects alone", kUndoObjectsAndAnimation, 0x00AA00, true},
        {"changed back", kUndoObjectsAndAnimation, 0x0000FF, true},
        {"none asked for", kUndoNone, 0x0000FF, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.Objects.GetHead()->FillColor = c.fill;
        const INT_PTR steps = doc.UndoList.GetCount();
        const BOOL marked = doc.IsModified();
        EXPECT_EQ(c.step, doc.SaveChangedUndoState(c.kind));
        EXPECT_EQ(steps + (c.step ? 1 : 0), doc.UndoList.GetCount());
        EXPECT_EQ(c.step || marked, doc.IsModified() != FALSE);
    }
    // Redo survives a checkpoint of nothing new.
    EXPECT_EQ(2, doc.Undo());
    EXPECT_EQ(0x00AA00u, FillOf(doc, 0));
    EXPECT_FALSE(doc.SaveChangedUndoState(kUndoObjects));
    EXPECT_TRUE(doc.CanRedo());
}

// Groups are named by their members' keys and marked on them (Lock): a step
// takes them back together, and a restore keeps a group that did not change.
TEST_F(Undo, GroupsAreUndoneWithTheirMembers)
{
    CZelkoraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    AddShape(doc, L"Key000000001", false, 0, 0, 20, 20);
    AddShape(doc, L"Key000000002", false, 30, 0, 20, 20);
    AddShape(doc, L"Key000000003", false, 60, 0, 20, 20);
    doc.SaveUndoState(kUndoObjects);
    CDrawObjectList pair;
    pair.AddTail(doc.Objects.GetHead());
    pair.AddTail(doc.Objects.GetAt(doc.Objects.FindIndex(1)));
    CGroup* group = doc.GroupSelection(pair);
    ASSERT_NE(nullptr, group);
    doc.SaveUndoState(kUndoObjects);
    // A change that leaves the group as it was.
    doc.Objects.GetTail()->FillColor = 0x00AA00;
    doc.SaveUndoState(kUndoObjects);

    EXPECT_EQ(0, doc.Undo());
    ASSERT_EQ(1, doc.Groups.GetCount());
    EXPECT_EQ(group, doc.Groups.GetHead()) << "an unchanged group is kept";
    EXPECT_EQ(0, doc.Undo());
    EXPECT_EQ(0, doc.Groups.GetCount());
    EXPECT_EQ(0, doc.FindObjectByKey(L"Key000000001")->Lock);
    EXPECT_EQ(0, doc.Redo());
    ASSERT_EQ(1, doc.Groups.GetCount());
    EXPECT_EQ(2, doc.Groups.GetHead()->GetMemberCount());
    EXPECT_EQ(CString(L"Key000000002"), doc.Groups.GetHead()->GetMemberName(1));
    EXPECT_EQ(1, doc.FindObjectByKey(L"Key000000001")->Lock);
    EXPECT_EQ(1, doc.FindObjectByKey(L"Key000000002")->Lock);
    EXPECT_EQ(0, doc.FindObjectByKey(L"Key000000003")->Lock);
}

TEST_F(Undo, AnimationSnapshotsLeaveTheObjects)
{
    CZelkoraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CDrawObject* shape = AddShape(doc, L"Key000000001", false, 0, 0, 20, 20);
    doc.SaveUndoState(kUndoObjectsAndAnimation);
    doc.Animation.EnsureTrack(3, L"Object", 0);
    shape->FillColor = 0x00FF00;
    doc.SaveUndoState(kUndoAnimation);
    EXPECT_EQ(1, doc.Animation.GetTrackCount());

    EXPECT_EQ(2, doc.Undo());
    EXPECT_EQ(0, doc.Animation.GetTrackCount());
    EXPECT_EQ(0x0000FFu, FillOf(doc, 0));
    EXPECT_EQ(1, doc.Redo());
    EXPECT_EQ(1, doc.Animation.GetTrackCount());
    EXPECT_EQ(0x0000FFu, FillOf(doc, 0)); // objects untouched by the kind-1 snapshot
}

TEST_F(Undo, UnchangedObjectsKeepTheirRenderedPictures)
{
    CZelkoraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CDrawObject* same = AddShape(doc, L"Key000000001", false, 0, 0, 20, 20);
    CDrawObject* changed = AddShape(doc, L"Key000000002", false, 30, 0, 20, 20);
    doc.SaveUndoState(kUndoObjects);
    changed->FillColor = 0x00FF00;
    changed->Render(0, nullptr, 0);
    doc.SaveUndoState(kUndoObjects);
    // Marks that only survive when a picture is taken over instead of rendered.
    same->WorkImage.GetBits()[0] = 77;
    changed->WorkImage.GetBits()[0] = 77;

    doc.Undo();
    const CDrawObject* restoredSame = doc.Objects.GetHead();
    const CDrawObject* restoredChanged = doc.Objects.GetTail();
    EXPECT_EQ(L"Key000000001", restoredSame->Key);
    EXPECT_EQ(77, restoredSame->WorkImage.GetBits()[0]);
    EXPECT_NE(77, restoredChanged->WorkImage.GetBits()[0]);
    EXPECT_EQ(0x0000FFu, restoredChanged->FillColor);
    EXPECT_EQ(20, restoredChanged->WorkImage.m_nWidth);
}

// Bitmap objects always render anew when read back; an unchanged one is kept
// whole instead, so an undo over large bitmaps does not read and render them.
TEST_F(Undo, UnchangedBitmapObjectsAreKeptWhole)
{
    CZelkoraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    std::vector<CDrawObject*> layers;
    for (int i = 0; i < 3; ++i) {
        CDrawObject* layer = doc.AppendNewObject();
        layer->Image.Create(40, 30);
        layer->Image.FillColor(RGB(10 * i, 20, 30));
        layer->InitAsBitmap(POINT{i * 5, 0});
        layer->Render(0, nullptr, 0);
        layers.push_back(layer);
    }
    doc.SaveUndoState(kUndoObjects);
    layers[1]->Image.FillColor(RGB(200, 0, 0));
    layers[1]->Render(0, nullptr, 0);
    doc.SaveUndoState(kUndoObjects);
    layers[0]->WorkImage.GetBits()[0] = 77;
    layers[1]->WorkImage.GetBits()[0] = 77;

    ASSERT_EQ(0, doc.Undo());
    ASSERT_EQ(3, doc.Objects.GetCount());
    const CDrawObject* first = doc.Objects.GetAt(doc.Objects.FindIndex(0));
    const CDrawObject* second = doc.Objects.GetAt(doc.Objects.FindIndex(1));
    EXPECT_EQ(layers[0], first);
    EXPECT_EQ(77, first->WorkImage.GetBits()[0]);
    EXPECT_NE(layers[1], second);
    EXPECT_NE(77, second->WorkImage.GetBits()[0]);
    EXPECT_EQ(10, second->Image.GetBits()[2]); // red of BGRA
    EXPECT_EQ(layers[2], doc.Objects.GetTail());

    ASSERT_EQ(0, doc.Redo());
    EXPECT_EQ(200, doc.Objects.GetAt(doc.Objects.FindIndex(1))->Image.GetBits()[2]);
    EXPECT_EQ(layers[0], doc.Objects.GetHead());
}

// Texts the program's windows are given while the snapshot is restored.
std::vector<std::wstring> g_windowTexts;

LRESULT CALLBACK RecordTexts(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == WM_SETTEXT && message->lParam != 0)
        g_windowTexts.emplace_back(reinterpret_cast<const wchar_t*>(message->lParam));
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(Undo, LargeRestoresShowAProgressWindow)
{
    for (int count : {4, 5}) {
        CZelkoraDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        for (int i = 0; i < count; ++i) {
            CString key;
            key.Format(L"Key%09d", i);
            AddShape(doc, key, false, i * 10, 0, 8, 8);
        }
        doc.SaveUndoState(kUndoObjects);
        doc.Objects.GetHead()->FillColor = 0;
        doc.SaveUndoState(kUndoObjects);
        g_windowTexts.clear();
        HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, RecordTexts, nullptr, ::GetCurrentThreadId());
        doc.Undo();
        ::UnhookWindowsHookEx(hook);
        const bool shown = std::find(g_windowTexts.begin(), g_windowTexts.end(), L"Working...") != g_windowTexts.end();
        EXPECT_EQ(count > 4, shown) << count;
        EXPECT_EQ(count, static_cast<int>(doc.Objects.GetCount()));
    }
}

TEST_F(Undo, ADamagedSnapshotLeavesTheObjects)
{
    CZelkoraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    AddShape(doc, L"Key000000001", false, 0, 0, 20, 20);
    doc.SaveUndoState(kUndoObjects);
    AddShape(doc, L"Key000000002", false, 0, 0, 20, 20);
    doc.SaveUndoState(kUndoObjects);
    doc.UndoList.GetAt(doc.UndoList.FindIndex(1))->SetLength(30);
    int cause = -1;
    try {
        doc.Undo();
    } catch (CArchiveException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(CArchiveException::endOfFile, cause);
    EXPECT_EQ(2, doc.Objects.GetCount());
}

} // namespace
