/*
 * Declares the one class that implements the shell's host interface, so that callers reach dialogs
 * and tools through CShellHost without including their headers. Windows pass through it as CWnd
 * and results come back through reference parameters. The editing calls write those references
 * only when the user accepts. The class declares no data of its own, so whatever lasts between
 * calls is held by the caller.
 */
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
    // Expects the object made by NewQuickPalette, and gives it its window.
    bool CreateQuickPalette(CWnd* palette, CWnd* parent) override;
    std::unique_ptr<CWnd> NewPropertiesPage() override;
    bool CreatePropertiesPage(CWnd* page, CWnd* parent) override;
    void ShowOnPropertiesPage(CWnd* page, CDrawObject* object, int pageNumber) override;
    CDrawObject* GetPropertiesPageObject(CWnd* page) override;
    // wholePage chooses between storing all the page's items and applying just the changed ones.
    bool WritePropertiesPageItems(CWnd* page, CDrawObject& object, bool wholePage, int& pageSwitch,
                                  int& pageNumber) override;

    // ---- what the canvas view asks
    bool RunExtrasPlugin(BYTE* pixels, int width, int height, const CString& path, CView* view) override;
    bool EditCapture(CView* view, UINT id) override;

    // ---- what the document asks
    bool EditExportColors(CWnd* parent, BYTE* pixels, BYTE* copy, int width, int height, CWnd* preview, double& red,
                          double& green, double& blue) override;

    // ---- bitmap adjustments
    bool RunBitmapDialog(BitmapDialog kind, BYTE* pixels, BYTE* copy, int width, int height, CView* view) override;
    bool SegmentColors(BYTE* pixels, int width, int height, unsigned seed) override;
    // Empties output first. True means the user accepted; output holds width * height * 4 bytes
    // only if the result has the input's size, and is empty otherwise.
    bool RunEffectBrowser(CWnd* parent, const BYTE* pixels, int width, int height, const CString& subFolder,
                          bool shapeMode, std::vector<BYTE>& output) override;
    bool EditObjectColors(CWnd* parent, BYTE* pixels, BYTE* copy, int width, int height, CWnd* preview, double& red,
                          double& green, double& blue) override;
    bool WritePng24(const CString& path, const BYTE* rgb, int width, int height) override;
};
