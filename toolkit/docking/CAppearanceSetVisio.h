#pragma once
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManagerTheme.h"

// Stacked full-width bars (appearance id 8): the tabs up to the selected one
// stand at the top, the rest against the bottom, and the page lies between
// them; there is no header band.
class CAppearanceSetVisio : public CXTPTabPaintManagerTheme
{
public:
    CRect GetHeaderRect(CRect rc, CXTPTabManager* pTabManager) const override;
    CRect GetClientRect(CRect rc, CXTPTabManager* pTabManager) const override;
    void DrawTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl) override;
    void AdjustItems(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl) override;
    void AdjustClientRect(CXTPTabManager* pTabManager, CRect& rcClient) const override;
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
};
