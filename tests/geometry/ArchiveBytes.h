#pragma once
#include <windows.h>
#include <cstring>
#include <vector>

#include "platform/classlib/classlib.h"

// Little-endian record bytes built by hand.
struct RecordBytes
{
    std::vector<BYTE> data;
    RecordBytes& Int(int v)
    {
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<BYTE>(static_cast<unsigned>(v) >> (8 * i)));
        return *this;
    }
    RecordBytes& Double(double v)
    {
        unsigned long long bits;
        std::memcpy(&bits, &v, 8);
        for (int i = 0; i < 8; ++i)
            data.push_back(static_cast<BYTE>(bits >> (8 * i)));
        return *this;
    }
    RecordBytes& Byte(BYTE v)
    {
        data.push_back(v);
        return *this;
    }
};

// The bytes an object writes through Serialize.
template <class T>
std::vector<BYTE> StoreToBytes(T& object)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Loads an object from bytes; returns the archive error cause, or -1 when the
// load succeeded.
template <class T>
int LoadFromBytes(T& object, std::vector<BYTE> bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
        object.Serialize(ar);
    } catch (CArchiveException* e) {
        const int cause = e->m_cause;
        e->Delete();
        ar.Abort();
        return cause;
    }
    ar.Close();
    return -1;
}
