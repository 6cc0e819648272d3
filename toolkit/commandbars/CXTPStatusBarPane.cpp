/*
 * Keeps the content and state of one status-bar pane and tells the bar what a change needs: a new
 * layout when the width may differ, or a repaint of the pane's rectangle. Setters also work while
 * m_pStatusBar is null; they then store the value without layout or repaint. The width is either
 * fixed or measured from text, padding and icon, and painting is handed to the bar's painter. A
 * button press runs its own message loop, so the pane holds a reference to itself until the click
 * has been reported.
 */
#include "toolkit/commandbars/CXTPStatusBarPane.h"

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPStatusBar.h"
#include "toolkit/commandbars/CXTPStatusBarPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/markup/DAVMarkup.h"

IMPLEMENT_DYNCREATE(CXTPStatusBarPane, CXTPCmdTarget)

CXTPStatusBarPane::CXTPStatusBarPane()
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // Default padding is scaled to the current DPI here, whereas SetPadding stores its numbers as
    // given, so its callers pass device pixels.
    m_rcPadding.SetRect(pDpi->ScaleX(3), pDpi->ScaleY(1), pDpi->ScaleX(3), pDpi->ScaleY(1));
}

CXTPStatusBarPane::~CXTPStatusBarPane()
{
    DAVMarkupReleaseElement(&m_pMarkupElement);
    // The hosted window is destroyed whether or not auto-delete is set; the flag decides only
    // about the CWnd object. IsWindow covers a window that was already destroyed elsewhere.
    if (m_hWndPane != nullptr && ::IsWindow(m_hWndPane)) {
        ::DestroyWindow(m_hWndPane);
        if (m_bAutoDeleteWnd)
            delete m_pWndPane;
    }
}

void CXTPStatusBarPane::ParseMarkup()
{
    // The old element goes first, since it describes the previous text and the pointer is about to
    // be replaced.
    DAVMarkupReleaseElement(&m_pMarkupElement);
    if (m_pStatusBar != nullptr && m_pStatusBar->m_pMarkupContext != nullptr)
        m_pMarkupElement = DAVMarkupParseText(m_pStatusBar->m_pMarkupContext, m_strText);
}

void CXTPStatusBarPane::SetText(LPCTSTR lpszText)
{
    CString strText;
    // IS_INTRESOURCE tells a resource id from a real pointer, so an id is never read as a string.
    // A null pointer or a failed load gives empty text.
    if (lpszText != nullptr && !IS_INTRESOURCE(lpszText))
        strText = lpszText;
    else if (lpszText != nullptr && !strText.LoadString(static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszText))))
        strText.Empty();
    if (strText == m_strText)
        return;
    m_strText = strText;
    ParseMarkup();
    if (!IsVisible() || m_pStatusBar == nullptr)
        return;
    // A fixed width doesn't depend on the text, so a repaint is enough.
    if (m_nWidth > 0) {
        Redraw();
        return;
    }
    // With a measured width the bar lays out again only if the new text needs another width than
    // m_nLayoutWidth. Text that changes often, such as a clock with even digits, then costs just a
    // repaint.
    if (CalcContentWidth() == m_nLayoutWidth)
        Redraw();
    else
        m_pStatusBar->RecalcLayout();
}

CString CXTPStatusBarPane::GetText() const
{
    // Upper case is applied to a copy on reading. m_strText keeps its original case for the
    // comparison in SetText and for markup parsing.
    if (m_pStatusBar == nullptr || !m_pStatusBar->m_bUpperCase)
        return m_strText;
    CString strUpper = m_strText;
    if (!strUpper.IsEmpty()) {
        // Locale-aware, in place.
        ::CharUpperBuffW(strUpper.GetBuffer(strUpper.GetLength()), strUpper.GetLength());
        strUpper.ReleaseBuffer(strUpper.GetLength());
    }
    return strUpper;
}

void CXTPStatusBarPane::SetVisible(BOOL bVisible)
{
    // Only hideHidden changes here. With flags 0x12, showing the pane leaves 0x2 (hideNoRoom), so
    // IsVisible stays false until that flag is cleared too.
    DWORD dwFlags = bVisible ? (m_dwHideFlags & ~DWORD(hideHidden)) : (m_dwHideFlags | hideHidden);
    if (dwFlags == m_dwHideFlags)
        return;
    m_dwHideFlags = dwFlags;
    if (m_pStatusBar != nullptr)
        m_pStatusBar->RecalcLayout();
}

void CXTPStatusBarPane::SetEnabled(BOOL bEnabled)
{
    SetStyle(bEnabled ? (m_dwStyle & ~UINT(SBPS_DISABLED)) : (m_dwStyle | SBPS_DISABLED));
}

void CXTPStatusBarPane::SetStyle(UINT nStyle)
{
    if (nStyle == m_dwStyle)
        return;
    // XOR leaves the bits that differ, so only a switch of SBPS_STRETCH causes a layout; other
    // styles, such as SBPS_DISABLED, need a repaint alone.
    BOOL bRelayout = ((nStyle ^ m_dwStyle) & SBPS_STRETCH) != 0;
    m_dwStyle = nStyle;
    if (bRelayout && m_pStatusBar != nullptr)
        m_pStatusBar->RecalcLayout();
    Redraw();
}

void CXTPStatusBarPane::SetWidth(int nWidth)
{
    if (nWidth == m_nWidth)
        return;
    m_nWidth = nWidth;
    if (m_pStatusBar != nullptr)
        m_pStatusBar->RecalcLayout();
}

void CXTPStatusBarPane::SetIconIndex(int nIconIndex)
{
    if (nIconIndex == m_nIconIndex)
        return;
    m_nIconIndex = nIconIndex;
    // An icon adds to the measured width, so the bar must lay out again, not just repaint.
    if (m_pStatusBar != nullptr)
        m_pStatusBar->RecalcLayout();
}

void CXTPStatusBarPane::SetTextAlignment(int nAlignment)
{
    m_nTextAlignment = nAlignment;
    Redraw();
}

void CXTPStatusBarPane::SetPadding(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    m_rcPadding.SetRect(cxLeft, cyTop, cxRight, cyBottom);
    if (m_pStatusBar != nullptr)
        m_pStatusBar->RecalcLayout();
}

void CXTPStatusBarPane::SetMargins(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    m_rcMargins.SetRect(cxLeft, cyTop, cxRight, cyBottom);
    if (m_pStatusBar != nullptr)
        m_pStatusBar->RecalcLayout();
}

void CXTPStatusBarPane::SetTextFont(CFont* pFont)
{
    // The font is rebuilt from the LOGFONT of pFont, so the pane owns its copy and the caller
    // keeps its own. With null or an unreadable font m_font stays empty and GetTextFont falls back
    // to the bar's font.
    m_font.DeleteObject();
    LOGFONT lf{};
    if (pFont != nullptr && pFont->GetSafeHandle() != nullptr && ::GetObjectW(pFont->GetSafeHandle(), sizeof(lf), &lf))
        m_font.CreateFontIndirect(&lf);
    if (m_pStatusBar != nullptr)
        m_pStatusBar->RecalcLayout();
}

void CXTPStatusBarPane::SetChildWindow(CWnd* pWnd, BOOL bAutoDelete)
{
    m_pWndPane = pWnd;
    // The handle is read once, so the window must already exist when it is passed in.
    m_hWndPane = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    m_bAutoDeleteWnd = bAutoDelete;
    if (m_pStatusBar != nullptr)
        m_pStatusBar->RecalcLayout();
}

void CXTPStatusBarPane::Redraw()
{
    if (IsVisible() && m_pStatusBar != nullptr && m_pStatusBar->GetSafeHwnd() != nullptr)
        ::InvalidateRect(m_pStatusBar->m_hWnd, &m_rcPane, TRUE);
}

void CXTPStatusBarPane::SetDarkBackground(BOOL bDark)
{
    if (m_bDarkBackground == bDark)
        return;
    m_bDarkBackground = bDark;
    // The dark part of the last pane runs on to the bar's edge.
    if (m_pStatusBar != nullptr && m_pStatusBar->GetSafeHwnd() != nullptr)
        ::InvalidateRect(m_pStatusBar->m_hWnd, nullptr, TRUE);
}

int CXTPStatusBarPane::GetWidth()
{
    // Zero or less in m_nWidth means the pane is sized by its content.
    return m_nWidth > 0 ? m_nWidth : CalcContentWidth();
}

CFont* CXTPStatusBarPane::GetTextFont()
{
    if (m_font.GetSafeHandle() != nullptr || m_pStatusBar == nullptr)
        return m_font.GetSafeHandle() != nullptr ? static_cast<CFont*>(m_font.GetGdiObject()) : nullptr;
    return m_pStatusBar->GetFont();
}

CXTPImageManagerIcon* CXTPStatusBarPane::GetImage()
{
    if (m_nIconIndex < 0 || m_pStatusBar == nullptr)
        return nullptr;
    CXTPImageManager* pImages = m_pStatusBar->GetImageManager();
    return pImages != nullptr ? pImages->GetImage(static_cast<UINT>(m_nIconIndex), 0) : nullptr;
}

int CXTPStatusBarPane::CalcContentWidth()
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CFont* pFont = GetTextFont();
    CString strText = GetText();
    int cx = 0;
    if (m_pMarkupElement != nullptr) {
        // The element is measured with the pane's font as its default; otherwise the width
        // wouldn't match the font set for the pane.
        if (m_pStatusBar != nullptr && pFont != nullptr)
            DAVMarkupSetDefaultFont(m_pStatusBar->m_pMarkupContext, static_cast<HFONT>(pFont->GetSafeHandle()),
                                    COLORREF(-1));
        // INT_MAX in both directions leaves the size unbounded, so the result is the natural
        // width.
        cx = DAVMarkupMeasureElement(m_pMarkupElement, INT_MAX, INT_MAX).cx;
    } else if (!strText.IsEmpty()) {
        HDC hDC = ::GetDC(nullptr);
        // Measuring needs the pane's font in the screen DC. The old font is selected back before
        // the DC is released.
        HGDIOBJ hOld = pFont != nullptr ? ::SelectObject(hDC, pFont->GetSafeHandle()) : nullptr;
        SIZE sz{};
        ::GetTextExtentPoint32W(hDC, strText, strText.GetLength(), &sz);
        if (hOld != nullptr)
            ::SelectObject(hDC, hOld);
        ::ReleaseDC(nullptr, hDC);
        cx = sz.cx;
    }
    // Example at 96 DPI: text 40 wide, padding 3 + 3 and a 16-pixel icon with its gap of 2 give 40
    // + 6 + 16 + 2 = 64. Without text the gap is dropped.
    cx += m_rcPadding.left + m_rcPadding.right;
    if (CXTPImageManagerIcon* pIcon = GetImage()) {
        cx += pDpi->ScaleX(pIcon->GetWidth());
        if (!strText.IsEmpty())
            cx += pDpi->ScaleX(2);
    }
    return cx;
}

void CXTPStatusBarPane::Draw(CDC* pDC, CRect rc)
{
    if (m_pStatusBar == nullptr)
        return;
    if (CXTPStatusBarPaintManager* pPainter = m_pStatusBar->GetStatusBarPaintManager())
        pPainter->DrawStatusBarPaneEntry(pDC, rc, this);
}

CXTPStatusBarPane::SWITCH* CXTPStatusBarPane::GetSwitchAt(int nIndex)
{
    return nIndex >= 0 && nIndex < GetSwitchCount() ? &m_arrSwitches[nIndex] : nullptr;
}

void CXTPStatusBarPane::SetPressed(int nSwitch, BOOL bPressed)
{
    if (nSwitch < 0)
        m_bPressed = bPressed;
    else if (SWITCH* pSwitch = GetSwitchAt(nSwitch))
        pSwitch->bPressed = bPressed;
    Redraw();
}

BOOL CXTPStatusBarPane::TrackPressed(const CRect& rc, int nSwitch)
{
    HWND hWndBar = m_pStatusBar->m_hWnd;
    BOOL bPressed = TRUE;
    SetPressed(nSwitch, TRUE);
    ::SetCapture(hWndBar);
    BOOL bClick = FALSE;
    BOOL bDone = FALSE;
    // Runs until release, cancel or loss of the capture. Testing the capture each time round ends
    // the loop when another window takes the mouse during a dispatched message.
    while (!bDone && ::GetCapture() == hWndBar) {
        MSG msg;
        // WM_QUIT is posted again so that the outer message loop also sees it and ends.
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        switch (msg.message) {
        case WM_CANCELMODE:
        case WM_RBUTTONDOWN:
            bDone = TRUE;
            break;
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE)
                bDone = TRUE;
            break;
        case WM_MOUSEMOVE: {
            // The casts to short keep the sign: left of or above the window the coordinates are
            // negative, and a plain LOWORD would turn -5 into 65531.
            CPoint pt(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
            if (msg.hwnd != hWndBar)
                ::MapWindowPoints(msg.hwnd, hWndBar, &pt, 1);
            BOOL bOver = rc.PtInRect(pt);
            // Repaints only when the mouse crosses the edge of rc, not on every move.
            if (bOver != bPressed) {
                bPressed = bOver;
                SetPressed(nSwitch, bPressed);
            }
            break;
        }
        case WM_LBUTTONUP:
            // The button counts as clicked only if the last tracked move was over rc; dragging off
            // before release cancels it.
            bClick = bPressed;
            bDone = TRUE;
            break;
        default:
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            break;
        }
    }
    // If another window took the capture, it must keep it.
    if (::GetCapture() == hWndBar)
        ::ReleaseCapture();
    SetPressed(nSwitch, FALSE);
    return bClick;
}

void CXTPStatusBarPane::OnLButtonDown(CPoint /*point*/)
{
    if (!m_bButton || m_pStatusBar == nullptr || m_pStatusBar->GetSafeHwnd() == nullptr)
        return;
    // Messages dispatched while tracking may make the bar release this pane. The extra reference
    // keeps it alive, and m_pStatusBar is tested again before the click is sent.
    InternalAddRef();
    BOOL bClick = TrackPressed(m_rcPane, -1);
    if (bClick && m_pStatusBar != nullptr)
        m_pStatusBar->OnPaneClick(this);
    InternalRelease();
}
