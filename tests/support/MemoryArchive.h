#pragma once
// Archives over memory files, for the tests of what classes write and read.
#include <windows.h>

#include <functional>
#include <vector>

#include "platform/classlib/classlib.h"

// The bytes f writes through a storing archive over a memory file.
inline std::vector<BYTE> StoreBytes(const std::function<void(CArchive&)>& f)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        f(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Runs f on a loading archive over the given bytes.
inline void LoadBytes(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& f)
{
    CMemFile file;
    if (!bytes.empty())
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    f(ar);
}
