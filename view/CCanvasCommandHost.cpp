/*
 * Supplies the command host used when no other is installed: its lookup knows no id, so no canvas
 * command is found.
 */
#include "view/CCanvasCommandHost.h"

namespace {

// Without the canvas commands none runs.
class CNoCanvasCommands final : public CCanvasCommandHost
{
public:
    const CanvasCommandRow* FindCanvasCommand(UINT) override { return nullptr; }
};

CNoCanvasCommands g_none;
constinit CHostSlot<CCanvasCommandHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CCanvasCommandHost>& CHostInterface<CCanvasCommandHost>::Slot()
{
    return g_slot;
}
