/*
 * Lets a dialog carry a background brush and bitmap that can be set before or after its window
 * exists.
 */
#pragma once
#include "platform/classlib/CDialog.h"

// A dialog with its own background colour.
class CDialogEx : public CDialog
{
    DECLARE_DYNAMIC(CDialogEx)
public:
    CDialogEx() = default;
    explicit CDialogEx(UINT nIDTemplate, CWnd* pParent = nullptr) : CDialog(nIDTemplate, pParent) {}
    explicit CDialogEx(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr) : CDialog(lpszTemplateName, pParentWnd) {}
    ~CDialogEx() override;

    void SetBackgroundColor(COLORREF color, BOOL bRepaint = TRUE);
    // With bAutoDestroy TRUE the dialog owns the bitmap and deletes it when it is replaced or the
    // dialog object goes.
    void SetBackgroundImage(HBITMAP hBitmap, BOOL bAutoDestroy = TRUE, BOOL bRepaint = TRUE);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnDestroy();

    HBRUSH m_brBkgr = nullptr;
    HBITMAP m_hBkgrBitmap = nullptr;
    BOOL m_bAutoDestroyBmp = FALSE;

    DECLARE_MESSAGE_MAP()
};
