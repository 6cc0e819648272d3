/*
 * Checks how CZelkoraDoc manages its objects outside rendering: stacking order, picking, guides,
 * groups, keys, statistics, the blueprint sketch and the selection shared between views. Tests
 * build a document of their own, often with AddFour, then call the document directly and compare
 * its lists, locks and undo snapshots. The object list runs from back to front, so its head is
 * drawn behind its tail, and KeyOrder spells out that order as text. Key and Selection turn key
 * names into the object pointers that the document's methods take.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "objects/CDrawObject.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/document/FakeImageLoaderHost.h"

namespace {

using DocumentObjects = DocumentTest;

// Four side-by-side pictures A, B, C, D, back to front.
void AddFour(CZelkoraDoc& doc)
{
    // Each picture is 10 wide with a gap of 10 to the next, so A, B, C and D start at 0, 20, 40
    // and 60. The group bounds tested further down follow from these places.
    const wchar_t* keys[] = {L"A", L"B", L"C", L"D"};
    for (int i = 0; i < 4; ++i)
        AddPicture(doc, keys[i], i * 20, 0, 10, 10, RGB(0, 0, 0));
}

CDrawObject* Key(CZelkoraDoc& doc, const wchar_t* key)
{
    return doc.FindObjectByKey(key);
}

// The objects of the given keys as a selection (none for a null key).
struct Selection
{
    Selection(CZelkoraDoc& doc, std::vector<const wchar_t*> keys)
    {
        for (const wchar_t* key : keys)
            list.AddTail(key != nullptr ? Key(doc, key) : nullptr);
    }
    // Lets a Selection be passed straight to a document method. As a temporary it lives until that
    // call ends; it holds pointers only, and the objects stay with the document.
    operator const CDrawObjectList&() const { return list; }
    CDrawObjectList list;
};

TEST_F(DocumentObjects, StackingOperationsMoveObjectsAndTakeOneSnapshotEach)
{
    struct Case
    {
        const wchar_t* name;
        std::function<void(CZelkoraDoc&)> run;
        const wchar_t* order;
        // Snapshots added to a new document's empty undo list. Calls that move nothing add none,
        // and PlaceAbove adds none even though it moves the object.
        int snapshots;
    } cases[] = {
        {L"forward", [](CZelkoraDoc& d) { d.BringForward(Key(d, L"B")); }, L"ACBD", 1},
        {L"forward of the last", [](CZelkoraDoc& d) { d.BringForward(Key(d, L"D")); }, L"ABCD", 0},
        {L"backward", [](CZelkoraDoc& d) { d.SendBackward(Key(d, L"C")); }, L"ACBD", 1},
        {L"backward of the first", [](CZelkoraDoc& d) { d.SendBackward(Key(d, L"A")); }, L"ABCD", 0},
        {L"to front", [](CZelkoraDoc& d) { d.BringToFront(Key(d, L"A")); }, L"BCDA", 1},
        {L"to back", [](CZelkoraDoc& d) { d.SendToBack(Key(d, L"D")); }, L"DABC", 1},
        {L"below", [](CZelkoraDoc& d) { d.PlaceBelow(Key(d, L"D"), Key(d, L"B")); }, L"ADBC", 1},
        {L"below a missing one", [](CZelkoraDoc& d) { d.PlaceBelow(Key(d, L"D"), nullptr); }, L"ABCD", 0},
        {L"above, no snapshot", [](CZelkoraDoc& d) { d.PlaceAbove(Key(d, L"A"), Key(d, L"C")); }, L"BCAD", 0},
        {L"selection forward",
         [](CZelkoraDoc& d) {
             // The result is that of moving C first, ABDC, and then B, ADBC. The other way round,
             // B and C would only trade places and end up as they began. Each moved object takes a
             // snapshot, hence 2.
             d.BringSelectionForward(Selection(d, {L"C", L"B"}));
         },
         L"ADBC", 2},
        {L"selection to back",
         [](CZelkoraDoc& d) {
             // D goes to the back first, giving DABC, and B then goes behind it, so the two keep
             // their order.
             d.SendSelectionToBack(Selection(d, {L"D", L"B"}));
         },
         L"BDAC", 2},
        {L"selection to front",
         [](CZelkoraDoc& d) {
             // Here A must go first, giving BCDA, and then C, giving BDAC. The selection names C
             // first, so its own order is not what decides.
             d.BringSelectionToFront(Selection(d, {L"C", L"A"}));
         },
         L"BDAC", 2},
    };
    // A new document for each case keeps the order and the snapshot count free of earlier cases.
    for (const Case& c : cases) {
        CZelkoraDoc doc;
        AddFour(doc);
        c.run(doc);
        EXPECT_EQ(CString(c.order), KeyOrder(doc)) << c.name;
        EXPECT_EQ(c.snapshots, doc.UndoList.GetCount()) << c.name;
    }
}

TEST_F(DocumentObjects, HitTestingPicksTheFrontMostUnlessALockedObjectCoversIt)
{
    CZelkoraDoc doc;
    CDrawObject* back = AddShape(doc, L"back", false, 10, 10, 60, 60);
    CDrawObject* front = AddShape(doc, L"front", false, 40, 40, 60, 60);
    // Set beforehand, so that the check after the first hit test would notice a cleared flag.
    doc.SetModifiedFlag(TRUE);
    EXPECT_EQ(back, doc.ObjectAtPoint(CPoint(20, 20), FALSE, FALSE));
    EXPECT_TRUE(doc.IsModified()); // a hit test forgets no change
    EXPECT_EQ(front, doc.ObjectAtPoint(CPoint(50, 50), FALSE, FALSE));
    EXPECT_EQ(nullptr, doc.ObjectAtPoint(CPoint(200, 200), FALSE, FALSE));

    front->Lock = 1;
    // A locked object in front blocks the pick: the point also lies in back, yet nothing is
    // returned, with the second argument FALSE or TRUE. Back can still be picked where front does
    // not cover it.
    EXPECT_EQ(nullptr, doc.ObjectAtPoint(CPoint(50, 50), FALSE, FALSE));
    EXPECT_EQ(nullptr, doc.ObjectAtPoint(CPoint(50, 50), TRUE, FALSE));
    EXPECT_EQ(back, doc.ObjectAtPoint(CPoint(20, 20), FALSE, FALSE));

    front->Lock = 0;
    // Unlike a locked object, a hidden one lets the pick through to what lies behind it.
    front->Hidden = 1;
    EXPECT_EQ(back, doc.ObjectAtPoint(CPoint(50, 50), FALSE, FALSE));
}

TEST_F(DocumentObjects, AClearLensIsPickedOnlyInsideItsInscribedCircle)
{
    CZelkoraDoc doc;
    CDrawObject* lens = AddPicture(doc, L"lens", 0, 0, 60, 60, RGB(0, 0, 0), 0);
    lens->DropType = EFF_MAGNIF;
    std::vector<CString> hints;
    frameHost.OnSetStatusText = [&](StatusPane, LPCTSTR text) { hints.push_back(text); };
    // The circle has its centre at (30, 30) and a radius of 30. The corner point (2, 2) is about
    // 39.6 away, so it misses although it lies in the rectangle.
    EXPECT_EQ(nullptr, doc.ObjectAtPoint(CPoint(2, 2), FALSE, FALSE));
    EXPECT_TRUE(hints.empty());
    // The same miss gives a hint on the status line once the third argument is TRUE.
    EXPECT_EQ(nullptr, doc.ObjectAtPoint(CPoint(2, 2), FALSE, TRUE));
    ASSERT_EQ(1u, hints.size());
    EXPECT_EQ(L"Ctrl - to select object by bounding rectangle.", hints[0]);
    EXPECT_EQ(lens, doc.ObjectAtPoint(CPoint(30, 30), FALSE, TRUE));
    // With the second argument TRUE the bounding rectangle decides, so the corner counts.
    EXPECT_EQ(lens, doc.ObjectAtPoint(CPoint(2, 2), TRUE, FALSE));
}

TEST_F(DocumentObjects, TheLastGroupWhoseRectangleHoldsThePointIsPicked)
{
    CZelkoraDoc doc;
    EXPECT_EQ(nullptr, doc.GroupAtPoint(CPoint(5, 5)));
    auto* first = new CGroup;
    first->Bounds = CRect(0, 0, 20, 20);
    auto* second = new CGroup;
    second->Bounds = CRect(10, 10, 30, 30);
    doc.Groups.AddTail(first);
    doc.Groups.AddTail(second);
    EXPECT_EQ(first, doc.GroupAtPoint(CPoint(5, 5)));
    // Both rectangles hold this point, and the group later in the list wins.
    EXPECT_EQ(second, doc.GroupAtPoint(CPoint(15, 15)));
    // The right and bottom edges of a rectangle do not belong to it, so its own corner (30, 30) is
    // outside.
    EXPECT_EQ(nullptr, doc.GroupAtPoint(CPoint(30, 30)));
}

TEST_F(DocumentObjects, GuidesMoveRemovePickAndSnap)
{
    CZelkoraDoc doc;
    doc.HorizontalGuides.Add(100);
    doc.HorizontalGuides.Add(105);
    doc.VerticalGuides.Add(50);
    struct Case
    {
        // A value snaps within 9 of a guide, not at 10: 91 goes to 100, 90 stays. The first guide
        // in the list wins over a nearer one, so 104 goes to 100 and not 105. The extent lets the
        // far edge snap: 50 + 45 is 95, and 55 puts that edge on 100. The offset is taken off the
        // result: 93 becomes 98, as 98 + 2 is 100.
        int value, offset, extent, expected;
    } snaps[] = {
        {90, 0, 0, 90},   {91, 0, 0, 100}, {104, 0, 0, 100}, {109, 0, 0, 100},
        {114, 0, 0, 105}, {50, 0, 45, 55}, {93, 2, 0, 98},
    };
    for (const Case& c : snaps)
        EXPECT_EQ(c.expected, doc.SnapToHorzGuides(c.value, c.offset, c.extent)) << c.value << " " << c.extent;
    // Picking reaches 2 from a guide: 98 finds the one at 100, 97 does not.
    EXPECT_EQ(-1, doc.HorzGuideAt(97));
    EXPECT_EQ(0, doc.HorzGuideAt(98));
    EXPECT_EQ(0, doc.VertGuideAt(52));
    // An index past the end reads as 0.
    EXPECT_EQ(0, doc.GetVertGuide(3));

    doc.SetHorzGuide(0, -1999);
    EXPECT_EQ(-1999, doc.GetHorzGuide(0));
    // Moving a guide to -2000 removes it, while -1999 is still a position. The guide at 105 then
    // moves up to index 0.
    doc.SetHorzGuide(0, -2000);
    ASSERT_EQ(1, doc.HorizontalGuides.GetSize());
    EXPECT_EQ(105, doc.GetHorzGuide(0));
    // Setting a guide that does not exist changes nothing and adds none.
    doc.SetHorzGuide(5, 10);
    EXPECT_EQ(1, doc.HorizontalGuides.GetSize());
}

TEST_F(DocumentObjects, GroupsLockTheirMembersAndFollowThem)
{
    CZelkoraDoc doc;
    AddFour(doc);
    EXPECT_EQ(nullptr, doc.GroupSelection(Selection(doc, {L"A"})));
    EXPECT_TRUE(doc.Groups.IsEmpty());
    // A null entry does not count as a member, so this is still a selection of one, too few for a
    // group.
    EXPECT_EQ(nullptr, doc.GroupSelection(Selection(doc, {L"A", nullptr})));

    EXPECT_FALSE(doc.IsModified());
    CGroup* group = doc.GroupSelection(Selection(doc, {L"C", L"A"}));
    ASSERT_NE(nullptr, group);
    EXPECT_TRUE(doc.IsModified()); // groups are saved but not undone
    // Members are listed in document order, although the selection named C first.
    EXPECT_EQ(L"A", group->GetMemberName(0));
    EXPECT_EQ(L"C", group->GetMemberName(1));
    // A and C together cover 0 to 50 by 0 to 10, and the bounds lie 3 outside that on each side.
    EXPECT_EQ(CRect(-3, -3, 53, 13), group->Bounds);
    EXPECT_EQ(1, Key(doc, L"A")->Lock);
    EXPECT_EQ(0, Key(doc, L"B")->Lock);

    // An unlocked member leaves the group when it is pruned; a group left
    // without area goes.
    Key(doc, L"C")->Lock = 0;
    doc.PruneGroups();
    // The slot of the pruned member stays with an empty name, and the bounds shrink to A's 10 by
    // 10 with the same margin of 3.
    EXPECT_EQ(L"", group->GetMemberName(1));
    EXPECT_EQ(CRect(-3, -3, 13, 13), group->Bounds);
    Key(doc, L"A")->Lock = 0;
    // Restores the lock that membership implies; pruning at this point would have dropped A as
    // well.
    doc.RelockGroupMembers();
    EXPECT_EQ(1, Key(doc, L"A")->Lock);

    doc.Ungroup(group);
    EXPECT_TRUE(doc.Groups.IsEmpty());
    EXPECT_EQ(0, Key(doc, L"A")->Lock);

    CGroup* gone = doc.GroupSelection(Selection(doc, {L"B", L"D"}));
    ASSERT_NE(nullptr, gone);
    doc.RemoveObjectGetRect(Key(doc, L"B"));
    doc.RemoveObjectGetRect(Key(doc, L"D"));
    // Removing the members does not settle the group by itself here; updating the bounds finds
    // none left and drops it.
    doc.UpdateGroupBounds();
    EXPECT_TRUE(doc.Groups.IsEmpty());
}

TEST_F(DocumentObjects, KeysAreMadeUniqueAndVisibilityFollowsTheChosenObject)
{
    CZelkoraDoc doc;
    AddFour(doc);
    // The keys are now A, B, A, D from back to front.
    Key(doc, L"C")->Key = L"A";
    doc.MakeKeysUnique();
    // The rear one of the two gets a new key of 12 characters, and the one nearer the front keeps
    // A. The last three keys therefore read BAD.
    EXPECT_EQ(12, doc.Objects.GetHead()->Key.GetLength());
    EXPECT_EQ(L"BAD", KeyOrder(doc).Right(3));
    const CString order = KeyOrder(doc);
    doc.MakeKeysUnique();
    EXPECT_EQ(order, KeyOrder(doc));

    CDrawObject* second = doc.Objects.GetAt(doc.Objects.FindIndex(1));
    doc.HideObjectsInFront(second);
    std::vector<int> hidden;
    POSITION pos = doc.Objects.GetHeadPosition();
    while (pos != nullptr)
        hidden.push_back(doc.Objects.GetNext(pos)->Hidden);
    EXPECT_EQ((std::vector<int>{0, 0, 1, 1}), hidden);
    CDrawObject stranger;
    // An object that is not in the document hides nothing, and the tail hidden by the previous
    // call is shown again.
    doc.HideObjectsInFront(&stranger);
    EXPECT_EQ(0, doc.Objects.GetTail()->Hidden);
}

TEST_F(DocumentObjects, StatisticsAndTheBlueprintSketch)
{
    CZelkoraDoc doc;
    doc.CanvasWidth = 100;
    doc.CanvasHeight = 50;
    const CDrawObject* shape = AddShape(doc, L"shape", false, 0, 0, 20, 20);
    auto path = MakePathObject({{{0, 0}, {1000, 0}, {500, 1000}}}, 20, 20);
    // The list takes a plain pointer, so the unique_ptr must let go of the object. Its outline
    // adds the 3 points counted below.
    doc.Objects.AddTail(path.release());
    EXPECT_EQ(shape->Outline.GetCount() + 3, doc.CountPathPoints());
    EXPECT_FALSE(doc.HasPackageObjects());
    const BYTE block[] = {0};
    doc.Objects.GetHead()->SetPackageData(block, 1);
    EXPECT_TRUE(doc.HasPackageObjects());

    EXPECT_EQ(CSize(100, 50), doc.GetCanvasSize());
    // While a Mega-Render is active, its own canvas size is reported in place of the document's.
    doc.MegaRenderActive = 1;
    doc.MegaRenderCanvas[0] = 40;
    doc.MegaRenderCanvas[1] = 30;
    EXPECT_EQ(CSize(40, 30), doc.GetCanvasSize());

    EXPECT_FALSE(doc.LoadBlueprint());
    FakeImageLoaderHost images;
    images.OnLoadImageWithDialog = [](CDIBSection& picture) {
        picture.Create(20, 10);
        return true;
    };
    ASSERT_TRUE(doc.LoadBlueprint());
    EXPECT_TRUE(doc.HasBitmapLayer());
    EXPECT_EQ(1, doc.BitmapLayerVisible);
    // The sketch is centred on the document's canvas, even with the Mega-Render size active: (100
    // - 20) / 2 is 40 and (50 - 10) / 2 is 20.
    EXPECT_EQ(40, doc.BitmapLayerX);
    EXPECT_EQ(20, doc.BitmapLayerY);
    EXPECT_EQ(255, PixelAt(doc.BitmapLayer, 3, 3)[3]);
    doc.RemoveBlueprint();
    EXPECT_FALSE(doc.HasBitmapLayer());
    EXPECT_EQ(0, doc.BitmapLayerVisible);
}

TEST_F(DocumentObjects, OtherViewsTakeTheSelection)
{
    CZelkoraDoc doc;
    AddFour(doc);
    HintRecorderView first(doc), second(doc), third(doc);
    // The first argument names the view to leave out, the second the current object, and the third
    // the selection, whose two members the other views count.
    doc.SyncOtherViewsSelection(&second, Key(doc, L"B"), Selection(doc, {L"A", L"C"}));
    // Every view but the one the selection was made in hears it, once.
    for (const HintRecorderView* view : {&first, &third}) {
        EXPECT_EQ((std::vector<DocumentHint>{DocumentHint::SyncSelection}), view->hints);
        EXPECT_EQ(Key(doc, L"B"), view->object);
        EXPECT_EQ(2, view->selectionCount);
    }
    EXPECT_TRUE(second.hints.empty());
}

} // namespace
