#pragma once
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/classlib/CWnd.h"
#include "platform/classlib/classlib.h"

// A RIFF AVI of one motion-JPEG video stream written without any codec of
// the system: every frame is a whole JPEG file stored as one "00dc" chunk.
// The header is complete only after gwavi_close, which writes the index and
// the header list again with the frame counts.
//
// Functions return 0 (gwavi_open: a state) on success and -1 (null) on a
// failure, leaving a short description of the failing step in the caller's
// error text and on the standard error stream.

// An audio stream's description; no caller passes one.
struct AviAudioDescription
{
    uint32_t channels = 0;
    uint32_t bits = 0;
    uint32_t samplesPerSecond = 0;
};

struct AviWriterState
{
    FILE* file = nullptr;

    struct MainHeader
    {
        uint32_t microSecondsPerFrame, maxBytesPerSecond, paddingGranularity, flags, totalFrames, initialFrames,
            streams, suggestedBufferSize, width, height, reserved[4];
    } mainHeader{};

    struct StreamHeader
    {
        char type[5], handler[5];
        uint32_t flags, priority, initialFrames, scale, rate, start, length, suggestedBufferSize, quality, audioQuality,
            sampleSize;
    } videoHeader{}, audioHeader{};

    struct VideoFormat
    {
        uint32_t headerSize, width, height;
        uint16_t planes, bitCount;
        uint32_t compression, imageSize, xPelsPerMeter, yPelsPerMeter, colorsUsed, colorsImportant;
        const uint32_t* palette;
        uint32_t paletteCount;
    } videoFormat{};

    struct AudioFormat
    {
        uint16_t formatTag, channels;
        uint32_t samplesPerSecond, bytesPerSecond;
        uint16_t blockAlign, bitsPerSample, extraSize;
    } audioFormat{};
    bool hasAudio = false;

    long moviSizePosition = 0;
    // One padded chunk size per frame; a set top bit marks an audio chunk.
    std::vector<uint32_t> chunkSizes;
    uint32_t frameCount = 0;
};

AviWriterState* gwavi_open(std::string& error, LPCWSTR lpszPath, unsigned int width, unsigned int height,
                           const char* fourcc, unsigned int fps, const AviAudioDescription* pAudio);
int gwavi_add_frame(std::string& error, AviWriterState* gwavi, const unsigned char* data, size_t length);
int gwavi_close(std::string& error, AviWriterState* gwavi);

// The JPEG files of the list, in order, as one AVI at the frame rate; a file
// that cannot be opened is left out. 1 on success, 0 on a failure. The
// progress bar, when given, follows the files.
int WriteJpegListToAvi(std::string& error, const CStringArray& files, LPCWSTR lpszOutput, unsigned int width,
                       unsigned int height, unsigned int fps, CWnd* pProgress);
