// The factor-4 steps of the power-of-two plane scaler in AVX2: thirty-two
// entries a step, in 16-bit sums exactly as the baseline steps sum them.
#include <immintrin.h>

#include "imaging/PlaneScaleKernels.h"

namespace {
// (3 a + b + 2) / 4 for thirty-two pairs of bytes.
inline __m256i QuarterMix(__m256i a, __m256i b)
{
    // Unpack and pack both work within each 128-bit lane, so the bytes return to their own places.
    // The largest word is 3 x 255 + 255 + 2 = 1022, well inside 16 bits.
    const __m256i zero = _mm256_setzero_si256(), two = _mm256_set1_epi16(2), three = _mm256_set1_epi16(3);
    const auto mix = [&](__m256i x, __m256i y) {
        return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(x, three), y), two), 2);
    };
    return _mm256_packus_epi16(mix(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero)),
                               mix(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero)));
}

// The vector loop loads from sample 4 lo - 4, so lo must be at least 1 unless in has samples
// before its start. Entries past the last group of 32 take the scalar loop, with the same sums.
void ShrinkRow(const BYTE* in, BYTE* out, int lo, int hi)
{
    // Each group of four samples weighs 4, 3, 2, 1 for its own entry and
    // 0, 1, 2, 3 for the next.
    const __m256i own = _mm256_set1_epi32(0x01020304);
    const __m256i next = _mm256_set1_epi32(0x03020100);
    const __m256i ones = _mm256_set1_epi16(1);
    const __m256i half = _mm256_set1_epi32(8);
    // Dwords of the packed sums back in entry order.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    for (; lo + 32 <= hi; lo += 32) {
        __m256i q[4];
        for (int v = 0; v < 4; ++v) {
            const BYTE* g = in + (lo + 8 * v) * 4;
            const __m256i a = _mm256_maddubs_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(g)), own);
            const __m256i b = _mm256_maddubs_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(g - 4)), next);
            // madd by ones joins the two word sums of an entry into one dword. The weights add up
            // to 16, so a flat area of 100 gives (1600 + 8) >> 4 = 100.
            q[v] = _mm256_srli_epi32(_mm256_add_epi32(_mm256_madd_epi16(_mm256_add_epi16(a, b), ones), half), 4);
        }
        // Both packs work per lane, leaving entries 0-3, 8-11, 16-19 and 24-27 in the low half;
        // the permute puts the groups of four back in sequence.
        const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(q[0], q[1]), _mm256_packs_epi32(q[2], q[3]));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + lo), _mm256_permutevar8x32_epi32(bytes, order));
    }
    for (int i = lo; i < hi; ++i) {
        const BYTE* g = in + i * 4;
        unsigned s = 8;
        for (int t = -3; t < 4; ++t)
            s += static_cast<unsigned>(4 - (t < 0 ? -t : t)) * g[t];
        out[i] = static_cast<BYTE>(s >> 4);
    }
}

// lo and hi must be multiples of 4, since both are divided down to sample numbers. Each group also
// needs its right neighbour, so in must hold sample hi / 4. Samples 10 and 20 give 10, 13, 15, 18.
void EnlargeRow(const BYTE* in, BYTE* out, int lo, int hi)
{
    int m = lo / 4;
    // Thirty-two samples and their right neighbours make 128 entries: the
    // four phases (the half one an exact rounded average), interleaved.
    for (; m + 32 <= hi / 4; m += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + m));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + m + 1));
        // Phase 0 is the sample itself, as (4 a + 2) / 4 truncates to a. The average (a + b + 1) /
        // 2 equals (2 a + 2 b + 2) / 4, so phase 2 needs no 16-bit step.
        const __m256i p1 = QuarterMix(a, b), p2 = _mm256_avg_epu8(a, b), p3 = QuarterMix(b, a);
        const __m256i lo01 = _mm256_unpacklo_epi8(a, p1), hi01 = _mm256_unpackhi_epi8(a, p1);
        const __m256i lo23 = _mm256_unpacklo_epi8(p2, p3), hi23 = _mm256_unpackhi_epi8(p2, p3);
        // Samples 0-3 | 16-19, 4-7 | 20-23, 8-11 | 24-27, 12-15 | 28-31.
        const __m256i x0 = _mm256_unpacklo_epi16(lo01, lo23), x1 = _mm256_unpackhi_epi16(lo01, lo23);
        const __m256i x2 = _mm256_unpacklo_epi16(hi01, hi23), x3 = _mm256_unpackhi_epi16(hi01, hi23);
        __m256i* o = reinterpret_cast<__m256i*>(out + m * 4);
        // Selector 0x20 joins low lanes and 0x31 high lanes, which puts the 128 entries in
        // ascending order.
        _mm256_storeu_si256(o, _mm256_permute2x128_si256(x0, x1, 0x20));
        _mm256_storeu_si256(o + 1, _mm256_permute2x128_si256(x2, x3, 0x20));
        _mm256_storeu_si256(o + 2, _mm256_permute2x128_si256(x0, x1, 0x31));
        _mm256_storeu_si256(o + 3, _mm256_permute2x128_si256(x2, x3, 0x31));
    }
    for (; m < hi / 4; ++m) {
        const unsigned a = in[m], b = in[m + 1];
        BYTE* o = out + m * 4;
        for (unsigned j = 0; j < 4; ++j)
            o[j] = static_cast<BYTE>(((4 - j) * a + j * b + 2) >> 2);
    }
}

// Row y weighs source rows 4 y - 3 to 4 y + 3, and nothing here handles edges, so lo and hi must
// keep those rows inside the source.
void ShrinkColumns(const BYTE* src, size_t stride, BYTE* dst, size_t width, int lo, int hi)
{
    const __m256i zero = _mm256_setzero_si256(), half = _mm256_set1_epi16(8);
    // Sixteen columns of row t, as words, from the low or high half of each lane.
    const auto words = [&](const BYTE* at, bool high) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
        return high ? _mm256_unpackhi_epi8(bytes, zero) : _mm256_unpacklo_epi8(bytes, zero);
    };
    // Signed, because the offsets below also reach back above the centre row.
    const ptrdiff_t s = static_cast<ptrdiff_t>(stride);
    for (int y = lo; y < hi; ++y) {
        const BYTE* centre = src + static_cast<size_t>(y) * 4 * stride;
        BYTE* out = dst + static_cast<size_t>(y) * width;
        size_t x = 0;
        for (; x + 32 <= width; x += 32) {
            const BYTE* c = centre + x;
            __m256i sums[2];
            for (int h = 0; h < 2; ++h) {
                const __m256i a1 = _mm256_add_epi16(words(c - 3 * s, h), words(c + 3 * s, h));
                const __m256i a2 = _mm256_add_epi16(words(c - 2 * s, h), words(c + 2 * s, h));
                const __m256i a3 = _mm256_add_epi16(words(c - s, h), words(c + s, h));
                // Doubling a2 + a3 and adding one more a3 gives the weights 2 and 3 by a shift
                // instead of a multiply. The full sum is at most 16 x 255 + 8 = 4088, which a word
                // holds.
                const __m256i a23 = _mm256_add_epi16(a2, a3);
                // a1 + 2 a2 + 3 a3 + 4 centre + 8, over 16.
                __m256i sum = _mm256_add_epi16(_mm256_add_epi16(a1, a3), _mm256_slli_epi16(a23, 1));
                sum = _mm256_add_epi16(sum, _mm256_slli_epi16(words(c, h), 2));
                sums[h] = _mm256_srli_epi16(_mm256_add_epi16(sum, half), 4);
            }
            // No permute is needed, unlike in ShrinkRow: the halves were unpacked lane by lane and
            // pack back the same way.
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_packus_epi16(sums[0], sums[1]));
        }
        for (; x < width; ++x) {
            unsigned sum = 8;
            for (int t = -3; t < 4; ++t)
                sum += static_cast<unsigned>(4 - (t < 0 ? -t : t)) * centre[t * s + static_cast<ptrdiff_t>(x)];
            out[x] = static_cast<BYTE>(sum >> 4);
        }
    }
}

// The last group blends towards the row below it, so src must hold row hi / 4 as well.
void EnlargeColumns(const BYTE* src, size_t width, BYTE* dst, int lo, int hi)
{
    for (int m = lo / 4; m < hi / 4; ++m) {
        const BYTE* a = src + static_cast<size_t>(m) * width;
        const BYTE* b = a + width;
        BYTE* o0 = dst + static_cast<size_t>(m) * 4 * width;
        BYTE* o1 = o0 + width;
        BYTE* o2 = o1 + width;
        BYTE* o3 = o2 + width;
        size_t x = 0;
        for (; x + 32 <= width; x += 32) {
            const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + x));
            const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + x));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(o0 + x), va);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(o1 + x), QuarterMix(va, vb));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(o2 + x), _mm256_avg_epu8(va, vb));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(o3 + x), QuarterMix(vb, va));
        }
        for (; x < width; ++x) {
            const unsigned va = a[x], vb = b[x];
            o0[x] = static_cast<BYTE>(va);
            o1[x] = static_cast<BYTE>((3 * va + vb + 2) >> 2);
            o2[x] = static_cast<BYTE>((va + vb + 1) >> 1);
            o3[x] = static_cast<BYTE>((va + 3 * vb + 2) >> 2);
        }
    }
}
} // namespace

// The two row functions share one signature and would still compile if swapped, so the order must
// follow the struct's members.
const PlaneScaleKernelSet kPlaneScaleAvx2 = {ShrinkRow, EnlargeRow, ShrinkColumns, EnlargeColumns};
