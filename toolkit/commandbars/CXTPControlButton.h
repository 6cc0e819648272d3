#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControl.h"

// The plain command button (type 1): a menu item or a toolbar button that
// executes its command. On a menu (bar type 2) the release executes; on
// other bars the press is tracked and a release inside runs the command.
class CXTPControlButton : public CXTPControl
{
    DECLARE_SERIAL(CXTPControlButton)
public:
    CXTPControlButton() { m_nType = xtpControlButton; }

    void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
    void OnLButtonUp(CPoint point) override;
    // The control's record; states older than schema 18 keep the button
    // style after it.
    void DoPropExchange(CXTPPropExchange* pPX) override;
};
