#pragma once
#include <windows.h>

#include "platform/classlib/classlib.h"

// What the ffmpeg exports hand to ffmpeg: the codec arguments of an output
// type, the concat list of the frames and the command line.
//
// The concat list is 8-bit text in the system code page, two CR LF lines per
// frame: "file '<full path>'" and "duration <seconds, 4 decimals>". A single
// quote in a path is written as '\'' (close, escaped quote, reopen), the only
// way the concat syntax takes it; a folder such as "O'Brien" would otherwise
// end the path early and break every ffmpeg export of that user.

// Arguments of the output type; the key is compared exactly (".MP4" is not
// ".mp4"), any other key gives none. "{W}", "{H}" and "{BR}" are left in.
CStringA GetFfmpegCodecArguments(const CStringA& key);

class CFfmpegConcatList
{
public:
    void AddFrame(const CString& path, int nFrameTimeMs);
    int GetCount() const { return m_nCount; }
    // The frames' rate as a fraction (30/1); the listed times are whole
    // milliseconds and cannot give it exactly.
    void SetRate(int nNumerator, int nDenominator);
    int GetRateNumerator() const { return m_nRateNumerator; }
    int GetRateDenominator() const { return m_nRateDenominator; }
    const CStringA& GetText() const { return m_text; }
    // Writes the list (replacing an older one); false when it cannot.
    bool Write(const CString& path) const;

    static CStringA QuotePath(const CString& path);

private:
    CStringA m_text;
    int m_nCount = 0;
    int m_nRateNumerator = 25;
    int m_nRateDenominator = 1;
};

class CFfmpegCommand
{
public:
    // The codec arguments with "{W}", "{H}" and "{BR}" filled in.
    static CString CodecArguments(const CStringA& key, int nWidth, int nHeight);
    // "ffmpeg" -vsync 2 -r <num>/<den> -safe 0 -f concat -i "file:<list>" <codec> -y "<output>"
    // The input rate times the frames: without it ffmpeg stamps each still at
    // its own default of 25 a second, whatever the list says, and the list's
    // whole milliseconds would make 30 a second 30.3.
    static CString Build(const CString& ffmpegPath, const CString& listPath, const CStringA& key, int nWidth,
                         int nHeight, const CString& outputPath, int nRateNumerator, int nRateDenominator);
    // "ffmpeg" -f rawvideo -pix_fmt rgb24 -s <W>x<H> -framerate <num>/<den> -i - <codec> -y "<output>"
    // The frames come on standard input as packed R, G, B rows, top row first;
    // ".mp4" gets "-rc-lookahead 10 " before its codec arguments.
    static CString BuildPiped(const CString& ffmpegPath, const CStringA& key, int nWidth, int nHeight,
                              const CString& outputPath, int nRateNumerator, int nRateDenominator);
};
