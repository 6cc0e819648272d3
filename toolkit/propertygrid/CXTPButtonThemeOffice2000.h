#pragma once
#include "toolkit/propertygrid/CXTPButtonThemeUltraFlat.h"

// Theme 3: a face with a thin raised (or, pressed, sunken) edge; glyph
// backgrounds do not follow the mouse.
class CXTPButtonThemeOffice2000 : public CXTPButtonThemeUltraFlat
{
public:
    CXTPButtonThemeOffice2000();

    void DrawFace(CDC* pDC, CXTPButton* pButton) override;
};
