#pragma once
#include <windows.h>

#include "toolkit/foundation/DAVZip.h"

class CXTPResourceImages;

// One resource of a module, found, loaded and locked: its bytes stay valid
// for as long as the module is loaded, so nothing is freed here. Style
// openers keep one on the stack.
class CXTPResource
{
public:
    CXTPResource() = default;
    virtual ~CXTPResource() = default;

    CXTPResource(const CXTPResource&) = delete;
    CXTPResource& operator=(const CXTPResource&) = delete;

    // Each handle is kept as soon as it is known; FALSE at the first step
    // that fails. Callers decide by the resource handle whether a style exists.
    BOOL LoadStyleResource(HMODULE hModule, LPCWSTR lpszName, LPCWSTR lpszType);

    // The module a style set's archives come from: the set's own, else the
    // class library's resources, else the program.
    static HMODULE GetStyleModule(CXTPResourceImages* pImages);
    // The "STYLE" resource opened as a zip archive, null when it is missing or
    // unreadable; the caller closes it with ZipClose. Module resources stay
    // mapped, so the archive outlives the lookup.
    static HZIP OpenStyleArchive(HMODULE hModule, LPCWSTR lpszName);

    HRSRC m_hResource = nullptr;
    HGLOBAL m_hLoaded = nullptr;
    const void* m_pData = nullptr;
    DWORD m_dwSize = 0;
};
