#pragma once
#include <functional>
#include <utility>

#include "platform/classlib/classlib.h"

class CDocument;
class CDrawObject;
class CView;

// What the canvas view asks of the main frame and the application: the
// status bar's panes, the timeline, tool bars and panes, the zoom combo
// boxes and which canvas view is current. The main frame and the
// application set these hooks when they start; an unset hook does nothing
// (or answers none). Tests set them to stand in for the frame.
struct ViewHost
{
    // Main frame: whether there is one, a status pane's text, the
    // timeline's view, document and frame (none detaches), the timeline's
    // cursor frame, its message line, the track of an object, the timeline
    // pane shown, a wheel message offered to the timeline strip (true when
    // the strip took it), its tool bars and quick palette, the drag-and-drop
    // tray's target view, the properties pane's object (none) and page, and
    // the style and object library panes' view (none clears them).
    static inline std::function<bool()> HasMainFrame;
    static inline std::function<void(int pane, LPCTSTR text)> SetStatusText;
    // A pane's text alone: the tools' and the selection's hints in pane 0
    // leave the panes' widths as they are.
    static inline std::function<void(int pane, LPCTSTR text)> SetPaneText;
    static inline std::function<void(CView* view, CDocument* document, int frame)> SetTimelineDocument;
    // The timeline pane deletes the keyframes picked in its strip: true when it deleted any.
    static inline std::function<bool()> DeleteFromTimeline;
    static inline std::function<int()> GetTimelineFrame;
    static inline std::function<void(LPCTSTR text)> SetTimelineMessage;
    // The timeline strip's play marker and cursor while playback runs.
    static inline std::function<void(int marker, int frame)> SetTimelinePlayMarkers;
    // The timeline strip marks a frame range on its ruler.
    static inline std::function<void(int start, int end)> SetTimelinePlayRange;
    static inline std::function<void(CDrawObject* object)> SelectTrackByObject;
    static inline std::function<void()> ShowTimelinePane;
    static inline std::function<bool(UINT flags, short delta, POINT screen)> RouteWheel;
    static inline std::function<void(bool show)> ShowToolBars;
    static inline std::function<void(CView* view)> SetDragSinkView;
    static inline std::function<void(int page)> ShowNoProperties;
    static inline std::function<void(CDrawObject* object, int page)> ShowProperties;
    static inline std::function<void(CView* view)> SetLibraryPanesView;
    // The canvas view of the active document window, or none.
    static inline std::function<CView*()> GetActiveCanvasView;

    // Application: every zoom combo box shows a factor; the canvas view
    // activated last; the current colour, which follows the selection.
    static inline std::function<void(double zoom)> UpdateZoomCombo;
    static inline std::function<CView*()> GetCurrentView;
    static inline std::function<void(CView* view)> SetCurrentView;
    static inline std::function<void(COLORREF color)> SetCurrentColor;

    // ---- hooks of the view commands
    // The main frame's command bars (the fly-out buttons) and docking pane
    // manager (Reset Layout), or none; the object library pane browses for
    // a folder of object files.
    static inline std::function<class CXTPCommandBars*()> GetCommandBars;
    static inline std::function<class CXTPDockingPaneManager*()> GetDockingPaneManager;
    static inline std::function<void()> BrowseObjectLibrary;
    // ---- end of hooks of the view commands
    // ---- hooks of the context menu and liquify window
    // The main frame's command bars show a context menu's popup at a screen
    // point for an owner and answer the chosen command (0 for none).
    static inline std::function<UINT(CMenu* popup, UINT flags, int x, int y, CWnd* owner)> TrackViewPopupMenu;
    // ---- end of hooks of the context menu and liquify window

    template <class F, class... A>
    static void Call(const F& hook, A&&... args)
    {
        if (hook)
            hook(std::forward<A>(args)...);
    }
    static bool MainFrameExists() { return HasMainFrame && HasMainFrame(); }
    // Unsets every hook: the frame is gone.
    static void Reset()
    {
        HasMainFrame = nullptr;
        SetStatusText = nullptr;
        SetPaneText = nullptr;
        SetTimelineDocument = nullptr;
        DeleteFromTimeline = nullptr;
        GetTimelineFrame = nullptr;
        SetTimelineMessage = nullptr;
        SetTimelinePlayMarkers = nullptr;
        SetTimelinePlayRange = nullptr;
        SelectTrackByObject = nullptr;
        ShowTimelinePane = nullptr;
        RouteWheel = nullptr;
        ShowToolBars = nullptr;
        SetDragSinkView = nullptr;
        ShowNoProperties = nullptr;
        ShowProperties = nullptr;
        SetLibraryPanesView = nullptr;
        GetActiveCanvasView = nullptr;
        UpdateZoomCombo = nullptr;
        GetCurrentView = nullptr;
        SetCurrentView = nullptr;
        SetCurrentColor = nullptr;
        // ---- resets of the view commands' hooks
        GetCommandBars = nullptr;
        GetDockingPaneManager = nullptr;
        BrowseObjectLibrary = nullptr;
        // ---- end of resets of the view commands' hooks
        // ---- resets of the context menu's hooks
        TrackViewPopupMenu = nullptr;
        // ---- end of resets of the context menu's hooks
    }
};
