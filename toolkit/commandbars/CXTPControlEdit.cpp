/*
 * Runs an edit box hosted on a bar. SetRect creates the edit window object at the first layout and
 * leaves room beside it for the spin and buddy buttons, which have no windows and are hit-tested
 * here. OnClick turns a mouse press into a modal button loop or gives the edit window the focus.
 * The spin loop and the arrow keys both go through OnSpin, which asks the site first and then
 * rewrites the text. m_bSelected and m_bPressed hold the sub-state of the part under the mouse,
 * and m_bFocused mirrors the edit window's focus.
 */
#include "toolkit/commandbars/CXTPControlEdit.h"

#include <cwchar>

#include "platform/classlib/CFont.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControlComboBoxAutoCompleteWnd.h"
#include "toolkit/commandbars/CXTPControlEditCtrl.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/commandbars/DAV_CONTROL_NOTIFY.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

IMPLEMENT_SERIAL(CXTPControlEdit, CXTPControl, 42 | VERSIONABLE_SCHEMA)

namespace {

// The spin notifications carry the signed step after the common header.
struct DAV_SPIN_NOTIFY
{
    // Has to stay the first member: OnSpin passes its address as a plain header, and a receiver
    // reaches nStep by casting that pointer back.
    DAV_CONTROL_NOTIFY hdr;
    int nStep = 0;
};

// Runs the modal loop of a pressed button until the mouse is released or the
// bar loses the capture; onMessage returns true for messages it handled.
template <class THandler>
void RunCaptureLoop(HWND hBar, THandler onMessage)
{
    // The capture is the lifetime of the loop. If a dispatched message makes the bar lose it, the
    // press is over even though no button-up arrives here.
    while (::GetCapture() == hBar) {
        MSG msg;
        // GetMessage returns 0 for WM_QUIT, which is posted again so that the application's outer
        // loop ends too.
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // The button-up is consumed here and not dispatched, so the bar's window procedure does
        // not see it.
        if (msg.message == WM_LBUTTONUP)
            break;
        if (onMessage(msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

CPoint MessagePoint(const MSG& msg)
{
    // The casts keep the sign. With the capture held the mouse may be left of the bar, and x = -5
    // arrives as 0xFFFB, which would otherwise read as 65531.
    return CPoint(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
}

} // namespace

CXTPControlEdit::CXTPControlEdit() : CXTPControlTextEntry(this)
{
    m_nType = xtpControlEdit;
    m_nWidth = DAVGetDpiHelper()->ScaleX(100);
}

CXTPControlEdit::~CXTPControlEdit()
{
    if (m_pEdit != nullptr) {
        // The link back is cut first, so messages sent while the window is destroyed no longer
        // find this control through it.
        m_pEdit->SetOwnerControl(nullptr);
        if (m_pEdit->GetSafeHwnd() != nullptr)
            m_pEdit->DestroyWindow();
    }
    delete m_pEdit;
}

// ---- text ---------------------------------------------------------------------------

CXTPControlBarEditCtrl* CXTPControlEdit::GetEditWindow() const
{
    return m_pEdit;
}

void CXTPControlEdit::SetReadOnly(BOOL bReadOnly)
{
    // The flag is stored even without a window; OnPlaceEditWindow sends it once there is one.
    m_bReadOnly = bReadOnly;
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr)
        m_pEdit->SendMessage(EM_SETREADONLY, bReadOnly);
}

// ---- buttons ------------------------------------------------------------------------------

CRect CXTPControlEdit::GetSpinButtonsRect() const
{
    // No point lies in an empty rectangle, so hit tests need no separate check of the flag.
    if (!m_bShowSpinButtons)
        return CRect(0, 0, 0, 0);
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    return CRect(m_rcControl.right - pDpi->ScaleX(18), m_rcControl.top + pDpi->ScaleX(1),
                 m_rcControl.right - pDpi->ScaleX(1), m_rcControl.bottom - pDpi->ScaleX(1));
}

CRect CXTPControlEdit::GetBuddyButtonRect() const
{
    if (m_nBuddyButtonId < 1)
        return CRect(0, 0, 0, 0);
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CRect rc(m_rcControl.right - pDpi->ScaleX(19), m_rcControl.top + pDpi->ScaleX(1),
             m_rcControl.right - pDpi->ScaleX(1), m_rcControl.bottom - pDpi->ScaleX(1));
    // Moves the button left of the spin buttons. Unscaled, the shift is 18 - 1 = 17, so
    // right-19..right-1 becomes right-36..right-18 and ends where the spin buttons begin.
    if (m_bShowSpinButtons)
        rc.OffsetRect(-(pDpi->ScaleX(18) - pDpi->ScaleX(1)), 0);
    return rc;
}

int CXTPControlEdit::GetSpinStep(DWORD nElapsed)
{
    // A hold steps by 1 for about two seconds, by 5 until about five seconds and by 20 after that.
    return nElapsed < 2048 ? 1 : nElapsed < 5120 ? 5 : 20;
}

void CXTPControlEdit::OnSpin(int nStep, int nDirection)
{
    // A zero step would also divide by zero in the modulo below.
    if (nStep == 0)
        return;
    DAV_SPIN_NOTIFY notify;
    notify.nStep = nStep * nDirection;
    // A non-zero answer means the site took over the step: the text stays as it is and no execute
    // notification follows.
    if (NotifySite(nullptr, nDirection >= 1 ? davNotifySpinUp : davNotifySpinDown, &notify.hdr) != 0)
        return;
    const CString strText = GetEditText();
    // Parsing stops at the first character that is no digit, so "12 pt" steps up to "13" and loses
    // its unit. Text without a leading number counts as 0.
    const long nNumber = std::wcstol(strText, nullptr, 10);
    // With the text 7 and a step of 5, up gives 12 and then 15, down gives 2 and then 0.
    int nValue = static_cast<int>(nNumber) + nStep * nDirection;
    // Step to the next multiple of the step in the spin's direction.
    while (nValue % nStep != 0)
        nValue += nDirection >= 1 ? 1 : -1;
    CString strValue;
    strValue.Format(L"%i", nValue);
    SetEditText(strValue);
    NotifySite(davNotifyExecute);
}

void CXTPControlEdit::RedrawControl()
{
    RedrawParent(FALSE);
}

void CXTPControlEdit::TrackSpinButton(CPoint point)
{
    if (m_pParent == nullptr || m_pParent->GetSafeHwnd() == nullptr)
        return;
    m_pParent->ClearSelection();
    m_pParent->SetSelected(m_nIndex, CXTPCommandBar::davSelectMouse);
    CRect rcSpin = GetSpinButtonsRect();
    // For top 0 and bottom 21 the middle is 10: y = 9 is the upper button and y = 10 the lower.
    // OnMouseMove splits the halves the same way.
    const int nMiddle = (rcSpin.top + rcSpin.bottom) / 2;
    const BOOL bUp = point.y < nMiddle;
    CRect rcTracked = rcSpin;
    if (bUp)
        rcTracked.bottom = nMiddle;
    else
        rcTracked.top = nMiddle;
    const int nDirection = bUp ? 1 : -1;
    const int nState = bUp ? 4 : 5;
    // Written after the bar has selected the control, so that the half-button's state is the one
    // left for drawing.
    m_bSelected = nState;
    m_bPressed = nState;
    RedrawControl();
    // The press itself makes one step. The timer adds more after 530 ms and then every 100 ms, so
    // a short click counts once.
    OnSpin(1, nDirection);

    HWND hBar = m_pParent->GetSafeHwnd();
    ::SetCapture(hBar);
    ::SetTimer(hBar, kSpinTimer, kSpinFirstDelay, nullptr);
    DWORD nStart = ::GetTickCount();
    BOOL bFirstTimer = TRUE;
    RunCaptureLoop(hBar, [&](const MSG& msg) {
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == hBar) {
            const int nSelected = rcTracked.PtInRect(MessagePoint(msg)) ? 1 : 0;
            // The base version is called because the override drops the edit focus when the
            // selection becomes 0, while sliding off the button merely pauses the spin. A reported
            // change restarts the hold time, so the step falls back to 1.
            if (CXTPControl::SetSelected(nSelected)) {
                nStart = ::GetTickCount();
                RedrawControl();
            }
            return true;
        }
        if (msg.message == WM_TIMER && msg.hwnd == hBar && msg.wParam == kSpinTimer) {
            // The timer runs on while the mouse is off the button; skipping just the step lets the
            // spin resume on return.
            if (m_bSelected != 0)
                OnSpin(GetSpinStep(::GetTickCount() - nStart), nDirection);
            // Setting a timer with the same id replaces it, which shortens the first delay to the
            // repeat delay.
            if (bFirstTimer) {
                ::SetTimer(hBar, kSpinTimer, kSpinRepeatDelay, nullptr);
                bFirstTimer = FALSE;
            }
            return true;
        }
        return false;
    });
    ::KillTimer(hBar, kSpinTimer);
    m_bPressed = FALSE;
    // If the capture was lost it may already belong to another window, which must keep it.
    if (::GetCapture() == hBar)
        ::ReleaseCapture();
    RedrawControl();
    // The parent is tested again because handlers ran during the loop. A popup keeps its tracking
    // mode; other bars leave it.
    if (m_pParent != nullptr && m_pParent->GetPosition() != CXTPCommandBar::xtpBarPopup)
        m_pParent->SetTrackingMode(CXTPCommandBar::davTrackingNone, TRUE, FALSE);
}

void CXTPControlEdit::TrackBuddyButton()
{
    if (m_pParent == nullptr || m_pParent->GetSafeHwnd() == nullptr)
        return;
    m_pParent->ClearSelection();
    m_pParent->SetSelected(m_nIndex, CXTPCommandBar::davSelectMouse);
    m_bSelected = 6;
    m_bPressed = 6;
    RedrawControl();
    const CRect rcBuddy = GetBuddyButtonRect();
    HWND hBar = m_pParent->GetSafeHwnd();
    ::SetCapture(hBar);
    RunCaptureLoop(hBar, [&](const MSG& msg) {
        if (msg.message != WM_MOUSEMOVE || msg.hwnd != hBar)
            return false;
        // Off the button the state falls to 1 and not 0, so the control stays selected and just
        // the button looks released.
        const int nState = rcBuddy.PtInRect(MessagePoint(msg)) ? 6 : 1;
        if (nState != m_bSelected) {
            m_bSelected = nState;
            RedrawControl();
        }
        return true;
    });
    // Has to be read before the state is reset, since the value 6 is the sole record that the
    // mouse was last over the button.
    const BOOL bInside = m_bSelected == 6;
    m_bSelected = 1;
    m_bPressed = FALSE;
    if (::GetCapture() == hBar)
        ::ReleaseCapture();
    RedrawControl();
    // Sent last, with the capture released and the state settled, so a handler may open a window
    // of its own.
    if (bInside)
        NotifySite(davNotifyBuddy);
}

// ---- placement ------------------------------------------------------------------------

CXTPControlEditCtrl* CXTPControlEdit::CreateEditControl()
{
    // The caller takes ownership: SetRect stores the object and the destructor deletes it.
    return new CXTPControlEditCtrl;
}

BOOL CXTPControlEdit::IsEditIconScaled() const
{
    return GetTextPaintManager()->IsDpiToolbarIconScalingEnabled(const_cast<CXTPControlEdit*>(this));
}

void CXTPControlEdit::DrawEditIcon(CDC* pDC, CRect rc)
{
    DrawEditIconAt(pDC, rc, IsEditIconScaled());
}

void CXTPControlEdit::AdjustEditRect(CRect& rc)
{
    // Uses the same scaling flag as DrawEditIcon; if the two differed, the text would overlap the
    // icon or stand too far from it.
    if (GetEditIcon() != nullptr)
        rc.left += GetEditIconSize(IsEditIconScaled()).cx + DAVGetDpiHelper()->ScaleX(2);
}

void CXTPControlEdit::OnPlaceEditWindow()
{
    // DoPropExchange sets m_bReadOnly without telling the window, so a loaded value reaches it
    // here.
    m_pEdit->SendMessage(EM_SETREADONLY, m_bReadOnly);
}

void CXTPControlEdit::SetRect(CRect rc)
{
    // Waits for the first layout because CreateEditControl is virtual, and a call from the
    // constructor would not reach a derived class. Until then IsFocusable answers FALSE.
    if (m_pEdit == nullptr) {
        m_pEdit = CreateEditControl();
        if (m_pEdit != nullptr)
            m_pEdit->SetOwnerControl(this);
    }
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // Must match the two button rectangles: unscaled, 17 for the spin buttons and 18 for the buddy
    // button, 35 together. A smaller reserve would let the edit window cover them.
    const int nSpinWidth = m_bShowSpinButtons ? pDpi->ScaleX(18) - pDpi->ScaleX(1) : 0;
    const int nBuddyWidth = m_nBuddyButtonId >= 1 ? pDpi->ScaleX(18) : 0;
    PlaceEditWindow(m_rcControl, rc, nSpinWidth + nBuddyWidth);
}

BOOL CXTPControlEdit::IsCaptionVisible() const
{
    return IsTextCaptionVisible(m_bHasLabel);
}

void CXTPControlEdit::OnCalcDynamicSize(DWORD dwMode)
{
    OnTextCalcDynamicSize(dwMode);
}

void CXTPControlEdit::SetHideFlags(DWORD dwHideFlags)
{
    SetTextHideFlags(dwHideFlags);
}

void CXTPControlEdit::OnUnderlineActivate()
{
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->HideKeyboardTips();
    SetFocused(TRUE);
}

void CXTPControlEdit::OnEnabledChanged()
{
    OnTextEnabledChanged();
}

void CXTPControlEdit::SetParent(CXTPCommandBar* pParent)
{
    // The edit window is a child of the bar and goes when the control leaves it. A non-null parent
    // just replaces the pointer.
    if (pParent == nullptr)
        DestroyEditWindow();
    m_pParent = pParent;
}

void CXTPControlEdit::OnRemoved()
{
    ShowHideEditControl();
    // A control still held by a collection keeps its window.
    if (m_pControls == nullptr)
        DestroyEditWindow();
    CXTPControl::OnRemoved();
}

void CXTPControlEdit::OnActionChanged(int nProperty)
{
    CXTPControl::OnActionChanged(nProperty);
    OnTextActionChanged(nProperty);
}

void CXTPControlEdit::OnActionChanging(int nProperty)
{
    CXTPControl::OnActionChanging(nProperty);
    OnTextActionChanging(nProperty);
}

// ---- focus and input -------------------------------------------------------------------------

void CXTPControlEdit::SetFocused(BOOL bFocused)
{
    // m_bFocused changes before the Windows focus is moved. If that move leads back here through
    // OnSetFocus or OnKillFocus, the nested call stops at this test and the site gets a single
    // notification.
    if (bFocused == m_bFocused)
        return;
    m_bFocused = bFocused;
    if (bFocused) {
        EnterFocus();
        if (m_pParent != nullptr)
            m_pParent->SetCapturedControl(this);
        NotifySite(EN_SETFOCUS);
    } else {
        ReturnFocus();
        // Another control may have taken the bar's capture meanwhile, and its claim must not be
        // released.
        if (m_pParent != nullptr && m_pParent->GetCapturedControl() == this)
            m_pParent->ReleaseCapturedControl();
        NotifySite(EN_KILLFOCUS);
    }
    RedrawControl();
}

void CXTPControlEdit::OnSetFocus(CWnd* pOldWnd)
{
    ClearHintAndSaveText();
    RecordFocusReturn(pOldWnd, TRUE);
    SetFocused(TRUE);
    // The auto-complete hooks are on just while the edit window has the focus; OnKillFocus takes
    // them off.
    if (m_pAutoComplete != nullptr)
        m_pAutoComplete->SetupHooks(TRUE);
}

void CXTPControlEdit::OnKillFocus()
{
    if (m_pEdit != nullptr)
        ShowHintIfEmpty();
    SetFocused(FALSE);
    if (m_pAutoComplete != nullptr)
        m_pAutoComplete->SetupHooks(FALSE);
}

void CXTPControlEdit::OnEditChanged()
{
    NotifySite(EN_CHANGE);
}

BOOL CXTPControlEdit::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    if (!m_bFocused || m_pEdit == nullptr)
        return 0;
    // Comes before the key tests, so that Escape or an arrow key used inside an IME composition
    // neither cancels the editing nor spins the value.
    if (m_pEdit->IsImeComposing())
        return 2;
    // Tab and Return are not claimed here, hence 0. Keys acted on give 1, and keys that ProcessKey
    // declines give 2.
    if (nChar == VK_TAB || nChar == VK_RETURN)
        return 0;
    if (nChar == VK_ESCAPE)
        return CancelEditing();
    if (HandleMnemonic(nChar))
        return 1;
    // The arrows spin before an open auto-complete list can get them. If the spin buttons are
    // hidden or blocked, the keys go on to that list or the edit window.
    if ((nChar == VK_UP || nChar == VK_DOWN) && GetEnabled() && m_bShowSpinButtons && !m_bReadOnly) {
        OnSpin(1, nChar == VK_UP ? 1 : -1);
        // Selects the new number so that the next typed digit replaces it.
        if (m_pEdit->GetSafeHwnd() != nullptr && ::GetFocus() == m_pEdit->GetSafeHwnd())
            m_pEdit->SetSel(0, -1);
        return 1;
    }
    if (m_pAutoComplete != nullptr && m_pAutoComplete->IsDropDownVisible() &&
        m_pAutoComplete->ForwardKey(nChar, lParam))
        return 1;
    return m_pEdit->ProcessKey(nChar, lParam) ? 1 : 2;
}

void CXTPControlEdit::OnClick(BOOL bKeyboard, CPoint pt)
{
    if (IsCustomizeMode()) {
        OnCustomizeMouseDown(pt);
        return;
    }
    const BOOL bWindow = m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr;
    // Ends before the hit tests, because a keyboard call has no real mouse position in pt. The
    // first activation gives the focus, and one with the focus already there executes.
    if (bKeyboard) {
        if (bWindow && ::GetFocus() == m_pEdit->GetSafeHwnd())
            OnExecute();
        else if (bWindow)
            m_pEdit->SetFocus();
        return;
    }
    // Read-only blocks the spin buttons, which change the text, but not the buddy button, which
    // just notifies. A blocked press falls through and focuses the edit window.
    if (GetEnabled() && !m_bReadOnly && GetSpinButtonsRect().PtInRect(pt)) {
        TrackSpinButton(pt);
        return;
    }
    if (GetEnabled() && GetBuddyButtonRect().PtInRect(pt)) {
        TrackBuddyButton();
        return;
    }
    if (bWindow)
        m_pEdit->SetFocus();
}

void CXTPControlEdit::OnMouseMove(CPoint point)
{
    // Sub-states refine an existing selection, so an unselected control ignores the move. Leaving
    // a button returns to 1, which keeps the control selected.
    if (!GetEnabled() || m_bSelected == 0)
        return;
    int nState = m_bSelected;
    if (m_bShowSpinButtons) {
        const CRect rcSpin = GetSpinButtonsRect();
        if (rcSpin.PtInRect(point))
            nState = point.y < (rcSpin.top + rcSpin.bottom) / 2 ? 4 : 5;
        else if (nState == 4 || nState == 5)
            nState = 1;
    }
    if (m_nBuddyButtonId >= 1) {
        if (GetBuddyButtonRect().PtInRect(point))
            nState = 6;
        else if (nState == 6)
            nState = 1;
    }
    if (nState != m_bSelected) {
        m_bSelected = nState;
        RedrawControl();
    }
}

void CXTPControlEdit::OnMouseHover()
{
    // The base version closes the bar's open popup, which must not happen while the mouse manager
    // is locked.
    if (GetTextMouseManager()->GetLockCount() <= 0)
        CXTPControl::OnMouseHover();
}

BOOL CXTPControlEdit::SetSelected(int nSelected)
{
    const BOOL bChanged = CXTPControl::SetSelected(nSelected);
    // Deselecting the control also ends its editing focus.
    if (bChanged && nSelected == 0)
        SetFocused(FALSE);
    if (m_pEdit != nullptr)
        m_pEdit->UpdateCharFormat();
    return bChanged;
}

// ---- copies and settings ---------------------------------------------------------------------

BOOL CXTPControlEdit::Compare(CXTPControl* pOther)
{
    return CXTPControl::Compare(pOther) && pOther->IsKindOf(RUNTIME_CLASS(CXTPControlEdit));
}

void CXTPControlEdit::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    CXTPControl::Copy(pControl, bRecursive);
    // Base values are taken from a control of any kind, the rest from another edit box alone.
    if (pControl == nullptr || pControl == this || !pControl->IsKindOf(RUNTIME_CLASS(CXTPControlEdit)))
        return;
    CXTPControlEdit* pSource = static_cast<CXTPControlEdit*>(pControl);
    CopyTextEntry(pSource);
    m_bHasLabel = pSource->m_bHasLabel;
    // Goes through the setter so that an existing window changes too; the button settings are
    // plain fields that the next SetRect reads.
    SetReadOnly(pSource->m_bReadOnly);
    m_bShowSpinButtons = pSource->m_bShowSpinButtons;
    m_nBuddyButtonId = pSource->m_nBuddyButtonId;
}

CXTPControl* CXTPControlEdit::Clone(BOOL bRecursive)
{
    // Creates the object from the runtime class, so a derived control is cloned as its own type.
    // The caller owns the result.
    CXTPControlEdit* pControl = static_cast<CXTPControlEdit*>(GetRuntimeClass()->CreateObject());
    pControl->Copy(this, bRecursive);
    return pControl;
}

void CXTPControlEdit::DoPropExchange(CXTPPropExchange* pPX)
{
    if (pPX == nullptr)
        return;
    CXTPControl::DoPropExchange(pPX);
    // Loading and saving share these tests and their order. A value whose schema limit is not
    // passed keeps what the object already holds.
    const UINT nSchema = pPX->GetSchema();
    if (nSchema > 5) {
        PX_Bool(pPX, L"HasLabel", m_bHasLabel, FALSE);
        PX_IntDpiX(pPX, L"Width", m_nWidth, 0);
    }
    if (nSchema > 7)
        PX_Bool(pPX, L"ReadOnly", m_bReadOnly, FALSE);
    // Held in a local because loaded flags have to be applied through EnableShellAutoComplete at
    // the end. It starts from the current flags, which are applied again if the schema has none.
    int nShellFlags = m_nShellAutoCompleteFlags;
    if (nSchema > 8) {
        PX_String(pPX, L"EditHint", m_strEditHint, L"");
        PX_Int(pPX, L"ShellAutoCompleteFlags", nShellFlags, 0);
    }
    if (nSchema > 16)
        PX_Int(pPX, L"EditStyle", m_dwEditStyle, 0);
    if (nSchema > 18)
        PX_Bool(pPX, L"ShowSpinButtons", m_bShowSpinButtons, FALSE);
    if (nSchema > 34)
        PX_Int(pPX, L"TextLimit", m_nTextLimit, 0);
    if (nSchema > 36)
        PX_Int(pPX, L"EditIconId", m_nEditIconId, 0);
    if (nSchema > 37)
        PX_Int(pPX, L"BuddyButtonId", m_nBuddyButtonId, 0);
    if (pPX->IsLoading())
        EnableShellAutoComplete(nShellFlags);
}
