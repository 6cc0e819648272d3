#include <gtest/gtest.h>

#include <cwchar>
#include <vector>

#include "geometry/CTextDlg.h"
#include "resources/Resource.h"
#include "tests/geometry/ModalDialogDriver.h"
#include "tests/platform/classlib/WindowTestSupport.h"

namespace {

using Step = ModalDialogDriver::Step;

void PrepareDialog(CTextDlg& dialog, double size, const wchar_t* text = L"Hello")
{
    dialog.m_text = text;
    dialog.m_size = size;
    dialog.m_scaleX = 1.0;
    dialog.m_scaleY = 1.0;
    wcscpy(dialog.m_font.lfFaceName, L"DejaVu Sans");
}

CString ItemText(HWND dialog, int id)
{
    wchar_t text[256] = {};
    ::GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

Step PressOk()
{
    return [](HWND d) { ModalDialogDriver::Press(d, IDOK); };
}

} // namespace

TEST(CTextDlg, OkChecksTheSize)
{
    struct Case
    {
        const wchar_t* size;
        int answer;
        INT_PTR result;
        const wchar_t* prompt;
    } cases[] = {
        {L"4000", IDYES, IDCANCEL, L"Please, please put the font size smaller."},
        {L"3999.9", IDYES, IDOK, L"Are you shure that the font size you specified is correct?"},
        {L"0.5", IDYES, IDCANCEL, L"Please put size bigger than 1"},
        {L"400", IDYES, IDOK, nullptr},
        {L"400.5", IDNO, IDCANCEL, L"Are you shure that the font size you specified is correct?"},
    };
    for (const Case& c : cases) {
        PromptRecorder prompts(c.answer);
        CTextDlg dialog;
        PrepareDialog(dialog, 20);
        ModalDialogDriver driver(L"Text Object", {[&c](HWND d) { ModalDialogDriver::SetText(d, IDC_TEXT_SIZE, c.size); },
                                                  PressOk()});
        EXPECT_EQ(c.result, dialog.DoModal()) << c.size;
        if (c.prompt == nullptr) {
            EXPECT_TRUE(prompts.Texts().empty()) << c.size;
        } else {
            ASSERT_EQ(1u, prompts.Texts().size()) << c.size;
            EXPECT_STREQ(c.prompt, prompts.Texts()[0].GetString());
        }
    }
}

TEST(CTextDlg, OkTakesTheTextStylesAndChosenFont)
{
    PromptRecorder prompts;
    CTextDlg dialog;
    PrepareDialog(dialog, 33.5, L"Old");
    dialog.m_alignment = 0;
    ModalDialogDriver driver(L"Text Object",
                             {[](HWND d) {
                                  ModalDialogDriver::SetText(d, IDC_TEXT_TEXT, L"Line 1\r\nLine 2");
                                  ModalDialogDriver::Press(d, IDC_TEXT_BOLD_BUTTON);
                                  ModalDialogDriver::Press(d, IDC_TEXT_RIGHT_BUTTON);
                              },
                              PressOk()});
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(L"Line 1\r\nLine 2", dialog.m_text);
    EXPECT_EQ(1, dialog.m_bold);
    EXPECT_EQ(0, dialog.m_italic);
    EXPECT_EQ(2, dialog.m_alignment);
    EXPECT_DOUBLE_EQ(33.5, dialog.m_size);
    EXPECT_STREQ(L"DejaVu Sans", dialog.m_font.lfFaceName);
    EXPECT_EQ(10, dialog.m_font.lfHeight);
    EXPECT_EQ(400, dialog.m_font.lfWeight);
    EXPECT_TRUE(prompts.Texts().empty());
}

TEST(CTextDlg, EmptyTextEndsAsCancel)
{
    CTextDlg dialog;
    PrepareDialog(dialog, 20);
    ModalDialogDriver driver(L"Text Object", {[](HWND d) { ModalDialogDriver::SetText(d, IDC_TEXT_TEXT, L""); }, PressOk()});
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
}

TEST(CTextDlg, OpeningShowsRealSizeResetStateAndUnsetAlignment)
{
    CTextDlg dialog;
    PrepareDialog(dialog, 12.25);
    dialog.m_scaleY = 2.0;
    CString realSize, afterTyping;
    BOOL resetEnabled = TRUE, resetAfter = TRUE;
    LRESULT pressed = -1;
    ModalDialogDriver driver(L"Text Object",
                             {[&](HWND d) {
                                  realSize = ItemText(d, IDC_TEXT_REAL_SIZE);
                                  resetEnabled = ::IsWindowEnabled(::GetDlgItem(d, IDC_TEXT_RESET));
                                  pressed = 0;
                                  for (int id = IDC_TEXT_LEFT_BUTTON; id <= IDC_TEXT_RIGHT_BUTTON; ++id)
                                      pressed += ::SendDlgItemMessageW(d, id, BM_GETCHECK, 0, 0);
                                  ModalDialogDriver::SetText(d, IDC_TEXT_SIZE, L"12.7");
                                  afterTyping = ItemText(d, IDC_TEXT_REAL_SIZE);
                                  ModalDialogDriver::Press(d, IDC_TEXT_RESET);
                                  resetAfter = ::IsWindowEnabled(::GetDlgItem(d, IDC_TEXT_RESET));
                              },
                              PressOk()});
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(L"24.5", realSize);
    EXPECT_EQ(L"24.0", afterTyping);   // typed decimals do not count here
    EXPECT_TRUE(resetEnabled);
    EXPECT_EQ(0, pressed);
    EXPECT_FALSE(resetAfter);
    EXPECT_EQ(1, dialog.m_reset);
    EXPECT_DOUBLE_EQ(1.0, dialog.m_scaleX);
    EXPECT_DOUBLE_EQ(1.0, dialog.m_scaleY);
    EXPECT_DOUBLE_EQ(12.7, dialog.m_size);   // OK uses the full value
}

TEST(CTextDlg, ResetStartsDisabledAtNaturalSize)
{
    CTextDlg dialog;
    PrepareDialog(dialog, 20);
    BOOL enabled = TRUE;
    ModalDialogDriver driver(L"Text Object",
                             {[&](HWND d) { enabled = ::IsWindowEnabled(::GetDlgItem(d, IDC_TEXT_RESET)); }});
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_FALSE(enabled);
}

TEST(CTextDlg, MissingFontIsReportedAndTheFirstChosen)
{
    PromptRecorder prompts;
    CTextDlg dialog;
    PrepareDialog(dialog, 20);
    wcscpy(dialog.m_font.lfFaceName, L"No Such Face");
    LRESULT selection = -1;
    ModalDialogDriver driver(L"Text Object",
                             {[&](HWND d) { selection = ::SendDlgItemMessageW(d, IDC_TEXT_FONT, CB_GETCURSEL, 0, 0); }});
    dialog.DoModal();
    EXPECT_EQ(0, selection);
    ASSERT_EQ(1u, prompts.Texts().size());
    EXPECT_STREQ(L"This Object was originally designed with the 'No Such Face' font.\nThis font doesn't exist on your "
                 L"system, please select other font or press Cancel.",
                 prompts.Texts()[0].GetString());
}

TEST(CTextDlg, RealSizeFormatTruncates)
{
    EXPECT_EQ(L"12.7", CTextDlg::FormatRealSize(12.79));
    EXPECT_EQ(L"0.0", CTextDlg::FormatRealSize(0.04));
    EXPECT_EQ(L"100.5", CTextDlg::FormatRealSize(100.5));
}

TEST(CTextDlg, ButtonsShowImagesAndTooltips)
{
    CTextDlg dialog;
    PrepareDialog(dialog, 20);
    dialog.m_bold = 1;
    dialog.m_alignment = 1;
    std::vector<CString> tips;
    LPARAM boldBefore = 0, boldAfter = 0, italicImage = 0, resetImage = 0;
    LPARAM charMapIcon = 0;
    ModalDialogDriver driver(
        L"Text Object", {[&](HWND d) {
            for (int id : {IDC_TEXT_RESET, IDC_TEXT_BOLD_BUTTON, IDC_TEXT_ITALIC_BUTTON, IDC_TEXT_LEFT_BUTTON,
                           IDC_TEXT_CENTER_BUTTON, IDC_TEXT_RIGHT_BUTTON, IDC_TEXT_CHARACTER_MAP}) {
                wchar_t text[80] = {};
                TOOLINFOW info = {};
                info.cbSize = sizeof(info);
                info.hwnd = d;
                info.uId = reinterpret_cast<UINT_PTR>(::GetDlgItem(d, id));
                info.lpszText = text;
                dialog.m_tooltips.SendMessage(TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&info));
                tips.push_back(text);
            }
            boldBefore = ::SendDlgItemMessageW(d, IDC_TEXT_BOLD_BUTTON, BM_GETIMAGE, IMAGE_BITMAP, 0);
            italicImage = ::SendDlgItemMessageW(d, IDC_TEXT_ITALIC_BUTTON, BM_GETIMAGE, IMAGE_BITMAP, 0);
            resetImage = ::SendDlgItemMessageW(d, IDC_TEXT_RESET, BM_GETIMAGE, IMAGE_BITMAP, 0);
            charMapIcon = ::SendDlgItemMessageW(d, IDC_TEXT_CHARACTER_MAP, BM_GETIMAGE, IMAGE_ICON, 0);
            ModalDialogDriver::Press(d, IDC_TEXT_BOLD_BUTTON);
            boldAfter = ::SendDlgItemMessageW(d, IDC_TEXT_BOLD_BUTTON, BM_GETIMAGE, IMAGE_BITMAP, 0);
        }});
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    const std::vector<CString> expected = {L"Reset to original Size", L"Bold", L"Italic", L"Left",
                                           L"Center", L"Right", L"Character Map"};
    EXPECT_EQ(expected, tips);
    EXPECT_NE(0, boldBefore);
    EXPECT_NE(0, italicImage);
    EXPECT_NE(0, resetImage);
    EXPECT_NE(0, charMapIcon);
    EXPECT_NE(boldBefore, boldAfter);   // pressed and released faces differ
    // The slider button writes whole sizes 10..100 into the size box.
    EXPECT_EQ(&dialog.m_sizeBox, dialog.m_sizeSlider.m_pBuddy);
    EXPECT_EQ(10, dialog.m_sizeSlider.m_dMin);
    EXPECT_EQ(100, dialog.m_sizeSlider.m_dMax);
    EXPECT_EQ(1, dialog.m_sizeSlider.m_bInteger);
}

TEST(CTextDlg, CharacterMapReplacesTheSelection)
{
    struct Case
    {
        bool choose;
        const wchar_t* result;
    } cases[] = {{true, L"HAo"}, {false, L"Ho"}};   // no choice deletes the selection
    for (const Case& c : cases) {
        CTextDlg dialog;
        PrepareDialog(dialog, 20);
        CString text;
        std::vector<ModalDialogDriver::CaptionedStep> steps = {
            {L"Text Object",
             [](HWND d) {
                 ::SendDlgItemMessageW(d, IDC_TEXT_TEXT, EM_SETSEL, 1, 4);
                 ModalDialogDriver::PostPress(d, IDC_TEXT_CHARACTER_MAP);
             }},
        };
        if (c.choose)
            steps.push_back({L"Character Map", [](HWND d) {
                                 RECT grid;
                                 ::GetWindowRect(::GetDlgItem(d, 1064), &grid);
                                 POINT p = {grid.left + 26 * 10 + 13, grid.top + 26 + 13};   // code 65
                                 ::ScreenToClient(d, &p);
                                 ::SendMessageW(d, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
                             }});
        steps.push_back({L"Character Map", [](HWND d) { ModalDialogDriver::Press(d, IDOK); }});
        steps.push_back({L"Text Object", [&text](HWND d) { text = ItemText(d, IDC_TEXT_TEXT); }});
        ModalDialogDriver driver(steps);
        EXPECT_EQ(IDCANCEL, dialog.DoModal());
        EXPECT_EQ(c.result, text);
    }
}

TEST(CTextDlg, HiddenKeysActOnTheTextBox)
{
    struct Case
    {
        int button;
        int caret;
        const wchar_t* result;
    } cases[] = {
        {IDC_TEXT_DELETE, 0, L"bc"},
        {IDC_TEXT_BACKSPACE, 3, L"ab"},
        {IDC_TEXT_ENTER, 1, L"a\r\nbc"},
    };
    for (const Case& c : cases) {
        CTextDlg dialog;
        PrepareDialog(dialog, 20, L"abc");
        CString text;
        ModalDialogDriver driver(L"Text Object", {[&](HWND d) {
                                     ::SetForegroundWindow(d);
                                     ::SendDlgItemMessageW(d, IDC_TEXT_TEXT, EM_SETSEL, c.caret, c.caret);
                                     ModalDialogDriver::Press(d, c.button);
                                     text = ItemText(d, IDC_TEXT_TEXT);
                                 }});
        dialog.DoModal();
        EXPECT_EQ(c.result, text) << c.button;
    }
}
