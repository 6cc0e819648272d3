/*
 * Finds, loads, locks and measures a resource, each step running only if the one before it
 * succeeded, so a failure leaves null and 0.
 */
#include "toolkit/foundation/DAVLoadResourceBytes.h"

DAV_RESOURCE_BYTES DAVLoadResourceBytes(HMODULE hModule, LPCTSTR lpszName, LPCTSTR lpszType)
{
    DAV_RESOURCE_BYTES bytes;
    HRSRC hRes = ::FindResourceW(hModule, lpszName, lpszType);
    HGLOBAL hGlobal = hRes != nullptr ? ::LoadResource(hModule, hRes) : nullptr;
    bytes.pData = hGlobal != nullptr ? static_cast<const BYTE*>(::LockResource(hGlobal)) : nullptr;
    bytes.nSize = bytes.pData != nullptr ? ::SizeofResource(hModule, hRes) : 0;
    return bytes;
}
