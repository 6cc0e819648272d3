#pragma once
#include <windows.h>

// The IUnknown part of a COM object with one interface: reference counted
// from 1 and deleted on its last release.
template <class I, const IID* piid>
class CComObject : public I
{
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == *piid) {
            *ppv = static_cast<I*>(this);
            this->AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_cRef; }
    STDMETHODIMP_(ULONG) Release() override
    {
        ULONG n = --m_cRef;
        if (n == 0)
            delete this;
        return n;
    }

protected:
    virtual ~CComObject() = default;
    ULONG m_cRef = 1;
};
