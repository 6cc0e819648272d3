#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPSystemVersion.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"

// Sets the reported common-controls version for one scope, also in both
// process tables of the theme wrappers that took it when they were made.
class ComCtlVersion : public CXTPWinThemeWrapper
{
public:
    explicit ComCtlVersion(DWORD dwVersion)
        : CXTPWinThemeWrapper(TRUE), m_dwFollowing(GetThemeTable(TRUE).dwComCtlVersion),
          m_dwFixed(GetThemeTable(FALSE).dwComCtlVersion)
    {
        CXTPSystemVersion::SetComCtlVersion(dwVersion);
        GetThemeTable(TRUE).dwComCtlVersion = dwVersion;
        GetThemeTable(FALSE).dwComCtlVersion = dwVersion;
    }
    ~ComCtlVersion() override
    {
        GetThemeTable(TRUE).dwComCtlVersion = m_dwFollowing;
        GetThemeTable(FALSE).dwComCtlVersion = m_dwFixed;
        CXTPSystemVersion::SetComCtlVersion(0);
    }

private:
    DWORD m_dwFollowing;
    DWORD m_dwFixed;
};

// The process DPI for one scope.
class DpiScope
{
public:
    explicit DpiScope(int nDpi) : m_nDpiX(DAVGetDpiHelper()->GetDpiX()), m_nDpiY(DAVGetDpiHelper()->GetDpiY())
    {
        DAVGetDpiHelper()->RefreshDpi(nDpi, nDpi, TRUE);
    }
    ~DpiScope() { DAVGetDpiHelper()->RefreshDpi(m_nDpiX, m_nDpiY, TRUE); }

private:
    int m_nDpiX;
    int m_nDpiY;
};
