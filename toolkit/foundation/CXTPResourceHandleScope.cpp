/*
 * Swaps the class library's resource handle on construction and puts the former one back on
 * destruction.
 */
#include "toolkit/foundation/CXTPResourceHandleScope.h"

#include "platform/classlib/AfxResources.h"

CXTPResourceHandleScope::CXTPResourceHandleScope(const CXTPResourceManager* pManager)
{
    if (pManager == nullptr)
        pManager = DAVGetResourceManager();
    HINSTANCE hModule = pManager->GetResourceModule();
    // Without a resource module nothing is switched, and the destructor then restores nothing.
    if (hModule != nullptr) {
        m_hPrevious = AfxGetResourceHandle();
        AfxSetResourceHandle(hModule);
        m_bSwitched = TRUE;
    }
}

CXTPResourceHandleScope::~CXTPResourceHandleScope()
{
    if (m_bSwitched) {
        AfxSetResourceHandle(m_hPrevious);
        m_bSwitched = FALSE;
    }
}
