/*
 * Paints a scaled page with the picture on it, working from values its owner has copied into the
 * members. OnPaint prepares an off-screen bitmap and DrawPage does all the drawing, first fitting
 * the page into the client area and then converting inches to screen pixels. Values that allow no
 * page leave the plain grey background.
 */
#include "fileio/CPrintPrvWnd.h"

#include <algorithm>

#include "imaging/CDIBSection.h"

BEGIN_MESSAGE_MAP(CPrintPrvWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CPrintPrvWnd::CPrintPrvWnd()
    : m_pDialog(nullptr), m_nMode(0), m_nDpi(0), m_width(0.0), m_height(0.0), m_nCanvasWidth(0), m_nCanvasHeight(0),
      m_nResX(0), m_nResY(0), m_nPixelsX(0), m_nPixelsY(0), m_nOrientation(1), m_pPicture(nullptr)
{}

BOOL CPrintPrvWnd::Create(const RECT& rect, CWnd* pDialog)
{
    m_pDialog = pDialog;
    return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rect, pDialog, IDC_PREVIEW);
}

// Reports the background as erased, because DrawPage fills the whole client area itself; erasing
// first would bring back the flicker.
BOOL CPrintPrvWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CPrintPrvWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Drawn off screen first so that a repaint does not flicker.
    CDC memory;
    CBitmap buffer;
    if (!memory.CreateCompatibleDC(&dc) || !buffer.CreateCompatibleBitmap(&dc, client.Width(), client.Height())) {
        // When no buffer can be made, the page is drawn straight to the screen rather than not at
        // all.
        DrawPage(&dc, client);
        return;
    }
    CBitmap* old = memory.SelectObject(&buffer);
    DrawPage(&memory, client);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The buffer must be out of the device context before it is destroyed, as GDI does not delete
    // a selected bitmap.
    memory.SelectObject(old);
}

void CPrintPrvWnd::DrawPage(CDC* pDC, const CRect& client) const
{
    pDC->FillSolidRect(&client, RGB(128, 128, 128));
    if (m_nPixelsX <= 0 || m_nPixelsY <= 0 || m_nResX <= 0 || m_nResY <= 0 || m_nCanvasWidth <= 0 ||
        m_nCanvasHeight <= 0 || client.Width() <= 0 || client.Height() <= 0)
        return;
    const double pageW = static_cast<double>(m_nResX) / m_nPixelsX;
    const double pageH = static_cast<double>(m_nResY) / m_nPixelsY;
    if (pageW == 0.0 || pageH == 0.0 || (m_nOrientation != 1 && m_nOrientation != 2))
        return;

    // Inches per screen pixel, the larger of the two so that the whole page fits. A page of 8 x 10
    // inches in 200 x 200 pixels gives 0.05, so a sheet of 160 x 200.
    const double scale = std::max(pageH / client.Height(), pageW / client.Width());
    const int w = static_cast<int>(pageW / scale);
    const int h = static_cast<int>(pageH / scale);
    CRect page(0, 0, w, h);
    page.OffsetRect(client.left + (client.Width() - w) / 2, client.top + (client.Height() - h) / 2);
    page.DeflateRect(5, 5);
    CRect shadow = page;
    // Grown by two and moved by one, the shadow shows one pixel at the top and left and three at
    // the bottom and right, within the margin of five.
    shadow.InflateRect(2, 2);
    shadow.OffsetRect(1, 1);
    pDC->FillSolidRect(&shadow, RGB(0, 0, 0));
    pDC->FillSolidRect(&page, RGB(255, 255, 255));
    if (page.Width() <= 0 || page.Height() <= 0)
        return;
    // Taken after the sheet was deflated, so that inches are measured on the sheet as drawn.
    const double tx = page.Width() / pageW;
    const double ty = page.Height() / pageH;

    // Canvas pixels per printed inch, found for each mode by the same rule as in the dialogs.
    double c = 0.0;
    if (m_nMode == 1) {
        if (m_nDpi < 1)
            return;
        c = m_nDpi;
    } else if (m_nMode == 2) {
        if (!(m_width > 0.0 && m_height > 0.0))
            return;
        c = std::max(m_nCanvasWidth / m_width, m_nCanvasHeight / m_height);
        CRect format(page.left, page.top, page.left + static_cast<int>(tx * m_width),
                     page.top + static_cast<int>(ty * m_height));
        format.DeflateRect(2, 2);
        if (m_pPicture == nullptr) {
            pDC->FillSolidRect(&format, RGB(0, 0, 255));
            format.DeflateRect(1, 1);
        }
        pDC->FillSolidRect(&format, RGB(224, 224, 255));
    } else {
        c = std::max(m_nCanvasWidth / pageW, m_nCanvasHeight / pageH);
    }
    // Canvas pixels over c are inches, and tx and ty turn those into screen pixels. With 1600 x
    // 1000 at c = 200 on a sheet of 150 x 190 pixels for 8 x 10 inches, the box is 150 x 95.
    CRect picture(page.left, page.top, page.left + static_cast<int>(tx * m_nCanvasWidth / c),
                  page.top + static_cast<int>(ty * m_nCanvasHeight / c));
    picture.DeflateRect(2, 2);
    if (m_pPicture == nullptr || m_pPicture->IsEmpty()) {
        pDC->FillSolidRect(&picture, RGB(255, 0, 0));
        return;
    }
    pDC->FillSolidRect(&picture, RGB(0, 0, 0));
    picture.DeflateRect(1, 1);
    // HALFTONE averages the source pixels when shrinking; the former mode is put back because the
    // context belongs to the caller.
    const int oldMode = pDC->SetStretchBltMode(HALFTONE);
    m_pPicture->StretchDraw(pDC->GetSafeHdc(), picture.left, picture.top, picture.Width(), picture.Height(), 0, 0,
                            m_pPicture->m_nWidth, m_pPicture->m_nHeight);
    pDC->SetStretchBltMode(oldMode);
}
