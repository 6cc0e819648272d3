#include "view/CZelkoraView.h"

#include "resources/Resource.h"

#include "core/CAppServices.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "view/CViewHost.h"

// The enabled state and check marks of the view's commands. The framework
// asks at idle time and before a menu opens; every handler only reads the
// view, its document and the active object.

namespace {

// The mode that checks each tool-mode button.
struct ToolButton
{
    UINT id;
    ToolMode mode;
};

const ToolButton kToolButtons[] = {
    {ID_TOOL_RECTANGLE, ToolMode::AddRectangle},
    {ID_TOOL_ELLIPSE, ToolMode::AddEllipse},
    {ID_TOOL_UNNAMED, ToolMode::Unnamed},
    {ID_TOOL_SHAPE, ToolMode::Shape},
    {ID_TOOL_ROUNDED_RECTANGLE, ToolMode::AddRoundedRectangle},
    {ID_TOOL_ADD_POINT, ToolMode::AddPointToPath},
    {ID_TOOL_CURVE, ToolMode::AddCurve},
    {ID_TOOL_STAR, ToolMode::AddStar},
    {ID_TOOL_INSERT_BITMAP, ToolMode::InsertBitmap},
    {ID_TOOL_PENCIL, ToolMode::Pencil},
    {ID_TOOL_SKEW, ToolMode::Skew},
    {ID_TOOL_TEXT, ToolMode::AddText},
    {ID_TOOL_ARROW_LINE, ToolMode::AddArrowLine},
    {ID_TOOL_TORROID, ToolMode::AddTorus},
    {ID_TOOL_RECTANGULAR_FRAME, ToolMode::AddRectFrame},
    {ID_TOOL_POLYLINE, ToolMode::AddPolyline},
    {ID_TOOL_MOUSE_CURSOR, ToolMode::AddMouseCursor},
    {ID_TOOL_SPARKLE, ToolMode::AddSparkle},
    {ID_TOOL_LENS_FLARE, ToolMode::AddLensFlare},
    {ID_TOOL_PUSH_BACK, ToolMode::AddPushBack},
    {ID_TOOL_PLACE_INSIDE, ToolMode::PlaceInside},
    {ID_TOOL_SMOOTH_PENCIL, ToolMode::SmoothPencil},
    {ID_TOOL_ROTATE, ToolMode::Rotate},
};

BOOL ClipboardHas(UINT format)
{
    return format != 0 && ::IsClipboardFormatAvailable(format);
}

BOOL ClipboardHasObjects()
{
    return ClipboardHas(CAppServices::m_nClipFormatObjects);
}

} // namespace

void CZelkoraView::EnableCommand(CCmdUI* pCmdUI, BOOL enable)
{
    pCmdUI->Enable(enable);
    GatePendingCommand(pCmdUI);
}

void CZelkoraView::GatePendingCommand(CCmdUI* pCmdUI)
{
    if (!m_pendingGateOff && IsCommandPending(pCmdUI->m_nID))
        pCmdUI->Enable(FALSE);
}

// ------------------------------------------------------------ tool buttons

void CZelkoraView::OnUpdateToolMode(CCmdUI* pCmdUI)
{
    for (const ToolButton& button : kToolButtons) {
        if (button.id == pCmdUI->m_nID) {
            pCmdUI->SetCheck(m_toolMode == button.mode);
            break;
        }
    }
    EnableCommand(pCmdUI, m_toolMode != ToolMode::Locked);
}

void CZelkoraView::OnUpdateObjectSelector(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck((m_toolMode == ToolMode::Selector || m_toolMode == ToolMode::RubberBand) && m_toolSubMode == 0);
    GatePendingCommand(pCmdUI);
}

void CZelkoraView::OnUpdateZoomTool(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_toolMode == ToolMode::Zoom);
    GatePendingCommand(pCmdUI);
}

void CZelkoraView::OnUpdateEditLights(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_toolMode == ToolMode::Lights);
    GatePendingCommand(pCmdUI);
}

void CZelkoraView::OnUpdatePaintTransparency(CCmdUI* pCmdUI)
{
    if (m_activeObject == nullptr) {
        EnableCommand(pCmdUI, FALSE);
        return;
    }
    pCmdUI->SetCheck(m_toolMode == ToolMode::PaintTransparency);
    EnableCommand(pCmdUI,
                  m_activeObject->IsBitmap() && m_activeObject->SyncBitmapSize() && m_toolMode != ToolMode::Locked);
}

void CZelkoraView::OnUpdatePaintOpaque(CCmdUI* pCmdUI)
{
    if (m_activeObject == nullptr) {
        EnableCommand(pCmdUI, FALSE);
        return;
    }
    pCmdUI->SetCheck(m_toolMode == ToolMode::PaintOpaque);
    EnableCommand(pCmdUI, m_activeObject->IsBitmap() && m_activeObject->SyncBitmapSize());
}

void CZelkoraView::OnUpdateTextureTool(CCmdUI* pCmdUI)
{
    const CDrawObject* object = m_activeObject;
    if (object == nullptr) {
        EnableCommand(pCmdUI, FALSE);
        return;
    }
    pCmdUI->SetCheck(m_toolMode == ToolMode::TextureTransform);
    // A plain bitmap has no texture of its own to transform.
    const BOOL textured = object->HasCustomTexture() || object->HasBitmap();
    const BOOL ownFill = object->GetFillKind() != 3 || object->IsPackage() || object->IsClone();
    EnableCommand(pCmdUI, textured && m_toolMode != ToolMode::Locked && ownFill);
}

void CZelkoraView::OnUpdatePerspectiveTool(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_toolMode == ToolMode::Perspective);
    EnableCommand(pCmdUI, m_activeObject != nullptr && (m_activeObject->IsBitmap() || m_activeObject->IsPackage()));
}

void CZelkoraView::OnUpdateLiquify(CCmdUI* pCmdUI)
{
    if (m_activeObject == nullptr) {
        EnableCommand(pCmdUI, FALSE);
        return;
    }
    pCmdUI->SetCheck(m_toolMode == ToolMode::Liquify);
    EnableCommand(pCmdUI, TRUE);
}

void CZelkoraView::OnUpdateCropObject(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_toolMode == ToolMode::CropObject);
    EnableCommand(pCmdUI, m_toolMode != ToolMode::Locked && m_activeObject != nullptr);
}

void CZelkoraView::OnUpdateSqueeze(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_toolMode == ToolMode::Squeeze);
    EnableCommand(pCmdUI, m_toolMode != ToolMode::Locked && m_activeObject != nullptr);
}

void CZelkoraView::OnUpdateExportCrop(CCmdUI* pCmdUI)
{
    const CZelkoraDoc* document = GetDocument();
    pCmdUI->SetCheck(document != nullptr && document->ExportCrop != 0);
    EnableCommand(pCmdUI, m_toolMode != ToolMode::Locked && (document == nullptr || document->FixedFrameSize == 0));
}

void CZelkoraView::OnUpdateExportCanvas(CCmdUI* pCmdUI)
{
    const CZelkoraDoc* document = GetDocument();
    pCmdUI->SetCheck(document != nullptr && document->CanvasCrop != 0);
    EnableCommand(pCmdUI, m_toolMode != ToolMode::Locked);
}

void CZelkoraView::OnUpdatePickTransparent(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr && m_activeObject->IsBitmap() && !m_activeObject->IsPackage());
}

void CZelkoraView::OnUpdatePaintOnTransparency(CCmdUI* pCmdUI)
{
    if (m_activeObject != nullptr)
        pCmdUI->Enable(m_activeObject->GetFillKind() != 3);
    GatePendingCommand(pCmdUI);
}

void CZelkoraView::OnUpdatePaintNewBitmap(CCmdUI* pCmdUI)
{
    if (m_liquifyWnd != nullptr)
        pCmdUI->Enable(FALSE);
    GatePendingCommand(pCmdUI);
}

// ------------------------------------------------------------ object check marks

void CZelkoraView::OnUpdateAntiAlias(CCmdUI* pCmdUI)
{
    // Hard Edge, Anti-Alias, Super Smooth and Extreme.
    int level = 0;
    switch (pCmdUI->m_nID) {
    case ID_OBJECT_ANTIALIAS_HARD:
        level = 1;
        break;
    case ID_OBJECT_ANTIALIAS:
        level = 2;
        break;
    case ID_OBJECT_ANTIALIAS_SUPER:
        level = 3;
        break;
    case ID_OBJECT_ANTIALIAS_EXTREME:
        level = 6;
        break;
    default:
        break;
    }
    if (m_activeObject != nullptr)
        pCmdUI->SetCheck(m_activeObject->GetAntiAlias() == level);
    EnableCommand(pCmdUI, m_activeObject != nullptr);
}

void CZelkoraView::OnUpdateColorCorrection(CCmdUI* pCmdUI)
{
    if (m_activeObject == nullptr) {
        EnableCommand(pCmdUI, FALSE);
        return;
    }
    pCmdUI->SetCheck(m_activeObject->HasColorCorrection());
    EnableCommand(pCmdUI, TRUE);
}

void CZelkoraView::OnUpdateCombineMode(CCmdUI* pCmdUI)
{
    if (m_liquifyWnd != nullptr || m_activeObject == nullptr) {
        EnableCommand(pCmdUI, FALSE);
        return;
    }
    const int operation = m_activeObject->GetCombineOperation();
    BOOL checked = FALSE;
    if (pCmdUI->m_nID == ID_OBJECT_MODE_ORIGINAL)
        checked = operation >= 2;
    else if (pCmdUI->m_nID == ID_OBJECT_MODE_UNION)
        checked = operation == 1;
    else
        checked = operation == 0;
    pCmdUI->SetCheck(checked);
    EnableCommand(pCmdUI, m_activeObject->IsPolynome());
}

void CZelkoraView::OnUpdateSingleFrameButton(CCmdUI* pCmdUI)
{
    if (m_activeObject == nullptr) {
        EnableCommand(pCmdUI, FALSE);
        return;
    }
    pCmdUI->SetCheck(m_activeObject->IsSingleFrameButton());
    EnableCommand(pCmdUI, m_activeObject->GetSubpictureIndex() == 0);
}

void CZelkoraView::OnUpdateMultiFrameButton(CCmdUI* pCmdUI)
{
    if (m_activeObject == nullptr) {
        EnableCommand(pCmdUI, FALSE);
        return;
    }
    pCmdUI->SetCheck(m_activeObject->IsMultiFrameButton());
    EnableCommand(pCmdUI, m_activeObject->GetSubpictureIndex() == 0);
}

void CZelkoraView::OnUpdateLockObject(CCmdUI* pCmdUI)
{
    if (m_activeObject == nullptr) {
        EnableCommand(pCmdUI, FALSE);
        return;
    }
    pCmdUI->SetCheck(m_activeObject->IsLocked());
    EnableCommand(pCmdUI, TRUE);
}

// ------------------------------------------------------------ document rules

void CZelkoraView::OnUpdateAutoCaptureKeys(CCmdUI* pCmdUI)
{
    const CZelkoraDoc* document = GetDocument();
    pCmdUI->SetCheck(document != nullptr && document->Animation.AutoCapture != 0);
    EnableCommand(pCmdUI, document != nullptr && document->EditingMode != 0 && document->AnimationMode != 0);
}

void CZelkoraView::OnUpdateChangeFrameSize(CCmdUI* pCmdUI)
{
    const CZelkoraDoc* document = GetDocument();
    EnableCommand(pCmdUI, document != nullptr && document->EditingMode != 0 && document->AnimationMode != 0);
}

void CZelkoraView::OnUpdateAnimationMode(CCmdUI* pCmdUI)
{
    const CZelkoraDoc* document = GetDocument();
    pCmdUI->SetCheck(document != nullptr && document->AnimationMode != 0);
    EnableCommand(pCmdUI, document != nullptr && document->EditingMode != 0 && document->PackageEditor == 0);
}

void CZelkoraView::OnUpdateShowTimeline(CCmdUI* pCmdUI)
{
    const CZelkoraDoc* document = GetDocument();
    EnableCommand(pCmdUI, document != nullptr && document->PackageEditor == 0);
}

void CZelkoraView::OnUpdatePackageEditor(CCmdUI* pCmdUI)
{
    const CZelkoraDoc* document = GetDocument();
    EnableCommand(pCmdUI, document != nullptr && document->PackageEditor != 0);
}

void CZelkoraView::OnUpdateTrimCanvas(CCmdUI* pCmdUI)
{
    const CZelkoraDoc* document = GetDocument();
    EnableCommand(pCmdUI, document != nullptr && document->AnimationMode == 0);
}

void CZelkoraView::OnUpdateNormalEdit(CCmdUI* pCmdUI)
{
    const CZelkoraDoc* document = GetDocument();
    pCmdUI->SetCheck(document != nullptr && document->SubpictureEdit == 0);
    GatePendingCommand(pCmdUI);
}

void CZelkoraView::OnUpdateSubpictureEdit(CCmdUI* pCmdUI)
{
    const CZelkoraDoc* document = GetDocument();
    const int index = static_cast<int>(pCmdUI->m_nID) - ID_SUBPICTURE_NORMAL_EDIT;
    pCmdUI->SetCheck(document != nullptr && document->SubpictureEdit == index);
    EnableCommand(pCmdUI, document != nullptr && document->ShowSubpictures != 0);
}

void CZelkoraView::OnUpdateShowSubpictures(CCmdUI* pCmdUI)
{
    const CZelkoraDoc* document = GetDocument();
    pCmdUI->SetCheck(document != nullptr && document->ShowSubpictures != 0);
    GatePendingCommand(pCmdUI);
}

void CZelkoraView::OnUpdateOnionSkin(CCmdUI* pCmdUI)
{
    const CZelkoraDoc* document = GetDocument();
    pCmdUI->SetCheck(m_onionSkin != 0);
    EnableCommand(pCmdUI, document != nullptr && document->HasBitmapLayer());
}

void CZelkoraView::OnUpdateBlueprintShown(CCmdUI* pCmdUI)
{
    const CZelkoraDoc* document = GetDocument();
    pCmdUI->SetCheck(document != nullptr && document->BitmapLayerVisible != 0);
    EnableCommand(pCmdUI, document != nullptr && document->HasBitmapLayer());
}

void CZelkoraView::OnUpdateBlueprint(CCmdUI* pCmdUI)
{
    const CZelkoraDoc* document = GetDocument();
    EnableCommand(pCmdUI, document != nullptr && document->HasBitmapLayer());
}

void CZelkoraView::OnUpdateTextFromControl(CCmdUI* pCmdUI)
{
    const CZelkoraDoc* document = GetDocument();
    EnableCommand(pCmdUI, document != nullptr && !document->CaptureCaption.IsEmpty());
}

void CZelkoraView::OnUpdateUndo(CCmdUI* pCmdUI)
{
    const CZelkoraDoc* document = GetDocument();
    EnableCommand(pCmdUI, m_liquifyWnd == nullptr && document != nullptr && document->CanUndo());
}

void CZelkoraView::OnUpdateRedo(CCmdUI* pCmdUI)
{
    const CZelkoraDoc* document = GetDocument();
    EnableCommand(pCmdUI, m_liquifyWnd == nullptr && document != nullptr && document->CanRedo());
}

// ------------------------------------------------------------ view settings

void CZelkoraView::OnUpdateSnapToGrid(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_snapToGrid != 0);
    GatePendingCommand(pCmdUI);
}

void CZelkoraView::OnUpdateRenderMode(CCmdUI* pCmdUI)
{
    // Full Render, Lenses Off and Wireframe: wireframe wins over lenses off.
    BOOL checked = FALSE;
    if (pCmdUI->m_nID == ID_VIEW_FULL_RENDER)
        checked = !m_lensesOff && !m_wireframe;
    else if (pCmdUI->m_nID == ID_VIEW_LENSES_OFF)
        checked = m_lensesOff && !m_wireframe;
    else
        checked = m_wireframe != 0;
    pCmdUI->SetCheck(checked);
    GatePendingCommand(pCmdUI);
}

void CZelkoraView::OnUpdateSafeArea(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_showSafeArea != 0);
    GatePendingCommand(pCmdUI);
}

void CZelkoraView::OnUpdateBigTimecode(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_showTimecode != 0);
    GatePendingCommand(pCmdUI);
}

void CZelkoraView::OnUpdateSlices(CCmdUI* pCmdUI)
{
    const CZelkoraDoc* document = GetDocument();
    pCmdUI->SetCheck(m_showSlices != 0);
    EnableCommand(pCmdUI, document != nullptr && document->SliceCount > 0);
}

void CZelkoraView::OnUpdateColorWheel(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_colorWheelShown != 0);
    GatePendingCommand(pCmdUI);
}

void CZelkoraView::OnUpdateMatteBorders(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_matteBorders != 0);
    GatePendingCommand(pCmdUI);
}

void CZelkoraView::OnUpdateCaptureMarks(CCmdUI* pCmdUI)
{
    int mark = 0;
    if (pCmdUI->m_nID == ID_CAPTURE_MINIMIZE)
        mark = m_minimizeBeforeCapture;
    else if (pCmdUI->m_nID == ID_CAPTURE_REGION)
        mark = m_captureRegionMark;
    else
        mark = m_captureWindowMark;
    pCmdUI->SetCheck(mark != 0);
    GatePendingCommand(pCmdUI);
}

void CZelkoraView::OnUpdateHistory(CCmdUI* pCmdUI)
{
    // The history belongs to capture mode.
    const CZelkoraDoc* document = GetDocument();
    pCmdUI->SetCheck(m_historyShown != 0);
    EnableCommand(pCmdUI, document != nullptr && !document->EditingMode);
}

void CZelkoraView::OnUpdateCaptureEditing(CCmdUI* pCmdUI)
{
    const CZelkoraDoc* document = GetDocument();
    BOOL enable = document != nullptr && !document->EditingMode && document->HasCaptureImage();
    // In editing, Quick Note is the view's tool command.
    if (pCmdUI->m_nID == ID_CAPTURE_QUICK_NOTE && document != nullptr && document->EditingMode)
        enable = TRUE;
    EnableCommand(pCmdUI, enable);
}

void CZelkoraView::OnUpdateNodeCommand(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_selectedNode >= 0);
}

void CZelkoraView::OnUpdateNodeBreakApart(CCmdUI* pCmdUI)
{
    // A path cannot be split at its first node.
    EnableCommand(pCmdUI, m_selectedNode >= 1);
}

void CZelkoraView::OnUpdateSelectAll(CCmdUI* pCmdUI)
{
    GatePendingCommand(pCmdUI);
}

// ------------------------------------------------------------ clipboard

void CZelkoraView::OnUpdatePaste(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, ClipboardHasObjects() || ClipboardHas(CF_BITMAP));
}

void CZelkoraView::OnUpdatePasteAsBitmap(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, ClipboardHasObjects());
}

void CZelkoraView::OnUpdatePasteAttributes(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr && ClipboardHasObjects());
}

void CZelkoraView::OnUpdatePasteInside(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr && (ClipboardHasObjects() || ClipboardHas(CF_DIB)));
}

// ------------------------------------------------------------ gradient handles and zoom combo

void CZelkoraView::OnUpdateEditTransparency(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, m_activeObject != nullptr && m_activeObject->HasGradientTexture());
}

void CZelkoraView::OnUpdateZoomCombo(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, TRUE);
    // Only a tool bar's combo shows the zoom, and not while a popup tracks
    // the mouse: rewriting it then would close the user's drop-down.
    const bool fromToolBar = dynamic_cast<CXTPCommandBar::CCommandBarCmdUI*>(pCmdUI) != nullptr;
    if (fromToolBar && !DAVGetMouseManager()->IsMouseLocked(nullptr) && m_liquifyWnd == nullptr)
        CViewHost::Current().UpdateZoomCombo(static_cast<double>(m_zoomScale));
}
