#include "animexport/CNeuralQuantizer.h"

#include <cstdlib>

namespace {

// Primes near 500 that do not divide the picture length in bytes.
const int kPrimes[4] = {499, 491, 487, 503};
const int kMinPictureBytes = 4 * 503;
const int kCycles = 100;
const int kNetBiasShift = 4; // channels carry 4 fractional bits while learning
const int kIntBiasShift = 16; // bias and frequency carry 16
const int kIntBias = 1 << kIntBiasShift;
const int kGammaShift = 10;
const int kBetaShift = 10;
const int kBeta = kIntBias >> kBetaShift;
const int kBetaGamma = kIntBias << (kGammaShift - kBetaShift);
const int kRadiusBiasShift = 6;
const int kInitRadius = (CNeuralQuantizer::kNetSize >> 3) << kRadiusBiasShift;
const int kRadiusDecrement = 30;
const int kAlphaBiasShift = 10;
const int kInitAlpha = 1 << kAlphaBiasShift;
const int kRadBias = 1 << 8;
const int kAlphaRadBias = 1 << (kAlphaBiasShift + 8);

// Moves a neuron toward a colour by a / divisor, truncating toward zero.
void MoveToward(int* n, int a, int divisor, int b, int g, int r)
{
    n[0] -= (a * (n[0] - b)) / divisor;
    n[1] -= (a * (n[1] - g)) / divisor;
    n[2] -= (a * (n[2] - r)) / divisor;
}

// Takes the neuron when it is nearer than the best so far; the blue
// difference is added before the red one only while it can still win.
void Consider(const int* n, int greenDistance, int b, int r, int& bestDistance, int& best)
{
    int d = greenDistance + std::abs(n[0] - b);
    if (d >= bestDistance)
        return;
    d += std::abs(n[2] - r);
    if (d < bestDistance) {
        bestDistance = d;
        best = n[3];
    }
}

} // namespace

CNeuralQuantizer::CNeuralQuantizer()
    : m_nAlphaDecrement(0), m_pPicture(nullptr), m_nLength(0), m_nSampleFactor(1), m_nSampleCount(0), m_network(),
      m_greenIndex(), m_bias(), m_frequency(), m_radiusPower(), m_bIndexBuilt(false)
{}

void CNeuralQuantizer::Init(const BYTE* pPicture, int nLength, int nSampleFactor)
{
    m_pPicture = pPicture;
    m_nLength = pPicture ? nLength : 0;
    m_nSampleFactor = nSampleFactor < 1 ? 1 : nSampleFactor;
    m_nSampleCount = 0;
    m_bIndexBuilt = false;
    for (int i = 0; i < kNetSize; ++i) {
        const int v = (i << (kNetBiasShift + 8)) / kNetSize;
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
    for (int i = 0; i < 3; ++i) {
        if (nLength % kPrimes[i] != 0)
            return 4 * kPrimes[i];
    }
    return 4 * kPrimes[3];
}

void CNeuralQuantizer::SetRadiusPowers(int alpha, int rad)
{
    for (int i = 0; i < rad; ++i)
        m_radiusPower[i] = alpha * (((rad * rad - i * i) * kRadBias) / (rad * rad));
}

void CNeuralQuantizer::Train()
{
    if (m_nLength < kMinPictureBytes)
        m_nSampleFactor = 1;
    m_nAlphaDecrement = 30 + (m_nSampleFactor - 1) / 3;
    m_nSampleCount = m_nLength / (4 * m_nSampleFactor);
    int delta = m_nSampleCount / kCycles;
    if (delta == 0)
        delta = 1;

    int alpha = kInitAlpha;
    int radius = kInitRadius;
    int rad = radius >> kRadiusBiasShift;
    if (rad <= 1)
        rad = 0;
    SetRadiusPowers(alpha, rad);

    const int step = ByteStep(m_nLength);
    int pos = 0;
    for (int i = 0; i < m_nSampleCount;) {
        const int b = m_pPicture[pos + 2] << kNetBiasShift;
        const int g = m_pPicture[pos + 1] << kNetBiasShift;
        const int r = m_pPicture[pos] << kNetBiasShift;
        const int j = FindWinner(b, g, r);
        MoveWinner(alpha, j, b, g, r);
        if (rad > 0)
            MoveNeighbours(rad, j, b, g, r);
        pos += step;
        while (pos >= m_nLength)
            pos -= m_nLength;
        ++i;
        if (i % delta == 0) {
            alpha -= alpha / m_nAlphaDecrement;
            radius -= radius / kRadiusDecrement;
            rad = radius >> kRadiusBiasShift;
            if (rad <= 1)
                rad = 0;
            SetRadiusPowers(alpha, rad);
        }
    }
}

int CNeuralQuantizer::FindWinner(int b, int g, int r)
{
    int bestDistance = 0x7FFFFFFF;
    int bestBiasedDistance = bestDistance;
    int best = -1;
    int bestBiased = -1;
    for (int i = 0; i < kNetSize; ++i) {
        const int* n = m_network[i];
        const int distance = std::abs(n[0] - b) + std::abs(n[1] - g) + std::abs(n[2] - r);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
        const int biased = distance - (m_bias[i] >> (kIntBiasShift - kNetBiasShift));
        if (biased < bestBiasedDistance) {
            bestBiasedDistance = biased;
            bestBiased = i;
        }
        const int betaFrequency = m_frequency[i] >> kBetaShift;
        m_frequency[i] -= betaFrequency;
        m_bias[i] += betaFrequency << kGammaShift;
    }
    m_frequency[best] += kBeta;
    m_bias[best] -= kBetaGamma;
    return bestBiased;
}

void CNeuralQuantizer::MoveWinner(int alpha, int j, int b, int g, int r)
{
    MoveToward(m_network[j], alpha, kInitAlpha, b, g, r);
}

void CNeuralQuantizer::MoveNeighbours(int rad, int j, int b, int g, int r)
{
    const int lo = j - rad < -1 ? -1 : j - rad;
    const int hi = j + rad > kNetSize ? kNetSize : j + rad;
    int up = j + 1;
    int down = j - 1;
    for (int m = 1; up < hi || down > lo; ++m) {
        const int a = m_radiusPower[m];
        if (up < hi)
            MoveToward(m_network[up++], a, kAlphaRadBias, b, g, r);
        if (down > lo)
            MoveToward(m_network[down--], a, kAlphaRadBias, b, g, r);
    }
}

void CNeuralQuantizer::Unbias()
{
    for (int i = 0; i < kNetSize; ++i) {
        for (int c = 0; c < 3; ++c)
            m_network[i][c] >>= kNetBiasShift;
        m_network[i][3] = i;
    }
}

void CNeuralQuantizer::BuildGreenIndex()
{
    int previous = 0;
    int start = 0;
    for (int i = 0; i < kNetSize; ++i) {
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
        if (smallValue != previous) {
            m_greenIndex[previous] = (start + i) >> 1;
            for (int v = previous + 1; v < smallValue; ++v)
                m_greenIndex[v] = i;
            previous = smallValue;
            start = i;
        }
    }
    m_greenIndex[previous] = (start + kNetSize - 1) >> 1;
    for (int v = previous + 1; v < kNetSize; ++v)
        m_greenIndex[v] = kNetSize - 1;
    m_bIndexBuilt = true;
}

void CNeuralQuantizer::GetColorTable(std::vector<BYTE>& table) const
{
    int where[kNetSize];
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
    int bestDistance = 1000;
    int best = -1;
    int up = m_greenIndex[nGreen & 0xFF];
    int down = up - 1;
    while (up < kNetSize || down >= 0) {
        if (up < kNetSize) {
            const int* n = m_network[up];
            const int d = n[1] - nGreen;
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

void CNeuralQuantizer::Learn(const BYTE* pPicture, int nLength, int nSampleFactor)
{
    Init(pPicture, nLength, nSampleFactor);
    Train();
    Unbias();
    BuildGreenIndex();
}
