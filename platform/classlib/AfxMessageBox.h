#pragma once
#include <windows.h>
#include <functional>
#include <utility>

#include "platform/classlib/CString.h"

// Every prompt the program shows goes through AfxMessageBox, so that a test can
// answer it (and read its text) instead of waiting for a person.
using AfxMessageBoxHook = std::function<int(const CString& text, UINT type)>;

inline AfxMessageBoxHook& AfxMessageBoxHookSlot()
{
    static AfxMessageBoxHook hook;
    return hook;
}

// The caption of every message box: the application title.
inline CString& AfxMessageBoxCaption()
{
    static CString caption(L"Pantello");
    return caption;
}

// Installs a hook (an empty one restores the real message box); returns the previous one.
inline AfxMessageBoxHook AfxSetMessageBoxHook(AfxMessageBoxHook hook)
{
    return std::exchange(AfxMessageBoxHookSlot(), std::move(hook));
}

inline int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT /*nIDHelp*/ = 0)
{
    CString text(lpszText);
    if (AfxMessageBoxHookSlot())
        return AfxMessageBoxHookSlot()(text, nType);
    return ::MessageBoxW(::GetActiveWindow(), text, AfxMessageBoxCaption(), nType);
}
