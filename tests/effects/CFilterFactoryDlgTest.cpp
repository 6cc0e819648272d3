/*
 * Drives the filter dialog through window messages and checks its controls, its preview and the
 * pixels it leaves behind. RunDialog hands the caller's pixel buffer to the dialog and runs a step
 * inside the modal loop. The step chooses a filter, moves sliders or presses buttons through the
 * small helpers, reads the dialog's members directly and has to end the dialog, or DoModal would
 * not return. Dialog and test share one buffer, so a test can compare it before and after.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "effects/CFilterFactoryDlg.h"
#include "resources/Resource.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ModalStep.h"

namespace {

// Steps a linear congruential generator from a fixed seed and keeps bits 16 to 23 of each state,
// because the lowest bits of such a generator repeat after a few steps. Equal sizes give equal
// bytes, alpha included.
std::vector<BYTE> NoisyPixels(int width, int height)
{
    std::vector<BYTE> bytes(static_cast<size_t>(width) * height * 4);
    unsigned seed = 99;
    for (BYTE& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<BYTE>(seed >> 16);
    }
    return bytes;
}

// Opens the dialog over the pixels, runs the step inside its modal loop and
// answers the button the step ends it with.
int RunDialog(std::vector<BYTE>& pixels, int width, int height, const std::function<void(CFilterFactoryDlg&)>& step)
{
    CFilterFactoryDlg dialog;
    // An empty buffer becomes a null picture, which is how a test opens the dialog without one.
    // Otherwise the dialog gets a pointer into the caller's vector, so the vector must not be
    // resized while the dialog is open.
    dialog.m_picture = pixels.empty() ? nullptr : pixels.data();
    dialog.m_pictureWidth = width;
    dialog.m_pictureHeight = height;
    // Stays -1, which is no button id, if DoModal never delivers a result.
    int result = -1;
    RunWithModalStep([&] { result = static_cast<int>(dialog.DoModal()); }, [&] { step(dialog); });
    return result;
}

// Sent rather than posted, so the button's handler has finished when this returns.
void Press(CFilterFactoryDlg& dialog, int id)
{
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

void ChooseFilter(CFilterFactoryDlg& dialog, int id)
{
    // SetCurSel raises no CBN_SELCHANGE by itself, so the notification is sent by hand. The list
    // is in id order, so the row number serves as the filter id.
    dialog.m_filterList.SetCurSel(id);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FILTER_LIST, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(dialog.m_filterList.GetSafeHwnd()));
}

// Moves a slider as the user does: its value, then the posted end of change.
void Slide(CFilterFactoryDlg& dialog, int slot, int value, int code = SB_ENDSCROLL)
{
    CSliderEx& slider = dialog.m_sliders[slot];
    slider.SetValue(value);
    dialog.PostMessage(WM_HSCROLL, MAKEWPARAM(code, value), reinterpret_cast<LPARAM>(slider.GetSafeHwnd()));
    // The message was only posted, so the queue is emptied here. Otherwise a check right after
    // this call would still see the old parameter value.
    PumpPending();
}

// Shown by its own style, whether or not the dialog is on screen yet.
bool Shown(const CWnd& window)
{
    return (window.GetStyle() & WS_VISIBLE) != 0;
}

// GetDlgItem answers null for an id without a control; that counts as not shown instead of being
// dereferenced.
bool Shown(const CWnd* window)
{
    return window != nullptr && Shown(*window);
}

// Window rectangles are in screen coordinates; after the conversion the value compares directly
// with ClientHeight.
int ClientBottomOf(CFilterFactoryDlg& dialog, int slot)
{
    CRect rect;
    dialog.m_sliders[slot].GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    return rect.bottom;
}

int ClientHeight(CFilterFactoryDlg& dialog)
{
    CRect client;
    dialog.GetClientRect(&client);
    return client.Height();
}

CSize FrameSize(CFilterFactoryDlg& dialog)
{
    CRect frame;
    dialog.m_previewFrame.GetWindowRect(&frame);
    return CSize(frame.Width(), frame.Height());
}

// Takes a copy, so that a later recalculation of the preview can be compared with it. Rows are
// read as four bytes a pixel with no padding between them.
std::vector<BYTE> PreviewBytes(CFilterFactoryDlg& dialog)
{
    const BYTE* bits = dialog.m_preview.GetBits();
    return std::vector<BYTE>(bits, bits + static_cast<size_t>(dialog.m_previewWidth) * dialog.m_previewHeight * 4);
}

TEST(CFilterFactoryDlgTest, OpensOnBoostWithOneWhiteSliderAndEndsBelowTheSecondRow)
{
    std::vector<BYTE> pixels = NoisyPixels(20, 10);
    const int result = RunDialog(pixels, 20, 10, [](CFilterFactoryDlg& dialog) {
        EXPECT_EQ(27, dialog.m_filterList.GetCount());
        EXPECT_EQ(0, dialog.m_filterList.GetCurSel());
        CString text;
        dialog.m_filterList.GetLBText(26, text);
        EXPECT_STREQ(L"Special - Mosaic Hard", text);
        EXPECT_EQ(74, dialog.m_sliders[0].GetValue());
        EXPECT_EQ(0xFFFFFFu, dialog.m_sliders[0].m_clrBar);
        dialog.GetDlgItemText(IDC_FILTER_LABEL1, text);
        EXPECT_STREQ(L"Boost factor", text);
        EXPECT_TRUE(Shown(dialog.m_sliders[0]));
        EXPECT_TRUE(Shown(dialog.GetDlgItem(IDC_FILTER_LABEL1)));
        for (int i = 1; i < CFilterFactoryDlg::kSlots; ++i) {
            EXPECT_FALSE(Shown(dialog.m_sliders[i])) << i;
            EXPECT_FALSE(Shown(dialog.GetDlgItem(CFilterFactoryDlg::kLabelIds[i]))) << i;
        }
        // Slot 1 is hidden, yet its position sets the height: with one slider in use the client
        // area ends at the bottom of slot 1, and with six in use at the bottom of slot 6.
        EXPECT_EQ(ClientBottomOf(dialog, 1), ClientHeight(dialog));
        // Smaller than the frame: previewed at its own size.
        EXPECT_EQ(20, dialog.m_previewWidth);
        EXPECT_EQ(10, dialog.m_previewHeight);
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, result);
}

TEST(CFilterFactoryDlgTest, PreviewFitsTheFrame)
{
    std::vector<BYTE> none;
    CSize frame;
    // This first run has no picture and only measures the frame, whose size in pixels depends on
    // how the dialog is laid out. The cases below are built from it.
    RunDialog(none, 0, 0, [&](CFilterFactoryDlg& dialog) {
        frame = FrameSize(dialog);
        EXPECT_EQ(0, dialog.m_previewWidth);
        dialog.EndDialog(IDCANCEL);
    });
    ASSERT_GT(frame.cx, 4);
    struct Case
    {
        int width, height, previewWidth, previewHeight;
    };
    // One scale serves both directions. A picture of 2 * frame.cx by frame.cy is halved to
    // frame.cx by frame.cy / 2. One of 1 by 25 * frame.cy is scaled by 1/25, where the width would
    // come to 0.04 and is held at 1.
    const Case cases[] = {
        {frame.cx, 6, frame.cx, 6}, // exactly as wide: scaled by 1
        {frame.cx * 2, frame.cy, frame.cx, frame.cy / 2}, // twice as wide
        {1, frame.cy * 25, 1, frame.cy}, // thin, kept one pixel across
    };
    for (const Case& c : cases) {
        std::vector<BYTE> pixels = NoisyPixels(c.width, c.height);
        RunDialog(pixels, c.width, c.height, [&](CFilterFactoryDlg& dialog) {
            EXPECT_EQ(c.previewWidth, dialog.m_previewWidth) << c.width << "x" << c.height;
            EXPECT_EQ(c.previewHeight, dialog.m_previewHeight) << c.width << "x" << c.height;
            dialog.EndDialog(IDCANCEL);
        });
    }
}

TEST(CFilterFactoryDlgTest, ChoosingAFilterRestoresItsDefaultsAndShowsItsSliders)
{
    std::vector<BYTE> pixels = NoisyPixels(30, 20);
    RunDialog(pixels, 30, 20, [](CFilterFactoryDlg& dialog) {
        ChooseFilter(dialog, 7);
        // Two values are moved off their defaults of 19 and 255, so choosing the same filter again
        // has to restore them and not merely keep them.
        Slide(dialog, 0, 200);
        Slide(dialog, 5, 3);
        ChooseFilter(dialog, 7);
        const int defaults[6] = {19, 60, 150, 43, 99, 255};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(defaults[i], dialog.m_sliders[i].GetValue()) << i;
            EXPECT_EQ(defaults[i], dialog.m_factory.GetParamValue(i)) << i;
            EXPECT_TRUE(Shown(dialog.m_sliders[i])) << i;
        }
        EXPECT_FALSE(Shown(dialog.m_sliders[6]));
        EXPECT_FALSE(Shown(dialog.m_sliders[7]));
        EXPECT_EQ(0x00FF00u, dialog.m_sliders[2].m_clrBar);
        CString text;
        dialog.GetDlgItemText(IDC_FILTER_LABEL6, text);
        EXPECT_STREQ(L"Blue Shift", text);
        EXPECT_EQ(ClientBottomOf(dialog, 6), ClientHeight(dialog));
        dialog.EndDialog(IDCANCEL);
    });
}

TEST(CFilterFactoryDlgTest, OnlyTheEndOfASliderChangeRecomputesThePreview)
{
    std::vector<BYTE> pixels = NoisyPixels(16, 12);
    RunDialog(pixels, 16, 12, [](CFilterFactoryDlg& dialog) {
        ChooseFilter(dialog, 2);
        const std::vector<BYTE> balanced = PreviewBytes(dialog);
        // A thumb-track message means the drag is still under way: the slider has been given 20,
        // but the factory stays at 128 and the preview bytes do not change.
        Slide(dialog, 0, 20, SB_THUMBTRACK);
        EXPECT_EQ(128, dialog.m_factory.GetParamValue(0));
        EXPECT_EQ(balanced, PreviewBytes(dialog));
        Slide(dialog, 0, 20);
        EXPECT_EQ(20, dialog.m_factory.GetParamValue(0));
        EXPECT_NE(balanced, PreviewBytes(dialog));
        dialog.EndDialog(IDCANCEL);
    });
}

TEST(CFilterFactoryDlgTest, RandomSetsAllEightSliders)
{
    std::vector<BYTE> pixels = NoisyPixels(8, 8);
    RunDialog(pixels, 8, 8, [](CFilterFactoryDlg& dialog) {
        // Each slider is first given a value the random draw cannot produce, so one that the
        // button skipped would show. This covers the hidden sliders too, as the opening filter
        // uses just one.
        for (CSliderEx& slider : dialog.m_sliders)
            slider.SetValue(-1);
        // Seeding twice lets the loop below draw the same sequence as the button's handler. That
        // works only while the handler calls rand once per slot, in slot order.
        std::srand(5);
        Press(dialog, IDC_FILTER_RANDOM);
        std::srand(5);
        for (int i = 0; i < CFilterFactoryDlg::kSlots; ++i) {
            // Maps 0..32767 onto 0..255 with rounding: a draw of 16384 gives 127.504, plus 0.5,
            // cut to 128.
            const int expected = static_cast<int>(std::rand() / 32767.0 * 255.0 + 0.5);
            EXPECT_EQ(expected, dialog.m_sliders[i].GetValue()) << i;
            EXPECT_EQ(expected, dialog.m_factory.GetParamValue(i)) << i;
        }
        dialog.EndDialog(IDCANCEL);
    });
}

TEST(CFilterFactoryDlgTest, CancelLeavesThePixelsAndApplyFiltersThemAtFullSize)
{
    constexpr int width = 400, height = 300;
    const std::vector<BYTE> original = NoisyPixels(width, height);
    std::vector<BYTE> pixels = original;
    EXPECT_EQ(IDCANCEL, RunDialog(pixels, width, height, [](CFilterFactoryDlg& dialog) {
                  ChooseFilter(dialog, 18);
                  Slide(dialog, 1, 30);
                  dialog.EndDialog(IDCANCEL);
              }));
    EXPECT_EQ(original, pixels);

    EXPECT_EQ(IDOK, RunDialog(pixels, width, height, [&](CFilterFactoryDlg& dialog) {
                  // The preview is smaller than the picture, so the preview's bytes cannot meet
                  // the full-size comparison at the end; OK has to filter all 400 x 300 pixels.
                  EXPECT_LT(dialog.m_previewWidth, width);
                  ChooseFilter(dialog, 18);
                  Slide(dialog, 1, 30);
                  Press(dialog, IDOK);
              }));
    // The expected bytes come from a factory run directly on a copy of the original with the same
    // filter and value, so dialog and factory must agree byte for byte.
    std::vector<BYTE> expected = original;
    CFilterFactory factory;
    factory.SetImage(expected.data(), width, height);
    factory.SelectFilter(18);
    factory.SetParamValue(1, 30);
    factory.Apply();
    EXPECT_EQ(expected, pixels);
}

} // namespace
