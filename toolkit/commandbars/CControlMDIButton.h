#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlButton.h"

// A window-command button of the maximized MDI child at the end of the
// menu bar (temporary): 9151 close, 9152 restore, 9153 minimize. Its
// caption is the glyph character ("r", "2", "0").
class CControlMDIButton : public CXTPControlButton
{
    DECLARE_DYNCREATE(CControlMDIButton)
public:
    enum { kIdClose = 9151, kIdRestore = 9152, kIdMinimize = 9153 };

    CControlMDIButton();

    // The WM_SYSCOMMAND command a click posts to the active child.
    UINT GetSysCommand() const;
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void OnExecute() override;
};
