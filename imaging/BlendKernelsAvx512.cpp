// The normal-mode mixing kernel built for the Avx512 instruction-set level:
// sixteen pixels a step, and byte-masked stores spare reading the
// destination of opaque pixels. Runs shorter than a step go to the
// eight-pixel body.
#include "imaging/BlendNormalRun.h"

namespace {

// Colour bytes of each pixel, its alpha byte left out.
constexpr __mmask64 kColourBytes = 0x7777777777777777ull;

// floor(x / 255) for x up to 255 * 255, in 16-bit lanes.
inline __m512i DivideBy255(__m512i x)
{
    const __m512i one = _mm512_set1_epi16(1);
    return _mm512_srli_epi16(_mm512_add_epi16(_mm512_add_epi16(x, one), _mm512_srli_epi16(x, 8)), 8);
}

// Lanes where the weighing table is one below the exact quotient (see the
// eight-pixel body).
inline __mmask32 TableDiffers(__m512i x, __m512i q, __m512i w)
{
    const __mmask32 exact = _mm512_cmpeq_epi16_mask(_mm512_mullo_epi16(q, _mm512_set1_epi16(255)), x);
    const __mmask32 nonZero = _mm512_test_epi16_mask(x, x);
    __mmask32 weight = 0;
    for (short candidate : {147, 155, 171, 187, 195})
        weight |= _mm512_cmpeq_epi16_mask(w, _mm512_set1_epi16(candidate));
    return exact & nonZero & weight;
}

// Whether any alpha (32-bit lanes) gives one of those weights to either side.
inline bool MayDiffer(__m512i alpha)
{
    __mmask16 hit = 0;
    for (int weight : {147, 155, 171, 187, 195})
        hit |= _mm512_cmpeq_epi32_mask(alpha, _mm512_set1_epi32(weight)) |
               _mm512_cmpeq_epi32_mask(alpha, _mm512_set1_epi32(255 - weight));
    return hit != 0;
}

void NormalRun16(const BYTE* s, BYTE* d, size_t count)
{
    const __m512i alpha = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    const __m512i zero = _mm512_setzero_si512();
    const __m512i ones = _mm512_set1_epi8(static_cast<char>(0xFF));
    // Each pixel's alpha byte into its four bytes, within each 128-bit lane.
    const __m512i spread = _mm512_broadcast_i32x4(_mm_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15));
    size_t n = 0;
    for (; n + 16 <= count; n += 16) {
        const BYTE* sp = s + n * 4;
        BYTE* dp = d + n * 4;
        const __m512i src = _mm512_loadu_si512(sp);
        if (_mm512_test_epi32_mask(src, alpha) == 0)
            continue;
        if (_mm512_cmpeq_epi32_mask(_mm512_and_si512(src, alpha), alpha) == 0xFFFF) {
            _mm512_mask_storeu_epi8(dp, kColourBytes, src);
            continue;
        }
        const __m512i dst = _mm512_loadu_si512(dp);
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
        const __m512i qdLo = DivideBy255(xdLo);
        const __m512i qdHi = DivideBy255(xdHi);
        const __m512i qsLo = DivideBy255(xsLo);
        const __m512i qsHi = DivideBy255(xsHi);
        if (MayDiffer(_mm512_srli_epi32(src, 24)) &&
            (TableDiffers(xdLo, qdLo, wbLo) | TableDiffers(xdHi, qdHi, wbHi) | TableDiffers(xsLo, qsLo, waLo) |
             TableDiffers(xsHi, qsHi, waHi)) != 0) {
            BlendNormalRunScalar(sp, dp, 16);
            continue;
        }
        const __m512i mixed = _mm512_packus_epi16(_mm512_add_epi16(qdLo, qsLo), _mm512_add_epi16(qdHi, qsHi));
        _mm512_mask_storeu_epi8(dp, kColourBytes, mixed);
    }
    NormalRun(s + n * 4, d + n * 4, count - n);
}

} // namespace

const BlendKernelSet kBlendAvx512 = {NormalRun16};
