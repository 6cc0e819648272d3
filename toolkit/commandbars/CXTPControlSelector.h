#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControl.h"

// A grid of cells for choosing a size such as rows by columns: the cells
// up to the mouse light up, a press beyond the far edge while dragging
// grows the grid up to its maximum, and the release chooses the lit cells
// and executes. Every change of the lit cells notifies the site (code 4102).
class CXTPControlSelector : public CXTPControl
{
    DECLARE_SERIAL(CXTPControlSelector)
public:
    static constexpr UINT kNotifySelChanged = 4102;

    CXTPControlSelector();

    CSize GetItemsCount() const { return m_szItemsCount; }
    void SetItemsCount(CSize sz) { m_szItemsCount = sz; }
    CSize GetItemsMax() const { return m_szItemsMax; }
    void SetItemsMax(CSize sz) { m_szItemsMax = sz; }
    CSize GetItemSize() const { return m_szItem; }
    void SetItemSize(CSize sz) { m_szItem = sz; }
    CSize GetSelectedCells() const { return m_szSelected; }
    CSize GetChosenCells() const { return m_szChosen; }
    CSize GetShownCells() const { return m_szShown; }

    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void OnCalcDynamicSize(DWORD dwMode) override;
    void OnMouseMove(CPoint point) override;
    BOOL SetSelected(int nSelected) override;
    void OnLButtonUp(CPoint point) override;
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
    void DoPropExchange(CXTPPropExchange* pPX) override;

protected:
    // Draws the content of one cell; the base draws nothing.
    virtual void OnDrawItem(CDC* /*pDC*/, CRect /*rcItem*/, COLORREF /*clrItem*/) {}
    // Stores a selection that differs (or any with bForce), redraws and
    // notifies the site.
    void SetSelectedCells(CSize szSelected, BOOL bForce);

private:
    CSize m_szItemsCount = CSize(5, 4);
    CSize m_szItemsMax = CSize(12, 12);
    CSize m_szSelected = CSize(0, 0);
    CSize m_szItem;
    CSize m_szChosen = CSize(0, 0);
    CSize m_szShown = CSize(0, 0);
    BOOL m_bInUpdate = FALSE;
};
