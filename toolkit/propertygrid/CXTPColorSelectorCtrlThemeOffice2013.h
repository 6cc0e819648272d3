#pragma once
#include "toolkit/propertygrid/CXTPColorSelectorCtrlTheme.h"

// The Office 2013 look: smaller cells, tall title bands on a grey strip,
// flat swatches framed inside and out when hot, pressed or checked, and a
// theme-colour block whose shade rows touch (rows from index 20 on move up
// by 3 pixels, and the shade columns lose their inner borders).
class CXTPColorSelectorCtrlThemeOffice2013 : public CXTPColorSelectorCtrlTheme
{
public:
    CXTPColorSelectorCtrlThemeOffice2013();

    void RefreshMetrics() override;
    void DrawCell(CDC* pDC, CXTPColorSelectorCtrl* pCtrl, int nIndex, BOOL bHighlighted, BOOL bPressed) override;
    void Draw(CDC* pDC, CXTPColorSelectorCtrl* pCtrl) override;
    CSize CalcSize(CXTPColorSelectorCtrl* pCtrl) override;
    void AddAutomaticCell(CXTPColorSelectorCtrl* pCtrl, int& y) override;
    void AddMoreColorsCell(CXTPColorSelectorCtrl* pCtrl, int& y) override;

    virtual void DrawCellBorders(CDC* pDC, const CRect& rc, const BOOL bBorders[4], COLORREF clr);
    virtual void DrawCellColor(CDC* pDC, CXTPColorSelectorCtrl* pCtrl, const CXTPColorSelectorCtrl::COLOR_CELL* pCell,
                               const CRect& rc, BOOL bChecked, BOOL bHighlighted, BOOL bPressed);

    COLORREF m_clrTitleText = COLORREF(-1);
    COLORREF m_clrTitleBack = COLORREF(-1);
    COLORREF m_clrBorderInside = COLORREF(-1);

protected:
    int GetRowRise(BOOL bThemeList, int nStartIndex) const override;
    void SetCellBorders(CXTPColorSelectorCtrl::COLOR_CELL* pCell, BOOL bThemeList, int nIndex) override;
    int GetTitleIndent() const override;
    void DrawTitle(CDC* pDC, CXTPColorSelectorCtrl* pCtrl, const CRect& rc, const CString& strTitle) override;
    // The background of a hot, pressed or checked button cell.
    CRect GetButtonBackRect(const CXTPColorSelectorCtrl::COLOR_CELL* pCell) const;
    // Built-in values of the style colours, used where the style has none.
    struct StyleColorDefaults
    {
        COLORREF clrBorder, clrBorderHighlight, clrBorderPressed, clrBorderInside;
        COLORREF clrBack, clrBackPressed, clrBackHighlight, clrBackChecked;
        COLORREF clrPopupBorder, clrText, clrTextPressed, clrTitleText, clrTitleBack;
    };
    // Every colour of the style section "Controls.ColorPicker".
    void LoadStyleColors(const StyleColorDefaults& defaults);
    // Reads one colour of the style section "Controls.ColorPicker".
    static COLORREF StyleColor(LPCTSTR lpszKey, COLORREF clrDefault);
};
