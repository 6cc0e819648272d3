#pragma once
#include <memory>

#include "core/CHostInterface.h"
#include "platform/classlib/CWnd.h"

class CDrawObject;

// The body of the properties pane, which the canvas commands make: made here
// without a window and owned by the pane, its window created when the pane
// first shows. Without the canvas commands there is none; the calls below
// take only pages made here.
class CPropertiesPageHost : public CHostInterface<CPropertiesPageHost>
{
public:
    virtual ~CPropertiesPageHost() = default;

    virtual std::unique_ptr<CWnd> NewPropertiesPage() = 0;
    virtual bool CreatePropertiesPage(CWnd* page, CWnd* parent) = 0;
    virtual void ShowOnPropertiesPage(CWnd* page, CDrawObject* object, int pageNumber) = 0;
    virtual CDrawObject* GetPropertiesPageObject(CWnd* page) = 0;
    // The page writes its items (all, or the changed ones) into an object;
    // false when nothing was written.
    virtual bool WritePropertiesPageItems(CWnd* page, CDrawObject& object, bool wholePage, int& pageSwitch,
                                          int& pageNumber) = 0;
};

template <>
CHostSlot<CPropertiesPageHost>& CHostInterface<CPropertiesPageHost>::Slot();
