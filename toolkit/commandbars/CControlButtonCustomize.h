#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlButton.h"

class CXTPToolBar;

// An entry of a toolbar's add-or-remove list: checked while the control it
// mirrors shows (a click hides or shows that control), or, with the id
// 9123, the entry that resets the toolbar.
class CControlButtonCustomize : public CXTPControlButton
{
    DECLARE_DYNCREATE(CControlButtonCustomize)
public:
    static constexpr int kIdReset = 9123;

    CControlButtonCustomize();

    void OnExecute() override;

    CXTPControl* m_pControl = nullptr;
    CXTPToolBar* m_pToolBar = nullptr;
};
