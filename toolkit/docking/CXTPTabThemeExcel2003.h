#pragma once
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabThemeFlat.h"

// Spreadsheet tabs (appearance id 7): trapezoids drawn a quarter of their
// height to the left, in the colour set's sheet-tab line colours, needing
// half a row height of room at both ends of the strip and of every tab.
class CXTPTabThemeExcel2003 : public CXTPTabThemeFlat
{
public:
    CXTPTabThemeExcel2003() { m_rcHeaderMargin.SetRect(2, 3, 2, 0); }

    CRect GetHeaderMargin() const override
    {
        CRect rc = m_rcHeaderMargin;
        rc.left += m_nRowTextHeight / 2;
        rc.right += m_nRowTextHeight / 2;
        return rc;
    }
    CRect GetItemDrawRect(CXTPTabManagerItem* pItem) const override { return GetSlopedItemRect(pItem); }
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
};
