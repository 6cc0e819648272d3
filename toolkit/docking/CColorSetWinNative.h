#pragma once
#include "toolkit/docking/CXTPTabColorSetDefault.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"

// The system-native tab colours (colour id 8): with visual styles, the
// "TAB" theme's pane and tab parts and text colours, and the "TOOLBAR"
// theme's buttons for state tabs and navigate buttons; without them, the
// plain system colours and drawing of the default set. Tabs are drawn
// themed in the top orientation and turned for the other positions.
class CColorSetWinNative : public CXTPTabColorSetDefault
{
public:
    CColorSetWinNative();

    void ReloadMetrics() override;
    COLORREF PaintPageBackground(CDC* pDC, CXTPTabManager* pTabManager, CRect rc) override;
    void PaintStateTab(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem) override;
    COLORREF PaintTabFace(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem) override;
    void ClipPageCorner(CDC* pDC, CRect rc, CXTPTabManager* pTabManager) override;
    void PaintNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect rc) override;
    BOOL UsesVisualStyle() const override;

    CXTPWinThemeWrapper& GetTabTheme() { return m_themeTab; }
    CXTPWinThemeWrapper& GetToolbarTheme() { return m_themeToolbar; }

protected:
    // Draws a themed tab part for a left, bottom or right strip: rendered
    // upright into a face-coloured bitmap, turned, then drawn at rc.
    void PaintTurnedPart(CDC* pDC, CRect rc, int nPart, int nState, int nPosition);

    CXTPWinThemeWrapper m_themeTab;
    CXTPWinThemeWrapper m_themeToolbar;
};
