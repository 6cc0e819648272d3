/*
 * Decides when a button's command runs. OnClick sends customize mode to its own handling, executes
 * keyboard clicks at once and tracks mouse presses, while OnLButtonUp executes for popup bars.
 * Both do nothing for a disabled control or one without a bar.
 */
#include "toolkit/commandbars/CXTPControlButton.h"

#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

IMPLEMENT_SERIAL(CXTPControlButton, CXTPControl, 42 | VERSIONABLE_SCHEMA)

void CXTPControlButton::OnClick(BOOL bKeyboard, CPoint pt)
{
    if (!GetEnabled() || m_pParent == nullptr)
        return;
    if (IsCustomizeMode()) {
        // Any open popup is closed and the selection cleared, with -1 as no control, before
        // customizing starts.
        m_pParent->SetPopuped(-1, FALSE);
        m_pParent->SetSelected(-1, 0);
        OnCustomizeMouseDown(pt);
        return;
    }
    if (bKeyboard) {
        OnExecute();
        return;
    }
    // A menu item runs on the release (OnLButtonUp).
    if (m_pParent->GetType() != CXTPCommandBar::xtpBarTypePopup || m_nExecuteOnPressInterval > 0)
        TrackPress();
}

void CXTPControlButton::OnLButtonUp(CPoint /*point*/)
{
    if (m_pParent == nullptr || !GetEnabled())
        return;
    if (m_pParent->GetType() == CXTPCommandBar::xtpBarTypePopup ||
        m_pParent->GetPosition() == CXTPCommandBar::xtpBarPopup)
        OnExecute();
}

void CXTPControlButton::DoPropExchange(CXTPPropExchange* pPX)
{
    if (pPX == nullptr)
        return;
    CXTPControl::DoPropExchange(pPX);
    // Schema 17 still reads the style here; 18 does not.
    if (pPX->GetSchema() < 18)
        PX_Int(pPX, L"Style", m_nStyle, 0);
}
