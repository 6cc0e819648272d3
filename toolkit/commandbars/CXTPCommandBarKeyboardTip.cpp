/*
 * Paints a key tip window and lets the mouse pass through it. The look comes from the paint
 * manager, which gets the window itself and takes the text and state from there.
 */
#include "toolkit/commandbars/CXTPCommandBarKeyboardTip.h"

#include "platform/classlib/CPaintDC.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPPaintManager.h"

IMPLEMENT_DYNCREATE(CXTPCommandBarKeyboardTip, CWnd)

BEGIN_MESSAGE_MAP(CXTPCommandBarKeyboardTip, CWnd)
    ON_WM_PAINT()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

CXTPCommandBarKeyboardTip::CXTPCommandBarKeyboardTip(CXTPCommandBars* pCommandBars, CCmdTarget* pTarget,
                                                     LPCTSTR lpszCaption, CPoint ptAnchor, int nAlign, BOOL bEnabled)
    : m_strCaption(lpszCaption != nullptr ? lpszCaption : L""), m_pTarget(pTarget), m_pt(ptAnchor),
      m_bEnabled(bEnabled), m_pCommandBars(pCommandBars), m_nAlign(nAlign)
{}

void CXTPCommandBarKeyboardTip::OnPaint()
{
    CPaintDC dc(this);
    // A tip made by the default constructor has no command bars, so the global paint manager draws
    // it.
    CXTPPaintManager* pPaintManager =
        m_pCommandBars != nullptr ? m_pCommandBars->GetPaintManager() : DAVGetPaintManager();
    pPaintManager->DrawKeyTip(&dc, this, FALSE);
}

LRESULT CXTPCommandBarKeyboardTip::OnNcHitTest(CPoint /*point*/)
{
    // Windows then offers the point to the windows of the same thread beneath the tip.
    return HTTRANSPARENT;
}
