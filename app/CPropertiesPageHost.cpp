/*
 * Supplies the default host, whose calls do nothing and report no page, and the slot through which
 * the host interface is reached.
 */
#include "app/CPropertiesPageHost.h"

namespace {

// Without the canvas commands the properties pane has no body.
class CNoPropertiesPage final : public CPropertiesPageHost
{
public:
    std::unique_ptr<CWnd> NewPropertiesPage() override { return nullptr; }
    bool CreatePropertiesPage(CWnd*, CWnd*) override { return false; }
    void ShowOnPropertiesPage(CWnd*, CDrawObject*, int) override {}
    CDrawObject* GetPropertiesPageObject(CWnd*) override { return nullptr; }
    bool WritePropertiesPageItems(CWnd*, CDrawObject&, bool, int&, int&) override { return false; }
};

CNoPropertiesPage g_none;
// constinit has the slot set up at compile time, so other files' static initializers can already
// use it.
constinit CHostSlot<CPropertiesPageHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CPropertiesPageHost>& CHostInterface<CPropertiesPageHost>::Slot()
{
    return g_slot;
}
