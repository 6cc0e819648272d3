/*
 * Draws a frame window's caption, borders and buttons by hooking the window's messages.
 * EnableFrameTheme attaches to the site of a set of command bars and DisableFrameTheme undoes it;
 * in between, BeforeWindowProc receives the messages and hands them to helpers for sizing, hit
 * testing, painting and button tracking. Looks and measurements come from a CXTPFramePainter,
 * looked up anew through GetFramePaintManager. With desktop composition on, a glass margin takes
 * the place of the window region. Button rectangles, hit tests and drawing share window
 * coordinates, whose origin is the window's top left corner.
 */
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"

#include <algorithm>

#include <shellapi.h>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CFrameWnd.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControlButton.h"
#include "toolkit/commandbars/CXTPFramePainter.h"
#include "toolkit/commandbars/CXTPMenuBar.h"
#include "toolkit/commandbars/DAVCommandBarsStartup.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPFrameShadowManager.h"
#include "toolkit/foundation/CXTPHookManager.h"
#include "toolkit/foundation/CXTPNotifyConnection.h"
#include "toolkit/foundation/CXTPNotifySinkBase.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/foundation/CXTPWinDwmWrapper.h"
#include "toolkit/foundation/CXTPWinEventHook.h"
#include "toolkit/foundation/DAVGetTrackingMessage.h"

namespace {

// Leaves size, position, order and activation alone; SWP_FRAMECHANGED alone does the work, making
// the system send WM_NCCALCSIZE again.
constexpr UINT kSwpFrameChange = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
constexpr UINT kStatusBarId = 59393;
constexpr UINT kPopupSystemMenu = 0x313;
constexpr UINT kIdleUpdate = 0x363;
#ifndef WM_DWMCOMPOSITIONCHANGED
constexpr UINT WM_DWMCOMPOSITIONCHANGED = 0x31E;
#endif

// The hooks with an object-reorder event hook, for the event callback.
CArray<CXTPCommandBarsFrameHook*, CXTPCommandBarsFrameHook*>& EventHooks()
{
    // The event callback carries no user pointer, so it has to find its hook here by window
    // handle.
    static CArray<CXTPCommandBarsFrameHook*, CXTPCommandBarsFrameHook*> hooks;
    return hooks;
}

// One object-reorder event hook serves every hooked frame.
CXTPWinEventHook& ReorderEventHook()
{
    static CXTPWinEventHook hook;
    return hook;
}

// Gives the window's rectangle in its own coordinates: a window at (100,50)-(500,350) becomes
// (0,0)-(400,300).
CRect WindowRectAtOrigin(HWND hWnd)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    rc.OffsetRect(-rc.left, -rc.top);
    return rc;
}

} // namespace

// One caption button: its system command and hit-test code.
class CXTPCommandBarsFrameHook::CControlCaptionButton : public CXTPControlButton
{
public:
    CControlCaptionButton(CXTPCommandBarsFrameHook* pHook, int nSysCommand, UINT nHitCode)
        : m_pHook(pHook), m_nHitCode(nHitCode)
    {
        // The system command doubles as the control id, which LayoutCaptionButtons switches on and
        // GetButtonSysCommand returns.
        m_nId = nSysCommand;
    }
    CXTPCommandBarsFrameHook* m_pHook;
    UINT m_nHitCode;
};

// Hears the style being loaded into the resource images.
class CXTPCommandBarsFrameHook::CStyleSink : public CXTPNotifySinkBase
{
public:
    explicit CStyleSink(CXTPCommandBarsFrameHook* pHook) : m_pHook(pHook)
    {
        AdviseConnection(DAVGetResourceImages()->GetConnection(), CXTPResourceImages::xtpNotifyStyleLoaded);
    }
    void OnEvent(DWORD /*dwCode*/, WPARAM, LPARAM, DWORD) override { m_pHook->OnStyleLoaded(); }

private:
    CXTPCommandBarsFrameHook* m_pHook;
};

UINT CXTPCommandBarsFrameHook::WM_SKINFRAMEWORK_UPDATESTATE()
{
    // Registering by name gives the same number to everyone who registers this string in the
    // session; the static limits it to one call.
    static const UINT nMessage = ::RegisterWindowMessageW(L"WM_SKINFRAMEWORK_UPDATESTATE");
    return nMessage;
}

UINT CXTPCommandBarsFrameHook::WM_SKINFRAMEWORK_QUERYSTATE()
{
    static const UINT nMessage = ::RegisterWindowMessageW(L"WM_SKINFRAMEWORK_QUERYSTATE");
    return nMessage;
}

UINT CXTPCommandBarsFrameHook::WM_GETFRAMEHOOK()
{
    static const UINT nMessage = ::RegisterWindowMessageW(L"WM_GETFRAMEHOOK");
    return nMessage;
}

CXTPCommandBarsFrameHook::CXTPCommandBarsFrameHook()
{
    // Keeps the paint manager current at construction as a last resort for GetFramePaintManager,
    // with a reference and a subscription that the destructor gives back.
    m_pFallbackPaintManager = DAVGetPaintManager();
    m_pFallbackPaintManager->InternalAddRef();
    m_pFallbackPaintManager->Subscribe(this);
    m_pStyleSink = new CStyleSink(this);
    // The order matters: LayoutCaptionButtons places visible buttons from the right edge
    // leftwards, so close comes out rightmost. Restore and maximize can share a hit code because
    // the layout shows only one of them at a time.
    const struct
    {
        int nCommand;
        UINT nHitCode;
    } buttons[] = {
        {SC_CLOSE, HTCLOSE}, {SC_RESTORE, HTMAXBUTTON}, {SC_MAXIMIZE, HTMAXBUTTON}, {SC_MINIMIZE, HTMINBUTTON}};
    for (const auto& button : buttons)
        m_arrCaptionButtons.Add(new CControlCaptionButton(this, button.nCommand, button.nHitCode));
}

CXTPCommandBarsFrameHook::~CXTPCommandBarsFrameHook()
{
    // Set before DisableFrameTheme, which then leaves the window's region, margins and position
    // untouched.
    m_bDestroying = TRUE;
    if (m_bHooked)
        DisableFrameTheme();
    DAVGetHookManager()->RemoveAll(this);
    // The sink calls back into this object, so it is disconnected before it is deleted.
    m_pStyleSink->UnadviseAll();
    delete m_pStyleSink;
    for (INT_PTR i = 0; i < m_arrCaptionButtons.GetSize(); i++)
        m_arrCaptionButtons[i]->InternalRelease();
    m_arrCaptionButtons.RemoveAll();
    if (m_pFallbackPaintManager != nullptr) {
        m_pFallbackPaintManager->Unsubscribe(this);
        m_pFallbackPaintManager->InternalRelease();
    }
}

void CXTPCommandBarsFrameHook::OnPaintManagerDestroyed(CXTPPaintManager* pPaintManager)
{
    // With the pointer cleared, the destructor neither unsubscribes from the manager nor releases
    // it.
    if (pPaintManager == m_pFallbackPaintManager)
        m_pFallbackPaintManager = nullptr;
}

void CXTPCommandBarsFrameHook::OnShadowEnabled(CXTPFrameShadowManager* /*pManager*/, HWND /*hWndFrame*/,
                                               CXTPFrameShadow* /*pShadow*/)
{}

void CXTPCommandBarsFrameHook::OnShadowDisabled(CXTPFrameShadowManager* /*pManager*/, HWND hWndFrame,
                                                CXTPFrameShadow* pShadow)
{
    // The manager destroys the shadow: forget it.
    if (hWndFrame == m_hwndSite && pShadow == m_pShadow)
        m_pShadow = nullptr;
}

void CXTPCommandBarsFrameHook::OnStateChanged(CXTPFrameShadowManager* /*pManager*/, DWORD /*dwOldState*/,
                                              DWORD /*dwNewState*/)
{}

// ---- attaching ---------------------------------------------------------------------------

void CXTPCommandBarsFrameHook::EnableFrameTheme(CXTPCommandBars* pCommandBars)
{
    if (pCommandBars == nullptr) {
        DisableFrameTheme();
        return;
    }
    if (pCommandBars == m_pCommandBars && m_bHooked)
        return;
    // Moving to other command bars first detaches completely from the old site. If the new site
    // has no window, the hook then simply stays detached.
    if (m_bHooked)
        DisableFrameTheme();
    CWnd* pSite = pCommandBars->GetSite();
    if (pSite == nullptr || pSite->GetSafeHwnd() == nullptr)
        return;

    m_pCommandBars = pCommandBars;
    m_pSite = pSite;
    m_hwndSite = pSite->GetSafeHwnd();
    CXTPMenuBar* pMenuBar = pCommandBars->GetMenuBar();
    m_pRibbonBar = pMenuBar != nullptr && pMenuBar->IsRibbonBar() ? pMenuBar : nullptr;
    // GetActiveWindow returns a top-level window, so it could not match a child frame; child
    // frames start out as active instead.
    m_bActive = ::GetActiveWindow() == m_hwndSite || (GetFrameStyle() & WS_CHILD) != 0;
    // No real frame has this size, so WM_SIZE counts as a change until UpdateFrameRegion has
    // recorded one.
    m_szFrameLast = CSize(0, 0);

    DAVGetHookManager()->SetHook(m_hwndSite, this);
    // BeforeWindowProc ignores messages until this is set, so it must come before the messages
    // sent below, starting with the state update.
    m_bHooked = TRUE;
    ::SendMessageW(m_hwndSite, WM_SKINFRAMEWORK_UPDATESTATE(), 0, 0);

    m_bDwmEnabled = ReadComposition();
    if (m_bDwmEnabled) {
        ::SetWindowRgn(m_hwndSite, nullptr, TRUE);
        // A window region would clip the glass frame, so the region is removed before the margin
        // is extended.
        ApplyDwmFrame();
    } else {
        UpdateFrameRegion();
    }
    // Makes the system ask for the client area again, this time answered by OnNcCalcSize with the
    // painter's borders.
    RepositionFrame();
    LayoutCaptionButtons();

    // The list doubles as the use count: the first hook installs the shared event hook, and
    // DisableFrameTheme removes it with the last one.
    if (EventHooks().GetSize() == 0)
        ReorderEventHook().SetEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_REORDER, &WinEventProc);
    EventHooks().Add(this);

    // Only top-level frames get a shadow. The subscription goes with it, so that OnShadowDisabled
    // can clear the pointer when the shadow is destroyed elsewhere.
    if (CXTPFramePainter* pFrame = GetFramePaintManager(); pFrame != nullptr && !(GetFrameStyle() & WS_CHILD))
        m_pShadow = pFrame->CreateFrameShadow(m_hwndSite);
    if (m_pShadow != nullptr)
        DAVGetFrameShadowManager()->Subscribe(this);
    pCommandBars->m_pFrameHook = this;
}

void CXTPCommandBarsFrameHook::DisableFrameTheme()
{
    // Unsubscribed even when the shadow went first: a replaced shadow clears
    // m_pShadow, and a hook left subscribed would be called after it is gone.
    DAVGetFrameShadowManager()->Unsubscribe(this);
    if (m_pShadow != nullptr) {
        DAVGetFrameShadowManager()->DisableShadow(m_hwndSite);
        m_pShadow = nullptr;
    }
    m_pRibbonBar = nullptr;
    m_pCommandBars = nullptr;
    // The shadow and the bar pointers are dropped in either case; the rest undoes an attached
    // window, so a repeated call ends here.
    if (!m_bHooked)
        return;
    HWND hWnd = m_hwndSite;
    // Unhooked before the messages below are sent, so the window handles them with its own
    // procedure and gets its standard frame back.
    DAVGetHookManager()->Remove(hWnd, this);
    m_bHooked = FALSE;
    m_pHotButton = m_pPressedButton = nullptr;
    if (!m_bDestroying && ::IsWindow(hWnd)) {
        // Zero margins withdraw the glass that ApplyDwmFrame extended into the client area.
        if (m_bDwmEnabled)
            CXTPWinDwmWrapper().ExtendFrameIntoClientArea(hWnd, 0, 0, 0, 0);
        ::SendMessageW(hWnd, WM_SKINFRAMEWORK_UPDATESTATE(), 0, 0);
        ::SetWindowRgn(hWnd, nullptr, TRUE);
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, kSwpFrameChange);
    }
    m_bDwmEnabled = FALSE;
    for (INT_PTR i = 0; i < EventHooks().GetSize(); i++) {
        // EnableFrameTheme adds a hook once per attachment, so the search can stop at the first
        // match, before the shifted indexes matter.
        if (EventHooks()[i] == this) {
            EventHooks().RemoveAt(i);
            break;
        }
    }
    if (EventHooks().GetSize() == 0)
        ReorderEventHook().RemoveEventHook();
    // Cleared last: the steps above still need the handle, and GetFrameStyle returns 0 from here
    // on.
    m_hwndSite = nullptr;
    m_pSite = nullptr;
}

BOOL CXTPCommandBarsFrameHook::ReadComposition() const
{
    // Child frames never draw on glass.
    if (m_hwndSite == nullptr || (GetFrameStyle() & WS_CHILD))
        return FALSE;
    // Flat themes turn glass frames off for the whole process.
    if (!CXTPPaintManager::IsFrameCompositionEnabled())
        return FALSE;
    return CXTPWinDwmWrapper().IsCompositionEnabled();
}

void CXTPCommandBarsFrameHook::ApplyDwmFrame()
{
    // Caption and ribbon over the glass; the ribbon's part comes with the ribbon.
    const int nTop = GetCaptionHeight() + DAVGetDpiHelper()->ScaleY(1);
    // Only the top margin is extended; the other three stay at zero.
    CXTPWinDwmWrapper().ExtendFrameIntoClientArea(m_hwndSite, 0, nTop, 0, 0);
}

// ---- queries -----------------------------------------------------------------------------

CXTPFramePainter* CXTPCommandBarsFrameHook::GetFramePaintManager() const
{
    // Three sources in order: the painter of the attached command bars, that of the global paint
    // manager, then that of the manager kept since construction. The result can still be null, so
    // callers test it.
    if (m_pCommandBars != nullptr) {
        if (CXTPFramePainter* pFrame = m_pCommandBars->GetPaintManager()->GetFramePainter())
            return pFrame;
    }
    if (CXTPFramePainter* pFrame = DAVGetPaintManager()->GetFramePainter())
        return pFrame;
    return m_pFallbackPaintManager != nullptr ? m_pFallbackPaintManager->GetFramePainter() : nullptr;
}

CRect CXTPCommandBarsFrameHook::CalcFrameBorder() const
{
    CXTPFramePainter* pFrame = GetFramePaintManager();
    if (pFrame == nullptr)
        return CRect(0, 0, 0, 0);
    // The painter takes a non-const hook, hence the cast in a const query.
    return pFrame->CalcFrameBorder(const_cast<CXTPCommandBarsFrameHook*>(this));
}

int CXTPCommandBarsFrameHook::GetCaptionHeight() const
{
    // The result counts from the window's top edge: a top border of 4 and a painter caption of 26
    // give 30. OnNcCalcSize uses it directly as the top inset, so the border must not be added
    // again.
    CXTPFramePainter* pFrame = GetFramePaintManager();
    if (pFrame == nullptr)
        return 0;
    // A ribbon drawing the caption gives its own height with the ribbon.
    return CalcFrameBorder().top + pFrame->GetCaptionHeight();
}

BOOL CXTPCommandBarsFrameHook::HasStatusBar(int* pnHeight) const
{
    if (m_hwndSite == nullptr)
        return FALSE;
    CXTPFramePainter* pFrame = GetFramePaintManager();
    // Being visible is not enough; the painter must also treat the status bar as part of the
    // frame.
    if (pFrame == nullptr || !pFrame->IsFrameStatusBar())
        return FALSE;
    HWND hwndStatus = ::GetDlgItem(m_hwndSite, kStatusBarId);
    if (hwndStatus == nullptr || !(::GetWindowLongW(hwndStatus, GWL_STYLE) & WS_VISIBLE))
        return FALSE;
    // The height is written only on success, so on FALSE the caller's variable keeps its old
    // value.
    if (pnHeight != nullptr) {
        CRect rc;
        ::GetWindowRect(hwndStatus, &rc);
        *pnHeight = rc.Height();
    }
    return TRUE;
}

DWORD CXTPCommandBarsFrameHook::GetFrameStyle() const
{
    // Detached, the style reads as 0, so every test for a style bit fails instead of reaching a
    // null window.
    return m_hwndSite != nullptr ? static_cast<DWORD>(::GetWindowLongW(m_hwndSite, GWL_STYLE)) : 0;
}

DWORD CXTPCommandBarsFrameHook::GetFrameExStyle() const
{
    return m_hwndSite != nullptr ? static_cast<DWORD>(::GetWindowLongW(m_hwndSite, GWL_EXSTYLE)) : 0;
}

BOOL CXTPCommandBarsFrameHook::IsMDIMaximizedChild() const
{
    // Such a child shows no frame of its own; borders, region and painting are all left out for
    // it.
    return (GetFrameStyle() & WS_MAXIMIZE) && (GetFrameExStyle() & WS_EX_MDICHILD);
}

void CXTPCommandBarsFrameHook::DrawRibbonCaption(CDC* /*pDC*/)
{
    // The ribbon's paint manager draws its caption part; comes with the ribbon.
}

void CXTPCommandBarsFrameHook::DrawFrameOverlay(CDC* pDC)
{
    if (pDC != nullptr && m_pRibbonBar != nullptr)
        m_pRibbonBar->GetPaintManager()->DrawRibbonFrameOverlay(pDC, m_pRibbonBar);
}

CXTPControl* CXTPCommandBarsFrameHook::GetCaptionButton(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCaptionButtonCount() ? m_arrCaptionButtons[nIndex] : nullptr;
}

UINT CXTPCommandBarsFrameHook::GetButtonHitCode(CXTPControl* pButton)
{
    // The cast also rejects null and controls of other classes, which give HTNOWHERE.
    auto* pCaption = dynamic_cast<CControlCaptionButton*>(pButton);
    return pCaption != nullptr ? pCaption->m_nHitCode : HTNOWHERE;
}

UINT CXTPCommandBarsFrameHook::GetButtonSysCommand(CXTPControl* pButton)
{
    return pButton != nullptr ? static_cast<UINT>(pButton->GetID()) : 0;
}

CXTPControl* CXTPCommandBarsFrameHook::HitTestCaptionButton(CPoint ptWindow) const
{
    // Takes window coordinates, not screen or client ones. Hidden buttons must be skipped because
    // the layout leaves their old rectangles in place.
    for (int i = 0; i < GetCaptionButtonCount(); i++) {
        CXTPControl* pButton = m_arrCaptionButtons[i];
        if (pButton->IsVisible() && pButton->GetRect().PtInRect(ptWindow))
            return pButton;
    }
    return nullptr;
}

// ---- region, buttons, drawing -----------------------------------------------------------

void CXTPCommandBarsFrameHook::UpdateFrameRegion()
{
    // SetWindowRgn itself sends position messages that can lead back here through
    // BeforeWindowProc; the counter stops that recursion.
    if (m_hwndSite == nullptr || m_nInRegion > 0)
        return;
    CXTPFramePainter* pFrame = GetFramePaintManager();
    if (pFrame == nullptr)
        return;
    m_nInRegion++;
    const CRect rcWindow = WindowRectAtOrigin(m_hwndSite);
    // Recorded so that a later WM_SIZE with the same size does not refresh the frame again.
    m_szFrameLast = rcWindow.Size();
    if (m_bDwmEnabled) {
        ApplyDwmFrame();
    } else {
        HRGN hRgn = nullptr;
        if (IsMDIMaximizedChild()) {
            // A null region removes all clipping.
            hRgn = nullptr;
        } else if (GetFrameStyle() & WS_MAXIMIZE) {
            // The work area, so the frame's hidden borders do not spill to other monitors.
            CRect rcScreen;
            ::GetWindowRect(m_hwndSite, &rcScreen);
            MONITORINFO info = {};
            info.cbSize = sizeof(MONITORINFO);
            ::GetMonitorInfoW(::MonitorFromWindow(m_hwndSite, MONITOR_DEFAULTTONEAREST), &info);
            // Regions use window coordinates, so the work area is shifted by the window's origin.
            // For a window at (-8,-8) and a work area of (0,0)-(1920,1040), the region is
            // (8,8)-(1928,1048), which cuts off the 8 hidden pixels at the left and top.
            CRect rcWork(info.rcWork);
            rcWork.OffsetRect(-rcScreen.left, -rcScreen.top);
            hRgn = ::CreateRectRgnIndirect(&rcWork);
        } else {
            // In the normal state the painter decides the outline, for the current size.
            hRgn = pFrame->CreateFrameRegion(this, rcWindow.Size());
        }
        ::SetWindowRgn(m_hwndSite, hRgn, TRUE); // the window owns the region now
    }
    m_nInRegion--;
}

void CXTPCommandBarsFrameHook::LayoutCaptionButtons()
{
    CXTPFramePainter* pFrame = GetFramePaintManager();
    if (m_hwndSite == nullptr || pFrame == nullptr)
        return;
    const DWORD dwStyle = GetFrameStyle();
    const BOOL bSysMenu = (dwStyle & WS_SYSMENU) != 0;
    // One of the two boxes is enough to show both buttons; the missing one is then disabled below.
    // A normal frame with only WS_MINIMIZEBOX shows a working minimize button and a greyed
    // maximize button.
    const BOOL bBoxes = bSysMenu && (dwStyle & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
    const BOOL bMaximized = (dwStyle & WS_MAXIMIZE) != 0;
    const BOOL bMinimized = (dwStyle & WS_MINIMIZE) != 0;
    for (int i = 0; i < GetCaptionButtonCount(); i++) {
        CXTPControl* pButton = m_arrCaptionButtons[i];
        BOOL bVisible = FALSE;
        BOOL bEnabled = TRUE;
        switch (pButton->GetID()) {
        case SC_CLOSE:
            bVisible = bSysMenu;
            break;
        case SC_RESTORE:
            // Restore also serves a minimized frame, where maximize and minimize are both hidden.
            bVisible = bBoxes && (bMaximized || bMinimized);
            break;
        case SC_MAXIMIZE:
            bVisible = bBoxes && !bMaximized && !bMinimized;
            bEnabled = (dwStyle & WS_MAXIMIZEBOX) != 0;
            break;
        case SC_MINIMIZE:
            bVisible = bBoxes && !bMinimized;
            bEnabled = (dwStyle & WS_MINIMIZEBOX) != 0;
            break;
        }
        pButton->SetVisible(bVisible);
        pButton->SetEnabled(bEnabled);
    }
    const CRect rcBand = pFrame->GetCaptionBandRect(this);
    // Places buttons from right to left. With a band ending at 400 and three visible buttons 30
    // wide, close takes 370 to 400, the next 340 to 370 and minimize 310 to 340. Hidden buttons
    // take no space.
    int nRight = rcBand.right;
    for (int i = 0; i < GetCaptionButtonCount(); i++) {
        CXTPControl* pButton = m_arrCaptionButtons[i];
        if (!pButton->IsVisible())
            continue;
        const CSize sz = pFrame->GetCaptionButtonSize(pButton->GetID(), m_hwndSite);
        pButton->SetRect(CRect(nRight - sz.cx, rcBand.top, nRight, rcBand.top + sz.cy));
        nRight -= sz.cx;
    }
    // Told last, once every visible button has its final rectangle.
    pFrame->OnCaptionButtonsPlaced(this);
}

void CXTPCommandBarsFrameHook::RedrawFrame()
{
    // RDW_FRAME together with RDW_INVALIDATE produces WM_NCPAINT, and RDW_UPDATENOW delivers it
    // before the call returns. State that affects the drawing must therefore be set before calling
    // this.
    if (m_hwndSite != nullptr && !IsMDIMaximizedChild())
        ::RedrawWindow(m_hwndSite, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
}

void CXTPCommandBarsFrameHook::RepositionFrame()
{
    if (m_hwndSite == nullptr)
        return;
    // Swallows one WM_NCPAINT caused by the frame change, so the frame is painted once by
    // RedrawFrame and not twice.
    m_nSkipNcPaint = 1;
    ::SetWindowPos(m_hwndSite, nullptr, 0, 0, 0, 0, kSwpFrameChange);
    // Reset in case no paint arrived in between; a leftover count would swallow the redraw that
    // follows.
    m_nSkipNcPaint = 0;
    RedrawFrame();
}

void CXTPCommandBarsFrameHook::RefreshFrame()
{
    // Region and button rectangles come first because the redraw paints at once and uses both.
    UpdateFrameRegion();
    LayoutCaptionButtons();
    RedrawFrame();
}

void CXTPCommandBarsFrameHook::OnNcPaint()
{
    CXTPFramePainter* pFrame = GetFramePaintManager();
    if (pFrame == nullptr || IsMDIMaximizedChild())
        return;
    if (m_nSkipNcPaint > 0) {
        m_nSkipNcPaint--;
        return;
    }
    // A window DC covers the non-client area and has its origin at the window's corner, matching
    // the button rectangles.
    HDC hDC = ::GetWindowDC(m_hwndSite);
    if (hDC == nullptr)
        return;
    CDC dc;
    dc.Attach(hDC);
    pFrame->DrawFrame(&dc, this);
    // Detached first, so the wrapper no longer holds the handle when it goes out of scope;
    // ReleaseDC gives it back.
    dc.Detach();
    ::ReleaseDC(m_hwndSite, hDC);
}

void CXTPCommandBarsFrameHook::OnStyleLoaded()
{
    // A glass frame is not refreshed here.
    if (!m_bHooked || m_bDwmEnabled)
        return;
    if (CXTPFramePainter* pFrame = GetFramePaintManager())
        pFrame->RefreshMetrics();
    // The costly relayout waits for kIdleUpdate, so several style loads in a row lead to a single
    // one. Metrics and colours are already redrawn now.
    m_bPendingRefresh = TRUE;
    RedrawFrame();
}

void CALLBACK CXTPCommandBarsFrameHook::WinEventProc(HWINEVENTHOOK /*hHook*/, DWORD dwEvent, HWND hWnd,
                                                     LONG /*idObject*/, LONG /*idChild*/, DWORD /*dwThread*/,
                                                     DWORD /*dwTime*/)
{
    if (dwEvent != EVENT_OBJECT_REORDER)
        return;
    // The event hook reports windows other than the hooked frames too, so only a hook whose site
    // matches reacts.
    for (INT_PTR i = 0; i < EventHooks().GetSize(); i++) {
        if (EventHooks()[i]->m_hwndSite == hWnd)
            EventHooks()[i]->OnObjectReorder();
    }
}

void CXTPCommandBarsFrameHook::OnObjectReorder()
{
    // Setting a timer that is already running restarts it, so a burst of reorder events ends in
    // one refresh after the last of them.
    if (m_bHooked && !m_bDwmEnabled && (GetFrameStyle() & 0xF00000))
        ::SetTimer(m_hwndSite, kRefreshTimer, kRefreshDelay, nullptr);
}

// ---- caption buttons and the mouse ------------------------------------------------------

void CXTPCommandBarsFrameHook::SetHotButton(CXTPControl* pButton)
{
    if (pButton == m_pHotButton)
        return;
    m_pHotButton = pButton;
    // WM_NCMOUSEMOVE stops once the pointer has left the frame, so a timer checks the position
    // until the button is no longer hot.
    if (pButton != nullptr)
        ::SetTimer(m_hwndSite, kHoverTimer, kHoverDelay, nullptr);
    RedrawFrame();
}

void CXTPCommandBarsFrameHook::UpdateCaptionButtonStates()
{
    // Can only clear the hot button, not choose a new one, and does not repaint; the callers
    // redraw.
    if (m_pHotButton != nullptr) {
        POINT pt = {};
        ::GetCursorPos(&pt);
        CRect rcWindow;
        ::GetWindowRect(m_hwndSite, &rcWindow);
        if (HitTestCaptionButton(CPoint(pt.x - rcWindow.left, pt.y - rcWindow.top)) != m_pHotButton)
            m_pHotButton = nullptr;
    }
}

void CXTPCommandBarsFrameHook::TrackCaptionButton(CXTPControl* pButton)
{
    // Kept in a local because dispatched messages may destroy the window or detach the hook, which
    // clears m_hwndSite.
    HWND hWnd = m_hwndSite;
    m_pPressedButton = pButton;
    m_pHotButton = pButton;
    RedrawFrame();
    ::SetCapture(hWnd);
    // The press happened on the button, so tracking starts with the pointer over it.
    BOOL bOver = TRUE;
    while (::GetCapture() == hWnd) {
        MSG msg;
        if (!DAVGetTrackingMessage(&msg))
            break;
        if (msg.message == WM_LBUTTONUP)
            break;
        if (msg.message == WM_MOUSEMOVE) {
            // Mouse positions are signed 16-bit client coordinates. The caption lies above the
            // client area, so y is often negative: 0xFFF6 must read as -10, not 65526.
            POINT pt = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
            ::ClientToScreen(msg.hwnd, &pt);
            CRect rcWindow;
            ::GetWindowRect(hWnd, &rcWindow);
            const BOOL bNowOver = HitTestCaptionButton(CPoint(pt.x - rcWindow.left, pt.y - rcWindow.top)) == pButton;
            // Redraws only when the pointer crosses the button's edge. Sliding off shows it
            // released and sliding back presses it again, and letting go outside runs no command.
            if (bNowOver != bOver) {
                bOver = bNowOver;
                m_pPressedButton = bOver ? pButton : nullptr;
                m_pHotButton = m_pPressedButton;
                RedrawFrame();
            }
            // Moves are used up here and not dispatched to the window under them.
            continue;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            // Escape cancels: the command at the end is not sent.
            bOver = FALSE;
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    m_pPressedButton = nullptr;
    m_pHotButton = nullptr;
    // A message dispatched in the loop may have destroyed the window; then there is nothing left
    // to draw or command.
    if (!::IsWindow(hWnd))
        return;
    RedrawFrame();
    // Sent last, because the command may close the window. A disabled button can be pressed but
    // sends nothing.
    if (bOver && pButton->GetEnabled())
        ::SendMessageW(hWnd, WM_SYSCOMMAND, GetButtonSysCommand(pButton), 0);
}

// ---- messages ----------------------------------------------------------------------------

LRESULT CXTPCommandBarsFrameHook::Default(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // Runs the window's own handling from inside a BeforeWindowProc case. Such a case returns
    // xtpHandled afterwards, so the message is not processed twice.
    return DAVGetHookManager()->CallPrevWindowProc(m_hwndSite, nMessage, wParam, lParam);
}

void CXTPCommandBarsFrameHook::OnNcCalcSize(BOOL bCalcValidRects, LPARAM lParam)
{
    // With TRUE, lParam points to NCCALCSIZE_PARAMS, whose first rectangle counts; otherwise to a
    // plain RECT. Either way it holds the window rectangle on entry and must hold the client
    // rectangle on return.
    RECT* pRect =
        bCalcValidRects ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
    const DWORD dwStyle = GetFrameStyle();
    CRect rcBorder = CalcFrameBorder();
    // The caption band: the ribbon's (with the ribbon) or the frame's own.
    if (IsCaptionVisible() && !IsMDIMaximizedChild())
        rcBorder.top = GetCaptionHeight();
    // A status bar that belongs to the frame leaves only a thin bottom border, scaled from 3 and
    // at least 1 pixel. A maximized frame keeps the painter's border.
    if (!(dwStyle & WS_MAXIMIZE) && HasStatusBar(nullptr))
        rcBorder.bottom = std::max(1, DAVGetDpiHelper()->ScaleY(3));
    // Comes after the other adjustments so that it overrides them: the client area then fills the
    // whole window.
    if (IsMDIMaximizedChild())
        rcBorder = CRect(0, 0, 0, 0);
    // A window of (0,0)-(400,300) with borders of 4 and a top of 30 gets the client area
    // (4,30)-(396,296).
    pRect->left += rcBorder.left;
    pRect->top += rcBorder.top;
    pRect->right -= rcBorder.right;
    pRect->bottom -= rcBorder.bottom;
    if ((dwStyle & WS_MAXIMIZE) && !(dwStyle & WS_CHILD)) {
        APPBARDATA abd = {};
        abd.cbSize = sizeof(APPBARDATA);
        if (::SHAppBarMessage(ABM_GETSTATE, &abd) & ABS_AUTOHIDE)
            pRect->bottom -= 1; // so the hidden taskbar can still come up
    }
    // Keeps a window smaller than its borders from getting an inverted client area: at height 20
    // with a top of 30 and a bottom border of 4, bottom would be 16 and is raised to 30.
    pRect->bottom = std::max(pRect->top, pRect->bottom);
    pRect->right = std::max(pRect->left, pRect->right);
}

LRESULT CXTPCommandBarsFrameHook::OnNcHitTest(CPoint ptScreen)
{
    // The system's answer serves as the base; the tests below replace it where the painted frame
    // differs from the system's.
    LRESULT nHit = Default(WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
    CRect rcScreen;
    ::GetWindowRect(m_hwndSite, &rcScreen);
    const CPoint ptWindow(ptScreen.x - rcScreen.left, ptScreen.y - rcScreen.top);
    const CRect rcBorder = CalcFrameBorder();
    const DWORD dwStyle = GetFrameStyle();

    // A sizable frame with a client edge can still answer HTBORDER at its lower border; HTBOTTOM
    // lets the user drag it there.
    if (nHit == HTBORDER && (dwStyle & WS_THICKFRAME) && (GetFrameExStyle() & WS_EX_CLIENTEDGE) &&
        ptScreen.y >= rcScreen.bottom - rcBorder.bottom)
        return HTBOTTOM;

    CXTPFramePainter* pFrame = GetFramePaintManager();
    if (pFrame != nullptr && !IsMDIMaximizedChild()) {
        const CRect rcBand = pFrame->GetCaptionBandRect(this);
        if (rcBand.PtInRect(ptWindow)) {
            // Buttons lie inside the band, so they are tested before the band's icon and caption
            // parts.
            if (CXTPControl* pButton = HitTestCaptionButton(ptWindow))
                return GetButtonHitCode(pButton);
            // The icon area is a square at the left end, as wide as the band is high: with left 4
            // and height 26, x below 30 opens the system menu.
            if ((dwStyle & WS_SYSMENU) && ptWindow.x < rcBand.left + rcBand.Height())
                return HTSYSMENU;
            return HTCAPTION;
        }
    }
    // Outside the band these codes refer to the system's own button positions, where nothing is
    // drawn; as caption they cannot trigger a button.
    if (nHit == HTMINBUTTON || nHit == HTMAXBUTTON || nHit == HTCLOSE)
        return HTCAPTION;
    return nHit;
}

int CXTPCommandBarsFrameHook::BeforeWindowProc(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam,
                                               LRESULT& lResult)
{
    // The return value decides what follows: xtpHandled ends the message with lResult as its
    // answer, xtpNotHandled lets it go on to the window.
    if (!m_bHooked || hWnd != m_hwndSite)
        return xtpNotHandled;

    if (nMessage == WM_ACTIVATE && m_pShadow != nullptr) {
        if (CXTPFramePainter* pFrame = GetFramePaintManager())
            pFrame->OnFrameActivate(LOWORD(wParam) != WA_INACTIVE, m_hwndSite, m_pShadow);
        return xtpNotHandled;
    }
    // While the refresh timer briefly changes the style, these messages are held back so that
    // neither the window nor this hook reacts to the temporary style.
    if (m_nInUpdate > 0) {
        if (nMessage == WM_WINDOWPOSCHANGING) {
            reinterpret_cast<WINDOWPOS*>(lParam)->flags &= ~static_cast<UINT>(SWP_FRAMECHANGED);
            return xtpNotHandled;
        }
        if (nMessage == WM_WINDOWPOSCHANGED || nMessage == WM_STYLECHANGING || nMessage == WM_STYLECHANGED ||
            nMessage == WM_NCPAINT) {
            lResult = 0;
            return xtpHandled;
        }
    }
    if (nMessage == WM_GETFRAMEHOOK()) {
        // The answer is a plain pointer, meaningful only inside this process.
        lResult = reinterpret_cast<LRESULT>(this);
        return xtpHandled;
    }
    if (nMessage == WM_SKINFRAMEWORK_QUERYSTATE()) {
        // EnableFrameTheme and DisableFrameTheme send the update message only after m_bHooked has
        // changed, so a query made in response sees the new state.
        lResult = 1;
        return xtpHandled;
    }
    if (nMessage == DAV_WM_UPDATE_MDI_CHILD_THEME) {
        // Each MDI child is made to recalculate its own frame; the message then continues to the
        // window.
        HWND hwndClient = ::FindWindowExW(m_hwndSite, nullptr, L"MDIClient", nullptr);
        for (HWND hChild = hwndClient != nullptr ? ::GetWindow(hwndClient, GW_CHILD) : nullptr; hChild != nullptr;
             hChild = ::GetWindow(hChild, GW_HWNDNEXT))
            ::SetWindowPos(hChild, nullptr, 0, 0, 0, 0, kSwpFrameChange);
        return xtpNotHandled;
    }
    CXTPFramePainter* pFrame = GetFramePaintManager();
    // The messages above need no painter, the ones below do. Without one, sizing and painting stay
    // with the system.
    if (pFrame == nullptr)
        return xtpNotHandled;

    switch (nMessage) {
    case WM_SIZE:
    case WM_STYLECHANGED: {
        const CSize sz = WindowRectAtOrigin(m_hwndSite).Size();
        // A style change can alter buttons and borders at the same size, so it refreshes
        // regardless; WM_SIZE does so only for a new size.
        if (nMessage == WM_STYLECHANGED || sz != m_szFrameLast)
            RefreshFrame();
        return xtpNotHandled;
    }
    case WM_SETTEXT:
        // The default handling stores the text and may paint a standard caption, so the frame is
        // drawn over it afterwards.
        lResult = Default(nMessage, wParam, lParam);
        RedrawFrame();
        return xtpHandled;
    case WM_WINDOWPOSCHANGED:
        // Other position changes, such as a plain move, leave the region and buttons valid.
        if (reinterpret_cast<WINDOWPOS*>(lParam)->flags & SWP_FRAMECHANGED) {
            UpdateFrameRegion();
            LayoutCaptionButtons();
        }
        return xtpNotHandled;
    case WM_NCCALCSIZE:
        OnNcCalcSize(wParam != 0, lParam);
        lResult = 0;
        return xtpHandled;
    case WM_NCHITTEST:
        // The casts keep the sign: on a monitor left of the primary one, screen x is negative.
        lResult = OnNcHitTest(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return xtpHandled;
    case WM_NCACTIVATE:
        // The system keeps its activation state but draws no caption (-1).
        lResult = Default(nMessage, wParam, -1);
        m_bActive = wParam != 0;
        UpdateCaptionButtonStates();
        RedrawFrame();
        return xtpHandled;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of wParam itself, so they are masked off before
        // comparing.
        if ((wParam & 0xFFF0) == SC_MINIMIZE && (GetFrameStyle() & WS_CHILD)) {
            lResult = Default(nMessage, wParam, lParam);
            // The default handling may have detached the hook, so the state is checked again
            // before refreshing.
            if (m_bHooked)
                RefreshFrame();
            return xtpHandled;
        }
        return xtpNotHandled;
    case WM_NCMOUSEMOVE: {
        CRect rcScreen;
        ::GetWindowRect(m_hwndSite, &rcScreen);
        const CPoint pt(static_cast<short>(LOWORD(lParam)) - rcScreen.left,
                        static_cast<short>(HIWORD(lParam)) - rcScreen.top);
        // Away from the buttons the hit test gives null, which clears the hot button.
        SetHotButton(HitTestCaptionButton(pt));
        return xtpNotHandled;
    }
    case WM_NCLBUTTONDOWN: {
        CRect rcScreen;
        ::GetWindowRect(m_hwndSite, &rcScreen);
        const CPoint pt(static_cast<short>(LOWORD(lParam)) - rcScreen.left,
                        static_cast<short>(HIWORD(lParam)) - rcScreen.top);
        if (CXTPControl* pButton = HitTestCaptionButton(pt)) {
            // Runs its own message loop until the button is released, and the command it sends may
            // close the window; nothing of the hook is used after it.
            TrackCaptionButton(pButton);
            lResult = 0;
            return xtpHandled;
        }
        return xtpNotHandled;
    }
    case WM_NCRBUTTONUP:
        if (wParam == HTCAPTION) {
            ::SendMessageW(hWnd, kPopupSystemMenu, wParam, lParam);
            lResult = 0;
            return xtpHandled;
        }
        return xtpNotHandled;
    case WM_TIMER:
        if (wParam == kHoverTimer) {
            UpdateCaptionButtonStates();
            // The timer lives only as long as a button is hot; the last tick also erases the
            // highlight.
            if (m_pHotButton == nullptr) {
                ::KillTimer(hWnd, kHoverTimer);
                RedrawFrame();
            }
            lResult = 0;
            return xtpHandled;
        }
        if (wParam == kRefreshTimer) {
            ::KillTimer(hWnd, kRefreshTimer);
            const DWORD dwStyle = GetFrameStyle();
            if (dwStyle & 0x700000) {
                // The system drew its scroll bars or dialog frame over ours:
                // recalculate without them once, then put them back.
                m_nInUpdate++;
                ::SetWindowLongW(hWnd, GWL_STYLE, static_cast<LONG>(dwStyle & ~static_cast<DWORD>(0x700000)));
                CRect rc;
                ::GetWindowRect(hWnd, &rc);
                ::SendMessageW(hWnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rc));
                ::SetWindowLongW(hWnd, GWL_STYLE, static_cast<LONG>(dwStyle));
                // Lowered only after the old style is back, so both style changes stay hidden from
                // the window.
                m_nInUpdate--;
                RedrawFrame();
            }
            lResult = 0;
            return xtpHandled;
        }
        return xtpNotHandled;
    case WM_DWMCOMPOSITIONCHANGED: {
        const BOOL bDwm = ReadComposition();
        if (bDwm != m_bDwmEnabled) {
            // Set first, because UpdateFrameRegion chooses between glass margin and region by this
            // flag.
            m_bDwmEnabled = bDwm;
            ::SetWindowRgn(hWnd, nullptr, TRUE);
            m_szFrameLast = CSize(0, 0);
            UpdateFrameRegion();
            RepositionFrame();
        }
        return xtpNotHandled;
    }
    case WM_GETMINMAXINFO: {
        // The default handling fills in the system's limits, which are then only raised, not
        // lowered.
        lResult = Default(nMessage, wParam, lParam);
        auto* pInfo = reinterpret_cast<MINMAXINFO*>(lParam);
        const CRect rcBorder = CalcFrameBorder();
        const int nCaption = GetCaptionHeight();
        // With a left border of 4, a caption height of 30, an edge of 2 and a button size of 22,
        // this is 12 + 90 + 4 + 22 = 128 pixels.
        const int cxMin =
            3 * rcBorder.left + 3 * nCaption + 2 * ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CYSIZE);
        pInfo->ptMinTrackSize.x = std::max(static_cast<int>(pInfo->ptMinTrackSize.x), cxMin);
        pInfo->ptMinTrackSize.y =
            std::max(static_cast<int>(pInfo->ptMinTrackSize.y), nCaption + static_cast<int>(rcBorder.bottom));
        return xtpHandled;
    }
    case WM_NCPAINT:
        // Marked as handled even when OnNcPaint skips a paint, so the system's own frame does not
        // show through.
        OnNcPaint();
        lResult = 0;
        return xtpHandled;
    case WM_PRINT:
        lResult = Default(nMessage, wParam, lParam);
        // wParam carries the caller's DC. The frame is drawn after the default output to cover the
        // standard one, and the DC is detached because it still belongs to the caller.
        if ((lParam & PRF_NONCLIENT) && !IsMDIMaximizedChild()) {
            CDC dc;
            dc.Attach(reinterpret_cast<HDC>(wParam));
            pFrame->DrawFrame(&dc, this);
            dc.Detach();
        }
        return xtpHandled;
    case kIdleUpdate:
        if (m_bPendingRefresh) {
            // Cleared before the work, so a nested idle message does not start the refresh again.
            m_bPendingRefresh = FALSE;
            RepositionFrame();
            // New metrics can change the client area, so the bars and the view must be laid out
            // anew; a site that is not a CFrameWnd skips this.
            if (CFrameWnd* pFrameWnd = dynamic_cast<CFrameWnd*>(m_pSite))
                pFrameWnd->RecalcLayout();
            RedrawFrame();
        }
        return xtpNotHandled;
    default:
        return xtpNotHandled;
    }
}
