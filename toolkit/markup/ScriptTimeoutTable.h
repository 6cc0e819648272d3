#pragma once
#include <windows.h>
#include <oaidl.h>

#include "platform/classlib/CCriticalSection.h"
#include "platform/classlib/CMap.h"

// A pending script time-out: the function to call, one reference, released
// when the task is deleted.
class TimeoutTask
{
public:
    explicit TimeoutTask(IDispatch* pFunction);
    ~TimeoutTask();

    TimeoutTask(const TimeoutTask&) = delete;
    TimeoutTask& operator=(const TimeoutTask&) = delete;

    IDispatch* GetFunction() const { return m_pFunction; }

private:
    IDispatch* m_pFunction;
};

// The script time-outs of the whole process by thread-timer id. Created at
// start-up and destroyed at exit; its lock is held only while the map is
// read or changed, never while a timer is killed or a function runs, so a
// time-out's function may start or clear time-outs itself.
class ScriptTimeoutTable
{
public:
    // Null once the table went at exit.
    static ScriptTimeoutTable* Instance();

    ScriptTimeoutTable();
    ~ScriptTimeoutTable();

    ScriptTimeoutTable(const ScriptTimeoutTable&) = delete;
    ScriptTimeoutTable& operator=(const ScriptTimeoutTable&) = delete;

    // Takes the task; returns the one it replaced under the id (the caller
    // deletes it), or null.
    TimeoutTask* Add(UINT_PTR nId, TimeoutTask* pTask);
    // The task taken out of the table (the caller deletes it), or null.
    TimeoutTask* Remove(UINT_PTR nId);
    // Some task taken out with its id, or null when the table is empty.
    TimeoutTask* RemoveAny(UINT_PTR* pId);
    int GetCount();

private:
    CCriticalSection m_cs;
    CMap<UINT_PTR, UINT_PTR, TimeoutTask*, TimeoutTask*> m_map{10};
};
