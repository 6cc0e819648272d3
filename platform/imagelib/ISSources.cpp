// Sources (files, memory) that readers take bytes from, and destinations writers fill.
#include "platform/imagelib/ISInternal.h"

#include <cstring>
#include <new>

namespace imagelib {
namespace {

// Gives readers and writers one byte-stream interface over files and caller memory. The open
// functions create a heap object and hand it back as a handle; the matching close function deletes
// it, which also closes the file. Memory objects only borrow their buffer, so it must outlive
// them. Sources keep a position that reading advances and seeking sets, while destinations write
// onward and count bytes in written. ReadRest and WriteOut move whole byte vectors on top of
// these.
class FileSource : public ISSource
{
public:
    explicit FileSource(HANDLE file) : m_file(file) {}
    ~FileSource() override { CloseHandle(m_file); }

    // Returns fewer bytes than asked at the end of the file or on an error, and doesn't tell the
    // two apart. Large requests are split, since ReadFile takes a 32-bit count.
    size_t Read(void* buffer, size_t count) override
    {
        size_t done = 0;
        BYTE* p = static_cast<BYTE*>(buffer);
        while (done < count) {
            const DWORD chunk = static_cast<DWORD>(count - done > 0x10000000 ? 0x10000000 : count - done);
            DWORD got = 0;
            if (!ReadFile(m_file, p + done, chunk, &got, nullptr) || got == 0)
                break;
            done += got;
        }
        return done;
    }

    bool Seek(int64_t offset, int origin) override
    {
        LARGE_INTEGER to;
        to.QuadPart = offset;
        // An origin other than 0 or 1 means the end; _is6_Seek lets only 0 to 2 through.
        const DWORD method = origin == 0 ? FILE_BEGIN : origin == 1 ? FILE_CURRENT : FILE_END;
        return SetFilePointerEx(m_file, to, nullptr, method) != 0;
    }

    int64_t Tell() override
    {
        LARGE_INTEGER zero, now;
        zero.QuadPart = 0;
        // A move by 0 from the current place reports the position without changing it.
        if (!SetFilePointerEx(m_file, zero, &now, FILE_CURRENT))
            return 0;
        return now.QuadPart;
    }

    int64_t Size() override
    {
        LARGE_INTEGER size;
        // A failed query looks the same as an empty file.
        return GetFileSizeEx(m_file, &size) ? size.QuadPart : 0;
    }

private:
    HANDLE m_file;
};

class MemorySource : public ISSource
{
public:
    MemorySource(const BYTE* data, size_t size) : m_data(data), m_size(size) {}

    size_t Read(void* buffer, size_t count) override
    {
        // Seek may have put the position past the end, where a plain subtraction would wrap to a
        // huge number.
        const size_t left = m_pos < m_size ? m_size - m_pos : 0;
        const size_t n = count < left ? count : left;
        // The data pointer may be null when the size is 0, so memcpy is skipped then.
        if (n)
            memcpy(buffer, m_data + m_pos, n);
        m_pos += n;
        return n;
    }

    bool Seek(int64_t offset, int origin) override
    {
        const int64_t base = origin == 0 ? 0 : origin == 1 ? int64_t(m_pos) : int64_t(m_size);
        const int64_t to = base + offset;
        // A refused move leaves the position as it was. Moves past the end are accepted, and later
        // reads there give 0 bytes.
        if (to < 0)
            return false;
        m_pos = static_cast<size_t>(to);
        return true;
    }

    int64_t Tell() override { return static_cast<int64_t>(m_pos); }
    int64_t Size() override { return static_cast<int64_t>(m_size); }

private:
    const BYTE* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

class FileDest : public ISDest
{
public:
    explicit FileDest(HANDLE file) : m_file(file) {}
    ~FileDest() override { CloseHandle(m_file); }

    // Loops until everything is stored. written grows only on full success, so after a failure the
    // file may hold bytes that aren't counted.
    bool Write(const void* data, size_t count) override
    {
        const BYTE* p = static_cast<const BYTE*>(data);
        size_t done = 0;
        while (done < count) {
            const DWORD chunk = static_cast<DWORD>(count - done > 0x10000000 ? 0x10000000 : count - done);
            DWORD put = 0;
            if (!WriteFile(m_file, p + done, chunk, &put, nullptr) || put == 0) {
                SetError(IS_ERR_FILEWRITE);
                return false;
            }
            done += put;
        }
        written += static_cast<UINT32>(count);
        return true;
    }

private:
    HANDLE m_file;
};

class MemoryDest : public ISDest
{
public:
    MemoryDest(BYTE* buffer, size_t capacity) : m_buffer(buffer), m_capacity(capacity) {}

    bool Write(const void* data, size_t count) override
    {
        // Compared with the free space, so no sum can overflow. With a capacity of 100 and 90
        // written, 20 more bytes are refused whole and nothing is copied.
        if (count > m_capacity - written) {
            SetError(IS_ERR_BUFFERSMALL);
            return false;
        }
        memcpy(m_buffer + written, data, count);
        written += static_cast<UINT32>(count);
        return true;
    }

private:
    BYTE* m_buffer;
    size_t m_capacity;
};

} // namespace

// Fills out with the bytes from the current position to the end and leaves the source there. After
// a failed read, out is already resized and its contents can't be relied on. Success doesn't reset
// the error code.
bool ReadRest(HISSRC source, std::vector<BYTE>& out)
{
    if (!source) {
        SetError(IS_ERR_BADPARAM);
        return false;
    }
    const int64_t size = source->Size();
    const int64_t pos = source->Tell();
    // More than 4 GB is refused before anything is allocated.
    if (size < 0 || pos < 0 || size - pos > int64_t(1) << 32) {
        SetError(IS_ERR_FILEREAD);
        return false;
    }
    // A position past the end yields an empty vector, which counts as success.
    const size_t left = size > pos ? static_cast<size_t>(size - pos) : 0;
    try {
        out.resize(left);
    } catch (...) { // a failed allocation in any form (see Guarded)
        SetError(IS_ERR_MEM);
        return false;
    }
    if (left && source->Read(out.data(), left) != left) {
        SetError(IS_ERR_FILEREAD);
        return false;
    }
    return true;
}

// An empty vector succeeds with 0, the same value as a failure; only the error code tells them
// apart.
UINT32 WriteOut(HISDEST dest, const std::vector<BYTE>& bytes)
{
    if (!dest)
        return Fail(IS_ERR_BADPARAM, 0u);
    if (!dest->Write(bytes.data(), bytes.size()))
        return 0;
    SetError(IS_ERR_OK);
    return static_cast<UINT32>(bytes.size());
}

} // namespace imagelib

using namespace imagelib;

HISSRC _is6_OpenFileSourceW(const wchar_t* path)
{
    if (!path || !*path)
        return Fail(IS_ERR_BADPARAM, HISSRC(nullptr));
    // The sharing flags let others write to the file while it is open here, so its size can change
    // between calls.
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Fail(IS_ERR_FILEOPEN, HISSRC(nullptr));
    ISSource* source = new (std::nothrow) FileSource(file);
    if (!source) {
        // No object owns the file handle yet, so it has to be closed here or it would leak.
        CloseHandle(file);
        return Fail(IS_ERR_MEM, HISSRC(nullptr));
    }
    SetError(IS_ERR_OK);
    return source;
}

HISSRC _is6_OpenMemorySource(const BYTE* data, UINT32 size)
{
    // A null pointer is accepted with size 0 and makes an empty source.
    if (!data && size)
        return Fail(IS_ERR_BADPARAM, HISSRC(nullptr));
    ISSource* source = new (std::nothrow) MemorySource(data, size);
    if (!source)
        return Fail(IS_ERR_MEM, HISSRC(nullptr));
    SetError(IS_ERR_OK);
    return source;
}

BOOL _is6_Seek(HISSRC source, INT64 offset, UINT32 origin)
{
    if (!source || origin > 2)
        return Fail(IS_ERR_BADPARAM, FALSE);
    if (!source->Seek(offset, static_cast<int>(origin)))
        return Fail(IS_ERR_FILEREAD, FALSE);
    SetError(IS_ERR_OK);
    return TRUE;
}

BOOL _is6_CloseSource(HISSRC source)
{
    if (!source)
        return Fail(IS_ERR_BADPARAM, FALSE);
    // The handle must not be used after this. Success leaves the error code alone.
    delete source;
    return TRUE;
}

HISDEST _is6_OpenFileDestW(const wchar_t* path, BOOL append)
{
    if (!path || !*path)
        return Fail(IS_ERR_BADPARAM, HISDEST(nullptr));
    // Appending opens an existing file or creates one, and the file pointer is then moved to the
    // end; otherwise existing content is discarded.
    HANDLE file = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, append ? OPEN_ALWAYS : CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Fail(IS_ERR_FILEOPEN, HISDEST(nullptr));
    if (append) {
        LARGE_INTEGER zero;
        zero.QuadPart = 0;
        SetFilePointerEx(file, zero, nullptr, FILE_END);
    }
    ISDest* dest = new (std::nothrow) FileDest(file);
    if (!dest) {
        CloseHandle(file);
        return Fail(IS_ERR_MEM, HISDEST(nullptr));
    }
    SetError(IS_ERR_OK);
    return dest;
}

HISDEST _is6_OpenMemoryDest(BYTE* buffer, UINT32 capacity)
{
    if (!buffer || !capacity)
        return Fail(IS_ERR_BADPARAM, HISDEST(nullptr));
    ISDest* dest = new (std::nothrow) MemoryDest(buffer, capacity);
    if (!dest)
        return Fail(IS_ERR_MEM, HISDEST(nullptr));
    SetError(IS_ERR_OK);
    return dest;
}

UINT32 _is6_CloseDest(HISDEST dest)
{
    if (!dest)
        return Fail(IS_ERR_BADPARAM, 0u);
    // Copied before the delete, since the count lives in the object. It covers what went through
    // this handle, not what an appended file already held.
    const UINT32 written = dest->written;
    delete dest;
    return written;
}
