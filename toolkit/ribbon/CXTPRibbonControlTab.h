#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/docking/CXTPTabManager.h"

class CXTPRibbonBar;
class CXTPRibbonTab;

// The tab strip of a ribbon: a command-bar control (it takes the keyboard
// focus and opens the tab popup of a minimised ribbon) and a tab manager
// whose items are the ribbon's tabs.
class CXTPRibbonControlTab : public CXTPControlPopup, public CXTPTabManager
{
    DECLARE_SERIAL(CXTPRibbonControlTab)
public:
    CXTPRibbonControlTab();

    // The strip cannot be disabled.
    void SetEnabled(int) override {}
    void SetFocused(BOOL bFocused) override;
    BOOL IsFocused() const override { return m_bFocused; }
    // The ribbon draws the tab row.
    void Draw(CDC*) override {}
    void OnClick(BOOL = FALSE, CPoint = CPoint(0, 0)) override {}
    BOOL IsFocusable() const override { return TRUE; }
    BOOL OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    BOOL OnSetPopup(BOOL bPopup) override;
    BOOL SetSelected(int nSelected) override;
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
    CXTPControl* Clone(BOOL bRecursive = FALSE) override;
    void AdjustExcludeRect(CRect& rc, BOOL bVertical) override;
    // One "Tab" section a tab.
    void DoPropExchange(CXTPPropExchange* pPX) override;

    void Reposition() override;
    CString GetItemTooltip(const CXTPTabManagerItem* pItem) const override;
    // Asks the ribbon first, which may cancel; notifies it after.
    void SetSelectedItem(CXTPTabManagerItem* pItem) override;
    CXTPTabPaintManager* GetPaintManager() const override;
    void RedrawControl(LPCRECT lpRect, BOOL bAnimate) override;
    BOOL DrawIcon(CDC* pDC, CPoint pt, CXTPTabManagerItem* pItem, BOOL bDraw, CSize& szIcon) const override;
    void OnItemClick(CXTPTabManagerItem* pItem) override;
    BOOL IsMouseLocked() const override;
    // Focused while the ribbon is tracking.
    BOOL HasFocusState() const;

    // Children are the tabs (child n is tab n - 1).
    HRESULT GetAccessibleChildCount(long* pcountChildren) override;
    HRESULT GetAccessibleChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT GetAccessibleName(VARIANT varChild, BSTR* pszName) override;
    HRESULT GetAccessibleRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT GetAccessibleState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT GetAccessibleDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT AccessibleSelect(long flagsSelect, VARIANT varChild) override;
    HRESULT AccessibleDoDefaultAction(VARIANT varChild) override;
    HRESULT AccessibleLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    // Child 0 over the strip but on no tab; the tab's index + 1 over a visible, enabled tab.
    HRESULT AccessibleHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;

    CXTPRibbonBar* GetRibbonBar() const;
    CXTPRibbonTab* GetTab(int nIndex) const;
    BOOL IsPopupOpen() const { return m_bPopup; }
    void ShowPopup(BOOL bKeyboard);

protected:
    // -1 for an invalid child, else the child number.
    long ChildIndex(const VARIANT& varChild) const;
    void NotifyFocus() const;

    BOOL m_bFocused = FALSE;
};
