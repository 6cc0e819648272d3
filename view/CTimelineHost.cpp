#include "view/CTimelineHost.h"

namespace {

// Without a main frame there is no strip: nothing is shown or deleted and
// the wheel stays with the canvas.
class CNoTimeline final : public CTimelineHost
{
public:
    bool DeleteFromTimeline() override { return false; }
    bool GetTimelineFrame(int&) override { return false; }
    void SetTimelineMessage(LPCTSTR) override {}
    void SetTimelinePlayMarkers(int, int) override {}
    void SetTimelinePlayRange(int, int) override {}
    void SelectTrackByObject(CDrawObject*) override {}
    bool RouteWheel(UINT, short, POINT) override { return false; }
};

CNoTimeline g_none;
constinit CHostSlot<CTimelineHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CTimelineHost>& CHostInterface<CTimelineHost>::Slot()
{
    return g_slot;
}
