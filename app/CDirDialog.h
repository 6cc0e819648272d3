#pragma once
#include <windows.h>

#include <functional>

#include "platform/classlib/CString.h"

// The shell's browse-for-folder dialog: a title, an optional root folder and
// a folder selected when it opens; Browse returns the chosen file-system
// folder in m_path.
class CDirDialog
{
public:
    CDirDialog() = default;
    virtual ~CDirDialog() = default;

    // TRUE when a folder was chosen and m_path holds it.
    BOOL Browse();

    CString m_path;
    CString m_root; // empty: the desktop
    CString m_initialFolder; // empty: nothing preselected
    CString m_title; // empty: "Open"
    int m_imageIndex = 0;

    // Called with the browser's window once it has opened and taken the
    // preselection; tests end the browser from here.
    static inline std::function<void(HWND browser)> OnBrowserReady;

private:
    static int CALLBACK BrowseCallback(HWND hWnd, UINT message, LPARAM lParam, LPARAM data);
};
