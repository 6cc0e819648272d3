#include "view/CZelkoraView.h"

#include <cstring>

#include "animexport/CRecordDlg.h"
#include "app/CZelkoraApp.h"
#include "controls/CColorWheelDlg.h"
#include "document/CZelkoraDoc.h"
#include "geometry/CBezierItem.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/AfxResources.h"
#include "view/CHistoryThumbnail.h"
#include "view/CRulerBar.h"
#include "view/ViewHost.h"

IMPLEMENT_DYNCREATE(CZelkoraView, ZoomView)

BEGIN_MESSAGE_MAP(CZelkoraView, ZoomView)
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

const UINT CZelkoraView::s_cursorIds[kCursorCount] = {21797, 21798, 21799, 21801, 21802, 21803, 21804, 21805,
                                                      21806, 21815, 21817, 21818, 21818, 21784, 275,   153,
                                                      135,   439,   440,   442,   443,   444,   708};

namespace {

// The colour wheel's place: the bottom right corner of the client area.
const int kWheelWidth = 150;
const int kWheelHeight = 200;

} // namespace

CZelkoraView::CZelkoraView()
    : m_toolMode(0), m_toolSubMode(0), m_hotHandle(0), m_handleRects{}, m_lightIndex(0), m_selectedNode(-1),
      m_textFont{}, m_roundRadius(100), m_toolParams{6, 4, 14}, m_activeObject(nullptr), m_multiSelection(10),
      m_selectionGroup(nullptr), m_canvasCache(nullptr), m_cacheSize{0, 0}, m_cacheInvalid(0),
      m_lastActiveDrawn(nullptr), m_drawTime(200.0), m_wireframe(0), m_lensesOff(0), m_onionSkin(0),
      m_snapToGrid(0), m_showSafeArea(0), m_showTimecode(0), m_matteBorders(0), m_cropHandleRects{},
      m_cropFrameShown(0), m_overlayDirty{}, m_currentFrame(0), m_realTimePlayback(1), m_playing(0), m_playFrame(0),
      m_colorWheel(nullptr), m_colorWheelShown(0), m_colorWheelHold(0), m_liquifyWnd(nullptr),
      m_previewWnd(nullptr), m_xray(nullptr), m_dropTargetRegistered(FALSE), m_dragSource(nullptr),
      m_dragSourceGroup(nullptr), m_recorder(nullptr), m_ruler(nullptr),
      m_cursors{}, m_hoverPoint{-1, -1}
{
    SetZoomSizes(1, CSize(0, 0), CSize(0, 0), CSize(0, 0));
    SetZoomMode(2);

    // Loaded as the view's own copies, so that destroying them is sound.
    for (int i = 0; i < kCursorCount; ++i)
        m_cursors[i] = static_cast<HCURSOR>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(s_cursorIds[i]),
                                                         IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));

    m_textFont.lfHeight = CZelkoraApp::GetSettingInt(L"Font", L"Height", 20);
    m_textFont.lfWidth = CZelkoraApp::GetSettingInt(L"Font", L"Width", 0);
    m_textFont.lfEscapement = CZelkoraApp::GetSettingInt(L"Font", L"Escape", 0);
    m_textFont.lfOrientation = CZelkoraApp::GetSettingInt(L"Font", L"Orient", 0);
    m_textFont.lfWeight = CZelkoraApp::GetSettingInt(L"Font", L"Weight", 400);
    m_textFont.lfItalic = static_cast<BYTE>(CZelkoraApp::GetSettingInt(L"Font", L"Italic", 0));
    m_textFont.lfPitchAndFamily = 32;
    wcscpy_s(m_textFont.lfFaceName, L"Arial");

    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    LOGFONTW label = metrics.lfMenuFont;
    label.lfHeight = -10;
    label.lfWeight = 400;
    m_labelFont.CreateFontIndirect(&label);
    m_guidePen.CreatePen(PS_DOT, 0, RGB(0, 0, 255));
    m_altGuidePen.CreatePen(PS_DOT, 0, RGB(255, 0, 0));

    m_showSafeArea = CZelkoraApp::GetSettingInt(L"Settings", L"SafeArea", 0);
    m_showTimecode = CZelkoraApp::GetSettingInt(L"Settings", L"AniShowTIme", 0);
    m_realTimePlayback = CZelkoraApp::GetSettingInt(L"Settings", L"AniRealTime", 1);
}

CZelkoraView::~CZelkoraView()
{
    if (m_colorWheel != nullptr) {
        m_colorWheel->m_pNotifyWnd = nullptr;
        m_colorWheel->DestroyWindow();
        delete m_colorWheel;
        m_colorWheel = nullptr;
    }
    for (INT_PTR i = 0; i < m_captureHistory.GetSize(); ++i)
        delete m_captureHistory[i];
    m_captureHistory.RemoveAll();
    DetachFromPanes();
    for (HCURSOR& cursor : m_cursors) {
        if (cursor != nullptr)
            ::DestroyCursor(cursor);
        cursor = nullptr;
    }
    delete m_canvasCache;
    m_canvasCache = nullptr;
    while (!m_pointList.IsEmpty())
        delete m_pointList.RemoveHead();
    m_labelFont.DeleteObject();
    m_guidePen.DeleteObject();
    m_altGuidePen.DeleteObject();
    for (CWnd** window : {&m_liquifyWnd, &m_previewWnd, &m_xray}) {
        if (*window != nullptr && (*window)->m_hWnd != nullptr)
            (*window)->DestroyWindow();
        delete *window;
        *window = nullptr;
    }
}

CZelkoraDoc* CZelkoraView::GetDocument() const
{
    return static_cast<CZelkoraDoc*>(m_pDocument);
}

BOOL CZelkoraView::PreCreateWindow(CREATESTRUCT& cs)
{
    return ZoomView::PreCreateWindow(cs);
}

BOOL CZelkoraView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    return ZoomView::OnScroll(nScrollCode, nPos, bDoScroll);
}

void CZelkoraView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CView* pView)
{
    ZoomView::OnEndPrintPreview(pDC, pInfo, point, pView);
}

// ------------------------------------------------------------ lifecycle

void CZelkoraView::OnInitialUpdate()
{
    SetZoomLimits(0.02f, 22.0f);
    UpdateZoomSizes();
    ZoomView::OnInitialUpdate();
    DragAcceptFiles(TRUE);
    CreateXRayStrip();
    OnSelectionChanged();
    if (!m_dropTargetRegistered)
        m_dropTargetRegistered = m_dropTarget.Register(this);
    if (!m_bubble.IsCreated())
        m_bubble.Create(this);
    m_bubble.SetFontSize(10);
    SetTimer(timerPostLoad, 200, nullptr);
    ShowColorWheel(true);
    const CZelkoraDoc* document = GetDocument();
    if (document != nullptr && document->StartKind == 3)
        SetTimer(timerAskFrameSize, 200, nullptr);
}

void CZelkoraView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    if (bActivate) {
        ShowCanvasSizeStatus();
        if (m_liquifyWnd == nullptr)
            ViewHost::Call(ViewHost::UpdateZoomCombo, static_cast<double>(m_zoomScale));
        if (ViewHost::MainFrameExists()) {
            ViewHost::Call(ViewHost::SetTimelineDocument, this, m_pDocument, m_currentFrame);
            ViewHost::Call(ViewHost::SetDragSinkView, this);
        }
        const CView* current = ViewHost::GetCurrentView ? ViewHost::GetCurrentView() : nullptr;
        if (current != this) {
            ViewHost::Call(ViewHost::SetCurrentView, this);
            ViewHost::Call(ViewHost::ShowToolBars, true);
        }
    }
    ZoomView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CZelkoraView::OnUpdate(CView*, LPARAM lHint, CObject*)
{
    if (lHint != hintKeepSelection) {
        m_activeObject = nullptr;
        m_selectionGroup = nullptr;
        m_multiSelection.RemoveAll();
    }
    if (lHint == hintReplaced) {
        UpdateZoomSizes();
        RecalcDeviceSizes();
        OnSelectionChanged();
    }
    ShowCanvasSizeStatus();
    // The document changed: what lies below the active object may have too.
    m_cacheInvalid = 1;
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

void CZelkoraView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    CRect client;
    GetClientRect(&client);
    if (m_liquifyWnd != nullptr && m_liquifyWnd->m_hWnd != nullptr)
        m_liquifyWnd->MoveWindow(0, 0, client.Width(), client.Height());
    if (m_colorWheel != nullptr && m_colorWheel->m_hWnd != nullptr)
        m_colorWheel->MoveWindow(client.right - kWheelWidth, client.bottom - kWheelHeight, kWheelWidth,
                                 kWheelHeight);
}

int CZelkoraView::DetachFromPanes()
{
    if (ViewHost::GetCurrentView && ViewHost::GetCurrentView() == this)
        ViewHost::Call(ViewHost::SetCurrentView, nullptr);
    if (!ViewHost::MainFrameExists())
        return 1;
    m_multiSelection.RemoveAll();
    m_activeObject = nullptr;
    ViewHost::Call(ViewHost::SetLibraryPanesView, nullptr);
    CView* active = ViewHost::GetActiveCanvasView ? ViewHost::GetActiveCanvasView() : nullptr;
    if (active != nullptr && active != this && active->IsKindOf(RUNTIME_CLASS(CZelkoraView)))
        static_cast<CZelkoraView*>(active)->OnSelectionChanged();
    return 1;
}

// ------------------------------------------------------------ canvas size and zoom

void CZelkoraView::UpdateZoomSizes()
{
    const CZelkoraDoc* document = GetDocument();
    const CSize canvas = document != nullptr ? document->GetCanvasSize() : CSize(0, 0);
    SetZoomSizes(MM_ANISOTROPIC, canvas, CSize(0, 0), CSize(0, 0));
}

CString CZelkoraView::CanvasSizeText(int width, int height)
{
    struct Named
    {
        int width, height;
        const wchar_t* name;
    };
    static const Named kNames[] = {{854, 480, L"16:9"}, {720, 540, L"4:3"},     {720, 480, L"NTSC"},
                                   {720, 576, L"PAL"},  {768, 576, L"4:3 PAL"}, {1024, 576, L"16:9 PAL"}};
    for (const Named& named : kNames)
        if (named.width == width && named.height == height)
            return named.name;
    CString text;
    text.Format(L"%d x %d", width, height);
    return text;
}

void CZelkoraView::ShowCanvasSizeStatus()
{
    const CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    const CSize canvas = document->GetCanvasSize();
    ViewHost::Call(ViewHost::SetStatusText, 3, static_cast<LPCTSTR>(CanvasSizeText(canvas.cx, canvas.cy)));
}

void CZelkoraView::OnCanvasSizeChanged()
{
    const CZelkoraDoc* document = GetDocument();
    if (document == nullptr || !document->HasFixedFrameSize())
        return;
    ShowCanvasSizeStatus();
    UpdateZoomSizes();
    RecalcDeviceSizes();
    m_cacheInvalid = 1;
    delete m_canvasCache;
    m_canvasCache = nullptr;
    ApplyZoom(nullptr);
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

// ------------------------------------------------------------ objects

BOOL CZelkoraView::IsInDocument(CDrawObject* object) const
{
    const CZelkoraDoc* document = GetDocument();
    return object != nullptr && document != nullptr && document->Objects.Find(object) != nullptr;
}

void CZelkoraView::InvalidateCanvasRect(const CRect& rect)
{
    if (m_hWnd == nullptr)
        return;
    CRect device = rect;
    {
        CClientDC dc(this);
        OnPrepareDC(&dc);
        dc.LPtoDP(&device);
    }
    device.NormalizeRect();
    InvalidateRect(&device, TRUE);
}

void CZelkoraView::RemoveObject(CDrawObject* object)
{
    CZelkoraDoc* document = GetDocument();
    if (object == nullptr || document == nullptr)
        return;
    if (object == m_activeObject)
        m_activeObject = nullptr;
    POSITION pos = document->Objects.Find(object);
    if (pos == nullptr)
        return;
    if (object->LinkId > 0)
        document->ClearCloneId(object->LinkId);
    const CRect repaint = object->AddShadowExtent(object->GetUpdateRect());
    const int cloneOf = object->LinkSource;
    // No pointer to the deleted object may stay behind in the view.
    POSITION selected = m_multiSelection.Find(object);
    if (selected != nullptr)
        m_multiSelection.RemoveAt(selected);
    if (m_lastActiveDrawn == object)
        m_lastActiveDrawn = nullptr;
    document->Objects.RemoveAt(pos);
    delete object;
    if (cloneOf > 0 && !document->HasCloneOf(cloneOf))
        document->ClearCloneId(cloneOf);
    if (!m_lensesOff)
        document->RefreshXRayObjects();
    if (repaint.Width() > 0)
        InvalidateCanvasRect(document->ExtendRectByLenses(repaint, m_activeObject));
    document->UpdateGroupBounds();
}

void CZelkoraView::DeleteSceneFromTab(int sceneIndex)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    SetSelection(nullptr);
    document->DeleteSceneAsk(sceneIndex);
    ShowSceneFromStart();
}

// ------------------------------------------------------------ operations of the later canvas parts

void CZelkoraView::CreateXRayStrip() {}
void CZelkoraView::PrintCanvas(CDC*) {}

void CZelkoraView::OnMessage7F7()
{
    if (m_hWnd != nullptr)
        SendMessage(WM_COMMAND, 33133, 0);
}

void CZelkoraView::SetColorWheelColor(COLORREF color)
{
    if (m_colorWheel != nullptr)
        m_colorWheel->SetColor(color);
}

void CZelkoraView::OnRecorderHotKey(UINT id)
{
    if (m_recorder != nullptr)
        m_recorder->OnHotKeyCommand(id);
}

// ------------------------------------------------------------ drawing

// Lets the repaint just asked for happen before drawing over it.
void CZelkoraView::PumpPendingMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Left for the loop that owns it.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void CZelkoraView::DrawPreviewObject(CDrawObject* object)
{
    Invalidate();
    PumpPendingMessages();
    const CZelkoraDoc* document = GetDocument();
    if (object == nullptr || document == nullptr)
        return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    const CSize canvas = document->GetCanvasSize();
    object->Draw(&dc, m_lensesOff != 0, canvas.cx, canvas.cy, 0, 0, static_cast<int>(document->BackgroundColor));
}
