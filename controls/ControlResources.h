#pragma once
#include <windows.h>

// A cursor of the program's resources, owned by the caller (DestroyCursor);
// null when the resource is missing.
HCURSOR LoadControlCursor(UINT nID);

// A bitmap of the program's resources, owned by the caller; null when missing.
HBITMAP LoadControlBitmap(UINT nID);
