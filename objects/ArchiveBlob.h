#pragma once
#include <algorithm>
#include <vector>

#include "platform/classlib/classlib.h"

// Reads a blob of a stored length in slices, so that a damaged length costs
// no more memory than the data really present; a short read raises the
// archive's end-of-file exception.
inline std::vector<BYTE> ReadArchiveBlob(CArchive& ar, unsigned long long length)
{
    constexpr unsigned long long kSlice = 1 << 20;
    std::vector<BYTE> data;
    while (data.size() < length) {
        const size_t chunk = static_cast<size_t>(std::min(kSlice, length - data.size()));
        const size_t old = data.size();
        data.resize(old + chunk);
        ar.EnsureRead(data.data() + old, static_cast<UINT>(chunk));
    }
    return data;
}
