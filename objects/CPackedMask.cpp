/*
 * Turns a byte buffer into a mix of repeated-byte items and literal stretches, and back. Packing
 * scans once and holds short repeats back as pending literals until a long run or the end of the
 * input flushes them. Unpacking walks the items twice, first to check the sizes and then to write.
 * Both directions share one header format, so a change in the count writer needs the matching
 * change in the reader.
 */
#include "objects/CPackedMask.h"

#include <cstring>
#include <initializer_list>

namespace {

// Shorter repeats go into the literal stretch around them: an item costs two
// bytes at least.
constexpr size_t kShortestRun = 4;

void PutCount(std::vector<BYTE>& out, size_t count, bool run)
{
    // A run of 300 gives 601: its low seven bits, 0x59, go out first as 0xD9, then 4, so the
    // header is D9 04.
    size_t value = (count << 1) | (run ? 1 : 0);
    while (value >= 0x80) {
        out.push_back(static_cast<BYTE>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<BYTE>(value));
}

void PutLiteral(std::vector<BYTE>& out, const BYTE* bytes, size_t count)
{
    if (count == 0)
        return;
    PutCount(out, count, false);
    out.insert(out.end(), bytes, bytes + count);
}

bool GetCount(const std::vector<BYTE>& packed, size_t& at, size_t& value)
{
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (at >= packed.size())
            return false;
        const BYTE b = packed[at++];
        value |= static_cast<size_t>(b & 0x7F) << shift;
        if (b < 0x80)
            return true;
    }
    return false;
}

} // namespace

std::vector<BYTE> CPackedMask::Pack(const BYTE* bytes, size_t size)
{
    std::vector<BYTE> out;
    size_t literal = 0; // where the pending literal stretch starts
    size_t i = 0;
    while (i < size) {
        size_t end = i + 1;
        while (end < size && bytes[end] == bytes[i])
            ++end;
        // For 5 5 7 7 7 7 the pair of fives stays pending and goes out as a literal just before
        // the run of four.
        if (end - i >= kShortestRun) {
            PutLiteral(out, bytes + literal, i - literal);
            PutCount(out, end - i, true);
            out.push_back(bytes[i]);
            literal = end;
        }
        i = end;
    }
    PutLiteral(out, bytes + literal, size - literal);
    out.shrink_to_fit();
    return out;
}

bool CPackedMask::Unpack(const std::vector<BYTE>& packed, BYTE* out, size_t size)
{
    // The items are walked once before any byte is written, so a mismatch leaves `out` as it was.
    for (bool write : {false, true}) {
        size_t at = 0;
        size_t written = 0;
        while (at < packed.size()) {
            size_t header = 0;
            if (!GetCount(packed, at, header))
                return false;
            const size_t count = header >> 1;
            const bool run = (header & 1) != 0;
            const size_t stored = run ? 1 : count;
            // Neither written nor at passes its limit, so the subtractions cannot wrap; adding a
            // huge count from a header to written could.
            if (count > size - written || stored > packed.size() - at)
                return false;
            if (write && run)
                std::memset(out + written, packed[at], count);
            else if (write)
                std::memcpy(out + written, packed.data() + at, count);
            at += stored;
            written += count;
        }
        if (written != size)
            return false;
    }
    return true;
}
