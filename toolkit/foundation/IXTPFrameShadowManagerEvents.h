/*
 * Observers must implement all three calls, two about one frame's shadow and one about the
 * manager's state.
 */
#pragma once
#include <windows.h>

class CXTPFrameShadow;
class CXTPFrameShadowManager;

// What the frame shadow manager tells its observers.
class IXTPFrameShadowManagerEvents
{
public:
    virtual void OnShadowEnabled(CXTPFrameShadowManager* pManager, HWND hWndFrame, CXTPFrameShadow* pShadow) = 0;
    virtual void OnShadowDisabled(CXTPFrameShadowManager* pManager, HWND hWndFrame, CXTPFrameShadow* pShadow) = 0;
    virtual void OnStateChanged(CXTPFrameShadowManager* pManager, DWORD dwOldState, DWORD dwNewState) = 0;

protected:
    // Protected and non-virtual, so observers cannot be deleted through this interface.
    ~IXTPFrameShadowManagerEvents() = default;
};
