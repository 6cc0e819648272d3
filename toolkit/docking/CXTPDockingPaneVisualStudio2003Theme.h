#pragma once
#include "toolkit/docking/CXTPDockingPaneGripperedTheme.h"

// Docking theme 1: active captions filled in the caption colour, inactive
// ones outlined (or both in the caption gradients when GradientCaption is
// set), flat auto-hide tabs and Visual Studio 2003 pane tabs.
class CXTPDockingPaneVisualStudio2003Theme : public CXTPDockingPaneGripperedTheme
{
public:
    CXTPDockingPaneVisualStudio2003Theme();

    void RefreshMetrics() override;
    void DrawCaptionPart(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc, const CString& strTitle, BOOL bActive,
                         BOOL bVertical) override;
    // Fills (or outlines) a caption band; returns the colour of its glyphs and text.
    virtual COLORREF DrawCaptionBackground(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc, BOOL bActive,
                                           BOOL bVertical);

    BOOL m_bGradientCaption = FALSE;
    int m_nCaptionButtonSize;
};
