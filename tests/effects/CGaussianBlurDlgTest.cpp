/*
 * Tests the Gaussian blur and sharpen code on two levels. The static ApplyGaussian is called
 * directly with a backup buffer to read and a pixel buffer to write, over neutral settings,
 * thresholds, borders and extreme input. The dialog tests then open the window on the same pair of
 * buffers, move sliders inside the modal loop and read the registry profile afterwards. Those
 * tests use a fixture that empties the two profile sections, because stored values decide where
 * the sliders start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/CSettings.h"
#include "effects/CGaussianBlurDlg.h"
#include "imaging/GaussianBlur.h"
#include "tests/effects/AdjustDialogRun.h"

namespace {

constexpr int kBlur = CGaussianBlurDlg::ModeBlur;
constexpr int kSharpen = CGaussianBlurDlg::ModeSharpen;

// Each test starts and ends without the two profile sections.
class GaussianProfile : public ::testing::Test
{
protected:
    // Cleared before as well as after, so that values left by an interrupted run or by using the
    // program do not move the sliders.
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear()
    {
        // The result is ignored because a section that does not exist is the normal case.
        for (LPCWSTR section : {L"GausBl", L"GausSh"})
            ::RegDeleteTreeW(HKEY_CURRENT_USER, (CString(CSettings::kKey) + section).GetString());
    }
};

// Holds the pair of buffers the blur works on. Apply reads the backup and writes the pixels, so
// repeated calls do not build on each other.
struct Picture
{
    Picture(int width, int height) : width(width), height(height), backup(NoisyPicture(width, height)), pixels(backup)
    {}
    void Apply(int mode, double radius, double amount, int threshold)
    {
        CGaussianBlurDlg::ApplyGaussian(mode, backup.data(), pixels.data(), width, height, radius, amount, threshold);
    }
    int width;
    int height;
    // Has to be declared before pixels: members are initialised in declaration order, and the
    // constructor copies this one into pixels.
    std::vector<BYTE> backup;
    std::vector<BYTE> pixels;
};

} // namespace

TEST(CGaussianBlurDlgTest, KernelOfRadiusTenHas49Taps)
{
    int half = 0;
    // The kernel arrives as a bare array that the caller has to release, and its reach through the
    // second argument. A reach of 24 on both sides plus the centre makes 49 taps.
    std::unique_ptr<float[]> kernel(MakeGaussianKernel(10.0 + 0.5, half));
    EXPECT_EQ(24, half);
    float sum = 0.0f;
    for (int i = 0; i < 2 * half + 1; ++i)
        sum += kernel[i];
    // Weights that add up to 1 keep the brightness of an even area as it was.
    EXPECT_NEAR(1.0f, sum, 1e-5f);
    EXPECT_EQ(kernel[0], kernel[48]);
}

TEST(CGaussianBlurDlgTest, SettingsThatLeaveThePictureAsItWas)
{
    const struct
    {
        const char* name;
        int mode;
        double radius;
        double amount;
        int threshold;
    } cases[] = {
        {"blur radius 0", kBlur, 0.0, 1.0, 0},
        {"sharpen radius 0", kSharpen, 0.0, 2.0, 0},
        {"negative radius", kBlur, -3.0, 1.0, 0},
        {"blur amount 0", kBlur, 4.0, 0.0, 0},
        {"blur threshold above every byte", kBlur, 4.0, 1.0, 256},
        {"sharpen amount 0", kSharpen, 2.0, 0.0, 0},
        {"sharpen threshold above twice every difference", kSharpen, 2.0, 2.0, 511},
    };
    for (const auto& c : cases) {
        Picture picture(23, 17);
        // With the pixels preset to 7, a shortcut that returns early without copying the backup
        // would fail the comparison.
        picture.pixels.assign(picture.pixels.size(), 7); // overwritten from the backup
        picture.Apply(c.mode, c.radius, c.amount, c.threshold);
        EXPECT_EQ(picture.backup, picture.pixels) << c.name;
    }
}

TEST(CGaussianBlurDlgTest, BlurAndSharpenChangeColoursButNeverAlpha)
{
    for (int mode : {kBlur, kSharpen}) {
        Picture picture(31, 9);
        picture.Apply(mode, 2.0, 1.0, 0);
        EXPECT_NE(picture.backup, picture.pixels) << mode;
        EXPECT_EQ(AlphaOf(picture.backup), AlphaOf(picture.pixels)) << mode;
        // Running again from the same backup gives the same bytes.
        const std::vector<BYTE> first = picture.pixels;
        picture.Apply(mode, 2.0, 1.0, 0);
        EXPECT_EQ(first, picture.pixels) << mode;
    }
}

TEST(CGaussianBlurDlgTest, BlurThresholdKeepsTheBytesBelowIt)
{
    Picture picture(16, 16);
    // With the threshold at 255 just the bytes that are 255 themselves may be blurred. Each other
    // colour byte has to come through untouched.
    picture.Apply(kBlur, 3.0, 1.0, 255);
    for (size_t i = 0; i < picture.pixels.size(); ++i)
        if (i % 4 != 3 && picture.backup[i] != 255) {
            ASSERT_EQ(picture.backup[i], picture.pixels[i]) << i;
        }
}

TEST(CGaussianBlurDlgTest, BordersRepeatTheirOwnValues)
{
    // A flat picture much smaller than the kernel: outside taps read the
    // border, so nothing darkens towards the edges.
    const int width = 8, height = 5;
    // At 8 x 5 a kernel that reaches 24 pixels runs past both edges at every pixel. The output
    // buffer starts at 0, so each byte must really be written, and a difference of 1 is left for
    // rounding.
    std::vector<BYTE> backup(static_cast<size_t>(width) * height * 4, 200);
    std::vector<BYTE> pixels(backup.size());
    CGaussianBlurDlg::ApplyGaussian(kBlur, backup.data(), pixels.data(), width, height, 10.0, 1.0, 0);
    for (size_t i = 0; i < pixels.size(); ++i)
        ASSERT_NEAR(200, pixels[i], 1) << i;
}

TEST(CGaussianBlurDlgTest, OddSizesAndMissingBuffers)
{
    const struct
    {
        int width;
        int height;
    } sizes[] = {{1, 1}, {1, 5000}, {5000, 1}, {2, 3}};
    for (const auto& s : sizes) {
        for (int mode : {kBlur, kSharpen}) {
            // At radius 10 the blur reaches much further than the single column or row of these
            // pictures. Only alpha is compared, since the colours are not worked out here.
            Picture picture(s.width, s.height);
            picture.Apply(mode, 10.0, 2.0, 0);
            EXPECT_EQ(AlphaOf(picture.backup), AlphaOf(picture.pixels));
        }
    }
    // Huge settings are taken within reach.
    Picture picture(4, 4);
    picture.Apply(kBlur, 1e9, 1e9, -5);
    EXPECT_EQ(AlphaOf(picture.backup), AlphaOf(picture.pixels));
    // Stands in for a whole pixel buffer in calls that must not write. A null source, a null
    // target and a width of 0 each have to return before touching it.
    BYTE byte = 9;
    CGaussianBlurDlg::ApplyGaussian(kBlur, nullptr, &byte, 1, 1, 2.0, 1.0, 0);
    CGaussianBlurDlg::ApplyGaussian(kBlur, picture.backup.data(), nullptr, 4, 4, 2.0, 1.0, 0);
    CGaussianBlurDlg::ApplyGaussian(kBlur, picture.backup.data(), &byte, 0, 4, 2.0, 1.0, 0);
    EXPECT_EQ(9, byte);
}

TEST_F(GaussianProfile, OpeningAppliesAtOnceAndOnlyOkWritesTheProfile)
{
    for (int mode : {kBlur, kSharpen}) {
        Picture picture(20, 12);
        CGaussianBlurDlg dialog;
        dialog.m_nMode = mode;
        dialog.m_pPixels = picture.pixels.data();
        dialog.m_pBackup = picture.backup.data();
        dialog.m_nWidth = picture.width;
        dialog.m_nHeight = picture.height;
        CString caption;
        bool previewedAtOnce = false;
        // The caption and the first preview are read inside the step, as the window is gone once
        // the dialog has ended.
        EXPECT_EQ(IDCANCEL, RunDialog(dialog, [&] {
                      dialog.GetWindowText(caption);
                      previewedAtOnce = picture.pixels != picture.backup;
                      // With an empty profile the amount starts at 100 percent, which is 255 on
                      // the slider for blur but 128 for sharpen, so the upper half of the sharpen
                      // slider goes beyond 100 percent.
                      EXPECT_EQ(100, dialog.m_amountSlider.GetValue() * 100 / (mode == kSharpen ? 128 : 255));
                      EXPECT_EQ(10, dialog.m_radiusSlider.GetValue());
                      // Radius 0 has to bring the backup's bytes back into the pixels. The move to
                      // 30 afterwards leaves a changed value behind, which Cancel must not store.
                      EndSlide(dialog, dialog.m_radiusSlider, 0);
                      EXPECT_EQ(picture.backup, picture.pixels);
                      EndSlide(dialog, dialog.m_radiusSlider, 30);
                      dialog.SendMessage(WM_COMMAND, IDCANCEL);
                  }));
        EXPECT_TRUE(previewedAtOnce);
        EXPECT_EQ(mode == kSharpen ? L"Gaussian Sharpen (Unsharp Mask)" : L"Gaussian Blur", caption);
        const LPCWSTR section = mode == kSharpen ? L"GausSh" : L"GausBl";
        EXPECT_EQ(-1, CSettings::GetInt(section, L"Radius", -1));
    }

    // OK in blur mode stores its three values; sharpen keeps its own.
    CGaussianBlurDlg dialog;
    EXPECT_EQ(IDOK, RunDialog(dialog, [&] {
                  EndSlide(dialog, dialog.m_radiusSlider, 25);
                  EndSlide(dialog, dialog.m_amountSlider, 51);
                  EndSlide(dialog, dialog.m_thresholdSlider, 40);
                  dialog.SendMessage(WM_COMMAND, IDOK);
              }));
    // The radius is stored in tenths, so 25 becomes 250. The amount is stored in percent, 51 * 100
    // / 255 being 20, and the threshold as it stands.
    EXPECT_EQ(250, CSettings::GetInt(L"GausBl", L"Radius", -1));
    EXPECT_EQ(20, CSettings::GetInt(L"GausBl", L"Amount", -1));
    EXPECT_EQ(40, CSettings::GetInt(L"GausBl", L"Tresh", -1));
    EXPECT_EQ(-1, CSettings::GetInt(L"GausSh", L"Radius", -1));

    CGaussianBlurDlg again;
    EXPECT_EQ(IDCANCEL, RunDialog(again, [&] {
                  // Reading back reverses the scaling: 250 / 10 is 25 and 20 * 255 / 100 is 51.
                  // These slider values were chosen to survive the round trip exactly.
                  EXPECT_EQ(25, again.m_radiusSlider.GetValue());
                  EXPECT_EQ(51, again.m_amountSlider.GetValue());
                  EXPECT_EQ(40, again.m_thresholdSlider.GetValue());
                  again.SendMessage(WM_COMMAND, IDCANCEL);
              }));
}

TEST_F(GaussianProfile, ProfileValuesOutOfReachAreClampedOnTheSliders)
{
    // Each value lies outside its slider: the amount and the threshold have to stop at 255 and the
    // negative radius at 0.
    CSettings::WriteInt(L"GausSh", L"Amount", 100000);
    CSettings::WriteInt(L"GausSh", L"Radius", -400);
    CSettings::WriteInt(L"GausSh", L"Tresh", 9999);
    Picture picture(6, 6);
    CGaussianBlurDlg dialog;
    dialog.m_nMode = kSharpen;
    dialog.m_pPixels = picture.pixels.data();
    dialog.m_pBackup = picture.backup.data();
    dialog.m_nWidth = picture.width;
    dialog.m_nHeight = picture.height;
    EXPECT_EQ(IDCANCEL, RunDialog(dialog, [&] {
                  EXPECT_EQ(255, dialog.m_amountSlider.GetValue());
                  EXPECT_EQ(0, dialog.m_radiusSlider.GetValue());
                  EXPECT_EQ(255, dialog.m_thresholdSlider.GetValue());
                  dialog.SendMessage(WM_COMMAND, IDCANCEL);
              }));
    // The radius was clamped to 0, so the preview made on opening has to leave the noise
    // unchanged.
    EXPECT_EQ(picture.backup, picture.pixels);
}
