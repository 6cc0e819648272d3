#pragma once
#include "toolkit/docking/CXTPTabColorSetDefault.h"

// The Office 2003 tab colours (colour id 4): a light header gradient, tabs
// filled from white towards their state colour, and, under a blue, olive or
// silver system theme (unless plain colours are asked for), that theme's
// palette with orange selected and pressed tabs.
class CXTPTabColorSetOffice2003 : public CXTPTabColorSetDefault
{
public:
    void ReloadMetrics() override;
    COLORREF PaintTabFace(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem) override;
    void PaintNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect rc) override;

    CXTPPaintManagerColor m_clrNavigateButtonBorder;
    // Set while a system-theme palette is in use; cleared by every refresh.
    BOOL m_bThemePaletteApplied = FALSE;

protected:
    // The owner's plain-colour test (FALSE without an owner).
    BOOL UsesPlainColors() const;
    // The Visual Studio sets' start of the refresh: window-coloured
    // selection and the colour manager's hot and pressed faces.
    void ApplyVisualStudioFaces();
    // Both Visual Studio sets end with the inactive selection taking the
    // plain tab colours.
    void CopyInactiveSelection();
};
