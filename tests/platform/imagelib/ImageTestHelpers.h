// Small pictures and memory round trips shared by the imaging library's tests.
#pragma once

#include "platform/imagelib/ImgSource.h"

#include <cstring>
#include <functional>
#include <vector>

namespace imagetest {

// Pixels of a global block, copied out and the block freed.
inline std::vector<BYTE> TakeBlock(HGLOBAL block)
{
    std::vector<BYTE> bytes;
    if (!block)
        return bytes;
    const void* p = GlobalLock(block);
    bytes.assign(static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + GlobalSize(block));
    GlobalUnlock(block);
    GlobalFree(block);
    return bytes;
}

// A gradient with a distinct value in every byte position.
inline std::vector<BYTE> Pattern(UINT32 width, UINT32 height, UINT32 bytesPerPixel)
{
    std::vector<BYTE> p(size_t(width) * height * bytesPerPixel);
    for (UINT32 y = 0; y < height; ++y)
        for (UINT32 x = 0; x < width; ++x)
            for (UINT32 c = 0; c < bytesPerPixel; ++c)
                p[(size_t(y) * width + x) * bytesPerPixel + c] =
                    static_cast<BYTE>(x * 37 + y * 11 + c * 71 + (c == 3 ? 5 : 0));
    return p;
}

// A smooth picture, kind to lossy coders.
inline std::vector<BYTE> Smooth(UINT32 width, UINT32 height)
{
    std::vector<BYTE> p(size_t(width) * height * 3);
    for (UINT32 y = 0; y < height; ++y)
        for (UINT32 x = 0; x < width; ++x) {
            BYTE* q = &p[(size_t(y) * width + x) * 3];
            q[0] = static_cast<BYTE>(x * 255 / (width - 1));
            q[1] = static_cast<BYTE>(y * 255 / (height - 1));
            q[2] = 128;
        }
    return p;
}

inline std::vector<RGBQUAD> Palette(UINT32 count)
{
    std::vector<RGBQUAD> p(256, RGBQUAD{0, 0, 0, 0});
    for (UINT32 i = 0; i < count; ++i)
        p[i] = RGBQUAD{static_cast<BYTE>(i * 7), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 3), 0};
    return p;
}

// Runs a writer on a memory destination and returns the bytes it wrote.
inline std::vector<BYTE> WriteToMemory(const std::function<UINT32(HISDEST)>& writer, size_t capacity = 1 << 22)
{
    std::vector<BYTE> buffer(capacity);
    HISDEST dest = _is6_OpenMemoryDest(buffer.data(), static_cast<UINT32>(capacity));
    const UINT32 n = writer(dest);
    _is6_CloseDest(dest);
    buffer.resize(n);
    return buffer;
}

// Runs a reader or query on a memory source over the bytes.
template <class F>
auto FromMemory(const std::vector<BYTE>& bytes, F reader)
{
    HISSRC source = _is6_OpenMemorySource(bytes.data(), static_cast<UINT32>(bytes.size()));
    auto result = reader(source);
    _is6_CloseSource(source);
    return result;
}

} // namespace imagetest
