#pragma once
#include <windows.h>
#include "platform/classlib/CString.h"

// A framework string: the program's string resource with that id when there
// is one, else the framework's built-in English text (empty for ids the
// framework does not know).
CString AfxLoadFrameworkString(UINT nID);

// The same with %1 replaced.
CString AfxFormatFrameworkString1(UINT nID, LPCTSTR lpsz1);

// The sub-string nSubString of a text whose parts are separated by chSep.
BOOL AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int nSubString, TCHAR chSep = L'\n');
