#include "platform/classlib/COleDispatchImpl.h"
#include "platform/classlib/CCmdTarget.h"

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

STDMETHODIMP COleDispatchImpl::GetIDsOfNames(REFIID, LPOLESTR*, UINT cNames, LCID, DISPID* rgDispId)
{
    if (rgDispId != nullptr) {
        for (UINT i = 0; i < cNames; ++i)
            rgDispId[i] = DISPID_UNKNOWN;
    }
    return DISP_E_UNKNOWNNAME;
}

STDMETHODIMP COleDispatchImpl::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return DISP_E_MEMBERNOTFOUND;
}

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
