#pragma once
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManagerTheme.h"

// Stacked full-width bars (appearance id 8).
// Its own layout, page and drawing come with the tab appearances; until
// then it lays out and draws plain filled tabs.
class CAppearanceSetVisio : public CXTPTabPaintManagerTheme
{
public:
    CRect FillTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl) override
    {
        FillHeaderAndPage(pTabManager, pDC, rcControl);
        return pTabManager->m_rcHeaderRect;
    }
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override { DrawPlainButton(pDC, pItem); }
};
