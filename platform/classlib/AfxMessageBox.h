#pragma once
#include <windows.h>
#include <functional>

#include "platform/classlib/CString.h"

// Every prompt the program shows goes through AfxMessageBox, so that a test can
// answer it (and read its text) instead of waiting for a person.
using AfxMessageBoxHook = std::function<int(const CString& text, UINT type)>;

// Installs a hook (an empty one restores the real message box); returns the previous one.
AfxMessageBoxHook AfxSetMessageBoxHook(AfxMessageBoxHook hook);

// The caption of every message box: the application title.
CString& AfxMessageBoxCaption();

int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text is a string resource.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

// A prompt owned by a given window (CWnd::MessageBox); a null caption means
// the application title.
int AfxMessageBoxOwned(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType);
