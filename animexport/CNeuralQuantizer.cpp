/*
 * Learns a colour table from a picture with a one-dimensional neural network, in the NeuQuant
 * manner, and maps pixels to its nearest entries. Learn resets, trains, drops the fractional bits
 * and builds the green index, in that order; Refine may follow and needs that index. Training
 * works on m_channels, one array per channel for SSE. Afterwards m_network holds the entries
 * sorted by green, each with its number in slot 3, and m_byNumber holds the same colours by
 * number. The picture is only pointed to, so it must stay alive through training and Refine.
 */
#include "animexport/CNeuralQuantizer.h"

#include <smmintrin.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Primes near 500 that do not divide the picture length in bytes.
const int kPrimes[4] = {499, 491, 487, 503};
// Picture lengths count four bytes a pixel, so this is 503 pixels. Smaller pictures are walked
// pixel by pixel with no sampling.
const int kMinPictureBytes = 4 * 503;
const int kCycles = 100;
const int kNetBiasShift = 4; // channels carry 4 fractional bits while learning
const int kIntBiasShift = 16; // bias and frequency carry 16
const int kIntBias = 1 << kIntBiasShift;
const int kGammaShift = 10;
const int kBetaShift = 10;
const int kBeta = kIntBias >> kBetaShift;
// With these shifts kBeta is 65536 >> 10 = 64 and kBetaGamma is 65536, which is 1024 times as
// much: the bias moves by 1024 for each unit of frequency, in the decay as well as here.
const int kBetaGamma = kIntBias << (kGammaShift - kBetaShift);
const int kRadiusBiasShift = 6;
// The radius keeps 6 fractional bits so that it can shrink by less than one neuron at a time. It
// starts at an eighth of the network.
const int kInitRadius = (CNeuralQuantizer::kNetSize >> 3) << kRadiusBiasShift;
const int kRadiusDecrement = 30;
const int kAlphaBiasShift = 10;
const int kInitAlpha = 1 << kAlphaBiasShift;
const int kRadBias = 1 << 8;
// Alpha has 10 bits and the distance factor 8, so their product is divided by 2^18, the same shift
// that Spread uses.
const int kAlphaRadBias = 1 << (kAlphaBiasShift + 8);

int HorizontalMin(__m128i v)
{
    // The first step folds the upper half onto the lower, the second folds neighbours: 7, 3, 9, 5
    // becomes 7, 3, 7, 3 and then 3 in each lane.
    v = _mm_min_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = _mm_min_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_cvtsi128_si32(v);
}

// The smallest of four lanes' values, and the first neuron among the lanes
// that hold it.
int FirstOfLanes(__m128i values, __m128i numbers)
{
    // Lanes without the smallest value get INT_MAX in place of their number, so the second minimum
    // picks the lowest number among ties: values 5, 2, 2, 9 with neurons 8, 13, 6, 3 give 6.
    const __m128i smallest = _mm_set1_epi32(HorizontalMin(values));
    const __m128i other = _mm_set1_epi32(INT_MAX);
    return HorizontalMin(_mm_blendv_epi8(other, numbers, _mm_cmpeq_epi32(values, smallest)));
}

// Moves the channel values toward value by a / 2^18 each, truncating toward
// zero as integer division does.
__m128i Spread(__m128i channel, __m128i value, __m128i a)
{
    const __m128i product = _mm_mullo_epi32(a, _mm_sub_epi32(channel, value));
    // An arithmetic shift alone rounds down. Adding 2^18 - 1 to negative products makes it round
    // toward zero: -1 would shift to -1 but now gives 0, as the division in MoveNeuron does. The
    // product fits 32 bits because a is at most 2^18 and the differences stay below 2^12.
    const __m128i roundUp = _mm_and_si128(_mm_srai_epi32(product, 31), _mm_set1_epi32((1 << 18) - 1));
    return _mm_sub_epi32(channel, _mm_srai_epi32(_mm_add_epi32(product, roundUp), 18));
}

// Takes the neuron when it is nearer than the best so far; the blue
// difference is added before the red one only while it can still win.
void Consider(const int* n, int greenDistance, int b, int r, int& bestDistance, int& best)
{
    int d = greenDistance + std::abs(n[0] - b);
    if (d >= bestDistance)
        return;
    d += std::abs(n[2] - r);
    // The strict comparison keeps the neuron met first when two are equally near, so the result
    // depends on the order of the walk.
    if (d < bestDistance) {
        bestDistance = d;
        best = n[3];
    }
}

// A distinct colour among the sampled pixels and how often it was sampled.
struct SampledColour
{
    int b, g, r;
    int count;
};

} // namespace

CNeuralQuantizer::CNeuralQuantizer()
    : m_nAlphaDecrement(0), m_pPicture(nullptr), m_nLength(0), m_nSampleFactor(1), m_nSampleCount(0), m_nPixelBytes(4),
      m_channels(), m_network(), m_greenIndex(), m_byNumber(), m_bias(), m_frequency(), m_radiusPower(),
      m_spreadPower(), m_bIndexBuilt(false)
{}

void CNeuralQuantizer::Init(const BYTE* pPicture, int nLength, int nSampleFactor, int nPixelBytes)
{
    m_pPicture = pPicture;
    m_nPixelBytes = nPixelBytes == 3 ? 3 : 4;
    // A null picture counts as empty: Train then takes no samples and the table stays the grey
    // ramp set below.
    m_nLength = pPicture ? nLength : 0;
    m_nSampleFactor = nSampleFactor < 1 ? 1 : nSampleFactor;
    m_nSampleCount = 0;
    m_bIndexBuilt = false;
    for (int i = 0; i < kNetSize; ++i) {
        // The neurons start evenly spaced along the greys, with 4 fractional bits. In a network of
        // 256, neuron 128 starts at (128 << 12) / 256 = 2048, which is level 128.
        const int v = (i << (kNetBiasShift + 8)) / kNetSize;
        m_channels[0][i] = m_channels[1][i] = m_channels[2][i] = v;
        m_network[i][0] = m_network[i][1] = m_network[i][2] = v;
        m_network[i][3] = 0;
        m_frequency[i] = kIntBias / kNetSize;
        m_bias[i] = 0;
    }
}

int CNeuralQuantizer::ByteStep(int nLength)
{
    if (nLength < kMinPictureBytes)
        return 4;
    // A stride of a prime number of pixels that does not divide the length reaches every pixel
    // before it repeats one. A length of 1996000 is a multiple of 499, so the stride becomes 4 *
    // 491 = 1964 bytes. The fourth prime is taken untested.
    for (int i = 0; i < 3; ++i) {
        if (nLength % kPrimes[i] != 0)
            return 4 * kPrimes[i];
    }
    return 4 * kPrimes[3];
}

void CNeuralQuantizer::SetRadiusPowers(int alpha, int rad)
{
    // The pull falls with the square of the distance from the winner. With rad 4, alpha 1024 and i
    // 2 the factor is 12 * 256 / 16 = 192, so that neighbour moves by three quarters of alpha.
    for (int i = 0; i < rad; ++i)
        m_radiusPower[i] = alpha * (((rad * rad - i * i) * kRadBias) / (rad * rad));
    // The powers are mirrored around the centre so that MoveNeighbours can read them in one run
    // from left to right. Values left from a larger radius lie outside the range it reads.
    m_spreadPower[kRadiusCount] = 0;
    for (int i = 1; i < rad; ++i)
        m_spreadPower[kRadiusCount + i] = m_spreadPower[kRadiusCount - i] = m_radiusPower[i];
}

void CNeuralQuantizer::Train()
{
    if (m_nLength < kMinPictureBytes)
        m_nSampleFactor = 1;
    // Sparser sampling makes alpha fall more slowly at each step: a factor of 1 gives 30, a factor
    // of 10 gives 33.
    m_nAlphaDecrement = 30 + (m_nSampleFactor - 1) / 3;
    m_nSampleCount = m_nLength / (4 * m_nSampleFactor);
    // Alpha and radius shrink about a hundred times over the whole run: with 25000 samples, after
    // every 250. Below a hundred samples they shrink after each one.
    int delta = m_nSampleCount / kCycles;
    if (delta == 0)
        delta = 1;

    int alpha = kInitAlpha;
    int radius = kInitRadius;
    // A radius of 1 would reach only the winner itself, which has moved already, so neighbours are
    // left alone from there on.
    int rad = radius >> kRadiusBiasShift;
    if (rad <= 1)
        rad = 0;
    SetRadiusPowers(alpha, rad);

    const int step = ByteStep(m_nLength);
    int pos = 0;
    for (int i = 0; i < m_nSampleCount;) {
        // The position counts four bytes a pixel even when pixels take three, so it is turned into
        // a pixel number first. The length given to Init must therefore be four times the pixel
        // count in both cases.
        const BYTE* pixel = m_pPicture + (pos >> 2) * m_nPixelBytes;
        const int b = pixel[2] << kNetBiasShift;
        const int g = pixel[1] << kNetBiasShift;
        const int r = pixel[0] << kNetBiasShift;
        const int j = FindWinner(b, g, r);
        // Alpha starts equal to the divisor, so at first the winner lands exactly on the sampled
        // colour; later it covers only a part of the way.
        MoveNeuron(j, alpha, kInitAlpha, b, g, r);
        if (rad > 0)
            MoveNeighbours(rad, j, b, g, r);
        pos += step;
        while (pos >= m_nLength)
            pos -= m_nLength;
        ++i;
        if (i % delta == 0) {
            // With a divisor of 30, alpha goes from 1024 to 990. Integer division stops the decay
            // once alpha is below the divisor, so it does not reach zero.
            alpha -= alpha / m_nAlphaDecrement;
            radius -= radius / kRadiusDecrement;
            rad = radius >> kRadiusBiasShift;
            if (rad <= 1)
                rad = 0;
            SetRadiusPowers(alpha, rad);
        }
    }
}

// Over all neurons: the nearest (best) and the nearest less its bias (the
// winner), the first of equals each; every neuron's frequency decays and
// its bias grows with it; the best one's frequency rises. Each lane keeps
// its own smallest value and the first neuron that had it.
int CNeuralQuantizer::FindWinner(int b, int g, int r)
{
    const __m128i vb = _mm_set1_epi32(b), vg = _mm_set1_epi32(g), vr = _mm_set1_epi32(r);
    const __m128i four = _mm_set1_epi32(4);
    __m128i number = _mm_setr_epi32(0, 1, 2, 3);
    __m128i nearest = _mm_set1_epi32(INT_MAX);
    __m128i nearestBiased = nearest;
    __m128i best = _mm_setzero_si128();
    __m128i bestBiased = best;
    for (int i = 0; i < kNetSize; i += 4) {
        auto at = [i](int* array) { return reinterpret_cast<__m128i*>(array + i); };
        // These loads require the arrays to lie on 16-byte boundaries, and the loop requires
        // kNetSize to be a multiple of four.
        const __m128i d0 = _mm_abs_epi32(_mm_sub_epi32(_mm_load_si128(at(m_channels[0])), vb));
        const __m128i d1 = _mm_abs_epi32(_mm_sub_epi32(_mm_load_si128(at(m_channels[1])), vg));
        const __m128i d2 = _mm_abs_epi32(_mm_sub_epi32(_mm_load_si128(at(m_channels[2])), vr));
        const __m128i distance = _mm_add_epi32(_mm_add_epi32(d0, d1), d2);
        const __m128i bias = _mm_load_si128(at(m_bias));
        // The bias has 16 fractional bits and the distance 4, hence the shift by 12: a bias of
        // 65536 takes 16, one colour level, off the distance.
        const __m128i lessBias = _mm_sub_epi32(distance, _mm_srai_epi32(bias, kIntBiasShift - kNetBiasShift));
        // The neuron number must be chosen before the minimum is updated, as the comparison needs
        // the old value.
        best = _mm_blendv_epi8(best, number, _mm_cmplt_epi32(distance, nearest));
        nearest = _mm_min_epi32(nearest, distance);
        bestBiased = _mm_blendv_epi8(bestBiased, number, _mm_cmplt_epi32(lessBias, nearestBiased));
        nearestBiased = _mm_min_epi32(nearestBiased, lessBias);
        number = _mm_add_epi32(number, four);

        const __m128i frequency = _mm_load_si128(at(m_frequency));
        // Each neuron loses 1/1024 of its frequency and gains bias for it, so one that is seldom
        // nearest looks nearer with time and gets its turn to win.
        const __m128i betaFrequency = _mm_srai_epi32(frequency, kBetaShift);
        _mm_store_si128(at(m_frequency), _mm_sub_epi32(frequency, betaFrequency));
        _mm_store_si128(at(m_bias), _mm_add_epi32(bias, _mm_slli_epi32(betaFrequency, kGammaShift)));
    }
    const int bestNeuron = FirstOfLanes(nearest, best);
    // The frequency is credited to the truly nearest neuron, while the one returned for moving is
    // the winner after bias. The two may differ.
    m_frequency[bestNeuron] += kBeta;
    m_bias[bestNeuron] -= kBetaGamma;
    return FirstOfLanes(nearestBiased, bestBiased);
}

// Moves neuron i toward the colour by a / divisor, truncating toward zero.
void CNeuralQuantizer::MoveNeuron(int i, int a, int divisor, int b, int g, int r)
{
    m_channels[0][i] -= (a * (m_channels[0][i] - b)) / divisor;
    m_channels[1][i] -= (a * (m_channels[1][i] - g)) / divisor;
    m_channels[2][i] -= (a * (m_channels[2][i] - r)) / divisor;
}

// Every neuron within the radius moves by the power of its distance from j;
// j itself has power 0 there, as it has moved already.
void CNeuralQuantizer::MoveNeighbours(int rad, int j, int b, int g, int r)
{
    // Both ends are exclusive and clamped to the network: with j 10 and rad 4, neurons 7 to 13 are
    // visited.
    const int lo = j - rad < -1 ? -1 : j - rad;
    const int hi = j + rad > kNetSize ? kNetSize : j + rad;
    // Shifted so that power[n] is the entry for distance n - j. It stays unchanged while n runs
    // over the neighbours.
    const int* power = m_spreadPower + kRadiusCount - j;
    const __m128i values[3] = {_mm_set1_epi32(b), _mm_set1_epi32(g), _mm_set1_epi32(r)};
    int n = lo + 1;
    for (; n + 4 <= hi; n += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(power + n));
        for (int c = 0; c < 3; ++c) {
            auto* at = reinterpret_cast<__m128i*>(m_channels[c] + n);
            _mm_storeu_si128(at, Spread(_mm_loadu_si128(at), values[c], a));
        }
    }
    // The last one to three neurons are moved singly, with the same divisor and rounding as the
    // groups of four.
    for (; n < hi; ++n)
        MoveNeuron(n, power[n], kAlphaRadBias, b, g, r);
}

void CNeuralQuantizer::Unbias()
{
    for (int i = 0; i < kNetSize; ++i) {
        // The shift drops the fraction instead of rounding: 2047 becomes 127. The entry's number
        // is recorded because the sort that follows loses its position.
        for (int c = 0; c < 3; ++c)
            m_network[i][c] = m_channels[c][i] >> kNetBiasShift;
        m_network[i][3] = i;
    }
}

void CNeuralQuantizer::BuildGreenIndex()
{
    int previous = 0;
    int start = 0;
    for (int i = 0; i < kNetSize; ++i) {
        // A selection sort by green, in place. Whole rows are swapped so that each colour keeps
        // its number.
        int smallest = i;
        int smallValue = m_network[i][1];
        for (int j = i + 1; j < kNetSize; ++j) {
            if (m_network[j][1] < smallValue) {
                smallest = j;
                smallValue = m_network[j][1];
            }
        }
        if (smallest != i) {
            for (int c = 0; c < 4; ++c) {
                const int t = m_network[i][c];
                m_network[i][c] = m_network[smallest][c];
                m_network[smallest][c] = t;
            }
        }
        // A new green value ends the run of the previous one, whose index becomes the middle of
        // that run; greens that do not occur point at the next greater entry. For sorted greens 5,
        // 5, 5, 9, green 5 gets (0 + 3) >> 1 = 1 and greens 6 to 8 get 3.
        if (smallValue != previous) {
            m_greenIndex[previous] = (start + i) >> 1;
            for (int v = previous + 1; v < smallValue; ++v)
                m_greenIndex[v] = i;
            previous = smallValue;
            start = i;
        }
    }
    // The last run has no successor to close it, so it is closed here, and all greater greens
    // point at the last entry.
    m_greenIndex[previous] = (start + kNetSize - 1) >> 1;
    for (int v = previous + 1; v < kNetSize; ++v)
        m_greenIndex[v] = kNetSize - 1;
    for (int i = 0; i < kNetSize; ++i) {
        for (int c = 0; c < 3; ++c)
            m_byNumber[m_network[i][3]][c] = m_network[i][c];
    }
    m_bIndexBuilt = true;
}

void CNeuralQuantizer::GetColorTable(std::vector<BYTE>& table) const
{
    int where[kNetSize];
    // Undoes the sort, so that the table is in the order of entry numbers, which are what the
    // lookups return. Rows hold blue first; the table gets red first.
    for (int i = 0; i < kNetSize; ++i)
        where[m_network[i][3]] = i;
    table.clear();
    table.reserve(3 * kNetSize);
    for (int k = 0; k < kNetSize; ++k) {
        const int* n = m_network[where[k]];
        table.push_back(static_cast<BYTE>(n[2]));
        table.push_back(static_cast<BYTE>(n[1]));
        table.push_back(static_cast<BYTE>(n[0]));
    }
}

int CNeuralQuantizer::LookupColor(int nBlue, int nGreen, int nRed) const
{
    if (!m_bIndexBuilt)
        return -1;
    // Two colours differ by at most 3 * 255 = 765, so a bound of 1000 excludes no entry.
    return Search(nBlue, nGreen, nRed, 1000);
}

// The walk meets the neurons in a fixed order and keeps the first of the
// nearest; a bound just above some neuron's distance cuts it shorter but
// meets every neuron that could be that first one, so it answers the same.
int CNeuralQuantizer::Search(int nBlue, int nGreen, int nRed, int nBound) const
{
    int bestDistance = nBound;
    int best = -1;
    // Starts in the middle of the entries with this green, or at the next greater one, and goes
    // outward, taking one entry from above and one from below in turn.
    int up = m_greenIndex[nGreen & 0xFF];
    int down = up - 1;
    while (up < kNetSize || down >= 0) {
        if (up < kNetSize) {
            const int* n = m_network[up];
            const int d = n[1] - nGreen;
            // Greens only rise on this side, so once the green difference alone reaches the best
            // distance, no farther entry can win and the side is closed. The downward side works
            // the same way.
            if (d >= bestDistance) {
                up = kNetSize;
            } else {
                ++up;
                Consider(n, std::abs(d), nBlue, nRed, bestDistance, best);
            }
        }
        if (down >= 0) {
            const int* n = m_network[down];
            const int d = nGreen - n[1];
            if (d >= bestDistance) {
                down = -1;
            } else {
                --down;
                Consider(n, std::abs(d), nBlue, nRed, bestDistance, best);
            }
        }
    }
    return best;
}

void CNeuralQuantizer::MapPixels(const BYTE* pPixels, int nCount, BYTE* pIndices, int nPixelBytes) const
{
    const size_t pixelBytes = nPixelBytes == 3 ? 3 : 4;
    if (nCount <= 0)
        return;
    const int kCacheBits = 16;
    const uint32_t kEmpty = 0xFFFFFFFF; // no 24-bit colour
    std::vector<uint32_t> colours(size_t(1) << kCacheBits, kEmpty);
    std::vector<BYTE> indices(colours.size());
    uint32_t previous = kEmpty;
    BYTE previousIndex = 0;
    for (int i = 0; i < nCount; ++i) {
        const BYTE* p = pPixels + pixelBytes * i;
        const uint32_t colour = p[0] | (p[1] << 8) | (p[2] << 16);
        // A run of equal pixels reuses the last index without touching the cache.
        if (colour != previous) {
            // The top 16 bits of the product choose one of 65536 slots. Colours that share a slot
            // simply replace each other, which costs another search but does not change the index.
            const uint32_t slot = (colour * 2654435761u) >> (32 - kCacheBits);
            if (colours[slot] != colour) {
                colours[slot] = colour;
                // Neighbours are alike: the last pixel's entry bounds the search.
                const int* hint = m_byNumber[previousIndex];
                // The added 1 lets the hint itself still qualify, so the search finds an entry. A
                // hint of blue 10, green 20, red 30 for a pixel of 12, 20, 29 gives 2 + 0 + 1 + 1
                // = 4.
                const int bound = std::abs(hint[0] - p[2]) + std::abs(hint[1] - p[1]) + std::abs(hint[2] - p[0]) + 1;
                // Before anything has been learned the index written is 255, the byte value of -1.
                indices[slot] = static_cast<BYTE>(m_bIndexBuilt ? Search(p[2], p[1], p[0], bound) : -1);
            }
            previous = colour;
            previousIndex = indices[slot];
        }
        pIndices[i] = previousIndex;
    }
}

void CNeuralQuantizer::Learn(const BYTE* pPicture, int nLength, int nSampleFactor, int nPixelBytes)
{
    Init(pPicture, nLength, nSampleFactor, nPixelBytes);
    Train();
    Unbias();
    BuildGreenIndex();
}

namespace {

// The distinct colours at the pixels Train visits, in the order first met.
std::vector<SampledColour> SampledColours(const BYTE* pPicture, int nLength, int nPixelBytes, int nSamples)
{
    std::vector<SampledColour> colours;
    if (pPicture == nullptr || nLength <= 0 || nSamples <= 0)
        return colours;
    // A power of two at least twice the sample count lets a mask replace the modulo and leaves
    // empty slots, so that probing ends: 1000 samples get 2048 slots.
    size_t slots = 64;
    while (slots < 2 * static_cast<size_t>(nSamples))
        slots *= 2;
    // Each slot holds 1 + the colour's place in the list, 0 when empty.
    std::vector<uint32_t> keys(slots), places(slots);
    const int step = CNeuralQuantizer::ByteStep(nLength);
    int pos = 0;
    for (int i = 0; i < nSamples; ++i) {
        const BYTE* pixel = pPicture + (pos >> 2) * nPixelBytes;
        // The key is the colour plus one, so that black is not taken for an empty slot.
        const uint32_t key = (pixel[0] | (pixel[1] << 8) | (pixel[2] << 16)) + 1;
        size_t slot = (key * 2654435761u) & (slots - 1);
        while (keys[slot] != 0 && keys[slot] != key)
            slot = (slot + 1) & (slots - 1);
        if (keys[slot] == 0) {
            keys[slot] = key;
            places[slot] = static_cast<uint32_t>(colours.size());
            colours.push_back({pixel[2], pixel[1], pixel[0], 0});
        }
        ++colours[places[slot]].count;
        pos += step;
        while (pos >= nLength)
            pos -= nLength;
    }
    return colours;
}

} // namespace

// Each pass assigns the sampled colours to their nearest entries, moves the entries to the means
// and puts unused entries to work. It changes colours only; entry numbers stay valid as indices.
void CNeuralQuantizer::Refine(int nPasses)
{
    if (!m_bIndexBuilt)
        return;
    const std::vector<SampledColour> colours = SampledColours(m_pPicture, m_nLength, m_nPixelBytes, m_nSampleCount);
    if (colours.empty())
        return;
    const int count = static_cast<int>(colours.size());
    std::vector<int> nearest(colours.size(), -1);
    for (int pass = 0; pass < nPasses; ++pass) {
        int64_t sums[kNetSize][3] = {};
        int64_t members[kNetSize] = {};
        int64_t error[kNetSize] = {};
        int64_t worstError[kNetSize] = {};
        int worst[kNetSize];
        std::fill(worst, worst + kNetSize, -1);
        for (int c = 0; c < count; ++c) {
            const SampledColour& colour = colours[static_cast<size_t>(c)];
            // The last pass's entry bounds the search; its colour has moved since.
            int bound = 1000;
            if (nearest[static_cast<size_t>(c)] >= 0) {
                const int* hint = m_byNumber[nearest[static_cast<size_t>(c)]];
                bound = std::abs(hint[0] - colour.b) + std::abs(hint[1] - colour.g) + std::abs(hint[2] - colour.r) + 1;
            }
            const int n = Search(colour.b, colour.g, colour.r, bound);
            nearest[static_cast<size_t>(c)] = n;
            const int* at = m_byNumber[n];
            const int db = at[0] - colour.b, dg = at[1] - colour.g, dr = at[2] - colour.r;
            // Entries are chosen by the sum of absolute differences, but the error is squared and
            // weighted by how often the colour was sampled.
            const int64_t e = static_cast<int64_t>(db * db + dg * dg + dr * dr) * colour.count;
            sums[n][0] += static_cast<int64_t>(colour.b) * colour.count;
            sums[n][1] += static_cast<int64_t>(colour.g) * colour.count;
            sums[n][2] += static_cast<int64_t>(colour.r) * colour.count;
            members[n] += colour.count;
            error[n] += e;
            // A cluster whose colours all match its entry exactly has no worst colour and is not
            // split later.
            if (e > worstError[n]) {
                worstError[n] = e;
                worst[n] = c;
            }
        }

        // Every entry with members goes to their mean; the others, and the
        // second of two equal means, are free.
        int centre[kNetSize][3];
        bool free[kNetSize];
        for (int n = 0; n < kNetSize; ++n) {
            free[n] = members[n] == 0;
            // Adding half the member count rounds the mean to the nearest level: a sum of 10 over
            // 4 members gives 12 / 4 = 3. Entries without members keep their old colour for now.
            for (int k = 0; k < 3; ++k)
                centre[n][k] =
                    free[n] ? m_byNumber[n][k] : static_cast<int>((sums[n][k] + members[n] / 2) / members[n]);
        }
        int byColour[kNetSize];
        for (int n = 0; n < kNetSize; ++n)
            byColour[n] = n;
        auto key = [&centre](int n) { return (centre[n][0] << 16) | (centre[n][1] << 8) | centre[n][2]; };
        // Entries in use come first, ordered by colour and then number, so equal means lie side by
        // side and the lowest number of each keeps its place.
        std::sort(byColour, byColour + kNetSize, [&](int a, int b) {
            return free[a] != free[b] ? !free[a] : (key(a) != key(b) ? key(a) < key(b) : a < b);
        });
        for (int i = 1; i < kNetSize && !free[byColour[i]]; ++i) {
            if (key(byColour[i]) == key(byColour[i - 1]))
                free[byColour[i]] = true;
        }

        // Free entries split the clusters of largest error, one each.
        int clusters[kNetSize];
        int splittable = 0;
        for (int n = 0; n < kNetSize; ++n) {
            if (!free[n] && worst[n] >= 0)
                clusters[splittable++] = n;
        }
        // Largest error first, so that when free entries are few they go where they help most.
        // Ties go by number to keep the order definite.
        std::sort(clusters, clusters + splittable,
                  [&error](int a, int b) { return error[a] != error[b] ? error[a] > error[b] : a < b; });
        int next = 0;
        for (int n = 0; n < kNetSize && next < splittable; ++n) {
            if (!free[n])
                continue;
            // The free entry is placed on the colour that adds most to the cluster's error. When
            // clusters run out, the remaining free entries keep the colours they have.
            const SampledColour& colour = colours[static_cast<size_t>(worst[clusters[next++]])];
            centre[n][0] = colour.b;
            centre[n][1] = colour.g;
            centre[n][2] = colour.r;
        }

        // Rows are still in the old green order, so each takes its new colour by its number in
        // slot 3.
        for (int i = 0; i < kNetSize; ++i) {
            for (int k = 0; k < 3; ++k)
                m_network[i][k] = centre[m_network[i][3]][k];
        }
        // The moved colours break the green order, so rows and index are rebuilt before the next
        // search. This also refreshes m_byNumber, from which the next pass takes its bounds.
        BuildGreenIndex();
    }
}
