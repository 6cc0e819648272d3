/*
 * Looks up a module's resource and opens style resources as zip archives. LoadStyleResource fills
 * the members in order, each step needing the handle from the one before, and OpenStyleArchive
 * passes the resulting pointer and size to ZipOpen. GetStyleModule supplies a module for that
 * lookup.
 */
#include "toolkit/themes/CXTPResource.h"

#include "platform/classlib/AfxResources.h"
#include "toolkit/foundation/CXTPResourceImages.h"

BOOL CXTPResource::LoadStyleResource(HMODULE hModule, LPCWSTR lpszName, LPCWSTR lpszType)
{
    m_hResource = ::FindResourceW(hModule, lpszName, lpszType);
    if (m_hResource == nullptr)
        return FALSE;
    m_dwSize = ::SizeofResource(hModule, m_hResource);
    // An empty resource counts as a failure, though m_hResource is already set by then and still
    // shows that the resource exists.
    if (m_dwSize == 0)
        return FALSE;
    m_hLoaded = ::LoadResource(hModule, m_hResource);
    if (m_hLoaded == nullptr)
        return FALSE;
    m_pData = ::LockResource(m_hLoaded);
    return m_pData != nullptr;
}

HMODULE CXTPResource::GetStyleModule(CXTPResourceImages* pImages)
{
    HMODULE hModule = pImages != nullptr ? pImages->GetHandle() : nullptr;
    if (hModule == nullptr)
        hModule = AfxGetResourceHandle();
    if (hModule == nullptr)
        hModule = ::GetModuleHandleW(nullptr);
    return hModule;
}

HZIP CXTPResource::OpenStyleArchive(HMODULE hModule, LPCWSTR lpszName)
{
    CXTPResource resource;
    if (!resource.LoadStyleResource(hModule, lpszName, L"STYLE"))
        return nullptr;
    return ZipOpen(resource.m_pData, resource.m_dwSize, nullptr);
}
