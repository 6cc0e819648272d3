#include "view/CPaintStyleHost.h"

namespace {

// Without the effects no preset is read.
class CNoPaintStyleReader final : public CPaintStyleHost
{
public:
    bool LoadPaintStylePreset(const CString&, CNPRPreset&) override { return false; }
};

CNoPaintStyleReader g_none;
constinit CHostSlot<CPaintStyleHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CPaintStyleHost>& CHostInterface<CPaintStyleHost>::Slot()
{
    return g_slot;
}
