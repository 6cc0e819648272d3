/*
 * Two events, a context menu and the kAutoSuggestShown message, end in StopListTracking, which
 * closes the combo's list through the owner control so that two popups don't stay open together.
 */
#include "toolkit/commandbars/CXTPControlComboBoxEditCtrl.h"

#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPControlComboBoxPopupBar.h"

IMPLEMENT_DYNAMIC(CXTPControlComboBoxEditCtrl, CXTPControlBarEditCtrl)

BEGIN_MESSAGE_MAP(CXTPControlComboBoxEditCtrl, CXTPControlBarEditCtrl)
    ON_MESSAGE(WM_ENABLE, OnEnableWindow)
    ON_MESSAGE(kAutoSuggestShown, OnAutoSuggestShown)
END_MESSAGE_MAP()

void CXTPControlComboBoxEditCtrl::SetOwnerControl(CXTPControlComboBox* pControl)
{
    m_pControl = pControl;
    SetEntry(pControl);
}

void CXTPControlComboBoxEditCtrl::OnBeforeContextMenu()
{
    StopListTracking();
}

void CXTPControlComboBoxEditCtrl::StopListTracking()
{
    // The owner is null until SetOwnerControl runs, and a combo may have no list; either way
    // nothing needs closing.
    CXTPControlComboBoxPopupBar* pList = m_pControl != nullptr ? m_pControl->GetListBox() : nullptr;
    if (pList != nullptr && pList->GetTrackingMode() != CXTPCommandBar::davTrackingNone)
        pList->SetTrackingMode(CXTPCommandBar::davTrackingNone, TRUE, FALSE);
}

LRESULT CXTPControlComboBoxEditCtrl::OnEnableWindow(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const LRESULT lResult = Default();
    // Default() runs first so that the edit repaints, background included, in its new enabled
    // state.
    Invalidate(TRUE);
    return lResult;
}

LRESULT CXTPControlComboBoxEditCtrl::OnAutoSuggestShown(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    StopListTracking();
    return 0;
}
