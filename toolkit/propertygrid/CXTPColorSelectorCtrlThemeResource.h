#pragma once
#include "toolkit/propertygrid/CXTPColorSelectorCtrlThemeOfficeXP.h"

// The look of the loaded style resource: the Office XP colours on a light
// back, the highlights and frame from the style's "Window" section.
class CXTPColorSelectorCtrlThemeResource : public CXTPColorSelectorCtrlThemeOfficeXP
{
public:
    CXTPColorSelectorCtrlThemeResource();
    void RefreshMetrics() override;
};
