#pragma once
#include <windows.h>

// The module that holds a resource: the resource manager's module when it
// has it, else the class library's resource handle or the executable.
HMODULE DAVFindResourceModule(LPCTSTR lpszName, LPCTSTR lpszType);
