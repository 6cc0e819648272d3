#pragma once
#include <windows.h>

class CXTPTabManagerItem;

// What the tab-group commands of a menu ask of the docking panes' MDI tab
// client (CXTPTabClientWnd): it subclasses the frame's MDI client and
// answers through this interface, so the command bars need not link it.
class IXTPTabClientWorkspaceCommands
{
public:
    virtual ~IXTPTabClientWorkspaceCommands() = default;

    // Whether a tab-group command (9155 to 9158) applies to the active
    // child's tab now; that tab goes to *ppItem when asked for.
    virtual BOOL IsWorkspaceCommandEnabled(UINT nID, CXTPTabManagerItem** ppItem = nullptr) const = 0;
};
