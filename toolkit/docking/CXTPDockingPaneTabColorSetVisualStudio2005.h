#pragma once
#include "toolkit/docking/CXTPDockingPaneTabColorSetVisualStudio2003.h"

// The tab colours of the docking panes' Visual Studio 2005 themes: the
// docking Visual Studio 2003 colours with graded tabs and beige or lilac
// headers under the XP themes.
class CXTPDockingPaneTabColorSetVisualStudio2005 : public CXTPDockingPaneTabColorSetVisualStudio2003
{
public:
    explicit CXTPDockingPaneTabColorSetVisualStudio2005(BOOL bUseWindowColors)
        : CXTPDockingPaneTabColorSetVisualStudio2003(bUseWindowColors)
    {}

    void ReloadMetrics() override;
};
