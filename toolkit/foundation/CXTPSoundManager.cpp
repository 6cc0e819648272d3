/*
 * Hands sound requests to one worker thread as posted messages that carry the sound code.
 * PlaySystemSound starts the worker on demand, StartThread waits for its signal, and WorkerProc
 * turns the codes into asynchronous plays. StopThread posts WM_QUIT, waits for the thread to end
 * and clears the handle, which lets a later request start a new worker. The replaceable play
 * function is shared by the whole process and atomic, since the worker reads it on its own thread.
 */
#include "toolkit/foundation/CXTPSoundManager.h"

#include <mmsystem.h>

#include <atomic>

#include "toolkit/foundation/CXTPSingletonPointer.h"

namespace {

std::atomic<CXTPSoundManager::PFNPLAYSOUND> g_pfnPlaySound{nullptr};

BOOL Play(LPCWSTR pszSound, DWORD fdwSound)
{
    CXTPSoundManager::PFNPLAYSOUND pfn = g_pfnPlaySound.load();
    return pfn != nullptr ? pfn(pszSound, nullptr, fdwSound) : ::PlaySoundW(pszSound, nullptr, fdwSound);
}

} // namespace

CXTPSoundManager::~CXTPSoundManager()
{
    StopThread();
}

void CXTPSoundManager::SetPlaySoundFunction(PFNPLAYSOUND pfnPlaySound)
{
    g_pfnPlaySound.store(pfnPlaySound);
}

void CXTPSoundManager::PlaySystemSound(int nSound)
{
    if (!m_bSystemSoundsEnabled || !m_bMenuSoundsEnabled)
        return;
    if (m_hThread == nullptr)
        StartThread();
    // The handle is still null if the thread could not be created; the request is then dropped
    // silently.
    if (m_hThread != nullptr)
        ::PostThreadMessageW(m_dwThreadId, WM_USER, static_cast<WPARAM>(nSound), 0);
}

void CXTPSoundManager::StartThread()
{
    // Suspended at first, so that m_hStartEvent and the priority are set before WorkerProc runs
    // and reads the event.
    m_hThread = ::CreateThread(nullptr, 0, &WorkerProc, this, CREATE_SUSPENDED, &m_dwThreadId);
    if (m_hThread == nullptr) {
        m_dwThreadId = 0;
        return;
    }
    m_hStartEvent = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    ::SetThreadPriority(m_hThread, THREAD_PRIORITY_BELOW_NORMAL);
    ::ResumeThread(m_hThread);
    if (m_hStartEvent != nullptr) {
        ::WaitForSingleObject(m_hStartEvent, INFINITE);
        ::CloseHandle(m_hStartEvent);
        m_hStartEvent = nullptr;
    }
}

void CXTPSoundManager::StopThread()
{
    if (m_hThread == nullptr)
        return;
    ::PostThreadMessageW(m_dwThreadId, WM_QUIT, 0, 0);
    ::WaitForSingleObject(m_hThread, INFINITE);
    ::CloseHandle(m_hThread);
    m_hThread = nullptr;
    m_dwThreadId = 0;
}

DWORD WINAPI CXTPSoundManager::WorkerProc(LPVOID pParam)
{
    CXTPSoundManager* pThis = static_cast<CXTPSoundManager*>(pParam);
    MSG msg;
    // The queue must exist before the starter posts its first request.
    ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    if (pThis->m_hStartEvent != nullptr)
        ::SetEvent(pThis->m_hStartEvent);

    const DWORD dwFlags = SND_ALIAS | SND_NODEFAULT | SND_ASYNC;
    // WM_QUIT yields 0 and an error -1; both end the loop.
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message != WM_USER)
            continue;
        if (msg.wParam == xtpSoundMenuCommand)
            Play(L"MenuCommand", dwFlags);
        else if (msg.wParam == xtpSoundMenuPopup)
            Play(L"MenuPopup", dwFlags);
    }
    // Plays are asynchronous, so one may still be sounding; a null name stops it before the thread
    // ends.
    Play(nullptr, SND_PURGE);
    return 0;
}

CXTPSoundManager* DAVGetSoundManager()
{
    static CXTPSingletonPointer holder(CXTPSingletonPointer::Make<CXTPSoundManager>());
    return static_cast<CXTPSoundManager*>(holder.GetInstance());
}
