/*
 * Packs pixel buffers into shared byte streams, band by band on workers, and hands a stream out
 * again when the same buffer is asked for. PackAhead queues a picture early; Packed finds it by
 * address and length, waits for its bands and compares checksums, or packs it on the spot. Nested
 * sessions of a thread form a chain through m_outer, so they must end in reverse order on the
 * thread that made them.
 */
#include "imaging/CPackedPictures.h"

#include <libdeflate.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "imaging/CPictureStream.h"
#include "imaging/CPictureWork.h"

namespace {

thread_local CPackedPictures* t_innermost = nullptr;

} // namespace

struct CPackedPictures::Entry
{
    // Not owned: the buffer must stay readable until its bands are packed, and StillHolds reads it
    // again.
    const BYTE* pixels = nullptr;
    std::size_t bytes = 0;
    std::vector<CPictureStream::Band> bands;
    std::vector<uint32_t> crcs;
    std::vector<CPictureWork::Ticket> tickets;
    // Bands still packing: the one that packs last joins them, on its worker.
    std::atomic<int> remaining{0};
    Stream stream;

    void Join()
    {
        try {
            std::vector<BYTE> joined = CPictureStream::Join(bands, bytes);
            if (!joined.empty())
                stream = std::make_shared<const std::vector<BYTE>>(std::move(joined));
        } catch (...) {
            // No memory: the picture goes in unpacked.
        }
    }

    void Finish()
    {
        for (const CPictureWork::Ticket& ticket : tickets)
            CPictureWork::Finish(ticket);
    }
    // Whether the pixels at the entry's address are still those it packed.
    bool StillHolds() const
    {
        // Address and length cannot show that a buffer was rewritten, so each band is compared by
        // two checksums taken when it was packed.
        for (std::size_t i = 0; i < bands.size(); ++i) {
            const std::size_t start = CPictureStream::BandStart(bytes, static_cast<int>(i));
            const std::size_t length = CPictureStream::BandEnd(bytes, static_cast<int>(i)) - start;
            if (libdeflate_adler32(1, pixels + start, length) != bands[i].adler ||
                libdeflate_crc32(0, pixels + start, length) != crcs[i])
                return false;
        }
        return true;
    }
};

CPackedPictures::CPackedPictures() : m_outer(t_innermost)
{
    t_innermost = this;
}

CPackedPictures::~CPackedPictures()
{
    // Workers hold plain pointers to the entries, so they have to finish before m_entries is
    // destroyed.
    Settle();
    t_innermost = m_outer;
}

void CPackedPictures::PackAhead(const BYTE* pixels, std::size_t bytes)
{
    if (pixels == nullptr || bytes == 0)
        return;
    // A buffer rewritten since it was queued is not noticed here; Packed finds that out.
    for (const auto& entry : m_entries)
        if (entry->pixels == pixels && entry->bytes == bytes)
            return;
    try {
        m_entries.push_back(Start(pixels, bytes));
        ++m_packed;
    } catch (...) {
        // No memory to queue it: it packs when it is written.
    }
}

void CPackedPictures::Settle()
{
    for (const auto& entry : m_entries)
        entry->Finish();
}

std::shared_ptr<CPackedPictures::Entry> CPackedPictures::Start(const BYTE* pixels, std::size_t bytes)
{
    auto entry = std::make_shared<Entry>();
    entry->pixels = pixels;
    entry->bytes = bytes;
    const int count = CPictureStream::BandCount(bytes);
    entry->bands.resize(static_cast<std::size_t>(count));
    entry->crcs.resize(static_cast<std::size_t>(count));
    // With the room reserved, storing a ticket needs no allocation that could fail after its band
    // was queued.
    entry->tickets.reserve(static_cast<std::size_t>(count));
    // Set before the first band starts, or a fast one could take itself for the last and join
    // unfinished bands.
    entry->remaining.store(count);
    try {
        for (int i = 0; i < count; ++i) {
            Entry* e = entry.get();
            entry->tickets.push_back(CPictureWork::Start([e, i] {
                const std::size_t start = CPictureStream::BandStart(e->bytes, i);
                const std::size_t length = CPictureStream::BandEnd(e->bytes, i) - start;
                try {
                    e->bands[static_cast<std::size_t>(i)] = CPictureStream::PackBand(e->pixels, e->bytes, i);
                } catch (...) {
                    // No memory: the band stays not ok, and the picture unpacked.
                }
                e->crcs[static_cast<std::size_t>(i)] = libdeflate_crc32(0, e->pixels + start, length);
                // fetch_sub returns the count from before: three bands get 3, 2 and 1, and the one
                // that gets 1 joins.
                if (e->remaining.fetch_sub(1) == 1)
                    e->Join();
            }));
        }
    } catch (...) {
        // The bands queued join nothing: the entry is not used.
        entry->remaining.fetch_add(count);
        entry->Finish();
        throw;
    }
    return entry;
}

CPackedPictures::Stream CPackedPictures::Take(Entry& entry)
{
    entry.Finish();
    return entry.stream;
}

CPackedPictures::Stream CPackedPictures::Packed(const BYTE* pixels, std::size_t bytes)
{
    if (pixels == nullptr || bytes == 0)
        return nullptr;
    CPackedPictures* session = t_innermost;
    if (session == nullptr) {
        // The temporary session becomes t_innermost, so the second call finds one. The stream
        // outlives it through its shared pointer.
        CPackedPictures alone;
        return Packed(pixels, bytes);
    }
    Stream stream;
    try {
        auto& entries = session->m_entries;
        const auto kept = std::find_if(entries.rbegin(), entries.rend(), [&](const std::shared_ptr<Entry>& e) {
            return e->pixels == pixels && e->bytes == bytes;
        });
        if (kept != entries.rend()) {
            const std::shared_ptr<Entry> entry = *kept;
            stream = Take(*entry);
            if (stream == nullptr || !entry->StillHolds()) {
                // Changed since, or not packed for want of memory: packed anew.
                stream = nullptr;
                // A reverse iterator's base() is one past its element, hence the step: for index
                // 2, kept.base() is index 3 and that of the next is 2.
                entries.erase(std::next(kept).base());
            }
        }
        if (stream == nullptr) {
            entries.push_back(session->Start(pixels, bytes));
            ++session->m_packed;
            stream = Take(*entries.back());
        }
    } catch (...) {
        stream = nullptr;
    }
    // Runs after a failed packing too, when the stream is null.
    if (session->m_handedOut)
        session->m_handedOut();
    return stream;
}
