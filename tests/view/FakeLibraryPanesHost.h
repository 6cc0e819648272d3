#pragma once
#include <functional>

#include "tests/support/FakeHost.h"
#include "view/CLibraryPanesHost.h"

// The library panes for a test: each answers through its On... function when the test sets one, else as the replaced
// host does.
class FakeLibraryPanesHost : public FakeHost<CLibraryPanesHost>
{
public:
    std::function<void(CView* view)> OnSetTargetView;
    std::function<HostAnswer()> OnBrowseObjectLibrary;

    void SetTargetView(CView* view) override
    {
        OnSetTargetView ? OnSetTargetView(view) : m_replaced.SetTargetView(view);
    }
    HostAnswer BrowseObjectLibrary() override
    {
        return OnBrowseObjectLibrary ? OnBrowseObjectLibrary() : m_replaced.BrowseObjectLibrary();
    }
};
