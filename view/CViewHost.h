#pragma once
#include "core/CHostInterface.h"
#include "platform/classlib/classlib.h"
#include "view/PrintLayout.h"

class CDIBSection;
class CDocument;
class CMenu;
class CView;
class CWnd;
class CXTPCommandBars;
class CXTPDockingPaneManager;

// What the canvas view asks of the main frame and the application: the
// status bar's hints, the panes, the zoom combo boxes and which canvas view
// is current. The status texts, the timeline pane and the tool bars, which
// the document shows too, are CFrameHost's; the timeline strip is
// CTimelineHost's and the properties pane CPropertiesPaneHost's.
//
// The program installs its host while its main frame lives. While none is
// installed the host that answers has no main frame: it shows nothing and
// answers none, so that a view works without a frame (tests, shutdown).
// Tests install a host of their own for a scope.
class CViewHost : public CHostInterface<CViewHost>
{
public:
    virtual ~CViewHost() = default;

    // ---- main frame
    virtual bool HasMainFrame() = 0;
    // A pane's text alone: the tools' and the selection's hints in pane 0
    // leave the panes' widths as they are.
    virtual void SetPaneText(int pane, LPCTSTR text) = 0;
    // The canvas view of the active document window, or none.
    virtual CView* GetActiveCanvasView() = 0;
    // The frame's command bars (the fly-out buttons) and docking pane
    // manager (Reset Layout), or none.
    virtual CXTPCommandBars* GetCommandBars() = 0;
    virtual CXTPDockingPaneManager* GetDockingPaneManager() = 0;
    // The frame's command bars show a context menu's popup at a screen point
    // for an owner and answer the chosen command (0 for none).
    virtual UINT TrackViewPopupMenu(CMenu* popup, UINT flags, int x, int y, CWnd* owner) = 0;

    // ---- application
    // Every zoom combo box shows a factor.
    virtual void UpdateZoomCombo(double zoom) = 0;
    // The canvas view activated last, or none.
    virtual CView* GetCurrentView() = 0;
    virtual void SetCurrentView(CView* view) = 0;
    // The current colour, which follows the selection.
    virtual void SetCurrentColor(COLORREF color) = 0;
    // Resize handles scale freely without Ctrl (the general settings' switch).
    virtual bool IsFreeFormResize() = 0;
    // After a screen capture the main window comes back when the user asked so.
    virtual void RestoreAfterCapture() = 0;
    // A hint in the main frame's status balloon.
    virtual void ShowStatusBalloon(const CString& text) = 0;
    // The command of the main frame's accelerator for a key, -1 for none.
    virtual int FindAcceleratorCommand(BOOL alt, BOOL ctrl, BOOL shift, WORD key) = 0;
    // "Animated Texture": the engine (0-based) and both keyframes' packed DNA,
    // changed in place on OK; false on Cancel.
    virtual bool EditAnimatedTexture(CWnd* parent, int& engine, int fromFrame, int toFrame, int fromParams[3],
                                     int toParams[3]) = 0;

    // ---- printing
    // The application's layout, which the normal Print uses.
    virtual PrintLayout GetPrintLayout() = 0;
};

template <>
CHostSlot<CViewHost>& CHostInterface<CViewHost>::Slot();
