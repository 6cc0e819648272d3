#pragma once
#include <windows.h>
#include "platform/classlib/CString.h"

// Where resources come from: the executable unless a resource DLL was set.
HINSTANCE AfxGetInstanceHandle();
void AfxSetInstanceHandle(HINSTANCE hInst);
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
// The module that holds a resource: the resource handle, else the executable.
HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);

// Loads a string resource; FALSE (and an empty string) when it is missing.
BOOL AfxLoadString(UINT nID, CString& rString);
CString AfxLoadString(UINT nID);

// Replaces %1 (and %2) in a format text or string resource.
void AfxFormatStrings(CString& rString, LPCTSTR lpszFormat, LPCTSTR const* rglpsz, int nString);
void AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1);
void AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2);
