#include "toolkit/markup/CXTPMarkupContext.h"

#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/foundation/DAVGetNonClientMetrics.h"

CXTPMarkupContext::CXTPMarkupContext(HWND hwndHost, BOOL bDpiAware) : m_hwndHost(hwndHost)
{
    const NONCLIENTMETRICS ncm = DAVGetNonClientMetrics();
    m_logFont = ncm.lfMessageFont;
    m_logFont.lfWidth = 0;
    m_logFont.lfEscapement = 0;
    m_logFont.lfOrientation = 0;
    m_logFont.lfWeight = 0;
    m_logFont.lfItalic = 0;
    m_logFont.lfUnderline = 0;
    m_logFont.lfStrikeOut = 0;
    m_logFont.lfCharSet = DAVGetResourceManager()->GetFontCharset();
    if (bDpiAware)
        m_pDpiHelper = new CXTPDpiHelper(nullptr, hwndHost);
}

CXTPMarkupContext::~CXTPMarkupContext()
{
    delete m_pDpiHelper;
}

DWORD CXTPMarkupContext::AddRef()
{
    return static_cast<DWORD>(::InterlockedIncrement(&m_nRef));
}

DWORD CXTPMarkupContext::Release()
{
    const LONG nRef = ::InterlockedDecrement(&m_nRef);
    if (nRef == 0)
        delete this;
    return static_cast<DWORD>(nRef);
}
