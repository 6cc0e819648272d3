#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlButton.h"

// The window-list placeholder of a menu: each layout replaces it by one
// numbered item per visible MDI child (their own ids, the active one
// checked), at most nine.
class CXTPControlWindowList : public CXTPControlButton
{
    DECLARE_SERIAL(CXTPControlWindowList)
public:
    static constexpr int kMaxWindows = 9;
    // The string of the prompt of an activating item.
    static constexpr int kActivatePromptId = 61215;

    // The id of the first MDI child, as the last layout found it (0xFF00
    // until a child shows another range).
    static int GetFirstMDIChildId();

    void OnCalcDynamicSize(DWORD dwMode) override;
    BOOL IsCustomizeDropAllowed(CXTPCommandBar* pBar) const override;
};
