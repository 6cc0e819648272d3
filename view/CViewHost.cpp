/*
 * Gives the canvas view a host to talk to before the program installs its own. The slot is bound
 * to a host object whose answers are null, false or empty, and the template specialisation hands
 * that slot to the shared interface code, so that callers of Current() need no null test.
 */
#include "view/CViewHost.h"

#include "core/CHostSlot.h"

namespace {

// The host while the program has installed none: no frame, no panes.
class CNoMainFrameHost final : public CViewHost
{
public:
    bool HasMainFrame() override { return false; }
    void SetPaneText(int, LPCTSTR) override {}
    CView* GetActiveCanvasView() override { return nullptr; }
    CXTPCommandBars* GetCommandBars() override { return nullptr; }
    CXTPDockingPaneManager* GetDockingPaneManager() override { return nullptr; }
    UINT TrackViewPopupMenu(CMenu*, UINT, int, int, CWnd*) override { return 0; }
    void UpdateZoomCombo(double) override {}
    CView* GetCurrentView() override { return nullptr; }
    void SetCurrentView(CView*) override {}
    void SetCurrentColor(COLORREF) override {}
    bool IsFreeFormResize() override { return false; }
    void RestoreAfterCapture() override {}
    void ShowStatusBalloon(const CString&) override {}
    int FindAcceleratorCommand(BOOL, BOOL, BOOL, WORD) override { return -1; }
    bool EditAnimatedTexture(CWnd*, int&, int, int, int*, int*) override { return false; }
    // Without the application its start-up layout.
    PrintLayout GetPrintLayout() override { return PrintLayout{0, 96, 6.0, 4.0}; }
};

CNoMainFrameHost g_none;
// constinit binds the slot before any dynamic initialiser runs, so code in other static
// constructors can already ask for the host.
constinit CHostSlot<CViewHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CViewHost>& CHostInterface<CViewHost>::Slot()
{
    return g_slot;
}
