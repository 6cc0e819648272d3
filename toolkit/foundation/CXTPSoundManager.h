#pragma once
#include <windows.h>

// Plays the user's menu sounds ("MenuCommand", "MenuPopup") on one worker
// thread of its own, so that a slow sound device never blocks the caller.
// The worker is started by the first request and ended by StopThread (the
// command bars' end, or the process's); a later request starts a new one.
// Requests come from the user-interface thread only; they reach the worker
// as posted thread messages, and its queue exists before the first one is
// posted (the start waits for the worker to signal).
class CXTPSoundManager
{
public:
    enum { xtpSoundMenuCommand = 1, xtpSoundMenuPopup = 2 };

    // The play call the worker makes (PlaySoundW's form); tests replace it.
    using PFNPLAYSOUND = BOOL(WINAPI*)(LPCWSTR pszSound, HMODULE hModule, DWORD fdwSound);

    CXTPSoundManager() = default;
    ~CXTPSoundManager();

    CXTPSoundManager(const CXTPSoundManager&) = delete;
    CXTPSoundManager& operator=(const CXTPSoundManager&) = delete;

    // nSound is xtpSoundMenuCommand or xtpSoundMenuPopup; other codes are
    // ignored by the worker.
    void PlaySystemSound(int nSound);
    // Ends the worker and waits for it; nothing without one.
    void StopThread();

    DWORD GetThreadId() const { return m_dwThreadId; }

    // Null restores the system's PlaySoundW.
    static void SetPlaySoundFunction(PFNPLAYSOUND pfnPlaySound);

    // Requests are dropped while either is 0.
    BOOL m_bSystemSoundsEnabled = TRUE;
    BOOL m_bMenuSoundsEnabled = TRUE;

private:
    static DWORD WINAPI WorkerProc(LPVOID pParam);
    void StartThread();

    HANDLE m_hThread = nullptr;
    HANDLE m_hStartEvent = nullptr;
    DWORD m_dwThreadId = 0;
};

// The process's sound manager, made on first use.
CXTPSoundManager* DAVGetSoundManager();
