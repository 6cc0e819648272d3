#pragma once
#include <functional>
#include <vector>

#include "platform/classlib/classlib.h"

using Bytes = std::vector<BYTE>;

// Runs f on a storing archive over a memory file and returns the bytes.
inline Bytes StoreBytes(const std::function<void(CArchive&)>& f)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        f(ar);
        ar.Close();
    }
    Bytes bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Runs f on a loading archive over the given bytes.
inline void LoadBytes(const Bytes& bytes, const std::function<void(CArchive&)>& f)
{
    CMemFile file;
    if (!bytes.empty())
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    f(ar);
}

// The cause of the CArchiveException* thrown by f, or -1 when none is thrown.
inline int ArchiveFailure(const Bytes& bytes, const std::function<void(CArchive&)>& f)
{
    try {
        LoadBytes(bytes, f);
    } catch (CArchiveException* e) {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

// A small serialisable class used by the archive and collection tests.
class CTestItem : public CObject
{
    DECLARE_SERIAL(CTestItem)
public:
    CTestItem() = default;
    explicit CTestItem(int value) : m_value(value) {}
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_value;
        else
            ar >> m_value;
    }
    int m_value = 0;
};

class CTestOther : public CObject
{
    DECLARE_SERIAL(CTestOther)
public:
    void Serialize(CArchive&) override {}
};
