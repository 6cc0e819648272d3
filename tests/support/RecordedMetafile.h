#pragma once
// Metafiles drawn through the system's own recorder, as bytes: a standard
// WMF, the same behind a placeable header, and an enhanced metafile.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace RecordedMetafile {

using Bytes = std::vector<uint8_t>;

// A standard WMF of `draw` on a window of `width` x `height` units from 0, 0.
inline Bytes Wmf(const std::function<void(HDC)>& draw, int width, int height)
{
    HDC dc = ::CreateMetaFileW(nullptr);
    ::SetWindowOrgEx(dc, 0, 0, nullptr);
    ::SetWindowExtEx(dc, width, height, nullptr);
    draw(dc);
    HMETAFILE metafile = ::CloseMetaFile(dc);
    const UINT size = ::GetMetaFileBitsEx(metafile, 0, nullptr);
    Bytes bytes(size);
    ::GetMetaFileBitsEx(metafile, size, bytes.data());
    ::DeleteMetaFile(metafile);
    return bytes;
}

// The metafile behind a placeable header of `right` x `bottom` units at
// `inch` units an inch, its checksum right.
inline Bytes Placeable(const Bytes& body, int right, int bottom, int inch)
{
    Bytes bytes(22 + body.size(), 0);
    std::copy(body.begin(), body.end(), bytes.begin() + 22);
    auto put16 = [&bytes](size_t at, uint32_t v) {
        bytes[at] = static_cast<uint8_t>(v);
        bytes[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    put16(0, 0xCDD7);
    put16(2, 0x9AC6);
    put16(10, static_cast<uint32_t>(right));
    put16(12, static_cast<uint32_t>(bottom));
    put16(14, static_cast<uint32_t>(inch));
    uint32_t sum = 0;
    for (size_t i = 0; i < 20; i += 2)
        sum ^= bytes[i] | (bytes[i + 1] << 8);
    put16(20, sum);
    return bytes;
}

// An enhanced metafile of `draw` whose frame is `frame`, in 0.01 mm.
inline Bytes Emf(const std::function<void(HDC)>& draw, const RECT& frame)
{
    HDC dc = ::CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    draw(dc);
    HENHMETAFILE metafile = ::CloseEnhMetaFile(dc);
    const UINT size = ::GetEnhMetaFileBits(metafile, 0, nullptr);
    Bytes bytes(size);
    ::GetEnhMetaFileBits(metafile, size, bytes.data());
    ::DeleteEnhMetaFile(metafile);
    return bytes;
}

} // namespace RecordedMetafile
