#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlComboBoxPopupBar.h"

class CXTPPropExchange;

// The usual combo drop-down: a popup bar whose window is a Win32 LISTBOX.
// The items live in the list box only (one string and one 32-bit item-data
// value each). The window is made when the combo is constructed and only
// hidden while the list is closed.
class CXTPControlComboBoxList : public CXTPControlComboBoxPopupBar
{
    DECLARE_SERIAL(CXTPControlComboBoxList)
public:
    CXTPControlComboBoxList();

    virtual BOOL CreateListBox();
    // Owner-drawn items go to the combo while it is attached.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    int GetListIconId() const { return m_nListIconId; }
    // Also fits the rows of an existing window to the icons.
    void SetListIconId(int nId);
    DWORD GetListBoxStyle() const { return m_dwListBoxStyle; }
    void SetListBoxStyle(DWORD dwStyle) { m_dwListBoxStyle = dwStyle; }
    int GetItemHeight() const;
    // The height of the open list for nCount shown rows.
    int GetPopupHeight(int nRows) const;

    int GetCurSel() const override;
    int FindString(int nStartAfter, LPCTSTR lpszText) const override;
    int FindStringExact(int nStartAfter, LPCTSTR lpszText) const override;
    int SetTopIndex(int nIndex) override;
    void SetCurSel(int nIndex) override;
    void GetText(int nIndex, CString& strText) const override;
    BOOL ProcessHookKeyDown(CXTPControlComboBox* pComboBox, UINT nChar, LPARAM lParam) override;
    int GetCount() const override;
    BOOL IsCustomizable() const override { return FALSE; }

    BOOL Popup(CXTPControl* pControl, BOOL bSelectFirst = FALSE) override;
    BOOL SetTrackingMode(int nMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;
    void Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive = FALSE) override;
    CXTPCommandBar* Clone(BOOL bRecursive) override;
    int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;
    // The window's background under the list box's own painting.
    void DrawCommandBar(CDC* pDC, CRect rcClipBox) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The items, inside the sub-section "Items" ("Item%i", "ItemData%i").
    void ExchangeItems(CXTPPropExchange* pPX);

protected:
    void UpdateItemHeight();

    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point) override;
    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()

    int m_nListIconId = -1;
    DWORD m_dwListBoxStyle = 0;
};
