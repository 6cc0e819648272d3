#pragma once
#include "toolkit/docking/CXTPDockingPaneBase.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

// Stands for the frame's MDI client area in the docked tree: the rectangle
// it receives in a layout pass is the one left for the documents. No window.
class CXTPDockingPaneClientContainer : public CXTPCmdTarget, public CXTPDockingPaneBase
{
public:
    explicit CXTPDockingPaneClientContainer(CXTPDockingPaneLayout* pLayout);

    void Release() override;
};
