#pragma once
#include <windows.h>
#include <vector>

#include "platform/classlib/classlib.h"
#include "tests/support/LittleEndianBytes.h"
#include "tests/support/MemoryArchive.h"

// Little-endian record bytes built by hand.
using RecordBytes = LittleEndianBytes;

// The bytes an object writes through Serialize.
template <class T>
std::vector<BYTE> StoreToBytes(T& object)
{
    return StoreBytes([&object](CArchive& ar) { object.Serialize(ar); });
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
