/*
 * Sends the draw-signature command to a canvas view and checks what it leaves in the document. A
 * fake host answers in place of the dialog with the drawing and the answer the test has set, so
 * each run is fixed by data. One test follows an accepted drawing into a path object, an undo
 * snapshot and, on request, keyframes. The other checks that a cancelled or an empty drawing
 * leaves objects, undo list and selection as they were.
 */
#include <gtest/gtest.h>

#include <vector>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "resources/Resource.h"
#include "tests/view/FakeSignatureHost.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CZelkoraView.h"

namespace {

// The timeline cursor is the test's.
class SignatureView : public CZelkoraView
{
public:
    // An MFC view deletes itself here by default; the empty body leaves its lifetime to its owner.
    void PostNcDestroy() override {}
    int GetTimelineFrame() override { return timelineFrame; }

    int timelineFrame = 0;
};

class CanvasSignature : public CanvasFixture<SignatureView>
{
protected:
    CanvasSignature() : CanvasFixture(400, 300)
    {
        document.UndoDepth = 20;
        EXPECT_TRUE(Show(400, 300));
        view.m_newLineWidth = 9;
        view.m_newFillColor = RGB(0, 0, 255);
        // The members are read when the command runs, so a test can change them between commands.
        // The drawing is handed over even on a cancel, so a view that ignored the answer would be
        // caught.
        signatures.OnDrawSignature = [this](CWnd*, CSignatureHost::Signature& signature) {
            ++dialogs;
            signature = drawing;
            return accepted ? HostAnswer::Done : HostAnswer::Cancelled;
        };
    }

    void DrawSignature() { view.SendMessage(WM_COMMAND, ID_OBJECT_DRAW_SIGNATURE, 0); }
    // A snapshot begins with its kind as an int, and the newest snapshot is at the head. The list
    // must not be empty.
    int HeadKind() const
    {
        CMemFile* head = document.UndoList.GetHead();
        int kind = -1;
        head->SeekToBegin();
        head->Read(&kind, sizeof(kind));
        return kind;
    }

    FakeSignatureHost signatures;
    CSignatureHost::Signature drawing;
    bool accepted = true;
    int dialogs = 0;
};

TEST_F(CanvasSignature, StrokesBecomeOneStrokeOnlyPathWithTheWritingAnimationOnRequest)
{
    // One stroke from a quarter across and half down to three quarters across and the bottom.
    drawing.points = {{0.25, 0.5, 6}, {0.5, 0.75, 2}, {0.75, 1.0, 2}};
    const struct
    {
        double ratio;
        int animate;
        int animationMode;
        // The canvas width sets the scale. For ratio 0.5 the drawing area is 400 x 200, so x runs
        // from 0.25 * 400 = 100 to 300 and y from 0.5 * 200 = 100 to 200.
        CRect box; // left, top, width, height
        // The kind follows the document's animation mode, not the request: the second row asks for
        // no animation and still gets 2.
        int undoKind;
    } cases[] = {
        // Twice as tall as wide: fitted into 400 x 800, then to the stroke's own bounds.
        {2.0, 0, 0, CRect(100, 400, 200, 400), 0},
        {0.5, 0, 1, CRect(100, 100, 200, 100), 2},
        {1.0, 1, 1, CRect(100, 200, 200, 200), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        drawing.ratio = c.ratio;
        drawing.animate = c.animate;
        document.AnimationMode = c.animationMode;
        view.timelineFrame = 10;
        // Counted anew in each pass, because the signatures of earlier rows stay in the document.
        const INT_PTR count = document.Objects.GetCount();
        const INT_PTR undo = document.UndoList.GetCount();
        DrawSignature();
        ASSERT_EQ(count + 1, document.Objects.GetCount());
        CDrawObject* object = document.Objects.GetTail();
        EXPECT_EQ(CString(L"Signature"), object->KindName);
        EXPECT_EQ(OBJ_POLYNOME, object->Type);
        EXPECT_TRUE(object->Path.m_strokeOnly);
        EXPECT_EQ(3, object->Path.GetCount());
        EXPECT_EQ(6, object->Path.GetItem(0)->m_type);
        EXPECT_EQ(9, object->OpenLineSize);
        EXPECT_EQ(RGB(0, 0, 255), object->FillColor);
        EXPECT_EQ(c.box,
                  CRect(object->Box.m_leftInt, object->Box.m_topInt, object->Box.m_widthInt, object->Box.m_heightInt));
        EXPECT_EQ(object, view.m_activeObject);
        EXPECT_EQ(undo + 1, document.UndoList.GetCount());
        EXPECT_EQ(c.undoKind, HeadKind());
        if (!c.animate) {
            EXPECT_EQ(0, object->ObjectId);
            continue;
        }
        // The Opacity lane from 0 at the cursor to 1000 fifteen frames later,
        // all lanes recorded at the end, which the view shows.
        const int id = object->ObjectId;
        ASSERT_NE(0, id);
        const CKeyFR* start = document.Animation.FindKeyframeAt(10, id, LANE_OPACITY);
        const CKeyFR* end = document.Animation.FindKeyframeAt(25, id, LANE_OPACITY);
        ASSERT_NE(nullptr, start);
        ASSERT_NE(nullptr, end);
        EXPECT_EQ(0, start->PathProgress);
        EXPECT_EQ(1000, end->PathProgress);
        EXPECT_NE(nullptr, document.Animation.FindKeyframeAt(25, id, LANE_MOTION));
        // Only the Opacity lane gets a key at the cursor; the motion key exists at frame 25 alone.
        EXPECT_EQ(nullptr, document.Animation.FindKeyframeAt(10, id, LANE_MOTION));
        EXPECT_FALSE(document.Animation.IsHiddenBeforeFirst(id));
        EXPECT_EQ(25, view.m_currentFrame);
        ASSERT_FALSE(host.timeline.empty());
        EXPECT_EQ(25, host.timeline.back().frame);
    }
    EXPECT_EQ(3, dialogs);
}

TEST_F(CanvasSignature, CancelOrAnEmptyDrawingChangesNothing)
{
    EXPECT_EQ(0, CZelkoraView::IsCommandPending(ID_OBJECT_DRAW_SIGNATURE));
    drawing.points = {{0.1, 0.1, 6}, {0.9, 0.2, 2}};
    const INT_PTR undo = document.UndoList.GetCount();
    // The first pass cancels a drawing that has points; the second accepts one without any. Each
    // reason to do nothing is thus tested on its own.
    for (const bool answer : {false, true}) {
        accepted = answer;
        if (answer)
            drawing.points.clear();
        DrawSignature();
        EXPECT_EQ(0, document.Objects.GetCount());
        EXPECT_EQ(undo, document.UndoList.GetCount());
        EXPECT_EQ(nullptr, view.m_activeObject);
    }
    EXPECT_EQ(2, dialogs);
}

} // namespace
