#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPPopupBar.h"

class CXTPControlComboBox;

// The popup bar base of every combo drop-down: the list operations a combo
// calls, answered "nothing" here. The bar keeps the focused edit window's
// caret while it tracks and ignores the lock a focused text field puts on
// bars.
class CXTPControlComboBoxPopupBar : public CXTPPopupBar
{
    DECLARE_SERIAL(CXTPControlComboBoxPopupBar)
public:
    CXTPControlComboBoxPopupBar();

    // The combo the bar drops down from (null while closed and unattached).
    CXTPControlComboBox* GetComboBox() const;

    virtual int GetCurSel() const { return -1; }
    virtual int FindString(int /*nStartAfter*/, LPCTSTR /*lpszText*/) const { return -1; }
    virtual int FindStringExact(int /*nStartAfter*/, LPCTSTR /*lpszText*/) const { return -1; }
    virtual int SetTopIndex(int /*nIndex*/) { return -1; }
    virtual void SetCurSel(int /*nIndex*/) {}
    virtual void GetText(int /*nIndex*/, CString& strText) const { strText.Empty(); }
    // A key while the combo is focused: 1 when taken, 0 when not.
    virtual BOOL ProcessHookKeyDown(CXTPControlComboBox* pComboBox, UINT nChar, LPARAM lParam);
    virtual int GetCount() const { return -1; }

    int OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    CXTPCommandBar* Clone(BOOL bRecursive) override;
};
