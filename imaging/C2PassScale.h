#pragma once
#include <windows.h>
#include <cmath>
#include <cstddef>
#include <memory>

#include "imaging/CBilinearFilter.h"
#include "imaging/CBlackmanFilter.h"
#include "imaging/CBoxFilter.h"
#include "imaging/CDataBYTE.h"
#include "imaging/CDataFLOAT2.h"
#include "imaging/CDataRGBA_UBYTE.h"
#include "imaging/CDataRGB_UBYTE.h"
#include "imaging/CHammingFilter.h"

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

// Resizes a packed pixel buffer (rows of width pixels without gaps) in two
// separable passes: rows to the new width into a temporary, then columns to
// the new height. Every channel is filtered on its own, alpha included.
// Destination sample i sits at source position i / scale (grids aligned at
// sample 0).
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
    void ScaleVertically(const Channel* src, UINT srcWidth, UINT srcHeight, Channel* dst, UINT dstWidth,
                         UINT dstHeight)
    {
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
        FilterClass filter;
        const double width = filter.GetWidth();
        double support = width;
        double fscale = 1.0;
        if (scale < 1.0) {
            support = width / scale;
            fscale = scale;
        }
        const int windowSize = 2 * static_cast<int>(std::ceil(support)) + 1;
        LineContributions* contrib = AllocContributions(lineLength, static_cast<UINT>(windowSize));
        const int lastSource = static_cast<int>(sourceLength) - 1;
        for (UINT i = 0; i < lineLength; ++i) {
            const double centre = static_cast<double>(i) / scale;
            int first = static_cast<int>(std::floor(centre - support));
            if (first < 0)
                first = 0;
            int last = static_cast<int>(std::ceil(centre + support));
            if (last > lastSource)
                last = lastSource;
            if (last - first + 1 > windowSize)
                ++first;
            SampleContribution& entry = contrib->entries[i];
            entry.first = first;
            entry.last = last;
            double sum = 0.0;
            for (int k = first; k <= last; ++k) {
                double w = fscale * filter.Evaluate((centre - static_cast<double>(k)) * fscale);
                entry.weights[k - first] = w;
                sum += w;
            }
            if (sum > 0.0) {
                for (int k = first; k <= last; ++k)
                    entry.weights[k - first] /= sum;
            }
        }
        return contrib;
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
    static size_t PixelCount(UINT a, UINT b) { return static_cast<size_t>(a) * static_cast<size_t>(b); }
    static double Ratio(UINT dstLength, UINT srcLength)
    {
        return static_cast<double>(dstLength) / static_cast<double>(srcLength);
    }

    ProgressCallback m_callback;
};
