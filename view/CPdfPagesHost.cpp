/*
 * Supplies the PDF pages host used when no other is installed; its commands do nothing, so callers
 * need not test for file export.
 */
#include "view/CPdfPagesHost.h"

namespace {

// Without file export there are no PDF pages.
class CNoPdfPages final : public CPdfPagesHost
{
public:
    void AddViewAsPdfPage(CZelkoraDoc&) override {}
    void SavePdf(CZelkoraDoc&) override {}
    void ManagePdfPages(CWnd*) override {}
    void StartNewPdf() override {}
};

CNoPdfPages g_none;
constinit CHostSlot<CPdfPagesHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CPdfPagesHost>& CHostInterface<CPdfPagesHost>::Slot()
{
    return g_slot;
}
