#pragma once
#include <windows.h>

#include <vector>

#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CRgn.h"
#include "platform/classlib/CStatic.h"

class CDC;

// The Standard page's chart: 144 hexagonal colour cells (a large hexagon of
// 127 cells in 13 rows, then a strip from a big white hexagon over 15 greys
// to a big black hexagon). Indices run in creation order: 0..126 the rows
// top to bottom and left to right, 127 white, 128..142 greys, 143 black.
// A chosen cell goes to the owner (else the parent) as 0x2742 (wParam the
// colour, lParam the chart); a double click on a cell as 0x274A.
class CXTPColorHex : public CStatic
{
    DECLARE_DYNAMIC(CXTPColorHex)
public:
    // One cell: its hexagon region, the cells Up and Down move to, its
    // colour, bounds and the six vertices (top point first, clockwise).
    class CRgnCell : public CRgn
    {
    public:
        int m_nUpIndex = -1;
        int m_nDownIndex = -1;
        COLORREF m_clr = 0;
        float m_fBounds[4] = {};
        POINT m_ptVertices[6] = {};
    };

    CXTPColorHex();
    ~CXTPColorHex() override;

    void Init();
    BOOL SetColor(COLORREF clr, BOOL bNotify);
    BOOL SelectCell(CRgnCell* pCell, BOOL bNotify);
    void SelectCellByIndex(int nIndex, BOOL bNotify);
    CRgnCell* FindCell(COLORREF clr) const;
    BOOL HasColor(COLORREF clr) const { return FindCell(clr) != nullptr; }
    BOOL HitTest(CPoint point, BOOL bNotify);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    int GetCellCount() const { return static_cast<int>(m_arrCells.size()); }
    CRgnCell* GetCell(int nIndex) const;
    int GetSelectedIndex() const;
    COLORREF GetSelectedColor() const { return m_clrSelected; }
    // The cells marked as selected now (every white cell for white).
    std::vector<int> GetMarkedCells() const;

    BOOL m_bInitOnSubclass = TRUE;

protected:
    void BuildCells();
    void DeleteCells();
    void AddCell(float x, float y, BOOL bBig, COLORREF clr);
    void NotifyOwner(UINT nMessage, WPARAM wParam, LPARAM lParam);
    void Paint(CDC* pDC);
    void DrawMark(CDC* pDC, CRgnCell* pCell);

    void PreSubclassWindow() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnPrintClientMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CBitmap m_bmpChart;
    COLORREF m_clrSelected = COLORREF(-1);
    std::vector<CRgnCell*> m_arrCells;
    CRgnCell* m_pSelectedCell = nullptr;
    // Hexagon metrics of the small cells: width, half width, height, side
    // offset, edge.
    float m_fWidth = 0, m_fHalfWidth = 0, m_fHeight = 0, m_fSide = 0, m_fEdge = 0;
};
