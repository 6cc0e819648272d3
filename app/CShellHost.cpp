#include "app/CShellHost.h"

#include "core/CHostSlot.h"

namespace {

// The host while the program has installed none: no subsystem above the shell.
class CNoUpperSubsystemsHost final : public CShellHost
{
public:
    // ---- what the application shell asks

    // ---- what the canvas view asks

    // ---- what the document asks
    // -- the PSD reader of file export
    void ReadPsd(const CString&) override {}
};

CNoUpperSubsystemsHost g_none;
constinit CHostSlot<CShellHost> g_slot(g_none);

} // namespace

CShellHost& CShellHost::None()
{
    return g_slot.Fallback();
}

CShellHost& CShellHost::Current()
{
    return g_slot.Current();
}

CShellHost* CShellHost::Install(CShellHost* host)
{
    return g_slot.Install(host);
}
