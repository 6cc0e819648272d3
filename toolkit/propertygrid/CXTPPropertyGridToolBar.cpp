/*
 * Draws the toolbar into a buffer by way of the stock control's own painting. OnPaint passes the
 * buffer to the default WM_PAINT handling; the control then reports NM_CUSTOMDRAW, and
 * OnCustomDraw fills the background before the buttons are drawn.
 */
#include "toolkit/propertygrid/CXTPPropertyGridToolBar.h"

#include "platform/classlib/CPaintDC.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/propertygrid/CXTPPropertyGrid.h"

BEGIN_MESSAGE_MAP(CXTPPropertyGridToolBar, CToolBar)
    ON_WM_PAINT()
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

BOOL CXTPPropertyGridToolBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // m_pGrid starts as null, so messages that come before it is set skip the tooltip context.
    if (m_pGrid != nullptr && m_pGrid->GetToolTipContext() != nullptr)
        m_pGrid->GetToolTipContext()->FilterToolTipMessage(this, message, wParam, lParam);
    return CToolBar::OnWndMsg(message, wParam, lParam, pResult);
}

void CXTPPropertyGridToolBar::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CXTPBufferDC buffer(dc.GetSafeHdc(), rc);
    buffer.FillSolidRect(&rc, DAVGetColorManager()->GetColor(COLOR_BTNFACE));
    // Common controls paint into the device context given as wParam instead of calling BeginPaint.
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(buffer.GetSafeHdc()), 0);
}

void CXTPPropertyGridToolBar::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pDraw = reinterpret_cast<NMCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    if (pDraw->dwDrawStage != CDDS_PREPAINT)
        return;
    HBRUSH hBrush = nullptr;
    HWND hGrid = m_pGrid != nullptr ? m_pGrid->GetSafeHwnd() : nullptr;
    // The parent is asked in the name of the grid, so the toolbar gets the same background as the
    // grid; a null answer falls back to the button face.
    HWND hParent = hGrid != nullptr ? ::GetParent(hGrid) : nullptr;
    if (hParent != nullptr)
        hBrush = reinterpret_cast<HBRUSH>(::SendMessageW(
            hParent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(pDraw->hdc), reinterpret_cast<LPARAM>(hGrid)));
    ::FillRect(pDraw->hdc, &pDraw->rc, hBrush != nullptr ? hBrush : ::GetSysColorBrush(COLOR_BTNFACE));
}
