#pragma once
#include <windows.h>

#include "platform/classlib/CButton.h"

// A narrow owner-drawn button with a down arrow beside an edit box, its
// buddy. Pressing it opens a popup 0..100 slider (CSliderDlg) whose thumb
// lies under the mouse; dragging rewrites the buddy's text at once, and the
// release tells the dialog with WM_POPUPSLIDER_RELEASED.
class CSliderControl : public CButton
{
public:
    CSliderControl();
    ~CSliderControl() override;

    void SetBuddyRange(CWnd* pBuddy, double dMin, double dMax, BOOL bInteger);
    // The buddy's text for the current position.
    void UpdateBuddyText();
    // The position the buddy's text stands for, 0..100.
    int PositionFromBuddy() const;
    // The buddy's text for the current position, without writing it.
    CString FormatValue() const;

    CRect m_rcButton;
    int m_nReserved = 0;
    CWnd* m_pBuddy = nullptr;
    double m_dMin = 0.0;
    double m_dMax = 100.0;
    int m_nPosition = 0;
    int m_bInteger = 1;
    int m_nDigits = 6;
    int m_nStep = 1;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void PreSubclassWindow() override;
    void SizeToArrow();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnPopupReleased(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
