/*
 * Shows the first page of a view's output in a child window. Create records the page once into an
 * enhanced metafile, and each paint replays that recording, scaled to the current window size.
 * Closing tells the view first and then destroys the window, which ends in PostNcDestroy deleting
 * the object along with the metafile, the printer context and the print information.
 */
#include "platform/classlib/CPrintPreviewWnd.h"

#include <algorithm>

#include "platform/classlib/CPaintDC.h"
#include "platform/classlib/CPrintDialog.h"
#include "platform/classlib/CPrintInfo.h"
#include "platform/classlib/CView.h"

BEGIN_MESSAGE_MAP(CPrintPreviewWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_KEYDOWN()
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_CLOSE_PREVIEW, OnClosePreview)
END_MESSAGE_MAP()

CPrintPreviewWnd::CPrintPreviewWnd(CView* pView, CPrintInfo* pInfo) : m_pView(pView), m_pInfo(pInfo)
{
    m_printer.Attach(pInfo->m_pPD->m_pd.hDC);
    pInfo->m_pPD->m_pd.hDC = nullptr; // the context is ours now
    m_printer.m_bPrinting = TRUE;
}

CPrintPreviewWnd::~CPrintPreviewWnd()
{
    if (m_page != nullptr)
        ::DeleteEnhMetaFile(m_page);
    m_printer.DeleteDC();
    delete m_pInfo;
}

BOOL CPrintPreviewWnd::Create(CWnd* pOver)
{
    CRect area;
    pOver->GetClientRect(&area);
    if (!CWnd::Create(nullptr, L"Print Preview", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, area, pOver, 0xE301))
        return FALSE;
    // Raised above its sibling windows, which would otherwise cover the preview.
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    m_close.Create(L"Close", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(8, 8, 88, 32), this, IDC_CLOSE_PREVIEW);
    RecordPage();
    SetFocus();
    return TRUE;
}

void CPrintPreviewWnd::RecordPage()
{
    HDC printer = m_printer.GetSafeHdc();
    // The lower bound of 1 keeps a resolution of 0 from becoming a divisor. A width of 4800 dots
    // at 600 per inch gives 4800 * 2540 / 600 = 20320, or 203.2 mm.
    const int ppiX = std::max(1, ::GetDeviceCaps(printer, LOGPIXELSX));
    const int ppiY = std::max(1, ::GetDeviceCaps(printer, LOGPIXELSY));
    // The printable area in hundredths of a millimetre.
    const RECT frame{0, 0, ::MulDiv(::GetDeviceCaps(printer, HORZRES), 2540, ppiX),
                     ::MulDiv(::GetDeviceCaps(printer, VERTRES), 2540, ppiY)};
    HDC recording =
        ::CreateEnhMetaFileW(printer, nullptr, frame.right > 0 && frame.bottom > 0 ? &frame : nullptr, nullptr);
    // Without a recording m_page stays null, and painting shows a blank sheet.
    if (recording == nullptr)
        return;
    CDC dc;
    dc.Attach(recording);
    dc.m_bPrinting = TRUE;
    m_pInfo->m_nCurPage = 1;
    // The view sets its mapping mode first, because DPtoLP below converts the printable area with
    // that mapping.
    m_pView->OnPrepareDC(&dc, m_pInfo);
    m_pInfo->m_rectDraw.SetRect(0, 0, ::GetDeviceCaps(printer, HORZRES), ::GetDeviceCaps(printer, VERTRES));
    dc.DPtoLP(&m_pInfo->m_rectDraw);
    m_pView->OnPrint(&dc, m_pInfo);
    // Detach gives up the handle, since closing the metafile also ends its device context.
    m_page = ::CloseEnhMetaFile(dc.Detach());
}

CRect CPrintPreviewWnd::GetPageRect() const
{
    CRect client;
    GetClientRect(&client);
    HDC printer = m_printer.GetSafeHdc();
    const double pageW =
        static_cast<double>(::GetDeviceCaps(printer, HORZRES)) / std::max(1, ::GetDeviceCaps(printer, LOGPIXELSX));
    const double pageH =
        static_cast<double>(::GetDeviceCaps(printer, VERTRES)) / std::max(1, ::GetDeviceCaps(printer, LOGPIXELSY));
    // The top margin of 40 keeps the page clear of the Close button, which ends at 32.
    client.DeflateRect(16, 40, 16, 16);
    if (pageW <= 0.0 || pageH <= 0.0 || client.Width() <= 0 || client.Height() <= 0)
        return CRect();
    // The smaller ratio makes the whole page fit. An area of 800 by 600 at (16, 40) and a page of
    // 8 by 10 inches give min(100, 60) = 60, so the page is 480 by 600 and starts at x = 16 + 160
    // = 176.
    const double scale = std::min(client.Width() / pageW, client.Height() / pageH);
    const int w = static_cast<int>(pageW * scale), h = static_cast<int>(pageH * scale);
    const int x = client.left + (client.Width() - w) / 2, y = client.top + (client.Height() - h) / 2;
    return CRect(x, y, x + w, y + h);
}

BOOL CPrintPreviewWnd::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area, so erasing first would just add flicker.
    return TRUE;
}

void CPrintPreviewWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(128, 128, 128));
    const CRect page = GetPageRect();
    if (page.IsRectEmpty())
        return;
    // The shadow comes first, three pixels down and right, so that the white page covers all but
    // its edge.
    dc.FillSolidRect(page.left + 3, page.top + 3, page.Width(), page.Height(), RGB(0, 0, 0));
    dc.FillSolidRect(&page, RGB(255, 255, 255));
    if (m_page != nullptr)
        ::PlayEnhMetaFile(dc.GetSafeHdc(), m_page, &page);
}

void CPrintPreviewWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // The page is scaled and centered anew for each size, so the whole area has to be redrawn.
    Invalidate(FALSE);
}

void CPrintPreviewWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_ESCAPE) {
        Close();
        return;
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CPrintPreviewWnd::OnClosePreview()
{
    Close();
}

void CPrintPreviewWnd::Close()
{
    // A repeated call while closing is under way does nothing.
    if (m_closing)
        return;
    m_closing = true;
    CView* view = m_pView;
    if (view != nullptr) {
        // The view forgets this window before its hook runs. The hook still gets a live printer
        // context and print information, as both last until DestroyWindow.
        view->m_pPrintPreview = nullptr;
        view->OnEndPrintPreview(&m_printer, m_pInfo, POINT{0, 0}, view);
    }
    DestroyWindow();
}

void CPrintPreviewWnd::PostNcDestroy()
{
    // The object must come from new, and no member may be touched once DestroyWindow has returned.
    delete this;
}
