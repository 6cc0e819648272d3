/*
 * Supplies the print host used when no other is installed: the dialog answers NotAvailable and
 * rendering returns false, so callers learn that nothing was printed.
 */
#include "view/CPrintHost.h"

namespace {

// Without file export there is no Fine Print.
class CNoPrintExport final : public CPrintHost
{
public:
    HostAnswer EditEnhancedPrint(CWnd*, CDIBSection*, int, int, const CString&, EnhancedPrint&) override
    {
        return HostAnswer::NotAvailable;
    }
    bool RenderPrintFile(CZelkoraDoc&, const CString&, int, int) override { return false; }
};

CNoPrintExport g_none;
constinit CHostSlot<CPrintHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CPrintHost>& CHostInterface<CPrintHost>::Slot()
{
    return g_slot;
}
