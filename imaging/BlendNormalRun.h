#pragma once
// The body of the normal-mode mixing kernel, compiled once for each wider
// instruction-set level (BlendKernels*.cpp) with that level's flags.
// Internal linkage keeps the copies apart.
#include <immintrin.h>

#include <initializer_list>

#include "imaging/BlendKernels.h"

namespace {

// floor(x / 255) for x up to 255 * 255, in 16-bit lanes: (x * 0x8081) >> 23,
// exact for every 16-bit x.
inline __m256i DivideBy255(__m256i x)
{
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Lanes where the table differs from the exact quotient: a non-zero product
// that 255 divides exactly, with one of the weights whose double form
// truncates just below it.
inline __m256i TableDiffers(__m256i x, __m256i q, __m256i w)
{
    const __m256i exact = _mm256_cmpeq_epi16(_mm256_mullo_epi16(q, _mm256_set1_epi16(255)), x);
    const __m256i zero = _mm256_cmpeq_epi16(x, _mm256_setzero_si256());
    __m256i weight = _mm256_cmpeq_epi16(w, _mm256_set1_epi16(147));
    for (short candidate : {155, 171, 187, 195})
        weight = _mm256_or_si256(weight, _mm256_cmpeq_epi16(w, _mm256_set1_epi16(candidate)));
    return _mm256_andnot_si256(zero, _mm256_and_si256(exact, weight));
}

// The ten alpha values that give one of those weights to either side, looked
// up by their two halves: a bit for each high half, and for each low half the
// bits of the high halves it makes one of the values with.
inline __m128i AwkwardHighHalves()
{
    return _mm_setr_epi8(0, 0, 0, 0x01, 0x02, 0x04, 0x08, 0, 0, 0x10, 0x20, 0x40, static_cast<char>(0x80), 0, 0, 0);
}
inline __m128i AwkwardLowHalves()
{
    return _mm_setr_epi8(0, 0, 0, static_cast<char>(0x90), 0x0E, 0, 0, 0, 0, 0, 0, 0x70, 0x09, 0, 0, 0);
}

// Whether any pixel's alpha byte is one of those values.
inline bool MayDiffer(__m256i src)
{
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i high = _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(AwkwardHighHalves()),
                                             _mm256_and_si256(_mm256_srli_epi16(src, 4), nibble));
    const __m256i low =
        _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(AwkwardLowHalves()), _mm256_and_si256(src, nibble));
    const __m256i hit = _mm256_and_si256(_mm256_and_si256(high, low), _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
    return !_mm256_testz_si256(hit, hit);
}

// The colour bytes of eight pixels into dp; dp's alpha bytes stay. With
// byte masks the destination need not be read.
inline void StoreColours(BYTE* dp, __m256i colours)
{
#if defined(__AVX512BW__) && defined(__AVX512VL__)
    _mm256_mask_storeu_epi8(dp, 0x77777777u, colours);
#else
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dp));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dp),
                        _mm256_or_si256(_mm256_and_si256(dst, alpha), _mm256_andnot_si256(alpha, colours)));
#endif
}

// Eight source pixels over the eight at dp. A clear source pixel leaves its
// destination as it is (written back unchanged), so lanes a caller wants
// left alone are given alpha 0.
inline void NormalStep(__m256i src, BYTE* dp)
{
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i ones = _mm256_set1_epi8(static_cast<char>(0xFF));
    // Each pixel's alpha byte into its four bytes.
    const __m256i spread = _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15, 3, 3, 3, 3, 7, 7, 7,
                                            7, 11, 11, 11, 11, 15, 15, 15, 15);
    const __m256i a = _mm256_and_si256(src, alpha);
    if (_mm256_testz_si256(a, a))
        return;
    const __m256i opaque = _mm256_cmpeq_epi32(a, alpha);
    if (_mm256_movemask_epi8(opaque) == -1) {
        StoreColours(dp, src);
        return;
    }
    const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dp));
    const __m256i clear = _mm256_cmpeq_epi32(a, zero);
    if (_mm256_movemask_epi8(_mm256_or_si256(opaque, clear)) == -1) {
        // Only clear and opaque pixels: the opaque ones take the colour.
        const __m256i colours = _mm256_andnot_si256(alpha, opaque);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dp), _mm256_blendv_epi8(dst, src, colours));
        return;
    }
    const __m256i wa = _mm256_shuffle_epi8(src, spread);
    const __m256i wb = _mm256_xor_si256(wa, ones);
    const __m256i waLo = _mm256_unpacklo_epi8(wa, zero);
    const __m256i waHi = _mm256_unpackhi_epi8(wa, zero);
    const __m256i wbLo = _mm256_unpacklo_epi8(wb, zero);
    const __m256i wbHi = _mm256_unpackhi_epi8(wb, zero);
    const __m256i xdLo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(dst, zero), wbLo);
    const __m256i xdHi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(dst, zero), wbHi);
    const __m256i xsLo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(src, zero), waLo);
    const __m256i xsHi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(src, zero), waHi);
    const __m256i qdLo = DivideBy255(xdLo);
    const __m256i qdHi = DivideBy255(xdHi);
    const __m256i qsLo = DivideBy255(xsLo);
    const __m256i qsHi = DivideBy255(xsHi);
    if (MayDiffer(src)) {
        const __m256i differs =
            _mm256_or_si256(_mm256_or_si256(TableDiffers(xdLo, qdLo, wbLo), TableDiffers(xdHi, qdHi, wbHi)),
                            _mm256_or_si256(TableDiffers(xsLo, qsLo, waLo), TableDiffers(xsHi, qsHi, waHi)));
        if (!_mm256_testz_si256(differs, differs)) {
            alignas(32) DWORD pixels[8];
            _mm256_store_si256(reinterpret_cast<__m256i*>(pixels), src);
            BlendNormalRunScalar(reinterpret_cast<const BYTE*>(pixels), dp, 8);
            return;
        }
    }
    const __m256i mixed = _mm256_packus_epi16(_mm256_add_epi16(qdLo, qsLo), _mm256_add_epi16(qdHi, qsHi));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dp),
                        _mm256_or_si256(_mm256_and_si256(dst, alpha), _mm256_andnot_si256(alpha, mixed)));
}

// Unused where a wider level has its own loop.
[[maybe_unused]] void NormalRun(const BYTE* s, BYTE* d, size_t count)
{
    size_t n = 0;
    for (; n + 8 <= count; n += 8)
        NormalStep(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + n * 4)), d + n * 4);
    BlendNormalRunScalar(s + n * 4, d + n * 4, count - n);
}

} // namespace
