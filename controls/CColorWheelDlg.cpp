/*
 * Hosts the wheel as a child stretched over the dialog, and turns its end-of-drag scroll message
 * into an ApplyWheelColor call on the window to notify. The wheel's window exists only once
 * OnInitDialog has run.
 */
#include "controls/CColorWheelDlg.h"

#include "controls/CColorWheelTarget.h"
#include "resources/Resource.h"

BEGIN_MESSAGE_MAP(CColorWheelDlg, CDialog)
    ON_WM_SIZE()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CColorWheelDlg::CColorWheelDlg(CWnd* pNotifyWnd) : m_pNotifyWnd(pNotifyWnd) {}

CColorWheelDlg::~CColorWheelDlg() = default;

BOOL CColorWheelDlg::Create(CWnd* pParent)
{
    if (m_pNotifyWnd == nullptr)
        m_pNotifyWnd = pParent;
    return CDialog::Create(IDD_COLOR_WHEEL, pParent);
}

BOOL CColorWheelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_wheel.Create(this);
    return TRUE;
}

void CColorWheelDlg::SetColor(COLORREF clr)
{
    m_wheel.SetColor(clr);
}

void CColorWheelDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // Size messages can arrive before OnInitDialog has created the wheel.
    if (m_wheel.m_hWnd == nullptr)
        return;
    m_wheel.MoveWindow(0, 0, cx, cy, FALSE);
    m_wheel.Invalidate(FALSE);
}

void CColorWheelDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (nSBCode == TB_ENDTRACK) {
        const COLORREF clr = m_wheel.GetColor();
        // The cast gives null for a null pointer or a window that is no CColorWheelTarget, and the
        // colour is then not passed on.
        if (auto* pTarget = dynamic_cast<CColorWheelTarget*>(m_pNotifyWnd))
            pTarget->ApplyWheelColor(clr);
    }
    CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

// Returning FALSE skips the base class's key handling and lets the message be dispatched normally.
BOOL CColorWheelDlg::PreTranslateMessage(MSG* pMsg)
{
    // Enter and Escape are not dialog keys here: they do not close it.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return FALSE;
    return CDialog::PreTranslateMessage(pMsg);
}
