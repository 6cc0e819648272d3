#pragma once
#include <windows.h>
#include "toolkit/foundation/CXTPPropExchange.h"

// Holds one reference to an exchange for the length of a scope: either a
// new top-level section of the application's settings (its registry key
// when it has one, else its profile file) or an adopted sub-section.
class CXTPPropExchangeSection
{
public:
    CXTPPropExchangeSection(BOOL bLoading, LPCTSTR lpszSection);
    // Adopts an exchange carrying one reference, such as CreateSection's.
    explicit CXTPPropExchangeSection(CXTPPropExchange* pPX);
    ~CXTPPropExchangeSection();

    CXTPPropExchangeSection(const CXTPPropExchangeSection&) = delete;
    CXTPPropExchangeSection& operator=(const CXTPPropExchangeSection&) = delete;

    CXTPPropExchange* operator->() const { return m_pPX; }
    operator CXTPPropExchange*() const { return m_pPX; }

private:
    CXTPPropExchange* m_pPX = nullptr;
};
