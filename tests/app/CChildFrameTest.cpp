/*
 * Drives real MDI child windows and checks how they open, maximize, remember that choice, lay out
 * their rulers and react to being activated, changed or closed. One application, main window and
 * document template serve the whole suite, while the tests open their documents through Open and
 * reach view and frame from the document. The Maximize value in the user's registry is shared
 * state, so it is cleared before and after each test. Messages are pumped after windows open,
 * switch or close, so that queued work is done before the checks.
 */
#include <gtest/gtest.h>

#include "app/CChildFrame.h"
#include "app/CZelkoraApp.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CMultiDocTemplate.h"
#include "resources/Resource.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/support/FakeUserPrompt.h"
#include "toolkit/docking/DAVTabClientMessages.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CZelkoraView.h"

namespace {

// Must be the key where CZelkoraApp keeps its Window section. ClearSetting deletes the value here
// while Setting reads it through the application, so with two different keys a value would leak
// from one test into the next.
const wchar_t kWindowKey[] = L"Software\\Halvoren\\Quorvix\\Window";

// An MDI main window with the program's document template; each test opens
// its documents and closes them again.
class ChildFrameTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_app = new CWinApp(L"Pantello");
        s_frame = new CMDIFrameWnd;
        ASSERT_TRUE(s_frame->Create(nullptr, L"Pantello", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)));
        s_app->m_pMainWnd = s_frame;
        s_template = new CMultiDocTemplate(IDR_DOCUMENT_FRAME, RUNTIME_CLASS(CZelkoraDoc), RUNTIME_CLASS(CChildFrame),
                                           RUNTIME_CLASS(CZelkoraView));
        s_frame->SetForegroundWindow();
        PumpPending();
    }
    static void TearDownTestSuite()
    {
        // The window goes first and its pending messages are handled while the template and the
        // application still exist.
        s_frame->DestroyWindow();
        PumpPending();
        delete s_template;
        s_app->m_pMainWnd = nullptr;
        delete s_app;
    }
    void SetUp() override { ClearSetting(); }
    void TearDown() override
    {
        // Should a changed document raise the save question while closing, it is answered with No,
        // so no test can hang here.
        PromptRecorder prompts(IDNO);
        s_template->CloseAllDocuments(FALSE); // FALSE: the frames go too
        PumpPending();
        ClearSetting();
    }

    static void ClearSetting() { ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kWindowKey, L"Maximize"); }
    // The default of -1 tells a missing value from a stored 0 or 1, which lets a test prove that
    // nothing was written.
    static int Setting() { return CZelkoraApp::GetSettingInt(L"Window", L"Maximize", -1); }

    static CZelkoraDoc* Open()
    {
        auto* document = static_cast<CZelkoraDoc*>(s_template->OpenDocumentFile(nullptr));
        PumpPending();
        return document;
    }
    static CZelkoraView* ViewOf(CDocument* document)
    {
        POSITION pos = document->GetFirstViewPosition();
        return static_cast<CZelkoraView*>(document->GetNextView(pos));
    }
    // The cast holds for documents opened by the template, which is set up with CChildFrame as its
    // frame class. The document needs at least one view.
    static CChildFrame* FrameOf(CDocument* document)
    {
        return static_cast<CChildFrame*>(ViewOf(document)->GetParentFrame());
    }
    static bool Maximized(CDocument* document) { return ::IsZoomed(FrameOf(document)->m_hWnd) != FALSE; }

    static CWinApp* s_app;
    static CMDIFrameWnd* s_frame;
    static CMultiDocTemplate* s_template;
};

CWinApp* ChildFrameTest::s_app = nullptr;
CMDIFrameWnd* ChildFrameTest::s_frame = nullptr;
CMultiDocTemplate* ChildFrameTest::s_template = nullptr;

} // namespace

TEST_F(ChildFrameTest, TheOnlyDocumentWindowFollowsTheSetting)
{
    struct Case
    {
        int stored; // -1: no value
        bool maximized;
    };
    // Only a missing value or exactly 1 maximizes the window; 7 counts as not maximized, so the
    // value is not read as a plain true or false.
    const Case cases[] = {{-1, true}, {1, true}, {0, false}, {7, false}};
    for (const Case& c : cases) {
        if (c.stored >= 0)
            CZelkoraApp::WriteSettingInt(L"Window", L"Maximize", c.stored);
        CZelkoraDoc* document = Open();
        ASSERT_NE(nullptr, document);
        EXPECT_EQ(c.maximized, Maximized(document)) << c.stored;
        // Closes the document and clears the value, so the next case again opens the only window.
        // The framework runs TearDown once more after the last case.
        TearDown();
    }
}

TEST_F(ChildFrameTest, ASecondWindowIsPlacedByTheLibraryAndUserChoicesAreStored)
{
    // Without a stored 0 the first window would open maximized, as a missing value does.
    CZelkoraApp::WriteSettingInt(L"Window", L"Maximize", 0);
    CZelkoraDoc* first = Open();
    CZelkoraDoc* second = Open();
    ASSERT_NE(nullptr, second);
    EXPECT_FALSE(Maximized(first));
    EXPECT_FALSE(Maximized(second));
    EXPECT_EQ(0, Setting());

    CChildFrame* frame = FrameOf(second);
    frame->MDIMaximize();
    EXPECT_EQ(1, Setting());
    frame->MDIRestore();
    EXPECT_EQ(0, Setting());
    // 5 is a value the window itself is not seen to write, so it shows that minimizing stores
    // nothing, neither 0 nor 1.
    CZelkoraApp::WriteSettingInt(L"Window", L"Maximize", 5);
    frame->ShowWindow(SW_MINIMIZE);
    EXPECT_EQ(5, Setting());
}

TEST_F(ChildFrameTest, ClosingTheWindowKeepsTheSetting)
{
    for (const int stored : {1, 0}) {
        CZelkoraApp::WriteSettingInt(L"Window", L"Maximize", stored);
        CZelkoraDoc* document = Open();
        ASSERT_NE(nullptr, document);
        EXPECT_EQ(stored == 1, Maximized(document));
        document->OnCloseDocument();
        PumpPending();
        // The stored value must outlive the close: a maximized window that goes away must not be
        // recorded as restored, nor the other way round.
        EXPECT_EQ(stored, Setting());
        // So the next project opens as the last one was left.
        document = Open();
        ASSERT_NE(nullptr, document);
        EXPECT_EQ(stored == 1, Maximized(document)) << stored;
        TearDown();
    }
}

TEST_F(ChildFrameTest, TheWindowHoldsTwoRulersAndTheView)
{
    CZelkoraDoc* document = Open();
    CChildFrame* frame = FrameOf(document);
    frame->RecalcLayout();
    CWnd* top = frame->GetDlgItem(ID_VIEW_RULER_HORZ);
    CWnd* left = frame->GetDlgItem(ID_VIEW_RULER_VERT);
    ASSERT_EQ(&frame->m_wndRulerH, top);
    ASSERT_EQ(&frame->m_wndRulerV, left);
    EXPECT_EQ(&frame->m_wndRulerV, frame->m_wndRulerH.m_companion);
    EXPECT_EQ(CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_HIDE_INPLACE, frame->m_wndRulerH.GetBarStyle());
    EXPECT_EQ(CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT | CBRS_HIDE_INPLACE, frame->m_wndRulerV.GetBarStyle());
    CRect rect;
    top->GetWindowRect(&rect);
    EXPECT_EQ(CRulerBar::kThickness, rect.Height());
    left->GetWindowRect(&rect);
    EXPECT_EQ(CRulerBar::kThickness, rect.Width());
    EXPECT_EQ(0, frame->m_wndRulerH.m_packageEditor);
    EXPECT_EQ(static_cast<UINT>(IDR_DOCUMENT_FRAME), frame->m_nIDHelp);
    CZelkoraView* view = ViewOf(document);
    EXPECT_FLOAT_EQ(0.02f, view->m_minZoom);
    EXPECT_FLOAT_EQ(22.0f, view->m_maxZoom);
    EXPECT_EQ(document->GetCanvasSize(), view->m_origTotalLog);
}

TEST_F(ChildFrameTest, LoadingTheFrameWritesNoSetting)
{
    // Loaded directly with the package editor's id while no package is set in CZelkoraApp. The
    // frame still becomes a document frame, and it opens maximized without storing that as a
    // user's choice.
    auto* frame = new CChildFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_PACKAGE_EDITOR_FRAME, WS_CHILD | WS_OVERLAPPEDWINDOW, s_frame, nullptr));
    EXPECT_TRUE(::IsZoomed(frame->m_hWnd));
    EXPECT_EQ(-1, Setting());
    EXPECT_EQ(static_cast<UINT>(IDR_DOCUMENT_FRAME), frame->m_nIDHelp); // the given id is not used
    EXPECT_EQ(0, frame->m_wndRulerH.m_packageEditor);
    frame->DestroyWindow();
    PumpPending();
}

TEST_F(ChildFrameTest, APackageEditorWindowUsesItsOwnResourceAndRulerMode)
{
    CDrawObject package;
    CZelkoraDoc parent;
    parent.m_bAutoDelete = FALSE; // on the stack: losing its view must not delete it
    // Declared after the document, so it is destroyed first, while the document it was added to
    // still exists.
    CZelkoraView source;
    parent.AddView(&source);
    // These two pointers, not the id passed to LoadFrame, make the frame a package editor.
    CZelkoraApp::m_pPackageSourceView = &source;
    CZelkoraApp::m_pPackageObject = &package;
    auto* frame = new CChildFrame;
    const BOOL loaded = frame->LoadFrame(IDR_DOCUMENT_FRAME, WS_CHILD | WS_OVERLAPPEDWINDOW, s_frame, nullptr);
    // Cleared before the assertion, which leaves the test on failure. Otherwise later frames would
    // find pointers to objects of this stack frame.
    CZelkoraApp::m_pPackageSourceView = nullptr;
    CZelkoraApp::m_pPackageObject = nullptr;
    ASSERT_TRUE(loaded);
    EXPECT_EQ(static_cast<UINT>(IDR_PACKAGE_EDITOR_FRAME), frame->m_nIDHelp);
    EXPECT_EQ(1, frame->m_wndRulerH.m_packageEditor);
    frame->DestroyWindow();
    PumpPending();
}

TEST_F(ChildFrameTest, SwitchingWindowsMovesTheTimelineAndTheZoomCombo)
{
    ViewHostRecorder host;
    CZelkoraDoc* first = Open();
    CZelkoraDoc* second = Open();
    CZelkoraView* firstView = ViewOf(first);
    CZelkoraView* secondView = ViewOf(second);
    firstView->ZoomPercent(50);
    firstView->m_currentFrame = 12;
    secondView->ZoomPercent(200);
    secondView->m_currentFrame = 3;

    struct Step
    {
        CZelkoraDoc* document;
        CZelkoraView* view;
        double zoom;
        int frame;
    };
    // The second document was opened last, so starting with the first makes each step a real
    // switch. Zoom is given in percent but reported as a factor: 50 becomes 0.5 and 200 becomes
    // 2.0.
    const Step steps[] = {{first, firstView, 0.5, 12}, {second, secondView, 2.0, 3}, {first, firstView, 0.5, 12}};
    for (const Step& s : steps) {
        // Emptied for each step so that back() can only be a notice from this switch. Just the
        // last notice is compared, since one switch may send several.
        host.timeline.clear();
        host.zooms.clear();
        s_frame->MDIActivate(FrameOf(s.document));
        PumpPending();
        ASSERT_FALSE(host.timeline.empty());
        EXPECT_EQ(s.view, host.timeline.back().view);
        EXPECT_EQ(s.document, host.timeline.back().document);
        EXPECT_EQ(s.frame, host.timeline.back().frame);
        ASSERT_FALSE(host.zooms.empty());
        EXPECT_DOUBLE_EQ(s.zoom, host.zooms.back());
        EXPECT_EQ(s.view, host.current);
    }
}

TEST_F(ChildFrameTest, TheWindowAndItsTabMarkUnsavedChanges)
{
    CZelkoraDoc* document = Open();
    ASSERT_NE(nullptr, document);
    CChildFrame* frame = FrameOf(document);
    auto text = [&] {
        CString shown;
        frame->GetWindowText(shown);
        return shown;
    };
    auto tab = [&] {
        // The answer is a pointer to text packed in the message result; it is copied into a
        // CString at once, so later title changes cannot alter what was read.
        const auto* caption = reinterpret_cast<LPCTSTR>(frame->SendMessage(DAV_WM_GETTABCAPTION));
        return CString(caption != nullptr ? caption : L"");
    };
    const CString title = document->GetTitle();
    ASSERT_FALSE(title.IsEmpty());
    EXPECT_EQ(title, text());
    EXPECT_EQ(title, tab());
    document->SaveUndoState(kUndoObjects);
    EXPECT_EQ(title + L"*", text());
    EXPECT_EQ(title + L"*", tab());
    document->SetModifiedFlag(FALSE);
    EXPECT_EQ(title, text());
    EXPECT_EQ(title, tab());
}

TEST_F(ChildFrameTest, ClosingAChangedWindowAsksAndCancelKeepsIt)
{
    CZelkoraDoc* document = Open();
    ASSERT_NE(nullptr, document);
    CDrawObject* shape = document->InsertNewObject();
    shape->MakeRectangle(CRect(10, 10, 60, 40));
    document->SaveUndoState(kUndoObjects);
    // The handle is kept instead of the frame pointer, because after No the frame is gone and only
    // IsWindow can still be asked about it.
    const HWND window = FrameOf(document)->m_hWnd;
    // Cancel has to come first: it leaves the window open and the document changed, so the second
    // round can ask again.
    for (const int answer : {IDCANCEL, IDNO}) {
        ScopedUserPrompt prompts(answer);
        ::SendMessageW(window, WM_CLOSE, 0, 0);
        PumpPending();
        ASSERT_EQ(1u, prompts.prompt.texts.size()) << answer;
        EXPECT_EQ(0, prompts.prompt.texts[0].Find(L"Save changes to "));
        EXPECT_EQ(answer == IDCANCEL, ::IsWindow(window) != FALSE) << answer;
    }
}
