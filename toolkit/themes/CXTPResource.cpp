#include "toolkit/themes/CXTPResource.h"

BOOL CXTPResource::LoadStyleResource(HMODULE hModule, LPCWSTR lpszName, LPCWSTR lpszType)
{
    m_hResource = ::FindResourceW(hModule, lpszName, lpszType);
    if (m_hResource == nullptr)
        return FALSE;
    m_dwSize = ::SizeofResource(hModule, m_hResource);
    if (m_dwSize == 0)
        return FALSE;
    m_hLoaded = ::LoadResource(hModule, m_hResource);
    if (m_hLoaded == nullptr)
        return FALSE;
    m_pData = ::LockResource(m_hLoaded);
    return m_pData != nullptr;
}
