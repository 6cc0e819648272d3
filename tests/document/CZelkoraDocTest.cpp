/*
 * Covers the life of a document: creating it from stored defaults or a captured picture, opening
 * images and metafiles, inserting and removing objects, and closing. Fake hosts stand in for
 * dialogs, file readers and the main frame; a test sets a callback on them to give an answer or to
 * record a call. Values that the application passes to a new document lie in static members of
 * CAppServices, which the document clears when it takes them over. Settings are written before the
 * document is made and read again after it closes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/CAppServices.h"
#include "core/CSettings.h"
#include "objects/CDrawObject.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/document/FakeDragOutTrayHost.h"
#include "tests/document/FakeEmbeddedProjectHost.h"
#include "tests/document/FakeImageLoaderHost.h"
#include "tests/document/FakeVectorImportHost.h"

namespace {

using Document = DocumentTest;

TEST_F(Document, NewDocumentTakesTheStoredDefaults)
{
    // Width and colour are stored but no height, so the height below is the built-in default of
    // 400.
    CSettings::WriteInt(L"Settings", L"DefWidth", 800);
    CSettings::WriteInt(L"Settings", L"DefColor", 0x00FF00);
    CZelkoraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(800, doc.CanvasWidth);
    EXPECT_EQ(400, doc.CanvasHeight);
    EXPECT_EQ(0x00FF00u, doc.BackgroundColor);
    EXPECT_EQ(3, doc.StartKind);
    EXPECT_EQ(1, doc.AnimationMode);
    EXPECT_EQ(1, doc.Scenes.GetCount());
    EXPECT_EQ(L"Scene 1", doc.Scenes.GetSceneName(0));
    // The one entry is the starting state itself, so there is nothing to undo yet.
    EXPECT_EQ(1, doc.UndoList.GetCount());
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.CanRedo());
    EXPECT_EQ(10, doc.UndoDepth);
    EXPECT_EQ(1200, doc.StoredValue2);
    EXPECT_EQ(5, doc.NPRTextOn);
    EXPECT_EQ(90, doc.Capture.Values[0]);
    EXPECT_DOUBLE_EQ(1.8, doc.Capture.Gamma);
    EXPECT_STREQ(L"Arial", doc.TextFont.lfFaceName);
}

TEST_F(Document, NewDocumentTakesOverTheCallerLinkAndCapturedPicture)
{
    // A made-up handle is enough here, as the test just compares its value.
    CAppServices::m_hCallerWnd = reinterpret_cast<HWND>(0x1234);
    CAppServices::m_nCallerItem = 77;
    auto* captured = new CDIBSection;
    FillPattern(*captured, 30, 20, 5);
    // The test does not delete the picture: the document takes it over and clears the pointer.
    CAppServices::m_pCapturedPicture = captured;

    CZelkoraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(reinterpret_cast<HWND>(0x1234), doc.CallerWindow);
    EXPECT_EQ(77, doc.CallerItemId);
    EXPECT_EQ(nullptr, CAppServices::m_hCallerWnd);
    EXPECT_EQ(nullptr, CAppServices::m_pCapturedPicture);
    // A captured picture gives start kind 2 and sets the canvas to its own size, where a plain new
    // document has 3 and the default size.
    EXPECT_EQ(2, doc.StartKind);
    EXPECT_EQ(30, doc.CanvasWidth);
    EXPECT_EQ(20, doc.CanvasHeight);
    ASSERT_EQ(1, doc.Objects.GetCount());
    const CDrawObject* picture = doc.Objects.GetHead();
    EXPECT_TRUE(picture->IsBitmap());
    EXPECT_EQ(30, picture->BitmapWidth);
    EXPECT_EQ(30, picture->WorkImage.m_nWidth);
}

TEST_F(Document, NewObjectsGoBelowAFrontLensFlare)
{
    // The list runs from back to front, so the last type is the front object. With {0,
    // EFF_LENSFLARE, EFF_LENSFLARE} the new object lands at index 2, below the front flare but
    // above the other. In {EFF_LENSFLARE, 0} the flare is not in front, so the new object goes to
    // the end.
    struct Case
    {
        std::vector<int> dropTypes;
        int expectedIndex;
    } cases[] = {
        {{}, 0},
        {{EFF_LENSFLARE}, 0},
        {{EFF_LENSFLARE, 0}, 2},
        {{0, EFF_LENSFLARE, EFF_LENSFLARE}, 2},
    };
    for (const Case& c : cases) {
        CZelkoraDoc doc;
        for (int type : c.dropTypes) {
            auto* object = new CDrawObject;
            object->DropType = type;
            doc.Objects.AddTail(object);
        }
        // This single switch turns on both the fill and the pen flag of the new object, while
        // NPRTextOn is copied as a number.
        doc.NPROn = 1;
        doc.NPRTextOn = 2;
        doc.SetModifiedFlag(TRUE);
        CDrawObject* added = doc.InsertNewObject();
        EXPECT_EQ(added, doc.Objects.GetAt(doc.Objects.FindIndex(c.expectedIndex)));
        EXPECT_EQ(1, added->NPR_Fill_on);
        EXPECT_EQ(1, added->NPR_Pen_on);
        EXPECT_EQ(2, added->NPRTextOn);
        EXPECT_TRUE(doc.IsModified()); // an earlier change stays marked
    }
}

TEST_F(Document, GroupBoundsFollowTheirMembers)
{
    CZelkoraDoc doc;
    AddShape(doc, L"Key000000001", false, 10, 10, 20, 20);
    auto* kept = new CGroup;
    kept->MemberKeys.Add(L"Key000000001");
    kept->MemberKeys.Add(L"gone");
    // None of its members exists, so UpdateGroupBounds removes this group from the list.
    auto* lost = new CGroup;
    lost->MemberKeys.Add(L"missing");
    doc.Groups.AddTail(kept);
    doc.Groups.AddTail(lost);
    doc.UpdateGroupBounds();
    ASSERT_EQ(1, doc.Groups.GetCount());
    // The shape covers 10 to 30 both ways, and its outer rectangle reaches 3 further on each side:
    // 7 to 33.
    EXPECT_EQ(CRect(7, 7, 33, 33), kept->Bounds);
    // The key without an object was dropped from the group, so no second member is left.
    EXPECT_EQ(CString(), kept->GetMemberName(1));
    EXPECT_EQ(doc.Objects.GetHead(), doc.FindObjectByKey(L"Key000000001"));
    // Keys are compared with case: a small k finds nothing.
    EXPECT_EQ(nullptr, doc.FindObjectByKey(L"key000000001"));
}

TEST_F(Document, ImagesOpenAsBitmapDocumentsWhateverTheCase)
{
    TempFolder folder;
    const CString png = folder.File(L"PICTURE.PNG");
    ASSERT_TRUE(SaveTestTexture(
        png, 24, 16, [](int x, int) { return RGB(x * 10, 0, 0); }, CISImageEx::typePNG));
    CZelkoraDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(png));
    EXPECT_EQ(24, doc.CanvasWidth);
    EXPECT_EQ(16, doc.CanvasHeight);
    ASSERT_EQ(1, doc.Objects.GetCount());
    EXPECT_TRUE(doc.Objects.GetHead()->IsBitmap());
    EXPECT_EQ(0xFFFFFFu, doc.BackgroundColor);
    EXPECT_EQ(1, doc.UndoList.GetCount());

    // A JPEG without an embedded project opens as a picture too.
    const CString jpeg = folder.File(L"photo.Jpeg");
    ASSERT_TRUE(SaveTestTexture(
        jpeg, 12, 8, [](int, int) { return RGB(0, 0, 200); }, CISImageEx::typeJPEG));
    bool asked = false;
    FakeEmbeddedProjectHost projects;
    projects.OnReadEmbeddedProject = [&](CZelkoraDoc&, const CString& path) {
        // The host receives the path in lower case. Left makes a copy first because MakeLower
        // changes the string it is called on, and jpeg is still needed as written.
        asked = path == jpeg.Left(jpeg.GetLength()).MakeLower();
        // Reports that no project is embedded, after which the document falls back to opening the
        // file as a picture.
        return false;
    };
    CZelkoraDoc photo;
    ASSERT_TRUE(photo.OnOpenDocument(jpeg));
    EXPECT_TRUE(asked);
    EXPECT_EQ(12, photo.CanvasWidth);

    // A file that is no picture adds nothing.
    const CString broken = folder.File(L"broken.bmp");
    WriteBytes(broken, {1, 2, 3});
    CZelkoraDoc none;
    EXPECT_FALSE(none.OnOpenDocument(broken));
    EXPECT_EQ(0, none.Objects.GetCount());
}

TEST_F(Document, MetafilesNeedTheirReader)
{
    CZelkoraDoc doc;
    // Without a reader the metafile cannot open, and the user gets a message; the file itself need
    // not exist for this test.
    EXPECT_FALSE(doc.OnOpenDocument(L"C:\\nowhere\\drawing.wmf"));
    EXPECT_TRUE(Said(L"Read error :-("));

    FakeVectorImportHost readers;
    readers.OnOpenMetafile = [](CZelkoraDoc& target, const CString&, int& height) {
        target.InsertNewObject();
        // A reader may report a negative height; the canvas gets its size without the sign, 250.
        height = -250;
        return true;
    };
    CZelkoraDoc read;
    ASSERT_TRUE(read.OnOpenDocument(L"C:\\nowhere\\drawing.WMF"));
    EXPECT_EQ(400, read.CanvasWidth);
    EXPECT_EQ(250, read.CanvasHeight);
    EXPECT_EQ(1, read.Objects.GetCount());
}

TEST_F(Document, APictureLargerThanAProjectKeepsOpensOnTheLargestCanvasWithAllItsPixels)
{
    FakeImageLoaderHost images;
    images.OnLoadImageFile = [](const CString&, CDIBSection& picture, CString&) {
        // One pixel wider than the canvas limit of 4000: the canvas is cut to 4000, but the bitmap
        // keeps its 4001 columns.
        picture.Create(4001, 3);
        return true;
    };
    CZelkoraDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(L"C:\\nowhere\\wide.png"));
    EXPECT_EQ(4000, doc.CanvasWidth);
    EXPECT_EQ(3, doc.CanvasHeight);
    ASSERT_EQ(1, doc.Objects.GetCount());
    EXPECT_EQ(4001, doc.Objects.GetHead()->BitmapWidth);
}

TEST_F(Document, FrameSizeDialogSetsTheAnimationFrame)
{
    CZelkoraDoc doc;
    doc.CanvasWidth = 100;
    doc.CanvasHeight = 100;
    // With no answer set for the dialog the call counts as cancelled and the frame size stays
    // unfixed.
    EXPECT_FALSE(doc.EditAnimationSize());
    EXPECT_EQ(0, doc.FixedFrameSize);

    host.OnEditAnimationSize = [](int& megaRender, int& rate, int& width, int& height) {
        megaRender = 1;
        rate = 25;
        width = 640;
        height = 360;
        return true;
    };
    HintRecorderView view(doc);
    doc.TimelineShown = 0;
    EXPECT_TRUE(doc.EditAnimationSize());
    EXPECT_EQ(1, doc.MegaRenderSetting);
    EXPECT_EQ(25, doc.Animation.GetFrameRate());
    EXPECT_EQ(CRect(0, 0, 640, 360), doc.FrameRect);
    EXPECT_EQ(640, doc.CanvasWidth);
    EXPECT_EQ(1, doc.FixedFrameSize);
    EXPECT_EQ(1, doc.TimelineShown);
    // Width and height change together, yet the view gets a single canvas hint.
    EXPECT_EQ(1, view.Count(DocumentHint::CanvasSizeChanged));
}

// Editing shows the timeline (while the document shows one) and the tool
// bars, and the drag-out tray takes the mode.
TEST_F(Document, EnteringEditingShowsTheBarsAndTellsTheTray)
{
    CZelkoraDoc doc;
    // The timeline pane is shown because the document has its timeline switched on.
    doc.TimelineShown = 1;
    int timelines = 0;
    std::vector<bool> toolBars;
    std::vector<int> trayModes;
    frameHost.OnShowTimelinePane = [&] { ++timelines; };
    frameHost.OnShowToolBars = [&](bool show) { toolBars.push_back(show); };
    FakeDragOutTrayHost tray;
    tray.OnFollowEditingMode = [&](int mode) {
        trayModes.push_back(mode);
        return true;
    };
    doc.EnterEditingMode();
    EXPECT_EQ(1, doc.EditingMode);
    EXPECT_EQ(1, timelines);
    EXPECT_EQ(std::vector<bool>{true}, toolBars);
    EXPECT_EQ(std::vector<int>{1}, trayModes);
}

TEST_F(Document, SmallOperations)
{
    CZelkoraDoc doc;
    // Lone line feeds become CR LF, while a pair that is already complete is not doubled.
    doc.SetCaptureText(L"a\nb\r\nc\n");
    EXPECT_EQ(L"a\r\nb\r\nc\r\n", doc.CaptureCaption);

    CDrawObject* shape = AddShape(doc, L"Key000000001", false, 10, 20, 30, 40);
    shape->Hidden = 1;
    shape->ObjectId = 4;
    doc.ShowAllObjects();
    EXPECT_EQ(0, shape->Hidden);
    doc.ClearObjectId(4); // no tracks: nothing happens
    EXPECT_EQ(4, shape->ObjectId);
    doc.Animation.EnsureTrack(4, L"Object", 0);
    // No object has id 5, so purging removes this track and keeps track 4, which belongs to the
    // shape.
    doc.Animation.EnsureTrack(5, L"Gone", 0);
    doc.PurgeOrphanTracks();
    EXPECT_EQ(1, doc.Animation.GetTrackCount());
    EXPECT_NE(nullptr, doc.Animation.FindTrack(4));

    // Lives on the stack and is not in the document, so the call must neither delete it nor report
    // an area.
    CDrawObject stranger;
    EXPECT_EQ(CRect(0, 0, 0, 0), doc.RemoveObjectGetRect(&stranger));
    // The shape spans 10 to 40 across and 20 to 60 down; 3 more on each side gives the rectangle
    // to redraw.
    EXPECT_EQ(CRect(7, 17, 43, 63), doc.RemoveObjectGetRect(shape));
    EXPECT_EQ(0, doc.Objects.GetCount());

    doc.CanvasWidth = 101;
    doc.CanvasHeight = 50;
    FillPattern(doc.BitmapLayer, 20, 10, 1);
    doc.CenterBitmapLayer();
    // Integer division drops the half: (101 - 20) / 2 = 40, and (50 - 10) / 2 = 20.
    EXPECT_EQ(40, doc.BitmapLayerX);
    EXPECT_EQ(20, doc.BitmapLayerY);
}

TEST_F(Document, ClosingAnUntitledDocumentWithoutObjectsNeverAsks)
{
    CZelkoraDoc doc;
    // Even with the mark set, an empty document without a path closes without a question.
    doc.SetModifiedFlag(TRUE);
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_TRUE(messages.empty());

    AddShape(doc, L"Key000000001", false, 0, 0, 10, 10);
    answer = IDNO;
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_EQ(1u, messages.size());

    // A saved project emptied by the user has lost something.
    doc.DeleteContents();
    // The path name makes the difference: the document is as empty as at the start, but now the
    // question is asked.
    doc.SetPathName(L"C:\\nowhere\\emptied.vkp", FALSE);
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_EQ(2u, messages.size());
}

TEST_F(Document, ClosingWritesTheCaptureSettingsAndDetachesTheTimeline)
{
    // On the heap because closing deletes it; doc must not be used after OnCloseDocument.
    auto* doc = new CZelkoraDoc;
    doc->Capture.Values[0] = 55;
    doc->Capture.DibToClipboard = 0;
    HintRecorderView view(*doc);
    doc->m_bAutoDelete = TRUE;
    int frame = 0;
    // Records the frame when the timeline is given no document, and 99 otherwise, so the -1
    // checked below proves both the detaching and the frame number.
    frameHost.OnSetTimelineDocument = [&](CView*, CDocument* d, int f) { frame = d == nullptr ? f : 99; };
    doc->OnCloseDocument(); // deletes the document
    EXPECT_EQ(1, view.Count(DocumentHint::StopPlayback));
    EXPECT_EQ(-1, frame);
    EXPECT_EQ(55, CSettings::GetInt(L"Settings", L"JPG", 0));
    // The fallback is 1, so reading 0 proves that the value was written.
    EXPECT_EQ(0, CSettings::GetInt(L"Settings", L"Dib", 1));
    // Gamma is stored as a whole number of hundredths: 1.8 becomes 180.
    EXPECT_EQ(180, CSettings::GetInt(L"Settings", L"DGamma", 0));
}

} // namespace
