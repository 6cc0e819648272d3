/*
 * Works out two things from the project rate, the export rate and the speed: how long output
 * frames last, and which source frames they show. The constructor fixes the rates and the step.
 * The GIF methods only read these and can be called in any order, while Begin, Next and Skip share
 * a running position and the flag for the forced last frame, so each new walk has to start with
 * Begin.
 */
#include "animexport/CExportFrameStep.h"

#include <algorithm>
#include <cmath>
#include <numeric>

CExportFrameStep::CExportFrameStep(int nProjectFps, int nExportFps, bool bChangeFps, float fPlaybackSpeed)
    : m_nOutputRate(1), m_nFrameTime(1000), m_nRateNumerator(1), m_nRateDenominator(1), m_fStep(1.0f),
      m_fPosition(0.0f), m_bLastForced(false)
{
    // A project rate of 0 would divide by zero; the animation model never holds one.
    const int projectFps = nProjectFps < 1 ? 1 : nProjectFps;
    const int exportFps = nExportFps < 1 ? 1 : nExportFps;
    m_nOutputRate = bChangeFps ? exportFps : projectFps;
    m_nFrameTime = 1000 / m_nOutputRate;
    m_nRateNumerator = std::min(m_nOutputRate, 1000);
    if (bChangeFps) {
        const float speed = fPlaybackSpeed < 0.1f ? 0.1f : fPlaybackSpeed;
        m_nFrameTime = static_cast<int>(static_cast<float>(m_nFrameTime) / speed);
        const double rate = std::min(static_cast<double>(m_nOutputRate) * speed, 1000.0);
        // Thousandths keep fractional rates exact enough to reduce: 25 a second at speed 0.5 is
        // 12.5, so 12500/1000 becomes 25/2.
        m_nRateNumerator = static_cast<int>(std::lround(rate * 1000.0));
        m_nRateDenominator = 1000;
        const int divisor = std::gcd(m_nRateNumerator, m_nRateDenominator);
        m_nRateNumerator /= divisor;
        m_nRateDenominator /= divisor;
    }
    m_fStep = static_cast<float>(projectFps) / static_cast<float>(m_nOutputRate);
}

int CExportFrameStep::GifDelay(int nFrameTimeMs)
{
    int clamped = nFrameTimeMs < 0 ? 0 : nFrameTimeMs;
    if (clamped > 10000)
        clamped = 10000;
    return static_cast<int>(static_cast<float>(clamped) / 10.0f + 0.5f);
}

long long CExportFrameStep::GifFrameStart(int nFrame) const
{
    // round(n x 100 x den / num) in integers.
    const long long scaled = 100LL * nFrame * m_nRateDenominator;
    // Adding half the divisor rounds to nearest. At 30 a second frames 1, 2 and 3 start at 3, 7
    // and 10, so the first three delays are 3, 4 and 3.
    return (2 * scaled + m_nRateNumerator) / (2LL * m_nRateNumerator);
}

int CExportFrameStep::GifFrameDelay(int nFrame) const
{
    const long long delay = GifFrameStart(nFrame + 1) - GifFrameStart(nFrame);
    return static_cast<int>(std::clamp(delay, 1LL, 65535LL));
}

void CExportFrameStep::Begin()
{
    m_fPosition = 0.0f;
    m_bLastForced = false;
}

int CExportFrameStep::Next(int nIndex, int nCount)
{
    m_fPosition += m_fStep;
    int next = static_cast<int>(m_fPosition);
    // The test on nIndex keeps a last frame that was reached normally from being given twice.
    if (next >= nCount && !m_bLastForced && nIndex != nCount - 1) {
        next = nCount - 1;
        m_bLastForced = true;
    }
    return next;
}

int CExportFrameStep::Skip()
{
    m_fPosition += 1.0f;
    return static_cast<int>(m_fPosition);
}
