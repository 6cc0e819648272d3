#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlButton.h"

class IXTPTabClientWorkspaceCommands;

// The tab-group placeholder of a menu: each layout replaces it by the
// MDI tab client's group commands that apply now (new horizontal group,
// new vertical group, previous group, next group).
class CXTPControlWorkspaceActions : public CXTPControlButton
{
    DECLARE_SERIAL(CXTPControlWorkspaceActions)
public:
    enum { davIdMovePrevious = 9155, davIdMoveNext = 9156, davIdNewHorizontal = 9157, davIdNewVertical = 9158 };

    void OnCalcDynamicSize(DWORD dwMode) override;
    BOOL IsCustomizeDropAllowed(CXTPCommandBar* pBar) const override;

protected:
    // The site's MDI client when it is the toolkit's MDI tab client, else null.
    IXTPTabClientWorkspaceCommands* GetTabClient() const;
};
