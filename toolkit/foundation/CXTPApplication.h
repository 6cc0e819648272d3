#pragma once
#include <windows.h>
#include "platform/classlib/CObject.h"
#include "toolkit/foundation/CXTPObservable.h"
#include "toolkit/foundation/CXTPSynchronized.h"
#include "toolkit/foundation/IXTPApplicationEvents.h"

// The toolkit's process object: keeps the shutdown observers (every
// singleton holder) and, when it is destroyed at process exit, tells them in
// two passes that the process ends. It is created at start-up, before any
// singleton holder, so it is destroyed after the last of them.
class CXTPApplication : public CObject,
                        public CXTPObservable<CXTPApplication, IXTPApplicationEvents>,
                        public CXTPSynchronized
{
    DECLARE_DYNAMIC(CXTPApplication)
public:
    CXTPApplication() = default;
    ~CXTPApplication() override;

    // Both change the observer list under the lock; a second registration of
    // the same observer adds nothing.
    void Subscribe(IXTPApplicationEvents* pObserver);
    void Unsubscribe(IXTPApplicationEvents* pObserver);

    // Runs the two notification passes once.
    void Shutdown();
    BOOL IsShutdownDone() const { return m_bShutdownDone; }

private:
    BOOL m_bShutdownDone = FALSE;
};

// The process's application object; an OLE exception (E_FAIL) once it has shut down.
CXTPApplication* DAVGetApplication();
