#include "fileio/CExportColorsHost.h"

namespace {

// Without the effects the export's colours stay as they are.
class CNoExportColors final : public CExportColorsHost
{
public:
    HostAnswer EditExportColors(CWnd*, BYTE*, BYTE*, int, int, CWnd*, double&, double&, double&) override
    {
        return HostAnswer::NotAvailable;
    }
};

CNoExportColors g_none;
constinit CHostSlot<CExportColorsHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CExportColorsHost>& CHostInterface<CExportColorsHost>::Slot()
{
    return g_slot;
}
