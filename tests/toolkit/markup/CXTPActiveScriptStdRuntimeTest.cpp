/*
 * Tests the timeouts and the debug log that the script runtime offers to scripts. A timeout goes
 * into one table shared by the runtimes and fires from the message loop, so the tests pump
 * messages to let it run. Pending entries are counted in the table, and the reference count of the
 * function shows whether an entry still holds it. Since the table is shared, each test has to
 * leave it empty for the next.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ScriptTestFunction.h"
#include "tests/support/MessagePump.h"
#include "toolkit/markup/CXTPActiveScriptStdRuntime.h"
#include "toolkit/markup/ScriptTimeoutTable.h"

namespace {

// Global because the debug output is set as a plain function pointer, which cannot carry a target
// along.
std::vector<std::wstring> g_log;

void RecordLog(LPCWSTR lpszText)
{
    g_log.emplace_back(lpszText);
}

int PendingTimeouts()
{
    return ScriptTimeoutTable::Instance()->GetCount();
}

// Runs the queue a little longer: what would fire late fires now.
void PumpAWhile()
{
    // The condition never holds, so the pump runs until its limit.
    PumpUntil([] { return false; }, 60);
}

} // namespace

TEST(ActiveScriptStdRuntimeTest, TheTableExistsFromStartUp)
{
    ASSERT_NE(nullptr, ScriptTimeoutTable::Instance());
    EXPECT_EQ(0, PendingTimeouts());
}

TEST(ActiveScriptStdRuntimeTest, ATimeoutFiresOnceFromTheMessageLoop)
{
    auto* pRuntime = new CXTPActiveScriptStdRuntime();
    ScriptTestFunction function;
    const long nId = pRuntime->setTimeout(&function, 5);
    EXPECT_NE(0, nId);
    // One reference is the test's, the other belongs to the pending timeout. It is back to 1 once
    // the call has been made.
    EXPECT_EQ(2u, function.m_nRef);
    EXPECT_EQ(1, PendingTimeouts());

    ASSERT_TRUE(PumpUntil([&] { return function.m_nCalls > 0; }));
    PumpAWhile();
    EXPECT_EQ(1, function.m_nCalls);
    EXPECT_EQ(0x0400u, function.m_lcid);
    EXPECT_EQ(1u, function.m_nRef);
    EXPECT_EQ(0, PendingTimeouts());
    pRuntime->InternalRelease();
}

TEST(ActiveScriptStdRuntimeTest, AFunctionMayClearAndStartTimeoutsItself)
{
    auto* pRuntime = new CXTPActiveScriptStdRuntime();
    ScriptTestFunction first;
    ScriptTestFunction second;
    long nFirst = 0;
    long nSecond = 0;
    // Captures by reference, as nFirst gets its value after the lambda is made. The call comes
    // from the message loop, so the id is set by then.
    first.m_onCall = [&] {
        // Its own id is no longer pending; an unknown one is ignored.
        pRuntime->clearTimeout(nFirst);
        pRuntime->clearTimeout(0x7FFF0000);
        nSecond = pRuntime->setTimeout(&second, 1);
    };
    nFirst = pRuntime->setTimeout(&first, 1);
    ASSERT_NE(0, nFirst);
    ASSERT_TRUE(PumpUntil([&] { return second.m_nCalls > 0; }));
    PumpAWhile();
    EXPECT_NE(0, nSecond);
    EXPECT_EQ(1, first.m_nCalls);
    EXPECT_EQ(1, second.m_nCalls);
    EXPECT_EQ(1u, first.m_nRef);
    EXPECT_EQ(1u, second.m_nRef);
    pRuntime->InternalRelease();
}

TEST(ActiveScriptStdRuntimeTest, ClearedAndNullTimeoutsNeverRun)
{
    auto* pRuntime = new CXTPActiveScriptStdRuntime();
    ScriptTestFunction function;
    // A null function gives the id 0, which stands for no timeout, and adds nothing to the table.
    EXPECT_EQ(0, pRuntime->setTimeout(nullptr, 1));
    EXPECT_EQ(0, PendingTimeouts());
    const long nId = pRuntime->setTimeout(&function, 1);
    pRuntime->clearTimeout(nId);
    // Clearing twice must not release the function twice; the count below would show it.
    pRuntime->clearTimeout(nId);
    EXPECT_EQ(1u, function.m_nRef);
    EXPECT_EQ(0, PendingTimeouts());
    PumpAWhile();
    EXPECT_EQ(0, function.m_nCalls);
    pRuntime->InternalRelease();
}

TEST(ActiveScriptStdRuntimeTest, DestroyingAnyRuntimeCancelsEveryTimeout)
{
    auto* pFirst = new CXTPActiveScriptStdRuntime();
    auto* pSecond = new CXTPActiveScriptStdRuntime();
    ScriptTestFunction a;
    ScriptTestFunction b;
    ASSERT_NE(0, pFirst->setTimeout(&a, 1));
    ASSERT_NE(0, pSecond->setTimeout(&b, 1));
    EXPECT_EQ(2, PendingTimeouts());
    // The second runtime is still alive, yet its timeout goes as well.
    pFirst->InternalRelease();
    EXPECT_EQ(0, PendingTimeouts());
    EXPECT_EQ(1u, a.m_nRef);
    EXPECT_EQ(1u, b.m_nRef);
    PumpAWhile();
    EXPECT_EQ(0, a.m_nCalls + b.m_nCalls);
    pSecond->InternalRelease();
}

TEST(ActiveScriptStdRuntimeTest, DebugLogWritesThroughTheSeam)
{
    g_log.clear();
    CXTPActiveScriptStdRuntime::SetDebugOutput(&RecordLog);
    auto* pRuntime = new CXTPActiveScriptStdRuntime();
    pRuntime->debugLog(L"hello");
    pRuntime->debugLog(nullptr);
    // Null takes the recorder out, so the next line is missing from the log. The null text before
    // it left no entry either.
    CXTPActiveScriptStdRuntime::SetDebugOutput(nullptr);
    pRuntime->debugLog(L"to the debugger");
    EXPECT_EQ(std::vector<std::wstring>{L"hello"}, g_log);
    pRuntime->InternalRelease();
}
