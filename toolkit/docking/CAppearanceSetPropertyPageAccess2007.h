#pragma once
#include <algorithm>

#include "toolkit/docking/CAppearanceSetPropertyPage2007.h"

// Access 2007 tabs (appearance id 11): rows at least 24 pixels high, tabs
// half a row height longer at their far end.
// Its images and frame come with the tab appearances; until then it draws
// as its base.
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
    int GetDefaultColorSet() const override { return 128; }
};
