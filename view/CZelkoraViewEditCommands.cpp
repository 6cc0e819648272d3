/*
 * Carries out edit commands on the canvas selection, which is either one active object or, without
 * one, the multi-selection list. Menu commands arrive through OnCmdMsg, which looks the id up in
 * the host's command table before the base class sees it; RunCanvasCommand uses the same table
 * directly. Deletions and colour changes save a checkpoint once the objects are changed, and then
 * repaint. Undo and redo drop the selection first, because its pointers may not outlive the step.
 */
#include "view/CZelkoraView.h"

#include <algorithm>
#include <vector>

#include "core/CUserPrompt.h"
#include "document/CFrameHost.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "resources/Resource.h"
#include "view/CCanvasCommandHost.h"
#include "view/CTimelineHost.h"

// Undo, Redo, Delete and the nudges of the Edit and Object menus, and the colour the
// floating colour wheel gives the selection.

namespace {

const wchar_t kAnimatedObjectQuestion[] =
    L"Animated Object.\nDeleting this object will also delete its animation data.\nContinue?";

// Where the last press was, as the document remembers it for Delete.
const int kTimelinePressed = 1;

} // namespace

// ------------------------------------------------------------ undo and redo

void CZelkoraView::OnEditUndo()
{
    if (m_liquifyWnd != nullptr)
        return;
    StopPlayback();
    StepUndoList(false);
}

void CZelkoraView::OnEditRedo()
{
    if (m_liquifyWnd != nullptr)
        return;
    StepUndoList(true);
}

void CZelkoraView::StepUndoList(bool redo)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    // An animation-only snapshot keeps the objects: the active one can be picked again.
    CDrawObject* wasActive = m_activeObject;
    // Cleared before the document moves, so that no selection pointer is left to an object the
    // restored state lacks. OnSelectionChanged then runs with nothing selected.
    m_activeObject = nullptr;
    ClearMultiSelection();
    OnSelectionChanged();
    const int kind = redo ? document->Redo() : document->Undo();
    // Results 1 and 2 both bind the timeline to the document again and reload the current frame;
    // any other result goes straight to the purge and refresh.
    if (kind == 1 || kind == 2) {
        CFrameHost::Current().SetTimelineDocument(this, document, m_currentFrame);
        GoToFrame(m_currentFrame, 0);
    }
    // Only result 1 may use the old pointer; after a step that replaces objects it could point to
    // one that is gone.
    if (kind == 1)
        ReselectObject(wasActive);
    PurgeTracksAndRefresh();
}

// ------------------------------------------------------------ nudge

void CZelkoraView::OnObjectNudge(UINT id)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    // A grid step of 0 would make Ctrl+arrow do nothing.
    const int step = ::GetKeyState(VK_CONTROL) < 0 ? std::max(1, document->GridSpacing) : 1;
    // Each command's direction, and whether it resizes instead of moving.
    static const struct
    {
        UINT id;
        int dx, dy;
        BOOL resize;
    } kSteps[] = {
        {ID_OBJECT_NUDGE_LEFT, -1, 0, FALSE},   {ID_OBJECT_NUDGE_RIGHT, 1, 0, FALSE},
        {ID_OBJECT_NUDGE_TOP, 0, -1, FALSE},    {ID_OBJECT_NUDGE_BOTTOM, 0, 1, FALSE},
        {ID_OBJECT_SHRINK_WIDTH, -1, 0, TRUE},  {ID_OBJECT_GROW_WIDTH, 1, 0, TRUE},
        {ID_OBJECT_SHRINK_HEIGHT, 0, -1, TRUE}, {ID_OBJECT_GROW_HEIGHT, 0, 1, TRUE},
    };
    // With Ctrl held and a grid of 10, the left nudge calls NudgeSelection with -10, 0 and FALSE;
    // without Ctrl the first value is -1. An id outside the table changes nothing.
    for (const auto& s : kSteps)
        if (s.id == id)
            NudgeSelection(s.dx * step, s.dy * step, s.resize);
}

BOOL CZelkoraView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const bool command = nCode == CN_COMMAND;
    const bool update = nCode == static_cast<int>(CN_UPDATE_COMMAND_UI);
    const CanvasCommandRow* row = command || update ? CCanvasCommandHost::Current().FindCanvasCommand(nID) : nullptr;
    // A row without an update rule leaves its item to the rest of the routing.
    if (row == nullptr || (update && row->update == nullptr))
        return ZoomView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    // A caller that passes handler info is asking whether a target exists, so the command must not
    // run here.
    if (pHandlerInfo != nullptr) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pmf = nullptr;
        return TRUE;
    }
    if (command) {
        row->run(*this);
        return TRUE;
    }
    CCmdUI& ui = *static_cast<CCmdUI*>(pExtra);
    // Starts as handled. If the update rule or GatePendingCommand sets the flag again, the
    // function returns FALSE and the routing goes on to the next target.
    ui.m_bContinueRouting = FALSE;
    row->update(*this, ui);
    GatePendingCommand(&ui);
    return !ui.m_bContinueRouting;
}

bool CZelkoraView::RunCanvasCommand(UINT id)
{
    const CanvasCommandRow* row = CCanvasCommandHost::Current().FindCanvasCommand(id);
    if (row == nullptr)
        return false;
    row->run(*this);
    return true;
}

// ------------------------------------------------------------ delete

void CZelkoraView::OnObjectDelete()
{
    if (!IsDrawingDocument())
        return;
    if (m_liquifyWnd != nullptr) {
        CloseLiquify();
        return;
    }
    CZelkoraDoc* document = GetDocument();
    // When DeleteFromTimeline returns false, the command falls through to the canvas selection.
    if (document->Animation.TimelineUsed == kTimelinePressed && CTimelineHost::Current().DeleteFromTimeline())
        return;
    if (m_toolMode == ToolMode::Selector) {
        if (!DeleteSelectedObjects())
            return;
        PurgeTracksAndRefresh();
    } else if (m_toolMode == ToolMode::Shape && m_activeObject != nullptr) {
        DeleteSelectedNode();
    }
    OnSelectionChanged();
}

// Returns FALSE only when the user does not agree to lose the animation; an empty selection still
// gives TRUE, and the caller then refreshes as usual.
BOOL CZelkoraView::DeleteSelectedObjects()
{
    CZelkoraDoc* document = GetDocument();
    if (m_activeObject != nullptr) {
        CDrawObject* object = m_activeObject;
        if (document->AnimationMode && IsInDocument(object) && object->ObjectId != 0 &&
            document->Animation.FindTrack(object->ObjectId) != nullptr &&
            CUserPrompt::Ask(kAnimatedObjectQuestion, MB_YESNOCANCEL) != IDYES)
            return FALSE;
        RemoveObject(object);
        SaveCommandCheckpoint();
        m_activeObject = nullptr;
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
    } else if (!m_multiSelection.IsEmpty()) {
        // RemoveObject takes each out of the list it walks: walk a copy.
        std::vector<CDrawObject*> selected;
        for (POSITION pos = m_multiSelection.GetHeadPosition(); pos != nullptr;)
            selected.push_back(m_multiSelection.GetNext(pos));
        for (CDrawObject* object : selected)
            RemoveObject(object);
        // One checkpoint after the whole loop, so the group counts as a single step for undo.
        SaveCommandCheckpoint();
        ClearMultiSelection();
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
    }
    return TRUE;
}

void CZelkoraView::DeleteSelectedNode()
{
    CDrawObject* object = m_activeObject;
    // Taken before the node goes, since the outline may shrink; the repaint joins old and new
    // areas so no stale handles stay on screen.
    const CRect oldHandles = CRect(m_handleRects[slotHandleBounds]) | m_prevBounds;
    const CRect area = object->DeleteNode(m_selectedNode);
    // The old index may now name another node, so it is dropped before the early return too.
    m_selectedNode = -2;
    if (area.IsRectEmpty())
        return;
    SaveCommandCheckpoint();
    m_prevBounds = area;
    InvalidateLogicalRect(oldHandles | area);
    RecordSelectionKeyframes(2, 0);
}

// ------------------------------------------------------------ colour wheel

void CZelkoraView::ApplyWheelColor(COLORREF color)
{
    if (m_colorWheel == nullptr || !SetSelectionFillColor(color))
        return;
    RecordSelectionKeyframes(3, 0);
}

BOOL CZelkoraView::SetSelectionFillColor(COLORREF color)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr || (m_activeObject == nullptr && m_multiSelection.IsEmpty()))
        return FALSE;
    std::vector<CDrawObject*> targets;
    // An active object takes the colour alone; the list counts only when there is none.
    if (m_activeObject != nullptr) {
        targets.push_back(m_activeObject);
    } else {
        for (POSITION pos = m_multiSelection.GetHeadPosition(); pos != nullptr;)
            targets.push_back(m_multiSelection.GetNext(pos));
    }
    for (CDrawObject* object : targets) {
        object->SetFillColor(color);
        if (object->IsSwatchText())
            object->RefreshSwatchText();
        object->Render(0, nullptr, 0);
    }
    SaveCommandCheckpoint();
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
    ShowColorStatus(color);
    return TRUE;
}
