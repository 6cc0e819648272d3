#pragma once
#include <windows.h>

// The effects of a drag (DROPEFFECT_COPY, ...).
typedef DWORD DROPEFFECT;

// Starts OLE on the calling thread (drag and drop, the OLE clipboard);
// TRUE when it runs. Once per thread is enough; later calls return TRUE.
BOOL AfxOleInit();
// Ends what AfxOleInit started. Data this program left on the clipboard is
// rendered first, so that it stays there after the program ends.
void AfxOleTerm(BOOL bJustRevoke = FALSE);
