#include "commands/CClipboardFilesHost.h"

namespace {

// Without the file writers nothing is written and there is nothing to hand on.
class CNoClipboardFiles final : public CClipboardFilesHost
{
public:
    CString SaveSelectionAsAI(CZelkoraDoc&, const CDrawObjectList&) override { return CString(); }
    CString SaveSelectionAsSVG(CZelkoraDoc&, const CDrawObjectList&) override { return CString(); }
    bool WritePng24(const CString&, const BYTE*, int, int) override { return false; }
};

CNoClipboardFiles g_none;
constinit CHostSlot<CClipboardFilesHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CClipboardFilesHost>& CHostInterface<CClipboardFilesHost>::Slot()
{
    return g_slot;
}
