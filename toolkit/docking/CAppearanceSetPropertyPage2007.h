#pragma once
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManagerTheme.h"

// Office 2007 property-page tabs (appearance id 10).
// Its images and frame come with the tab appearances; until then it draws
// plain filled tabs.
class CAppearanceSetPropertyPage2007 : public CXTPTabPaintManagerTheme
{
public:
    CAppearanceSetPropertyPage2007() { m_rcHeaderMargin.SetRect(4, 1, 0, 0); }

    CRect FillTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl) override
    {
        FillHeaderAndPage(pTabManager, pDC, rcControl);
        return pTabManager->m_rcHeaderRect;
    }
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override { DrawPlainButton(pDC, pItem); }
    int GetDefaultColorSet() const override { return 32; }
};
