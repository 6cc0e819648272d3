#include "toolkit/foundation/PropExchangeFunctions.h"

#include "platform/classlib/CArchiveException.h"
#include "platform/classlib/COleException.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPPropExchange.h"

namespace {

bool IsNoRect(const RECT& rc)
{
    constexpr LONG kNone = static_cast<LONG>(0x80000000);
    return rc.left == kNone && rc.top == kNone && rc.right == kNone && rc.bottom == kNone;
}

} // namespace

BOOL PX_Bool(CXTPPropExchange* pPX, LPCTSTR pszPropName, BOOL& bValue, BOOL bDefault)
{
    return pPX != nullptr && pPX->ExchangeValue(pszPropName, VT_BOOL, &bValue, &bDefault);
}

BOOL PX_Byte(CXTPPropExchange* pPX, LPCTSTR pszPropName, BYTE& nValue, BYTE nDefault)
{
    return pPX != nullptr && pPX->ExchangeValue(pszPropName, VT_UI1, &nValue, &nDefault);
}

BOOL PX_Short(CXTPPropExchange* pPX, LPCTSTR pszPropName, short& nValue, short nDefault)
{
    return pPX != nullptr && pPX->ExchangeValue(pszPropName, VT_I2, &nValue, &nDefault);
}

BOOL PX_Int(CXTPPropExchange* pPX, LPCTSTR pszPropName, int& nValue, int nDefault)
{
    return pPX != nullptr && pPX->ExchangeValue(pszPropName, VT_I4, &nValue, &nDefault);
}

BOOL PX_IntNoDefault(CXTPPropExchange* pPX, LPCTSTR pszPropName, int& nValue)
{
    return pPX != nullptr && pPX->ExchangeValue(pszPropName, VT_I4, &nValue, nullptr);
}

BOOL PX_String(CXTPPropExchange* pPX, LPCTSTR pszPropName, CString& strValue, LPCTSTR lpszDefault)
{
    if (pPX == nullptr)
        return FALSE;
    CString strDefault(lpszDefault);
    return pPX->ExchangeValue(pszPropName, VT_DAV_STRING, &strValue, &strDefault);
}

BOOL PX_StringNoDefault(CXTPPropExchange* pPX, LPCTSTR pszPropName, CString& strValue)
{
    return pPX != nullptr && pPX->ExchangeValue(pszPropName, VT_DAV_STRING, &strValue, nullptr);
}

BOOL PX_Size(CXTPPropExchange* pPX, LPCTSTR pszPropName, CSize& szValue, CSize szDefault)
{
    return pPX != nullptr && pPX->ExchangeValue(pszPropName, VT_DAV_SIZE, &szValue, &szDefault);
}

BOOL PX_Binary(CXTPPropExchange* pPX, LPCTSTR pszPropName, BYTE*& pData, DWORD& nBytes)
{
    return pPX != nullptr && pPX->ExchangeBinary(pszPropName, pData, nBytes);
}

BOOL PX_ClassRef(CXTPPropExchange* pPX, LPCTSTR pszPropName, CRuntimeClass*& pClass, CRuntimeClass* pDefaultClass)
{
    return pPX != nullptr && pPX->ExchangeClassRef(pszPropName, pClass, pDefaultClass);
}

BOOL PX_Serialize(CXTPPropExchange* pPX, LPCTSTR pszPropName, CObject* pObject)
{
    if (pPX == nullptr || pObject == nullptr)
        return FALSE;
    CArchive* pArchive = pPX->OpenBinaryArchive(pszPropName);
    if (pArchive == nullptr)
        return FALSE;
    BOOL bResult = TRUE;
    try {
        pObject->Serialize(*pArchive);
    } catch (COleException* e) {
        e->Delete();
        bResult = FALSE;
    } catch (CArchiveException* e) {
        e->Delete();
        bResult = FALSE;
    }
    pPX->CloseBinaryArchive(pszPropName, pArchive);
    return bResult;
}

BOOL PX_IntDpiX(CXTPPropExchange* pPX, LPCTSTR pszPropName, int& nValue, int nDefault)
{
    if (pPX == nullptr)
        return FALSE;
    if (pPX->IsLoading()) {
        int nStored = nValue;
        if (!pPX->ExchangeValue(pszPropName, VT_I4, &nStored, &nDefault))
            return FALSE;
        nValue = DAVGetDpiHelper()->ScaleX(nStored);
        return TRUE;
    }
    // Always written, so that a later DPI reads it back at its own scale.
    int nStored = DAVGetDpiHelper()->UnscaleX(nValue);
    return pPX->ExchangeValue(pszPropName, VT_I4, &nStored, nullptr);
}

BOOL PX_IntDpiY(CXTPPropExchange* pPX, LPCTSTR pszPropName, int& nValue, int nDefault)
{
    if (pPX == nullptr)
        return FALSE;
    if (pPX->IsLoading()) {
        int nStored = nValue;
        if (!pPX->ExchangeValue(pszPropName, VT_I4, &nStored, &nDefault))
            return FALSE;
        nValue = DAVGetDpiHelper()->ScaleY(nStored);
        return TRUE;
    }
    int nStored = DAVGetDpiHelper()->UnscaleY(nValue);
    return pPX->ExchangeValue(pszPropName, VT_I4, &nStored, nullptr);
}

BOOL PX_PointDpi(CXTPPropExchange* pPX, LPCTSTR pszPropName, CSize& szValue, CSize szDefault)
{
    if (pPX == nullptr)
        return FALSE;
    if (pPX->IsLoading()) {
        CSize szStored = szValue;
        if (!pPX->ExchangeValue(pszPropName, VT_DAV_SIZE, &szStored, &szDefault))
            return FALSE;
        szValue = DAVGetDpiHelper()->ScaleSize(static_cast<const SIZE&>(szStored));
        return TRUE;
    }
    CSize szStored = DAVGetDpiHelper()->UnscaleSize(static_cast<const SIZE&>(szValue));
    return pPX->ExchangeValue(pszPropName, VT_DAV_SIZE, &szStored, &szDefault);
}

BOOL PX_RectDpi(CXTPPropExchange* pPX, LPCTSTR pszPropName, CRect& rcValue, const RECT* pDefault)
{
    if (pPX == nullptr)
        return FALSE;
    if (pPX->IsLoading()) {
        RECT rcStored = rcValue;
        if (!pPX->ExchangeValue(pszPropName, VT_DAV_RECT, &rcStored, pDefault))
            return FALSE;
        rcValue = IsNoRect(rcStored) ? CRect(rcStored) : DAVGetDpiHelper()->ScaleRect(rcStored);
        return TRUE;
    }
    RECT rcStored = IsNoRect(rcValue) ? static_cast<RECT>(rcValue) : DAVGetDpiHelper()->UnscaleRect(rcValue);
    return pPX->ExchangeValue(pszPropName, VT_DAV_RECT, &rcStored, pDefault);
}
