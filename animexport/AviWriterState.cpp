/*
 * Builds an AVI file through a C stream, chunk by chunk, and turns a list of JPEG files into one.
 * gwavi_open writes the RIFF start, a provisional header list and the opening of the "movi" list;
 * gwavi_add_frame appends one chunk and notes its size; gwavi_close fills in the sizes, appends
 * the index made from those notes and writes the header list again over the first. Size fields
 * start as 0 and are patched once their contents are written, so the stream must stand at the end
 * of the file between calls.
 */
#include "animexport/AviWriterState.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/classlib/CAtomicFile.h"

namespace {

// Marks an audio entry in chunkSizes; the other 31 bits hold the padded length, so a length must
// stay below this value.
const uint32_t kAudioChunk = 0x80000000u;
const size_t kTableStep = 1024;

// Codes of common video formats; any other only earns a warning.
const char* const kKnownFourccs[] = {"MJPG", "mjpg", "DIVX", "divx", "XVID", "xvid", "H264", "h264", "X264",
                                     "x264", "FMP4", "MP42", "MP43", "MPG4", "DIV3", "WMV1", "WMV2", "WMV3",
                                     "IYUV", "I420", "YV12", "YUY2", "UYVY", "RGB ", "DIB ", "CVID", "theo"};

// The writers report the step that failed under the name of the writer that called them.
bool Fail(std::string& error, const char* where, const char* step)
{
    std::fprintf(stderr, "%s: %s() failed\n", where, step);
    error = std::string(where) + " (" + step + ")";
    return false;
}

// An empty write succeeds without touching the stream, which a frame needing no padding relies on.
// Otherwise fwrite counts single bytes, so a short write is a failure.
bool WriteBytes(FILE* file, const void* data, size_t length)
{
    return length == 0 || std::fwrite(data, 1, length, file) == length;
}

// The bytes are taken out by shifts, lowest first, because RIFF numbers are little-endian: 1000
// (0x3E8) becomes E8 03 00 00.
bool WriteInt(std::string& error, const char* where, FILE* file, uint32_t value)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    return WriteBytes(file, bytes, 4) || Fail(error, where, "write_int");
}

bool WriteShort(std::string& error, const char* where, FILE* file, uint16_t value)
{
    const unsigned char bytes[2] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8)};
    return WriteBytes(file, bytes, 2) || Fail(error, where, "write_short");
}

// Exactly four bytes go out and no terminator, so shorter codes must be padded first, as CopyCode
// does.
bool WriteChars(std::string& error, const char* where, FILE* file, const char* text)
{
    return WriteBytes(file, text, 4) || Fail(error, where, "write_chars_bin");
}

long Tell(std::string& error, const char* where, FILE* file)
{
    const long position = std::ftell(file);
    if (position < 0)
        Fail(error, where, "ftell");
    return position;
}

bool Seek(std::string& error, const char* where, FILE* file, long position, int origin)
{
    return std::fseek(file, position, origin) == 0 || Fail(error, where, "fseek");
}

// Writes the size of the chunk or list whose size field is at position:
// what follows the field up to the current end.
bool PatchSize(std::string& error, const char* where, FILE* file, long position)
{
    // The current position is taken as the end, so the stream must stand behind the last byte of
    // the chunk. With the field at 216 and the end at 1232 the value is 1232 - 216 - 4 = 1012: the
    // field itself is not counted. The last seek goes back to the end so that writing can
    // continue.
    const long end = Tell(error, where, file);
    return end >= 0 && Seek(error, where, file, position, SEEK_SET) &&
           WriteInt(error, where, file, static_cast<uint32_t>(end - position - 4)) &&
           Seek(error, where, file, end, SEEK_SET);
}

// "code", a size placeholder; the placeholder's position into sizePosition.
bool BeginChunk(std::string& error, const char* where, FILE* file, const char* code, long& sizePosition)
{
    if (!WriteChars(error, where, file, code))
        return false;
    sizePosition = Tell(error, where, file);
    return sizePosition >= 0 && WriteInt(error, where, file, 0);
}

bool WriteAviHeader(std::string& error, FILE* file, const AviWriterState::MainHeader& h)
{
    const char* where = "write_avi_header";
    long size = 0;
    if (!BeginChunk(error, where, file, "avih", size))
        return false;
    const uint32_t values[] = {
        h.microSecondsPerFrame, h.maxBytesPerSecond, h.paddingGranularity,  h.flags,      h.totalFrames,
        h.initialFrames,        h.streams,           h.suggestedBufferSize, h.width,      h.height,
        h.reserved[0],          h.reserved[1],       h.reserved[2],         h.reserved[3]};
    for (uint32_t value : values)
        if (!WriteInt(error, where, file, value))
            return false;
    return PatchSize(error, where, file, size);
}

bool WriteStreamHeader(std::string& error, FILE* file, const AviWriterState::StreamHeader& h)
{
    const char* where = "write_stream_header";
    long size = 0;
    if (!BeginChunk(error, where, file, "strh", size) || !WriteChars(error, where, file, h.type) ||
        !WriteChars(error, where, file, h.handler))
        return false;
    // With the two codes before them these twelve numbers make 56 bytes. The closing zeros take
    // the place of the stream's frame rectangle.
    const uint32_t values[] = {h.flags, h.priority, h.initialFrames,       h.scale,   h.rate,
                               h.start, h.length,   h.suggestedBufferSize, h.quality, h.sampleSize,
                               0,       0};
    for (uint32_t value : values)
        if (!WriteInt(error, where, file, value))
            return false;
    return PatchSize(error, where, file, size);
}

bool WriteStreamFormatV(std::string& error, FILE* file, const AviWriterState::VideoFormat& f)
{
    const char* where = "write_stream_format_v";
    long size = 0;
    // The fixed fields add up to 40 bytes, the value gwavi_open puts into headerSize; a palette
    // would follow directly after them.
    if (!BeginChunk(error, where, file, "strf", size) || !WriteInt(error, where, file, f.headerSize) ||
        !WriteInt(error, where, file, f.width) || !WriteInt(error, where, file, f.height) ||
        !WriteShort(error, where, file, f.planes) || !WriteShort(error, where, file, f.bitCount))
        return false;
    const uint32_t values[] = {f.compression,   f.imageSize,  f.xPelsPerMeter,
                               f.yPelsPerMeter, f.colorsUsed, f.colorsImportant};
    for (uint32_t value : values)
        if (!WriteInt(error, where, file, value))
            return false;
    for (uint32_t i = 0; f.palette != nullptr && i < f.paletteCount; ++i) {
        const unsigned char entry[4] = {static_cast<unsigned char>(f.palette[i]),
                                        static_cast<unsigned char>(f.palette[i] >> 8),
                                        static_cast<unsigned char>(f.palette[i] >> 16), 0};
        if (!WriteBytes(file, entry, 4))
            return Fail(error, where, "fwrite");
    }
    return PatchSize(error, where, file, size);
}

bool WriteStreamFormatA(std::string& error, FILE* file, const AviWriterState::AudioFormat& f)
{
    const char* where = "write_stream_format_a";
    long size = 0;
    return BeginChunk(error, where, file, "strf", size) && WriteShort(error, where, file, f.formatTag) &&
           WriteShort(error, where, file, f.channels) && WriteInt(error, where, file, f.samplesPerSecond) &&
           WriteInt(error, where, file, f.bytesPerSecond) && WriteShort(error, where, file, f.blockAlign) &&
           WriteShort(error, where, file, f.bitsPerSample) && WriteShort(error, where, file, f.extraSize) &&
           PatchSize(error, where, file, size);
}

bool WriteStreamList(std::string& error, FILE* file, const AviWriterState::StreamHeader& header,
                     const AviWriterState& state, bool audio)
{
    const char* where = "write_avi_header_chunk";
    long size = 0;
    if (!BeginChunk(error, where, file, "LIST", size) || !WriteChars(error, where, file, "strl") ||
        !WriteStreamHeader(error, file, header))
        return false;
    const bool format =
        audio ? WriteStreamFormatA(error, file, state.audioFormat) : WriteStreamFormatV(error, file, state.videoFormat);
    return format && PatchSize(error, where, file, size);
}

// Runs from gwavi_open and again from gwavi_close over the same bytes. Both runs must give the
// same length, or the second would run into the "movi" list, so hasAudio must not change in
// between. Without audio the list takes 200 bytes, from 12 up to the "movi" list at 212.
bool WriteAviHeaderChunk(std::string& error, AviWriterState& state)
{
    const char* where = "write_avi_header_chunk";
    FILE* file = state.file;
    long size = 0;
    return BeginChunk(error, where, file, "LIST", size) && WriteChars(error, where, file, "hdrl") &&
           WriteAviHeader(error, file, state.mainHeader) &&
           WriteStreamList(error, file, state.videoHeader, state, false) &&
           (!state.hasAudio || WriteStreamList(error, file, state.audioHeader, state, true)) &&
           PatchSize(error, where, file, size);
}

bool WriteIndex(std::string& error, AviWriterState& state)
{
    const char* where = "write_index";
    FILE* file = state.file;
    long size = 0;
    if (!BeginChunk(error, where, file, "idx1", size))
        return false;
    // Offsets count from the "movi" code, so the first chunk lies at 4. Each step adds the 8 bytes
    // of code and size: after a chunk of 1000 bytes the next one is at 4 + 1000 + 8 = 1012.
    uint32_t offset = 4;
    for (uint32_t entry : state.chunkSizes) {
        const bool audio = (entry & kAudioChunk) != 0;
        const uint32_t length = entry & ~kAudioChunk;
        if (!WriteChars(error, where, file, audio ? "01wb" : "00dc") || !WriteInt(error, where, file, 0x10) ||
            !WriteInt(error, where, file, offset) || !WriteInt(error, where, file, length))
            return false;
        offset += length + 8;
    }
    return PatchSize(error, where, file, size);
}

// Case matters in the comparison, and null is turned away before strlen could read it. The caller
// only warns on false and goes on.
bool IsKnownFourcc(const char* fourcc)
{
    if (fourcc == nullptr || std::strlen(fourcc) != 4 || std::strchr(fourcc, ' ') != nullptr)
        return false;
    return std::any_of(std::begin(kKnownFourccs), std::end(kKnownFourccs),
                       [fourcc](const char* known) { return std::strncmp(known, fourcc, 4) == 0; });
}

// Codes shorter than four characters are filled with zeros, and a null code gives zeros alone. The
// fifth byte stays 0 as the terminator.
void CopyCode(char (&target)[5], const char* code)
{
    std::memset(target, 0, sizeof(target));
    for (int i = 0; code != nullptr && i < 4 && code[i] != 0; ++i)
        target[i] = code[i];
}

} // namespace

AviWriterState* gwavi_open(std::string& error, LPCWSTR lpszPath, unsigned int width, unsigned int height,
                           const char* fourcc, unsigned int fps, const AviAudioDescription* pAudio)
{
    if (!IsKnownFourcc(fourcc))
        std::fprintf(stderr, "WARNING: given fourcc does not seem to be valid: %s\n", fourcc ? fourcc : "");
    // The frame time below is divided by fps; leaving here comes before the output file is created
    // or emptied.
    if (fps == 0)
        return nullptr;
    // An existing file is emptied. Failing paths after this must close the stream by hand, since
    // AviWriterState has no destructor that does so.
    FILE* file = ::_wfopen(lpszPath, L"wb+");
    if (file == nullptr) {
        error = "gwavi_open: failed to open file for writing";
        std::fprintf(stderr, "%s\n", error.c_str());
        return nullptr;
    }
    std::unique_ptr<AviWriterState> state(new (std::nothrow) AviWriterState());
    if (!state) {
        std::fclose(file);
        return nullptr;
    }
    state->file = file;

    auto& main = state->mainHeader;
    // A rate of 30 is stored as 30000 / 1001, about 29.97 frames a second, which makes 33366
    // microseconds a frame. Another rate is kept as given: 25 gives 40000 here, with scale 1 and
    // rate 25 below.
    main.microSecondsPerFrame = fps == 30 ? 33366 : 1000000 / fps;
    main.maxBytesPerSecond = width * height * 3;
    main.flags = 0x10;
    main.streams = pAudio != nullptr ? 2 : 1;
    main.suggestedBufferSize = width * height * 3;
    main.width = width;
    main.height = height;

    auto& video = state->videoHeader;
    CopyCode(video.type, "vids");
    CopyCode(video.handler, fourcc);
    video.scale = fps == 30 ? 1001 : 1;
    video.rate = fps == 30 ? 30000 : fps;
    video.suggestedBufferSize = width * height * 3;

    auto& format = state->videoFormat;
    format.headerSize = 40;
    format.width = width;
    format.height = height;
    format.planes = 1;
    format.bitCount = 24;
    char code[5];
    CopyCode(code, fourcc);
    // The first character lands in the lowest byte, so the file shows the code in reading order:
    // "MJPG" gives 0x47504A4D, written as 4D 4A 50 47.
    format.compression = static_cast<uint32_t>(static_cast<unsigned char>(code[0])) |
                         static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 8 |
                         static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 16 |
                         static_cast<uint32_t>(static_cast<unsigned char>(code[3])) << 24;
    format.imageSize = width * height * 3;

    // The numbers describe uncompressed samples: 2 channels of 16 bits at 44100 give a sampleSize
    // and blockAlign of 4 and 176400 bytes a second.
    if (pAudio != nullptr) {
        state->hasAudio = true;
        auto& audio = state->audioHeader;
        CopyCode(audio.type, "auds");
        audio.scale = 1;
        audio.rate = pAudio->samplesPerSecond;
        audio.sampleSize = pAudio->bits / 8 * pAudio->channels;
        auto& wave = state->audioFormat;
        wave.formatTag = 1;
        wave.channels = static_cast<uint16_t>(pAudio->channels);
        wave.samplesPerSecond = pAudio->samplesPerSecond;
        wave.bytesPerSecond = pAudio->samplesPerSecond * pAudio->channels * pAudio->bits / 8;
        wave.blockAlign = static_cast<uint16_t>(pAudio->channels * pAudio->bits / 8);
        wave.bitsPerSample = static_cast<uint16_t>(pAudio->bits);
    }

    const char* where = "gwavi_open";
    // The RIFF size stays 0 until gwavi_close. The "movi" list is left open and the position of
    // its size field kept in the state, because the frames are still to come.
    if (!WriteChars(error, where, file, "RIFF") || !WriteInt(error, where, file, 0) ||
        !WriteChars(error, where, file, "AVI ") || !WriteAviHeaderChunk(error, *state) ||
        !BeginChunk(error, where, file, "LIST", state->moviSizePosition) || !WriteChars(error, where, file, "movi")) {
        std::fclose(file);
        return nullptr;
    }
    state->chunkSizes.reserve(kTableStep);
    return state.release();
}

int gwavi_add_frame(std::string& error, AviWriterState* gwavi, const unsigned char* data, size_t length)
{
    // The upper limit keeps the padded size clear of the audio bit: 0x7FFFFFF0 is itself a
    // multiple of 4.
    if (gwavi == nullptr || data == nullptr || length > 0x7FFFFFF0u)
        return -1;
    if (length < 256)
        std::fprintf(stderr, "WARNING: specified buffer len seems rather small: %d. Are you sure about this?\n",
                     static_cast<int>(length));
    ++gwavi->videoHeader.length;
    ++gwavi->frameCount;
    // Pads to a multiple of 4: 1001 bytes need 3, and the outer remainder turns 4 into 0 for 1000.
    // The padding counts in the chunk's size and in the index.
    const size_t pad = (4 - length % 4) % 4;
    if (gwavi->chunkSizes.size() + 1 >= gwavi->chunkSizes.capacity())
        gwavi->chunkSizes.reserve(gwavi->chunkSizes.capacity() + kTableStep);
    const uint32_t padded = static_cast<uint32_t>(length + pad);
    gwavi->chunkSizes.push_back(padded);

    const char* where = "gwavi_add_frame";
    FILE* file = gwavi->file;
    const unsigned char zeros[4] = {};
    if (!WriteChars(error, where, file, "00dc") || !WriteInt(error, where, file, padded))
        return -1;
    if (!WriteBytes(file, data, length) || !WriteBytes(file, zeros, pad)) {
        Fail(error, where, "fwrite");
        return -1;
    }
    return 0;
}

// Frees a given state on success and on failure alike, so the pointer is dead after the call.
int gwavi_close(std::string& error, AviWriterState* gwavi)
{
    if (gwavi == nullptr)
        return -1;
    const char* where = "gwavi_close";
    FILE* file = gwavi->file;
    // The list size is patched first because PatchSize measures up to the current end, and the
    // index must lie outside the list.
    bool ok = PatchSize(error, where, file, gwavi->moviSizePosition) && WriteIndex(error, *gwavi);
    if (ok) {
        gwavi->chunkSizes.clear();
        gwavi->mainHeader.totalFrames = gwavi->videoHeader.length;
        long end = 0;
        // Goes back to 12, behind "RIFF", its size and "AVI ", to write the header list with the
        // final frame count. The RIFF size at 4 leaves out the first 8 bytes, hence end - 8.
        ok = Seek(error, where, file, 12, SEEK_SET) && WriteAviHeaderChunk(error, *gwavi) &&
             Seek(error, where, file, 0, SEEK_END) && (end = Tell(error, where, file)) >= 0 &&
             Seek(error, where, file, 4, SEEK_SET) && WriteInt(error, where, file, static_cast<uint32_t>(end - 8)) &&
             Seek(error, where, file, end, SEEK_SET);
    }
    // The stream is closed and the state freed also after a failure, so no
    // handle stays on the file.
    if (std::fclose(file) != 0 && ok)
        ok = Fail(error, where, "fclose");
    delete gwavi;
    return ok ? 0 : -1;
}

int WriteJpegListToAvi(std::string& error, const CStringArray& files, LPCWSTR lpszOutput, unsigned int width,
                       unsigned int height, unsigned int fps, CWnd* pProgress)
{
    CAtomicFile out(lpszOutput);
    // The frames go to the writing path of the CAtomicFile, and Commit is reached only after
    // gwavi_close has closed the stream and reported success.
    AviWriterState* gwavi = gwavi_open(error, out.GetWritingPath(), width, height, "MJPG", fps, nullptr);
    if (gwavi == nullptr) {
        std::fprintf(stderr, "Call to gwavi_open() failed!\n");
        return 0;
    }
    const int count = static_cast<int>(files.GetSize());
    // PBM_SETRANGE packs both limits into 16-bit halves, so a longer list is cut to 65535.
    if (pProgress != nullptr && pProgress->m_hWnd != nullptr)
        pProgress->SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, std::min(count, 65535)));
    std::vector<unsigned char> buffer;
    for (int i = 0; i < count; ++i) {
        if (pProgress != nullptr && pProgress->m_hWnd != nullptr)
            pProgress->SendMessage(PBM_SETPOS, static_cast<WPARAM>(i), 0);
        HANDLE hFile = ::CreateFileW(files[i], GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        if (hFile == INVALID_HANDLE_VALUE)
            continue;
        const DWORD size = ::GetFileSize(hFile, nullptr);
        DWORD got = 0;
        bool read = size != INVALID_FILE_SIZE;
        // The buffer only grows and is reused from file to file. It gets at least one byte, so
        // that data() is not null for an empty file, which gwavi_add_frame would refuse.
        if (read && (size > buffer.size() || buffer.empty()))
            buffer.resize(std::max<size_t>(size, 1));
        // A short read counts as unreadable; such a file is skipped and the AVI goes on without
        // it.
        if (read && size > 0)
            read = ::ReadFile(hFile, buffer.data(), size, &got, nullptr) && got == size;
        ::CloseHandle(hFile);
        if (!read)
            continue;
        if (gwavi_add_frame(error, gwavi, buffer.data(), got) != 0) {
            std::fprintf(stderr, "Cannot add frame to video\n");
            gwavi_close(error, gwavi);
            return 0;
        }
    }
    if (gwavi_close(error, gwavi) != 0) {
        std::fprintf(stderr, "Call to gwavi_close() failed!\n");
        return 0;
    }
    if (!out.Commit()) {
        error = "WriteJpegListToAvi: cannot put the file in place";
        return 0;
    }
    if (pProgress != nullptr && pProgress->m_hWnd != nullptr)
        pProgress->SendMessage(PBM_SETPOS, 0, 0);
    return 1;
}
