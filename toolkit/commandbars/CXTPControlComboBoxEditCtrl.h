#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlBarEditCtrl.h"

class CXTPControlComboBox;

// The edit window of an editable combo box; also closes the combo's list
// when the shell auto-complete drop-down or a context menu takes over.
class CXTPControlComboBoxEditCtrl : public CXTPControlBarEditCtrl
{
    DECLARE_DYNAMIC(CXTPControlComboBoxEditCtrl)
public:
    CXTPControlComboBoxEditCtrl() = default;

    CXTPControlComboBox* GetOwnerControl() const { return m_pControl; }
    void SetOwnerControl(CXTPControlComboBox* pControl);

    // Posted by the shell auto-complete watcher when its drop-down shows.
    static constexpr UINT kAutoSuggestShown = 0x2872;

protected:
    void OnBeforeContextMenu() override;
    BOOL IsOwnerFocusedLate() const override { return TRUE; }

    afx_msg LRESULT OnEnableWindow(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAutoSuggestShown(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void StopListTracking();

    CXTPControlComboBox* m_pControl = nullptr;
};
