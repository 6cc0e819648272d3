/*
 * Runs the canvas view's lifetime, its answers to document changes, its canvas size and the
 * removal of objects. Document updates enter through OnUpdate, which first offers them to
 * TakeRequestHint and otherwise marks the canvas cache stale and repaints. The view owns its
 * cursors, pens, helper windows and cache, but the drawn objects sit in the document's list, so
 * its selection holds borrowed pointers that must be let go before an object is deleted. The frame
 * and panes are reached through host interfaces, which lets the view work without a main frame.
 */
#include "view/CZelkoraView.h"

#include "resources/CaptureResource.h"
#include "resources/Resource.h"

#include <cstring>

#include "controls/CColorWheelDlg.h"
#include "core/CSettings.h"
#include "document/CDocumentHintData.h"
#include "document/CDragOutTrayHost.h"
#include "document/CFrameHost.h"
#include "document/CZelkoraDoc.h"
#include "document/StatusPane.h"
#include "geometry/CBezierItem.h"
#include "objects/CDefaultFontScope.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/AfxResources.h"
#include "view/CHistoryThumbnail.h"
#include "view/CLibraryPanesHost.h"
#include "view/CRulerBar.h"
#include "view/CViewHost.h"
#include "view/CViewRecorder.h"
#include "view/CXRAYLayers.h"

// The class information made here is also what IsKindOf tests in DetachFromPanes. In the message
// map below, the nudge, resize and node entries are id ranges, so the ids between the two ends
// must stay consecutive and include no unrelated command.
IMPLEMENT_DYNCREATE(CZelkoraView, ZoomView)

BEGIN_MESSAGE_MAP(CZelkoraView, ZoomView)
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_DROPFILES()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETCURSOR()
    ON_WM_KEYDOWN()
    ON_WM_CAPTURECHANGED()
    ON_WM_CANCELMODE()
    ON_COMMAND(ID_TOOL_SELECTOR, OnObjectSelector)
    ON_COMMAND(ID_TOOL_ZOOM, OnZoomTool)
    ON_COMMAND(ID_TOOL_RECTANGLE, OnAddRectangle)
    ON_COMMAND(ID_TOOL_ELLIPSE, OnAddEllipse)
    ON_COMMAND(ID_TOOL_INERT, OnInertTool)
    ON_COMMAND(ID_TOOL_SHAPE, OnShapeTool)
    ON_COMMAND(ID_TOOL_ROUNDED_RECTANGLE, OnAddRoundRect)
    ON_COMMAND(ID_TOOL_ADD_POINT, OnAddPointToPath)
    ON_COMMAND(ID_TOOL_CURVE, OnAddCurve)
    ON_COMMAND(ID_TOOL_ROTATE, OnRotateTool)
    ON_COMMAND(ID_TOOL_STAR, OnAddStar)
    ON_COMMAND(ID_TOOL_INSERT_BITMAP, OnInsertBitmap)
    ON_COMMAND(ID_TOOL_PAINT_TRANSPARENCY, OnPaintTransparency)
    ON_COMMAND(ID_TOOL_TEXTURE_TRANSFORM, OnTextureTransform)
    ON_COMMAND(ID_TOOL_PENCIL, OnPencil)
    ON_COMMAND(ID_TOOL_SKEW, OnSkewTool)
    ON_COMMAND(ID_TOOL_TEXT, OnAddText)
    ON_COMMAND(ID_TOOL_PICK_TRANSPARENT, OnPickTransparentColor)
    ON_COMMAND(ID_TOOL_PAINT_OPAQUE, OnPaintOpaque)
    ON_COMMAND(ID_TOOL_ARROW_LINE, OnAddArrowLine)
    ON_COMMAND(ID_TOOL_PERSPECTIVE, OnPerspectiveTool)
    ON_COMMAND(ID_TOOL_TORROID, OnAddTorus)
    ON_COMMAND(ID_TOOL_RECTANGULAR_FRAME, OnAddRectFrame)
    ON_COMMAND(ID_TOOL_POLYLINE, OnAddPolyline)
    ON_COMMAND(ID_TOOL_MOUSE_CURSOR, OnAddMouseCursor)
    ON_COMMAND(ID_TOOL_SPARKLE, OnAddSparkle)
    ON_COMMAND(ID_TOOL_LENS_FLARE, OnAddLensFlare)
    ON_COMMAND(ID_TOOL_PUSH_BACK, OnAddPushBack)
    ON_COMMAND(ID_TOOL_CROP_OBJECT, OnCropObject)
    ON_COMMAND(ID_TOOL_SQUEEZE, OnSqueezeObject)
    ON_COMMAND(ID_TOOL_SMOOTH_PENCIL, OnSmoothPencil)
    ON_COMMAND(ID_TOOL_PAINT_ON_TRANSPARENCY, OnPaintOnTransparency)
    ON_COMMAND(ID_OBJECT_NEXT, OnNextObject)
    ON_COMMAND(ID_OBJECT_PREVIOUS, OnPreviousObject)
    ON_COMMAND(ID_TOOL_PAINT_NEW_BITMAP, OnPaintNewBitmap)
    ON_COMMAND(ID_NODE_DELETE, OnDeleteNode)
    ON_COMMAND(ID_NODE_SHARP, OnSharpNode)
    ON_COMMAND(ID_NODE_SMOOTH, OnSmoothNode)
    ON_COMMAND(ID_ANIMATION_TEXTURE, OnCreateAnimatedTexture)
    ON_COMMAND(ID_ANIMATION_AUTO_KEYFRAMES, OnAutoCaptureKeys)
    ON_COMMAND(ID_ANIMATION_FRAME_SIZE, OnChangeFrameSize)
    ON_COMMAND(ID_ANIMATION_MODE, OnAnimationMode)
    ON_COMMAND(ID_ANIMATION_COMPLETION, OnAnimateCompletion)
    ON_COMMAND(ID_ANIMATION_BIG_TIMECODE, OnBigTimecode)
    ON_COMMAND(ID_TOOL_EXPORT_CROP, OnExportCrop)
    ON_COMMAND(ID_TOOL_EXPORT_CANVAS, OnExportCanvas)
    ON_COMMAND(ID_VIEW_ZOOM_IN, OnZoomIn)
    ON_COMMAND(ID_VIEW_ZOOM_OUT, OnZoomOut)
    ON_COMMAND(ID_VIEW_ORIGINAL_SIZE, OnOriginalSize)
    ON_COMMAND(ID_VIEW_FULL_RENDER, OnFullRender)
    ON_COMMAND(ID_VIEW_LENSES_OFF, OnLensesOff)
    ON_COMMAND(ID_VIEW_WIREFRAME, OnWireframe)
    ON_COMMAND(ID_VIEW_SHOW_TIMELINE, OnShowTimeline)
    ON_COMMAND(ID_VIEW_SAFE_AREA, OnSafeArea)
    ON_COMMAND(ID_VIEW_SLICES, OnSlices)
    ON_COMMAND(ID_VIEW_BROWSE_OBJECTS, OnBrowseObjects)
    ON_COMMAND(ID_VIEW_RESET_LAYOUT, OnResetLayout)
    ON_NOTIFY(100, ID_VIEW_ZOOM_COMBO, OnZoomComboExecute)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
    ON_COMMAND(ID_OBJECT_DELETE, OnObjectDelete)
    ON_COMMAND(ID_OBJECT_EDIT_INSIDE, OnEditInside)
    // ---- nudge and resize by the arrow keys
    ON_COMMAND_RANGE(ID_OBJECT_NUDGE_LEFT, ID_OBJECT_NUDGE_BOTTOM, OnObjectNudge)
    ON_COMMAND_RANGE(ID_OBJECT_SHRINK_WIDTH, ID_OBJECT_GROW_HEIGHT, OnObjectNudge)
    ON_WM_CONTEXTMENU()
    ON_COMMAND(ID_OBJECT_LIQUIFY, OnObjectLiquify) // Object > Liquify
    ON_COMMAND(ID_TOOL_CANCEL, OnLiquifyEscape) // Esc
    ON_COMMAND(ID_TOOL_PAINT_ON_OBJECT, OnLiquifyApplyCommand) // Paint On Object
    ON_COMMAND(ID_TOOL_EDIT_LIGHTS, OnLiquifyApplyCommand) // Edit Lights
    ON_UPDATE_COMMAND_UI(ID_TOOL_RECTANGLE, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(ID_TOOL_ELLIPSE, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(ID_TOOL_INERT, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(ID_TOOL_SHAPE, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(ID_TOOL_ROUNDED_RECTANGLE, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(ID_TOOL_ADD_POINT, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(ID_TOOL_CURVE, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(ID_TOOL_STAR, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(ID_TOOL_INSERT_BITMAP, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(ID_TOOL_PENCIL, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(ID_TOOL_SKEW, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(ID_TOOL_TEXT, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(ID_TOOL_ARROW_LINE, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(ID_TOOL_TORROID, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(ID_TOOL_RECTANGULAR_FRAME, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(ID_TOOL_POLYLINE, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(ID_TOOL_MOUSE_CURSOR, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(ID_TOOL_SPARKLE, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(ID_TOOL_LENS_FLARE, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(ID_TOOL_PUSH_BACK, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(ID_TOOL_SMOOTH_PENCIL, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(ID_TOOL_ROTATE, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(ID_TOOL_SELECTOR, OnUpdateObjectSelector)
    ON_UPDATE_COMMAND_UI(ID_TOOL_ZOOM, OnUpdateZoomTool)
    ON_UPDATE_COMMAND_UI(ID_TOOL_EDIT_LIGHTS, OnUpdateEditLights)
    ON_UPDATE_COMMAND_UI(ID_TOOL_PAINT_TRANSPARENCY, OnUpdatePaintTransparency)
    ON_UPDATE_COMMAND_UI(ID_TOOL_PAINT_OPAQUE, OnUpdatePaintOpaque)
    ON_UPDATE_COMMAND_UI(ID_TOOL_TEXTURE_TRANSFORM, OnUpdateTextureTool)
    ON_UPDATE_COMMAND_UI(ID_TOOL_PERSPECTIVE, OnUpdatePerspectiveTool)
    ON_UPDATE_COMMAND_UI(ID_OBJECT_LIQUIFY, OnUpdateLiquify)
    ON_UPDATE_COMMAND_UI(ID_TOOL_CROP_OBJECT, OnUpdateCropObject)
    ON_UPDATE_COMMAND_UI(ID_TOOL_SQUEEZE, OnUpdateSqueeze)
    ON_UPDATE_COMMAND_UI(ID_TOOL_EXPORT_CROP, OnUpdateExportCrop)
    ON_UPDATE_COMMAND_UI(ID_TOOL_EXPORT_CANVAS, OnUpdateExportCanvas)
    ON_UPDATE_COMMAND_UI(ID_TOOL_PICK_TRANSPARENT, OnUpdatePickTransparent)
    ON_UPDATE_COMMAND_UI(ID_TOOL_PAINT_ON_TRANSPARENCY, OnUpdatePaintOnTransparency)
    ON_UPDATE_COMMAND_UI(ID_TOOL_PAINT_NEW_BITMAP, OnUpdatePaintNewBitmap)
    ON_UPDATE_COMMAND_UI(ID_ANIMATION_AUTO_KEYFRAMES, OnUpdateAutoCaptureKeys)
    ON_UPDATE_COMMAND_UI(ID_ANIMATION_FRAME_SIZE, OnUpdateChangeFrameSize)
    ON_UPDATE_COMMAND_UI(ID_ANIMATION_MODE, OnUpdateAnimationMode)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SHOW_TIMELINE, OnUpdateShowTimeline)
    ON_UPDATE_COMMAND_UI(ID_PACKAGE_UPDATE_CLOSE, OnUpdatePackageEditor)
    ON_UPDATE_COMMAND_UI(ID_PACKAGE_CANCEL, OnUpdatePackageEditor)
    ON_UPDATE_COMMAND_UI(ID_VIEW_FULL_RENDER, OnUpdateRenderMode)
    ON_UPDATE_COMMAND_UI(ID_VIEW_LENSES_OFF, OnUpdateRenderMode)
    ON_UPDATE_COMMAND_UI(ID_VIEW_WIREFRAME, OnUpdateRenderMode)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SAFE_AREA, OnUpdateSafeArea)
    ON_UPDATE_COMMAND_UI(ID_ANIMATION_BIG_TIMECODE, OnUpdateBigTimecode)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SLICES, OnUpdateSlices)
    ON_UPDATE_COMMAND_UI_RANGE(ID_NODE_DELETE, ID_NODE_SMOOTH, OnUpdateNodeCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateRedo)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ZOOM_COMBO, OnUpdateZoomCombo)
    ON_UPDATE_COMMAND_UI(ID_OBJECT_PREVIOUS, OnUpdateNeedsActive)
    ON_UPDATE_COMMAND_UI(ID_OBJECT_NEXT, OnUpdateNeedsActive)
    ON_UPDATE_COMMAND_UI(ID_OBJECT_OVERRIDE_CHANGES, OnUpdateNeedsActive)
    ON_UPDATE_COMMAND_UI(ID_ANIMATION_TEXTURE, OnUpdateNeedsActive)
    ON_UPDATE_COMMAND_UI(ID_ANIMATION_COMPLETION, OnUpdateTextPathObject)
    ON_UPDATE_COMMAND_UI(ID_OBJECT_EDIT_INSIDE, OnUpdateEditInside)
    ON_UPDATE_COMMAND_UI(ID_OBJECT_DELETE, OnUpdateDelete)
    ON_COMMAND(ID_FILE_PRINT, OnPrintCommand)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnPrintCommand)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnPrintPreviewCommand)
    ON_COMMAND(ID_FILE_ENHANCED_PRINT, OnEnhancedPrint)
    ON_COMMAND(ID_OBJECT_DRAW_SIGNATURE, OnDrawSignature)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, OnUpdateAlwaysOn)
    ON_UPDATE_COMMAND_UI(ID_OBJECT_DRAW_SIGNATURE, OnUpdateAlwaysOn)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ORIGINAL_SIZE, OnUpdateAlwaysOn)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, OnUpdateAlwaysOn)
    ON_UPDATE_COMMAND_UI(ID_FILE_ENHANCED_PRINT, OnUpdateAlwaysOn)
    ON_UPDATE_COMMAND_UI(ID_VIEW_QUICK_TOOLS, OnUpdateAlwaysOn)
    ON_UPDATE_COMMAND_UI(ID_OBJECT_SHOW_ALL_ABOVE, OnUpdateAlwaysOff)
    ON_UPDATE_COMMAND_UI(ID_TOOL_PAINT_ON_EDGE, OnUpdateAlwaysOff)
    ON_COMMAND(ID_FILE_ADD_TO_PDF, OnAddToPdf)
    ON_COMMAND(ID_FILE_START_NEW_PDF, OnStartNewPdf)
    ON_COMMAND(ID_FILE_SAVE_PDF, OnSavePdf)
    ON_COMMAND(ID_FILE_MANAGE_PDF_PAGES, OnManagePdfPages)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_PDF, OnUpdateAlwaysOn)
    ON_COMMAND(ID_ANIMATION_SCREEN_RECORDER, OnScreenRecorder)
    ON_UPDATE_COMMAND_UI(ID_ANIMATION_SCREEN_RECORDER, OnUpdateAlwaysOn)
    ON_MESSAGE(kFinishRecordingMessage, OnFinishRecordingMessage)
END_MESSAGE_MAP()

const UINT CZelkoraView::s_cursorIds[kCursorCount] = {
    IDC_CURSOR_ZOOM,         IDC_CURSOR_ZOOM_FRAME, IDC_CURSOR_CROSSHAIR,   IDC_CURSOR_TEXT,
    IDC_CURSOR_NODE,         IDC_CURSOR_PEN_ADD,    IDC_CURSOR_ROTATE,      IDC_CURSOR_FREE_RESIZE,
    IDC_CURSOR_BRUSH_FILLED, IDC_CURSOR_MARKER,     IDC_CURSOR_MOVE_LOCKED, IDC_CURSOR_LAMP,
    IDC_CURSOR_LAMP,         IDC_CURSOR_CROP,       IDC_CURSOR_BRUSH_OPEN,  IDC_CURSOR_PENCIL,
    IDC_CURSOR_FIELD,        IDC_CURSOR_SIZE_NS,    IDC_CURSOR_SIZE_WE,     IDC_CURSOR_MOVE,
    IDC_CURSOR_SIZE_NESW,    IDC_CURSOR_SIZE_NWSE,  IDC_CURSOR_CROSS_ARROW,
};

// No window exists yet, so only cursors, GDI objects and settings are prepared; child windows and
// timers wait for OnInitialUpdate. A cursor has the same index in m_cursors as in s_cursorIds, so
// the order of that table matters. One that fails to load stays null, which the destructor allows
// for.
CZelkoraView::CZelkoraView()
    : m_toolMode(ToolMode::Selector), m_toolSubMode(0), m_hotHandle(0), m_handleRects{}, m_lightIndex(0),
      m_selectedNode(-1), m_textFont{}, m_roundRadius(100), m_toolParams{6, 4, 14}, m_activeObject(nullptr),
      m_multiSelection(10), m_selectionGroup(nullptr), m_canvasCache(nullptr), m_cacheSize{0, 0}, m_cacheInvalid(0),
      m_lastActiveDrawn(nullptr), m_drawTime(200.0), m_wireframe(0), m_lensesOff(0), m_onionSkin(0), m_snapToGrid(0),
      m_showSafeArea(0), m_showTimecode(0), m_matteBorders(0), m_cropHandleRects{},
      m_cropFrameShown(0), m_overlayDirty{}, m_currentFrame(0), m_realTimePlayback(1), m_playing(0), m_playFrame(0),
      m_colorWheel(nullptr), m_colorWheelShown(0), m_colorWheelHold(0), m_liquifyWnd(nullptr), m_previewWnd(nullptr),
      m_xray(nullptr), m_dropTargetRegistered(FALSE), m_dragSource(nullptr), m_dragSourceGroup(nullptr),
      m_recorder(nullptr), m_ruler(nullptr), m_cursors{}, m_hoverPoint{-1, -1}
{
    // Mode 1 is MM_TEXT. No document is attached yet, so the canvas is empty until UpdateZoomSizes
    // reads the real size.
    SetZoomSizes(1, CSize(0, 0), CSize(0, 0), CSize(0, 0));
    SetZoomMode(2);

    // Loaded as the view's own copies, so that destroying them is sound.
    for (int i = 0; i < kCursorCount; ++i)
        m_cursors[i] = static_cast<HCURSOR>(
            ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(s_cursorIds[i]), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));

    // The tool's text starts in Arial whatever face the settings name.
    CDefaultFontScope::Read(m_textFont);
    wcscpy_s(m_textFont.lfFaceName, L"Arial");

    NONCLIENTMETRICSW metrics = {};
    // Windows reads cbSize to learn which layout of the structure it was given, so it must be set
    // before the call.
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    LOGFONTW label = metrics.lfMenuFont;
    // A negative height asks for a character height of 10 units instead of a cell height, so the
    // labels keep their size whatever the menu font's height is.
    label.lfHeight = -10;
    label.lfWeight = 400;
    m_labelFont.CreateFontIndirect(&label);
    // A dotted pen needs a width of at most one device pixel, and width 0 stays one pixel whatever
    // the zoom.
    m_guidePen.CreatePen(PS_DOT, 0, RGB(0, 0, 255));
    m_altGuidePen.CreatePen(PS_DOT, 0, RGB(255, 0, 0));

    // The last argument applies when the setting is absent: the safe area and the timecode start
    // off, real-time playback starts on.
    m_showSafeArea = CSettings::GetInt(L"Settings", L"SafeArea", 0);
    m_showTimecode = CSettings::GetInt(L"Settings", L"AniShowTIme", 0);
    m_realTimePlayback = CSettings::GetInt(L"Settings", L"AniRealTime", 1);
}

// DetachFromPanes comes before the cache and the child windows go, so that the hosts stop naming
// this view while it is still whole. Pointers are nulled after their deletion, so that a later
// step finds null and not a dead object.
CZelkoraView::~CZelkoraView()
{
    DeleteRecorder();
    if (m_colorWheel != nullptr) {
        // The wheel loses its link to this view before its window closes, so that closing it
        // cannot notify a view that is being destroyed.
        m_colorWheel->m_pNotifyWnd = nullptr;
        m_colorWheel->DestroyWindow();
        delete m_colorWheel;
        m_colorWheel = nullptr;
    }
    FreeCaptureHistory();
    DetachFromPanes();
    for (HCURSOR& cursor : m_cursors) {
        if (cursor != nullptr)
            ::DestroyCursor(cursor);
        cursor = nullptr;
    }
    delete m_canvasCache;
    m_canvasCache = nullptr;
    ClearPointList();
    m_labelFont.DeleteObject();
    m_guidePen.DeleteObject();
    m_altGuidePen.DeleteObject();
    // The loop runs over the addresses of the members so that it can null them. DestroyWindow
    // needs a live handle, but the C++ object is deleted even when its window was not made or is
    // already gone.
    for (CWnd** window : {&m_liquifyWnd, &m_previewWnd}) {
        if (*window != nullptr && (*window)->m_hWnd != nullptr)
            (*window)->DestroyWindow();
        delete *window;
        *window = nullptr;
    }
    if (m_xray != nullptr && m_xray->m_hWnd != nullptr)
        m_xray->DestroyWindow();
    delete m_xray;
    m_xray = nullptr;
}

// The cast is unchecked, so the view must be attached to a CZelkoraDoc. A null document passes
// through, and callers have to test for it.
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
    ReattachTabs();
    ZoomView::OnEndPrintPreview(pDC, pInfo, point, pView);
}

// ------------------------------------------------------------ lifecycle

void CZelkoraView::OnInitialUpdate()
{
    // The limits and the canvas size are set before the base class runs, because its initial
    // update calls OnUpdate and the scroll ranges need the extent. The zoom factor runs from 0.02
    // to 22, that is from 2% to 2200%.
    SetZoomLimits(0.02f, 22.0f);
    UpdateZoomSizes();
    ZoomView::OnInitialUpdate();
    DragAcceptFiles(TRUE);
    CreateXRayStrip();
    OnSelectionChanged();
    // The framework can run the initial update again on the same view, so the drop target and the
    // bubble are made once. A failed registration leaves the flag false and is tried again on the
    // next run.
    if (!m_dropTargetRegistered)
        m_dropTargetRegistered = m_dropTarget.Register(this);
    if (!m_bubble.IsCreated())
        m_bubble.Create(this);
    m_bubble.SetFontSize(10);
    // A timer message arrives through the message loop, so this work starts after the initial
    // update and not in the middle of it. A window timer repeats until it is killed.
    SetTimer(timerPostLoad, 200, nullptr);
    ShowColorWheel(true);
    const CZelkoraDoc* document = GetDocument();
    if (document != nullptr && document->StartKind == 3)
        SetTimer(timerAskFrameSize, 200, nullptr);
}

// Activation makes the frame show this view's size, zoom and timeline. Deactivation clears nothing
// here, so the host keeps naming this view as the current one until another takes over or
// DetachFromPanes withdraws it.
void CZelkoraView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    if (bActivate) {
        ShowCanvasSizeStatus();
        if (m_liquifyWnd == nullptr)
            CViewHost::Current().UpdateZoomCombo(static_cast<double>(m_zoomScale));
        if (CViewHost::Current().HasMainFrame()) {
            CFrameHost::Current().SetTimelineDocument(this, m_pDocument, m_currentFrame);
            CDragOutTrayHost::Current().SetTargetView(this);
        }
        const CView* current = CViewHost::Current().GetCurrentView();
        // Only a change of view brings the tool bars up; activating the same view again, as after
        // a dialog, leaves them alone.
        if (current != this) {
            CViewHost::Current().SetCurrentView(this);
            CFrameHost::Current().ShowToolBars(true);
        }
    }
    ZoomView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

// Requests are tried first and end the update when taken, so they leave the selection and the
// cache to their own steps. The dynamic_cast gives null for a missing hint object or one of
// another type, which TakeRequestHint tests before use.
void CZelkoraView::OnUpdate(CView*, LPARAM lHint, CObject* pHint)
{
    if (TakeRequestHint(static_cast<DocumentHint>(lHint), dynamic_cast<const CDocumentHintData*>(pHint)))
        return;
    // The change may have deleted or replaced objects, so the pointers are dropped without
    // touching what they point to. hintKeepSelection is the sender's word that they are still
    // good.
    if (lHint != hintKeepSelection) {
        m_activeObject = nullptr;
        m_selectionGroup = nullptr;
        m_multiSelection.RemoveAll();
    }
    // The zoom sizes take the new canvas size before the device sizes are worked out again.
    // OnSelectionChanged follows the clearing above, so it reports an empty selection.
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

// Answers true for a request even when its data is missing or meant for another view, so that
// OnUpdate does not take it for a document change and drop the selection. Values without a case
// here answer false.
bool CZelkoraView::TakeRequestHint(DocumentHint hint, const CDocumentHintData* data)
{
    switch (hint) {
    case DocumentHint::StopPlayback:
        StopPlayback();
        return true;
    case DocumentHint::CanvasSizeChanged:
        OnCanvasSizeChanged();
        return true;
    case DocumentHint::ZoomActualSize:
        UpdateZoomSizes();
        ZoomOriginal();
        return true;
    case DocumentHint::ResetAnimationVisibility:
        ResetAnimationVisibility();
        return true;
    // SetSelection takes the single object first, then SelectObjectList receives the whole list.
    // Without a list the selection stays as it is and only the repaint happens.
    case DocumentHint::SyncSelection:
        if (data != nullptr && data->Selection != nullptr) {
            SetSelection(data->Object);
            SelectObjectList(*data->Selection);
        }
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
        return true;
    // The data says which view is to paste; the others accept the request and do nothing, so one
    // paste is not done once per view.
    case DocumentHint::PasteAndTrim:
        if (data != nullptr && data->IsFor(this))
            PasteAndTrimCanvas();
        return true;
    // This has to be handled while the objects still exist, which is why RemoveObject calls
    // TellObjectsGoing before it deletes. The objects and the groups are tested separately, as
    // either list may be absent.
    case DocumentHint::ObjectsGoing:
        if (data != nullptr && data->Selection != nullptr)
            LetGoOfObjects(*data->Selection);
        // A group about to go stops being the selection's group.
        if (data != nullptr && data->Groups != nullptr &&
            data->Groups->Find(static_cast<CGroup*>(m_selectionGroup)) != nullptr)
            m_selectionGroup = nullptr;
        return true;
    default:
        return false;
    }
}

void CZelkoraView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    // The canvas sits centred in the window and the cache holds the visible
    // area: after a new size none of the old pixels is where it belongs.
    m_cacheInvalid = 1;
    Invalidate(FALSE);
    CRect client;
    // The client area is read again instead of using cx and cy, because the scroll view may have
    // shown or hidden its scroll bars while handling the size. The liquify window covers the whole
    // of that area.
    GetClientRect(&client);
    if (m_liquifyWnd != nullptr && m_liquifyWnd->m_hWnd != nullptr)
        m_liquifyWnd->MoveWindow(0, 0, client.Width(), client.Height());
    PlaceColorWheel();
}

// Makes the hosts forget this view. Without a main frame there are no panes to tell, so it stops
// once the current view is cleared and leaves the selection alone. The result is 1 on both paths
// and tells the caller nothing.
int CZelkoraView::DetachFromPanes()
{
    if (CViewHost::Current().GetCurrentView() == this)
        CViewHost::Current().SetCurrentView(nullptr);
    if (!CViewHost::Current().HasMainFrame())
        return 1;
    m_multiSelection.RemoveAll();
    m_activeObject = nullptr;
    CLibraryPanesHost::Current().SetTargetView(nullptr);
    // Another active canvas view now reports its own selection in place of this one's. This view
    // is left out because it may be inside its destructor, and IsKindOf proves the class before
    // the static_cast.
    CView* active = CViewHost::Current().GetActiveCanvasView();
    if (active != nullptr && active != this && active->IsKindOf(RUNTIME_CLASS(CZelkoraView)))
        static_cast<CZelkoraView*>(active)->OnSelectionChanged();
    return 1;
}

// ------------------------------------------------------------ canvas size and zoom

void CZelkoraView::UpdateZoomSizes()
{
    const CZelkoraDoc* document = GetDocument();
    // Without a document the extent is 0 x 0. MM_ANISOTROPIC allows a free scale between canvas
    // units and pixels, which the zoom needs.
    const CSize canvas = document != nullptr ? document->GetCanvasSize() : CSize(0, 0);
    SetZoomSizes(MM_ANISOTROPIC, canvas, CSize(0, 0), CSize(0, 0));
}

// Both numbers must match a row exactly: 720 by 480 gives "NTSC", while 480 by 720 gives "480 x
// 720". The sizes in the table are distinct, so the order of its rows does not matter.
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
    CFrameHost::Current().SetStatusText(kStatusPaneCanvasSize,
                                        static_cast<LPCTSTR>(CanvasSizeText(canvas.cx, canvas.cy)));
}

// Acts only for a document with a fixed frame size. The order matters: the zoom sizes come from
// the document, the device sizes are worked out from them, and then the zoom is applied. The cache
// was made for the old canvas, so it is deleted and not merely marked stale.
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
    // The pointer is looked up but not dereferenced here, so a caller can ask about an object that
    // may already be gone. Null or a missing document answers FALSE.
    return object != nullptr && document != nullptr && document->Objects.Find(object) != nullptr;
}

// Takes a rectangle in canvas units. OnPrepareDC puts the zoom and the scroll position on the DC,
// so LPtoDP gives client pixels; the inner block releases that DC before the repaint is asked for.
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
    // Windows treats a rectangle whose edges are swapped as empty, so they are put in order first.
    device.NormalizeRect();
    InvalidateRect(&device, TRUE);
}

// Deletes the object, so the caller's pointer is dead afterwards. One that is not in the
// document's list is not deleted, but it still stops being the active object.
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
    // The repaint area and the link source are read now because the object no longer exists when
    // they are used. The area takes in the shadow, which can reach beyond the object's own
    // rectangle.
    const CRect repaint = object->AddShadowExtent(object->GetUpdateRect());
    const int cloneOf = object->LinkSource;
    // No pointer to the deleted object may stay behind in the view.
    POSITION selected = m_multiSelection.Find(object);
    if (selected != nullptr)
        m_multiSelection.RemoveAt(selected);
    if (m_lastActiveDrawn == object)
        m_lastActiveDrawn = nullptr;
    // Nor in the other views and panes.
    CDrawObjectList going;
    going.AddTail(object);
    // The notice goes out while the object is alive, so receivers can still read it. pos is used
    // after the notice, so a receiver must not take the entry out of the list itself.
    document->TellObjectsGoing(going);
    document->Objects.RemoveAt(pos);
    delete object;
    // This test runs after the removal, so the deleted object does not count. With two clones of
    // source 7, deleting the first leaves the id alone and deleting the second clears it.
    if (cloneOf > 0 && !document->HasCloneOf(cloneOf))
        document->ClearCloneId(cloneOf);
    if (!m_lensesOff)
        document->RefreshXRayObjects();
    // A lens elsewhere may show the place where the object was, so the area grows by the lenses
    // before it is repainted. The active object passed here is null if it was the one removed.
    if (repaint.Width() > 0)
        InvalidateCanvasRect(document->ExtendRectByLenses(repaint, m_activeObject));
    // The group bounds come last, when the list no longer holds the object.
    document->UpdateGroupBounds();
}

void CZelkoraView::DeleteSceneFromTab(int sceneIndex)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    // The selection goes first, so that it holds no pointer into a scene about to be deleted. No
    // result of DeleteSceneAsk is read, so the steps after it run whatever its outcome.
    SetSelection(nullptr);
    document->DeleteSceneAsk(sceneIndex);
    ShowSceneFromStart();
}

// ------------------------------------------------------------ operations of the later canvas parts

void CZelkoraView::OnMessage7F7()
{
    // The command passes through the window procedure and is routed like a menu choice; it has
    // finished when SendMessage returns.
    if (m_hWnd != nullptr)
        SendMessage(WM_COMMAND, ID_CAPTURE_TEXT_FROM_CONTROL, 0);
}

// The colour is handed on but not kept, so a call made while there is no wheel has no effect.
void CZelkoraView::SetColorWheelColor(COLORREF color)
{
    if (m_colorWheel != nullptr)
        m_colorWheel->SetColor(color);
}

// ------------------------------------------------------------ drawing

// Lets the repaint just asked for happen before drawing over it.
void CZelkoraView::PumpPendingMessages()
{
    MSG msg;
    // The null window handle takes messages for all windows of the thread, input and timers
    // included, so this view's own handlers can run inside this call. Messages are dispatched
    // without the framework's PreTranslateMessage, so accelerator keys are not translated here.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // PeekMessage has already taken WM_QUIT off the queue, so it is posted again with the same
        // exit code; otherwise the main loop would not end.
        if (msg.message == WM_QUIT) {
            // Left for the loop that owns it.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Draws an object straight onto the window over a fresh canvas. Nothing is stored, so the next
// repaint wipes the preview. The repaint comes before the null test, so passing null removes an
// earlier preview.
void CZelkoraView::DrawPreviewObject(CDrawObject* object)
{
    Invalidate();
    PumpPendingMessages();
    const CZelkoraDoc* document = GetDocument();
    if (object == nullptr || document == nullptr)
        return;
    CClientDC dc(this);
    // Puts the zoom and the scroll position on the DC, so that the object can draw itself in
    // canvas units.
    OnPrepareDC(&dc);
    const CSize canvas = document->GetCanvasSize();
    object->Draw(&dc, m_lensesOff != 0, canvas.cx, canvas.cy, 0, 0, static_cast<int>(document->BackgroundColor));
}
