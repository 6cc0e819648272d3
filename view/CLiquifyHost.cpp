#include "view/CLiquifyHost.h"

namespace {

// Without the effects there is no liquify panel.
class CNoLiquifyPanel final : public CLiquifyHost
{
public:
    CLiquifyPanel* CreateLiquifyPanel() override { return nullptr; }
};

CNoLiquifyPanel g_none;
constinit CHostSlot<CLiquifyHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CLiquifyHost>& CHostInterface<CLiquifyHost>::Slot()
{
    return g_slot;
}
