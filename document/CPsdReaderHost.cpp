#include "document/CPsdReaderHost.h"

namespace {

// Without file export there is no reader; what it reads is dropped anyway.
class CNoPsdReader final : public CPsdReaderHost
{
public:
    void ReadPsd(const CString&) override {}
};

CNoPsdReader g_none;
constinit CHostSlot<CPsdReaderHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CPsdReaderHost>& CHostInterface<CPsdReaderHost>::Slot()
{
    return g_slot;
}
