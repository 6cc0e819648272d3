#pragma once
#include <windows.h>

// The next message of a local tracking loop (a drag, a resize, a scroll).
// FALSE when the loop must end: on WM_QUIT, which is posted again for the
// outer loop, or when the queue cannot be read.
BOOL DAVGetTrackingMessage(MSG* pMsg);
