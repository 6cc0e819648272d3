#include "document/CExportHost.h"

namespace {

// Without the exports and a main frame there is nothing to export from.
class CNoExports final : public CExportHost
{
public:
    void ExportAnimation(CZelkoraDoc&) override {}
    void ExportImage(CZelkoraDoc&) override {}
    void ExportVectors(CZelkoraDoc&, UINT) override {}
};

CNoExports g_none;
constinit CHostSlot<CExportHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CExportHost>& CHostInterface<CExportHost>::Slot()
{
    return g_slot;
}
