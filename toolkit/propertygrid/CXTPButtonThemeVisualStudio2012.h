#pragma once
#include "toolkit/propertygrid/CXTPButtonThemeOffice2013.h"

// Themes 14 (light) and 15 (dark): the Visual Studio 2012 colours on the
// Office 2013 drawing; check and radio glyphs as the ultra-flat look, and a
// checked push button looks like an unchecked one.
class CXTPButtonThemeVisualStudio2012 : public CXTPButtonThemeOffice2013
{
public:
    explicit CXTPButtonThemeVisualStudio2012(BOOL bLight);

    void DrawFace(CDC* pDC, CXTPButton* pButton) override;
    void RefreshMetrics(CXTPButton* pButton) override;
    COLORREF GetCaptionColor(CXTPButton* pButton) override;
    void DrawCheckGlyph(CDC* pDC, CXTPButton* pButton) override;
    void DrawRadioGlyph(CDC* pDC, CXTPButton* pButton) override;

    BOOL IsLight() const { return m_bLight; }

protected:
    BOOL m_bLight;
};
