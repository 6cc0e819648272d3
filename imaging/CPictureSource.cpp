/*
 * Keeps a packed stream together with checksums of the pixels it gave, so that later the pixels
 * can be recognised as unchanged. The first unpacking records the sums band by band; a later check
 * compares them, one band on the calling thread and the rest on workers.
 */
#include "imaging/CPictureSource.h"

#include <libdeflate.h>

#include <algorithm>
#include <atomic>
#include <utility>

#include "imaging/CPictureStream.h"
#include "imaging/CPictureWork.h"

namespace {

// Atomic, so sources made on different threads get different numbers; the first is 1.
std::atomic<unsigned long long> g_lastSerial{0};

} // namespace

CPictureSource::CPictureSource(std::vector<BYTE>&& stream, std::size_t bytes)
    : m_stream(std::move(stream)), m_bytes(bytes), m_serial(++g_lastSerial)
{}

std::size_t CPictureSource::BandCount() const
{
    // Rounds up: 5 MiB makes 3 bands of up to 2 MiB. Zero bytes still make one empty band.
    return std::max<std::size_t>(1, (m_bytes + kCheckBytes - 1) / kCheckBytes);
}

CPictureSource::Sums CPictureSource::BandSums(const BYTE* pixels, std::size_t band) const
{
    const std::size_t start = band * kCheckBytes;
    const std::size_t length = std::min(kCheckBytes, m_bytes - std::min(m_bytes, start));
    // 0 and 1 are the starting values of CRC-32 and Adler-32.
    return {libdeflate_crc32(0, pixels + start, length), libdeflate_adler32(1, pixels + start, length)};
}

bool CPictureSource::UnpackFirst(BYTE* pixels)
{
    if (!Unpack(pixels))
        return false;
    try {
        const std::size_t count = BandCount();
        m_sums.reserve(count);
        for (std::size_t band = 0; band < count; ++band)
            m_sums.push_back(BandSums(pixels, band));
        // Set only after the last sum. If memory runs out the pixels are still good and the result
        // true, but Describes will answer false.
        m_whole = true;
    } catch (...) {
        // No memory for the sums: the source stands for nothing.
    }
    return true;
}

bool CPictureSource::Unpack(BYTE* pixels) const
{
    return CPictureStream::Unpack(m_stream.data(), m_stream.size(), pixels, m_bytes);
}

bool CPictureSource::Describes(const BYTE* pixels, std::size_t bytes) const
{
    if (!m_whole || pixels == nullptr || bytes != m_bytes)
        return false;
    const std::size_t count = m_sums.size();
    // One char a band, so workers can write neighbouring results at the same time, which packed
    // bools would not allow.
    std::vector<char> same(count, 0);
    std::vector<CPictureWork::Ticket> tickets;
    try {
        tickets.reserve(count - 1);
        for (std::size_t band = 1; band < count; ++band)
            tickets.push_back(CPictureWork::Start(
                [this, pixels, band, &same] { same[band] = BandSums(pixels, band) == m_sums[band] ? 1 : 0; }));
    } catch (...) {
        // Not queued: checked here below.
    }
    same[0] = BandSums(pixels, 0) == m_sums[0] ? 1 : 0;
    // The workers write into the local vector, so all must finish before it is read or goes away.
    for (const CPictureWork::Ticket& ticket : tickets)
        CPictureWork::Finish(ticket);
    // Ticket i belongs to band i + 1. If queuing stopped after bands 1 and 2, this goes on from
    // band 3.
    for (std::size_t band = tickets.size() + 1; band < count; ++band)
        same[band] = BandSums(pixels, band) == m_sums[band] ? 1 : 0;
    return std::all_of(same.begin(), same.end(), [](char s) { return s != 0; });
}
