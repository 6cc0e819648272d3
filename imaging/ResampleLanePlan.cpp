/*
 * Turns per-pixel resampling weights into tables indexed by destination byte, so that sixteen
 * output bytes can be summed together from one sixteen-byte stretch of the source row. Build
 * checks the weights, fills the tables in local vectors and swaps them into the members only once
 * every group has passed. PlanPairs then reads those members to derive an optional 16-bit integer
 * form. Without that form the float plan still stands, and Pairs() reports 0.
 */
#include "imaging/ResampleLanePlan.h"

#include <cmath>
#include <cstdint>

#include "imaging/ResampleKernels.h"

void ResampleLanePlan::Clear()
{
    m_taps = 0;
    m_groups.clear();
    m_index.clear();
    m_weights.clear();
    m_skew = 0;
    m_pairs.clear();
}

bool ResampleLanePlan::Build(const PackedWeights& w, UINT srcWidth, int channels)
{
    // Clearing first means that each early return below leaves the plan empty, even when an
    // earlier Build succeeded.
    Clear();
    if (w.length <= 0 || w.floatWeights == nullptr || w.slack == nullptr || channels < 1 || channels > 4)
        return false;
    int taps = 1;
    for (int x = 0; x < w.length; ++x) {
        if (w.count[x] < 1 || w.count[x] > kMaxTaps)
            return false;
        // The largest tap count sizes every group's block, so shorter pixels keep index 0 and
        // weight 0 in their unused taps.
        taps = w.count[x] > taps ? w.count[x] : taps;
    }
    const long long srcBytes = static_cast<long long>(srcWidth) * channels;
    const long long dstBytes = static_cast<long long>(w.length) * channels;
    const size_t groups = static_cast<size_t>((dstBytes + kLanes - 1) / kLanes);
    std::vector<Group> planned(groups);
    std::vector<BYTE> index(groups * taps * kLanes, 0);
    // The extra kLanes floats leave room for the skew, which is at most 15: data 16 bytes past a
    // 64-byte boundary gives 48 / 4 = 12.
    std::vector<float> store(groups * taps * kLanes + kLanes, 0.0f);
    // 64-byte alignment for whole-vector loads.
    const size_t skew = (64 - reinterpret_cast<uintptr_t>(store.data()) % 64) % 64 / sizeof(float);
    float* weights = store.data() + skew;
    for (size_t g = 0; g < groups; ++g) {
        const long long b0 = static_cast<long long>(g) * kLanes;
        const int lanes = static_cast<int>(dstBytes - b0 < kLanes ? dstBytes - b0 : kLanes);
        long long from = -1, last = -1;
        float slack = 0.0f;
        for (int lane = 0; lane < lanes; ++lane) {
            const long long b = b0 + lane;
            // With 3 channels, byte 16 is channel 1 of pixel 5, so a pixel's bytes may fall in two
            // groups.
            const int x = static_cast<int>(b / channels), c = static_cast<int>(b % channels);
            const long long first = static_cast<long long>(w.first[x] - w.base) * channels + c;
            const long long end = first + static_cast<long long>(w.count[x] - 1) * channels;
            if (first < 0 || end >= srcBytes)
                return false;
            from = from < 0 || first < from ? first : from;
            last = end > last ? end : last;
            slack = w.slack[x] > slack ? w.slack[x] : slack;
        }
        // Offsets from the window start must stay within 0 to 15, or the shuffle could not reach
        // them.
        if (last - from >= kLanes)
            return false;
        Group& group = planned[g];
        group.from = static_cast<int>(from);
        const long long inRow = srcBytes - from < kLanes ? srcBytes - from : kLanes;
        // A window starting at byte 90 of a 100-byte row has 10 bytes inside, giving mask 0x3FF.
        group.loadMask = static_cast<WORD>((1u << inRow) - 1);
        group.storeMask = static_cast<WORD>((1u << lanes) - 1);
        group.slack = slack;
        BYTE* idx = index.data() + g * taps * kLanes;
        float* wt = weights + g * taps * kLanes;
        for (int lane = 0; lane < lanes; ++lane) {
            const long long b = b0 + lane;
            const int x = static_cast<int>(b / channels), c = static_cast<int>(b % channels);
            const long long first = static_cast<long long>(w.first[x] - w.base) * channels + c;
            for (int t = 0; t < w.count[x]; ++t) {
                idx[t * kLanes + lane] = static_cast<BYTE>(first + static_cast<long long>(t) * channels - from);
                wt[t * kLanes + lane] = w.floatWeights[w.offset[x] + t];
            }
        }
    }
    m_taps = taps;
    m_groups.swap(planned);
    m_index.swap(index);
    // Swapping hands over the same buffer, so the skew computed from its address still holds.
    m_weights.swap(store);
    m_skew = skew;
    PlanPairs(w, channels);
    return true;
}

void ResampleLanePlan::PlanPairs(const PackedWeights& w, int channels)
{
    // Exact float sums (weights of few binary digits) need no pairs.
    bool exact = true;
    for (const Group& group : m_groups)
        exact = exact && group.slack == 0.0f;
    if (exact)
        return;
    const int pairs = (m_taps + 1) / 2;
    std::vector<PairBlock> planned(m_groups.size() * static_cast<size_t>(pairs));
    const long long dstBytes = static_cast<long long>(w.length) * channels;
    for (size_t g = 0; g < m_groups.size(); ++g) {
        const BYTE* idx = Index(static_cast<int>(g));
        for (int h = 0; h < 2; ++h) {
            for (int i = 0; i < 8; ++i) {
                // For h = 0, i runs over lanes 0-3 and 8-11; for h = 1, over 4-7 and 12-15.
                const int lane = i < 4 ? i + 4 * h : i + 4 + 4 * h;
                const long long b = static_cast<long long>(g) * kLanes + lane;
                // Lanes past the row's end get x = -1 and count 0, hence zero weights and no read
                // through the null pointer.
                const int x = b < dstBytes ? static_cast<int>(b / channels) : -1;
                const int count = x >= 0 ? w.count[x] : 0;
                const double* weights = x >= 0 ? w.weights + w.offset[x] : nullptr;
                for (int t = 0; t < 2 * pairs; ++t) {
                    PairBlock& block = planned[g * pairs + t / 2];
                    const int k = t % 2;
                    // A copied byte (one tap of weight 1, which 16 bits do
                    // not hold) is read twice at half weight.
                    const bool copy = count == 1 && weights[0] == 1.0;
                    const int from = copy ? 0 : t;
                    double weight = from < count ? weights[from] : 0.0;
                    if (copy)
                        weight = t < 2 ? 0.5 : 0.0;
                    const double scaled = weight * 32768.0;
                    // The negated test also catches NaN. One unfit weight drops the pairs of the
                    // whole plan, not just of this group.
                    if (!(weight >= 0.0) || scaled > 32767.0) {
                        m_pairs.clear();
                        return;
                    }
                    const double high = std::floor(scaled + 0.5);
                    block.shuffle[h][4 * i + 2 * k] = from < m_taps ? idx[from * kLanes + lane] : 0;
                    // A shuffle index with its top bit set writes zero, which widens the byte
                    // before it to a 16-bit word.
                    block.shuffle[h][4 * i + 2 * k + 1] = 0x80;
                    block.high[h][2 * i + k] = static_cast<short>(high);
                    // The remainder can be negative: weight 0.7 scales to 22937.6, so high is
                    // 22938 and low is -13107.
                    block.low[h][2 * i + k] = static_cast<short>(std::floor((scaled - high) * 32768.0 + 0.5));
                }
            }
        }
    }
    m_pairs.swap(planned);
}
