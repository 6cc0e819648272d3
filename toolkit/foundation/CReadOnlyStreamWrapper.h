#pragma once
#include <windows.h>
#include <objidl.h>

// Hands out a stream with its writing methods refused (E_ACCESSDENIED).
// The wrapper has no count of its own: AddRef and Release go to the wrapped
// stream, and the release that brings its count to 0 deletes the wrapper
// too. Asked for IUnknown, ISequentialStream or IStream the wrapper answers
// itself, so the writable stream behind it is never handed out; other
// interfaces come from the wrapped stream.
class CReadOnlyStreamWrapper : public IStream
{
public:
    // Takes over one reference to pStream.
    explicit CReadOnlyStreamWrapper(IStream* pStream);
    virtual ~CReadOnlyStreamWrapper() = default;

    CReadOnlyStreamWrapper(const CReadOnlyStreamWrapper&) = delete;
    CReadOnlyStreamWrapper& operator=(const CReadOnlyStreamWrapper&) = delete;

    STDMETHODIMP QueryInterface(REFIID riid, void** ppvObject) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP Read(void* pv, ULONG cb, ULONG* pcbRead) override;
    STDMETHODIMP Write(const void* pv, ULONG cb, ULONG* pcbWritten) override;

    STDMETHODIMP Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override;
    STDMETHODIMP SetSize(ULARGE_INTEGER libNewSize) override;
    STDMETHODIMP CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead, ULARGE_INTEGER* pcbWritten) override;
    STDMETHODIMP Commit(DWORD grfCommitFlags) override;
    STDMETHODIMP Revert() override;
    STDMETHODIMP LockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) override;
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) override;
    STDMETHODIMP Stat(STATSTG* pstatstg, DWORD grfStatFlag) override;
    STDMETHODIMP Clone(IStream** ppstm) override;

private:
    IStream* m_pStream;
};
