#pragma once
#include "core/CHostInterface.h"

class CView;

// The main frame's drag-out tray, which drags from the canvas view activated
// last and shows the options of the document's editing mode.
class CDragOutTrayHost : public CHostInterface<CDragOutTrayHost>
{
public:
    virtual ~CDragOutTrayHost() = default;

    // The canvas view the tray drags from (none: none).
    virtual void SetTargetView(CView* view) = 0;
    // The tray's options follow a document's editing mode: false when there is no tray.
    virtual bool FollowEditingMode(int editingMode) = 0;
};

template <>
CHostSlot<CDragOutTrayHost>& CHostInterface<CDragOutTrayHost>::Slot();
