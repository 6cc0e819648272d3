#pragma once
#include "toolkit/propertygrid/CXTPPropertyGridItem.h"

// A yes/no item: its value is a BOOL shown as the true or the false text
// (toolkit string "True\nFalse"), chosen from two constraints; optionally
// bound to the caller's BOOL, which it writes on every change. In the
// check-box style the value cell shows a check box instead of the text.
class CXTPPropertyGridItemBool : public CXTPPropertyGridItem
{
    DECLARE_DYNAMIC(CXTPPropertyGridItemBool)
public:
    CXTPPropertyGridItemBool(LPCTSTR lpszCaption, BOOL bValue = FALSE, BOOL* pBindBool = nullptr);

    virtual void SetBoolValue(BOOL bValue);
    virtual BOOL GetBoolValue() const { return m_bValue; }
    virtual void BindBoolVariable(BOOL* pBindBool);

    void SetCheckBoxStyle(BOOL bCheckBox = TRUE) { m_bCheckBoxStyle = bCheckBox; }
    BOOL IsCheckBoxStyle() const { return m_bCheckBoxStyle; }
    CString GetTrueText() const { return m_strTrueText; }
    CString GetFalseText() const { return m_strFalseText; }

    void SetValueText(LPCTSTR lpszValue) override;
    BOOL OnDrawValue(CDC* pDC, CRect rcValue) override;
    CString GetDisplayText() const override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    BOOL OnLButtonDown(UINT nFlags, CPoint point) override;
    BOOL OnKeyDown(UINT nChar) override;
    void RefreshFromBinding() override;

protected:
    BOOL m_bValue = FALSE;
    BOOL* m_pBindBool = nullptr;
    CString m_strTrueText = L"True";
    CString m_strFalseText = L"False";
    BOOL m_bCheckBoxStyle = FALSE;
};
