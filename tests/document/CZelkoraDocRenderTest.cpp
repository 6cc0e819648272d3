/*
 * Tests what the document draws: the whole canvas or an export frame, a list of objects, a part of
 * the stack set by a marker, shadows, X-rays and lenses, and pictures written to files. Each test
 * lays a few plain coloured boxes on a small canvas, renders into a CDIBSection and reads single
 * pixels whose colour tells which object won there. Later objects lie in front of earlier ones, so
 * the order of the Add calls is part of each expectation. Status texts and view hints are caught
 * through the fixture's host and a recording view.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "document/CRenderRun.h"
#include "imaging/CISImageEx.h"
#include "objects/CDrawObject.h"
#include "tests/document/DocumentTestSupport.h"

namespace {

using DocumentRender = DocumentTest;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Sets the size and a white background. RenderDocument takes its fill colour as an argument, so
// the background matters only where a render is left to choose it.
void SetCanvas(CZelkoraDoc& doc, int width, int height)
{
    doc.CanvasWidth = width;
    doc.CanvasHeight = height;
    doc.BackgroundColor = kWhite;
}

TEST_F(DocumentRender, AnEmptyDocumentIsItsFillColour)
{
    for (BOOL transparent : {FALSE, TRUE}) {
        CZelkoraDoc doc;
        SetCanvas(doc, 30, 20);
        CDIBSection picture;
        doc.RenderDocument(picture, transparent, RGB(10, 20, 30), nullptr, FALSE, FALSE, FALSE);
        ASSERT_EQ(30, picture.m_nWidth);
        ASSERT_EQ(20, picture.m_nHeight);
        // The fill colour is present in the colour bytes in both cases. Transparency shows only in
        // the alpha byte, 0 instead of 255.
        EXPECT_EQ(RGB(10, 20, 30), ColorAt(picture, 29, 0));
        EXPECT_EQ(transparent ? 0 : 255, PixelAt(picture, 0, 19)[3]);
    }
}

TEST_F(DocumentRender, ObjectsAreCompositedBackToFrontOverTheCanvasOrTheExportFrame)
{
    CZelkoraDoc doc;
    SetCanvas(doc, 40, 30);
    // A covers (5, 5) to (25, 15) and B covers (15, 10) to (35, 20). They overlap in x 15 to 25, y
    // 10 to 15, where (20, 12) must show B, added later. (34, 19) is B's last pixel.
    AddPicture(doc, L"A", 5, 5, 20, 10, kRed);
    AddPicture(doc, L"B", 15, 10, 20, 10, kBlue);
    CDIBSection picture;
    doc.RenderDocument(picture, FALSE, kWhite, nullptr, FALSE, FALSE, FALSE);
    EXPECT_EQ(kRed, ColorAt(picture, 6, 6));
    EXPECT_EQ(kBlue, ColorAt(picture, 20, 12));
    EXPECT_EQ(kBlue, ColorAt(picture, 34, 19));
    EXPECT_EQ(kWhite, ColorAt(picture, 2, 2));
    EXPECT_EQ(kWhite, ColorAt(picture, 30, 6));
    EXPECT_EQ(kWhite, ColorAt(picture, 6, 20));

    doc.ExportCrop = 1;
    // The frame starts at (10, 5), so picture (10, 7) is canvas (20, 12) in the overlap and (29,
    // 19) is canvas (39, 24), outside both objects. The bitmap from the render before is resized
    // to the frame.
    doc.FrameRect.SetRect(10, 5, 40, 25);
    doc.RenderDocument(picture, FALSE, kWhite, nullptr, FALSE, FALSE, FALSE);
    ASSERT_EQ(30, picture.m_nWidth);
    ASSERT_EQ(20, picture.m_nHeight);
    EXPECT_EQ(kRed, ColorAt(picture, 0, 0));
    EXPECT_EQ(kBlue, ColorAt(picture, 10, 7));
    EXPECT_EQ(kWhite, ColorAt(picture, 29, 19));
}

// Renders in a run (the frames of an export) stop playback once for the run,
// keep the hourglass up throughout, and draw as lone renders do, also into
// the bitmap of the previous frame.
TEST_F(DocumentRender, ARunOfRendersStopsPlaybackOnceAndDrawsAsLoneRendersDo)
{
    CZelkoraDoc doc;
    SetCanvas(doc, 40, 30);
    AddPicture(doc, L"A", 5, 5, 20, 10, kRed);
    HintRecorderView view(doc);
    CDIBSection alone;
    doc.RenderDocument(alone, TRUE, kBlue, nullptr, FALSE, FALSE, FALSE);
    EXPECT_EQ(1, view.Count(DocumentHint::StopPlayback));

    const int cursors = AfxGetWaitCursorCount();
    CDIBSection reused;
    reused.Create(40, 30);
    // The bitmap starts opaque green, so any pixel a render failed to clear would show up in the
    // comparison with the lone render.
    reused.FillOpaque(kGreen);
    {
        CRenderRun run(doc);
        EXPECT_TRUE(CRenderRun::Covers(doc));
        // The run itself stops playback and raises the wait cursor as it begins; the three renders
        // inside must not stop playback again.
        EXPECT_EQ(2, view.Count(DocumentHint::StopPlayback));
        EXPECT_EQ(cursors + 1, AfxGetWaitCursorCount());
        for (int frame = 0; frame < 3; ++frame)
            doc.RenderDocument(reused, TRUE, kBlue, nullptr, FALSE, FALSE, FALSE);
        EXPECT_EQ(2, view.Count(DocumentHint::StopPlayback));
    }
    // Leaving the block ends the run, which restores the cursor count and the behaviour of lone
    // renders.
    EXPECT_EQ(cursors, AfxGetWaitCursorCount());
    EXPECT_FALSE(CRenderRun::Covers(doc));
    ASSERT_EQ(40, reused.m_nWidth);
    ASSERT_EQ(30, reused.m_nHeight);
    EXPECT_EQ(0, std::memcmp(alone.GetBits(), reused.GetBits(), 40 * 30 * 4));

    doc.RenderDocument(reused, TRUE, kBlue, nullptr, FALSE, FALSE, FALSE);
    EXPECT_EQ(3, view.Count(DocumentHint::StopPlayback));
}

// A lone render tells its progress in the status bar after every object; the
// renders of a run leave the status bar alone.
TEST_F(DocumentRender, ALoneRenderShowsItsProgressAndARunsRendersDoNot)
{
    CZelkoraDoc doc;
    SetCanvas(doc, 40, 30);
    AddPicture(doc, L"A", 5, 5, 20, 10, kRed);
    AddPicture(doc, L"B", 10, 10, 20, 10, kBlue);
    std::vector<CString> shown;
    // Each text is copied into a CString, because the pointer need not outlast the call.
    frameHost.OnSetStatusText = [&](StatusPane, LPCTSTR text) { shown.push_back(text); };
    CDIBSection picture;
    doc.RenderDocument(picture, FALSE, kWhite, nullptr, FALSE, FALSE, FALSE);
    // Two objects give steps of one half, reported after each object.
    EXPECT_EQ((std::vector<CString>{L"Working: 50%", L"Working: 100%"}), shown);
    shown.clear();
    {
        CRenderRun run(doc);
        for (int frame = 0; frame < 3; ++frame)
            doc.RenderDocument(picture, FALSE, kWhite, nullptr, FALSE, FALSE, FALSE);
    }
    EXPECT_TRUE(shown.empty());
}

// An object too large to keep its picture at full size is stretched over
// its box: it starts where its box starts (its edge pixels, four canvas
// pixels wide at this size, are partly covered).
TEST_F(DocumentRender, AHugeObjectCoversItsBox)
{
    CZelkoraDoc doc;
    SetCanvas(doc, 40, 30);
    CDrawObject* huge = doc.AppendNewObject();
    // The box is 16000 pixels a side and mostly outside the 40 x 30 canvas; only its top left part
    // is visible.
    huge->MakeRectangle(CRect(20, 15, 16020, 16015));
    huge->FillColor = kRed;
    huge->Render(0, nullptr, 0);
    CDIBSection picture;
    doc.RenderDocument(picture, FALSE, kWhite, nullptr, FALSE, FALSE, FALSE);
    // One pixel inside the corner is within the partly covered edge, so it only has to differ from
    // white. Five pixels in, the colour must be pure red.
    EXPECT_NE(kWhite, ColorAt(picture, 21, 16));
    EXPECT_EQ(kRed, ColorAt(picture, 25, 20));
    EXPECT_EQ(kRed, ColorAt(picture, 39, 29));
    EXPECT_EQ(kWhite, ColorAt(picture, 18, 16));
    EXPECT_EQ(kWhite, ColorAt(picture, 21, 13));
}

TEST_F(DocumentRender, AMarkerLimitsTheObjectsDrawn)
{
    // Without afterMarker the objects behind the marker are drawn, with it those in front, and
    // inclusive adds the marker itself. With no marker, afterMarker draws nothing, because there
    // is no point to start from.
    struct Case
    {
        BOOL useMarker, inclusive, afterMarker;
        std::vector<COLORREF> expected;
    } cases[] = {
        {TRUE, FALSE, FALSE, {kRed, kWhite, kWhite}},   {TRUE, TRUE, FALSE, {kRed, kGreen, kWhite}},
        {TRUE, FALSE, TRUE, {kWhite, kWhite, kBlue}},   {TRUE, TRUE, TRUE, {kWhite, kGreen, kBlue}},
        {FALSE, FALSE, TRUE, {kWhite, kWhite, kWhite}}, {FALSE, FALSE, FALSE, {kRed, kGreen, kBlue}},
    };
    for (const Case& c : cases) {
        CZelkoraDoc doc;
        SetCanvas(doc, 30, 10);
        AddPicture(doc, L"A", 0, 0, 10, 10, kRed);
        CDrawObject* marker = AddPicture(doc, L"B", 10, 0, 10, 10, kGreen);
        AddPicture(doc, L"C", 20, 0, 10, 10, kBlue);
        CDIBSection picture;
        doc.RenderDocument(picture, FALSE, kWhite, c.useMarker ? marker : nullptr, FALSE, c.inclusive, c.afterMarker);
        // Each object fills a third of the canvas, so x = 5, 15 and 25 show A, B and C.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.expected[i], ColorAt(picture, i * 10 + 5, 5)) << c.inclusive << c.afterMarker << i;
    }
}

TEST_F(DocumentRender, ShadowsLieByTheirKindAndHiddenObjectsDrawNothing)
{
    // A shadowAt of (0, 0) means no shadow is expected, and only the clear point is tested. The
    // hidden case uses (40, 25), where the first case has its shadow.
    struct Case
    {
        int kind;
        BOOL hidden;
        POINT shadowAt;
        POINT clearAt;
    } cases[] = {
        {EFF_NORMALDROP, FALSE, {40, 25}, {27, 25}}, {EFF_INSETCUTOUT, FALSE, {18, 18}, {32, 25}},
        {EFF_SUNSHADOW, FALSE, {35, 35}, {35, 22}},  {EFF_CUTOUT, FALSE, {0, 0}, {25, 25}},
        {EFF_NORMALDROP, TRUE, {0, 0}, {40, 25}},
    };
    for (const Case& c : cases) {
        CZelkoraDoc doc;
        SetCanvas(doc, 60, 60);
        // The object's own picture has alpha 0, so nothing but the shadow can colour the canvas,
        // even inside the object's box.
        CDrawObject* object = AddPicture(doc, L"A", 20, 20, 10, 10, kRed, 0);
        // A margin of 2 around the 10 x 10 object makes a 14 x 14 shadow from (18, 18). A normal
        // drop at angle 0 and offset 10 shifts it right to x 28 to 42, so 40 is covered and 27 is
        // not. An inset cutout keeps it in place, ending before x 32.
        object->ShadowMargin = 2;
        object->ShadowImage.Create(14, 14);
        object->ShadowImage.FillOpaque(kBlue);
        object->DropType = c.kind;
        object->DropOffset = 10;
        object->DropAngle = 0;
        object->Hidden = c.hidden;
        CDIBSection picture;
        doc.RenderDocument(picture, FALSE, kWhite, nullptr, FALSE, FALSE, FALSE);
        if (c.shadowAt.x != 0) {
            EXPECT_EQ(kBlue, ColorAt(picture, c.shadowAt.x, c.shadowAt.y)) << c.kind;
        }
        EXPECT_EQ(kWhite, ColorAt(picture, c.clearAt.x, c.clearAt.y)) << c.kind;
    }
}

TEST_F(DocumentRender, AnXRayShowsTheNearestObjectWithTheNextOnesDrawnOverIt)
{
    // The edge point tells how deep the X-ray reaches. At depth 1, B is drawn over C and the edge
    // stays blue. At depth 2, A and then B are drawn over C, so the edge turns red and the middle
    // stays green. Depth 0, or no object beneath C, leaves the picture transparent.
    struct Case
    {
        int depth;
        bool single;
        COLORREF edge;
        int edgeAlpha;
    } cases[] = {{1, false, kBlue, 255}, {2, false, kRed, 255}, {0, false, 0, 0}, {1, true, 0, 0}};
    for (const Case& c : cases) {
        CZelkoraDoc doc;
        SetCanvas(doc, 100, 100);
        if (!c.single) {
            AddPicture(doc, L"A", 0, 0, 40, 40, kRed);
            AddPicture(doc, L"B", 10, 10, 20, 20, kGreen);
        }
        AddPicture(doc, L"C", 0, 0, 40, 40, kBlue);
        // This object lies directly under the X-ray in the stack but outside its box, so it must
        // not be taken for the nearest one.
        AddPicture(doc, L"far", 60, 60, 10, 10, kRed);
        CDrawObject* xray = AddShape(doc, L"X", false, 0, 0, 40, 40);
        xray->DropType = EFF_XRAY;
        xray->DropOffset = c.depth;
        doc.RefreshXRayObjects();
        ASSERT_EQ(40, xray->Image.m_nWidth);
        EXPECT_EQ(CRect(0, 0, 40, 40), xray->LensCache);
        EXPECT_EQ(c.edgeAlpha, PixelAt(xray->Image, 5, 5)[3]) << c.depth;
        if (c.edgeAlpha != 0) {
            EXPECT_EQ(c.edge, ColorAt(xray->Image, 5, 5)) << c.depth;
            EXPECT_EQ(kGreen, ColorAt(xray->Image, 20, 20)) << c.depth;
        }
    }
}

TEST_F(DocumentRender, AListRendersOverItsBoundsOrTheWholeCanvas)
{
    CZelkoraDoc doc;
    SetCanvas(doc, 50, 40);
    CDIBSection picture;
    picture.Create(3, 3);
    CDrawObjectList list;
    // An empty list gives an empty area and leaves the target bitmap at its old size.
    EXPECT_TRUE(doc.RenderObjectsToBitmap(picture, list, 0, -1, FALSE, FALSE).IsRectEmpty());
    EXPECT_EQ(3, picture.m_nWidth);

    list.AddTail(AddPicture(doc, L"A", 10, 10, 10, 10, kRed));
    list.AddTail(AddPicture(doc, L"B", 20, 20, 10, 10, kBlue));
    // The boxes together span (10, 10) to (30, 30), and the area returned is 5 wider on each side.
    // Picture points are relative to (5, 5): (5, 5) is A's corner, and (5, 20) is canvas (10, 25),
    // which neither object covers.
    EXPECT_EQ(CRect(5, 5, 35, 35), doc.RenderObjectsToBitmap(picture, list, 2, -1, FALSE, TRUE));
    ASSERT_EQ(30, picture.m_nWidth);
    EXPECT_EQ(kRed, ColorAt(picture, 5, 5));
    EXPECT_EQ(kWhite, ColorAt(picture, 5, 20));
    EXPECT_EQ(255, PixelAt(picture, 5, 20)[3]);
    EXPECT_EQ(CRect(0, 0, 50, 40), doc.RenderObjectsToBitmap(picture, list, 0, kGreen, TRUE, FALSE));
    ASSERT_EQ(50, picture.m_nWidth);
    // This picture covers the whole canvas, so the point is in canvas coordinates, inside B. Where
    // no object lies, the alpha is 0.
    EXPECT_EQ(kBlue, ColorAt(picture, 25, 25));
    EXPECT_EQ(0, PixelAt(picture, 45, 5)[3]);
}

TEST_F(DocumentRender, TheLibraryVariantAddsAlphaWhereTheDocumentLaysItOver)
{
    CZelkoraDoc doc;
    SetCanvas(doc, 10, 10);
    CDrawObject* object = AddPicture(doc, L"A", 0, 0, 10, 10, kWhite, 128);
    CDIBSection over, added;
    for (CDIBSection* target : {&over, &added}) {
        target->Create(10, 10);
        target->SetAlpha(100);
    }
    doc.CompositeObject(over, object, 0, 0, 10, 10, TRUE);
    doc.CompositeObjectAt(added, object, 0, 0, 10, 10, 0);
    // Laid over, the alphas combine as 100 + (255 - 100) * 128 / 255, about 177. The library
    // variant simply adds them: 100 + 128 = 228.
    EXPECT_NEAR(177, PixelAt(over, 5, 5)[3], 1);
    EXPECT_EQ(228, PixelAt(added, 5, 5)[3]);
    EXPECT_EQ(127, PixelAt(added, 5, 5)[0]);
}

TEST_F(DocumentRender, LensesWidenTheRepaintArea)
{
    CZelkoraDoc doc;
    CDrawObject* lens = AddPicture(doc, L"lens", 50, 0, 10, 10, kRed);
    lens->DropType = EFF_MAGNIF;
    CDrawObject* plain = AddPicture(doc, L"plain", 0, 0, 100, 100, kRed);
    // The area grows by 5 on every side and ends at x 15, far from the lens at 50, so nothing more
    // is added.
    EXPECT_EQ(CRect(-5, -5, 15, 15), doc.ExtendRectByLenses(CRect(0, 0, 10, 10), nullptr));
    // The area ends at x 50, where the lens begins, and reaches it only through its margin. The
    // lens box grown by 8, (42, -8, 68, 18), is then joined to (40, -5, 55, 10).
    EXPECT_EQ(CRect(40, -8, 68, 18), doc.ExtendRectByLenses(CRect(45, 0, 50, 5), nullptr));
    // The plain object lies in front of the lens, so starting from it the lens does not count and
    // only the margin of 5 remains.
    EXPECT_EQ(CRect(40, -5, 55, 10), doc.ExtendRectByLenses(CRect(45, 0, 50, 5), plain));
}

TEST_F(DocumentRender, ThePlainRenderingLeavesOutBitmapsAndEffects)
{
    CZelkoraDoc doc;
    SetCanvas(doc, 60, 30);
    CDrawObject* bitmap = AddPicture(doc, L"bitmap", 0, 0, 20, 20, kBlue);
    bitmap->Type = OBJ_BITMAPC;
    CDrawObject* shape = AddShape(doc, L"shape", false, 30, 0, 20, 20);
    shape->DropType = EFF_NORMALDROP;
    shape->DropOffset = 8;
    CDIBSection picture;
    doc.RenderPlain(picture);
    ASSERT_EQ(60, picture.m_nWidth);
    EXPECT_EQ(kWhite, ColorAt(picture, 10, 10));
    EXPECT_EQ(kRed, ColorAt(picture, 40, 10));
    // The point lies outside the shape's box, which ends at (50, 20), on the side where a drop
    // shadow could fall.
    EXPECT_EQ(kWhite, ColorAt(picture, 52, 24));
    // The effect is left out of the picture only; the object must keep its setting after the
    // render.
    EXPECT_EQ(EFF_NORMALDROP, shape->DropType);
}

TEST_F(DocumentRender, LongRendersReportTheirProgress)
{
    CZelkoraDoc doc;
    SetCanvas(doc, 40, 10);
    // The second object is hidden. It still counts as a step, so the progress goes 25, 50, 75, 100
    // with no gap.
    for (int i = 0; i < 4; ++i)
        AddPicture(doc, L"A", i * 10, 0, 10, 10, kRed)->Hidden = i == 1;
    std::vector<CString> texts;
    frameHost.OnSetStatusText = [&](StatusPane, LPCTSTR text) { texts.push_back(text); };
    CDIBSection picture;
    doc.RenderDocument(picture, FALSE, kWhite, nullptr, FALSE, FALSE, FALSE);
    EXPECT_EQ((std::vector<CString>{L"Working: 25%", L"Working: 50%", L"Working: 75%", L"Working: 100%"}), texts);
}

TEST_F(DocumentRender, PicturesAreWrittenAsFiles)
{
    TempFolder folder;
    CZelkoraDoc doc;
    SetCanvas(doc, 4, 2);
    // The call reports success although no file is written and no message is shown.
    EXPECT_TRUE(doc.SaveImageAs(folder.File(L"none.gif"), 4));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(folder.File(L"none.gif")));
    EXPECT_TRUE(messages.empty());

    // Two pixels in red, green, blue, alpha order: opaque red, then half transparent blue. Reading
    // the file back has to give the same bytes in the same order.
    const BYTE rgba[] = {255, 0, 0, 255, 0, 0, 255, 128};
    ASSERT_TRUE(CZelkoraDoc::WritePng(folder.File(L"two.png"), rgba, 2, 1));
    CISImageEx back;
    // Set before loading, so that the alpha channel is kept and the picture has 32 bits per pixel.
    back.m_loadWithAlpha = true;
    ASSERT_EQ(0u, back.LoadFile(folder.File(L"two.png"), CISImageEx::typeUnknown, 0));
    ASSERT_EQ(32, back.m_bpp);
    EXPECT_EQ(0, std::memcmp(rgba, back.GetBits(), sizeof(rgba)));

    CDIBSection picture;
    picture.Create(2, 1);
    // Bitmap bytes run blue, green, red, alpha, so byte 2 is red. WriteAlphaPng has to swap the
    // order: the 200 comes back as byte 0, and the alpha of 60 leaves it unscaled.
    picture.GetBits()[2] = 200;
    picture.GetBits()[3] = 60;
    ASSERT_TRUE(CZelkoraDoc::WriteAlphaPng(folder.File(L"alpha.png"), picture.GetBits(), 2, 1));
    CISImageEx alpha;
    alpha.m_loadWithAlpha = true;
    ASSERT_EQ(0u, alpha.LoadFile(folder.File(L"alpha.png"), CISImageEx::typeUnknown, 0));
    EXPECT_EQ(200, alpha.GetBits()[0]);
    EXPECT_EQ(60, alpha.GetBits()[3]);
}

} // namespace
