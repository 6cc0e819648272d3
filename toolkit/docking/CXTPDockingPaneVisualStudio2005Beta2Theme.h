#pragma once
#include "toolkit/docking/CXTPDockingPaneVisualStudio2005Beta1Theme.h"

// Docking theme 14: captions with a gradient across them, framed on three
// sides in the caption border colour, and slanted Visual Studio 2005 tabs.
class CXTPDockingPaneVisualStudio2005Beta2Theme : public CXTPDockingPaneVisualStudio2005Beta1Theme
{
public:
    CXTPDockingPaneVisualStudio2005Beta2Theme();

    void RefreshMetrics() override;
    COLORREF DrawCaptionBackground(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc, BOOL bActive,
                                   BOOL bVertical) override;

    COLORREF m_clrCaptionBorderColor = 0;
};
