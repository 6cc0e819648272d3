#pragma once
#include "toolkit/docking/CXTPTabThemeFlat.h"

class CXTPRibbonPaintManager;

// The tab shape of the ribbon's tab strip: the ribbon painter fills the
// header and draws each tab; text on a glass caption is drawn composited.
class CXTPRibbonTabTheme : public CXTPTabThemeFlat
{
public:
    explicit CXTPRibbonTabTheme(CXTPRibbonPaintManager* pRibbonPaintManager);

    // The ribbon's tab height (the header adds its top margin of 1).
    int GetButtonHeight(const CXTPTabManager* pTabManager) const override;
    CRect FillTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl) override;
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
    int GetDefaultColorSet() const override { return 1; }
    void DrawText(CDC* pDC, CXTPTabManager* pTabManager, const CString& str, LPRECT lpRect, UINT nFormat) override;

    CXTPRibbonPaintManager* GetRibbonPaintManager() const { return m_pRibbonPaintManager; }

private:
    CXTPRibbonPaintManager* m_pRibbonPaintManager;
};
