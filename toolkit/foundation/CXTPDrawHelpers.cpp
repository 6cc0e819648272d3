#include "toolkit/foundation/CXTPDrawHelpers.h"

#include "toolkit/foundation/CXTPSingletonPointer.h"

namespace {
template <class T>
T BindEntry(HMODULE hModule, LPCSTR lpszName)
{
    return reinterpret_cast<T>(reinterpret_cast<void*>(::GetProcAddress(hModule, lpszName)));
}
}

CXTPDrawHelpers::CXTPDrawHelpers(LPCWSTR lpszModule)
{
    m_hMsImgDll = ::LoadLibraryW(lpszModule);
    if (m_hMsImgDll == nullptr)
        return;
    m_pfnGradientFill = BindEntry<PFNGRADIENTFILL>(m_hMsImgDll, "GradientFill");
    m_pfnAlphaBlend = BindEntry<PFNALPHABLEND>(m_hMsImgDll, "AlphaBlend");
    m_pfnTransparentBlt = BindEntry<PFNTRANSPARENTBLT>(m_hMsImgDll, "TransparentBlt");
}

BOOL CXTPDrawHelpers::GradientFill(HDC hdc, PTRIVERTEX pVertex, ULONG nVertex, PVOID pMesh, ULONG nMesh,
                                   ULONG dwMode) const
{
    if (m_pfnGradientFill == nullptr)
        return FALSE;
    return m_pfnGradientFill(hdc, pVertex, nVertex, pMesh, nMesh, dwMode);
}

CXTPDrawHelpers* DAVGetDrawHelpers()
{
    static CXTPSingletonPointer holder(CXTPSingletonPointer::Make<CXTPDrawHelpers>());
    return static_cast<CXTPDrawHelpers*>(holder.GetInstance());
}
