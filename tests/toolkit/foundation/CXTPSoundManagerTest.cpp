/*
 * Checks that menu sounds are played in order by one worker thread, which starts with the first
 * request and ends with StopThread. RecordPlay takes the place of the system's play function and
 * logs name, flags and thread. The tests read the log after StopThread, when the worker has
 * finished with it.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>

#include <mutex>
#include <string>
#include <vector>

#include "toolkit/foundation/CXTPSoundManager.h"

namespace {

struct PlayCall
{
    std::wstring strSound; // "<null>" for a null name
    DWORD dwFlags;
    DWORD dwThreadId;
};

std::mutex g_mutex;
std::vector<PlayCall> g_calls;

BOOL WINAPI RecordPlay(LPCWSTR pszSound, HMODULE, DWORD dwFlags)
{
    // Runs on the worker thread, so the shared log is locked. The name is copied into the entry
    // and need not outlive the call.
    std::lock_guard<std::mutex> lock(g_mutex);
    g_calls.push_back({pszSound != nullptr ? pszSound : L"<null>", dwFlags, ::GetCurrentThreadId()});
    return FALSE; // no sound device here either
}

class CXTPSoundManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_calls.clear();
        CXTPSoundManager::SetPlaySoundFunction(&RecordPlay);
    }
    void TearDown() override { CXTPSoundManager::SetPlaySoundFunction(nullptr); }
};

} // namespace

TEST_F(CXTPSoundManagerTest, WorkerPlaysRequestsInOrderAndPurgesAtStop)
{
    CXTPSoundManager manager;
    manager.PlaySystemSound(CXTPSoundManager::xtpSoundMenuPopup);
    // Read while the worker runs, because the id is 0 again after the stop.
    const DWORD dwWorker = manager.GetThreadId();
    ASSERT_NE(0u, dwWorker);
    manager.PlaySystemSound(CXTPSoundManager::xtpSoundMenuCommand);
    manager.PlaySystemSound(7); // unknown codes are ignored
    EXPECT_EQ(dwWorker, manager.GetThreadId()) << "one worker for every request";
    manager.StopThread();
    EXPECT_EQ(0u, manager.GetThreadId());

    const DWORD dwAsync = SND_ALIAS | SND_NODEFAULT | SND_ASYNC;
    const PlayCall expected[] = {
        {L"MenuPopup", dwAsync, dwWorker},
        {L"MenuCommand", dwAsync, dwWorker},
        {L"<null>", SND_PURGE, dwWorker},
    };
    // Has to be an ASSERT: the loop uses the log's size to index expected.
    ASSERT_EQ(std::size(expected), g_calls.size());
    for (size_t i = 0; i < g_calls.size(); i++) {
        EXPECT_EQ(expected[i].strSound, g_calls[i].strSound) << i;
        EXPECT_EQ(expected[i].dwFlags, g_calls[i].dwFlags) << i;
        EXPECT_EQ(expected[i].dwThreadId, g_calls[i].dwThreadId) << i;
    }
    // SND_ALIAS 0x10000, SND_NODEFAULT 2 and SND_ASYNC 1.
    EXPECT_EQ(0x10003u, dwAsync);
}

TEST_F(CXTPSoundManagerTest, SecondStopDoesNothingAndLaterRequestStartsNewWorker)
{
    CXTPSoundManager manager;
    manager.StopThread(); // without a worker
    EXPECT_TRUE(g_calls.empty());

    manager.PlaySystemSound(CXTPSoundManager::xtpSoundMenuCommand);
    manager.StopThread();
    const size_t nCalls = g_calls.size();
    manager.StopThread();
    EXPECT_EQ(nCalls, g_calls.size());

    manager.PlaySystemSound(CXTPSoundManager::xtpSoundMenuPopup);
    EXPECT_NE(0u, manager.GetThreadId());
    manager.StopThread();
    // A new worker adds two entries, the sound and the purge at its stop.
    ASSERT_EQ(nCalls + 2, g_calls.size());
    EXPECT_EQ(L"MenuPopup", g_calls[nCalls].strSound);
}

TEST_F(CXTPSoundManagerTest, DisabledFlagDropsRequestsWithoutWorker)
{
    CXTPSoundManager manager;
    // With the flag off a request is dropped before a worker is started, so the id stays 0.
    manager.m_bMenuSoundsEnabled = FALSE;
    manager.PlaySystemSound(CXTPSoundManager::xtpSoundMenuPopup);
    EXPECT_EQ(0u, manager.GetThreadId());
    EXPECT_TRUE(g_calls.empty());
}
