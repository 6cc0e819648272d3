/*
 * Drives the canvas view's creating and importing commands with a real window, document and files
 * in the temporary folder, and checks the objects, the selection, the undo steps and the keyframes
 * that result. Picture loading, vector readers, dialogs and the timeline are replaced by recorders
 * and lambdas, so a test can choose their answers and see what the view passed to them. Most
 * checks compare the length of the undo list before and after a call: a command that makes
 * something adds one step, and one that fails or is cancelled adds none. The fixture deletes the
 * files it has noted when each test ends.
 */
#include <gtest/gtest.h>

#include <shlobj.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/CLibraryFolders.h"
#include "document/CZelkoraDoc.h"
#include "geometry/CBezierItem.h"
#include "geometry/CFontMap.h"
#include "imaging/CISImageEx.h"
#include "imaging/ReadImagePicture.h"
#include "objects/CDrawObject.h"
#include "resources/Resource.h"
#include "tests/document/FakeImageLoaderHost.h"
#include "tests/geometry/ModalDialogDriver.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/document/FakeVectorImportHost.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CZelkoraView.h"

namespace {

// The timeline cursor, the timeline message line and the modal dialogs are
// the test's.
class CreateView : public CZelkoraView
{
public:
    // The view is a member of the fixture, so the end of its window must not delete the object.
    void PostNcDestroy() override {}
    int GetTimelineFrame() override { return timelineFrame; }
    void SetTimelineMessage(LPCTSTR text) override { messages.push_back(text); }
    // Notes the dialog and answers at once without showing it, so nothing waits for a user. The
    // stored pointer serves for counting; the dialog belongs to the caller and may be gone
    // afterwards.
    INT_PTR RunImportDialog(CDialog& dialog) override
    {
        dialogs.push_back(&dialog);
        return dialogAnswer;
    }

    int timelineFrame = 0;
    std::vector<CString> messages;
    std::vector<CDialog*> dialogs;
    // Dialogs count as cancelled unless a test says otherwise, which is why opening the glyph map
    // below places nothing.
    INT_PTR dialogAnswer = IDCANCEL;
};

// The application's picture loading as the view sees it: the own imports
// answer their codes, other files are read whole.
int LoadPicture(CDIBSection* picture, const CString& path, CString& lastPath)
{
    // Four characters cover the dot and a three-letter ending. Lower-casing the copy lets .SVG
    // match .svg while the path itself keeps its case.
    CString ending = path.Right(4);
    ending.MakeLower();
    const struct
    {
        const wchar_t* ending;
        int result;
    } ownImports[] = {{L".svg", -2}, {L".ttf", -3}, {L".fbf", -4}};
    // The negative results name an import instead of a loaded picture. They are returned before
    // the picture is looked at, so these files need neither a bitmap nor readable content.
    for (const auto& own : ownImports) {
        if (ending == own.ending) {
            lastPath = path;
            return own.result;
        }
    }
    // Zero means that nothing was loaded, and lastPath then keeps its old value; 1 means that the
    // picture is filled.
    if (picture == nullptr || !ReadImagePicture(path, CISImageEx::typeUnknown, *picture))
        return 0;
    lastPath = path;
    return 1;
}

class CanvasCreateTest : public testing::Test
{
protected:
    CanvasCreateTest()
    {
        document.CanvasWidth = 400;
        document.CanvasHeight = 300;
        document.UndoDepth = 20;
        // The document is a fixture member too, so it must not delete itself when its last view is
        // gone.
        document.m_bAutoDelete = FALSE;
        document.AddView(&view);
        view.UpdateZoomSizes();
        // A constructor cannot use the fatal assertions, so a failed window is only reported here,
        // and the destructor has to allow for a null handle.
        EXPECT_TRUE(view.CreateEx(0, nullptr, L"Canvas", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
        wchar_t folder[MAX_PATH];
        ::GetTempPathW(MAX_PATH, folder);
        temp = folder;
        // The host loads the pictures, as the program's has the application do.
        images.OnCanLoadImages = [] { return true; };
        images.OnLoadImageIntoBitmap = LoadPicture;
    }
    ~CanvasCreateTest() override
    {
        if (view.m_hWnd != nullptr)
            view.DestroyWindow();
        for (const CString& file : files)
            ::DeleteFileW(file);
    }

    int UndoCount() const { return static_cast<int>(document.UndoList.GetCount()); }
    // Reads the leading integer of the newest checkpoint, which is its kind. The tests here meet 0
    // with AnimationMode off, 1 when keyframes alone were added and 2 when objects changed in an
    // animated document. The undo list must not be empty. Rewinding comes first because the
    // position is wherever the last access left it.
    int HeadKind() const
    {
        CMemFile* head = document.UndoList.GetHead();
        int kind = -1;
        head->SeekToBegin();
        head->Read(&kind, sizeof(kind));
        return kind;
    }
    // The tail of the object list is the topmost object. Returns null for an empty document, so a
    // test that is not sure of an object asserts before using it.
    CDrawObject* Last() const { return document.Objects.IsEmpty() ? nullptr : document.Objects.GetTail(); }
    // Writes the bytes unchanged, zero bytes included, and notes the path so that the destructor
    // deletes the file.
    CString Write(LPCTSTR name, const std::string& bytes)
    {
        const CString path = temp + name;
        FILE* file = _wfopen(path, L"wb");
        fwrite(bytes.data(), 1, bytes.size(), file);
        fclose(file);
        files.push_back(path);
        return path;
    }
    // Makes a real PNG of the given size with four bytes a pixel, all of them 200. Tests look at
    // its dimensions and at whether it loads, not at its colours.
    CString WritePicture(LPCTSTR name, int width, int height)
    {
        const CString path = temp + name;
        std::vector<BYTE> rgba(static_cast<size_t>(width) * height * 4, 200);
        EXPECT_TRUE(CZelkoraDoc::WritePng(path, rgba.data(), width, height));
        files.push_back(path);
        return path;
    }
    // Replaces the view's recorded points as if a tool had collected them. The list holds plain
    // pointers, so the old records are deleted here before new ones go in; an empty list of points
    // just clears it.
    void SetPoints(std::initializer_list<POINT> points)
    {
        while (!view.m_pointList.IsEmpty())
            delete view.m_pointList.RemoveHead();
        for (POINT p : points)
            view.m_pointList.AddTail(new CBezierItem(p.x, p.y));
    }
    // Adds a rectangle through the document and not through a drawing tool. Tests that need it
    // active, selected or saved in a checkpoint do that themselves.
    CDrawObject* AddObject(const CRect& rect)
    {
        CDrawObject* object = document.AppendNewObject();
        object->MakeRectangle(rect);
        return object;
    }

    // Members are destroyed in reverse order, so the view goes before the document, and both go
    // before the two host objects they may still call.
    ViewHostRecorder host;
    FakeImageLoaderHost images;
    CZelkoraDoc document;
    CreateView view;
    CString temp;
    std::vector<CString> files;
};

} // namespace

TEST_F(CanvasCreateTest, DrawingToolsMakeTheirObjectsOnTopAndSelectThem)
{
    const CRect box(40, 30, 160, 110);
    const struct
    {
        const char* tool;
        void (*create)(CZelkoraView&, const CRect&);
        const wchar_t* name;
        int dropType;
        // True for shapes that take the view's own settings, the red fill and the new line width;
        // false for the light effects, which bring their own look.
        bool defaults;
        // Frame and torus turn this off, which leaves their type unchecked.
        bool bezier = true;
    } cases[] = {
        {"rectangle", [](CZelkoraView& v, const CRect& r) { v.CreateRectangleObject(r); }, L"Rectangle", 0, true},
        {"round", [](CZelkoraView& v, const CRect& r) { v.CreateRoundRectObject(r); }, L"Round-Rect", 0, true},
        {"star", [](CZelkoraView& v, const CRect& r) { v.CreateStarObject(r); }, L"Star", 0, true},
        {"frame", [](CZelkoraView& v, const CRect& r) { v.CreateFrameObject(r, CRect(60, 50, 140, 90)); }, L"Frame", 0,
         true, false},
        {"torus", [](CZelkoraView& v, const CRect& r) { v.CreateTorusObject(r, CRect(60, 50, 140, 90)); }, L"Toroid", 0,
         true, false},
        {"ellipse", [](CZelkoraView& v, const CRect& r) { v.CreateEllipseToolObject(ToolMode::AddEllipse, r); },
         L"Circle", 0, true},
        {"sparkle", [](CZelkoraView& v, const CRect& r) { v.CreateEllipseToolObject(ToolMode::AddSparkle, r); },
         L"Sparkle", 10, false},
        {"flare", [](CZelkoraView& v, const CRect& r) { v.CreateEllipseToolObject(ToolMode::AddLensFlare, r); },
         L"Lens Flare", 20, false},
        {"back", [](CZelkoraView& v, const CRect& r) { v.CreateEllipseToolObject(ToolMode::AddPushBack, r); }, L"Back",
         21, false},
    };
    // A width set here, so that an object carrying 9 must have taken it from the view.
    view.m_newLineWidth = 9;
    for (const auto& c : cases) {
        const int undo = UndoCount();
        c.create(view, box);
        CDrawObject* object = Last();
        ASSERT_NE(nullptr, object) << c.tool;
        EXPECT_STREQ(c.name, object->KindName) << c.tool;
        if (c.bezier) {
            EXPECT_EQ(OBJ_BEZIER, object->Type) << c.tool;
        }
        EXPECT_EQ(c.dropType, object->DropType) << c.tool;
        // Both values have to match for true. An effect passes as soon as one of them differs, so
        // this does not say which one it set itself.
        EXPECT_EQ(c.defaults, object->FillColor == RGB(255, 0, 0) && object->OpenLineSize == 9) << c.tool;
        EXPECT_EQ(object, view.m_activeObject) << c.tool;
        EXPECT_EQ(undo + 1, UndoCount()) << c.tool;
        EXPECT_EQ(2, HeadKind()) << c.tool;
    }
    // Shapes go on top of a flare.
    EXPECT_STREQ(L"Back", Last()->KindName);
    // The objects lie in the order of the table: rectangle is 0, round 1, star 2, frame 3, torus
    // 4, ellipse 5 and sparkle 6.
    const CDrawObject* sparkle = document.Objects.GetAt(document.Objects.FindIndex(6));
    EXPECT_EQ(9, sparkle->DropOffset);
    EXPECT_EQ(200, sparkle->DropIntensity);
    EXPECT_EQ(45, sparkle->DropAngle);
    EXPECT_DOUBLE_EQ(1.5, sparkle->DropWidthExact);

    // With the animation mode off, the same command saves a checkpoint of kind 0 where it saved
    // kind 2 before.
    document.AnimationMode = 0;
    view.CreateRectangleObject(box);
    EXPECT_EQ(0, HeadKind());
}

TEST_F(CanvasCreateTest, InsertedContentGoesBelowALastLensFlare)
{
    view.CreateEllipseToolObject(ToolMode::AddLensFlare, CRect(10, 10, 60, 60));
    CDrawObject* flare = Last();
    LOGFONTW font = {};
    wcscpy_s(font.lfFaceName, L"DejaVu Sans");
    ASSERT_TRUE(view.InsertGlyph(font, L"A"));
    view.InsertImageFile(WritePicture(L"k52paste.png", 30, 20));
    // The expected order from the bottom is glyph, image, flare: each insertion goes directly
    // below the flare and so above the one before it.
    ASSERT_EQ(3, document.Objects.GetCount());
    EXPECT_EQ(flare, Last());
    const CDrawObject* glyph = document.Objects.GetHead();
    EXPECT_STREQ(L"Glyph", glyph->KindName);
    EXPECT_EQ(0, glyph->SubType);
    const CDrawObject* image = document.Objects.GetAt(document.Objects.FindIndex(1));
    EXPECT_TRUE(image->IsBitmap());
    EXPECT_EQ(30, image->BitmapWidth);
    EXPECT_EQ(CRect(0, 0, 30, 20).TopLeft(), image->GetOuterRect().TopLeft());
    EXPECT_EQ(image, view.m_activeObject);
    // A drawn shape does not follow that rule and lands on top of the flare.
    view.CreateRectangleObject(CRect(5, 5, 20, 20));
    EXPECT_STREQ(L"Rectangle", Last()->KindName);
}

TEST_F(CanvasCreateTest, FailedFactoriesLeaveNothingBehind)
{
    const int undo = UndoCount();
    // Four ways to fail follow: no points at all, a free path whose points coincide, a single
    // click, and two clicks on one spot. None may leave an object, an undo step or an active
    // object.
    SetPoints({});
    view.CreateFreePathObject(FALSE);
    SetPoints({{0, 0}, {0, 0}, {0, 0}});
    view.CreateFreePathObject(TRUE); // an empty box
    SetPoints({{10, 10}, {10, 10}, {10, 10}});
    view.CreatePathObject(FALSE); // one click: three records
    // Each click leaves three records, so these six are two clicks: enough for a path, but the box
    // around them has no size.
    SetPoints({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
    view.CreatePathObject(FALSE); // an empty box
    EXPECT_TRUE(document.Objects.IsEmpty());
    EXPECT_EQ(undo, UndoCount());
    EXPECT_EQ(nullptr, view.m_activeObject);

    // The same six records with two different places, (10,10) and (90,60), make a valid path.
    SetPoints({{10, 10}, {10, 10}, {10, 10}, {90, 60}, {90, 60}, {90, 60}});
    view.CreatePathObject(FALSE);
    ASSERT_EQ(1, document.Objects.GetCount());
    EXPECT_STREQ(L"Path", Last()->KindName);
    SetPoints({{10, 10}, {40, 30}, {90, 60}, {20, 80}});
    // The free path depends on the tool mode, so it has to be set before the call; SmoothPencil
    // would give another object type.
    view.m_toolMode = ToolMode::Pencil;
    view.CreateFreePathObject(FALSE);
    EXPECT_STREQ(L"Free Path", Last()->KindName);
    view.m_clickPoints[0] = POINT{70, 70};
    view.m_clickPoints[1] = POINT{200, 70};
    view.m_clickPoints[2] = POINT{200, 70};
    view.CreateArrowObject();
    EXPECT_STREQ(L"Arrow", Last()->KindName);
    // The arrow is black with a line of 4, not red as the shapes are.
    EXPECT_EQ(4, Last()->OpenLineSize);
    EXPECT_EQ(RGB(0, 0, 0), Last()->FillColor);
    // One step each for the path, the free path and the arrow; the four failures before them added
    // none.
    EXPECT_EQ(undo + 3, UndoCount());
}

TEST_F(CanvasCreateTest, InsertFileTakesTheBranchOfTheLowerCasedExtension)
{
    // A one-pixel GIF, the still-picture branch.
    const std::string gif(
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00"
        "\x00\x02\x02\x44\x01\x00;",
        35);
    // The wanted number of objects and undo steps for each file. The missing, empty and
    // mislabelled pictures give neither, and the upper-case GIF name must work as a lower-case one
    // does. The SVG and font rows take import branches that produce no object here.
    const struct
    {
        CString path;
        int objects;
        int checkpoints;
        const wchar_t* prompt;
    } cases[] = {
        {temp + L"k52missing.png", 0, 0, nullptr},
        {Write(L"k52empty.png", ""), 0, 0, nullptr},
        {Write(L"k52lies.png", "not a picture at all"), 0, 0, nullptr},
        {Write(L"K52X.GIF", gif), 1, 1, nullptr},
        {Write(L"k52drawing.svg", "<svg/>"), 0, 0, nullptr},
        {Write(L"k52font.ttf", std::string(40, 'x')), 0, 0, nullptr},
        {WritePicture(L"k52photo.png", 24, 12), 1, 1, nullptr},
    };
    // An SVG file is imported as paths.
    CString svgRead;
    FakeVectorImportHost readers;
    // Records the path and adds nothing to the list, so this import yields no object and no undo
    // step.
    readers.OnReadSvgPaths = [&](CZelkoraDoc&, const CString& path, CObList&) { svgRead = path; };
    for (const auto& c : cases) {
        PromptRecorder prompts(IDNO);
        while (!document.Objects.IsEmpty())
            view.RemoveObject(document.Objects.GetTail());
        // Counted after the objects of the previous case are removed, so that only the insertion
        // itself is measured.
        const int undo = UndoCount();
        view.InsertFile(CPoint(15, 25), c.path, 0);
        EXPECT_EQ(c.objects, document.Objects.GetCount()) << std::wstring(static_cast<LPCTSTR>(c.path));
        EXPECT_EQ(undo + c.checkpoints, UndoCount()) << std::wstring(static_cast<LPCTSTR>(c.path));
        if (c.prompt != nullptr) {
            ASSERT_EQ(1u, prompts.Texts().size());
            EXPECT_STREQ(c.prompt, prompts.Texts()[0]);
        }
        if (c.objects == 1) {
            EXPECT_TRUE(Last()->IsBitmap());
            EXPECT_EQ(c.path, Last()->SourceFile);
            EXPECT_EQ(Last(), view.m_activeObject);
        }
    }
    // The last case is the photo, inserted with a final argument of 0, which puts its top left
    // corner at the given point.
    EXPECT_EQ(CPoint(15, 25), Last()->GetOuterRect().TopLeft());
    // The font file of forty letters is no font, so the glyph map must not have opened for it.
    EXPECT_TRUE(view.dialogs.empty());
    EXPECT_STREQ(L"k52drawing.svg", svgRead.Mid(svgRead.ReverseFind(L'\\') + 1));

    // A real font opens the glyph map; with nothing placed from it, its
    // checkpoint is no step, and nothing is selected.
    const CString font = L"Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf";
    // Where this font is not installed, the rest of the test is left out.
    if (::GetFileAttributesW(font) == INVALID_FILE_ATTRIBUTES)
        return;
    const int undo = UndoCount();
    view.InsertFile(CPoint(0, 0), font, 1);
    ASSERT_EQ(1u, view.dialogs.size());
    EXPECT_EQ(undo, UndoCount());
    // The one object is the photo left over from the table, not something the cancelled glyph map
    // added.
    EXPECT_EQ(1, document.Objects.GetCount());
    EXPECT_EQ(nullptr, view.m_activeObject);
}

TEST_F(CanvasCreateTest, LargeImagesAreFittedIntoThreeQuartersOfTheView)
{
    CRect client;
    view.GetClientRect(&client);
    // The final argument of 1 ignores the point and centres the image in the visible part of the
    // canvas.
    view.InsertFile(CPoint(0, 0), WritePicture(L"k52wide.png", 600, 100), 1);
    ASSERT_EQ(1, document.Objects.GetCount());
    // For a client area 400 wide the limit is 300. The picture is 600 x 100, six times as wide as
    // high, so it must come out as 300 x 50.
    const int limit = static_cast<int>(client.Width() * 0.75);
    EXPECT_EQ(limit, Last()->GetOuterRect().Width());
    EXPECT_EQ(limit / 6, Last()->GetOuterRect().Height());
    const CRect visible = view.GetVisibleCanvasRect();
    EXPECT_NEAR(visible.CenterPoint().x, Last()->GetOuterRect().CenterPoint().x, 1);
}

TEST_F(CanvasCreateTest, MetafileDialogKeepsTheBitmapOrHandsOverToTheImport)
{
    // A metafile of one rectangle, recorded here.
    HDC recorder = ::CreateMetaFileW(nullptr);
    ::Rectangle(recorder, 0, 0, 40, 30);
    HMETAFILE metafile = ::CloseMetaFile(recorder);
    const CString path = temp + L"k52shape.wmf";
    ::DeleteMetaFile(::CopyMetaFileW(metafile, path));
    ::DeleteMetaFile(metafile);
    files.push_back(path);

    // A trial load finds out whether metafiles can be decoded on this system. If not, the test is
    // skipped, since the cases below need the bitmap.
    CDIBSection probe;
    CString probed;
    if (LoadPicture(&probe, path, probed) == 0)
        GTEST_SKIP() << "no metafile decoding here";
    // OK with mode 0 keeps the bitmap, OK with mode 2 goes to the vector import, whose result
    // prompt is the one counted here, and cancelling gives neither object nor prompt.
    const struct
    {
        INT_PTR answer;
        int mode;
        int objects;
        size_t prompts;
    } cases[] = {{IDOK, 0, 1, 0}, {IDOK, 2, 0, 1}, {IDCANCEL, 0, 0, 0}};
    FakeVectorImportHost readers;
    for (const auto& c : cases) {
        PromptRecorder prompts;
        while (!document.Objects.IsEmpty())
            view.RemoveObject(document.Objects.GetTail());
        // Stands in for the import dialog. It must be offered mode 0 first, and it writes the
        // case's mode back through the reference before answering. Set anew in each round, because
        // it refers to the current case.
        readers.OnAskMetafileImport = [&c](CWnd*, int& mode, int&, int&) {
            EXPECT_EQ(0, mode);
            mode = c.mode;
            return c.answer == IDOK ? HostAnswer::Done : HostAnswer::Cancelled;
        };
        view.InsertFile(CPoint(5, 5), path, 0);
        EXPECT_EQ(c.objects, document.Objects.GetCount()) << c.mode;
        EXPECT_EQ(c.prompts, prompts.Texts().size()) << c.mode;
    }
}

TEST_F(CanvasCreateTest, MetafileImportHandsTheSettingsToTheReaderAndFinishesByMode)
{
    struct Read
    {
        int width = 0, packageSize = 0;
        bool packageAll = false;
    } read;
    FakeVectorImportHost readers;
    // Plays the metafile reader: it keeps the settings it was given, makes two objects and puts
    // them in the list of results.
    readers.OnReadMetafileObjects = [&](CZelkoraDoc& target, CWnd* parent, const CString&, int width, int packageSize,
                                        bool packageAll, CObList& made) {
        EXPECT_EQ(&document, &target);
        EXPECT_EQ(&view, parent);
        read = {width, packageSize, packageAll};
        for (int i = 0; i < 2; ++i) {
            CDrawObject* object = document.InsertNewObject();
            object->MakeRectangle(CRect(10 + 50 * i, 10, 40 + 50 * i, 40));
            made.AddTail(object);
        }
        // Differs from the two objects made on purpose, so the prompt's 7 must come from the
        // returned count and not from the list.
        return 7;
    };
    // Mode 1 overrides the given width 20 and package size 0 with 400 and 1000 and packs
    // everything; modes 2 and 3 pass their numbers on. Mode 2 alone leaves the two new objects
    // selected.
    const struct
    {
        int mode, width, packageSize;
        int readWidth, readPackageSize;
        bool packageAll;
        int selected;
    } cases[] = {{1, 20, 0, 400, 1000, true, 0}, {2, 640, 50, 640, 50, false, 2}, {3, 30, 7, 30, 7, false, 0}};
    for (const auto& c : cases) {
        PromptRecorder prompts;
        // An object selected beforehand shows that the import drops the old selection: mode 2 must
        // end with 2 selected, not 3, and the others with 0.
        view.m_multiSelection.AddTail(AddObject(CRect(0, 0, 5, 5)));
        const int snapshots = UndoCount();
        view.ImportVectorFile(L"C:\\drawing.wmf", c.mode, 0, c.width, c.packageSize);
        EXPECT_EQ(c.readWidth, read.width) << c.mode;
        EXPECT_EQ(c.readPackageSize, read.packageSize) << c.mode;
        EXPECT_EQ(c.packageAll, read.packageAll) << c.mode;
        EXPECT_EQ(c.selected, view.m_multiSelection.GetCount()) << c.mode;
        EXPECT_EQ(snapshots + 1, UndoCount()) << c.mode; // its own checkpoint
        ASSERT_EQ(1u, prompts.Texts().size());
        EXPECT_STREQ(L"Total number of objects read: 7", prompts.Texts()[0]);
        view.m_multiSelection.RemoveAll();
    }
    // The SVG flag reads with the SVG reader, with the same settings.
    read = {};
    // Returns 0 and leaves the list of results alone, so the last part also shows that an import
    // without objects takes its undo step back but still reports its count.
    readers.OnReadSvgObjects = [&](CZelkoraDoc&, CWnd*, const CString&, int width, int packageSize, bool packageAll,
                                   CObList&) {
        read = {width, packageSize, packageAll};
        return 0;
    };
    PromptRecorder prompts;
    const int snapshots = UndoCount();
    view.ImportVectorFile(L"C:\\drawing.svg", 1, 1, 0, 0);
    EXPECT_EQ(snapshots, UndoCount()); // nothing read, no step
    EXPECT_EQ(400, read.width);
    EXPECT_EQ(1000, read.packageSize);
    EXPECT_TRUE(read.packageAll);
    ASSERT_EQ(1u, prompts.Texts().size());
    EXPECT_STREQ(L"Total number of objects read: 0", prompts.Texts()[0]);
}

TEST_F(CanvasCreateTest, AVectorImportIsOneUndoStepAfterTheObjectBeforeIt)
{
    // The reader below refers to this variable, so setting it to 0 later turns the same reader
    // into one that finds nothing.
    int paths = 2;
    FakeVectorImportHost readers;
    readers.OnReadSvgPaths = [&](CZelkoraDoc&, const CString&, CObList& made) {
        for (int i = 0; i < paths; ++i) {
            CDrawObject* object = document.InsertNewObject();
            object->MakeRectangle(CRect(10 + 50 * i, 60, 40 + 50 * i, 90));
            made.AddTail(object);
        }
    };
    AddObject(CRect(0, 0, 5, 5));
    // Saves the state with one object, which is the state that undoing the import has to come back
    // to.
    view.SaveCommandCheckpoint();
    const int before = UndoCount();
    view.ImportSVGPaths(L"C:\\shapes.svg");
    // Two objects came in, but they share a single step.
    EXPECT_EQ(before + 1, UndoCount());
    EXPECT_EQ(3, document.Objects.GetCount());
    // Undo takes the import away and leaves the object before it.
    document.Undo();
    EXPECT_EQ(1, document.Objects.GetCount());
    document.Redo();
    EXPECT_EQ(3, document.Objects.GetCount());
    // A file that gives nothing makes no step.
    paths = 0;
    // The count stays where the first import left it, after undo and redo as well.
    view.ImportSVGPaths(L"C:\\empty.svg");
    EXPECT_EQ(before + 1, UndoCount());
}

TEST_F(CanvasCreateTest, AddingATwoObjectSelectionToTheTimeline)
{
    CDrawObject* first = AddObject(CRect(10, 10, 50, 50));
    CDrawObject* second = AddObject(CRect(60, 10, 90, 50));
    // The object has no track yet, so the call makes one and returns 2. For an object that already
    // has a track, or for null, it returns -1, as checked at the end of this test.
    EXPECT_EQ(2, view.EnsureTrackAndRecordKeyframe(first, 0, LANE_MOTION));
    // Turns the colour lane on for the first object alone, so the two selected objects are treated
    // differently below.
    document.Animation.SetTrackLane(first->ObjectId, LANE_COLOR, 1);
    view.m_multiSelection.AddTail(first);
    view.m_multiSelection.AddTail(second);
    {
        PromptRecorder prompts(IDCANCEL);
        view.AddSelectionToTimeline(12, LANE_COLOR);
        // No question about a group appears, since one of the two already has its own track.
        EXPECT_TRUE(prompts.Texts().empty());
    }
    EXPECT_EQ(2, HeadKind());
    ASSERT_NE(0, second->ObjectId);
    // The second object is new to the timeline and starts with a motion keyframe, although the
    // colour lane was asked for. The first one gets its keyframe in the colour lane and none in
    // motion.
    EXPECT_NE(nullptr, document.Animation.FindKeyframeAt(12, second->ObjectId, LANE_MOTION));
    EXPECT_NE(nullptr, document.Animation.FindKeyframeAt(12, first->ObjectId, LANE_COLOR));
    EXPECT_EQ(nullptr, document.Animation.FindKeyframeAt(12, first->ObjectId, LANE_MOTION));

    // Again: both have tracks, only an animation checkpoint.
    view.AddSelectionToTimeline(20, LANE_MOTION);
    EXPECT_EQ(1, HeadKind());
    EXPECT_EQ(-1, view.EnsureTrackAndRecordKeyframe(first, 25, LANE_MOTION));
    EXPECT_EQ(-1, view.EnsureTrackAndRecordKeyframe(nullptr, 25, LANE_MOTION));
}

TEST_F(CanvasCreateTest, GroupQuestionCancelAndAnEmptySelection)
{
    CDrawObject* first = AddObject(CRect(10, 10, 50, 50));
    CDrawObject* second = AddObject(CRect(60, 10, 90, 50));
    view.m_multiSelection.AddTail(first);
    view.m_multiSelection.AddTail(second);
    const int undo = UndoCount();
    {
        // Neither object has a track here, so the view asks whether to group them. Cancelling must
        // leave no object id, no track and no undo step.
        PromptRecorder prompts(IDCANCEL);
        view.AddSelectionToTimeline(5, LANE_MOTION);
        ASSERT_EQ(1u, prompts.Texts().size());
        EXPECT_STREQ(
            L"You are adding GROUP of objects to timeline.\nCreate a single Animated object (Animation Group)?",
            prompts.Texts()[0]);
    }
    EXPECT_EQ(0, first->ObjectId);
    EXPECT_EQ(0, document.Animation.GetTrackCount());
    EXPECT_EQ(undo, UndoCount());

    // With neither a selection nor an active object there is nothing to add, and the view says so
    // in the timeline's message line instead of a prompt.
    view.m_multiSelection.RemoveAll();
    view.m_activeObject = nullptr;
    view.AddSelectionToTimeline(5, LANE_MOTION);
    ASSERT_EQ(1u, view.messages.size());
    EXPECT_STREQ(L"Select Object on Canvas first!", view.messages[0]);
    EXPECT_EQ(undo, UndoCount());
}

TEST_F(CanvasCreateTest, AutoCaptureRecordsAtTheTimelineCursor)
{
    CDrawObject* object = AddObject(CRect(10, 10, 50, 50));
    view.EnsureTrackAndRecordKeyframe(object, 0, LANE_MOTION);
    view.m_activeObject = object;
    // RecordSelectionKeyframes is not told a frame; it asks the view for the timeline cursor,
    // which this sets to 7.
    view.timelineFrame = 7;
    // Capture off comes first, while frame 7 is still empty. In the other order the keyframe from
    // the first round would hide a wrong recording in the second.
    for (int capture : {0, 1}) {
        document.Animation.AutoCapture = capture;
        view.RecordSelectionKeyframes(LANE_MOTION, 0);
        EXPECT_EQ(capture == 1, document.Animation.FindKeyframeAt(7, object->ObjectId, LANE_MOTION) != nullptr);
    }
    EXPECT_EQ(7, view.m_currentFrame);
    ASSERT_FALSE(host.timeline.empty());
    EXPECT_EQ(-1, host.timeline.back().frame);
}

TEST_F(CanvasCreateTest, LightEffectSizeGoesToTheEffectLaneWhenSizeIsOff)
{
    view.CreateEllipseToolObject(ToolMode::AddSparkle, CRect(10, 10, 60, 60));
    CDrawObject* sparkle = Last();
    view.EnsureTrackAndRecordKeyframe(sparkle, 0, LANE_MOTION);
    const int id = sparkle->ObjectId;
    // The effect lane is on and the size lane is still off, so a size change at frame 9 has to be
    // kept in the effect lane.
    document.Animation.SetTrackLane(id, LANE_EFFECT, 1);
    view.RecordObjectKeyframe(sparkle, 9, LANE_SIZE, 0);
    EXPECT_NE(nullptr, document.Animation.FindKeyframeAt(9, id, LANE_EFFECT));
    EXPECT_EQ(nullptr, document.Animation.FindKeyframeAt(9, id, LANE_SIZE));
    // With the size lane on as well, the same call writes to both lanes at frame 15.
    document.Animation.SetTrackLane(id, LANE_SIZE, 1);
    view.RecordObjectKeyframe(sparkle, 15, LANE_SIZE, 0);
    EXPECT_NE(nullptr, document.Animation.FindKeyframeAt(15, id, LANE_SIZE));
    EXPECT_NE(nullptr, document.Animation.FindKeyframeAt(15, id, LANE_EFFECT));
}

TEST_F(CanvasCreateTest, FrameByFrameKeyframesAtZeroAndThirty)
{
    CDrawObject* object = AddObject(CRect(0, 0, 40, 40));
    view.m_activeObject = object;
    const int undo = UndoCount();
    // One call gives the object its id and track and both keyframes, at 0 and 30, yet it counts as
    // a single undo step.
    view.AddFBFKeyframes(object, 0);
    ASSERT_NE(0, object->ObjectId);
    EXPECT_NE(nullptr, document.Animation.FindKeyframeAt(0, object->ObjectId, LANE_MOTION));
    EXPECT_NE(nullptr, document.Animation.FindKeyframeAt(30, object->ObjectId, LANE_MOTION));
    EXPECT_EQ(undo + 1, UndoCount());
    EXPECT_EQ(2, HeadKind());
}

TEST_F(CanvasCreateTest, GroupMembersAndTheLostMembershipMark)
{
    CDrawObject* kept = AddObject(CRect(10, 10, 50, 50));
    CDrawObject* lost = AddObject(CRect(60, 10, 90, 50));
    CGroup group;
    CDrawObjectList members;
    members.AddTail(kept);
    members.AddTail(lost);
    group.BuildFromSelection(members);
    // Building the group marks its members through Lock. Clearing it makes this object a lost
    // member that the group still lists but no longer selects.
    lost->Lock = 0;
    // A key that belongs to no object, which selecting has to pass over; its name is then the key
    // itself.
    group.MemberKeys.Add(L"nosuchkey123");

    EXPECT_EQ(0, view.SelectGroupMembers(nullptr));
    EXPECT_EQ(1, view.SelectGroupMembers(&group));
    EXPECT_STREQ(L"Group of 1 objects", host.panes[0]);
    ASSERT_EQ(1, view.m_multiSelection.GetCount());
    EXPECT_EQ(kept, view.m_multiSelection.GetHead());
    EXPECT_STREQ(L"", group.GetMemberName(1));
    EXPECT_STREQ(L"nosuchkey123", group.GetMemberName(2));
    // The remaining member is already selected, so the second call adds none and returns 0, and
    // the pane reports the selection instead of the group.
    EXPECT_EQ(0, view.SelectGroupMembers(&group));
    EXPECT_STREQ(L"1 objects selected", host.panes[0]);
}

TEST_F(CanvasCreateTest, TogglingObjectsInTheMultiSelection)
{
    CDrawObject* objects[3] = {AddObject(CRect(0, 0, 10, 10)), AddObject(CRect(20, 0, 30, 10)),
                               AddObject(CRect(40, 0, 50, 10))};
    view.m_activeObject = objects[0];
    // The first object is already active when it is toggled. It must move into the multi-selection
    // and not drop out, which gives three selected and no active object.
    for (CDrawObject* object : objects)
        view.ToggleMultiSelection(object);
    EXPECT_EQ(nullptr, view.m_activeObject);
    EXPECT_STREQ(L"3 objects selected", host.panes[0]);
    view.ToggleMultiSelection(objects[0]);
    // The text after a removal starts with a space, unlike the one after an addition.
    EXPECT_STREQ(L" 2 objects selected", host.panes[0]);
    // Going from two to one dissolves the multi-selection, and the object that is left becomes the
    // active one.
    view.ToggleMultiSelection(objects[2]);
    EXPECT_TRUE(view.m_multiSelection.IsEmpty());
    EXPECT_EQ(objects[1], view.m_activeObject);
    view.ToggleMultiSelection(nullptr);
    EXPECT_EQ(objects[1], view.m_activeObject);
}

TEST_F(CanvasCreateTest, TextToolTakesTheDialogsTextAndKeepsItsSettings)
{
    wcscpy_s(view.m_textFont.lfFaceName, L"DejaVu Sans");
    view.m_textSize = 30.0;
    // Cancelling and an empty text both give no object and no undo step; only the last row creates
    // one.
    const struct
    {
        const wchar_t* text;
        int button;
        int objects;
    } cases[] = {{L"Hi", IDCANCEL, 0}, {L"", IDOK, 0}, {L"Hi", IDOK, 1}};
    for (const auto& c : cases) {
        const int undo = UndoCount();
        {
            // The driver has to exist before the call, because CreateTextObject does not return
            // until the dialog closes. It fills in the text and size and then presses the button
            // of the case.
            ModalDialogDriver driver(L"Text Object", {[&](HWND d) {
                                         ModalDialogDriver::SetText(d, IDC_TEXT_TEXT, c.text);
                                         ModalDialogDriver::SetText(d, IDC_TEXT_SIZE, L"40");
                                         ModalDialogDriver::Press(d, c.button);
                                     }});
            view.CreateTextObject(CPoint(30, 40));
        }
        EXPECT_EQ(c.objects, document.Objects.GetCount());
        EXPECT_EQ(undo + c.objects, UndoCount());
    }
    ASSERT_EQ(1, document.Objects.GetCount());
    EXPECT_STREQ(L"Text", Last()->KindName);
    EXPECT_EQ(Last(), view.m_activeObject);
    // The size typed into the dialog has replaced the 30 set above and will be offered to the next
    // text.
    EXPECT_DOUBLE_EQ(40.0, view.m_textSize);
}

TEST_F(CanvasCreateTest, CursorToolInsertsTheFactoryArrowsAndSurvivesADamagedCopy)
{
    // The factory files lie in Swatches beside the test program, as beside the program.
    struct Case
    {
        bool ctrl;
        CPoint at;
    };
    for (const Case& c : {Case{false, CPoint(200, 150)}, Case{true, CPoint(60, 300)}}) {
        const INT_PTR before = document.Objects.GetCount();
        const int undo = UndoCount();
        {
            // Sets the key state of this thread only, so Ctrl seems held without real input. It is
            // released again right after the call, so later code does not see it.
            BYTE keys[256] = {};
            ::GetKeyboardState(keys);
            keys[VK_CONTROL] = c.ctrl ? 0x80 : 0;
            ::SetKeyboardState(keys);
            view.InsertCursorObject(c.at);
            keys[VK_CONTROL] = 0;
            ::SetKeyboardState(keys);
        }
        ASSERT_EQ(before + 2, document.Objects.GetCount()) << c.ctrl; // the black arrow and the white one
        // The index equals the count before the call, so it finds the first of the two new
        // objects. That one is centred on the given point.
        CDrawObject* black = static_cast<CDrawObject*>(document.Objects.GetAt(document.Objects.FindIndex(before)));
        EXPECT_EQ(c.at, black->GetOuterRect().CenterPoint()) << c.ctrl;
        EXPECT_EQ(c.ctrl, black->DropType != 0) << c.ctrl; // only arrow2 casts a shadow
        EXPECT_EQ(2, view.m_multiSelection.GetCount()) << c.ctrl;
        EXPECT_EQ(undo + 1, UndoCount()) << c.ctrl;
    }

    // A damaged per-user copy is found first: nothing half made is left behind.
    const CString user = CLibraryFolders::GetFilePath(4, L"arrow.sww", FALSE);
    const int slash = user.ReverseFind(L'\\');
    ::SHCreateDirectoryExW(nullptr, user.Left(slash), nullptr);
    // An empty file, a short one with junk and one of four equal bytes. The second gives its
    // length because it contains a zero byte, at which the string would otherwise end.
    for (const std::string& bytes : {std::string(), std::string("\x05\x00garbage", 9), std::string(4, '\xFF')}) {
        {
            // The inner block closes the file before the tool opens it.
            CFile file(user, CFile::modeCreate | CFile::modeWrite);
            file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        }
        const INT_PTR before = document.Objects.GetCount();
        view.InsertCursorObject(CPoint(10, 10));
        EXPECT_EQ(before, document.Objects.GetCount()) << bytes.size();
    }
    ::DeleteFileW(user);
}

TEST_F(CanvasCreateTest, OneClickToolsActAtThePressAndReturnToTheSelector)
{
    wcscpy_s(view.m_textFont.lfFaceName, L"DejaVu Sans");
    const CString picture = WritePicture(L"q52-oneclick.png", 20, 10);
    // Sends a full click at canvas point (30, 40). Mouse messages carry window pixels, so the
    // point is converted first. Afterwards the view must be back at the selector with no mouse
    // capture held.
    const auto press = [&](ToolMode mode) {
        view.m_toolMode = mode;
        const CPoint client = view.LogicalToDevicePoint(CPoint(30, 40));
        view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
        view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
        EXPECT_EQ(ToolMode::Selector, view.m_toolMode) << mode;
        EXPECT_EQ(0, view.m_captured) << mode;
    };
    // The image tool asks the host to pick a picture: one picked, then a cancelled pick.
    for (INT_PTR answer : {IDOK, IDCANCEL}) {
        const INT_PTR count = document.Objects.GetCount();
        // An empty path is the request to let the user pick a file. Returning 0 stands for a
        // cancelled pick, and the normal loader is put back after the click.
        images.OnLoadImageIntoBitmap = [&](CDIBSection* loaded, const CString& path, CString& lastPath) {
            EXPECT_TRUE(path.IsEmpty());
            return answer == IDOK ? LoadPicture(loaded, picture, lastPath) : 0;
        };
        press(ToolMode::InsertBitmap);
        images.OnLoadImageIntoBitmap = LoadPicture;
        ASSERT_EQ(count + (answer == IDOK ? 1 : 0), document.Objects.GetCount());
        if (answer == IDOK) {
            EXPECT_TRUE(Last()->IsBitmap());
            EXPECT_EQ(Last(), view.m_activeObject);
            EXPECT_EQ(CPoint(30, 40), Last()->GetOuterRect().TopLeft());
        }
    }

    {
        ModalDialogDriver driver(L"Text Object", {[](HWND d) {
                                     ModalDialogDriver::SetText(d, IDC_TEXT_TEXT, L"Hi");
                                     ModalDialogDriver::Press(d, IDOK);
                                 }});
        press(ToolMode::AddText);
    }
    EXPECT_STREQ(L"Text", Last()->KindName);
    EXPECT_EQ(Last(), view.m_activeObject);

    // Counted again here, since the image and the text are already in the document.
    const INT_PTR count = document.Objects.GetCount();
    press(ToolMode::AddMouseCursor); // the factory cursor: its two arrows
    EXPECT_EQ(count + 2, document.Objects.GetCount());
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
}

TEST_F(CanvasCreateTest, PencilPathsOfThousandsOfPoints)
{
    for (ToolMode mode : {ToolMode::Pencil, ToolMode::SmoothPencil}) {
        // Clears what the previous mode may have left in the list, which owns its records.
        while (!view.m_pointList.IsEmpty())
            delete view.m_pointList.RemoveHead();
        // A wave of 3000 points with x from 20 to 319.9 and y between 50 and 150, so it stays
        // within the 400 x 300 canvas.
        for (int i = 0; i < 3000; ++i)
            view.m_pointList.AddTail(new CBezierItem(20 + i / 10.0, 100 + 50 * std::sin(i / 100.0)));
        view.m_toolMode = mode;
        view.CreateFreePathObject(FALSE);
        ASSERT_NE(nullptr, Last()) << mode;
        EXPECT_STREQ(L"Free Path", Last()->KindName) << mode;
        // The smooth pencil gives a different object type from the plain one for the same points.
        EXPECT_EQ(mode == ToolMode::SmoothPencil ? OBJ_POLYNOME : OBJ_BEZIER, Last()->Type) << mode;
        EXPECT_EQ(Last(), view.m_activeObject) << mode;
    }
    EXPECT_EQ(2, document.Objects.GetCount());
}

TEST_F(CanvasCreateTest, CtrlOrShiftAddsIntoAllLanes)
{
    CDrawObject* object = AddObject(CRect(10, 10, 50, 50));
    view.EnsureTrackAndRecordKeyframe(object, 0, LANE_MOTION);
    document.Animation.SetTrackLane(object->ObjectId, LANE_COLOR, 1);
    view.m_activeObject = object;
    BYTE keys[256] = {};
    // Zero means no key held. Only the colour lane gets a keyframe then; with Ctrl or Shift the
    // motion lane gets one too.
    for (int key : {0, VK_CONTROL, VK_SHIFT}) {
        // Each round uses its own frame, 10, 27 or 26, so a keyframe from one cannot satisfy the
        // check of another.
        const int frame = 10 + key;
        keys[VK_CONTROL] = keys[VK_SHIFT] = 0;
        if (key != 0)
            keys[key] = 0x80;
        ::SetKeyboardState(keys);
        view.AddSelectionToTimeline(frame, LANE_COLOR);
        EXPECT_NE(nullptr, document.Animation.FindKeyframeAt(frame, object->ObjectId, LANE_COLOR)) << key;
        EXPECT_EQ(key != 0, document.Animation.FindKeyframeAt(frame, object->ObjectId, LANE_MOTION) != nullptr) << key;
    }
    // Releases both keys, since the thread's key state would outlast this test.
    keys[VK_CONTROL] = keys[VK_SHIFT] = 0;
    ::SetKeyboardState(keys);
}

TEST_F(CanvasCreateTest, ExplorerDropsInsertByEndingOrContent)
{
    // The length is given because the data contains zero bytes, at which a plain C string would
    // end.
    const std::string gif(
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00"
        "\x00\x02\x02\x44\x01\x00;",
        35);
    const CString picture = WritePicture(L"k80drop.png", 24, 12);
    // Holds PNG data under a JPG name, so it inserts only if the content is read for what it is.
    // The copy without an ending below has nothing but its content to go by.
    const CString upper = temp + L"K80DROP.JPG";
    ASSERT_TRUE(::CopyFileW(picture, upper, FALSE));
    files.push_back(upper);
    const CString bare = temp + L"k80bare";
    ASSERT_TRUE(::CopyFileW(picture, bare, FALSE));
    files.push_back(bare);
    // A still-picture ending switches to editing even if loading then fails, as the empty PNG and
    // the false BMP show. A GIF leaves the mode alone, and a file without an ending switches only
    // if its content is a picture. The long name goes beyond MAX_PATH and must simply insert
    // nothing.
    const struct
    {
        CString path;
        int objects;
        bool bitmap;
        int editing; // pictures switch a capture document to editing
    } cases[] = {
        {upper, 1, true, 1},
        {Write(L"k80drop.gif", gif), 1, true, 0},
        {bare, 1, true, 1},
        {Write(L"k80junk", "no picture"), 0, false, 0},
        {Write(L"k80empty.png", ""), 0, false, 1},
        {Write(L"k80lies.bmp", "not a bitmap"), 0, false, 1},
        {temp + L"k80missing.fbf", 1, false, 0},
        {temp + CString(L'n', 300) + L".png", 0, false, 1},
    };
    // Several names in one wide block, as Explorer drops them.
    const auto dropOf = [](const std::vector<CString>& names) {
        // Starts at 1 for the extra zero that ends the list, then adds each name with its own
        // zero: names of 3 and 5 characters need 1 + 4 + 6 = 11.
        size_t chars = 1;
        for (const CString& name : names)
            chars += name.GetLength() + 1;
        // The zero-filled block supplies the terminators, so the loop below copies only the
        // characters and steps one place further.
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + chars * sizeof(wchar_t));
        BYTE* bytes = static_cast<BYTE*>(::GlobalLock(block));
        DROPFILES* header = reinterpret_cast<DROPFILES*>(bytes);
        // The offset of the first name from the start of the block, directly behind the header.
        header->pFiles = sizeof(DROPFILES);
        header->fWide = TRUE;
        wchar_t* at = reinterpret_cast<wchar_t*>(bytes + sizeof(DROPFILES));
        for (const CString& name : names) {
            std::memcpy(at, name.GetString(), name.GetLength() * sizeof(wchar_t));
            at += name.GetLength() + 1;
        }
        ::GlobalUnlock(block);
        // The handle goes to the view with the message, and the test does not free it.
        return reinterpret_cast<WPARAM>(block);
    };
    for (const auto& c : cases) {
        while (!document.Objects.IsEmpty())
            view.RemoveObject(document.Objects.GetTail());
        // Reset for each file, because a picture before it may have switched the document to
        // editing.
        document.EditingMode = 0;
        view.SendMessage(WM_DROPFILES, dropOf({c.path}));
        const std::wstring name(static_cast<LPCTSTR>(c.path));
        EXPECT_EQ(c.objects, document.Objects.GetCount()) << name;
        EXPECT_EQ(c.editing, document.EditingMode) << name;
        if (c.bitmap) {
            EXPECT_TRUE(Last()->IsBitmap()) << name;
        }
    }
    // One drop of several files inserts each.
    while (!document.Objects.IsEmpty())
        view.RemoveObject(document.Objects.GetTail());
    // The third file is no picture and is passed over without stopping the other two.
    view.SendMessage(WM_DROPFILES, dropOf({upper, bare, temp + L"k80junk"}));
    EXPECT_EQ(2, document.Objects.GetCount());
}
