/*
 * Makes a static control behave as a link. Initialize, reached from OnCreate or PreSubclassWindow,
 * settles the target, tooltip, notify style and font. Clicks and keys meet in FollowLink, which
 * opens the target through a replaceable shell call and records the outcome as the visited state.
 * Hover is followed by a short timer that the mouse starts and that stops itself, while CtlColor
 * turns the hover, focus and visited states into the text colour. For text controls the hit area
 * is the measured text, not the whole window.
 */
#include "toolkit/propertygrid/CXTPHyperLink.h"

#include <shellapi.h>

#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CFont.h"
#include "platform/classlib/CPaintDC.h"
#include "resources/Resource.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPResourceManager.h"

namespace {

// One hook shared by all links in the process; null means the real ShellExecuteW.
CXTPHyperLink::PFNSHELLEXECUTE& ShellExecuteHook()
{
    static CXTPHyperLink::PFNSHELLEXECUTE pfnHook = nullptr;
    return pfnHook;
}

// The text of each shell result code; any other code has XTP_IDS_SE_ERR_UNKNOWN.
struct ShellErrorText
{
    int nCode;
    UINT nID;
};

const ShellErrorText kShellErrorTexts[] = {
    {0, XTP_IDS_SE_0},
    {SE_ERR_FNF, XTP_IDS_SE_ERR_FNF},
    {SE_ERR_PNF, XTP_IDS_SE_ERR_PNF},
    {SE_ERR_ACCESSDENIED, XTP_IDS_SE_ERR_ACCESSDENIED},
    {SE_ERR_OOM, XTP_IDS_SE_ERR_OOM},
    {ERROR_BAD_FORMAT, XTP_IDS_SE_ERR_BAD_FORMAT},
    {SE_ERR_SHARE, XTP_IDS_SE_ERR_SHARE},
    {SE_ERR_ASSOCINCOMPLETE, XTP_IDS_SE_ERR_ASSOCINCOMPLETE},
    {SE_ERR_DDETIMEOUT, XTP_IDS_SE_ERR_DDETIMEOUT},
    {SE_ERR_DDEFAIL, XTP_IDS_SE_ERR_DDEFAIL},
    {SE_ERR_DDEBUSY, XTP_IDS_SE_ERR_DDEBUSY},
    {SE_ERR_NOASSOC, XTP_IDS_SE_ERR_NOASSOC},
    {SE_ERR_DLLNOTFOUND, XTP_IDS_SE_ERR_DLLNOTFOUND},
};

} // namespace

IMPLEMENT_DYNAMIC(CXTPHyperLink, CStatic)

BEGIN_MESSAGE_MAP(CXTPHyperLink, CStatic)
    ON_WM_SETCURSOR()
    ON_WM_CREATE()
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_CONTROL_REFLECT_EX(STN_CLICKED, OnClicked)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCodeMessage)
END_MESSAGE_MAP()

CXTPHyperLink::PFNSHELLEXECUTE CXTPHyperLink::SetShellExecute(PFNSHELLEXECUTE pfnShellExecute)
{
    const PFNSHELLEXECUTE pfnPrevious = ShellExecuteHook();
    ShellExecuteHook() = pfnShellExecute;
    return pfnPrevious;
}

CXTPHyperLink::CXTPHyperLink()
{
    // Prefers the system's hand cursor and falls back to the one in the resources.
    m_hcurHand = ::LoadCursorW(nullptr, IDC_HAND);
    if (m_hcurHand == nullptr)
        m_hcurHand = DAVGetResourceManager()->LoadCursor(XTP_IDC_HAND);
}

CXTPHyperLink::~CXTPHyperLink()
{
    // The tooltip window goes first, while the link window it serves still exists.
    if (m_wndToolTip.m_hWnd != nullptr)
        m_wndToolTip.DestroyWindow();
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
}

// Settings.

void CXTPHyperLink::SetTarget(LPCTSTR lpszTarget)
{
    // A null target is stored as an empty string.
    m_strTarget = lpszTarget != nullptr ? CString(lpszTarget) : CString();
    if (m_strTooltip.IsEmpty())
        m_strTooltip = m_strTarget;
    if (m_strTooltip.IsEmpty())
        return;
    if (m_wndToolTip.m_hWnd != nullptr) {
        m_wndToolTip.UpdateTipText(m_strTarget, this, 0);
        return;
    }
    // Without a window only the strings are kept. Initialize calls SetTarget again for a text
    // control once the window exists, and the tooltip is created then.
    if (m_hWnd == nullptr || !m_wndToolTip.Create(this))
        return;
    m_wndToolTip.AddTool(this, m_strTooltip, nullptr, 0);
    m_wndToolTip.Activate(m_bShowTooltip);
}

CString CXTPHyperLink::GetTarget() const
{
    return m_strTarget;
}

void CXTPHyperLink::Redraw()
{
    // Setters may run before the window exists; the new value then simply shows at the first
    // paint.
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

void CXTPHyperLink::SetLinkColors(COLORREF clrLink, COLORREF clrVisited, COLORREF clrHover)
{
    m_clrLink = clrLink;
    m_clrVisited = clrVisited;
    m_clrHover = clrHover;
    Redraw();
}

COLORREF CXTPHyperLink::GetNormalColor() const
{
    return m_clrLink;
}

COLORREF CXTPHyperLink::GetVisitedLinkColor() const
{
    return m_clrVisited;
}

COLORREF CXTPHyperLink::GetHotColor() const
{
    return m_clrHover;
}

void CXTPHyperLink::MarkVisited(BOOL bVisited)
{
    m_bVisited = bVisited != FALSE;
    Redraw();
}

BOOL CXTPHyperLink::WasVisited() const
{
    return m_bVisited;
}

void CXTPHyperLink::SetHandCursor(HCURSOR hCursor)
{
    m_hcurHand = hCursor;
}

HCURSOR CXTPHyperLink::GetHandCursor() const
{
    return m_hcurHand;
}

void CXTPHyperLink::EnableUnderline(BOOL bUnderline)
{
    m_bUnderline = bUnderline != FALSE;
    ApplyFont();
}

BOOL CXTPHyperLink::IsUnderlined() const
{
    return m_bUnderline;
}

void CXTPHyperLink::SetBackgroundColor(COLORREF clr)
{
    m_clrBack = clr;
    Redraw();
}

COLORREF CXTPHyperLink::GetBackgroundColor() const
{
    // COLORREF(-1) marks that no colour was set. RGB leaves the high byte zero, so no colour built
    // with it can clash with the mark.
    return m_clrBack == COLORREF(-1) ? DAVGetColorManager()->GetColor(COLOR_BTNFACE) : m_clrBack;
}

// Opening the target.

BOOL CXTPHyperLink::OpenTarget(LPCTSTR lpszTarget, int nShowCmd, LPCTSTR lpszParameters, LPCTSTR lpszDirectory)
{
    const PFNSHELLEXECUTE pfnShellExecute = ShellExecuteHook() != nullptr ? ShellExecuteHook() : &::ShellExecuteW;
    // Only null selects the stored target; an empty string is passed on as it is.
    const CString strTarget = lpszTarget != nullptr ? CString(lpszTarget) : m_strTarget;
    const INT_PTR nResult = reinterpret_cast<INT_PTR>(
        pfnShellExecute(nullptr, L"open", strTarget, lpszParameters, lpszDirectory, nShowCmd));
    // ShellExecute reports success as a value above 32 dressed up as an HINSTANCE; lower values
    // are error codes. A missing file gives SE_ERR_FNF, which is 2, so the user sees its message
    // and the caller gets FALSE.
    if (nResult > 32)
        return TRUE;
    ShowShellError(static_cast<int>(nResult));
    return FALSE;
}

CString CXTPHyperLink::GetShellErrorText(int nError)
{
    // Looks for an exact code first. A code without an entry, such as 9, is formatted into the
    // general text, so that resource string must take one integer.
    for (const ShellErrorText& text : kShellErrorTexts) {
        if (text.nCode == nError)
            return DAVGetResourceManager()->LoadString(text.nID);
    }
    CString strText;
    strText.Format(DAVGetResourceManager()->LoadString(XTP_IDS_SE_ERR_UNKNOWN), nError);
    return strText;
}

void CXTPHyperLink::ShowShellError(int nError)
{
    const CString strText = GetShellErrorText(nError);
    ::MessageBeep(MB_ICONEXCLAMATION);
    AfxMessageBox(strText, MB_ICONEXCLAMATION);
}

void CXTPHyperLink::FollowLink()
{
    // The visited state follows the result, so a failed open also clears an earlier visited mark.
    // With following switched off, the link is marked and nothing is opened.
    if (m_bFollowLink)
        MarkVisited(OpenTarget(nullptr, SW_SHOW, nullptr, nullptr));
    else
        MarkVisited(TRUE);
}

// Text and font.

BOOL CXTPHyperLink::IsTextStatic() const
{
    // The type bits only: SS_NOPREFIX shares the low byte with them.
    return (GetStyle() & SS_TYPEMASK) < SS_ICON;
}

BOOL CXTPHyperLink::IsCursorOnText() const
{
    // An icon or other non-text control counts as hit everywhere, since it has no text to measure.
    if (!IsTextStatic())
        return TRUE;
    CString strText;
    GetWindowText(strText);
    SIZE szText = {};
    HDC hDC = ::GetDC(m_hWnd);
    // Measures with the control's own font; a fresh DC holds the system font and would give
    // another width.
    HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    HGDIOBJ hOldFont = hFont != nullptr ? ::SelectObject(hDC, hFont) : nullptr;
    ::GetTextExtentPoint32W(hDC, strText, strText.GetLength(), &szText);
    if (hOldFont != nullptr)
        ::SelectObject(hDC, hOldFont);
    ::ReleaseDC(m_hWnd, hDC);

    CRect rcText;
    GetWindowRect(&rcText);
    // Narrows the window rectangle to the text horizontally and leaves its full height. In a 200
    // pixel control with 80 pixels of text the spare is 120: centred text loses 60 on each side,
    // right aligned text 120 on the left, and left aligned text 120 on the right.
    const int nSpare = rcText.Width() - szText.cx;
    // Two bits are enough, because IsTextStatic has already limited the type to SS_LEFT, SS_CENTER
    // or SS_RIGHT, 0 to 2.
    switch (GetStyle() & 3) {
    case SS_CENTER:
        rcText.left += nSpare / 2;
        rcText.right -= nSpare / 2;
        break;
    case SS_RIGHT:
        rcText.left = rcText.right - szText.cx;
        break;
    default:
        rcText.right = rcText.left + szText.cx;
        break;
    }
    POINT pt = {};
    ::GetCursorPos(&pt);
    return rcText.PtInRect(pt);
}

BOOL CXTPHyperLink::CreateLinkFont(CFont* pFont, BOOL bUnderline)
{
    LOGFONT lf = {};
    HFONT hFont = m_hWnd != nullptr ? reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)) : nullptr;
    // Starts from the font the control uses now, so face and size are kept and only the underline
    // changes. With no window or no font set, the icon font stands in.
    if (hFont == nullptr || ::GetObjectW(hFont, sizeof(lf), &lf) == 0)
        CXTPDrawHelpers::GetIconLogFont(&lf);
    lf.lfUnderline = static_cast<BYTE>(bUnderline != FALSE);
    pFont->DeleteObject();
    return pFont->CreateFontIndirect(&lf);
}

BOOL CXTPHyperLink::ApplyFont()
{
    // Built in a temporary first: after an earlier call WM_GETFONT returns m_font's own handle,
    // which must be read before m_font is made anew.
    CFont fontLink;
    CreateLinkFont(&fontLink, m_bUnderline);
    LOGFONT lf = {};
    fontLink.GetLogFont(&lf);
    m_font.CreateFontIndirect(&lf);
    fontLink.DeleteObject();
    if (m_hWnd == nullptr)
        return FALSE;
    // The control uses this handle without taking ownership, so the font has to live in a member
    // as long as the window needs it.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), TRUE);
    Redraw();
    return TRUE;
}

BOOL CXTPHyperLink::Initialize()
{
    if (m_hWnd == nullptr)
        return FALSE;
    if (IsTextStatic()) {
        CString strTarget = m_strTarget;
        // A target set before the window was made wins; otherwise the caption doubles as the
        // target.
        if (strTarget.IsEmpty())
            GetWindowText(strTarget);
        SetTarget(strTarget);
    }
    // Without SS_NOTIFY a static control is transparent to the mouse and sends no STN_CLICKED, so
    // neither hover nor clicks would work.
    ModifyStyle(0, SS_NOTIFY);
    return ApplyFont();
}

BOOL CXTPHyperLink::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CStatic::PreCreateWindow(cs))
        return FALSE;
    // This runs only when the window is being created, where OnCreate initializes; clearing the
    // flag keeps PreSubclassWindow from doing so as well.
    m_bInitOnSubclass = false;
    return TRUE;
}

void CXTPHyperLink::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    if (m_bInitOnSubclass)
        Initialize();
}

BOOL CXTPHyperLink::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip sees mouse messages only through this relay.
    if (m_wndToolTip.m_hWnd != nullptr && m_bShowTooltip)
        m_wndToolTip.RelayEvent(pMsg);
    return CStatic::PreTranslateMessage(pMsg);
}

// Messages.

int CXTPHyperLink::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CStatic::OnCreate(lpCreateStruct) == -1)
        return -1;
    Initialize();
    return 0;
}

BOOL CXTPHyperLink::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_hcurHand != nullptr && IsCursorOnText()) {
        ::SetCursor(m_hcurHand);
        return TRUE;
    }
    return CStatic::OnSetCursor(pWnd, nHitTest, message);
}

HBRUSH CXTPHyperLink::CtlColor(CDC* pDC, UINT /*nCtlColor*/)
{
    // No brush means the reflected message is left to the parent's own handling.
    if (!IsTextStatic())
        return nullptr;
    // A hollow brush keeps the static's text drawing from painting over the background that
    // OnPaint has filled.
    HBRUSH hBrush = static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    if (m_clrBack == COLORREF(-1)) {
        // The parent's usual static background; asked first, as it also sets the DC's colours.
        hBrush = reinterpret_cast<HBRUSH>(::DefWindowProcW(::GetParent(m_hWnd), WM_CTLCOLORSTATIC,
                                                           reinterpret_cast<WPARAM>(pDC->m_hDC),
                                                           reinterpret_cast<LPARAM>(m_hWnd)));
    }
    COLORREF clrText = m_clrLink;
    // Hover and focus outrank visited: with the default colours a visited link that has the focus
    // is red, and purple again once it loses it.
    if (m_bHover || ::GetFocus() == m_hWnd)
        clrText = m_clrHover;
    else if (m_bVisited)
        clrText = m_clrVisited;
    pDC->SetTextColor(clrText);
    pDC->SetBkMode(TRANSPARENT);
    return hBrush;
}

void CXTPHyperLink::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/)
{
    // No mouse move arrives after the cursor leaves the window, so a timer checks the position
    // instead. Setting it again under the same id only restarts it.
    if (IsTextStatic() && IsCursorOnText())
        SetTimer(kHoverTimer, kHoverInterval);
    Default();
}

void CXTPHyperLink::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kHoverTimer || !IsTextStatic()) {
        Default();
        return;
    }
    const BOOL bOnText = IsCursorOnText();
    // Redraws only when the state changes; otherwise the control would repaint at each tick, every
    // 10 milliseconds or so.
    if ((bOnText != FALSE) != m_bHover) {
        m_bHover = bOnText != FALSE;
        Redraw();
    }
    // Stops polling once the cursor is off the text; the next move over the text starts it again.
    if (!bOnText)
        KillTimer(kHoverTimer);
}

BOOL CXTPHyperLink::IsOwnPainted() const
{
    return (GetExStyle() & WS_EX_TRANSPARENT) == 0 && m_clrBack != COLORREF(-1);
}

BOOL CXTPHyperLink::OnEraseBkgnd(CDC* pDC)
{
    // OnPaint fills the background itself in this case, so erasing is skipped to avoid flicker.
    if (IsOwnPainted())
        return TRUE;
    return CStatic::OnEraseBkgnd(pDC);
}

void CXTPHyperLink::OnPaint()
{
    // Must come before the CPaintDC, which validates the update region that the default painting
    // still needs.
    if (!IsOwnPainted()) {
        Default();
        return;
    }
    CPaintDC dc(this);
    CXTPBufferDC dcBuffer(dc);
    dcBuffer.FillSolidRect(CXTPClientRect(this), GetBackgroundColor());
    // The static control accepts a DC in wParam and draws its text there, asking CtlColor for the
    // colours on the way, so the text lands on the filled buffer.
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dcBuffer.m_hDC), 0);
}

BOOL CXTPHyperLink::OnClicked()
{
    // A click beside the text opens nothing, yet a text link's parent is still told of it.
    if (IsCursorOnText()) {
        FollowLink();
        if (m_wndToolTip.m_hWnd != nullptr && m_bShowTooltip)
            m_wndToolTip.Pop();
    }
    // Text links let the parent hear the click too.
    return !IsTextStatic();
}

void CXTPHyperLink::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    // The keyboard needs no hit test: Space or Enter follows the link wherever the cursor is.
    Default();
    if (nChar == VK_SPACE || nChar == VK_RETURN)
        FollowLink();
}

LRESULT CXTPHyperLink::OnGetDlgCodeMessage(WPARAM /*wParam*/, LPARAM lParam)
{
    const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
    // Claims Enter, and Space on key down, from the dialog manager, which would otherwise use
    // Enter to press the default button. A general query with a null lParam gets the push button
    // code below.
    if (pMsg != nullptr && pMsg->message == WM_CHAR && pMsg->wParam == VK_RETURN)
        return DLGC_WANTCHARS;
    if (pMsg != nullptr && pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_SPACE))
        return DLGC_WANTALLKEYS;
    return DLGC_UNDEFPUSHBUTTON;
}

void CXTPHyperLink::OnSetFocus(CWnd* /*pOldWnd*/)
{
    Default();
    // CtlColor uses the hover colour for a focused link, so a focus change needs a repaint.
    Invalidate();
}

void CXTPHyperLink::OnKillFocus(CWnd* /*pNewWnd*/)
{
    Default();
    Invalidate();
}
