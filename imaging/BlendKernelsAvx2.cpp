// The normal-mode mixing kernels built for the Avx2 instruction-set level:
// eight pixels a step. A picture's runs are mixed a row at a time in blocks
// of eight destination pixels, each loaded and stored once: whole blocks of
// a repeated pixel with that pixel's shares worked out once, other blocks
// with their source pixels gathered from the runs they meet (alpha 0 where
// none shows, which writes the destination back as it was). A block that
// starts where the last one ended never reads bytes still on their way to
// memory from a store that only partly covers it, which would stall.
#include "imaging/BlendNormalRun.h"

#include <algorithm>

namespace {

// The lanes lo to hi - 1 of eight, as all-ones dwords.
inline __m256i Lanes(int lo, int hi)
{
    const __m256i index = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    return _mm256_and_si256(_mm256_cmpgt_epi32(index, _mm256_set1_epi32(lo - 1)),
                            _mm256_cmpgt_epi32(_mm256_set1_epi32(hi), index));
}

// One pixel over `blocks` blocks of eight from d on; destAlpha as for
// mixRuns. Inline: a call for every run would save and restore the vector
// registers the caller keeps.
__attribute__((always_inline)) inline void RepeatBlocks(DWORD pixel, BYTE* d, int blocks, int destAlpha)
{
    const int alpha = static_cast<int>(pixel >> 24);
    if (alpha == 0 || blocks <= 0)
        return;
    const __m256i src = _mm256_set1_epi32(static_cast<int>(pixel));
    __m256i* p = reinterpret_cast<__m256i*>(d);
    if (alpha == 255 && destAlpha >= 0) {
        // The whole pixel is known: stores alone, nothing read.
        const __m256i whole =
            _mm256_set1_epi32(static_cast<int>((pixel & 0x00FFFFFFu) | static_cast<DWORD>(destAlpha) << 24));
        for (int i = 0; i < blocks; ++i)
            _mm256_storeu_si256(p + i, whole);
        return;
    }
    if (alpha == 255) {
        for (int i = 0; i < blocks; ++i)
            StoreColours(reinterpret_cast<BYTE*>(p + i), src);
        return;
    }
    if (IsAwkwardAlpha(alpha)) {
        for (int i = 0; i < blocks; ++i)
            NormalStep(src, reinterpret_cast<BYTE*>(p + i));
        return;
    }
    const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i wb = _mm256_set1_epi16(static_cast<short>(255 - alpha));
    // The source's share, the same in every pixel (its fourth byte unused).
    const __m256i qs =
        DivideBy255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(src, zero), _mm256_set1_epi16(static_cast<short>(alpha))));
    for (int i = 0; i < blocks; ++i) {
        const __m256i dst = _mm256_loadu_si256(p + i);
        const __m256i qdLo = DivideBy255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dst, zero), wb));
        const __m256i qdHi = DivideBy255(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dst, zero), wb));
        const __m256i mixed = _mm256_packus_epi16(_mm256_add_epi16(qdLo, qs), _mm256_add_epi16(qdHi, qs));
        _mm256_storeu_si256(p + i,
                            _mm256_or_si256(_mm256_and_si256(dst, alphaBytes), _mm256_andnot_si256(alphaBytes, mixed)));
    }
}

// The source pixels of columns s to s + 7 from one run (whatever it holds
// outside its own columns; the caller keeps only those).
inline __m256i RunPixels(const PixelRunRows& rows, const PixelRun& run, int s)
{
    const ptrdiff_t from = static_cast<ptrdiff_t>(run.at) + (s - run.u0);
    switch (run.kind) {
    case PixelRun::Repeat:
        return _mm256_set1_epi32(static_cast<int>(run.pixel));
    case PixelRun::Alphas: {
        const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(rows.alphas + from));
        return _mm256_or_si256(_mm256_set1_epi32(static_cast<int>(run.pixel & 0x00FFFFFFu)),
                               _mm256_slli_epi32(_mm256_cvtepu8_epi32(eight), 24));
    }
    default:
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows.pixels + from));
    }
}

// Columns u0 to u1 - 1 (at least eight) of one row's runs into row, whose
// first pixel is column u0; destAlpha as for mixRuns.
void MixRow(const PixelRunRows& rows, const PixelRun* run, const PixelRun* end, int u0, int u1, BYTE* row,
            int destAlpha)
{
    while (run != end && run->u1 <= u0)
        ++run;
    int x = u0;
    while (run != end && run->u0 < u1) {
        // Columns before the run are clear.
        x = std::max(x, run->u0);
        const int b = std::min(run->u1, u1);
        const int blocks = (b - x) / 8;
        BYTE* d = row + static_cast<size_t>(x - u0) * 4;
        if (run->kind == PixelRun::Repeat) {
            RepeatBlocks(run->pixel, d, blocks, destAlpha);
        } else {
            for (int i = 0; i < blocks; ++i)
                NormalStep(RunPixels(rows, *run, x + 8 * i), d + static_cast<size_t>(i) * 32);
        }
        x += 8 * blocks;
        if (x == b) {
            ++run;
            continue;
        }
        // A block over the run's last columns and whatever follows; moved
        // back to end at u1 where it would pass it, over columns already
        // mixed, which it leaves clear.
        const int s = std::min(x, u1 - 8);
        const int e = s + 8;
        __m256i src = _mm256_setzero_si256();
        for (const PixelRun* r = run; r != end && r->u0 < e; ++r) {
            const int lo = std::max(r->u0, x) - s;
            const int hi = std::min(r->u1, e) - s;
            if (lo < hi)
                src = _mm256_blendv_epi8(src, RunPixels(rows, *r, s), Lanes(lo, hi));
        }
        NormalStep(src, row + static_cast<size_t>(s - u0) * 4);
        x = e;
        while (run != end && run->u1 <= x)
            ++run;
    }
}

void RepeatRun(DWORD pixel, BYTE* dest, size_t count)
{
    const size_t whole = count - count % 8;
    RepeatBlocks(pixel, dest, static_cast<int>(whole / 8), -1);
    if (whole < count)
        BlendRepeatRunVia(BlendNormalRunScalar, pixel, dest + whole * 4, count - whole);
}

void MixRuns(const PixelRunRows& rows, int first, int count, int u0, int u1, BYTE* dest, size_t stride, int destAlpha)
{
    if (u1 - u0 < 8) {
        BlendMixRunsVia(kBlendAvx2, rows, first, count, u0, u1, dest, stride);
        return;
    }
    for (int r = first; r < first + count; ++r, dest += stride) {
        const PixelRun* end = rows.runs + rows.rowStart[r + 1];
        // The next row's destination lies on other pages, which the hardware
        // does not fetch ahead: ask for it while this row mixes.
        if (r + 1 < first + count && rows.rowStart[r + 1] != rows.rowStart[r + 2]) {
            const int a = std::max(end->u0, u0);
            const int b = std::min(rows.runs[rows.rowStart[r + 2] - 1].u1, u1);
            for (int u = a; u < b; u += 16)
                __builtin_prefetch(dest + stride + static_cast<size_t>(u - u0) * 4, 1);
        }
        MixRow(rows, rows.runs + rows.rowStart[r], end, u0, u1, dest, destAlpha);
    }
}
} // namespace

const BlendKernelSet kBlendAvx2 = {NormalRun, RepeatRun, MixRuns};
