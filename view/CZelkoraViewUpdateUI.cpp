#include "view/CZelkoraView.h"

#include "app/CZelkoraApp.h"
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
    int mode;
};

const ToolButton kToolButtons[] = {
    {32771, 2},  {32808, 3},  {32779, 4},  {32782, 5},  {32780, 6},  {32787, 7},  {32795, 8},  {32793, 10},
    {32773, 11}, {32799, 14}, {32807, 15}, {32809, 17}, {32855, 23}, {33021, 30}, {33024, 31}, {33025, 32},
    {33045, 33}, {33047, 34}, {33048, 35}, {33049, 36}, {33144, 38}, {33223, 41}, {32792, 9},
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
    case 32856: level = 1; break;
    case 32857: level = 2; break;
    case 32858: level = 3; break;
    case 32859: level = 6; break;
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
    if (pCmdUI->m_nID == 33030)
        checked = operation >= 2;
    else if (pCmdUI->m_nID == 32992)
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
    const int index = static_cast<int>(pCmdUI->m_nID) - 33052;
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
    if (pCmdUI->m_nID == 32927)
        checked = !m_lensesOff && !m_wireframe;
    else if (pCmdUI->m_nID == 32928)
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
    if (pCmdUI->m_nID == 32876)
        mark = m_minimizeBeforeCapture;
    else if (pCmdUI->m_nID == 32875)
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
        CViewHost::Current().UpdateZoomCombo(static_cast<double>(m_zoomScale));
}
