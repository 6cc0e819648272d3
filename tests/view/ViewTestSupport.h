#pragma once
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "view/ViewHost.h"

// Stands in for the main frame and the application: records what the view
// tells them. Every hook is unset again at the end.
class ViewHostRecorder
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
        Reset();
        ViewHost::HasMainFrame = [] { return true; };
        ViewHost::SetStatusText = [this](int pane, LPCTSTR text) { panes[pane] = text; };
        ViewHost::SetTimelineDocument = [this](CView* v, CDocument* d, int f) { timeline.push_back({v, d, f}); };
        ViewHost::ShowToolBars = [this](bool) { ++toolBarShows; };
        ViewHost::UpdateZoomCombo = [this](double zoom) { zooms.push_back(zoom); };
        ViewHost::GetCurrentView = [this] { return current; };
        ViewHost::SetCurrentView = [this](CView* view) { current = view; };
    }
    ~ViewHostRecorder() { Reset(); }

    static void Reset()
    {
        ViewHost::HasMainFrame = nullptr;
        ViewHost::SetStatusText = nullptr;
        ViewHost::SetTimelineDocument = nullptr;
        ViewHost::ShowToolBars = nullptr;
        ViewHost::SetDragSinkView = nullptr;
        ViewHost::ShowNoProperties = nullptr;
        ViewHost::SetLibraryPanesView = nullptr;
        ViewHost::GetActiveCanvasView = nullptr;
        ViewHost::UpdateZoomCombo = nullptr;
        ViewHost::GetCurrentView = nullptr;
        ViewHost::SetCurrentView = nullptr;
    }

    std::map<int, CString> panes;
    std::vector<Timeline> timeline;
    std::vector<double> zooms;
    int toolBarShows = 0;
    CView* current = nullptr;
};
