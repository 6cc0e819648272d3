#pragma once
#include <functional>

#include "tests/support/FakeHost.h"
#include "view/CPropertiesPaneHost.h"

// The main frame's properties pane for a test: each member answers through its On... function when the test sets one,
// else as the replaced host does.
class FakePropertiesPaneHost : public FakeHost<CPropertiesPaneHost>
{
public:
    std::function<void(int page)> OnShowNoProperties;
    std::function<void(CDrawObject* object, int page)> OnShowProperties;
    std::function<CDrawObject*()> OnGetPropertiesObject;
    std::function<bool(CDrawObject& object, bool wholePage, int& pageSwitch, int& page)> OnWritePropertyItems;

    void ShowNoProperties(int page) override
    {
        OnShowNoProperties ? OnShowNoProperties(page) : m_replaced.ShowNoProperties(page);
    }
    void ShowProperties(CDrawObject* object, int page) override
    {
        OnShowProperties ? OnShowProperties(object, page) : m_replaced.ShowProperties(object, page);
    }
    CDrawObject* GetPropertiesObject() override
    {
        return OnGetPropertiesObject ? OnGetPropertiesObject() : m_replaced.GetPropertiesObject();
    }
    bool WritePropertyItems(CDrawObject& object, bool wholePage, int& pageSwitch, int& page) override
    {
        return OnWritePropertyItems ? OnWritePropertyItems(object, wholePage, pageSwitch, page)
                                    : m_replaced.WritePropertyItems(object, wholePage, pageSwitch, page);
    }
};
