#pragma once
#include "toolkit/docking/CAppearanceSetPropertyPage2003.h"

// Visual Studio 2005 tabs (appearance id 9): overlapping tabs with slopes
// of two on both sides and rounded top corners, drawn left to right up to
// the selected one; half a row height before the first.
class CAppearanceSetVisualStudio2005 : public CAppearanceSetPropertyPage2003
{
public:
    CAppearanceSetVisualStudio2005() { m_bLeftToRight = TRUE; }

    CRect GetHeaderMargin() const override
    {
        CRect rc = m_rcHeaderMargin;
        rc.left += m_nRowTextHeight / 2;
        return rc;
    }
    // Half the tab's thickness more at both ends along the strip.
    CRect GetItemDrawRect(CXTPTabManagerItem* pItem) const override { return GetSlopedItemRect(pItem); }
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
};
