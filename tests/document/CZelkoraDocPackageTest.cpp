/*
 * Tests how a drawing document packs objects into a package, clones, reloads, compacts and
 * rebuilds that package, and edits its members in a second document. The tests build shapes in the
 * fixture's document, pack them through CreatePackage and check results that have to agree: the
 * byte block holding the members, the package's picture and its box on the canvas. A clone is tied
 * to its package by number, its LinkSource equal to the package's LinkId, and 0 means no link. The
 * editing tests depend on an order: parent view, package, the two CAppServices pointers, then the
 * new document that picks them up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "core/CAppServices.h"
#include "core/CSaveOptions.h"
#include "document/CPackageBlock.h"
#include "document/CPackedSave.h"
#include "objects/CDrawObject.h"
#include "resources/Resource.h"
#include "tests/document/DocumentTestSupport.h"

namespace {

// Gives each test a fresh white 200 x 100 document. The coordinates expected below rest on one
// rule: a new package's box is the union of its members' boxes plus 3 pixels on every side, and
// its picture has the size of that box until the package is resized or compacted.
class DocumentPackages : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        doc.CanvasWidth = 200;
        doc.CanvasHeight = 100;
        doc.BackgroundColor = RGB(255, 255, 255);
    }

    // A package of one 40 x 20 rectangle whose outer box is at (20, 30): the
    // package's own outer box is (17, 27) and 46 x 26.
    CDrawObject* MakeSinglePackage()
    {
        CDrawObject* member = AddShape(doc, L"member", false, 20, 30, 40, 20);
        return doc.CreatePackage(member, CDrawObjectList());
    }

    // A package of a red and a blue rectangle side by side.
    CDrawObject* MakeTwoColourPackage()
    {
        CDrawObject* red = AddShape(doc, L"red", false, 0, 0, 20, 20);
        CDrawObject* blue = AddShape(doc, L"blue", false, 20, 0, 20, 20);
        // AddShape has already drawn the shape in red, so the new colour has to be followed by a
        // render before the package takes its picture from the members.
        blue->FillColor = RGB(0, 0, 255);
        blue->Render(0, nullptr, 0);
        CDrawObjectList selection;
        // Blue is listed before red, the reverse of the document order. The picture must not
        // depend on that: red still appears on the left and blue on the right.
        selection.AddTail(blue);
        selection.AddTail(red);
        return doc.CreatePackage(nullptr, selection);
    }

    static CString Keys(const CZelkoraDoc& d) { return KeyOrder(d); }

    CZelkoraDoc doc;
};

TEST_F(DocumentPackages, OneObjectIsPackedWithItsRecordAndUnpackedInPlace)
{
    CDrawObject* member = AddShape(doc, L"member", false, 20, 30, 40, 20);
    AddShape(doc, L"front", true, 150, 0, 20, 20);
    // The record is taken before ObjectId becomes 7. The block must still equal it, and the
    // unpacked member has 0 again, so the id does not travel through packing.
    const std::vector<BYTE> record = StoreObject(*member, CSaveOptions::compressBitmaps);
    member->ObjectId = 7;

    CDrawObject* package = doc.CreatePackage(member, CDrawObjectList());
    ASSERT_NE(nullptr, package);
    const std::vector<BYTE> block(package->PackageData, package->PackageData + package->PackageLength);
    // The block is the member count, here 1, then the member's record as stored with compressed
    // bitmaps, then -1.
    EXPECT_EQ(RecordWriter().Int(1).Bytes(record).Int(-1).data, block);
    ASSERT_EQ(2, doc.Objects.GetCount());
    // The package takes the place of its member, behind "front", and is not appended at the end of
    // the list.
    EXPECT_EQ(package, doc.Objects.GetHead());
    EXPECT_EQ(L"Anim.Group", package->KindName);
    EXPECT_TRUE(package->IsBitmap());
    EXPECT_EQ(CRect(17, 27, 63, 53), package->GetOuterRect());
    EXPECT_EQ(46, package->PackageHeader.width);
    EXPECT_EQ(26, package->PackageHeader.height);
    EXPECT_EQ(46, package->Image.m_nWidth);
    // Picture points are relative to the package's box at (17, 27): (20, 10) is canvas (37, 37),
    // inside the red member, while (1, 1) is canvas (18, 28), in the 3 pixel margin, which stays
    // transparent.
    EXPECT_EQ(RGB(255, 0, 0), ColorAt(package->Image, 20, 10));
    EXPECT_EQ(0, PixelAt(package->Image, 1, 1)[3]);
    EXPECT_EQ(1, doc.UndoList.GetCount());

    CDrawObjectList members;
    ASSERT_TRUE(doc.UnpackPackage(package, members));
    ASSERT_EQ(1, members.GetCount());
    ASSERT_EQ(2, doc.Objects.GetCount());
    CDrawObject* back = doc.Objects.GetHead();
    EXPECT_EQ(back, members.GetHead());
    // The member returns to its own box without the margin, at the place it had before packing.
    EXPECT_EQ(CRect(20, 30, 60, 50), back->GetOuterRect());
    EXPECT_EQ(0, back->ObjectId);
    EXPECT_EQ(RGB(255, 0, 0), ColorAt(back->WorkImage, 20, 10));
    // The object just unpacked is an ordinary shape, so unpacking it is refused.
    EXPECT_FALSE(doc.UnpackPackage(back, members));
}

TEST_F(DocumentPackages, ASelectionIsPackedInDocumentOrderAboveItsFrontMostMember)
{
    AddShape(doc, L"A", false, 0, 0, 20, 20);
    AddShape(doc, L"B", false, 100, 0, 20, 20);
    AddShape(doc, L"C", true, 40, 0, 20, 20);
    AddShape(doc, L"D", false, 150, 0, 20, 20);
    CDrawObjectList selection;
    // C is selected before A although A lies behind it. The block has to follow the document
    // order, so the first member read back is A.
    selection.AddTail(doc.FindObjectByKey(L"C"));
    selection.AddTail(doc.FindObjectByKey(L"A"));
    CDrawObject* package = doc.CreatePackage(nullptr, selection);
    ASSERT_NE(nullptr, package);
    // C was the front-most member, between B and D, so the package stands there and A's old place
    // behind B is gone.
    EXPECT_EQ(L"B" + package->Key + L"D", Keys(doc));
    // A spans x 0 to 20 and C spans 40 to 60. Their union (0, 0, 60, 20) grown by 3 gives (-3, -3,
    // 63, 23); a package may reach past the canvas edge.
    EXPECT_EQ(CRect(-3, -3, 63, 23), package->GetOuterRect());

    CPackageBlock block(package->PackageData, package->PackageLength);
    // The count stands at the front of the block, so it is read before the members.
    ASSERT_EQ(2, block.ReadCount());
    CDrawObject first;
    block.ReadMember(first, 1);
    EXPECT_EQ(CRect(0, 0, 20, 20), first.GetOuterRect());

    // Unpacked, the members keep their order at the package's place.
    CDrawObjectList members;
    ASSERT_TRUE(doc.UnpackPackage(package, members));
    ASSERT_EQ(4, doc.Objects.GetCount());
    EXPECT_EQ(CRect(0, 0, 20, 20), doc.Objects.GetAt(doc.Objects.FindIndex(1))->GetOuterRect());
    EXPECT_EQ(CRect(40, 0, 60, 20), doc.Objects.GetAt(doc.Objects.FindIndex(2))->GetOuterRect());
    // With neither an object nor a selection there is nothing to pack, and no package is made.
    EXPECT_EQ(nullptr, doc.CreatePackage(nullptr, CDrawObjectList()));
}

TEST_F(DocumentPackages, ClonesShowThePackagesPictureWithTheirOwnMirroring)
{
    CDrawObject* package = MakeTwoColourPackage();
    ASSERT_NE(nullptr, package);
    // A package carries no id until its first clone is made; ClonePackage then assigns one above
    // 0.
    EXPECT_EQ(0, package->LinkId);
    CDrawObject* clone = doc.ClonePackage(package);
    ASSERT_NE(nullptr, clone);
    ASSERT_GT(package->LinkId, 0);
    EXPECT_EQ(package->LinkId, clone->LinkSource);
    EXPECT_EQ(L"Clone", clone->KindName);
    EXPECT_EQ(package->GetOuterRect(), clone->GetOuterRect());
    EXPECT_TRUE(doc.IsCloneIdUsed(package->LinkId));
    EXPECT_TRUE(doc.HasCloneOf(package->LinkId));
    EXPECT_EQ(package, doc.FindPackageByCloneId(package->LinkId));
    // 0 stands for "not linked", so looking it up must not find a package that merely has no id
    // yet.
    EXPECT_EQ(nullptr, doc.FindPackageByCloneId(0));
    // A clone cannot be cloned in turn; only a package can be the source.
    EXPECT_EQ(nullptr, doc.ClonePackage(clone));

    const CDIBSection& picture = package->Image;
    const int w = picture.m_nWidth;
    // The picture is 46 wide, so column 8 and column w - 9 = 37 mirror each other (45 - 8 = 37).
    // Swapped colours at these two points therefore prove a horizontal mirroring.
    EXPECT_EQ(RGB(255, 0, 0), ColorAt(picture, 8, 13));
    EXPECT_EQ(RGB(0, 0, 255), ColorAt(picture, w - 9, 13));
    clone->LinkMirrorH = 1;
    // Setting LinkMirrorH alone leaves the clone's picture as it was; UpdateClones applies it and
    // returns the area to repaint, the clone's update box widened by its shadow.
    const CRect area = doc.UpdateClones(package);
    EXPECT_EQ(clone->AddShadowExtent(clone->GetUpdateRect()), area);
    EXPECT_EQ(RGB(0, 0, 255), ColorAt(clone->Image, 8, 13));
    EXPECT_EQ(RGB(255, 0, 0), ColorAt(clone->Image, w - 9, 13));
    // There is just one clone in the document, so updating all clones gives the same area as
    // updating those of this package.
    EXPECT_EQ(area, doc.UpdateAllClones());
    // The clone shows its mirrored picture, and so does the document.
    EXPECT_EQ(RGB(0, 0, 255), ColorAt(clone->WorkImage, 8, 13));
    clone->MoveTo(100, 50);
    CDIBSection canvas;
    doc.RenderDocument(canvas, FALSE, RGB(255, 255, 255), nullptr, FALSE, FALSE, FALSE);
    // The clone's box now starts at (100, 50), so picture point (8, 13) lies at canvas (108, 63).
    EXPECT_EQ(RGB(0, 0, 255), ColorAt(canvas, 108, 63));
    EXPECT_EQ(RGB(255, 0, 0), ColorAt(canvas, 100 + w - 9, 63));
    const CRect placed = package->GetOuterRect();
    // The package keeps its unmirrored picture. Its box starts at (-3, -3), so the point tested is
    // canvas (5, 10).
    EXPECT_EQ(RGB(255, 0, 0), ColorAt(canvas, placed.left + 8, placed.top + 13));

    // Mirroring twice gives the picture back exactly.
    const std::vector<BYTE> before(clone->Image.GetBits(), clone->Image.GetBits() + w * picture.m_nHeight * 4);
    // Both directions are tried on the same clone. The first pair of flips has to restore every
    // byte, or the second would start from a different picture.
    for (bool vertical : {true, false}) {
        clone->Flip(vertical);
        clone->Flip(vertical);
        EXPECT_EQ(0, std::memcmp(before.data(), clone->Image.GetBits(), before.size())) << vertical;
    }
}

TEST_F(DocumentPackages, ReloadRebuildsThePictureAndSizesThePackageByTheOption)
{
    CDrawObject* package = MakeSinglePackage();
    ASSERT_NE(nullptr, package);
    package->SetSize(92, 26);
    package->TextureScaleX = 3;
    package->LayerOffsetX = 0.5;
    package->LinkId = 1234;
    CRect repaint;
    // 3 is not a sizing option the reload accepts. The call fails before it changes the package,
    // even though TRUE is passed, so the texture scale stays at 3.
    EXPECT_FALSE(doc.ReloadPackage(package, 3, TRUE, 0, repaint));
    EXPECT_EQ(3, package->TextureScaleX);

    const int snapshots = doc.UndoList.GetCount();
    ASSERT_TRUE(doc.ReloadPackage(package, 1, FALSE, 0, repaint));
    // Option 1 keeps the present width of 92 and derives the height from the 46 x 26 picture: 92 *
    // 26 / 46 = 52, so the box ends at (17 + 92, 27 + 52) = (109, 79).
    EXPECT_EQ(CRect(17, 27, 109, 79), package->GetOuterRect());
    EXPECT_EQ(3, package->TextureScaleX);
    // No clone uses the id 1234, so the reload drops it.
    EXPECT_EQ(0, package->LinkId);
    EXPECT_TRUE(repaint.IsRectEmpty());
    // A successful reload adds exactly one undo step.
    EXPECT_EQ(snapshots + 1, doc.UndoList.GetCount());

    package->BitmapAngle = 30;
    ASSERT_TRUE(doc.ReloadPackage(package, 2, TRUE, 0, repaint));
    // Option 2 returns the package to its picture's own size, 46 x 26, with the top left corner
    // unmoved. The angle, texture scale and layer offset go back to their neutral values in the
    // same call.
    EXPECT_EQ(CRect(17, 27, 63, 53), package->GetOuterRect());
    EXPECT_EQ(0, package->BitmapAngle);
    EXPECT_EQ(1.0, package->TextureScaleX);
    EXPECT_EQ(0.0, package->LayerOffsetX);
    EXPECT_EQ(46, package->PackageHeader.width);
}

TEST_F(DocumentPackages, PackingOrUnpackingAPackageUnlinksItsClonesOutside)
{
    // A package with a clone goes into an animation group: the clone left
    // outside mirrors nothing any more.
    CDrawObject* inner = MakeSinglePackage();
    ASSERT_NE(nullptr, inner);
    CDrawObject* clone = doc.ClonePackage(inner);
    ASSERT_NE(nullptr, clone);
    ASSERT_GT(clone->LinkSource, 0);
    CDrawObject* outer = doc.CreatePackage(inner, CDrawObjectList());
    ASSERT_NE(nullptr, outer);
    EXPECT_EQ(0, clone->LinkSource);

    // The same when a package with a clone is unpacked.
    CDrawObject* again = doc.ClonePackage(outer);
    ASSERT_NE(nullptr, again);
    ASSERT_GT(again->LinkSource, 0);
    CDrawObjectList members;
    ASSERT_TRUE(doc.UnpackPackage(outer, members));
    EXPECT_EQ(0, again->LinkSource);

    // A clone packed alone leaves its package without clones.
    CDrawObject* package = members.GetHead();
    ASSERT_TRUE(package->IsPackage());
    CDrawObject* lone = doc.ClonePackage(package);
    ASSERT_NE(nullptr, lone);
    ASSERT_GT(package->LinkId, 0);
    // Packing the lone clone takes the last clone off the canvas, so the id on its package no
    // longer serves anything and must be cleared.
    ASSERT_NE(nullptr, doc.CreatePackage(lone, CDrawObjectList()));
    EXPECT_EQ(0, package->LinkId);
}

TEST_F(DocumentPackages, AWidenedPackageUnpacksItsMembersAtTheirOwnSizeAroundItsCentre)
{
    CDrawObject* package = MakeSinglePackage();
    ASSERT_NE(nullptr, package);
    package->SetSize(92, 26);
    CDrawObjectList members;
    ASSERT_TRUE(doc.UnpackPackage(package, members));
    ASSERT_EQ(1, members.GetCount());
    // Widening to 92 gives the box (17, 27, 109, 53) with its centre at (63, 40). The 40 x 20
    // member is laid around that centre: x from 43 to 83, y from 30 to 50. It is moved, not
    // stretched.
    EXPECT_EQ(CRect(43, 30, 83, 50), members.GetHead()->GetOuterRect());
}

TEST_F(DocumentPackages, CompactingLeavesLightPlaceholdersThatRebuildFromTheMembers)
{
    CDrawObject* member = AddShape(doc, L"member", false, 10, 10, 97, 46);
    CDrawObject* package = doc.CreatePackage(member, CDrawObjectList());
    ASSERT_NE(nullptr, package);
    ASSERT_EQ(CSize(103, 52), CSize(package->Image.m_nWidth, package->Image.m_nHeight));
    CDrawObject* clone = doc.ClonePackage(package);
    CDrawObject* plain = AddShape(doc, L"plain", false, 0, 60, 20, 20);

    // The question is answered with Cancel first. The call has to report FALSE and leave the full
    // picture in place.
    answer = IDCANCEL;
    EXPECT_FALSE(doc.CompactPackages(package, CDrawObjectList()));
    EXPECT_EQ(103, package->Image.m_nWidth);
    answer = IDOK;
    // The refused call has already recorded its question, so the list is emptied before messages
    // are counted.
    messages.clear();
    EXPECT_TRUE(doc.CompactPackages(package, CDrawObjectList()));
    EXPECT_EQ(1u, messages.size());
    EXPECT_NE(nullptr, doc.PreviewBuffer);
    // The placeholder is about a fifth of the picture in each direction: 103 becomes 20 and 52
    // becomes 10. Only the picture shrinks; the members stay in the block, which makes the rebuild
    // possible.
    EXPECT_EQ(CSize(20, 10), CSize(package->Image.m_nWidth, package->Image.m_nHeight));
    EXPECT_TRUE(doc.IsCompacted(package));
    EXPECT_FALSE(doc.IsCompacted(clone));
    // Pixel bytes are ordered blue, green, red, alpha. The member's red is toned to 255 / 6 + 127
    // = 42 + 127 = 169, while blue and green go to 255, so the placeholder is a light cyan.
    const BYTE* tint = PixelAt(package->Image, 10, 5);
    EXPECT_EQ(255, tint[0]);
    EXPECT_EQ(255, tint[1]);
    EXPECT_EQ(255 / 6 + 127, tint[2]);

    CDrawObjectList selection;
    selection.AddTail(plain);
    messages.clear();
    // The selection holds only a plain shape, yet the clone, which is not in it, ends up
    // compacted. The second message, after the question, asks the user to save.
    EXPECT_TRUE(doc.CompactPackages(nullptr, selection));
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(L"Now is the time to save the file.\nAt this point please don't modify the objects.", messages[1]);
    EXPECT_TRUE(doc.IsCompacted(clone));
    EXPECT_FALSE(doc.CompactObject(plain));

    ASSERT_TRUE(doc.RebuildPackage(package, nullptr));
    EXPECT_EQ(CSize(103, 52), CSize(package->Image.m_nWidth, package->Image.m_nHeight));
    EXPECT_EQ(RGB(255, 0, 0), ColorAt(package->Image, 50, 26));
    // An object that is not a package has nothing to rebuild, and that counts as success.
    EXPECT_TRUE(doc.RebuildPackage(plain, nullptr));

    // The first four bytes are a little-endian count of 1, followed by a single byte where a whole
    // member record should be. Reading runs out of data, so the rebuild fails with a message.
    const BYTE damaged[] = {1, 0, 0, 0, 5};
    package->SetPackageData(damaged, sizeof(damaged));
    EXPECT_FALSE(doc.RebuildPackage(package, nullptr));
    EXPECT_EQ(L"Read Error", messages.back());
}

TEST_F(DocumentPackages, AfterLoadingThePlaceholdersAreRebuiltAndTheProjectSavedAgain)
{
    TempFolder folder;
    CDrawObject* package = MakeSinglePackage();
    ASSERT_NE(nullptr, package);
    CDrawObject* clone = doc.ClonePackage(package);
    CDrawObject* orphan = AddPicture(doc, L"orphan", 100, 0, 50, 50, RGB(0, 0, 0));
    // The 10 x 10 picture in a 50 x 50 box has the proportions of a placeholder, but no package
    // carries the id 99. Such an orphan can't be filled from a source, so it loses its link.
    orphan->Image.Create(10, 10);
    orphan->LinkSource = 99;
    doc.CompactObject(package);
    doc.CompactObject(clone);
    // The path is set without writing a file; FALSE keeps it out of the recent file list. The file
    // found after the rebuild can therefore only come from the rebuild's own save.
    doc.SetPathName(folder.File(L"compact.vkp"), FALSE);

    EXPECT_EQ(1, doc.RebuildAfterLoad(nullptr));
    EXPECT_EQ(46, package->Image.m_nWidth);
    EXPECT_EQ(46, clone->Image.m_nWidth);
    EXPECT_EQ(0, orphan->LinkSource);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(folder.File(L"compact.vkp")));

    // With the extension in capitals the resave writes nothing.
    doc.SetPathName(folder.File(L"upper.VKP"), FALSE);
    doc.ResaveAfterRebuild();
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(folder.File(L"upper.VKP")));
}

TEST_F(DocumentPackages, TheRebuiltProjectIsSavedAsSaveWritesItAndUndoKeepsItsPictures)
{
    TempFolder folder;
    CDrawObject* member = AddShape(doc, L"member", false, 0, 0, 190, 90);
    CDrawObject* package = doc.CreatePackage(member, CDrawObjectList());
    ASSERT_NE(nullptr, package);
    CDrawObject* clone = doc.ClonePackage(package);
    // Keys are noted because the objects are looked up again after the undo, without relying on
    // the pointers held from before it.
    const CString keys[] = {package->Key, clone->Key};
    doc.CompactObject(package);
    doc.CompactObject(clone);
    // As an opening leaves it: one checkpoint, of the placeholders.
    doc.ClearUndo();
    doc.SaveUndoState(kUndoObjects);
    const CString rebuilt = folder.File(L"rebuilt.vkp");
    doc.SetPathName(rebuilt, FALSE);
    ASSERT_EQ(1, doc.RebuildAfterLoad(nullptr));
    // The rebuild's save must not leave the application-wide compression setting switched on.
    EXPECT_EQ(0, CAppServices::m_bCompressBitmaps);

    const CString saved = folder.File(L"saved.vkp");
    {
        // The guard lives only for this save. The file written under it has to match the rebuild's
        // file byte for byte.
        CPackedSave packed;
        ASSERT_TRUE(doc.DoSave(saved, FALSE));
    }
    EXPECT_EQ(ReadBytes(saved), ReadBytes(rebuilt));

    // An edit undone: the rebuilt pictures, not the placeholders, come back.
    doc.FindObjectByKey(keys[1])->MoveTo(5, 5);
    // A checkpoint records the state after an edit, so undoing goes to the one before. That one
    // was taken of the placeholders and has to hold the rebuilt pictures by now.
    doc.SaveUndoState(kUndoObjects);
    ASSERT_NE(-1, doc.Undo());
    for (const CString& key : keys) {
        const CDrawObject* object = doc.FindObjectByKey(key);
        ASSERT_NE(nullptr, object) << key.GetString();
        EXPECT_FALSE(doc.IsCompacted(object)) << key.GetString();
        // The member of 190 x 90 gives a 196 x 96 picture, and (98, 48) is its middle.
        EXPECT_EQ(RGB(255, 0, 0), ColorAt(object->Image, 98, 48)) << key.GetString();
    }
}

// A compacted project opened again: the history starts at the rebuilt
// pictures, so that undoing every edit leaves them, and a save keeps them.
TEST_F(DocumentPackages, AnOpenedCompactedProjectUndoesToItsRebuiltPictures)
{
    TempFolder folder;
    CAppServices::m_bStorePreview = 0;
    CDrawObject* member = AddShape(doc, L"member", false, 0, 0, 190, 90);
    CDrawObject* package = doc.CreatePackage(member, CDrawObjectList());
    ASSERT_NE(nullptr, package);
    CDrawObject* clone = doc.ClonePackage(package);
    const CString keys[] = {package->Key, clone->Key};
    doc.CompactObject(package);
    doc.CompactObject(clone);
    const CString path = folder.File(L"compact.vkp");
    ASSERT_TRUE(doc.OnSaveDocument(path));

    // Runs the same checks on any document. The keys are the same in the saved and the opened
    // project, which pointers would not be. A failing ASSERT leaves only this lambda, and the test
    // goes on.
    const auto rebuiltEverywhere = [&](CZelkoraDoc& d, const char* step) {
        for (const CString& key : keys) {
            const CDrawObject* object = d.FindObjectByKey(key);
            ASSERT_NE(nullptr, object) << step;
            EXPECT_FALSE(d.IsCompacted(object)) << step << " " << key.GetString();
            EXPECT_EQ(RGB(255, 0, 0), ColorAt(object->Image, 98, 48)) << step << " " << key.GetString();
        }
    };
    CZelkoraDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    opened.SetPathName(path, FALSE);
    ASSERT_EQ(1, opened.RebuildAfterLoad(nullptr));
    rebuiltEverywhere(opened, "rebuilt");
    // Rebuilding is not an edit: it adds no undo step, and as the result has been saved the
    // document is unmodified.
    EXPECT_FALSE(opened.CanUndo());
    EXPECT_FALSE(opened.IsModified());

    opened.FindObjectByKey(keys[1])->MoveTo(5, 5);
    opened.SaveUndoState(kUndoObjects);
    opened.FindObjectByKey(keys[0])->MoveTo(9, 9);
    opened.SaveUndoState(kUndoObjectsAndAnimation);
    int undone = 0;
    // Undo returns -1 once nothing is left. Two checkpoints followed two edits, so exactly two
    // steps are undone, and the starting state stays.
    while (opened.Undo() != -1)
        ++undone;
    EXPECT_EQ(2, undone);
    rebuiltEverywhere(opened, "undone");

    ASSERT_TRUE(opened.OnSaveDocument(path));
    CZelkoraDoc again;
    ASSERT_TRUE(again.OnOpenDocument(path));
    // The document is checked straight after opening, without RebuildAfterLoad, so the full
    // pictures must come from the file.
    rebuiltEverywhere(again, "saved");
}

// A canvas view of the parent document over a hidden window.
class ParentView : public CView
{
public:
    // CView leaves OnDraw pure virtual, so a body is needed for the class to be created at all.
    void OnDraw(CDC*) override {}
};

// Adds an editor document opened on the members of a package in doc, the parent. Members are
// destroyed in reverse order, so editor goes before view, and both go before doc in the base
// class.
class PackageEditor : public DocumentPackages
{
protected:
    void SetUp() override
    {
        DocumentPackages::SetUp();
        m_window = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        view.Attach(m_window);
        // MFC deletes a document when its last view is removed, unless this flag is off. doc is a
        // member of the fixture, so RemoveView in TearDown would otherwise delete it.
        doc.m_bAutoDelete = FALSE;
        doc.AddView(&view);
        package = MakeSinglePackage();
        // These two pointers are how a new document learns that it is to edit a package. They must
        // be set before OnNewDocument, which takes them and clears the package pointer.
        CAppServices::m_pPackageSourceView = &view;
        CAppServices::m_pPackageObject = package;
        editor.m_bAutoDelete = FALSE;
        ASSERT_TRUE(editor.OnNewDocument());
    }
    void TearDown() override
    {
        doc.RemoveView(&view);
        CloseParentWindow();
        DocumentPackages::TearDown();
    }
    // May be called twice, by a test that closes the parent early and again by TearDown; the null
    // handle makes the second call do nothing.
    void CloseParentWindow()
    {
        if (m_window == nullptr)
            return;
        // The view lets go of the handle first, so it never holds a destroyed window.
        view.Detach();
        ::DestroyWindow(m_window);
        m_window = nullptr;
    }

    ParentView view;
    CDrawObject* package = nullptr;
    CZelkoraDoc editor;

private:
    HWND m_window = nullptr;
};

TEST_F(PackageEditor, EditInsideOpensTheMembersAtTheCanvasOrigin)
{
    EXPECT_EQ(nullptr, CAppServices::m_pPackageObject);
    EXPECT_EQ(1, editor.PackageEditor);
    EXPECT_EQ(1, editor.StartKind);
    EXPECT_EQ(L"Group", editor.GetTitle());
    EXPECT_EQ(CSize(46, 26), CSize(editor.CanvasWidth, editor.CanvasHeight));
    ASSERT_EQ(1, editor.Objects.GetCount());
    // The editor's canvas is the package's box, so the member at (20, 30) moves by (-17, -27) to
    // (3, 3).
    EXPECT_EQ(CRect(3, 3, 43, 23), editor.Objects.GetHead()->GetOuterRect());
    EXPECT_EQ(0, editor.Objects.GetHead()->Lock);

    CDrawObject clone;
    clone.LinkSource = 55;
    // No package carries the id 55, so the clone has no target to edit and its dead link is
    // cleared. The package itself remains a target but loses an id that no clone uses.
    EXPECT_EQ(nullptr, doc.GetPackageEditTarget(&clone));
    EXPECT_EQ(0, clone.LinkSource);
    package->LinkId = 55;
    EXPECT_EQ(package, doc.GetPackageEditTarget(package));
    EXPECT_EQ(0, package->LinkId);
}

TEST_F(PackageEditor, UpdateWritesTheMembersBackAndMovesThePackageWithThem)
{
    CDrawObject* member = editor.Objects.GetHead();
    member->MoveTo(13, 3);
    editor.BackgroundColor = RGB(1, 2, 3);
    editor.VerticalGuides.Add(25);
    editor.SetModifiedFlag(TRUE);
    const int snapshots = doc.UndoList.GetCount();
    ASSERT_TRUE(editor.DoFileSave());
    EXPECT_FALSE(editor.IsModified());
    // The member went from x 3 to x 13 in the editor. The package follows by the same 10 pixels,
    // from 17 to 27, and keeps its 46 x 26 size.
    EXPECT_EQ(CRect(27, 27, 73, 53), package->GetOuterRect());
    EXPECT_EQ(snapshots + 1, doc.UndoList.GetCount());
    CPackageBlock block(package->PackageData, package->PackageLength);
    ASSERT_EQ(1, block.ReadCount());
    CDrawObject read;
    block.ReadMember(read, 1);
    // The editor's guides and background travel in the block with the members, so they are there
    // when the package is edited again.
    const CPackageSettings settings = block.ReadSettings();
    EXPECT_TRUE(settings.present);
    EXPECT_EQ(std::vector<int>{25}, settings.verticalGuides);
    EXPECT_EQ(static_cast<int>(RGB(1, 2, 3)), settings.background);
    EXPECT_TRUE(settings.hasOpaque);

    // With the package gone from the parent there is no object to write to. The update fails with
    // a message, and the editor stays a package editor.
    doc.RemoveObjectGetRect(package);
    EXPECT_FALSE(editor.UpdateParentPackage());
    EXPECT_EQ(L"The original Package object was deleted from Parent.\nCan't update...", messages.back());
    EXPECT_EQ(1, editor.PackageEditor);
    // Nothing written back is no save: the close's Yes does not drop the work.
    editor.SetModifiedFlag(TRUE);
    EXPECT_FALSE(editor.DoFileSave());
    EXPECT_TRUE(editor.IsModified());
}

TEST_F(PackageEditor, UndoAndRedoShowClonesWithTheirPackagesPicture)
{
    // The clone is made after the editor was opened, and the update still has to reach it.
    CDrawObject* clone = doc.ClonePackage(package);
    ASSERT_NE(nullptr, clone);
    const CString keys[] = {package->Key, clone->Key};
    const auto showEverywhere = [&](COLORREF color, const char* step) {
        for (const CString& key : keys) {
            const CDrawObject* object = doc.FindObjectByKey(key);
            ASSERT_NE(nullptr, object) << step;
            // (23, 13) is the middle of the 46 x 26 picture.
            EXPECT_EQ(color, ColorAt(object->Image, 23, 13)) << step << " " << key.GetString();
        }
    };
    CDrawObject* member = editor.Objects.GetHead();
    member->FillColor = RGB(0, 0, 255);
    member->Render(0, nullptr, 0);
    ASSERT_TRUE(editor.DoFileSave());
    showEverywhere(RGB(0, 0, 255), "updated");
    ASSERT_NE(-1, doc.Undo());
    showEverywhere(RGB(255, 0, 0), "undone");
    ASSERT_NE(-1, doc.Redo());
    showEverywhere(RGB(0, 0, 255), "redone");

    CDrawObjectList members;
    // The package is looked up by key because undo and redo have restored the object list since.
    ASSERT_TRUE(doc.UnpackPackage(doc.FindObjectByKey(keys[0]), members));
    ASSERT_NE(-1, doc.Undo());
    showEverywhere(RGB(0, 0, 255), "unpacking undone");
}

TEST_F(PackageEditor, AnEditorWhoseParentClosedBecomesAnOrdinaryDocument)
{
    // Only the parent's window is closed; doc still exists. That is enough for the editor to treat
    // its parent as gone.
    CloseParentWindow();
    int dialogs = 0;
    host.OnRunFileDialog = [&](CFileDialog&) {
        ++dialogs;
        return static_cast<INT_PTR>(IDCANCEL);
    };
    EXPECT_FALSE(editor.UpdateParentPackage());
    EXPECT_EQ(L"The Parent document doesn't exist (was closed)", messages.back());
    // After the message the editor offers an ordinary file dialog. It is cancelled here, yet the
    // link to the parent is dropped all the same.
    EXPECT_EQ(1, dialogs);
    EXPECT_EQ(0, editor.PackageEditor);
    EXPECT_EQ(nullptr, editor.PackageParentView);
}

TEST_F(PackageEditor, EditInsideHandsThePackageToTheNextNewDocument)
{
    CView* pendingView = nullptr;
    CDrawObject* pendingPackage = nullptr;
    // The pointers are read at the moment the new document is requested, since the package pointer
    // is null again once the call returns.
    host.OnNewDocument = [&]() {
        pendingView = CAppServices::m_pPackageSourceView;
        pendingPackage = CAppServices::m_pPackageObject;
    };
    CDrawObject* clone = doc.ClonePackage(package);
    // A clone is passed in, but the package it mirrors is what gets handed over, as the members
    // are there.
    EXPECT_TRUE(doc.EditPackageInside(&view, clone));
    EXPECT_EQ(&view, pendingView);
    EXPECT_EQ(package, pendingPackage);
    EXPECT_EQ(nullptr, CAppServices::m_pPackageObject);
    CDrawObject plain;
    EXPECT_FALSE(doc.EditPackageInside(&view, &plain));

    // Cancel closes the editor without a question and without touching the parent.
    const CRect before = package->GetOuterRect();
    editor.Objects.GetHead()->MoveTo(30, 3);
    editor.SetModifiedFlag(TRUE);
    EXPECT_TRUE(editor.OnCmdMsg(ID_PACKAGE_CANCEL, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(editor.IsModified());
    EXPECT_EQ(before, package->GetOuterRect());
    EXPECT_TRUE(messages.empty());
}

} // namespace
