#pragma once
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "animexport/CFfmpegProcess.h"
#include "platform/classlib/CString.h"

// A video decoded by the real ffmpeg into its framemd5 listing, frame times
// as the file stores them (no rate conversion): the time
// base, the frame size and each frame's duration in time-base units.
struct DecodedVideo
{
    bool ok = false;
    std::string timeBase; // "1/100"
    std::string dimensions; // "16x12"
    std::vector<long long> durations;
    std::vector<long long> times; // each frame's presentation time
    std::string listing;

    int Frames() const { return static_cast<int>(durations.size()); }
};

inline DecodedVideo DecodeWithFfmpeg(const CString& ffmpeg, const CString& video, const CString& listingPath)
{
    DecodedVideo decoded;
    const CString command = L"\"" + ffmpeg + L"\" -loglevel error -i \"" + video +
                            L"\" -fps_mode passthrough -enc_time_base -1 -f framemd5 -y \"" + listingPath + L"\"";
    DWORD code = 99;
    if (CFfmpegProcess::Run(
            command, [] { return false; }, &code) != CFfmpegProcess::kFinished ||
        code != 0)
        return decoded;
    std::ifstream in(listingPath.GetString(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    decoded.listing = bytes.str();
    std::istringstream lines(decoded.listing);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("#tb 0: ", 0) == 0)
            decoded.timeBase = line.substr(7);
        else if (line.rfind("#dimensions 0: ", 0) == 0)
            decoded.dimensions = line.substr(15);
        if (line.empty() || line[0] == '#')
            continue;
        // stream, dts, pts, duration, size, hash
        std::istringstream fields(line);
        std::string field;
        std::vector<std::string> values;
        while (std::getline(fields, field, ','))
            values.push_back(field);
        if (values.size() >= 4) {
            decoded.times.push_back(std::stoll(values[2]));
            decoded.durations.push_back(std::stoll(values[3]));
        }
    }
    if (!decoded.timeBase.empty() && decoded.timeBase.back() == '\r')
        decoded.timeBase.pop_back();
    if (!decoded.dimensions.empty() && decoded.dimensions.back() == '\r')
        decoded.dimensions.pop_back();
    decoded.ok = true;
    return decoded;
}
