#include "app/CAppHost.h"

#include "app/CAnimateTextureDlg.h"
#include "app/CAnimationSizeDlg.h"
#include "app/CMainFrame.h"
#include "app/CZelkoraApp.h"
#include "commands/CDDSinkDlg.h"
#include "document/CZelkoraDoc.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "view/CZelkoraView.h"

CAppHost& CAppHost::Instance()
{
    static CAppHost host;
    return host;
}

void CAppHost::AttachFrame(CMainFrame* frame)
{
    m_frame = frame;
    UpdateInstallation();
}

void CAppHost::DetachFrame(const CMainFrame* frame)
{
    if (m_frame == frame)
        m_frame = nullptr;
    UpdateInstallation();
}

void CAppHost::AttachApp(CZelkoraApp* app)
{
    m_app = app;
    UpdateInstallation();
}

void CAppHost::DetachApp(const CZelkoraApp* app)
{
    if (m_app == app)
        m_app = nullptr;
    UpdateInstallation();
}

void CAppHost::UpdateInstallation()
{
    const bool wanted = m_frame != nullptr || m_app != nullptr;
    if (wanted && !m_installed) {
        CDocumentHost::Install(this);
        CViewHost::Install(this);
    } else if (!wanted && m_installed) {
        if (&CDocumentHost::Current() == this)
            CDocumentHost::Install(nullptr);
        if (&CViewHost::Current() == this)
            CViewHost::Install(nullptr);
    }
    m_installed = wanted;
}

// ------------------------------------------------------------ the document's requests

void CAppHost::SetStatusText(LPCTSTR text)
{
    if (m_frame != nullptr)
        m_frame->SetStatusText(0, text);
}

// The document's and the views' alike.
void CAppHost::ShowTimelinePane()
{
    if (m_frame != nullptr)
        m_frame->ShowTimelinePane();
}

void CAppHost::ShowButtonObjectPane()
{
    if (m_frame != nullptr)
        m_frame->ShowButtonObjectPane();
}

// The document's and the views' alike.
void CAppHost::ShowToolBars(bool show)
{
    if (m_frame != nullptr)
        m_frame->ShowToolBars(show);
}

void CAppHost::SetTimelineDocument(CDocument* document, int frame)
{
    if (m_frame != nullptr)
        m_frame->SetTimelineDocument(m_frame->GetActiveCanvasView(), static_cast<CZelkoraDoc*>(document), frame);
}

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

bool CAppHost::RefreshDragOutTray(int)
{
    // Not built yet: the drag-out tray's editing-mode options come with the
    // issue "drag and drop and the drag-out tray"; until then the tray keeps
    // its options.
    return false;
}

bool CAppHost::PostProcessCapture(CDocument*, CView*)
{
    // Not built yet: the capture post-processing comes with the issue
    // "capture picker, capture post-processing, capture commands and hot
    // keys"; until then the processed image is the raw one.
    return false;
}

bool CAppHost::EditAnimationSize(int& megaRender, int& frameRate, int& width, int& height)
{
    if (m_app == nullptr)
        return CDocumentHost::None().EditAnimationSize(megaRender, frameRate, width, height);
    return CAnimationSizeDlg::Edit(m_app->m_pMainWnd, megaRender, frameRate, width, height);
}

bool CAppHost::LoadImageFile(const CString& path, CDIBSection& picture, CString& lastLoaded)
{
    if (m_app == nullptr)
        return CDocumentHost::None().LoadImageFile(path, picture, lastLoaded);
    const bool loaded = m_app->LoadImageFile(path, &picture, 0) == 1;
    lastLoaded = m_app->m_strLastImagePath;
    return loaded;
}

bool CAppHost::LoadImageWithDialog(CDIBSection& picture)
{
    if (m_app == nullptr)
        return CDocumentHost::None().LoadImageWithDialog(picture);
    return m_app->LoadImageIntoBitmap(&picture, CString()) == 1;
}

void CAppHost::NewDocument()
{
    if (m_app == nullptr)
        CDocumentHost::None().NewDocument();
    else
        m_app->OnFileNew();
}

bool CAppHost::ReadEmbeddedProject(CDocument*, const CString&)
{
    // Not built yet: the reader of a JPEG with an embedded project comes with
    // the issue "JPEG with an embedded project"; until then a JPEG opens as
    // a picture.
    return false;
}

bool CAppHost::ReadMetafile(CDocument*, const CString&, int&)
{
    // Not built yet: the Windows metafile reader comes with the issue
    // "Windows metafile reading"; until then the document says it could not
    // read the file.
    return false;
}

INT_PTR CAppHost::RunFileDialog(CFileDialog& dialog)
{
    return RunFileDialogModally(dialog);
}

CString CAppHost::AskPassword()
{
    return AskPasswordWithDialog();
}

// ------------------------------------------------------------ the views' requests

bool CAppHost::HasMainFrame()
{
    return m_frame != nullptr;
}

void CAppHost::SetStatusText(int pane, LPCTSTR text)
{
    if (m_frame != nullptr)
        m_frame->SetStatusText(pane, text);
}

void CAppHost::SetPaneText(int pane, LPCTSTR text)
{
    if (m_frame != nullptr && m_frame->GetStatusBar().GetSafeHwnd() != nullptr)
        m_frame->GetStatusBar().SetPaneText(pane, text != nullptr ? text : L"");
}

void CAppHost::SetTimelineDocument(CView* view, CDocument* document, int frame)
{
    if (m_frame != nullptr)
        m_frame->SetTimelineDocument(static_cast<CZelkoraView*>(view), static_cast<CZelkoraDoc*>(document), frame);
}

bool CAppHost::DeleteFromTimeline()
{
    return m_frame != nullptr && m_frame->GetTimelinePane().DeleteFromTimeline() != FALSE;
}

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

bool CAppHost::RouteWheel(UINT flags, short delta, POINT screen)
{
    return m_frame != nullptr && m_frame->RouteMouseWheelToTimeline(flags, delta, screen) != FALSE;
}

void CAppHost::SetDragSinkView(CView* view)
{
    if (m_frame != nullptr && m_frame->GetTrayDropWnd() != nullptr)
        m_frame->GetTrayDropWnd()->SetTargetView(view);
}

void CAppHost::ShowNoProperties(int page)
{
    if (m_frame != nullptr)
        m_frame->GetPropertiesPane().ShowProperties(nullptr, page);
}

void CAppHost::ShowProperties(CDrawObject* object, int page)
{
    if (m_frame != nullptr)
        m_frame->GetPropertiesPane().ShowProperties(object, page);
}

void CAppHost::SetLibraryPanesView(CView* view)
{
    if (m_frame == nullptr)
        return;
    m_frame->GetQuickPalette().SetTargetView(view);
    m_frame->GetQuickPalette().GetObjectLibrary().SetView(view);
}

CView* CAppHost::GetActiveCanvasView()
{
    return m_frame != nullptr ? m_frame->GetActiveCanvasView() : nullptr;
}

CXTPCommandBars* CAppHost::GetCommandBars()
{
    return m_frame != nullptr ? m_frame->GetCommandBars() : nullptr;
}

CXTPDockingPaneManager* CAppHost::GetDockingPaneManager()
{
    if (m_frame == nullptr || m_frame->GetPaneManager().GetSafeHwnd() == nullptr)
        return nullptr;
    return &m_frame->GetPaneManager();
}

UINT CAppHost::TrackViewPopupMenu(CMenu* popup, UINT flags, int x, int y, CWnd* owner)
{
    if (m_frame == nullptr)
        return 0;
    // The command comes back to the view, which routes it itself.
    return static_cast<UINT>(CXTPCommandBars::TrackPopupMenu(popup, flags | TPM_RETURNCMD, x, y, owner, nullptr, owner,
                                                             m_frame->GetCommandBars()));
}

bool CAppHost::BrowseObjectLibrary()
{
    // Not built yet: the object library pane's folder browsing comes with the
    // issue "library thumbnail list, object library and object files"; until
    // then the pane keeps its folder.
    return false;
}

void CAppHost::UpdateZoomCombo(double zoom)
{
    if (m_frame != nullptr)
        CZelkoraApp::UpdateZoomCombo(zoom);
}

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

bool CAppHost::CanLoadImages()
{
    return GetZelkoraApp() != nullptr;
}

int CAppHost::LoadImageIntoBitmap(CDIBSection* picture, const CString& path, CString& lastPath)
{
    CZelkoraApp* app = GetZelkoraApp();
    if (app == nullptr)
        return CViewHost::None().LoadImageIntoBitmap(picture, path, lastPath);
    const int loaded = app->LoadImageIntoBitmap(picture, path);
    lastPath = app->m_strLastImagePath;
    return loaded;
}

bool CAppHost::IsFreeFormResize()
{
    const CZelkoraApp* app = GetZelkoraApp();
    return app != nullptr && app->m_nFreeform != 0;
}

void CAppHost::RestoreAfterCapture()
{
    const CZelkoraApp* app = GetZelkoraApp();
    CWnd* mainWnd = AfxGetMainWnd();
    if (app != nullptr && app->m_bAutoRestore && mainWnd != nullptr && mainWnd->m_hWnd != nullptr)
        mainWnd->ShowWindow(SW_RESTORE);
}

int CAppHost::FindAcceleratorCommand(BOOL alt, BOOL ctrl, BOOL shift, WORD key)
{
    CZelkoraApp* app = GetZelkoraApp();
    return app != nullptr ? app->FindAcceleratorCommand(alt, ctrl, shift, key) : -1;
}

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
