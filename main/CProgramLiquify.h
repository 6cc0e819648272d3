#pragma once
#include "view/CLiquifyHost.h"

// The program's liquify panel: the effects' dialog.
class CProgramLiquify final : public CLiquifyHost
{
public:
    CLiquifyPanel* CreateLiquifyPanel() override;
};
