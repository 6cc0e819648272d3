#include "commands/CCaptureEditHost.h"

namespace {

// Without the capture subsystem and the effects a capture is not edited.
class CNoCaptureEditing final : public CCaptureEditHost
{
public:
    void EditCapture(CView*, UINT) override {}
    bool RunExtrasPlugin(BYTE*, int, int, const CString&, CView*) override { return false; }
};

CNoCaptureEditing g_none;
constinit CHostSlot<CCaptureEditHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CCaptureEditHost>& CHostInterface<CCaptureEditHost>::Slot()
{
    return g_slot;
}
