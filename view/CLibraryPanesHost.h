#pragma once
#include "core/CHostInterface.h"
#include "core/HostAnswer.h"

class CView;

// The style and object library panes of the main frame's Quick Palette,
// which apply their items to the canvas view that selected last.
class CLibraryPanesHost : public CHostInterface<CLibraryPanesHost>
{
public:
    virtual ~CLibraryPanesHost() = default;

    // The canvas view both panes apply to (none: none).
    virtual void SetTargetView(CView* view) = 0;
    // The object library browses for a folder of object files and lists it.
    virtual HostAnswer BrowseObjectLibrary() = 0;
};

template <>
CHostSlot<CLibraryPanesHost>& CHostInterface<CLibraryPanesHost>::Slot();
