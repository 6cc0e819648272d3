// The normal-mode mixing kernel built for the Avx512 instruction-set level:
// sixteen pixels a step, byte-masked stores sparing reads of the destination
// where no pixel needs it.
#include "imaging/BlendNormalRun.h"

#include <algorithm>

namespace {

// floor(x / 255) for x up to 255 * 255, in 16-bit lanes (see the 256-bit form).
inline __m512i DivideBy255x32(__m512i x)
{
    return _mm512_srli_epi16(_mm512_mulhi_epu16(x, _mm512_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Lanes where the weighing table differs from the exact quotient (see the
// 256-bit form).
inline __mmask32 TableDiffersx32(__m512i x, __m512i q, __m512i w)
{
    const __mmask32 exact = _mm512_cmpeq_epi16_mask(_mm512_mullo_epi16(q, _mm512_set1_epi16(255)), x);
    const __mmask32 zero = _mm512_cmpeq_epi16_mask(x, _mm512_setzero_si512());
    __mmask32 weight = 0;
    for (short candidate : {147, 155, 171, 187, 195})
        weight |= _mm512_cmpeq_epi16_mask(w, _mm512_set1_epi16(candidate));
    return exact & weight & ~zero;
}

// Whether any pixel's alpha byte is one of the ten awkward values (see the
// 256-bit form).
inline bool MayDifferx64(__m512i src)
{
    const __m512i nibble = _mm512_set1_epi8(0x0F);
    const __m512i high = _mm512_shuffle_epi8(_mm512_broadcast_i32x4(AwkwardHighHalves()),
                                             _mm512_and_si512(_mm512_srli_epi16(src, 4), nibble));
    const __m512i low = _mm512_shuffle_epi8(_mm512_broadcast_i32x4(AwkwardLowHalves()), _mm512_and_si512(src, nibble));
    return _mm512_test_epi8_mask(_mm512_and_si512(high, low), _mm512_set1_epi32(static_cast<int>(0xFF000000u))) != 0;
}

// The colour bytes of the pixels in `lanes`.
inline __mmask64 ColourBytes(__mmask16 lanes)
{
    return lanes == 0xFFFF ? 0x7777777777777777ull
                           : _mm512_movepi8_mask(_mm512_maskz_mov_epi32(lanes, _mm512_set1_epi32(0x00808080)));
}

// The first pixels of src that `live` marks (all sixteen, or the first few)
// over dp: lanes outside it are neither read nor written.
inline void NormalStep(__m512i src, BYTE* dp, __mmask16 live)
{
    const __m512i alpha = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    const __m512i zero = _mm512_setzero_si512();
    const __m512i ones = _mm512_set1_epi8(static_cast<char>(0xFF));
    const __m512i spread =
        _mm512_broadcast_i32x4(_mm_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15));
    const __mmask16 shown = _mm512_mask_test_epi32_mask(live, src, alpha);
    if (shown == 0)
        return;
    const __mmask16 opaque = _mm512_mask_cmpeq_epi32_mask(live, _mm512_and_si512(src, alpha), alpha);
    if ((shown & ~opaque) == 0) {
        // Only clear and opaque pixels: the opaque ones take the colour.
        _mm512_mask_storeu_epi8(dp, ColourBytes(opaque), src);
        return;
    }
    const __m512i dst = _mm512_maskz_loadu_epi32(live, dp);
    const __m512i wa = _mm512_shuffle_epi8(src, spread);
    const __m512i wb = _mm512_xor_si512(wa, ones);
    const __m512i waLo = _mm512_unpacklo_epi8(wa, zero);
    const __m512i waHi = _mm512_unpackhi_epi8(wa, zero);
    const __m512i wbLo = _mm512_unpacklo_epi8(wb, zero);
    const __m512i wbHi = _mm512_unpackhi_epi8(wb, zero);
    const __m512i xdLo = _mm512_mullo_epi16(_mm512_unpacklo_epi8(dst, zero), wbLo);
    const __m512i xdHi = _mm512_mullo_epi16(_mm512_unpackhi_epi8(dst, zero), wbHi);
    const __m512i xsLo = _mm512_mullo_epi16(_mm512_unpacklo_epi8(src, zero), waLo);
    const __m512i xsHi = _mm512_mullo_epi16(_mm512_unpackhi_epi8(src, zero), waHi);
    const __m512i qdLo = DivideBy255x32(xdLo);
    const __m512i qdHi = DivideBy255x32(xdHi);
    const __m512i qsLo = DivideBy255x32(xsLo);
    const __m512i qsHi = DivideBy255x32(xsHi);
    if (MayDifferx64(src) && (TableDiffersx32(xdLo, qdLo, wbLo) | TableDiffersx32(xdHi, qdHi, wbHi) |
                              TableDiffersx32(xsLo, qsLo, waLo) | TableDiffersx32(xsHi, qsHi, waHi)) != 0) {
        alignas(64) DWORD pixels[16];
        _mm512_store_si512(pixels, src);
        BlendNormalRunScalar(reinterpret_cast<const BYTE*>(pixels), dp, static_cast<size_t>(__builtin_popcount(live)));
        return;
    }
    const __m512i mixed = _mm512_packus_epi16(_mm512_add_epi16(qdLo, qsLo), _mm512_add_epi16(qdHi, qsHi));
    _mm512_mask_storeu_epi8(dp, ColourBytes(live), mixed);
}

inline __mmask16 FirstLanes(size_t count)
{
    return static_cast<__mmask16>((1u << count) - 1);
}

inline void NormalPixels(const BYTE* s, BYTE* d, size_t count)
{
    size_t n = 0;
    for (; n + 16 <= count; n += 16)
        NormalStep(_mm512_loadu_si512(s + n * 4), d + n * 4, 0xFFFF);
    if (n < count) {
        const __mmask16 live = FirstLanes(count - n);
        NormalStep(_mm512_maskz_loadu_epi32(live, s + n * 4), d + n * 4, live);
    }
}

void NormalRun512(const BYTE* s, BYTE* d, size_t count)
{
    NormalPixels(s, d, count);
}

// One colour under count alphas.
inline void NormalAlphas(DWORD colour, const BYTE* alphas, BYTE* d, size_t count)
{
    const __m512i base = _mm512_set1_epi32(static_cast<int>(colour & 0x00FFFFFFu));
    size_t n = 0;
    for (; n + 16 <= count; n += 16) {
        const __m512i a = _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(alphas + n)));
        NormalStep(_mm512_or_si512(base, _mm512_slli_epi32(a, 24)), d + n * 4, 0xFFFF);
    }
    if (n < count) {
        const __mmask16 live = FirstLanes(count - n);
        const __m512i a = _mm512_cvtepu8_epi32(_mm_maskz_loadu_epi8(live, alphas + n));
        NormalStep(_mm512_or_si512(base, _mm512_slli_epi32(a, 24)), d + n * 4, live);
    }
}

// One source pixel over count destination pixels: its own products are
// worked out once.
inline void NormalRepeat(DWORD pixel, BYTE* d, size_t count)
{
    const int a = static_cast<int>(pixel >> 24);
    if (a == 0)
        return;
    const __m512i src = _mm512_set1_epi32(static_cast<int>(pixel));
    const size_t whole = count - count % 16;
    const __mmask16 rest = FirstLanes(count % 16);
    if (a == 255) {
        for (size_t n = 0; n < whole; n += 16)
            _mm512_mask_storeu_epi8(d + n * 4, 0x7777777777777777ull, src);
        if (rest != 0)
            _mm512_mask_storeu_epi8(d + whole * 4, ColourBytes(rest), src);
        return;
    }
    if (IsAwkwardAlpha(a)) {
        for (size_t n = 0; n < whole; n += 16)
            NormalStep(src, d + n * 4, 0xFFFF);
        if (rest != 0)
            NormalStep(src, d + whole * 4, rest);
        return;
    }
    const __m512i zero = _mm512_setzero_si512();
    const __m512i wa = _mm512_set1_epi16(static_cast<short>(a));
    const __m512i wb = _mm512_set1_epi16(static_cast<short>(255 - a));
    // The source's share, the same in every pixel (its fourth byte unused).
    const __m512i qs = DivideBy255x32(_mm512_mullo_epi16(_mm512_unpacklo_epi8(src, zero), wa));
    auto step = [&](BYTE* dp, __mmask16 live) {
        const __m512i dst = _mm512_maskz_loadu_epi32(live, dp);
        const __m512i qdLo = DivideBy255x32(_mm512_mullo_epi16(_mm512_unpacklo_epi8(dst, zero), wb));
        const __m512i qdHi = DivideBy255x32(_mm512_mullo_epi16(_mm512_unpackhi_epi8(dst, zero), wb));
        const __m512i mixed = _mm512_packus_epi16(_mm512_add_epi16(qdLo, qs), _mm512_add_epi16(qdHi, qs));
        _mm512_mask_storeu_epi8(dp, ColourBytes(live), mixed);
    };
    for (size_t n = 0; n < whole; n += 16)
        step(d + n * 4, 0xFFFF);
    if (rest != 0)
        step(d + whole * 4, rest);
}

void RepeatRun512(DWORD pixel, BYTE* d, size_t count)
{
    NormalRepeat(pixel, d, count);
}

// Byte-masked stores never read the destination: its alpha need not be known.
void MixRuns512(const PixelRunRows& rows, int first, int count, int u0, int u1, BYTE* dest, size_t stride, int)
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
            BYTE* d = dest + static_cast<size_t>(a - u0) * 4;
            const size_t n = static_cast<size_t>(b - a);
            if (run->kind == PixelRun::Repeat)
                NormalRepeat(run->pixel, d, n);
            else if (run->kind == PixelRun::Alphas)
                NormalAlphas(run->pixel, rows.alphas + run->at + (a - run->u0), d, n);
            else
                NormalPixels(reinterpret_cast<const BYTE*>(rows.pixels + run->at + (a - run->u0)), d, n);
        }
    }
}

} // namespace

const BlendKernelSet kBlendAvx512 = {NormalRun512, RepeatRun512, MixRuns512};
