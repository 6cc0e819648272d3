#pragma once
#include "toolkit/docking/CXTPTabColorSetOffice2003.h"

// The Office 2007 tab colours (colour id 32): the blue Office palette,
// taken from the style INI when a style resource is loaded (the built-in
// values otherwise), and navigate buttons drawn from the style's
// "TOOLBARBUTTONS22" image (the default drawing without a style resource).
class CXTPTabColorSetOffice2007 : public CXTPTabColorSetOffice2003
{
public:
    void ReloadMetrics() override;
    void PaintNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect rc) override;

    CXTPPaintManagerColor m_clrNavigateButtonText;

protected:
    // Whether a style INI is loaded.
    static BOOL IsStyleLoaded();
};
