#pragma once
#include "toolkit/markup/CXTPMarkupStaticExtension.h"

class CXTPMarkupColor;
class CXTPMarkupSolidColorBrush;

// The "SystemColors" group: for each of the 30 system colours its
// <Name>Color, <Name>ColorKey, <Name>Brush and <Name>BrushKey, the colours
// read when the group is made.
class CXTPMarkupSystemColorsStaticExtension : public CXTPMarkupStaticExtension
{
public:
    CXTPMarkupSystemColorsStaticExtension();
};

// A new opaque colour of the system colour (GetSysColor, read now).
CXTPMarkupColor* CreateSystemColorValue(int nIndex);
// A new opaque solid brush of the system colour (read now).
CXTPMarkupSolidColorBrush* CreateSystemColorBrush(int nIndex);
