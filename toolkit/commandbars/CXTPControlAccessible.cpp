// CXTPControl as an accessible object: child 0 is the control, child 1 its
// popup bar when it has one.
#include "toolkit/commandbars/CXTPControl.h"

#include "toolkit/commandbars/CXTPCommandBar.h"

namespace {

constexpr long kRolePushButton = 43;
constexpr long kRoleButtonMenu = 57;
constexpr long kRoleMenuItem = 12;

// 0 or 1, else -1.
long ChildOf(const VARIANT& varChild)
{
    // Each method that takes a child id checks it here, so a single test for a negative result
    // turns away bad ids. Index 1 passes even when the control has no popup bar; callers that need
    // the bar must test for it themselves.
    const long nChild = CXTPAccessible::GetChildIndex(&varChild);
    return nChild == 0 || nChild == 1 ? nChild : -1;
}

// Asks the bar for its IAccessible and hands that pointer out as IDispatch, which works because
// IAccessible derives from IDispatch. Nothing is added or released here, so the reference that
// came with the query passes to the caller.
HRESULT DispatchOf(CXTPCommandBar* pBar, IDispatch** ppDispatch)
{
    *ppDispatch = nullptr;
    // The out pointer is already null at this point, so no failure path leaves the caller a stale
    // pointer.
    if (pBar == nullptr)
        return E_FAIL;
    IAccessible* pAccessible = nullptr;
    if (pBar->ExternalQueryInterface(&IID_IAccessible, reinterpret_cast<void**>(&pAccessible)) != S_OK ||
        pAccessible == nullptr)
        return E_FAIL;
    *ppDispatch = pAccessible;
    return S_OK;
}

// Allocates a new BSTR that the caller must free with SysFreeString. An empty text gives an empty
// BSTR and still S_OK.
HRESULT ReturnText(const CString& strText, BSTR* pszText)
{
    if (pszText == nullptr)
        return E_INVALIDARG;
    *pszText = ::SysAllocString(strText.GetString());
    return S_OK;
}

} // namespace

HRESULT CXTPControl::GetAccessibleParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    return DispatchOf(m_pParent, ppdispParent);
}

HRESULT CXTPControl::GetAccessibleChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = GetCommandBar() != nullptr ? 1 : 0;
    return S_OK;
}

// Only child 1 can yield an object. Child 0 is the control itself and gets E_INVALIDARG with a
// null pointer, while child 1 without a popup bar gets E_FAIL from DispatchOf.
HRESULT CXTPControl::GetAccessibleChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr || ChildOf(varChild) < 0)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    if (ChildOf(varChild) != 1)
        return E_INVALIDARG;
    return DispatchOf(GetCommandBar(), ppdispChild);
}

HRESULT CXTPControl::GetAccessibleName(VARIANT varChild, BSTR* pszName)
{
    if (ChildOf(varChild) < 0)
        return E_INVALIDARG;
    // With caption "&Open" and shortcut "Ctrl+O" the name becomes "Open", a tab, then "Ctrl+O".
    CString strName = GetCaption();
    strName.Remove(L'&');
    const CString strShortcut = GetShortcutText();
    if (!strShortcut.IsEmpty())
        strName += L"\t" + strShortcut;
    // The shortcut is already appended here, so the tooltip steps in only when caption and
    // shortcut are both empty.
    if (strName.IsEmpty())
        strName = GetTooltip();
    return ReturnText(strName, pszName);
}

HRESULT CXTPControl::GetAccessibleDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (ChildOf(varChild) < 0)
        return E_INVALIDARG;
    return ReturnText(GetDescription(), pszDescription);
}

HRESULT CXTPControl::GetAccessibleRole(VARIANT varChild, VARIANT* pvarRole)
{
    // The role depends on the bar's type, so a control without a bar window has no role to report.
    if (pvarRole == nullptr || ChildOf(varChild) < 0 || m_pParent == nullptr || m_pParent->GetSafeHwnd() == nullptr)
        return E_INVALIDARG;
    ::VariantInit(pvarRole);
    pvarRole->vt = VT_I4;
    const int nBarType = m_pParent->GetType();
    // On these two bar types a control with a popup reports 57 and one without reports 43; on
    // other types it is 12 either way.
    if (nBarType == CXTPCommandBar::xtpBarTypeNormal || nBarType == 3)
        pvarRole->lVal = GetCommandBar() != nullptr ? kRoleButtonMenu : kRolePushButton;
    else
        pvarRole->lVal = kRoleMenuItem;
    return S_OK;
}

HRESULT CXTPControl::GetAccessibleState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr || ChildOf(varChild) < 0)
        return E_INVALIDARG;
    ::VariantInit(pvarState);
    pvarState->vt = VT_I4;
    // The state is built by adding bits to this one, which stays set even for a disabled or hidden
    // control.
    long nState = STATE_SYSTEM_FOCUSABLE;
    // Selection on the bar stands in for keyboard focus and hover, so the three bits are set
    // together.
    if (GetSelected())
        nState |= STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_HOTTRACKED;
    // A visible control still counts as invisible when its bar is hidden or it has no bar.
    if (m_pParent == nullptr || !m_pParent->IsVisible() || !IsVisible())
        nState |= STATE_SYSTEM_INVISIBLE;
    if (!GetEnabled())
        nState |= STATE_SYSTEM_UNAVAILABLE;
    if (GetChecked())
        nState |= STATE_SYSTEM_CHECKED;
    if (GetPressed())
        nState |= STATE_SYSTEM_PRESSED;
    if (GetCommandBar() != nullptr)
        nState |= STATE_SYSTEM_HASPOPUP;
    pvarState->lVal = nState;
    return S_OK;
}

HRESULT CXTPControl::GetAccessibleKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut)
{
    if (ChildOf(varChild) < 0)
        return E_INVALIDARG;
    const CString strCaption = GetCaption();
    CString strKey;
    // Looks for the first single ampersand. In "Save && E&xit" the pair at 5 and 6 is skipped, the
    // ampersand at 9 matches, and the key is "x".
    for (int i = 0; i < strCaption.GetLength(); i++) {
        if (strCaption[i] != L'&')
            continue;
        if (i + 1 < strCaption.GetLength() && strCaption[i + 1] == L'&') {
            // Steps over the second ampersand of the pair, which would otherwise be taken for a
            // mnemonic mark.
            i++;
            continue;
        }
        if (i + 1 < strCaption.GetLength())
            strKey = strCaption.Mid(i + 1, 1);
        break;
    }
    // Without a marked letter the first character serves, so "Open" gives "O". An empty caption
    // gives an empty key.
    if (strKey.IsEmpty() && !strCaption.IsEmpty())
        strKey = strCaption.Left(1);
    return ReturnText(strKey, pszKeyboardShortcut);
}

HRESULT CXTPControl::GetAccessibleDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (ChildOf(varChild) < 0)
        return E_INVALIDARG;
    return ReturnText(L"Click", pszDefaultAction);
}

// The selection flags are ignored: every request switches the bar to keyboard tracking and selects
// this control by its index.
HRESULT CXTPControl::AccessibleSelect(long /*flagsSelect*/, VARIANT varChild)
{
    if (ChildOf(varChild) < 0)
        return E_INVALIDARG;
    if (m_pParent != nullptr && m_pParent->GetSafeHwnd() != nullptr) {
        m_pParent->SetTrackingMode(CXTPCommandBar::davTrackingKeyboard, FALSE, TRUE);
        m_pParent->SetSelected(m_nIndex, 1);
    }
    return S_OK;
}

HRESULT CXTPControl::AccessibleDoDefaultAction(VARIANT varChild)
{
    if (ChildOf(varChild) < 0)
        return E_INVALIDARG;
    // TRUE takes the keyboard path, on which CXTPControlButton executes at once instead of
    // tracking a mouse press, unless it is in customize mode.
    OnClick(TRUE, CPoint(0, 0));
    return S_OK;
}

HRESULT CXTPControl::AccessibleLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr || ChildOf(varChild) < 0)
        return E_INVALIDARG;
    *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
    // A hidden control is no error: the caller gets S_OK and the zero rectangle set above.
    if (m_pParent == nullptr || m_pParent->GetSafeHwnd() == nullptr || !IsVisible())
        return S_OK;
    // Works on a copy because ClientToScreen changes the rectangle in place, and m_rcControl must
    // stay in the bar's client coordinates.
    CRect rc = m_rcControl;
    m_pParent->ClientToScreen(&rc);
    *pxLeft = rc.left;
    *pyTop = rc.top;
    *pcxWidth = rc.Width();
    *pcyHeight = rc.Height();
    return S_OK;
}

// Takes a screen point and reports only the control itself, not its popup bar. On a miss it
// returns S_FALSE and leaves the result VT_EMPTY.
HRESULT CXTPControl::AccessibleHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    ::VariantInit(pvarChild);
    if (m_pParent == nullptr || m_pParent->GetSafeHwnd() == nullptr)
        return S_FALSE;
    CRect rcWindow;
    m_pParent->GetWindowRect(&rcWindow);
    CPoint pt(xLeft, yTop);
    if (!rcWindow.PtInRect(pt))
        return S_FALSE;
    // m_rcControl is in client coordinates, so the point is converted after the window test, which
    // needs it in screen coordinates.
    m_pParent->ScreenToClient(&pt);
    if (!m_rcControl.PtInRect(pt))
        return S_FALSE;
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    return S_OK;
}
