#pragma once
#include "toolkit/docking/CXTPTabColorSetOffice2003.h"

// The tab colours of the docking panes' Visual Studio 2003 family: the
// Office 2003 colours with a grey-blue header that runs as one gradient
// across the whole docking site, pale tabs and dark grey captions (taupe
// under the XP themes). bUseWindowColors gives the selected tab a window
// colour tinted by the highlight.
class CXTPDockingPaneTabColorSetVisualStudio2003 : public CXTPTabColorSetOffice2003
{
public:
    explicit CXTPDockingPaneTabColorSetVisualStudio2003(BOOL bUseWindowColors);

    void ReloadMetrics() override;
    void PaintStripBackground(CDC* pDC, CXTPTabManager* pTabManager, CRect rc) override;
    COLORREF PaintTabFace(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem) override;

    int m_bUseWindowColors;
    int m_bGradientTabs = 0;
    // Only the selected tab is filled (and only with window colours).
    int m_bTransparentTabs = 0;
};
