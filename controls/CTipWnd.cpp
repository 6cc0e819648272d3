/*
 * Shows a face name in its own face: ShowText builds the font from the text, sizes the window to
 * fit and forces a paint, and OnPaint draws with the font and text stored there. Create must
 * succeed first, since ShowText does nothing without a window.
 */
#include "controls/CTipWnd.h"

#include "platform/classlib/CPaintDC.h"

BEGIN_MESSAGE_MAP(CTipWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CTipWnd::~CTipWnd()
{
    // Destroyed here, while the object is still a CTipWnd and its message map still applies.
    DestroyWindow();
}

BOOL CTipWnd::Create()
{
    LPCTSTR lpszClass = AfxRegisterWndClass(0);
    return CreateEx(WS_EX_TOOLWINDOW, lpszClass, L"", WS_POPUP | WS_BORDER, 0, 0, 0, 0, nullptr, nullptr);
}

void CTipWnd::ShowText(CPoint ptScreen, const CString& strText)
{
    if (m_hWnd == nullptr || strText == m_strText)
        return;
    m_strText = strText;
    m_font.DeleteObject();
    LOGFONTW lf = {};
    lf.lfHeight = -32;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynW(lf.lfFaceName, strText, LF_FACESIZE);
    m_font.CreateFontIndirect(&lf);
    SIZE size = {};
    HDC hdc = ::GetDC(m_hWnd);
    HGDIOBJ hOld = ::SelectObject(hdc, m_font.m_hObject);
    ::GetTextExtentPoint32W(hdc, strText, strText.GetLength(), &size);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(m_hWnd, hdc);
    // The 8 extra pixels hold the border and a small margin: a 100 by 36 text gives a 108 by 44
    // window.
    SetWindowPos(nullptr, ptScreen.x, ptScreen.y, size.cx + 8, size.cy + 8, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CTipWnd::Hide()
{
    m_strText.Empty();
    if (m_hWnd != nullptr)
        ShowWindow(SW_HIDE);
}

BOOL CTipWnd::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area, so erasing first would only flicker.
    return TRUE;
}

void CTipWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, m_font.m_hObject);
    dc.FillSolidRect(rc, RGB(255, 255, 255));
    ::SetBkMode(dc.m_hDC, TRANSPARENT);
    ::SetTextColor(dc.m_hDC, ::GetSysColor(COLOR_INFOTEXT));
    ::DrawTextW(dc.m_hDC, m_strText, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc.m_hDC, hOld);
}
