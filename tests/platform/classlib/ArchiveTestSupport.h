#pragma once
#include <functional>
#include <vector>

#include "platform/classlib/classlib.h"
#include "tests/support/MemoryArchive.h"

using Bytes = std::vector<BYTE>;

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
