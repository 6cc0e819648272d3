#include "view/CZelkoraView.h"

#include "resources/Resource.h"

#include "app/CZelkoraApp.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "view/ViewHost.h"

// The enabled state and check marks of the view's commands. The framework
// asks at idle time and before a menu opens; every handler only reads the
// view, its document and the active object.

namespace {

// The mode that checks each tool-mode button.
struct ToolButton
{
    UINT id;
    int mode;
};

const ToolButton kToolButtons[] = {
    {ID_TOOL_RECTANGLE, 2},  {ID_TOOL_ELLIPSE, 3},  {ID_TOOL_UNNAMED, 4},  {ID_TOOL_SHAPE, 5},  {ID_TOOL_ROUNDED_RECTANGLE, 6},  {ID_TOOL_ADD_POINT, 7},  {ID_TOOL_CURVE, 8},  {ID_TOOL_STAR, 10},
    {ID_TOOL_INSERT_BITMAP, 11}, {ID_TOOL_PENCIL, 14}, {ID_TOOL_SKEW, 15}, {ID_TOOL_TEXT, 17}, {ID_TOOL_ARROW_LINE, 23}, {ID_TOOL_TORROID, 30}, {ID_TOOL_RECTANGULAR_FRAME, 31}, {ID_TOOL_POLYLINE, 32},
    {ID_TOOL_MOUSE_CURSOR, 33}, {ID_TOOL_SPARKLE, 34}, {ID_TOOL_LENS_FLARE, 35}, {ID_TOOL_PUSH_BACK, 36}, {ID_TOOL_PLACE_INSIDE, 38}, {ID_TOOL_SMOOTH_PENCIL, 41}, {ID_TOOL_ROTATE, 9},
};

// No command sets it, but every tool rule still refuses it.
const int kLockedMode = 24;

BOOL ClipboardHas(UINT format)
{
    return format != 0 && ::IsClipboardFormatAvailable(format);
}

BOOL ClipboardHasObjects()
{
    return ClipboardHas(CZelkoraApp::m_nClipFormatObjects);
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
    EnableCommand(pCmdUI, m_toolMode != kLockedMode);
}

void CZelkoraView::OnUpdateObjectSelector(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck((m_toolMode == 0 || m_toolMode == 16) && m_toolSubMode == 0);
    GatePendingCommand(pCmdUI);
}

void CZelkoraView::OnUpdateZoomTool(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_toolMode == 1);
    GatePendingCommand(pCmdUI);
}

void CZelkoraView::OnUpdateEditLights(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_toolMode == 27);
    GatePendingCommand(pCmdUI);
}

void CZelkoraView::OnUpdatePaintTransparency(CCmdUI* pCmdUI)
{
    if (m_activeObject == nullptr) {
        EnableCommand(pCmdUI, FALSE);
        return;
    }
    pCmdUI->SetCheck(m_toolMode == 12);
    EnableCommand(pCmdUI, m_activeObject->IsBitmap() && m_activeObject->SyncBitmapSize() && m_toolMode != kLockedMode);
}

void CZelkoraView::OnUpdatePaintOpaque(CCmdUI* pCmdUI)
{
    if (m_activeObject == nullptr) {
        EnableCommand(pCmdUI, FALSE);
        return;
    }
    pCmdUI->SetCheck(m_toolMode == 22);
    EnableCommand(pCmdUI, m_activeObject->IsBitmap() && m_activeObject->SyncBitmapSize());
}

void CZelkoraView::OnUpdateTextureTool(CCmdUI* pCmdUI)
{
    const CDrawObject* object = m_activeObject;
    if (object == nullptr) {
        EnableCommand(pCmdUI, FALSE);
        return;
    }
    pCmdUI->SetCheck(m_toolMode == 13);
    // A plain bitmap has no texture of its own to transform.
    const BOOL textured = object->HasCustomTexture() || object->HasBitmap();
    const BOOL ownFill = object->GetFillKind() != 3 || object->IsPackage() || object->IsClone();
    EnableCommand(pCmdUI, textured && m_toolMode != kLockedMode && ownFill);
}

void CZelkoraView::OnUpdatePerspectiveTool(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_toolMode == 29);
    EnableCommand(pCmdUI, m_activeObject != nullptr && (m_activeObject->IsBitmap() || m_activeObject->IsPackage()));
}

void CZelkoraView::OnUpdateLiquify(CCmdUI* pCmdUI)
{
    if (m_activeObject == nullptr) {
        EnableCommand(pCmdUI, FALSE);
        return;
    }
    pCmdUI->SetCheck(m_toolMode == 37);
    EnableCommand(pCmdUI, TRUE);
}

void CZelkoraView::OnUpdateCropObject(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_toolMode == 39);
    EnableCommand(pCmdUI, m_toolMode != kLockedMode && m_activeObject != nullptr);
}

void CZelkoraView::OnUpdateSqueeze(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_toolMode == 40);
    EnableCommand(pCmdUI, m_toolMode != kLockedMode && m_activeObject != nullptr);
}

void CZelkoraView::OnUpdateExportCrop(CCmdUI* pCmdUI)
{
    const CZelkoraDoc* document = GetDocument();
    pCmdUI->SetCheck(document != nullptr && document->ExportCrop != 0);
    EnableCommand(pCmdUI, m_toolMode != kLockedMode && (document == nullptr || document->FixedFrameSize == 0));
}

void CZelkoraView::OnUpdateExportCanvas(CCmdUI* pCmdUI)
{
    const CZelkoraDoc* document = GetDocument();
    pCmdUI->SetCheck(document != nullptr && document->CanvasCrop != 0);
    EnableCommand(pCmdUI, m_toolMode != kLockedMode);
}

void CZelkoraView::OnUpdatePickTransparent(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI,
                  m_activeObject != nullptr && m_activeObject->IsBitmap() && !m_activeObject->IsPackage());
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
    case ID_OBJECT_ANTIALIAS_HARD: level = 1; break;
    case ID_OBJECT_ANTIALIAS: level = 2; break;
    case ID_OBJECT_ANTIALIAS_SUPER: level = 3; break;
    case ID_OBJECT_ANTIALIAS_EXTREME: level = 6; break;
    default: break;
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
    EnableCommand(pCmdUI, document != nullptr && document->AnimationMode != 0);
}

void CZelkoraView::OnUpdateChangeFrameSize(CCmdUI* pCmdUI)
{
    const CZelkoraDoc* document = GetDocument();
    EnableCommand(pCmdUI, document != nullptr && document->AnimationMode != 0);
}

void CZelkoraView::OnUpdateAnimationMode(CCmdUI* pCmdUI)
{
    const CZelkoraDoc* document = GetDocument();
    pCmdUI->SetCheck(document != nullptr && document->AnimationMode != 0);
    EnableCommand(pCmdUI, document != nullptr && document->PackageEditor == 0);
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
    pCmdUI->SetCheck(m_historyShown != 0);
    EnableCommand(pCmdUI, FALSE);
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
        ViewHost::Call(ViewHost::UpdateZoomCombo, static_cast<double>(m_zoomScale));
}
