#pragma once
#include "app/CShellHost.h"

// The program's answers to what the shell and the canvas view ask of the
// subsystems above them: it has them all.
class CProgramShellHost final : public CShellHost
{
public:
    // ---- what the application shell asks
    std::unique_ptr<CObject> NewExtrasPlugins() override;
    std::unique_ptr<CDC> NewPaintBuffer(CDC* target, CRect& rect) override;
    bool EditHotKeys(CWnd* parent, int& showHelp) override;
    bool EditPrintSize(CWnd* parent, int canvasWidth, int canvasHeight, CDIBSection* picture, int& mode, int& dpi,
                       double& width, double& height) override;
    bool RunFilterDialog(CWnd* parent, BYTE* pixels, int width, int height) override;
    std::unique_ptr<CWnd> NewQuickPalette() override;
    bool CreateQuickPalette(CWnd* palette, CWnd* parent) override;
    void SetQuickPaletteView(CWnd* palette, CView* view) override;
    std::unique_ptr<CWnd> NewPropertiesPage() override;
    bool CreatePropertiesPage(CWnd* page, CWnd* parent) override;
    void ShowOnPropertiesPage(CWnd* page, CDrawObject* object, int pageNumber) override;
    CDrawObject* GetPropertiesPageObject(CWnd* page) override;
    bool WritePropertiesPageItems(CWnd* page, CDrawObject& object, bool wholePage, int& pageSwitch,
                                  int& pageNumber) override;
    void SetTrayTargetView(CWnd* tray, CView* view) override;

    // ---- what the canvas view asks
    void CaptureScreen(CDocument* document, CViewHost::CaptureKind kind, bool magnifier) override;
    bool PostProcessCapture(CDocument* document, CView* view) override;
    bool RunExtrasPlugin(BYTE* pixels, int width, int height, const CString& path, CView* view) override;
    bool EditCapture(CView* view, UINT id) override;
    bool AskMetafileImport(CWnd* parent, int& mode, int& width, int& packageSize) override;
    CLiquifyPanel* CreateLiquifyPanel() override;
    bool RunCanvasCommand(CView* view, UINT id) override;
    bool LoadPaintStylePreset(const CString& path, CNPRPreset& preset) override;
    bool BrowseObjectLibrary(CWnd* palette) override;

    // ---- printing
    bool EditEnhancedPrint(CWnd* parent, CDIBSection* picture, int canvasWidth, int canvasHeight,
                           const CString& lastPrintPath, CViewHost::EnhancedPrint& choice) override;
    bool RenderPrintFile(CDocument* document, const CString& path, int megaIndex, int texture) override;

    // ---- signature
    bool DrawSignature(CWnd* parent, CViewHost::Signature& signature) override;
    // ---- end of signature

    // ---- what the document asks
    void ReadPsd(const CString& path) override;
    bool ReadEmbeddedProject(CDocument* document, const CString& path) override;
    void ExportAnimation(CDocument* document, CWnd* parent) override;
    void ExportImage(CDocument* document, CWnd* parent) override;
    void ExportVectors(CDocument* document, UINT command) override;
    bool EditExportColors(CWnd* parent, BYTE* pixels, BYTE* copy, int width, int height, CWnd* preview, double& red,
                          double& green, double& blue) override;

    // ---- vector file reading
    int ReadMetafileObjects(CDocument* document, CWnd* parent, const CString& path, int width, int packageSize,
                            bool packageAll, CObList& made) override;
    bool OpenMetafile(CDocument* document, const CString& path, int& height) override;
    void ReadSvgPaths(CDocument* document, const CString& path, CObList& made) override;
    int ReadSvgObjects(CDocument* document, CWnd* parent, const CString& path, int width, int packageSize,
                       bool packageAll, CObList& made) override;
    // ---- end of vector file reading

    // ---- bitmap adjustments
    bool RunBitmapDialog(BitmapDialog kind, BYTE* pixels, BYTE* copy, int width, int height, CView* view) override;
    bool SegmentColors(BYTE* pixels, int width, int height, unsigned seed) override;
    // ---- end of bitmap adjustments
    // ---- effect browser (CProgramShellHostKivrana.cpp)
    bool RunEffectBrowser(CWnd* parent, const BYTE* pixels, int width, int height, const CString& subFolder,
                          bool shapeMode, std::vector<BYTE>& output) override;
    // ---- end of effect browser

    // ---- object colour correction
    bool EditObjectColors(CWnd* parent, BYTE* pixels, BYTE* copy, int width, int height, CWnd* preview, double& red,
                          double& green, double& blue) override;
    // ---- end of object colour correction

    // ---- drag-out tray
    bool WritePng24(const CString& path, const BYTE* rgb, int width, int height) override;
    bool RefreshTrayMode(CWnd* tray, int editingMode) override;
    // ---- end of drag-out tray
    // ---- PDF pages
    void AddViewAsPdfPage(CDocument* document) override;
    void SavePdf(CDocument* document) override;
    void ManagePdfPages(CWnd* parent, CStringArray& pages) override;
    void StartNewPdf(CStringArray& pages, int& nextPage) override;
    // ---- end of PDF pages
    // ---- screen recorder
    CViewRecorder* NewScreenRecorder() override;
    bool SaveRecordedFrames(CWnd* parent, const CStringArray& frames, int projectRate, int captureRate,
                            CString& resultPath) override;
    // ---- end of screen recorder
};
