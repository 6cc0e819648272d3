#pragma once
#include "toolkit/propertygrid/CXTPButtonTheme.h"

// Theme 1: a flat push button framed in the window-frame colour, flat glyphs.
class CXTPButtonThemeFlat : public CXTPButtonTheme
{
public:
    CXTPButtonThemeFlat();

    void DrawFace(CDC* pDC, CXTPButton* pButton) override;
};
