// The program as it starts (the application's InitInstance with its main
// frame and first document, in this process): the document and its views
// reach the frame through the program's host, and what the document tells
// its views reaches every view of it, in every window.
#include <gtest/gtest.h>
#include <windows.h>

#include <clocale>
#include <memory>
#include <string>

#include "app/CAppHost.h"
#include "app/CMainFrame.h"
#include "app/CZelkoraApp.h"
#include "document/CDocumentHost.h"
#include "document/CFrameHost.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "resources/Resource.h"
#include "tests/app/MainFrameTestSupport.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/document/FakeDocumentHost.h"
#include "tests/support/MessagePump.h"
#include "view/CPropertiesPaneHost.h"
#include "view/CTimelineHost.h"
#include "view/CViewHost.h"
#include "view/CZelkoraView.h"

namespace {

class StartedProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(nullptr, AfxGetApp());
        // Start-up takes the user's locale; the other tests keep theirs.
        m_locale = setlocale(LC_ALL, nullptr);
        MainFrameTesting::CleanSettings();
        m_app = std::make_unique<CZelkoraApp>();
        ASSERT_TRUE(m_app->InitInstance());
        // A slow start-up would meet the fresh document's frame-size question
        // before the test can answer it: the question is not asked here.
        if (auto* frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd))
            if (CZelkoraView* view = frame->GetActiveCanvasView())
                ::KillTimer(view->m_hWnd, CZelkoraView::timerAskFrameSize);
        PumpPending();
    }

    void TearDown() override
    {
        Shutdown();
        m_app.reset();
        MainFrameTesting::CleanSettings();
        setlocale(LC_ALL, m_locale.c_str());
    }

    // Closes the documents and the main window and ends the application, as
    // File > Exit does.
    void Shutdown()
    {
        if (m_app == nullptr || m_ended)
            return;
        m_ended = true;
        {
            PromptRecorder prompts(IDNO);
            m_app->CloseAllDocuments(FALSE);
        }
        if (m_app->m_pMainWnd != nullptr && ::IsWindow(m_app->m_pMainWnd->m_hWnd))
            m_app->m_pMainWnd->DestroyWindow();
        m_app->m_pMainWnd = nullptr;
        PumpPending();
        m_app->ExitInstance();
    }

    std::unique_ptr<CZelkoraApp> m_app;
    bool m_ended = false;
    std::string m_locale;
};

} // namespace

TEST_F(StartedProgram, TheDocumentAndItsViewsReachTheFrameAndEachOther)
{
    auto* frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
    ASSERT_NE(nullptr, frame);
    CAppHost& host = CAppHost::Instance();
    EXPECT_EQ(static_cast<CDocumentHost*>(&host), &CDocumentHost::Current());
    EXPECT_EQ(static_cast<CFrameHost*>(&host), &CFrameHost::Current());
    EXPECT_EQ(static_cast<CTimelineHost*>(&host), &CTimelineHost::Current());
    EXPECT_EQ(static_cast<CPropertiesPaneHost*>(&host), &CPropertiesPaneHost::Current());
    EXPECT_EQ(static_cast<CViewHost*>(&host), &CViewHost::Current());
    EXPECT_TRUE(CViewHost::Current().HasMainFrame());
    CZelkoraView* first = frame->GetActiveCanvasView();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, CViewHost::Current().GetActiveCanvasView());
    CZelkoraDoc* doc = first->GetDocument();
    ASSERT_NE(nullptr, doc);
    {
        // The frame-size question of the fresh document is answered with Cancel;
        // everything else goes on to the program's host.
        FakeDocumentHost answers;
        answers.OnEditAnimationSize = [](int&, int&, int&, int&) { return false; };

        // A package change shows again what the animation hid and no track hides.
        CDrawObject* member = doc->InsertNewObject();
        member->MakeRectangle(CRect(10, 10, 50, 50));
        CDrawObject* hidden = doc->InsertNewObject();
        hidden->MakeRectangle(CRect(60, 10, 90, 40));
        hidden->Hidden = 1;
        ASSERT_NE(nullptr, doc->CreatePackage(member, CDrawObjectList()));
        EXPECT_EQ(0, hidden->Hidden);

        // Window > New Window: a second view of the same document.
        frame->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
        PumpPending();
        CZelkoraView* second = frame->GetActiveCanvasView();
        ASSERT_NE(nullptr, second);
        ASSERT_NE(first, second);
        ASSERT_EQ(doc, second->GetDocument());

        // A click that selects an object in the second window selects it in the first.
        first->SetSelection(nullptr);
        ASSERT_EQ(nullptr, first->m_activeObject);
        const CPoint point = second->LogicalToDevicePoint(CPoint(75, 25));
        second->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        second->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        PumpUntil([&] { return second->m_activeObject == hidden; });
        ASSERT_EQ(hidden, second->m_activeObject);
        EXPECT_EQ(hidden, first->m_activeObject);
    }

    // After shutdown the hosts answer as without a main frame.
    Shutdown();
    EXPECT_EQ(&CDocumentHost::None(), &CDocumentHost::Current());
    EXPECT_EQ(&CFrameHost::None(), &CFrameHost::Current());
    EXPECT_EQ(&CTimelineHost::None(), &CTimelineHost::Current());
    EXPECT_EQ(&CPropertiesPaneHost::None(), &CPropertiesPaneHost::Current());
    EXPECT_EQ(&CViewHost::None(), &CViewHost::Current());
    EXPECT_FALSE(CViewHost::Current().HasMainFrame());
}

// ---- package editor and the saved-files history
TEST_F(StartedProgram, EditInsideOpensOneEditorWhoseUpdateAndCloseMovesThePackage)
{
    auto* frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
    ASSERT_NE(nullptr, frame);
    CZelkoraView* parentView = frame->GetActiveCanvasView();
    ASSERT_NE(nullptr, parentView);
    CZelkoraDoc* parent = parentView->GetDocument();
    FakeDocumentHost answers;
    answers.OnEditAnimationSize = [](int&, int&, int&, int&) { return false; };

    CDrawObject* member = parent->InsertNewObject();
    member->MakeRectangle(CRect(10, 10, 50, 50));
    CDrawObject* package = parent->CreatePackage(member, CDrawObjectList());
    ASSERT_NE(nullptr, package);
    const CRect before = package->GetOuterRect();
    parentView->SetSelection(package);
    parentView->SendMessage(WM_COMMAND, ID_OBJECT_EDIT_INSIDE);
    PumpPending();
    CZelkoraView* editorView = frame->GetActiveCanvasView();
    ASSERT_NE(nullptr, editorView);
    ASSERT_NE(parentView, editorView);
    CZelkoraDoc* editor = editorView->GetDocument();
    EXPECT_EQ(1, editor->PackageEditor);
    EXPECT_EQ(package, editor->PackageObject);
    EXPECT_EQ(L"Group", editor->GetTitle());
    ASSERT_EQ(1, editor->Objects.GetCount());

    // Edit Inside again brings that editor forward and opens no second one.
    frame->MDIActivate(parentView->GetParentFrame());
    PumpPending();
    parentView->SendMessage(WM_COMMAND, ID_OBJECT_EDIT_INSIDE);
    PumpPending();
    EXPECT_EQ(editorView, frame->GetActiveCanvasView());
    POSITION templates = m_app->GetFirstDocTemplatePosition();
    CDocTemplate* docTemplate = m_app->GetNextDocTemplate(templates);
    int documents = 0;
    for (POSITION pos = docTemplate->GetFirstDocPosition(); pos != nullptr; docTemplate->GetNextDoc(pos))
        ++documents;
    EXPECT_EQ(2, documents);

    // The member moved 10 pixels right moves the unscaled package as far.
    CDrawObject* inside = editor->Objects.GetHead();
    const CRect outer = inside->GetOuterRect();
    inside->MoveTo(outer.left + 10, outer.top);
    editorView->SendMessage(WM_COMMAND, ID_PACKAGE_UPDATE_CLOSE);
    PumpPending();
    EXPECT_EQ(parentView, frame->GetActiveCanvasView());
    EXPECT_EQ(CRect(before.left + 10, before.top, before.right + 10, before.bottom), package->GetOuterRect());

    // A file the document remembers heads the application's saved-files history.
    EXPECT_EQ(L"", parent->RememberSavedFile(L"C:\\exported.png"));
    ASSERT_GE(m_app->m_savedHistory.GetSize(), 1);
    EXPECT_EQ(L"C:\\exported.png", m_app->m_savedHistory[0]);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(CZelkoraApp::GetSavedHistoryPath()));
    ::DeleteFileW(CZelkoraApp::GetSavedHistoryPath());
}
