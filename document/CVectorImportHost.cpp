/*
 * Supplies the reader that reads nothing, used until real vector import is installed, and the slot
 * through which the interface finds the current one.
 */
#include "document/CVectorImportHost.h"

#include "core/CHostSlot.h"

namespace {

// Without file import: nothing is asked and nothing read.
class CNoVectorReaders final : public CVectorImportHost
{
public:
    HostAnswer AskMetafileImport(CWnd*, int&, int&, int&) override { return HostAnswer::NotAvailable; }
    // Answers -1, the value for an unreadable file, because 0 would mean a readable file without
    // shapes.
    int ReadMetafileObjects(CZelkoraDoc&, CWnd*, const CString&, int, int, bool, CObList&) override { return -1; }
    int ReadSvgObjects(CZelkoraDoc&, CWnd*, const CString&, int, int, bool, CObList&) override { return -1; }
    void ReadSvgPaths(CZelkoraDoc&, const CString&, CObList&) override {}
    bool OpenMetafile(CZelkoraDoc&, const CString&, int&) override { return false; }
};

CNoVectorReaders g_none;
// constinit has the slot set up before dynamic initializers run.
constinit CHostSlot<CVectorImportHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CVectorImportHost>& CHostInterface<CVectorImportHost>::Slot()
{
    return g_slot;
}
