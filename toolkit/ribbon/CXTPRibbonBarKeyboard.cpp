// CXTPRibbonBar: keyboard access. Alt shows tips on the quick-access
// controls, the tabs and the system button; a tab's tip shows the tips of its
// groups' controls. Arrows move by the controls' places on screen.
#include "toolkit/ribbon/CXTPRibbonBar.h"

#include "toolkit/commandbars/CXTPCommandBarKeyboardTip.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/commandbars/CXTPShortcutManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/ribbon/CXTPRibbonControlTab.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/CXTPRibbonKeyboardTips.h"
#include "toolkit/ribbon/CXTPRibbonQuickAccessControls.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"

namespace {

using Tip = CXTPCommandBarKeyboardTip;

// The numbers of the quick-access tips: "1" to "9", then "01" to "09".
constexpr int kQuickAccessTips = 18;

} // namespace

// 10 gives "01" and 18 gives "09". Numbers out of range give an empty text, which
// CreateKeyboardTips takes as the sign to stop.
CString CXTPRibbonBar::GetQuickAccessTipText(int nNumber)
{
    CString strText;
    if (nNumber >= 1 && nNumber <= 9)
        strText.Format(L"%i", nNumber);
    else if (nNumber > 9 && nNumber <= kQuickAccessTips)
        strText.Format(L"0%i", nNumber - 9);
    return strText;
}

// Builds the tips for the current level. Above level 1 they belong to the selected tab's groups;
// otherwise they cover the quick-access controls, the tabs and the system button.
void CXTPRibbonBar::CreateKeyboardTips()
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr)
        return;
    if (pCommandBars->GetKeyboardTipsLevel(this) > 1) {
        CreateGroupKeyboardTips(GetSelectedTab());
        return;
    }
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();

    int nNumber = 0;
    for (int i = 0; i < m_pQuickAccessControls->GetCount(); i++) {
        CXTPControl* pControl = m_pQuickAccessControls->GetAt(i);
        if (!pControl->IsVisible())
            continue;
        // Only visible controls advance the number, so a hidden one leaves no gap in the sequence.
        const CString strText = GetQuickAccessTipText(++nNumber);
        if (strText.IsEmpty())
            break;
        const CRect rc = pControl->GetRect();
        auto* pTip = new Tip(pCommandBars, pControl, strText, CPoint(rc.CenterPoint().x, rc.bottom - pDpi->ScaleY(11)),
                             Tip::davTipAlignCenterX, pControl->GetEnabled() != 0);
        pTip->m_strTip = strText;
        pCommandBars->AddKeyboardTip(pTip);
    }

    if (m_bTabsVisible) {
        for (int i = 0; i < GetTabCount(); i++) {
            CXTPRibbonTab* pTab = GetTab(i);
            const CString strCaption = pTab->GetCaption();
            if (strCaption.IsEmpty() || !pTab->IsVisible() || !pTab->IsEnabled())
                continue;
            // A tab is no control: its anchor is given on the screen.
            const CRect rc = pTab->GetRect();
            CPoint pt(rc.CenterPoint().x, rc.bottom - pDpi->ScaleY(9));
            ClientToScreen(&pt);
            auto* pTip = new Tip(pCommandBars, pTab, strCaption, pt, Tip::davTipAlignCenterX, TRUE);
            pTip->m_strTip = pTab->GetKeyboardTip();
            pCommandBars->AddKeyboardTip(pTip);
        }
    }

    if (m_pControlSystemButton != nullptr) {
        const CRect rc = m_pControlSystemButton->GetRect();
        auto* pTip =
            new Tip(pCommandBars, m_pControlSystemButton, m_pControlSystemButton->GetCaption(), rc.CenterPoint(),
                    Tip::davTipAlignCenterX | Tip::davTipAlignCenterY, m_pControlSystemButton->GetEnabled() != 0);
        pTip->m_strTip = m_pControlSystemButton->GetKeyboardTip();
        pCommandBars->AddKeyboardTip(pTip);
    }

    // With tabs present, the groups' controls get their tips at the second level. Only a ribbon
    // without tabs goes on to label its loose controls here.
    if (GetTabCount() > 0)
        return;
    for (int i = 0; i < GetControlCount(); i++) {
        CXTPControl* pControl = GetControl(i);
        // Leaves out controls that already received a tip above, those belonging to a group, and
        // those that are hidden, have no caption, opt out by flag or are galleries.
        if (pControl->IsQuickAccess() || IsQuickAccessControl(pControl) || pControl == m_pControlSystemButton || pControl->GetRibbonGroup() != nullptr ||
            !pControl->IsVisible() || pControl->GetCaption().IsEmpty() ||
            (pControl->GetFlags() & davOptionNoKeyboardTip) != 0 ||
            pControl->GetType() == CXTPControl::xtpControlGallery)
            continue;
        const CRect rc = pControl->GetRect();
        auto* pTip =
            new Tip(pCommandBars, pControl, pControl->GetCaption(),
                    CPoint(rc.left + pDpi->ScaleX(12), rc.bottom - pDpi->ScaleY(11)), 0, pControl->GetEnabled() != 0);
        pTip->m_strTip = pControl->GetKeyboardTip();
        pCommandBars->AddKeyboardTip(pTip);
    }
}

// Shared by the tab tips and the Alt mnemonics: selects the tab, puts the focus on the tab row and
// leads on to the tab's contents.
void CXTPRibbonBar::SelectTabByKeyboard(CXTPRibbonTab* pTab)
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    // The selection changes first, because the second tip level is built from GetSelectedTab.
    SetCurSel(pTab->GetIndex());
    SetTrackingMode(davTrackingKeyboard, FALSE, TRUE);
    SetSelected(m_pControlTab->GetIndex(), davSelectKeyboard);
    m_pControlTab->SetFocused(TRUE);
    // A minimised ribbon has no groups on view, so they are opened as a popup; otherwise the tips
    // move to level 2 in place.
    if (m_bMinimized)
        m_pControlTab->ShowPopup(TRUE);
    else if (pCommandBars != nullptr)
        pCommandBars->ShowKeyboardTips(this, 2);
}

void CXTPRibbonBar::OnKeyboardTip(CXTPCommandBarKeyboardTip* pTip)
{
    CCmdTarget* pTarget = pTip != nullptr ? pTip->m_pTarget : nullptr;
    if (pTarget == nullptr)
        return;
    if (auto* pTab = dynamic_cast<CXTPRibbonTab*>(pTarget)) {
        // A tab of another ribbon is ignored, and does not fall through to the control handling
        // either.
        if (pTab->GetRibbonBar() == this)
            SelectTabByKeyboard(pTab);
        return;
    }
    CXTPRibbonKeyboardTips::RunControlTip(this, pTip);
}

// Handles Alt itself, then the digits for quick-access controls, then the tab mnemonics. TRUE
// means the key was used.
BOOL CXTPRibbonBar::HandleKeyMenu(UINT nChar)
{
    // AltGr is reported as Ctrl+Alt, so this also leaves characters typed with it alone.
    if (::GetKeyState(VK_CONTROL) < 0)
        return FALSE;
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr)
        return FALSE;

    if (nChar == VK_MENU) {
        if (GetTabCount() == 0)
            return FALSE;
        pCommandBars->ClosePopups();
        pCommandBars->ShowKeyboardCues(TRUE);
        pCommandBars->SetKeyboardMode(1);
        if (m_bMinimized) {
            SetTrackingMode(davTrackingKeyboard, TRUE, TRUE);
        } else {
            SetTrackingMode(davTrackingKeyboard, FALSE, TRUE);
            // When the tab row is hidden, the first control takes the selection instead.
            SetSelected(m_bTabsVisible ? m_pControlTab->GetIndex() : 0, davSelectKeyboard);
            m_pControlTab->SetFocused(TRUE);
        }
        pCommandBars->ShowKeyboardTips(this, 1);
        return TRUE;
    }

    if (nChar >= '1' && nChar <= '9') {
        // Zero-based position among the visible controls: '3' gives 2, the third one.
        const int nWanted = static_cast<int>(nChar - '1');
        int nVisible = 0;
        for (int i = 0; i < m_pQuickAccessControls->GetCount(); i++) {
            CXTPControl* pControl = m_pQuickAccessControls->GetAt(i);
            if (!pControl->IsVisible(davHideNoRoom))
                continue;
            // The counter advances for each visible control, whether or not it is the wanted one.
            if (nVisible++ != nWanted)
                continue;
            // A disabled control ends the search; the digit is not tried as a tab mnemonic
            // afterwards.
            if (!pControl->GetEnabled())
                return FALSE;
            pCommandBars->ClosePopups();
            pCommandBars->ShowKeyboardCues(TRUE);
            pCommandBars->SetKeyboardMode(2);
            SetTrackingMode(davTrackingKeyboard, FALSE, TRUE);
            SetSelected(pControl->GetIndex(), davSelectKeyboard);
            pControl->OnUnderlineActivate();
            return TRUE;
        }
    }

    for (int i = 0; i < GetTabCount(); i++) {
        CXTPRibbonTab* pTab = GetTab(i);
        const CString strCaption = pTab->GetCaption();
        if (strCaption.IsEmpty() || !pTab->IsVisible() || !pTab->IsEnabled())
            continue;
        const int nPos = CXTPShortcutManager::FindMnemonicPos(strCaption);
        // nPos is the place of the marker and the key follows it: "&Home" gives 0 and the key H.
        // The length test keeps a marker at the very end from reading past the caption.
        if (nPos < 0 || nPos + 1 >= strCaption.GetLength() ||
            !CXTPShortcutManager::IsMnemonicKey(strCaption[nPos + 1], nChar))
            continue;
        // While the bar is already being tracked, open popups are not closed here.
        if (GetTrackingMode() == davTrackingNone)
            pCommandBars->ClosePopups();
        pCommandBars->ShowKeyboardCues(TRUE);
        m_nSelectionKind = davSelectKeyboard;
        pCommandBars->SetKeyboardMode(1);
        SelectTabByKeyboard(pTab);
        return TRUE;
    }
    return FALSE;
}

BOOL CXTPRibbonBar::ProcessNavigationKey(int nCode)
{
    // Any navigation key other than Escape takes the tips down before the selection moves; on
    // Escape they are still up when the calls below run.
    if (nCode != davNavEscape) {
        if (CXTPCommandBars* pCommandBars = GetCommandBars())
            pCommandBars->HideKeyboardTips();
    }
    // Movement by screen position has priority; the menu bar's own order applies only when it
    // finds no target.
    if (NavigateSpatially(nCode))
        return TRUE;
    return CXTPMenuBar::ProcessNavigationKey(nCode);
}

// While the bar is tracked, the menu key, the mouse wheel and F10 are taken here and 1 is returned
// for them. Everything else goes to the base class.
int CXTPRibbonBar::OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult)
{
    if (GetTrackingMode() != davTrackingNone) {
        CXTPCommandBars* pCommandBars = GetCommandBars();
        if (nMessage == WM_CONTEXTMENU && lParam == -1) {
            // The menu key: the selected control's menu at its top-left corner.
            if (CXTPControl* pSelected = GetSelected())
                ShowContextMenu(pSelected->GetRect().TopLeft(), pSelected);
            return 1;
        }
        if (nMessage == WM_MOUSEWHEEL) {
            // The last tracked bar is the innermost one. If it is not this ribbon, a popup is open
            // on top and the wheel is not used to switch tabs.
            const BOOL bPopupTracked =
                pCommandBars != nullptr && pCommandBars->GetMouseManager()->GetTrackedCount() > 0 &&
                pCommandBars->GetMouseManager()->GetTrackedAt(pCommandBars->GetMouseManager()->GetTrackedCount() - 1) !=
                    this;
            const BOOL bTips = pCommandBars != nullptr && pCommandBars->GetKeyboardTipsBar() == this &&
                               pCommandBars->GetKeyboardTipCount() > 0;
            if (!bPopupTracked && !bTips) {
                // The wheel delta is signed, so the high word needs the cast: -120 would otherwise
                // read as 65416. Turning towards the user gives -120 and moves right, +120 moves
                // left.
                const short nDelta = static_cast<short>(HIWORD(wParam));
                m_pControlTab->PerformKeyDown(m_hWnd, nDelta <= 0 ? VK_RIGHT : VK_LEFT);
                return 1;
            }
        } else if (nMessage == WM_KEYDOWN && wParam == VK_F10) {
            // F10 ends keyboard tracking, and returning here keeps the key from the base class.
            SetTrackingMode(davTrackingNone);
            return 1;
        }
    }
    return CXTPMenuBar::OnHookMessage(hWnd, nMessage, wParam, lParam, lResult);
}
