/*
 * Puts together the text that drives ffmpeg, without starting it. A format key selects codec
 * arguments from a table, CodecArguments fills in their placeholders, and the two build methods
 * place the result in a full command line. Build reads its frames from a list file, which
 * CFfmpegConcatList gathers and writes; BuildPiped expects raw frames on standard input instead.
 */
#include "animexport/CFfmpegCommand.h"

#include <algorithm>
#include <cstring>

namespace {

// The picture stays at the top left, so any added width or height shows as black at the right and
// bottom.
const char kPad[] = "-vf \"pad=width={W}:height={H}:x=0:y=0:color=black\"";

struct CodecEntry
{
    const char* key;
    const char* arguments;
    bool padded;
};

const CodecEntry kCodecs[] = {
    {".apng", "", false},
    {".avi", "-c:v libx264 -b:v {BR} -g 150 -pix_fmt yuv420p ", true},
    {".gif", "-lavfi palettegen=stats_mode=diff[pal],[0:v][pal]paletteuse=new=1:diff_mode=rectangle", false},
    {".mkv", "-f matroska -c:v libx265 -preset slow -tune animation -crf 17 -pix_fmt yuv420p ", true},
    {".mp4", "-c:v libx264 -preset slow -tune animation -crf 17 -pix_fmt yuv420p -tile-columns 6 -frame-parallel 1 ",
     true},
    {".mp4HQ",
     "-c:v libx264 -preset veryslow -tune animation -crf 0 -pix_fmt yuv420p -tile-columns 6 -frame-parallel 1 ", true},
    {".webm",
     "-c:v libvpx-vp9 -b:v {BR} -g 150 -pix_fmt yuv420p -tile-columns 6 -frame-parallel 1 -auto-alt-ref 1 "
     "-lag-in-frames 25 ",
     true},
    {".wmv", "-c:v wmv2 -b:v {BR} -g 150 -pix_fmt yuv420p ", true},
};

} // namespace

// The match is exact and case-sensitive, so ".MP4" finds nothing. An unknown key gives empty text,
// just as ".apng" does.
CStringA GetFfmpegCodecArguments(const CStringA& key)
{
    for (const CodecEntry& entry : kCodecs)
        if (std::strcmp(entry.key, key.GetString()) == 0)
            return CStringA(entry.arguments) + (entry.padded ? kPad : "");
    return CStringA();
}

CStringA CFfmpegConcatList::QuotePath(const CString& path)
{
    CStringA quoted(path); // the system code page
    // A quote cannot be escaped inside single quotes, so each one closes the text, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    quoted.Replace("'", "'\\''");
    return "'" + quoted + "'";
}

void CFfmpegConcatList::AddFrame(const CString& path, int nFrameTimeMs)
{
    CStringA duration;
    // The list wants seconds, so 40 ms is written as 0.0400.
    duration.Format("duration %0.4f\r\n", nFrameTimeMs / 1000.0);
    m_text += "file " + QuotePath(path) + "\r\n" + duration;
    ++m_nCount;
}

void CFfmpegConcatList::SetRate(int nNumerator, int nDenominator)
{
    m_nRateNumerator = std::max(nNumerator, 1);
    m_nRateDenominator = std::max(nDenominator, 1);
}

bool CFfmpegConcatList::Write(const CString& path) const
{
    HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const DWORD length = static_cast<DWORD>(m_text.GetLength());
    const bool ok = ::WriteFile(file, m_text.GetString(), length, &written, nullptr) && written == length;
    ::CloseHandle(file);
    // A partly written list is removed, so a failure leaves no shortened list behind.
    if (!ok)
        ::DeleteFileW(path);
    return ok;
}

CString CFfmpegCommand::CodecArguments(const CStringA& key, int nWidth, int nHeight)
{
    CString arguments(GetFfmpegCodecArguments(key));
    CString number;
    number.Format(L"%d", nWidth);
    arguments.Replace(L"{W}", number);
    number.Format(L"%d", nHeight);
    arguments.Replace(L"{H}", number);
    arguments.Replace(L"{BR}", L"1M");
    return arguments;
}

CString CFfmpegCommand::Build(const CString& ffmpegPath, const CString& listPath, const CStringA& key, int nWidth,
                              int nHeight, const CString& outputPath, int nRateNumerator, int nRateDenominator)
{
    CString command;
    // The rate stands before -i and so applies to the input. The option -safe 0 lets the list name
    // absolute paths, and -y overwrites an existing output without a question.
    command.Format(L"\"%s\" -vsync 2 -r %d/%d -safe 0 -f concat -i \"%s\" %s -y \"%s\"", ffmpegPath.GetString(),
                   std::max(nRateNumerator, 1), std::max(nRateDenominator, 1), (L"file:" + listPath).GetString(),
                   CodecArguments(key, nWidth, nHeight).GetString(), outputPath.GetString());
    return command;
}

CString CFfmpegCommand::BuildPiped(const CString& ffmpegPath, const CStringA& key, int nWidth, int nHeight,
                                   const CString& outputPath, int nRateNumerator, int nRateDenominator)
{
    // x264 looks 50 frames ahead at the slow preset, so a short animation is
    // only encoded once its last frame has come; 10 lets it keep pace.
    const CString pace = key == ".mp4" ? L"-rc-lookahead 10 " : L"";
    CString command;
    // Raw video has no header, so pixel format, size and rate have to be given before the input.
    // Frames must match them exactly: one of 640 x 360 is 691,200 bytes at three bytes a pixel.
    command.Format(L"\"%s\" -f rawvideo -pix_fmt rgb24 -s %dx%d -framerate %d/%d -i - %s%s -y \"%s\"",
                   ffmpegPath.GetString(), nWidth, nHeight, std::max(nRateNumerator, 1), std::max(nRateDenominator, 1),
                   pace.GetString(), CodecArguments(key, nWidth, nHeight).GetString(), outputPath.GetString());
    return command;
}
