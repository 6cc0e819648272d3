#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "platform/classlib/CString.h"
#include "toolkit/propertygrid/CXTPControlTheme.h"

#include "toolkit/propertygrid/CXTPColorSelectorCtrl.h"

class CDC;

// Measures, lays out and draws a colour selector (theme id 0, the base
// look). The derived looks change colours, metrics, the cell layout and
// the drawing. A theme keeps no window state except the title rectangles
// of the last layout; the selector owns one reference.
class CXTPColorSelectorCtrlTheme : public CXTPControlTheme
{
public:
    CXTPColorSelectorCtrlTheme();
    ~CXTPColorSelectorCtrlTheme() override = default;

    virtual void RefreshMetrics();
    virtual void DrawBackground(CDC* pDC, const CRect& rcClient);
    // One cell in its state.
    virtual void DrawCell(CDC* pDC, CXTPColorSelectorCtrl* pCtrl, int nIndex, BOOL bHighlighted, BOOL bPressed);
    // Titles, then every cell.
    virtual void Draw(CDC* pDC, CXTPColorSelectorCtrl* pCtrl);
    virtual CSize CalcSize(CXTPColorSelectorCtrl* pCtrl);
    // Cell builders; y is the running top of the next band.
    virtual void AddAutomaticCell(CXTPColorSelectorCtrl* pCtrl, int& y);
    virtual void AddBuiltInCells(CXTPColorSelectorCtrl* pCtrl, int& y);
    virtual void AddListCells(CXTPColorSelectorCtrl* pCtrl, int& y);
    virtual void AddColorCells(CXTPColorSelectorCtrl* pCtrl, int& y);
    virtual void AddRecentCells(CXTPColorSelectorCtrl* pCtrl, int& y);
    virtual void AddMoreColorsCell(CXTPColorSelectorCtrl* pCtrl, int& y);
    virtual CSize GetCellSize() const;

    int m_nButtonHeight;
    int m_nTitleHeight;
    int m_nGap;
    CRect m_rcListTitle;
    CRect m_rcRecentTitle;
    CRect m_rcStandardTitle;
    CSize m_szCell;
    BOOL m_bFlatPopup = FALSE;

    COLORREF m_clrBorder = COLORREF(-1);
    COLORREF m_clrBorderHighlight = COLORREF(-1);
    COLORREF m_clrBorderPressed = COLORREF(-1);
    COLORREF m_clrBack = COLORREF(-1);
    COLORREF m_clrBackPressed = COLORREF(-1);
    COLORREF m_clrBackHighlight = COLORREF(-1);
    COLORREF m_clrBackChecked = COLORREF(-1);
    COLORREF m_clrText = COLORREF(-1);
    COLORREF m_clrTextPressed = COLORREF(-1);
    COLORREF m_clrPopupBorder = COLORREF(-1);

    // The Automatic cell's No Fill form.
    static BOOL IsNoFillCell(const CXTPColorSelectorCtrl::COLOR_CELL* pCell);

protected:
    // Adds a button cell (automatic, no fill, more colours) across the
    // control between its margins, from y down by the button height.
    void AddButtonCell(CXTPColorSelectorCtrl* pCtrl, int y, UINT nID, DWORD dwKind, const CString& strCaption,
                       const CString& strTip, COLORREF clr, BOOL bChecked);
    // A run of colour cells from a table, cells of one row side by side; a
    // new row starts at every multiple of the column count, GetRowRise
    // pixels higher than a plain step of one cell height.
    void AddTableCells(CXTPColorSelectorCtrl* pCtrl, int& y, const DAV_PICK_BUTTON* pTable, int nCount, BOOL bThemeList,
                       BOOL bNameTips);
    virtual int GetRowRise(BOOL bThemeList, int nStartIndex) const;
    virtual void SetCellBorders(CXTPColorSelectorCtrl::COLOR_CELL* pCell, BOOL bThemeList, int nIndex);
    virtual int GetTitleIndent() const;
    // A title band (or, without titles, the gap) at y; the band goes to rcTitle.
    void AddTitle(CXTPColorSelectorCtrl* pCtrl, int& y, CRect& rcTitle, BOOL bBand, int nIndent);
    // The caption within rc: one line, shortened with an end ellipsis (a
    // literal "..." removed first) when it does not fit.
    static void DrawCaption(CDC* pDC, CRect rc, const CString& strCaption, UINT nAlign);
    void DrawTitles(CDC* pDC, CXTPColorSelectorCtrl* pCtrl);
    void DrawCells(CDC* pDC, CXTPColorSelectorCtrl* pCtrl);
    virtual void DrawTitle(CDC* pDC, CXTPColorSelectorCtrl* pCtrl, const CRect& rc, const CString& strTitle);
};
