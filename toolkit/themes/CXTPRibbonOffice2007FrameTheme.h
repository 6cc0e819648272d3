#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPFrameThemeOffice2007System.h"

// The frame theme of the resource-image command-bar theme.
// Least form: draws as the default frame theme until its style-image drawing lands.
class CXTPRibbonOffice2007FrameTheme : public CXTPFrameThemeOffice2007System
{
public:
    explicit CXTPRibbonOffice2007FrameTheme(CXTPPaintManager* pPaintManager)
        : CXTPFrameThemeOffice2007System(pPaintManager)
    {}
};
