#pragma once
#include "toolkit/propertygrid/CXTPButtonThemeUltraFlat.h"

// Theme 7: faces and glyphs from the images of the loaded style resource
// ("PUSHBUTTON", "TOOLBARBUTTONCHECKBOX", "TOOLBARBUTTONRADIOBUTTON");
// without an image the classic drawing stands in.
class CXTPButtonThemeResource : public CXTPButtonThemeUltraFlat
{
public:
    CXTPButtonThemeResource();

    void DrawFace(CDC* pDC, CXTPButton* pButton) override;
    void RefreshMetrics(CXTPButton* pButton) override;
    void DrawCheckGlyph(CDC* pDC, CXTPButton* pButton) override;
    void DrawRadioGlyph(CDC* pDC, CXTPButton* pButton) override;

protected:
    // 0 normal, 1 hot, 2 hot and pressed, 3 disabled.
    int GetGlyphState(CXTPButton* pButton);
};
