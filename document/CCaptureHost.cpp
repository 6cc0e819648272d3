#include "document/CCaptureHost.h"

namespace {

// Without the capture subsystem nothing is captured or processed.
class CNoScreenCapture final : public CCaptureHost
{
public:
    void CaptureScreen(CZelkoraDoc*, CaptureKind, bool) override {}
    bool PostProcessCapture(CZelkoraDoc&, CView*) override { return false; }
};

CNoScreenCapture g_none;
constinit CHostSlot<CCaptureHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CCaptureHost>& CHostInterface<CCaptureHost>::Slot()
{
    return g_slot;
}
