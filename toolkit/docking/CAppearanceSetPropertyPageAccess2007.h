#pragma once
#include <algorithm>

#include "toolkit/docking/CAppearanceSetPropertyPage2007.h"

// Access 2007 tabs (appearance id 11): every tab takes the style's tab
// bitmap, drawn half a row height longer at its far end; rows are at least
// 24 pixels high. Without a style resource it draws no tabs at all.
class CAppearanceSetPropertyPageAccess2007 : public CAppearanceSetPropertyPage2007
{
public:
    void RefreshMetrics() override
    {
        CAppearanceSetPropertyPage2007::RefreshMetrics();
        m_nRowTextHeight = std::max(m_nRowTextHeight, 24);
    }
    CRect GetHeaderMargin() const override
    {
        CRect rc = m_rcHeaderMargin;
        rc.right += m_nRowTextHeight / 2;
        return rc;
    }
    CRect GetItemDrawRect(CXTPTabManagerItem* pItem) const override
    {
        CRect rc = CAppearanceSetPropertyPage2007::GetItemDrawRect(pItem);
        if (pItem->GetTabManager()->IsHorizontalPosition())
            rc.right += m_nRowTextHeight / 2;
        else
            rc.bottom += m_nRowTextHeight / 2;
        return rc;
    }
    CRect FillTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl) override;
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
    BOOL PaintTabImage(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem) override;
    int GetDefaultColorSet() const override { return 128; }
};
