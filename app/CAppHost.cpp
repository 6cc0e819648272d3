#include "app/CAppHost.h"

#include "app/CAnimateTextureDlg.h"
#include "app/CAnimationSizeDlg.h"
#include "app/CDocPropertDlg.h"
#include "app/CGenSettingsDlg.h"
#include "app/CGuidelineDlg.h"
#include "app/CMainFrame.h"
#include "app/CSettingsDlg.h"
#include "app/CStartupDlg.h"
#include "app/CZelkoraApp.h"
#include "core/CSettings.h"
#include "document/CZelkoraDoc.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "view/CZelkoraView.h"

CAppHost& CAppHost::Instance()
{
    static CAppHost host;
    return host;
}

void CAppHost::Attach(CMainFrame* frame, CZelkoraApp* app)
{
    m_frame = frame;
    m_app = app;
    const bool wanted = m_frame != nullptr || m_app != nullptr;
    if (wanted && !m_installed) {
        CDocumentHost::Install(this);
        CFrameHost::Install(this);
        CViewHost::Install(this);
    } else if (!wanted && m_installed) {
        if (&CDocumentHost::Current() == this)
            CDocumentHost::Install(nullptr);
        if (&CFrameHost::Current() == this)
            CFrameHost::Install(nullptr);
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

void CAppHost::SetTimelineDocument(CView* view, CDocument* document, int frame)
{
    if (m_frame == nullptr)
        return;
    // The document has no view of its own to name: the active one shows it.
    CZelkoraView* shown = view != nullptr ? static_cast<CZelkoraView*>(view) : m_frame->GetActiveCanvasView();
    m_frame->SetTimelineDocument(shown, static_cast<CZelkoraDoc*>(document), frame);
}

// ------------------------------------------------------------ the document's requests

void CAppHost::ShowButtonObjectPane()
{
    if (m_frame != nullptr)
        m_frame->ShowButtonObjectPane();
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
bool CAppHost::EditGeneralSettings(GeneralSettings& settings)
{
    CGenSettingsDlg dialog;
    dialog.m_alwaysEmbed = settings.alwaysEmbed;
    dialog.m_embedTextures = settings.embedTextures;
    dialog.m_defWidth = settings.defWidth;
    dialog.m_defHeight = settings.defHeight;
    dialog.m_backup = settings.backup;
    dialog.m_undo = settings.undo;
    dialog.m_padding = settings.padding;
    dialog.m_resetToolbars = settings.resetToolbars;
    dialog.m_skin = settings.skin;
    dialog.m_tablet = m_app != nullptr ? m_app->m_bTablet : CSettings::GetInt(L"GSettings", L"Tablet", 0);
    dialog.m_freeform = m_app != nullptr ? m_app->m_nFreeform : CSettings::GetInt(L"GSettings", L"Freeform", 0);
    if (dialog.DoModal() != IDOK)
        return false;
    settings.alwaysEmbed = dialog.m_alwaysEmbed;
    settings.embedTextures = dialog.m_embedTextures;
    settings.defWidth = dialog.m_defWidth;
    settings.defHeight = dialog.m_defHeight;
    settings.backup = dialog.m_backup;
    settings.undo = dialog.m_undo;
    settings.padding = dialog.m_padding;
    settings.resetToolbars = dialog.m_resetToolbars;
    settings.skin = dialog.m_skin;
    if (m_app != nullptr) {
        m_app->m_nFreeform = dialog.m_freeform;
        m_app->m_bTablet = dialog.m_tablet;
        m_app->SaveGeneralSettings();
    } else {
        CSettings::WriteInt(L"GSettings", L"Tablet", dialog.m_tablet);
        CSettings::WriteInt(L"GSettings", L"Freeform", dialog.m_freeform);
    }
    return true;
}

bool CAppHost::EditGuidelines(CArray<int, int>& vertical, CArray<int, int>& horizontal, int& gridDistance,
                              int& lockGuides)
{
    CGuidelineDlg dialog;
    dialog.m_verticalText = CGuidelineDlg::FormatGuides(vertical);
    dialog.m_horizontalText = CGuidelineDlg::FormatGuides(horizontal);
    dialog.m_gridDistance = gridDistance;
    dialog.m_lockGuides = lockGuides;
    if (dialog.DoModal() != IDOK)
        return false;
    lockGuides = dialog.m_lockGuides;
    CGuidelineDlg::ReadGuides(dialog.m_verticalText, vertical);
    CGuidelineDlg::ReadGuides(dialog.m_horizontalText, horizontal);
    gridDistance = dialog.m_gridDistance;
    return true;
}

bool CAppHost::EditCaptureSettings(CaptureSettings& settings)
{
    CSettingsDlg dialog(AfxGetMainWnd());
    dialog.m_nJpegQuality = settings.jpegQuality;
    dialog.m_nDragType = settings.dragType;
    dialog.m_nWait = settings.wait;
    dialog.m_bClipboardDib = settings.clipboardDib;
    dialog.m_nKeepTrack = settings.keepTrack;
    dialog.m_bStartInvisible = settings.startInvisible;
    dialog.m_color = settings.color;
    dialog.m_bWindowText = m_app != nullptr ? m_app->m_bShowText : settings.windowText;
    if (dialog.DoModal() != IDOK)
        return false;
    settings.jpegQuality = dialog.m_nJpegQuality;
    settings.dragType = dialog.m_nDragType;
    settings.wait = dialog.m_nWait;
    settings.clipboardDib = dialog.m_bClipboardDib;
    settings.keepTrack = dialog.m_nKeepTrack;
    settings.startInvisible = dialog.m_bStartInvisible;
    settings.color = dialog.m_color;
    settings.windowText = dialog.m_bWindowText;
    if (m_app != nullptr)
        m_app->m_bShowText = dialog.m_bWindowText;
    return true;
}

bool CAppHost::EditStartupSettings(BOOL& hideToTray, BOOL& startHidden)
{
    CStartupDlg dialog(AfxGetMainWnd());
    dialog.m_bHideToTray = hideToTray;
    dialog.m_bStartHidden = startHidden;
    if (dialog.DoModal() != IDOK)
        return false;
    hideToTray = dialog.m_bHideToTray;
    startHidden = dialog.m_bStartHidden;
    return true;
}

bool CAppHost::EditDocumentProperties(CZelkoraDoc* document, DocumentProperties& properties)
{
    CDocPropertDlg dialog;
    dialog.m_color = properties.color;
    dialog.m_width = properties.width;
    dialog.m_height = properties.height;
    dialog.m_objectCount = properties.objectCount;
    dialog.m_textureCount = properties.textureCount;
    dialog.m_groupCount = properties.groupCount;
    dialog.m_pointCount = properties.pointCount;
    dialog.m_dynamicPackageSize = properties.dynamicPackageSize;
    dialog.m_packageTransparent = properties.packageTransparent;
    dialog.m_packageMode = properties.packageMode;
    dialog.m_doc = document;
    if (dialog.DoModal() != IDOK)
        return false;
    properties.color = dialog.m_color;
    properties.width = dialog.m_width;
    properties.height = dialog.m_height;
    properties.objectCount = dialog.m_objectCount;
    properties.textureCount = dialog.m_textureCount;
    properties.groupCount = dialog.m_groupCount;
    properties.pointCount = dialog.m_pointCount;
    properties.dynamicPackageSize = dialog.m_dynamicPackageSize;
    properties.packageTransparent = dialog.m_packageTransparent;
    properties.packageMode = dialog.m_packageMode;
    return true;
}

// ------------------------------------------------------------ the views' requests

bool CAppHost::HasMainFrame()
{
    return m_frame != nullptr;
}

void CAppHost::SetPaneText(int pane, LPCTSTR text)
{
    if (m_frame != nullptr && m_frame->GetStatusBar().GetSafeHwnd() != nullptr)
        m_frame->GetStatusBar().SetPaneText(pane, text != nullptr ? text : L"");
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

bool CAppHost::WritePropertyItems(CDrawObject& object, bool wholePage, int& pageSwitch, int& page)
{
    return m_frame != nullptr && m_frame->GetPropertiesPane().WriteItems(object, wholePage, pageSwitch, page);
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

void CAppHost::ShowStatusBalloon(const CString& text)
{
    if (m_frame != nullptr)
        m_frame->ShowStatusBalloon(text);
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

PrintLayout CAppHost::GetPrintLayout()
{
    CZelkoraApp* app = GetZelkoraApp();
    if (app == nullptr)
        return CViewHost::None().GetPrintLayout();
    return PrintLayout{app->m_nPrintMode, app->m_nPrintDpi, app->m_printWidth, app->m_printHeight};
}
