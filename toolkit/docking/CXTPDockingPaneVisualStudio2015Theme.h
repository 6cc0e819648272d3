#pragma once
#include "toolkit/docking/CXTPDockingPaneVisualStudio2012Theme.h"

// Docking theme 21: the 2012 look with flat splitters, auto-hide panels
// edged in the tab-button border colour and docked captions outlined in
// that colour while inactive.
class CXTPDockingPaneVisualStudio2015Theme : public CXTPDockingPaneVisualStudio2012Theme
{
public:
    CXTPDockingPaneVisualStudio2015Theme();

    void RefreshMetrics() override;
    void DrawAutoHidePanel(CDC* pDC, CRect rc, int nSide) override;
    void DrawSplitter(CDC* pDC, CXTPDockingPaneSplitterWnd* pSplitter) override;
    void DrawCaptionBar(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc, BOOL bVertical) override;

    COLORREF m_clrTabButtonBorderColor = RGB(204, 206, 219);
};
