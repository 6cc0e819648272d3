#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "animexport/CExportAnimationDlg.h"
#include "animexport/CExportFrameStep.h"
#include "animexport/CGifAnimEncoder.h"
#include "animexport/CGifAnimExport.h"
#include "animexport/CGifFrameCoder.h"
#include "platform/classlib/CAtomicFile.h"
#include "platform/imagelib/ImgSource.h"
#include "tests/animexport/GifTestImages.h"
#include "tests/imaging/ScratchFolder.h"
#include "tests/platform/classlib/WindowTestSupport.h"

namespace {

// The dialog's side of the export, recorded.
class RecordingSite : public CGifAnimExport::Site
{
public:
    void BeginProgress(int nCount) override { range = nCount; }
    void SetProgress(int nPosition) override { positions.push_back(nPosition); }
    void SetFrameSize(int nWidth, int nHeight) override { frameSize = CSize(nWidth, nHeight); }
    void ShowPreview(CISImageEx& image) override
    {
        ++previews;
        previewBpp = image.m_bpp;
    }
    bool PumpAndTestAbort() override { return ++pumps >= stopAfter; }
    void ShowInfo(const CString& text) override { info = text; }

    int range = -1;
    std::vector<int> positions;
    CSize frameSize;
    int previews = 0;
    int previewBpp = 0;
    int pumps = 0;
    int stopAfter = 1 << 30;
    CString info;
};

// What the imaging library's animated-GIF reading makes of a file.
struct ReadBack
{
    bool ok = false;
    UINT32 width = 0, height = 0;
    std::vector<UINT32> delays;
    std::vector<std::vector<BYTE>> frames; // R, G, B, A
};

ReadBack ReadAnimatedGif(const CString& path)
{
    ReadBack out;
    HISSRC source = _is6_OpenFileSourceW(path);
    if (!source)
        return out;
    HISGIFRENDER render = _is6_AnimatedGIFRenderInit(source, &out.width, &out.height, 0);
    _is6_CloseSource(source);
    if (!render)
        return out;
    std::vector<BYTE> rgba(4 * out.width * out.height);
    UINT32 delay = 0;
    while (out.frames.size() < 100 && _is6_AnimatedGIFRenderNextFrame(render, rgba.data(), &delay, 0)) {
        out.delays.push_back(delay);
        out.frames.push_back(rgba);
    }
    _is6_DestroyAnimatedGIFRender(render);
    out.ok = true;
    return out;
}

// Source frame k is a solid grey of level 20 k, so the read-back tells which
// source frame each output frame came from.
// The delays of every graphic control extension, walking the file's blocks.
std::vector<int> ControlDelays(const std::vector<BYTE>& file)
{
    std::vector<int> delays;
    auto skipSubBlocks = [&file](size_t pos) {
        while (pos < file.size() && file[pos] != 0)
            pos += file[pos] + 1;
        return pos + 1;
    };
    auto tableBytes = [](BYTE flags) { return (flags & 0x80) ? 3 * (2 << (flags & 7)) : 0; };
    if (file.size() < 13 || std::memcmp(file.data(), "GIF89a", 6) != 0)
        return {-1};
    size_t pos = 13 + tableBytes(file[10]);
    while (pos < file.size() && file[pos] != 0x3B) {
        if (file[pos] == 0x21 && pos + 7 < file.size() && file[pos + 1] == 0xF9) {
            if (file[pos + 2] != 4 || file[pos + 7] != 0)
                return {-2};
            delays.push_back(file[pos + 4] | (file[pos + 5] << 8));
            pos += 8;
        } else if (file[pos] == 0x21) {
            pos = skipSubBlocks(pos + 2);
        } else if (file[pos] == 0x2C && pos + 10 < file.size()) {
            pos = skipSubBlocks(pos + 10 + tableBytes(file[pos + 9]) + 1);
        } else {
            return {-3};
        }
    }
    if (pos + 1 != file.size())
        delays.push_back(-4); // no trailer, or bytes after it
    return delays;
}

int SourceOf(const std::vector<BYTE>& rgba)
{
    return (rgba[0] + 10) / 20;
}

class CGifAnimExportTest : public ::testing::Test
{
protected:
    // Writes frames of the given sizes as PNG files and lists them.
    void MakeFrames(const std::vector<CSize>& sizes)
    {
        for (size_t k = 0; k < sizes.size(); ++k) {
            CISImageEx image;
            const BYTE level = static_cast<BYTE>(20 * k);
            MakePicture(image, sizes[k].cx, sizes[k].cy, [level](int, int) { return RGB(level, level, level); });
            CString name;
            name.Format(L"frame%06d.png", static_cast<int>(k + 1));
            const CString file = folder.File(name);
            ASSERT_EQ(0u, image.SaveFile(file, CISImageEx::typePNG));
            frames.Add(file);
        }
    }
    void MakeFrames(int count, CSize size = CSize(8, 6)) { MakeFrames(std::vector<CSize>(count, size)); }

    std::vector<int> Sources(const ReadBack& r)
    {
        std::vector<int> sources;
        for (const auto& f : r.frames)
            sources.push_back(SourceOf(f));
        return sources;
    }

    ScratchFolder folder;
    CString output = folder.File(L"out.gif");
    CStringArray frames;
    CGifAnimExport::Settings settings;
    RecordingSite site;
    PromptRecorder prompts;
};

TEST_F(CGifAnimExportTest, RatesPickFramesAndDelays)
{
    struct Case
    {
        int project, exportFps;
        bool change;
        float speed;
        int count;
        std::vector<int> sources;
        std::vector<UINT32> delays;
    };
    const std::vector<Case> cases = {
        {30, 15, false, 1.0f, 5, {0, 1, 2, 3, 4}, {3, 4, 3, 3, 4}},
        {30, 15, true, 1.0f, 6, {0, 2, 4, 5}, {7, 6, 7, 7}}, // half rate, the last frame forced
        {25, 15, false, 1.0f, 3, {0, 1, 2}, {4, 4, 4}},
        {30, 1, true, 0.1f, 4, {0, 3}, {1000, 1000}}, // ten seconds a frame at most
    };
    for (const Case& c : cases) {
        frames.RemoveAll();
        MakeFrames(c.count);
        settings.nProjectFps = c.project;
        settings.nExportFps = c.exportFps;
        settings.bChangeFps = c.change;
        settings.fPlaybackSpeed = c.speed;
        EXPECT_EQ(static_cast<int>(c.sources.size()), CGifAnimExport::Export(output, frames, settings, site));

        const ReadBack r = ReadAnimatedGif(output);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(8u, r.width);
        EXPECT_EQ(6u, r.height);
        EXPECT_EQ(c.sources, Sources(r)) << c.exportFps;
        EXPECT_EQ(c.delays, r.delays) << c.exportFps;
        EXPECT_EQ(c.count, site.range);
        EXPECT_EQ(0, site.positions.back());
        EXPECT_EQ(24, site.previewBpp);
        EXPECT_EQ(CSize(8, 6), site.frameSize);
    }
    EXPECT_TRUE(prompts.Texts().empty());
}

// Each frame starts at round(n x 100 / fps) hundredths, so the file lasts
// as long as the animation.
TEST_F(CGifAnimExportTest, ControlExtensionDelaysFollowTheExactClock)
{
    const int count = 31;
    MakeFrames(count, CSize(2, 2));
    for (int fps : {30, 25, 24, 12, 10, 60, 29, 50}) {
        settings.nProjectFps = fps;
        ASSERT_EQ(count, CGifAnimExport::Export(output, frames, settings, site)) << fps;
        const std::vector<int> delays = ControlDelays(ReadFileBytes(output));
        ASSERT_EQ(static_cast<size_t>(count), delays.size()) << fps;
        int elapsed = 0;
        for (int n = 0; n < count; ++n) {
            elapsed += delays[n];
            EXPECT_EQ((2 * (n + 1) * 100 + fps) / (2 * fps), elapsed) << fps << " fps, frame " << n;
        }
    }
    EXPECT_TRUE(prompts.Texts().empty());
}

// Frames are coded on several threads a batch at a time; the file is the
// one a frame-by-frame encoder writes, also when frames in the middle of a
// batch cannot be read.
TEST_F(CGifAnimExportTest, FramesCodedTogetherMakeTheFileOfOneByOne)
{
    const int count = 40;
    std::vector<CISImageEx> pictures(count);
    for (int k = 0; k < count; ++k) {
        MakePicture(pictures[k], 24, 16, [k](int x, int y) { return RGB(x * 10 + k, y * 15, (x * y + 7 * k) & 255); });
        CString name;
        name.Format(L"frame%06d.png", k + 1);
        ASSERT_EQ(0u, pictures[k].SaveFile(folder.File(name), CISImageEx::typePNG));
        frames.Add(folder.File(name));
    }
    const std::vector<int> missing = {5, 6, 23};
    for (int k : missing)
        ::DeleteFileW(frames[k]);
    settings.nProjectFps = 24;
    ASSERT_EQ(count - static_cast<int>(missing.size()), CGifAnimExport::Export(output, frames, settings, site));

    const CString expected = folder.File(L"expected.gif");
    CGifAnimEncoder encoder;
    ASSERT_TRUE(encoder.Open(expected));
    encoder.SetRepeat(0);
    CExportFrameStep step(24, 15, false, 1.0f);
    int written = 0;
    for (int k = 0; k < count; ++k) {
        if (std::find(missing.begin(), missing.end(), k) == missing.end()) {
            ASSERT_TRUE(encoder.AddFrame(&pictures[k], step.GifFrameDelay(written++)));
        }
    }
    ASSERT_TRUE(encoder.Close());
    EXPECT_EQ(ReadFileBytes(expected), ReadFileBytes(output));
    EXPECT_EQ(count - static_cast<int>(missing.size()), site.previews);
}

// Frames coded ahead while they were rendered give the file the export
// makes alone: taken when coded for the same preparation, coded again when
// brought to the first frame's size, ignored when prepared otherwise.
TEST_F(CGifAnimExportTest, FramesCodedAheadMakeTheSameFile)
{
    MakeFrames({CSize(24, 16), CSize(24, 16), CSize(30, 20), CSize(24, 16), CSize(24, 16)});
    for (int k = 0; k < 5; ++k) {
        CISImageEx picture;
        MakePicture(picture, k == 2 ? 30 : 24, k == 2 ? 20 : 16,
                    [k](int x, int y) { return RGB(x * 9 + k, y * 13, (x * y + 5 * k) & 255); });
        ASSERT_EQ(0u, picture.SaveFile(frames[k], CISImageEx::typePNG));
    }
    ASSERT_EQ(5, CGifAnimExport::Export(output, frames, settings, site));
    const std::vector<BYTE> alone = ReadFileBytes(output);

    CGifAnimExport::Settings resized = settings;
    resized.bResize = true;
    resized.nNewWidth = 12;
    resized.nNewHeight = 8;
    for (bool other : {false, true}) {
        CGifFrameCoder coder(other ? resized : settings, CGifAnimEncoder::kDefaultSampleFactor);
        for (INT_PTR k = 0; k < frames.GetSize(); ++k)
            coder.Add(frames[k]);
        ASSERT_EQ(5, CGifAnimExport::Export(output, frames, settings, site, &coder));
        EXPECT_EQ(alone, ReadFileBytes(output));
        // The export took every frame coded for its settings, and none other.
        CGifFrameCoder::Frame left;
        EXPECT_EQ(other, coder.Take(frames[1], left));
    }
}

// Pixels handed with a frame file are coded instead of reading the file back:
// the file made is the one coding those pixels from lossless files gives.
TEST_F(CGifAnimExportTest, PixelsHandedToTheCoderAreCodedInsteadOfTheFile)
{
    MakeFrames(3, CSize(24, 16));
    auto fill = [](int k) { return [k](int x, int y) { return RGB(x * 9 + k, y * 13, (x * y + 5 * k) & 255); }; };
    for (int k = 0; k < 3; ++k) {
        CISImageEx picture;
        MakePicture(picture, 24, 16, fill(k));
        ASSERT_EQ(0u, picture.SaveFile(frames[k], CISImageEx::typePNG));
    }
    ASSERT_EQ(3, CGifAnimExport::Export(output, frames, settings, site));
    const std::vector<BYTE> fromFiles = ReadFileBytes(output);

    // The files now hold other pictures; the coder has the first ones.
    CGifFrameCoder coder(settings, CGifAnimEncoder::kDefaultSampleFactor);
    for (int k = 0; k < 3; ++k) {
        CISImageEx other;
        MakePicture(other, 24, 16, [](int x, int) { return RGB(x, 200, 7); });
        ASSERT_EQ(0u, other.SaveFile(frames[k], CISImageEx::typePNG));
        auto pixels = std::make_unique<CISImageEx>();
        MakePicture(*pixels, 24, 16, fill(k));
        coder.Add(frames[k], std::move(pixels));
    }
    ASSERT_EQ(3, CGifAnimExport::Export(output, frames, settings, site, &coder));
    EXPECT_EQ(fromFiles, ReadFileBytes(output));
}

// The coder keeps what it was asked for within its memory; every frame it
// left out or never had is the export's to code.
TEST_F(CGifAnimExportTest, FrameCoderTakesOnlyWhatItCoded)
{
    MakeFrames(3);
    CGifFrameCoder::Frame frame;
    {
        CGifFrameCoder coder(settings, CGifAnimEncoder::kDefaultSampleFactor);
        EXPECT_TRUE(coder.CodesFor(settings, CGifAnimEncoder::kDefaultSampleFactor));
        EXPECT_FALSE(coder.CodesFor(settings, 1));
        coder.Add(frames[0]);
        coder.Add(frames[1]);
        // Taken once; then, like a file never added, it is not there.
        ASSERT_TRUE(coder.Take(frames[0], frame));
        EXPECT_TRUE(frame.loaded && frame.coded);
        EXPECT_EQ(CSize(8, 6), frame.preparedSize);
        CGifFrameCoder::Frame direct;
        CGifFrameCoder::Code(frames[0], settings, CSize(), 0, 0, CGifAnimEncoder::kDefaultSampleFactor, direct);
        EXPECT_EQ(direct.codedFrame.imageData, frame.codedFrame.imageData);
        EXPECT_FALSE(coder.Take(frames[0], frame));
        EXPECT_FALSE(coder.Take(frames[2], frame));
        // Frames still queued when the coder goes are dropped.
        for (int k = 0; k < 50; ++k)
            coder.Add(frames[2] + CString(L"?"));
    }
    CGifFrameCoder full(settings, CGifAnimEncoder::kDefaultSampleFactor, 0);
    full.Add(frames[0]);
    EXPECT_FALSE(full.Take(frames[0], frame));
}

TEST_F(CGifAnimExportTest, TheResultMessageGivesFramesAndSize)
{
    MakeFrames(3);
    ASSERT_EQ(3, CGifAnimExport::Export(output, frames, settings, site));
    const ULONGLONG size = ReadFileBytes(output).size();
    EXPECT_EQ(L"Exported 3 frames, File: " + CExportAnimationDlg::FormatFileSize(size), site.info);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 0}), site.positions);
    EXPECT_EQ(3, site.previews);
}

TEST_F(CGifAnimExportTest, ResizeAndDifferingSizes)
{
    // The second frame is larger: it is brought to the first one's size.
    MakeFrames({CSize(8, 6), CSize(12, 9), CSize(8, 6)});
    EXPECT_EQ(3, CGifAnimExport::Export(output, frames, settings, site));
    ReadBack r = ReadAnimatedGif(output);
    EXPECT_EQ(3u, r.frames.size());
    EXPECT_EQ(8u, r.width);
    EXPECT_EQ(6u, r.height);

    // New Size applies to every frame, with each method.
    for (int method : {0, 1, 2}) {
        settings.bResize = true;
        settings.nNewWidth = 4;
        settings.nNewHeight = 3;
        settings.nMethod = method;
        settings.bSharpen = method == 2;
        settings.nSharpenStrength = 500;
        EXPECT_EQ(3, CGifAnimExport::Export(output, frames, settings, site));
        r = ReadAnimatedGif(output);
        EXPECT_EQ(3u, r.frames.size());
        EXPECT_EQ(4u, r.width);
        EXPECT_EQ(3u, r.height);
    }
}

TEST_F(CGifAnimExportTest, MissingAndDamagedFramesAreSkipped)
{
    MakeFrames(4);
    ::DeleteFileW(frames[1]);
    WriteFileBytes(frames[2], {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    EXPECT_EQ(2, CGifAnimExport::Export(output, frames, settings, site));
    const ReadBack r = ReadAnimatedGif(output);
    EXPECT_EQ((std::vector<int>{0, 3}), Sources(r));
    EXPECT_TRUE(prompts.Texts().empty());
}

TEST_F(CGifAnimExportTest, StopLeavesACompleteShorterFile)
{
    MakeFrames(5);
    site.stopAfter = 2;
    EXPECT_EQ(2, CGifAnimExport::Export(output, frames, settings, site));
    const ReadBack r = ReadAnimatedGif(output);
    EXPECT_EQ((std::vector<int>{0, 1}), Sources(r));
    EXPECT_EQ(0x3B, ReadFileBytes(output).back());
    EXPECT_EQ(0, site.info.Find(L"Exported 2 frames, File: "));
}

TEST_F(CGifAnimExportTest, AFileThatCannotBeMadeIsReportedAndNothingIsLeft)
{
    MakeFrames(2);
    const CString unreachable = folder.File(L"no such folder\\out.gif");
    EXPECT_EQ(-1, CGifAnimExport::Export(unreachable, frames, settings, site));
    ASSERT_EQ(1u, prompts.Texts().size());
    EXPECT_EQ(L"Cannot Create " + unreachable, prompts.Texts()[0]);
    EXPECT_EQ(L"Failed", site.info);
    EXPECT_FALSE(FileExistsAt(unreachable));

    // No frame could be read: no file that looks like an animation.
    ::DeleteFileW(frames[0]);
    ::DeleteFileW(frames[1]);
    EXPECT_EQ(-1, CGifAnimExport::Export(output, frames, settings, site));
    ASSERT_EQ(2u, prompts.Texts().size());
    EXPECT_EQ(L"Failed locate pre-rendered files", prompts.Texts()[1]);
    EXPECT_FALSE(FileExistsAt(output));
}

TEST_F(CGifAnimExportTest, AnOlderFileThatCannotBeReplacedStays)
{
    MakeFrames(1);
    WriteFileBytes(output, {1, 2, 3});
    // Held open by another program, without sharing.
    HANDLE held = ::CreateFileW(output, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    EXPECT_EQ(-1, CGifAnimExport::Export(output, frames, settings, site));
    ::CloseHandle(held);
    EXPECT_EQ((std::vector<BYTE>{1, 2, 3}), ReadFileBytes(output));
    ASSERT_EQ(1u, prompts.Texts().size());

    // An export that fails (no frame to read) keeps it too.
    ::DeleteFileW(frames[0]);
    EXPECT_EQ(-1, CGifAnimExport::Export(output, frames, settings, site));
    EXPECT_EQ((std::vector<BYTE>{1, 2, 3}), ReadFileBytes(output));
    EXPECT_FALSE(FileExistsAt(CAtomicFile(output).GetWritingPath()));
}

// Output into a pipe whose reading end goes away once the file is open: the
// writes of the first frame fail as on a full or vanished disk.
class BrokenPipeSite : public RecordingSite
{
public:
    explicit BrokenPipeSite(HANDLE hServer) : m_hServer(hServer) {}
    void BeginProgress(int nCount) override
    {
        ::CloseHandle(m_hServer);
        RecordingSite::BeginProgress(nCount);
    }

private:
    HANDLE m_hServer;
};

TEST_F(CGifAnimExportTest, AFrameThatCannotBeWrittenIsReported)
{
    // Noise codes to far more bytes than the stream buffers.
    CISImageEx noise;
    DWORD seed = 5;
    MakePicture(noise, 100, 100, [&seed](int, int) {
        seed = seed * 1103515245 + 12345;
        return static_cast<COLORREF>(seed >> 8) & 0xFFFFFF;
    });
    const CString file = folder.File(L"noise.png");
    ASSERT_EQ(0u, noise.SaveFile(file, CISImageEx::typePNG));
    frames.Add(file);
    frames.Add(file);

    const CString pipe = L"\\\\.\\pipe\\pantello-gif-export-test";
    HANDLE server = ::CreateNamedPipeW(pipe, PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, server);
    BrokenPipeSite broken(server);
    EXPECT_EQ(-1, CGifAnimExport::Export(pipe, frames, settings, broken));
    ASSERT_EQ(1u, prompts.Texts().size());
    EXPECT_EQ(L"Cannot Write " + pipe, prompts.Texts()[0]);
    EXPECT_EQ(L"Failed", broken.info);
    EXPECT_EQ(0, broken.positions.empty() ? -1 : broken.positions.back());
}

TEST_F(CGifAnimExportTest, OnePixelFrames)
{
    MakeFrames(3, CSize(1, 1));
    EXPECT_EQ(3, CGifAnimExport::Export(output, frames, settings, site));
    const ReadBack r = ReadAnimatedGif(output);
    EXPECT_EQ(1u, r.width);
    EXPECT_EQ(3u, r.frames.size());
}

TEST(CGifAnimExportSizeTest, FormatFileSize)
{
    const struct
    {
        ULONGLONG bytes;
        const wchar_t* text;
    } cases[] = {
        {0, L"0.00 B"},           {1023, L"1023.00 B"},     {1024, L"1.00 KB"},          {1536, L"1.50 KB"},
        {1ull << 20, L"1.00 MB"}, {5ull << 30, L"5.00 GB"}, {1ull << 60, L"1024.00 PB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.text), CExportAnimationDlg::FormatFileSize(c.bytes));
}

} // namespace
