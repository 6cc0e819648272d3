// Photo CD files made in the tests from stored luma and chroma values: the
// image pack information sector and the three plain resolutions, each at its
// fixed sector, every pair of rows as two luma rows, one C1 row and one C2 row
// at half the width.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace imagetest {

struct PhotoCdSample
{
    BYTE luma;
    BYTE c1;
    BYTE c2;
};

// The stored values for pixel (x, y) of a width-wide resolution; chroma is
// taken at the even pixels only.
using PhotoCdSampleAt = std::function<PhotoCdSample(UINT32 x, UINT32 y, UINT32 width)>;

struct PhotoCdPack
{
    size_t firstSector;
    UINT32 width;
    UINT32 height;
};
inline const PhotoCdPack kPhotoCdPacks[3] = {{4, 192, 128}, {23, 384, 256}, {96, 768, 512}};
constexpr size_t kPhotoCdSector = 2048;
constexpr size_t kPhotoCdRotationAt = 0xE02;

inline size_t PhotoCdPackBytes(const PhotoCdPack& pack)
{
    return size_t(pack.width) * pack.height * 3 / 2;
}

// A whole file up to the end of the largest plain resolution (384 sectors).
inline std::vector<BYTE> PhotoCdFile(const PhotoCdSampleAt& at, BYTE rotation = 0)
{
    const PhotoCdPack& last = kPhotoCdPacks[2];
    std::vector<BYTE> file(last.firstSector * kPhotoCdSector + PhotoCdPackBytes(last), 0);
    std::fill_n(file.begin(), kPhotoCdSector, BYTE(0xFF));
    memcpy(&file[kPhotoCdSector], "PCD_IPI", 7);
    file[kPhotoCdRotationAt] = rotation;
    for (const PhotoCdPack& pack : kPhotoCdPacks) {
        const UINT32 w = pack.width;
        BYTE* out = &file[pack.firstSector * kPhotoCdSector];
        for (UINT32 y = 0; y < pack.height; y += 2, out += size_t(w) * 3) {
            for (UINT32 x = 0; x < w; ++x) {
                out[x] = at(x, y, w).luma;
                out[w + x] = at(x, y + 1, w).luma;
            }
            for (UINT32 x = 0; x < w; x += 2) {
                const PhotoCdSample s = at(x, y, w);
                out[2 * w + x / 2] = s.c1;
                out[2 * w + w / 2 + x / 2] = s.c2;
            }
        }
    }
    return file;
}

// Every pixel alike.
inline std::vector<BYTE> PhotoCdFile(PhotoCdSample sample, BYTE rotation = 0)
{
    return PhotoCdFile([=](UINT32, UINT32, UINT32) { return sample; }, rotation);
}

} // namespace imagetest
