#pragma once
#include <windows.h>
#include <cstddef>
#include <vector>

struct PackedWeights;

// A horizontal pass laid out for one destination byte per vector lane: a
// row's destination bytes in groups of sixteen, each group summed from one
// sixteen-byte window of its source row. Per group the window's start, and
// per tap and lane the window byte read and its float weight (0 past a
// pixel's last tap). Built only where every group's bytes fit one window,
// as when enlarging pixels of up to three bytes.
class ResampleLanePlan
{
public:
    static constexpr int kLanes = 16;
    static constexpr int kMaxTaps = 4;

    struct Group
    {
        int from; // the window's first byte in its source row
        WORD loadMask; // window bytes inside the row
        WORD storeMask; // lanes inside the destination row
        float slack; // the largest slack of the group's pixels
    };

    // Plans w for rows of srcWidth pixels of `channels` bytes; false (and
    // empty) where a group's bytes do not fit one window, or w has no float
    // weights.
    bool Build(const PackedWeights& w, UINT srcWidth, int channels);
    bool Empty() const { return m_groups.empty(); }
    int Taps() const { return m_taps; }
    int Groups() const { return static_cast<int>(m_groups.size()); }
    const Group& At(int g) const { return m_groups[static_cast<size_t>(g)]; }
    // Tap t's window bytes of group g at Index(g) + kLanes * t.
    const BYTE* Index(int g) const { return m_index.data() + static_cast<size_t>(g) * m_taps * kLanes; }
    // Tap t's weights of group g at Weights(g) + kLanes * t; 64-byte aligned
    // unless the plan was copied.
    const float* Weights(int g) const { return m_weights.data() + m_skew + static_cast<size_t>(g) * m_taps * kLanes; }

    // The same sums in 16-bit integers, planned where every weight lies in
    // [0, 1) and some float sums are not exact: for each pair of taps (2p and 2p + 1, the second of weight 0
    // where there is none) and each half of a group's lanes (lanes 0-3 and
    // 8-11, then 4-7 and 12-15), the byte shuffle of the window (in both
    // halves of a vector) that puts each lane's two bytes side by side as
    // 16-bit words, the pair's weights times 2^15 rounded (high), and what
    // that rounding left, times 2^30 rounded (low).
    struct PairBlock
    {
        BYTE shuffle[2][32];
        short high[2][16];
        short low[2][16];
    };
    int Pairs() const { return m_pairs.empty() ? 0 : (m_taps + 1) / 2; }
    // Pair p of group g at PairsOf(g)[p].
    const PairBlock* PairsOf(int g) const { return m_pairs.data() + static_cast<size_t>(g) * ((m_taps + 1) / 2); }

private:
    void Clear();
    void PlanPairs(const PackedWeights& w, int channels);

    int m_taps = 0;
    std::vector<Group> m_groups;
    std::vector<BYTE> m_index;
    std::vector<float> m_weights;
    size_t m_skew = 0;
    std::vector<PairBlock> m_pairs;
};
