/*
 * Connects a native edit window to the text entry and control that own it. Handlers reach the
 * control through GetOwner and test each link, since entry, control or bar may be absent.
 * Default() is called where the native edit must still act on the message, and left out where the
 * owner takes it over, as with clicks in customize mode. Text changes mark the owner's cached text
 * stale, and the text is fetched once more when the window is destroyed.
 */
#include "toolkit/commandbars/CXTPControlBarEditCtrl.h"

#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlTextEntry.h"
#include "toolkit/commandbars/DAVRichEditInfo.h"
#include "toolkit/foundation/CXTPToolTipContext.h"

IMPLEMENT_DYNAMIC(CXTPControlBarEditCtrl, CXTPCommandBarEditCtrl)

BEGIN_MESSAGE_MAP(CXTPControlBarEditCtrl, CXTPCommandBarEditCtrl)
    ON_WM_KEYDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(CXTPToolTipContext::kMsgTransparentChild, OnForwardsToolTips)
    ON_CONTROL_REFLECT_EX(EN_CHANGE, OnEditChange)
END_MESSAGE_MAP()

CXTPControl* CXTPControlBarEditCtrl::GetOwner() const
{
    return m_pEntry != nullptr ? m_pEntry->GetTextControl() : nullptr;
}

LRESULT CXTPControlBarEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The bar's tooltips show over the edit window too.
    CXTPControl* pOwner = GetOwner();
    CXTPCommandBar* pBar = pOwner != nullptr ? pOwner->GetParent() : nullptr;
    CXTPCommandBars* pCommandBars = pBar != nullptr ? pBar->GetCommandBars() : nullptr;
    if (pCommandBars != nullptr && pCommandBars->GetToolTipContext() != nullptr && pBar->GetSafeHwnd() != nullptr)
        pCommandBars->GetToolTipContext()->FilterToolTipMessage(pBar, message, wParam, lParam);
    // The tooltip context only gets a look at the message; the edit window still handles it as
    // usual.
    return CXTPCommandBarEditCtrl::WindowProc(message, wParam, lParam);
}

void CXTPControlBarEditCtrl::UpdateCharFormat()
{
    // Without a rich edit class name there is nothing to format, as a plain edit control does not
    // understand these messages.
    if (m_hWnd == nullptr || m_pEntry == nullptr || DAVGetRichEditInfo()->lpszClassName == nullptr)
        return;
    CHARFORMAT2W cf = m_pEntry->GetEditCharFormat();
    // The size tells the control which structure it gets. Version 1 knows only the shorter
    // CHARFORMATW, whose fields lead CHARFORMAT2W.
    cf.cbSize = DAVGetRichEditInfo()->bRichEdit2 ? sizeof(CHARFORMAT2W) : sizeof(CHARFORMATW);
    SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    SendMessage(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(cf.crBackColor));
}

void CXTPControlBarEditCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CXTPControl* pOwner = GetOwner();
    // Enter executes the control's command and is kept from the edit window; other keys go on to
    // the base class.
    if (nChar == VK_RETURN && ::GetFocus() == m_hWnd && pOwner != nullptr) {
        pOwner->OnExecute();
        return;
    }
    CXTPCommandBarEditCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CXTPControlBarEditCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    Default();
    CXTPControl* pOwner = GetOwner();
    CXTPCommandBar* pBar = pOwner != nullptr ? pOwner->GetParent() : nullptr;
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    // The point arrives in the edit window's coordinates. With the edit at (30, 2) on the bar, (5,
    // 4) becomes (35, 6).
    MapWindowPoints(pBar, &point, 1);
    pBar->OnMouseMove(nFlags, point);
}

void CXTPControlBarEditCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    CXTPControl* pOwner = GetOwner();
    if (pOwner == nullptr || !pOwner->IsCustomizeMode()) {
        Default();
        return;
    }
    // In customize mode a control that cannot be moved swallows the click, so the caret does not
    // move either.
    if (pOwner->IsCustomizeMovable()) {
        CXTPCommandBar* pBar = pOwner->GetParent();
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
            MapWindowPoints(pBar, &point, 1);
        pOwner->OnClick(FALSE, point);
    }
}

void CXTPControlBarEditCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    CXTPControl* pOwner = GetOwner();
    if (pOwner == nullptr) {
        Default();
        return;
    }
    // In customize mode the right click belongs to the bar, so it is sent there in the bar's
    // coordinates and the edit window never handles it.
    if (pOwner->IsCustomizeMode()) {
        CXTPCommandBar* pBar = pOwner->GetParent();
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
            MapWindowPoints(pBar, &point, 1);
            pBar->SendMessage(WM_RBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
        }
        return;
    }
    OnBeforeContextMenu();
    pOwner->SetFocused(TRUE);
    // The native handling runs only when no context menu was shown.
    if (!ShowContextMenu(pOwner, point))
        Default();
}

void CXTPControlBarEditCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CXTPControl* pOwner = GetOwner();
    if (pOwner != nullptr && pOwner->IsCustomizeMode())
        return;
    // Asked once and kept, so that Default() runs exactly once, either before or after the owner
    // hears of the focus.
    const BOOL bLate = IsOwnerFocusedLate();
    if (bLate)
        Default();
    if (m_pEntry != nullptr)
        m_pEntry->OnSetFocus(pOldWnd);
    if (!bLate)
        Default();
    // The whole text ends selected after the click that gave the focus.
    SendMessage(EM_SETSEL, 0, 0);
    SendMessage(EM_SCROLLCARET);
    // Posted rather than sent: it is handled after the current message, so the caret placement of
    // the click does not undo the selection.
    PostMessage(EM_SETSEL, 0, -1);
}

void CXTPControlBarEditCtrl::OnKillFocus(CWnd* /*pNewWnd*/)
{
    m_bComposing = FALSE;
    Default();
    if (m_pEntry != nullptr)
        m_pEntry->OnKillFocus();
}

void CXTPControlBarEditCtrl::OnDestroy()
{
    // The text survives the window in the owner's cache.
    if (m_pEntry != nullptr)
        m_pEntry->GetEditWindowText();
    Default();
}

void CXTPControlBarEditCtrl::OnContextMenu(CWnd* /*pWnd*/, CPoint /*point*/)
{
    // The default edit menu is never shown.
}

LRESULT CXTPControlBarEditCtrl::OnForwardsToolTips(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return 1;
}

BOOL CXTPControlBarEditCtrl::OnEditChange()
{
    if (m_pEntry != nullptr) {
        m_pEntry->MarkTextStale();
        // Any change makes the cached text stale, but the owner hears of an edit only when the
        // window has the focus and the text is not being set by code.
        if (::GetFocus() == m_hWnd && !m_bSettingText)
            m_pEntry->OnEditChanged();
    }
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    UpdateCharFormat();
    // TRUE marks the reflected notification as handled, so the parent window does not get it as
    // well.
    return TRUE;
}
