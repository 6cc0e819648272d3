#pragma once
#include <windows.h>
#include "platform/classlib/CEdit.h"
#include "platform/classlib/CRect.h"
#include "toolkit/foundation/CXTPBrush.h"
#include "toolkit/propertygrid/CXTPMaskEditT.h"

class CXTPPropertyGridItem;
class CXTPPropertyGridView;

// The one edit of a grid that the selected item places over its value
// cell. Decides what keys do while a value is edited: Escape cancels, Tab
// leaves through the grid's focus walk, arrows, the wheel, a double click
// and typed letters step through the item's constraints, completion from
// the constraints, and every text change reaches the grid's owner. The
// item commits the text when the edit loses the focus.
// Per showing: detached -> shown (ready) -> focused -> cancelled or not ->
// focus lost -> the item commits or abandons and detaches it.
class CXTPPropertyGridInplaceEdit : public CXTPMaskEditT<CEdit>
{
    DECLARE_DYNAMIC(CXTPPropertyGridInplaceEdit)
public:
    CXTPPropertyGridInplaceEdit() = default;
    ~CXTPPropertyGridInplaceEdit() override;

    virtual void SetStartText(LPCTSTR lpszText) { m_strValue = lpszText != nullptr ? lpszText : L""; }
    virtual void HideEdit();
    virtual void ShowOverItem(CXTPPropertyGridItem* pItem, CRect rect);
    virtual void DetachItem();
    // Moves the text nStep constraints on from the one it names.
    virtual BOOL StepConstraint(int nStep, BOOL bWrap);

    CXTPPropertyGridItem* GetItem() const { return m_pItem; }
    BOOL IsCancelled() const { return m_bCancel; }
    BOOL HasEditFocus() const { return m_bEditFocused; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnEditSetFocus();
    afx_msg void OnEditKillFocus();
    afx_msg void OnEditChange();
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg UINT OnGetDlgCode();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg LRESULT OnCopy(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCut(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnClear(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPaste(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUndo(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The item's combo button, or null.
    class CXTPPropertyGridInplaceButton* ComboButton() const;
    BOOL IsItemEditable() const;

private:
    CString m_strValue;
    CXTPBrush m_xtpBrush;
    COLORREF m_clrBack = static_cast<COLORREF>(-1);
    CXTPPropertyGridView* m_pView = nullptr;
    CXTPPropertyGridItem* m_pItem = nullptr;
    BOOL m_bRecreate = FALSE;
    BOOL m_bReady = FALSE;
    BOOL m_bEditFocused = FALSE;
    BOOL m_bCancel = FALSE;
    BOOL m_bCheckAutoComplete = FALSE;
    BOOL m_bUpdating = FALSE;
};
