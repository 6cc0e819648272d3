/*
 * Runs the real settings dialog in its modal loop and checks what it shows, what it reads back and
 * what it refuses. A test fills members of a CSettingsDlg, builds a ModalDialogDriver from the
 * window title and a list of steps, and only then calls DoModal, because the steps run while that
 * call blocks. The steps store what they see in locals, which are compared after DoModal has
 * returned. Message boxes go to a hook in the fixture, so none of them waits for a user.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/CSettingsDlg.h"
#include "platform/classlib/AfxMessageBox.h"
#include "resources/Resource.h"
#include "tests/geometry/ModalDialogDriver.h"

namespace {

// Every message box is answered at once and recorded.
class SettingsDlgTest : public testing::Test
{
protected:
    SettingsDlgTest()
    {
        // The hook captures this, so it must not outlive the fixture; the destructor puts the
        // previous hook back for that reason.
        m_previous = AfxSetMessageBoxHook([this](const CString& text, UINT) {
            messages.push_back(text);
            return IDOK;
        });
    }
    ~SettingsDlgTest() override { AfxSetMessageBoxHook(m_previous); }

    CSettingsDlg dialog;
    std::vector<CString> messages;

private:
    AfxMessageBoxHook m_previous;
};

TEST_F(SettingsDlgTest, ShowsTheValuesAndReadsThemBackOnOk)
{
    dialog.m_nJpegQuality = 85;
    dialog.m_nDragType = 1;
    dialog.m_bStartInvisible = TRUE;
    dialog.m_nWait = 500;
    dialog.m_bClipboardDib = TRUE;
    dialog.m_nKeepTrack = 100;
    CString quality, wait, keep, dragType;
    // None of these starting values passes the checks below, so a step that never ran shows up as
    // a failure.
    int startInvisible = -1, dib = -1, listCount = 0;
    ModalDialogDriver driver(
        L"Settings", {[&](HWND d) {
            quality = ItemText(d, IDC_CAPTURE_JPG_QUALITY);
            wait = ItemText(d, IDC_CAPTURE_WAIT);
            keep = ItemText(d, IDC_CAPTURE_KEEP_TRACK);
            dragType = ItemText(d, IDC_CAPTURE_DRAG_TYPE);
            listCount = static_cast<int>(::SendDlgItemMessageW(d, IDC_CAPTURE_DRAG_TYPE, CB_GETCOUNT, 0, 0));
            startInvisible = static_cast<int>(::IsDlgButtonChecked(d, IDC_CAPTURE_START_INVISIBLE));
            dib = static_cast<int>(::IsDlgButtonChecked(d, IDC_CAPTURE_DIB));
            // The blanks around the number must be accepted: m_nWait is expected to become 750.
            ModalDialogDriver::SetText(d, IDC_CAPTURE_WAIT, L" 750 ");
            ::CheckDlgButton(d, IDC_CAPTURE_DIB, BST_UNCHECKED);
            ::CheckDlgButton(d, IDC_CAPTURE_WINDOW_TEXT, BST_CHECKED);
            ::SendDlgItemMessageW(d, IDC_CAPTURE_DRAG_TYPE, CB_SETCURSEL, 2, 0);
            // OK comes last, since the controls can be read and changed only while the dialog is
            // open.
            ModalDialogDriver::Press(d, IDOK);
        }});
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(L"85", quality);
    EXPECT_EQ(L"500", wait);
    EXPECT_EQ(L"100", keep);
    EXPECT_EQ(L"JPG", dragType);
    // The step selects index 2, which needs at least three entries in the list.
    EXPECT_GT(listCount, 2);
    EXPECT_EQ(1, startInvisible);
    EXPECT_EQ(1, dib);
    EXPECT_EQ(750u, dialog.m_nWait);
    EXPECT_FALSE(dialog.m_bClipboardDib);
    EXPECT_TRUE(dialog.m_bWindowText);
    EXPECT_EQ(2, dialog.m_nDragType);
    EXPECT_TRUE(messages.empty());
}

TEST_F(SettingsDlgTest, OkLimitsTheJpegQualityToOneHundred)
{
    // Only values above 100 are changed: 150 becomes 100, while 100 and 99 stay. Zero is accepted
    // too and is not raised to a minimum.
    const struct
    {
        const wchar_t* text;
        UINT quality;
    } cases[] = {{L"150", 100}, {L"100", 100}, {L"99", 99}, {L"0", 0}};
    for (const auto& c : cases) {
        // A new dialog for each row, so that no quality is carried over from the row before.
        CSettingsDlg settings;
        ModalDialogDriver driver(L"Settings", {[&](HWND d) {
                                     ModalDialogDriver::SetText(d, IDC_CAPTURE_JPG_QUALITY, c.text);
                                     ModalDialogDriver::Press(d, IDOK);
                                 }});
        EXPECT_EQ(IDOK, settings.DoModal()) << c.text;
        EXPECT_EQ(c.quality, settings.m_nJpegQuality) << c.text;
    }
}

TEST_F(SettingsDlgTest, TextThatIsNoPositiveIntegerKeepsTheDialogOpen)
{
    // Each text fails in its own way: letters, a sign, nothing at all, digits followed by a
    // letter, and a number above 4294967295, the largest value of a UINT.
    const struct
    {
        int id;
        const wchar_t* text;
    } cases[] = {{IDC_CAPTURE_JPG_QUALITY, L"abc"},
                 {IDC_CAPTURE_WAIT, L"-5"},
                 {IDC_CAPTURE_KEEP_TRACK, L""},
                 {IDC_CAPTURE_VALUE, L"12x"},
                 {IDC_CAPTURE_WAIT, L"99999999999"}};
    for (const auto& c : cases) {
        messages.clear();
        CSettingsDlg settings;
        settings.m_nJpegQuality = 90;
        settings.m_nWait = 500;
        bool stillOpen = false;
        // The first step presses OK on the bad text. The second can find the window only if it
        // survived that, and its Cancel lets DoModal return; if OK had closed the dialog, the
        // result would be IDOK and stillOpen would remain false.
        ModalDialogDriver driver(L"Settings", {[&](HWND d) {
                                                   ModalDialogDriver::SetText(d, c.id, c.text);
                                                   ModalDialogDriver::Press(d, IDOK);
                                               },
                                               [&](HWND d) {
                                                   stillOpen = ::IsWindowVisible(d) != FALSE;
                                                   ModalDialogDriver::Press(d, IDCANCEL);
                                               }});
        EXPECT_EQ(IDCANCEL, settings.DoModal()) << c.text;
        EXPECT_TRUE(stillOpen) << c.text;
        // This has to stop the test on failure, because messages[0] must not be read from an empty
        // vector.
        ASSERT_EQ(1u, messages.size()) << c.text;
        EXPECT_EQ(L"Enter a positive integer.", messages[0]);
    }
}

TEST_F(SettingsDlgTest, SetOpensTheFullColourDialogAndTakesTheColourOnlyAfterOk)
{
    dialog.m_color = RGB(10, 20, 30);
    std::vector<COLORREF> offered;
    std::vector<DWORD> flags;
    INT_PTR answer = IDOK;
    // Takes the place of running the colour dialog. It notes the colour and flags it was given,
    // picks a colour and returns answer.
    dialog.m_pfnRunColorDialog = [&](CColorDialog& colors) {
        offered.push_back(colors.m_cc.rgbResult);
        flags.push_back(colors.m_cc.Flags);
        colors.SetCurrentColor(RGB(200, 100, 50));
        return answer;
    };
    ModalDialogDriver driver(L"Settings", {[&](HWND d) {
                                 ModalDialogDriver::Press(d, IDC_CAPTURE_SET_COLOR);
                                 // The runner holds answer by reference, so the second press gets
                                 // IDCANCEL.
                                 answer = IDCANCEL;
                                 ModalDialogDriver::Press(d, IDC_CAPTURE_SET_COLOR);
                                 ModalDialogDriver::Press(d, IDOK);
                             }});
    ASSERT_EQ(IDOK, dialog.DoModal());
    ASSERT_EQ(2u, offered.size());
    EXPECT_EQ(RGB(10, 20, 30), offered[0]);
    // The second colour dialog starts from the colour that the first one returned with IDOK.
    EXPECT_EQ(RGB(200, 100, 50), offered[1]);
    EXPECT_NE(0u, flags[0] & CC_FULLOPEN);
    EXPECT_EQ(RGB(200, 100, 50), dialog.m_color);
}

} // namespace
