#pragma once
#include "toolkit/docking/CXTPDockingPaneVisualStudio2008Theme.h"

// Docking theme 16: dark blue-grey inactive and pale yellow active captions
// with softened top corners, Office caption buttons in fixed glyph colours,
// Visual Studio 2010 tabs, and frames and splitters in the tabs' auto-hide
// colour.
class CXTPDockingPaneVisualStudio2010Theme : public CXTPDockingPaneVisualStudio2008Theme
{
public:
    CXTPDockingPaneVisualStudio2010Theme();

    void RefreshMetrics() override;
    COLORREF DrawCaptionBackground(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc, BOOL bActive,
                                   BOOL bVertical) override;
    void DrawFloatingFrame(CDC* pDC, CXTPDockingPaneMiniWnd* pFrame, CRect rc) override;
};
