// The timeline pane's services on the canvas, Animate Completion and the
// canvas commands of the Animation menu.
#include "view/CZelkoraView.h"

#include "resources/Resource.h"

#include "core/CSettings.h"
#include "document/CFrameHost.h"
#include "document/CZelkoraDoc.h"
#include "document/UndoKind.h"
#include "objects/CDrawObject.h"

void CZelkoraView::RemoveAnimationData(int trackId)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr || trackId == 0 || document->Animation.FindTrack(trackId) == nullptr)
        return;
    // The objects lose their id while the track still exists: clearing the
    // ids looks for tracks at all and would skip the last one once it is gone.
    document->ClearObjectId(trackId);
    document->Animation.DeleteTrack(trackId);
    // An object the animation had hidden would stay invisible without a track.
    ResetAnimationVisibility();
    CFrameHost::Current().SetTimelineDocument(this, document, -1);
}

void CZelkoraView::ToggleTrackObjectLock(int trackId)
{
    if (trackId == 0 || GetDocument() == nullptr)
        return;
    SelectTrackObject(trackId);
    RunCanvasCommand(ID_OBJECT_LOCK);
}

void CZelkoraView::PurgeTracksAndRefresh()
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    document->PurgeOrphanTracks();
    ResetAnimationVisibility();
    CFrameHost::Current().SetTimelineDocument(this, document, -1);
}

void CZelkoraView::AnimateCompletion()
{
    CZelkoraDoc* document = GetDocument();
    CDrawObject* object = m_activeObject;
    // Outside an animation the object would keep an id without a track.
    if (document == nullptr || object == nullptr || !document->AnimationMode || document->PackageEditor)
        return;
    if (!AddCompletionAnimation(object))
        return;
    // The newest snapshot must hold the new keyframes, or Undo would skip them.
    document->SaveUndoState(kUndoObjectsAndAnimation);
}

BOOL CZelkoraView::AddCompletionAnimation(CDrawObject* object)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr || object == nullptr)
        return FALSE;
    CAnimManager& animation = document->Animation;
    const int first = GetTimelineFrame();
    const int last = first + 15;
    if (object->ObjectId == 0)
        object->ObjectId = ++document->LastObjectId;
    RecordObjectKeyframe(object, last, LANE_ALL, 0);
    const int id = object->ObjectId;
    animation.SetHiddenBeforeFirst(id, 0);
    if (!animation.SetTrackLane(id, LANE_OPACITY, 1))
        return FALSE;
    const struct
    {
        int frame;
        int completion;
    } ends[] = {{first, 0}, {last, 1000}};
    for (const auto& end : ends) {
        RecordObjectKeyframe(object, end.frame, LANE_OPACITY, 0);
        if (CKeyFR* key = animation.FindKeyframeAt(end.frame, id, LANE_OPACITY))
            key->PathProgress = end.completion;
    }
    GoToFrame(last, 0);
    CFrameHost::Current().SetTimelineDocument(this, document, last);
    return TRUE;
}

// ------------------------------------------------------------ Animation menu

void CZelkoraView::OnAutoCaptureKeys()
{
    if (CZelkoraDoc* document = GetDocument())
        document->Animation.AutoCapture = document->Animation.AutoCapture != 0 ? 0 : 1;
}

void CZelkoraView::OnChangeFrameSize()
{
    if (CZelkoraDoc* document = GetDocument())
        document->EditAnimationSize();
}

void CZelkoraView::OnAnimationMode()
{
    if (CZelkoraDoc* document = GetDocument())
        document->AnimationMode = 1;
}

void CZelkoraView::OnAnimateCompletion()
{
    AnimateCompletion();
}

void CZelkoraView::OnBigTimecode()
{
    m_showTimecode = m_showTimecode != 0 ? 0 : 1;
    CSettings::WriteInt(L"Settings", L"AniShowTIme", m_showTimecode);
    if (m_hWnd != nullptr)
        Invalidate();
}
