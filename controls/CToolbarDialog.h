#pragma once
#include <windows.h>

#include "platform/classlib/CDialog.h"

class CSmartToolbar;

// A dialog that carries a toolbar along one of its edges: it moves its
// controls and grows to make room for the bar, keeps the buttons' states
// through its own update handlers while its modal loop idles, gives the
// buttons tooltips from the tip part of their command strings ("prompt\ntip")
// and hands every toolbar command to OnToolbarCommand first.
class CToolbarDialog : public CDialog
{
public:
    // nAlignment: 0 no toolbar shown, 1 along the top without gripper (the
    // template keeps the room; nothing moves), else CBRS_ALIGN_ bits.
    CToolbarDialog(UINT nIDTemplate, CWnd* pParent, UINT nToolbarId, int nAlignment);
    ~CToolbarDialog() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Called for every toolbar command before the ordinary routing.
    virtual BOOL OnToolbarCommand(UINT nID);
    // Places the toolbar for an alignment and moves the controls and the
    // dialog's size by what changed since the last layout.
    void LayoutToolbar(int nAlignment);

    CSmartToolbar* m_pToolbar;
    UINT m_nToolbarId;
    int m_nAlignment;
    CPoint m_ptLastOffset{0, 0};
    CSize m_sizeLastGrowth{0, 0};

protected:
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};
