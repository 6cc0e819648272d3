#include "view/CZelkoraView.h"

#include "resources/Resource.h"

#include <cstring>

#include "animexport/CRecordDlg.h"
#include "app/CZelkoraApp.h"
#include "controls/CColorWheelDlg.h"
#include "document/CDocumentHintData.h"
#include "document/CZelkoraDoc.h"
#include "geometry/CBezierItem.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/AfxResources.h"
#include "view/CHistoryThumbnail.h"
#include "view/CRulerBar.h"
#include "view/CViewHost.h"
#include "view/CXRAYLayers.h"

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
    ON_WM_KEYDOWN()
    ON_WM_CAPTURECHANGED()
    ON_WM_CANCELMODE()
    // ---- view commands
    ON_COMMAND(32796, OnObjectSelector)
    ON_COMMAND(32777, OnZoomTool)
    ON_COMMAND(32771, OnAddRectangle)
    ON_COMMAND(32808, OnAddEllipse)
    ON_COMMAND(32779, OnToolMode4)
    ON_COMMAND(32782, OnShapeTool)
    ON_COMMAND(32780, OnAddRoundRect)
    ON_COMMAND(32787, OnAddPointToPath)
    ON_COMMAND(32795, OnAddCurve)
    ON_COMMAND(32792, OnRotateTool)
    ON_COMMAND(32793, OnAddStar)
    ON_COMMAND(32773, OnInsertBitmap)
    ON_COMMAND(32797, OnPaintTransparency)
    ON_COMMAND(32798, OnTextureTransform)
    ON_COMMAND(32799, OnPencil)
    ON_COMMAND(32807, OnSkewTool)
    ON_COMMAND(32809, OnAddText)
    ON_COMMAND(32775, OnPickTransparentColor)
    ON_COMMAND(32774, OnPaintOpaque)
    ON_COMMAND(32855, OnAddArrowLine)
    ON_COMMAND(32997, OnPerspectiveTool)
    ON_COMMAND(33021, OnAddTorus)
    ON_COMMAND(33024, OnAddRectFrame)
    ON_COMMAND(33025, OnAddPolyline)
    ON_COMMAND(33045, OnAddMouseCursor)
    ON_COMMAND(33047, OnAddSparkle)
    ON_COMMAND(33048, OnAddLensFlare)
    ON_COMMAND(33049, OnAddPushBack)
    ON_COMMAND(33185, OnCropObject)
    ON_COMMAND(33190, OnSqueezeObject)
    ON_COMMAND(33223, OnSmoothPencil)
    ON_COMMAND(32988, OnPaintOnTransparency)
    ON_COMMAND(32815, OnNextObject)
    ON_COMMAND(32816, OnPreviousObject)
    ON_COMMAND(32908, OnPaintNewBitmap)
    ON_COMMAND(33026, OnDeleteNode)
    ON_COMMAND(33027, OnSharpNode)
    ON_COMMAND(33028, OnSmoothNode)
    ON_COMMAND(33299, OnCreateAnimatedTexture)
    ON_COMMAND(32810, OnExportCrop)
    ON_COMMAND(33375, OnExportCanvas)
    ON_COMMAND(33098, OnZoomIn)
    ON_COMMAND(33099, OnZoomOut)
    ON_COMMAND(32772, OnOriginalSize)
    ON_COMMAND(32927, OnFullRender)
    ON_COMMAND(32928, OnLensesOff)
    ON_COMMAND(32969, OnWireframe)
    ON_COMMAND(33351, OnShowTimeline)
    ON_COMMAND(33057, OnSafeArea)
    ON_COMMAND(33020, OnSlices)
    ON_COMMAND(33015, OnBrowseObjects)
    ON_COMMAND(32995, OnResetLayout)
    ON_NOTIFY(100, 33084, OnZoomComboExecute)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    // ---- end of view commands
    // ---- undo, redo and delete
    ON_COMMAND(57643, OnEditUndo)
    ON_COMMAND(57644, OnEditRedo)
    ON_COMMAND(32778, OnObjectDelete)
    // ---- end of undo, redo and delete
    // ---- nudge and resize by the arrow keys
    ON_COMMAND_RANGE(ID_OBJECT_NUDGE_LEFT, ID_OBJECT_NUDGE_BOTTOM, OnObjectNudge)
    ON_COMMAND_RANGE(ID_OBJECT_SHRINK_WIDTH, ID_OBJECT_GROW_HEIGHT, OnObjectNudge)
    // ---- context menu and liquify window
    ON_WM_CONTEXTMENU()
    ON_COMMAND(33142, OnObjectLiquify)        // Object > Liquify
    ON_COMMAND(32906, OnLiquifyEscape)        // Esc
    ON_COMMAND(32905, OnLiquifyApplyCommand)  // Paint On Object
    ON_COMMAND(32946, OnLiquifyApplyCommand)  // Edit Lights
    // ---- end of context menu and liquify window
    // ---- command-UI rules
    ON_UPDATE_COMMAND_UI(32771, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(32808, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(32779, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(32782, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(32780, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(32787, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(32795, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(32793, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(32773, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(32799, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(32807, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(32809, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(32855, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(33021, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(33024, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(33025, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(33045, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(33047, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(33048, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(33049, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(33144, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(33223, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(32792, OnUpdateToolMode)
    ON_UPDATE_COMMAND_UI(32796, OnUpdateObjectSelector)
    ON_UPDATE_COMMAND_UI(32777, OnUpdateZoomTool)
    ON_UPDATE_COMMAND_UI(32946, OnUpdateEditLights)
    ON_UPDATE_COMMAND_UI(32797, OnUpdatePaintTransparency)
    ON_UPDATE_COMMAND_UI(32774, OnUpdatePaintOpaque)
    ON_UPDATE_COMMAND_UI(32798, OnUpdateTextureTool)
    ON_UPDATE_COMMAND_UI(32997, OnUpdatePerspectiveTool)
    ON_UPDATE_COMMAND_UI(33142, OnUpdateLiquify)
    ON_UPDATE_COMMAND_UI(33185, OnUpdateCropObject)
    ON_UPDATE_COMMAND_UI(33190, OnUpdateSqueeze)
    ON_UPDATE_COMMAND_UI(32810, OnUpdateExportCrop)
    ON_UPDATE_COMMAND_UI(33375, OnUpdateExportCanvas)
    ON_UPDATE_COMMAND_UI(32775, OnUpdatePickTransparent)
    ON_UPDATE_COMMAND_UI(32831, OnUpdatePickTransparent)
    ON_UPDATE_COMMAND_UI(32988, OnUpdatePaintOnTransparency)
    ON_UPDATE_COMMAND_UI(32908, OnUpdatePaintNewBitmap)
    ON_UPDATE_COMMAND_UI_RANGE(32856, 32859, OnUpdateAntiAlias)
    ON_UPDATE_COMMAND_UI(32948, OnUpdateColorCorrection)
    ON_UPDATE_COMMAND_UI(33030, OnUpdateCombineMode)
    ON_UPDATE_COMMAND_UI(32992, OnUpdateCombineMode)
    ON_UPDATE_COMMAND_UI(32991, OnUpdateCombineMode)
    ON_UPDATE_COMMAND_UI(33064, OnUpdateSingleFrameButton)
    ON_UPDATE_COMMAND_UI(33065, OnUpdateMultiFrameButton)
    ON_UPDATE_COMMAND_UI(33331, OnUpdateLockObject)
    ON_UPDATE_COMMAND_UI(33271, OnUpdateAutoCaptureKeys)
    ON_UPDATE_COMMAND_UI(33304, OnUpdateChangeFrameSize)
    ON_UPDATE_COMMAND_UI(33264, OnUpdateAnimationMode)
    ON_UPDATE_COMMAND_UI(33351, OnUpdateShowTimeline)
    ON_UPDATE_COMMAND_UI(33011, OnUpdatePackageEditor)
    ON_UPDATE_COMMAND_UI(33013, OnUpdatePackageEditor)
    ON_UPDATE_COMMAND_UI(32872, OnUpdateTrimCanvas)
    ON_UPDATE_COMMAND_UI(33052, OnUpdateNormalEdit)
    ON_UPDATE_COMMAND_UI_RANGE(33053, 33056, OnUpdateSubpictureEdit)
    ON_UPDATE_COMMAND_UI(33058, OnUpdateShowSubpictures)
    ON_UPDATE_COMMAND_UI(32917, OnUpdateOnionSkin)
    ON_UPDATE_COMMAND_UI(32919, OnUpdateBlueprintShown)
    ON_UPDATE_COMMAND_UI(32918, OnUpdateBlueprint)
    ON_UPDATE_COMMAND_UI(32920, OnUpdateBlueprint)
    ON_UPDATE_COMMAND_UI(32921, OnUpdateBlueprint)
    ON_UPDATE_COMMAND_UI(32924, OnUpdateBlueprint)
    ON_UPDATE_COMMAND_UI(32925, OnUpdateBlueprint)
    ON_UPDATE_COMMAND_UI(32962, OnUpdateSnapToGrid)
    ON_UPDATE_COMMAND_UI(32927, OnUpdateRenderMode)
    ON_UPDATE_COMMAND_UI(32928, OnUpdateRenderMode)
    ON_UPDATE_COMMAND_UI(32969, OnUpdateRenderMode)
    ON_UPDATE_COMMAND_UI(33057, OnUpdateSafeArea)
    ON_UPDATE_COMMAND_UI(33385, OnUpdateBigTimecode)
    ON_UPDATE_COMMAND_UI(33020, OnUpdateSlices)
    ON_UPDATE_COMMAND_UI(33159, OnUpdateColorWheel)
    ON_UPDATE_COMMAND_UI(32883, OnUpdateMatteBorders)
    ON_UPDATE_COMMAND_UI_RANGE(32874, 32876, OnUpdateCaptureMarks)
    ON_UPDATE_COMMAND_UI(33134, OnUpdateHistory)
    ON_UPDATE_COMMAND_UI(33133, OnUpdateTextFromControl)
    ON_UPDATE_COMMAND_UI_RANGE(33026, 33028, OnUpdateNodeCommand)
    ON_UPDATE_COMMAND_UI(33029, OnUpdateNodeBreakApart)
    ON_UPDATE_COMMAND_UI(57643, OnUpdateUndo)
    ON_UPDATE_COMMAND_UI(57644, OnUpdateRedo)
    ON_UPDATE_COMMAND_UI(32895, OnUpdateSelectAll)
    ON_UPDATE_COMMAND_UI(57637, OnUpdatePaste)
    ON_UPDATE_COMMAND_UI(32973, OnUpdatePasteAsBitmap)
    ON_UPDATE_COMMAND_UI(32841, OnUpdatePasteAttributes)
    ON_UPDATE_COMMAND_UI(32913, OnUpdatePasteInside)
    ON_UPDATE_COMMAND_UI(33128, OnUpdateEditTransparency)
    ON_UPDATE_COMMAND_UI(33084, OnUpdateZoomCombo)
    ON_UPDATE_COMMAND_UI(32814, OnUpdateNeedsActive)
    ON_UPDATE_COMMAND_UI(32813, OnUpdateNeedsActive)
    ON_UPDATE_COMMAND_UI(32816, OnUpdateNeedsActive)
    ON_UPDATE_COMMAND_UI(32815, OnUpdateNeedsActive)
    ON_UPDATE_COMMAND_UI(32788, OnUpdateNeedsActive)
    ON_UPDATE_COMMAND_UI(32790, OnUpdateNeedsActive)
    ON_UPDATE_COMMAND_UI(32791, OnUpdateNeedsActive)
    ON_UPDATE_COMMAND_UI(32853, OnUpdateNeedsActive)
    ON_UPDATE_COMMAND_UI(32903, OnUpdateNeedsActive)
    ON_UPDATE_COMMAND_UI(32911, OnUpdateNeedsActive)
    ON_UPDATE_COMMAND_UI(32914, OnUpdateNeedsActive)
    ON_UPDATE_COMMAND_UI(33082, OnUpdateNeedsActive)
    ON_UPDATE_COMMAND_UI(33136, OnUpdateNeedsActive)
    ON_UPDATE_COMMAND_UI(33188, OnUpdateNeedsActive)
    ON_UPDATE_COMMAND_UI(33189, OnUpdateNeedsActive)
    ON_UPDATE_COMMAND_UI(33317, OnUpdateNeedsActive)
    ON_UPDATE_COMMAND_UI_RANGE(33060, 33063, OnUpdateNeedsActive)
    ON_UPDATE_COMMAND_UI(33170, OnUpdateNeedsActive)
    ON_UPDATE_COMMAND_UI(33135, OnUpdateNeedsActive)
    ON_UPDATE_COMMAND_UI(33299, OnUpdateNeedsActive)
    ON_UPDATE_COMMAND_UI_RANGE(33319, 33329, OnUpdateNeedsActive)
    ON_UPDATE_COMMAND_UI(32826, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(32817, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(32861, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(32862, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(32867, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(32976, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(33143, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(33158, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(33312, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(32956, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(32965, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(33173, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(33174, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(33175, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(33206, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(32972, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(33180, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(33171, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(33172, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(33184, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(33186, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(33208, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(33209, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(33219, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(32832, OnUpdateNeedsMulti)
    ON_UPDATE_COMMAND_UI(32833, OnUpdateNeedsMulti)
    ON_UPDATE_COMMAND_UI(32835, OnUpdateNeedsMulti)
    ON_UPDATE_COMMAND_UI(32834, OnUpdateNeedsMulti)
    ON_UPDATE_COMMAND_UI(32827, OnUpdateNeedsMulti)
    ON_UPDATE_COMMAND_UI(32842, OnUpdateNeedsMulti)
    ON_UPDATE_COMMAND_UI(32843, OnUpdateNeedsMulti)
    ON_UPDATE_COMMAND_UI(32848, OnUpdateNeedsMulti)
    ON_UPDATE_COMMAND_UI(32849, OnUpdateNeedsMulti)
    ON_UPDATE_COMMAND_UI(32892, OnUpdateNeedsMulti)
    ON_UPDATE_COMMAND_UI(32897, OnUpdateNeedsMulti)
    ON_UPDATE_COMMAND_UI_RANGE(33037, 33042, OnUpdateNeedsMulti)
    ON_UPDATE_COMMAND_UI(33044, OnUpdateNeedsMulti)
    ON_UPDATE_COMMAND_UI(32838, OnUpdateNeedsMulti)
    ON_UPDATE_COMMAND_UI(32893, OnUpdateNeedsMulti)
    ON_UPDATE_COMMAND_UI(33005, OnUpdateNeedsMulti)
    ON_UPDATE_COMMAND_UI(33002, OnUpdateNeedsMulti)
    ON_UPDATE_COMMAND_UI(33003, OnUpdateNeedsMulti)
    ON_UPDATE_COMMAND_UI(33004, OnUpdateNeedsMulti)
    ON_UPDATE_COMMAND_UI(33181, OnUpdateNeedsSeveral)
    ON_UPDATE_COMMAND_UI(32887, OnUpdateRotateSelection)
    ON_UPDATE_COMMAND_UI(33154, OnUpdateRotateSelection)
    ON_UPDATE_COMMAND_UI(33155, OnUpdateRotateSelection)
    ON_UPDATE_COMMAND_UI(32829, OnUpdateBitmapObject)
    ON_UPDATE_COMMAND_UI(32840, OnUpdateBitmapObject)
    ON_UPDATE_COMMAND_UI(32844, OnUpdateBitmapObject)
    ON_UPDATE_COMMAND_UI(32901, OnUpdateBitmapObject)
    ON_UPDATE_COMMAND_UI(32902, OnUpdateBitmapObject)
    ON_UPDATE_COMMAND_UI(33008, OnUpdateBitmapObject)
    ON_UPDATE_COMMAND_UI(33010, OnUpdateBitmapObject)
    ON_UPDATE_COMMAND_UI(33204, OnUpdateBitmapObject)
    ON_UPDATE_COMMAND_UI(33207, OnUpdateBitmapObject)
    ON_UPDATE_COMMAND_UI(32881, OnUpdateHasBitmap)
    ON_UPDATE_COMMAND_UI(32888, OnUpdateHasBitmap)
    ON_UPDATE_COMMAND_UI(32889, OnUpdateHasBitmap)
    ON_UPDATE_COMMAND_UI(32890, OnUpdateHasBitmap)
    ON_UPDATE_COMMAND_UI(32900, OnUpdateHasBitmap)
    ON_UPDATE_COMMAND_UI(32949, OnUpdateHasBitmap)
    ON_UPDATE_COMMAND_UI(32950, OnUpdateHasBitmap)
    ON_UPDATE_COMMAND_UI(32951, OnUpdateHasBitmap)
    ON_UPDATE_COMMAND_UI(32954, OnUpdateHasBitmap)
    ON_UPDATE_COMMAND_UI(32967, OnUpdateHasBitmap)
    ON_UPDATE_COMMAND_UI(33169, OnUpdateHasBitmap)
    ON_UPDATE_COMMAND_UI(33195, OnUpdateHasBitmap)
    ON_UPDATE_COMMAND_UI(33196, OnUpdateHasBitmap)
    ON_UPDATE_COMMAND_UI(33198, OnUpdateHasBitmap)
    ON_UPDATE_COMMAND_UI(33202, OnUpdateHasBitmap)
    ON_UPDATE_COMMAND_UI(33226, OnUpdateHasBitmap)
    ON_UPDATE_COMMAND_UI(33229, OnUpdateNoBitmap)
    ON_UPDATE_COMMAND_UI(32882, OnUpdateNotBitmapObject)
    ON_UPDATE_COMMAND_UI(33046, OnUpdateNotBitmapObject)
    ON_UPDATE_COMMAND_UI(32941, OnUpdatePackageObject)
    ON_UPDATE_COMMAND_UI(32942, OnUpdatePackageObject)
    ON_UPDATE_COMMAND_UI(32974, OnUpdatePackageObject)
    ON_UPDATE_COMMAND_UI(32836, OnUpdateTextPathObject)
    ON_UPDATE_COMMAND_UI(32860, OnUpdateTextPathObject)
    ON_UPDATE_COMMAND_UI(33372, OnUpdateTextPathObject)
    ON_UPDATE_COMMAND_UI(32891, OnUpdateHasText)
    ON_UPDATE_COMMAND_UI(33035, OnUpdatePathObject)
    ON_UPDATE_COMMAND_UI(33034, OnUpdatePathObject)
    ON_UPDATE_COMMAND_UI(33036, OnUpdatePathObject)
    ON_UPDATE_COMMAND_UI(33356, OnUpdateFBFObject)
    ON_UPDATE_COMMAND_UI(33377, OnUpdateFBFObject)
    ON_UPDATE_COMMAND_UI(33146, OnUpdatePaintLayer)
    ON_UPDATE_COMMAND_UI(32884, OnUpdateFromOriginal)
    ON_UPDATE_COMMAND_UI(32885, OnUpdateApplyBitmapChanges)
    ON_UPDATE_COMMAND_UI(33140, OnUpdateOpenShape)
    ON_UPDATE_COMMAND_UI(33141, OnUpdateOpenShape)
    ON_UPDATE_COMMAND_UI(33043, OnUpdateAddOutline)
    ON_UPDATE_COMMAND_UI(33007, OnUpdateSingleShape)
    ON_UPDATE_COMMAND_UI(33017, OnUpdateConvertToPolynome)
    ON_UPDATE_COMMAND_UI(32837, OnUpdateConvertToPolynomeBar)
    ON_UPDATE_COMMAND_UI(32794, OnUpdateConvertToBitmapBar)
    ON_UPDATE_COMMAND_UI(33019, OnUpdateConvertToBitmap)
    ON_UPDATE_COMMAND_UI(32869, OnUpdateConvertToEnvelope)
    ON_UPDATE_COMMAND_UI(32999, OnUpdateResetPerspective)
    ON_UPDATE_COMMAND_UI(32830, OnUpdateResetTransformation)
    ON_UPDATE_COMMAND_UI(32985, OnUpdateResetBitmapAngle)
    ON_UPDATE_COMMAND_UI(32968, OnUpdateUseBitmapObject)
    ON_UPDATE_COMMAND_UI(32943, OnUpdateEditInside)
    ON_UPDATE_COMMAND_UI(32957, OnUpdateCompactPackage)
    ON_UPDATE_COMMAND_UI(32940, OnUpdateCreateAnimationGroup)
    ON_UPDATE_COMMAND_UI(32907, OnUpdateRemoveBitmapLayer)
    ON_UPDATE_COMMAND_UI(32778, OnUpdateDelete)
    ON_UPDATE_COMMAND_UI(32894, OnUpdateUngroup)
    ON_UPDATE_COMMAND_UI(57607, OnUpdateAlwaysOn)
    ON_UPDATE_COMMAND_UI(33200, OnUpdateAlwaysOn)
    ON_UPDATE_COMMAND_UI(33225, OnUpdateAlwaysOn)
    ON_UPDATE_COMMAND_UI(32772, OnUpdateAlwaysOn)
    ON_UPDATE_COMMAND_UI(57609, OnUpdateAlwaysOn)
    ON_UPDATE_COMMAND_UI(32996, OnUpdateAlwaysOn)
    ON_UPDATE_COMMAND_UI(33085, OnUpdateAlwaysOn)
    ON_UPDATE_COMMAND_UI(32932, OnUpdateAlwaysOff)
    ON_UPDATE_COMMAND_UI(32933, OnUpdateAlwaysOff)
    ON_UPDATE_COMMAND_UI(32989, OnUpdateAlwaysOff)
    ON_UPDATE_COMMAND_UI(33132, OnUpdateAlwaysOff)
    ON_UPDATE_COMMAND_UI(33138, OnUpdateAlwaysOff)
    ON_UPDATE_COMMAND_UI(33139, OnUpdateAlwaysOff)
    ON_UPDATE_COMMAND_UI(33129, OnUpdateAlwaysOff)
    ON_UPDATE_COMMAND_UI(32993, OnUpdateAllObjectsUnion)
    // ---- end of command-UI rules
END_MESSAGE_MAP()

const UINT CZelkoraView::s_cursorIds[kCursorCount] = {21797, 21798, 21799, 21801, 21802, 21803, 21804, 21805,
                                                      21806, 21815, 21817, 21818, 21818, 21784, 275,   153,
                                                      135,   439,   440,   442,   443,   444,   708};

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
    ClearPointList();
    m_labelFont.DeleteObject();
    m_guidePen.DeleteObject();
    m_altGuidePen.DeleteObject();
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
            CViewHost::Current().UpdateZoomCombo(static_cast<double>(m_zoomScale));
        if (CViewHost::Current().HasMainFrame()) {
            CViewHost::Current().SetTimelineDocument(this, m_pDocument, m_currentFrame);
            CViewHost::Current().SetDragSinkView(this);
        }
        const CView* current = CViewHost::Current().GetCurrentView();
        if (current != this) {
            CViewHost::Current().SetCurrentView(this);
            CViewHost::Current().ShowToolBars(true);
        }
    }
    ZoomView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CZelkoraView::OnUpdate(CView*, LPARAM lHint, CObject* pHint)
{
    if (TakeRequestHint(static_cast<DocumentHint>(lHint), dynamic_cast<const CDocumentHintData*>(pHint)))
        return;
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
    case DocumentHint::SyncSelection:
        if (data != nullptr && data->Selection != nullptr) {
            SetSelection(data->Object);
            SelectObjectList(*data->Selection);
        }
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
        return true;
    case DocumentHint::PasteAndTrim:
        if (data != nullptr && data->IsFor(this))
            PasteAndTrimCanvas();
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
    GetClientRect(&client);
    if (m_liquifyWnd != nullptr && m_liquifyWnd->m_hWnd != nullptr)
        m_liquifyWnd->MoveWindow(0, 0, client.Width(), client.Height());
    PlaceColorWheel();
}

int CZelkoraView::DetachFromPanes()
{
    if (CViewHost::Current().GetCurrentView() == this)
        CViewHost::Current().SetCurrentView(nullptr);
    if (!CViewHost::Current().HasMainFrame())
        return 1;
    m_multiSelection.RemoveAll();
    m_activeObject = nullptr;
    CViewHost::Current().SetLibraryPanesView(nullptr);
    CView* active = CViewHost::Current().GetActiveCanvasView();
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
    CViewHost::Current().SetStatusText(3, static_cast<LPCTSTR>(CanvasSizeText(canvas.cx, canvas.cy)));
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
