/*
 * Carries out the pane's timeline commands and sets the enabled and ticked state of their menu and
 * tool bar items. Most handlers put their work into a body for Edit, which runs it only while the
 * pane is attached and gives it a CTimelineEdit to report changes, messages and frames to. The
 * object, lane and frame come from the strip's cursor at the moment the command runs, and the
 * animation manager or the view does the actual work. The strip keeps plain pointers to keyframes,
 * so a command that deletes some has to clear those pointers within the same edit. Display options
 * such as zoom and stretch mode bypass Edit and act on the strip directly.
 */
#include "app/CPaneTimelie.h"

#include "resources/Resource.h"

#include <algorithm>
#include <iterator>

#include "app/CArrangeAnimDlg.h"
#include "app/CTimelineEdit.h"
#include "document/CAnimManager.h"
#include "document/CProfileGraphDlg.h"
#include "document/CZelkoraDoc.h"
#include "document/UndoKind.h"
#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CWinApp.h"
#include "view/CZelkoraView.h"

namespace {

// Lowest and highest zoom of the strip.
constexpr double kMinZoom = 0.01;
// Both limits survive the zoom steps exactly: ZoomedIn ends on 2.0 and ZoomedOut on 0.01, so the
// strict comparisons in the zoom update handlers turn the item off at the limit.
constexpr double kMaxZoom = 2.0;

// Easing commands and the easing id each one sets.
struct EasingCommand
{
    UINT nId;
    // Handed unchanged to the animation manager, so renumbering a row changes what its command
    // sets.
    int nEasing;
};
// The order of the rows does not matter, since OnEasing compares command ids one by one.
const EasingCommand kEasingCommands[] = {
    {ID_EASING_LINEAR, 0},
    {ID_EASING_JUMP, 1},
    {ID_EASING_SMOOTH2_START, 2},
    {ID_EASING_SMOOTH2_END, 3},
    {ID_EASING_SMOOTH2_BOTH, 4},
    {ID_EASING_SMOOTH3_START, 5},
    {ID_EASING_SMOOTH3_END, 6},
    {ID_EASING_SMOOTH3_BOTH, 7},
    {ID_EASING_RUBBER_BAND_START, 8},
    {ID_EASING_RUBBER_BAND_END, 9},
    {ID_EASING_RUBBER_BAND_BOTH, 10},
    {ID_EASING_BOUNCE_START, 11},
    {ID_EASING_BOUNCE_END, 12},
    {ID_EASING_BOUNCE_BOTH, 13},
    {ID_EASING_OVERSHOOT_START, 14},
    {ID_EASING_OVERSHOOT_END, 15},
    {ID_EASING_OVERSHOOT_BOTH, 16},
    {ID_EASING_SMOOTH1_START, 17},
    {ID_EASING_SMOOTH1_END, 18},
    {ID_EASING_SMOOTH1_BOTH, 19},
};

// Remove-lane commands and their lanes.
struct LaneCommand
{
    UINT nId;
    int nLane;
};
// The motion lane has no row here: it is switched by OnDisableMotionLane and OnEnableMotionLane
// instead.
const LaneCommand kRemoveLaneCommands[] = {
    {ID_TIMELINE_REMOVE_SIZE_LANE, LANE_SIZE},     {ID_TIMELINE_REMOVE_TRANSFORM_LANE, LANE_TRANSFORM},
    {ID_TIMELINE_REMOVE_COLOR_LANE, LANE_COLOR},   {ID_TIMELINE_REMOVE_OPACITY_LANE, LANE_OPACITY},
    {ID_TIMELINE_REMOVE_EFFECT_LANE, LANE_EFFECT},
};

// Cuts to two decimals; the small allowance keeps 0.06 from becoming 0.05
// through the binary form of 0.12.
double CutToHundredths(double dValue)
{
    // The cast drops the fraction: 0.125 becomes 12.5, then 12, and returns as 0.12.
    return static_cast<int>(dValue * 100.0 + 1e-9) / 100.0;
}

// Without an application object nothing is stored and the option lasts only in memory.
void WriteSetting(LPCTSTR lpszEntry, int nValue)
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileInt(L"Settings", lpszEntry, nValue);
}

// Commands that change only how the strip looks or behaves; they stay
// available without a document.
const UINT kStripOptionCommands[] = {ID_TIMELINE_FRAME_NUMBERS, ID_TIMELINE_ZOOM_IN, ID_TIMELINE_ZOOM_OUT,
                                     ID_TIMELINE_REDRAW_WHILE_MOVING, ID_TIMELINE_STRETCH_MODE};

// A new command that must work without a document has to be in the list above, otherwise OnCmdMsg
// disables its item.
BOOL IsStripOption(UINT nId)
{
    return std::find(std::begin(kStripOptionCommands), std::end(kStripOptionCommands), nId) !=
           std::end(kStripOptionCommands);
}

} // namespace

// ---- helpers

BOOL CPaneTimelie::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Given a handler info structure, the base class only looks for a CN_COMMAND handler and does
    // not run it. The test below therefore holds only for commands this pane handles itself;
    // updates for other commands take the normal route.
    AFX_CMDHANDLERINFO info = {nullptr, nullptr};
    if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI) && pHandlerInfo == nullptr && pExtra != nullptr &&
        CWnd::OnCmdMsg(nID, static_cast<int>(CN_COMMAND), nullptr, &info)) {
        CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
        // Returning TRUE ends the routing, so the item's own update handler does not run and
        // cannot enable it again. Clearing the tick removes one left over from the previous
        // document.
        if (m_pDoc == nullptr && !IsStripOption(nID)) {
            pCmdUI->Enable(FALSE);
            pCmdUI->SetCheck(0);
            return TRUE;
        }
        // Back from no document: an update handler that only ticks its item
        // must find it enabled again.
        if (IsAttached())
            pCmdUI->Enable(TRUE);
    }
    // Only item updates are stopped above. A command itself still reaches its handler without a
    // document, which is why handlers go through Edit or test the state themselves.
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

double CPaneTimelie::ZoomedIn(double dZoom)
{
    // The cap comes before the cut: 1.5 doubles to 3.0 and is held at 2.0, while 0.37 simply
    // becomes 0.74.
    return CutToHundredths(std::min(kMaxZoom, dZoom * 2.0));
}

double CPaneTimelie::ZoomedOut(double dZoom)
{
    // The floor must come after the cut: 0.01 halves to 0.005, which cuts to 0, and a zoom of 0
    // could never be doubled back up. Because of the cut, zooming in does not always undo zooming
    // out: 0.25 goes to 0.12 and back to 0.24.
    return std::max(kMinZoom, CutToHundredths(dZoom * 0.5));
}

BOOL CPaneTimelie::RunEasingEditor(CKeyFR* pKey)
{
    CProfileGraphDlg dlg(this);
    // The dialog holds the keyframe by pointer, so the keyframe must stay alive until DoModal
    // returns.
    dlg.m_pKey = pKey;
    return dlg.DoModal() == IDOK;
}

void CPaneTimelie::RunArrangeScenes()
{
    CArrangeAnimDlg dlg(this);
    dlg.m_pDoc = m_pDoc;
    dlg.DoModal();
}

// Stricter than HasViewWindow alone: a TRUE result lets the caller use m_pDoc, m_pAnimManager and
// m_pView without further tests. Playback needs only the view and tests just that.
BOOL CPaneTimelie::IsAttached() const
{
    return m_pDoc != nullptr && m_pAnimManager != nullptr && HasViewWindow();
}

void CPaneTimelie::Edit(const std::function<void(CTimelineEdit& edit)>& body)
{
    if (!IsAttached())
        return;
    // The edit is a local that outlives the body, so a body may leave early with a plain return
    // and the edit still ends here. The body has finished before this method returns, which is
    // what lets callers capture their arguments by reference.
    CTimelineEdit edit(*this);
    body(edit);
}

void CPaneTimelie::RepaintStrip()
{
    // The display options also run while the strip has no window; their new values are then simply
    // there for the first paint.
    if (m_wndTimeline.m_hWnd != nullptr)
        m_wndTimeline.Invalidate(FALSE);
}

void CPaneTimelie::SaveAnimationUndo()
{
    // m_pDoc is used without a test, so this may be called only while the pane is attached.
    m_pDoc->SaveUndoState(kUndoAnimation);
}

void CPaneTimelie::ForgetStripKeyframes()
{
    // One keyframe can be in the selection, be the current or clicked one and be flashing all at
    // once, so all four places are emptied together.
    m_wndTimeline.ClearSelection();
    m_wndTimeline.m_pCurrentKey = nullptr;
    m_wndTimeline.m_pClickedKey = nullptr;
    m_wndTimeline.m_flashKeys.RemoveAll();
}

void CPaneTimelie::CollectIntoSelection(int nObjectId, int nLane)
{
    // The old selection is replaced, not extended. An argument of -1 leaves that side open: object
    // 7 with lane -1 takes all lanes of object 7, -1 with a lane takes that lane in all objects,
    // and -1 twice takes everything.
    Edit([&](CTimelineEdit&) {
        m_wndTimeline.ClearSelection();
        m_pAnimManager->CollectKeyframes(m_wndTimeline.m_selection, nObjectId, nLane);
    });
}

void CPaneTimelie::UpdateWithObject(CCmdUI* pCmdUI, BOOL bTicked)
{
    // Object id 0 means that the strip has no current object. The tick is set separately, so a
    // disabled item can still show one.
    pCmdUI->Enable(m_wndTimeline.GetCurrentObject() != 0);
    pCmdUI->SetCheck(bTicked ? 1 : 0);
}

// ---- keyframes

void CPaneTimelie::OnAddKeyframe()
{
    // Recording takes its own checkpoint.
    Edit([this](CTimelineEdit& edit) {
        m_pView->AddSelectionToTimeline(m_wndTimeline.GetCurrentFrame(), m_wndTimeline.GetCurrentLane());
        m_wndTimeline.ClearSelection();
        edit.Flash();
    });
}

void CPaneTimelie::OnUpdateAddKeyframe(CCmdUI* pCmdUI)
{
    // While the pane is not attached the item is left as it is; OnCmdMsg has already dealt with
    // the case of no document.
    if (IsAttached())
        pCmdUI->Enable(m_pDoc->AnimationMode != 0 && m_pDoc->PackageEditor == 0);
}

void CPaneTimelie::OnDeleteKeyframes()
{
    // The view's deletions take their own checkpoints.
    Edit([this](CTimelineEdit& edit) {
        // A selection takes precedence over the cursor: with keyframes selected, the one under the
        // cursor goes only if it is among them.
        if (m_wndTimeline.HasSelection()) {
            // The selection is the list of what to delete, so it can be emptied only after this
            // call.
            m_pView->DeleteKeyframes(m_wndTimeline.m_selection);
            ForgetStripKeyframes();
        } else {
            const int nObject = m_wndTimeline.GetCurrentObject();
            const int nLane = m_wndTimeline.GetCurrentLane();
            // The lookup has to come before the deletion, and pKey is only compared, never read
            // through, because it points to nothing valid once the keyframe is gone. When no
            // keyframe is found both comparisons fail and the strip's pointers stay.
            const CKeyFR* pKey = m_pAnimManager->FindKeyframeAt(m_wndTimeline.GetCurrentFrame(), nObject, nLane);
            // The strip must not point at the keyframe about to go.
            if (pKey != nullptr && pKey == m_wndTimeline.m_pClickedKey)
                m_wndTimeline.m_pClickedKey = nullptr;
            if (pKey != nullptr && pKey == m_wndTimeline.m_pCurrentKey)
                m_wndTimeline.m_pCurrentKey = nullptr;
            m_pView->DeleteKeyframe(nObject, m_wndTimeline.GetCurrentFrame(), nLane);
        }
        edit.ShowFrame();
    });
}

void CPaneTimelie::OnCopyKeyframe()
{
    Edit([this](CTimelineEdit& edit) {
        // Only a keyframe exactly under the cursor, whatever was clicked.
        CKeyFR* pKey = m_pAnimManager->FindKeyframeAt(m_wndTimeline.GetCurrentFrame(), m_wndTimeline.GetCurrentObject(),
                                                      m_wndTimeline.GetCurrentLane());
        // With keyframes at 10 and 20 and the cursor at 12 nothing is copied, and an earlier copy
        // stays available for pasting.
        if (pKey == nullptr)
            return;
        // The copy goes into a keyframe the pane owns, so pasting does not depend on the source
        // keyframe still being there.
        m_clipKey.CopyFrom(*pKey, 1);
        pKey->Touched = 1;
        // A lane of 0 or more also marks the clipboard as filled; it starts at -1, and both the
        // paste command and its update handler test for that.
        m_clipLane = m_wndTimeline.GetCurrentLane();
        edit.Flash();
    });
}

void CPaneTimelie::OnUpdateCopyKeyframe(CCmdUI* pCmdUI)
{
    if (IsAttached())
        pCmdUI->Enable(m_wndTimeline.GetCurrentObject() != 0 && m_wndTimeline.m_pClickedKey != nullptr);
}

void CPaneTimelie::OnPasteKeyframe()
{
    Edit([this](CTimelineEdit& edit) {
        const int nObject = m_wndTimeline.GetCurrentObject();
        // The target is the lane at the cursor. The lane copied from serves only as the sign that
        // there is something to paste.
        const int nLane = m_wndTimeline.GetCurrentLane();
        // A switched-off lane takes nothing.
        if (m_clipLane < 0 || !m_pAnimManager->TrackHasLane(nObject, nLane) ||
            !m_pAnimManager->PasteKeyframe(m_wndTimeline.GetCurrentFrame(), nObject, m_clipKey, nLane, 1))
            return;
        // Reached only when the paste succeeded, so a refused one is not reported as a change.
        edit.Changed();
        edit.ShowFrame(CTimelineEdit::kStopPlayback | CTimelineEdit::kShowColorWheel);
        edit.Flash();
    });
}

void CPaneTimelie::OnUpdatePasteKeyframe(CCmdUI* pCmdUI)
{
    if (IsAttached())
        pCmdUI->Enable(m_clipLane >= 0);
}

void CPaneTimelie::OnMirrorKeyframe()
{
    Edit([this](CTimelineEdit& edit) {
        m_pAnimManager->AddMirrorKeyframe(m_wndTimeline.GetCurrentObject(), m_wndTimeline.GetCurrentFrame(),
                                          m_wndTimeline.GetCurrentLane());
        edit.Changed();
        edit.Flash();
    });
}

void CPaneTimelie::OnCopyToAllInLane()
{
    Edit([this](CTimelineEdit& edit) {
        // With a selection the targets are the selected keyframes, otherwise the current object's
        // lane. The manager's result goes straight into Changed, so it decides whether this counts
        // as a change.
        edit.Changed(
            m_wndTimeline.HasSelection()
                ? m_pAnimManager->CopyKeyToSelection(m_wndTimeline.m_selection, m_wndTimeline.GetCurrentFrame())
                : m_pAnimManager->CopyToAllInLane(m_wndTimeline.GetCurrentObject(), m_wndTimeline.GetCurrentFrame(),
                                                  m_wndTimeline.GetCurrentLane()));
        edit.Flash();
    });
}

void CPaneTimelie::OnRemoveDuplicates()
{
    Edit([this](CTimelineEdit& edit) {
        // A nonzero result means keyframes were deleted, so the strip's pointers are dropped
        // before the change is reported. Otherwise the selection stays and the user gets a
        // message.
        if (m_pAnimManager->RemoveDuplicates(m_wndTimeline.GetCurrentObject(), m_wndTimeline.GetCurrentLane())) {
            ForgetStripKeyframes();
            edit.Changed();
        } else
            edit.ShowMessage(L"No Redundant Duplicates");
    });
}

void CPaneTimelie::OnSplit()
{
    Edit([this](CTimelineEdit& edit) {
        const int nFrame = m_wndTimeline.GetCurrentFrame();
        const int nLane = m_wndTimeline.GetCurrentLane();
        // Recording first puts the canvas state at the cursor, and the split then works at that
        // same frame. Frame and lane are read beforehand because recording re-attaches the
        // timeline, and both steps must use the same values.
        m_pView->AddSelectionToTimeline(nFrame, nLane);
        m_pAnimManager->SplitAt(m_wndTimeline.GetCurrentObject(), nFrame, nLane);
        edit.Changed();
        edit.Flash();
    });
}

void CPaneTimelie::OnUpdateSplit(CCmdUI* pCmdUI)
{
    if (IsAttached())
        pCmdUI->Enable(m_wndTimeline.GetCurrentObject() != 0);
}

// The lane comes from the command, not from the cursor: copying the position works on the motion
// lane even when the cursor stands in another one. If the manager copies nothing, no change is
// reported and the frame is not shown again.
void CPaneTimelie::CopyFromLeft(int nLane)
{
    Edit([&](CTimelineEdit& edit) {
        if (!m_pAnimManager->CopyFromLeftKeyframe(m_wndTimeline.GetCurrentObject(), m_wndTimeline.GetCurrentFrame(),
                                                  nLane))
            return;
        edit.Changed();
        edit.ShowFrame(CTimelineEdit::kStopPlayback | CTimelineEdit::kSelectObject);
    });
}

void CPaneTimelie::OnCopyPositionFromLeft()
{
    CopyFromLeft(LANE_MOTION);
}

void CPaneTimelie::OnCopySizeFromLeft()
{
    CopyFromLeft(LANE_SIZE);
}

void CPaneTimelie::OnAnimatedTexture()
{
    // The texture dialog takes its own checkpoint.
    Edit([this](CTimelineEdit& edit) {
        // The earliest start is asked for only when there are tracks; an empty timeline starts the
        // span at 0. With the first track starting at 10 and the cursor at 40, the marked span is
        // 10 to 40.
        const int nFirst = m_pAnimManager->GetTrackCount() > 0 ? m_pAnimManager->GetEarliestStartFrame() : 0;
        m_wndTimeline.MarkColorSpan(LANE_COLOR, nFirst, m_wndTimeline.GetCurrentFrame());
        m_pView->EditAnimatedTexture(m_wndTimeline.GetCurrentObject());
        m_wndTimeline.ClearPlayRange();
        m_wndTimeline.ClearSelection();
        edit.Flash();
    });
}

void CPaneTimelie::OnUpdateAnimatedTexture(CCmdUI* pCmdUI)
{
    // Sets both states, so the item is also disabled when there is a document but no view window;
    // handlers that test IsAttached first leave their item untouched then.
    pCmdUI->Enable(IsAttached());
}

void CPaneTimelie::OnCustomMotion()
{
    Edit([this](CTimelineEdit& edit) {
        // The cursor need not be on a keyframe: between keyframes at 10 and 20, a cursor at 12
        // edits the one at 20.
        CKeyFR* pKey = m_pAnimManager->FindKeyframeAtOrAfter(
            m_wndTimeline.GetCurrentFrame(), m_wndTimeline.GetCurrentObject(), m_wndTimeline.GetCurrentLane());
        // Without a keyframe the dialog does not open, and leaving it with Cancel counts as no
        // change.
        edit.Changed(pKey != nullptr && RunEasingEditor(pKey));
    });
}

// ---- easing

void CPaneTimelie::ApplyEasing(int nEasing)
{
    Edit([&](CTimelineEdit& edit) {
        // A selection gets the easing as a whole, wherever the cursor is; only without one do the
        // cursor's object, frame and lane choose the target.
        if (m_wndTimeline.HasSelection())
            m_pAnimManager->SetEasingOfKeyframes(nEasing, m_wndTimeline.m_selection);
        else
            m_pAnimManager->SetEasing(nEasing, m_wndTimeline.GetCurrentObject(), m_wndTimeline.GetCurrentFrame(),
                                      m_wndTimeline.GetCurrentLane());
        edit.Changed();
    });
}

void CPaneTimelie::OnEasing(UINT nId)
{
    // For example, ID_EASING_BOUNCE_END finds easing 12. An id that is not in the table does
    // nothing.
    for (const EasingCommand& command : kEasingCommands) {
        if (command.nId == nId) {
            ApplyEasing(command.nEasing);
            return;
        }
    }
}

// ---- lanes

void CPaneTimelie::AddLane(int nLane, LPCTSTR lpszAlready)
{
    Edit([&](CTimelineEdit& edit) {
        const int nObject = m_wndTimeline.GetCurrentObject();
        if (nObject == 0)
            return;
        // Stops before anything is recorded, so repeating the command on an existing lane adds no
        // keyframes to it.
        if (m_pAnimManager->TrackHasLane(nObject, nLane)) {
            edit.ShowMessage(lpszAlready);
            return;
        }
        // The lane must be on before keyframes are recorded into it, and the cursor moves to it
        // first so that the strip already stands on the new lane.
        if (m_pAnimManager->SetTrackLane(nObject, nLane, 1)) {
            m_wndTimeline.m_currentLane = nLane;
            m_pView->RecordSelectionKeyframes(nLane, 1);
        }
        edit.Changed();
    });
}

void CPaneTimelie::OnAddSizeLane()
{
    AddLane(LANE_SIZE, L"Object already has Size Lane");
}

void CPaneTimelie::OnAddColorLane()
{
    AddLane(LANE_COLOR, L"Object already has Color Lane");
}

void CPaneTimelie::OnAddOpacityLane()
{
    AddLane(LANE_OPACITY, L"Object already has Opacity Lane");
}

void CPaneTimelie::OnAddEffectLane()
{
    AddLane(LANE_EFFECT, L"Object already has Effect Lane");
}

void CPaneTimelie::OnAddTransformLane()
{
    Edit([this](CTimelineEdit& edit) {
        const int nObject = m_wndTimeline.GetCurrentObject();
        if (nObject == 0)
            return;
        if (m_pAnimManager->TrackHasLane(nObject, LANE_TRANSFORM)) {
            edit.ShowMessage(L"Object already has Transformation Lane");
            return;
        }
        // The transformation is evaluated together with the size.
        const BOOL bSizeAdded =
            !m_pAnimManager->TrackHasLane(nObject, LANE_SIZE) && m_pAnimManager->SetTrackLane(nObject, LANE_SIZE, 1);
        // True only when this command switched the size lane on itself. A size lane that was
        // already there gets no extra keyframes here, and no message follows at the end.
        if (bSizeAdded)
            m_pView->RecordSelectionKeyframes(LANE_SIZE, 1);
        if (m_pAnimManager->SetTrackLane(nObject, LANE_TRANSFORM, 1)) {
            // The cursor goes to the lane the user asked for, not to the size lane that may have
            // been added along with it.
            m_wndTimeline.m_currentLane = LANE_TRANSFORM;
            m_pView->RecordSelectionKeyframes(LANE_TRANSFORM, 1);
        }
        edit.Changed();
        // The edit shows it last: recording re-attaches the timeline, which
        // empties the line.
        if (bSizeAdded)
            edit.ShowMessage(L"Transformation Lane and Size lane work together - Size lane was added");
    });
}

void CPaneTimelie::UpdateAddLane(CCmdUI* pCmdUI, int nLane)
{
    if (!IsAttached())
        return;
    const int nObject = m_wndTimeline.GetCurrentObject();
    // The test for object 0 comes first, so the manager is not asked about a lane when there is no
    // current object.
    pCmdUI->Enable(nObject != 0 && !m_pAnimManager->TrackHasLane(nObject, nLane));
}

void CPaneTimelie::OnUpdateAddSizeLane(CCmdUI* pCmdUI)
{
    UpdateAddLane(pCmdUI, LANE_SIZE);
}

void CPaneTimelie::OnUpdateAddColorLane(CCmdUI* pCmdUI)
{
    UpdateAddLane(pCmdUI, LANE_COLOR);
}

void CPaneTimelie::OnUpdateAddOpacityLane(CCmdUI* pCmdUI)
{
    UpdateAddLane(pCmdUI, LANE_OPACITY);
}

void CPaneTimelie::OnUpdateAddEffectLane(CCmdUI* pCmdUI)
{
    UpdateAddLane(pCmdUI, LANE_EFFECT);
}

void CPaneTimelie::OnUpdateAddTransformLane(CCmdUI* pCmdUI)
{
    UpdateAddLane(pCmdUI, LANE_TRANSFORM);
}

void CPaneTimelie::RemoveLane(int nLane)
{
    Edit([&](CTimelineEdit& edit) {
        // When the manager refuses, for whatever reason, the selection and the strip's pointers
        // are kept.
        if (!m_pAnimManager->SetTrackLane(m_wndTimeline.GetCurrentObject(), nLane, 0))
            return;
        // Switching a lane off deleted its keyframes.
        ForgetStripKeyframes();
        edit.Changed();
    });
}

void CPaneTimelie::OnRemoveLane(UINT nId)
{
    for (const LaneCommand& command : kRemoveLaneCommands) {
        if (command.nId == nId) {
            RemoveLane(command.nLane);
            return;
        }
    }
}

void CPaneTimelie::OnDisableMotionLane()
{
    Edit([this](CTimelineEdit& edit) {
        const int nObject = m_wndTimeline.GetCurrentObject();
        // This is a toggle in spite of its name: it passes 0 while the motion lane is on and 1
        // while it is off.
        edit.Changed(m_pAnimManager->SetTrackLane(nObject, LANE_MOTION,
                                                  m_pAnimManager->TrackHasLane(nObject, LANE_MOTION) ? 0 : 1));
    });
}

void CPaneTimelie::OnUpdateDisableMotionLane(CCmdUI* pCmdUI)
{
    if (!IsAttached())
        return;
    const int nObject = m_wndTimeline.GetCurrentObject();
    // The tick means that the motion lane is off, so the result of TrackHasLane is negated.
    UpdateWithObject(pCmdUI, nObject != 0 && !m_pAnimManager->TrackHasLane(nObject, LANE_MOTION));
}

void CPaneTimelie::OnEnableMotionLane()
{
    Edit([this](CTimelineEdit& edit) {
        edit.Changed(m_pAnimManager->SetTrackLane(m_wndTimeline.GetCurrentObject(), LANE_MOTION, 1));
    });
}

// ---- object (track) settings

void CPaneTimelie::ToggleHidden(BOOL (CAnimManager::*isHidden)(int) const, BOOL (CAnimManager::*setHidden)(int, int),
                                int CAnimManager::*newTracks)
{
    Edit([&](CTimelineEdit& edit) {
        const int nObject = m_wndTimeline.GetCurrentObject();
        // The member pointers let one body serve both settings. A hidden track gives 0 and a
        // visible one gives 1, and the same value is written to the track and then to the default
        // for new tracks. If the track does not accept it, the default stays as it was.
        const int nValue = (m_pAnimManager->*isHidden)(nObject) ? 0 : 1;
        if (!(m_pAnimManager->*setHidden)(nObject, nValue))
            return;
        m_pAnimManager->*newTracks = nValue;
        edit.ChangedVisibility();
    });
}

void CPaneTimelie::OnHideBeforeFirst()
{
    ToggleHidden(&CAnimManager::IsHiddenBeforeFirst, &CAnimManager::SetHiddenBeforeFirst,
                 &CAnimManager::NewHideBeforeFirst);
}

void CPaneTimelie::OnUpdateHideBeforeFirst(CCmdUI* pCmdUI)
{
    if (IsAttached())
        UpdateWithObject(pCmdUI, m_pAnimManager->IsHiddenBeforeFirst(m_wndTimeline.GetCurrentObject()));
}

void CPaneTimelie::OnHideAfterLast()
{
    ToggleHidden(&CAnimManager::IsHiddenAfterLast, &CAnimManager::SetHiddenAfterLast, &CAnimManager::NewHideAfterLast);
}

void CPaneTimelie::OnUpdateHideAfterLast(CCmdUI* pCmdUI)
{
    if (IsAttached())
        UpdateWithObject(pCmdUI, m_pAnimManager->IsHiddenAfterLast(m_wndTimeline.GetCurrentObject()));
}

void CPaneTimelie::OnLockTimeline()
{
    Edit([this](CTimelineEdit&) {
        const int nObject = m_wndTimeline.GetCurrentObject();
        m_pAnimManager->SetTrackLocked(nObject, m_pAnimManager->IsTrackLocked(nObject) ? 0 : 1);
    });
}

void CPaneTimelie::OnUpdateLockTimeline(CCmdUI* pCmdUI)
{
    if (IsAttached())
        UpdateWithObject(pCmdUI, m_pAnimManager->IsTrackLocked(m_wndTimeline.GetCurrentObject()));
}

void CPaneTimelie::OnLockOnCanvas()
{
    Edit([this](CTimelineEdit&) { m_pView->ToggleTrackObjectLock(m_wndTimeline.GetCurrentObject()); });
}

void CPaneTimelie::OnUpdateLockOnCanvas(CCmdUI* pCmdUI)
{
    if (IsAttached())
        UpdateWithObject(pCmdUI, m_pAnimManager->IsCanvasLocked(m_wndTimeline.GetCurrentObject()));
}

void CPaneTimelie::OnRenameTrack()
{
    // This only starts the rename in the strip, so the state is tested but no edit is opened.
    if (IsAttached())
        m_wndTimeline.BeginRename(m_wndTimeline.GetCurrentObject());
}

void CPaneTimelie::OnUpdateRenameTrack(CCmdUI* pCmdUI)
{
    if (IsAttached())
        pCmdUI->Enable(m_wndTimeline.GetCurrentObject() != 0);
}

void CPaneTimelie::OnRemoveAnimationData()
{
    Edit([this](CTimelineEdit& edit) {
        const int nObject = m_wndTimeline.GetCurrentObject();
        // An object without a track has nothing to remove, so the current selection survives.
        if (m_pAnimManager->FindTrack(nObject) == nullptr)
            return;
        // The track's keyframes go with it.
        ForgetStripKeyframes();
        m_pView->RemoveAnimationData(nObject);
        edit.Changed();
    });
}

// ---- selection

void CPaneTimelie::OnSelectInLane()
{
    CollectIntoSelection(m_wndTimeline.GetCurrentObject(), m_wndTimeline.GetCurrentLane());
}

void CPaneTimelie::OnSelectInObject()
{
    CollectIntoSelection(m_wndTimeline.GetCurrentObject(), -1);
}

void CPaneTimelie::OnSelectInSimilarLanes()
{
    CollectIntoSelection(-1, m_wndTimeline.GetCurrentLane());
}

void CPaneTimelie::OnSelectAll()
{
    CollectIntoSelection(-1, -1);
}

void CPaneTimelie::OnStretchMode()
{
    // Unlike the frame numbers option, this one is not written to the settings.
    m_wndTimeline.m_stretchMode = m_wndTimeline.m_stretchMode ? 0 : 1;
    RepaintStrip();
}

void CPaneTimelie::OnUpdateStretchMode(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_wndTimeline.m_stretchMode ? 1 : 0);
}

// ---- playback and display

void CPaneTimelie::OnPlay()
{
    // Play passes frame 0 and Play Loop the cursor's frame; both use the same toggle in the view,
    // so either one can also end a running playback.
    if (HasViewWindow())
        m_pView->TogglePlayback(0, 0);
}

void CPaneTimelie::OnPlayLoop()
{
    if (HasViewWindow())
        m_pView->TogglePlayback(m_wndTimeline.GetCurrentFrame(), 1);
}

void CPaneTimelie::OnPreviousFrame()
{
    m_wndTimeline.Nudge(-1);
}

void CPaneTimelie::OnNextFrame()
{
    m_wndTimeline.Nudge(+1);
}

void CPaneTimelie::OnRealtimePlayback()
{
    if (!HasViewWindow())
        return;
    // The flag is flipped first, so the value written to the settings is the new one.
    m_pView->m_realTimePlayback = m_pView->m_realTimePlayback ? 0 : 1;
    WriteSetting(L"AniRealTime", m_pView->m_realTimePlayback);
}

void CPaneTimelie::OnUpdateRealtimePlayback(CCmdUI* pCmdUI)
{
    // The tick reads the flag through m_pView, so the view is tested before it; without a view the
    // item is disabled and unticked.
    const BOOL bView = HasViewWindow();
    pCmdUI->Enable(bView);
    pCmdUI->SetCheck(bView && m_pView->m_realTimePlayback ? 1 : 0);
}

void CPaneTimelie::OnBigTimecode()
{
    Edit([this](CTimelineEdit&) { m_pView->OnBigTimecode(); });
}

void CPaneTimelie::OnUpdateBigTimecode(CCmdUI* pCmdUI)
{
    if (IsAttached())
        pCmdUI->SetCheck(m_pView->m_showTimecode ? 1 : 0);
}

void CPaneTimelie::OnGhostLastFrame()
{
    Edit([this](CTimelineEdit& edit) {
        m_pView->m_ghostLastFrame = m_pView->m_ghostLastFrame ? 0 : 1;
        // The frame is shown again so that the new setting is visible at once, not only after the
        // next cursor move.
        edit.ShowFrame();
    });
}

void CPaneTimelie::OnUpdateGhostLastFrame(CCmdUI* pCmdUI)
{
    if (!IsAttached())
        return;
    // The item is available only for a track that is hidden after its last keyframe. The tick
    // follows the view's flag regardless of the track.
    pCmdUI->Enable(m_pAnimManager->IsHiddenAfterLast(m_wndTimeline.GetCurrentObject()));
    pCmdUI->SetCheck(m_pView->m_ghostLastFrame ? 1 : 0);
}

void CPaneTimelie::OnFrameNumbers()
{
    m_wndTimeline.m_timecodeLabels = m_wndTimeline.m_timecodeLabels ? 0 : 1;
    // The stored value is the timecode flag, so a 1 under this entry means that frame numbers are
    // off.
    WriteSetting(L"AniFrames", m_wndTimeline.m_timecodeLabels);
    RepaintStrip();
}

void CPaneTimelie::OnUpdateFrameNumbers(CCmdUI* pCmdUI)
{
    // The command is named after frame numbers but the flag stands for timecode, so the tick is
    // shown while the flag is 0.
    pCmdUI->SetCheck(m_wndTimeline.m_timecodeLabels == 0 ? 1 : 0);
}

void CPaneTimelie::OnZoomIn()
{
    // The new zoom has to be set before ZoomAroundCursor, which is called to bring the view of the
    // strip in line with it; the repaint comes last. OnZoomOut keeps the same order.
    m_wndTimeline.m_zoom = ZoomedIn(m_wndTimeline.m_zoom);
    m_wndTimeline.ZoomAroundCursor();
    RepaintStrip();
}

void CPaneTimelie::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_wndTimeline.m_zoom < kMaxZoom);
}

void CPaneTimelie::OnZoomOut()
{
    m_wndTimeline.m_zoom = ZoomedOut(m_wndTimeline.m_zoom);
    m_wndTimeline.ZoomAroundCursor();
    RepaintStrip();
}

void CPaneTimelie::OnUpdateZoomOut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_wndTimeline.m_zoom > kMinZoom);
}

void CPaneTimelie::OnRedrawWhileMoving()
{
    m_redrawWhileMoving = m_redrawWhileMoving ? 0 : 1;
}

void CPaneTimelie::OnUpdateRedrawWhileMoving(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_redrawWhileMoving ? 1 : 0);
}

void CPaneTimelie::OnAutoCapture()
{
    if (IsAttached())
        m_pAnimManager->AutoCapture = m_pAnimManager->AutoCapture ? 0 : 1;
}

void CPaneTimelie::OnUpdateAutoCapture(CCmdUI* pCmdUI)
{
    if (IsAttached())
        pCmdUI->SetCheck(m_pAnimManager->AutoCapture ? 1 : 0);
}

// ---- scenes

void CPaneTimelie::OnArrangeScenes()
{
    if (m_pDoc == nullptr || m_pDoc->PackageEditor != 0)
        return;
    // The scene being edited is stored first, so that the dialog works on its present state.
    m_pDoc->StoreCurrentScene(m_pDoc->Scenes.Current);
    const BOOL bView = HasViewWindow();
    // The selection is dropped before the dialog can rearrange the scenes whose objects it refers
    // to.
    if (bView)
        m_pView->SetSelection(nullptr);
    RunArrangeScenes();
    // The view is tested again because the modal dialog runs its own message loop, during which
    // the view's window can be destroyed.
    if (bView && HasViewWindow())
        m_pView->ReloadSceneAfterArrange();
}

void CPaneTimelie::OnDeleteScene()
{
    const int nId = m_wndSceneTabs.GetCurTabId();
    // Scene tabs have ids from 0 to 999. The "+" tab has id 1000 and a negative id means there is
    // no current tab, so neither leads to a deletion.
    if (nId >= 0 && nId < static_cast<int>(kPlusTabId) && HasViewWindow())
        m_pView->DeleteSceneFromTab(nId);
}

void CPaneTimelie::OnUpdateDeleteScene(CCmdUI* pCmdUI)
{
    const int nTabs = m_wndSceneTabs.GetTabCount();
    // The last tab is the "+" tab: with four tabs, indexes 0 to 2 are scenes and index 3 disables
    // the item. This test uses the tab's position, while the command uses its id.
    pCmdUI->Enable(nTabs > 0 && m_wndSceneTabs.GetCurTab() != nTabs - 1);
}
