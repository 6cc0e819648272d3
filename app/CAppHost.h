#pragma once
#include "document/CDocumentHost.h"
#include "document/CFrameHost.h"
#include "view/CPropertiesPaneHost.h"
#include "view/CTimelineHost.h"
#include "view/CViewHost.h"

class CMainFrame;
class CZelkoraApp;

// The program's answers to what the document and the canvas views ask: the
// main frame's while it lives, the application's while it runs. The frame
// attaches itself when it is made and detaches when it is destroyed, the
// application at start-up and at exit; the host is installed for the
// document, the frame's bars and panes, the timeline strip, the properties
// pane and the views while either is attached. A part that is missing
// answers as the host without a main frame does.
class CAppHost final : public CDocumentHost,
                       public CFrameHost,
                       public CTimelineHost,
                       public CPropertiesPaneHost,
                       public CViewHost
{
public:
    static CAppHost& Instance();

    void AttachFrame(CMainFrame* frame) { Attach(frame, m_app); }
    void DetachFrame(const CMainFrame* frame) { Attach(m_frame == frame ? nullptr : m_frame, m_app); }
    void AttachApp(CZelkoraApp* app) { Attach(m_frame, app); }
    void DetachApp(const CZelkoraApp* app) { Attach(m_frame, m_app == app ? nullptr : m_app); }
    // The application while it runs, else none.
    CZelkoraApp* GetApp() const { return m_app; }

    // ---- what the document and the canvas views both tell the frame
    void SetStatusText(StatusPane pane, LPCTSTR text) override;
    void ShowTimelinePane() override;
    void ShowToolBars(bool show) override;
    void SetTimelineDocument(CView* view, CDocument* document, int frame) override;

    // ---- the timeline strip the canvas views drive
    bool DeleteFromTimeline() override;
    bool GetTimelineFrame(int& frame) override;
    void SetTimelineMessage(LPCTSTR text) override;
    void SetTimelinePlayMarkers(int marker, int frame) override;
    void SetTimelinePlayRange(int start, int end) override;
    void SelectTrackByObject(CDrawObject* object) override;
    bool RouteWheel(UINT flags, short delta, POINT screen) override;

    // ---- the properties pane the canvas views drive
    void ShowNoProperties(int page) override;
    void ShowProperties(CDrawObject* object, int page) override;
    CDrawObject* GetPropertiesObject() override;
    bool WritePropertyItems(CDrawObject& object, bool wholePage, int& pageSwitch, int& page) override;

    // ---- what the document asks
    void ShowButtonObjectPane() override;
    void RefreshViewOfOtherDocument(CDocument* document) override;
    void SetCloseToTray(int closeToTray) override;
    bool EditAnimationSize(int& megaRender, int& frameRate, int& width, int& height) override;
    void EditPrintSize(int canvasWidth, int canvasHeight, CDIBSection* picture) override;
    void NewDocument() override;
    void RememberSavedFile(const CString& path) override;
    INT_PTR RunFileDialog(CFileDialog& dialog) override;
    CString AskPassword() override;

    // ---- what the canvas views ask
    bool HasMainFrame() override;
    void SetPaneText(int pane, LPCTSTR text) override;
    CView* GetActiveCanvasView() override;
    CXTPCommandBars* GetCommandBars() override;
    CXTPDockingPaneManager* GetDockingPaneManager() override;
    UINT TrackViewPopupMenu(CMenu* popup, UINT flags, int x, int y, CWnd* owner) override;
    void UpdateZoomCombo(double zoom) override;
    CView* GetCurrentView() override;
    void SetCurrentView(CView* view) override;
    void SetCurrentColor(COLORREF color) override;
    bool IsFreeFormResize() override;
    void RestoreAfterCapture() override;
    void ShowStatusBalloon(const CString& text) override;
    int FindAcceleratorCommand(BOOL alt, BOOL ctrl, BOOL shift, WORD key) override;
    bool EditAnimatedTexture(CWnd* parent, int& engine, int fromFrame, int toFrame, int fromParams[3],
                             int toParams[3]) override;
    PrintLayout GetPrintLayout() override;

private:
    // The parts attached now. The host is installed while either is, taken
    // away (when still the installed one) when neither is.
    void Attach(CMainFrame* frame, CZelkoraApp* app);

    CMainFrame* m_frame = nullptr;
    CZelkoraApp* m_app = nullptr;
    bool m_installed = false;
};
