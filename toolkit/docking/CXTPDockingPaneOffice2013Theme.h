#pragma once
#include "toolkit/docking/CXTPDockingPaneVisualStudio2012Theme.h"

// Docking theme 19: the 2012 family in the Office 2013 colours: plain
// caption bands without grip or side borders, borderless caption buttons,
// thin splitter lines on the side facing the docked pane, and its own
// caption font when the style names an installed one.
class CXTPDockingPaneOffice2013Theme : public CXTPDockingPaneVisualStudio2012Theme
{
public:
    CXTPDockingPaneOffice2013Theme();

    void RefreshMetrics() override;
    void DrawAutoHidePanel(CDC* pDC, CRect rc, int nSide) override;
    void DrawSplitter(CDC* pDC, CXTPDockingPaneSplitterWnd* pSplitter) override;
    void DrawCaptionButton(CDC* pDC, CXTPDockingPaneCaptionButton* pButton, COLORREF clrButton) override;
    void DrawCaptionBar(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc, BOOL bVertical) override;
};
