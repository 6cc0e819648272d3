#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "document/CFrameHost.h"
#include "tests/app/MainFrameHooksFixture.h"
#include "tests/document/FakeDragOutTrayHost.h"
#include "tests/view/FakeLibraryPanesHost.h"
#include "view/CPropertiesPaneHost.h"
#include "view/CTimelineHost.h"

using namespace MainFrameTesting;

TEST_F(MainFrameHooksTest, ViewHooksReachTheirPanes)
{
    FakeDragOutTrayHost tray;
    CView* trayView = nullptr;
    tray.OnSetTargetView = [&trayView](CView* view) { trayView = view; };
    FakeLibraryPanesHost libraryPanes;
    CView* libraryView = nullptr;
    libraryPanes.OnSetTargetView = [&libraryView](CView* view) { libraryView = view; };
    CaptureProbeView* pView = OpenView();
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ(pView, m_pFrame->GetActiveCanvasView());
    // Activation: the tray drags from this view and the zoom combo shows its zoom.
    EXPECT_EQ(pView, trayView);
    CXTPControlComboBox* pCombo = FindZoomCombo(Bars());
    ASSERT_NE(nullptr, pCombo);
    CString strZoom;
    strZoom.Format(L"%d%%", static_cast<int>(pView->GetZoomScale() * 100.0 + 0.5));
    EXPECT_EQ(strZoom, pCombo->GetEditText());
    CViewHost::Current().UpdateZoomCombo(2.0);
    EXPECT_EQ(L"200%", pCombo->GetEditText());

    // Hints in pane 0 keep the panes' widths; a status text sets them again.
    CXTPStatusBar& bar = m_pFrame->GetStatusBar();
    auto width = [&bar](int nPane) {
        UINT nID = 0;
        UINT nStyle = 0;
        int cx = 0;
        bar.GetPaneInfo(nPane, nID, nStyle, cx);
        return cx;
    };
    bar.SetPaneInfo(1, 0, 0, 33);
    CViewHost::Current().SetPaneText(0, L"3 objects selected");
    EXPECT_EQ(L"3 objects selected", bar.GetPaneText(0));
    EXPECT_EQ(33, width(1));
    CFrameHost::Current().SetStatusText(kStatusPaneBox, L"RGB (0,128,255)");
    EXPECT_EQ(L"RGB (0,128,255)", bar.GetPaneText(1));
    EXPECT_EQ(140, width(1));

    struct Case
    {
        int nPage;
        int nShown;
    };
    for (const Case& c : {Case{3, 3}, Case{0, 5}, Case{9, 9}}) {
        CPropertiesPaneHost::Current().ShowNoProperties(c.nPage);
        EXPECT_EQ(c.nShown, m_pFrame->GetPropertiesPane().GetCurrentPage()) << c.nPage;
    }

    CLibraryPanesHost::Current().SetTargetView(pView);
    EXPECT_EQ(pView, libraryView);
    // A closing view takes itself out of both library panes.
    {
        PromptRecorder prompts(IDNO);
        m_pTemplate->CloseAllDocuments(FALSE);
        PumpPending();
    }
    EXPECT_EQ(nullptr, libraryView);

    // Gone with the frame, so no view reaches a dead frame.
    m_pApp->m_pMainWnd = m_pOldMainWnd;
    Close();
    ExpectNoFrameReached();
}

TEST_F(MainFrameHooksTest, ViewReachesTheTimelineAndPropertiesThroughTheFrame)
{
    CaptureProbeView* pView = OpenView();
    ASSERT_NE(nullptr, pView);
    CZelkoraDoc* pDoc = pView->GetDocument();
    CPaneTimelie& timeline = m_pFrame->GetTimelinePane();
    // The wheel stays with the canvas while the timeline is not shown.
    EXPECT_FALSE(CTimelineHost::Current().RouteWheel(0, 120, POINT{0, 0}));

    // After the frame-size dialog of a new document (cancelled here) the timeline shows.
    {
        FakeDocumentHost documentHost;
        documentHost.OnEditAnimationSize = [](int&, int&, int&, int&) { return false; };
        pView->OpenAnimationSizeForNewDocument();
    }
    PumpPending();
    EXPECT_FALSE(m_pFrame->IsPaneClosed(CMainFrame::kPaneTimeline));
    ASSERT_NE(nullptr, timeline.GetSafeHwnd());
    m_pFrame->SetTimelineDocument(pView, pDoc, 0);
    EXPECT_EQ(pDoc, timeline.GetDocument());
    CRect rcStrip;
    timeline.GetStrip().GetWindowRect(&rcStrip);
    if (timeline.IsWindowVisible() && !rcStrip.IsRectEmpty()) {
        EXPECT_TRUE(CTimelineHost::Current().RouteWheel(0, 120, rcStrip.CenterPoint()));
        EXPECT_FALSE(CTimelineHost::Current().RouteWheel(0, 120, POINT{rcStrip.right + 5, rcStrip.bottom + 5}));
    } else {
        ADD_FAILURE() << "timeline pane not laid out";
    }

    m_pFrame->SetTimelinePlayMarkers(-1, 7);
    EXPECT_EQ(7, pView->GetTimelineFrame());
    pView->SetTimelineMessage(L"Select Object on Canvas first!");
    EXPECT_EQ(L"Select Object on Canvas first!", timeline.GetStrip().m_message);

    // Selecting: the object's track (with a track and the animation flag), its
    // properties on the view's page and the application's current colour.
    struct Case
    {
        int nTrack;
        int bAnimation;
        bool bTrackSelected;
    };
    CPaneView& properties = m_pFrame->GetPropertiesPane();
    for (const Case& c : {Case{4, 1, true}, Case{0, 1, false}, Case{4, 0, false}}) {
        timeline.GetStrip().m_currentObject = 0;
        pDoc->TimelineShown = c.bAnimation;
        CDrawObject* pObject = pDoc->InsertNewObject();
        pObject->ObjectId = c.nTrack;
        if (c.nTrack != 0)
            pDoc->Animation.EnsureTrack(c.nTrack, L"Box", 0);
        pObject->FillColor = RGB(10, 20, 30 + c.nTrack + c.bAnimation);
        pView->m_toolSubMode = 3;
        pView->SetSelection(pObject);
        EXPECT_EQ(c.bTrackSelected ? c.nTrack : 0, timeline.GetStrip().GetCurrentObject()) << c.nTrack << c.bAnimation;
        EXPECT_EQ(pObject, properties.GetShownObject());
        EXPECT_EQ(3, properties.GetCurrentPage());
        EXPECT_EQ(pObject->FillColor, m_pApp->m_currentColor);
    }
    pView->m_toolSubMode = 0;
    pView->SetSelection(nullptr);
    EXPECT_EQ(nullptr, properties.GetShownObject());
    EXPECT_EQ(5, properties.GetCurrentPage());

    m_pApp->m_pMainWnd = m_pOldMainWnd;
    Close();
    ExpectNoFrameReached();
}

TEST_F(MainFrameHooksTest, DocumentReachesItsCanvasViewsThroughTheFrame)
{
    CaptureProbeView* pFirst = OpenView();
    ASSERT_NE(nullptr, pFirst);
    CaptureProbeView* pView = OpenView();
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ(pView, m_pFrame->GetActiveCanvasView());
    CZelkoraDoc* pDoc = pView->GetDocument();

    // Emptying a document that the active view does not show makes that view
    // announce itself to the panes again; emptying its own does not.
    FakeLibraryPanesHost libraryPanes;
    CView* libraryView = nullptr;
    libraryPanes.OnSetTargetView = [&libraryView](CView* view) { libraryView = view; };
    pDoc->DeleteContents();
    EXPECT_EQ(nullptr, libraryView);
    pFirst->GetDocument()->DeleteContents();
    EXPECT_EQ(pView, libraryView);

    // A package change shows again, in the active view, what no track hides.
    CDrawObject* pMember = pDoc->InsertNewObject();
    pMember->MakeRectangle(CRect(10, 10, 50, 50));
    CDrawObject* pHidden = pDoc->InsertNewObject();
    pHidden->MakeRectangle(CRect(60, 10, 90, 40));
    pHidden->Hidden = 1;
    CDrawObject* pPackage = pDoc->CreatePackage(pMember, CDrawObjectList());
    ASSERT_NE(nullptr, pPackage);
    EXPECT_EQ(0, pHidden->Hidden);

    // A selection made in one window of the document reaches its other window.
    m_pFrame->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
    PumpPending();
    auto* pSecond = dynamic_cast<CaptureProbeView*>(m_pFrame->GetActiveCanvasView());
    ASSERT_NE(nullptr, pSecond);
    ASSERT_NE(pView, pSecond);
    ASSERT_EQ(pDoc, pSecond->GetDocument());
    CDrawObjectList selection;
    selection.AddTail(pPackage);
    selection.AddTail(pHidden);
    pDoc->SyncOtherViewsSelection(pSecond, pHidden, selection);
    EXPECT_EQ(pHidden, pView->m_activeObject);
    EXPECT_EQ(2, pView->m_multiSelection.GetCount());
    EXPECT_EQ(nullptr, pSecond->m_activeObject);
    EXPECT_TRUE(pSecond->m_multiSelection.IsEmpty());

    // Objects pasted into a captured picture go to the view, which pastes
    // them and trims the canvas to them.
    CZelkoraApp::RegisterClipboardFormats();
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_NE(nullptr, hData);
    ::SetClipboardData(CZelkoraApp::m_nClipFormatObjects, hData);
    ::CloseClipboard();
    pDoc->EditingMode = 0;
    pDoc->PasteCapture(pSecond);
    EXPECT_EQ(1, pDoc->EditingMode);
    EXPECT_EQ((std::vector<UINT>{ID_EDIT_PASTE, ID_OBJECT_TRIM_CANVAS}), pSecond->m_commands);
    EXPECT_TRUE(pView->m_commands.empty());

    m_pApp->m_pMainWnd = m_pOldMainWnd;
    Close();
    ExpectNoFrameReached();
}

TEST_F(MainFrameHooksTest, ColorPickGivesTheColourToTheViewsWheel)
{
    CaptureProbeView* pView = OpenView();
    ASSERT_NE(nullptr, pView);
    pView->m_colorWheel = new CColorWheelDlg(pView); // the view deletes it
    const COLORREF clrPicked = RGB(12, 34, 56);
    RunWithModalStep([&] { m_pFrame->SendMessage(WM_COMMAND, ID_EDIT_COLOR_PICK); },
                     [&] {
                         HWND hPicker = ::GetCapture() != nullptr ? ::GetCapture() : ::GetActiveWindow();
                         auto* pPicker = dynamic_cast<CColorPickDlg*>(CWnd::FromHandlePermanent(hPicker));
                         if (pPicker == nullptr) {
                             // Ends the picker with Cancel; the checks below then fail.
                             ::SendMessageW(hPicker, WM_RBUTTONDOWN, MK_RBUTTON, 0);
                             return;
                         }
                         pPicker->m_clrNew = clrPicked;
                         pPicker->EndDialog(IDOK);
                     });
    EXPECT_EQ(clrPicked, pView->m_colorWheel->m_wheel.m_clrColor);
    EXPECT_EQ(clrPicked, m_pApp->m_nSwatchColor);
    EXPECT_EQ(L"RGB (12,34,56)", m_pFrame->GetStatusBar().GetPaneText(1));
}

TEST_F(MainFrameHooksTest, SwatchPickerCancelledKeepsTheSwatchColour)
{
    m_pApp->m_nSwatchColor = RGB(7, 8, 9);
    bool picked = true;
    RunWithModalStep([&] { picked = m_pApp->PickColorForSwatch(RGB(1, 2, 3)); },
                     [&] {
                         HWND hPicker = ::GetCapture() != nullptr ? ::GetCapture() : ::GetActiveWindow();
                         // A right click cancels the picker.
                         ::SendMessageW(hPicker, WM_RBUTTONDOWN, MK_RBUTTON, 0);
                     });
    EXPECT_FALSE(picked);
    EXPECT_EQ(RGB(7, 8, 9), m_pApp->m_nSwatchColor);
}

TEST_F(MainFrameHooksTest, CaptureHotKeysReachTheActiveView)
{
    CaptureProbeView* pView = OpenView();
    ASSERT_NE(nullptr, pView);
    const HWND hFrame = m_pFrame->m_hWnd;
    struct Case
    {
        UINT nHotKey;
        bool bMinimised;
        UINT_PTR nTimer; // 0: none
    };
    const Case cases[] = {{1005, true, 1}, {1006, true, 2}, {1008, true, 3}, {1007, false, 0}};
    for (const Case& c : cases) {
        m_pFrame->SendMessage(WM_HOTKEY, c.nHotKey);
        EXPECT_EQ(c.bMinimised, ::IsIconic(hFrame) != FALSE) << c.nHotKey;
        for (UINT_PTR nTimer = 1; nTimer <= 3; nTimer++)
            EXPECT_EQ(nTimer == c.nTimer, ::KillTimer(pView->m_hWnd, nTimer) != FALSE) << c.nHotKey << " " << nTimer;
        ::ShowWindow(hFrame, SW_RESTORE);
    }
    EXPECT_EQ(std::vector<UINT>{ID_CAPTURE_WHOLE_SCREEN}, pView->m_commands);
    // 1009 brings the minimised program back.
    ::ShowWindow(hFrame, SW_MINIMIZE);
    m_pFrame->SendMessage(WM_HOTKEY, 1009);
    EXPECT_FALSE(::IsIconic(hFrame));
}

TEST_F(MainFrameHooksTest, CaptureHotKeyWithoutAViewMakesADocumentFirst)
{
    ASSERT_EQ(0, DocumentCount());
    // No pumping here: timer 13 must still be pending when it is checked.
    m_pFrame->SendMessage(WM_HOTKEY, 1005);
    EXPECT_EQ(1, DocumentCount());
    EXPECT_EQ(1005, m_pFrame->GetPendingHotKey());
    EXPECT_TRUE(::KillTimer(m_pFrame->m_hWnd, CMainFrame::kTimerHotKey));
    CZelkoraView* pView = m_pFrame->GetActiveCanvasView();
    ASSERT_NE(nullptr, pView);
    // Timer 13 hands the key to the new view.
    m_pFrame->SendMessage(WM_TIMER, CMainFrame::kTimerHotKey);
    EXPECT_TRUE(::IsIconic(m_pFrame->m_hWnd));
    EXPECT_TRUE(::KillTimer(pView->m_hWnd, 1));
    ::ShowWindow(m_pFrame->m_hWnd, SW_RESTORE);
}
