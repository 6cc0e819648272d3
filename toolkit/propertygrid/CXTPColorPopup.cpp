/*
 * Turns the colour selector into a short-lived top-level window. Create lets the base class make a
 * child window, and OnCreate fits it to the work area, detaches it from its parent and shows it.
 * Keys, loss of focus and outside clicks all end in EndSelection, which reports the result and
 * destroys the window; OnDestroy and PostNcDestroy then tell the owner and, in self-delete mode,
 * free the object. m_bClosing is FALSE only while the popup is open for input, so that focus
 * changes during setup or closing do not end the selection again.
 */
#include "toolkit/propertygrid/CXTPColorPopup.h"

#include "platform/classlib/CWindowDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPMultiMonitor.h"
#include "toolkit/foundation/CXTPShadowManager.h"
#include "toolkit/propertygrid/CXTPColorSelectorCtrlTheme.h"

IMPLEMENT_DYNAMIC(CXTPColorPopup, CXTPColorSelectorCtrl)

BEGIN_MESSAGE_MAP(CXTPColorPopup, CXTPColorSelectorCtrl)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_ACTIVATE()
    ON_WM_CLOSE()
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

CXTPColorPopup::CXTPColorPopup(int nMode, LPARAM lOwnerData)
    : m_nMode(nMode), m_lOwnerData(lOwnerData), m_pShadowManager(new CXTPShadowManager)
{}

CXTPColorPopup::~CXTPColorPopup()
{
    // Destroying the window here lets this class's own handlers still run. The mode is changed
    // first, or PostNcDestroy would delete an object already being destroyed.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) {
        m_nMode = xtpPopupKeep;
        DestroyWindow();
    }
    if (m_pShadowManager != nullptr)
        m_pShadowManager->InternalRelease();
}

BOOL CXTPColorPopup::IsFlatPopup() const
{
    return m_pTheme != nullptr && m_pTheme->m_bFlatPopup;
}

BOOL CXTPColorPopup::Create(CRect rcAnchor, CWnd* pOwner, DWORD dwStyle, COLORREF clrCurrent, COLORREF clrDefault)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const BOOL bThemed = m_pTheme != nullptr && m_pTheme->GetThemeId() != 0;
    m_rcMargins.SetRect(pDpi->ScaleX(4), pDpi->ScaleY(4), pDpi->ScaleX(bThemed ? 6 : 10),
                        pDpi->ScaleY(bThemed ? 6 : 10));
    m_rcAnchor = rcAnchor;
    m_bClosing = TRUE;
    // The flag lives on the stack because a self-deleting popup may be gone when the base call
    // returns; then only this local may be read.
    BOOL bDestroyed = FALSE;
    m_pbDestroyed = &bDestroyed;
    if (!CXTPColorSelectorCtrl::Create(rcAnchor, pOwner, dwStyle | xtpSelectorPopup, clrCurrent, clrDefault)) {
        // A window made and destroyed has already deleted a self-deleting popup.
        if (!bDestroyed) {
            m_pbDestroyed = nullptr;
            if (m_nMode == xtpPopupSelfDelete)
                delete this;
        }
        return FALSE;
    }
    m_pbDestroyed = nullptr;
    if (HFONT hFont = reinterpret_cast<HFONT>(pOwner->SendMessage(WM_GETFONT)))
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
    return TRUE;
}

int CXTPColorPopup::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXTPColorSelectorCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    const BOOL bFlat = IsFlatPopup();
    if (bFlat) {
        ModifyStyle(WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME, 0);
        ModifyStyleEx(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE, WS_EX_STATICEDGE);
    } else {
        ModifyStyle(0, WS_DLGFRAME);
    }
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);

    CRect rc = m_rcWindow;
    const CRect rcWork = DAVGetMultiMonitor()->GetWorkAreaFromRect(rc);
    if (rc.left < rcWork.left)
        rc.OffsetRect(rcWork.left - rc.left, 0);
    else if (rc.right > rcWork.right)
        rc.OffsetRect(rcWork.right - rc.right, 0);
    // Flips the popup above the anchor. With an anchor from 1000 to 1020, a height of 200 and a
    // work area ending at 1040, the bottom of 1220 moves by 1000 - 1220 = -220, giving 800 to
    // 1000.
    if (rc.bottom > rcWork.bottom)
        rc.OffsetRect(0, m_rcAnchor.top - rc.bottom);
    m_rcWindow = rc;

    // Taking the focus runs other windows' handlers, which may destroy this window, so the saved
    // handle is tested.
    const HWND hWnd = m_hWnd;
    SetFocus();
    if (!::IsWindow(hWnd))
        return -1;

    // m_rcWindow holds screen coordinates, so the window must leave its parent before the final
    // SetWindowPos. m_pParentWnd is kept, as NotifyOwner still sends there.
    CWnd* pOwner = m_pParentWnd;
    ::SetParent(m_hWnd, nullptr);
    ModifyStyle(WS_CHILD, WS_POPUP);
    SetOwner(pOwner);
    BOOL bTopMost = FALSE;
    if (pOwner != nullptr) {
        HWND hTop = ::GetAncestor(pOwner->GetSafeHwnd(), GA_ROOT);
        bTopMost = hTop != nullptr && (::GetWindowLongPtrW(hTop, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    }
    SetWindowPos(bTopMost ? &wndTopMost : nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOOWNERZORDER | (bTopMost ? 0 : SWP_NOZORDER));
    if (bFlat && m_bShadow) {
        m_pShadowManager->SetFlags(m_pShadowManager->GetFlags() | CXTPShadowManager::xtpShadowAlwaysShow);
        m_pShadowManager->SetShadow(this);
    }
    CXTPDrawHelpers::TrackOutsideClicks(this);
    m_bClosing = FALSE;
    NotifyOwner(kMsgPopupOpened);
    return 0;
}

void CXTPColorPopup::NotifyOwner(UINT nMessage)
{
    if (m_pParentWnd != nullptr && ::IsWindow(m_pParentWnd->GetSafeHwnd()))
        m_pParentWnd->SendMessage(nMessage, static_cast<WPARAM>(m_clrCurrent), m_lOwnerData);
}

// m_bClosing is set first, since the colour dialog and the owner's handlers can take the focus
// away. In self-delete mode the object is gone on return, so callers must not touch members
// afterwards.
void CXTPColorPopup::EndSelection(int nIndex)
{
    m_bClosing = TRUE;
    CXTPDrawHelpers::TrackOutsideClicks(nullptr);
    CXTPColorSelectorCtrl::EndSelection(nIndex, m_lOwnerData);
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void CXTPColorPopup::OnKillFocus(CWnd* pNewWnd)
{
    CXTPColorSelectorCtrl::OnKillFocus(pNewWnd);
    if (m_pColorDialog == nullptr && !m_bClosing)
        EndSelection(-1);
}

void CXTPColorPopup::OnLButtonDown(UINT nFlags, CPoint point)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    if (!rcClient.PtInRect(point)) {
        if (!IsColorDialogOpen())
            EndSelection(-1);
        return;
    }
    CXTPColorSelectorCtrl::OnLButtonDown(nFlags, point);
}

void CXTPColorPopup::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CXTPColorSelectorCtrl::OnActivate(nState, pWndOther, bMinimized);
    // Posted, so that the activation change finishes before the window is destroyed. OnClose
    // ignores the message if a choice is already ending.
    if (nState == WA_INACTIVE && !IsColorDialogOpen())
        PostMessage(WM_CLOSE);
}

void CXTPColorPopup::OnClose()
{
    // Closing from outside counts as a cancel, so the owner hears the end.
    if (!m_bClosing && !IsColorDialogOpen())
        EndSelection(-1);
}

void CXTPColorPopup::OnDestroy()
{
    m_bClosing = TRUE;
    CXTPColorSelectorCtrl::OnDestroy();
    NotifyOwner(kMsgPopupClosed);
}

void CXTPColorPopup::PostNcDestroy()
{
    if (CXTPDrawHelpers::IsTrackingOutsideClicks())
        CXTPDrawHelpers::TrackOutsideClicks(nullptr);
    // Create's flag must be written before the delete below, which has to stay the last step.
    if (m_pbDestroyed != nullptr)
        *m_pbDestroyed = TRUE;
    CXTPColorSelectorCtrl::PostNcDestroy();
    if (m_nMode == xtpPopupSelfDelete)
        delete this;
}

void CXTPColorPopup::OnNcPaint()
{
    if (!IsFlatPopup()) {
        Default();
        return;
    }
    CWindowDC dc(this);
    CRect rc;
    GetWindowRect(&rc);
    rc.OffsetRect(-rc.left, -rc.top);
    dc.Draw3dRect(rc, m_pTheme->m_clrPopupBorder, m_pTheme->m_clrPopupBorder);
}
