#pragma once
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManagerTheme.h"

// Slanted property-page tabs (appearance id 3): the header leaves a row
// height before the first tab for its slant, and a tab is redrawn with the
// slant beside it.
// Its tab shape and frame come with the tab appearances; until then it
// draws plain filled tabs.
class CAppearanceSetPropertyPage2003 : public CXTPTabPaintManagerTheme
{
public:
    CAppearanceSetPropertyPage2003() { m_rcHeaderMargin.SetRect(2, 3, 6, 0); }

    CRect GetHeaderMargin() const override
    {
        CRect rc = m_rcHeaderMargin;
        rc.left += m_nRowTextHeight;
        return rc;
    }
    CRect GetItemDrawRect(CXTPTabManagerItem* pItem) const override
    {
        CRect rc = pItem->GetRect();
        const BOOL bHorizontal = pItem->GetTabManager()->IsHorizontalPosition();
        const int nSlant = bHorizontal ? rc.Height() : rc.Width();
        rc.InflateRect(bHorizontal ? nSlant : 2, bHorizontal ? 2 : nSlant, 2, 2);
        return rc;
    }
    CRect FillTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl) override
    {
        FillHeaderAndPage(pTabManager, pDC, rcControl);
        return pTabManager->m_rcHeaderRect;
    }
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override { DrawPlainButton(pDC, pItem); }
    int GetDefaultColorSet() const override { return 4; }
};
