#include "view/CZelkoraView.h"

#include "resources/Resource.h"

#include "document/CZelkoraDoc.h"
#include "view/CViewHost.h"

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
    CViewHost::Current().SetTimelineDocument(this, document, -1);
}

void CZelkoraView::ToggleTrackObjectLock(int trackId)
{
    if (trackId == 0 || GetDocument() == nullptr)
        return;
    SelectTrackObject(trackId);
    CViewHost::Current().RunCanvasCommand(this, ID_OBJECT_LOCK);
}
