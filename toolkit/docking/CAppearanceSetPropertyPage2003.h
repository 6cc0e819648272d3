#pragma once
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManagerTheme.h"

// Slanted property-page tabs (appearance id 3): each tab leans to the left
// by its own height, so the header leaves a row height before the first
// tab and a tab is redrawn with the slant beside it. The selected tab
// erases the header line under it and joins the page, which is framed in
// the selected outline colour.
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
    CRect FillTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl) override;
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
    int GetDefaultColorSet() const override { return 4; }

    // A hot tab is outlined in the dark end of the state-tab edge.
    BOOL m_bHotBorder = FALSE;

protected:
    struct SLANT_COLORS
    {
        COLORREF clrOutline;
        COLORREF clrShadow;
        COLORREF clrLight;
    };
    SLANT_COLORS GetSlantColors(CXTPTabManagerItem* pItem, BOOL bHotBorder) const;
};
