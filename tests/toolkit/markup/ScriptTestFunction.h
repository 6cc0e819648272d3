#pragma once
#include <windows.h>
#include <oaidl.h>

#include <functional>

// A function object as scripts hand them over: calling its default member
// as a method counts the call and runs the test's step, if any. Lives on the
// test's stack; the reference count only shows who holds it.
class ScriptTestFunction : public IDispatch
{
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IDispatch) {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nRef; }
    STDMETHODIMP_(ULONG) Release() override { return --m_nRef; }
    STDMETHODIMP GetTypeInfoCount(UINT* pCount) override
    {
        *pCount = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID lcid, WORD wFlags, DISPPARAMS* pParams, VARIANT*, EXCEPINFO*,
                        UINT*) override
    {
        if (id != DISPID_VALUE || wFlags != DISPATCH_METHOD || pParams == nullptr || pParams->cArgs != 0)
            return DISP_E_MEMBERNOTFOUND;
        ++m_nCalls;
        m_lcid = lcid;
        if (m_onCall)
            m_onCall();
        return S_OK;
    }

    ULONG m_nRef = 1;
    int m_nCalls = 0;
    LCID m_lcid = 0;
    std::function<void()> m_onCall;
};
