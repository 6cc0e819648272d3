#pragma once
#include <functional>

#include "view/CCanvasCommandHost.h"
#include "tests/support/FakeHost.h"

// Canvas commands for a test: each answers through its On... function when the test sets one, else as the
// replaced host does.
class FakeCanvasCommandHost : public FakeHost<CCanvasCommandHost>
{
public:
    std::function<const CanvasCommandRow*(UINT id)> OnFindCanvasCommand;

    const CanvasCommandRow* FindCanvasCommand(UINT id) override
    {
        return OnFindCanvasCommand ? OnFindCanvasCommand(id) : m_replaced.FindCanvasCommand(id);
    }
};
