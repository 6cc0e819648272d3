#include "toolkit/commandbars/CXTPControlEditCtrl.h"

#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControlEdit.h"
#include "toolkit/commandbars/DAVRichEditInfo.h"
#include "toolkit/foundation/CXTPToolTipContext.h"

IMPLEMENT_DYNAMIC(CXTPControlEditCtrl, CXTPCommandBarEditCtrl)

BEGIN_MESSAGE_MAP(CXTPControlEditCtrl, CXTPCommandBarEditCtrl)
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

void CXTPControlEditCtrl::UpdateCharFormat()
{
    if (m_hWnd == nullptr || m_pControl == nullptr || DAVGetRichEditInfo()->lpszClassName == nullptr)
        return;
    CHARFORMAT2W cf = m_pControl->GetEditCharFormat();
    cf.cbSize = DAVGetRichEditInfo()->bRichEdit2 ? sizeof(CHARFORMAT2W) : sizeof(CHARFORMATW);
    SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    SendMessage(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(cf.crBackColor));
}

void CXTPControlEditCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_RETURN && ::GetFocus() == m_hWnd && m_pControl != nullptr) {
        m_pControl->OnExecute();
        return;
    }
    CXTPCommandBarEditCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CXTPControlEditCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    Default();
    CXTPCommandBar* pBar = m_pControl != nullptr ? m_pControl->GetParent() : nullptr;
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    MapWindowPoints(pBar, &point, 1);
    pBar->OnMouseMove(nFlags, point);
}

void CXTPControlEditCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (m_pControl == nullptr || !m_pControl->IsCustomizeMode()) {
        Default();
        return;
    }
    if (m_pControl->IsCustomizeMovable()) {
        CXTPCommandBar* pBar = m_pControl->GetParent();
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
            MapWindowPoints(pBar, &point, 1);
        m_pControl->OnClick(FALSE, point);
    }
}

void CXTPControlEditCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (m_pControl == nullptr) {
        Default();
        return;
    }
    if (m_pControl->IsCustomizeMode()) {
        CXTPCommandBar* pBar = m_pControl->GetParent();
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
            MapWindowPoints(pBar, &point, 1);
            pBar->SendMessage(WM_RBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
        }
        return;
    }
    m_pControl->SetFocused(TRUE);
    if (!ShowContextMenu(m_pControl, point))
        Default();
}

void CXTPControlEditCtrl::OnSetFocus(CWnd* pOldWnd)
{
    if (m_pControl != nullptr && m_pControl->IsCustomizeMode())
        return;
    if (m_pControl != nullptr)
        m_pControl->OnSetFocus(pOldWnd);
    Default();
    // The whole text ends selected after the click that gave the focus.
    SendMessage(EM_SETSEL, 0, 0);
    SendMessage(EM_SCROLLCARET);
    PostMessage(EM_SETSEL, 0, -1);
}

void CXTPControlEditCtrl::OnKillFocus(CWnd* /*pNewWnd*/)
{
    m_bComposing = FALSE;
    Default();
    if (m_pControl != nullptr)
        m_pControl->OnKillFocus();
}

void CXTPControlEditCtrl::OnDestroy()
{
    if (m_pControl != nullptr)
        m_pControl->GetEditWindowText();
    Default();
}

void CXTPControlEditCtrl::OnContextMenu(CWnd* /*pWnd*/, CPoint /*point*/)
{
    // The default edit menu is never shown.
}

LRESULT CXTPControlEditCtrl::OnForwardsToolTips(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return 1;
}

BOOL CXTPControlEditCtrl::OnEditChange()
{
    if (m_pControl != nullptr) {
        m_pControl->MarkTextStale();
        if (::GetFocus() == m_hWnd && !m_bSettingText)
            m_pControl->OnEditChanged();
    }
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    UpdateCharFormat();
    return TRUE;
}
