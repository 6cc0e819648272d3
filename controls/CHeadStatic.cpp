/*
 * Paints a static control as a solid band with its text on top. OnPaint fills the whole client
 * area itself, so OnEraseBkgnd does nothing and no erased background flashes through.
 */
#include "controls/CHeadStatic.h"

#include "platform/classlib/CFont.h"
#include "platform/classlib/CPaintDC.h"

BEGIN_MESSAGE_MAP(CHeadStatic, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DRAWITEM()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CHeadStatic::OnEraseBkgnd(CDC*)
{
    return FALSE;
}

void CHeadStatic::OnDrawItem(int, LPDRAWITEMSTRUCT) {}

void CHeadStatic::OnLButtonDown(UINT nFlags, CPoint point)
{
    CStatic::OnLButtonDown(nFlags, point);
}

void CHeadStatic::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CFont font;
    // A negative height sets the character height, without internal leading.
    font.CreateFont(-10, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS, L"Arial");
    // The type is a number within the masked bits, not a flag of its own, so it is compared whole.
    const bool bCentered = (GetStyle() & SS_TYPEMASK) == SS_CENTER;
    dc.FillSolidRect(rc, bCentered ? RGB(192, 128, 128) : m_clrBand);
    CString text;
    GetWindowText(text);
    // The old font must go back before the local one is destroyed.
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, font.m_hObject);
    ::SetTextColor(dc.m_hDC, RGB(255, 255, 255));
    ::SetBkMode(dc.m_hDC, TRANSPARENT);
    ::DrawTextW(dc.m_hDC, text, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc.m_hDC, hOld);
}
