#pragma once
#include "view/CPaintStyleHost.h"

// The program's paint-style reader: the effects' paint-style dialog's.
class CProgramPaintStyle final : public CPaintStyleHost
{
public:
    bool LoadPaintStylePreset(const CString& path, CNPRPreset& preset) override;
};
