#pragma once
#include "document/CDragOutTrayHost.h"

// The program's drag-out tray: the main frame's, once the tray command has
// made one.
class CProgramDragOutTray final : public CDragOutTrayHost
{
public:
    void SetTargetView(CView* view) override;
    bool FollowEditingMode(int editingMode) override;
};
