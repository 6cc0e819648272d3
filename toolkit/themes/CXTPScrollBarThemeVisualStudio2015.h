#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPScrollBarThemeVisualStudio2012.h"

// The Visual Studio 2015 scroll bar: drawn as Visual Studio 2012's, in the
// colours of the style's "Common.ScrollBar" section, read at each draw.
class CXTPScrollBarThemeVisualStudio2015 : public CXTPScrollBarThemeVisualStudio2012
{
public:
    CXTPScrollBarThemeVisualStudio2015() = default;

    void SelectColors(const CXTPScrollBase* pScroll) override;
};
