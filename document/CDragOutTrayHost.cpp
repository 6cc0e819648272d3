#include "document/CDragOutTrayHost.h"

namespace {

// Without the canvas commands and a main frame there is no tray.
class CNoDragOutTray final : public CDragOutTrayHost
{
public:
    void SetTargetView(CView*) override {}
    bool FollowEditingMode(int) override { return false; }
};

CNoDragOutTray g_none;
constinit CHostSlot<CDragOutTrayHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CDragOutTrayHost>& CHostInterface<CDragOutTrayHost>::Slot()
{
    return g_slot;
}
