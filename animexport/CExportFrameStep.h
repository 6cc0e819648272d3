#pragma once

// How the small animation exports walk the rendered frames at the export
// frame rate: the frame time and the GIF delay of one output frame, and the
// step in source frames, counted in single precision as the exports always
// have. The last source frame is forced once even when a step jumps over it,
// so an animation never ends early.
class CExportFrameStep
{
public:
    // With bChangeFps the output runs at nExportFps (at least 1), slowed or
    // sped up by fPlaybackSpeed (at least 0.1); else at the project rate.
    CExportFrameStep(int nProjectFps, int nExportFps, bool bChangeFps, float fPlaybackSpeed);

    int GetOutputRate() const { return m_nOutputRate; }
    int GetFrameTime() const { return m_nFrameTime; }
    // The rate the output plays at, as a reduced fraction: the output rate
    // times the playback speed (in thousandths), at most 1000 a second.
    int GetRateNumerator() const { return m_nRateNumerator; }
    int GetRateDenominator() const { return m_nRateDenominator; }
    float GetStep() const { return m_fStep; }
    // The frame time in hundredths of a second, rounded; 0..1000.
    static int GifDelay(int nFrameTimeMs);
    // Where output frame nFrame starts, in hundredths of a second rounded
    // from the exact rate, so whole hundredths never add up to a drift.
    long long GifFrameStart(int nFrame) const;
    // The delay of output frame nFrame: the gap to the next frame's start,
    // at least 1 (a GIF delay of 0 plays at a viewer's own pace).
    int GifFrameDelay(int nFrame) const;

    // The walk over nCount frames: start at 0, call Next after each frame
    // written and Skip after a frame that could not be read (which moves on
    // by exactly one source frame whatever the step).
    void Begin();
    int Next(int nIndex, int nCount);
    int Skip();

private:
    int m_nOutputRate;
    int m_nFrameTime;
    int m_nRateNumerator;
    int m_nRateDenominator;
    float m_fStep;
    float m_fPosition;
    bool m_bLastForced;
};
