#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPPopupBar.h"

// The ribbon's system menu: a column of commands with wide borders (thin
// ones from theme id 12 on), no icon-column strip, and a row of
// CXTPRibbonControlSystemPopupBarButton placed right-aligned in its bottom
// border band. The part of the system button it overlaps stays clickable.
class CXTPRibbonSystemPopupBar : public CXTPPopupBar
{
    DECLARE_SERIAL(CXTPRibbonSystemPopupBar)
public:
    CXTPRibbonSystemPopupBar();

    CRect GetBorders() override { return m_rcBorders; }
    void FillCommandBarEntry(CDC* pDC) override;
    // The ordinary popup layout without the bottom buttons, which then
    // stand right-aligned in the bottom band, 6 pixels apart.
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    CXTPCommandBar* Clone(BOOL bRecursive) override;

protected:
    afx_msg LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()
};
