#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPFrameThemeVisualStudio2012.h"

// The frame of the light Visual Studio 2012 style.
class CXTPFrameThemeVisualStudio2012Light : public CXTPFrameThemeVisualStudio2012
{
public:
    explicit CXTPFrameThemeVisualStudio2012Light(CXTPPaintManager* pPaintManager);
};
