/*
 * Runs the popup bars: it creates their window on demand, places it beside the owning control or
 * at a point, lays out and scrolls the rows, and takes the window down when tracking ends. Popup
 * prepares the bar, UpdateLocation sets the anchor, the excluded rectangle and the direction
 * flags, CalcDynamicLayout measures, and CalculatePopupRect fits the result to the monitor. That
 * order matters, because each step reads what the one before it stored. When the rows do not fit,
 * SetScrollLayout shows those from m_nScrollFirst up to, but not including, m_nScrollEnd; timers
 * and keyboard selection move these two. OnRecalcLayout repeats the placement for an open popup.
 */
#include "toolkit/commandbars/CXTPPopupBar.h"

#include <algorithm>
#include <cstdlib>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPControlGallery.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/commandbars/CXTPPopupToolBar.h"
#include "toolkit/commandbars/DAVCommandBarsMessages.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/foundation/CXTPMultiMonitor.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/CXTPShadowManager.h"
#include "toolkit/foundation/CXTPSoundManager.h"
#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

IMPLEMENT_SERIAL(CXTPPopupBar, CXTPCommandBar, 42 | VERSIONABLE_SCHEMA)

BEGIN_MESSAGE_MAP(CXTPPopupBar, CXTPCommandBar)
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(0x36D, OnFloatStatus)
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

namespace {

constexpr LPCWSTR kClassName = L"DAVPopupBar";
// WS_VISIBLE is left out, so the window stays hidden until SetPopupPos has given it a size.
// OnFloatStatus tests the 0x100 bit.
constexpr DWORD kPopupStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | 0x100;
// Accessibility events of a menu popup's start and end.
constexpr DWORD kEventMenuPopupStart = 6;
constexpr DWORD kEventMenuPopupEnd = 7;
constexpr LONG kObjectMenu = -3;
// A control opening its popup to the left; a popup parent laying its
// sub-popups out as a menu.
constexpr DWORD kControlFlagLeftPopup = 0x04;
constexpr DWORD kBarFlagSubMenuColumn = 0x200000;
// Glyphs of the scroll buttons.
constexpr WCHAR kGlyphScrollUp = 50;
constexpr WCHAR kGlyphScrollDown = 51;

// Tells whether popups of this parent open sideways instead of downwards. A floating bar of popup
// type counts as vertical too.
BOOL IsVerticalParent(const CXTPCommandBar* pParent)
{
    const int nPosition = pParent->GetPosition();
    return nPosition == CXTPCommandBar::xtpBarLeft || nPosition == CXTPCommandBar::xtpBarRight ||
           nPosition == CXTPCommandBar::xtpBarPopup ||
           (pParent->GetType() == CXTPCommandBar::xtpBarTypePopup && nPosition == CXTPCommandBar::xtpBarFloating);
}

// Such a combo box drops its list straight below itself and uses its own rectangle without
// adjustment. UpdateLocation and CalculatePopupRect both depend on this test.
BOOL IsComboOnToolbar(const CXTPControl* pControl)
{
    return pControl->GetType() == CXTPControl::xtpControlComboBox && pControl->GetParent() != nullptr &&
           pControl->GetParent()->GetType() != CXTPCommandBar::xtpBarTypePopup;
}

} // namespace

CXTPPopupBar::CXTPPopupBar()
{
    m_barType = xtpBarTypePopup;
    m_barPosition = xtpBarPopup;
    m_nMRUWidth = 0;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // These must stay equal to the defaults in DoPropExchange, or untouched borders would no
    // longer match the default there.
    m_rcBorders = CRect(pDpi->ScaleX(2), pDpi->ScaleY(4), pDpi->ScaleX(2), pDpi->ScaleY(4));
    // The ID is what SetTimer and KillTimer use; nTimer holds the running timer and is 0 while
    // none runs.
    m_scrollDown.nTimerID = static_cast<int>(kScrollDownTimer);
    m_scrollDown.pParent = this;
    m_scrollUp.nTimerID = static_cast<int>(kScrollUpTimer);
    m_scrollUp.pParent = this;
}

// A virtual call made in a destructor ends at this class, so DestroyWindow below is the version
// that first hands hosted child windows back to the site.
CXTPPopupBar::~CXTPPopupBar()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

// The class comes from a static member, so another popup class can be put in its place. The cast
// is unchecked, so that class has to derive from CXTPPopupBar. Returns null if no object could be
// created.
CXTPPopupBar* CXTPPopupBar::CreatePopupBar(CXTPCommandBars* pCommandBars)
{
    CRuntimeClass* pClass = CXTPCommandBars::m_pPopupBarClass;
    CXTPPopupBar* pPopupBar = static_cast<CXTPPopupBar*>(pClass->CreateObject());
    if (pPopupBar != nullptr)
        pPopupBar->SetCommandBars(pCommandBars);
    return pPopupBar;
}

CXTPPopupBar* CXTPPopupBar::CreatePopupToolBar(CXTPCommandBars* pCommandBars)
{
    CRuntimeClass* pClass = CXTPCommandBars::m_pPopupToolBarClass;
    CXTPPopupBar* pPopupBar = static_cast<CXTPPopupBar*>(pClass->CreateObject());
    if (pPopupBar != nullptr)
        pPopupBar->SetCommandBars(pCommandBars);
    return pPopupBar;
}

// The parent is reached only through the owning control. A popup opened at a point has none, and
// the link is gone once tracking has ended.
CXTPCommandBar* CXTPPopupBar::GetParentCommandBar() const
{
    return m_pControlPopup != nullptr ? m_pControlPopup->GetParent() : nullptr;
}

BOOL CXTPPopupBar::IsVisible() const
{
    return m_hWnd != nullptr && ::IsWindowVisible(m_hWnd);
}

// An ID of 0 switches tearing off and leaves the stored caption, ID and width as they were.
void CXTPPopupBar::SetTearOffPopup(LPCTSTR lpszCaption, UINT nID, int nWidth)
{
    m_bTearOffPopup = nID != 0;
    if (nID == 0)
        return;
    m_strTearOffCaption = lpszCaption;
    m_nTearOffID = nID;
    m_nTearOffWidth = nWidth;
}

// The base part is copied from whatever bar is passed; the fields below follow only if the source
// is a popup bar too. Placement, scroll state and the owning control are not among them.
void CXTPPopupBar::Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive)
{
    if (pCommandBar == this)
        return;
    CXTPCommandBar::Copy(pCommandBar, bRecursive);
    if (pCommandBar == nullptr || !pCommandBar->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)))
        return;
    const CXTPPopupBar* pSource = static_cast<const CXTPPopupBar*>(pCommandBar);
    m_bTearOffPopup = pSource->m_bTearOffPopup;
    m_strTearOffCaption = pSource->m_strTearOffCaption;
    m_nTearOffID = pSource->m_nTearOffID;
    m_nTearOffWidth = pSource->m_nTearOffWidth;
    m_bShowShadow = pSource->m_bShowShadow;
    m_rcBorders = pSource->m_rcBorders;
    m_bDoubleGripper = pSource->m_bDoubleGripper;
    m_bContextMenu = pSource->m_bContextMenu;
}

void CXTPPopupBar::ExchangeBarState(CXTPPropExchange* pPX)
{
    CXTPCommandBar::ExchangeBarState(pPX);
    DoPropExchange(pPX);
}

// The same calls load and store, so every schema gate applies in both directions. Data older than
// a gate lacks the entry, and the member then keeps its present value.
void CXTPPopupBar::DoPropExchange(CXTPPropExchange* pPX)
{
    if (pPX == nullptr)
        return;
    const UINT nSchema = pPX->GetSchema();
    PX_Bool(pPX, L"TearOffPopup", m_bTearOffPopup, FALSE);
    PX_String(pPX, L"TearOffCaption", m_strTearOffCaption, L"");
    // PX_Int works on an int, so the unsigned ID passes through a local and is written back, which
    // changes nothing when storing.
    int nTearOffId = static_cast<int>(m_nTearOffID);
    PX_Int(pPX, L"TearOffId", nTearOffId, 0);
    m_nTearOffID = static_cast<UINT>(nTearOffId);
    PX_Int(pPX, L"TearOffWidth", m_nTearOffWidth, 0);
    if (nSchema > 3) {
        CXTPDpiHelper* pDpi = DAVGetDpiHelper();
        const CRect rcDefault(pDpi->ScaleX(2), pDpi->ScaleY(4), pDpi->ScaleX(2), pDpi->ScaleY(4));
        PX_RectDpi(pPX, L"Borders", m_rcBorders, &rcDefault);
        PX_Bool(pPX, L"ShowShadow", m_bShowShadow, TRUE);
    }
    if (nSchema > 8)
        PX_Bool(pPX, L"DoubleGripper", m_bDoubleGripper, FALSE);
    // Data from before schema 20 always gets the gripper style on loading. Storing leaves the
    // style alone.
    if (nSchema < 20 && pPX->IsLoading())
        m_dwStyle |= davStyleGripper;
    if (nSchema > 18)
        PX_Bool(pPX, L"ContextMenu", m_bContextMenu, FALSE);
}

// ---- window ---------------------------------------------------------------------

BOOL CXTPPopupBar::Create()
{
    // An existing window is reused, so Popup can call this every time.
    if (m_hWnd != nullptr)
        return TRUE;
    CXTPCommandBars* pCommandBars = GetCommandBars();
    // CS_SAVEBITS has the system keep the screen contents under the window, which spares the
    // windows below a repaint when the popup closes. The option can turn it off.
    UINT nClassStyle = CS_DBLCLKS | CS_SAVEBITS;
    if (pCommandBars != nullptr && !pCommandBars->GetCommandBarsOptions()->bUseSystemSaveBitsStyle)
        nClassStyle = CS_DBLCLKS;
    if (!CXTPDrawHelpers::RegisterWndClass(nullptr, kClassName, nClassStyle))
        return FALSE;
    CWnd* pSite = GetSite();
    DWORD dwExStyle = WS_EX_TOOLWINDOW;
    // The reading direction comes from the command bars. Only a popup without them takes it from
    // its site window.
    if (pCommandBars != nullptr) {
        if (pCommandBars->IsLayoutRTL())
            dwExStyle |= WS_EX_LAYOUTRTL;
    } else if (pSite != nullptr && pSite->GetSafeHwnd() != nullptr && (pSite->GetExStyle() & WS_EX_LAYOUTRTL)) {
        dwExStyle |= WS_EX_LAYOUTRTL;
    }
    // Created empty and hidden, as the size is known only after the layout.
    if (!CreateWindowOfClass(kClassName, dwExStyle, kPopupStyle, CRect(0, 0, 0, 0), pSite, 0))
        return FALSE;
    SetWindowText(m_strTitle);
    return TRUE;
}

// Must run while m_hWnd is still valid, since the children are detached before the base class
// destroys the window. Returns FALSE if there is no window.
BOOL CXTPPopupBar::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // Hosted windows (edit fields, custom controls) outlive the popup.
    CWnd* pSite = GetSite();
    const HWND hSite = pSite != nullptr ? pSite->GetSafeHwnd() : nullptr;
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != nullptr;) {
        // The next sibling is fetched first, because SetParent takes the child out of this chain.
        const HWND hNext = ::GetWindow(hChild, GW_HWNDNEXT);
        ::ShowWindow(hChild, SW_HIDE);
        ::SetParent(hChild, hSite);
        hChild = hNext;
    }
    return CXTPCommandBar::DestroyWindow();
}

// ---- showing --------------------------------------------------------------------

BOOL CXTPPopupBar::Popup(int x, int y, LPCRECT lpExclude)
{
    // With no control given, UpdateLocation returns at once, so the point and rectangle stored
    // here reach CalculatePopupRect unchanged.
    m_ptPopup = CPoint(x, y);
    if (lpExclude != nullptr)
        m_rcExclude = *lpExclude;
    return Popup(nullptr, FALSE);
}

BOOL CXTPPopupBar::Popup(CXTPControl* pControl, BOOL bSelectFirst)
{
    // By C++ type: a ribbon's tab strip is a popup control registered as a plain one.
    m_pControlPopup = dynamic_cast<CXTPControlPopup*>(pControl);
    // Returns FALSE before any lock is taken, so there is nothing to undo.
    if (!Create())
        return FALSE;
    if (m_pToolTipContext != nullptr)
        m_pToolTipContext->CancelToolTips();
    // Holds back painting until the popup is placed. Each exit below has to call unlock, which
    // also carries out a redraw that was requested in the meantime.
    LockRedraw();
    auto unlock = [this]() {
        UnlockRedraw();
        if (m_nPendingFlags & xtpPendingRedraw)
            Redraw(nullptr, FALSE);
    };
    CWnd* pOwner = GetOwnerSite();
    // Sent, not posted: handlers finish before the rows are measured, so controls they change are
    // included in the layout.
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->SendMessage(DAV_WM_INITCOMMANDSPOPUP, 0, reinterpret_cast<LPARAM>(this));
    m_bTearOffSelected = FALSE;
    m_bShowExpandButton = FALSE;
    // In customize mode the popup opens fully expanded, so rarely used items can be reached as
    // well.
    m_bExpanded = IsCustomizeMode() ? TRUE : DAVGetMouseManager()->IsForceExpanded();
    // Has to come before the layout is placed, because CalculatePopupRect reads the direction
    // flags and the excluded rectangle set by it.
    UpdateLocation();
    SetPopupPos(CalcDynamicLayout(0, 0));
    // Handlers of the message above may have closed the popup, so the window is checked again.
    if (m_hWnd == nullptr) {
        unlock();
        return FALSE;
    }
    // The owning bar can be gone as well. A popup with a control but no parent window would have
    // nothing to belong to, so it is closed.
    if (m_pControlPopup != nullptr &&
        (m_pControlPopup->GetParent() == nullptr || m_pControlPopup->GetParent()->GetSafeHwnd() == nullptr)) {
        unlock();
        DestroyWindow();
        return FALSE;
    }
    // bSelectFirst is passed twice: opening with the first item selected also counts as keyboard
    // use.
    SetTrackingMode(davTrackingKeyboard, bSelectFirst, bSelectFirst);
    // The flag is off while commands are updated and the popup is shown, and is set again just
    // before returning, so a layout remains pending.
    m_nPendingFlags &= ~static_cast<UINT>(xtpPendingLayout);
    UpdateCommandUI();
    // Updating the commands runs handlers once more, hence another check for the window.
    if (m_hWnd != nullptr) {
        AnimateShow();
        DAVGetSoundManager()->PlaySystemSound(CXTPSoundManager::xtpSoundMenuPopup);
        SetShadow();
    }
    unlock();
    m_nPendingFlags |= xtpPendingLayout;
    return TRUE;
}

// Applies only to real popups, not to bars in another position, and needs both the bar's and the
// paint manager's switch. Old shadows are removed first, so it can be called again after a move.
void CXTPPopupBar::SetShadow()
{
    if (m_hWnd == nullptr || m_barPosition != xtpBarPopup || !m_bShowShadow || IsCustomizeMode())
        return;
    CXTPPaintManager* pPaintManager = GetPaintManager();
    CXTPShadowManager* pShadows = pPaintManager->GetShadowManager();
    if (!pPaintManager->m_bShowShadow || pShadows == nullptr)
        return;
    pShadows->RemoveShadows(this);
    pShadows->SetShadow(this, m_rcExclude, m_bRecursePopup);
}

// The rectangle is computed even without a window, because CalculatePopupRect also settles the
// direction flags and the scroll state.
void CXTPPopupBar::SetPopupPos(CSize sz)
{
    const CRect rc = CalculatePopupRect(m_ptPopup, sz);
    if (m_hWnd == nullptr)
        return;
    UINT nFlags = SWP_NOOWNERZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE;
    // An already visible popup keeps its place in the z-order; SWP_NOZORDER makes the call ignore
    // HWND_TOPMOST.
    if (GetStyle() & WS_VISIBLE)
        nFlags |= SWP_NOZORDER;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, rc.left, rc.top, rc.Width(), rc.Height(), nFlags);
}

// Derives everything from the owning control's rectangle and does nothing for a popup opened at a
// point.
void CXTPPopupBar::UpdateLocation()
{
    if (m_pControlPopup == nullptr)
        return;
    CXTPCommandBar* pParent = m_pControlPopup->GetParent();
    if (pParent == nullptr)
        return;
    const BOOL bRTL = m_hWnd != nullptr && (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    const BOOL bVertical = IsVerticalParent(pParent);
    // The conditional operator binds last, so either the control's flag or a mirrored window
    // selects the left side.
    m_popupFlags = (m_pControlPopup->GetFlags() & kControlFlagLeftPopup) || bRTL ? davPopupLeft : 0;
    // A vertical parent opens its popups sideways, without davPopupDown. The exception is a popup
    // parent with the sub-menu column flag, whose popups open downwards.
    if (bVertical && !(pParent->GetPosition() == xtpBarPopup && (pParent->GetFlags() & kBarFlagSubMenuColumn))) {
        // Sub-menus keep opening towards the side their parent opened to.
        if (pParent->GetPosition() == xtpBarRight ||
            (pParent->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)) && pParent->GetType() == xtpBarTypePopup &&
             (static_cast<CXTPPopupBar*>(pParent)->GetPopupFlags() & davPopupLeft)))
            m_popupFlags = davPopupLeft;
    } else {
        m_popupFlags |= davPopupDown;
    }
    // Still in the parent's client coordinates. The adjustment has to happen before the conversion
    // to screen coordinates.
    m_rcExclude = m_pControlPopup->GetRect();
    if (IsComboOnToolbar(m_pControlPopup))
        m_popupFlags |= davPopupDown;
    else
        AdjustExcludeRect(m_rcExclude, bVertical);
    if (pParent->GetSafeHwnd() != nullptr)
        pParent->ClientToScreen(&m_rcExclude);
    // For a control at (100, 20) to (160, 42) a downward popup starts at (100, 42), a sideways one
    // at (160, 20). Opening to the left is worked out later, once the width is known.
    m_ptPopup = (m_popupFlags & davPopupDown) ? CPoint(m_rcExclude.left, m_rcExclude.bottom)
                                              : CPoint(m_rcExclude.right, m_rcExclude.top);
}

void CXTPPopupBar::AdjustExcludeRect(CRect& rc, BOOL bVertical)
{
    if (m_pControlPopup != nullptr)
        m_pControlPopup->AdjustExcludeRect(rc, bVertical);
}

// Starts at 1, since a wrap on the first control would not begin a second column. Controls that
// belong to another bar are not counted.
BOOL CXTPPopupBar::IsColumnsAllowed() const
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars != nullptr && pCommandBars->GetCommandBarsOptions()->bWrapLargePopups)
        return TRUE;
    for (int i = 1; i < GetControlCount(); i++) {
        const CXTPControl* pControl = GetControl(i);
        if (pControl->GetParent() == this && pControl->IsVisible() && pControl->IsWrap())
            return TRUE;
    }
    return FALSE;
}

// Fits a popup of size sz to the monitor and returns its screen rectangle. Besides the result it
// updates m_popupFlags, m_rcExclude and the scroll state, so the bar can open to another side than
// requested. First y is settled, then columns or scrolling, then x.
CRect CXTPPopupBar::CalculatePopupRect(CPoint pt, CSize sz)
{
    int x = pt.x;
    int y = pt.y;
    int cx = sz.cx;
    int cy = sz.cy;
    CXTPMultiMonitor* pMonitors = DAVGetMultiMonitor();
    CRect rcWork;
    CRect rcScreen;
    if (m_rcExclude.IsRectEmpty()) {
        rcWork = pMonitors->GetWorkAreaFromPoint(pt);
        rcScreen = pMonitors->GetScreenArea(static_cast<POINT>(pt));
        // A point over a task bar opens on the whole monitor.
        if (rcScreen.PtInRect(pt) && !rcWork.PtInRect(pt))
            rcWork = rcScreen;
    } else {
        rcWork = pMonitors->GetWorkAreaFromRect(m_rcExclude);
        rcScreen = pMonitors->GetScreenArea(static_cast<const RECT&>(m_rcExclude));
        CRect rcTest;
        // A control outside the work area but on the monitor, as on a task bar, may use the whole
        // monitor.
        if (!rcTest.IntersectRect(&m_rcExclude, &rcWork) && rcTest.IntersectRect(&m_rcExclude, &rcScreen))
            rcWork = rcScreen;
    }
    // Keeps a small strip free at the bottom; every later test uses the reduced area.
    rcWork.bottom -= DAVGetDpiHelper()->ScaleY(5);
    const BOOL bColumns = IsColumnsAllowed();
    BOOL bScroll = FALSE;
    // A maximum height of 0 means no limit.
    if (m_nMaxHeight != 0 && m_nMaxHeight < cy) {
        cy = m_nMaxHeight;
        bScroll = TRUE;
    }

    const int nMiddle = rcWork.top + rcWork.Height() / 2;
    if (m_rcExclude.Height() == 0) {
        if (m_popupFlags & davPopupUp)
            y -= cy;
        // With an area from 0 to 1000, a popup of 300 at y = 800 flips above the point to 500. One
        // of 600 at y = 450 starts in the upper half, so it slides up to 400 instead.
        if (rcWork.bottom < y)
            y -= cy;
        else if (y + cy > rcWork.bottom)
            y = y < nMiddle ? rcWork.bottom - cy : y - cy;
        y = std::max(y, static_cast<int>(rcWork.top));
    } else if (y + cy > rcWork.bottom) {
        // A sideways popup may slide along its control, so it moves up just far enough and never
        // past the top.
        if (!(m_popupFlags & davPopupDown)) {
            y = std::max(rcWork.bottom - cy, rcWork.top);
        } else {
            // A downward popup must not cover its control, so it is tried above it next.
            y = m_rcExclude.top - cy;
            if (y < rcWork.top) {
                if (bColumns) {
                    // Neither side has room, but columns are allowed: the popup becomes a sideways
                    // one. The excluded rectangle is rebuilt because its adjustment depends on the
                    // direction.
                    m_popupFlags &= ~static_cast<DWORD>(davPopupDown);
                    if (m_pControlPopup != nullptr && !IsComboOnToolbar(m_pControlPopup)) {
                        m_rcExclude = m_pControlPopup->GetRect();
                        AdjustExcludeRect(m_rcExclude, TRUE);
                        if (CXTPCommandBar* pParent = m_pControlPopup->GetParent();
                            pParent != nullptr && pParent->GetSafeHwnd() != nullptr)
                            pParent->ClientToScreen(&m_rcExclude);
                    }
                    y = std::max(rcWork.bottom - cy, rcWork.top);
                    if (!(m_popupFlags & davPopupLeft))
                        x = m_rcExclude.right;
                } else {
                    bScroll = TRUE;
                    // Scrolls on the roomier side. For a control from 400 to 420 in an area of 0
                    // to 1000 the centre 410 lies above the middle, so the popup starts at 420
                    // with a height of 580.
                    if (m_rcExclude.CenterPoint().y <= nMiddle) {
                        y = std::max(m_rcExclude.bottom, rcWork.top);
                        cy = rcWork.bottom - y;
                    } else {
                        cy = m_rcExclude.top - rcWork.top;
                        y = rcWork.top;
                    }
                }
            }
        }
    }
    // Taller than the work area (a point popup as well as a control's).
    if (y + cy > rcWork.bottom && y == rcWork.top) {
        BOOL bInColumns = FALSE;
        // If a visible control already wraps, the measured size has columns in it and another
        // column layout would not help, so the popup scrolls.
        for (int i = 1; i < GetControlCount() && !bInColumns; i++)
            bInColumns = GetControl(i)->IsWrap() && GetControl(i)->IsVisible();
        if (bColumns && m_barType == xtpBarTypePopup && !bInColumns) {
            // A length other than 0 asks for columns no taller than the work area. Both dimensions
            // change, so x must be settled after this.
            const CSize szColumns = CalcDynamicLayout(rcWork.Height(), 0);
            cx = szColumns.cx;
            cy = szColumns.cy;
        } else {
            bScroll = TRUE;
            cy = rcWork.bottom - y;
        }
    }

    // For a control from 500 to 560 and a popup 200 wide, left and down aligns the right edges at
    // x = 360, and left alone ends at the control with x = 300. Without an excluded width the
    // popup ends at the point.
    const BOOL bExcludeWidth = m_rcExclude.Width() != 0;
    if ((m_popupFlags & (davPopupLeft | davPopupDown)) == (davPopupLeft | davPopupDown) && bExcludeWidth)
        x = m_rcExclude.right - cx;
    else if ((m_popupFlags & davPopupLeft) && bExcludeWidth)
        x = m_rcExclude.left - cx;
    else if ((m_popupFlags & davPopupLeft) && !bExcludeWidth)
        x -= cx;
    if (x + cx <= rcWork.right) {
        if (x < rcWork.left) {
            if (bExcludeWidth) {
                x = (m_popupFlags & davPopupDown) ? rcWork.left : m_rcExclude.right;
                // Clearing the flag matters beyond this popup: UpdateLocation reads the parent's
                // flags, so sub-menus follow the side really used.
                m_popupFlags &= ~static_cast<DWORD>(davPopupLeft);
            } else if (m_popupFlags & davPopupLeft) {
                x = rcWork.left;
                m_popupFlags &= ~static_cast<DWORD>(davPopupLeft);
            }
        }
    } else {
        if (!bExcludeWidth) {
            // A point right of the area flips the popup to its left; otherwise the popup slides in
            // to the edge.
            x = x > rcWork.right ? x - cx : rcWork.right - cx;
        } else {
            // With an area ending at 1000 and a control from 900 to 960, a sideways popup 200 wide
            // would end at 1160, so it goes to the left at x = 700. A downward one only moves to
            // the area's right edge.
            x = ((m_popupFlags & davPopupDown) ? rcWork.right : m_rcExclude.left) - cx;
            m_popupFlags |= davPopupLeft;
        }
        x = std::max(x, static_cast<int>(rcWork.left));
    }

    // Torn-off and normal bars do not scroll, whatever their height.
    m_bScrolling = bScroll && m_barType == xtpBarTypePopup && m_barPosition == xtpBarPopup;
    if (m_bScrolling) {
        m_nScrollFirst = 0;
        CSize szScroll(cx, cy);
        // The size is passed in because the window does not have it yet; for the same reason
        // nothing is redrawn.
        SetScrollLayout(&szScroll, FALSE, FALSE);
    } else {
        // Rows scrolled out before are shown again.
        for (int i = 0; i < GetControlCount(); i++) {
            CXTPControl* pControl = GetControl(i);
            if (pControl->GetHideFlags() & CXTPControl::xtpHideScroll)
                pControl->SetHideFlags(pControl->GetHideFlags() & ~static_cast<DWORD>(CXTPControl::xtpHideScroll));
        }
        m_scrollUp.rc.SetRectEmpty();
        m_scrollDown.rc.SetRectEmpty();
    }
    return CRect(x, y, x + cx, y + cy);
}

// Resolves the option to a concrete animation. Without command bars, or with child windows inside
// the popup, there is none.
int CXTPPopupBar::GetAnimationType() const
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr || (m_hWnd != nullptr && ::GetWindow(m_hWnd, GW_CHILD) != nullptr))
        return davAnimateNone;
    const int nType = pCommandBars->GetCommandBarsOptions()->animationType;
    // Follows the system settings: no animation if menu animation is off, otherwise fading or
    // sliding.
    if (nType == davAnimateWindowsDefault) {
        BOOL bAnimation = FALSE;
        if (!::SystemParametersInfoW(SPI_GETMENUANIMATION, 0, &bAnimation, 0) || !bAnimation)
            return davAnimateNone;
        BOOL bFade = FALSE;
        if (::SystemParametersInfoW(SPI_GETMENUFADE, 0, &bFade, 0) && bFade)
            return davAnimateFade;
        return davAnimateSlide;
    }
    if (nType == davAnimateRandom) {
        switch (std::rand() % 3) {
        case 0:
            return davAnimateFade;
        case 1:
            return davAnimateSlide;
        default:
            return davAnimateUnfold;
        }
    }
    return nType;
}

// Shows the popup through an animation from the old screen contents to the finished picture. Both
// ways out with a live window set the window region.
void CXTPPopupBar::AnimateShow()
{
    m_bLastShowAnimated = FALSE;
    if (m_hWnd == nullptr)
        return;
    CXTPCommandBar* pParent = GetParentCommandBar();
    // The parent's permission is good for one popup and is used up here, so the next one opens
    // without animation unless it is granted again.
    BOOL bAnimate = pParent == nullptr || pParent->IsAnimateNextPopup();
    if (pParent != nullptr)
        pParent->SetAnimateNextPopup(FALSE);
    if (IsCustomizeMode() || ::GetWindow(m_hWnd, GW_CHILD) != nullptr)
        bAnimate = FALSE;
    const int nType = GetAnimationType();
    if (!bAnimate || nType < davAnimateUnfold || nType > davAnimateFade) {
        GetPaintManager()->SetCommandBarRegion(this);
        return;
    }
    // Outstanding paints of the parent and the site are finished first, or the screen copy below
    // would catch a half-drawn state.
    if (m_pControlPopup != nullptr) {
        m_pControlPopup->RedrawParent(FALSE);
        if (pParent != nullptr && pParent->GetSafeHwnd() != nullptr)
            pParent->UpdateWindow();
    }
    if (CWnd* pSite = GetSite(); pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
        pSite->UpdateWindow();
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CClientDC dc(this);
    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(dc.GetSafeHdc(), rcClient.Width(), rcClient.Height());
    // The old bitmap has to be selected back before DeleteObject, as a bitmap still selected in a
    // DC cannot be deleted.
    HGDIOBJ hOld = ::SelectObject(memDC.GetSafeHdc(), hBitmap);
    DrawCommandBar(&memDC, rcClient);
    // The screen under the window is copied in first, so the animation
    // starts from what was there.
    HDC hScreen = ::GetDC(nullptr);
    // A mirrored DC would flip the copy, so mirroring is off for the transfer and restored
    // afterwards.
    const DWORD dwLayout = ::GetLayout(dc.GetSafeHdc());
    ::SetLayout(dc.GetSafeHdc(), 0);
    ::BitBlt(dc.GetSafeHdc(), 0, 0, rcClient.Width(), rcClient.Height(), hScreen, rcWindow.left, rcWindow.top, SRCCOPY);
    ::SetLayout(dc.GetSafeHdc(), dwLayout);
    ::ReleaseDC(nullptr, hScreen);
    GetPaintManager()->SetCommandBarRegion(this);
    GetPaintManager()->AnimatePopup(&dc, &memDC, rcClient, nType);
    ::SelectObject(memDC.GetSafeHdc(), hOld);
    ::DeleteObject(hBitmap);
    m_bLastShowAnimated = TRUE;
}

// ---- tracking -------------------------------------------------------------------

BOOL CXTPPopupBar::SetTrackingMode(int nMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    // If the base class refuses the change, no events are sent and nothing is torn down.
    if (!CXTPCommandBar::SetTrackingMode(nMode, bSelectFirst, bKeyboard))
        return FALSE;
    CWnd* pSite = GetSite();
    // Read up front, because the site is still needed after the popup's own window has been
    // destroyed.
    const HWND hSite = pSite != nullptr ? pSite->GetSafeHwnd() : nullptr;
    if (nMode != davTrackingNone) {
        if (m_hWnd != nullptr)
            ::NotifyWinEvent(kEventMenuPopupStart, m_hWnd, kObjectMenu, 0);
    } else {
        // The end event needs a valid window handle, and the scroll timers belong to the window,
        // so both are dealt with before it is destroyed.
        if (m_hWnd != nullptr) {
            ::NotifyWinEvent(kEventMenuPopupEnd, m_hWnd, kObjectMenu, 0);
            KillTimer(kScrollDownTimer);
            KillTimer(kScrollUpTimer);
            m_scrollDown.nTimer = 0;
            m_scrollUp.nTimer = 0;
            DestroyWindow();
        }
        // The parent's state is reset only if it still refers to this control. It may already have
        // moved on to another popup, which must stay open.
        if (CXTPCommandBar* pParent = GetParentCommandBar();
            pParent != nullptr && pParent->GetPopupedIndex() == m_pControlPopup->GetIndex() &&
            pParent->GetControl(pParent->GetPopupedIndex()) == m_pControlPopup)
            pParent->SetPopuped(-1, FALSE);
        if (hSite != nullptr && !m_bNoNotify)
            ::SendMessageW(hSite, DAV_WM_UNINITCOMMANDSPOPUP, 0, reinterpret_cast<LPARAM>(this));
        ::Sleep(1);
        // Cleared last: the parent lookup above and handlers of the closing message still need the
        // link.
        m_pControlPopup = nullptr;
    }
    // The handler may have destroyed the site, so the saved handle is tested again.
    if (hSite != nullptr && ::IsWindow(hSite))
        ::UpdateWindow(hSite);
    return TRUE;
}

BOOL CXTPPopupBar::SetSelected(int nSelected, int nKind)
{
    if (!CXTPCommandBar::SetSelected(nSelected, nKind))
        return FALSE;
    CXTPControl* pControl = GetControl(nSelected);
    if (m_hWnd != nullptr) {
        CXTPCommandBars* pCommandBars = GetCommandBars();
        // Resting the mouse on the expand button starts the delay. Selecting anything else stops
        // it.
        if (pControl != nullptr && pControl->GetID() == kExpandButtonId && nKind == davSelectMouse &&
            pCommandBars != nullptr && pCommandBars->GetCommandBarsOptions()->bShowFullAfterDelay)
            SetTimer(kExpandDelayTimer, kExpandDelay, nullptr);
        else
            KillTimer(kExpandDelayTimer);
    }
    // Keyboard selection can land on a row that is scrolled out. With rows 5 to 14 shown (end 15),
    // choosing 3 makes it the first row, while choosing 17 sets the end to 18 and fills upwards,
    // so it becomes the last. Mouse selection never scrolls.
    if (nKind != davSelectMouse && m_bScrolling && pControl != nullptr &&
        (pControl->GetHideFlags() & CXTPControl::xtpHideScroll)) {
        if (nSelected < m_nScrollEnd) {
            m_nScrollFirst = nSelected;
            SetScrollLayout(nullptr, FALSE, TRUE);
        } else {
            m_nScrollEnd = nSelected + 1;
            SetScrollLayout(nullptr, TRUE, TRUE);
        }
    }
    return TRUE;
}

int CXTPPopupBar::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    if (m_bShowExpandButton && !m_bExpanded && nChar == VK_DOWN) {
        const int nOld = m_nSelected;
        // The next item among the shown ones: rarely used ones do not count.
        const int nNext = m_pControls->GetNextIndex(nOld, 1, TRUE, FALSE, TRUE);
        // Ctrl+Down expands at once. Plain Down does so only when the next index is not larger,
        // that is, when the selection would wrap or has nowhere to go.
        if (::GetKeyState(VK_CONTROL) < 0 || nNext <= nOld) {
            // Expanding instead of wrapping: go on below the old selection.
            ExpandBar();
            // Asked again after expanding, since more items now take part.
            const int nAfter = m_pControls->GetNextIndex(nOld, 1);
            if (nAfter >= 0)
                SetSelected(nAfter, davSelectKeyboard);
            return TRUE;
        }
    }
    return CXTPCommandBar::OnHookKeyDown(nChar, lParam);
}

// ---- layout ---------------------------------------------------------------------

CRect CXTPPopupBar::GetBorders()
{
    // The stored borders apply to the normal type only; popups use the paint manager's margins.
    if (m_barType == xtpBarTypeNormal)
        return m_rcBorders;
    return GetPaintManager()->GetScaledDefaultMargins(this);
}

// Measures through the drawing routine with drawing turned off, using the first control as a
// sample. An empty bar gives 0.
int CXTPPopupBar::GetSeparatorHeight()
{
    CXTPControl* pFirst = GetControl(0);
    return pFirst != nullptr ? GetPaintManager()->DrawCommandBarSeparator(nullptr, this, pFirst, FALSE).cy : 0;
}

// Positions the controls and returns the size needed. Bands for the tear-off gripper, expand
// button and resize gripper are added to the borders first, so the rows keep clear of them.
CSize CXTPPopupBar::CalcDynamicLayout(int nLength, DWORD /*dwMode*/)
{
    // While this is set OnRecalcLayout returns at once, which stops controls from starting a
    // layout within the layout.
    m_bDynamicLayout = TRUE;
    CDC dc;
    const HDC hScreen = ::GetDC(nullptr);
    dc.Attach(hScreen);
    CRect rcBorders = GetBorders();
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    int nTearOff = 0;
    if (m_bTearOffPopup) {
        nTearOff = GetPaintManager()->DrawTearOffGripper(&dc, CRect(), FALSE, FALSE).cy;
        rcBorders.top += nTearOff;
    }
    CSize sz;
    if (m_barType == xtpBarTypeNormal) {
        UpdateShortcuts();
        sz = m_pControls->CalcDynamicSize(&dc, m_nMRUWidth, 0x142, rcBorders);
        m_rcResizeGripper.SetRectEmpty();
    } else {
        CXTPControlGallery* pGallery = GetResizeGallery();
        m_nResizeType = pGallery != nullptr ? (pGallery->GetResizable() & 3) : 0;
        const int nResize = m_nResizeType == 0 ? 0 : pDpi->ScaleY(m_nResizeType == 2 ? 8 : 11);
        rcBorders.bottom += nResize;
        // Only a fresh measurement refreshes the controls and the expanding state. The column pass
        // from CalculatePopupRect rearranges the same controls and skips it.
        if (nLength == 0) {
            for (int i = 0; i < GetControlCount(); i++) {
                if (GetControl(i)->GetParent() == this)
                    GetControl(i)->OnCalcDynamicSize(0);
            }
            UpdateExpandingState();
            UpdateShortcuts();
        }
        CXTPControl* pExpand = m_pControls->FindControl(kExpandButtonId);
        int nExpand = 0;
        if (m_bShowExpandButton) {
            pExpand = GetExpandButton();
            nExpand =
                GetPaintManager()
                    ->DrawSpecialControl(&dc, CXTPPaintManager::xtpButtonExpandMenu, pExpand, this, FALSE, nullptr)
                    .cy;
            rcBorders.bottom += nExpand;
        }
        // Hidden during the measurement, so the expand button takes no ordinary row; its band is
        // already part of the bottom border.
        if (pExpand != nullptr)
            pExpand->SetHideFlags(pExpand->GetHideFlags() | CXTPControl::xtpHideGeneric);
        sz = m_pControls->CalcPopupSize(&dc, nLength, m_nMRUWidth, rcBorders);
        // With a height of 300, a border of 4, a gripper of 11 and an expand button of 16, yBottom
        // is 269. The button takes 269 to 285, the gripper 285 to 296, and the border of 4
        // remains.
        const int yBottom = sz.cy - rcBorders.bottom;
        if (m_bShowExpandButton && pExpand != nullptr) {
            pExpand->SetHideFlags(pExpand->GetHideFlags() & ~static_cast<DWORD>(CXTPControl::xtpHideGeneric));
            pExpand->SetRect(CRect(rcBorders.left, yBottom, sz.cx - rcBorders.right, yBottom + nExpand));
        }
        if (m_nResizeType != 0)
            m_rcResizeGripper =
                CRect(rcBorders.left, yBottom + nExpand, sz.cx - rcBorders.right, yBottom + nExpand + nResize);
        else
            m_rcResizeGripper.SetRectEmpty();
    }
    if (m_bTearOffPopup)
        m_rcTearOffGripper = CRect(rcBorders.left, rcBorders.top - nTearOff, sz.cx - rcBorders.right, rcBorders.top);
    else
        m_rcTearOffGripper.SetRectEmpty();
    // Detached first, so that dc does not dispose of a screen DC that ReleaseDC has to return.
    dc.Detach();
    ::ReleaseDC(nullptr, hScreen);
    m_bDynamicLayout = FALSE;
    return sz;
}

// Lays out the visible part of a scrolling popup. From the top, m_nScrollFirst is given and
// m_nScrollEnd results; from the bottom it is the other way round. Without psz the current window
// size is used. Row heights are those of the last full layout; only positions change.
void CXTPPopupBar::SetScrollLayout(CSize* psz, BOOL bFromBottom, BOOL bRedraw)
{
    CSize sz;
    if (psz != nullptr) {
        sz = *psz;
    } else if (m_hWnd != nullptr) {
        CRect rc;
        GetWindowRect(&rc);
        sz = rc.Size();
    }
    m_scrollUp.rc.SetRectEmpty();
    m_scrollDown.rc.SetRectEmpty();
    // The grippers and the expand button keep their bands outside the rows.
    CRect rcBorders = GetBorders();
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int nTearOff = m_bTearOffPopup ? GetPaintManager()->DrawTearOffGripper(nullptr, CRect(), FALSE, FALSE).cy : 0;
    rcBorders.top += nTearOff;
    const int nResize = m_nResizeType == 0 ? 0 : pDpi->ScaleY(m_nResizeType == 2 ? 8 : 11);
    rcBorders.bottom += nResize;
    CXTPControl* pExpand = m_bShowExpandButton ? GetExpandButton() : nullptr;
    int nExpand = 0;
    if (pExpand != nullptr) {
        const HDC hScreen = ::GetDC(nullptr);
        CDC dc;
        dc.Attach(hScreen);
        nExpand = GetPaintManager()
                      ->DrawSpecialControl(&dc, CXTPPaintManager::xtpButtonExpandMenu, pExpand, this, FALSE, nullptr)
                      .cy;
        dc.Detach();
        ::ReleaseDC(nullptr, hScreen);
        rcBorders.bottom += nExpand;
        pExpand->SetHideFlags(pExpand->GetHideFlags() | CXTPControl::xtpHideGeneric);
    }
    const int nSeparator = GetSeparatorHeight();
    const int h = pDpi->ScaleY(16);
    const int nCount = GetControlCount();
    // Changes the scroll bit alone, so controls hidden for other reasons stay hidden.
    auto setScrolled = [this](int i, BOOL bHidden) {
        CXTPControl* pControl = GetControl(i);
        const DWORD dwFlags = bHidden ? pControl->GetHideFlags() | CXTPControl::xtpHideScroll
                                      : pControl->GetHideFlags() & ~static_cast<DWORD>(CXTPControl::xtpHideScroll);
        pControl->SetHideFlags(dwFlags);
    };
    const int nLeft = rcBorders.left;
    const int nRight = sz.cx - rcBorders.right;
    if (!bFromBottom) {
        // Hiding just the first row would gain little, as the scroll-up button would take its
        // place.
        if (m_nScrollFirst == 1)
            m_nScrollFirst = 0;
        m_nScrollFirst = std::clamp(m_nScrollFirst, 0, std::max(nCount - 1, 0));
        int y = rcBorders.top;
        if (m_nScrollFirst != 0) {
            m_scrollUp.rc = CRect(nLeft, y, nRight, y + h);
            y += h;
        }
        for (int i = 0; i < m_nScrollFirst; i++)
            setScrolled(i, TRUE);
        BOOL bFirstRow = TRUE;
        int i = m_nScrollFirst;
        for (; i < nCount; i++) {
            setScrolled(i, FALSE);
            CXTPControl* pControl = GetControl(i);
            if (!pControl->IsVisible())
                continue;
            int ch = pControl->GetRect().Height();
            if (pControl->GetBeginGroup() && !bFirstRow)
                y += nSeparator;
            // Room for the scroll-down button is kept even where it may not be needed. With a
            // height of 200, a button of 16, a bottom border of 4 and y = 160, a row of 22 leaves
            // 18, less than 20, so it is left out.
            if (sz.cy - ch - y < h + rcBorders.bottom) {
                if (!bFirstRow)
                    break;
                // At least one row is shown: a first row that is too tall is cut to the space
                // between the borders.
                ch = sz.cy - rcBorders.bottom - rcBorders.top;
            }
            pControl->SetRect(CRect(nLeft, y, nRight, y + ch));
            y += ch;
            bFirstRow = FALSE;
        }
        // The index after the last row shown, so it equals the count when nothing is left below.
        m_nScrollEnd = i;
        for (; i < nCount; i++)
            setScrolled(i, TRUE);
        if (m_nScrollEnd != nCount)
            m_scrollDown.rc = CRect(nLeft, sz.cy - rcBorders.bottom - h, nRight, sz.cy - rcBorders.bottom);
    } else {
        // Mirrors the rule at the top: a single row left below is shown in place of the button.
        if (m_nScrollEnd == nCount - 1)
            m_nScrollEnd = nCount;
        m_nScrollEnd = std::clamp(m_nScrollEnd, 1, std::max(nCount, 1));
        int y = sz.cy - rcBorders.bottom;
        if (m_nScrollEnd != nCount) {
            m_scrollDown.rc = CRect(nLeft, y - h, nRight, y);
            y -= h;
        }
        for (int i = m_nScrollEnd; i < nCount; i++)
            setScrolled(i, TRUE);
        int i = std::min(m_nScrollEnd, nCount) - 1;
        for (; i >= 0; i--) {
            setScrolled(i, FALSE);
            CXTPControl* pControl = GetControl(i);
            if (!pControl->IsVisible())
                continue;
            const int ch = pControl->GetRect().Height();
            // Keeps room for the scroll-up button above the row.
            if (y - ch < rcBorders.top + h)
                break;
            pControl->SetRect(CRect(nLeft, y - ch, nRight, y));
            y -= ch;
            // Going upwards, a group's separator comes after its first row has been placed.
            if (pControl->GetBeginGroup())
                y -= nSeparator;
        }
        for (int j = 0; j <= i; j++)
            setScrolled(j, TRUE);
        // The loop stopped at the first row that did not fit, or at -1 when all of them did; then
        // the result is 0 and no scroll-up button appears.
        m_nScrollFirst = i + 1;
        if (i >= 0)
            m_scrollUp.rc = CRect(nLeft, rcBorders.top, nRight, rcBorders.top + h);
    }
    const int yBottom = sz.cy - rcBorders.bottom;
    if (pExpand != nullptr) {
        // Both bits are cleared, because the loops above may have marked the button as scrolled
        // out.
        pExpand->SetHideFlags(pExpand->GetHideFlags() &
                              ~static_cast<DWORD>(CXTPControl::xtpHideGeneric | CXTPControl::xtpHideScroll));
        pExpand->SetRect(CRect(nLeft, yBottom, nRight, yBottom + nExpand));
    }
    if (m_bTearOffPopup)
        m_rcTearOffGripper = CRect(nLeft, rcBorders.top - nTearOff, nRight, rcBorders.top);
    if (m_nResizeType != 0)
        m_rcResizeGripper = CRect(nLeft, yBottom + nExpand, nRight, yBottom + nExpand + nResize);
    if (bRedraw)
        Redraw(nullptr, FALSE);
}

void CXTPPopupBar::OnRecalcLayout()
{
    // Skipped during a measurement, without a window, and while not tracking, when no placement is
    // valid.
    if (m_bDynamicLayout || m_hWnd == nullptr || m_bTracking == davTrackingNone)
        return;
    UpdateShortcuts();
    UpdateLocation();
    const CSize sz = CalcDynamicLayout(0, 0);
    const CRect rc = CalculatePopupRect(m_ptPopup, sz);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // With the same rectangle a repaint is enough, which avoids moving the window and rebuilding
    // its shadows.
    if (rc == rcWindow && !m_bAnimateExpand) {
        Redraw(nullptr, FALSE);
        return;
    }
    // Tips over the old layout go; the posted timer brings them back.
    CXTPCommandBars* pTipBars = GetCommandBars();
    const BOOL bTipsHidden = pTipBars != nullptr && pTipBars->GetKeyboardTipsBar() == this;
    if (bTipsHidden)
        pTipBars->HideKeyboardTips();
    // Shadows belong to the old rectangle, so they go before the move and return after the region
    // has been set.
    if (CXTPShadowManager* pShadows = GetPaintManager()->GetShadowManager())
        pShadows->RemoveShadows(this);
    if (m_bAnimateExpand)
        DAVGetSoundManager()->PlaySystemSound(CXTPSoundManager::xtpSoundMenuPopup);
    ::SetWindowPos(m_hWnd, nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                   SWP_NOOWNERZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
    GetPaintManager()->SetCommandBarRegion(this);
    SetShadow();
    if (m_pControlPopup != nullptr)
        m_pControlPopup->UpdateShadow();
    Redraw(nullptr, FALSE);
    // Posted, so the tips come back only after this layout has finished.
    if (bTipsHidden)
        PostMessage(WM_TIMER, kKeyboardTipsTimer, 0);
    // Good for one layout: it forces the full path and the sound once.
    m_bAnimateExpand = FALSE;
}

// The indexes are dropped before the layout, which then runs at once, so neither can refer to a
// control that has moved.
void CXTPPopupBar::DelayLayout()
{
    m_nSelected = -1;
    m_nPopuped = -1;
    OnRecalcLayout();
}

// Finds the first visible default control belonging to this bar and returns its index or its ID.
// The result is -1 if there is none.
int CXTPPopupBar::GetDefaultItem(BOOL bIndex) const
{
    for (int i = 0; i < GetControlCount(); i++) {
        const CXTPControl* pControl = GetControl(i);
        if (pControl->GetParent() == this && pControl->IsVisible() && pControl->IsItemDefault())
            return bIndex ? i : pControl->GetID();
    }
    return -1;
}

// ---- drawing --------------------------------------------------------------------

void CXTPPopupBar::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    // The base class paints first; scroll buttons and grippers are drawn on top of it.
    CXTPCommandBar::DrawCommandBar(pDC, rcClipBox);
    if (pDC == nullptr)
        return;
    if (m_bScrolling) {
        CXTPDpiHelper* pDpi = DAVGetDpiHelper();
        const COLORREF clr = DAVGetColorManager()->GetColor(17);
        for (const DAV_POPUP_SCROLLINFO* pInfo : {&m_scrollDown, &m_scrollUp}) {
            // An empty rectangle means there is nothing more to scroll to in that direction.
            if (pInfo->rc.IsRectEmpty())
                continue;
            CRect rc = pInfo->rc;
            rc.DeflateRect(pDpi->ScaleX(2), pDpi->ScaleY(2));
            DAVGetGlyphFont()->DrawGlyph(pDC, pInfo == &m_scrollDown ? kGlyphScrollDown : kGlyphScrollUp, rc, clr);
        }
    }
    if (m_bTearOffPopup && GetControlCount() > 0 && !m_rcTearOffGripper.IsRectEmpty())
        GetPaintManager()->DrawTearOffGripper(pDC, m_rcTearOffGripper, m_bTearOffSelected, TRUE);
    if (!m_rcResizeGripper.IsRectEmpty() && m_nResizeType != 0)
        GetPaintManager()->DrawResizeGripper(pDC, m_rcResizeGripper, m_nResizeType);
}

// ---- messages -------------------------------------------------------------------

void CXTPPopupBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bInputSuspended > 0 || m_hWnd == nullptr)
        return;
    CXTPCommandBar* pParent = GetParentCommandBar();
    CRect rcClient;
    GetClientRect(&rcClient);
    // While the mouse is inside this popup, the parent keeps the item that opened it selected.
    if (pParent != nullptr && m_pControlPopup != nullptr && rcClient.PtInRect(point))
        pParent->SetSelected(m_pControlPopup->GetIndex(), davSelectMouse);
    if (m_bTearOffPopup && OnTearOffMouseMove(point))
        return;
    if (m_bScrolling) {
        for (DAV_POPUP_SCROLLINFO* pInfo : {&m_scrollDown, &m_scrollUp}) {
            if (!pInfo->rc.IsRectEmpty() && pInfo->rc.PtInRect(point)) {
                // Started only once per visit; setting it on every move would restart the interval
                // and hold up scrolling. The selection is dropped because no item is under the
                // mouse.
                if (pInfo->nTimer == 0) {
                    pInfo->nTimer = SetTimer(static_cast<UINT_PTR>(pInfo->nTimerID), kScrollInterval, nullptr);
                    SetSelected(-1, davSelectMouse);
                }
                return;
            }
            // The mouse has left this button, so its scrolling stops.
            if (pInfo->nTimer != 0) {
                KillTimer(static_cast<UINT_PTR>(pInfo->nTimerID));
                pInfo->nTimer = 0;
            }
        }
    }
    CXTPCommandBar::OnMouseMove(nFlags, point);
}

void CXTPPopupBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kScrollDownTimer) {
        // Stops by itself once the last row is shown. Otherwise the end moves by one and the rows
        // are filled from the bottom, so the new row is fully visible.
        if (m_nScrollEnd >= GetControlCount()) {
            KillTimer(kScrollDownTimer);
            m_scrollDown.nTimer = 0;
        } else {
            m_nScrollEnd++;
            SetScrollLayout(nullptr, TRUE, TRUE);
        }
        return;
    }
    if (nIDEvent == kScrollUpTimer) {
        if (m_nScrollFirst <= 0) {
            KillTimer(kScrollUpTimer);
            m_scrollUp.nTimer = 0;
        } else {
            // Scrolling up fixes the top row instead and fills downwards.
            m_nScrollFirst--;
            SetScrollLayout(nullptr, FALSE, TRUE);
        }
        return;
    }
    if (nIDEvent == kTearOffTimer) {
        // The base class gets this timer too, but only if the gripper was selected neither before
        // nor after the tear-off handler ran.
        if (!m_bTearOffSelected) {
            OnTearOffTimer();
            if (!m_bTearOffSelected)
                CXTPCommandBar::OnTimer(nIDEvent);
            return;
        }
        OnTearOffTimer();
        return;
    }
    if (nIDEvent == kExpandDelayTimer) {
        // One shot only. The selection may have changed since the timer was set, so the button is
        // executed only if it is still selected.
        KillTimer(kExpandDelayTimer);
        CXTPControl* pSelected = GetControl(m_nSelected);
        if (pSelected != nullptr && pSelected->GetID() == kExpandButtonId)
            pSelected->OnExecute();
        return;
    }
    CXTPCommandBar::OnTimer(nIDEvent);
}

BOOL CXTPPopupBar::OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    if (HitTestResizeGripper(pt)) {
        LPCWSTR lpszCursor = IDC_SIZENWSE;
        // Resize type 2 changes the height only. Other types use the diagonal arrow, which is
        // mirrored in a right-to-left window.
        if (m_nResizeType == 2)
            lpszCursor = IDC_SIZENS;
        else if (GetExStyle() & WS_EX_LAYOUTRTL)
            lpszCursor = IDC_SIZENESW;
        ::SetCursor(::LoadCursorW(nullptr, lpszCursor));
        return TRUE;
    }
    return static_cast<BOOL>(Default());
}

int CXTPPopupBar::OnMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    // A click into a menu leaves the frame active.
    return MA_NOACTIVATE;
}

LRESULT CXTPPopupBar::OnFloatStatus(WPARAM wParam, LPARAM /*lParam*/)
{
    // Answers 1 only if the window has the 0x100 style bit, which kPopupStyle sets, and wParam
    // carries 0x40.
    return (GetStyle() & 0x100) && (wParam & 0x40) ? 1 : 0;
}
