#include "toolkit/commandbars/CXTPControlComboBoxEditCtrl.h"

#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPControlComboBoxPopupBar.h"
#include "toolkit/commandbars/DAVRichEditInfo.h"
#include "toolkit/foundation/CXTPToolTipContext.h"

IMPLEMENT_DYNAMIC(CXTPControlComboBoxEditCtrl, CXTPCommandBarEditCtrl)

BEGIN_MESSAGE_MAP(CXTPControlComboBoxEditCtrl, CXTPCommandBarEditCtrl)
    ON_WM_KEYDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(WM_ENABLE, OnEnableWindow)
    ON_MESSAGE(kAutoSuggestShown, OnAutoSuggestShown)
    ON_MESSAGE(CXTPToolTipContext::kMsgTransparentChild, OnForwardsToolTips)
    ON_CONTROL_REFLECT_EX(EN_CHANGE, OnEditChange)
END_MESSAGE_MAP()

namespace {

void StopListTracking(CXTPControlComboBox* pCombo)
{
    CXTPControlComboBoxPopupBar* pList = pCombo != nullptr ? pCombo->GetListBox() : nullptr;
    if (pList != nullptr && pList->GetTrackingMode() != CXTPCommandBar::davTrackingNone)
        pList->SetTrackingMode(CXTPCommandBar::davTrackingNone, TRUE, FALSE);
}

} // namespace

void CXTPControlComboBoxEditCtrl::UpdateCharFormat()
{
    if (m_hWnd == nullptr || m_pControl == nullptr || DAVGetRichEditInfo()->lpszClassName == nullptr)
        return;
    CHARFORMAT2W cf = m_pControl->GetEditCharFormat();
    cf.cbSize = DAVGetRichEditInfo()->bRichEdit2 ? sizeof(CHARFORMAT2W) : sizeof(CHARFORMATW);
    SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    SendMessage(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(cf.crBackColor));
}

void CXTPControlComboBoxEditCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_RETURN && ::GetFocus() == m_hWnd && m_pControl != nullptr) {
        m_pControl->OnExecute();
        return;
    }
    CXTPCommandBarEditCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CXTPControlComboBoxEditCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    Default();
    CXTPCommandBar* pBar = m_pControl != nullptr ? m_pControl->GetParent() : nullptr;
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    MapWindowPoints(pBar, &point, 1);
    pBar->OnMouseMove(nFlags, point);
}

void CXTPControlComboBoxEditCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint point)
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

void CXTPControlComboBoxEditCtrl::OnRButtonDown(UINT nFlags, CPoint point)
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
    StopListTracking(m_pControl);
    m_pControl->SetFocused(TRUE);
    if (!ShowContextMenu(m_pControl, point))
        Default();
}

void CXTPControlComboBoxEditCtrl::OnSetFocus(CWnd* pOldWnd)
{
    if (m_pControl != nullptr && m_pControl->IsCustomizeMode())
        return;
    Default();
    if (m_pControl != nullptr)
        m_pControl->OnSetFocus(pOldWnd);
    // The whole text ends selected after the click that gave the focus.
    SendMessage(EM_SETSEL, 0, 0);
    SendMessage(EM_SCROLLCARET);
    PostMessage(EM_SETSEL, 0, -1);
}

void CXTPControlComboBoxEditCtrl::OnKillFocus(CWnd* /*pNewWnd*/)
{
    m_bComposing = FALSE;
    Default();
    if (m_pControl != nullptr)
        m_pControl->OnKillFocus();
}

void CXTPControlComboBoxEditCtrl::OnDestroy()
{
    // The text survives the window in the combo's cache.
    if (m_pControl != nullptr)
        m_pControl->GetEditWindowText();
    Default();
}

void CXTPControlComboBoxEditCtrl::OnContextMenu(CWnd* /*pWnd*/, CPoint /*point*/)
{
    // The default edit menu is never shown.
}

LRESULT CXTPControlComboBoxEditCtrl::OnEnableWindow(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const LRESULT lResult = Default();
    Invalidate(TRUE);
    return lResult;
}

LRESULT CXTPControlComboBoxEditCtrl::OnAutoSuggestShown(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    StopListTracking(m_pControl);
    return 0;
}

LRESULT CXTPControlComboBoxEditCtrl::OnForwardsToolTips(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return 1;
}

BOOL CXTPControlComboBoxEditCtrl::OnEditChange()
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
