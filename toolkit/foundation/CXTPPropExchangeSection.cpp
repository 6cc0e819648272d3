/*
 * Picks the storage for a top-level settings section from the running application: the registry
 * when the application has a registry key, otherwise an ini file. Either way the object ends up
 * with one reference to the exchange, which the destructor gives back.
 */
#include "toolkit/foundation/CXTPPropExchangeSection.h"

#include "platform/classlib/CWinApp.h"
#include "toolkit/foundation/CXTPPropExchangeIniFile.h"
#include "toolkit/foundation/CXTPPropExchangeRegistry.h"

CXTPPropExchangeSection::CXTPPropExchangeSection(BOOL bLoading, LPCTSTR lpszSection)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pszRegistryKey != nullptr) {
        m_pPX = new CXTPPropExchangeRegistry(bLoading, nullptr, lpszSection);
        return;
    }
    CXTPPropExchangeIniFile* pIniFile = new CXTPPropExchangeIniFile(bLoading, nullptr, lpszSection);
    // With no application or no profile name, the exchange is left without an assigned file.
    if (pApp != nullptr && pApp->m_pszProfileName != nullptr)
        pIniFile->AssignFile(pApp->m_pszProfileName);
    m_pPX = pIniFile;
}

CXTPPropExchangeSection::CXTPPropExchangeSection(CXTPPropExchange* pPX) : m_pPX(pPX) {}

CXTPPropExchangeSection::~CXTPPropExchangeSection()
{
    if (m_pPX != nullptr)
        m_pPX->InternalRelease();
}
