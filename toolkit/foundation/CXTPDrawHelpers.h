#pragma once
#include <windows.h>

// The toolkit's drawing helpers: one process-wide object (DAVGetDrawHelpers)
// that binds the optional graphics entry points of msimg32.dll at run time.
// Each pointer is null when the system lacks it; callers test before use.
class CXTPDrawHelpers
{
public:
    using PFNALPHABLEND = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
    using PFNTRANSPARENTBLT = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);
    using PFNGRADIENTFILL = BOOL(WINAPI*)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);

    // lpszModule names the graphics DLL (a test passes a missing one).
    explicit CXTPDrawHelpers(LPCWSTR lpszModule = L"msimg32.dll");
    // The library stays loaded until the process ends.
    virtual ~CXTPDrawHelpers() = default;

    CXTPDrawHelpers(const CXTPDrawHelpers&) = delete;
    CXTPDrawHelpers& operator=(const CXTPDrawHelpers&) = delete;

    // The system's GradientFill; FALSE when it is missing.
    BOOL GradientFill(HDC hdc, PTRIVERTEX pVertex, ULONG nVertex, PVOID pMesh, ULONG nMesh, ULONG dwMode) const;

    PFNALPHABLEND m_pfnAlphaBlend = nullptr;
    PFNTRANSPARENTBLT m_pfnTransparentBlt = nullptr;
    PFNGRADIENTFILL m_pfnGradientFill = nullptr;
    HMODULE m_hMsImgDll = nullptr;
};

CXTPDrawHelpers* DAVGetDrawHelpers();
