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
};
