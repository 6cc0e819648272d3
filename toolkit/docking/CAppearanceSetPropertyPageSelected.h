#pragma once
#include "toolkit/docking/CXTPTabThemeOffice2000.h"
#include "toolkit/docking/CXTPTabPaintManager.h"

// Property-page tabs (appearance id 1): the selected and the hot tab are
// drawn raised as in the default look, the others show only their content.
class CAppearanceSetPropertyPageSelected : public CXTPTabThemeOffice2000
{
public:
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override
    {
        if (pItem->IsSelected() || pItem->IsHighlighted())
            CXTPTabThemeOffice2000::DrawSingleButton(pDC, pItem);
        else
            m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
    }
};
