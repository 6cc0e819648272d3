/*
 * Passes requests from the document and the views on to the main frame or the application object.
 * Attach alone sets the two pointers and decides when this object is installed behind the five
 * host interfaces. The methods test the pointer they need on each call, so a request made before
 * the frame exists or after it is gone is dropped or gets a neutral answer such as false, null or
 * 0. Where an answer needs more than that, the None() host supplies it. Some answers come from
 * GetZelkoraApp() instead of m_app, and the dialogs for files, passwords and animated textures
 * need neither pointer.
 */
#include "app/CAppHost.h"

#include "app/CAnimateTextureDlg.h"
#include "app/CAnimationSizeDlg.h"
#include "app/CMainFrame.h"
#include "app/CZelkoraApp.h"
#include "document/CZelkoraDoc.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "view/CZelkoraView.h"

// Made on the first call and kept until the program ends, so the pointer given to the Install
// calls stays valid while the program runs.
CAppHost& CAppHost::Instance()
{
    static CAppHost host;
    return host;
}

// The attach and detach calls in the header all end here, each passing the other part unchanged.
// If the application attaches first, the five hosts are installed then; the frame's later attach
// only stores its pointer. Detaching one of them keeps the installation, and detaching the second
// ends it.
void CAppHost::Attach(CMainFrame* frame, CZelkoraApp* app)
{
    m_frame = frame;
    m_app = app;
    const bool wanted = m_frame != nullptr || m_app != nullptr;
    if (wanted && !m_installed) {
        CDocumentHost::Install(this);
        CFrameHost::Install(this);
        CTimelineHost::Install(this);
        CPropertiesPaneHost::Install(this);
        CViewHost::Install(this);
    } else if (!wanted && m_installed) {
        // Each interface is given up only if this object is still its current host, so a host that
        // someone else has installed since then stays in place.
        if (&CDocumentHost::Current() == this)
            CDocumentHost::Install(nullptr);
        if (&CFrameHost::Current() == this)
            CFrameHost::Install(nullptr);
        if (&CTimelineHost::Current() == this)
            CTimelineHost::Install(nullptr);
        if (&CPropertiesPaneHost::Current() == this)
            CPropertiesPaneHost::Install(nullptr);
        if (&CViewHost::Current() == this)
            CViewHost::Install(nullptr);
    }
    m_installed = wanted;
}

// ------------------------------------------------------------ the status bar, timeline and tool bars

void CAppHost::SetStatusText(StatusPane pane, LPCTSTR text)
{
    if (m_frame != nullptr)
        m_frame->SetStatusText(pane, text);
}

void CAppHost::ShowTimelinePane()
{
    if (m_frame != nullptr)
        m_frame->ShowTimelinePane();
}

void CAppHost::ShowToolBars(bool show)
{
    if (m_frame != nullptr)
        m_frame->ShowToolBars(show);
}

// The casts are unchecked, so a view passed here must be a CZelkoraView and a document a
// CZelkoraDoc. With a null view the active one is used, and that can be null as well.
void CAppHost::SetTimelineDocument(CView* view, CDocument* document, int frame)
{
    if (m_frame == nullptr)
        return;
    // The document has no view of its own to name: the active one shows it.
    CZelkoraView* shown = view != nullptr ? static_cast<CZelkoraView*>(view) : m_frame->GetActiveCanvasView();
    m_frame->SetTimelineDocument(shown, static_cast<CZelkoraDoc*>(document), frame);
}

// ------------------------------------------------------------ the timeline strip

bool CAppHost::DeleteFromTimeline()
{
    return m_frame != nullptr && m_frame->GetTimelinePane().DeleteFromTimeline() != FALSE;
}

// On false, frame keeps the value the caller gave it, so the result has to be tested before it is
// used.
bool CAppHost::GetTimelineFrame(int& frame)
{
    if (m_frame == nullptr)
        return false;
    frame = m_frame->GetTimelineFrame();
    return true;
}

void CAppHost::SetTimelineMessage(LPCTSTR text)
{
    if (m_frame != nullptr)
        m_frame->SetTimelineMessage(text);
}

void CAppHost::SetTimelinePlayMarkers(int marker, int frame)
{
    if (m_frame != nullptr)
        m_frame->SetTimelinePlayMarkers(marker, frame);
}

void CAppHost::SetTimelinePlayRange(int start, int end)
{
    if (m_frame != nullptr)
        m_frame->GetTimelinePane().GetStrip().SetPlayRange(start, end);
}

void CAppHost::SelectTrackByObject(CDrawObject* object)
{
    if (m_frame != nullptr)
        m_frame->SelectTrackByObject(object);
}

// False means that the timeline did not take the wheel movement, either because there is no frame
// or because the frame declined it.
bool CAppHost::RouteWheel(UINT flags, short delta, POINT screen)
{
    return m_frame != nullptr && m_frame->RouteMouseWheelToTimeline(flags, delta, screen) != FALSE;
}

// ------------------------------------------------------------ the properties pane

void CAppHost::ShowNoProperties(int page)
{
    // The null object is what tells the pane to show no properties; page is passed on unchanged.
    if (m_frame != nullptr)
        m_frame->GetPropertiesPane().ShowProperties(nullptr, page);
}

void CAppHost::ShowProperties(CDrawObject* object, int page)
{
    if (m_frame != nullptr)
        m_frame->GetPropertiesPane().ShowProperties(object, page);
}

CDrawObject* CAppHost::GetPropertiesObject()
{
    return m_frame != nullptr ? m_frame->GetPropertiesPane().GetShownObject() : nullptr;
}

// Without a frame the result is false, and pageSwitch and page stay as they were.
bool CAppHost::WritePropertyItems(CDrawObject& object, bool wholePage, int& pageSwitch, int& page)
{
    return m_frame != nullptr && m_frame->GetPropertiesPane().WriteItems(object, wholePage, pageSwitch, page);
}

// ------------------------------------------------------------ the document's requests

void CAppHost::ShowButtonObjectPane()
{
    if (m_frame != nullptr)
        m_frame->ShowButtonObjectPane();
}

// Acts only when the active view shows a different document from the one given. If it shows the
// same one, nothing is called.
void CAppHost::RefreshViewOfOtherDocument(CDocument* document)
{
    CZelkoraView* view = m_frame != nullptr ? m_frame->GetActiveCanvasView() : nullptr;
    if (view != nullptr && view->GetDocument() != document)
        view->OnSelectionChanged();
}

void CAppHost::SetCloseToTray(int closeToTray)
{
    if (m_frame != nullptr)
        m_frame->SetCloseToTray(closeToTray);
}

// Depends on the application, not the frame, since the dialog takes the application's main window
// as parent. The four values change only if the user confirms.
bool CAppHost::EditAnimationSize(int& megaRender, int& frameRate, int& width, int& height)
{
    if (m_app == nullptr)
        return CDocumentHost::None().EditAnimationSize(megaRender, frameRate, width, height);
    return CAnimationSizeDlg::Edit(m_app->m_pMainWnd, megaRender, frameRate, width, height);
}

void CAppHost::EditPrintSize(int canvasWidth, int canvasHeight, CDIBSection* picture)
{
    if (m_app != nullptr)
        m_app->SetPrintSize(canvasWidth, canvasHeight, picture);
}

// Without the application the request goes to the None() host instead of being dropped, unlike in
// EditPrintSize above.
void CAppHost::NewDocument()
{
    if (m_app == nullptr)
        CDocumentHost::None().NewDocument();
    else
        m_app->OnFileNew();
}

void CAppHost::RememberSavedFile(const CString& path)
{
    if (m_app != nullptr)
        m_app->AddToSavedHistory(path);
}

INT_PTR CAppHost::RunFileDialog(CFileDialog& dialog)
{
    return RunFileDialogModally(dialog);
}

CString CAppHost::AskPassword()
{
    return AskPasswordWithDialog();
}

// The settings dialogs run with or without the application object; without
// it the flags it keeps come from and go to where it keeps them.
// ------------------------------------------------------------ the views' requests

bool CAppHost::HasMainFrame()
{
    return m_frame != nullptr;
}

void CAppHost::SetPaneText(int pane, LPCTSTR text)
{
    // The frame can exist before its status bar has a window, so both are tested. A null text
    // clears the pane.
    if (m_frame != nullptr && m_frame->GetStatusBar().GetSafeHwnd() != nullptr)
        m_frame->GetStatusBar().SetPaneText(pane, text != nullptr ? text : L"");
}

CView* CAppHost::GetActiveCanvasView()
{
    return m_frame != nullptr ? m_frame->GetActiveCanvasView() : nullptr;
}

CXTPCommandBars* CAppHost::GetCommandBars()
{
    return m_frame != nullptr ? m_frame->GetCommandBars() : nullptr;
}

// The manager is a part of the frame, so the pointer must not be kept beyond the frame's life.
// Null is also returned while the manager has no window yet.
CXTPDockingPaneManager* CAppHost::GetDockingPaneManager()
{
    if (m_frame == nullptr || m_frame->GetPaneManager().GetSafeHwnd() == nullptr)
        return nullptr;
    return &m_frame->GetPaneManager();
}

// TPM_RETURNCMD makes the call return the chosen command's id. The 0 given without a frame is the
// same as for a menu closed without a choice, so callers need no extra case.
UINT CAppHost::TrackViewPopupMenu(CMenu* popup, UINT flags, int x, int y, CWnd* owner)
{
    if (m_frame == nullptr)
        return 0;
    // The command comes back to the view, which routes it itself.
    return static_cast<UINT>(CXTPCommandBars::TrackPopupMenu(popup, flags | TPM_RETURNCMD, x, y, owner, nullptr, owner,
                                                             m_frame->GetCommandBars()));
}

void CAppHost::UpdateZoomCombo(double zoom)
{
    if (m_frame != nullptr)
        CZelkoraApp::UpdateZoomCombo(zoom);
}

// The view is stored in the application object but handed out only while a frame is attached.
// SetCurrentView and SetCurrentColor follow the same rule: without a frame the new value is
// dropped and the stored one stays.
CView* CAppHost::GetCurrentView()
{
    const CZelkoraApp* app = m_frame != nullptr ? GetZelkoraApp() : nullptr;
    return app != nullptr ? app->m_pActiveView : nullptr;
}

void CAppHost::SetCurrentView(CView* view)
{
    if (CZelkoraApp* app = m_frame != nullptr ? GetZelkoraApp() : nullptr)
        app->m_pActiveView = view;
}

void CAppHost::SetCurrentColor(COLORREF color)
{
    if (CZelkoraApp* app = m_frame != nullptr ? GetZelkoraApp() : nullptr)
        app->m_currentColor = color;
}

// Asks the application directly, so the setting also counts while no frame is attached. Without an
// application the answer is false.
bool CAppHost::IsFreeFormResize()
{
    const CZelkoraApp* app = GetZelkoraApp();
    return app != nullptr && app->m_nFreeform != 0;
}

void CAppHost::ShowStatusBalloon(const CString& text)
{
    if (m_frame != nullptr)
        m_frame->ShowStatusBalloon(text);
}

// Restores the main window only if the application's auto-restore flag is set and the window still
// exists. The window comes from AfxGetMainWnd, so no attached frame is needed.
void CAppHost::RestoreAfterCapture()
{
    const CZelkoraApp* app = GetZelkoraApp();
    CWnd* mainWnd = AfxGetMainWnd();
    if (app != nullptr && app->m_bAutoRestore && mainWnd != nullptr && mainWnd->m_hWnd != nullptr)
        mainWnd->ShowWindow(SW_RESTORE);
}

// Returns -1 when there is no application object to search.
int CAppHost::FindAcceleratorCommand(BOOL alt, BOOL ctrl, BOOL shift, WORD key)
{
    CZelkoraApp* app = GetZelkoraApp();
    return app != nullptr ? app->FindAcceleratorCommand(alt, ctrl, shift, key) : -1;
}

// The frame numbers are only read. The engine and both parameter arrays go in and come back; the
// arrays are really pointers, so each must have room for three values, and the loop after IDOK
// writes straight into the caller's memory. Cancelling changes nothing.
bool CAppHost::EditAnimatedTexture(CWnd* parent, int& engine, int fromFrame, int toFrame, int fromParams[3],
                                   int toParams[3])
{
    CAnimateTextureDlg dialog(parent);
    dialog.m_engine = engine;
    dialog.m_fromFrame = fromFrame;
    dialog.m_toFrame = toFrame;
    for (int i = 0; i < 3; ++i) {
        dialog.m_fromParams[i] = fromParams[i];
        dialog.m_toParams[i] = toParams[i];
    }
    if (dialog.DoModal() != IDOK)
        return false;
    engine = dialog.m_engine;
    for (int i = 0; i < 3; ++i) {
        fromParams[i] = dialog.m_fromParams[i];
        toParams[i] = dialog.m_toParams[i];
    }
    return true;
}

PrintLayout CAppHost::GetPrintLayout()
{
    CZelkoraApp* app = GetZelkoraApp();
    if (app == nullptr)
        return CViewHost::None().GetPrintLayout();
    // The values are listed in the order of PrintLayout's members and must follow it if that
    // changes. The caller gets a copy, so later changes in the application don't show in it.
    return PrintLayout{app->m_nPrintMode, app->m_nPrintDpi, app->m_printWidth, app->m_printHeight};
}
