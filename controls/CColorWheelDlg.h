#pragma once
#include <windows.h>

#include "controls/CColorWheelCtrl.h"
#include "platform/classlib/CDialog.h"

// A small modeless dialog holding one colour wheel over its whole client
// area. When a drag on the wheel ends, the colour goes to the window to
// notify when that window is a CColorWheelTarget. Enter and Escape do not
// close it. Create makes it hidden; the owner shows it.
class CColorWheelDlg : public CDialog
{
public:
    explicit CColorWheelDlg(CWnd* pNotifyWnd = nullptr);
    ~CColorWheelDlg() override;

    // Modeless from its template; the parent becomes the window to notify
    // when none was given.
    BOOL Create(CWnd* pParent);
    void SetColor(COLORREF clr);
    COLORREF GetColor() { return m_wheel.GetColor(); }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CColorWheelCtrl m_wheel;
    CWnd* m_pNotifyWnd = nullptr;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()
};
