#pragma once
#include "core/CHostInterface.h"
#include "platform/classlib/classlib.h"

class CCmdUI;
class CZelkoraView;

// One canvas command: its id, how its menu item or button shows and what it
// does. A null update leaves the item to the framework, which enables it as
// the command has a handler.
struct CanvasCommandRow
{
    UINT id;
    void (*update)(const CZelkoraView& view, CCmdUI& ui);
    void (*run)(CZelkoraView& view);
};

// The canvas commands above the view (arrangement, grouping, bitmaps, ...):
// the view answers the ids its host knows in its command routing.
class CCanvasCommandHost : public CHostInterface<CCanvasCommandHost>
{
public:
    virtual ~CCanvasCommandHost() = default;

    // The row of a canvas command, or null when the id is none of them.
    virtual const CanvasCommandRow* FindCanvasCommand(UINT id) = 0;
};

template <>
CHostSlot<CCanvasCommandHost>& CHostInterface<CCanvasCommandHost>::Slot();
