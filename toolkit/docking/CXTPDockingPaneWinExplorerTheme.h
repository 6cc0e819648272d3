#pragma once
#include "toolkit/docking/CXTPDockingPaneGripperedTheme.h"

// Docking theme 8: captions on the visual style's rebar background, drawn as
// one picture across the whole docking site, with toolbar-style caption
// buttons and native tabs while the application is themed.
class CXTPDockingPaneWinExplorerTheme : public CXTPDockingPaneGripperedTheme
{
public:
    CXTPDockingPaneWinExplorerTheme();

    void RefreshMetrics() override;
    void DrawCaptionPart(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc, const CString& strTitle, BOOL bActive,
                         BOOL bVertical) override;

protected:
    // The rebar background over the docking site (or floating frame), clipped to rc.
    void DrawRebarBackground(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc);
};
