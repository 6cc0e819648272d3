/*
 * Runs the animation size dialog modally and works it through its own controls, then checks its
 * fields, the texts it shows, the preview and the bytes of the preset file. The fixture points the
 * dialog at a preset file in the temp folder, which is deleted before and after each test, and
 * each scenario runs as one step inside the modal loop. Later tests need no modal loop: they call
 * the preview's curve, layout and drawing directly, and load and save preset files on a dialog
 * that is not opened. The byte helpers build the expected archive by hand, so the file format is
 * checked independently of the code that writes it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/CAnimationSizeDlg.h"
#include "core/CUserDiffData.h"
#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/CAtomicFile.h"
#include "tests/geometry/ModalDialogDriver.h"
#include "tests/support/MemoryPicture.h"

namespace {

using Bytes = std::vector<BYTE>;

// Only builds a path and creates nothing. GetTempPathW ends its result with a backslash, so the
// name can be appended directly.
CString TempPath(const wchar_t* name)
{
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    return CString(folder) + name;
}

// A file that cannot be opened gives an empty vector, the same as a file of zero length, so only a
// comparison with non-empty bytes also proves that the file exists.
Bytes ReadFileBytes(const CString& path)
{
    Bytes bytes;
    if (FILE* file = _wfopen(path, L"rb")) {
        // The value stays an int until it has been compared: as a BYTE or char, 0xFF could no
        // longer be told from EOF, and 0xFF occurs at the start of each wide string here.
        int c = 0;
        while ((c = std::fgetc(file)) != EOF)
            bytes.push_back(static_cast<BYTE>(c));
        std::fclose(file);
    }
    return bytes;
}

// Replaces whatever the path held before, which lets one path serve a whole loop of cases. The
// assertion ends only this helper when the file cannot be opened; the calling test records the
// failure and goes on.
void WriteFileBytes(const CString& path, const Bytes& bytes)
{
    FILE* file = _wfopen(path, L"wb");
    ASSERT_NE(nullptr, file);
    // An empty vector may have a null data pointer, so nothing is written for it, but opening has
    // already created a file of zero length.
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// An archive list of wide strings: count, then 255, 0xFFFE, length, UTF-16.
void AddWideList(Bytes& bytes, std::initializer_list<const wchar_t*> texts)
{
    // The count is a 16-bit number with its low byte first. Only the low byte is filled, so a list
    // built here must have fewer than 256 entries.
    bytes.push_back(static_cast<BYTE>(texts.size()));
    bytes.push_back(0);
    for (const wchar_t* text : texts) {
        const std::wstring s(text);
        for (BYTE b : {0xFF, 0xFE, 0xFF})
            bytes.push_back(b);
        // The length is one byte and counts characters, not bytes. It must stay below 255, because
        // 255 there announces a longer form. A list of just "A" becomes 1, 0, 255, 254, 255, 1,
        // 65, 0.
        bytes.push_back(static_cast<BYTE>(s.size()));
        for (wchar_t ch : s) {
            // Low byte first, as UTF-16 is laid out on Windows.
            bytes.push_back(static_cast<BYTE>(ch & 0xFF));
            bytes.push_back(static_cast<BYTE>(ch >> 8));
        }
    }
}

// The dialog on presets of a file of its own and the thumbnails beside the
// test; each test acts inside one step of the modal loop.
class AnimationSizeDlgTest : public testing::Test
{
protected:
    // Deletes a file that an aborted run may have left, since extra user presets would change the
    // item counts. The starting size of 640 x 480 is none of the factory sizes, so a preset that
    // is applied always shows in the fields.
    AnimationSizeDlgTest()
    {
        ::DeleteFileW(m_path);
        dialog.m_strUserPresetsPath = m_path;
        dialog.m_strThumbnailFolder = GetProgramFilePath(L"AnimationArt");
        dialog.m_nFrameWidth = 640;
        dialog.m_nFrameHeight = 480;
    }
    ~AnimationSizeDlgTest() override { ::DeleteFileW(m_path); }

    // Runs the dialog with one step, ended with the given button.
    INT_PTR Run(const std::function<void(HWND)>& step, int nEnd = IDCANCEL)
    {
        // The driver has to exist before DoModal, which does not return until the dialog ends. A
        // failed ASSERT inside the step returns from the step alone, so the button is still
        // pressed and the loop cannot hang on it.
        ModalDialogDriver driver(L"Animation Frame Size/Rate", {[&](HWND hDialog) {
                                     step(hDialog);
                                     ModalDialogDriver::Press(hDialog, nEnd);
                                 }});
        const INT_PTR result = dialog.DoModal();
        // Without this check a step that never ran would let the test pass with none of its
        // expectations tried.
        EXPECT_EQ(1, driver.StepsRun());
        return result;
    }
    // Picks the item with a data value as the user would: the selector tells the dialog.
    void Choose(int nData)
    {
        // The search does not stop at a match, so the last item with this data would win. If none
        // matches, the selection stays as it was and the dialog is still told.
        for (int i = 0; i < dialog.m_selector.GetCount(); ++i) {
            if (dialog.m_selector.GetItemData(i) == nData)
                dialog.m_selector.SetCurSel(i);
        }
        // The control's window goes along in the LPARAM, which is how a scroll message says where
        // it came from; the slider sends the same message with its own window.
        dialog.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(dialog.m_selector.m_hWnd));
    }
    // The value is set before the message is sent, so the dialog's handler already finds the new
    // step.
    void MoveSlider(int nStep)
    {
        dialog.m_slider.SetValue(nStep, FALSE);
        dialog.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(dialog.m_slider.m_hWnd));
    }
    // The control's own visibility, whether or not the dialog shows yet.
    bool Shown(int nId) const
    {
        // IsWindowVisible would also ask the parent windows. An id with no control gives a style
        // of 0 and so counts as hidden.
        return (::GetWindowLongW(::GetDlgItem(dialog.m_hWnd, nId), GWL_STYLE) & WS_VISIBLE) != 0;
    }
    CString Text(int nId) const { return ItemText(dialog.m_hWnd, nId); }

    const CString m_path = TempPath(L"sizedlg-usersizes.lib");
    CAnimationSizeDlg dialog;
};

} // namespace

TEST_F(AnimationSizeDlgTest, FactoryPresetsGiveTheirSizeAndMegaRender)
{
    struct Case
    {
        int data;
        int width, height, mode;
        // Null when the preset has no Mega-Render; the factor and export controls must then be
        // hidden.
        const wchar_t* factor;
        const wchar_t* exportWidth;
        const wchar_t* exportHeight;
    };
    // Mode 1 doubles the frame and mode 2 quadruples it: 1024 x 540 in mode 2 is exported as 4096
    // x 2160.
    const Case cases[] = {
        {1000, 320, 200, 0, nullptr, nullptr, nullptr},   {1001, 480, 480, 0, nullptr, nullptr, nullptr},
        {1002, 600, 400, 0, nullptr, nullptr, nullptr},   {1003, 640, 360, 1, L"x 2 =", L"1280", L"720"},
        {1004, 960, 540, 1, L"x 2 =", L"1920", L"1080"},  {1005, 1024, 540, 1, L"x 2 =", L"2048", L"1080"},
        {1006, 1024, 540, 2, L"x 4 =", L"4096", L"2160"},
    };
    Run([&](HWND) {
        ASSERT_EQ(7, dialog.m_selector.GetCount());
        EXPECT_EQ(-1, dialog.m_selector.GetCurSel());
        // Positions and data run in parallel here: position 4 is the preset with data 1004.
        EXPECT_EQ(L"Full HD Video Frame", dialog.m_selector.GetItemName(4));
        EXPECT_EQ(L"Using Mega-Render 4x during Export", dialog.m_selector.m_items[6]->description);
        // The thumbnails drawn at build time.
        for (int i = 0; i < 7; ++i) {
            CISImageEx image;
            EXPECT_TRUE(dialog.m_selector.GetItemImage(i, image)) << i;
        }
        EXPECT_FALSE(Shown(CAnimationSizeDlg::kIdFactor));
        EXPECT_FALSE(Shown(CAnimationSizeDlg::kIdPresetName));
        EXPECT_FALSE(Shown(CAnimationSizeDlg::kIdSave));
        for (const Case& c : cases) {
            Choose(c.data);
            EXPECT_EQ(c.width, dialog.m_nFrameWidth) << c.data;
            EXPECT_EQ(c.height, dialog.m_nFrameHeight) << c.data;
            EXPECT_EQ(c.mode, dialog.m_nMegaRender) << c.data;
            EXPECT_EQ(std::to_wstring(c.width).c_str(), Text(CAnimationSizeDlg::kIdWidth)) << c.data;
            EXPECT_EQ(std::to_wstring(c.height).c_str(), Text(CAnimationSizeDlg::kIdHeight)) << c.data;
            // The preview has to follow the choice at once, not only when the dialog is closed.
            EXPECT_EQ(c.width, dialog.m_preview.m_nFrameWidth);
            for (int nId : {CAnimationSizeDlg::kIdFactor, CAnimationSizeDlg::kIdExportWidth,
                            CAnimationSizeDlg::kIdExportHeight, CAnimationSizeDlg::kIdExportLabel})
                EXPECT_EQ(c.factor != nullptr, Shown(nId)) << c.data << " " << nId;
            if (c.factor != nullptr) {
                EXPECT_EQ(c.factor, Text(CAnimationSizeDlg::kIdFactor));
                EXPECT_EQ(c.exportWidth, Text(CAnimationSizeDlg::kIdExportWidth));
                EXPECT_EQ(c.exportHeight, Text(CAnimationSizeDlg::kIdExportHeight));
            }
        }
        EXPECT_EQ(30, dialog.m_nFrameRate); // a preset keeps the rate
    });
}

// Edit makes its own dialog, so the step reaches it through the window handle and not through the
// fixture's member. The four variables are both input and output: width and height come back
// changed, mode and rate come back as given.
TEST_F(AnimationSizeDlgTest, OkReturnsTheValuesThroughEdit)
{
    int mode = 0, rate = 25, width = 100, height = 100;
    ModalDialogDriver driver(L"Animation Frame Size/Rate", {[](HWND hDialog) {
                                 auto* pDialog = static_cast<CAnimationSizeDlg*>(CWnd::FromHandle(hDialog));
                                 // The slider counts steps, not frames per second: a rate of 25 is
                                 // step 1.
                                 EXPECT_EQ(1, pDialog->m_slider.GetValue());
                                 EXPECT_EQ(L"100", ItemText(hDialog, CAnimationSizeDlg::kIdWidth));
                                 ModalDialogDriver::SetText(hDialog, CAnimationSizeDlg::kIdWidth, L"1920");
                                 ModalDialogDriver::SetText(hDialog, CAnimationSizeDlg::kIdHeight, L"1080");
                                 ModalDialogDriver::Press(hDialog, IDOK);
                             }});
    ASSERT_TRUE(CAnimationSizeDlg::Edit(nullptr, mode, rate, width, height));
    EXPECT_EQ(1, driver.StepsRun());
    EXPECT_EQ(0, mode);
    EXPECT_EQ(25, rate);
    EXPECT_EQ(1920, width);
    EXPECT_EQ(1080, height);
}

TEST_F(AnimationSizeDlgTest, SavingChoosingAndRemovingAUserPreset)
{
    // The file is three lists of equal length, in the order names, descriptions, size codes; entry
    // i of each belongs to the same preset.
    Bytes expected;
    AddWideList(expected, {L"Four"});
    AddWideList(expected, {L"(400 x 300) 2x Mega Render"});
    // The code holds the factor and the exported size, not the frame size: 400 x 300 at 2x is
    // stored as 800,600.
    AddWideList(expected, {L"2:800,600"});
    Run([&](HWND hDialog) {
        // Chosen for its 2x Mega-Render. Typing another size afterwards keeps that mode, which is
        // why the saved preset says 2x.
        Choose(1004);
        ModalDialogDriver::SetText(hDialog, CAnimationSizeDlg::kIdWidth, L"400");
        ModalDialogDriver::SetText(hDialog, CAnimationSizeDlg::kIdHeight, L"300");
        ModalDialogDriver::Press(hDialog, CAnimationSizeDlg::kIdAddPreset);
        EXPECT_TRUE(Shown(CAnimationSizeDlg::kIdPresetName));
        EXPECT_TRUE(Shown(CAnimationSizeDlg::kIdSave));
        EXPECT_EQ(L"My preset", Text(CAnimationSizeDlg::kIdPresetName));
        ModalDialogDriver::SetText(hDialog, CAnimationSizeDlg::kIdPresetName, L"Four");
        ModalDialogDriver::Press(hDialog, CAnimationSizeDlg::kIdSave);

        // Save writes the file straight away. The dialog is later ended with Cancel, so keeping a
        // preset does not depend on OK.
        EXPECT_EQ(expected, ReadFileBytes(m_path));
        EXPECT_FALSE(Shown(CAnimationSizeDlg::kIdPresetName));
        ASSERT_EQ(8, dialog.m_selector.GetCount());
        // User presets follow the seven factory ones, and their data starts at 0 while factory
        // data starts at 1000.
        EXPECT_EQ(0, dialog.m_selector.GetItemData(7));
        EXPECT_EQ(L"Four", dialog.m_selector.GetItemName(7));
        EXPECT_EQ(L"2:800,600", dialog.m_selector.GetItemPath(7));
        CISImageEx image;
        EXPECT_TRUE(dialog.m_selector.GetItemImage(7, image));

        // Moves away to 320 x 200 without Mega-Render first, so the next choice has to bring all
        // three values back: 800 / 2 = 400, 600 / 2 = 300 and factor 2 as mode 1.
        Choose(1000);
        Choose(0);
        EXPECT_EQ(400, dialog.m_nFrameWidth);
        EXPECT_EQ(300, dialog.m_nFrameHeight);
        EXPECT_EQ(1, dialog.m_nMegaRender);

        // A factory preset cannot be removed; nothing at all is current neither.
        Choose(1002);
        ModalDialogDriver::Press(hDialog, CAnimationSizeDlg::kIdRemovePreset);
        // Set directly without telling the dialog, so Remove is pressed while no item is current.
        dialog.m_selector.SetCurSel(-1);
        ModalDialogDriver::Press(hDialog, CAnimationSizeDlg::kIdRemovePreset);
        EXPECT_EQ(8, dialog.m_selector.GetCount());
        EXPECT_EQ(expected, ReadFileBytes(m_path));

        Choose(0);
        ModalDialogDriver::Press(hDialog, CAnimationSizeDlg::kIdRemovePreset);
        EXPECT_EQ(7, dialog.m_selector.GetCount());
        // Removing the last user preset keeps the file and writes three empty lists, each a
        // two-byte count of 0.
        EXPECT_EQ(Bytes(6, 0), ReadFileBytes(m_path));
    });
}

TEST_F(AnimationSizeDlgTest, ASizeCodeWithoutACommaChangesOnlyTheMegaRender)
{
    Bytes file;
    AddWideList(file, {L"Odd"});
    // An empty description still counts as an entry; leaving it out would make the lists unequal
    // and the whole file would be ignored.
    AddWideList(file, {L""});
    AddWideList(file, {L"4:800"});
    // Must be written before the dialog opens, because the step expects the preset to be listed
    // from the start.
    WriteFileBytes(m_path, file);
    Run([&](HWND) {
        ASSERT_EQ(8, dialog.m_selector.GetCount());
        Choose(0);
        // Factor 4 is mode 2. The size after the colon is dropped for want of a comma, so the
        // export width comes from the old frame: 640 x 4 = 2560.
        EXPECT_EQ(2, dialog.m_nMegaRender);
        EXPECT_EQ(640, dialog.m_nFrameWidth);
        EXPECT_EQ(480, dialog.m_nFrameHeight);
        EXPECT_EQ(L"2560", Text(CAnimationSizeDlg::kIdExportWidth));
    });
}

TEST_F(AnimationSizeDlgTest, TypedSizesAreAtLeastOneAndNonNumbersAreToldOnce)
{
    int nMessages = 0;
    // The hook answers in place of a real message box, which would wait for a user inside the
    // step.
    const AfxMessageBoxHook old = AfxSetMessageBoxHook([&](const CString&, UINT) {
        ++nMessages;
        return IDOK;
    });
    const INT_PTR result = Run(
        [&](HWND hDialog) {
            Choose(1003);
            // Zero, a negative number and text all count as 1 while typing, and with the 2x preset
            // the export width is then 1 x 2 = 2.
            for (const wchar_t* text : {L"0", L"-5", L"abc"}) {
                ModalDialogDriver::SetText(hDialog, CAnimationSizeDlg::kIdWidth, text);
                EXPECT_EQ(1, dialog.m_nFrameWidth) << text;
                EXPECT_EQ(1, dialog.m_preview.m_nFrameWidth) << text;
                EXPECT_EQ(L"2", Text(CAnimationSizeDlg::kIdExportWidth)) << text;
            }
            // The field still holds "abc", so OK is refused. The count of 1 also shows that typing
            // the three texts brought up no message.
            ModalDialogDriver::Press(hDialog, IDOK);
            EXPECT_EQ(1, nMessages);
            EXPECT_EQ(hDialog, dialog.m_hWnd); // still open
            // A number below 1 is accepted and raised to 1, unlike text that is no number, so the
            // OK that ends the run succeeds.
            ModalDialogDriver::SetText(hDialog, CAnimationSizeDlg::kIdWidth, L"-7");
        },
        IDOK);
    // The hook refers to a local variable of this test, so the old one must be put back before the
    // test returns.
    AfxSetMessageBoxHook(old);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(1, dialog.m_nFrameWidth);
    // The height was never typed and is still that of preset 1003.
    EXPECT_EQ(360, dialog.m_nFrameHeight);
}

TEST_F(AnimationSizeDlgTest, AFrameLargerThanAProjectKeepsIsRefusedWithTheRange)
{
    std::vector<CString> messages;
    const AfxMessageBoxHook old = AfxSetMessageBoxHook([&](const CString& text, UINT) {
        messages.push_back(text);
        return IDOK;
    });
    const INT_PTR result = Run(
        [&](HWND hDialog) {
            // The first pair is too wide and the second too high, so each side is checked by
            // itself. The deduced pairs hold pointers, not arrays, which gives both the same type
            // although the texts differ in length.
            for (const auto& size : {std::pair{L"4001", L"400"}, std::pair{L"600", L"400255"}}) {
                ModalDialogDriver::SetText(hDialog, CAnimationSizeDlg::kIdWidth, size.first);
                ModalDialogDriver::SetText(hDialog, CAnimationSizeDlg::kIdHeight, size.second);
                ModalDialogDriver::Press(hDialog, IDOK);
                EXPECT_EQ(hDialog, dialog.m_hWnd) << size.second; // still open
            }
            // The upper limit itself is allowed on both sides.
            ModalDialogDriver::SetText(hDialog, CAnimationSizeDlg::kIdWidth, L"4000");
            ModalDialogDriver::SetText(hDialog, CAnimationSizeDlg::kIdHeight, L"4000");
        },
        IDOK);
    AfxSetMessageBoxHook(old);
    const CString range = L"The canvas can be 1 to 4000 pixels wide and high.";
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ((std::vector<CString>{range, range}), messages);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(4000, dialog.m_nFrameWidth);
    EXPECT_EQ(4000, dialog.m_nFrameHeight);
}

// Steps 0, 1 and 2 stand for 30, 25 and 24 frames per second. The intervals fit twice the whole
// milliseconds of one frame: at 24 fps 1000 / 24 gives 41, and 2 x 41 = 82, whereas 2000 / 24
// would give 83.
TEST_F(AnimationSizeDlgTest, TheSliderSetsTheRateTimerAndCycle)
{
    struct Case
    {
        int step, rate;
        UINT interval;
    };
    Run([&](HWND) {
        EXPECT_EQ(66u, dialog.m_preview.GetTimerInterval());
        EXPECT_EQ(30, dialog.m_preview.m_nFps);
        // Step 2 comes first, so that going back to the opening rate is a real change, and again
        // last, so that the tick count below runs at 24 fps.
        for (const Case& c : {Case{2, 24, 82}, Case{1, 25, 80}, Case{0, 30, 66}, Case{2, 24, 82}}) {
            // Any value but 0 serves: it shows that a new rate starts the cycle again.
            dialog.m_preview.m_nFrame = 7;
            MoveSlider(c.step);
            EXPECT_EQ(c.rate, dialog.m_nFrameRate);
            EXPECT_EQ(c.rate, dialog.m_preview.m_nFps);
            EXPECT_EQ(c.interval, dialog.m_preview.GetTimerInterval());
            EXPECT_EQ(0, dialog.m_preview.m_nFrame);
        }
        // The timer's ticks, sent here instead of waited for: 25 ticks a cycle at 24 fps.
        for (int i = 1; i <= 24; ++i) {
            // A sent message is handled before the call returns, so the frame can be checked after
            // each tick.
            dialog.m_preview.SendMessage(WM_TIMER, CAnimSizeWnd::timerStep, 0);
            EXPECT_EQ(i, dialog.m_preview.m_nFrame);
        }
        // The frame number runs from 0 up to and including the rate, so it is the tick after frame
        // 24 that goes back to 0.
        dialog.m_preview.SendMessage(WM_TIMER, CAnimSizeWnd::timerStep, 0);
        EXPECT_EQ(0, dialog.m_preview.m_nFrame);
    });
    EXPECT_EQ(24, dialog.m_nFrameRate);
}

TEST(AnimSizeWndTest, BounceCurve)
{
    struct Case
    {
        float t, value;
    };
    // The arguments are time, start value, change and duration, so the curve runs from 10 to 110.
    // In the first arc the value is 10 + 100 x 7.5625 x t x t, which for 0.25 gives 57.265625. The
    // times 0.5, 0.85 and 1 fall in the three later arcs, so each branch of the usual formula is
    // reached.
    for (const Case& c : {Case{0.0f, 10.0f}, Case{0.25f, 57.265625f}, Case{0.5f, 86.5625f}, Case{0.85f, 104.515625f},
                          Case{1.0f, 110.0f}})
        EXPECT_NEAR(c.value, CAnimSizeWnd::EaseOutBounce(c.t, 10.0f, 100.0f, 1.0f), 1e-3) << c.t;
}

TEST(AnimSizeWndTest, FrameKeepsItsAspectAndIsCentred)
{
    struct Case
    {
        int width, height;
        CRect frame;
    };
    const CRect client(0, 0, 200, 150); // the area is 180 x 130 at 10, 10
    // The first frame is scaled by 180 / 1920, which makes 1080 into 101; the spare height of 29
    // is halved to 14, so the top is 10 + 14 = 24. Small frames are not enlarged. Sides below 1
    // count as 1, and (180 - 1) / 2 = 89 puts the last one at 99.
    const Case cases[] = {
        {1920, 1080, CRect(10, 24, 190, 125)}, // 180 x 101, wider than the area
        {400, 1000, CRect(74, 10, 126, 140)}, // 52 x 130, taller than the area
        {40, 30, CRect(80, 60, 120, 90)}, // its own size
        {0, -3, CRect(99, 74, 100, 75)}, // typed nonsense: one pixel
    };
    CAnimSizeWnd preview;
    for (const Case& c : cases) {
        preview.SetFrameSize(c.width, c.height);
        EXPECT_EQ(c.frame, preview.Layout(client).frame) << c.width << " x " << c.height;
    }
}

TEST(AnimSizeWndTest, PictureOfFrameShadowAndSquare)
{
    CAnimSizeWnd preview;
    preview.SetFrameSize(320, 200); // drawn 180 x 112 at 10, 19
    // The bitmap is as large as the client area, so layout coordinates are also pixel coordinates.
    MemoryPicture picture(200, 150);
    const CRect client(0, 0, 200, 150);
    preview.m_nFrame = 0;
    preview.Draw(&picture.m_dc, client);
    const CAnimSizeWnd::Geometry start = preview.Layout(client);
    EXPECT_EQ(CRect(10, 19, 190, 131), start.frame);
    // Radius (520 / 8 = 65, x 0.5625 = 36) / 2 = 18; the square starts blue at the left.
    EXPECT_EQ(CRect(10, 57, 46, 93), start.square);
    EXPECT_EQ(RGB(0, 0x78, 255), start.color);
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), picture.Pixel(2, 2));
    // Pixel (9, 18) lies just outside the top left corner and belongs to the outline; (193, 134)
    // lies past the bottom right corner, in the shadow. (100, 25) is bare frame above the square,
    // and (28, 75) is the square's centre.
    EXPECT_EQ(RGB(0x40, 0x40, 0x40), picture.Pixel(9, 18));
    EXPECT_EQ(RGB(0x80, 0x80, 0x80), picture.Pixel(193, 134));
    EXPECT_EQ(RGB(255, 255, 255), picture.Pixel(100, 25));
    EXPECT_EQ(RGB(0, 0x78, 255), picture.Pixel(28, 75));

    // The last frame number equals the rate. The square then touches the right edge, 190 - 36 =
    // 154, and red and blue have changed places while green stays at 0x78.
    preview.m_nFrame = preview.m_nFps; // the end of the cycle: red at the right
    const CAnimSizeWnd::Geometry end = preview.Layout(client);
    EXPECT_EQ(CRect(154, 57, 190, 93), end.square);
    EXPECT_EQ(RGB(255, 0x78, 0), end.color);
}

// Loading tells two situations apart: a file that exists but cannot be understood counts as
// success with no presets, while a missing file returns FALSE.
TEST(AnimationSizeDlgFileTest, DamagedFilesMeanNoUserPresetsAndEightBitTextIsRead)
{
    const CString path = TempPath(L"sizedlg-damaged.lib");
    Bytes good;
    AddWideList(good, {L"A"});
    AddWideList(good, {L"B"});
    AddWideList(good, {L"1,2"});
    Bytes differentLengths;
    // Two names but only one description and one code: each list is readable alone, yet the
    // entries cannot be matched up.
    AddWideList(differentLengths, {L"A", L"B"});
    AddWideList(differentLengths, {L"B"});
    AddWideList(differentLengths, {L"1,2"});
    // The cut falls inside the last string: of "1,2" only the first character and half of the
    // second remain.
    const Bytes cutShort(good.begin(), good.end() - 3);
    // Counts of 2^32 - 2 and 2^40 in the long forms.
    const Bytes hugeCount = {0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0};
    const Bytes hugeCount64 = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 1, 0, 0};
    // One name said to be 2^31 wide characters long.
    const Bytes hugeString = {1, 0, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80, 'A', 0};
    struct Case
    {
        const char* what;
        Bytes bytes;
    };
    const Case damaged[] = {{"empty", {}},
                            {"cut short", cutShort},
                            {"lists of different lengths", differentLengths},
                            {"count far beyond the file", hugeCount},
                            {"64-bit count", hugeCount64},
                            {"string far beyond the file", hugeString}};
    for (const Case& c : damaged) {
        WriteFileBytes(path, c.bytes);
        CAnimationSizeDlg dialog;
        // An entry from before must not outlive a load that finds nothing usable.
        dialog.m_presetNames.Add(L"stale");
        EXPECT_TRUE(dialog.LoadUserPresets(path)) << c.what;
        EXPECT_EQ(0, dialog.m_presetNames.GetSize()) << c.what;
        EXPECT_EQ(0, dialog.m_presetDescriptions.GetSize()) << c.what;
        EXPECT_EQ(0, dialog.m_presetCodes.GetSize()) << c.what;
    }

    // 8-bit strings have no tag; the sound file reads back as written.
    const Bytes narrow = {1, 0, 2, 'N', 'o', 1, 0, 0, 1, 0, 7, '1', '0', '0', ',', '2', '0', '0'};
    WriteFileBytes(path, narrow);
    CAnimationSizeDlg dialog;
    ASSERT_TRUE(dialog.LoadUserPresets(path));
    ASSERT_EQ(1, dialog.m_presetNames.GetSize());
    EXPECT_EQ(L"No", dialog.m_presetNames[0]);
    EXPECT_EQ(L"", dialog.m_presetDescriptions[0]);
    EXPECT_EQ(L"100,200", dialog.m_presetCodes[0]);
    // Saving uses the wide form even for text that was read as 8-bit.
    ASSERT_TRUE(dialog.SaveUserPresets(path));
    Bytes wide;
    AddWideList(wide, {L"No"});
    AddWideList(wide, {L""});
    AddWideList(wide, {L"100,200"});
    EXPECT_EQ(wide, ReadFileBytes(path));

    // A file that cannot be replaced (held open elsewhere) stays as it was, with nothing beside it.
    HANDLE held = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    dialog.m_presetNames[0] = L"Changed";
    EXPECT_FALSE(dialog.SaveUserPresets(path));
    ::CloseHandle(held);
    EXPECT_EQ(wide, ReadFileBytes(path));
    // The object is made only to learn the path used while writing; after the failed save no file
    // may be left there.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(CAtomicFile(path).GetWritingPath()));

    ::DeleteFileW(path);
    EXPECT_FALSE(dialog.LoadUserPresets(path));
    // The folder does not exist, so there is nowhere to write and the save has to report it.
    EXPECT_FALSE(dialog.SaveUserPresets(TempPath(L"no-such-folder\\usersizes.lib")));
}
