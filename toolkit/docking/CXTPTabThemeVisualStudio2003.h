#pragma once
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManagerTheme.h"

// Visual Studio 2003 tabs (appearance id 5): the selected tab is a raised
// face reaching one pixel into the page; the others are only separated by
// short lines. The page frame is raised in the page-edge and selected-text
// colours.
class CXTPTabThemeVisualStudio2003 : public CXTPTabPaintManagerTheme
{
public:
    CXTPTabThemeVisualStudio2003() { m_rcHeaderMargin.SetRect(4, 2, 4, 0); }

    CRect FillTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl) override;
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
    int GetDefaultColorSet() const override { return 2; }
};
