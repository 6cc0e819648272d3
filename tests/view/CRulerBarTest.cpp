/*
 * Tests the canvas rulers at two levels. The scale tests call ScaleMarks directly and need no
 * window. The others open a main frame with a document window that holds both rulers and a canvas
 * view, change the state of the view, the document or the rulers, and then read ruler fields,
 * pending update areas, painted pixels or recorded commands. The left ruler is linked to the top
 * one as its companion, so refreshes and cursor moves are sent to the top ruler and checked on
 * both. Pending messages are pumped before an update area is judged, as an older paint request
 * would be mistaken for a new one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CCreateContext.h"
#include "platform/classlib/CMDIChildWnd.h"
#include "platform/classlib/CMDIFrameWnd.h"
#include "resources/Resource.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/support/MemoryPicture.h"
#include "view/CRulerBar.h"
#include "view/CRulerBarV.h"
#include "view/CZelkoraView.h"

namespace {

// Keeps the commands routed to it; the package editor's two commands stop
// here, so that nothing closes, and so does the guidelines dialog's.
class RecordingDoc : public CZelkoraDoc
{
public:
    // A null pHandlerInfo means the command is really being sent; with one given, the caller only
    // asks who would handle it, and that must not be counted. The id is stored before the three
    // stopped commands return, so a test sees those too. Everything else goes on to the document
    // as usual.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nCode == CN_COMMAND && pHandlerInfo == nullptr) {
            commands.push_back(nID);
            if (nID == ID_PACKAGE_UPDATE_CLOSE || nID == ID_PACKAGE_CANCEL || nID == ID_EDIT_GUIDELINES)
                return TRUE;
        }
        return CZelkoraDoc::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    std::vector<UINT> commands;
};

// Keeps the order ScaleMarks returns, so a test can compare the labels as a plain list. The last
// argument limits only the backward part, which is filtered out here.
std::vector<int> ForwardLabels(int origin, double zoom, int length)
{
    std::vector<int> values;
    for (const CRulerBar::Mark& mark : CRulerBar::ScaleMarks(origin, zoom, length, 20))
        if (mark.major && !mark.backward)
            values.push_back(mark.value);
    return values;
}

// The positions come in the order of the marks, which for the backward scale runs from the origin
// down towards the ruler's start.
std::vector<int> BackwardPositions(const std::vector<CRulerBar::Mark>& marks, bool majorOnly)
{
    std::vector<int> positions;
    for (const CRulerBar::Mark& mark : marks)
        if (mark.backward && (mark.major || !majorOnly))
            positions.push_back(mark.position);
    return positions;
}

// With no rectangle and no erase this only asks: the update area stays pending, so the question
// can be repeated.
bool NeedsPaint(CWnd& window)
{
    return ::GetUpdateRect(window.m_hWnd, nullptr, FALSE) != FALSE;
}

// The box around all that waits to be painted, so two separate strips come back as one rectangle.
// It is empty when nothing is pending.
CRect UpdateBox(CWnd& window)
{
    CRect box;
    ::GetUpdateRect(window.m_hWnd, &box, FALSE);
    return box;
}

// A document window as the program's: a ruler along the top and one along
// the left of the canvas view.
class RulerFrame : public CMDIChildWnd
{
public:
    // The link is set in the body, when both members exist. They live and die with the frame, so
    // the pointer stays valid as long as the top ruler does.
    RulerFrame() : m_wndRulerH(1), m_wndRulerV(1) { m_wndRulerH.m_companion = &m_wndRulerV; }

    // The rulers are made before the base class creates the view, and a failure of either one
    // stops the window from opening.
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override
    {
        if (!m_wndRulerH.Create(this, CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_HIDE_INPLACE, ID_VIEW_RULER_HORZ))
            return FALSE;
        if (!m_wndRulerV.Create(this, CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT | CBRS_HIDE_INPLACE, ID_VIEW_RULER_VERT))
            return FALSE;
        return CMDIChildWnd::OnCreateClient(lpcs, pContext);
    }

    CRulerBar m_wndRulerH;
    CRulerBarV m_wndRulerV;
};

// A document window with both rulers and a canvas view over a 400 x 300
// document of the test's own.
class RulerTest : public testing::Test
{
protected:
    // The application object and the main frame are made once and shared by the tests of this
    // fixture; each test opens its own document window inside that frame.
    static void SetUpTestSuite()
    {
        s_app = new CWinApp(L"Pantello");
        s_main = new CMDIFrameWnd;
        ASSERT_TRUE(s_main->Create(nullptr, L"Pantello", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)));
        s_app->m_pMainWnd = s_main;
        PumpPending();
    }
    static void TearDownTestSuite()
    {
        // The window goes first, while the application still exists, and the pointer to it is
        // cleared before the application is deleted. The frame itself is not deleted here: as
        // usual for frame windows, it frees itself when its window is destroyed.
        s_main->DestroyWindow();
        PumpPending();
        s_app->m_pMainWnd = nullptr;
        delete s_app;
    }

    // The order matters. The canvas size and the context must be ready before LoadFrame, because
    // that call creates the view over this document. Only then can the view be fetched, activated
    // and measured, and the layout is redone last so that the rulers and the view have their final
    // sizes when the test starts.
    void SetUp() override
    {
        document.m_bAutoDelete = FALSE; // a member: losing its view must not delete it
        document.CanvasWidth = 400;
        document.CanvasHeight = 300;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CZelkoraView);
        context.m_pCurrentDoc = &document;
        frame = new RulerFrame;
        ASSERT_TRUE(
            frame->LoadFrame(IDR_DOCUMENT_FRAME, WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, s_main, &context));
        // The only document window opens maximised.
        frame->MDIMaximize();
        view = static_cast<CZelkoraView*>(frame->GetDlgItem(AFX_IDW_PANE_FIRST));
        ASSERT_NE(nullptr, view);
        frame->SetActiveView(view);
        view->UpdateZoomSizes();
        frame->RecalcLayout();
        PumpPending();
    }
    // Runs also when SetUp stopped at an assertion, hence the null check. The window must go
    // before the document, a member that is destroyed only after this, since the view still refers
    // to it.
    void TearDown() override
    {
        if (frame != nullptr)
            frame->DestroyWindow();
        PumpPending();
    }

    CRulerBar& Top() { return frame->m_wndRulerH; }
    CRulerBarV& Left() { return frame->m_wndRulerV; }
    // Only the top ruler is asked; it passes the new state on to the left one.
    void Refresh() { Top().OnUpdateCmdUI(frame, FALSE); }
    // Draws straight into a memory picture, so the pixels do not depend on what is visible on the
    // screen.
    void Paint(MemoryPicture& picture, CControlBar& ruler) { ruler.DoPaint(&picture.m_dc); }
    static CSize ClientSize(CWnd& window)
    {
        CRect client;
        window.GetClientRect(&client);
        return client.Size();
    }
    // Other commands may be recorded too, so only the two package commands are kept for the
    // comparison.
    std::vector<UINT> PackageCommands() const
    {
        std::vector<UINT> sent;
        for (UINT id : document.commands)
            if (id == ID_PACKAGE_UPDATE_CLOSE || id == ID_PACKAGE_CANCEL)
                sent.push_back(id);
        return sent;
    }
    CDrawObject* AddObject(const CRect& rect)
    {
        CDrawObject* object = document.InsertNewObject();
        object->MakeRectangle(rect);
        return object;
    }

    static CWinApp* s_app;
    static CMDIFrameWnd* s_main;
    RecordingDoc document;
    RulerFrame* frame = nullptr;
    CZelkoraView* view = nullptr;
};

CWinApp* RulerTest::s_app = nullptr;
CMDIFrameWnd* RulerTest::s_main = nullptr;

} // namespace

TEST(RulerScaleTest, LabelsEveryFiftyPixelsReadTheCanvasCoordinate)
{
    struct Case
    {
        double zoom;
        std::vector<int> labels;
    };
    // Labels sit 50 pixels apart, so their values step by 50 / zoom: 25 at zoom 2 and 100 at zoom
    // 0.5. At zoom 3 the step is 16.67 and each value is cut to a whole number, giving 16, 33 and
    // 50.
    const Case cases[] = {{2.0, {0, 25, 50, 75}}, {0.5, {0, 100, 200, 300}}, {3.0, {0, 16, 33, 50}}};
    for (const Case& c : cases)
        EXPECT_EQ(c.labels, ForwardLabels(50, c.zoom, 250)) << c.zoom;

    std::vector<int> positions;
    for (const CRulerBar::Mark& mark : CRulerBar::ScaleMarks(50, 2.0, 250, 20))
        if (mark.major)
            positions.push_back(mark.position);
    // From the origin at 50 in steps of 50; position 250 equals the length and is already outside.
    EXPECT_EQ((std::vector<int>{50, 100, 150, 200}), positions);
}

TEST(RulerScaleTest, TheBackwardScaleStopsAtTheRulersStart)
{
    // Horizontal: nothing at 20 pixels or less; vertical: down to pixel 1.
    const auto horizontal = CRulerBar::ScaleMarks(75, 1.0, 300, 20);
    // Ticks go back from 75 in steps of 10. With the limit at 20 the last is 25, since 15 is too
    // low; with the limit at 0 they go on to 5. The only major one is 75 - 50 = 25, which carries
    // the value -50.
    EXPECT_EQ((std::vector<int>{65, 55, 45, 35, 25}), BackwardPositions(horizontal, false));
    EXPECT_EQ((std::vector<int>{25}), BackwardPositions(horizontal, true));
    const auto vertical = CRulerBar::ScaleMarks(75, 1.0, 300, 0);
    EXPECT_EQ((std::vector<int>{65, 55, 45, 35, 25, 15, 5}), BackwardPositions(vertical, false));
    for (const CRulerBar::Mark& mark : horizontal) {
        if (mark.backward && mark.major) {
            EXPECT_EQ(-50, mark.value);
        }
    }

    // Scrolled past the origin: the scale starts there, off-screen, with no backward part.
    const auto scrolled = CRulerBar::ScaleMarks(-123, 1.0, 300, 20);
    EXPECT_TRUE(BackwardPositions(scrolled, false).empty());
    ASSERT_FALSE(scrolled.empty());
    // Ticks lie 10 pixels apart from -123, so the first one inside is -123 + 130 = 7. The first
    // major one inside is -123 + 150 = 27, as -123 + 100 is still negative.
    EXPECT_EQ(7, scrolled.front().position);
    EXPECT_EQ(-123 + 150, std::find_if(scrolled.begin(), scrolled.end(), [](auto& m) { return m.major; })->position);
    // A canvas far to the right: only the backward ticks that fall inside.
    const auto beyond = CRulerBar::ScaleMarks(5000, 1.0, 300, 20);
    ASSERT_FALSE(beyond.empty());
    // Counting back from 5000 in tens, 300 is the length itself and so outside, which makes 290
    // the first tick that fits.
    EXPECT_EQ(290, beyond.front().position);
    EXPECT_TRUE(beyond.front().backward);
}

TEST(RulerScaleTest, TheLabelStepNeverReachesZero)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double zooms[] = {0.02, 0.03, 0.1,  0.25, 0.5, 0.9,  1.0, 1.25,    2.0, 3.0,
                            7.0,  12.5, 20.0, 22.0, 0.0, -1.0, nan, HUGE_VAL}; // the last four damaged: taken as 1
    for (double zoom : zooms) {
        const std::vector<int> labels = ForwardLabels(0, zoom, 2000);
        // 2000 pixels with a label every 50 give 40 labels at any zoom, so a damaged zoom must
        // neither stop the loop early nor keep it running.
        ASSERT_EQ(40u, labels.size()) << zoom;
        EXPECT_EQ(0, labels.front()) << zoom;
        // Values are cut to whole numbers, so a high zoom gives uneven steps: at 22 a step is 2.27
        // units and the labels read 0, 2, 4, 6, 9. They must still rise each time.
        for (size_t i = 1; i < labels.size(); ++i)
            EXPECT_GT(labels[i] - labels[i - 1], 0) << zoom << " at " << i;
    }
}

TEST_F(RulerTest, TheIdleRefreshRepaintsOnlyWhatChanged)
{
    Refresh();
    EXPECT_EQ(&Top(), view->m_ruler);
    // The canvas sits in the middle of the view, 400 x 300 canvas units.
    const CSize client = ClientSize(*view);
    // The margin is half of what the canvas leaves free: a client width of 900 would give (900 -
    // 400) / 2 = 250. The point then goes through screen coordinates, because the view and each
    // ruler count from their own corners.
    CPoint origin((client.cx - 400) / 2, (client.cy - 300) / 2);
    view->ClientToScreen(&origin);
    CPoint inTop = origin;
    Top().ScreenToClient(&inTop);
    CPoint inLeft = origin;
    Left().ScreenToClient(&inLeft);
    EXPECT_EQ(CRect(inTop, CSize(400, 300)), CRect(Top().m_canvasRect));
    EXPECT_EQ(CRect(inLeft, CSize(400, 300)), CRect(Left().m_canvasRect));
    EXPECT_EQ(CRulerBar::modeNormal, Top().m_mode);

    // The first refresh is painted here, so any update area after the second one could only come
    // from repainting without a change.
    PumpPending();
    Refresh();
    EXPECT_FALSE(NeedsPaint(Top()));
    EXPECT_FALSE(NeedsPaint(Left()));

    view->ZoomPercent(200);
    // Clears the paint requests made by zooming itself, so that what is pending afterwards comes
    // from the refresh.
    PumpPending();
    Refresh();
    EXPECT_TRUE(NeedsPaint(Top()));
    EXPECT_TRUE(NeedsPaint(Left()));
    EXPECT_DOUBLE_EQ(2.0, Top().m_zoom);
    EXPECT_DOUBLE_EQ(2.0, Left().m_zoom);
}

TEST_F(RulerTest, TheHighlightMarksRubberBandActiveObjectOrSelection)
{
    CDrawObject* first = AddObject(CRect(10, 10, 60, 40));
    CDrawObject* second = AddObject(CRect(100, 120, 180, 200));
    // The expected mark of an active object is its outer rectangle taken in by 2 on each side,
    // while a multiple selection is marked by the union of the objects' update rectangles with
    // their shadows.
    CRect active = first->GetOuterRect();
    active.DeflateRect(2, 2);
    CRect selection = first->AddShadowExtent(first->GetUpdateRect());
    selection |= second->AddShadowExtent(second->GetUpdateRect());

    struct Case
    {
        const char* name;
        ToolMode toolMode;
        bool captured;
        bool withActive;
        bool withSelection;
        COLORREF color;
        CRect highlight;
    };
    // The rows also fix the precedence: a rubber band counts only while the view holds the capture
    // and then wins over the active object, and the active object wins over the selection. Colours
    // are COLORREF values with blue in the high byte, so 0xFFC0C0 is a light blue and 0xC0C0FF a
    // light red.
    const Case cases[] = {
        {"rubber band", ToolMode::AddRectangle, true, true, false, 0xFFC0C0, CRect(30, 40, 130, 90)},
        {"rubber band released", ToolMode::AddRectangle, false, true, false, 0xC0C0FF, active},
        {"active object", ToolMode::Selector, false, true, true, 0xC0C0FF, active},
        {"multi-selection", ToolMode::Selector, false, false, true, 0xFFC0C0, selection},
        {"nothing", ToolMode::Selector, false, false, false, 0xFFC0C0, CRect(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        view->m_toolMode = c.toolMode;
        view->m_dragRect = CRect(30, 40, 130, 90);
        view->m_activeObject = c.withActive ? first : nullptr;
        view->m_multiSelection.RemoveAll();
        if (c.withSelection) {
            view->m_multiSelection.AddTail(first);
            view->m_multiSelection.AddTail(second);
        }
        // The capture is held only for the refresh and released right after it, so the painting
        // and the next row start without it.
        if (c.captured)
            view->SetCapture();
        Refresh();
        if (c.captured)
            ::ReleaseCapture();
        EXPECT_EQ(c.color, Top().m_highlightColor) << c.name;
        EXPECT_EQ(c.highlight, CRect(Top().m_highlight)) << c.name;
        EXPECT_EQ(c.color, Left().m_highlightColor) << c.name;
        EXPECT_EQ(c.highlight, CRect(Left().m_highlight)) << c.name;
        if (c.highlight.IsRectEmpty())
            continue;
        // The bar at the bottom of the ruler, between two ticks.
        MemoryPicture top(ClientSize(Top()).cx, ClientSize(Top()).cy);
        Paint(top, Top());
        // Finds the first place at or after the highlight's start that ends in 5, midway between
        // the ticks at multiples of 10. For a start of 30, (5 - 30) % 10 is -5 in C++; adding 10
        // and taking the remainder again gives 5, so the sample is at 35.
        const int offset = c.highlight.left + ((5 - c.highlight.left) % 10 + 10) % 10;
        EXPECT_EQ(c.color, top.Pixel(Top().m_canvasRect.left + offset, 19)) << c.name;
        MemoryPicture left(ClientSize(Left()).cx, ClientSize(Left()).cy);
        Paint(left, Left());
        const int offsetY = c.highlight.top + ((5 - c.highlight.top) % 10 + 10) % 10;
        EXPECT_EQ(c.color, left.Pixel(19, Left().m_canvasRect.top + offsetY)) << c.name;
    }
    // The view holds plain pointers to the two objects, so they are dropped before the window and
    // the document go.
    view->m_activeObject = nullptr;
    view->m_multiSelection.RemoveAll();
}

TEST_F(RulerTest, BackgroundsFollowTheModeAndTheBackwardScaleLeavesTheStartFree)
{
    struct Case
    {
        int mode;
        COLORREF topOutside, topCanvas, leftOutside, leftCanvas;
    };
    // Mode 3 colours only the top ruler; the left one then looks as it does in mode 0.
    const Case cases[] = {{0, 0xC0C0C0, 0xE0E0E0, 0xC0C0C0, 0xE0E0E0},
                          {2, 0xE0C0C0, 0xFFE0E0, 0xE0C0C0, 0xFFE0E0},
                          {3, 0xE0C0E0, 0xFFE0FF, 0xC0C0C0, 0xE0E0E0}};
    const COLORREF pen = ::GetSysColor(COLOR_WINDOWTEXT);
    for (const Case& c : cases) {
        // The fields are set directly and no refresh follows, as that would replace them with the
        // view's real values. The canvas spans 35 to 135 on the top ruler, so 22 lies before it,
        // 60 inside and 160 beyond.
        Top().m_canvasRect = CRect(35, 0, 135, 80); // 100 x 80 canvas units at zoom 1
        Top().m_mode = c.mode;
        Left().m_canvasRect = CRect(0, 35, 100, 115);
        Left().m_mode = c.mode;
        Top().m_mousePos = CPoint(400, 0); // the marks away from the samples
        Left().m_mousePos = CPoint(0, 400);
        MemoryPicture top(ClientSize(Top()).cx, ClientSize(Top()).cy);
        Paint(top, Top());
        EXPECT_EQ(RGB(255, 255, 255), top.Pixel(60, 0)) << c.mode;
        EXPECT_EQ(RGB(255, 255, 255), top.Pixel(0, 10)) << c.mode;
        EXPECT_EQ(c.topOutside, top.Pixel(22, 8)) << c.mode;
        EXPECT_EQ(c.topCanvas, top.Pixel(60, 10)) << c.mode;
        EXPECT_EQ(c.topOutside, top.Pixel(160, 10)) << c.mode;
        // Backward ticks start from 35: the one at 25 is drawn and the one at 15 is left out,
        // while the left ruler draws both 15 and 5.
        EXPECT_EQ(pen, top.Pixel(25, 18)) << c.mode; // backward tick above 20 pixels
        EXPECT_EQ(c.topOutside, top.Pixel(15, 18)) << c.mode; // none at 20 or less
        MemoryPicture left(ClientSize(Left()).cx, ClientSize(Left()).cy);
        Paint(left, Left());
        EXPECT_EQ(RGB(255, 255, 255), left.Pixel(0, 60)) << c.mode;
        EXPECT_EQ(c.leftOutside, left.Pixel(10, 0)) << c.mode;
        EXPECT_EQ(c.leftOutside, left.Pixel(10, 20)) << c.mode;
        EXPECT_EQ(c.leftCanvas, left.Pixel(10, 62)) << c.mode;
        EXPECT_EQ(c.leftOutside, left.Pixel(10, 150)) << c.mode;
        EXPECT_EQ(pen, left.Pixel(18, 15)) << c.mode; // the vertical ruler goes on down to 1
        EXPECT_EQ(pen, left.Pixel(18, 5)) << c.mode;
    }
}

TEST_F(RulerTest, MouseMarksFollowTheViewAndInvalidateTwoStrips)
{
    Top().m_canvasRect = CRect(40, 0, 140, 100);
    Top().m_zoom = 2.0;
    Left().m_canvasRect = CRect(0, 30, 100, 130);
    Left().m_zoom = 2.0;
    // A canvas coordinate becomes a ruler pixel as start + coordinate * zoom: 40 + 10 * 2 = 60 on
    // the top and 30 + 20 * 2 = 70 on the left.
    Top().SetCursorPosition(10, 20);
    EXPECT_EQ(60, Top().m_mousePos.x);
    EXPECT_EQ(70, Left().m_mousePos.y);
    // Paints the first mark, so that the next update area belongs to the second move alone.
    PumpPending();

    Top().SetCursorPosition(11, 21);
    EXPECT_EQ(62, Top().m_lastMark.x);
    EXPECT_EQ(72, Left().m_lastMark.y);
    // The area must cover the old mark at 60, to erase it, and the new one at 62. It starts one
    // pixel before the old mark, and the right edge of 63 is exclusive.
    EXPECT_EQ(CRect(59, 0, 63, CRulerBar::kThickness), UpdateBox(Top()));
    EXPECT_EQ(CRect(0, 69, CRulerBar::kThickness, 73), UpdateBox(Left()));
    PumpPending();
    MemoryPicture top(ClientSize(Top()).cx, ClientSize(Top()).cy);
    Paint(top, Top());
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT), top.Pixel(62, 5));
}

TEST_F(RulerTest, PackageButtonsSendTheirCommandsOnlyInAPackageEditorDocument)
{
    struct Case
    {
        int editorFrame;
        int editorDocument;
        int x;
        std::vector<UINT> sent;
    };
    // A button works only when both the frame and the document are marked as a package editor;
    // with either one missing, the same press starts a ruler drag.
    const Case cases[] = {
        {1, 1, 5, {ID_PACKAGE_UPDATE_CLOSE}},
        {1, 1, 25, {ID_PACKAGE_CANCEL}},
        {1, 1, 45, {}}, // beyond the buttons: a ruler drag
        {1, 0, 5, {}}, // the document is not (yet) an editor
        {0, 1, 5, {}},
    };
    for (const Case& c : cases) {
        document.commands.clear();
        Top().m_packageEditor = c.editorFrame;
        Top().m_pressedButton = 0;
        document.PackageEditor = c.editorDocument;
        Refresh();
        const bool buttons = !c.sent.empty();
        // SendMessage returns after the ruler has handled the press, so its state can be read at
        // once. The ruler takes the capture in either case, for a button as for a drag.
        Top().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, 10));
        EXPECT_EQ(buttons ? 0 : 1, Top().m_dragging) << c.x << " " << c.editorDocument;
        EXPECT_EQ(Top().m_hWnd, ::GetCapture());
        if (buttons) {
            MemoryPicture picture(ClientSize(Top()).cx, ClientSize(Top()).cy);
            Paint(picture, Top());
            // The first button takes up the first kThickness pixels, so x = 5 presses it and x =
            // 25 the second. Just the pressed one may show the pressed fill.
            const bool ok = c.x < CRulerBar::kThickness;
            EXPECT_EQ(CRulerBar::PackageButtonFill(1, ok), picture.Pixel(2, 2));
            EXPECT_EQ(CRulerBar::PackageButtonFill(2, !ok), picture.Pixel(22, 2));
        }
        // The command depends on the button that was pressed, not on where the mouse is let go, so
        // the release is placed far from it.
        Top().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.x + 200, 60)); // released anywhere
        EXPECT_EQ(c.sent, PackageCommands()) << c.x << " " << c.editorDocument;
        EXPECT_EQ(0, Top().m_dragging);
        EXPECT_EQ(nullptr, ::GetCapture());
    }
    document.PackageEditor = 0;
}

TEST_F(RulerTest, RightClickEditsGuidelinesAndADragOutHandsOverToTheView)
{
    Top().SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(100, 10));
    Left().SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 100));
    // One from each ruler. The recording document stops the command, so no dialog opens and blocks
    // the test.
    EXPECT_EQ(2, std::count(document.commands.begin(), document.commands.end(), UINT(ID_EDIT_GUIDELINES)));

    struct Case
    {
        CControlBar* ruler;
        CPoint inside;
        CPoint outside;
        ToolMode toolMode;
    };
    // The last pixel inside and the first one outside: 20 still belongs to the ruler, 21 hands the
    // drag over. Each ruler is tested across its own thickness, the top one in y and the left one
    // in x.
    const Case cases[] = {{&Top(), CPoint(120, 20), CPoint(120, 21), ToolMode::HorzGuideDrag},
                          {&Left(), CPoint(20, 120), CPoint(21, 120), ToolMode::VertGuideDrag}};
    for (const Case& c : cases) {
        view->m_toolMode = ToolMode::Selector;
        // A drag that ends inside the ruler makes nothing.
        c.ruler->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 10));
        c.ruler->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.inside.x, c.inside.y));
        c.ruler->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.inside.x, c.inside.y));
        EXPECT_EQ(ToolMode::Selector, view->m_toolMode);
        EXPECT_EQ(nullptr, ::GetCapture());

        c.ruler->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
        c.ruler->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.inside.x, c.inside.y));
        EXPECT_EQ(ToolMode::Selector, view->m_toolMode);
        c.ruler->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.outside.x, c.outside.y));
        EXPECT_EQ(c.toolMode, view->m_toolMode);
        EXPECT_EQ(0, view->m_toolSubMode);
        // The ruler must have let go of the capture, or it would keep getting the mouse messages
        // that the view now needs.
        EXPECT_NE(c.ruler->m_hWnd, ::GetCapture());
        // The view took the guideline drag and its capture: end it here.
        view->EndToolCapture();
    }
    EXPECT_EQ(0, Top().m_dragging);
    EXPECT_EQ(0, Left().m_dragging);
    // The top ruler keeps the point where its drag was handed over, and the left ruler's drag
    // after it does not change that.
    EXPECT_EQ(CPoint(120, 21), CPoint(Top().m_dragPoint));
    view->m_toolMode = ToolMode::Selector;
}
