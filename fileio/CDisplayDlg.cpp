#include "fileio/CDisplayDlg.h"

#include "controls/CMemDC2.h"
#include "platform/classlib/CPaintDC.h"

BEGIN_MESSAGE_MAP(CDisplayDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CDisplayDlg::CDisplayDlg() : CDialog(static_cast<UINT>(IDD)) {}

CDisplayDlg::~CDisplayDlg()
{
    m_image.MakeEmpty();
}

BOOL CDisplayDlg::CreateChild(CWnd* pParent)
{
    return Create(static_cast<UINT>(IDD), pParent);
}

void CDisplayDlg::SetImage32(const BYTE* pixels, int width, int height)
{
    m_image.Create(width, height, 32);
    if (pixels != nullptr && m_image.GetBits() != nullptr)
        memcpy(m_image.GetBits(), pixels, static_cast<size_t>(width) * height * 4);
    ImageChanged(0);
}

void CDisplayDlg::SetImageRGB(const BYTE* pixels, int width, int height)
{
    m_image.Create(width, height, 32);
    m_image.SetFromRGB(pixels, width, height);
    ImageChanged(0);
}

void CDisplayDlg::SetImageRGBA(const BYTE* pixels, int width, int height)
{
    m_image.Create(width, height, 32);
    m_image.SetFromRGBA(pixels, width, height);
    ImageChanged(1);
}

void CDisplayDlg::SetAlphaPlane(const BYTE* plane, int width, int height)
{
    if (plane == nullptr || m_image.IsEmpty() || m_image.m_nWidth != width || m_image.m_nHeight != height)
        return;
    m_image.SetAlphaFromPlane(plane);
    m_bBlend = 1;
}

// A new image is centred at its natural size (negative offsets when it is
// larger than the window) and any drag ends.
void CDisplayDlg::ImageChanged(BYTE blend)
{
    m_bBlend = blend;
    m_bDragging = 0;
    CRect rect(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr)
        GetWindowRect(&rect);
    m_nOffsetX = rect.Width() / 2 - m_image.m_nWidth / 2;
    m_nOffsetY = rect.Height() / 2 - m_image.m_nHeight / 2;
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CDisplayDlg::PaintInto(CDC* pDC, int width, int height)
{
    pDC->FillSolidRect(0, 0, width, height, RGB(192, 192, 192));
    const int cellWidth = width / 20;
    const int cellHeight = height / 20;
    for (int column = 0; column < 22; ++column)
        for (int row = 0; row < 22; ++row)
            pDC->FillSolidRect(column * cellWidth, row * cellHeight, cellWidth, cellHeight,
                               (column + row) % 2 == 0 ? RGB(240, 240, 240) : RGB(200, 200, 200));
    if (m_image.IsEmpty())
        return;
    if (m_bBlend)
        m_image.DrawWithBlendMode(pDC->m_hDC, m_nOffsetX, m_nOffsetY, 0);
    else
        m_image.Draw(pDC->m_hDC, m_nOffsetX, m_nOffsetY);
}

void CDisplayDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetWindowRect(&rect);
    const CRect area(0, 0, rect.Width(), rect.Height());
    CMemDC2 buffer(&dc, &area);
    PaintInto(&buffer, area.Width(), area.Height());
}

BOOL CDisplayDlg::OnEraseBkgnd(CDC*)
{
    return 0;
}

void CDisplayDlg::OnLButtonDown(UINT, CPoint point)
{
    m_bDragging = 1;
    m_nLastX = point.x;
    m_nLastY = point.y;
    SetCapture();
}

void CDisplayDlg::OnMouseMove(UINT, CPoint point)
{
    if (!m_bDragging)
        return;
    m_nOffsetX += point.x - m_nLastX;
    m_nOffsetY += point.y - m_nLastY;
    m_nLastX = point.x;
    m_nLastY = point.y;
    Invalidate(FALSE);
}

void CDisplayDlg::OnLButtonUp(UINT, CPoint)
{
    ReleaseCapture();
    m_bDragging = 0;
}
