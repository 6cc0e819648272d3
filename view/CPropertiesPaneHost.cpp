#include "view/CPropertiesPaneHost.h"

namespace {

// Without a main frame there is no pane: nothing is shown or written.
class CNoPropertiesPane final : public CPropertiesPaneHost
{
public:
    void ShowNoProperties(int) override {}
    void ShowProperties(CDrawObject*, int) override {}
    CDrawObject* GetPropertiesObject() override { return nullptr; }
    bool WritePropertyItems(CDrawObject&, bool, int&, int&) override { return false; }
};

CNoPropertiesPane g_none;
constinit CHostSlot<CPropertiesPaneHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CPropertiesPaneHost>& CHostInterface<CPropertiesPaneHost>::Slot()
{
    return g_slot;
}
