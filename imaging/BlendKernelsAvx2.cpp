// The normal-mode mixing kernels built for the Avx2 instruction-set level:
// eight pixels a step. Mixing a picture's runs, a stretch's last few pixels
// go in one more step that ends with them, moved back inside the columns
// being mixed where the row allows; its lanes outside the stretch get alpha
// 0 and are written back as they were. Only the row's own band thread
// writes those pixels, so the write-back is safe.
#include "imaging/BlendNormalRun.h"

#include <algorithm>
#include <cstring>

namespace {

// The colour of a run's pixel over the eight at dp, with the source's own
// shares worked out once (qs); its alpha is neither 0, 255 nor awkward.
inline __m256i RepeatMix(__m256i dst, __m256i qs, __m256i wb)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i qdLo = DivideBy255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dst, zero), wb));
    const __m256i qdHi = DivideBy255(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dst, zero), wb));
    return _mm256_packus_epi16(_mm256_add_epi16(qdLo, qs), _mm256_add_epi16(qdHi, qs));
}

// The lanes lo to hi - 1 of eight, as all-ones dwords.
inline __m256i Lanes(int lo, int hi)
{
    const __m256i index = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    return _mm256_and_si256(_mm256_cmpgt_epi32(index, _mm256_set1_epi32(lo - 1)),
                            _mm256_cmpgt_epi32(_mm256_set1_epi32(hi), index));
}

// Where the step for the last `tail` pixels of a stretch ending at column b
// starts: eight columns inside [u0, u1), or -1 when they are fewer.
inline int TailStart(int b, int u0, int u1)
{
    if (u1 - u0 < 8)
        return -1;
    return std::min(std::max(b - 8, u0), u1 - 8);
}

// One pixel over the n pixels at d (columns a to a + n - 1 of the row whose
// column u0 is at row; u0 to u1 - 1 may be written).
void RepeatPixels(DWORD pixel, BYTE* row, int u0, int u1, int a, int n)
{
    const int alpha = static_cast<int>(pixel >> 24);
    if (alpha == 0 || n <= 0)
        return;
    BYTE* d = row + static_cast<size_t>(a - u0) * 4;
    const __m256i src = _mm256_set1_epi32(static_cast<int>(pixel));
    const int whole = n - n % 8;
    const int tail = n - whole;
    const int start = tail != 0 ? TailStart(a + n, u0, u1) : 0;
    if (alpha != 255 && IsAwkwardAlpha(alpha)) {
        for (int i = 0; i < whole; i += 8)
            NormalStep(src, d + static_cast<size_t>(i) * 4);
        if (tail == 0)
            return;
        if (start < 0) {
            BlendRepeatRunVia(BlendNormalRunScalar, pixel, d + static_cast<size_t>(whole) * 4,
                              static_cast<size_t>(tail));
            return;
        }
        const int lo = a + whole - start;
        NormalStep(_mm256_and_si256(src, Lanes(lo, lo + tail)), row + static_cast<size_t>(start - u0) * 4);
        return;
    }
    const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i wb = _mm256_set1_epi16(static_cast<short>(255 - alpha));
    const __m256i qs =
        DivideBy255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(src, zero), _mm256_set1_epi16(static_cast<short>(alpha))));
    // The mixed colour bytes over dst, its alpha bytes kept.
    const auto mix = [&](__m256i dst) {
        const __m256i colours = alpha == 255 ? src : RepeatMix(dst, qs, wb);
        return _mm256_or_si256(_mm256_and_si256(dst, alphaBytes), _mm256_andnot_si256(alphaBytes, colours));
    };
    for (int i = 0; i < whole; i += 8) {
        __m256i* p = reinterpret_cast<__m256i*>(d + static_cast<size_t>(i) * 4);
        _mm256_storeu_si256(p, mix(_mm256_loadu_si256(p)));
    }
    if (tail == 0)
        return;
    if (start < 0) {
        BlendRepeatRunVia(BlendNormalRunScalar, pixel, d + static_cast<size_t>(whole) * 4, static_cast<size_t>(tail));
        return;
    }
    __m256i* p = reinterpret_cast<__m256i*>(row + static_cast<size_t>(start - u0) * 4);
    const __m256i dst = _mm256_loadu_si256(p);
    const int lo = a + whole - start;
    _mm256_storeu_si256(p, _mm256_blendv_epi8(dst, mix(dst), Lanes(lo, lo + tail)));
}

// Eight pixels of a stretch from `pixels` (its pixels, or its colour under
// `alphas`): src lanes lo to hi - 1 hold the stretch's pixels from `from`
// on, the others are clear.
inline __m256i StretchPixels(const DWORD* pixels, const BYTE* alphas, DWORD colour, int from, int lo, int hi)
{
    alignas(32) DWORD lanes[8] = {};
    if (pixels != nullptr) {
        std::memcpy(lanes + lo, pixels + from, static_cast<size_t>(hi - lo) * 4);
        return _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes));
    }
    for (int i = lo; i < hi; ++i)
        lanes[i] = colour | static_cast<DWORD>(alphas[from + i - lo]) << 24;
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes));
}

// A stretch of differing pixels, or of one colour under differing alphas,
// over columns a to a + n - 1 (see RepeatPixels).
void StretchOver(const DWORD* pixels, const BYTE* alphas, DWORD colour, BYTE* row, int u0, int u1, int a, int n)
{
    BYTE* d = row + static_cast<size_t>(a - u0) * 4;
    const __m256i base = _mm256_set1_epi32(static_cast<int>(colour & 0x00FFFFFFu));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i src;
        if (pixels != nullptr) {
            src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + i));
        } else {
            const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(alphas + i));
            src = _mm256_or_si256(base, _mm256_slli_epi32(_mm256_cvtepu8_epi32(eight), 24));
        }
        NormalStep(src, d + static_cast<size_t>(i) * 4);
    }
    const int tail = n - i;
    if (tail == 0)
        return;
    const int start = TailStart(a + n, u0, u1);
    if (start < 0) {
        const __m256i src = StretchPixels(pixels, alphas, colour & 0x00FFFFFFu, i, 0, tail);
        alignas(32) DWORD lanes[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), src);
        BlendNormalRunScalar(reinterpret_cast<const BYTE*>(lanes), d + static_cast<size_t>(i) * 4,
                             static_cast<size_t>(tail));
        return;
    }
    const int lo = a + i - start;
    NormalStep(StretchPixels(pixels, alphas, colour & 0x00FFFFFFu, i, lo, lo + tail),
               row + static_cast<size_t>(start - u0) * 4);
}

void RepeatRun(DWORD pixel, BYTE* dest, size_t count)
{
    // No room around the run is known: its tail is mixed alone.
    const int n = static_cast<int>(count);
    RepeatPixels(pixel, dest, 0, n, 0, n);
}

void MixRuns(const PixelRunRows& rows, int first, int count, int u0, int u1, BYTE* dest, size_t stride)
{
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
        for (const PixelRun* run = rows.runs + rows.rowStart[r]; run != end; ++run) {
            if (run->u1 <= u0)
                continue;
            if (run->u0 >= u1)
                break;
            const int a = std::max(run->u0, u0);
            const int b = std::min(run->u1, u1);
            if (run->kind == PixelRun::Repeat)
                RepeatPixels(run->pixel, dest, u0, u1, a, b - a);
            else if (run->kind == PixelRun::Alphas)
                StretchOver(nullptr, rows.alphas + run->at + (a - run->u0), run->pixel, dest, u0, u1, a, b - a);
            else
                StretchOver(rows.pixels + run->at + (a - run->u0), nullptr, 0, dest, u0, u1, a, b - a);
        }
    }
}
} // namespace

const BlendKernelSet kBlendAvx2 = {NormalRun, RepeatRun, MixRuns};
