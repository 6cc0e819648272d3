#pragma once
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"
#include "toolkit/docking/CXTPTabPaintManagerTheme.h"

// State buttons (appearance id 4): the selected tab is a raised button, the
// others are separated by etched lines; rows of a multi-row strip do not
// overlap.
class CAppearanceSetStateButtons : public CXTPTabPaintManagerTheme
{
public:
    CAppearanceSetStateButtons()
    {
        m_rcHeaderMargin.SetRect(2, 2, 4, 2);
        m_nRowSpacing = 0;
    }

    CRect FillTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect) override;
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override
    {
        m_pPaintManager->GetColorSet()->PaintStateTab(pDC, pItem->GetRect(), pItem);
        m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
    }
    int GetDefaultColorSet() const override { return 2; }
};

inline CRect CAppearanceSetStateButtons::FillTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect)
{
    pDC->FillSolidRect(&pTabManager->m_rcHeaderRect, m_pPaintManager->GetColorSet()->m_clrButton);
    return pTabManager->m_rcHeaderRect;
}
