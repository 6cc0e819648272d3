/*
 * Declares the shared engine object and the state its threads pass between them. Callers load an
 * effect, start a quick or full run, then poll IsRunning or wait for the posted message before
 * fetching the output. A mutex guards the output and the run flags are atomic.
 */
#pragma once
#include <windows.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/effectengine/CEffectProgram.h"
#include "platform/effectengine/CParameterControl.h"

// The engine behind the exports: the loaded effect, the last result, the
// full run's worker thread and the parameter control. One per process.
class CEffectEngine
{
public:
    enum { kVersion = 100 };

    static CEffectEngine& Instance();

    void Reset();
    bool Load(const wchar_t* path);
    void ProcessQuick(const BYTE* bits, int width, int height, HWND window, double scale);
    void ProcessFull(const BYTE* bits, int width, int height, HWND window);
    bool IsRunning() const { return m_running; }
    bool IsFinal() const { return m_final; }
    void GetOutputSize(int& width, int& height);
    bool GetOutput(BYTE* bits, int width, int height);
    // Returns at once; the worker sees the flag at its next progress callback, so the run may
    // still be going.
    void Abort() { m_abort = true; }
    void SetMessages(UINT done, UINT second, UINT progress);

    CParameterControl& Control() { return m_control; }
    void UpdateControl() { m_control.Rebuild(m_program.get()); }

    bool m_is6Static = false;
    std::atomic<int> m_rowDelay{0};

private:
    static DWORD WINAPI FullRun(LPVOID parameter);
    void FinishWorker();
    void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const;

    std::unique_ptr<CEffectProgram> m_program;
    CParameterControl m_control;
    UINT m_doneId = 0;
    UINT m_secondId = 0;
    UINT m_progressMessage = 0;

    // Held while the buffer and its two sizes change, so a reader gets a matching set.
    std::mutex m_outputLock;
    std::vector<BYTE> m_output;
    int m_outputWidth = 0;
    int m_outputHeight = 0;

    // The full run's job, owned by the worker while it runs.
    struct Job
    {
        CEffectProgram program;
        std::vector<BYTE> pixels;
        int width = 0;
        int height = 0;
        HWND window = nullptr;
    };
    std::unique_ptr<Job> m_job;
    // Stays open after a run ends until FinishWorker closes it, so m_running, not this handle,
    // tells whether a run is going.
    HANDLE m_worker = nullptr;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_abort{false};
    std::atomic<bool> m_final{false};
};
