#pragma once

class CXTPApplication;

// What the application object tells its observers when the process ends:
// first that shutdown is near, then that it happens.
class IXTPApplicationEvents
{
public:
    virtual void OnBeforeApplicationShutdown(CXTPApplication* pApplication) = 0;
    virtual void OnApplicationShutdown(CXTPApplication* pApplication) = 0;

protected:
    ~IXTPApplicationEvents() = default;
};
