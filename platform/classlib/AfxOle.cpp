/*
 * Starts and ends OLE per thread, with a thread-local flag pairing each successful OleInitialize
 * with one OleUninitialize.
 */
#include "platform/classlib/AfxOle.h"
#include <ole2.h>
#include "platform/classlib/COleDataSource.h"

namespace {

thread_local bool t_bOleStarted = false;

} // namespace

BOOL AfxOleInit()
{
    if (t_bOleStarted)
        return TRUE;
    HRESULT hr = ::OleInitialize(nullptr);
    if (FAILED(hr))
        return FALSE;
    t_bOleStarted = true;
    return TRUE;
}

void AfxOleTerm(BOOL bJustRevoke)
{
    if (!t_bOleStarted)
        return;
    // Must come before OleUninitialize, as it needs OLE running.
    COleDataSource::FlushClipboard();
    if (bJustRevoke)
        return;
    ::OleUninitialize();
    t_bOleStarted = false;
}
