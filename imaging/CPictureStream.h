#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// A picture's pixels as one zlib stream (RFC 1950), the packed form of the
// bitmap record: what zlib's uncompress reads, and what every earlier build
// wrote with zlib's compress. Packed and read with libdeflate (its default
// level, at the size zlib's default gives or less, in less than half the
// time).
//
// A picture larger than two bands packs as bands of kBandBytes (the last one
// takes the rest), each on a thread of its own: a band's deflate blocks
// never refer back into the band before it, and every band but the last ends
// on a byte boundary after an empty stored block (as zlib's Z_SYNC_FLUSH ends
// one), its last block no longer marked final. Joined after the zlib header
// and followed by the Adler-32 of all the pixels, the bands are one stream.
class CPictureStream
{
public:
    static constexpr std::size_t kBandBytes = std::size_t{8} << 20;
    // The compression level, libdeflate's and zlib's default.
    static constexpr int kLevel = 6;

    // The bands of a picture of `bytes` bytes (tests choose smaller ones).
    static int BandCount(std::size_t bytes, std::size_t bandBytes = kBandBytes);
    static std::size_t BandStart(std::size_t bytes, int band, std::size_t bandBytes = kBandBytes);
    static std::size_t BandEnd(std::size_t bytes, int band, std::size_t bandBytes = kBandBytes);

    // One band packed alone, with the Adler-32 of its bytes: as a whole zlib
    // stream when it is the only band, else as deflate blocks to be joined.
    struct Band
    {
        std::vector<BYTE> data;
        uint32_t adler = 1;
        bool ok = false;
    };
    static Band PackBand(const BYTE* pixels, std::size_t bytes, int band, std::size_t bandBytes = kBandBytes);
    // The stream of the bands packed, in order (moved out of them); empty
    // when a band is not ok.
    static std::vector<BYTE> Join(std::vector<Band>& bands, std::size_t bytes, std::size_t bandBytes = kBandBytes);

    // The stream of the pixels, its bands packed on the picture workers
    // (CPictureWork); empty when there is no memory for it.
    static std::vector<BYTE> Pack(const BYTE* pixels, std::size_t bytes, std::size_t bandBytes = kBandBytes);

    // Reads a zlib stream into exactly `bytes` pixels. A stream that does not
    // give them is read as zlib reads it, the pixels after the damage zero;
    // false then.
    static bool Unpack(const BYTE* data, std::size_t size, BYTE* pixels, std::size_t bytes);
};
