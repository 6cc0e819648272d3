/*
 * Exports AVI files through the dialog and checks them byte by byte at fixed offsets of the RIFF
 * header, and by decoding the first JPEG frame. The solid export gives one video; the matte export
 * gives a colour video and a second one that holds the alpha as grey. Some tests render a document
 * through the dialog, while others hand WriteMatteAviPair PNG files they wrote themselves, so that
 * pixel values and damage are known. Failure cases look at the messages shown, the files left on
 * disk and the temporary files.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/animexport/ExportFramesTest.h"

namespace {

uint32_t IntAt(const std::vector<BYTE>& bytes, size_t offset)
{
    uint32_t value = 0;
    // An offset outside the file gives 0, so a missing or short file fails the comparison that
    // follows instead of being read past its end.
    if (offset + 4 <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

class AviExportTest : public ExportFramesTest
{
protected:
    // The first pixel of the AVI's first frame, decoded.
    std::vector<int> FirstPixel(const CString& avi)
    {
        const std::vector<BYTE> bytes = ReadFileBytes(avi);
        // With one video stream and no extra header chunks the first frame's chunk has its length
        // at 228 and its JPEG data from 232. Another header layout would move both.
        const uint32_t length = IntAt(bytes, 228);
        if (bytes.size() < 232 + length)
            return {};
        const CString jpeg = folder.File(L"first.jpg");
        WriteFileBytes(jpeg, std::vector<BYTE>(bytes.begin() + 232, bytes.begin() + 232 + length));
        CISImageEx image;
        // An empty result stands for any failure; callers assert a size of 3 before they use the
        // channels.
        if (image.LoadFile(jpeg, CISImageEx::typeJPEG, 0) != 0 || !image.HasPixels())
            return {};
        return {image.GetBits()[0], image.GetBits()[1], image.GetBits()[2]};
    }

    // count transparent frames of 4 x 4 pixels of one colour.
    void TransparentFrames(int count, const BYTE pixel[4], CStringArray& frames)
    {
        for (int i = 1; i <= count; ++i) {
            // The names depend only on the number, so a second call writes the same files again.
            const CString name = Numbered(folder.File(L"clear"), i, L"png");
            WritePng(name, 4, 4, pixel);
            frames.Add(name);
        }
    }
    int TempFiles(LPCTSTR part)
    {
        CStringArray found;
        dialog.ListTempFiles(L"jpg", part, found);
        return static_cast<int>(found.GetSize());
    }
};

TEST_F(AviExportTest, SolidExportWritesEveryRenderedFrameAtTheProjectRate)
{
    OpenWithDocument(4);
    const CString path = folder.File(L"solid.avi");
    AnswerSaveWith(path);
    dialog.m_nProjectFps = 30;
    dialog.ExportAviSolid();
    const std::vector<BYTE> bytes = ReadFileBytes(path);
    // A document opened with 4 gives 5 frames, since both frame 0 and frame 4 are rendered.
    EXPECT_EQ(5u, IntAt(bytes, 48));
    // Microseconds per frame: 1000000 x 1001 / 30000 = 33366 rounded down, so a project rate of 30
    // is written as 29.97 and not as 33333.
    EXPECT_EQ(33366u, IntAt(bytes, 32));
    EXPECT_EQ(16u, IntAt(bytes, 64));
    EXPECT_EQ(12u, IntAt(bytes, 68));
    const CString info = Text(CExportAnimationDlg::kIdInfo);
    EXPECT_EQ(0, info.Find(L"Created 1 file ")) << info.GetString();
    ASSERT_TRUE(Said(info));
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), types.back() & MB_ICONMASK);
    // The index is the last chunk, with 16 bytes for each of the 5 frames, so its size field lies
    // 80 + 4 bytes before the end of the file.
    EXPECT_EQ(5u * 16u, IntAt(bytes, bytes.size() - 16 * 5 - 4)); // idx1 size

    // A file that cannot be written reports "Failed" and is left as it was.
    const CString locked = folder.File(L"locked.avi");
    WriteFileBytes(locked, {7, 7});
    // Sharing only reads makes every attempt to open the file for writing or to delete it fail
    // while this handle is open.
    HANDLE hold = ::CreateFileW(locked, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    AnswerSaveWith(locked);
    dialog.ExportAviSolid();
    ::CloseHandle(hold);
    EXPECT_EQ(L"Failed", Text(CExportAnimationDlg::kIdInfo));
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION), types.back() & MB_ICONMASK);
    EXPECT_EQ(std::vector<BYTE>({7, 7}), ReadFileBytes(locked));
}

TEST_F(AviExportTest, MattePairIsNamedAfterTheOutputWithColourAndAlphaLayers)
{
    Open();
    // With premultiplied colour the red becomes 200 x 128 / 255 = 100; otherwise it stays 200. The
    // matte shows the alpha 128 in all three channels. The tolerances allow for JPEG loss.
    const BYTE pixel[4] = {200, 10, 20, 128};
    CStringArray frames;
    TransparentFrames(3, pixel, frames);
    const struct
    {
        int premultiplied;
        const wchar_t *colour, *matte;
        int red;
    } cases[] = {{1, L"clip-PRE.avi", L"clip-PRE-matte.avi", 100},
                 {0, L"clip-BGmix.avi", L"clip-BGmix-matte.avi", 200}};
    for (const auto& c : cases) {
        dialog.WriteMatteAviPair(frames, folder.File(L"clip.avi"), 4, 4, 25, c.premultiplied);
        const std::vector<BYTE> colour = ReadFileBytes(folder.File(c.colour));
        const std::vector<BYTE> matte = ReadFileBytes(folder.File(c.matte));
        EXPECT_EQ(3u, IntAt(colour, 48)) << c.colour;
        EXPECT_EQ(3u, IntAt(matte, 48)) << c.matte;
        const std::vector<int> shown = FirstPixel(folder.File(c.colour));
        ASSERT_EQ(3u, shown.size());
        EXPECT_NEAR(c.red, shown[0], 4) << c.colour;
        const std::vector<int> grey = FirstPixel(folder.File(c.matte));
        ASSERT_EQ(3u, grey.size());
        for (int channel : grey)
            EXPECT_NEAR(128, channel, 3) << c.matte;
        EXPECT_EQ(0, Text(CExportAnimationDlg::kIdInfo).Find(L"Created 2 files "));
        EXPECT_EQ(0, TempFiles(L"overscan"));
        EXPECT_EQ(0, TempFiles(L"matte"));
    }
    // The chosen name is only the base for the two suffixed names; no file is written under it.
    EXPECT_FALSE(FileExistsAt(folder.File(L"clip.avi")));
}

TEST_F(AviExportTest, AMissingOrDamagedFrameStopsTheMattePassAfterTheColourVideo)
{
    Open();
    const BYTE pixel[4] = {50, 60, 70, 255};
    for (int damage = 0; damage < 2; ++damage) {
        CStringArray frames;
        // Writes all three frames afresh, which also brings back the one deleted in the first
        // round.
        TransparentFrames(3, pixel, frames);
        if (damage == 0) {
            ::DeleteFileW(frames[2]);
        } else {
            // Starts like a PNG but breaks off, so the file exists and only decoding it can fail.
            WriteFileBytes(frames[1], {0x89, 'P', 'N', 'G', 1, 2, 3});
        }
        messages.clear();
        const CString output = folder.File(damage == 0 ? L"gone.avi" : L"bad.avi");
        dialog.WriteMatteAviPair(frames, output, 4, 4, 15, 0);
        EXPECT_TRUE(Said(L"Failed locate pre-rendered files")) << damage;
        // One message for the whole export: the colour pass does not report the bad frame as well.
        EXPECT_EQ(1u, messages.size());
        const CString base = damage == 0 ? L"gone" : L"bad";
        EXPECT_TRUE(FileExistsAt(folder.File(base + L"-BGmix.avi")));
        EXPECT_FALSE(FileExistsAt(folder.File(base + L"-BGmix-matte.avi")));
        EXPECT_EQ(0, TempFiles(L"matte"));
        EXPECT_EQ(0, TempFiles(L"overscan"));
    }
}

TEST_F(AviExportTest, MatteExportFromTheDialogRendersTransparentFrames)
{
    OpenWithDocument(2);
    AnswerSaveWith(folder.File(L"scene.avi"));
    dialog.m_nProjectFps = 15;
    dialog.ExportAviMatte(1);
    EXPECT_EQ(3u, IntAt(ReadFileBytes(folder.File(L"scene-PRE.avi")), 48));
    EXPECT_EQ(3u, IntAt(ReadFileBytes(folder.File(L"scene-PRE-matte.avi")), 48));
    EXPECT_EQ(L"3", Text(CExportAnimationDlg::kIdFrameCount));
    EXPECT_FALSE(dialog.IsBusy());
}

} // namespace
