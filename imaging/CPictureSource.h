#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// The packed stream (CPictureStream) a picture's pixels were unpacked from,
// kept to stand for those pixels while they stay as they were unpacked: an
// undo snapshot names the stream instead of copying the pixels, and a save
// writes it instead of packing them again. Whether pixels still are the
// stream's is told by their CRC-32 and Adler-32 taken band by band at the
// first unpacking.
class CPictureSource
{
public:
    // Pixels checked in bands of this many bytes, side by side.
    static constexpr std::size_t kCheckBytes = std::size_t{2} << 20;

    // The stream (taken) of `bytes` bytes of pixels.
    CPictureSource(std::vector<BYTE>&& stream, std::size_t bytes);
    CPictureSource(const CPictureSource&) = delete;
    CPictureSource& operator=(const CPictureSource&) = delete;

    // Unpacks the stream into the pixels (as CPictureStream::Unpack does) and
    // takes their checksums: the source stands for them only when the stream
    // gave them whole. Called once, before anything else is asked of it.
    bool UnpackFirst(BYTE* pixels);
    // Unpacks the stream into other pixels of the same size.
    bool Unpack(BYTE* pixels) const;
    // Whether the pixels are those the stream gave; the bands are checked on
    // the picture workers (CPictureWork), so not from one of them.
    bool Describes(const BYTE* pixels, std::size_t bytes) const;

    const std::vector<BYTE>& Stream() const { return m_stream; }
    std::size_t Bytes() const { return m_bytes; }
    // A number no other source of this process has.
    unsigned long long Serial() const { return m_serial; }

private:
    struct Sums
    {
        uint32_t crc = 0;
        uint32_t adler = 1;
        bool operator==(const Sums&) const = default;
    };
    Sums BandSums(const BYTE* pixels, std::size_t band) const;
    std::size_t BandCount() const;

    const std::vector<BYTE> m_stream;
    const std::size_t m_bytes;
    const unsigned long long m_serial;
    std::vector<Sums> m_sums;
    bool m_whole = false;
};
