/*
 * Lets a command target be driven through IDispatch. Identity and lifetime are the owner's, since
 * the IUnknown methods forward to it. GetIDsOfNames turns a name into an id and Invoke finds the
 * entry for that id and calls its handler; both walk the owner's chain of dispatch maps from the
 * derived class to its bases. GetArgument fetches and converts one argument from the caller's
 * parameter block.
 */
#include "platform/classlib/COleDispatchImpl.h"
#include "platform/classlib/CCmdTarget.h"
#include "platform/classlib/COleException.h"
#include "platform/classlib/DispatchMap.h"

STDMETHODIMP COleDispatchImpl::QueryInterface(REFIID riid, void** ppv)
{
    return m_pOwner->ExternalQueryInterface(&riid, ppv);
}

STDMETHODIMP_(ULONG) COleDispatchImpl::AddRef()
{
    return m_pOwner->ExternalAddRef();
}

STDMETHODIMP_(ULONG) COleDispatchImpl::Release()
{
    return m_pOwner->ExternalRelease();
}

STDMETHODIMP COleDispatchImpl::GetTypeInfoCount(UINT* pctinfo)
{
    // A count of 0 tells the caller that no type information exists, in line with the E_NOTIMPL
    // from GetTypeInfo.
    if (pctinfo == nullptr)
        return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

STDMETHODIMP COleDispatchImpl::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
    if (ppTInfo != nullptr)
        *ppTInfo = nullptr;
    return E_NOTIMPL;
}

namespace {

// An owner that is not a CDispatchMapSource has no map, so name lookups and calls on it find
// nothing.
const AFX_DISPMAP* DispatchMapOf(CCmdTarget* pOwner)
{
    const auto* pSource = dynamic_cast<const CDispatchMapSource*>(pOwner);
    return pSource != nullptr ? pSource->GetDispatchMap() : nullptr;
}

// The entry for dispid that answers a call made with wFlags: a put matches
// a put entry; a get or method call (scripts pass both) a get or method.
const AFX_DISPMAP_ENTRY* FindEntry(const AFX_DISPMAP* pMap, DISPID dispid, WORD wFlags)
{
    const bool bPut = (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    // The derived map comes first, so its entry hides one of the same id and kind in a base map.
    for (; pMap != nullptr; pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_DISPMAP_ENTRY* pEntry = pMap->pEntries; pEntry->lpszName != nullptr; ++pEntry) {
            if (pEntry->dispid != dispid)
                continue;
            // An id may have separate get and put entries, so an entry of the wrong kind is passed
            // over and the search goes on. A call with DISPATCH_METHOD | DISPATCH_PROPERTYGET
            // takes either of those two; a PROPERTYPUTREF call takes a put entry.
            if (bPut == (pEntry->wFlags == DISPATCH_PROPERTYPUT) && (bPut || (wFlags & pEntry->wFlags) != 0))
                return pEntry;
        }
    }
    return nullptr;
}

// The description string is handed to the caller, who must free it.
HRESULT ReportException(SCODE sc, LPCWSTR lpszText, EXCEPINFO* pExcepInfo)
{
    if (pExcepInfo != nullptr) {
        *pExcepInfo = EXCEPINFO{};
        pExcepInfo->scode = sc;
        pExcepInfo->bstrDescription = ::SysAllocString(lpszText);
    }
    return DISP_E_EXCEPTION;
}

} // namespace

STDMETHODIMP COleDispatchImpl::GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId)
{
    if (rgDispId == nullptr || (cNames != 0 && rgszNames == nullptr))
        return E_POINTER;
    // Set first, so that names left unresolved carry DISPID_UNKNOWN when the call fails.
    for (UINT i = 0; i < cNames; ++i)
        rgDispId[i] = DISPID_UNKNOWN;
    if (cNames == 0 || rgszNames[0] == nullptr)
        return DISP_E_UNKNOWNNAME;
    // Names are matched without regard to case, as scripts expect.
    for (const AFX_DISPMAP* pMap = DispatchMapOf(m_pOwner); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_DISPMAP_ENTRY* pEntry = pMap->pEntries; pEntry->lpszName != nullptr; ++pEntry) {
            if (::lstrcmpiW(pEntry->lpszName, rgszNames[0]) == 0) {
                // With more than one name the member's id is still stored, though the call reports
                // failure.
                rgDispId[0] = pEntry->dispid;
                // Named arguments are not supported.
                return cNames == 1 ? S_OK : DISP_E_UNKNOWNNAME;
            }
        }
    }
    return DISP_E_UNKNOWNNAME;
}

STDMETHODIMP COleDispatchImpl::Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags, DISPPARAMS* pDispParams,
                                      VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr)
{
    const AFX_DISPMAP_ENTRY* pEntry = FindEntry(DispatchMapOf(m_pOwner), dispIdMember, wFlags);
    if (pEntry == nullptr)
        return DISP_E_MEMBERNOTFOUND;
    // Initialised, not cleared, as the caller's result may hold garbage. A handler that stores
    // nothing leaves it empty.
    if (pVarResult != nullptr)
        ::VariantInit(pVarResult);
    if (puArgErr != nullptr)
        *puArgErr = 0;
    // Stands in for a missing block, so handlers and GetArgument get a pointer they can read.
    DISPPARAMS noParams = {nullptr, nullptr, 0, 0};
    try {
        return pEntry->pfnInvoke(m_pOwner, pDispParams != nullptr ? pDispParams : &noParams, pVarResult);
    } catch (CException* pException) {
        // Code and text must be taken from the exception before Delete destroys it.
        const SCODE sc = COleException::Process(pException);
        WCHAR szText[256] = {};
        pException->GetErrorMessage(szText, 256);
        pException->Delete();
        return ReportException(sc, szText, pExcepInfo);
    }
}

// Compares virtual table pointers, so nothing is called on a foreign object. An object of a class
// derived from COleDispatchImpl would have another table and not be recognised.
CCmdTarget* COleDispatchImpl::OwnerOf(LPDISPATCH lpDispatch)
{
    if (lpDispatch == nullptr)
        return nullptr;
    // Every COM object starts with its virtual table pointer; ours share one.
    static const COleDispatchImpl probe(nullptr);
    const void* vtblProbe = *reinterpret_cast<const void* const*>(&probe);
    const void* vtbl = *reinterpret_cast<const void* const*>(lpDispatch);
    if (vtbl != vtblProbe)
        return nullptr;
    return static_cast<COleDispatchImpl*>(lpDispatch)->m_pOwner;
}

// The root of the chain: no base map, and just the entry with a null name that ends a table.
const AFX_DISPMAP* CDispatchMapSource::GetThisDispatchMap()
{
    static const AFX_DISPMAP_ENTRY entries[] = {{nullptr, 0, 0, nullptr}};
    static const AFX_DISPMAP dispatchMap = {nullptr, &entries[0]};
    return &dispatchMap;
}

// pOut must be an initialised, empty variant: some paths clear it first and others overwrite it.
// The caller clears it afterwards, as a converted string is a new allocation.
HRESULT AfxDispatch::GetArgument(DISPPARAMS* pParams, UINT nIndex, VARTYPE vt, VARIANT* pOut)
{
    if (nIndex >= pParams->cArgs || pParams->rgvarg == nullptr)
        return DISP_E_BADPARAMCOUNT;
    // Arguments are stored last first: of three, index 0 is rgvarg[2].
    VARIANT* pArg = &pParams->rgvarg[pParams->cArgs - 1 - nIndex];
    // No object and no text: a null pointer.
    if ((vt == VT_DISPATCH || vt == VT_BSTR) && (pArg->vt == VT_EMPTY || pArg->vt == VT_NULL)) {
        pOut->vt = vt;
        pOut->byref = nullptr;
        return S_OK;
    }
    // Follows a reference, so pOut holds a value of its own.
    if (vt == VT_VARIANT)
        return FAILED(::VariantCopyInd(pOut, pArg)) ? DISP_E_TYPEMISMATCH : S_OK;
    if (vt == (VT_BYREF | VT_I4)) {
        // Only the caller's own integer can take the result back.
        if (pArg->vt == (VT_BYREF | VT_VARIANT) && pArg->pvarVal != nullptr)
            pArg = pArg->pvarVal;
        // VT_ERROR is how an omitted optional argument arrives. The handler gets a null plVal and
        // must test it before writing.
        if (pArg->vt == VT_EMPTY || pArg->vt == VT_NULL || pArg->vt == VT_ERROR) {
            pOut->vt = vt;
            pOut->plVal = nullptr;
            return S_OK;
        }
        if (pArg->vt != (VT_BYREF | VT_I4))
            return DISP_E_TYPEMISMATCH;
        pOut->vt = vt;
        // Points into the caller's variable, so it must not be freed or kept after the call.
        pOut->plVal = pArg->plVal;
        return S_OK;
    }
    // Scripts pass arguments by reference at times.
    if (FAILED(::VariantChangeType(pOut, pArg, 0, vt)))
        return DISP_E_TYPEMISMATCH;
    return S_OK;
}
