/*
 * Checks how the canvas view builds its selection from a rubber band, from dropped or inserted
 * object data and from duplication, and what it then repaints and reports. The tests call the view
 * directly, then compare the document's object list and undo count, the view's active object and
 * multi-selection, and the pane texts and hook calls recorded by the fixture. One selected object
 * is expected as the active object, several as the multi-selection with no active object. Object
 * data is written with the fixture's serialising helper and read back by the view. Tests that
 * depend on a window call Show first; the rest run without one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "controls/CColorWheelDlg.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "objects/CGroup.h"
#include "platform/classlib/CClientDC.h"
#include "platform/classlib/COleDataObject.h"
#include "platform/classlib/CSharedFile.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/view/FakeLibraryPanesHost.h"
#include "tests/view/FakePropertiesPaneHost.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CHistoryThumbnail.h"
#include "view/CZelkoraView.h"

namespace {

class SelectionView : public CZelkoraView
{
public:
    // The view is a member of the fixture and not a heap object, so the end of its window must
    // leave the C++ object alone.
    void PostNcDestroy() override {}
};

// A shown 400 x 300 view at 100 % over a document of its own; the frame's
// hooks are recorded.
class CanvasSelectionTest : public testing::Test
{
protected:
    CanvasSelectionTest()
    {
        document.CanvasWidth = 400;
        document.CanvasHeight = 300;
        // The document is a fixture member too, so it must not delete itself when its last view is
        // removed.
        document.m_bAutoDelete = FALSE;
        document.AddView(&view);
        // The hooks write into vectors of this fixture, so both vectors have to outlive every call
        // the view makes, those during its destruction included.
        libraryPanes.OnSetTargetView = [this](CView* target) { libraryViews.push_back(target); };
        propertiesPane.OnShowNoProperties = [this](int page) { noPropertiesPages.push_back(page); };
    }
    // Tests that never called Show have no window to destroy. For the others the window goes here,
    // while all members are still alive.
    ~CanvasSelectionTest() override
    {
        if (view.m_hWnd != nullptr)
            view.DestroyWindow();
    }

    // A failed assertion in here only leaves this helper; the calling test runs on.
    void Show()
    {
        view.UpdateZoomSizes();
        // The frame is computed from the wanted client area, so the client area is 400 x 300 and
        // matches the canvas at 100 %. The colour wheel test relies on these numbers.
        CRect frame(0, 0, 400, 300);
        ::AdjustWindowRectEx(&frame, WS_POPUP, FALSE, 0);
        ASSERT_TRUE(view.CreateEx(0, nullptr, L"Canvas", WS_POPUP | WS_VISIBLE, frame, nullptr, 0));
        PumpPending();
    }
    // The object stays in the document's list. A test that empties the list takes each object out
    // and deletes it itself.
    CDrawObject* Add(const CRect& rect)
    {
        CDrawObject* object = document.InsertNewObject();
        object->MakeRectangle(rect);
        return object;
    }
    int IndexOf(CDrawObject* object)
    {
        int index = 0;
        for (POSITION pos = document.Objects.GetHeadPosition(); pos != nullptr; ++index)
            if (document.Objects.GetNext(pos) == object)
                return index;
        return -1;
    }
    // The object-list form: a count, then each object's record; the count may
    // claim more objects than follow.
    static void WriteObjects(CFile& file, const std::vector<CDrawObject*>& objects, int count)
    {
        CArchive ar(&file, CArchive::store);
        ar << count;
        for (CDrawObject* object : objects)
            object->SerializeObject(ar, 0);
        ar.Close();
    }
    CString Pane(int index) { return host.panes.count(index) ? host.panes[index] : CString(L"<none>"); }

    ViewHostRecorder host;
    FakeLibraryPanesHost libraryPanes;
    FakePropertiesPaneHost propertiesPane;
    // Before the view: its destructor still tells the panes.
    std::vector<CView*> libraryViews;
    std::vector<int> noPropertiesPages;
    // Members are destroyed in reverse order, so the document declared here is still alive while
    // the view is being destroyed.
    CZelkoraDoc document;
    SelectionView view;
};

} // namespace

// Each case places two objects and draws a band relative to their outer rectangles. An object may
// stick out of the band by 2 units and still be taken; at 3 it is left out. The later parts cover
// groups and a band too narrow to select with.
TEST_F(CanvasSelectionTest, RubberBandSelectsWhatLiesInsideWithThreeUnitsToSpare)
{
    struct Case
    {
        int grow; // the band is A's outer rectangle grown by this
        bool both; // ... or the two objects' outer rectangles grown by it
        int selected; // objects in the multi-selection
        bool aIsActive; // A alone became the active object
        const wchar_t* pane0; // none: anything but the count text
    };
    const Case cases[] = {
        {0, false, 0, true, nullptr}, // edges touch: A alone, active, its hint
        {-2, false, 0, true, nullptr}, // A sticks out by 2
        {-3, false, 0, false, L"<none>"}, // A sticks out by 3: nothing
        {1, true, 2, false, L" 2 objects selected"},
    };
    Show();
    for (const Case& c : cases) {
        CDrawObject* a = Add(CRect(50, 50, 100, 100));
        CDrawObject* b = Add(CRect(150, 50, 200, 100));
        // State left by the previous case is cleared first, so that an old active object or pane
        // text cannot satisfy the checks below.
        view.m_activeObject = nullptr;
        host.panes.clear();
        CRect band = a->GetOuterRect();
        const CRect outerB = b->GetOuterRect();
        if (c.both)
            band.UnionRect(&band, &outerB);
        band.InflateRect(c.grow, c.grow);
        view.SelectObjectsInRect(band);
        EXPECT_EQ(c.aIsActive ? a : nullptr, view.m_activeObject) << c.grow;
        EXPECT_EQ(c.selected, view.m_multiSelection.GetCount()) << c.grow;
        if (c.pane0 != nullptr)
            EXPECT_EQ(CString(c.pane0), Pane(0)) << c.grow;
        else
            EXPECT_EQ(-1, Pane(0).Find(L"objects selected")) << c.grow;
        // The selection is dropped before the objects are deleted, so the view keeps no active
        // object that has been freed.
        view.SetSelection(nullptr);
        while (!document.Objects.IsEmpty())
            delete document.Objects.RemoveHead();
    }
    // Grouped objects come in through their group only.
    CDrawObject* a = Add(CRect(50, 50, 100, 100));
    CDrawObject* b = Add(CRect(150, 50, 200, 100));
    a->Key = L"a";
    b->Key = L"b";
    CDrawObjectList members;
    members.AddTail(a);
    members.AddTail(b);
    CGroup* group = document.GroupSelection(members);
    ASSERT_NE(nullptr, group);
    CRect band = group->Bounds;
    band.InflateRect(1, 1);
    view.SelectObjectsInRect(band);
    EXPECT_EQ(2, view.m_multiSelection.GetCount());
    // Only the group's bounds grow; its members stay inside the band. The band reaches 1 unit past
    // the old bounds, so the new ones stick out by 9, more than the margin allows, and neither
    // member is selected.
    group->Bounds.InflateRect(10, 10);
    view.SelectObjectsInRect(band);
    EXPECT_EQ(0, view.m_multiSelection.GetCount());
    view.SetSelection(nullptr);
    while (!document.Objects.IsEmpty())
        delete document.Objects.RemoveHead();

    // A band 1 unit wide only shows the hint.
    Add(CRect(50, 50, 100, 100));
    // The band runs from x 40 to 41. Its height of 50 does not help: one narrow side is enough to
    // make it no selection.
    view.SelectObjectsInRect(CRect(40, 40, 41, 90));
    EXPECT_TRUE(view.m_multiSelection.IsEmpty());
    EXPECT_EQ(CString(L"Ready."), Pane(0));
}

TEST_F(CanvasSelectionTest, SelectingTwiceRepaintsTheOldAreaOnceAndEmptiesTheAccumulator)
{
    Show();
    CDrawObject* object = Add(CRect(40, 40, 120, 100));
    view.SetSelection(object);
    // Empties the window's update region, so that what is read from it below comes from the second
    // selection alone.
    view.ValidateRect(nullptr);
    view.SetSelection(object);
    EXPECT_TRUE(view.m_invalidAccum.IsRectEmpty());
    EXPECT_EQ(object->GetUpdateRect(), view.m_prevBounds);
    EXPECT_EQ(object, view.m_activeObject);
    // The area to repaint includes the shadow, which reaches beyond the object's own update
    // rectangle.
    CRect expected = object->AddShadowExtent(object->GetUpdateRect());
    {
        // The update region is in device units, so the expected rectangle is converted with the
        // view's own mapping. The rectangle is passed as its two corner points, and the block
        // releases the window's DC before the region is read.
        CClientDC dc(&view);
        view.OnPrepareDC(&dc);
        dc.LPtoDP(reinterpret_cast<POINT*>(&expected), 2);
    }
    CRect dirty;
    ASSERT_TRUE(view.GetUpdateRect(&dirty, FALSE));
    // The dirty area has to contain the expected one but need not equal it; the two checks after
    // this allow 16 pixels more in each direction.
    EXPECT_TRUE(dirty.left <= expected.left && dirty.top <= expected.top && dirty.right >= expected.right &&
                dirty.bottom >= expected.bottom);
    // Only around the object (widened by the effect margins), not the whole view.
    EXPECT_LE(dirty.Width(), expected.Width() + 16);
    EXPECT_LE(dirty.Height(), expected.Height() + 16);
    // Told the panes: the library panes get this view.
    ASSERT_FALSE(libraryViews.empty());
    EXPECT_EQ(&view, libraryViews.back());

    view.SetSelection(nullptr);
    EXPECT_EQ(nullptr, view.m_activeObject);
    EXPECT_TRUE(view.m_prevBounds.IsRectEmpty());
    ASSERT_FALSE(noPropertiesPages.empty());
}

TEST_F(CanvasSelectionTest, DroppedObjectsAreSelectedAroundTheDropPoint)
{
    Show();
    CDrawObject first, second, third;
    first.MakeRectangle(CRect(0, 0, 40, 20));
    second.MakeRectangle(CRect(100, 0, 140, 20));
    third.MakeRectangle(CRect(0, 100, 40, 120));
    // These ids are set only so that their loss shows: both must be 0 on the dropped copies.
    second.LinkId = 7;
    third.ObjectId = 3;
    CSharedFile file;
    WriteObjects(file, {&first, &second, &third}, 3);
    // The shift that brings the first object's centre to x 200. With a centre at 20 it is 180, and
    // the third object must move by the same amount.
    const int firstDx = 200 - first.GetOuterRect().CenterPoint().x;
    // Detaching takes the memory block out of the file. The drop only reads it, so the block is
    // freed here after the call.
    HGLOBAL data = file.Detach();
    const INT_PTR snapshots = document.UndoList.GetCount();

    view.DropObjectsAt(data, CPoint(200, 150));
    ::GlobalFree(data);

    ASSERT_EQ(3, document.Objects.GetCount());
    EXPECT_EQ(3, view.m_multiSelection.GetCount());
    EXPECT_EQ(nullptr, view.m_activeObject);
    EXPECT_EQ(CString(L" 3 objects selected"), Pane(0));
    // The whole drop is one undo step, however many objects it brings.
    EXPECT_EQ(snapshots + 1, document.UndoList.GetCount());
    CDrawObject* dropped = document.Objects.GetHead();
    EXPECT_EQ(CPoint(200, 150), dropped->GetOuterRect().CenterPoint());
    // The others keep their places relative to the first.
    CDrawObject* last = document.Objects.GetTail();
    EXPECT_EQ(third.GetOuterRect().left + firstDx, last->GetOuterRect().left);
    EXPECT_EQ(0, last->ObjectId);
    for (POSITION pos = document.Objects.GetHeadPosition(); pos != nullptr;)
        EXPECT_EQ(0, document.Objects.GetNext(pos)->LinkId);
}

// The count in front of the records is not to be believed: reading ends at the claimed count or at
// the last complete record, whichever comes first. The view has no window in this test.
TEST_F(CanvasSelectionTest, DataThatEndsEarlyKeepsWhatWasReadAndNothingHalfMade)
{
    CDrawObject one, two;
    one.MakeRectangle(CRect(0, 0, 30, 30));
    two.MakeRectangle(CRect(50, 0, 80, 30));
    struct Case
    {
        int claimed;
        int cut; // bytes cut from the end
        int expected;
    };
    // Two records are written each time. A claim of 1000000 yields the 2 that exist, a claim of 1
    // leaves the second unread, 10 bytes cut from the end spoil the second record so that one
    // remains, and a negative count yields nothing.
    const Case cases[] = {{1000000, 0, 2}, {1, 0, 1}, {2, 10, 1}, {-5, 0, 0}};
    for (const Case& c : cases) {
        CMemFile file;
        WriteObjects(file, {&one, &two}, c.claimed);
        const ULONGLONG length = file.GetLength() - c.cut;
        HGLOBAL data = ::GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(length));
        file.SeekToBegin();
        file.Read(::GlobalLock(data), static_cast<UINT>(length));
        ::GlobalUnlock(data);
        view.DropObjectsAt(data, CPoint(0, 0));
        ::GlobalFree(data);
        EXPECT_EQ(c.expected, document.Objects.GetCount()) << c.claimed;
        // One object read becomes the active object; two go to the multi-selection and none leaves
        // both empty, so there is no active object in either case.
        EXPECT_EQ(c.expected == 1, view.m_activeObject != nullptr);
        while (!document.Objects.IsEmpty())
            delete document.Objects.RemoveHead();
        // The pointers to the deleted objects are cleared directly, without a selection call that
        // could still look at the old object.
        view.m_activeObject = nullptr;
        view.m_multiSelection.RemoveAll();
    }
}

TEST_F(CanvasSelectionTest, DuplicatesKeepTheStackingOrderAndLoseDeadCloneLinks)
{
    Show();
    CDrawObject* lower = Add(CRect(20, 20, 60, 60));
    CDrawObject* upper = Add(CRect(100, 20, 140, 60));
    // Selected top first.
    view.m_multiSelection.AddTail(upper);
    // The selection order is the reverse of the stacking order, so copies made in selection order
    // would end up the wrong way round.
    view.m_multiSelection.AddTail(lower);
    view.DuplicateSelection();
    ASSERT_EQ(4, document.Objects.GetCount());
    ASSERT_EQ(2, view.m_multiSelection.GetCount());
    // Index 2 is the first place after the two originals, so the copy of the lower object must be
    // there and the copy of the upper one at the tail.
    CDrawObject* lowerCopy = document.Objects.GetAt(document.Objects.FindIndex(2));
    CDrawObject* upperCopy = document.Objects.GetTail();
    EXPECT_EQ(lower->GetOuterRect().Width(), lowerCopy->GetOuterRect().Width());
    // Both originals are equally wide, so the left edges tell the copies apart: the lower object
    // starts at 20, the upper one at 100.
    EXPECT_LT(lowerCopy->GetOuterRect().left, upperCopy->GetOuterRect().left);
    EXPECT_GT(lowerCopy->GetOuterRect().left, lower->GetOuterRect().left);
    EXPECT_EQ(CString(L" 2 objects selected"), Pane(0));

    // A clone: its link survives only while its source is there.
    struct Case
    {
        bool sourceThere;
        int expectedSource;
    };
    for (const Case& c : {Case{true, 9}, Case{false, 0}}) {
        // The lower object names 9 as its source. In the first case the upper object carries that
        // id and the copy keeps the link; in the second no object has it and the copy's link
        // becomes 0.
        upper->LinkId = c.sourceThere ? 9 : 0;
        lower->LinkSource = 9;
        lower->LinkId = 0;
        // The multi-selection still holds the copies of the previous step. It is emptied so that
        // only the lower object is duplicated.
        view.m_multiSelection.RemoveAll();
        view.SetSelection(lower);
        const CRect before = lower->GetOuterRect();
        const CRect repaint = lower->GetUpdateRect();
        view.DuplicateSelection();
        CDrawObject* copy = view.m_activeObject;
        ASSERT_NE(nullptr, copy);
        ASSERT_NE(lower, copy);
        EXPECT_EQ(c.expectedSource, copy->LinkSource);
        EXPECT_EQ(0, copy->LinkId);
        // A single copy is shifted by a quarter of the original's update rectangle, not of its
        // outer one. An update rectangle 48 wide, for example, gives a shift of 12.
        EXPECT_EQ(before.left + repaint.Width() / 4, copy->GetOuterRect().left);
        EXPECT_EQ(before.top + repaint.Height() / 4, copy->GetOuterRect().top);
    }
}

TEST_F(CanvasSelectionTest, ObjectFilesAreInsertedAtACanvasPoint)
{
    Show();
    CDrawObject one, two;
    one.MakeRectangle(CRect(0, 0, 30, 30));
    two.MakeRectangle(CRect(50, 0, 80, 30));
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    const CString path = CString(folder) + L"selection-test.sww";
    {
        // The inner block closes the file, so that it is completely written before the view opens
        // it.
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        WriteObjects(file, {&one, &two}, 2);
    }
    view.InsertObjectFile(path, CPoint(100, 100), 0);
    EXPECT_EQ(2, document.Objects.GetCount());
    EXPECT_EQ(2, view.m_multiSelection.GetCount());
    EXPECT_EQ(CPoint(100, 100), document.Objects.GetHead()->GetOuterRect().CenterPoint());
    EXPECT_EQ(CString(L" 2 objects selected"), Pane(0));
    ::DeleteFileW(path);

    // A missing file changes nothing.
    const INT_PTR snapshots = document.UndoList.GetCount();
    // The file was deleted just above, so the same path now names nothing. The failed insertion
    // must not leave an undo step behind either.
    view.InsertObjectFile(path, CPoint(100, 100), 0);
    EXPECT_EQ(2, document.Objects.GetCount());
    EXPECT_EQ(snapshots, document.UndoList.GetCount());
}

TEST_F(CanvasSelectionTest, StatusTextsOfColoursAndRectangles)
{
    // A COLORREF holds red in its lowest byte: 0x00FF8000 is red 0x00, green 0x80 and blue 0xFF,
    // hence 0, 128, 255.
    view.ShowColorStatus(0x00FF8000);
    EXPECT_EQ(CString(L"RGB (0,128,255)"), Pane(1));
    host.panes.clear();
    view.ShowColorStatus(static_cast<COLORREF>(-1));
    // The value -1 stands for no colour and leaves the pane unwritten, while a null rectangle
    // below writes an empty text.
    EXPECT_EQ(CString(L"<none>"), Pane(1));
    const CRect rect(10, 20, 110, 70);
    view.ShowRectStatus(&rect);
    // The text gives the top left corner and then the size: 110 - 10 = 100 wide and 70 - 20 = 50
    // high.
    EXPECT_EQ(CString(L"10, 20 => 100 x 50"), Pane(1));
    view.ShowRectStatus(nullptr);
    EXPECT_EQ(CString(L""), Pane(1));
}

TEST_F(CanvasSelectionTest, HistoryThumbnailsAreFoundByTheirExactName)
{
    EXPECT_EQ(nullptr, view.FindHistoryThumbnail(L"C:\\a.png"));
    view.m_captureHistory.Add(new CHistoryThumbnail(L"C:\\a.png", nullptr));
    // One entry has no bitmap and the other has one; the search goes by the name alone, with upper
    // and lower case kept apart.
    view.m_captureHistory.Add(new CHistoryThumbnail(L"C:\\b.png", ::CreateBitmap(4, 4, 1, 32, nullptr)));
    EXPECT_EQ(view.m_captureHistory[1], view.FindHistoryThumbnail(L"C:\\b.png"));
    EXPECT_EQ(nullptr, view.FindHistoryThumbnail(L"C:\\A.PNG"));
    EXPECT_EQ(nullptr, view.FindHistoryThumbnail(L""));
    // The view frees them when it goes.
}

TEST_F(CanvasSelectionTest, ColourWheelSitsAtTheBottomRightAndFollowsTheSelection)
{
    Show();
    // Hiding a wheel that was never shown must not create it. Once created, hiding only makes its
    // window invisible and the object remains.
    view.ShowColorWheel(false);
    EXPECT_EQ(nullptr, view.m_colorWheel);
    view.ShowColorWheel(true);
    ASSERT_NE(nullptr, view.m_colorWheel);
    EXPECT_EQ(1, view.m_colorWheelShown);
    CRect wheel;
    view.m_colorWheel->GetWindowRect(&wheel);
    view.ScreenToClient(&wheel);
    // The wheel is 150 x 200 and ends at the client area's corner: 400 - 150 = 250 and 300 - 200 =
    // 100.
    EXPECT_EQ(CRect(250, 100, 400, 300), wheel);
    EXPECT_EQ(view.m_hWnd, ::GetParent(view.m_colorWheel->m_hWnd));

    CDrawObject* object = Add(CRect(10, 10, 50, 50));
    object->FillColor = RGB(10, 200, 30);
    view.SetSelection(object);
    EXPECT_EQ(RGB(10, 200, 30), view.m_colorWheel->m_wheel.m_clrColor);

    view.ShowColorWheel(false);
    EXPECT_EQ(0, view.m_colorWheelShown);
    EXPECT_FALSE(view.m_colorWheel->IsWindowVisible());
}

TEST_F(CanvasSelectionTest, ColourWheelKeepsItsCornerWhenTheCanvasZoomsAndScrolls)
{
    Show();
    view.ShowColorWheel(true);
    ASSERT_NE(nullptr, view.m_colorWheel);
    auto wheelPlace = [this] {
        CRect wheel;
        view.m_colorWheel->GetWindowRect(&wheel);
        view.ScreenToClient(&wheel);
        return wheel;
    };
    // The corner is worked out anew for each check, because scroll bars that come or go change the
    // size of the client area.
    auto corner = [this] {
        CRect client;
        view.GetClientRect(&client);
        return CRect(client.right - 150, client.bottom - 200, client.right, client.bottom);
    };

    // At 300 % the canvas is 1200 x 900 in a window of 400 x 300, so there is something to scroll.
    view.ZoomPercent(300);
    ASSERT_TRUE(view.GetStyle() & WS_VSCROLL);
    EXPECT_EQ(corner(), wheelPlace());
    const CPoint scrolled = view.GetDeviceScrollPosition();
    for (UINT message : {WM_VSCROLL, WM_HSCROLL}) {
        view.SendMessage(message, SB_PAGEDOWN, 0);
        EXPECT_EQ(corner(), wheelPlace()) << message;
    }
    // Proves that the view did scroll; otherwise the checks in the loop would hold without testing
    // anything.
    EXPECT_NE(scrolled, view.GetDeviceScrollPosition());
    // A delta of -120 is one notch of the mouse wheel towards the user.
    view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -120), MAKELPARAM(100, 100));
    EXPECT_EQ(corner(), wheelPlace());

    view.ZoomPercent(50);
    EXPECT_EQ(corner(), wheelPlace());
}

TEST_F(CanvasSelectionTest, TheDropTargetTakesObjectsAndObjectFilesAndRefusesTheRest)
{
    Show();
    CDrawObject first, second;
    first.MakeRectangle(CRect(0, 0, 40, 20));
    second.MakeRectangle(CRect(100, 50, 120, 70));
    CSharedFile objects(GMEM_MOVEABLE | GMEM_SHARE);
    WriteObjects(objects, {&first, &second}, 2);
    COleDataSource objectSource;
    // The data source takes over the detached block, so it is not freed by this test.
    objectSource.CacheGlobalData(static_cast<CLIPFORMAT>(CZelkoraView::ObjectClipFormat()), objects.Detach());

    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    const CString objectFile = CString(folder) + L"drop-target-test.obj";
    {
        CFile file(objectFile, CFile::modeCreate | CFile::modeWrite);
        WriteObjects(file, {&first}, 1);
    }
    const auto textSource = [](const CString& text) {
        const CStringA ansi(text);
        // The extra byte and the zeroed memory give the text its terminating zero, as CF_TEXT
        // requires.
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, ansi.GetLength() + 1);
        std::memcpy(::GlobalLock(block), ansi.GetString(), ansi.GetLength());
        ::GlobalUnlock(block);
        auto source = std::make_unique<COleDataSource>();
        source->CacheGlobalData(CF_TEXT, block);
        return source;
    };
    auto fileSource = textSource(objectFile);
    auto missingSource = textSource(CString(folder) + L"drop-target-missing.obj");
    COleDataSource dibSource;
    dibSource.CacheGlobalData(CF_DIB, ::GlobalAlloc(GMEM_MOVEABLE, 2));

    // The drop target is called directly, without an OLE drag loop, so the test itself must keep
    // the order of enter, over, and then leave or drop.
    CDEDropTarget& target = view.m_dropTarget;
    const auto enter = [&](COleDataSource& source, DWORD keys) {
        COleDataObject data;
        // FALSE leaves the interface to the source, which is used again for later calls.
        data.Attach(source.GetDataObject(), FALSE);
        const DROPEFFECT entered = target.OnDragEnter(&view, &data, keys, CPoint(10, 10));
        return std::make_pair(entered, target.OnDragOver(&view, &data, keys, CPoint(10, 10)));
    };
    const auto drop = [&](COleDataSource& source) {
        COleDataObject data;
        data.Attach(source.GetDataObject(), FALSE);
        return target.OnDrop(&view, &data, DROPEFFECT_COPY, CPoint(200, 150));
    };
    using Effects = std::pair<DROPEFFECT, DROPEFFECT>;
    struct Case
    {
        COleDataSource* source;
        DWORD keys;
        Effects effects;
    };
    // Each pair holds the effect on entering and the effect on moving over the view. Objects are
    // offered as a copy on entering but as a move afterwards; Ctrl makes both a copy. A file path
    // gives the same effect both times.
    const Case cases[] = {
        {&objectSource, 0, {DROPEFFECT_COPY, DROPEFFECT_MOVE}},
        {&objectSource, MK_CONTROL, {DROPEFFECT_COPY, DROPEFFECT_COPY}},
        {fileSource.get(), 0, {DROPEFFECT_MOVE, DROPEFFECT_MOVE}},
        {fileSource.get(), MK_CONTROL, {DROPEFFECT_COPY, DROPEFFECT_COPY}},
        {&dibSource, 0, {DROPEFFECT_NONE, DROPEFFECT_NONE}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.effects, enter(*c.source, c.keys)) << c.keys;
        target.OnDragLeave(&view);
    }
    // Refused or left: a drop takes nothing.
    enter(dibSource, 0);
    EXPECT_FALSE(drop(dibSource));
    // This source could be dropped, but the last one to enter was refused, and a drop goes by what
    // was decided on entering.
    EXPECT_FALSE(drop(objectSource));
    EXPECT_EQ(0, document.Objects.GetCount());

    // Objects: the first centred on the drop point, the other kept beside it.
    enter(objectSource, 0);
    const INT_PTR snapshots = document.UndoList.GetCount();
    EXPECT_TRUE(drop(objectSource));
    ASSERT_EQ(2, document.Objects.GetCount());
    EXPECT_EQ(snapshots + 1, document.UndoList.GetCount());
    EXPECT_EQ(CPoint(200, 150), document.Objects.GetHead()->GetOuterRect().CenterPoint());
    // Both objects must move by the same vector. With the first centred at (20, 10) it would be
    // (180, 140).
    const CSize moved = CPoint(200, 150) - first.GetOuterRect().CenterPoint();
    EXPECT_EQ(second.GetOuterRect().TopLeft() + moved, document.Objects.GetTail()->GetOuterRect().TopLeft());
    EXPECT_EQ(CString(L" 2 objects selected"), Pane(0));

    // An object file named by text, and a missing one.
    enter(*fileSource, 0);
    EXPECT_TRUE(drop(*fileSource));
    ASSERT_EQ(3, document.Objects.GetCount());
    EXPECT_EQ(CPoint(200, 150), document.Objects.GetTail()->GetOuterRect().CenterPoint());
    EXPECT_EQ(document.Objects.GetTail(), view.m_activeObject);
    enter(*missingSource, 0);
    // The drop is still reported as taken although the named file does not exist; only the object
    // count shows that nothing was added.
    EXPECT_TRUE(drop(*missingSource));
    EXPECT_EQ(3, document.Objects.GetCount());
    ::DeleteFileW(objectFile);
}
