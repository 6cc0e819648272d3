#include "app/CShellHost.h"

#include "core/CHostSlot.h"

namespace {

// The host while the program has installed none: no subsystem above the shell.
class CNoUpperSubsystemsHost final : public CShellHost
{
public:
    // ---- what the application shell asks
    std::unique_ptr<CObject> NewExtrasPlugins() override { return nullptr; }
    std::unique_ptr<CDC> NewPaintBuffer(CDC*, CRect&) override { return nullptr; }
    bool EditHotKeys(CWnd*, int&) override { return false; }
    bool EditPrintSize(CWnd*, int, int, CDIBSection*, int&, int&, double&, double&) override { return false; }
    bool RunFilterDialog(CWnd*, BYTE*, int, int) override { return false; }
    std::unique_ptr<CWnd> NewQuickPalette() override { return nullptr; }
    bool CreateQuickPalette(CWnd*, CWnd*) override { return false; }
    std::unique_ptr<CWnd> NewPropertiesPage() override { return nullptr; }
    bool CreatePropertiesPage(CWnd*, CWnd*) override { return false; }
    void ShowOnPropertiesPage(CWnd*, CDrawObject*, int) override {}
    CDrawObject* GetPropertiesPageObject(CWnd*) override { return nullptr; }
    bool WritePropertiesPageItems(CWnd*, CDrawObject&, bool, int&, int&) override { return false; }

    // ---- what the canvas view asks
    bool RunExtrasPlugin(BYTE*, int, int, const CString&, CView*) override { return false; }
    bool EditCapture(CView*, UINT) override { return false; }

    // ---- what the document asks
    bool EditExportColors(CWnd*, BYTE*, BYTE*, int, int, CWnd*, double&, double&, double&) override { return false; }
    // ---- bitmap adjustments
    bool RunBitmapDialog(BitmapDialog, BYTE*, BYTE*, int, int, CView*) override { return false; }
    bool SegmentColors(BYTE*, int, int, unsigned) override { return false; }
    bool EditObjectColors(CWnd*, BYTE*, BYTE*, int, int, CWnd*, double&, double&, double&) override { return false; }
    bool RunEffectBrowser(CWnd*, const BYTE*, int, int, const CString&, bool, std::vector<BYTE>&) override
    {
        return false;
    }
    bool WritePng24(const CString&, const BYTE*, int, int) override { return false; }
};

CNoUpperSubsystemsHost g_none;
constinit CHostSlot<CShellHost> g_slot(g_none);

} // namespace

CShellHost& CShellHost::None()
{
    return g_slot.Fallback();
}

CShellHost& CShellHost::Current()
{
    return g_slot.Current();
}

CShellHost* CShellHost::Install(CShellHost* host)
{
    return g_slot.Install(host);
}
