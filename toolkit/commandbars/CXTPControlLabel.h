#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControl.h"

// A caption without a command: never hot, never executes; in customize
// mode it can still be dragged like any movable control.
class CXTPControlLabel : public CXTPControl
{
    DECLARE_SERIAL(CXTPControlLabel)
public:
    CXTPControlLabel()
    {
        m_nType = xtpControlLabel;
        m_dwFlags = 0x1A;
    }

    int GetSelected() const override { return 0; }
    void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
};
