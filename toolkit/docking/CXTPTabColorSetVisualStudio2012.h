#pragma once
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"

// The Visual Studio 2012 tab colours (colour id 512).
// Its own colours and button states come with the tab colour sets; until
// then it draws as its base, its navigate buttons as bare glyphs.
class CXTPTabColorSetVisualStudio2012 : public CXTPTabPaintManagerColorSet
{
public:
    void PaintNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect rc) override
    {
        pButton->PaintGlyph(pDC, rc, m_clrText, pButton->IsEnabled());
    }
};
