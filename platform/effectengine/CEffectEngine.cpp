/*
 * Runs a loaded effect over four-byte pixels, either on the caller's thread or on a worker thread,
 * and keeps the last finished result for pickup. Load has to succeed first, since both run methods
 * return silently without a program. A run works on its own copy of the pixels, moves the result
 * into place under m_outputLock and then posts WM_COMMAND to the window, which can fetch it
 * through GetOutputSize and GetOutput.
 */
#include "platform/effectengine/CEffectEngine.h"

#include <cstring>

#include "platform/effectengine/CEffectFile.h"

CEffectEngine& CEffectEngine::Instance()
{
    static CEffectEngine engine;
    return engine;
}

void CEffectEngine::Reset()
{
    // The flag must be up before the wait, or FinishWorker would sit through the rest of the run.
    m_abort = true;
    FinishWorker();
    // The control points into the program, so it is detached before the program is freed.
    m_control.Rebuild(nullptr);
    m_program.reset();
    std::lock_guard<std::mutex> lock(m_outputLock);
    m_output.clear();
    m_outputWidth = m_outputHeight = 0;
    m_final = false;
}

void CEffectEngine::FinishWorker()
{
    if (m_worker == nullptr)
        return;
    // A run stops within a row of its abort; the bound only guards a hung system.
    WaitForSingleObject(m_worker, 30000);
    CloseHandle(m_worker);
    m_worker = nullptr;
    m_job.reset();
}

bool CEffectEngine::Load(const wchar_t* path)
{
    std::string body;
    auto program = std::make_unique<CEffectProgram>();
    // Parsed into a separate object, so a file that fails to read or parse leaves the loaded
    // effect and the control as they were.
    if (!CEffectFile::ReadBody(path, body) || !program->Parse(body))
        return false;
    m_program = std::move(program);
    // The control shows the old effect's values until it is updated; keep its pointer valid.
    m_control.Rebuild(m_program.get());
    return true;
}

void CEffectEngine::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (window != nullptr && message != 0)
        PostMessageW(window, message, wParam, lParam);
}

void CEffectEngine::ProcessQuick(const BYTE* bits, int width, int height, HWND window, double scale)
{
    if (bits == nullptr || width <= 0 || height <= 0 || m_program == nullptr)
        return;
    if (m_running) {
        m_abort = true;
        FinishWorker();
    }
    // Four bytes a pixel: 640 by 480 copies 1,228,800 bytes.
    std::vector<BYTE> pixels(bits, bits + static_cast<size_t>(width) * height * 4);
    m_program->Run(pixels.data(), width, height, scale, nullptr);
    {
        std::lock_guard<std::mutex> lock(m_outputLock);
        m_output = std::move(pixels);
        m_outputWidth = width;
        m_outputHeight = height;
    }
    m_final = true;
    Post(window, WM_COMMAND, MAKEWPARAM(m_doneId, 0), 0);
}

void CEffectEngine::ProcessFull(const BYTE* bits, int width, int height, HWND window)
{
    if (bits == nullptr || width <= 0 || height <= 0 || m_program == nullptr)
        return;
    m_abort = true;
    FinishWorker();
    // Built aside, so that a failed allocation leaves no half-made job.
    auto job = std::make_unique<Job>();
    job->program = *m_program;
    job->pixels.assign(bits, bits + static_cast<size_t>(width) * height * 4);
    job->width = width;
    job->height = height;
    job->window = window;
    m_job = std::move(job);
    m_abort = false;
    m_final = false;
    // Raised before the thread exists: a short run could otherwise lower it first, and the late
    // store would leave IsRunning true after the run had ended.
    m_running = true;
    m_worker = CreateThread(nullptr, 0, &CEffectEngine::FullRun, this, 0, nullptr);
    if (m_worker == nullptr) {
        m_running = false;
        m_job.reset();
    }
}

DWORD WINAPI CEffectEngine::FullRun(LPVOID parameter)
{
    auto* self = static_cast<CEffectEngine*>(parameter);
    Job& job = *self->m_job;
    int lastPercent = -1;
    bool finished = false;
    // An exception leaving the thread would end the whole program: a run
    // that runs out of memory simply does not finish.
    try {
        finished = job.program.Run(job.pixels.data(), job.width, job.height, 1.0, [&](int done, int total) {
            if (const int delay = self->m_rowDelay; delay > 0)
                Sleep(static_cast<DWORD>(delay));
            // Whole percents limit the posts: with 300 rows, row 1 gives 0 and is posted because
            // lastPercent starts at -1, row 2 gives 0 again and is skipped, row 3 gives 1.
            const int percent = total > 0 ? done * 100 / total : 100;
            if (percent != lastPercent) {
                lastPercent = percent;
                self->Post(job.window, self->m_progressMessage, static_cast<WPARAM>(percent), 0);
            }
            return !self->m_abort;
        });
    } catch (...) {
        finished = false;
    }
    if (finished && !self->m_abort) {
        {
            std::lock_guard<std::mutex> lock(self->m_outputLock);
            self->m_output = std::move(job.pixels);
            self->m_outputWidth = job.width;
            self->m_outputHeight = job.height;
        }
        // Both flags are settled before the post, so a window handling the message finds the run
        // over and the result in place.
        self->m_final = true;
        self->m_running = false;
        self->Post(job.window, WM_COMMAND, MAKEWPARAM(self->m_doneId, 0), 0);
    } else {
        // An aborted or failed run posts no done message and leaves the earlier output untouched.
        self->m_running = false;
    }
    return 0;
}

void CEffectEngine::GetOutputSize(int& width, int& height)
{
    std::lock_guard<std::mutex> lock(m_outputLock);
    width = m_outputWidth;
    height = m_outputHeight;
}

bool CEffectEngine::GetOutput(BYTE* bits, int width, int height)
{
    std::lock_guard<std::mutex> lock(m_outputLock);
    // The size must match the stored one exactly, because the copy takes the whole buffer.
    if (bits == nullptr || width != m_outputWidth || height != m_outputHeight || m_output.empty())
        return false;
    std::memcpy(bits, m_output.data(), m_output.size());
    return true;
}

void CEffectEngine::SetMessages(UINT done, UINT second, UINT progress)
{
    m_doneId = done;
    m_secondId = second;
    m_progressMessage = progress;
}
