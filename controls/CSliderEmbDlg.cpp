/*
 * Lets the user pick a number with one drag and release. OnInitDialog places the window from the
 * starting m_nValue and the cursor, then captures the mouse; a move recomputes m_nValue from the
 * mouse's height in the window and repaints; the release ends the modal loop. The same formula,
 * margin + 100 - value, underlies the placing, the moving and the painting, so a change in one
 * needs the same change in the others.
 */
#include "controls/CSliderEmbDlg.h"

#include <algorithm>

#include "controls/CMemDC2.h"
#include "controls/ControlResources.h"
#include "core/CAppServices.h"
#include "platform/classlib/CPaintDC.h"
#include "resources/Resource.h"
#include "toolkit/foundation/CXTPCompatibleDC.h"

BEGIN_MESSAGE_MAP(CSliderEmbDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CSliderEmbDlg::CSliderEmbDlg(CWnd* pParent) : CDialog(IDD_SLIDER_EMBEDDED, pParent)
{
    m_font.CreateFont(-9, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS, L"Arial");
}

CSliderEmbDlg::~CSliderEmbDlg()
{
    if (m_hBackground != nullptr)
        ::DeleteObject(m_hBackground);
}

void CSliderEmbDlg::SetBackground(UINT nBitmapId)
{
    HBITMAP hBitmap = CAppServices::LoadSkinBitmap(L"sharpen.bmp");
    if (hBitmap == nullptr)
        hBitmap = LoadControlBitmap(nBitmapId);
    // With neither bitmap found, the previous background and its size stay in use.
    if (hBitmap == nullptr)
        return;
    if (m_hBackground != nullptr)
        ::DeleteObject(m_hBackground);
    m_hBackground = hBitmap;
    BITMAP bm = {};
    ::GetObjectW(hBitmap, sizeof(bm), &bm);
    m_nBackgroundWidth = bm.bmWidth;
    m_nBackgroundHeight = bm.bmHeight;
}

BOOL CSliderEmbDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // With value 30 and margin 2 the window top goes 72 pixels above the cursor, and the thumb's
    // middle is painted at 2 + 100 - 30 = 72, right under it.
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    // Shown here without activation, so the canvas keeps the focus.
    SetWindowPos(&wndTopMost, cursor.x - 8, cursor.y - 100 + m_nValue - m_nMargin, 35, 100 + 2 * m_nMargin,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetCapture();
    return TRUE;
}

void CSliderEmbDlg::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    // The inverse of the thumb formula in OnPaint: y 72 gives 2 - 72 + 100 = 30. Under capture y
    // can lie outside the window, hence the clamp.
    m_nValue = std::clamp<int>(m_nMargin - point.y + 100, 0, 100);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CSliderEmbDlg::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    EndDialog(IDOK);
}

void CSliderEmbDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CMemDC2 mem(&dc, &rc);
    if (m_hBackground == nullptr) {
        mem.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
        mem.Draw3dRect(&rc, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    } else {
        CXTPCompatibleDC dcBackground(&mem, m_hBackground);
        mem.BitBlt(0, 0, m_nBackgroundWidth, m_nBackgroundHeight, &dcBackground, 0, 0, SRCCOPY);
    }
    const int yThumb = m_nMargin + 100 - m_nValue;
    RECT thumb = {2, yThumb - 2, 14, yThumb + 2};
    ::DrawFrameControl(mem.m_hDC, &thumb, DFC_BUTTON, DFCS_BUTTONPUSH);

    CString text;
    text.Format(L"%d", m_nValue);
    CFont* pOldFont = mem.SelectObject(&m_font);
    mem.SetBkMode(TRANSPARENT);
    mem.SetTextColor(RGB(0, 0, 0));
    const CSize size = mem.GetTextExtent(text);
    CRect box(17, yThumb - size.cy / 2, 18 + size.cx, yThumb - size.cy / 2 + size.cy);
    // Near the ends the label is pushed back inside: at value 100 and margin 2 the thumb is at y
    // 2, so a text 12 pixels high would start at -4 and is moved to 0.
    if (box.top < rc.top)
        box.OffsetRect(0, rc.top - box.top);
    if (box.bottom > rc.bottom)
        box.OffsetRect(0, rc.bottom - box.bottom);
    mem.DrawText(text, &box, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    mem.SelectObject(pOldFont);
}
