/*
 * Drives the animated texture dialog in two settings: alone, and through the canvas view's service
 * that fills it from keyframes and writes the result back. Because DoModal blocks, the checks on
 * an open dialog are passed as a step to a driver, which runs them inside the modal loop and then
 * presses a button to end it. Controls are worked by setting their value and sending the dialog
 * the message a control would send. Texture parameters travel as eight bytes packed into three
 * ints, which show up as a hex code, as pad positions and as keyframe values. Clipboard text is
 * shared between tests, so a test that pastes first puts its own text there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/CAnimateTextureDlg.h"
#include "app/CAppHost.h"
#include "document/CAnimManager.h"
#include "platform/classlib/AfxMessageBox.h"
#include "tests/geometry/ModalDialogDriver.h"
#include "tests/view/FakeTimelineHost.h"
#include "tests/view/ViewTestSupport.h"

namespace {

// The random numbers come from a list (repeated), the preview timer is
// only counted: the tests fire its ticks themselves.
class TestTextureDlg : public CAnimateTextureDlg
{
public:
    // The list must not be empty, since its size is the divisor in NextRandom. Assigning a new
    // list does not reset nextRandom: the next draw goes on from the old position, so a test that
    // needs a given order sets the list before the first draw.
    std::vector<int> randoms = {0};
    size_t nextRandom = 0;
    int timerStarts = 0;
    int timerStops = 0;

protected:
    int NextRandom() override { return randoms[nextRandom++ % randoms.size()]; }
    void StartPreviewTimer() override { ++timerStarts; }
    void StopPreviewTimer() override { ++timerStops; }
};

// Byte index 0 to 7 of the packed parameters, three to an int with the lowest byte first. For
// index 4 the int is params[1] and the shift is 8, so 0x060504 gives 5; params[2] holds just bytes
// 6 and 7.
int Byte(const int params[3], int index)
{
    return (params[index / 3] >> (8 * (index % 3))) & 0xFF;
}

// Null leaves the clipboard with no text at all, while an empty string puts a text block there
// that holds just the terminator; the paste test needs both. After SetClipboardData succeeds the
// system owns the block, which is why it is not freed here. A failed ASSERT returns from this
// helper, not from the calling test.
void PutClipboardText(const wchar_t* text)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    if (text != nullptr) {
        const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
        memcpy(::GlobalLock(block), text, bytes);
        ::GlobalUnlock(block);
        ::SetClipboardData(CF_UNICODETEXT, block);
    }
    ::CloseClipboard();
}

// Holds one dialog whose members can be set before Run opens it and read again after it has
// closed.
class AnimateTextureDlgTest : public testing::Test
{
protected:
    // Runs the dialog with one step, then ends it with the given button.
    void Run(const std::function<void(HWND)>& step, int button = IDOK)
    {
        ModalDialogDriver driver(L"Animated Texture", {[&](HWND hDialog) {
                                     step(hDialog);
                                     ModalDialogDriver::Press(hDialog, button);
                                 }});
        EXPECT_EQ(button, dialog.DoModal());
        // Without this count, a step that never ran would take its expectations with it and the
        // test would pass having checked nothing.
        EXPECT_EQ(1, driver.StepsRun());
    }
    // The LPARAM tells the dialog which control moved. A test calls this after setting a value,
    // since the dialog's own copy of that value is checked only after the message.
    void Notify(CWnd& control)
    {
        dialog.SendMessage(WM_HSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(control.m_hWnd));
    }
    // Goes straight to the dialog's timer handler, so the number of preview steps is exact and
    // does not depend on elapsed time.
    void Tick() { dialog.SendMessage(WM_TIMER, CAnimateTextureDlg::kPreviewTimer, 0); }

    TestTextureDlg dialog;
};

TEST_F(AnimateTextureDlgTest, ConstructionDefaultsShowTheirCodeOnBothSliders)
{
    EXPECT_EQ(0, dialog.m_engine);
    EXPECT_EQ(0, dialog.m_fromFrame);
    EXPECT_EQ(30, dialog.m_toFrame);
    EXPECT_EQ(30, dialog.m_animLength);
    EXPECT_FALSE(dialog.m_useActualLength);
    // The label at tick 0 of a code slider is the code itself, and ticks 1 and 2 are the Copy and
    // Paste zones.
    Run([&](HWND hDialog) {
        EXPECT_STREQ(L"1E0900F30000F300", dialog.m_codeFrom.GetTickLabel(0));
        EXPECT_STREQ(L"1E0900F30000F300", dialog.m_codeTo.GetTickLabel(0));
        EXPECT_STREQ(L"Copy", dialog.m_codeFrom.GetTickLabel(1));
        EXPECT_STREQ(L"Paste", dialog.m_codeTo.GetTickLabel(2));
        EXPECT_EQ(CBlackSlider::styleZones, dialog.m_codeFrom.GetSliderStyle());
        EXPECT_EQ(0, dialog.m_codeFrom.GetValue());
        // The code 1E0900F30000F300 taken two bytes to a pad: 1E 09 is (30, 9), 00 F3 is (0, 243),
        // 00 00 is (0, 0) and F3 00 is (243, 0). Pads 0 to 3 show FROM and pads 4 to 7 show TO;
        // both start with this code, so X is checked on one set and Y on the other.
        const int xy[4][2] = {{30, 9}, {0, 243}, {0, 0}, {243, 0}};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(xy[k][0], dialog.m_pads[k].m_nX) << k;
            EXPECT_EQ(xy[k][1], dialog.m_pads[4 + k].m_nY) << k;
        }
        EXPECT_STREQ(L"30", ItemText(hDialog, CAnimateTextureDlg::kIdFrameLength));
        EXPECT_STREQ(L"Rainbow Cone 1", dialog.m_engineSlider.GetTickLabel(0));
        EXPECT_STREQ(L"Crazy Strings", dialog.m_engineSlider.GetTickLabel(13));
        // Value and position differ on this slider: the value is the engine number and the
        // position is the place in the list of names. Engine 0 stands at position 5, and "Crazy
        // Strings", at position 13, is engine 9.
        EXPECT_EQ(0, dialog.m_engineSlider.GetValue());
        EXPECT_EQ(5, dialog.m_engineSlider.GetPosition()); // "Spiral Mirror 1"
        EXPECT_EQ(1, dialog.timerStarts);
        EXPECT_EQ(0, dialog.m_frameCounter);
    });
}

TEST_F(AnimateTextureDlgTest, TextureCodesParseByPairsUpToTheFirstBadCharacter)
{
    // A bad character ends its own pair, not the whole code: "7FG11G0" splits into 7F, G1, 1G and
    // 0, giving 127, 0, 1 and 0. Missing pairs count as zero, and characters after the eighth pair
    // are ignored.
    const struct
    {
        const wchar_t* text;
        int bytes[8];
    } cases[] = {
        {L"FFFFFFFFFFFFFFFF", {255, 255, 255, 255, 255, 255, 255, 255}},
        {L"12", {18, 0, 0, 0, 0, 0, 0, 0}},
        {L"ff", {255, 0, 0, 0, 0, 0, 0, 0}},
        {L"1E0900F30000F300", {30, 9, 0, 243, 0, 0, 243, 0}},
        {L"7FG11G0", {127, 0, 1, 0, 0, 0, 0, 0}},
        {L"0102030405060708FF", {1, 2, 3, 4, 5, 6, 7, 8}},
        {L"010203040506070", {1, 2, 3, 4, 5, 6, 7, 0}},
        {L"", {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Starting from all ones shows that parsing overwrites each int whole; the checks after
        // the loop need the unused top bits to be zero.
        int params[3] = {-1, -1, -1};
        CAnimateTextureDlg::ParseTextureCode(c.text, params);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(c.bytes[i], Byte(params, i)) << c.text << " byte " << i;
        EXPECT_EQ(0, params[0] >> 24);
        EXPECT_EQ(0, params[2] >> 16);
    }
    // The lowest byte comes first in the text, so 0x030201 is written as 010203.
    const int packed[3] = {0x030201, 0x060504, 0x0807};
    EXPECT_STREQ(L"0102030405060708", CAnimateTextureDlg::FormatTextureCode(packed));
    EXPECT_EQ(127, CAnimateTextureDlg::ParseHexByte("7F"));
    EXPECT_EQ(0, CAnimateTextureDlg::ParseHexByte("G1"));
    EXPECT_EQ(1, CAnimateTextureDlg::ParseHexByte("1G"));
}

TEST_F(AnimateTextureDlgTest, PastingOnFromSetsItsPadsAndCode)
{
    // The rows run in order on one open dialog, so each starts from the code the row before it
    // left. That is why the last two still expect FF00000000000000, the result of "ff".
    const struct
    {
        const wchar_t* clipboard;
        const wchar_t* code;
    } cases[] = {
        {L"FFFFFFFFFFFFFFFF", L"FFFFFFFFFFFFFFFF"},
        {L"12", L"1200000000000000"},
        {L"ff", L"FF00000000000000"},
        {nullptr, L"FF00000000000000"}, // no text: nothing changes
        {L"", L"FF00000000000000"},
    };
    Run([&](HWND) {
        for (const auto& c : cases) {
            PutClipboardText(c.clipboard);
            // TRUE means the FROM slider and 2 its Paste zone. The TO code is checked after each
            // paste to show that it stays at the default.
            dialog.OnCodeSlider(TRUE, 2);
            EXPECT_STREQ(c.code, dialog.m_codeFrom.GetTickLabel(0)) << (c.clipboard ? c.clipboard : L"(none)");
            EXPECT_STREQ(L"1E0900F30000F300", dialog.m_codeTo.GetTickLabel(0));
        }
        EXPECT_EQ(255, dialog.m_pads[0].m_nX);
        EXPECT_EQ(0, dialog.m_pads[0].m_nY);
        EXPECT_EQ(0xFF, dialog.m_fromParams[0]);
    });
}

TEST_F(AnimateTextureDlgTest, CopyOnFromAndPasteOnToMakeAStillAnimation)
{
    Run([&](HWND) {
        dialog.randoms = {1000, 20000, 32767};
        dialog.OnRandomFrom();
        const CString code = dialog.m_codeFrom.GetTickLabel(0);
        // Clears what an earlier test may have left, so that the code found later can only come
        // from the Copy press.
        PutClipboardText(L"");
        // A press and release on the left zone ("Copy"); a paint sizes the zones.
        dialog.m_codeFrom.SendMessage(WM_PAINT);
        ASSERT_GT(dialog.m_codeFrom.GetLeftZoneWidth(), 2);
        dialog.m_codeFrom.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 5));
        dialog.m_codeFrom.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 5));
        // The click has only selected the zone so far; the copy is made when the dialog gets the
        // notification.
        EXPECT_EQ(1, dialog.m_codeFrom.GetValue());
        Notify(dialog.m_codeFrom);
        EXPECT_STREQ(code, CAnimateTextureDlg::GetClipboardText());
        dialog.OnCodeSlider(FALSE, 2);
        EXPECT_STREQ(code, dialog.m_codeTo.GetTickLabel(0));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(dialog.m_fromParams[i], dialog.m_toParams[i]);
        // With equal ends the blend must give the same parameters at the start, inside and at the
        // last frame of the 30-frame cycle.
        for (int frame : {0, 7, 29}) {
            dialog.m_frameCounter = frame;
            dialog.RenderAnimationFrame();
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(dialog.m_fromParams[i], dialog.m_currentParams[i]) << frame;
        }
    });
}

TEST_F(AnimateTextureDlgTest, RandomDnaDropsTheByteNoPadHolds)
{
    Run([&](HWND) {
        // One draw makes one int, scaled so that 32767 gives 16777214, which is 0xFFFFFE. The draw
        // of 0 gives 0.
        dialog.randoms = {32767, 0, 16384};
        dialog.OnRandomTo();
        EXPECT_EQ(0xFFFFFE, dialog.m_toParams[0]);
        EXPECT_EQ(0, dialog.m_toParams[1]);
        // The third draw comes to 8388863, or 0x8000FF. The last int holds two bytes, so the top
        // byte 0x80 is dropped and 0x00FF stays.
        const int mid = static_cast<int>(16384 / 32767.0 * 16777214 + 0.5);
        EXPECT_EQ(mid & 0xFFFF, dialog.m_toParams[2]);
        EXPECT_EQ(254, dialog.m_pads[4].m_nX);
        EXPECT_STREQ(L"1E0900F30000F300", dialog.m_codeFrom.GetTickLabel(0));
    });
}

TEST_F(AnimateTextureDlgTest, VariationKeepsEachToByteWithin50OfFrom)
{
    // The expected offsets run from -50 at random 0 to +50 at 32767. From 10 that is -40, held at
    // 0, then 10 - 1 = 9 for the draw just below the middle, and 10 + 50 = 60.
    const struct
    {
        int random;
        int toByte; // from a FROM byte of 10
    } cases[] = {{0, 0}, {16383, 9}, {32767, 60}};
    for (const auto& c : cases) {
        // A new dialog for each row, because the FROM bytes have to be in place before it opens.
        // All eight are equal, so one expected value serves for each TO byte.
        TestTextureDlg variation;
        variation.m_fromParams[0] = 0x0A0A0A;
        variation.m_fromParams[1] = 0x0A0A0A;
        variation.m_fromParams[2] = 0x0A0A;
        variation.randoms = {c.random};
        ModalDialogDriver driver(L"Animated Texture", {[&](HWND hDialog) {
                                     variation.OnVariationFrom();
                                     ModalDialogDriver::Press(hDialog, IDOK);
                                 }});
        EXPECT_EQ(IDOK, variation.DoModal());
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(c.toByte, Byte(variation.m_toParams, i)) << c.random << " byte " << i;
    }
}

TEST_F(AnimateTextureDlgTest, ActualFrameLengthSetsThePreviewCycle)
{
    // The cycle is the distance between the two frames, but at least 1: for 20 to 20 the counter
    // simply stays at 0.
    const struct
    {
        int from;
        int to;
        int length;
    } cases[] = {{10, 40, 30}, {0, 12, 12}, {20, 20, 1}};
    for (const auto& c : cases) {
        TestTextureDlg cycle;
        cycle.m_fromFrame = c.from;
        cycle.m_toFrame = c.to;
        ModalDialogDriver driver(L"Animated Texture", {[&](HWND hDialog) {
                                     ::CheckDlgButton(hDialog, CAnimateTextureDlg::kIdUseLength, BST_CHECKED);
                                     // CheckDlgButton changes the box without notifying the
                                     // dialog, so the handler is called by hand.
                                     cycle.OnUseFrameLength();
                                     EXPECT_EQ(c.length, cycle.m_animLength);
                                     std::vector<int> counters;
                                     // One tick more than the cycle is long, to see the counter
                                     // wrap. For length 30 it reads 1 after the first tick, 29
                                     // after the 29th (index 28) and 0 after the 30th (index 29).
                                     for (int i = 0; i < c.length + 1; ++i) {
                                         cycle.SendMessage(WM_TIMER, CAnimateTextureDlg::kPreviewTimer, 0);
                                         counters.push_back(cycle.m_frameCounter);
                                     }
                                     EXPECT_EQ(c.length > 1 ? 1 : 0, counters.front());
                                     EXPECT_EQ(c.length - 1, counters[c.length - 2 >= 0 ? c.length - 2 : 0]);
                                     EXPECT_EQ(0, counters[c.length - 1]);
                                     ::CheckDlgButton(hDialog, CAnimateTextureDlg::kIdUseLength, BST_UNCHECKED);
                                     cycle.OnUseFrameLength();
                                     EXPECT_EQ(30, cycle.m_animLength);
                                     ModalDialogDriver::Press(hDialog, IDOK);
                                 }});
        EXPECT_EQ(IDOK, cycle.DoModal());
        // The plain difference is kept as it is, 0 for equal frames; the minimum of 1 applies to
        // m_animLength alone.
        EXPECT_EQ(c.to - c.from, cycle.m_frameLength) << c.from;
    }
}

TEST_F(AnimateTextureDlgTest, InterpolationIsBytewiseAndRounded)
{
    // Each of the three low bytes is blended by itself: halfway between 0 and 255 is 127.5,
    // rounded to 128, and 0x00FF00 to 0xFF00FF gives 0x80 in all three. The top byte is lost in a
    // blend, even at t = 0, and survives only when both ints are equal.
    const struct
    {
        int from;
        int to;
        float t;
        int result;
    } cases[] = {
        {0, 255, 0.5f, 128},
        {0x00FF00, 0xFF00FF, 0.5f, 0x808080},
        {0x102030, 0x102030, 0.7f, 0x102030},
        {0x7F0000FF, 0x7F0000FF, 0.5f, 0x7F0000FF}, // equal ints are kept whole
        {0x7F0000FF, 0x000000FF, 0.0f, 0x0000FF},
        {10, 20, 1.0f, 20},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, CAnimateTextureDlg::InterpolateTextureParams(c.from, c.to, c.t)) << c.from << " " << c.t;
}

TEST_F(AnimateTextureDlgTest, ControlsNotifyTheDialogAndStopRestarts)
{
    Run([&](HWND) {
        dialog.m_engineSlider.SetValue(9); // "Crazy Strings"
        Notify(dialog.m_engineSlider);
        EXPECT_EQ(9, dialog.m_engine);
        // Pad 5 is the second TO pad and so holds bytes 2 and 3. Its X of 300 is beyond a byte and
        // must arrive as 255.
        dialog.m_pads[5].SetXY(300, 17);
        Notify(dialog.m_pads[5]);
        EXPECT_EQ(255, Byte(dialog.m_toParams, 2));
        EXPECT_EQ(17, Byte(dialog.m_toParams, 3));
        dialog.m_pads[0].SetXY(1, 2);
        Notify(dialog.m_pads[0]);
        EXPECT_STREQ(L"0102", dialog.m_codeFrom.GetTickLabel(0).Left(4));
        Tick();
        Tick();
        EXPECT_EQ(2, dialog.m_frameCounter);
        dialog.OnStop();
        EXPECT_EQ(1, dialog.timerStops);
        // Starting again rewinds the counter from 2 to 0 and starts the timer a second time, the
        // first start being the one made on opening.
        dialog.OnAnimate();
        EXPECT_EQ(0, dialog.m_frameCounter);
        EXPECT_EQ(2, dialog.timerStarts);
    });
    // The chosen engine must still be readable after the dialog has closed, since that is when a
    // caller takes it.
    EXPECT_EQ(9, dialog.m_engine);
}

TEST_F(AnimateTextureDlgTest, PreviewsShowTheRenderedTexture)
{
    Run([&](HWND) {
        CQuickBitmap& shown = dialog.m_previewFrom.m_shown;
        ASSERT_TRUE(shown.IsValid());
        // The engine writes colour everywhere: the preview is not left empty.
        const BYTE* pixels = shown.GetBits();
        long long sum = 0;
        // Adds the three colour bytes of each four-byte pixel and leaves out the fourth, which
        // could be non-zero in a black picture.
        for (int i = 0; i < shown.GetWidth() * shown.GetHeight() * 4; i += 4)
            sum += pixels[i] + pixels[i + 1] + pixels[i + 2];
        EXPECT_GT(sum, 0);
        // A copy is needed because the same memory is read again below: the comparison relies on
        // the preview drawing into its existing bitmap.
        const std::vector<BYTE> before(pixels, pixels + shown.GetWidth() * shown.GetHeight() * 4);
        dialog.randoms = {12345, 23456, 3456};
        dialog.OnRandomFrom();
        EXPECT_NE(before, std::vector<BYTE>(pixels, pixels + shown.GetWidth() * shown.GetHeight() * 4));
    });
}

// The canvas view's service over an object with Color keyframes at 0 and 30.
class EditAnimatedTextureTest : public CanvasFixture<>
{
protected:
    EditAnimatedTextureTest() : CanvasFixture(400, 300)
    {
        document.UndoDepth = 20;
        document.AnimationMode = 1;
        timeline.OnGetTimelineFrame = [] { return 15; };
        // Keeps the last play range the view asked for, so a test can check it after the dialog
        // has closed.
        timeline.OnSetTimelinePlayRange = [this](int start, int end) { range = CPoint(start, end); };
        // The program's host shows the dialog.
        host.OnEditAnimatedTexture = [](CWnd* parent, int& engine, int fromFrame, int toFrame, int fromParams[3],
                                        int toParams[3]) {
            return CAppHost::Instance().EditAnimatedTexture(parent, engine, fromFrame, toFrame, fromParams, toParams);
        };
        EXPECT_TRUE(Show(400, 300));
        object = AddRectangle(CRect(10, 10, 50, 50));
    }
    // A test's message box hook refers to that test's local variables, so it must not outlive the
    // test.
    ~EditAnimatedTextureTest() override { AfxSetMessageBoxHook(nullptr); }

    void AddColorKeyframes()
    {
        object->ObjectId = ++document.LastObjectId;
        view.RecordObjectKeyframe(object, 0, LANE_ALL, 0);
        document.Animation.SetTrackLane(object->ObjectId, LANE_COLOR, 1);
        // The colour lane is switched on only after the first record, so frame 0 needs a colour
        // record of its own. At frame 30 the lane is already on and LANE_ALL covers it, which the
        // ColorKey checks below confirm.
        view.RecordObjectKeyframe(object, 0, LANE_COLOR, 0);
        view.RecordObjectKeyframe(object, 30, LANE_ALL, 0);
        CKeyFR* keys[2] = {ColorKey(0), ColorKey(30)};
        ASSERT_NE(nullptr, keys[0]);
        ASSERT_NE(nullptr, keys[1]);
        for (int i = 0; i < 2; ++i) {
            keys[i]->DovuzAType = 3;
            // The first int differs, 0x111111 at frame 0 and 0x222222 at frame 30, so a test can
            // tell which keyframe filled which side of the dialog.
            keys[i]->DovuzADNA[0] = 0x111111 * (i + 1);
            keys[i]->DovuzADNA[1] = 0x222222;
            keys[i]->DovuzADNA[2] = 0x3333;
        }
        object->DovuzAType = 3;
    }
    // Looks the keyframe up afresh on each call; null when there is none at that frame.
    CKeyFR* ColorKey(int frame) { return document.Animation.FindKeyframeAt(frame, object->ObjectId, LANE_COLOR); }

    // Runs the service with one step on its dialog, which ends it with the button.
    int Edit(int trackId, const std::function<void(CAnimateTextureDlg&)>& step, int button = IDOK)
    {
        // The driver must exist before the service is called, because that call returns only after
        // the dialog has ended. The result is the number of steps run, so 0 means that no dialog
        // was opened.
        ModalDialogDriver driver(
            L"Animated Texture", {[&](HWND hDialog) {
                // The host makes the dialog itself, so the test reaches the object through its
                // window handle and checks the class before using the cast pointer.
                auto* dialog = static_cast<CAnimateTextureDlg*>(CWnd::FromHandlePermanent(hDialog));
                EXPECT_TRUE(dialog != nullptr && dialog->IsKindOf(RUNTIME_CLASS(CAnimateTextureDlg)));
                if (dialog != nullptr)
                    step(*dialog);
                ModalDialogDriver::Press(hDialog, button);
            }});
        view.EditAnimatedTexture(trackId);
        return driver.StepsRun();
    }

    FakeTimelineHost timeline;
    CDrawObject* object = nullptr;
    CPoint range{-1, -1};
};

TEST_F(EditAnimatedTextureTest, ATrackSelectsItsObjectAndOkWritesBothKeyframes)
{
    ASSERT_NO_FATAL_FAILURE(AddColorKeyframes());
    // With nothing selected, the track number passed to Edit is the only thing that leads to the
    // object.
    view.SetSelection(nullptr);
    const INT_PTR undoBefore = document.UndoList.GetCount();
    PutClipboardText(L"0102030405060708");
    EXPECT_EQ(1, Edit(object->ObjectId, [](CAnimateTextureDlg& dialog) {
                  // The object stores the engine number plus one: type 3 opens as engine 2, and
                  // engine 7 chosen below is written back as type 8.
                  EXPECT_EQ(2, dialog.m_engine);
                  EXPECT_EQ(0, dialog.m_fromFrame);
                  EXPECT_EQ(30, dialog.m_toFrame);
                  EXPECT_EQ(0x111111, dialog.m_fromParams[0]);
                  EXPECT_EQ(0x222222, dialog.m_toParams[0]);
                  dialog.OnCodeSlider(TRUE, 2);
                  dialog.m_engineSlider.SetValue(7);
                  dialog.SendMessage(WM_HSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(dialog.m_engineSlider.m_hWnd));
              }));
    EXPECT_EQ(object, view.m_activeObject);
    EXPECT_EQ(8, object->DovuzAType);
    const CKeyFR* from = ColorKey(0);
    const CKeyFR* to = ColorKey(30);
    ASSERT_NE(nullptr, from);
    ASSERT_NE(nullptr, to);
    EXPECT_EQ(8, from->DovuzAType);
    EXPECT_EQ(8, to->DovuzAType);
    EXPECT_EQ(0x030201, from->DovuzADNA[0]);
    EXPECT_EQ(0x060504, from->DovuzADNA[1]);
    EXPECT_EQ(0x0807, from->DovuzADNA[2]);
    // Only FROM was pasted, so the TO keyframe gets the new engine but keeps its own parameters.
    EXPECT_EQ(0x222222, to->DovuzADNA[0]);
    EXPECT_EQ(0x3333, to->DovuzADNA[2]);
    EXPECT_EQ(CPoint(0, 30), range); // the strip marked FROM..TO while the dialog ran
    EXPECT_EQ(15, view.m_currentFrame);
    // Both keyframes and the object change in a single undo step.
    EXPECT_EQ(undoBefore + 1, document.UndoList.GetCount());
    ASSERT_FALSE(host.timeline.empty());
    EXPECT_EQ(-1, host.timeline.back().frame);
}

TEST_F(EditAnimatedTextureTest, CancelLeavesTheKeyframesAsTheyWere)
{
    ASSERT_NO_FATAL_FAILURE(AddColorKeyframes());
    // Emptied so that the dialog has to open with TO parameters of its own, non-zero ones. Cancel
    // must then leave the zeros in the keyframe, not those substitutes.
    ColorKey(30)->DovuzADNA[0] = ColorKey(30)->DovuzADNA[1] = ColorKey(30)->DovuzADNA[2] = 0;
    view.SetSelection(object);
    EXPECT_EQ(1, Edit(
                     0, [](CAnimateTextureDlg& dialog) { EXPECT_NE(0, dialog.m_toParams[0] | dialog.m_toParams[1]); },
                     IDCANCEL));
    EXPECT_EQ(0, ColorKey(30)->DovuzADNA[0]);
    EXPECT_EQ(0x111111, ColorKey(0)->DovuzADNA[0]);
    EXPECT_EQ(3, object->DovuzAType);
}

TEST_F(EditAnimatedTextureTest, WithoutAnimationItAsksThenAddsKeyframes)
{
    // No comes first because it must leave the object without a number or keyframes, which is the
    // state the Yes round needs to be asked the same question.
    for (int answer : {IDNO, IDYES}) {
        std::vector<CString> prompts;
        AfxSetMessageBoxHook([&](const CString& text, UINT) {
            prompts.push_back(text);
            return answer;
        });
        view.SetSelection(object);
        const int steps = Edit(0, [](CAnimateTextureDlg& dialog) {
            EXPECT_EQ(0, dialog.m_fromFrame);
            EXPECT_EQ(30, dialog.m_toFrame);
            dialog.m_engineSlider.SetValue(4);
            dialog.SendMessage(WM_HSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(dialog.m_engineSlider.m_hWnd));
        });
        // An ASSERT, since the next line reads the first entry. The list is new in each round, so
        // it counts the prompts of that round alone.
        ASSERT_EQ(1u, prompts.size());
        EXPECT_STREQ(L"This object has no animation, add keyframes?", prompts[0]);
        if (answer == IDNO) {
            EXPECT_EQ(0, steps);
            EXPECT_EQ(0, object->ObjectId);
            continue;
        }
        EXPECT_EQ(1, steps);
        ASSERT_NE(0, object->ObjectId);
        EXPECT_TRUE(document.Animation.TrackHasLane(object->ObjectId, LANE_COLOR));
        for (int frame : {0, 30}) {
            const CKeyFR* key = ColorKey(frame);
            ASSERT_NE(nullptr, key) << frame;
            // Engine 4 is stored as type 5, in both new keyframes and in the object.
            EXPECT_EQ(5, key->DovuzAType) << frame;
        }
        EXPECT_EQ(5, object->DovuzAType);
    }
}

} // namespace
