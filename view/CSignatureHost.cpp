#include "view/CSignatureHost.h"

namespace {

// Without file export there is no signature dialog.
class CNoSignatureDialog final : public CSignatureHost
{
public:
    HostAnswer DrawSignature(CWnd*, Signature&) override { return HostAnswer::NotAvailable; }
};

CNoSignatureDialog g_none;
constinit CHostSlot<CSignatureHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CSignatureHost>& CHostInterface<CSignatureHost>::Slot()
{
    return g_slot;
}
