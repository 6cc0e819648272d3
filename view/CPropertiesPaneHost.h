#pragma once
#include "core/CHostInterface.h"

class CDrawObject;

// The main frame's properties pane, which shows the canvas view's selection
// and hands back what the user changed in it.
class CPropertiesPaneHost : public CHostInterface<CPropertiesPaneHost>
{
public:
    virtual ~CPropertiesPaneHost() = default;

    // The pane shows no object, or an object, on a page.
    virtual void ShowNoProperties(int page) = 0;
    virtual void ShowProperties(CDrawObject* object, int page) = 0;
    // The object the pane shows, none when it shows none.
    virtual CDrawObject* GetPropertiesObject() = 0;
    // The pane writes its items into an object: all items of its page, or
    // only those the user changed. `pageSwitch` is the page the pane asks to
    // go to (0 for none), `page` its current page; false when nothing was
    // written.
    virtual bool WritePropertyItems(CDrawObject& object, bool wholePage, int& pageSwitch, int& page) = 0;
};

template <>
CHostSlot<CPropertiesPaneHost>& CHostInterface<CPropertiesPaneHost>::Slot();
