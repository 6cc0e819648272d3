#include "document/CEmbeddedProjectHost.h"

namespace {

// Without file export a JPEG opens as its picture.
class CNoEmbeddedProjectReader final : public CEmbeddedProjectHost
{
public:
    bool ReadEmbeddedProject(CZelkoraDoc&, const CString&) override { return false; }
};

CNoEmbeddedProjectReader g_none;
constinit CHostSlot<CEmbeddedProjectHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CEmbeddedProjectHost>& CHostInterface<CEmbeddedProjectHost>::Slot()
{
    return g_slot;
}
