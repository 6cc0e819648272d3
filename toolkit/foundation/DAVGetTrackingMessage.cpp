/*
 * GetMessageW's error result, -1, also gives FALSE but posts nothing.
 */
#include "toolkit/foundation/DAVGetTrackingMessage.h"

BOOL DAVGetTrackingMessage(MSG* pMsg)
{
    const BOOL bGot = ::GetMessageW(pMsg, nullptr, 0, 0);
    if (bGot == 0)
        ::PostQuitMessage(static_cast<int>(pMsg->wParam));
    return bGot > 0;
}
