#pragma once
#include <windows.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "animexport/CGifAnimEncoder.h"
#include "animexport/CGifAnimExport.h"

// Codes the frames of an animated GIF export on worker threads while the
// frames are still being rendered: each frame, given as the pixels its file
// was written from or else read from the file, is prepared with the export's
// settings and coded at its own size, and kept until the export takes it.
// The export codes itself, from the file, any frame not found here.
class CGifFrameCoder
{
public:
    // One frame file loaded, prepared and coded.
    struct Frame
    {
        bool loaded = false;
        bool coded = false;
        CSize sourceSize;
        CSize preparedSize;
        CGifAnimEncoder::CodedFrame codedFrame;
    };

    // The coded frames kept at once stay within about nMemoryLimit bytes;
    // frames named beyond that are left to the export.
    CGifFrameCoder(const CGifAnimExport::Settings& settings, int nSampleFactor, size_t nMemoryLimit = 256u << 20);
    // Stops the workers; a frame in work is finished first.
    ~CGifFrameCoder();

    // Starts coding the frame file (written completely before the call):
    // the pixels written to it when given, else the file as read back.
    void Add(const CString& file, std::unique_ptr<CISImageEx> pixels = nullptr);
    // Takes the frame coded from that file, waiting until it is; false for a
    // file never added, left out or taken before.
    bool Take(const CString& file, Frame& frame);
    // True when frames coded for these values are the export's own.
    bool CodesFor(const CGifAnimExport::Settings& settings, int nSampleFactor) const;

    // Loads, prepares and codes one frame file: brought to firstSize when set
    // and differing, coded at nWidth x nHeight (its own size when 0). Never
    // throws; a frame read but not coded (out of memory) is loaded, not coded.
    static void Code(LPCTSTR lpszFile, const CGifAnimExport::Settings& settings, CSize firstSize, int nWidth,
                     int nHeight, int nSampleFactor, Frame& frame);
    // The same with the frame's pixels (24 bits), changed in place.
    static void Code(CISImageEx& image, const CGifAnimExport::Settings& settings, CSize firstSize, int nWidth,
                     int nHeight, int nSampleFactor, Frame& frame);

private:
    enum class State { Waiting, Working, Done, Dropped };
    struct Entry
    {
        State state = State::Waiting;
        Frame frame;
        std::unique_ptr<CISImageEx> pixels;
        size_t bytes = 0;
    };

    void Work();

    const CGifAnimExport::Settings m_settings;
    const int m_nSampleFactor;
    const size_t m_nMemoryLimit;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::wstring, Entry> m_entries;
    std::deque<std::wstring> m_queue;
    size_t m_nBytes; // kept and in work
    bool m_bStopping;
    std::vector<std::thread> m_workers;

    CGifFrameCoder(const CGifFrameCoder&) = delete;
    CGifFrameCoder& operator=(const CGifFrameCoder&) = delete;
};
