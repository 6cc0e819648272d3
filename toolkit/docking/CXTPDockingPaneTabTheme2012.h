#pragma once
#include "toolkit/docking/CXTPTabThemeFlat.h"

// The tabs of docking panes in the 2012 pane themes: flat faces in the
// colour set's tab colour, each closed by a thin separator line; the
// header margins come from the "DockingPane.Tabs" style section.
class CXTPDockingPaneTabTheme2012 : public CXTPTabThemeFlat
{
public:
    CXTPDockingPaneTabTheme2012() { m_rcHeaderMargin.SetRect(2, 2, 4, 0); }

    void RefreshMetrics() override;
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;

protected:
    // A one-pixel (scaled) line along one side of rc, 0 top, 1 left, 2 bottom, 3 right.
    static void SeparatorLine(CDC* pDC, const CRect& rc, int nSide, COLORREF clr);
};
