#include "toolkit/commandbars/CXTPControlBarEditCtrl.h"

#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControl.h"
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

CString CXTPControlBarEditCtrl::ReadText(CXTPControlBarEditCtrl* pEdit, CString& strCache, BOOL& bStale)
{
    if (pEdit != nullptr && pEdit->GetSafeHwnd() != nullptr && bStale) {
        pEdit->GetWindowText(strCache);
        bStale = FALSE;
    }
    return strCache;
}

void CXTPControlBarEditCtrl::WriteText(CXTPControlBarEditCtrl* pEdit, CString& strCache, BOOL& bStale,
                                       const CString& strText)
{
    if (pEdit != nullptr && pEdit->GetSafeHwnd() != nullptr) {
        CString strCurrent;
        pEdit->GetWindowText(strCurrent);
        if (strCurrent != strText)
            pEdit->SetTextSilently(strText);
    }
    strCache = strText;
    bStale = FALSE;
}

void CXTPControlBarEditCtrl::ReplaceHint(CXTPControlBarEditCtrl* pEdit, CString& strCache, BOOL& bStale,
                                         CString& strHint, LPCTSTR lpszHint)
{
    if (!strHint.IsEmpty() && ReadText(pEdit, strCache, bStale) == strHint)
        WriteText(pEdit, strCache, bStale, CString());
    strHint = lpszHint != nullptr ? lpszHint : L"";
    if (ReadText(pEdit, strCache, bStale).IsEmpty() && !strHint.IsEmpty())
        WriteText(pEdit, strCache, bStale, strHint);
}

CHARFORMAT2W CXTPControlBarEditCtrl::OwnerCharFormat(BOOL bEnabled, BOOL bShowsHint)
{
    CHARFORMAT2W cf = {};
    cf.dwMask = CFM_COLOR | CFM_BACKCOLOR;
    cf.crTextColor = ::GetSysColor(!bEnabled || bShowsHint ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    cf.crBackColor = ::GetSysColor(bEnabled ? COLOR_WINDOW : COLOR_BTNFACE);
    return cf;
}

void CXTPControlBarEditCtrl::UpdateCharFormat()
{
    if (m_hWnd == nullptr || GetOwner() == nullptr || DAVGetRichEditInfo()->lpszClassName == nullptr)
        return;
    CHARFORMAT2W cf = GetOwnerCharFormat();
    cf.cbSize = DAVGetRichEditInfo()->bRichEdit2 ? sizeof(CHARFORMAT2W) : sizeof(CHARFORMATW);
    SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    SendMessage(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(cf.crBackColor));
}

void CXTPControlBarEditCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CXTPControl* pOwner = GetOwner();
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
    if (!ShowContextMenu(pOwner, point))
        Default();
}

void CXTPControlBarEditCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CXTPControl* pOwner = GetOwner();
    if (pOwner != nullptr && pOwner->IsCustomizeMode())
        return;
    const BOOL bLate = IsOwnerFocusedLate();
    if (bLate)
        Default();
    if (pOwner != nullptr)
        OwnerSetFocus(pOldWnd);
    if (!bLate)
        Default();
    // The whole text ends selected after the click that gave the focus.
    SendMessage(EM_SETSEL, 0, 0);
    SendMessage(EM_SCROLLCARET);
    PostMessage(EM_SETSEL, 0, -1);
}

void CXTPControlBarEditCtrl::OnKillFocus(CWnd* /*pNewWnd*/)
{
    m_bComposing = FALSE;
    Default();
    if (GetOwner() != nullptr)
        OwnerKillFocus();
}

void CXTPControlBarEditCtrl::OnDestroy()
{
    // The text survives the window in the owner's cache.
    if (GetOwner() != nullptr)
        OwnerCacheText();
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
    if (GetOwner() != nullptr) {
        OwnerMarkTextStale();
        if (::GetFocus() == m_hWnd && !m_bSettingText)
            OwnerEditChanged();
    }
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    UpdateCharFormat();
    return TRUE;
}
