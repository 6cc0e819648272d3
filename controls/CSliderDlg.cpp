/*
 * Turns mouse moves into positions for the owning slider button, one pixel per step, and paints
 * from the owner's m_nPosition, so the number is kept in one place. ShowAt creates the window,
 * sets the owner and takes the capture; OnMouseMove writes the owner's position, has the buddy's
 * text updated and repaints at once; OnLButtonUp reports and destroys the window. Messages that
 * arrive during creation find m_pOwner still null, which the handlers allow for.
 */
#include "controls/CSliderDlg.h"

#include <algorithm>

#include "controls/CMemDC2.h"
#include "controls/CSliderControl.h"
#include "controls/ControlMessages.h"
#include "platform/classlib/CPaintDC.h"
#include "resources/Resource.h"

BEGIN_MESSAGE_MAP(CSliderDlg, CDialog)
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CSliderDlg::CSliderDlg() = default;

CSliderDlg::~CSliderDlg() = default;

BOOL CSliderDlg::ShowAt(CPoint point, int nPosition, CSliderControl* pOwner)
{
    if (pOwner == nullptr || !Create(IDD_SLIDER_POPUP, pOwner))
        return FALSE;
    // Set only after creation has worked, so a failed Create cannot delete an object that the
    // caller is about to delete.
    m_bAutoDelete = true;
    m_pOwner = pOwner;
    m_nThumbY = 100 - nPosition;
    // At position 30 the window starts 72 pixels above the point and OnPaint puts the thumb at 70
    // to 74, so the mouse is on its middle.
    SetWindowPos(&wndTopMost, point.x - 8, point.y - 2 - (100 - nPosition), 16, 104, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetCapture();
    m_bMoved = 0;
    return TRUE;
}

BOOL CSliderDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    return FALSE;
}

void CSliderDlg::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

void CSliderDlg::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    if (m_pOwner == nullptr)
        return;
    const int y = point.y - 2;
    // The move that comes with the opening press changes nothing.
    if (!m_bMoved) {
        m_bMoved = 1;
        if (y == m_nThumbY)
            return;
    }
    m_pOwner->m_nPosition = std::clamp<int>(100 - y, 0, 100);
    m_pOwner->UpdateBuddyText();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CSliderDlg::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_pOwner != nullptr && ::IsWindow(m_pOwner->m_hWnd)) {
        if (CWnd* pDialog = m_pOwner->GetParent())
            pDialog->SendMessage(WM_POPUPSLIDER_RELEASED, 0, GetDlgCtrlID());
    }
    // This has to stay the last statement: PostNcDestroy deletes the object during the call.
    DestroyWindow();
}

void CSliderDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CMemDC2 mem(&dc, &rc);
    const int nPosition = m_pOwner != nullptr ? m_pOwner->m_nPosition : 0;
    mem.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    mem.Draw3dRect(&rc, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    mem.Draw3dRect(rc.Width() / 2 - 1, 3, 2, 99, ::GetSysColor(COLOR_BTNTEXT), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    CRect focus(rc);
    focus.DeflateRect(2, 2);
    mem.DrawFocusRect(&focus);
    // Position 100 puts the thumb at 0 to 4 and position 0 at 100 to 104, which uses the window's
    // 104 pixels exactly.
    RECT thumb = {2, 100 - nPosition, 14, 104 - nPosition};
    ::DrawFrameControl(mem.m_hDC, &thumb, DFC_BUTTON, DFCS_BUTTONPUSH);
}
