#include "view/CZelkoraView.h"

#include "resources/Resource.h"

#include "document/CZelkoraDoc.h"
#include "view/CViewHost.h"

namespace {

// The canvas's Lock Object command.

} // namespace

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

void CZelkoraView::LockTrackObject(int objectId)
{
    if (objectId == 0 || GetDocument() == nullptr)
        return;
    SelectTrackObject(objectId);
    if (m_hWnd != nullptr)
        SendMessage(WM_COMMAND, ID_OBJECT_LOCK, 0);
}
