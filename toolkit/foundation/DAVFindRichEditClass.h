#pragma once
#include <windows.h>

// Finds a registered rich-edit window class, loading its DLL on first need
// (the DLL stays loaded for the process). Versions index a table from 0
// "RichEdit10W" (riched32) up to 8 "RichEdit70W" (msftedit).
//   nMode 0: only version *pnVersion;
//   nMode 1: the newest from 8 down to *pnVersion;
//   nMode 2: the newest from 8 down to 0.
// On success *pnVersion holds the found version and pClass, when given, the
// class with the DLL as its instance.
BOOL DAVFindRichEditClass(int nMode, int* pnVersion, WNDCLASS* pClass);
// The same, answering FALSE at once when bDisabled is set.
BOOL DAVFindRichEditClass(BOOL bDisabled, int nMode, int* pnVersion, WNDCLASS* pClass);
