/*
 * Divides the ribbon's caption band among the quick-access toolbar, window buttons, frame title
 * and context headers, and answers mouse hits there as the frame would. m_rcHeader is the shared
 * free space: LayoutCaptionBand narrows it, AddCaptionButton cuts button slots off its right end,
 * and the title is placed in what remains. CreateContextHeaders has to run after that, because
 * FitContextHeaders may push m_rcTitle aside. The hit tests read the finished rectangles, and
 * OnCaptionPress turns their codes into system menu, move or size actions on the site.
 */
#include <algorithm>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPControlAction.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPWinDwmWrapper.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonBarControlCaptionButton.h"
#include "toolkit/ribbon/CXTPRibbonControlTab.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"
#include "toolkit/themes/CXTPFramePaintManager.h"

namespace {

// The text of a system-menu command up to its accelerator, or empty.
CString SystemMenuText(HWND hWnd, int nId)
{
    // FALSE fetches the window's current menu; TRUE would reset it to the default one.
    HMENU hMenu = ::GetSystemMenu(hWnd, FALSE);
    if (hMenu == nullptr)
        return CString();
    wchar_t szText[256] = {};
    // Zero covers both a missing command and an empty text. The limit of 255 keeps the last
    // element as terminator.
    if (::GetMenuStringW(hMenu, static_cast<UINT>(nId), szText, 255, MF_BYCOMMAND) <= 0)
        return CString();
    CString strText(szText);
    // Menu texts put the accelerator after a tab: "Close\tAlt+F4" yields "Close".
    const int nTab = strText.Find(L'\t');
    return nTab >= 0 ? strText.Left(nTab) : strText;
}

} // namespace

// m_rcQuickAccess does not include the customise button, so its width is added here. With a right
// edge of 200, a visible button 13 wide and no scaling the result is 215; without the button it is
// 212.
int CXTPRibbonBar::GetQuickAccessHeaderLeft() const
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    if (m_pControlQuickAccess != nullptr && m_pControlQuickAccess->IsVisible())
        return m_rcQuickAccess.right + pDpi->ScaleX(2) + m_pControlQuickAccess->GetRect().Width();
    return m_rcQuickAccess.right + pDpi->ScaleX(12);
}

// Adjusts m_rcHeader in place with relative steps, so the caller must set it afresh before each
// layout; a second run on the same rectangle would shrink it again.
void CXTPRibbonBar::LayoutCaptionBand()
{
    CXTPCommandBarsFrameHook* pHook = GetFrameHook();
    CWnd* pSite = GetSite();
    if (pHook == nullptr || pSite == nullptr || pSite->GetSafeHwnd() == nullptr) {
        // Buttons left from a frame hook that is gone.
        for (int i = m_pControls->GetCount() - 1; i >= 0; i--) {
            // The loop runs backwards so that a removal does not shift the indices still to be
            // visited.
            if (dynamic_cast<CXTPRibbonBarControlCaptionButton*>(m_pControls->GetAt(i)) != nullptr)
                m_pControls->RemoveAt(i);
        }
        return;
    }
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const HWND hSite = pSite->GetSafeHwnd();

    if (!m_bQuickAccessVisible || m_bQuickAccessBelow)
        m_rcHeader.left += pDpi->ScaleX(m_pControlSystemButton != nullptr ? 70 : 30);
    else
        m_rcHeader.left = GetQuickAccessHeaderLeft();
    m_rcHeader.top += GetFrameBorderTop();
    m_rcHeader.bottom -= pDpi->ScaleY(3);

    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(hSite, GWL_STYLE));
    const DWORD dwExStyle = static_cast<DWORD>(::GetWindowLongW(hSite, GWL_EXSTYLE));
    const BOOL bToolWindow = (dwExStyle & WS_EX_TOOLWINDOW) != 0;
    const BOOL bMaximized = (dwStyle & WS_MAXIMIZE) != 0;
    const BOOL bMaxBox = (dwStyle & WS_MAXIMIZEBOX) != 0;
    const BOOL bMinBox = (dwStyle & WS_MINIMIZEBOX) != 0;
    const BOOL bDwm = IsDwmFrame();
    BOOL bSysMenu = (dwStyle & WS_SYSMENU) != 0;
    // Minimise and maximise boxes count only together with a system menu, and a tool window has
    // neither. If one box style is set both buttons appear, the other one disabled.
    BOOL bBox = !bToolWindow && bSysMenu && (bMaxBox || bMinBox);
    // A maximised MDI child shows its buttons in the menu bar instead.
    if ((dwStyle & WS_CHILD) != 0 && bMaximized)
        bSysMenu = bBox = FALSE;
    BOOL bCloseEnabled = TRUE;
    if (bSysMenu && !bToolWindow) {
        if (HMENU hMenu = ::GetSystemMenu(hSite, FALSE)) {
            const UINT nState = ::GetMenuState(hMenu, SC_CLOSE, MF_BYCOMMAND);
            // GetMenuState returns -1 when the menu has no close command. That value has every bit
            // set, so without the first test it would read as disabled.
            if (nState != static_cast<UINT>(-1) && (nState & (MF_DISABLED | MF_GRAYED)) != 0)
                bCloseEnabled = FALSE;
        }
    }

    const BOOL bShowClose = !bDwm && bSysMenu;
    const BOOL bShowRestore = !bDwm && bBox && bMaximized;
    const BOOL bShowMaximize = !bDwm && bBox && !bMaximized;
    const BOOL bShowMinimize = !bDwm && bBox;
    // The calls run from right to left, since each shown button takes the current right end of
    // m_rcHeader. They are made for hidden buttons too, because that is how a button from an
    // earlier layout gets removed.
    AddCaptionButton(SC_CLOSE, bShowClose, bCloseEnabled, m_rcHeader);
    AddCaptionButton(SC_RESTORE, bShowRestore, bMaxBox, m_rcHeader);
    AddCaptionButton(SC_MAXIMIZE, bShowMaximize, bMaxBox, m_rcHeader);
    AddCaptionButton(SC_MINIMIZE, bShowMinimize, bMinBox, m_rcHeader);

    // On glass the frame draws its own buttons there.
    if (bDwm) {
        int nCount = 0;
        // On DWM the bShow flags are all false, so the enabled flags decide: with close enabled
        // and both box styles set, three button widths are kept free.
        if (!bShowClose && bCloseEnabled)
            nCount++;
        if (!bShowRestore && !bShowMaximize && bMaxBox)
            nCount++;
        if (!bShowMinimize && bMinBox)
            nCount++;
        m_rcHeader.right -= nCount * ::GetSystemMetrics(SM_CXSIZE);
    }

    auto* pFrame = dynamic_cast<CXTPFramePaintManager*>(pHook->GetFramePaintManager());
    // Without a frame paint manager the title is centred.
    const BOOL bCentered = pFrame == nullptr || pFrame->m_bCaptionCentered;
    pSite->GetWindowText(m_strFrameTitle);
    CClientDC dc(GetSafeHwnd() != nullptr ? this : nullptr);
    CFont* pOldFont = pFrame != nullptr ? dc.SelectObject(&pFrame->m_fontFrameCaption) : nullptr;
    const int nTitle = dc.GetTextExtent(m_strFrameTitle).cx + pDpi->ScaleX(20);
    // The old font goes back before the device context is destroyed, as a selected font must not
    // stay behind in it.
    if (pOldFont != nullptr)
        dc.SelectObject(pOldFont);

    const int nSlack = pDpi->ScaleX(10);
    // A title that does not fit gets the whole free space, so the branches below can rely on spare
    // width.
    if (nTitle >= m_rcHeader.Width()) {
        m_rcTitle = m_rcHeader;
    } else if (bCentered) {
        // Centres over the whole caption first, and within the free space if that would collide.
        // Caption 0 to 1000 and a title of 200 give 400 to 600; with a header from 450 to 900 this
        // starts too far left, so the title moves to 575 to 775.
        const int nLeft = (m_rcCaption.left + m_rcCaption.right - nTitle) / 2;
        m_rcTitle.SetRect(nLeft, m_rcHeader.top, nLeft + nTitle, m_rcHeader.bottom);
        if (m_rcTitle.left < m_rcHeader.left + nSlack || m_rcTitle.right > m_rcHeader.right + nSlack) {
            const int nInHeader = m_rcHeader.left + (m_rcHeader.Width() - nTitle) / 2;
            m_rcTitle.SetRect(nInHeader, m_rcHeader.top, nInHeader + nTitle, m_rcHeader.bottom);
        }
    } else {
        m_rcTitle.SetRect(m_rcHeader.left, m_rcHeader.top, m_rcHeader.left + nTitle, m_rcHeader.bottom);
    }
    // In a very narrow frame the header can be inverted; the title then collapses to zero width
    // instead of a negative one.
    if (m_rcTitle.right < m_rcTitle.left)
        m_rcTitle.right = m_rcTitle.left;
}

// Brings one button in line with bShow: creates it, reuses the one found by its command id, or
// removes it. Only a shown button consumes space from rcHeader, so repeated layouts add no
// duplicates.
void CXTPRibbonBar::AddCaptionButton(int nId, BOOL bShow, BOOL bEnabled, CRect& rcHeader)
{
    CXTPCommandBarsFrameHook* pHook = GetFrameHook();
    auto* pFrame = pHook != nullptr ? dynamic_cast<CXTPFramePaintManager*>(pHook->GetFramePaintManager()) : nullptr;
    if (pFrame == nullptr)
        return;
    CXTPControl* pButton = m_pControls->FindControl(nId);
    if (pButton == nullptr) {
        if (!bShow)
            return;
        pButton = m_pControls->Add(new CXTPRibbonBarControlCaptionButton(), nId, nullptr, -1, TRUE);
        pButton->SetCaption(L"");
        pButton->SetDescription(L"");
        if (CXTPControlAction* pAction = pButton->GetAction()) {
            pAction->SetCaption(L"");
            pAction->SetDescription(L"");
        }
        CWnd* pSite = GetSite();
        // The tooltip is read once, at creation, from the site's own system menu and so carries
        // that menu's wording.
        if (pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
            pButton->SetTooltip(SystemMenuText(pSite->GetSafeHwnd(), nId));
    } else if (!bShow) {
        m_pControls->Remove(pButton);
        return;
    }
    CWnd* pSite = GetSite();
    const CSize sz = pFrame->GetCaptionButtonSize(nId, pSite != nullptr ? pSite->GetSafeHwnd() : nullptr);
    const CRect rcMargin = pFrame->GetCaptionButtonMargin();
    const int nRight = rcHeader.right;
    // The full slot leaves the header, while the margins only shrink the button inside it. With a
    // right edge of 1000, a width of 30 and margins of 2 and 1, the header ends at 970 and the
    // button spans 972 to 999.
    rcHeader.right -= sz.cx;
    pButton->SetRect(CRect(rcHeader.right + rcMargin.left, rcHeader.top + rcMargin.top, nRight - rcMargin.right,
                           rcHeader.top + sz.cy - rcMargin.bottom));
    pButton->SetEnabled(bEnabled);
}

// The tabs drop their pointers before the collection is emptied, so no tab keeps a header that is
// gone.
void CXTPRibbonBar::RemoveContextHeaders()
{
    for (int i = 0; i < GetTabCount(); i++)
        GetTab(i)->SetContextHeader(nullptr);
    m_contextHeaders.RemoveAll();
}

// Rebuilds the headers from scratch, one for each run of neighbouring visible tabs with the same
// context colour and caption.
void CXTPRibbonBar::CreateContextHeaders()
{
    RemoveContextHeaders();
    if (GetTabCount() == 0)
        return;
    // LayoutCaptionBand returns early without a frame hook, so the space taken by the quick-access
    // toolbar is accounted for here.
    if (!IsFrameHooked() && m_bQuickAccessVisible && !m_bQuickAccessBelow)
        m_rcHeader.left = GetQuickAccessHeaderLeft();
    const int nTop = m_rcCaption.top + DAVGetDpiHelper()->ScaleY(4);
    CXTPRibbonTabContextHeader* pPrevious = nullptr;
    for (int i = 0; i < GetTabCount(); i++) {
        CXTPRibbonTab* pTab = GetTab(i);
        // A hidden tab leaves pPrevious alone, so it does not split the run around it.
        if (!pTab->IsVisible())
            continue;
        if (!pTab->HasContext()) {
            // A visible tab without context ends the run: two equal context tabs on either side of
            // it get separate headers.
            pPrevious = nullptr;
            continue;
        }
        if (pPrevious != nullptr && pPrevious->m_nColor == pTab->GetContextColor() &&
            pPrevious->m_strCaption == pTab->GetContextCaption()) {
            pPrevious->m_pLastTab = pTab;
            pTab->SetContextHeader(pPrevious);
            // The shared header stretches to the right edge of the newest tab in the run.
            pPrevious->m_rcRect.right = pTab->GetRect().right;
            continue;
        }
        pPrevious = new CXTPRibbonTabContextHeader(pTab);
        const CRect rcTab = pTab->GetRect();
        pPrevious->m_rcRect.SetRect(rcTab.left, nTop, rcTab.right, m_rcCaption.bottom);
        m_contextHeaders.Add(pPrevious);
    }
    FitContextHeaders();
}

// Pushes the headers into m_rcHeader from both ends, then moves the title out of their way. If
// they cannot fit, they are all removed.
void CXTPRibbonBar::FitContextHeaders()
{
    const int nCount = m_contextHeaders.GetCount();
    if (nCount == 0)
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int nMinimum = pDpi->ScaleX(40);
    // Left pass: a is the right edge of the last header moved. With a free space from 100 and a
    // minimum of 40, headers 60 to 90 and 90 to 150 become 100 to 140 and 140 to 180. The first
    // header already clear of a ends the pass.
    int a = m_rcHeader.left;
    for (int i = 0; i < nCount; i++) {
        CRect& rc = m_contextHeaders.GetAt(i)->m_rcRect;
        if (rc.left >= a)
            break;
        rc.left = a;
        rc.right = std::max(static_cast<int>(rc.right), a + nMinimum);
        a = rc.right;
    }
    // The right pass mirrors this, with b as the left edge of the last header moved.
    int b = m_rcHeader.right;
    for (int i = nCount - 1; i >= 0; i--) {
        CRect& rc = m_contextHeaders.GetAt(i)->m_rcRect;
        if (rc.right <= b)
            break;
        rc.right = b;
        rc.left = std::min(static_cast<int>(rc.left), b - nMinimum);
        b = rc.left;
    }
    // The two passes have crossed, so some headers would overlap; none are shown then.
    if (b < a) {
        RemoveContextHeaders();
        return;
    }

    // One rectangle from the first header to the last, gaps included, so the title is never placed
    // between two headers.
    const CRect rcArea(m_contextHeaders.GetAt(0)->m_rcRect.left, m_rcCaption.top + pDpi->ScaleY(6),
                       m_contextHeaders.GetAt(nCount - 1)->m_rcRect.right, m_rcCaption.bottom);
    CRect rcCommon;
    if (!rcCommon.IntersectRect(&m_rcTitle, &rcArea))
        return;
    const int c = m_rcTitle.Width();
    // The title goes to the side its centre already lies on, cut off at the header's edge. With
    // headers at 300 to 500, a title at 450 to 650 and the free space ending at 800, it moves to
    // 500 to 700.
    if (rcArea.CenterPoint().x < m_rcTitle.CenterPoint().x) {
        m_rcTitle.left = rcArea.right;
        m_rcTitle.right = m_rcHeader.right - rcArea.right < c ? m_rcHeader.right : rcArea.right + c;
    } else {
        m_rcTitle.right = rcArea.left;
        m_rcTitle.left = rcArea.left - m_rcHeader.left < c ? m_rcHeader.left : rcArea.left - c;
    }
    // Keeps a small gap to the headers; on a very narrow title this can invert the rectangle,
    // hence the clamp after it.
    m_rcTitle.DeflateRect(pDpi->ScaleX(4), 0);
    if (m_rcTitle.right < m_rcTitle.left)
        m_rcTitle.right = m_rcTitle.left;
}

// Returns the frame hit code for a client point, or 0 when the point is not to be treated as part
// of the frame.
int CXTPRibbonBar::HitTestCaption(CPoint point) const
{
    CXTPCommandBarsFrameHook* pHook = GetFrameHook();
    if (IsCustomizeMode() || pHook == nullptr)
        return 0;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    if (!m_rcCaption.PtInRect(point) || HitTestControl(point) != nullptr) {
        // With the tabs in the caption, the free part of the tab row moves the frame.
        CXTPRibbonPaintManager* pPaintManager = GetRibbonPaintManager();
        if (m_bTabsVisible && pPaintManager != nullptr && pPaintManager->IsTabsInCaption() &&
            m_rcTabControl.PtInRect(point) && m_pControlTab->HitTest(point) == nullptr &&
            m_pControlTab->HitTestNavigateButton(point, FALSE) == nullptr)
            return HTCAPTION;
        return 0;
    }
    if (m_contextHeaders.HitTest(point) != nullptr)
        return 0;
    const DWORD dwStyle = pHook->GetFrameStyle();
    // Tested before the icon zone, so the top strip resizes the frame there as well. A maximised
    // or fixed frame has no such strip.
    if (point.y < m_rcCaption.top + pDpi->ScaleY(5) && (dwStyle & WS_THICKFRAME) != 0 && (dwStyle & WS_MAXIMIZE) == 0)
        return HTTOP;
    // Without a system button the left end acts as the window icon: with a 16 pixel small icon and
    // no scaling, x from 0 to 22.
    if (m_pControlSystemButton == nullptr && (dwStyle & WS_SYSMENU) != 0 &&
        point.x < pDpi->ScaleX(7) + ::GetSystemMetrics(SM_CXSMICON))
        return HTSYSMENU;
    return HTCAPTION;
}

void CXTPRibbonBar::OnCaptionPress(int nCode, CPoint point)
{
    CWnd* pSite = GetSite();
    if (pSite == nullptr || pSite->GetSafeHwnd() == nullptr)
        return;
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->ClosePopups();
    // Popups are closed and pending painting is done first, because the default handling of a
    // caption or border press runs its own move or size loop until the button is released.
    UpdateWindow();
    if (nCode == HTSYSMENU) {
        // The menu opens at the bar's left edge, directly below the caption band.
        CPoint ptMenu(0, m_rcCaption.bottom);
        ClientToScreen(&ptMenu);
        pSite->SendMessage(kPopupSystemMenu, 0, MAKELPARAM(ptMenu.x, ptMenu.y));
    } else if (nCode == HTCAPTION) {
        SendFrameNcMouse(WM_NCLBUTTONDOWN, HTCAPTION, point);
    } else if (nCode >= HTLEFT && nCode <= HTBOTTOMRIGHT && !pSite->IsZoomed()) {
        // The sizing codes form one unbroken range from HTLEFT to HTBOTTOMRIGHT; a maximised frame
        // is not sized.
        SendFrameNcMouse(WM_NCLBUTTONDOWN, nCode, point);
    }
}

void CXTPRibbonBar::SendFrameNcMouse(UINT nMessage, int nCode, CPoint point)
{
    CWnd* pSite = GetSite();
    if (pSite == nullptr || pSite->GetSafeHwnd() == nullptr)
        return;
    // Non-client mouse messages carry screen coordinates. Going straight to DefWindowProc starts
    // the default move or size without passing through the site's message handlers.
    ClientToScreen(&point);
    pSite->DefWindowProc(nMessage, static_cast<WPARAM>(nCode), MAKELPARAM(point.x, point.y));
}

LRESULT CXTPRibbonBar::OnNcHitTest(CPoint point)
{
    CWnd* pSite = GetSite();
    if (IsDwmFrame() && pSite != nullptr && pSite->GetSafeHwnd() != nullptr) {
        LRESULT lResult = 0;
        CXTPWinDwmWrapper().DefWindowProc(pSite->GetSafeHwnd(), WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y),
                                          &lResult);
        // DWM draws these buttons in the frame, so the bar reports itself transparent and the hit
        // test goes on to the window beneath it.
        if (lResult == HTMINBUTTON || lResult == HTMAXBUTTON || lResult == HTCLOSE || lResult == HTHELP)
            return HTTRANSPARENT;
    }
    return CXTPMenuBar::OnNcHitTest(point);
}
