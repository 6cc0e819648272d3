// Damaged effect files: the engine and the effect browser read them or refuse
// them within a time and memory bound, and keep no picture the file cannot hold.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "effects/CKivranaDlg.h"
#include "imaging/CISImageEx.h"
#include "imaging/CPictureLimits.h"
#include "platform/effectengine/CEffectProgram.h"
#include "platform/effectengine/KivranaEngine.h"
#include "tests/effects/EffectFiles.h"
#include "tests/support/HostileInput.h"
#include "tests/support/MemoryArchive.h"

namespace {

// The limits for one damaged file: two seconds, and 64 x 2^20 = 67,108,864 bytes of memory growth.
const double kSecondsPerCase = 2.0;
const size_t kBytesPerCase = size_t(64) << 20;

// An effect file with a thumbnail record ahead of its name and body.
std::vector<BYTE> EffectWithThumbnail(const std::string& body)
{
    CISImageEx thumbnail;
    thumbnail.Create(12, 8, 24);
    // A row takes 12 x 3 = 36 bytes, a multiple of four, so the rows have no padding and 288 bytes
    // cover the picture. The cast wraps the values: i = 37 gives 259, stored as 3.
    for (size_t i = 0; i < size_t(12) * 8 * 3; ++i)
        thumbnail.GetBits()[i] = static_cast<BYTE>(i * 7);
    LittleEndianBytes bytes;
    bytes.Int(333888).Int(1).Raw(StoreBytes([&](CArchive& ar) { thumbnail.SerializeJPEG(ar); }));
    bytes.Byte(0xFF).Byte(0xFE).Byte(0xFF).Byte(2).Byte('f').Byte(0).Byte('x').Byte(0);
    bytes.data.insert(bytes.data.end(), body.begin(), body.end());
    return bytes.data;
}

std::string Steps(size_t count)
{
    // The first line takes 17 bytes and a step 12, so the length of the body grows by 12 bytes a
    // step.
    std::string body = "kivrana-effect 1\n";
    for (size_t i = 0; i < count; ++i)
        body += "step invert\n";
    return body;
}

} // namespace

TEST(HostileInput, DamagedEffectFilesLoadOrFailWithinTheirBound)
{
    TempFolder folder(L"pantello-hostile-effects");
    // A thumbnail and three steps with parameters give the damage something to hit in the head,
    // the picture record and the body.
    const std::vector<BYTE> valid = EffectWithThumbnail(
        "kivrana-effect 1\nstep blur\nparam Radius 0 20 3\nstep brightness\nparam Amount -100 "
        "100 50\nstep vignette\nparam Size 0 100 40\nparam Strength 0 100 60\n");
    const std::wstring path = folder.File(L"damaged.vfbox");
    ASSERT_TRUE(WriteBytes(path, valid));
    // The undamaged file has to load first; otherwise the refusals in the loop could come from a
    // bad sample and would prove nothing about damage.
    ASSERT_EQ(1, kivrana_LoadVfBox(const_cast<wchar_t*>(path.c_str())));
    std::vector<BYTE> pixels(32 * 24 * 4, 128);
    HostileInput hostile(118);
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        // Damage starts from the valid bytes each time and does not pile up from round to round.
        const std::vector<BYTE> bytes = hostile.Mutate(valid);
        ASSERT_TRUE(WriteBytes(path, bytes));
        const ReaderBound bound;
        // Damage may leave a loadable file. Such an effect is also run, because a bad parameter
        // can do its harm while processing and not while loading.
        if (kivrana_LoadVfBox(const_cast<wchar_t*>(path.c_str())) == 1)
            kivrana_ProcessQuickImageNoMT(pixels.data(), 32, 24, nullptr, 32, 24, 1.0);
        CISImageEx thumbnail;
        BOOL hasThumbnail = FALSE;
        CKivranaDlg::ReadEffectPreview(path.c_str(), thumbnail, hasThumbnail);
        if (hasThumbnail) {
            // The picture is measured against the size of the damaged file, which may differ from
            // that of the valid one.
            EXPECT_TRUE(
                CPictureLimits::Fits(thumbnail.m_width, thumbnail.m_height, static_cast<int64_t>(bytes.size())));
        }
        EXPECT_LT(bound.Seconds(), kSecondsPerCase);
        EXPECT_LT(bound.PeakGrowth(), kBytesPerCase);
    }
}

TEST(HostileInput, AnEffectHoldsAtMostItsLimitsOfStepsAndValues)
{
    TempFolder folder(L"pantello-hostile-steps");
    // The pairs sit on both sides of a limit: 64 steps load and 65 do not, a maximum of 10,000
    // loads and a minimum of -10,001 does not.
    const struct
    {
        const char* name;
        std::string body;
        int loaded;
    } cases[] = {
        {"64 steps", Steps(CEffectProgram::kMaxSteps), 1},
        {"65 steps", Steps(CEffectProgram::kMaxSteps + 1), 0},
        {"a million steps", Steps(1000000), 0},
        {"a radius of 10,000", "kivrana-effect 1\nstep blur\nparam Radius 0 10000 5\n", 1},
        {"a radius of 2,000,000,000", "kivrana-effect 1\nstep blur\nparam Radius 0 2000000000 5\n", 0},
        {"an amount below -10,000", "kivrana-effect 1\nstep brightness\nparam Amount -10001 0 0\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = folder.File(L"limits.vfbox");
        ASSERT_TRUE(WriteBytes(path, EffectBytes(c.body)));
        const ReaderBound bound;
        EXPECT_EQ(c.loaded, kivrana_LoadVfBox(const_cast<wchar_t*>(path.c_str())));
        // The million steps make a 12 MB file, read whole before it is refused.
        EXPECT_LT(bound.Seconds(), 2 * kSecondsPerCase);
    }
}

TEST(HostileInput, AnEffectPreviewOfAHugeSizeFromAFewBytesIsNoThumbnail)
{
    TempFolder folder(L"pantello-hostile-preview");
    std::vector<BYTE> bytes = EffectWithThumbnail(Steps(1));
    // has-image at 8, then width and height: 12 x 6,291,464.
    const int height = 6291464;
    // At three bytes a pixel this size would need 12 x 6,291,464 x 3 = 226,492,704 bytes, well
    // above kBytesPerCase, so the growth check below would notice the allocation. memcpy writes
    // the integer without asking for alignment.
    memcpy(&bytes[16], &height, 4);
    const std::wstring path = folder.File(L"huge.vfbox");
    ASSERT_TRUE(WriteBytes(path, bytes));
    CISImageEx thumbnail;
    // It starts as TRUE so that the check below passes only if the call itself clears it.
    BOOL hasThumbnail = TRUE;
    const ReaderBound bound;
    CKivranaDlg::ReadEffectPreview(path.c_str(), thumbnail, hasThumbnail);
    EXPECT_FALSE(hasThumbnail);
    EXPECT_FALSE(thumbnail.HasPixels());
    EXPECT_LT(bound.PeakGrowth(), kBytesPerCase);
}

// A picture too large for memory (beyond the address space, so that its
// allocation fails at once) fails the call; the engine goes on working.
TEST(HostileInput, APictureTooLargeForMemoryFailsTheCallOnly)
{
    TempFolder folder(L"pantello-hostile-memory");
    const std::wstring path = folder.File(L"invert.vfbox");
    ASSERT_TRUE(WriteBytes(path, EffectWithThumbnail(Steps(1))));
    ASSERT_EQ(1, kivrana_LoadVfBox(const_cast<wchar_t*>(path.c_str())));
    BYTE pixel[4] = {};
    int full = -1;
    int quick = -1;
    // A side of 2^24 fits an int, but the picture needs 2^50 bytes and an int product of the sides
    // would wrap to 0. The buffer holds one pixel, so the call has to fail before it reads
    // further. Starting from -1 tells a returned 0 from no return at all.
    EXPECT_NO_THROW(full = kivrana_ProcessFullImage(pixel, 1 << 24, 1 << 24, nullptr));
    EXPECT_NO_THROW(quick = kivrana_ProcessQuickImageNoMT(pixel, 1 << 24, 1 << 24, nullptr, 0, 0, 1.0));
    EXPECT_EQ(0, full);
    EXPECT_EQ(0, quick);
    std::vector<BYTE> pixels(2 * 2 * 4, 10);
    // No reload comes in between: the effect loaded before the two failures must still be there
    // and turn 10 into 255 - 10 = 245.
    EXPECT_EQ(1, kivrana_ProcessQuickImageNoMT(pixels.data(), 2, 2, nullptr, 2, 2, 1.0));
    std::vector<BYTE> output(pixels.size());
    EXPECT_EQ(1, kivrana_GetOutputBuffer(output.data(), 2, 2));
    EXPECT_EQ(245, output[0]);
}
