/*
 * Lets automation clients walk a markup collection as a run of IDispatch variants. The enumerator
 * keeps only a position and a plain pointer, and asks the collection for its count and items as it
 * goes, so the collection must outlive it and its clones. Next moves the position on as it hands
 * out items, while Skip and Reset move it without handing out any. MakeEnumVariant packs a fresh
 * enumerator for a caller.
 */
#pragma once
#include <windows.h>
#include <oaidl.h>

// The automation enumerator over a markup collection (the target of a
// script's For Each). It does not hold the collection: the collection's
// _NewEnum hands it out to callers that hold the collection themselves.
template <class TCollection>
class CEnumVariantArray : public IEnumVARIANT
{
public:
    explicit CEnumVariantArray(TCollection* pCollection, int nIndex = 0) : m_nIndex(nIndex), m_pCollection(pCollection)
    {}
    virtual ~CEnumVariantArray() = default;

    CEnumVariantArray(const CEnumVariantArray&) = delete;
    CEnumVariantArray& operator=(const CEnumVariantArray&) = delete;

    STDMETHODIMP QueryInterface(REFIID riid, void** ppvObject) override
    {
        if (ppvObject == nullptr)
            return E_POINTER;
        if (::IsEqualIID(riid, IID_IUnknown) || ::IsEqualIID(riid, IID_IEnumVARIANT)) {
            *ppvObject = static_cast<IEnumVARIANT*>(this);
            AddRef();
            return S_OK;
        }
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&m_nRef)); }
    STDMETHODIMP_(ULONG) Release() override
    {
        if (m_nRef == 0)
            return 0;
        const LONG nRef = ::InterlockedDecrement(&m_nRef);
        if (nRef == 0)
            delete this;
        return static_cast<ULONG>(nRef);
    }

    STDMETHODIMP Next(ULONG celt, VARIANT* rgVar, ULONG* pCeltFetched) override
    {
        ULONG nFetched = 0;
        // The count is read again on each turn, so a collection that shrinks during the walk ends
        // it. With 5 items, the position at 3 and celt 4, two variants are filled, the position
        // becomes 5 and the answer is S_FALSE.
        while (nFetched < celt && rgVar != nullptr && m_nIndex >= 0 && m_nIndex < m_pCollection->GetCount()) {
            CXTPMarkupObject* pItem = m_pCollection->GetItem(m_nIndex);
            VARIANT& v = rgVar[nFetched];
            ::VariantInit(&v);
            v.vt = VT_DISPATCH;
            // A null item still takes up a slot, as a VT_DISPATCH variant with a null pointer.
            v.pdispVal = pItem != nullptr ? pItem->GetIDispatch(TRUE) : nullptr;
            ++m_nIndex;
            ++nFetched;
        }
        if (pCeltFetched != nullptr)
            *pCeltFetched = nFetched;
        return nFetched == celt ? S_OK : S_FALSE;
    }
    STDMETHODIMP Skip(ULONG celt) override
    {
        const int nCount = m_pCollection->GetCount();
        // Added in 64 bits, since celt can be as large as 4294967295 and the sum would not fit an
        // int.
        if (static_cast<LONGLONG>(m_nIndex) + celt < nCount) {
            m_nIndex += static_cast<int>(celt);
            return S_OK;
        }
        // Past the end: on the last item, never before the first one.
        m_nIndex = nCount > 0 ? nCount - 1 : 0;
        return S_FALSE;
    }
    STDMETHODIMP Reset() override
    {
        m_nIndex = 0;
        return S_OK;
    }
    STDMETHODIMP Clone(IEnumVARIANT** ppEnum) override
    {
        if (ppEnum == nullptr)
            return E_POINTER;
        *ppEnum = new CEnumVariantArray(m_pCollection, m_nIndex);
        return S_OK;
    }

    int GetIndex() const { return m_nIndex; }

private:
    int m_nIndex;
    TCollection* m_pCollection;
    LONG m_nRef = 1;
};

// A variant holding a new enumerator over pCollection.
template <class TCollection>
VARIANT MakeEnumVariant(TCollection* pCollection)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_UNKNOWN;
    // The new object starts with a count of 1 and that reference passes to the variant, so
    // clearing the variant releases it.
    v.punkVal = new CEnumVariantArray<TCollection>(pCollection);
    return v;
}
