// The normal-mode mixing kernel built for the Avx512 instruction-set level:
// sixteen pixels a step, byte-masked stores sparing reads of the destination
// where no pixel needs it.
#include "imaging/BlendNormalRun.h"

namespace {

// floor(x / 255) for x up to 255 * 255, in 16-bit lanes.
inline __m512i DivideBy255x32(__m512i x)
{
    const __m512i one = _mm512_set1_epi16(1);
    return _mm512_srli_epi16(_mm512_add_epi16(_mm512_add_epi16(x, one), _mm512_srli_epi16(x, 8)), 8);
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

void NormalRun512(const BYTE* s, BYTE* d, size_t count)
{
    const __m512i alpha = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    const __m512i zero = _mm512_setzero_si512();
    const __m512i ones = _mm512_set1_epi8(static_cast<char>(0xFF));
    const __m512i colourBytes = _mm512_set1_epi32(0x00808080);
    const __m512i spread =
        _mm512_broadcast_i32x4(_mm_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15));
    const __mmask64 allColours = 0x7777777777777777ull;
    size_t n = 0;
    for (; n + 16 <= count; n += 16) {
        const BYTE* sp = s + n * 4;
        BYTE* dp = d + n * 4;
        const __m512i src = _mm512_loadu_si512(sp);
        const __mmask16 shown = _mm512_test_epi32_mask(src, alpha);
        if (shown == 0)
            continue;
        const __mmask16 opaque = _mm512_cmpeq_epi32_mask(_mm512_and_si512(src, alpha), alpha);
        if ((shown & ~opaque) == 0) {
            // Only clear and opaque pixels: the opaque ones take the colour.
            const __mmask64 bytes =
                opaque == 0xFFFF ? allColours : _mm512_movepi8_mask(_mm512_maskz_mov_epi32(opaque, colourBytes));
            _mm512_mask_storeu_epi8(dp, bytes, src);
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
        const __m512i qdLo = DivideBy255x32(xdLo);
        const __m512i qdHi = DivideBy255x32(xdHi);
        const __m512i qsLo = DivideBy255x32(xsLo);
        const __m512i qsHi = DivideBy255x32(xsHi);
        if (MayDifferx64(src) && (TableDiffersx32(xdLo, qdLo, wbLo) | TableDiffersx32(xdHi, qdHi, wbHi) |
                                  TableDiffersx32(xsLo, qsLo, waLo) | TableDiffersx32(xsHi, qsHi, waHi)) != 0) {
            BlendNormalRunScalar(sp, dp, 16);
            continue;
        }
        const __m512i mixed = _mm512_packus_epi16(_mm512_add_epi16(qdLo, qsLo), _mm512_add_epi16(qdHi, qsHi));
        _mm512_mask_storeu_epi8(dp, allColours, mixed);
    }
    NormalRun(s + n * 4, d + n * 4, count - n);
}

} // namespace

const BlendKernelSet kBlendAvx512 = {NormalRun512};
