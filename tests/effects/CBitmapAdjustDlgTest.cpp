/*
 * Drives three bitmap adjustment dialogs through shared checks on what they write into a pixel
 * buffer. A Picture owns two equal buffers and lends raw pointers to a dialog; RunDialog then
 * takes a lambda that moves sliders, compares the buffers and finally sends IDOK or IDCANCEL.
 * Kinds supplies the differences between the dialogs as callables, so the first test handles them
 * all through the base class. The other tests pin the opening slider positions and the exact byte
 * mapping of the levels dialog.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "effects/CBrightContrDlg.h"
#include "effects/CHueSatDlg.h"
#include "effects/CLevelsDlg.h"
#include "resources/Resource.h"
#include "tests/effects/AdjustDialogRun.h"

namespace {

constexpr int kLevelsReset = IDC_LEVELS_RESET;

struct Picture
{
    // Members initialise in declaration order: width and height come first because NoisyPicture
    // reads them, and backup comes before pixels because pixels copies it. Reordering the fields
    // would read uninitialised values.
    Picture() : backup(NoisyPicture(width, height)), pixels(backup) {}
    // The dialog gets pointers into the vectors, so the Picture has to outlive the dialog's run
    // and neither vector may be resized meanwhile.
    void HandTo(CBitmapAdjustDlg& dialog)
    {
        dialog.m_pPixels = pixels.data();
        dialog.m_pBackup = backup.data();
        dialog.m_nWidth = width;
        dialog.m_nHeight = height;
    }
    // The picture with every colour byte through `map`.
    std::vector<BYTE> Mapped(const std::function<int(int)>& map) const
    {
        std::vector<BYTE> out = backup;
        // Index 3 of each group of four is alpha and keeps its backup value. The result of `map`
        // is cut to a byte, so it should already lie in 0..255.
        for (size_t i = 0; i < out.size(); ++i)
            if (i % 4 != 3)
                out[i] = static_cast<BYTE>(map(out[i]));
        return out;
    }
    int width = 13;
    int height = 7;
    std::vector<BYTE> backup;
    std::vector<BYTE> pixels;
};

// One dialog kind: how to make it and how to move its first slider away
// from the neutral position.
struct Kind
{
    const char* name;
    std::function<std::unique_ptr<CBitmapAdjustDlg>()> make;
    // Called twice in a row by the test, so it has to set absolute positions; a relative move
    // would give a different picture the second time.
    std::function<void(CBitmapAdjustDlg&)> change;
    // Null when the identity check does not apply to a kind; callers test it before calling.
    std::function<void(CBitmapAdjustDlg&)> neutral;
};

// The static_casts are unchecked. They hold because each entry's callables cast to the very type
// its own `make` creates, so the parts of an entry must be changed together.
std::vector<Kind> Kinds()
{
    return {
        {"brightness and contrast", [] { return std::make_unique<CBrightContrDlg>(); },
         [](CBitmapAdjustDlg& d) {
             auto& b = static_cast<CBrightContrDlg&>(d);
             EndSlide(b, b.m_brightnessBar, 200);
         },
         [](CBitmapAdjustDlg& d) {
             auto& b = static_cast<CBrightContrDlg&>(d);
             EndSlide(b, b.m_brightnessBar, 127);
             EndSlide(b, b.m_contrastBar, 127);
         }},
        {"hue and saturation", [] { return std::make_unique<CHueSatDlg>(); },
         [](CBitmapAdjustDlg& d) {
             auto& h = static_cast<CHueSatDlg&>(d);
             // The hue slider opens at 180, so 300 lies 120 steps off the middle.
             EndSlide(h, h.m_hueSlider, 300);
         },
         nullptr},
        {"levels", [] { return std::make_unique<CLevelsDlg>(); },
         [](CBitmapAdjustDlg& d) {
             auto& l = static_cast<CLevelsDlg&>(d);
             EndSlide(l, l.m_inLowSlider, 90);
         },
         [](CBitmapAdjustDlg& d) {
             auto& l = static_cast<CLevelsDlg&>(d);
             EndSlide(l, l.m_inLowSlider, 0);
             // Position 100 stands for a gamma of 1.0; with input limits 0 and 255 and the output
             // sliders untouched, each byte maps to itself.
             EndSlide(l, l.m_gammaSlider, 100);
             EndSlide(l, l.m_inHighSlider, 255);
         }},
    };
}

} // namespace

TEST(CBitmapAdjustDlgTest, NothingBeforeTheFirstChangeAndEveryPreviewFromTheBackup)
{
    for (const Kind& kind : Kinds()) {
        // Confirming at once leaves the bitmap.
        Picture untouched;
        auto first = kind.make();
        untouched.HandTo(*first);
        EXPECT_EQ(IDOK, RunDialog(*first, [&] { first->SendMessage(WM_COMMAND, IDOK); })) << kind.name;
        EXPECT_EQ(untouched.backup, untouched.pixels) << kind.name;

        // A change shows at the end of the slide only; Cancel leaves the
        // backup for the caller to put back.
        Picture picture;
        auto dialog = kind.make();
        picture.HandTo(*dialog);
        EXPECT_EQ(IDCANCEL, RunDialog(*dialog, [&] {
                      // Stands for a drag still in progress. The buffers must still be equal after
                      // it, unlike after EndSlide.
                      dialog->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0), 0);
                      EXPECT_EQ(picture.backup, picture.pixels) << kind.name;
                      kind.change(*dialog);
                      EXPECT_NE(picture.backup, picture.pixels) << kind.name;
                      EXPECT_EQ(AlphaOf(picture.backup), AlphaOf(picture.pixels)) << kind.name;
                      const std::vector<BYTE> once = picture.pixels;
                      // Same position again: a preview computed from the current pixels rather
                      // than from the backup would apply the adjustment twice and differ from
                      // `once`.
                      kind.change(*dialog);
                      EXPECT_EQ(once, picture.pixels) << kind.name << ": changes do not pile up";
                      if (kind.neutral) {
                          kind.neutral(*dialog);
                          EXPECT_EQ(picture.backup, picture.pixels) << kind.name << ": middle is the identity";
                      }
                      dialog->SendMessage(WM_COMMAND, IDCANCEL);
                  }));
        // Generates the picture afresh as the reference, which shows that no preview wrote into
        // the backup. This relies on NoisyPicture giving the same bytes for the same size.
        EXPECT_EQ(NoisyPicture(picture.width, picture.height), picture.backup) << kind.name;

        // Without buffers the sliders move and nothing is applied.
        auto bare = kind.make();
        EXPECT_EQ(IDOK, RunDialog(*bare, [&] {
                      kind.change(*bare);
                      bare->SendMessage(WM_COMMAND, IDOK);
                  }));
    }
}

TEST(CBitmapAdjustDlgTest, OpeningPositions)
{
    CBrightContrDlg bright;
    EXPECT_EQ(IDOK, RunDialog(bright, [&] {
                  EXPECT_EQ(127, bright.m_brightnessBar.GetPos());
                  EXPECT_EQ(127, bright.m_contrastBar.GetPos());
                  // 254 is twice 127, so the opening position is the exact middle of a range that
                  // starts at 0.
                  EXPECT_EQ(254, bright.m_contrastBar.GetRangeMax());
                  bright.SendMessage(WM_COMMAND, IDOK);
              }));
    CHueSatDlg hue;
    EXPECT_EQ(IDOK, RunDialog(hue, [&] {
                  EXPECT_EQ(180, hue.m_hueSlider.GetValue());
                  EXPECT_EQ(360, hue.m_hueSlider.m_nMax);
                  EXPECT_EQ(100, hue.m_saturationSlider.GetValue());
                  EXPECT_EQ(100, hue.m_lightnessSlider.GetValue());
                  // The label shows the distance from the middle, not the raw position: 180 reads
                  // as 0.
                  EXPECT_EQ(L"0", hue.m_hueSlider.GetLabelText());
                  hue.SendMessage(WM_COMMAND, IDOK);
              }));
}

TEST(CBitmapAdjustDlgTest, LevelsCasesAndReset)
{
    // `map` is the expected result for a single colour byte. Inverted output limits turn 10 into
    // 245. In the step case both input limits are 128, leaving an input range of zero width: 128
    // goes to 0 and 129 to 255. Equal output limits give 100 for every input.
    const struct
    {
        const char* name;
        int inLow, gamma, inHigh, outLow, outHigh;
        std::function<int(int)> map;
    } cases[] = {
        {"inverted", 0, 100, 255, 255, 0, [](int v) { return 255 - v; }},
        {"step at 128", 128, 100, 128, 0, 255, [](int v) { return v > 128 ? 255 : 0; }},
        {"output range", 0, 100, 255, 100, 100, [](int) { return 100; }},
    };
    for (const auto& c : cases) {
        Picture picture;
        CLevelsDlg dialog;
        picture.HandTo(dialog);
        EXPECT_EQ(IDOK, RunDialog(dialog, [&] {
                      EndSlide(dialog, dialog.m_inLowSlider, c.inLow);
                      EndSlide(dialog, dialog.m_gammaSlider, c.gamma);
                      EndSlide(dialog, dialog.m_inHighSlider, c.inHigh);
                      EndSlide(dialog, dialog.m_outLowSlider, c.outLow);
                      EndSlide(dialog, dialog.m_outHighSlider, c.outHigh);
                      // Compared only after the fifth slide; the previews in between mix old and
                      // new settings and match no case.
                      EXPECT_EQ(picture.Mapped(c.map), picture.pixels) << c.name;
                      // Reset has to refresh the preview as well as move the sliders, so both are
                      // checked.
                      Press(dialog, kLevelsReset);
                      EXPECT_EQ(picture.backup, picture.pixels) << c.name;
                      EXPECT_EQ(0, dialog.m_inLowSlider.GetValue());
                      EXPECT_EQ(100, dialog.m_gammaSlider.GetValue());
                      EXPECT_EQ(255, dialog.m_inHighSlider.GetValue());
                      EXPECT_EQ(0, dialog.m_outLowSlider.GetValue());
                      EXPECT_EQ(255, dialog.m_outHighSlider.GetValue());
                      dialog.SendMessage(WM_COMMAND, IDOK);
                  }));
    }
    // Up to 100 the gamma is position / 100, as 99 gives 0.99, except that 0 is raised to 0.01 and
    // so gives no zero gamma. The upper end, 200, gives 3.0. The comparisons are exact, so a
    // rearranged formula that is off in the last bit fails.
    EXPECT_EQ(0.01, CLevelsDlg::GammaFromPosition(0));
    EXPECT_EQ(0.01, CLevelsDlg::GammaFromPosition(1));
    EXPECT_EQ(0.99, CLevelsDlg::GammaFromPosition(99));
    EXPECT_EQ(1.0, CLevelsDlg::GammaFromPosition(100));
    EXPECT_EQ(3.0, CLevelsDlg::GammaFromPosition(200));
}
