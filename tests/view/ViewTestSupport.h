#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CWinApp.h"
#include "tests/document/FakeFrameHost.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/view/FakeViewHost.h"
#include "tests/view/ToolModePrinter.h"
#include "view/CZelkoraView.h"

// Stands in for the main frame and the application: records what the view
// tells them. The host it replaced is installed again at the end.
class ViewHostRecorder : public FakeViewHost
{
public:
    struct Timeline
    {
        CView* view;
        CDocument* document;
        int frame;
    };

    ViewHostRecorder()
    {
        OnHasMainFrame = [] { return true; };
        frame.OnSetStatusText = [this](int pane, LPCTSTR text) { panes[pane] = text; };
        OnSetPaneText = [this](int pane, LPCTSTR text) { panes[pane] = text; };
        frame.OnSetTimelineDocument = [this](CView* v, CDocument* d, int f) { timeline.push_back({v, d, f}); };
        frame.OnShowToolBars = [this](bool) { ++toolBarShows; };
        OnUpdateZoomCombo = [this](double zoom) { zooms.push_back(zoom); };
        OnGetCurrentView = [this] { return current; };
        OnSetCurrentView = [this](CView* view) { current = view; };
    }

    // The status bar, timeline and tool bars the view tells.
    FakeFrameHost frame;
    std::map<int, CString> panes;
    std::vector<Timeline> timeline;
    std::vector<double> zooms;
    int toolBarShows = 0;
    CView* current = nullptr;
};

// Lives in a fixture, not on the heap as the frame's views do.
class FixtureView : public CZelkoraView
{
public:
    void PostNcDestroy() override {}
};

// A bare main window of the application whose active view is the given one,
// as the program's main frame holds the canvas view of the active document;
// an application object is made when there is none.
class ActiveViewFrame
{
public:
    ActiveViewFrame() = default;
    ActiveViewFrame(const ActiveViewFrame&) = delete;
    ActiveViewFrame& operator=(const ActiveViewFrame&) = delete;
    ~ActiveViewFrame() { Close(); }

    void Open(CView* view)
    {
        if (AfxGetApp() == nullptr)
            m_ownApp = std::make_unique<CWinApp>(L"ViewProbe");
        m_frame = new CFrameWnd;
        m_frame->CreateEx(0, nullptr, L"Main", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
        m_frame->SetActiveView(view, FALSE);
        AfxGetApp()->m_pMainWnd = m_frame;
    }

    void Close()
    {
        if (m_frame == nullptr)
            return;
        m_frame->SetActiveView(nullptr, FALSE);
        AfxGetApp()->m_pMainWnd = nullptr;
        m_frame->DestroyWindow();
        m_frame = nullptr;
    }

    CFrameWnd* Frame() const { return m_frame; }

private:
    std::unique_ptr<CWinApp> m_ownApp;
    CFrameWnd* m_frame = nullptr;
};

// A view over a document of its own with a width x height canvas, the host
// recorder standing in for the frame. The view goes first.
template <class View = FixtureView>
class CanvasFixture : public testing::Test
{
protected:
    CanvasFixture(int width, int height)
    {
        document.CanvasWidth = width;
        document.CanvasHeight = height;
        document.m_bAutoDelete = FALSE; // a member: losing its view must not delete it
        document.AddView(&view);
    }
    ~CanvasFixture() override
    {
        if (view.m_hWnd != nullptr)
            view.DestroyWindow();
    }

    // The view as a shown, active pop-up whose client area is width x height.
    bool Show(int width, int height)
    {
        view.UpdateZoomSizes();
        CRect frame(0, 0, width, height);
        ::AdjustWindowRectEx(&frame, WS_POPUP, FALSE, 0);
        if (!view.CreateEx(0, nullptr, L"Canvas", WS_POPUP | WS_VISIBLE, frame, nullptr, 0))
            return false;
        view.SetForegroundWindow();
        PumpPending();
        return true;
    }

    CDrawObject* AddRectangle(const CRect& rect)
    {
        CDrawObject* object = document.InsertNewObject();
        object->MakeRectangle(rect);
        return object;
    }

    // A mouse message at a canvas point.
    void Send(UINT message, CPoint canvas, UINT flags = 0)
    {
        const CPoint client = view.LogicalToDevicePoint(canvas);
        view.SendMessage(message, flags, MAKELPARAM(client.x, client.y));
    }
    void Drag(CPoint from, CPoint to, UINT flags = 0)
    {
        Send(WM_LBUTTONDOWN, from, flags | MK_LBUTTON);
        Send(WM_MOUSEMOVE, to, flags | MK_LBUTTON);
        Send(WM_LBUTTONUP, to, flags);
    }

    ViewHostRecorder host;
    CZelkoraDoc document;
    View view;
};
