/*
 * Checks how the colour correction dialog translates between three doubles, a mode, its sliders
 * and a preview. One test runs it through DoModal with a subclass that presses its own button. The
 * others use a fixture that lends the dialog two buffers and a hidden target window, act on it
 * inside the RunDialog lambda and read the values back after it closes. One dialog object serves
 * several runs within a test, so values and pixels have to be set again before each run that
 * depends on them.
 */
#include <gtest/gtest.h>

#include "effects/CExportColorDlg.h"
#include "resources/Resource.h"
#include "tests/effects/AdjustDialogRun.h"

namespace {

// Presses a button as soon as the dialog is open.
class PressingColorDlg : public CExportColorDlg
{
public:
    explicit PressingColorDlg(int button) : m_button(button) {}
    BOOL OnInitDialog() override
    {
        const BOOL result = CExportColorDlg::OnInitDialog();
        // Posted, not sent: the message waits in the queue until initialisation is over and the
        // modal loop picks it up. Sending it would run the button handler while OnInitDialog is
        // still active.
        PostMessage(WM_COMMAND, MAKEWPARAM(m_button, BN_CLICKED), 0);
        return result;
    }

private:
    int m_button;
};

TEST(CExportColorDlgTest, OkAndCancelHandTheExponentsBackUnchanged)
{
    // No buffers or target are set, so this covers the values alone. They are above, below and at
    // a whole number, and a mix-up between the three would show.
    for (int button : {IDOK, IDCANCEL}) {
        PressingColorDlg dialog(button);
        dialog.m_dTop = 1.5;
        dialog.m_dMiddle = 0.25;
        dialog.m_dBottom = 2.0;
        EXPECT_EQ(button, dialog.DoModal());
        EXPECT_EQ(1.5, dialog.m_dTop);
        EXPECT_EQ(0.25, dialog.m_dMiddle);
        EXPECT_EQ(2.0, dialog.m_dBottom);
    }
}

} // namespace

namespace {

constexpr int kRGB = IDC_CORRECTION_RGB;
constexpr int kHSL = IDC_CORRECTION_HSL;
constexpr int kColorize = IDC_CORRECTION_COLORIZE;
constexpr int kRemove = IDC_CORRECTION_REMOVE;
constexpr int kReset = IDC_CORRECTION_RESET;

// The dialog over a small picture, previewing into a window of its own.
class ColorFixture : public ::testing::Test
{
protected:
    // The members are declared so that the dialog is destroyed first, while the buffers and the
    // target it points to still exist. backup also has to precede pixels, which copies it. The
    // target has no WS_VISIBLE and stays hidden.
    ColorFixture() : backup(NoisyPicture(9, 6)), pixels(backup)
    {
        target.CreateEx(0, L"Static", L"", WS_POPUP, CRect(0, 0, 20, 20), nullptr, 0);
        dialog.m_pPixels = pixels.data();
        dialog.m_pBackup = backup.data();
        dialog.m_nWidth = 9;
        dialog.m_nHeight = 6;
        dialog.m_pTarget = &target;
    }
    // The window is destroyed here, before the CWnd member itself goes away.
    ~ColorFixture() override { target.DestroyWindow(); }
    void Values(double top, double middle, double bottom)
    {
        dialog.m_dTop = top;
        dialog.m_dMiddle = middle;
        dialog.m_dBottom = bottom;
    }
    std::vector<double> Values() const { return {dialog.m_dTop, dialog.m_dMiddle, dialog.m_dBottom}; }
    std::vector<int> Positions() const
    {
        return {dialog.m_topSlider.GetValue(), dialog.m_middleSlider.GetValue(), dialog.m_bottomSlider.GetValue()};
    }
    // Reads the control's own style bit. IsWindowVisible would also depend on whether the dialog
    // itself is shown. Like Text, it works only while the dialog is open, because GetDlgItem has
    // no control to return otherwise.
    bool Visible(int id) { return (dialog.GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
    CString Text(int id)
    {
        CString text;
        dialog.GetDlgItem(id)->GetWindowText(text);
        return text;
    }

    std::vector<BYTE> backup;
    std::vector<BYTE> pixels;
    CWnd target;
    CExportColorDlg dialog;
};

} // namespace

TEST_F(ColorFixture, OpeningDecodesTheModeAndOkEncodesItBack)
{
    // In HSL mode the values carry an offset of 1200, or 2400 when colorized: 1220 is 20 above
    // neutral and gives position 120, 1180 gives 80. RGB exponents run from 0.1 at position 0
    // through 1.0 at 100 to 3.0 at 200, so 0.5 falls at 44.4 and is shown as 44.
    const struct
    {
        const char* name;
        double top, middle, bottom;
        int mode, colorize;
        std::vector<int> positions;
        const wchar_t* topLabel;
        bool previews;
    } cases[] = {
        {"neutral RGB", 1.0, 1.0, 1.0, 0, 0, {100, 100, 100}, L"Red", false},
        {"HSL", 1200, 1220, 1180, 1, 0, {100, 120, 80}, L"Hue", true},
        {"colorized", 2400, 2400, 2400, 1, 1, {100, 100, 100}, L"Hue", true},
        {"RGB exponents", 0.5, 3.0, 1.0, 0, 0, {44, 200, 100}, L"Red", true},
    };
    for (const auto& c : cases) {
        // The earlier case may have left its preview in the buffer, which would spoil the
        // `previews` check.
        pixels = backup;
        Values(c.top, c.middle, c.bottom);
        EXPECT_EQ(IDOK, RunDialog(dialog, [&] {
                      EXPECT_EQ(c.mode, dialog.m_nMode) << c.name;
                      EXPECT_EQ(c.colorize, dialog.IsDlgButtonChecked(kColorize)) << c.name;
                      EXPECT_EQ(c.mode == 1, Visible(kColorize)) << c.name;
                      EXPECT_EQ(c.positions, Positions()) << c.name;
                      EXPECT_EQ(c.topLabel, Text(IDC_CORRECTION_TOP_LABEL)) << c.name;
                      // Neutral values must leave the pixels alone on opening; the others preview
                      // at once, before any slider moves.
                      EXPECT_EQ(c.previews, pixels != backup) << c.name;
                      dialog.SendMessage(WM_COMMAND, IDOK);
                  }));
        // The comparison is exact: position 44 stands for about 0.496, yet 0.5 must come back, so
        // a value whose slider was not moved is not recomputed from it.
        EXPECT_EQ(std::vector<double>({c.top, c.middle, c.bottom}), Values()) << c.name;
        EXPECT_EQ(AlphaOf(backup), AlphaOf(pixels)) << c.name;
    }
}

TEST_F(ColorFixture, SlidersModeButtonsResetAndRemove)
{
    // Nothing is set beforehand, so this run starts from the dialog's own default values in RGB
    // mode.
    EXPECT_EQ(IDOK, RunDialog(dialog, [&] {
                  EndSlide(dialog, dialog.m_topSlider, 0);
                  EndSlide(dialog, dialog.m_middleSlider, 200);
                  EXPECT_EQ(0.1, dialog.m_dTop);
                  EXPECT_EQ(3.0, dialog.m_dMiddle);
                  EXPECT_NE(backup, pixels);
                  Press(dialog, kReset);
                  EXPECT_EQ(std::vector<double>({1.0, 1.0, 1.0}), Values());
                  EXPECT_EQ(backup, pixels);

                  // CheckRadioButton only moves the mark and sends no click, so Press has to
                  // follow to make the dialog react. The same goes for CheckDlgButton below.
                  dialog.CheckRadioButton(kRGB, kHSL, kHSL);
                  Press(dialog, kHSL);
                  EXPECT_EQ(1, dialog.m_nMode);
                  // Neutral is 0 in HSL mode, not 1.0 as for the RGB exponents, and while the
                  // dialog is open the values carry no offset.
                  EXPECT_EQ(std::vector<double>({0.0, 0.0, 0.0}), Values());
                  EXPECT_EQ(L"Saturation", Text(IDC_CORRECTION_MIDDLE_LABEL));
                  EXPECT_TRUE(Visible(kColorize));
                  EndSlide(dialog, dialog.m_topSlider, 150);
                  // 50 steps above the middle at 1.8 per step.
                  EXPECT_EQ(90.0, dialog.m_dTop);
                  dialog.CheckDlgButton(kColorize, 1);
                  Press(dialog, kColorize);
                  EXPECT_EQ(1, dialog.m_nColorize);
                  Press(dialog, kReset);
                  EXPECT_EQ(0, dialog.m_nColorize);
                  // A neutral HSL pass: the backup's look, within the model's rounding.
                  EXPECT_LE(MaxDifference(backup, pixels), 8);
                  EXPECT_EQ(AlphaOf(backup), AlphaOf(pixels));
                  EndSlide(dialog, dialog.m_bottomSlider, 10);
                  // Remove ends with a neutral RGB correction from HSL mode.
                  Press(dialog, kRemove);
              }));
    // No IDOK was sent, so the result checked above comes from Remove itself, which closes the
    // dialog. The values are plain 1.0 and not the 1200 form that a neutral HSL setting would
    // have.
    EXPECT_EQ(0, dialog.m_nMode);
    EXPECT_EQ(std::vector<double>({1.0, 1.0, 1.0}), Values());
}

TEST_F(ColorFixture, RgbOnlyHidesTheHslChoice)
{
    // Both fields are set before the run, as the checks look at the dialog right after it opens.
    dialog.m_nRGBOnly = 1;
    dialog.m_strTitle = L"Export Color";
    EXPECT_EQ(IDCANCEL, RunDialog(dialog, [&] {
                  EXPECT_FALSE(Visible(kHSL));
                  EXPECT_FALSE(Visible(kColorize));
                  EXPECT_FALSE(dialog.GetDlgItem(kRGB)->IsWindowEnabled());
                  CString caption;
                  dialog.GetWindowText(caption);
                  EXPECT_EQ(L"Export Color", caption);
                  dialog.SendMessage(WM_COMMAND, IDCANCEL);
              }));
}

TEST_F(ColorFixture, OutOfReachValuesAndNoTarget)
{
    // Each value goes to all three sliders. 0 and -5 lie below the smallest RGB exponent, 0.1;
    // whatever mode is chosen, the positions must end up within 0..200.
    for (double value : {0.0, -5.0, 5000.0}) {
        pixels = backup;
        Values(value, value, value);
        EXPECT_EQ(IDCANCEL, RunDialog(dialog, [&] {
                      for (int position : Positions())
                          EXPECT_TRUE(position >= 0 && position <= 200) << value;
                      dialog.SendMessage(WM_COMMAND, IDCANCEL);
                  }));
        // Only alpha is compared, since opening with such values may already have previewed new
        // colours.
        EXPECT_EQ(AlphaOf(backup), AlphaOf(pixels)) << value;
    }
    // Without a target window the values follow the sliders; nothing previews.
    pixels = backup;
    Values(1.0, 1.0, 1.0);
    // The buffers stay set, so the missing target alone has to hold back the preview.
    dialog.m_pTarget = nullptr;
    EXPECT_EQ(IDOK, RunDialog(dialog, [&] {
                  EndSlide(dialog, dialog.m_bottomSlider, 150);
                  dialog.SendMessage(WM_COMMAND, IDOK);
              }));
    // Position 150 is halfway between 1.0 at 100 and 3.0 at 200.
    EXPECT_EQ(2.0, dialog.m_dBottom);
    EXPECT_EQ(backup, pixels);
}
