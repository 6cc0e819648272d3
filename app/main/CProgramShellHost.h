#pragma once
#include "app/CShellHost.h"

// The program's answers to what the shell and the canvas view ask of the
// subsystems above them: it has them all.
class CProgramShellHost final : public CShellHost
{
public:
    // ---- what the application shell asks

    // ---- what the canvas view asks
    void CaptureScreen(CDocument* document, CViewHost::CaptureKind kind, bool magnifier) override;
    bool AskMetafileImport(CWnd* parent, int& mode, int& width, int& packageSize) override;
    CLiquifyPanel* CreateLiquifyPanel() override;
};
