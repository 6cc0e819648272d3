#pragma once
#include "toolkit/docking/CXTPTabColorSetOffice2003.h"

// The Visual Studio 2008 tab colours (colour id 64): face-coloured tabs with
// a window-coloured hot tab; with plain colours each system theme's own
// tints and tabs fading from near white, otherwise the Office 2003 palette.
class CXTPTabColorSetVisualStudio2008 : public CXTPTabColorSetOffice2003
{
public:
    void ReloadMetrics() override;
    COLORREF PaintTabFace(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem) override;

    BOOL m_bGradientTabs = FALSE;
};
