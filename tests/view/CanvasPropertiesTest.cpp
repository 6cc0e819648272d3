/*
 * Checks what the view does when the user changes something in the properties pane.
 * ApplyPropertyChange asks the pane to write its items into one object or into a selection; here
 * the fixture routes that request to a TestPage, which sets known values and records the calls.
 * The tests then look at the objects, the undo list, the animation keyframes and the tool mode to
 * see what the view added around the write. The last two tests cover the animation menu commands,
 * the purging of tracks and the freeing of the capture history.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/CMissingTextures.h"
#include "core/CSettings.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "resources/Resource.h"
#include "tests/document/FakeDocumentHost.h"
#include "tests/view/CommandUITestSupport.h"
#include "tests/view/FakePropertiesPaneHost.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CHistoryThumbnail.h"
#include "view/CZelkoraView.h"

namespace {

// A properties page of the test's own: two items, opacity and the pen's
// paint-style mode. The whole page writes both; a multi-selection write
// takes only the items the user changed.
struct TestPage
{
    // Write hands number and pageSwitch back to the view through its reference parameters; a
    // pageSwitch of 0 asks for no switch.
    int number = 5;
    int pageSwitch = 0;
    // Like the pane: only the first write after a new choice asks to switch.
    bool switchOnce = false;
    int opacity = 40;
    int penMode = 0;
    // These two flags count only when Write is called for a selection; a whole-page write ignores
    // them.
    bool opacityChanged = true;
    bool penChanged = false;
    std::vector<CDrawObject*> written;
    std::vector<bool> wholePages;

    bool Write(CDrawObject& object, bool wholePage, int& switchTo, int& page)
    {
        // The request is handed out before it is cleared, so with switchOnce the first call
        // reports the page and later calls report 0.
        switchTo = pageSwitch;
        if (switchOnce)
            pageSwitch = 0;
        page = number;
        if (wholePage || opacityChanged)
            object.GlobalOpacity = opacity;
        if (wholePage || penChanged)
            object.NPR_Pen_on = penMode;
        written.push_back(&object);
        wholePages.push_back(wholePage);
        return true;
    }
};

class PropertiesView : public CZelkoraView
{
public:
    // The view is a member of the fixture, so it must not delete itself when its window is
    // destroyed, as an MFC view does by default.
    void PostNcDestroy() override {}
    // Lets a test choose the frame at which the view records its keyframes.
    int GetTimelineFrame() override { return timelineFrame; }
    int timelineFrame = 0;
};

// The renderer drops a pen texture it cannot find (the test has no brush
// library) and reports it missing: either way the view set it.
bool HasPen(const CDrawObject& object, LPCTSTR pen)
{
    // Find gives -1 when the name is absent. The missing list outlives a single object, so a test
    // has to clear it before the change it wants to check.
    return object.NPRPen == pen || CMissingTextures::GetText().Find(pen) >= 0;
}

class CanvasProperties : public CanvasFixture<PropertiesView>
{
protected:
    CanvasProperties() : CanvasFixture(300, 200)
    {
        document.UndoDepth = 20;
        // The page is looked up at call time, so a test can alter its fields between two changes.
        propertiesPane.OnWritePropertyItems = [this](CDrawObject& object, bool whole, int& pageSwitch,
                                                     int& pageNumber) {
            return page.Write(object, whole, pageSwitch, pageNumber);
        };
        EXPECT_TRUE(Show(300, 200));
    }

    CDrawObject* Add(int left)
    {
        CDrawObject* object = AddRectangle(CRect(left, 10, left + 30, 40));
        // Differs from the page's 40, so a written opacity can be told from an untouched one.
        object->GlobalOpacity = 100;
        return object;
    }
    // An animation that captures keyframes, the object on a track with every lane on.
    void Animate(CDrawObject* object)
    {
        document.AnimationMode = 1;
        document.Animation.AutoCapture = 1;
        // The new id comes before the recording, because the track's lanes are addressed by it
        // below.
        object->ObjectId = ++document.LastObjectId;
        view.RecordObjectKeyframe(object, 0, LANE_ALL, 0);
        for (int lane = LANE_SIZE; lane <= LANE_EFFECT; ++lane)
            document.Animation.SetTrackLane(object->ObjectId, lane, 1);
    }
    INT_PTR UndoCount() const { return document.UndoList.GetCount(); }
    int HeadKind() const
    {
        // Needs a list that isn't empty. The rewind matters because the file's position may be
        // anywhere after it was written, and kind stays -1 if nothing can be read.
        CMemFile* head = document.UndoList.GetHead();
        int kind = -1;
        head->SeekToBegin();
        head->Read(&kind, sizeof(kind));
        return kind;
    }
    // The update the menu asks for, with the gate of commands still to come.
    CommandUIAnswer State(UINT id)
    {
        view.m_pendingGateOff = FALSE;
        // Goes through the view's command routing, as a real menu update does, but the answer
        // lands in this object and not in a menu.
        RecordingCmdUI ui;
        ui.m_nID = id;
        view.OnCmdMsg(id, static_cast<int>(CN_UPDATE_COMMAND_UI), &ui, nullptr);
        return ui.answer;
    }

    FakePropertiesPaneHost propertiesPane;
    TestPage page;
};

// When the shown object is the active one it gets the whole page, and the other object in the
// multi-selection is left alone.
TEST_F(CanvasProperties, TheActiveObjectTakesTheWholePageAndOneSnapshot)
{
    document.AnimationMode = 0;
    CDrawObject* object = Add(10);
    CDrawObject* other = Add(100);
    view.m_activeObject = object;
    view.m_multiSelection.AddTail(other);
    const INT_PTR undo = UndoCount();
    // The opacity still becomes 40 below, since a whole-page write doesn't ask whether the item
    // was changed.
    page.opacityChanged = false;
    view.ApplyPropertyChange(object);
    ASSERT_EQ(1u, page.written.size());
    EXPECT_EQ(object, page.written[0]);
    EXPECT_TRUE(page.wholePages[0]);
    EXPECT_EQ(40, object->GlobalOpacity);
    EXPECT_EQ(100, other->GlobalOpacity);
    EXPECT_EQ(undo + 1, UndoCount());
    // With animation off the snapshot's kind is 0; EachPageRecordsItsLane expects 2 with it on.
    EXPECT_EQ(0, HeadKind());

    // A pane without a page writes nothing and takes no snapshot.
    propertiesPane.OnWritePropertyItems = nullptr;
    view.ApplyPropertyChange(object);
    EXPECT_EQ(undo + 1, UndoCount());
}

TEST_F(CanvasProperties, ASelectionTakesOnlyTheChangedItemsInDocumentOrder)
{
    CDrawObject* first = Add(10);
    CDrawObject* second = Add(60);
    CDrawObject* outside = Add(110);
    first->NPR_Pen_on = 2;
    second->NPR_Pen_on = 0;
    // Selected back to front; the shown object is not the active one.
    view.m_multiSelection.AddTail(second);
    view.m_multiSelection.AddTail(first);
    view.ApplyPropertyChange(second);
    // The selection was built as second, first, so this order can only come from the order in
    // which the objects were added.
    const std::vector<CDrawObject*> order = {first, second};
    EXPECT_EQ(order, page.written);
    EXPECT_EQ((std::vector<bool>{false, false}), page.wholePages);
    EXPECT_EQ(40, first->GlobalOpacity);
    EXPECT_EQ(40, second->GlobalOpacity);
    EXPECT_EQ(2, first->NPR_Pen_on); // unchanged items stay
    EXPECT_EQ(100, outside->GlobalOpacity);

    // No multi-selection: nothing.
    view.m_multiSelection.RemoveAll();
    page.written.clear();
    // The object is neither active nor selected here, so even the undo list must stay as it was.
    const INT_PTR undo = UndoCount();
    view.ApplyPropertyChange(outside);
    EXPECT_TRUE(page.written.empty());
    EXPECT_EQ(undo, UndoCount());
}

// The defaults come in only when the write takes the pen mode from 0 to another value, on page 8
// or 9, and the object has no texture yet. Going from 3 to 1 is no switch-on, so that object keeps
// its pen size of 4.
TEST_F(CanvasProperties, PaintStyleSwitchedOnStartsFromTheDefaults)
{
    const struct
    {
        const char* name;
        int page;
        int penBefore;
        LPCTSTR penTexture;
        bool defaults;
    } cases[] = {
        {"pen page, off to on", 8, 0, L"", true},
        {"fill page, off to on", 9, 0, L"", true},
        {"another page", 5, 0, L"", false},
        {"already on", 8, 3, L"", false},
        {"a pen texture of its own", 8, 0, L"Brush.png", false},
    };
    for (const auto& c : cases) {
        CDrawObject* object = Add(10);
        object->NPR_Pen_on = c.penBefore;
        object->NPR_Fill_on = 0;
        object->NPRPen = c.penTexture;
        object->NPRPaper.Empty();
        object->NPRPenSize = 4.0f;
        view.m_activeObject = object;
        page.number = c.page;
        page.penMode = 1;
        // Without this, HasPen could find the pen name reported for an earlier case.
        CMissingTextures::Clear();
        view.ApplyPropertyChange(object);
        EXPECT_EQ(c.defaults, object->NPRPaper == L"watercolor2.png") << c.name;
        if (c.defaults) {
            EXPECT_TRUE(HasPen(*object, L"Ink_4.png")) << c.name;
            EXPECT_EQ(1.0f, object->NPRPenSize) << c.name;
            EXPECT_EQ(3, object->NPRPaperMode) << c.name;
            EXPECT_EQ(80, object->NPRShakeCoef) << c.name;
            EXPECT_EQ(-5, object->NPRMultiStageCoef) << c.name;
        } else {
            EXPECT_EQ(4.0f, object->NPRPenSize) << c.name;
        }
    }

    // In a multi-selection each object gets them on its own.
    CDrawObject* a = Add(10);
    CDrawObject* b = Add(60);
    // One texture of its own is enough to keep all the defaults away: the pen of b stays empty as
    // well.
    b->NPRPaper = L"paper.png";
    view.m_activeObject = nullptr;
    view.m_multiSelection.AddTail(a);
    view.m_multiSelection.AddTail(b);
    page.number = 9;
    // A selection write skips the pen mode unless it is marked as changed. The value written is
    // the 1 left in penMode by the loop above.
    page.penChanged = true;
    CMissingTextures::Clear();
    view.ApplyPropertyChange(a);
    EXPECT_TRUE(HasPen(*a, L"Ink_4.png"));
    EXPECT_EQ(3, a->NPRPaperMode);
    EXPECT_TRUE(b->NPRPen.IsEmpty());
    EXPECT_EQ(CString(L"paper.png"), b->NPRPaper);
    CMissingTextures::Clear();
}

TEST_F(CanvasProperties, EachPageRecordsItsLane)
{
    // A lane of -1 matches none of the lanes checked below, so pages 8 and 9 must record no
    // keyframe.
    const struct
    {
        int page;
        int lane;
    } cases[] = {{4, LANE_COLOR}, {1, LANE_OPACITY}, {5, LANE_OPACITY}, {2, LANE_EFFECT}, {3, LANE_EFFECT}, {8, -1},
                 {9, -1}};
    int frame = 10;
    for (const auto& c : cases) {
        CDrawObject* object = Add(10);
        Animate(object);
        view.m_activeObject = object;
        // Each case gets its own frame, 11 to 17, as well as its own object, so a keyframe from an
        // earlier case can't pass for this one.
        view.timelineFrame = ++frame;
        page.number = c.page;
        view.ApplyPropertyChange(object);
        // Going through all the lanes also catches a keyframe recorded on a lane that doesn't
        // belong to the page.
        for (int lane = LANE_MOTION; lane <= LANE_EFFECT; ++lane)
            EXPECT_EQ(lane == c.lane, document.Animation.FindKeyframeAt(frame, object->ObjectId, lane) != nullptr)
                << "page " << c.page << " lane " << lane;
        EXPECT_EQ(2, HeadKind()) << c.page;
    }
}

TEST_F(CanvasProperties, ThePageSwitchMovesTheSelectorToTheOtherEffectPage)
{
    CDrawObject* object = Add(10);
    Animate(object);
    view.m_activeObject = object;
    view.timelineFrame = 7;
    std::vector<int> shownPages;
    // The pane may be told to show a page more than once during a change, so only the last page is
    // compared.
    propertiesPane.OnShowProperties = [&](CDrawObject*, int shown) { shownPages.push_back(shown); };
    page.number = 3;
    page.pageSwitch = 6;
    view.ApplyPropertyChange(object);
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
    EXPECT_EQ(6, view.m_toolSubMode);
    ASSERT_FALSE(shownPages.empty());
    EXPECT_EQ(6, shownPages.back());
    // The switch ends the change: no lane recorded.
    EXPECT_EQ(nullptr, document.Animation.FindKeyframeAt(7, object->ObjectId, LANE_EFFECT));
}

TEST_F(CanvasProperties, ASelectionKeepsThePageSwitchOfItsFirstWrite)
{
    CDrawObject* first = Add(10);
    CDrawObject* second = Add(60);
    view.m_activeObject = nullptr;
    view.m_multiSelection.AddTail(first);
    view.m_multiSelection.AddTail(second);
    page.number = 6;
    page.pageSwitch = 3;
    // The first write asks for page 3 and the second for 0. The view has to keep the 3; taking the
    // last answer would lose the switch.
    page.switchOnce = true;
    view.ApplyPropertyChange(first);
    EXPECT_EQ(2u, page.written.size());
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
    EXPECT_EQ(3, view.m_toolSubMode);
}

TEST_F(CanvasProperties, AnimationMenuCommandsAndTheirStates)
{
    FakeDocumentHost documentHost;
    int sizeDialogs = 0;
    // Returning true accepts the dialog, so the 25 has to arrive in the document's animation.
    documentHost.OnEditAnimationSize = [&](int&, int& rate, int&, int&) {
        ++sizeDialogs;
        rate = 25;
        return true;
    };
    document.AnimationMode = 0;
    EXPECT_EQ(0, State(ID_ANIMATION_MODE).checked);
    view.SendMessage(WM_COMMAND, ID_ANIMATION_MODE, 0);
    EXPECT_EQ(1, document.AnimationMode);
    EXPECT_EQ(1, State(ID_ANIMATION_MODE).checked);

    document.Animation.AutoCapture = 0;
    view.SendMessage(WM_COMMAND, ID_ANIMATION_AUTO_KEYFRAMES, 0);
    EXPECT_EQ(1, document.Animation.AutoCapture);
    EXPECT_EQ(1, State(ID_ANIMATION_AUTO_KEYFRAMES).checked);
    view.SendMessage(WM_COMMAND, ID_ANIMATION_AUTO_KEYFRAMES, 0);
    EXPECT_EQ(0, document.Animation.AutoCapture);

    view.SendMessage(WM_COMMAND, ID_ANIMATION_FRAME_SIZE, 0);
    EXPECT_EQ(1, sizeDialogs);
    EXPECT_EQ(25, document.Animation.GetFrameRate());

    // The starting value may be on or off, so the expectations are derived from it. The second
    // toggle brings it back.
    const int shown = view.m_showTimecode;
    view.SendMessage(WM_COMMAND, ID_ANIMATION_BIG_TIMECODE, 0);
    EXPECT_EQ(shown == 0 ? 1 : 0, view.m_showTimecode);
    // The fallback of -1 is a value the toggle doesn't produce, so a setting that was never
    // written fails here.
    EXPECT_EQ(view.m_showTimecode, CSettings::GetInt(L"Settings", L"AniShowTIme", -1));
    EXPECT_EQ(view.m_showTimecode != 0 ? 1 : 0, State(ID_ANIMATION_BIG_TIMECODE).checked);
    view.SendMessage(WM_COMMAND, ID_ANIMATION_BIG_TIMECODE, 0);
    EXPECT_EQ(shown, view.m_showTimecode);

    // Enabled only while the document is edited.
    for (UINT id : {ID_ANIMATION_MODE, ID_ANIMATION_AUTO_KEYFRAMES, ID_ANIMATION_FRAME_SIZE}) {
        EXPECT_EQ(1, State(id).enabled) << id;
        document.EditingMode = 0;
        EXPECT_EQ(0, State(id).enabled) << id;
        // Editing is turned on again, because the next command is first expected to be enabled.
        document.EditingMode = 1;
    }
}

TEST_F(CanvasProperties, PurgeAndCaptureHistory)
{
    CDrawObject* object = Add(10);
    Animate(object);
    // No object has the id 999, so this track is the one the purge must remove, while the animated
    // object keeps its own.
    document.Animation.EnsureTrack(999, L"Gone", 1);
    const int tracks = document.Animation.GetTrackCount();
    view.PurgeTracksAndRefresh();
    EXPECT_EQ(tracks - 1, document.Animation.GetTrackCount());
    EXPECT_EQ(nullptr, document.Animation.FindTrack(999));
    EXPECT_EQ(-1, host.timeline.back().frame);

    // One entry has a bitmap and the other has none, so freeing has to cope with both.
    view.m_captureHistory.Add(new CHistoryThumbnail(L"C:\\a.png", ::CreateBitmap(4, 4, 1, 32, nullptr)));
    view.m_captureHistory.Add(new CHistoryThumbnail(L"C:\\b.png", nullptr));
    view.FreeCaptureHistory();
    EXPECT_EQ(0, view.m_captureHistory.GetSize());
    // Looking up a freed path must give null and not a pointer to the deleted entry.
    EXPECT_EQ(nullptr, view.FindHistoryThumbnail(L"C:\\a.png"));
}

} // namespace
