#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/CpuFeatures.h"
#include "tests/imaging/ScopedSimdLimit.h"

// Pins a kernel's output: a 64-bit FNV-1a hash of the bytes it wrote.
inline uint64_t Fnv1a(const void* data, size_t size)
{
    const BYTE* p = static_cast<const BYTE*>(data);
    uint64_t h = 0xcbf29ce484222325ull;
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

// Pictures the checksum tables run on: noise reaches every rounding case;
// the banded one mixes flat 0 and 255 areas with ramps and hard edges.
enum class PictureKind { Noise, Bands };

inline std::vector<BYTE> TestPicture(size_t bytes, PictureKind kind, unsigned seed = 12345)
{
    std::vector<BYTE> pixels(bytes);
    unsigned x = seed;
    for (size_t i = 0; i < bytes; ++i) {
        x = x * 1664525u + 1013904223u;
        if (kind == PictureKind::Noise) {
            pixels[i] = static_cast<BYTE>(x >> 24);
        } else {
            const size_t band = (i / 29) % 4;
            pixels[i] = band == 0   ? 0
                        : band == 1 ? 255
                        : band == 2 ? static_cast<BYTE>(i * 7)
                                    : static_cast<BYTE>((x >> 28) * 17);
        }
    }
    return pixels;
}

// Runs fn once at every instruction-set level this processor has, so each
// kernel variant is held to the same pinned bytes.
template <class Fn>
void ForEachSimdLevel(Fn fn)
{
    const int top = static_cast<int>(CpuFeatures::Detected());
    for (int level = 0; level <= top; ++level) {
        ScopedSimdLimit limit(static_cast<SimdLevel>(level));
        fn(static_cast<SimdLevel>(level));
    }
}
