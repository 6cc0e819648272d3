/*
 * Exercises the canvas view against a real document: its defaults, how update hints treat the
 * selection, the canvas size status, removal of linked objects, glyph insertion and the preview
 * drawing. The fixture supplies the view, the document and a recording host. Tests set fields of
 * the document or the view, call a view method and then read the object list, the selection or the
 * host's status panes, where pane 3 holds the canvas size text.
 */
#include <gtest/gtest.h>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/support/TestFonts.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CZelkoraView.h"

namespace {

class CanvasViewTest : public CanvasFixture<>
{
protected:
    CanvasViewTest() : CanvasFixture(640, 480) {}

    // A nonzero linkId makes the object a clone source, and a clone carries the same number in
    // linkSource; zero means no link.
    CDrawObject* AddObject(int linkId = 0, int linkSource = 0)
    {
        CDrawObject* object = AddRectangle(CRect(10, 10, 60, 40));
        object->LinkId = linkId;
        object->LinkSource = linkSource;
        return object;
    }
};

} // namespace

TEST_F(CanvasViewTest, ConstructedWithItsDefaults)
{
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
    EXPECT_EQ(-1, view.m_selectedNode);
    EXPECT_DOUBLE_EQ(200.0, view.m_drawTime);
    EXPECT_EQ(-1, view.m_hoverPoint.x);
    EXPECT_EQ(-1, view.m_hoverPoint.y);
    EXPECT_EQ(2, view.m_zoomMode);
    EXPECT_EQ(CSize(1, 1), view.m_origTotalLog);
    EXPECT_EQ(20, view.m_textFont.lfHeight);
    EXPECT_EQ(400, view.m_textFont.lfWeight);
    EXPECT_STREQ(L"Arial", view.m_textFont.lfFaceName);
    EXPECT_EQ(1, view.m_realTimePlayback);
    EXPECT_EQ(100, view.m_roundRadius);
    EXPECT_EQ(nullptr, view.m_activeObject);
}

TEST_F(CanvasViewTest, UpdateHintsClearOrKeepTheSelection)
{
    struct Case
    {
        LPARAM hint;
        bool keeps;
        bool rezooms;
    };
    // Hint 0 drops the selection, 10 keeps it, and 100 drops it and also takes the zoom sizes from
    // the canvas again.
    const Case cases[] = {{0, false, false}, {10, true, false}, {100, false, true}};
    for (const Case& c : cases) {
        CDrawObject* a = AddObject();
        CDrawObject* b = AddObject();
        view.m_activeObject = a;
        view.m_multiSelection.AddTail(a);
        view.m_multiSelection.AddTail(b);
        // A size unlike the 640 x 480 canvas, so that a recomputed size can be told from one left
        // alone.
        view.SetZoomSizes(MM_TEXT, CSize(5, 5));
        host.panes.clear();
        view.OnUpdate(nullptr, c.hint, nullptr);
        EXPECT_EQ(c.keeps ? a : nullptr, view.m_activeObject) << c.hint;
        EXPECT_EQ(c.keeps ? 2 : 0, view.m_multiSelection.GetCount()) << c.hint;
        EXPECT_NE(nullptr, document.Objects.Find(a)) << c.hint; // never deleted
        EXPECT_EQ(c.rezooms ? CSize(640, 480) : CSize(5, 5), view.m_origTotalLog) << c.hint;
        EXPECT_EQ(L"640 x 480", host.panes[3]) << c.hint;
        view.m_multiSelection.RemoveAll();
        view.m_activeObject = nullptr;
    }
}

TEST_F(CanvasViewTest, CanvasSizeStatusNamesVideoFrames)
{
    struct Case
    {
        int width, height;
        const wchar_t* text;
    };
    // Width and height must both match a known frame: 1000 x 576 has the PAL height and 576 x 1024
    // is a named frame turned on its side, yet both are shown as plain numbers.
    const Case cases[] = {{854, 480, L"16:9"},        {720, 540, L"4:3"},        {720, 480, L"NTSC"},
                          {720, 576, L"PAL"},         {768, 576, L"4:3 PAL"},    {1024, 576, L"16:9 PAL"},
                          {1000, 576, L"1000 x 576"}, {576, 1024, L"576 x 1024"}};
    for (const Case& c : cases) {
        document.CanvasWidth = c.width;
        document.CanvasHeight = c.height;
        view.ShowCanvasSizeStatus();
        EXPECT_EQ(c.text, host.panes[3]) << c.width << "x" << c.height;
    }
}

TEST_F(CanvasViewTest, CanvasSizeChangeActsOnlyForAFixedFrame)
{
    // The marker text survives if the call does nothing, which is expected until FixedFrameSize is
    // set below.
    host.panes[3] = L"kept";
    view.OnCanvasSizeChanged();
    EXPECT_EQ(L"kept", host.panes[3]);
    EXPECT_EQ(CSize(1, 1), view.m_origTotalLog);

    document.FixedFrameSize = 1;
    document.CanvasWidth = 1024;
    document.CanvasHeight = 576;
    view.OnCanvasSizeChanged();
    EXPECT_EQ(L"16:9 PAL", host.panes[3]);
    EXPECT_EQ(CSize(1024, 576), view.m_origTotalLog);
    EXPECT_EQ(1, view.m_cacheInvalid);
}

TEST_F(CanvasViewTest, RemovingClonesClearsTheSourceIdWithTheLastClone)
{
    CDrawObject* source = AddObject(5, 0);
    CDrawObject* first = AddObject(0, 5);
    CDrawObject* second = AddObject(0, 5);
    view.m_activeObject = first;
    view.m_multiSelection.AddTail(first);

    // The removed object is both active and selected; either reference left in place would point
    // at an object no longer in the document.
    view.RemoveObject(first);
    EXPECT_EQ(nullptr, document.Objects.Find(first));
    EXPECT_EQ(nullptr, view.m_activeObject);
    EXPECT_TRUE(view.m_multiSelection.IsEmpty());
    EXPECT_EQ(5, source->LinkId); // the second clone still uses it
    EXPECT_EQ(5, second->LinkSource);

    view.RemoveObject(second);
    EXPECT_EQ(0, source->LinkId);
    EXPECT_EQ(1, document.Objects.GetCount());
}

TEST_F(CanvasViewTest, RemovingACloneSourceClearsItsClones)
{
    CDrawObject* source = AddObject(7, 0);
    CDrawObject* clone = AddObject(0, 7);
    // With the source gone, its clone must not go on naming an id that no object has.
    view.RemoveObject(source);
    EXPECT_EQ(0, clone->LinkSource);
    EXPECT_EQ(1, document.Objects.GetCount());
}

TEST_F(CanvasViewTest, ObjectsOutsideTheDocumentAreNotDeleted)
{
    // Lives on the stack, so a view that deleted it without first looking for it in the document's
    // list would free memory that was not allocated.
    CDrawObject outsider;
    AddObject();
    view.RemoveObject(&outsider);
    view.RemoveObject(nullptr);
    EXPECT_EQ(1, document.Objects.GetCount());
    EXPECT_FALSE(view.IsInDocument(&outsider));
    EXPECT_TRUE(view.IsInDocument(document.Objects.GetHead()));
    EXPECT_FALSE(view.IsInDocument(nullptr));
}

TEST_F(CanvasViewTest, GlyphBecomesACentredPathObject)
{
    ASSERT_TRUE(view.InsertGlyph(DejaVu(), L"W"));
    ASSERT_EQ(1, document.Objects.GetCount());
    const CDrawObject* glyph = document.Objects.GetHead();
    EXPECT_EQ(L"Glyph", glyph->KindName);
    EXPECT_TRUE(glyph->IsPolynome());
    EXPECT_FALSE(glyph->IsTextPath());
    EXPECT_TRUE(glyph->Text.IsEmpty());
    EXPECT_GT(glyph->Path.GetCount(), 4);
    // Centred as a text box; the plain path then keeps only the ink's bounds.
    const CRect outer = glyph->GetOuterRect();
    EXPECT_NEAR(320, outer.CenterPoint().x, 8);
    EXPECT_NEAR(240, outer.CenterPoint().y, 8);
    EXPECT_GT(outer.Height(), 80);
}

TEST_F(CanvasViewTest, GlyphGoesBelowATopmostLensFlareAndAnEmptyOneAddsNothing)
{
    // A plain rectangle serves as the flare, since DropType is what marks one. The tail of the
    // list is the topmost object, so the glyph has to be placed before it.
    CDrawObject* flare = AddObject();
    flare->DropType = EFF_LENSFLARE;
    EXPECT_FALSE(view.InsertGlyph(DejaVu(), L""));
    EXPECT_EQ(1, document.Objects.GetCount());
    ASSERT_TRUE(view.InsertGlyph(DejaVu(), L"A"));
    ASSERT_EQ(2, document.Objects.GetCount());
    EXPECT_EQ(flare, document.Objects.GetTail());
    EXPECT_EQ(L"Glyph", document.Objects.GetHead()->KindName);
}

TEST_F(CanvasViewTest, PreviewIsDrawnOverTheRepaintedCanvas)
{
    document.CanvasWidth = 200;
    document.CanvasHeight = 150;
    ASSERT_TRUE(Show(200, 150));

    CDrawObject object;
    object.MakeRectangle(CRect(50, 40, 110, 90));
    object.FillColor = RGB(200, 30, 40);
    object.Render(0, nullptr, 0);
    view.DrawPreviewObject(&object);

    CClientDC dc(&view);
    // The first pixel lies inside the object's box and the second outside it, where the white
    // canvas must still show.
    EXPECT_EQ(RGB(200, 30, 40), ::GetPixel(dc.m_hDC, 80, 65));
    EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(dc.m_hDC, 10, 10));
    view.DestroyWindow();
}
