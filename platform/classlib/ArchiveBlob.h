#pragma once
#include <algorithm>
#include <climits>
#include <vector>

#include "platform/classlib/CArchive.h"
#include "platform/classlib/CArchiveException.h"

// Reads up to a stored length of bytes, stopping at the end of the data, so
// that a damaged length costs no more memory than the bytes really present:
// at once when the archive's file holds them all, else in slices.
inline std::vector<BYTE> ReadArchiveBytes(CArchive& ar, unsigned long long length)
{
    constexpr unsigned long long kSlice = 1 << 20;
    std::vector<BYTE> data;
    if (length > kSlice && length <= ar.GetBytesLeft() && length <= UINT_MAX) {
        // One block: bytes read in slices are copied each time the block
        // grows, into fresh memory.
        data.resize(static_cast<size_t>(length));
        data.resize(ar.Read(data.data(), static_cast<UINT>(length)));
        return data;
    }
    while (data.size() < length) {
        const size_t chunk = static_cast<size_t>(std::min(kSlice, length - data.size()));
        const size_t old = data.size();
        data.resize(old + chunk);
        const UINT got = ar.Read(data.data() + old, static_cast<UINT>(chunk));
        if (got < chunk) {
            data.resize(old + got);
            break;
        }
    }
    return data;
}

// The same for a blob that must be complete: a short read raises the
// archive's end-of-file exception.
inline std::vector<BYTE> ReadArchiveBlob(CArchive& ar, unsigned long long length)
{
    std::vector<BYTE> data = ReadArchiveBytes(ar, length);
    if (data.size() < length)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    return data;
}
