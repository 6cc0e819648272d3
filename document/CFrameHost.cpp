/*
 * Gives the frame interface a do-nothing default, so the document and views can report changes
 * without first testing whether a main frame exists.
 */
#include "document/CFrameHost.h"

namespace {

// Without a main frame nothing is shown.
class CNoFrame final : public CFrameHost
{
public:
    void SetStatusText(StatusPane, LPCTSTR) override {}
    void ShowTimelinePane() override {}
    void ShowToolBars(bool) override {}
    void SetTimelineDocument(CView*, CDocument*, int) override {}
};

CNoFrame g_none;
constinit CHostSlot<CFrameHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CFrameHost>& CHostInterface<CFrameHost>::Slot()
{
    return g_slot;
}
