/*
 * Adapts a member function to the delegate interface, so a sink can reach it through Invoke.
 */
#pragma once
#include "toolkit/foundation/CXTPNotifySinkDelegate.h"

// A delegate that calls a member function of one object.
template <class T>
class CXTPNotifySinkClassDelegate : public CXTPNotifySinkDelegate
{
public:
    using PFNHANDLER = void (T::*)(DWORD dwCode, WPARAM wParam, LPARAM lParam);

    CXTPNotifySinkClassDelegate(T* pObject, PFNHANDLER pfnHandler) : m_pObject(pObject), m_pfnHandler(pfnHandler) {}

    void Invoke(DWORD dwCode, WPARAM wParam, LPARAM lParam) override
    {
        (m_pObject->*m_pfnHandler)(dwCode, wParam, lParam);
    }

private:
    // A plain pointer that is not deleted here, so the object must outlive the last Invoke.
    T* m_pObject;
    PFNHANDLER m_pfnHandler;
};
