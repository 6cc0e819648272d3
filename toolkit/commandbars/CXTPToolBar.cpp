#include "toolkit/commandbars/CXTPToolBar.h"

#include "platform/classlib/CFrameWnd.h"
#include "toolkit/commandbars/CXTPDockBar.h"
#include "toolkit/commandbars/DAVCommandBarsMessages.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"

IMPLEMENT_SERIAL(CXTPToolBar, CXTPCommandBar, 42 | VERSIONABLE_SCHEMA)

namespace {

const wchar_t kToolBarClass[] = L"DAVToolBar";

} // namespace

CXTPToolBar::CXTPToolBar()
{
    m_bCloseable = TRUE;
    m_dwFlags = davFlagAlignTop | davFlagAlignBottom | davFlagAlignLeft | davFlagAlignRight | davFlagFloating |
                davFlagHideWrap;
    CXTPDrawHelpers::RegisterWndClass(::GetModuleHandleW(nullptr), kToolBarClass, CS_DBLCLKS);
}

CXTPToolBar::~CXTPToolBar() = default;

BOOL CXTPToolBar::LoadToolBar(UINT nIDResource, BOOL bLoadIcons)
{
    m_nBarID = nIDResource;
    if (!CXTPCommandBar::LoadToolBar(nIDResource, bLoadIcons))
        return FALSE;
    m_pControls->CreateOriginalControls();
    return TRUE;
}

BOOL CXTPToolBar::CreateBarWindow(CWnd* pParent, BOOL bFloating)
{
    if (m_hWnd == nullptr) {
        CXTPDpiHelper* pDpi = DAVGetDpiHelper();
        const CPoint pt(pDpi->ScaleX(100), pDpi->ScaleY(100));
        CXTPCommandBars* pCommandBars = GetCommandBars();
        const DWORD dwExStyle = pCommandBars != nullptr && pCommandBars->IsLayoutRTL() ? WS_EX_LAYOUTRTL : 0;
        if (!CreateWindowOfClass(kToolBarClass, dwExStyle, bFloating ? kStyleFloating : kStyleDocked,
                                 CRect(pt, CSize(0, 0)), pParent, 0))
            return FALSE;
        SetDlgCtrlID(0);
        ::ShowWindow(m_hWnd, SW_SHOWNA);
    }
    if (bFloating) {
        CWnd::SetParent(nullptr);
        ModifyStyle(WS_CHILD, WS_POPUP | kSyncActive);
        CWnd::SetOwner(pParent);
        if (pParent != nullptr && (pParent->GetExStyle() & WS_EX_TOPMOST))
            ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    } else {
        ModifyStyle(WS_POPUP, WS_CHILD);
    }
    return TRUE;
}

BOOL CXTPToolBar::SetPosition(int nPosition)
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr)
        return FALSE;
    if (nPosition >= xtpBarTop && nPosition <= xtpBarRight)
        return pCommandBars->DockCommandBar(this, nPosition);
    if (nPosition == xtpBarFloating)
        return pCommandBars->FloatCommandBar(this);
    return FALSE;
}

void CXTPToolBar::SetVisible(BOOL bVisible)
{
    bVisible = bVisible != FALSE;
    if (bVisible == m_bVisible)
        return;
    m_bVisible = bVisible;
    if (!bVisible)
        SetTrackingMode(davTrackingNone, TRUE, FALSE);
    if (m_hWnd != nullptr)
        ::ShowWindow(m_hWnd, bVisible ? SW_SHOWNA : SW_HIDE);
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (bVisible) {
        OnRecalcLayout();
    } else if (m_barPosition >= xtpBarTop && m_barPosition <= xtpBarRight) {
        if (pCommandBars != nullptr) {
            pCommandBars->RecalcFrameLayout(FALSE);
        } else if (CWnd* pSite = GetSite(); pSite != nullptr && pSite->GetSafeHwnd() != nullptr) {
            CRect rc;
            pSite->GetClientRect(&rc);
            pSite->SendMessage(WM_SIZE, 0, MAKELPARAM(rc.Width(), rc.Height()));
            return;
        }
    }
    if (pCommandBars == nullptr)
        return;
    if (CWnd* pSite = pCommandBars->GetSite(); pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
        pSite->SendMessage(DAV_WM_TOOLBARVISIBLECHANGED, reinterpret_cast<WPARAM>(this), bVisible);
    pCommandBars->GetCommandBarsOptions()->bDirtyState = TRUE;
    if (!bVisible && m_bTearOff)
        pCommandBars->Remove(this);
}

void CXTPToolBar::SetTemporaryHidden(BOOL bHidden)
{
    bHidden = bHidden != FALSE;
    if (bHidden == m_bTemporaryHidden)
        return;
    m_bTemporaryHidden = bHidden;
    if (bHidden) {
        m_bSavedVisible = m_bVisible;
        if (m_bVisible) {
            m_bVisible = FALSE;
            if (m_hWnd != nullptr)
                ::ShowWindow(m_hWnd, SW_HIDE);
        }
    } else if (m_bSavedVisible) {
        m_bVisible = TRUE;
        if (m_hWnd != nullptr)
            ::ShowWindow(m_hWnd, SW_SHOWNA);
        if (m_barType == xtpBarTypeMenuBar) {
            if (CFrameWnd* pFrame = GetFrameSite())
                pFrame->DrawMenuBar();
        }
    }
}

void CXTPToolBar::OnRecalcLayout()
{
    if (!m_bVisible || m_hWnd == nullptr || m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    if (m_barPosition == xtpBarFloating) {
        const CSize sz = CalcDynamicLayout(-1, 0x46);
        if (sz.cx > 0 && sz.cy > 0) {
            CRect rc;
            GetWindowRect(&rc);
            ::SetWindowPos(m_hWnd, nullptr, rc.left, rc.top, sz.cx, sz.cy,
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        }
    } else if (CXTPCommandBars* pCommandBars = GetCommandBars()) {
        pCommandBars->RecalcFrameLayout(FALSE);
    } else if (CWnd* pSite = GetSite(); pSite != nullptr && pSite->GetSafeHwnd() != nullptr) {
        CRect rc;
        pSite->GetClientRect(&rc);
        pSite->SendMessage(WM_SIZE, 0, MAKELPARAM(rc.Width(), rc.Height()));
    }
    m_bInRecalcLayout = FALSE;
    Redraw(nullptr, FALSE);
}

void CXTPToolBar::Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive)
{
    if (pCommandBar == this)
        return;
    CXTPCommandBar::Copy(pCommandBar, bRecursive);
    if (pCommandBar == nullptr || !pCommandBar->IsKindOf(RUNTIME_CLASS(CXTPToolBar)))
        return;
    const CXTPToolBar* pSource = static_cast<const CXTPToolBar*>(pCommandBar);
    m_bBuiltIn = pSource->m_bBuiltIn;
    m_bTearOff = pSource->m_bTearOff;
    m_bCloseable = pSource->m_bCloseable;
}
