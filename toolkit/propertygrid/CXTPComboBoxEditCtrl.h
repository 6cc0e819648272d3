#pragma once
#include <windows.h>

#include "platform/classlib/CEdit.h"

class CXTPComboBox;

// The edit child of a themed drop-down combo box: it shares its hot and
// focus state with the combo, so that moving between the edit and the
// combo's frame keeps the combo hot and focus in either counts for both.
class CXTPComboBoxEditCtrl : public CEdit
{
public:
    explicit CXTPComboBoxEditCtrl(CXTPComboBox* pCombo) : m_pCombo(pCombo) {}

    virtual void TrackLeave();
    virtual void TrackHover(CPoint point);

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

    CXTPComboBox* m_pCombo;
};
