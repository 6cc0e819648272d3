#pragma once
#include <windows.h>
#include "platform/classlib/CFile.h"

// A file in memory that grows in steps of the grow-by size. A caller buffer
// can be attached: with a grow-by of 0 it is a fixed-size file holding the
// buffer's bytes; otherwise it starts empty and grows with realloc, by half
// its size at least. A file that grows past kReserveBytes moves once into
// address room reserved for four times its size, and grows there in place:
// bytes already written are not copied again, and each new page is touched
// (under Wine a fault costs 10-20 microseconds a page) only once.
class CMemFile : public CFile
{
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;

    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    BYTE* Detach();

    ULONGLONG GetPosition() const override { return m_nPosition; }
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG GetLength() const override { return m_nFileSize; }
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }

    static constexpr SIZE_T kReserveBytes = SIZE_T{4} << 20;

protected:
    // Whether the buffer may live in reserved address room; a file whose
    // buffer must be of its own allocator's kind says no.
    virtual BOOL ReservesLargeBuffers() const { return TRUE; }
    virtual BYTE* Alloc(SIZE_T nBytes);
    virtual BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes);
    virtual void Free(BYTE* lpMem);
    virtual void GrowFile(SIZE_T dwNewLen);

    SIZE_T m_nGrowBytes;
    SIZE_T m_nPosition;
    SIZE_T m_nBufferSize;
    SIZE_T m_nFileSize;
    BYTE* m_lpBuffer;
    BOOL m_bAutoDelete; // the buffer is ours to free

private:
    bool MoveToReservedRoom(SIZE_T nBytes);
    void Commit(SIZE_T nBytes);
    SIZE_T m_nReserved = 0; // the buffer's reserved room, when it has one
    SIZE_T m_nCommitted = 0;
};
