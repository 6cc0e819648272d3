/*
 * Turns a static control into a link that opens its target through a replaceable function.
 * PreSubclassWindow settles the target and text, then the underlined font, the size, the cursor
 * and the tooltip, in an order where later steps use earlier results. Mouse release and space bar
 * both end in OpenLink, which marks the link visited or reports the error. CtlColor turns the
 * focus and visited flags into a text colour at each repaint. The opener and the hand cursor are
 * shared by all links.
 */
#include "controls/CHyperLink.h"

#include <shellapi.h>

#include "core/CUserPrompt.h"
#include "platform/classlib/CDC.h"

HCURSOR CHyperLink::s_hHandCursor = nullptr;
// Set on the first attempt even if it fails, so the cursor is looked for once per run.
bool CHyperLink::s_bHandCursorTried = false;

namespace {

const UINT_PTR kToolId = 1;

CHyperLink::Opener& CurrentOpener()
{
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static CHyperLink::Opener opener;
    return opener;
}

INT_PTR ShellOpen(const CString& strTarget)
{
    return reinterpret_cast<INT_PTR>(::ShellExecuteW(nullptr, L"open", strTarget, nullptr, nullptr, SW_SHOW));
}

} // namespace

BEGIN_MESSAGE_MAP(CHyperLink, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_NCHITTEST()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CHyperLink::Opener CHyperLink::SetOpener(Opener opener)
{
    Opener previous = CurrentOpener();
    CurrentOpener() = std::move(opener);
    return previous;
}

CHyperLink::~CHyperLink() = default;

void CHyperLink::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    CString text;
    GetWindowText(text);
    // A target set before subclassing is kept; otherwise the label's text serves as the target. A
    // label without text shows the target instead.
    if (m_strTarget.IsEmpty())
        m_strTarget = text;
    if (text.IsEmpty())
        SetWindowText(m_strTarget);

    HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    if (hFont != nullptr) {
        LOGFONTW lf = {};
        ::GetObjectW(hFont, sizeof(lf), &lf);
        // The link keeps the face and size of the control's current font and only adds the
        // underline.
        lf.lfUnderline = TRUE;
        m_font.DeleteObject();
        m_font.CreateFontIndirect(&lf);
        // The control uses this font without owning it, so m_font has to last as long as the
        // window uses it.
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.m_hObject), TRUE);
        SizeToText();
    }

    LoadHandCursor();

    if (m_tooltip.Create(this)) {
        // Taken after SizeToText, so the tooltip's area matches the resized label.
        CRect rc;
        GetClientRect(&rc);
        m_tooltip.AddTool(this, m_strTarget, &rc, kToolId);
    }
}

void CHyperLink::LoadHandCursor()
{
    if (s_bHandCursorTried)
        return;
    s_bHandCursorTried = true;
    wchar_t path[MAX_PATH];
    const UINT n = ::GetWindowsDirectoryW(path, MAX_PATH);
    // The name added below has 13 characters and its terminator makes 14; n does not count a
    // terminator. A directory path too long for the buffer leaves the link without a hand cursor.
    if (n == 0 || n + 14 >= MAX_PATH)
        return;
    ::lstrcatW(path, L"\\winhlp32.exe");
    // Loaded as data, for its resources only; none of its code runs.
    HMODULE hModule = ::LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (hModule == nullptr)
        return;
    // This cursor belongs to the loaded module, so a copy is kept that outlives FreeLibrary.
    HCURSOR hCursor = ::LoadCursorW(hModule, MAKEINTRESOURCEW(106));
    if (hCursor != nullptr)
        s_hHandCursor = ::CopyIcon(hCursor);
    ::FreeLibrary(hModule);
}

void CHyperLink::SizeToText()
{
    CString text;
    GetWindowText(text);
    HDC hdc = ::GetDC(m_hWnd);
    // Measured with the link's own font, as a fresh DC starts with the system font.
    HGDIOBJ hOld = ::SelectObject(hdc, m_font.m_hObject);
    SIZE size = {};
    ::GetTextExtentPoint32W(hdc, text, text.GetLength(), &size);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(m_hWnd, hdc);
    CRect rcWindow, rcClient;
    GetWindowRect(&rcWindow);
    GetClientRect(&rcClient);
    // The frame's share of the window: a window 104 wide with a client area of 100 adds 4 to the
    // text's width.
    const int dx = rcWindow.Width() - rcClient.Width(), dy = rcWindow.Height() - rcClient.Height();
    // GetWindowRect gives screen coordinates, but a child window is placed in those of its parent.
    // The 2 converts both corners.
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent != nullptr)
        ::MapWindowPoints(nullptr, hParent, reinterpret_cast<LPPOINT>(&rcWindow), 2);
    SetWindowPos(nullptr, rcWindow.left, rcWindow.top, size.cx + dx, size.cy + dy, SWP_NOZORDER | SWP_NOACTIVATE);
    Invalidate();
}

BOOL CHyperLink::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip sees the mouse only through messages relayed to it, so this runs before they are
    // dispatched.
    if (m_tooltip.m_hWnd != nullptr)
        m_tooltip.RelayEvent(pMsg);
    return CStatic::PreTranslateMessage(pMsg);
}

CString CHyperLink::ErrorText(INT_PTR nCode)
{
    switch (nCode) {
    case 0:
        return L"The operating system is out\nof memory or resources.";
    case SE_ERR_FNF:
        return L"The specified file was not found.";
    case SE_ERR_PNF:
        return L"The specified path was not found.";
    case SE_ERR_ACCESSDENIED:
        return L"The operating system denied\naccess to the specified file.";
    case SE_ERR_OOM:
        return L"There was not enough memory to complete the operation.";
    case ERROR_BAD_FORMAT:
        return L"The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).";
    case SE_ERR_SHARE:
        return L"A sharing violation occurred. ";
    case SE_ERR_ASSOCINCOMPLETE:
        return L"The filename association is\nincomplete or invalid.";
    case SE_ERR_DDETIMEOUT:
        return L"The DDE transaction could not\nbe completed because the request timed out.";
    case SE_ERR_DDEFAIL:
        return L"The DDE transaction failed.";
    case SE_ERR_DDEBUSY:
        return L"The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.";
    case SE_ERR_NOASSOC:
        return L"There is no application associated\nwith the given filename extension.";
    case SE_ERR_DLLNOTFOUND:
        return L"The specified dynamic-link library was not found.";
    // Codes without a text of their own are shown by number.
    default: {
        CString text;
        text.Format(L"Unknown Error (%d) occurred.", static_cast<int>(nCode));
        return text;
    }
    }
}

void CHyperLink::OpenLink()
{
    const Opener& opener = CurrentOpener();
    const INT_PTR nResult = opener ? opener(m_strTarget) : ShellOpen(m_strTarget);
    if (nResult > 32) {
        m_bVisited = 1;
        Invalidate();
        return;
    }
    ::MessageBeep(MB_ICONEXCLAMATION);
    CUserPrompt::Ask(L"Can't open link:\n\n" + ErrorText(nResult), MB_ICONEXCLAMATION | MB_OK);
}

HBRUSH CHyperLink::CtlColor(CDC* pDC, UINT)
{
    // Focus outranks visited: a link just opened by a click stays teal until the focus leaves,
    // then turns purple.
    COLORREF clr = RGB(0, 0, 255);
    if (m_bHasFocus)
        clr = RGB(0, 128, 128);
    else if (m_bVisited)
        clr = RGB(128, 0, 128);
    pDC->SetTextColor(clr);
    pDC->SetBkMode(TRANSPARENT);
    // The hollow brush leaves the parent's background in view; as a stock object it needs no
    // deletion.
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

LRESULT CHyperLink::OnNcHitTest(CPoint)
{
    // A plain static reports itself transparent to the mouse, and clicks would go to the window
    // below.
    return HTCLIENT;
}

void CHyperLink::OnMouseMove(UINT, CPoint point)
{
    // The first move takes the capture, so that a move outside the label still arrives here and
    // can end the hover.
    if (!m_bHovering) {
        m_bHovering = 1;
        Invalidate();
        SetCapture();
        return;
    }
    CRect rc;
    GetClientRect(&rc);
    if (!rc.PtInRect(point)) {
        m_bHovering = 0;
        // Released only if this window still holds it, since another window may have taken the
        // capture since.
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        Invalidate();
    }
}

void CHyperLink::OnLButtonDown(UINT, CPoint)
{
    SetFocus();
    m_bHasFocus = 1;
}

void CHyperLink::OnLButtonUp(UINT, CPoint)
{
    // A release on a link without the focus, as after a press on another control, opens nothing.
    if (m_bHasFocus)
        OpenLink();
}

void CHyperLink::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_SPACE)
        OpenLink();
    else
        CStatic::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CHyperLink::OnSetFocus(CWnd*)
{
    m_bHasFocus = 1;
    Invalidate();
}

void CHyperLink::OnKillFocus(CWnd*)
{
    m_bHasFocus = 0;
    Invalidate();
}

BOOL CHyperLink::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (s_hHandCursor != nullptr) {
        ::SetCursor(s_hHandCursor);
        // TRUE ends the cursor handling here, so the hand is not replaced by a default cursor.
        return TRUE;
    }
    return CStatic::OnSetCursor(pWnd, nHitTest, message);
}
