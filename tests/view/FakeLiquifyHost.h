#pragma once
#include <functional>

#include "view/CLiquifyHost.h"
#include "tests/support/FakeHost.h"

// A liquify panel maker for a test: each answers through its On... function when the test sets one, else as the
// replaced host does.
class FakeLiquifyHost : public FakeHost<CLiquifyHost>
{
public:
    std::function<CLiquifyPanel*()> OnCreateLiquifyPanel;

    CLiquifyPanel* CreateLiquifyPanel() override
    {
        return OnCreateLiquifyPanel ? OnCreateLiquifyPanel() : m_replaced.CreateLiquifyPanel();
    }
};
