#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPFrameThemeVisualStudio2012.h"

// The frame of the dark Visual Studio 2012 style.
class CXTPFrameThemeVisualStudio2012Dark : public CXTPFrameThemeVisualStudio2012
{
public:
    explicit CXTPFrameThemeVisualStudio2012Dark(CXTPPaintManager* pPaintManager);
};
