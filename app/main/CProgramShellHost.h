#pragma once
#include "app/CShellHost.h"

// The program's answers to what the shell and the canvas view ask of the
// subsystems above them: it has them all.
class CProgramShellHost final : public CShellHost
{
public:
    // ---- what the application shell asks

    // ---- what the canvas view asks

    // ---- what the document asks
    // -- the PSD reader of file export
    void ReadPsd(const CString& path) override;
};
