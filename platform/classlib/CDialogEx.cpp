/*
 * Paints a dialog's background with a solid brush, a bitmap or both, and gives static controls the
 * same brush so that they blend in. The setters swap the resource and, if asked, repaint a window
 * that exists; the erase and colour handlers read it at the next paint.
 */
#include "platform/classlib/CDialogEx.h"
#include "platform/classlib/CDC.h"

IMPLEMENT_DYNAMIC(CDialogEx, CDialog)

BEGIN_MESSAGE_MAP(CDialogEx, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDialogEx::~CDialogEx()
{
    if (m_brBkgr != nullptr)
        ::DeleteObject(m_brBkgr);
    if (m_bAutoDestroyBmp && m_hBkgrBitmap != nullptr)
        ::DeleteObject(m_hBkgrBitmap);
}

void CDialogEx::SetBackgroundColor(COLORREF color, BOOL bRepaint)
{
    if (m_brBkgr != nullptr)
        ::DeleteObject(m_brBkgr);
    // The colour -1 stands for no brush.
    m_brBkgr = color == static_cast<COLORREF>(-1) ? nullptr : ::CreateSolidBrush(color);
    if (bRepaint && m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CDialogEx::SetBackgroundImage(HBITMAP hBitmap, BOOL bAutoDestroy, BOOL bRepaint)
{
    // The old bitmap goes by the flag it came with, so this test runs before both fields change.
    if (m_bAutoDestroyBmp && m_hBkgrBitmap != nullptr)
        ::DeleteObject(m_hBkgrBitmap);
    m_hBkgrBitmap = hBitmap;
    m_bAutoDestroyBmp = bAutoDestroy;
    if (bRepaint && m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CDialogEx::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    if (m_brBkgr != nullptr) {
        ::FillRect(pDC->m_hDC, &rect, m_brBkgr);
    } else if (m_hBkgrBitmap == nullptr) {
        return CDialog::OnEraseBkgnd(pDC);
    }
    // The bitmap goes over the brush at its own size from the top left corner, so the colour shows
    // around a smaller one.
    if (m_hBkgrBitmap != nullptr) {
        BITMAP bm = {};
        ::GetObjectW(m_hBkgrBitmap, sizeof(bm), &bm);
        HDC hMemDC = ::CreateCompatibleDC(pDC->m_hDC);
        HGDIOBJ hOld = ::SelectObject(hMemDC, m_hBkgrBitmap);
        ::BitBlt(pDC->m_hDC, 0, 0, bm.bmWidth, bm.bmHeight, hMemDC, 0, 0, SRCCOPY);
        ::SelectObject(hMemDC, hOld);
        ::DeleteDC(hMemDC);
    }
    return TRUE;
}

HBRUSH CDialogEx::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // A control that colours itself keeps its own brush.
    LRESULT lResult = 0;
    if (pWnd != nullptr && ReflectLastMsg(pWnd->m_hWnd, &lResult))
        return reinterpret_cast<HBRUSH>(lResult);
    if (m_brBkgr != nullptr && (nCtlColor == CTLCOLOR_DLG || nCtlColor == CTLCOLOR_STATIC)) {
        // Statics and the dialog itself take the dialog's colour.
        if (nCtlColor == CTLCOLOR_STATIC)
            pDC->SetBkMode(TRANSPARENT);
        // The system does not delete a brush returned here, so the dialog can hand out the same
        // one each time.
        return m_brBkgr;
    }
    return reinterpret_cast<HBRUSH>(Default());
}

void CDialogEx::OnDestroy()
{
    CDialog::OnDestroy();
}
