#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlComboBoxPopupBar.h"

class CXTPControlGallery;

// A combo drop-down whose content is one gallery (the bar's first control)
// instead of a list box: every list operation of the combo is answered by
// that gallery, and Enter or a click on the gallery commits its item.
class CXTPControlComboBoxGalleryPopupBar : public CXTPControlComboBoxPopupBar
{
    DECLARE_SERIAL(CXTPControlComboBoxGalleryPopupBar)
public:
    CXTPControlComboBoxGalleryPopupBar() = default;

    // The control at index 0 when it is a gallery, else null.
    CXTPControlGallery* GetGalleryControl() const;

    int GetCurSel() const override;
    int FindString(int nStartAfter, LPCTSTR lpszText) const override;
    int FindStringExact(int nStartAfter, LPCTSTR lpszText) const override;
    int SetTopIndex(int nIndex) override;
    void SetCurSel(int nIndex) override;
    void GetText(int nIndex, CString& strText) const override;
    int GetCount() const override;

    BOOL SetTrackingMode(int nMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;
    int OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    CXTPCommandBar* Clone(BOOL bRecursive) override;

protected:
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
