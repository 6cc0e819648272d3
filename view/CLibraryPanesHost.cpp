#include "view/CLibraryPanesHost.h"

namespace {

// Without the canvas commands and a main frame there are no library panes.
class CNoLibraryPanes final : public CLibraryPanesHost
{
public:
    void SetTargetView(CView*) override {}
    HostAnswer BrowseObjectLibrary() override { return HostAnswer::NotAvailable; }
};

CNoLibraryPanes g_none;
constinit CHostSlot<CLibraryPanesHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CLibraryPanesHost>& CHostInterface<CLibraryPanesHost>::Slot()
{
    return g_slot;
}
