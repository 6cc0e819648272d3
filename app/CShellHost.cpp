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
    void SetQuickPaletteView(CWnd*, CView*) override {}
    std::unique_ptr<CWnd> NewPropertiesPage() override { return nullptr; }
    bool CreatePropertiesPage(CWnd*, CWnd*) override { return false; }
    void ShowOnPropertiesPage(CWnd*, CDrawObject*, int) override {}
    CDrawObject* GetPropertiesPageObject(CWnd*) override { return nullptr; }
    bool WritePropertiesPageItems(CWnd*, CDrawObject&, bool, int&, int&) override { return false; }
    void SetTrayTargetView(CWnd*, CView*) override {}
    bool BrowseObjectLibrary(CWnd*) override { return false; }

    // ---- what the canvas view asks
    void CaptureScreen(CDocument*, CViewHost::CaptureKind, bool) override {}
    bool PostProcessCapture(CDocument*, CView*) override { return false; }
    bool RunExtrasPlugin(BYTE*, int, int, const CString&, CView*) override { return false; }
    bool EditCapture(CView*, UINT) override { return false; }
    bool AskMetafileImport(CWnd*, int&, int&, int&) override { return false; }
    CLiquifyPanel* CreateLiquifyPanel() override { return nullptr; }
    bool RunCanvasCommand(CView*, UINT) override { return false; }
    bool LoadPaintStylePreset(const CString&, CNPRPreset&) override { return false; }

    // ---- printing
    bool EditEnhancedPrint(CWnd*, CDIBSection*, int, int, const CString&, CViewHost::EnhancedPrint&) override
    {
        return false;
    }
    bool RenderPrintFile(CDocument*, const CString&, int, int) override { return false; }
    // ---- signature
    bool DrawSignature(CWnd*, CViewHost::Signature&) override { return false; }
    // ---- end of signature

    // ---- what the document asks
    void ReadPsd(const CString&) override {}
    bool ReadEmbeddedProject(CDocument*, const CString&) override { return false; }
    void ExportAnimation(CDocument*, CWnd*) override {}
    void ExportImage(CDocument*, CWnd*) override {}
    void ExportVectors(CDocument*, UINT) override {}
    bool EditExportColors(CWnd*, BYTE*, BYTE*, int, int, CWnd*, double&, double&, double&) override { return false; }
    int ReadMetafileObjects(CDocument*, CWnd*, const CString&, int, int, bool, CObList&) override { return -1; }
    bool OpenMetafile(CDocument*, const CString&, int&) override { return false; }
    void ReadSvgPaths(CDocument*, const CString&, CObList&) override {}
    int ReadSvgObjects(CDocument*, CWnd*, const CString&, int, int, bool, CObList&) override { return -1; }
    // ---- bitmap adjustments
    bool RunBitmapDialog(BitmapDialog, BYTE*, BYTE*, int, int, CView*) override { return false; }
    bool SegmentColors(BYTE*, int, int, unsigned) override { return false; }
    bool EditObjectColors(CWnd*, BYTE*, BYTE*, int, int, CWnd*, double&, double&, double&) override { return false; }
    // ---- end of bitmap adjustments
    // ---- effect browser
    bool RunEffectBrowser(CWnd*, const BYTE*, int, int, const CString&, bool, std::vector<BYTE>&) override
    {
        return false;
    }
    // ---- end of effect browser
    // ---- drag-out tray
    bool WritePng24(const CString&, const BYTE*, int, int) override { return false; }
    bool RefreshTrayMode(CWnd*, int) override { return false; }
    // ---- end of drag-out tray
    // ---- PDF pages
    void AddViewAsPdfPage(CDocument*) override {}
    void SavePdf(CDocument*) override {}
    void ManagePdfPages(CWnd*, CStringArray&) override {}
    void StartNewPdf(CStringArray&, int&) override {}
    // ---- end of PDF pages
    // ---- screen recorder
    CViewRecorder* NewScreenRecorder() override { return nullptr; }
    bool SaveRecordedFrames(CWnd*, const CStringArray&, int, int, CString&) override { return false; }
    // ---- end of screen recorder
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
