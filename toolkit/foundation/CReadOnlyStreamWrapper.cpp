/*
 * Forwards the reading side of a stream to the stream it wraps and answers E_ACCESSDENIED to
 * whatever would change it. Wrapper and stream live as one object, since references are counted on
 * the stream alone. A clone is wrapped again, so read-only access carries over to copies.
 */
#include "toolkit/foundation/CReadOnlyStreamWrapper.h"

CReadOnlyStreamWrapper::CReadOnlyStreamWrapper(IStream* pStream) : m_pStream(pStream) {}

STDMETHODIMP CReadOnlyStreamWrapper::QueryInterface(REFIID riid, void** ppvObject)
{
    if (ppvObject == nullptr)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ISequentialStream) || IsEqualIID(riid, IID_IStream)) {
        *ppvObject = static_cast<IStream*>(this);
        // The reference lands on the wrapped stream, which is where the caller's later Release
        // takes it off.
        AddRef();
        return S_OK;
    }
    return m_pStream->QueryInterface(riid, ppvObject);
}

STDMETHODIMP_(ULONG) CReadOnlyStreamWrapper::AddRef()
{
    return m_pStream->AddRef();
}

STDMETHODIMP_(ULONG) CReadOnlyStreamWrapper::Release()
{
    // The stream may already be gone after this call, so its count is kept in a local and
    // m_pStream is not used again. Returning the local also stays valid once the wrapper has
    // deleted itself.
    ULONG nCount = m_pStream->Release();
    if (nCount == 0)
        delete this;
    return nCount;
}

STDMETHODIMP CReadOnlyStreamWrapper::Read(void* pv, ULONG cb, ULONG* pcbRead)
{
    return m_pStream->Read(pv, cb, pcbRead);
}

STDMETHODIMP CReadOnlyStreamWrapper::Write(const void*, ULONG, ULONG*)
{
    return E_ACCESSDENIED;
}

STDMETHODIMP CReadOnlyStreamWrapper::Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition)
{
    return m_pStream->Seek(dlibMove, dwOrigin, plibNewPosition);
}

STDMETHODIMP CReadOnlyStreamWrapper::SetSize(ULARGE_INTEGER)
{
    return E_ACCESSDENIED;
}

STDMETHODIMP CReadOnlyStreamWrapper::CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                                            ULARGE_INTEGER* pcbWritten)
{
    return m_pStream->CopyTo(pstm, cb, pcbRead, pcbWritten);
}

STDMETHODIMP CReadOnlyStreamWrapper::Commit(DWORD)
{
    return E_ACCESSDENIED;
}

STDMETHODIMP CReadOnlyStreamWrapper::Revert()
{
    return E_ACCESSDENIED;
}

STDMETHODIMP CReadOnlyStreamWrapper::LockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType)
{
    return m_pStream->LockRegion(libOffset, cb, dwLockType);
}

STDMETHODIMP CReadOnlyStreamWrapper::UnlockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType)
{
    return m_pStream->UnlockRegion(libOffset, cb, dwLockType);
}

STDMETHODIMP CReadOnlyStreamWrapper::Stat(STATSTG* pstatstg, DWORD grfStatFlag)
{
    return m_pStream->Stat(pstatstg, grfStatFlag);
}

STDMETHODIMP CReadOnlyStreamWrapper::Clone(IStream** ppstm)
{
    if (ppstm == nullptr)
        return E_POINTER;
    *ppstm = nullptr;
    // The bare clone stays in a local, so the caller sees either null or a wrapper. The new
    // wrapper takes over the clone's single reference, so no AddRef is needed.
    IStream* pClone = nullptr;
    HRESULT hr = m_pStream->Clone(&pClone);
    if (FAILED(hr))
        return hr;
    *ppstm = new CReadOnlyStreamWrapper(pClone);
    return hr;
}
