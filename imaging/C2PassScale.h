#pragma once
#include <windows.h>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "imaging/CBilinearFilter.h"
#include "imaging/CBlackmanFilter.h"
#include "imaging/CBoxFilter.h"
#include "imaging/CDataBYTE.h"
#include "imaging/CDataFLOAT2.h"
#include "imaging/CDataRGBA_UBYTE.h"
#include "imaging/CDataRGB_UBYTE.h"
#include "imaging/CHammingFilter.h"
#include "imaging/CScratchBlock.h"
#include "imaging/ResampleKernels.h"
#include "imaging/ResampleLanePlan.h"

// Progress in percent (0..99); returning 0 asks the resampler to stop.
typedef int (*ProgressCallback)(BYTE percent);

// The source samples that feed one destination sample: weight i belongs to
// source index first + i.
struct SampleContribution
{
    double* weights;
    int first;
    int last;
};

struct LineContributions
{
    SampleContribution* entries;
    UINT windowSize;
    UINT lineLength;
};

// A pass's weights in one array for the byte kernels (see PackedWeights).
struct PackedContributions
{
    std::vector<int> first;
    std::vector<int> count;
    std::vector<int> offset;
    std::vector<double> weights;
    std::vector<float> floatWeights;
    std::vector<float> slack;
    ResampleLanePlan lanes;

    PackedWeights View() const
    {
        return {first.data(),
                count.data(),
                offset.data(),
                weights.data(),
                static_cast<int>(first.size()),
                0,
                floatWeights.empty() ? nullptr : floatWeights.data(),
                slack.empty() ? nullptr : slack.data(),
                lanes.Empty() ? nullptr : &lanes};
    }

    // A horizontal pass over rows of srcWidth pixels of `channels` bytes.
    void PlanLanes(UINT srcWidth, int channels) { lanes.Build(View(), srcWidth, channels); }
};

// Resizes a packed pixel buffer (rows of width pixels without gaps) in two
// separable passes: rows to the new width into a temporary, then columns to
// the new height. Every channel is filtered on its own, alpha included.
// Destination sample i sits at source position i / scale (grids aligned at
// sample 0). Pixels of bytes go through the kernels of ResampleKernels, which
// add the same products in the same order; the vertical pass there runs over
// whole rows, and with a progress callback over strips of columns so that a
// stop leaves exactly the columns before it written.
template <class FilterClass, class DataClass>
class C2PassScale
{
public:
    using Channel = typename DataClass::Channel;
    static constexpr int kChannels = DataClass::kChannels;

    explicit C2PassScale(ProgressCallback callback = nullptr) : cancelled(0), m_callback(callback) {}
    virtual ~C2PassScale() = default;

    // Returns dst, or null when the callback stopped the work.
    Channel* Scale(const Channel* src, UINT srcWidth, UINT srcHeight, Channel* dst, UINT dstWidth, UINT dstHeight)
    {
        cancelled = 0;
        if constexpr (kBytes) {
            if (m_callback == nullptr) {
                ScaleInBands(src, srcWidth, srcHeight, dst, dstWidth, dstHeight);
                return dst;
            }
        }
        std::unique_ptr<Channel[]> temp(new Channel[PixelCount(dstWidth, srcHeight) * kChannels]);
        ScaleHorizontally(src, srcWidth, srcHeight, temp.get(), dstWidth, srcHeight);
        if (cancelled)
            return nullptr;
        ScaleVertically(temp.get(), dstWidth, srcHeight, dst, dstWidth, dstHeight);
        return cancelled ? nullptr : dst;
    }

    // Filters dstHeight rows of src (srcWidth wide) to rows of dstWidth.
    void ScaleHorizontally(const Channel* src, UINT srcWidth, UINT /*srcHeight*/, Channel* dst, UINT dstWidth,
                           UINT dstHeight)
    {
        if constexpr (kBytes) {
            PackedContributions packed;
            BuildPackedContributions(dstWidth, srcWidth, Ratio(dstWidth, srcWidth), packed);
            packed.PlanLanes(srcWidth, kChannels);
            CScratchBlock scratch(CScratchBlock::kResampleRows, ResampleKernels::RowsScratch(srcWidth, dstWidth));
            const PackedWeights weights = packed.View();
            if (m_callback == nullptr) {
                ResampleKernels::Rows(src, srcWidth, dst, dstHeight, kChannels, weights, scratch.Data());
                return;
            }
            for (UINT u = 0; u < dstHeight; ++u) {
                if (!m_callback(static_cast<BYTE>(static_cast<double>(u) / static_cast<double>(dstHeight) * 50.0))) {
                    cancelled = 1;
                    return;
                }
                ResampleKernels::Rows(src + PixelCount(u, srcWidth) * kChannels, srcWidth,
                                      dst + PixelCount(u, dstWidth) * kChannels, 1, kChannels, weights, scratch.Data());
            }
            return;
        }
        LineContributions* contrib = BuildContributions(dstWidth, srcWidth, Ratio(dstWidth, srcWidth));
        for (UINT u = 0; u < dstHeight; ++u) {
            if (m_callback != nullptr &&
                !m_callback(static_cast<BYTE>(static_cast<double>(u) / static_cast<double>(dstHeight) * 50.0))) {
                cancelled = 1;
                break;
            }
            FilterRow(src, srcWidth, dst, dstWidth, u, contrib);
        }
        ReleaseContributions(contrib);
    }

    // Filters dstWidth columns of src (srcHeight rows of srcWidth) to columns
    // of dstHeight; source and destination rows have the same width.
    void ScaleVertically(const Channel* src, UINT srcWidth, UINT srcHeight, Channel* dst, UINT dstWidth, UINT dstHeight)
    {
        if constexpr (kBytes) {
            PackedContributions packed;
            BuildPackedContributions(dstHeight, srcHeight, Ratio(dstHeight, srcHeight), packed);
            const PackedWeights weights = packed.View();
            const size_t srcStride = static_cast<size_t>(srcWidth) * kChannels;
            const size_t dstStride = static_cast<size_t>(dstWidth) * kChannels;
            if (m_callback == nullptr) {
                ResampleKernels::Columns(src, srcStride, dst, dstStride, 0, dstStride, weights);
                return;
            }
            const UINT kStrip = 64;
            UINT done = 0;
            for (UINT u = 0; u < dstWidth; ++u) {
                if (!m_callback(static_cast<BYTE>(
                        50 + static_cast<int>(static_cast<double>(u) / static_cast<double>(dstWidth) * 50.0)))) {
                    cancelled = 1;
                    ResampleKernels::Columns(src, srcStride, dst, dstStride, done * kChannels, u * kChannels, weights);
                    return;
                }
                if (u + 1 - done == kStrip || u + 1 == dstWidth) {
                    ResampleKernels::Columns(src, srcStride, dst, dstStride, done * kChannels, (u + 1) * kChannels,
                                             weights);
                    done = u + 1;
                }
            }
            return;
        }
        LineContributions* contrib = BuildContributions(dstHeight, srcHeight, Ratio(dstHeight, srcHeight));
        for (UINT u = 0; u < dstWidth; ++u) {
            if (m_callback != nullptr &&
                !m_callback(static_cast<BYTE>(
                    50 + static_cast<int>(static_cast<double>(u) / static_cast<double>(dstWidth) * 50.0)))) {
                cancelled = 1;
                break;
            }
            FilterColumn(src, srcWidth, dst, dstWidth, dstHeight, u, contrib);
        }
        ReleaseContributions(contrib);
    }

    LineContributions* AllocContributions(UINT lineLength, UINT windowSize)
    {
        LineContributions* contrib = new LineContributions;
        contrib->windowSize = windowSize;
        contrib->lineLength = lineLength;
        contrib->entries = nullptr;
        try {
            contrib->entries = new SampleContribution[lineLength];
            for (UINT i = 0; i < lineLength; ++i)
                contrib->entries[i].weights = nullptr;
            for (UINT i = 0; i < lineLength; ++i)
                contrib->entries[i].weights = new double[windowSize];
        } catch (...) {
            ReleaseContributions(contrib);
            throw;
        }
        return contrib;
    }

    void ReleaseContributions(LineContributions* contrib)
    {
        if (contrib == nullptr)
            return;
        if (contrib->entries != nullptr) {
            for (UINT i = 0; i < contrib->lineLength; ++i)
                delete[] contrib->entries[i].weights;
            delete[] contrib->entries;
        }
        delete contrib;
    }

    LineContributions* BuildContributions(UINT lineLength, UINT sourceLength, double scale)
    {
        if (lineLength == 0)
            return AllocContributions(0, 0);
        const Window window(scale);
        LineContributions* contrib = AllocContributions(lineLength, static_cast<UINT>(window.size));
        for (UINT i = 0; i < lineLength; ++i) {
            SampleContribution& entry = contrib->entries[i];
            window.Entry(i, sourceLength, entry.weights, entry.first, entry.last);
        }
        return contrib;
    }

    // The tap of an entry that gives every byte back unchanged, or -1: one
    // weight within a hair of 1 and the others within a hair of 0 (a window
    // whose ends evaluate a rounding error away from zero) keep each sum
    // within 255 times the hairs of that tap's byte, far inside the 0.5 its
    // rounding allows, so the entry is a copy, which the kernels gather.
    static int NearCopyTap(const double* wt, int n)
    {
        int tap = -1;
        for (int t = 0; t < n; ++t)
            if (tap < 0 || wt[t] > wt[tap])
                tap = t;
        if (tap < 0)
            return -1;
        double off = std::fabs(1.0 - wt[tap]);
        for (int t = 0; t < n; ++t)
            if (t != tap)
                off += std::fabs(wt[t]);
        return off <= 1e-9 ? tap : -1;
    }

    // The same weights for the byte kernels, without exact zeros at the ends
    // and with near copies made copies.
    static void BuildPackedContributions(UINT lineLength, UINT sourceLength, double scale, PackedContributions& packed)
    {
        packed.lanes = ResampleLanePlan();
        packed.first.assign(lineLength, 0);
        packed.count.assign(lineLength, 0);
        packed.offset.assign(lineLength, 0);
        packed.weights.clear();
        if (lineLength == 0)
            return;
        const Window window(scale);
        packed.weights.reserve(static_cast<size_t>(lineLength) * window.size);
        std::vector<double> entry(static_cast<size_t>(window.size));
        for (UINT i = 0; i < lineLength; ++i) {
            int first = 0, last = -1;
            window.Entry(i, sourceLength, entry.data(), first, last);
            int lo = 0, hi = last - first;
            while (lo <= hi && entry[lo] == 0.0)
                ++lo;
            while (hi >= lo && entry[hi] == 0.0)
                --hi;
            const int copy = NearCopyTap(entry.data() + lo, hi - lo + 1);
            if (copy >= 0) {
                lo += copy;
                hi = lo;
                entry[lo] = 1.0;
            }
            packed.first[i] = first + lo;
            packed.count[i] = hi - lo + 1;
            packed.offset[i] = static_cast<int>(packed.weights.size());
            packed.weights.insert(packed.weights.end(), entry.begin() + lo, entry.begin() + hi + 1);
        }
        packed.floatWeights.resize(packed.weights.size());
        packed.slack.resize(lineLength);
        ResampleKernels::FloatWeights(packed.View(), packed.weights.size(), packed.floatWeights.data(),
                                      packed.slack.data());
    }

    void FilterRow(const Channel* src, UINT srcWidth, Channel* dst, UINT dstWidth, UINT row,
                   const LineContributions* contrib)
    {
        const Channel* srcRow = src + PixelCount(row, srcWidth) * kChannels;
        Channel* dstRow = dst + PixelCount(row, dstWidth) * kChannels;
        for (UINT x = 0; x < dstWidth; ++x) {
            const SampleContribution& entry = contrib->entries[x];
            double acc[kChannels] = {};
            for (int k = entry.first; k <= entry.last; ++k) {
                const double w = entry.weights[k - entry.first];
                const Channel* p = srcRow + static_cast<size_t>(k) * kChannels;
                for (int c = 0; c < kChannels; ++c)
                    acc[c] += static_cast<double>(p[c]) * w;
            }
            Channel* out = dstRow + static_cast<size_t>(x) * kChannels;
            for (int c = 0; c < kChannels; ++c)
                out[c] = DataClass::FromAccumulator(acc[c]);
        }
    }

    void FilterColumn(const Channel* src, UINT srcWidth, Channel* dst, UINT dstWidth, UINT dstHeight, UINT column,
                      const LineContributions* contrib)
    {
        const size_t srcStride = static_cast<size_t>(srcWidth) * kChannels;
        for (UINT y = 0; y < dstHeight; ++y) {
            const SampleContribution& entry = contrib->entries[y];
            double acc[kChannels] = {};
            const Channel* p = src + PixelCount(static_cast<UINT>(entry.first), srcWidth) * kChannels +
                               static_cast<size_t>(column) * kChannels;
            for (int k = entry.first; k <= entry.last; ++k, p += srcStride) {
                const double w = entry.weights[k - entry.first];
                for (int c = 0; c < kChannels; ++c)
                    acc[c] += static_cast<double>(p[c]) * w;
            }
            Channel* out = dst + (PixelCount(y, dstWidth) + column) * kChannels;
            for (int c = 0; c < kChannels; ++c)
                out[c] = DataClass::FromAccumulator(acc[c]);
        }
    }

    int cancelled;

protected:
    static constexpr bool kBytes = std::is_same_v<Channel, BYTE>;

    // The kernel's placement for one scale: its support, the stretch of the
    // filter when shrinking and the number of weights an entry can have.
    struct Window
    {
        explicit Window(double s) : scale(s)
        {
            const double width = filter.GetWidth();
            support = width;
            fscale = 1.0;
            if (scale < 1.0) {
                support = width / scale;
                fscale = scale;
            }
            size = 2 * static_cast<int>(std::ceil(support)) + 1;
        }

        // Source span of destination sample i and its weights (weights[k - first]).
        void Entry(UINT i, UINT sourceLength, double* weights, int& first, int& last) const
        {
            const double centre = static_cast<double>(i) / scale;
            first = static_cast<int>(std::floor(centre - support));
            if (first < 0)
                first = 0;
            last = static_cast<int>(std::ceil(centre + support));
            const int lastSource = static_cast<int>(sourceLength) - 1;
            if (last > lastSource)
                last = lastSource;
            if (last - first + 1 > size)
                ++first;
            double sum = 0.0;
            for (int k = first; k <= last; ++k) {
                double w = fscale * Value((centre - static_cast<double>(k)) * fscale);
                weights[k - first] = w;
                sum += w;
            }
            if (sum > 0.0) {
                for (int k = first; k <= last; ++k)
                    weights[k - first] /= sum;
            }
        }

        // The filter at x, evaluated once for each argument a slot holds: a
        // ratio such as one half puts the same few arguments in every entry,
        // and a window of cosines costs more than the sums it weighs.
        double Value(double x) const
        {
            uint64_t bits = 0;
            std::memcpy(&bits, &x, sizeof bits);
            Memo& slot = memo[(bits * 0x9E3779B97F4A7C15ull) >> 58];
            if (!slot.filled || slot.bits != bits)
                slot = {bits, filter.Evaluate(x), true};
            return slot.value;
        }

        struct Memo
        {
            uint64_t bits;
            double value;
            bool filled;
        };

        FilterClass filter;
        mutable Memo memo[64] = {};
        double scale;
        double support;
        double fscale;
        int size;
    };

    // Both passes a band of destination rows at a time: the rows of the
    // horizontal result a band needs are filtered just before its columns,
    // so they are still in cache, and rows two bands share are kept.
    void ScaleInBands(const Channel* src, UINT srcWidth, UINT srcHeight, Channel* dst, UINT dstWidth, UINT dstHeight)
    {
        if (dstWidth == 0 || dstHeight == 0)
            return;
        PackedContributions across, down;
        BuildPackedContributions(dstWidth, srcWidth, Ratio(dstWidth, srcWidth), across);
        BuildPackedContributions(dstHeight, srcHeight, Ratio(dstHeight, srcHeight), down);
        across.PlanLanes(srcWidth, kChannels);
        const PackedWeights acrossView = across.View();
        const size_t srcRow = static_cast<size_t>(srcWidth) * kChannels;
        const size_t rowBytes = static_cast<size_t>(dstWidth) * kChannels;
        int widest = 1;
        for (int n : down.count)
            widest = n > widest ? n : widest;
        const size_t fit = (size_t(1) << 18) / rowBytes;
        const int capacity = widest > static_cast<int>(fit) ? widest : static_cast<int>(fit > 8 ? fit : 8);
        CScratchBlock band(CScratchBlock::kResampleBand, static_cast<size_t>(capacity) * rowBytes);
        CScratchBlock scratch(CScratchBlock::kResampleRows, ResampleKernels::RowsScratch(srcWidth, dstWidth));
        int bandLo = 0, bandHi = 0;
        for (UINT y0 = 0; y0 < dstHeight;) {
            int lo = 0, hi = 0;
            bool any = false;
            UINT y1 = y0;
            for (; y1 < dstHeight; ++y1) {
                if (down.count[y1] == 0)
                    continue;
                const int f = down.first[y1], e = f + down.count[y1];
                const int newLo = any && lo < f ? lo : f, newHi = any && hi > e ? hi : e;
                if (any && newHi - newLo > capacity)
                    break;
                lo = newLo;
                hi = newHi;
                any = true;
            }
            if (lo >= bandLo && lo < bandHi) {
                std::memmove(band.Data(), band.Data() + static_cast<size_t>(lo - bandLo) * rowBytes,
                             static_cast<size_t>(bandHi - lo) * rowBytes);
                bandLo = lo;
            } else {
                bandLo = bandHi = lo;
            }
            if (hi > bandHi) {
                ResampleKernels::Rows(src + static_cast<size_t>(bandHi) * srcRow, srcWidth,
                                      band.Data() + static_cast<size_t>(bandHi - bandLo) * rowBytes,
                                      static_cast<UINT>(hi - bandHi), kChannels, acrossView, scratch.Data());
                bandHi = hi;
            }
            PackedWeights rows = down.View();
            rows.first += y0;
            rows.count += y0;
            rows.offset += y0;
            if (rows.slack != nullptr)
                rows.slack += y0;
            rows.length = static_cast<int>(y1 - y0);
            rows.base = bandLo;
            ResampleKernels::Columns(band.Data(), rowBytes, dst + PixelCount(y0, dstWidth) * kChannels, rowBytes, 0,
                                     rowBytes, rows);
            y0 = y1;
        }
    }

    static size_t PixelCount(UINT a, UINT b) { return static_cast<size_t>(a) * static_cast<size_t>(b); }
    static double Ratio(UINT dstLength, UINT srcLength)
    {
        return static_cast<double>(dstLength) / static_cast<double>(srcLength);
    }

    ProgressCallback m_callback;
};
