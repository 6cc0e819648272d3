#pragma once
#include <memory>

#include "app/CPropertiesPageHost.h"
#include "tests/app/FakePaneBody.h"
#include "tests/support/FakeHost.h"

// The properties pane's body for a test: a plain child window that records
// the object and page it shows; writing items is left to the replaced host.
class FakePropertiesPageHost : public FakeHost<CPropertiesPageHost>
{
public:
    std::unique_ptr<CWnd> NewPropertiesPage() override { return std::make_unique<FakePaneBody>(); }
    bool CreatePropertiesPage(CWnd* page, CWnd* parent) override { return FakePaneBody::Create(page, parent); }
    void ShowOnPropertiesPage(CWnd* page, CDrawObject* object, int pageNumber) override
    {
        if (FakePaneBody* body = FakePaneBody::Of(page)) {
            body->m_object = object;
            body->m_page = pageNumber;
        }
    }
    CDrawObject* GetPropertiesPageObject(CWnd* page) override
    {
        FakePaneBody* body = FakePaneBody::Of(page);
        return body != nullptr ? body->m_object : nullptr;
    }
    bool WritePropertiesPageItems(CWnd* page, CDrawObject& object, bool wholePage, int& pageSwitch,
                                  int& pageNumber) override
    {
        return m_replaced.WritePropertiesPageItems(page, object, wholePage, pageSwitch, pageNumber);
    }
};
