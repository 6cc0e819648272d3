/*
 * Gives each kind of property a typed helper over CXTPPropExchange, where one call serves both
 * loading and storing, as the exchange object's mode decides. The plain helpers pass the value's
 * address, a type tag and a default to ExchangeValue. The Dpi helpers go through ExchangeScaled,
 * which converts between 96 DPI in the store and the screen's scale in memory. A null exchange
 * object gives FALSE throughout.
 */
#include "toolkit/foundation/PropExchangeFunctions.h"

#include "platform/classlib/CArchiveException.h"
#include "platform/classlib/COleException.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPPropExchange.h"

namespace {

// All four edges must hold the smallest LONG; a rectangle with just some of them at that value is
// an ordinary one.
bool IsNoRect(const RECT& rc)
{
    constexpr LONG kNone = static_cast<LONG>(0x80000000);
    return rc.left == kNone && rc.top == kNone && rc.right == kNone && rc.bottom == kNone;
}

// A value kept at 96 DPI in the store and at the screen's scale in memory:
// scale maps a stored value to memory, unscale back.
template <class Stored, class Value, class Scale, class Unscale>
BOOL ExchangeScaled(CXTPPropExchange* pPX, LPCTSTR pszPropName, VARTYPE vtProp, Value& value, const void* pLoadDefault,
                    const void* pStoreDefault, Scale scale, Unscale unscale)
{
    if (pPX == nullptr)
        return FALSE;
    if (pPX->IsLoading()) {
        // Works on a copy, so a failed exchange leaves the caller's value as it was.
        Stored stored = value;
        if (!pPX->ExchangeValue(pszPropName, vtProp, &stored, pLoadDefault))
            return FALSE;
        // A default that was loaded into stored is scaled as well, so callers give defaults in 96
        // DPI units.
        value = scale(stored);
        return TRUE;
    }
    // Unscaled into a local, so that storing does not change the value in memory.
    Stored stored = unscale(value);
    return pPX->ExchangeValue(pszPropName, vtProp, &stored, pStoreDefault);
}

} // namespace

BOOL PX_Bool(CXTPPropExchange* pPX, LPCTSTR pszPropName, BOOL& bValue, BOOL bDefault)
{
    // The data behind the VT_BOOL tag is a 4-byte BOOL here, not the 2-byte VARIANT_BOOL of OLE
    // variants.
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
    // Null says there is no default at all, which differs from PX_Int with a default of 0.
    return pPX != nullptr && pPX->ExchangeValue(pszPropName, VT_I4, &nValue, nullptr);
}

BOOL PX_String(CXTPPropExchange* pPX, LPCTSTR pszPropName, CString& strValue, LPCTSTR lpszDefault)
{
    if (pPX == nullptr)
        return FALSE;
    // The default has to be a CString like the value, as both go to ExchangeValue as untyped
    // pointers under one tag.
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
    // Pointer and size go by reference, so the exchange can set both.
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
    // The archive opened here must be given back through CloseBinaryArchive under the same name.
    CArchive* pArchive = pPX->OpenBinaryArchive(pszPropName);
    if (pArchive == nullptr)
        return FALSE;
    BOOL bResult = TRUE;
    // These two exceptions become FALSE instead of leaving the function, so the archive is still
    // closed after a failed Serialize.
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

// At 144 DPI a stored 16 is 24 in memory and goes back as 16. nDefault serves loading only.
BOOL PX_IntDpiX(CXTPPropExchange* pPX, LPCTSTR pszPropName, int& nValue, int nDefault)
{
    // Always written (no default), so that a later DPI reads it back at its own scale.
    return ExchangeScaled<int>(
        pPX, pszPropName, VT_I4, nValue, &nDefault, nullptr, [](int n) { return DAVGetDpiHelper()->ScaleX(n); },
        [](int n) { return DAVGetDpiHelper()->UnscaleX(n); });
}

// As PX_IntDpiX, but with the vertical scale.
BOOL PX_IntDpiY(CXTPPropExchange* pPX, LPCTSTR pszPropName, int& nValue, int nDefault)
{
    return ExchangeScaled<int>(
        pPX, pszPropName, VT_I4, nValue, &nDefault, nullptr, [](int n) { return DAVGetDpiHelper()->ScaleY(n); },
        [](int n) { return DAVGetDpiHelper()->UnscaleY(n); });
}

// Unlike the int helpers, this passes the default when storing too; it is in 96 DPI units, as is
// the unscaled value beside it.
BOOL PX_PointDpi(CXTPPropExchange* pPX, LPCTSTR pszPropName, CSize& szValue, CSize szDefault)
{
    return ExchangeScaled<CSize>(
        pPX, pszPropName, VT_DAV_SIZE, szValue, &szDefault, &szDefault,
        [](const CSize& sz) { return DAVGetDpiHelper()->ScaleSize(static_cast<const SIZE&>(sz)); },
        [](const CSize& sz) { return DAVGetDpiHelper()->UnscaleSize(static_cast<const SIZE&>(sz)); });
}

// Both directions test for the marker, since scaling its edges could turn it into an ordinary
// rectangle that IsNoRect no longer recognises.
BOOL PX_RectDpi(CXTPPropExchange* pPX, LPCTSTR pszPropName, CRect& rcValue, const RECT* pDefault)
{
    // The "no rectangle" marker is kept as it is.
    return ExchangeScaled<RECT>(
        pPX, pszPropName, VT_DAV_RECT, rcValue, pDefault, pDefault,
        [](const RECT& rc) { return IsNoRect(rc) ? CRect(rc) : DAVGetDpiHelper()->ScaleRect(rc); },
        [](const CRect& rc) { return IsNoRect(rc) ? static_cast<RECT>(rc) : DAVGetDpiHelper()->UnscaleRect(rc); });
}
