/*
 * Shows one line of text in a popup without activating it. The owner makes the window, gives it
 * its text and position, then calls ShowTip, which measures the text in the cell's font and fits
 * the width. OnPaint reads the same window text and font again, so what is drawn matches what was
 * measured. Hiding destroys the window but keeps the owner pointer for the next show.
 */
#include "toolkit/propertygrid/CXTPPropertyGridToolTip.h"

#include "platform/classlib/CPaintDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPMultiMonitor.h"
#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/propertygrid/CXTPPropertyGrid.h"
#include "toolkit/propertygrid/CXTPPropertyGridPaintManager.h"
#include "toolkit/propertygrid/CXTPPropertyGridView.h"

BEGIN_MESSAGE_MAP(CXTPPropertyGridToolTip, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CXTPPropertyGridToolTip::~CXTPPropertyGridToolTip()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

void CXTPPropertyGridToolTip::CreateTipWindow(CXTPPropertyGridView* pOwner)
{
    m_pGrid = pOwner;
    if (GetSafeHwnd() != nullptr)
        return;
    // The class has no background brush, since OnPaint fills the whole client area.
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    CreateEx(0, lpszClass, L"", WS_POPUP, 0, 0, 0, 0, pOwner->GetSafeHwnd(), nullptr);
}

void CXTPPropertyGridToolTip::ShowTip(BOOL bShow, CXTPPropertyGridItem* pItem, BOOL bValueFont)
{
    if (!bShow) {
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
        return;
    }
    if (GetSafeHwnd() == nullptr && m_pGrid != nullptr)
        CreateTipWindow(m_pGrid);
    if (GetSafeHwnd() == nullptr)
        return;
    CXTPPropertyGridPaintManager* pPaintManager = m_pGrid != nullptr ? m_pGrid->GetGridPaintManager() : nullptr;
    if (pPaintManager != nullptr) {
        // The tip builds a font of its own from the cell font's description, so OnPaint needs no
        // handle from the paint manager.
        LOGFONTW lf = {};
        ::GetObjectW(pPaintManager->ResolveFont(pItem, bValueFont), sizeof(lf), &lf);
        m_fnt.CreateFontIndirect(&lf);
    }
    CString strText;
    GetWindowText(strText);
    HDC hDC = ::GetDC(m_hWnd);
    HGDIOBJ hOld = ::SelectObject(hDC, m_fnt.GetSafeHandle());
    SIZE sz = {};
    ::GetTextExtentPoint32W(hDC, strText, strText.GetLength(), &sz);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(m_hWnd, hDC);

    CRect rc;
    GetWindowRect(&rc);
    // A text of 120 pixels gives a width of 128 at 100 percent scaling; OnPaint uses 4 of the
    // extra 8 on the left.
    rc.right = rc.left + sz.cx + DAVGetDpiHelper()->ScaleX(8);
    const CRect rcWork = CXTPMultiMonitor().GetWorkAreaAtCursor();
    // The left edge is corrected last, so a tip wider than the work area shows the start of its
    // text.
    if (rc.right > rcWork.right)
        rc.OffsetRect(rcWork.right - rc.right, 0);
    if (rc.left < rcWork.left)
        rc.OffsetRect(rcWork.left - rc.left, 0);
    ::SetWindowPos(m_hWnd, HWND_TOP, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOACTIVATE);
    ShowWindow(SW_SHOWNOACTIVATE);
}

void CXTPPropertyGridToolTip::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.SetBkMode(TRANSPARENT);
    // The tip's m_pGrid is the view; the view's m_pGrid is the grid.
    CXTPToolTipContext* pContext =
        m_pGrid != nullptr && m_pGrid->m_pGrid != nullptr ? m_pGrid->m_pGrid->GetToolTipContext() : nullptr;
    if (pContext != nullptr) {
        pContext->DrawBackground(&dc, rc);
    } else {
        dc.FillSolidRect(&rc, ::GetSysColor(COLOR_INFOBK));
        dc.Draw3dRect(&rc, ::GetSysColor(COLOR_INFOTEXT), ::GetSysColor(COLOR_INFOTEXT));
        dc.SetTextColor(::GetSysColor(COLOR_INFOTEXT));
    }
    CString strText;
    GetWindowText(strText);
    HGDIOBJ hOld = dc.SelectObject(m_fnt.GetSafeHandle());
    CRect rcText = rc;
    rcText.left += DAVGetDpiHelper()->ScaleX(4);
    dc.DrawText(strText, &rcText, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc.SelectObject(hOld);
}

BOOL CXTPPropertyGridToolTip::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}
