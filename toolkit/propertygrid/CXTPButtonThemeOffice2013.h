#pragma once
#include "toolkit/propertygrid/CXTPButtonThemeUltraFlat.h"

// Theme 12, the look this program shows: flat faces and glyphs in the
// colours of the style INI section "Controls.Button" (built-in values while
// no style is loaded); captions, images and arrows never move when pressed.
// A system colour change only reopens the visual style.
class CXTPButtonThemeOffice2013 : public CXTPButtonThemeUltraFlat
{
public:
    CXTPButtonThemeOffice2013();

    void DrawFace(CDC* pDC, CXTPButton* pButton) override;
    void RefreshMetrics(CXTPButton* pButton) override;
    void DrawCaption(CDC* pDC, CXTPButton* pButton) override;
    void DrawFaceImage(CDC* pDC, CXTPButton* pButton) override;
    void DrawDropDownMark(CDC* pDC, CXTPButton* pButton) override;
    COLORREF GetCaptionColor(CXTPButton* pButton) override;
    void DrawCheckGlyph(CDC* pDC, CXTPButton* pButton) override;
    void DrawRadioGlyph(CDC* pDC, CXTPButton* pButton) override;
    void DrawGroupFrame(CDC* pDC, CXTPButton* pButton) override;

    CXTPPaintManagerColor m_crBorder;
    CXTPPaintManagerColor m_crBorderDefault;
    CXTPPaintManagerColor m_crBorderDisabled;
    CXTPPaintManagerColor m_crBackDisabled;
    CXTPPaintManagerColor m_crMarkHilite;
    CXTPPaintManagerColor m_crMarkPushed;
    CXTPPaintManagerColor m_crMarkDisabled;

protected:
    // Which built-in value column of the colour table a look reads.
    enum { xtpDefaultsOffice2013, xtpDefaultsVisualStudio2015 };
    // Every colour from "Controls.Button", built-in values of one column.
    void LoadStyleColors(int nDefaults);
    // The face of a hot, or pressed-with-hot-glyphs, push button; TRUE when it applies.
    BOOL GetHotFaceColors(CXTPButton* pButton, COLORREF& clrBack, COLORREF& clrBorder);
    // The caption colour that does not depend on hot or pressed: disabled,
    // the button's own, or that of check boxes and radio buttons; FALSE for none.
    BOOL GetFixedCaptionColor(CXTPButton* pButton, COLORREF& clr);
    // Back, mark and border of check and radio glyphs by state.
    void GetStateColors(CXTPButton* pButton, COLORREF& clrBack, COLORREF& clrMark, COLORREF& clrBorder);
};
