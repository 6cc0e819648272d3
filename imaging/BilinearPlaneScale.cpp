#include "imaging/BilinearPlaneScale.h"

#include <cstdint>
#include <cstring>
#include <tmmintrin.h>

#include "imaging/C2PassScale.h"
#include "imaging/CpuFeatures.h"
#include "imaging/PlaneScaleKernels.h"
#include "imaging/CScratchBlock.h"

namespace {
using Resampler = C2PassScale<CBilinearFilter, CDataBYTE>;

// One direction's weights and the entries [lo, hi) that follow the pattern
// of its power-of-two factor. Shrinking, entry i takes samples i f + t for
// |t| < f with weights (f - |t|) / f^2; enlarging, entry m f + j takes
// sample m with (f - j) / f and sample m + 1 with j / f.
struct Pass
{
    PackedContributions packed;
    int factor = 0;
    int shift = 0;
    bool shrink = false;
    int lo = 0;
    int hi = 0;

    bool Matches(int i) const
    {
        const int f = factor;
        const double* w = packed.weights.data() + packed.offset[i];
        if (shrink) {
            if (packed.first[i] != i * f - f + 1 || packed.count[i] != 2 * f - 1)
                return false;
            for (int k = 0; k < 2 * f - 1; ++k) {
                const int t = k - (f - 1);
                if (w[k] * f * f != f - (t < 0 ? -t : t))
                    return false;
            }
            return true;
        }
        const int m = i / f, j = i % f;
        if (packed.first[i] != m)
            return false;
        if (j == 0)
            return packed.count[i] == 1 && w[0] == 1.0;
        return packed.count[i] == 2 && w[0] * f == f - j && w[1] * f == j;
    }

    // False when this length change is not a power-of-two factor or the
    // weights do not follow its pattern between the borders.
    bool Plan(UINT dstLength, UINT srcLength)
    {
        shrink = dstLength < srcLength;
        const UINT small = shrink ? dstLength : srcLength, large = shrink ? srcLength : dstLength;
        if (small == 0)
            return false;
        for (factor = 2, shift = 1; factor <= 16; factor *= 2, ++shift)
            if (static_cast<unsigned long long>(small) * factor == large)
                break;
        if (factor > 16)
            return false;
        if (shrink)
            shift *= 2;
        Resampler::BuildPackedContributions(dstLength, srcLength,
                                            static_cast<double>(dstLength) / static_cast<double>(srcLength), packed);
        const int n = static_cast<int>(dstLength);
        lo = 0;
        while (lo < n && !Matches(lo))
            ++lo;
        hi = n;
        while (hi > lo && !Matches(hi - 1))
            --hi;
        if (!shrink) {
            // Whole groups of f entries, so that sample m + 1 exists.
            lo = (lo + factor - 1) / factor * factor;
            hi = hi / factor * factor;
            if (hi < lo)
                hi = lo;
        }
        for (int i = lo; i < hi; ++i)
            if (!Matches(i))
                return false;
        return true;
    }

    // Entry i of a line whose sample k is at line[k * step], in double as
    // the resampler sums it.
    BYTE Sum(const BYTE* line, size_t step, int i) const
    {
        const double* w = packed.weights.data() + packed.offset[i];
        const BYTE* p = line + static_cast<size_t>(packed.first[i]) * step;
        double acc = 0.0;
        for (int k = 0; k < packed.count[i]; ++k, p += step)
            acc += static_cast<double>(*p) * w[k];
        return CDataBYTE::FromAccumulator(acc);
    }
};

// Sixteen sums of the shrink by 4 from in + 4 i on: each group of four
// samples weighs 4, 3, 2, 1 for its own entry and 0, 1, 2, 3 for the next.
inline __m128i ShrinkBy4Sums(const BYTE* in, int i)
{
    const __m128i own = _mm_setr_epi8(4, 3, 2, 1, 4, 3, 2, 1, 4, 3, 2, 1, 4, 3, 2, 1);
    const __m128i next = _mm_setr_epi8(0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3);
    const __m128i ones = _mm_set1_epi16(1);
    const __m128i half = _mm_set1_epi32(8);
    __m128i q[4];
    for (int v = 0; v < 4; ++v) {
        const BYTE* g = in + (i + 4 * v) * 4;
        const __m128i a = _mm_maddubs_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(g)), own);
        const __m128i b = _mm_maddubs_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(g - 4)), next);
        q[v] = _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_add_epi16(a, b), ones), half), 4);
    }
    return _mm_packus_epi16(_mm_packs_epi32(q[0], q[1]), _mm_packs_epi32(q[2], q[3]));
}

template <int F>
void ShrinkRow(const BYTE* in, BYTE* out, int lo, int hi)
{
    if constexpr (F == 4) {
        for (; lo + 16 <= hi; lo += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + lo), ShrinkBy4Sums(in, lo));
    }
    constexpr int kShift = F == 2 ? 2 : F == 4 ? 4 : F == 8 ? 6 : 8;
    for (int i = lo; i < hi; ++i) {
        const BYTE* g = in + i * F;
        unsigned s = F * F / 2;
        for (int t = 1 - F; t < F; ++t)
            s += static_cast<unsigned>(F - (t < 0 ? -t : t)) * g[t];
        out[i] = static_cast<BYTE>(s >> kShift);
    }
}

// (3 a + b + 2) / 4 for sixteen pairs of bytes.
inline __m128i QuarterMix(__m128i a, __m128i b)
{
    const __m128i zero = _mm_setzero_si128(), two = _mm_set1_epi16(2);
    auto mix = [&](__m128i x, __m128i y) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(x, _mm_set1_epi16(3)), y), two), 2);
    };
    return _mm_packus_epi16(mix(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero)),
                            mix(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero)));
}

template <int F>
void EnlargeRow(const BYTE* in, BYTE* out, int lo, int hi)
{
    constexpr int kShift = F == 2 ? 1 : F == 4 ? 2 : F == 8 ? 3 : 4;
    int m = lo / F;
    if constexpr (F == 4) {
        // Sixteen samples and their right neighbours make 64 entries: the
        // four phases (the half one an exact rounded average), interleaved.
        for (; m + 16 <= hi / F; m += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + m));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + m + 1));
            const __m128i p1 = QuarterMix(a, b), p2 = _mm_avg_epu8(a, b), p3 = QuarterMix(b, a);
            const __m128i lo01 = _mm_unpacklo_epi8(a, p1), hi01 = _mm_unpackhi_epi8(a, p1);
            const __m128i lo23 = _mm_unpacklo_epi8(p2, p3), hi23 = _mm_unpackhi_epi8(p2, p3);
            __m128i* o = reinterpret_cast<__m128i*>(out + m * F);
            _mm_storeu_si128(o, _mm_unpacklo_epi16(lo01, lo23));
            _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(lo01, lo23));
            _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(hi01, hi23));
            _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(hi01, hi23));
        }
    }
    for (; m < hi / F; ++m) {
        const unsigned a = in[m], b = in[m + 1];
        BYTE* o = out + m * F;
        for (int j = 0; j < F; ++j)
            o[j] = static_cast<BYTE>(((F - j) * a + j * b + F / 2) >> kShift);
    }
}

// Destination rows [lo, hi) of a vertical shrink from rows stride apart.
template <int F>
void ShrinkColumns(const BYTE* src, size_t stride, BYTE* dst, size_t width, int lo, int hi)
{
    constexpr int kShift = F == 2 ? 2 : F == 4 ? 4 : F == 8 ? 6 : 8;
    constexpr size_t kChunk = 512;
    uint16_t acc[kChunk];
    for (int y = lo; y < hi; ++y) {
        const BYTE* centre = src + static_cast<size_t>(y) * F * stride;
        BYTE* out = dst + static_cast<size_t>(y) * width;
        for (size_t x0 = 0; x0 < width; x0 += kChunk) {
            const size_t n = width - x0 < kChunk ? width - x0 : kChunk;
            for (size_t x = 0; x < n; ++x)
                acc[x] = F * F / 2;
            for (int t = 1 - F; t < F; ++t) {
                const BYTE* row = centre + static_cast<ptrdiff_t>(t) * static_cast<ptrdiff_t>(stride) + x0;
                const uint16_t n16 = static_cast<uint16_t>(F - (t < 0 ? -t : t));
                for (size_t x = 0; x < n; ++x)
                    acc[x] = static_cast<uint16_t>(acc[x] + n16 * row[x]);
            }
            for (size_t x = 0; x < n; ++x)
                out[x0 + x] = static_cast<BYTE>(acc[x] >> kShift);
        }
    }
}

template <int F>
void EnlargeColumns(const BYTE* src, size_t width, BYTE* dst, int lo, int hi)
{
    constexpr int kShift = F == 2 ? 1 : F == 4 ? 2 : F == 8 ? 3 : 4;
    for (int m = lo / F; m < hi / F; ++m) {
        const BYTE* a = src + static_cast<size_t>(m) * width;
        const BYTE* b = a + width;
        BYTE* out = dst + static_cast<size_t>(m) * F * width;
        std::memcpy(out, a, width);
        size_t start = 0;
        if constexpr (F == 4) {
            BYTE* o1 = out + width;
            BYTE* o2 = o1 + width;
            BYTE* o3 = o2 + width;
            for (; start + 16 <= width; start += 16) {
                const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + start));
                const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + start));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(o1 + start), QuarterMix(va, vb));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(o2 + start), _mm_avg_epu8(va, vb));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(o3 + start), QuarterMix(vb, va));
            }
        }
        for (int j = 1; j < F; ++j) {
            BYTE* o = out + static_cast<size_t>(j) * width;
            const uint16_t wa = static_cast<uint16_t>(F - j), wb = static_cast<uint16_t>(j);
            for (size_t x = start; x < width; ++x)
                o[x] = static_cast<BYTE>((wa * a[x] + wb * b[x] + F / 2) >> kShift);
        }
    }
}

} // namespace

const PlaneScaleKernelSet kPlaneScaleBaseline = {ShrinkRow<4>, EnlargeRow<4>, ShrinkColumns<4>, EnlargeColumns<4>};

namespace {
// The factor 4 through the level's steps.
const PlaneScaleKernelSet& FactorFour()
{
    return CpuFeatures::Pick(kPlaneScaleBaseline, kPlaneScaleAvx2, kPlaneScaleAvx2);
}

template <int F>
void FastRows(const Pass& pass, const BYTE* in, BYTE* out)
{
    if constexpr (F == 4) {
        const PlaneScaleKernelSet& steps = FactorFour();
        (pass.shrink ? steps.shrinkRow : steps.enlargeRow)(in, out, pass.lo, pass.hi);
        return;
    }
    if (pass.shrink)
        ShrinkRow<F>(in, out, pass.lo, pass.hi);
    else
        EnlargeRow<F>(in, out, pass.lo, pass.hi);
}

template <int F>
void FastColumns(const Pass& pass, const BYTE* src, size_t width, BYTE* dst)
{
    if constexpr (F == 4) {
        const PlaneScaleKernelSet& steps = FactorFour();
        if (pass.shrink)
            steps.shrinkColumns(src, width, dst, width, pass.lo, pass.hi);
        else
            steps.enlargeColumns(src, width, dst, pass.lo, pass.hi);
        return;
    }
    if (pass.shrink)
        ShrinkColumns<F>(src, width, dst, width, pass.lo, pass.hi);
    else
        EnlargeColumns<F>(src, width, dst, pass.lo, pass.hi);
}

void Rows(const Pass& pass, const BYTE* src, UINT srcWidth, UINT rows, BYTE* dst)
{
    const int n = static_cast<int>(pass.packed.first.size());
    for (UINT y = 0; y < rows; ++y) {
        const BYTE* in = src + static_cast<size_t>(y) * srcWidth;
        BYTE* out = dst + static_cast<size_t>(y) * n;
        for (int i = 0; i < pass.lo; ++i)
            out[i] = pass.Sum(in, 1, i);
        switch (pass.factor) {
        case 2:
            FastRows<2>(pass, in, out);
            break;
        case 4:
            FastRows<4>(pass, in, out);
            break;
        case 8:
            FastRows<8>(pass, in, out);
            break;
        default:
            FastRows<16>(pass, in, out);
            break;
        }
        for (int i = pass.hi; i < n; ++i)
            out[i] = pass.Sum(in, 1, i);
    }
}

void Columns(const Pass& pass, const BYTE* src, UINT width, BYTE* dst)
{
    const int n = static_cast<int>(pass.packed.first.size());
    auto slow = [&](int y) {
        BYTE* out = dst + static_cast<size_t>(y) * width;
        for (UINT x = 0; x < width; ++x)
            out[x] = pass.Sum(src + x, width, y);
    };
    for (int y = 0; y < pass.lo; ++y)
        slow(y);
    switch (pass.factor) {
    case 2:
        FastColumns<2>(pass, src, width, dst);
        break;
    case 4:
        FastColumns<4>(pass, src, width, dst);
        break;
    case 8:
        FastColumns<8>(pass, src, width, dst);
        break;
    default:
        FastColumns<16>(pass, src, width, dst);
        break;
    }
    for (int y = pass.hi; y < n; ++y)
        slow(y);
}
} // namespace

namespace {
// The plan for one length change, null where it has no fast pattern. The
// last few are kept for each thread: a blur shrinks and enlarges planes of
// the same sizes again and again, and each plan sums the resampler's weights.
const Pass* PlannedPass(UINT dstLength, UINT srcLength)
{
    struct Kept
    {
        UINT dst = 0;
        UINT src = 0;
        bool planned = false;
        Pass pass;
    };
    constexpr size_t kKept = 4;
    thread_local Kept kept[kKept];
    thread_local size_t next = 0;
    for (size_t i = 0; i < kKept; ++i) {
        const Kept& k = kept[i];
        if (k.dst == dstLength && k.src == srcLength && (k.dst != 0 || k.src != 0)) {
            // The next plan made goes elsewhere: the caller may still hold this one.
            next = (i + 1) % kKept;
            return k.planned ? &k.pass : nullptr;
        }
    }
    Kept& k = kept[next];
    next = (next + 1) % kKept;
    k.dst = dstLength;
    k.src = srcLength;
    k.planned = k.pass.Plan(dstLength, srcLength);
    return k.planned ? &k.pass : nullptr;
}
} // namespace

bool ScalePlaneBilinearByPowerOfTwo(const BYTE* src, UINT srcWidth, UINT srcHeight, BYTE* dst, UINT dstWidth,
                                    UINT dstHeight)
{
    if (src == nullptr || dst == nullptr)
        return false;
    const Pass* plannedAcross = PlannedPass(dstWidth, srcWidth);
    const Pass* plannedDown = plannedAcross != nullptr ? PlannedPass(dstHeight, srcHeight) : nullptr;
    if (plannedDown == nullptr)
        return false;
    // Both may be the same kept plan; neither is planned over before this
    // thread asks for two more.
    const Pass& across = *plannedAcross;
    const Pass& down = *plannedDown;
    // Rows first into a plane dstWidth x srcHeight, as the resampler's
    // horizontal pass stores them, then the columns.
    CScratchBlock middle(CScratchBlock::kResampleBand, static_cast<size_t>(dstWidth) * srcHeight);
    Rows(across, src, srcWidth, srcHeight, middle.Data());
    Columns(down, middle.Data(), dstWidth, dst);
    return true;
}
