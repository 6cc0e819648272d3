/*
 * Supplies the fallback recorder host, which makes no recorder and answers NotAvailable, and hands
 * it to the slot at construction so that the slot starts with a host.
 */
#include "view/CScreenRecorderHost.h"

namespace {

// Without the animation export there is no recorder.
class CNoScreenRecorder final : public CScreenRecorderHost
{
public:
    CViewRecorder* NewScreenRecorder() override { return nullptr; }
    HostAnswer SaveRecordedFrames(CWnd*, const CStringArray&, int, int, CString&) override
    {
        return HostAnswer::NotAvailable;
    }
};

CNoScreenRecorder g_none;
constinit CHostSlot<CScreenRecorderHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CScreenRecorderHost>& CHostInterface<CScreenRecorderHost>::Slot()
{
    return g_slot;
}
