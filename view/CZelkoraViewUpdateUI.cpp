/*
 * Sets the enabled state and check marks of the view's commands from the tool mode, the active
 * object and the document's flags. A handler with a full enable rule passes it to EnableCommand,
 * which applies it and then runs GatePendingCommand. Handlers that only set a check, or enable
 * only in some cases, call the gate themselves, so a pending command ends up disabled either way.
 * The plain tool buttons share one handler that finds the button's mode in a table.
 */
#include "view/CZelkoraView.h"

#include "resources/Resource.h"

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

// OnUpdateToolMode searches this table by command id. A button missing here still gets its enabled
// state, but no check mark.
const ToolButton kToolButtons[] = {
    {ID_TOOL_RECTANGLE, ToolMode::AddRectangle},
    {ID_TOOL_ELLIPSE, ToolMode::AddEllipse},
    {ID_TOOL_INERT, ToolMode::Inert},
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
    {ID_TOOL_SMOOTH_PENCIL, ToolMode::SmoothPencil},
    {ID_TOOL_ROTATE, ToolMode::Rotate},
};

} // namespace

// The gate must come last, since it overrides the rule: a pending command stays disabled even when
// enable is TRUE.
void CZelkoraView::EnableCommand(CCmdUI* pCmdUI, BOOL enable)
{
    pCmdUI->Enable(enable);
    GatePendingCommand(pCmdUI);
}

// This can only disable, so a command that is not pending keeps the state its handler gave it.
// Setting m_pendingGateOff lets the handlers' own rules stand for pending commands too.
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
    // Two modes check this button, so it stays checked while a rubber band is drawn; a nonzero sub
    // mode clears it. No enable rule is applied here beyond the gate.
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
    // Without an active object the handler returns before SetCheck, so only the enabled state is
    // set.
    if (m_activeObject == nullptr) {
        EnableCommand(pCmdUI, FALSE);
        return;
    }
    pCmdUI->SetCheck(m_toolMode == ToolMode::PaintTransparency);
    // The order of the tests matters: SyncBitmapSize is called only on an object that is a bitmap,
    // and its result also decides whether the command is enabled.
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
    // Fill kind 3 rules the tool out, except for packages and clones. This comes on top of the
    // texture test, so a package with neither a custom texture nor a bitmap stays disabled.
    const BOOL ownFill = object->GetFillKind() != 3 || object->IsPackage() || object->IsClone();
    EnableCommand(pCmdUI, textured && m_toolMode != ToolMode::Locked && ownFill);
}

void CZelkoraView::OnUpdatePerspectiveTool(CCmdUI* pCmdUI)
{
    // The check follows the mode even with no active object; the null test in the next statement
    // protects only the enable rule.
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
    // The check is set whether or not the command can be used, so in this mode the button shows
    // checked even when no object is active.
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
    // A fixed frame size disables the command. Without a document that test is skipped, and only
    // the Locked mode disables it.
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
    // A package is refused even when it also counts as a bitmap.
    EnableCommand(pCmdUI, m_activeObject != nullptr && m_activeObject->IsBitmap() && !m_activeObject->IsPackage());
}

void CZelkoraView::OnUpdatePaintOnTransparency(CCmdUI* pCmdUI)
{
    // With no active object the enabled state is left alone, apart from the gate, which runs last
    // so that it can override this rule.
    if (m_activeObject != nullptr)
        pCmdUI->Enable(m_activeObject->GetFillKind() != 3);
    GatePendingCommand(pCmdUI);
}

void CZelkoraView::OnUpdatePaintNewBitmap(CCmdUI* pCmdUI)
{
    // An open liquify window disables the command; otherwise nothing is set here and only the gate
    // can still disable it.
    if (m_liquifyWnd != nullptr)
        pCmdUI->Enable(FALSE);
    GatePendingCommand(pCmdUI);
}

// ------------------------------------------------------------ document rules

void CZelkoraView::OnUpdateAutoCaptureKeys(CCmdUI* pCmdUI)
{
    const CZelkoraDoc* document = GetDocument();
    pCmdUI->SetCheck(document != nullptr && document->Animation.AutoCapture != 0);
    // Both modes must be on, so the command can show a check for AutoCapture and still be disabled
    // outside animation mode.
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
    // Animation mode cannot be switched inside a package editor's document, though the check still
    // shows its state.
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
    // The opposite of the rule in OnUpdateShowTimeline: with a document open, one of the two rules
    // holds and the other does not.
    EnableCommand(pCmdUI, document != nullptr && document->PackageEditor != 0);
}

void CZelkoraView::OnUpdateUndo(CCmdUI* pCmdUI)
{
    const CZelkoraDoc* document = GetDocument();
    // While the liquify window is open, undo is off whatever the document could undo; redo follows
    // the same rule.
    EnableCommand(pCmdUI, m_liquifyWnd == nullptr && document != nullptr && document->CanUndo());
}

void CZelkoraView::OnUpdateRedo(CCmdUI* pCmdUI)
{
    const CZelkoraDoc* document = GetDocument();
    EnableCommand(pCmdUI, m_liquifyWnd == nullptr && document != nullptr && document->CanRedo());
}

// ------------------------------------------------------------ view settings

void CZelkoraView::OnUpdateRenderMode(CCmdUI* pCmdUI)
{
    // Full Render, Lenses Off and Wireframe: wireframe wins over lenses off.
    BOOL checked = FALSE;
    // For each combination of the two flags exactly one of the three commands is checked: with
    // both set, only Wireframe is. Any id other than the first two is treated as Wireframe.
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
    // The check shows the setting even when there are no slices, but the command can be used only
    // with at least one.
    EnableCommand(pCmdUI, document != nullptr && document->SliceCount > 0);
}

void CZelkoraView::OnUpdateNodeCommand(CCmdUI* pCmdUI)
{
    // Node indexes start at 0, so a negative value means that no node is selected.
    EnableCommand(pCmdUI, m_selectedNode >= 0);
}

// ------------------------------------------------------------ zoom combo

void CZelkoraView::OnUpdateZoomCombo(CCmdUI* pCmdUI)
{
    EnableCommand(pCmdUI, TRUE);
    // Only a tool bar's combo shows the zoom, and not while a popup tracks
    // the mouse: rewriting it then would close the user's drop-down.
    const bool fromToolBar = dynamic_cast<CXTPCommandBar::CCommandBarCmdUI*>(pCmdUI) != nullptr;
    // A command UI of another class fails the cast and gets only the enable above. An open liquify
    // window also holds back the zoom text.
    if (fromToolBar && !DAVGetMouseManager()->IsMouseLocked(nullptr) && m_liquifyWnd == nullptr)
        CViewHost::Current().UpdateZoomCombo(static_cast<double>(m_zoomScale));
}
