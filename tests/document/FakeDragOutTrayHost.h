#pragma once
#include <functional>

#include "document/CDragOutTrayHost.h"
#include "tests/support/FakeHost.h"

// The drag-out tray for a test: each answers through its On... function when the test sets one, else as the replaced
// host does.
class FakeDragOutTrayHost : public FakeHost<CDragOutTrayHost>
{
public:
    std::function<void(CView* view)> OnSetTargetView;
    std::function<bool(int editingMode)> OnFollowEditingMode;

    void SetTargetView(CView* view) override
    {
        OnSetTargetView ? OnSetTargetView(view) : m_replaced.SetTargetView(view);
    }
    bool FollowEditingMode(int editingMode) override
    {
        return OnFollowEditingMode ? OnFollowEditingMode(editingMode) : m_replaced.FollowEditingMode(editingMode);
    }
};
