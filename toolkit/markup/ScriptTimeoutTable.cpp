#include "toolkit/markup/ScriptTimeoutTable.h"

#include "platform/classlib/CSingleLock.h"
#include "toolkit/foundation/CXTPSingletonPointer.h"

namespace {

CXTPSingletonPointer& TableHolder()
{
    static CXTPSingletonPointer holder(CXTPSingletonPointer::Make<ScriptTimeoutTable>());
    return holder;
}

// Made while the program starts, before any script can ask for a time-out.
[[maybe_unused]] ScriptTimeoutTable* const g_pStartupTable = ScriptTimeoutTable::Instance();

} // namespace

TimeoutTask::TimeoutTask(IDispatch* pFunction) : m_pFunction(pFunction)
{
    m_pFunction->AddRef();
}

TimeoutTask::~TimeoutTask()
{
    m_pFunction->Release();
}

ScriptTimeoutTable* ScriptTimeoutTable::Instance()
{
    CXTPSingletonPointer& holder = TableHolder();
    return holder.IsDestroyed() ? nullptr : static_cast<ScriptTimeoutTable*>(holder.GetInstance());
}

ScriptTimeoutTable::ScriptTimeoutTable() = default;

ScriptTimeoutTable::~ScriptTimeoutTable()
{
    // Timers still pending at exit die with the thread; their functions
    // belong to engines that are gone by now, so they are not released.
    m_map.RemoveAll();
}

TimeoutTask* ScriptTimeoutTable::Add(UINT_PTR nId, TimeoutTask* pTask)
{
    CSingleLock lock(&m_cs, TRUE);
    TimeoutTask* pOld = nullptr;
    if (m_map.Lookup(nId, pOld))
        m_map.RemoveKey(nId);
    m_map.SetAt(nId, pTask);
    return pOld;
}

TimeoutTask* ScriptTimeoutTable::Remove(UINT_PTR nId)
{
    CSingleLock lock(&m_cs, TRUE);
    TimeoutTask* pTask = nullptr;
    if (!m_map.Lookup(nId, pTask))
        return nullptr;
    m_map.RemoveKey(nId);
    return pTask;
}

TimeoutTask* ScriptTimeoutTable::RemoveAny(UINT_PTR* pId)
{
    CSingleLock lock(&m_cs, TRUE);
    POSITION pos = m_map.GetStartPosition();
    if (pos == nullptr)
        return nullptr;
    UINT_PTR nId = 0;
    TimeoutTask* pTask = nullptr;
    m_map.GetNextAssoc(pos, nId, pTask);
    m_map.RemoveKey(nId);
    if (pId != nullptr)
        *pId = nId;
    return pTask;
}

int ScriptTimeoutTable::GetCount()
{
    CSingleLock lock(&m_cs, TRUE);
    return static_cast<int>(m_map.GetCount());
}
