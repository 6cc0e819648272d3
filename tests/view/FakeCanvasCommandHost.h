#pragma once
#include <functional>

#include "view/CCanvasCommandHost.h"
#include "tests/support/FakeHost.h"

// Canvas commands for a test: each answers through its On... function when the test sets one, else as the
// replaced host does.
class FakeCanvasCommandHost : public FakeHost<CCanvasCommandHost>
{
public:
    std::function<bool(CView* view, UINT id)> OnRunCanvasCommand;

    bool RunCanvasCommand(CView* view, UINT id) override
    {
        return OnRunCanvasCommand ? OnRunCanvasCommand(view, id) : m_replaced.RunCanvasCommand(view, id);
    }
};
