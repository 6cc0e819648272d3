#pragma once
// The main frame as the program's main window with the document template of
// a canvas view that records the commands it gets.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZelkoraApp.h"
#include "controls/CColorPickDlg.h"
#include "controls/CColorWheelDlg.h"
#include "document/CDocumentHost.h"
#include "document/CFrameHost.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CMultiDocTemplate.h"
#include "resources/Resource.h"
#include "tests/app/MainFrameTestSupport.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/document/FakeDocumentHost.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ModalStep.h"
#include "view/CPropertiesPaneHost.h"
#include "view/CTimelineHost.h"
#include "view/CViewHost.h"
#include "view/CZelkoraView.h"

namespace MainFrameTesting {

// A canvas view that records the capture command the whole-screen hot key
// sends it, and the Paste and Trim Canvas commands, which it enables (the
// canvas view keeps them disabled until their handlers land).
class CaptureProbeView : public CZelkoraView
{
    DECLARE_DYNCREATE(CaptureProbeView)
public:
    std::vector<UINT> m_commands;

protected:
    void OnCaptureWholeScreen() { m_commands.push_back(ID_CAPTURE_WHOLE_SCREEN); }
    void OnPaste() { m_commands.push_back(ID_EDIT_PASTE); }
    void OnTrimCanvas() { m_commands.push_back(ID_OBJECT_TRIM_CANVAS); }
    void OnUpdateEnabled(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
    DECLARE_MESSAGE_MAP()
};

// The main frame as the program's main window, with the document template
// of the canvas view (made of CaptureProbeView).
class MainFrameHooksTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        m_pApp = GetZelkoraApp();
        ASSERT_NE(nullptr, m_pApp);
        ASSERT_NE(nullptr, Open());
        m_pOldDocManager = m_pApp->m_pDocManager;
        m_pApp->m_pDocManager = nullptr;
        m_pTemplate = new CMultiDocTemplate(IDR_DOCUMENT_FRAME, RUNTIME_CLASS(CZelkoraDoc), RUNTIME_CLASS(CChildFrame),
                                            RUNTIME_CLASS(CaptureProbeView));
        m_pApp->AddDocTemplate(m_pTemplate);
        m_pOldMainWnd = m_pApp->m_pMainWnd;
        m_pApp->m_pMainWnd = m_pFrame;
    }

    void TearDown() override
    {
        if (m_pApp != nullptr && m_pTemplate != nullptr) {
            PromptRecorder prompts(IDNO);
            m_pTemplate->CloseAllDocuments(FALSE);
            PumpPending();
            m_pApp->m_pMainWnd = m_pOldMainWnd;
            delete m_pApp->m_pDocManager;
            m_pApp->m_pDocManager = m_pOldDocManager;
        }
        MainFrameTest::TearDown();
    }

    CaptureProbeView* OpenView()
    {
        CDocument* pDocument = m_pTemplate->OpenDocumentFile(nullptr);
        PumpPending();
        if (pDocument == nullptr)
            return nullptr;
        POSITION pos = pDocument->GetFirstViewPosition();
        return dynamic_cast<CaptureProbeView*>(pDocument->GetNextView(pos));
    }

    // Gone with the frame: the hosts answer as without a main frame, so that
    // no view or document reaches a dead frame.
    static void ExpectNoFrameReached()
    {
        EXPECT_EQ(&CViewHost::None(), &CViewHost::Current());
        EXPECT_EQ(&CDocumentHost::None(), &CDocumentHost::Current());
        EXPECT_EQ(&CFrameHost::None(), &CFrameHost::Current());
        EXPECT_EQ(&CTimelineHost::None(), &CTimelineHost::Current());
        EXPECT_EQ(&CPropertiesPaneHost::None(), &CPropertiesPaneHost::Current());
        CViewHost& host = CViewHost::Current();
        EXPECT_FALSE(host.HasMainFrame());
        EXPECT_EQ(nullptr, host.GetActiveCanvasView());
        EXPECT_EQ(nullptr, host.GetCommandBars());
        EXPECT_FALSE(CTimelineHost::Current().RouteWheel(0, 120, POINT{0, 0}));
        int nFrame = -5;
        EXPECT_FALSE(CTimelineHost::Current().GetTimelineFrame(nFrame));
        EXPECT_EQ(-5, nFrame);
    }

    int DocumentCount() const
    {
        int nCount = 0;
        for (POSITION pos = m_pTemplate->GetFirstDocPosition(); pos != nullptr; m_pTemplate->GetNextDoc(pos))
            nCount++;
        return nCount;
    }

    CZelkoraApp* m_pApp = nullptr;
    CMultiDocTemplate* m_pTemplate = nullptr;
    CDocManager* m_pOldDocManager = nullptr;
    CWnd* m_pOldMainWnd = nullptr;
};

} // namespace MainFrameTesting
