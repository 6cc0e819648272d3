/*
 * Runs a drag as a private message loop over a mouse capture. DoDragDrop captures the mouse on the
 * sheet, or on the site when no sheet is set, and RunLoop then reads messages itself until a
 * release, a cancel or the loss of that capture. Each mouse move goes to UpdateTarget, which looks
 * for the registered bar under the pointer and sends the enter, over and leave calls; the bar that
 * accepts is held in m_pTarget, drives the cursor and receives the drop. The list holds plain
 * pointers, so a bar has to be unregistered before it is destroyed.
 */
#include "toolkit/commandbars/CXTPCustomizeDragContext.h"

#include "platform/classlib/CWnd.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPCustomizeSheet.h"
#include "toolkit/foundation/CXTPResourceManager.h"

CXTPCustomizeDragContext::CXTPCustomizeDragContext(CXTPCommandBars* pCommandBars) : m_pCommandBars(pCommandBars)
{
    CXTPResourceManager* pResources = DAVGetResourceManager();
    m_hcurNoDrop = pResources->LoadCursor(kNoDropCursor);
    m_hcurMove = pResources->LoadCursor(kMoveCursor);
    m_hcurCopy = pResources->LoadCursor(kCopyCursor);
}

// Null and repeated bars are ignored. UnregisterBar removes a single entry, so a duplicate would
// leave a dangling pointer behind.
void CXTPCustomizeDragContext::RegisterBar(CXTPCommandBar* pBar)
{
    if (pBar != nullptr && !IsRegistered(pBar))
        m_arrBars.Add(pBar);
}

void CXTPCustomizeDragContext::UnregisterBar(CXTPCommandBar* pBar)
{
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++) {
        if (m_arrBars[i] == pBar) {
            m_arrBars.RemoveAt(i);
            break;
        }
    }
    // A bar that goes while it is the target must not be called again.
    if (m_pTarget == pBar)
        m_pTarget = nullptr;
}

BOOL CXTPCustomizeDragContext::IsRegistered(const CXTPCommandBar* pBar) const
{
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++) {
        if (m_arrBars[i] == pBar)
            return TRUE;
    }
    return FALSE;
}

CWnd* CXTPCustomizeDragContext::GetSheet() const
{
    return m_pSheet;
}

void CXTPCustomizeDragContext::ShowContextMenu(CPoint point)
{
    if (m_pSheet != nullptr)
        m_pSheet->ShowControlContextMenu(point);
}

HCURSOR CXTPCustomizeDragContext::GetDragCursor() const
{
    if (m_pTarget == nullptr)
        return m_hcurNoDrop;
    // A copy-only drag shows the copy cursor even while m_bMove is TRUE.
    return !m_bMove || m_bCopyOnly ? m_hcurCopy : m_hcurMove;
}

void CXTPCustomizeDragContext::UpdateCursor()
{
    // A cursor that is null leaves the current one alone, since SetCursor with null would hide the
    // pointer.
    if (HCURSOR hCursor = GetDragCursor())
        ::SetCursor(hCursor);
}

DROPEFFECT CXTPCustomizeDragContext::DoDragDrop(CXTPControl* pControl, BOOL bCopyOnly)
{
    if (m_pCommandBars == nullptr || pControl == nullptr)
        return davDropNone;
    CWnd* pCapture = m_pSheet != nullptr ? static_cast<CWnd*>(m_pSheet) : m_pCommandBars->GetSite();
    if (pCapture == nullptr || pCapture->GetSafeHwnd() == nullptr)
        return davDropNone;

    m_hwndCapture = pCapture->GetSafeHwnd();
    m_pControl = pControl;
    ::SetCapture(m_hwndCapture);
    // The loop sets the real value from the Ctrl state at the first mouse move; no target exists
    // before that.
    m_bMove = FALSE;
    m_pTarget = nullptr;
    m_bCopyOnly = bCopyOnly;
    POINT pt = {};
    ::GetCursorPos(&pt);
    m_ptStart = pt;

    const DROPEFFECT dropEffect = RunLoop();

    // RunLoop clears the target after a drop, so one still set here means the drag was cancelled
    // over a bar, which must hear that it left.
    if (m_pTarget != nullptr) {
        m_pTarget->OnCustomizeDragLeave();
        m_pTarget = nullptr;
    }
    // Another window may have taken the capture, and that one must keep it.
    if (::GetCapture() == m_hwndCapture)
        ::ReleaseCapture();
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    m_pControl = nullptr;
    m_hwndCapture = nullptr;
    return dropEffect;
}

DROPEFFECT CXTPCustomizeDragContext::RunLoop()
{
    DROPEFFECT dropEffect = davDropCancel;
    BOOL bFirstMove = TRUE;
    CPoint ptDrop;
    ::GetCursorPos(&ptDrop);
    while (::GetCapture() == m_hwndCapture) {
        MSG msg;
        // GetMessage returns 0 for WM_QUIT. The quit is posted again so that the outer message
        // loop ends too.
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return davDropCancel;
        }
        // The capture can go while GetMessage waits; the message just read is then dropped.
        if (::GetCapture() != m_hwndCapture)
            return davDropCancel;
        BOOL bRelease = FALSE;
        switch (msg.message) {
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE)
                return davDropCancel;
            if (msg.wParam == VK_CONTROL && m_bMove) {
                m_bMove = FALSE;
                UpdateCursor();
            }
            break;
        case WM_KEYUP:
            if (msg.wParam == VK_CONTROL && !m_bMove) {
                m_bMove = TRUE;
                UpdateCursor();
            }
            break;
        case WM_MOUSEMOVE: {
            // The point is in the client coordinates of the receiving window.
            CPoint pt(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
            if (msg.hwnd != nullptr)
                ::ClientToScreen(msg.hwnd, &pt);
            ptDrop = pt;
            // The first move is reported to the dragged control itself, in the client coordinates
            // of its own bar. The effect it fills in does not influence the drag.
            if (bFirstMove) {
                bFirstMove = FALSE;
                if (CXTPCommandBar* pParent = m_pControl->GetParent(); pParent != nullptr) {
                    CPoint ptBar = pt;
                    if (pParent->GetSafeHwnd() != nullptr)
                        pParent->ScreenToClient(&ptBar);
                    DROPEFFECT effect = davDropCancel;
                    m_pControl->OnCustomizeDragOverControl(m_pControl, ptBar, effect);
                }
            }
            // The mouse message carries the Ctrl state as well, which corrects m_bMove if a key
            // message went elsewhere.
            m_bMove = (msg.wParam & MK_CONTROL) == 0;
            UpdateTarget(pt);
            dropEffect = davDropNone;
            // A move without the left button counts as the release, in case the button-up message
            // never arrived.
            bRelease = (msg.wParam & MK_LBUTTON) == 0;
            break;
        }
        case WM_LBUTTONUP:
            bRelease = TRUE;
            break;
        case WM_RBUTTONDOWN:
            return davDropCancel;
        default:
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            break;
        }
        if (!bRelease)
            continue;
        if (m_pTarget != nullptr) {
            dropEffect = m_bMove ? davDropMove : davDropCopy;
            // Both points are converted to the target's client coordinates. Clearing m_pTarget
            // after the drop keeps DoDragDrop from sending a leave call on top of it.
            CXTPCommandBar* pTarget = m_pTarget;
            CPoint ptClient = ptDrop;
            CPoint ptStart = m_ptStart;
            pTarget->ScreenToClient(&ptClient);
            pTarget->ScreenToClient(&ptStart);
            pTarget->OnCustomizeDrop(m_pControl, dropEffect, ptClient, ptStart);
            m_pTarget = nullptr;
        }
        return dropEffect;
    }
    return davDropCancel;
}

void CXTPCustomizeDragContext::UpdateTarget(CPoint ptScreen)
{
    HWND hwndUnder = ::WindowFromPoint(ptScreen);
    CXTPCommandBar* pCandidate = nullptr;
    for (INT_PTR i = m_arrBars.GetSize() - 1; i >= 0 && pCandidate == nullptr; i--) {
        CXTPCommandBar* pBar = m_arrBars[i];
        HWND hwndBar = pBar->GetSafeHwnd();
        if (hwndBar == nullptr || !pBar->IsVisible())
            continue;
        CRect rcBar;
        ::GetWindowRect(hwndBar, &rcBar);
        // The rectangle alone is not enough: the window under the pointer must be the bar or a
        // child of it, so a bar covered by another window is passed over.
        if (rcBar.PtInRect(ptScreen) && (hwndUnder == hwndBar || ::IsChild(hwndBar, hwndUnder)))
            pCandidate = pBar;
    }

    if (pCandidate == nullptr) {
        if (m_pTarget != nullptr) {
            m_pTarget->OnCustomizeDragLeave();
            m_pTarget = nullptr;
        }
    } else if (pCandidate == m_pTarget) {
        CPoint pt = ptScreen;
        pCandidate->ScreenToClient(&pt);
        pCandidate->OnCustomizeDragOver(m_pControl, pt);
    } else {
        if (m_pTarget != nullptr) {
            m_pTarget->OnCustomizeDragLeave();
            m_pTarget = nullptr;
        }
        CPoint pt = ptScreen;
        pCandidate->ScreenToClient(&pt);
        // A bar that answers 0 does not become the target, so it is asked again with an enter call
        // at the next move.
        if (pCandidate->OnCustomizeDragEnter(m_pControl, pt) != 0)
            m_pTarget = pCandidate;
    }
    UpdateCursor();
}
