#include "toolkit/commandbars/CXTPControlComboBoxPopupBar.h"

#include "toolkit/commandbars/CXTPControlComboBox.h"

IMPLEMENT_SERIAL(CXTPControlComboBoxPopupBar, CXTPPopupBar, 42 | VERSIONABLE_SCHEMA)

CXTPControlComboBoxPopupBar::CXTPControlComboBoxPopupBar()
{
    m_bHideCaretWhileTracking = FALSE;
    m_bIgnoreLockedState = TRUE;
}

CXTPControlComboBox* CXTPControlComboBoxPopupBar::GetComboBox() const
{
    CXTPControlPopup* pControl = GetControlPopup();
    if (pControl == nullptr || !pControl->IsKindOf(RUNTIME_CLASS(CXTPControlComboBox)))
        return nullptr;
    return static_cast<CXTPControlComboBox*>(pControl);
}

BOOL CXTPControlComboBoxPopupBar::ProcessHookKeyDown(CXTPControlComboBox* /*pComboBox*/, UINT /*nChar*/,
                                                     LPARAM /*lParam*/)
{
    return FALSE;
}

int CXTPControlComboBoxPopupBar::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    CXTPControlComboBox* pComboBox = GetComboBox();
    if (pComboBox == nullptr)
        return CXTPPopupBar::OnHookKeyDown(nChar, lParam);
    // Enter commits the hot item; the rest is the focused combo's.
    if (nChar == VK_RETURN) {
        pComboBox->OnSelChanged();
        pComboBox->OnExecute();
        SetTrackingMode(davTrackingNone, TRUE, FALSE);
        return 1;
    }
    if (pComboBox->IsFocused()) {
        const int nResult = pComboBox->OnHookKeyDown(nChar, lParam);
        return nResult != 0 ? nResult : 1;
    }
    if (nChar == VK_ESCAPE) {
        SetTrackingMode(davTrackingNone, TRUE, FALSE);
        return 1;
    }
    return ProcessHookKeyDown(pComboBox, nChar, lParam) ? 1 : 0;
}

CXTPCommandBar* CXTPControlComboBoxPopupBar::Clone(BOOL bRecursive)
{
    CXTPControlComboBoxPopupBar* pBar = static_cast<CXTPControlComboBoxPopupBar*>(GetRuntimeClass()->CreateObject());
    pBar->Copy(this, bRecursive);
    return pBar;
}
