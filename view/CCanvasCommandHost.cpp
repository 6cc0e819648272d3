#include "view/CCanvasCommandHost.h"

namespace {

// Without the canvas commands none runs.
class CNoCanvasCommands final : public CCanvasCommandHost
{
public:
    bool RunCanvasCommand(CView*, UINT) override { return false; }
};

CNoCanvasCommands g_none;
constinit CHostSlot<CCanvasCommandHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CCanvasCommandHost>& CHostInterface<CCanvasCommandHost>::Slot()
{
    return g_slot;
}
