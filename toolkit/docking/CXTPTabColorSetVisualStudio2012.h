#pragma once
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"

// The Visual Studio 2012 tab colours (colour id 512) and the base of its
// dark, Office 2013 and Visual Studio 2015 variants: flat colours written
// as custom values, a separate palette for the selected tab of an inactive
// strip, and navigate buttons filled by their own and their tab's state.
class CXTPTabColorSetVisualStudio2012 : public CXTPTabPaintManagerColorSet
{
public:
    void ReloadMetrics() override;
    void PaintNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect rc) override;
    COLORREF GetTabFaceColor(CXTPTabManagerItem* pItem) const override;

    CXTPPaintManagerColor m_clrNonActiveButtonSelected;
    CXTPPaintManagerColor m_clrNonActiveButtonSelectedPressed;
    CXTPPaintManagerColor m_clrNonActiveButtonSelectedHighlighted;
    CXTPPaintManagerColor m_clrNonActiveTextSelected;
    CXTPPaintManagerColor m_clrNonActiveTextSelectedPressed;
    CXTPPaintManagerColor m_clrNonActiveTextSelectedHighlighted;

protected:
    // One variant's values, in the order of its style INI keys; -1 for a
    // tab-client colour keeps the base refresh's value as the default.
    struct Palette
    {
        COLORREF clrButton, clrButtonPressed, clrButtonHighlighted, clrButtonHighlightedClose;
        COLORREF clrButtonSelected, clrButtonSelectedPressed, clrButtonSelectedHighlighted, clrButtonBorderHot;
        COLORREF clrText, clrTextPressed, clrTextHighlighted, clrTextHighlightedClose, clrTextSelected;
        COLORREF clrTextSelectedPressed, clrTextSelectedHighlighted;
        COLORREF clrActiveFilesGlyph, clrActiveFilesGlyphPressed, clrActiveFilesGlyphHighlighted;
        COLORREF clrActiveFilesBack, clrActiveFilesBackPressed, clrActiveFilesBackHighlighted;
        COLORREF clrFrameBorder, clrHeaderFace;
        COLORREF clrNonActiveButtonSelected, clrNonActiveButtonSelectedPressed;
        COLORREF clrNonActiveButtonSelectedHighlighted, clrNonActiveTextSelected;
        COLORREF clrNonActiveTextSelectedPressed, clrNonActiveTextSelectedHighlighted;
        COLORREF clrTabClientBack, clrTabClientBorder;
    };
    static const Palette kPaletteLight;
    static const Palette kPaletteDark;
    static const Palette kPaletteOffice2013;
    static const Palette kPaletteVisualStudio2015;

    // Writes the palette as custom values; with bFromIni every key is read
    // from the style INI section "TabManager" (the palette giving the
    // defaults), otherwise only the tab-client keys are.
    void ApplyPalette(const Palette& palette, BOOL bFromIni);
};
