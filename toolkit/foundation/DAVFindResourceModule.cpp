/*
 * Asks the resource manager's module first, so a resource found there takes precedence over one
 * that AfxFindResourceHandle would find under the same name and type.
 */
#include "toolkit/foundation/DAVFindResourceModule.h"

#include "platform/classlib/AfxResources.h"
#include "toolkit/foundation/CXTPResourceManager.h"

HMODULE DAVFindResourceModule(LPCTSTR lpszName, LPCTSTR lpszType)
{
    HMODULE hModule = DAVGetResourceManager()->GetResourceModule();
    if (hModule != nullptr && ::FindResourceW(hModule, lpszName, lpszType) != nullptr)
        return hModule;
    return AfxFindResourceHandle(lpszName, lpszType);
}
