/*
 * Supplies the stand-by answers used while no settings dialogs are installed, and the slot through
 * which the interface finds its implementation.
 */
#include "document/CSettingsDialogHost.h"

namespace {

// Without the application there are no settings dialogs: nothing changes.
class CNoSettingsDialogs final : public CSettingsDialogHost
{
public:
    bool EditGeneralSettings(GeneralSettings&) override { return false; }
    bool EditGuidelines(CArray<int, int>&, CArray<int, int>&, int&, int&) override { return false; }
    bool EditCaptureSettings(CaptureSettings&) override { return false; }
    bool EditStartupSettings(BOOL&, BOOL&) override { return false; }
    bool EditDocumentProperties(CZelkoraDoc*, DocumentProperties&) override { return false; }
};

CNoSettingsDialogs g_none;
// constinit demands constant initialization, so the slot is ready before dynamic initializers run,
// whatever their order.
constinit CHostSlot<CSettingsDialogHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CSettingsDialogHost>& CHostInterface<CSettingsDialogHost>::Slot()
{
    return g_slot;
}
