#include <gtest/gtest.h>

#include <cwchar>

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
