#pragma once
#include <windows.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "animexport/CFfmpegProcess.h"

// ffmpeg reading its input from a pipe: an export hands it each frame as
// soon as the frame is there, so ffmpeg encodes while later frames render.
// A thread of its own writes the frames to the pipe in order; the caller
// only waits when more than kQueuedBytes wait to be written (ffmpeg is
// slower than the render), dispatching messages meanwhile.
class CFfmpegFeed
{
public:
    enum : size_t { kQueuedBytes = 64u << 20 };

    CFfmpegFeed() = default;
    // A child still running is ended.
    ~CFfmpegFeed();
    CFfmpegFeed(const CFfmpegFeed&) = delete;
    CFfmpegFeed& operator=(const CFfmpegFeed&) = delete;

    // Starts the command with the pipe as its standard input.
    bool Start(const CString& commandLine);
    // Queues one frame's bytes. While too many wait, pumpAndTestAbort runs
    // every few milliseconds; its true ends the child. False when the child
    // takes no more input.
    bool Add(std::vector<BYTE> bytes, const std::function<bool()>& pumpAndTestAbort);
    // Ends the input after the queued frames and waits for the child as
    // CFfmpegProcess::Wait does.
    CFfmpegProcess::Result Finish(const std::function<bool()>& pumpAndTestAbort, DWORD* pExitCode = nullptr);
    // Ends the child; the queued frames are dropped.
    void Stop();

private:
    void WriteQueued();
    void EndInput();

    CFfmpegProcess m_process;
    HANDLE m_hInput = nullptr;
    std::thread m_writer;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::vector<BYTE>> m_queue;
    size_t m_queuedBytes = 0;
    bool m_closing = false;
    bool m_broken = false;
};
