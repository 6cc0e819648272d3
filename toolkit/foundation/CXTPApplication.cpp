/*
 * Provides the single application object and announces the end of the process to its observers.
 * The first DAVGetApplication call constructs it, and its destructor runs Shutdown unless that was
 * done before.
 */
#include "toolkit/foundation/CXTPApplication.h"

#include "platform/classlib/COleException.h"
#include "toolkit/foundation/CXTPExclusiveLock.h"

IMPLEMENT_DYNAMIC(CXTPApplication, CObject)

namespace {
// Made during start-up so that the application outlives every singleton holder.
CXTPApplication* g_pStartupApplication = DAVGetApplication();
} // namespace

CXTPApplication* DAVGetApplication()
{
    static CXTPApplication application;
    if (application.IsShutdownDone())
        AfxThrowOleException(E_FAIL);
    return &application;
}

CXTPApplication::~CXTPApplication()
{
    // Observers are told while the list is still filled; it is emptied only afterwards.
    Shutdown();
    if (g_pStartupApplication == this)
        g_pStartupApplication = nullptr;
    m_arrObservers.RemoveAll();
}

void CXTPApplication::Subscribe(IXTPApplicationEvents* pObserver)
{
    CXTPExclusiveLock lock(m_lock);
    CXTPObservable::Subscribe(pObserver);
}

void CXTPApplication::Unsubscribe(IXTPApplicationEvents* pObserver)
{
    CXTPExclusiveLock lock(m_lock);
    CXTPObservable::Unsubscribe(pObserver);
}

void CXTPApplication::Shutdown()
{
    if (m_bShutdownDone)
        return;
    NotifyObservers(&IXTPApplicationEvents::OnBeforeApplicationShutdown);
    NotifyObservers(&IXTPApplicationEvents::OnApplicationShutdown);
    // Set after both passes, so observers can still call DAVGetApplication while being notified.
    m_bShutdownDone = TRUE;
}
