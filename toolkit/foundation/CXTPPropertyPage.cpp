/*
 * Turns a dialog template into a child window that scrolls over its designed size.
 * LoadPageTemplate makes a private copy of the template and MakeChildStyle rewrites its style; the
 * result serves both to measure the page before it exists and to create it. The measured size,
 * m_szTotal, then drives the layout minimum and the scroll ranges. On a size change UpdateBars
 * settles the bars and the scroll position before the controls are laid out, while bar messages,
 * the wheel and ScrollToChild all move the content through ScrollBy. Painting asks the sheet's
 * navigator for a brush and falls back to the ordinary background.
 */
#include "toolkit/foundation/CXTPPropertyPage.h"

#include <algorithm>

#include <vssym32.h>

#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CWindowDC.h"
#include "platform/classlib/MessageMap.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPPropertyPageNavigator.h"
#include "toolkit/foundation/CXTPPropertySheet.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"
#include "toolkit/foundation/DAVDialogTemplate.h"

IMPLEMENT_DYNAMIC(CXTPPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CXTPPropertyPage, CPropertyPage)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

namespace {

// Falls back to the module of the executable when the class library has no instance handle set.
HINSTANCE TemplateModule()
{
    HINSTANCE hInst = AfxGetInstanceHandle();
    return hInst != nullptr ? hInst : ::GetModuleHandleW(nullptr);
}

// Handles no message, so a dialog created only for measuring runs none of the page's own
// initialisation.
INT_PTR CALLBACK MeasureDlgProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

} // namespace

CXTPPropertyPage::CXTPPropertyPage() : CXTPResize(this, xtpResizeNoSizeIcon | xtpResizeNoClipChildren)
{
    CommonInit();
}

CXTPPropertyPage::CXTPPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CPropertyPage(nIDTemplate, nIDCaption), CXTPResize(this, xtpResizeNoSizeIcon | xtpResizeNoClipChildren)
{
    CommonInit();
}

// The size of one scroll step is five dialog units each way, turned into pixels.
void CXTPPropertyPage::CommonInit()
{
    m_szLine = CXTPDrawHelpers::DlgUnitsToPixels(5, 5);
}

BOOL CXTPPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    InitResize();
    return TRUE;
}

// Each axis is raised on its own. With a design of 300 x 200 and an area of 250 x 260 the layout
// size is 300 x 260: the width scrolls while the height stretches.
void CXTPPropertyPage::AdjustLayoutSize(CSize& size)
{
    size.cx = std::max(size.cx, m_szTotal.cx);
    size.cy = std::max(size.cy, m_szTotal.cy);
}

void CXTPPropertyPage::OnChildSetFocus(CWnd*) {}

CString CXTPPropertyPage::GetCaption() const
{
    // A title may also be a resource identifier stored in the pointer. That must not be read as
    // text, so m_strCaption is used then.
    if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle != nullptr && !IS_INTRESOURCE(m_psp.pszTitle))
        return CString(m_psp.pszTitle);
    return m_strCaption;
}

// The copy is needed because MakeChildStyle writes into it, and neither the resource nor the
// creator's in-memory template may be changed. A template in memory takes precedence over a
// resource. Returns null when there is no usable template or no memory for the copy.
HGLOBAL CXTPPropertyPage::LoadPageTemplate(SIZE_T* pcbSize)
{
    LPCDLGTEMPLATE lpSource = nullptr;
    SIZE_T cbSize = 0;
    if ((m_psp.dwFlags & PSP_DLGINDIRECT) && m_psp.pResource != nullptr) {
        lpSource = m_psp.pResource;
        // A template in memory comes without a block size, so its length is found by parsing it.
        cbSize = DAVGetDialogTemplateSize(lpSource);
    } else if (m_psp.pszTemplate != nullptr) {
        DWORD cbResource = 0;
        HGLOBAL hResource = DAVGetResourceManager()->FindDialogTemplate(m_psp.pszTemplate, &cbResource);
        lpSource = hResource != nullptr ? static_cast<LPCDLGTEMPLATE>(::LockResource(hResource)) : nullptr;
        // A template that does not parse within its resource is refused.
        if (lpSource != nullptr && DAVGetDialogTemplateSize(lpSource, cbResource) != 0)
            cbSize = cbResource;
    }
    if (lpSource == nullptr || cbSize == 0)
        return nullptr;

    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE, cbSize);
    void* pCopy = hCopy != nullptr ? ::GlobalLock(hCopy) : nullptr;
    // The lock can fail after the allocation has succeeded; the block is then freed here, since
    // the caller gets only null.
    if (pCopy == nullptr) {
        if (hCopy != nullptr)
            ::GlobalFree(hCopy);
        return nullptr;
    }
    memcpy(pCopy, lpSource, cbSize);
    ::GlobalUnlock(hCopy);
    if (pcbSize != nullptr)
        *pcbSize = cbSize;
    return hCopy;
}

// Four style bits of the template survive. DS_SETFONT has to, because it tells the dialog manager
// that font data follows the header. Popup, caption, border, scroll bar and visible bits all go,
// so the window starts as a bare, hidden child.
void CXTPPropertyPage::MakeChildStyle(HGLOBAL hTemplate)
{
    LPDLGTEMPLATE lpTemplate = static_cast<LPDLGTEMPLATE>(::GlobalLock(hTemplate));
    DWORD* pStyle = DAVGetDialogTemplateStyle(lpTemplate);
    *pStyle = (*pStyle & (WS_CLIPCHILDREN | DS_SETFONT | DS_FIXEDSYS | DS_LOCALEDIT)) |
              (WS_CHILD | WS_TABSTOP | DS_CONTROL | DS_3DLOOK);
    ::GlobalUnlock(hTemplate);
}

// Works before the page has a window. The first copy serves only to read the caption;
// CalcTemplateSize loads another for itself.
BOOL CXTPPropertyPage::LoadTemplateInfo()
{
    SIZE_T cbSize = 0;
    HGLOBAL hTemplate = LoadPageTemplate(&cbSize);
    if (hTemplate == nullptr)
        return FALSE;
    m_szLine = CXTPDrawHelpers::DlgUnitsToPixels(5, 5);
    if (!(m_psp.dwFlags & PSP_USETITLE)) {
        m_strCaption = DAVGetDialogTemplateCaption(static_cast<LPCDLGTEMPLATE>(::GlobalLock(hTemplate)), cbSize);
        ::GlobalUnlock(hTemplate);
    }
    ::GlobalFree(hTemplate);
    return CalcTemplateSize();
}

// Dialog units depend on the template's font, so the size in pixels is taken from a real dialog,
// created, measured and destroyed at once. It gets the same child style as the final page, so that
// no caption or frame is counted.
BOOL CXTPPropertyPage::CalcTemplateSize()
{
    HGLOBAL hTemplate = LoadPageTemplate();
    if (hTemplate == nullptr)
        return FALSE;
    MakeChildStyle(hTemplate);

    LPCTSTR lpszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW),
                                            static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    // The measured dialog is a child window and needs a parent; this zero-sized popup is never
    // shown.
    HWND hWndHost = ::CreateWindowExW(0, lpszClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                      ::GetModuleHandleW(nullptr), nullptr);
    HWND hWndDlg = nullptr;
    if (hWndHost != nullptr) {
        hWndDlg = ::CreateDialogIndirectParamW(TemplateModule(), static_cast<LPCDLGTEMPLATE>(::GlobalLock(hTemplate)),
                                               hWndHost, &MeasureDlgProc, 0);
        ::GlobalUnlock(hTemplate);
    }
    // When the dialog cannot be created, m_szTotal keeps its former value and the method returns
    // FALSE.
    if (hWndDlg != nullptr) {
        CRect rc;
        ::GetWindowRect(hWndDlg, &rc);
        m_szTotal = rc.Size();
        ::DestroyWindow(hWndDlg);
    }
    if (hWndHost != nullptr)
        ::DestroyWindow(hWndHost);
    ::GlobalFree(hTemplate);
    return hWndDlg != nullptr;
}

BOOL CXTPPropertyPage::CreatePageWindow(CWnd* pParentWnd)
{
    if (m_hWnd != nullptr)
        return TRUE;
    HGLOBAL hTemplate = LoadPageTemplate();
    if (hTemplate == nullptr)
        return FALSE;
    // The template is only needed during the creation call, so the copy is freed whether or not
    // that succeeds.
    MakeChildStyle(hTemplate);
    const BOOL bCreated =
        CreateDlgIndirect(static_cast<LPCDLGTEMPLATE>(::GlobalLock(hTemplate)), pParentWnd, TemplateModule());
    ::GlobalUnlock(hTemplate);
    ::GlobalFree(hTemplate);
    // The size is read before the sheet can resize the page. The flag is set last: size messages
    // sent during creation reach UpdateBars while it is still FALSE and change nothing.
    if (bCreated) {
        CRect rc;
        GetWindowRect(&rc);
        m_szTotal = rc.Size();
        m_bCreatedFromTemplate = TRUE;
    }
    return bCreated;
}

// Scrolling.

BOOL CXTPPropertyPage::IsBarShown(int nBar) const
{
    // A bar that belongs to the window shows in its style bits. A separate scroll bar control
    // counts as shown while it is enabled.
    const DWORD dwStyle = GetStyle();
    if (dwStyle & (nBar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL))
        return TRUE;
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    return pBar != nullptr && pBar->IsWindowEnabled();
}

BOOL CXTPPropertyPage::HasScrollBar() const
{
    return IsBarShown(SB_HORZ) || IsBarShown(SB_VERT);
}

// Decides which bars are needed, brings the scroll position into the new range, moves the content
// to match and then sets the bars. Does nothing until the page has been created from its template.
void CXTPPropertyPage::UpdateBars()
{
    if ((m_szTotal.cx == 0 && m_szTotal.cy == 0) || !m_bCreatedFromTemplate || m_bInUpdate)
        return;
    // Showing or hiding a bar changes the client area and sends another size message; the flag
    // stops that nested call from starting over. Every exit below has to clear it.
    m_bInUpdate = TRUE;

    CRect rcClient;
    GetClientRect(&rcClient);
    const DWORD dwStyle = GetStyle();
    // The room a bar would take from the client area. It stays zero for a direction served by a
    // scroll bar control, which takes none.
    CSize szBar(0, 0);
    if (GetScrollBarCtrl(SB_VERT) == nullptr)
        szBar.cx = ::GetSystemMetrics(SM_CXVSCROLL) - ((dwStyle & WS_BORDER) ? 1 : 0);
    if (GetScrollBarCtrl(SB_HORZ) == nullptr)
        szBar.cy = ::GetSystemMetrics(SM_CYHSCROLL) - ((dwStyle & WS_BORDER) ? 1 : 0);
    CSize szClient = rcClient.Size();
    // The client rectangle leaves out bars already shown. Adding them back makes the decision
    // start from the same area whatever is visible now.
    if (dwStyle & WS_VSCROLL)
        szClient.cx += szBar.cx;
    if (dwStyle & WS_HSCROLL)
        szClient.cy += szBar.cy;

    if (szClient.cx <= szBar.cx || szClient.cy <= szBar.cy) {
        // No room for the bars.
        if (!rcClient.IsRectEmpty())
            EnableScrollBarCtrl(SB_BOTH, FALSE);
        m_bInUpdate = FALSE;
        return;
    }

    // How far the content exceeds the area, per axis; zero or less means that it fits.
    CSize szRange = m_szTotal - szClient;
    CPoint ptMove(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
    BOOL bNeedH = szRange.cx > 0;
    if (bNeedH)
        szRange.cy += szBar.cy;
    BOOL bNeedV = szRange.cy > 0;
    if (bNeedV)
        szRange.cx += szBar.cx;
    // The vertical bar can itself make the horizontal one necessary. With 17-pixel bars, a 300 x
    // 200 design in 310 x 190 starts at a range of (-10, 10). The vertical bar makes that (7, 10),
    // so a horizontal bar is added and the range ends at (7, 27).
    if (bNeedV && !bNeedH && szRange.cx > 0) {
        bNeedH = TRUE;
        szRange.cy += szBar.cy;
    }
    // A larger page has a shorter range, so the old position may lie past its end. A position of
    // 27 in a range that is now 10 becomes 10, and the content moves down by 17.
    ptMove.x = bNeedH ? std::max(0, std::min(static_cast<int>(ptMove.x), static_cast<int>(szRange.cx))) : 0;
    ptMove.y = bNeedV ? std::max(0, std::min(static_cast<int>(ptMove.y), static_cast<int>(szRange.cy))) : 0;

    // Scroll the content to the position kept.
    const int dx = ptMove.x - GetScrollPos(SB_HORZ);
    const int dy = ptMove.y - GetScrollPos(SB_VERT);
    if (dx != 0 || dy != 0) {
        ScrollWindow(-dx, -dy);
        // ScrollWindow has moved the child windows. The rectangles kept for the layout must move
        // as far, or the next LayoutItems would put the controls back at their old places.
        for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
            DAV_RESIZE_RECT& r = m_arrItems[i]->m_rect;
            r.left -= static_cast<float>(dx), r.right -= static_cast<float>(dx);
            r.top -= static_cast<float>(dy), r.bottom -= static_cast<float>(dy);
        }
    }

    UpdateBar(SB_HORZ, bNeedH, m_szTotal.cx, szClient.cx - (bNeedV ? szBar.cx : 0), ptMove.x, szRange.cx);
    UpdateBar(SB_VERT, bNeedV, m_szTotal.cy, szClient.cy - (bNeedH ? szBar.cy : 0), ptMove.y, szRange.cy);
    m_bInUpdate = FALSE;
}

void CXTPPropertyPage::UpdateBar(int nBar, BOOL bNeeded, int nTotal, int nPage, int nPos, int nRange)
{
    if (!bNeeded) {
        EnableScrollBarCtrl(nBar, FALSE);
        return;
    }
    SCROLLINFO info = {};
    info.fMask = SIF_PAGE | SIF_RANGE | SIF_POS;
    // The maximum is inclusive and the page counts towards it: a total of 300 with a page of 293
    // gives 0 to 299 and a last position of 299 - 293 + 1 = 7, the range worked out in UpdateBars.
    info.nMax = nTotal - 1;
    info.nPage = static_cast<UINT>(nPage);
    info.nPos = nPos;
    EnableScrollBarCtrl(nBar, TRUE);
    if (!SetScrollInfo(nBar, &info, TRUE))
        SetScrollRange(nBar, 0, nRange, TRUE);
}

// Positive distances move the view right and down. The target is held between 0 and the limit, so
// callers may overshoot: from 5 with a limit of 7, a request for 15 moves by 2. An axis without a
// bar stays where it is.
BOOL CXTPPropertyPage::ScrollBy(int dx, int dy)
{
    const int xOrig = GetScrollPos(SB_HORZ);
    const int yOrig = GetScrollPos(SB_VERT);
    int x = xOrig;
    int y = yOrig;
    if (IsBarShown(SB_HORZ))
        x = std::max(0, std::min(x + dx, GetScrollLimit(SB_HORZ)));
    if (IsBarShown(SB_VERT))
        y = std::max(0, std::min(y + dy, GetScrollLimit(SB_VERT)));
    if (x == xOrig && y == yOrig)
        return FALSE;

    // The content moves against the scroll position, hence old minus new.
    ScrollWindow(xOrig - x, yOrig - y);
    if (x != xOrig)
        SetScrollPos(SB_HORZ, x);
    if (y != yOrig)
        SetScrollPos(SB_VERT, y);
    // The anchored layout goes on from the scrolled positions.
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        DAV_RESIZE_RECT& r = m_arrItems[i]->m_rect;
        r.left += static_cast<float>(xOrig - x), r.right += static_cast<float>(xOrig - x);
        r.top += static_cast<float>(yOrig - y), r.bottom += static_cast<float>(yOrig - y);
    }
    return TRUE;
}

// Moves no further than needed, and not at all for a child already in view.
void CXTPPropertyPage::ScrollToChild(const CRect& rcChild)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    int dy = 0;
    // The smaller distance wins, so a child taller than the view shows its top. In a view 100
    // high, a child from 120 to 150 scrolls by 50 to its bottom edge, but one from 20 to 180
    // scrolls by 20 to its top.
    if (rcChild.bottom > rcClient.bottom)
        dy = std::min(rcChild.bottom - rcClient.bottom, rcChild.top - rcClient.top);
    else if (rcChild.top < rcClient.top)
        dy = rcChild.top - rcClient.top;
    int dx = 0;
    if (rcChild.right > rcClient.right)
        dx = std::min(rcChild.right - rcClient.right, rcChild.left - rcClient.left);
    else if (rcChild.left < rcClient.left)
        dx = rcChild.left - rcClient.left;
    if (dx != 0 || dy != 0)
        ScrollBy(dx, dy);
}

// Serves both directions, since the left and right codes have the same values as the up and down
// codes. It works out a target position and leaves the limits to ScrollBy.
void CXTPPropertyPage::OnScroll(int nBar, UINT nSBCode)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    const BOOL bHorz = nBar == SB_HORZ;
    const int nPos = GetScrollPos(nBar);
    const int nLine = bHorz ? m_szLine.cx : m_szLine.cy;
    const int nPage = bHorz ? rcClient.Width() : rcClient.Height();
    int nNew = nPos;
    switch (nSBCode) {
    case SB_LINEUP:
        nNew = nPos - nLine;
        break;
    case SB_LINEDOWN:
        nNew = nPos + nLine;
        break;
    case SB_PAGEUP:
        nNew = nPos - nPage;
        break;
    case SB_PAGEDOWN:
        nNew = nPos + nPage;
        break;
    // The position is asked of the bar because the message carries only 16 bits of it.
    case SB_THUMBTRACK: {
        SCROLLINFO info = {};
        GetScrollInfo(nBar, &info, SIF_TRACKPOS);
        nNew = info.nTrackPos;
        break;
    }
    case SB_TOP:
        nNew = 0;
        break;
    case SB_BOTTOM:
        nNew = GetScrollLimit(nBar);
        break;
    // The end of a thumb drag lands here as well; tracking has already moved the content.
    default:
        return;
    }
    if (bHorz ? ScrollBy(nNew - nPos, 0) : ScrollBy(0, nNew - nPos))
        UpdateWindow();
}

void CXTPPropertyPage::OnSize(UINT nType, int cx, int cy)
{
    CPropertyPage::OnSize(nType, cx, cy);
    // The bars come first: they change the client area and may shift the item rectangles, and
    // LayoutItems works from both.
    UpdateBars();
    LayoutItems();
}

void CXTPPropertyPage::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr) {
        // A scroll-bar control's own message.
        CPropertyPage::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    OnScroll(SB_HORZ, nSBCode);
}

void CXTPPropertyPage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr) {
        // A scroll-bar control's own message.
        CPropertyPage::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    OnScroll(SB_VERT, nSBCode);
}

BOOL CXTPPropertyPage::OnMouseWheel(UINT nFlags, short zDelta, CPoint)
{
    // Returns FALSE so that the wheel with Shift or Ctrl counts as not handled, as it does when
    // the page cannot move further.
    if (nFlags & (MK_SHIFT | MK_CONTROL))
        return FALSE;
    // Three lines per message, using only the sign of the delta. With a line of 8 pixels, a delta
    // of -120 gives +24, towards the end of the page.
    const int nStep = 3 * m_szLine.cy * (zDelta < 0 ? 1 : -1);
    BOOL bMoved = FALSE;
    if (IsBarShown(SB_VERT))
        bMoved = ScrollBy(0, nStep);
    else if (IsBarShown(SB_HORZ))
        bMoved = ScrollBy(nStep, 0);
    if (bMoved)
        UpdateWindow();
    return bMoved;
}

// Background and border.

int CXTPPropertyPage::GetPageBorder() const
{
    return m_pSheet != nullptr ? m_pSheet->GetPageBorderStyle() : 0;
}

BOOL CXTPPropertyPage::OnEraseBkgnd(CDC* pDC)
{
    // A null brush, or a page without a sheet, leaves the erasing to the base class.
    HBRUSH hBrush = m_pSheet != nullptr ? m_pSheet->GetNavigator()->GetPageBrush(pDC, this) : nullptr;
    if (hBrush == nullptr)
        return CPropertyPage::OnEraseBkgnd(pDC);
    CRect rc;
    GetClientRect(&rc);
    ::FillRect(pDC->m_hDC, &rc, hBrush);
    return TRUE;
}

HBRUSH CXTPPropertyPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Only buttons, static controls and the page itself blend into the background; edit and list
    // controls keep their usual colours.
    if (m_pSheet != nullptr &&
        (nCtlColor == CTLCOLOR_BTN || nCtlColor == CTLCOLOR_DLG || nCtlColor == CTLCOLOR_STATIC)) {
        HBRUSH hBrush = m_pSheet->GetNavigator()->GetPageBrush(pDC, this);
        if (hBrush != nullptr) {
            // The pattern continues across the controls.
            CPoint pt(0, 0);
            // The page's origin in the control's coordinates becomes the brush origin: for a
            // control at (30, 40) it is (-30, -40).
            if (pWnd != nullptr && pWnd->m_hWnd != m_hWnd)
                ::MapWindowPoints(m_hWnd, pWnd->m_hWnd, &pt, 1);
            ::SetBrushOrgEx(pDC->m_hDC, pt.x, pt.y, nullptr);
            pDC->SetBkMode(TRANSPARENT);
            pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
            return hBrush;
        }
    }
    return CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CXTPPropertyPage::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // The border is taken off before the base class handles the message, so that the scroll bars
    // are placed inside it. The two pixels must match what OnNcPaint draws.
    const int nBorder = GetPageBorder();
    if (nBorder == CXTPPropertySheet::xtpPageBorderFrame)
        ::InflateRect(&lpncsp->rgrc[0], -2, -2);
    else if (nBorder == CXTPPropertySheet::xtpPageBorderBottomLine)
        lpncsp->rgrc[0].bottom -= 2;
    CPropertyPage::OnNcCalcSize(bCalcValidRects, lpncsp);
}

void CXTPPropertyPage::OnNcPaint()
{
    // The base class draws the scroll bars first; the border and the corner go on top.
    CPropertyPage::OnNcPaint();
    const int nBorder = GetPageBorder();
    const BOOL bBothBars = IsBarShown(SB_HORZ) && IsBarShown(SB_VERT);
    if (nBorder == 0 && !bBothBars)
        return;

    CWindowDC dc(this);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // A window DC has its origin at the window's top left corner, so the screen rectangle is moved
    // there.
    rcWindow.OffsetRect(-rcWindow.left, -rcWindow.top);
    CXTPColorManager* pColors = DAVGetColorManager();
    if (nBorder == CXTPPropertySheet::xtpPageBorderFrame) {
        CXTPWinThemeWrapper theme(FALSE);
        theme.OpenThemeData(m_hWnd, L"LISTBOX");
        COLORREF clrBorder = 0;
        // One pixel of theme border and one of window colour fill the two reserved pixels; without
        // a theme, the sunken edge does.
        if (theme.GetThemeHandle() != nullptr && SUCCEEDED(theme.GetThemeColor(0, 0, TMT_BORDERCOLOR, &clrBorder))) {
            dc.Draw3dRect(&rcWindow, clrBorder, clrBorder);
            CRect rcInner = rcWindow;
            rcInner.DeflateRect(1, 1);
            dc.Draw3dRect(&rcInner, pColors->GetColor(COLOR_WINDOW), pColors->GetColor(COLOR_WINDOW));
        } else {
            ::DrawEdge(dc.m_hDC, &rcWindow, EDGE_SUNKEN, BF_RECT);
        }
    } else if (nBorder == CXTPPropertySheet::xtpPageBorderBottomLine) {
        dc.FillSolidRect(0, rcWindow.bottom - 2, rcWindow.Width(), 1, pColors->GetColor(COLOR_BTNSHADOW));
        dc.FillSolidRect(0, rcWindow.bottom - 1, rcWindow.Width(), 1, pColors->GetColor(COLOR_BTNHIGHLIGHT));
    }
    if (bBothBars) {
        // The corner between the two bars.
        CRect rcClient;
        GetClientRect(&rcClient);
        // Through screen coordinates to window coordinates, where the corner starts at the client
        // area's bottom right.
        ClientToScreen(&rcClient);
        CRect rcScreen;
        GetWindowRect(&rcScreen);
        rcClient.OffsetRect(-rcScreen.left, -rcScreen.top);
        const CRect rcCorner(rcClient.right, rcClient.bottom, rcClient.right + ::GetSystemMetrics(SM_CXVSCROLL),
                             rcClient.bottom + ::GetSystemMetrics(SM_CYHSCROLL));
        HBRUSH hBrush = m_pSheet != nullptr ? m_pSheet->GetNavigator()->GetPageBrush(&dc, this) : nullptr;
        if (hBrush != nullptr)
            ::FillRect(dc.m_hDC, &rcCorner, hBrush);
        else
            dc.FillSolidRect(&rcCorner, pColors->GetColor(COLOR_BTNFACE));
    }
}
