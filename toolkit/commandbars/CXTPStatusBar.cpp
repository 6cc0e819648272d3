/*
 * Lays out, paints and runs a frame's status bar made of reference-counted panes. RecalcLayout
 * turns pane widths, margins and hide flags into the m_rcPane rectangles that drawing, hot
 * tracking, tooltips and hosted windows read, so it has to follow a change of panes, font or size.
 * WindowProc offers a message to the tooltip context, then to markup, and only then handles it;
 * mouse moves choose m_pHotPane, which receives the clicks. Command updates reach the panes by
 * index through CXTPStatusCmdUI. The user's choice of shown panes is toggled in a popup and saved
 * as text by pane ID.
 */
#include "toolkit/commandbars/CXTPStatusBar.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CWinApp.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/commandbars/CXTPControlLabel.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/commandbars/CXTPStatusBarPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/foundation/PropExchangeFunctions.h"
#include "toolkit/markup/DAVMarkup.h"

IMPLEMENT_DYNCREATE(CXTPStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CXTPStatusBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
CPoint PointFrom(LPARAM lParam)
{
    // The casts to short keep the sign: left of the primary monitor the low word may be 0xFFF6,
    // which has to become -10 and not 65526.
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

constexpr UINT kSetMinHeight = 0x408;
constexpr DWORD kBorderBits = CBRS_BORDER_ANY;
constexpr UINT kIdCustomizeStatusBar = 9186;
// The ribbon theme draws the status bar into the frame's border.
constexpr int kRibbonThemeId = 6;
} // namespace

CXTPStatusBar::CXTPStatusBar()
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    m_cyTopBorder = pDpi->ScaleY(2);
    m_nMinHeight = pDpi->ScaleY(20);
    m_nGroupSpacing = pDpi->ScaleX(2);
    m_pToolTipContext = new CXTPToolTipContext;
    DAVPaintManagerAddRef();
}

CXTPStatusBar::~CXTPStatusBar()
{
    // The window goes first, because its last messages still pass through WindowProc, which uses
    // the tooltip context and the pane list freed below.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        DestroyWindow();
    for (CXTPStatusBarPane* pPane : m_arrPanes) {
        // A pane may outlive the bar when someone else holds a reference, as a customization popup
        // does, so its back pointer is cleared before the release.
        pPane->m_pStatusBar = nullptr;
        pPane->InternalRelease();
    }
    m_arrPanes.clear();
    m_pToolTipContext->InternalRelease();
    DAVMarkupReleaseContext(&m_pMarkupContext);
    DAVReleasePaintManager();
}

BOOL CXTPStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    m_dwStyle = dwStyle & CBRS_ALL;
    m_bShowGripper = pParentWnd != nullptr && (pParentWnd->GetStyle() & WS_THICKFRAME) != 0;
    WNDCLASSW wc{};
    // The window class is registered on the first creation and found again afterwards. CS_DBLCLKS
    // is what lets WM_LBUTTONDBLCLK reach WindowProc.
    if (!::GetClassInfoW(::GetModuleHandleW(nullptr), L"DAVStatusBar", &wc)) {
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = L"DAVStatusBar";
        if (!::RegisterClassW(&wc))
            return FALSE;
    }
    // Strips the CBRS_ALL bits, which m_dwStyle already holds, then forces 0x4E. For example
    // WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0x50008200, becomes 0x5000004E.
    DWORD dwWndStyle = (dwStyle & 0xFFBF004E) | 0x4E;
    return CWnd::Create(L"DAVStatusBar", nullptr, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

// Only a bar with exactly bottom alignment, a top border and no 3D edge loses its border bits;
// with one more border the test fails and the style stays as given.
BOOL CXTPStatusBar::PreCreateWindow(CREATESTRUCT& cs)
{
    // A plain bottom bar with a top border draws its own top gap instead.
    if ((m_dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_BORDER_3D)) == (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP))
        m_dwStyle &= ~DWORD(0xF80);
    return CControlBar::PreCreateWindow(cs);
}

// --- panes -----------------------------------------------------------------

BOOL CXTPStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    RemoveAll();
    BOOL bResult = TRUE;
    for (int i = 0; i < nIDCount && lpIDArray != nullptr; i++) {
        UINT nID = lpIDArray[i];
        CString strText;
        // The string is loaded before the pane is made, so a missing resource adds no pane without
        // text; the panes before it stay and the result is FALSE.
        if (nID != 0 && !strText.LoadString(nID)) {
            bResult = FALSE;
            break;
        }
        CXTPStatusBarPane* pPane = AddIndicator(nID);
        pPane->m_strText = strText;
        // A leading ID 0 is the message area: its own width is just 1, and SBPS_STRETCH lets
        // RecalcLayout give it the space other panes leave.
        if (nID == 0 && i == 0) {
            pPane->m_nWidth = 1;
            pPane->m_dwStyle = SBPS_NOBORDERS | SBPS_STRETCH;
        }
    }
    RecalcLayout();
    return bResult;
}

CXTPStatusBarPane* CXTPStatusBar::AddIndicator(UINT nID, int nIndex)
{
    return AddIndicator(new CXTPStatusBarPane, nID, nIndex);
}

// The bar takes over the caller's reference and releases it in RemoveAll or the destructor, so the
// caller must not release it as well. No layout runs here; RecalcLayout has to follow before the
// pane gets its rectangle.
CXTPStatusBarPane* CXTPStatusBar::AddIndicator(CXTPStatusBarPane* pPane, UINT nID, int nIndex)
{
    pPane->m_nID = nID;
    pPane->m_pStatusBar = this;
    // An index outside the list appends: with three panes, both -1 and 7 insert at 3.
    if (nIndex < 0 || nIndex > GetPaneCount())
        nIndex = GetPaneCount();
    m_arrPanes.insert(m_arrPanes.begin() + nIndex, pPane);
    return pPane;
}

void CXTPStatusBar::RemoveAll()
{
    std::vector<CXTPStatusBarPane*> arrPanes;
    // The swap empties the member list before the first release, so code that runs during a
    // release finds no pane that is already gone. m_pHotPane holds no reference and would dangle,
    // so it is cleared first too.
    arrPanes.swap(m_arrPanes);
    m_pHotPane = nullptr;
    for (CXTPStatusBarPane* pPane : arrPanes) {
        pPane->m_pStatusBar = nullptr;
        pPane->InternalRelease();
    }
    RecalcLayout();
}

int CXTPStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < GetPaneCount(); i++)
        if (m_arrPanes[i]->m_nID == nIDFind)
            return i;
    return -1;
}

CXTPStatusBarPane* CXTPStatusBar::FindPane(UINT nID) const
{
    return GetPane(CommandToIndex(nID));
}

CXTPStatusBarPane* CXTPStatusBar::GetPane(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetPaneCount() ? m_arrPanes[nIndex] : nullptr;
}

void CXTPStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    CXTPStatusBarPane* pPane = GetPane(nIndex);
    if (pPane == nullptr)
        return;
    nID = pPane->m_nID;
    nStyle = pPane->m_dwStyle;
    cxWidth = pPane->GetWidth();
}

void CXTPStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    CXTPStatusBarPane* pPane = GetPane(nIndex);
    if (pPane == nullptr)
        return;
    pPane->m_nID = nID;
    BOOL bRelayout = FALSE;
    if (pPane->m_dwStyle != nStyle) {
        // Exclusive-or leaves just the changed bits: a change of SBPS_STRETCH moves other panes
        // and needs a layout, while SBPS_POPOUT alone needs only a redraw of this pane.
        bRelayout = ((pPane->m_dwStyle ^ nStyle) & SBPS_STRETCH) != 0;
        pPane->m_dwStyle = nStyle;
        if (!bRelayout)
            pPane->Redraw();
    }
    if (pPane->m_nWidth != cxWidth) {
        pPane->m_nWidth = cxWidth;
        bRelayout = TRUE;
    }
    if (bRelayout)
        RecalcLayout();
}

UINT CXTPStatusBar::GetPaneStyle(int nIndex) const
{
    CXTPStatusBarPane* pPane = GetPane(nIndex);
    return pPane != nullptr ? pPane->m_dwStyle : 0;
}

void CXTPStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (CXTPStatusBarPane* pPane = GetPane(nIndex))
        pPane->SetStyle(nStyle);
}

BOOL CXTPStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText)
{
    CXTPStatusBarPane* pPane = GetPane(nIndex);
    if (pPane == nullptr)
        return FALSE;
    pPane->SetText(lpszNewText);
    return TRUE;
}

CString CXTPStatusBar::GetPaneText(int nIndex) const
{
    CXTPStatusBarPane* pPane = GetPane(nIndex);
    return pPane != nullptr ? pPane->GetText() : CString();
}

void CXTPStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    CXTPStatusBarPane* pPane = GetPane(nIndex);
    if (pPane != nullptr)
        *lpRect = pPane->m_rcPane;
    else
        ::SetRectEmpty(lpRect);
}

CXTPPaintManager* CXTPStatusBar::GetPaintManager() const
{
    return m_pCommandBars != nullptr ? m_pCommandBars->GetPaintManager() : DAVGetPaintManager();
}

CXTPImageManager* CXTPStatusBar::GetImageManager() const
{
    return m_pCommandBars != nullptr ? m_pCommandBars->GetImageManager() : DAVGetImageManager();
}

CXTPStatusBarPaintManager* CXTPStatusBar::GetStatusBarPaintManager() const
{
    CXTPPaintManager* pPaintManager = GetPaintManager();
    return pPaintManager != nullptr ? pPaintManager->GetStatusBarPainter() : nullptr;
}

CFont* CXTPStatusBar::GetFont() const
{
    if (m_font.GetSafeHandle() != nullptr)
        return static_cast<CFont*>(m_font.GetGdiObject());
    CXTPPaintManager* pPaintManager = GetPaintManager();
    return pPaintManager != nullptr ? pPaintManager->GetRegularFont() : nullptr;
}

void CXTPStatusBar::SetFont(CFont* pFont, BOOL bRedraw)
{
    // The font is copied through its LOGFONT, so the caller keeps ownership of pFont. A null or
    // unreadable font leaves m_font empty, and GetFont then returns the theme's regular font.
    m_font.DeleteObject();
    LOGFONT lf{};
    if (pFont != nullptr && pFont->GetSafeHandle() != nullptr && ::GetObjectW(pFont->GetSafeHandle(), sizeof(lf), &lf))
        m_font.CreateFontIndirect(&lf);
    RecalcLayout();
    if (bRedraw && m_hWnd != nullptr)
        Invalidate();
}

// --- geometry --------------------------------------------------------------

BOOL CXTPStatusBar::IsParentMaximized() const
{
    HWND hParent = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
    return hParent != nullptr && ::IsZoomed(hParent);
}

BOOL CXTPStatusBar::IsGripperShown() const
{
    // A maximized frame cannot be sized by its corner, so the gripper goes and CalcInsideRect
    // gives its width back to the panes.
    return m_bShowGripper && !IsParentMaximized();
}

int CXTPStatusBar::GetGripperWidth() const
{
    // CalcInsideRect and HitTest share this width, so the area kept free of panes is the one that
    // sizes. With a border of 1, no right border and a 17 pixel scroll bar it is 2 + 0 + 17 = 19.
    return 2 * ::GetSystemMetrics(SM_CXBORDER) + m_cxRightBorder + ::GetSystemMetrics(SM_CXVSCROLL);
}

CRect CXTPStatusBar::GetPaintManagerMargins() const
{
    CXTPPaintManager* pPaintManager = GetPaintManager();
    return pPaintManager != nullptr ? pPaintManager->m_rcStatusBarBorder : CRect(0, 0, 0, 0);
}

BOOL CXTPStatusBar::IsRibbonTheme() const
{
    CXTPPaintManager* pPaintManager = GetPaintManager();
    return pPaintManager != nullptr && pPaintManager->m_nThemeId == kRibbonThemeId;
}

BOOL CXTPStatusBar::IsPaintSkipped() const
{
    CXTPPaintManager* pPaintManager = GetPaintManager();
    return pPaintManager == nullptr || (pPaintManager->UsesResourceImages() && !DAVGetResourceImages()->IsValid());
}

CSize CXTPStatusBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    int cyText = 0;
    HDC hDC = ::GetDC(nullptr);
    CFont* pFont = GetFont();
    HGDIOBJ hOld = pFont != nullptr ? ::SelectObject(hDC, pFont->GetSafeHandle()) : nullptr;
    SIZE sz{};
    ::GetTextExtentPoint32W(hDC, L"X", 1, &sz);
    cyText = sz.cy;
    if (hOld != nullptr)
        ::SelectObject(hDC, hOld);
    ::ReleaseDC(nullptr, hDC);
    CRect rcMargins = GetPaintManagerMargins();
    // Example: a text height of 15, a system border of 1, no theme margins, a top border of 2 and
    // no bottom border give 15 + 2 + 2 = 19, which a minimum of 20 then raises to 20.
    int cy = cyText + 2 * ::GetSystemMetrics(SM_CYBORDER) + rcMargins.top + rcMargins.bottom + m_cyTopBorder +
             m_cyBottomBorder;
    cy = std::max(cy, m_nMinHeight);
    if (CXTPPaintManager* pPaintManager = GetPaintManager())
        cy = std::max(cy, pPaintManager->m_nStatusBarMinHeight);
    return CSize(32767, cy);
}

// Does not take the gripper into account: OnNcCalcSize needs the margins alone, and CalcInsideRect
// subtracts the gripper for the pane layout.
void CXTPStatusBar::CalcMarginsRect(CRect& rect) const
{
    CControlBar::CalcInsideRect(rect, TRUE);
    CRect rcMargins = GetPaintManagerMargins();
    rect.DeflateRect(rcMargins.left, rcMargins.top, rcMargins.right, rcMargins.bottom);
}

void CXTPStatusBar::CalcInsideRect(CRect& rect, BOOL /*bHorz*/) const
{
    CalcMarginsRect(rect);
    if (IsGripperShown())
        rect.right -= GetGripperWidth();
}

void CXTPStatusBar::OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle)
{
    CControlBar::OnBarStyleChange(dwOldStyle, dwNewStyle);
    // Borders are part of the non-client margins, so a change of them needs SWP_FRAMECHANGED,
    // which makes Windows send WM_NCCALCSIZE again.
    if (((dwOldStyle ^ dwNewStyle) & kBorderBits) != 0 && m_hWnd != nullptr)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CXTPStatusBar::RecalcLayout()
{
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd))
        return;
    CRect rcWindow;
    ::GetWindowRect(m_hWnd, &rcWindow);
    CRect rc(0, 0, rcWindow.Width(), rcWindow.Height());
    CalcInsideRect(rc, TRUE);

    // Example for two bordered panes without margins in 300 pixels, a stretching one of 100 and a
    // fixed one of 60: nFree becomes 300 - 102 - 62 = 136, the first pane ends at 102 + 136 = 238
    // and the second at 238 + 62 = 300.
    int nFree = rc.Width();
    int nStretch = 0;
    BOOL bSeenVisible = FALSE;
    for (int i = 0; i < GetPaneCount(); i++) {
        CXTPStatusBarPane* pPane = m_arrPanes[i];
        // The mark from the last layout is dropped before IsVisible is asked, so a pane that had
        // no room gets a new chance when the bar grows. The user's own hideHidden flag is left
        // alone.
        pPane->m_dwHideFlags &= ~DWORD(CXTPStatusBarPane::hideNoRoom);
        pPane->m_nIndex = i;
        if (!pPane->IsVisible())
            continue;
        // Spacing counts only after an earlier visible pane. The second loop repeats this test; if
        // the two differed, nFree would no longer match the positions.
        BOOL bGap = pPane->m_bBeginGroup && bSeenVisible;
        bSeenVisible = TRUE;
        int w = pPane->GetWidth();
        pPane->m_nLayoutWidth = w;
        nFree -= w + pPane->m_rcMargins.left + pPane->m_rcMargins.right;
        if ((pPane->m_dwStyle & SBPS_NOBORDERS) == 0)
            nFree -= 2;
        if (bGap)
            nFree -= m_nGroupSpacing;
        if (pPane->m_dwStyle & SBPS_STRETCH)
            nStretch++;
    }

    int x = rc.left;
    BOOL bNoRoom = FALSE;
    bSeenVisible = FALSE;
    for (CXTPStatusBarPane* pPane : m_arrPanes) {
        // Once a pane has not fitted, the ones after it are hidden too, even narrow ones, so no
        // later pane moves into its place.
        if (bNoRoom)
            pPane->m_dwHideFlags |= CXTPStatusBarPane::hideNoRoom;
        if (!pPane->IsVisible()) {
            pPane->m_rcPane.SetRectEmpty();
            continue;
        }
        if (pPane->m_bBeginGroup && bSeenVisible)
            x += m_nGroupSpacing;
        bSeenVisible = TRUE;
        int right = x + pPane->m_rcMargins.left + pPane->m_nLayoutWidth + ((pPane->m_dwStyle & SBPS_NOBORDERS) ? 0 : 2);
        BOOL bStretch = (pPane->m_dwStyle & SBPS_STRETCH) != 0;
        if (bStretch && nStretch > 0) {
            // Dividing by the stretching panes still to come also hands out the rounding rest: 101
            // pixels for two panes give 50 and then 51. A negative nFree gives nothing.
            int nShare = nFree > 0 ? nFree / nStretch : 0;
            right += nShare;
            nFree -= nShare;
            nStretch--;
        }
        // A stretching pane is cut at the right edge and stays shown, while a fixed pane is hidden
        // whole.
        if (right > rc.right) {
            if (bStretch) {
                right = rc.right;
            } else {
                pPane->m_dwHideFlags |= CXTPStatusBarPane::hideNoRoom;
                pPane->m_rcPane.SetRectEmpty();
                bNoRoom = TRUE;
                continue;
            }
        }
        pPane->m_rcPane.SetRect(x, rc.top + pPane->m_rcMargins.top, right, rc.bottom - pPane->m_rcMargins.bottom);
        x = right + pPane->m_rcMargins.right;
    }

    // The old hot pane needs no redraw of its own, as the whole bar is invalidated. TrackHotPane
    // below then finds the pane under the cursor in the new layout without waiting for a mouse
    // move.
    m_pHotPane = nullptr;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    PositionPaneWindows();
    CPoint pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    TrackHotPane(&pt);
}

void CXTPStatusBar::PositionPaneWindows()
{
    int cxEdge = ::GetSystemMetrics(SM_CXEDGE);
    for (CXTPStatusBarPane* pPane : m_arrPanes) {
        HWND hWnd = pPane->m_hWndPane;
        if (hWnd == nullptr || !::IsWindow(hWnd))
            continue;
        // A hosted window has to be hidden along with its pane, because it would otherwise stay on
        // screen at its old place.
        if (pPane->m_rcPane.IsRectEmpty() || !pPane->IsVisible()) {
            ::ShowWindow(hWnd, SW_HIDE);
            continue;
        }
        CRect rc = pPane->m_rcPane;
        if ((pPane->m_dwStyle & SBPS_NOBORDERS) == 0)
            rc.DeflateRect(cxEdge, cxEdge);
        ::SetWindowPos(hWnd, nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                       SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
        ::InvalidateRect(hWnd, nullptr, TRUE);
    }
}

// --- painting --------------------------------------------------------------

void CXTPStatusBar::DrawStatusBar(CDC* pDC)
{
    CXTPStatusBarPaintManager* pPainter = GetStatusBarPaintManager();
    if (IsPaintSkipped() || pPainter == nullptr)
        return;
    pPainter->FillStatusBar(pDC, this);

    int nLastVisible = -1;
    for (int i = 0; i < GetPaneCount(); i++)
        if (m_arrPanes[i]->IsVisible())
            nLastVisible = i;
    BOOL bSeenVisible = FALSE;
    for (int i = 0; i < GetPaneCount(); i++) {
        CXTPStatusBarPane* pPane = m_arrPanes[i];
        if (!pPane->IsVisible())
            continue;
        CRect rc = pPane->m_rcPane;
        // A separator is only for a borderless pane that begins a group, and not for the first
        // visible pane, matching the spacing rule of RecalcLayout.
        if ((pPane->m_dwStyle & SBPS_NOBORDERS) == 0)
            pPainter->DrawStatusBarPaneBorder(pDC, rc, pPane, i == nLastVisible);
        else if (pPane->m_bBeginGroup && bSeenVisible)
            pPainter->DrawStatusBarPaneSeparator(pDC, rc, pPane);
        bSeenVisible = TRUE;
        DrawPaneEntry(pDC, i, rc);
    }
    if (IsGripperShown()) {
        CRect rcClient;
        ::GetClientRect(m_hWnd, &rcClient);
        DrawGripper(pDC, rcClient);
    }
}

void CXTPStatusBar::DrawPaneEntry(CDC* pDC, int nIndex, CRect rc)
{
    if (CXTPStatusBarPane* pPane = GetPane(nIndex))
        pPane->Draw(pDC, rc);
}

void CXTPStatusBar::DrawGripper(CDC* pDC, CRect rcClient)
{
    if (CXTPStatusBarPaintManager* pPainter = GetStatusBarPaintManager())
        pPainter->DrawStatusBarGripper(pDC, rcClient);
}

void CXTPStatusBar::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    CRect rc;
    ::GetClientRect(m_hWnd, &rc);
    // Drawn off screen first so the panes do not flicker.
    HDC hMemDC = ::CreateCompatibleDC(hDC);
    // At least 1 by 1, because a size of zero yields a monochrome bitmap instead of a compatible
    // one.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hDC, rc.Width() > 0 ? rc.Width() : 1, rc.Height() > 0 ? rc.Height() : 1);
    HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    {
        CDC dc;
        dc.Attach(hMemDC);
        DrawStatusBar(&dc);
        // Detached so that the CDC destructor does not delete hMemDC, which is still needed for
        // the copy to the screen.
        dc.Detach();
    }
    ::BitBlt(hDC, 0, 0, rc.Width(), rc.Height(), hMemDC, 0, 0, SRCCOPY);
    ::SelectObject(hMemDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemDC);
    ::EndPaint(m_hWnd, &ps);
}

BOOL CXTPStatusBar::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void CXTPStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    RecalcLayout();
}

// --- mouse -----------------------------------------------------------------

void CXTPStatusBar::TrackHotPane(const CPoint* pPoint)
{
    CXTPStatusBarPane* pHot = nullptr;
    if (pPoint != nullptr && !DAVGetMouseManager()->IsMouseLocked()) {
        for (CXTPStatusBarPane* pPane : m_arrPanes) {
            if (pPane->IsVisible() && pPane->m_rcPane.PtInRect(*pPoint)) {
                // The first visible pane under the point ends the search, so a disabled pane or
                // one that is no button leaves the bar without a hot pane.
                if (pPane->m_bButton && pPane->IsEnabled())
                    pHot = pPane;
                break;
            }
        }
    }
    if (pHot != m_pHotPane) {
        CXTPStatusBarPane* pOld = m_pHotPane;
        m_pHotPane = pHot;
        if (pOld != nullptr)
            pOld->Redraw();
        if (pHot != nullptr) {
            pHot->Redraw();
            // WM_MOUSELEAVE comes once per request, so tracking is asked for again each time a
            // pane becomes hot.
            TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, 0};
            ::TrackMouseEvent(&tme);
        }
        // The point (-1, -1) lies outside the client area and tells the old pane that the mouse is
        // no longer over it.
        if (pOld != nullptr)
            pOld->OnMouseMove(CPoint(-1, -1));
    }
    if (m_pHotPane != nullptr && pPoint != nullptr)
        m_pHotPane->OnMouseMove(*pPoint);
}

void CXTPStatusBar::OnPaneClick(CXTPStatusBarPane* pPane)
{
    HWND hParent = ::GetParent(m_hWnd);
    // The pane ID reaches the parent like a menu command, with no control handle, so the frame's
    // ordinary command handlers can take it.
    if (hParent != nullptr)
        ::SendMessageW(hParent, WM_COMMAND, pPane->m_nID, 0);
}

void CXTPStatusBar::OnSwitchClick(CXTPStatusBarPane* /*pPane*/, UINT nID)
{
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent != nullptr)
        ::SendMessageW(hParent, WM_COMMAND, nID, 0);
}

BOOL CXTPStatusBar::IsDrawnInFrame() const
{
    if (!IsRibbonTheme() || m_pCommandBars == nullptr)
        return FALSE;
    CXTPCommandBarsFrameHook* pHook = m_pCommandBars->GetFrameHook();
    return pHook != nullptr && pHook->HasStatusBar(nullptr);
}

LRESULT CXTPStatusBar::HitTest(CPoint ptScreen)
{
    if (!IsGripperShown())
        return HTCLIENT;
    CRect rc;
    ::GetWindowRect(m_hWnd, &rc);
    int g = GetGripperWidth();
    // Screen coordinates are not mirrored, so in a right-to-left window the gripper lies at the
    // left edge. Otherwise, with a right edge at 1000 and a gripper of 19, x from 981 on sizes the
    // frame.
    if (::GetWindowLongW(m_hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) {
        if (ptScreen.x < rc.left + g)
            return HTBOTTOMLEFT;
    } else if (ptScreen.x >= rc.right - g) {
        return HTBOTTOMRIGHT;
    }
    // HTBOTTOM leads to WM_SYSCOMMAND with SC_SIZE and direction 6, which WindowProc passes to the
    // parent.
    if (ptScreen.y >= rc.bottom - DAVGetDpiHelper()->ScaleY(3) && IsDrawnInFrame())
        return HTBOTTOM;
    return HTCLIENT;
}

void CXTPStatusBar::OnNcCalcSize(RECT* pRect)
{
    // Only the control bar's and the theme's margins; the gripper is drawn
    // inside the client area, and so is up to 2 pixels of the top margin.
    CRect rcWindow(*pRect);
    CRect rcInside(0, 0, rcWindow.Width(), rcWindow.Height());
    CalcMarginsRect(rcInside);
    // Example: a top margin of 4 without display scaling gives nKeepTop 2, so the client area
    // starts 2 pixels down instead of 4. A negative margin keeps nothing and counts in full.
    int nKeepTop = std::min(static_cast<int>(rcInside.top), DAVGetDpiHelper()->ScaleY(2));
    if (nKeepTop < 0)
        nKeepTop = 0;
    pRect->left += rcInside.left;
    pRect->top += rcInside.top - nKeepTop;
    pRect->right -= rcWindow.Width() - rcInside.right;
    pRect->bottom -= rcWindow.Height() - rcInside.bottom;
}

BOOL CXTPStatusBar::RelayMarkupMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (m_pMarkupContext == nullptr || message < WM_MOUSEFIRST || message > WM_MOUSELAST)
        return FALSE;
    // Wheel messages carry screen coordinates in lParam, so they cannot be matched with the client
    // rectangles of the panes and go straight to the bar's markup context.
    if (message != WM_MOUSEWHEEL && message != WM_MOUSEHWHEEL) {
        CPoint pt = PointFrom(lParam);
        for (CXTPStatusBarPane* pPane : m_arrPanes) {
            if (pPane->IsVisible() && pPane->m_pMarkupElement != nullptr && pPane->m_rcPane.PtInRect(pt))
                return DAVMarkupRelayMessage(pPane->m_pMarkupElement, message, wParam, lParam, pResult);
        }
    }
    return DAVMarkupRelayMessage(m_pMarkupContext, message, wParam, lParam, pResult);
}

LRESULT CXTPStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The tooltip context sees messages before markup does, since markup may consume them and end
    // the function early.
    if (m_hWnd != nullptr)
        m_pToolTipContext->FilterToolTipMessage(this, message, wParam, lParam);
    LRESULT lMarkup = 0;
    if (RelayMarkupMessage(message, wParam, lParam, &lMarkup))
        return lMarkup;

    switch (message) {
    case WM_NCCALCSIZE:
        // wParam tells which structure lParam points to; in both cases the first rectangle is the
        // proposed window rectangle, which OnNcCalcSize shrinks in place to the client area.
        if (lParam != 0)
            OnNcCalcSize(wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                                : reinterpret_cast<RECT*>(lParam));
        return 0;
    case WM_NCHITTEST:
        return HitTest(PointFrom(lParam));
    case WM_PRINTCLIENT:
        if (GetPaintManager() != nullptr && wParam != 0) {
            CDC dc;
            dc.Attach(reinterpret_cast<HDC>(wParam));
            DrawStatusBar(&dc);
            dc.Detach();
        }
        return 0;
    case WM_MOUSEMOVE: {
        CPoint pt = PointFrom(lParam);
        TrackHotPane(&pt);
        break;
    }
    case WM_MOUSELEAVE:
        TrackHotPane(nullptr);
        return 0;
    case WM_LBUTTONDOWN: {
        LRESULT lResult = CControlBar::WindowProc(message, wParam, lParam);
        if (m_pHotPane != nullptr)
            m_pHotPane->OnLButtonDown(PointFrom(lParam));
        return lResult;
    }
    case WM_LBUTTONDBLCLK: {
        LRESULT lResult = CControlBar::WindowProc(message, wParam, lParam);
        NMMOUSE nm{};
        nm.hdr.hwndFrom = m_hWnd;
        nm.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
        nm.hdr.code = static_cast<UINT>(NM_DBLCLK);
        // The index comes from the last RecalcLayout. It is -1 when no pane is hot, which includes
        // a double click on a pane that is no button.
        nm.dwItemSpec = static_cast<DWORD_PTR>(static_cast<INT_PTR>(m_pHotPane != nullptr ? m_pHotPane->m_nIndex : -1));
        nm.pt = PointFrom(lParam);
        HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
        if (hOwner == nullptr)
            hOwner = ::GetParent(m_hWnd);
        LRESULT lAnswer =
            hOwner != nullptr ? ::SendMessageW(hOwner, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)) : 0;
        // An answer of 0 turns the double click into another press for the pane, so quick clicks
        // on a button are not lost; any other answer suppresses it.
        if (lAnswer == 0 && m_pHotPane != nullptr)
            m_pHotPane->OnLButtonDown(CPoint(nm.pt));
        return lResult;
    }
    case WM_RBUTTONUP:
        if (m_bCustomizable) {
            m_pHotPane = nullptr;
            CXTPPopupBar* pPopup = CreateCustomizationPopup();
            if (pPopup->GetControlCount() > 0) {
                CPoint pt = PointFrom(lParam);
                ::ClientToScreen(m_hWnd, &pt);
                CXTPCommandBars::TrackPopupMenu(pPopup, 0, pt.x, pt.y, this, nullptr, this);
            }
            pPopup->InternalRelease();
            return 0;
        }
        break;
    case WM_SETTEXT: {
        // The window text of the bar is that of the first pane with ID 0, so SetWindowText reaches
        // the message area; without such a pane the call fails.
        int nIndex = CommandToIndex(0);
        if (nIndex < 0)
            return -1;
        return SetPaneText(nIndex, lParam != 0 ? reinterpret_cast<LPCTSTR>(lParam) : L"") ? 0 : -1;
    }
    case WM_GETTEXT: {
        CXTPStatusBarPane* pPane = FindPane(0);
        if (pPane == nullptr || wParam == 0 || lParam == 0)
            return 0;
        CString strText = pPane->GetText();
        // The last place in the buffer is kept for the terminating zero: a buffer of 10 and a text
        // of 25 characters copy 9.
        int nCopy =
            strText.GetLength() < static_cast<int>(wParam) - 1 ? strText.GetLength() : static_cast<int>(wParam) - 1;
        LPWSTR pBuffer = reinterpret_cast<LPWSTR>(lParam);
        memcpy(pBuffer, static_cast<LPCWSTR>(strText), nCopy * sizeof(WCHAR));
        pBuffer[nCopy] = L'\0';
        return nCopy + 1;
    }
    case WM_GETTEXTLENGTH: {
        CXTPStatusBarPane* pPane = FindPane(0);
        return pPane != nullptr ? pPane->GetText().GetLength() : 0;
    }
    case kSetMinHeight:
        // Only stored, in pixels and without display scaling; it takes effect when CalcFixedLayout
        // is next asked.
        m_nMinHeight = static_cast<int>(wParam);
        return 0;
    case WM_WINDOWPOSCHANGING: {
        // The frame's layout must not see the border bits while it moves us.
        DWORD dwStyle = m_dwStyle;
        m_dwStyle &= ~kBorderBits;
        LRESULT lResult = CControlBar::WindowProc(message, wParam, lParam);
        // Puts back just the earlier border bits, so changes the base class made to the other
        // style bits survive.
        m_dwStyle = (m_dwStyle & ~kBorderBits) | (dwStyle & kBorderBits);
        return lResult;
    }
    case WM_WINDOWPOSCHANGED: {
        LRESULT lResult = CControlBar::WindowProc(message, wParam, lParam);
        auto* pPos = reinterpret_cast<WINDOWPOS*>(lParam);
        HWND hParent = ::GetParent(m_hWnd);
        // Showing or hiding the bar changes what the ribbon frame's border contains, so the parent
        // has to compute its non-client area anew; a mere move does not need this.
        if (pPos != nullptr && (pPos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0 && hParent != nullptr &&
            IsRibbonTheme())
            ::SetWindowPos(hParent, nullptr, 0, 0, 0, 0,
                           SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return lResult;
    }
    case WM_SYSCOMMAND:
        // The low four bits hold the sizing direction: 0xF006 is SC_SIZE with WMSZ_BOTTOM, the
        // result of HTBOTTOM from HitTest. The frame is to be sized and not the bar, so the parent
        // gets it.
        if ((wParam & 0xFFF0) == SC_SIZE && (wParam & 0xF) == 6) {
            HWND hParent = ::GetParent(m_hWnd);
            if (hParent != nullptr)
                return ::SendMessageW(hParent, message, wParam, lParam);
        }
        break;
    default:
        break;
    }
    return CControlBar::WindowProc(message, wParam, lParam);
}

// --- command update --------------------------------------------------------

void CXTPStatusCmdUI::Enable(BOOL bOn)
{
    // Tells DoUpdate that a handler has set the state, so that it does not disable the pane for
    // want of a handler.
    m_bEnableChanged = TRUE;
    auto* pBar = static_cast<CXTPStatusBar*>(m_pOther);
    if (CXTPStatusBarPane* pPane = pBar->GetPane(static_cast<int>(m_nIndex)))
        pPane->SetEnabled(bOn);
}

void CXTPStatusCmdUI::SetCheck(int nCheck)
{
    auto* pBar = static_cast<CXTPStatusBar*>(m_pOther);
    // A checked command shows as a popped-out pane. Only that bit changes: SBPS_STRETCH |
    // SBPS_POPOUT with nCheck 0 becomes SBPS_STRETCH.
    UINT nStyle = pBar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~UINT(SBPS_POPOUT);
    if (nCheck != 0)
        nStyle |= SBPS_POPOUT;
    pBar->SetPaneStyle(static_cast<int>(m_nIndex), nStyle);
}

void CXTPStatusCmdUI::SetText(LPCTSTR lpszText)
{
    static_cast<CXTPStatusBar*>(m_pOther)->SetPaneText(static_cast<int>(m_nIndex), lpszText);
}

void CXTPStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CXTPStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetPaneCount());
    for (int i = 0; i < GetPaneCount(); i++) {
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = m_arrPanes[i]->m_nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    // The loop above covers panes only; controls placed in the bar as child windows get their
    // update here.
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

// --- customization -------------------------------------------------------

CXTPStatusBar::CControlCustomization::CControlCustomization(CXTPStatusBarPane* pPane) : m_pPane(pPane)
{
    // The popup item can outlast the pane's place in the bar, so it holds its own reference until
    // its destructor.
    m_pPane->InternalAddRef();
}

CXTPStatusBar::CControlCustomization::~CControlCustomization()
{
    m_pPane->InternalRelease();
}

void CXTPStatusBar::CControlCustomization::OnExecute()
{
    // A set hideHidden flag means the pane is shown now, a clear one that it is hidden. Testing
    // the flag and not IsVisible lets the user switch off a pane that merely lacks room.
    m_pPane->SetVisible((m_pPane->m_dwHideFlags & CXTPStatusBarPane::hideHidden) != 0);
    SetChecked(GetChecked() ? 0 : 1);
}

CXTPPopupBar* CXTPStatusBar::CreateCustomizationPopup()
{
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(m_pCommandBars);
    CXTPControl* pLabel = pPopup->GetControls()->Add(new CXTPControlLabel, static_cast<int>(kIdCustomizeStatusBar));
    pLabel->SetCaption(kIdCustomizeStatusBar);
    pLabel->SetItemDefault(TRUE);
    pLabel->SetDescription(L"");
    for (CXTPStatusBarPane* pPane : m_arrPanes) {
        // SetPanesState skips ID 0 as well, so neither the popup nor saved state can hide the
        // message area.
        if (pPane->m_nID == 0 || !pPane->m_bCustomizable)
            continue;
        CXTPControl* pControl =
            pPopup->GetControls()->Add(new CControlCustomization(pPane), static_cast<int>(pPane->m_nID));
        pControl->SetCaption(pPane->m_strCaption.IsEmpty() ? pPane->m_strText : pPane->m_strCaption);
        pControl->SetShortcutText(pPane->m_strValue);
        // The bar's first pane gets no separator, as only the label stands above it.
        pControl->SetBeginGroup(pPane->m_bBeginGroup && pPane != m_arrPanes.front());
        pControl->SetChecked((pPane->m_dwHideFlags & CXTPStatusBarPane::hideHidden) == 0 ? 1 : 0);
    }
    return pPopup;
}

// --- saved state -----------------------------------------------------------

void CXTPStatusBar::HideBar()
{
    if (m_hWnd != nullptr)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    // A show that is still pending is cancelled, or it could bring the bar back later.
    m_nStateFlags &= ~UINT(delayShow);
}

CString CXTPStatusBar::GetPanesState() const
{
    CString strState;
    for (CXTPStatusBarPane* pPane : m_arrPanes) {
        CString strItem;
        // The user's choice only: a pane without room at the moment stays shown.
        BOOL bShown = (pPane->m_dwHideFlags & CXTPStatusBarPane::hideHidden) == 0;
        // Pane 101 shown and pane 102 hidden give "101=1;102=0", the form SetPanesState reads.
        strItem.Format(L"%i=%i", static_cast<int>(pPane->m_nID), bShown ? 1 : 0);
        if (!strState.IsEmpty())
            strState += L";";
        strState += strItem;
    }
    return strState;
}

void CXTPStatusBar::SetPanesState(CString strState)
{
    strState.Replace(L"\n", L";");
    int nStart = 0;
    // The end of the text also ends an item: for "101=1;102=0" nStart goes 0, 6, 12, and 12 is
    // past the length of 11. An empty text yields one empty item, which is skipped below.
    while (nStart <= strState.GetLength()) {
        int nEnd = strState.Find(L';', nStart);
        if (nEnd < 0)
            nEnd = strState.GetLength();
        CString strItem = strState.Mid(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        int nID = 0;
        int nVisible = 0;
        // Items that are not two numbers are skipped, and panes the text does not name keep their
        // visibility.
        if (std::swscanf(strItem, L"%i=%i", &nID, &nVisible) != 2 || nID == 0)
            continue;
        if (CXTPStatusBarPane* pPane = FindPane(static_cast<UINT>(nID)))
            pPane->SetVisible(nVisible != 0);
    }
}

void CXTPStatusBar::SaveState(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    // Only a hidden bar is recorded; a null string deletes the entry, and LoadState reads a
    // missing entry as shown. A bar without a window counts as shown.
    if (m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) == 0)
        pApp->WriteProfileInt(lpszProfileName, L"StatusBar", 0);
    else
        pApp->WriteProfileString(lpszProfileName, L"StatusBar", nullptr);
    if (m_bCustomizable && GetPaneCount() > 0)
        pApp->WriteProfileString(lpszProfileName, L"StatusBarPanes", GetPanesState());
    else
        pApp->WriteProfileString(lpszProfileName, L"StatusBarPanes", nullptr);
}

void CXTPStatusBar::LoadState(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    // This can hide the bar but does not show it: one that is already hidden stays so when the
    // entry is 1 or missing.
    if (pApp->GetProfileInt(lpszProfileName, L"StatusBar", 1) == 0)
        HideBar();
    if (m_bCustomizable)
        SetPanesState(pApp->GetProfileString(lpszProfileName, L"StatusBarPanes", L""));
}

void CXTPStatusBar::DoPropExchange(CXTPPropExchange* pPX)
{
    BOOL bHasWindow = m_hWnd != nullptr && ::IsWindow(m_hWnd);
    // When saving, this is the value written, and a bar without a window counts as visible. When
    // loading, PX_Bool replaces it and the result is applied below.
    BOOL bVisible = !(bHasWindow && (GetStyle() & WS_VISIBLE) == 0);
    PX_Bool(pPX, L"Visible", bVisible, TRUE);
    if (pPX->IsLoading()) {
        if (!bVisible)
            HideBar();
        else if (bHasWindow && (GetStyle() & WS_VISIBLE) == 0)
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                           SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    }
    // m_bCustomizable has to be set before the exchange, since without it the pane states are
    // neither written nor read.
    if (!m_bCustomizable)
        return;
    CString strPanes = pPX->IsLoading() ? CString() : GetPanesState();
    PX_String(pPX, L"Panes", strPanes, L"");
    if (pPX->IsLoading())
        SetPanesState(strPanes);
}

INT_PTR CXTPStatusBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // A hit of the base class goes first, then the pane's own answer, then the pane's tooltip
    // text. The first visible pane under the point decides; later ones are not asked.
    INT_PTR nHit = CControlBar::OnToolHitTest(point, pTI);
    if (nHit != -1)
        return nHit;
    for (CXTPStatusBarPane* pPane : m_arrPanes) {
        if (!pPane->IsVisible() || !pPane->m_rcPane.PtInRect(point))
            continue;
        nHit = pPane->OnToolHitTest(point, pTI);
        if (nHit != -1)
            return nHit;
        if (pPane->m_strToolTip.IsEmpty())
            return -1;
        CXTPToolTipContext::FillInToolInfo(pTI, m_hWnd, pPane->m_rcPane, pPane->m_nID, pPane->m_strToolTip);
        return static_cast<INT_PTR>(pPane->m_nID);
    }
    return -1;
}
