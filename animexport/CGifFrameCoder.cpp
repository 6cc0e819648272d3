/*
 * Codes GIF frames ahead of the export on worker threads of lowered priority. Add puts a file
 * name, perhaps with its pixels, on a queue; Work takes it off, runs Code without holding the lock
 * and stores the result in the map; Take hands the result over, blocking while the frame is still
 * queued or in work. One mutex guards the map, the queue, the byte count and the stop flag, and
 * one condition variable wakes both workers and takers. An entry marked Dropped makes Take return
 * false, which leaves the frame to the caller.
 */
#include "animexport/CGifFrameCoder.h"

#include <algorithm>
#include <new>
#include <system_error>

#include "imaging/CBandWorkers.h"
#include "imaging/CISImageEx.h"

namespace {

const int kModeBicubic = 17;

// Counts the buffers by size, not capacity, so the total held against the limit is approximate.
size_t KeptBytes(const CGifFrameCoder::Frame& frame)
{
    const CGifAnimEncoder::CodedFrame& coded = frame.codedFrame;
    return coded.indexPixels.size() + coded.imageData.size() + coded.colorTable.size() + sizeof(frame);
}

} // namespace

CGifFrameCoder::CGifFrameCoder(const CGifAnimExport::Settings& settings, int nSampleFactor, size_t nMemoryLimit)
    : m_settings(settings), m_nSampleFactor(nSampleFactor), m_nMemoryLimit(nMemoryLimit), m_nBytes(0),
      m_bStopping(false)
{
    // The thread that renders keeps one processor busy. Without any worker
    // every frame is left to the export.
    const int workers = std::max(1, CBandWorkers::Threads() - 1);
    // The threads start in the body, when every member they touch has been constructed. If the
    // system refuses one partway, those already started stay in use.
    try {
        for (int i = 0; i < workers; ++i)
            m_workers.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {}
}

CGifFrameCoder::~CGifFrameCoder()
{
    {
        // The flag is set under the mutex so that a worker between testing its condition and going
        // to sleep cannot miss it. Queued frames are abandoned here, and the joins below must end
        // before the map and mutex are destroyed.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStopping = true;
        m_queue.clear();
    }
    m_changed.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

void CGifFrameCoder::Add(const CString& file, std::unique_ptr<CISImageEx> pixels)
{
    try {
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::wstring key(file.GetString());
        // A name is accepted once: Take leaves its entry in the map, so adding the same file again
        // does nothing even after its frame was taken.
        if (m_bStopping || m_workers.empty() || m_entries.count(key) != 0)
            return;
        // Left out until it is queued.
        Entry& entry = m_entries[key];
        // A new entry starts as Waiting. If queuing the name then throws, the entry must already
        // be Dropped, or Take would wait for a frame no worker will code.
        entry.state = State::Dropped;
        if (m_nBytes >= m_nMemoryLimit)
            return;
        m_queue.push_back(key);
        entry.state = State::Waiting;
        if (pixels != nullptr && pixels->HasPixels() && pixels->m_bpp == 24) {
            // Raw pixels count toward the limit until they are coded. Pixels of another depth are
            // not kept, and the worker reads the file instead.
            entry.bytes = static_cast<size_t>(pixels->BytesPerRow()) * pixels->m_height;
            entry.pixels = std::move(pixels);
            m_nBytes += entry.bytes;
        }
    } catch (const std::bad_alloc&) {
        return; // the export codes it
    }
    m_changed.notify_one();
}

bool CGifFrameCoder::Take(const CString& file, Frame& frame)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto found = m_entries.find(std::wstring(file.GetString()));
    if (found == m_entries.end())
        return false;
    Entry& entry = found->second;
    // The wait releases the lock, but the reference stays valid: a std::map does not move its
    // elements, and no entry is erased.
    m_changed.wait(lock, [&entry] { return entry.state == State::Done || entry.state == State::Dropped; });
    if (entry.state != State::Done)
        return false;
    frame = std::move(entry.frame);
    entry.frame = Frame();
    // A second Take of the same file now returns false instead of handing out an emptied frame.
    // Giving the bytes back lets later frames be accepted.
    entry.state = State::Dropped;
    m_nBytes -= entry.bytes;
    entry.bytes = 0;
    return true;
}

bool CGifFrameCoder::CodesFor(const CGifAnimExport::Settings& settings, int nSampleFactor) const
{
    return nSampleFactor == m_nSampleFactor && CGifAnimExport::SamePreparation(settings, m_settings);
}

void CGifFrameCoder::Work()
{
    // Rendering and writing the frames come first: coding them may lag.
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_bStopping || !m_queue.empty(); });
        if (m_bStopping)
            return;
        // The name is found without a check because Add makes the map entry before it queues the
        // name.
        const auto found = m_entries.find(m_queue.front());
        m_queue.pop_front();
        Entry& entry = found->second;
        // Its own pixels are counted already.
        if (m_nBytes - entry.bytes >= m_nMemoryLimit) {
            // With a limit of 100, a total of 130 and 20 of them its own, 110 remain without this
            // frame, so it is dropped and its 20 are given back. Waiting takers are woken to learn
            // of it.
            entry.state = State::Dropped;
            entry.pixels.reset();
            m_nBytes -= entry.bytes;
            entry.bytes = 0;
            m_changed.notify_all();
            continue;
        }
        entry.state = State::Working;
        std::unique_ptr<CISImageEx> pixels = std::move(entry.pixels);
        // Coding runs unlocked so that workers proceed in parallel and Add is not held up. The
        // entry's bytes stay counted meanwhile.
        lock.unlock();
        Frame frame;
        if (pixels != nullptr)
            Code(*pixels, m_settings, CSize(), 0, 0, m_nSampleFactor, frame);
        else
            Code(found->first.c_str(), m_settings, CSize(), 0, 0, m_nSampleFactor, frame);
        pixels.reset();
        lock.lock();
        // The map's entries stay where they are while others are added.
        m_nBytes -= entry.bytes;
        entry.bytes = KeptBytes(frame);
        entry.frame = std::move(frame);
        // Done is set even when loading or coding failed, so a caller of Take must still look at
        // the frame's loaded and coded flags.
        entry.state = State::Done;
        m_nBytes += entry.bytes;
        m_changed.notify_all();
    }
}

void CGifFrameCoder::Code(LPCTSTR lpszFile, const CGifAnimExport::Settings& settings, CSize firstSize, int nWidth,
                          int nHeight, int nSampleFactor, Frame& frame)
{
    try {
        CISImageEx image;
        // An exception here leaves loaded false, which tells an unreadable file from one that was
        // read but not coded.
        image.LoadFile(lpszFile, CISImageEx::typeUnknown, 0);
        Code(image, settings, firstSize, nWidth, nHeight, nSampleFactor, frame);
    } catch (const std::bad_alloc&) {
        frame.coded = false;
    } catch (CException* e) {
        e->Delete();
        frame.coded = false;
    }
}

void CGifFrameCoder::Code(CISImageEx& image, const CGifAnimExport::Settings& settings, CSize firstSize, int nWidth,
                          int nHeight, int nSampleFactor, Frame& frame)
{
    // Runs on worker threads: nothing may escape it.
    try {
        if (!image.HasPixels())
            return;
        frame.loaded = true;
        frame.sourceSize = image.GetSize();
        CGifAnimExport::PrepareFrame(image, settings);
        if (firstSize.cx > 0 && image.GetSize() != firstSize)
            image.Resize(firstSize, kModeBicubic, FALSE);
        // Taken after the optional resize, so it is the size of the picture handed to the coder.
        frame.preparedSize = image.GetSize();
        frame.coded = CGifAnimEncoder::CodeFrame(image, nWidth, nHeight, nSampleFactor, frame.codedFrame);
    } catch (const std::bad_alloc&) {
        frame.coded = false;
    } catch (CException* e) {
        e->Delete();
        frame.coded = false;
    }
}
