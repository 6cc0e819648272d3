#pragma once
#include "core/CHostInterface.h"
#include "platform/classlib/classlib.h"

class CView;

// The canvas commands above the view (arrangement, grouping, locking and
// those to come), which the view runs on itself.
class CCanvasCommandHost : public CHostInterface<CCanvasCommandHost>
{
public:
    virtual ~CCanvasCommandHost() = default;

    // One of the canvas commands run on a canvas view: false when none ran it.
    virtual bool RunCanvasCommand(CView* view, UINT id) = 0;
};

template <>
CHostSlot<CCanvasCommandHost>& CHostInterface<CCanvasCommandHost>::Slot();
