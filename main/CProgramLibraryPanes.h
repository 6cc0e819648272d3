#pragma once
#include "view/CLibraryPanesHost.h"

// The program's library panes: the style page and the object library of the
// main frame's Quick Palette.
class CProgramLibraryPanes final : public CLibraryPanesHost
{
public:
    void SetTargetView(CView* view) override;
    HostAnswer BrowseObjectLibrary() override;
};
