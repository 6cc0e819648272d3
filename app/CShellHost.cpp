#include "app/CShellHost.h"

#include "core/CHostSlot.h"

namespace {

// The host while the program has installed none: no subsystem above the shell.
class CNoUpperSubsystemsHost final : public CShellHost
{
public:
    // ---- what the application shell asks
    std::unique_ptr<CObject> NewExtrasPlugins() override { return nullptr; }
    std::unique_ptr<CDC> NewPaintBuffer(CDC*, CRect&) override { return nullptr; }
    bool EditHotKeys(CWnd*, int&) override { return false; }
    bool EditPrintSize(CWnd*, int, int, CDIBSection*, int&, int&, double&, double&) override { return false; }
    bool RunFilterDialog(CWnd*, BYTE*, int, int) override { return false; }
    std::unique_ptr<CWnd> NewQuickPalette() override { return nullptr; }
    bool CreateQuickPalette(CWnd*, CWnd*) override { return false; }
};

CNoUpperSubsystemsHost g_none;
constinit CHostSlot<CShellHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CShellHost>& CHostInterface<CShellHost>::Slot()
{
    return g_slot;
}
