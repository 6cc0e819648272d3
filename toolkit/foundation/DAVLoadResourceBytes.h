#pragma once
#include <windows.h>

// The bytes of a resource as the module holds them (read-only, valid while
// the module is loaded); null and 0 when there is no such resource.
struct DAV_RESOURCE_BYTES
{
    const BYTE* pData = nullptr;
    DWORD nSize = 0;
};

DAV_RESOURCE_BYTES DAVLoadResourceBytes(HMODULE hModule, LPCTSTR lpszName, LPCTSTR lpszType);
