#pragma once
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"

// The pane tab colours of the Visual Studio 2012 pane theme (and the base of
// the 2013 and 2015 ones): flat light tabs with blue captions, read as
// custom values from the style INI section "DockingPane.Tabs" (built-in
// values without a style). Tabs take their state's colour whatever the
// per-item colour option says.
class CXTPDockingPaneTabColorSet2012 : public CXTPTabPaintManagerColorSet
{
public:
    // One colour read from the style INI: the slot, its key and default.
    struct IniColor
    {
        CXTPPaintManagerColor* pColor;
        LPCWSTR lpszKey;
        COLORREF clrDefault;
    };

    void ReloadMetrics() override;
    void PaintStripBackground(CDC* pDC, CXTPTabManager* pTabManager, CRect rc) override;
    COLORREF GetTabFaceColor(CXTPTabManagerItem* pItem) const override;

    // Writes each key of the section into its slot as a custom value.
    static void ReadIniColors(LPCWSTR lpszSection, const IniColor* pColors, int nCount);
    // The pane tab keys of the 2012 look (the 2015 auto-hide tabs share them).
    static void ReadPaneTabColors(CXTPTabPaintManagerColorSet& colors, LPCWSTR lpszSection);
    // The state colour of a pane tab: -1 without an item.
    static COLORREF GetStateFaceColor(const CXTPTabPaintManagerColorSet& colors, CXTPTabManagerItem* pItem);

protected:
    // The 2013 and 2015 header: flat, with a separator line under its top.
    void PaintFlatStripWithSeparator(CDC* pDC, CRect rc);
};
