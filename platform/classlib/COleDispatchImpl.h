#pragma once
#include <windows.h>
#include <oaidl.h>

class CCmdTarget;

// The IDispatch a command target hands out once automation is enabled. It
// has no dispatch members of its own: it answers "unknown name" and "member
// not found", and its reference counting is the owner's. Its virtual table
// identifies it, so an IDispatch can be traced back to its command target.
class COleDispatchImpl : public IDispatch
{
public:
    explicit COleDispatchImpl(CCmdTarget* pOwner) : m_pOwner(pOwner) {}
    virtual ~COleDispatchImpl() = default;

    COleDispatchImpl(const COleDispatchImpl&) = delete;
    COleDispatchImpl& operator=(const COleDispatchImpl&) = delete;

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override;
    STDMETHODIMP GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
    STDMETHODIMP Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                        VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

    // The command target behind lpDispatch when it is one of ours, else null.
    static CCmdTarget* OwnerOf(LPDISPATCH lpDispatch);

private:
    CCmdTarget* m_pOwner;
};
