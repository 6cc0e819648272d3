#pragma once
#include "toolkit/docking/CXTPTabColorSetDefault.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"

// The system-native tab colours (colour id 8): with visual styles, the
// "TAB" theme's pane and tab parts and text colours; without them, the
// plain system colours of the default set. Tabs are drawn themed for the
// top position; the other positions take the default fills.
class CColorSetWinNative : public CXTPTabColorSetDefault
{
public:
    CColorSetWinNative();

    void ReloadMetrics() override;
    COLORREF PaintPageBackground(CDC* pDC, CXTPTabManager* pTabManager, CRect rc) override;
    COLORREF PaintTabFace(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem) override;
    BOOL UsesVisualStyle() const override;

    CXTPWinThemeWrapper& GetTabTheme() { return m_themeTab; }

protected:
    CXTPWinThemeWrapper m_themeTab;
    CXTPWinThemeWrapper m_themeToolbar;
};
