/*
 * Streams frames to a child process through an anonymous pipe, with one writer thread between the
 * caller and the pipe. Add puts a frame in a queue that WriteQueued empties in order; both sides
 * share the queue, its byte count and the two flags under m_lock and signal changes through
 * m_changed. Start comes first, then Add for the frames, then Finish, or Stop to give up early.
 * Once the writer thread runs, it closes the pipe's write end itself when it leaves.
 */
#include "animexport/CFfmpegFeed.h"

#include <algorithm>
#include <chrono>

namespace {

// Large enough for a frame or two, so that the writer seldom waits on ffmpeg.
const DWORD kPipeBytes = 4u << 20;
const int kWaitMs = 10;

} // namespace

CFfmpegFeed::~CFfmpegFeed()
{
    Stop();
}

bool CFfmpegFeed::Start(const CString& commandLine)
{
    SECURITY_ATTRIBUTES inherited = {sizeof(inherited), nullptr, TRUE};
    HANDLE hRead = nullptr;
    if (!::CreatePipe(&hRead, &m_hInput, &inherited, kPipeBytes))
        return false;
    // Only the child's end goes to the child: ours would keep its input open.
    ::SetHandleInformation(m_hInput, HANDLE_FLAG_INHERIT, 0);
    // The child gets its own copy of the read end, so ours is closed whether or not the start
    // succeeded. Left open, it would keep the pipe whole after the child's death and a blocked
    // WriteFile would never fail.
    const bool started = m_process.Start(commandLine, hRead);
    ::CloseHandle(hRead);
    if (!started) {
        ::CloseHandle(m_hInput);
        m_hInput = nullptr;
        return false;
    }
    m_writer = std::thread([this] { WriteQueued(); });
    return true;
}

bool CFfmpegFeed::Add(std::vector<BYTE> bytes, const std::function<bool()>& pumpAndTestAbort)
{
    std::unique_lock<std::mutex> lock(m_lock);
    // A frame of 1920 x 1080 in 24 bits takes 6,220,800 bytes, so ten fit in the 64 MB and the
    // eleventh waits. With an empty queue a frame is taken whatever its size, or one above the
    // limit would wait for ever.
    while (!m_broken && !m_queue.empty() && m_queuedBytes + bytes.size() > kQueuedBytes) {
        m_changed.wait_for(lock, std::chrono::milliseconds(kWaitMs));
        // The callback runs unlocked: the writer needs the lock to make room, and Stop takes it
        // again through EndInput.
        lock.unlock();
        const bool abort = pumpAndTestAbort();
        if (abort) {
            Stop();
            return false;
        }
        lock.lock();
    }
    if (m_broken || m_closing || !m_writer.joinable())
        return false;
    m_queuedBytes += bytes.size();
    m_queue.push_back(std::move(bytes));
    m_changed.notify_all();
    return true;
}

CFfmpegProcess::Result CFfmpegFeed::Finish(const std::function<bool()>& pumpAndTestAbort, DWORD* pExitCode)
{
    EndInput();
    const CFfmpegProcess::Result result = m_process.Wait(pumpAndTestAbort, pExitCode);
    // An ended child breaks the pipe, which ends a write still waiting.
    if (m_writer.joinable())
        m_writer.join();
    return result;
}

void CFfmpegFeed::Stop()
{
    EndInput();
    m_process.End();
    if (m_writer.joinable())
        m_writer.join();
    if (m_hInput != nullptr) {
        ::CloseHandle(m_hInput);
        m_hInput = nullptr;
    }
}

void CFfmpegFeed::EndInput()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_closing = true;
    m_changed.notify_all();
}

void CFfmpegFeed::WriteQueued()
{
    for (;;) {
        std::vector<BYTE> bytes;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            m_changed.wait(lock, [this] { return !m_queue.empty() || m_closing; });
            if (m_queue.empty())
                break;
            bytes = std::move(m_queue.front());
            m_queue.pop_front();
        }
        size_t done = 0;
        while (done < bytes.size()) {
            DWORD written = 0;
            const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
            if (!::WriteFile(m_hInput, bytes.data() + done, chunk, &written, nullptr) || written == 0)
                break;
            done += written;
        }
        std::lock_guard<std::mutex> lock(m_lock);
        // Subtracted only after the write, so the frame being written still counts against the
        // limit in Add.
        m_queuedBytes -= bytes.size();
        if (done < bytes.size()) {
            // The child stopped reading: nothing more reaches it.
            m_broken = true;
            m_queue.clear();
            m_queuedBytes = 0;
        }
        m_changed.notify_all();
        if (m_broken)
            break;
    }
    // The end of the input tells ffmpeg the last frame has come.
    std::lock_guard<std::mutex> lock(m_lock);
    ::CloseHandle(m_hInput);
    // Cleared so that Stop, which looks at it after joining this thread, does not close the handle
    // a second time.
    m_hInput = nullptr;
}
