#pragma once
#include <windows.h>

#include "platform/classlib/CBrush.h"
#include "platform/classlib/CEdit.h"
#include "platform/classlib/CFont.h"

// A short-lived text box that a control places over one of its cells. The
// creator allocates it with new, sets the fields below, then starts it; it
// takes the focus and ends by itself when it loses the focus, sending the
// parent WM_INPLACE_EDIT_END with its item id and text unless Escape
// cancelled it. Enter (single-line), Escape and a right click close it. In
// numeric mode every change is corrected to a whole number within the
// limits. It deletes itself when its window is destroyed.
class CInplaceEdit : public CEdit
{
public:
    CInplaceEdit();
    ~CInplaceEdit() override;

    // Each returns the creation result; on failure the caller still owns the object.
    BOOL Create(const RECT& rect, CWnd* pParent, LPCTSTR lpszText);
    BOOL CreateWithFont(const RECT& rect, CWnd* pParent, LPCTSTR lpszText, const LOGFONT& lf);
    BOOL CreateMultiLine(const RECT& rect, CWnd* pParent, LPCTSTR lpszText);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    CFont m_font;
    BOOL m_bNumeric = TRUE;
    BOOL m_bSelectAll = TRUE;
    int m_nItemId = 0;
    BOOL m_bSelfChange = FALSE;
    BOOL m_bLiveNotify = FALSE;
    int m_nMax = 255; // applied only when greater than 0
    int m_nMin = 0; // also the replacement for text that is not a number
    int m_nLimit = 0; // characters; 0 = none
    CBrush m_brBack;
    COLORREF m_clrBack = RGB(220, 220, 220);
    BOOL m_bMultiLine = FALSE;
    BOOL m_bCancelled = FALSE;

protected:
    BOOL Start(DWORD dwStyle, const RECT& rect, CWnd* pParent, LPCTSTR lpszText, const LOGFONT* pLogFont,
               BOOL bMultiLine);
    void ReplaceText(int nValue);
    void PostNcDestroy() override;

    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnChange();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    bool m_bAutoDelete = false;
};
