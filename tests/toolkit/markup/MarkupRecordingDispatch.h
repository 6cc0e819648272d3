/*
 * Stands in for a host's automation object and offers a short way to call one by name. A caller
 * first turns a method name into an id through GetIDsOfNames and then passes that id to Invoke,
 * which records the call before it fails, calls back or succeeds. Ids are positions in the method
 * list plus one, so the list must not be reordered between the two steps. The test owns the
 * object: the reference count is kept but does not destroy it.
 */
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <string>
#include <vector>

// A host automation object of the test: knows the methods it is given,
// records each call with its arguments, and can fail a call or mark the
// event handled (through a callback of the test).
class MarkupRecordingDispatch : public IDispatch
{
public:
    struct Call
    {
        std::wstring strMethod;
        UINT nArgs;
        // Stays VT_EMPTY, like the fields after it stay empty, unless the call has exactly two
        // arguments.
        VARTYPE vtFirst;
        VARTYPE vtSecond;
        IDispatch* pSender; // not referenced
        IDispatch* pArgs; // not referenced
    };

    explicit MarkupRecordingDispatch(std::vector<std::wstring> methods) : m_methods(std::move(methods)) {}

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IDispatch) {
            *ppv = static_cast<IDispatch*>(this);
            // COM requires a reference for each interface pointer handed out.
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nRef; }
    // Only counts and does not delete at zero, so the object may live on the stack and a test can
    // check that references balance. The count starts at 1.
    STDMETHODIMP_(ULONG) Release() override { return --m_nRef; }
    STDMETHODIMP GetTypeInfoCount(UINT* pCount) override
    {
        *pCount = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* ppNames, UINT nNames, LCID lcid, DISPID* pIds) override
    {
        m_lcid = lcid;
        // Answers requests for a single name; with more names the loop does not run and the name
        // counts as unknown. The comparison is case-sensitive.
        for (size_t i = 0; i < m_methods.size() && nNames == 1; ++i) {
            if (m_methods[i] == ppNames[0]) {
                // The first method gets id 1, because 0 is DISPID_VALUE and negative ids are
                // reserved by automation.
                pIds[0] = static_cast<DISPID>(i + 1);
                return S_OK;
            }
        }
        return DISP_E_UNKNOWNNAME;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD wFlags, DISPPARAMS* pParams, VARIANT*, EXCEPINFO*, UINT*) override
    {
        // The lower bound is tested first, so the cast never sees a negative id. The flags must be
        // exactly DISPATCH_METHOD; a call combined with a property get is refused.
        if (id < 1 || static_cast<size_t>(id) > m_methods.size() || wFlags != DISPATCH_METHOD)
            return DISP_E_MEMBERNOTFOUND;
        Call call{m_methods[static_cast<size_t>(id - 1)], pParams->cArgs, VT_EMPTY, VT_EMPTY, nullptr, nullptr};
        if (pParams->cArgs == 2) {
            // Automation passes arguments in reverse order, so index 1 holds the first and index 0
            // the second.
            call.vtFirst = pParams->rgvarg[1].vt;
            call.vtSecond = pParams->rgvarg[0].vt;
            call.pSender = pParams->rgvarg[1].pdispVal;
            call.pArgs = pParams->rgvarg[0].pdispVal;
        }
        // Recorded ahead of the failure check, so a test sees failed calls too. The callback below
        // is skipped for those.
        m_calls.push_back(call);
        if (call.strMethod == m_strFailing)
            return DISP_E_EXCEPTION;
        if (m_pfnOnCall != nullptr)
            m_pfnOnCall(call, m_pContext);
        return S_OK;
    }

    std::vector<std::wstring> m_methods;
    std::vector<Call> m_calls;
    std::wstring m_strFailing;
    void (*m_pfnOnCall)(const Call& call, void* pContext) = nullptr;
    void* m_pContext = nullptr;
    LCID m_lcid = 0;
    ULONG m_nRef = 1;
};

// Calls an automation member by name: a method, a property get or put.
inline HRESULT MarkupInvokeByName(IDispatch* pDispatch, LPCWSTR lpszName, WORD wFlags, VARIANT* pArgs, UINT nArgs,
                                  VARIANT* pResult, DISPID* pId = nullptr)
{
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR name = const_cast<LPOLESTR>(lpszName);
    const HRESULT hr = pDispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id);
    // Written even when the lookup fails, so the caller can see the id that came back. pArgs must
    // already be in reverse order, as it goes into the call unchanged.
    if (pId != nullptr)
        *pId = id;
    if (FAILED(hr))
        return hr;
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS params = {pArgs, nullptr, nArgs, 0};
    // A property put has to name its value argument DISPID_PROPERTYPUT. putId is declared outside
    // this block because the call below still points to it.
    if (wFlags == DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &putId;
        params.cNamedArgs = 1;
    }
    if (pResult != nullptr)
        ::VariantInit(pResult);
    return pDispatch->Invoke(id, IID_NULL, 0, wFlags, &params, pResult, nullptr, nullptr);
}
