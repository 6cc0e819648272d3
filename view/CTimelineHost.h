#pragma once
#include "core/CHostInterface.h"
#include "platform/classlib/classlib.h"

class CDrawObject;

// The main frame's timeline strip, which the canvas views move, tell and
// ask: its keyframes, cursor frame, message line, play markers and tracks.
class CTimelineHost : public CHostInterface<CTimelineHost>
{
public:
    virtual ~CTimelineHost() = default;

    // The strip deletes the keyframes picked in it: true when it deleted any.
    virtual bool DeleteFromTimeline() = 0;
    // The strip's cursor frame: false when there is no timeline.
    virtual bool GetTimelineFrame(int& frame) = 0;
    virtual void SetTimelineMessage(LPCTSTR text) = 0;
    // The strip's play marker and cursor while playback runs.
    virtual void SetTimelinePlayMarkers(int marker, int frame) = 0;
    // The strip marks a frame range on its ruler.
    virtual void SetTimelinePlayRange(int start, int end) = 0;
    virtual void SelectTrackByObject(CDrawObject* object) = 0;
    // A wheel message offered to the strip: true when the strip took it.
    virtual bool RouteWheel(UINT flags, short delta, POINT screen) = 0;
};

template <>
CHostSlot<CTimelineHost>& CHostInterface<CTimelineHost>::Slot();
