/*
 * Pins down the exact text handed to ffmpeg: codec arguments by file type, the complete command
 * lines and the list file for the concat demuxer. The arguments start as templates with
 * placeholders in braces, which are filled with the picture size and bit rate before a command
 * line is built around them. There are two such lines, one reading a list of frame files and one
 * reading raw frames from a pipe.
 */
#include <gtest/gtest.h>

#include "animexport/CFfmpegCommand.h"

namespace {

// The placeholders are still unfilled here. The picture sits at the top left of the padded area,
// as x and y are 0.
const char kPad[] = " -vf \"pad=width={W}:height={H}:x=0:y=0:color=black\"";

// Keys are compared with their dot and their case, so \".MP4\" and \"mp4\" find nothing. An
// unknown key gives the same empty text as \".apng\", which needs no arguments.
TEST(CFfmpegCommandTest, CodecArgumentsByExactKey)
{
    const struct
    {
        const char* key;
        std::string arguments;
    } cases[] = {
        {".apng", ""},
        {".avi", std::string("-c:v libx264 -b:v {BR} -g 150 -pix_fmt yuv420p") + kPad},
        {".gif", "-lavfi palettegen=stats_mode=diff[pal],[0:v][pal]paletteuse=new=1:diff_mode=rectangle"},
        {".mkv", std::string("-f matroska -c:v libx265 -preset slow -tune animation -crf 17 -pix_fmt yuv420p") + kPad},
        {".mp4", std::string("-c:v libx264 -preset slow -tune animation -crf 17 -pix_fmt yuv420p -tile-columns 6 "
                             "-frame-parallel 1") +
                     kPad},
        {".mp4HQ", std::string("-c:v libx264 -preset veryslow -tune animation -crf 0 -pix_fmt yuv420p -tile-columns 6 "
                               "-frame-parallel 1") +
                       kPad},
        {".webm", std::string("-c:v libvpx-vp9 -b:v {BR} -g 150 -pix_fmt yuv420p -tile-columns 6 -frame-parallel 1 "
                              "-auto-alt-ref 1 -lag-in-frames 25") +
                      kPad},
        {".wmv", std::string("-c:v wmv2 -b:v {BR} -g 150 -pix_fmt yuv420p") + kPad},
        {".MP4", ""},
        {".mp4hq", ""},
        {"mp4", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.arguments.c_str(), GetFfmpegCodecArguments(c.key).GetString()) << c.key;
}

TEST(CFfmpegCommandTest, PlaceholdersAndCommandLine)
{
    // {BR} becomes 1M, and {W} and {H} become the size passed in.
    EXPECT_EQ(
        L"-c:v libvpx-vp9 -b:v 1M -g 150 -pix_fmt yuv420p -tile-columns 6 -frame-parallel 1 -auto-alt-ref 1 "
        L"-lag-in-frames 25 -vf \"pad=width=320:height=240:x=0:y=0:color=black\"",
        CFfmpegCommand::CodecArguments(".webm", 320, 240));
    EXPECT_EQ(
        L"\"C:\\ff\\ffmpeg.exe\" -vsync 2 -r 30/1 -safe 0 -f concat -i \"file:C:\\t\\conc.txt\" -c:v wmv2 -b:v 1M "
        L"-g "
        L"150 -pix_fmt yuv420p -vf \"pad=width=16:height=8:x=0:y=0:color=black\" -y \"C:\\out\\a.b.wmv\"",
        CFfmpegCommand::Build(L"C:\\ff\\ffmpeg.exe", L"C:\\t\\conc.txt", ".wmv", 16, 8, L"C:\\out\\a.b.wmv", 30, 1));
    // A rate of nothing still gives ffmpeg a rate it takes.
    EXPECT_EQ(L"\"f.exe\" -vsync 2 -r 1/1 -safe 0 -f concat -i \"file:l.txt\"  -y \"o.png\"",
              CFfmpegCommand::Build(L"f.exe", L"l.txt", ".apng", 1, 1, L"o.png", 0, 0));
}

// Frames on standard input: raw R, G, B at the rate given; the H.264 encoder
// looks only 10 frames ahead so that it keeps pace with frames as they come.
TEST(CFfmpegCommandTest, PipedCommandsReadRawFramesFromStandardInput)
{
    EXPECT_EQ(L"\"C:\\ff\\ffmpeg.exe\" -f rawvideo -pix_fmt rgb24 -s 16x8 -framerate 30/1 -i - -rc-lookahead 10 " +
                  CFfmpegCommand::CodecArguments(".mp4", 16, 8) + L" -y \"C:\\out\\a.mp4\"",
              CFfmpegCommand::BuildPiped(L"C:\\ff\\ffmpeg.exe", ".mp4", 16, 8, L"C:\\out\\a.mp4", 30, 1));
    // The look-ahead option belongs to the \".mp4\" line above and must be absent for \".webm\".
    // The rate 0/0 becomes 1/1 here too.
    EXPECT_EQ(L"\"f.exe\" -f rawvideo -pix_fmt rgb24 -s 4x2 -framerate 1/1 -i - " +
                  CFfmpegCommand::CodecArguments(".webm", 4, 2) + L" -y \"o.webm\"",
              CFfmpegCommand::BuildPiped(L"f.exe", ".webm", 4, 2, L"o.webm", 0, 0));
}

TEST(CFfmpegCommandTest, ConcatListHasCrLfLinesDurationsAndEscapedQuotes)
{
    // Durations go in as milliseconds and come out as seconds with four decimals: 66 gives 0.0660.
    // A quote in a path closes the quoted text, adds an escaped quote and opens it again.
    CFfmpegConcatList list;
    list.AddFrame(L"C:\\Users\\O'Brien\\frame000001.jpg", 66);
    list.AddFrame(L"C:\\a b\\frame000002.jpg", 33);
    list.AddFrame(L"C:\\x\\f.png", 100);
    EXPECT_EQ(3, list.GetCount());
    EXPECT_STREQ(
        "file 'C:\\Users\\O'\\''Brien\\frame000001.jpg'\r\nduration 0.0660\r\n"
        "file 'C:\\a b\\frame000002.jpg'\r\nduration 0.0330\r\n"
        "file 'C:\\x\\f.png'\r\nduration 0.1000\r\n",
        list.GetText().GetString());
}

} // namespace
