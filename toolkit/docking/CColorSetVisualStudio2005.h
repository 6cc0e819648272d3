#pragma once
#include "toolkit/docking/CXTPTabColorSetOffice2003.h"

// The Visual Studio 2005 tab colours (colour id 16): a window-coloured
// selected tab; with plain colours a grey header whose tabs fade from white
// under the beige and silver themes, otherwise the Office 2003 palette.
class CColorSetVisualStudio2005 : public CXTPTabColorSetOffice2003
{
public:
    void ReloadMetrics() override;
    COLORREF PaintTabFace(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem) override;

    BOOL m_bGradientTabs = FALSE;
};
