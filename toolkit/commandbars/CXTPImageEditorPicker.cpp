/*
 * Paints one colour cell and turns a press on it into a notification, leaving the choice of what
 * to do to the parent. Both setters store their value and ask for a repaint; the next paint reads
 * colour and selection together through Draw. A press changes neither of them, so a selection
 * appears only once somebody calls SetSelected.
 */
#include "toolkit/commandbars/CXTPImageEditorPicker.h"

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPImageEditorPicture.h"
#include "toolkit/foundation/CXTPColorManager.h"

IMPLEMENT_DYNAMIC(CXTPImageEditorPicker, CXTPBufferedStatic)

BEGIN_MESSAGE_MAP(CXTPImageEditorPicker, CXTPBufferedStatic)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CXTPImageEditorPicker::SetColor(COLORREF clr)
{
    if (m_clr == clr)
        return;
    m_clr = clr;
    // The value may be set before the window exists; the first paint then picks it up.
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CXTPImageEditorPicker::SetSelected(BOOL bSelected)
{
    m_bSelected = bSelected;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CXTPImageEditorPicker::Draw(HDC hDC)
{
    CDC* pDC = CDC::FromHandle(hDC);
    CRect rc;
    GetClientRect(&rc);
    if (m_clr == CXTPImageEditorPicture::kKeyColor) {
        pDC->FillSolidRect(rc, RGB(255, 255, 255));
        const CPoint ptCenter = rc.CenterPoint();
        pDC->FillSolidRect(CRect(rc.left, rc.top, ptCenter.x, ptCenter.y), RGB(235, 235, 235));
        pDC->FillSolidRect(CRect(ptCenter.x, ptCenter.y, rc.right, rc.bottom), RGB(235, 235, 235));
    } else {
        pDC->FillSolidRect(rc, m_clr);
    }
    // Three nested one-pixel frames, with rc shrunk by one between them, so the outer rectangle
    // must be drawn first.
    if (m_bSelected) {
        pDC->Draw3dRect(rc, RGB(0, 0, 0), RGB(0, 0, 0));
        rc.DeflateRect(1, 1);
        pDC->Draw3dRect(rc, RGB(255, 255, 255), RGB(255, 255, 255));
        rc.DeflateRect(1, 1);
        pDC->Draw3dRect(rc, RGB(0, 0, 0), RGB(0, 0, 0));
    } else {
        const COLORREF clrFrame = DAVGetColorManager()->GetColor(COLOR_3DDKSHADOW);
        pDC->Draw3dRect(rc, clrFrame, clrFrame);
    }
}

void CXTPImageEditorPicker::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    // The structure lives on the stack, which works because SendMessage returns only after the
    // parent has handled it.
    NMHDR nm = {m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), static_cast<UINT>(NM_CLICK)};
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
}
