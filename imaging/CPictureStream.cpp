#include "imaging/CPictureStream.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include "imaging/CPictureWork.h"

namespace {

struct CompressorDeleter
{
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
struct DecompressorDeleter
{
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// zlib's header for a 32 KB window at the default level.
constexpr BYTE kZlibHeader[2] = {0x78, 0x9C};
// An empty stored block's length and its complement, after its 3 header bits
// and the padding to the next byte.
constexpr BYTE kEmptyStoredBlock[4] = {0x00, 0x00, 0xFF, 0xFF};

// The bit at which the last block of a raw deflate stream begins, and the
// padding bits after its end in the stream's last byte, found by reading the
// stream block by block with zlib; false when it does not read to its end.
bool FindLastBlock(const BYTE* data, std::size_t size, std::size_t& lastBit, int& padding)
{
    if (size > UINT_MAX)
        return false;
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    std::unique_ptr<BYTE[]> sink(new BYTE[64 * 1024]);
    stream.next_in = const_cast<BYTE*>(data);
    stream.avail_in = static_cast<uInt>(size);
    lastBit = 0;
    padding = -1;
    bool ended = false;
    for (;;) {
        const uInt before = stream.avail_in;
        stream.next_out = sink.get();
        stream.avail_out = 64 * 1024;
        const int rc = inflate(&stream, Z_BLOCK);
        if (rc == Z_STREAM_END) {
            ended = stream.avail_in == 0;
            break;
        }
        // A stop that used nothing is no error in itself (Z_BUF_ERROR).
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            break;
        // Stopped at a block boundary, with the bits not yet used in data_type.
        if ((stream.data_type & 128) == 0) {
            if (stream.avail_in == before && stream.avail_out == 64 * 1024)
                break; // the stream ends early
            continue;
        }
        const int unused = stream.data_type & 63;
        if ((stream.data_type & 64) == 0)
            lastBit = (size - stream.avail_in) * 8 - static_cast<std::size_t>(unused);
        else
            padding = unused; // after the final block
    }
    inflateEnd(&stream);
    return ended && padding >= 0 && padding < 8;
}

// A band of deflate blocks that ends with a final block, turned into one that
// the next band's blocks may follow.
bool MakeJoinable(std::vector<BYTE>& band)
{
    std::size_t lastBit = 0;
    int padding = 0;
    if (!FindLastBlock(band.data(), band.size(), lastBit, padding))
        return false;
    band[lastBit / 8] &= static_cast<BYTE>(~(1u << (lastBit % 8)));
    // The empty stored block's 3 header bits (all zero) go in the last
    // byte's padding, or in a byte of their own where fewer bits are left.
    if (padding < 3)
        band.push_back(0);
    band.insert(band.end(), kEmptyStoredBlock, kEmptyStoredBlock + 4);
    return true;
}

} // namespace

int CPictureStream::BandCount(std::size_t bytes, std::size_t bandBytes)
{
    return static_cast<int>(std::max<std::size_t>(1, bytes / std::max<std::size_t>(bandBytes, 1)));
}

std::size_t CPictureStream::BandStart(std::size_t bytes, int band, std::size_t bandBytes)
{
    return std::min(bytes, static_cast<std::size_t>(band) * bandBytes);
}

std::size_t CPictureStream::BandEnd(std::size_t bytes, int band, std::size_t bandBytes)
{
    return band + 1 >= BandCount(bytes, bandBytes) ? bytes : BandStart(bytes, band + 1, bandBytes);
}

CPictureStream::Band CPictureStream::PackBand(const BYTE* pixels, std::size_t bytes, int band, std::size_t bandBytes)
{
    Band result;
    const std::size_t start = BandStart(bytes, band, bandBytes);
    const std::size_t length = BandEnd(bytes, band, bandBytes) - start;
    const int count = BandCount(bytes, bandBytes);
    const bool whole = count == 1;
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(libdeflate_alloc_compressor(kLevel));
    if (compressor == nullptr)
        return result;
    const std::size_t bound = whole ? libdeflate_zlib_compress_bound(compressor.get(), length)
                                    : libdeflate_deflate_compress_bound(compressor.get(), length);
    // Packed into room that is not cleared first: only the pages the packed
    // bytes reach are touched, then those bytes kept, with room for the
    // empty stored block a joinable band ends with.
    std::unique_ptr<BYTE[]> room(new BYTE[bound]);
    const std::size_t packed =
        whole ? libdeflate_zlib_compress(compressor.get(), pixels + start, length, room.get(), bound)
              : libdeflate_deflate_compress(compressor.get(), pixels + start, length, room.get(), bound);
    if (packed == 0)
        return result;
    result.data.reserve(packed + 5);
    result.data.assign(room.get(), room.get() + packed);
    room.reset();
    result.adler = libdeflate_adler32(1, pixels + start, length);
    const bool last = band + 1 >= count;
    result.ok = whole || last || MakeJoinable(result.data);
    return result;
}

std::vector<BYTE> CPictureStream::Join(std::vector<Band>& bands, std::size_t bytes, std::size_t bandBytes)
{
    std::vector<BYTE> stream;
    if (bands.empty())
        return stream;
    for (const Band& band : bands)
        if (!band.ok)
            return stream;
    if (bands.size() == 1)
        return std::move(bands.front().data);
    std::size_t total = sizeof(kZlibHeader) + 4;
    for (const Band& band : bands)
        total += band.data.size();
    stream.reserve(total);
    stream.insert(stream.end(), kZlibHeader, kZlibHeader + sizeof(kZlibHeader));
    uLong adler = 1;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const int index = static_cast<int>(i);
        const std::size_t length = BandEnd(bytes, index, bandBytes) - BandStart(bytes, index, bandBytes);
        adler = adler32_combine(adler, bands[i].adler, static_cast<z_off_t>(length));
        stream.insert(stream.end(), bands[i].data.begin(), bands[i].data.end());
        std::vector<BYTE>().swap(bands[i].data);
    }
    for (int shift = 24; shift >= 0; shift -= 8)
        stream.push_back(static_cast<BYTE>(adler >> shift));
    return stream;
}

std::vector<BYTE> CPictureStream::Pack(const BYTE* pixels, std::size_t bytes, std::size_t bandBytes)
{
    const int count = BandCount(bytes, bandBytes);
    std::vector<Band> bands(static_cast<std::size_t>(count));
    std::vector<CPictureWork::Ticket> tickets;
    try {
        for (int i = 0; i < count; ++i)
            tickets.push_back(CPictureWork::Start([&bands, pixels, bytes, bandBytes, i] {
                try {
                    bands[static_cast<std::size_t>(i)] = PackBand(pixels, bytes, i, bandBytes);
                } catch (...) {
                    // No memory: the band stays not ok.
                }
            }));
    } catch (...) {
        for (const CPictureWork::Ticket& ticket : tickets)
            CPictureWork::Finish(ticket);
        return {};
    }
    for (const CPictureWork::Ticket& ticket : tickets)
        CPictureWork::Finish(ticket);
    return Join(bands, bytes, bandBytes);
}

bool CPictureStream::Unpack(const BYTE* data, std::size_t size, BYTE* pixels, std::size_t bytes)
{
    std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(libdeflate_alloc_decompressor());
    if (decompressor != nullptr &&
        libdeflate_zlib_decompress(decompressor.get(), data, size, pixels, bytes, nullptr) == LIBDEFLATE_SUCCESS)
        return true;
    // Damage, or no memory for the decompressor: what zlib makes of it.
    std::memset(pixels, 0, bytes);
    if (size > ULONG_MAX || bytes > ULONG_MAX)
        return false;
    uLongf produced = static_cast<uLongf>(bytes);
    const int rc = uncompress(pixels, &produced, data, static_cast<uLong>(size));
    return rc == Z_OK && produced == static_cast<uLongf>(bytes);
}
