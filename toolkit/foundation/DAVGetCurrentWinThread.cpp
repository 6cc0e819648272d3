/*
 * Returns AfxGetApp's result unchecked when AfxGetThread gives null.
 */
#include "toolkit/foundation/DAVGetCurrentWinThread.h"

#include "platform/classlib/CWinApp.h"
#include "platform/classlib/CWinThread.h"

CWinThread* DAVGetCurrentWinThread()
{
    CWinThread* pThread = AfxGetThread();
    return pThread != nullptr ? pThread : AfxGetApp();
}
