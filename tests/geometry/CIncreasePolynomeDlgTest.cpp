/*
 * Drives the dialog through its controls and checks what a typed number of divisions turns into.
 * Typing shows the square of the number as the increase, except that 1 gives 1.5, and OK stores
 * both values in the members. The steps are queued in a ModalDialogDriver first, since DoModal
 * returns only when the dialog ends.
 */
#include <gtest/gtest.h>

#include "geometry/CIncreasePolynomeDlg.h"
#include "resources/Resource.h"
#include "tests/geometry/ModalDialogDriver.h"
#include "tests/platform/classlib/WindowTestSupport.h"

TEST(CIncreasePolynomeDlg, TypedDivisionsShowTheIncrease)
{
    // Only the leading digits count, so "5x" is 5 and "abc" is 0, and the field is rewritten to
    // the number understood.
    struct Case
    {
        const wchar_t* typed;
        const wchar_t* divisions;
        const wchar_t* increase;
    } cases[] = {
        {L"3", L"3", L"9"}, {L"1", L"1", L"1.5"}, {L"0", L"0", L"0"}, {L"abc", L"0", L"0"}, {L"5x", L"5", L"25"},
    };
    for (const Case& c : cases) {
        CIncreasePolynomeDlg dialog;
        dialog.m_divisions = 1;
        dialog.m_increase = 1.5;
        CString divisions, increase;
        // The texts are copied while the controls still exist. No step presses a button, so the
        // dialog is expected to end as cancelled.
        ModalDialogDriver driver(L"Increase Curves", {[&](HWND d) {
                                     ModalDialogDriver::SetText(d, IDC_INCREASE_DIVISIONS, c.typed);
                                     divisions = ItemText(d, IDC_INCREASE_DIVISIONS);
                                     increase = ItemText(d, IDC_INCREASE_FACTOR);
                                 }});
        EXPECT_EQ(IDCANCEL, dialog.DoModal());
        EXPECT_EQ(c.divisions, divisions) << c.typed;
        EXPECT_EQ(c.increase, increase) << c.typed;
    }
}

TEST(CIncreasePolynomeDlg, OkAcceptsAtMostEight)
{
    // 9 brings up a prompt and does not end the dialog with IDOK, hence IDCANCEL.
    struct Case
    {
        const wchar_t* typed;
        INT_PTR result;
        size_t prompts;
    } cases[] = {{L"8", IDOK, 0}, {L"9", IDCANCEL, 1}};
    for (const Case& c : cases) {
        PromptRecorder prompts;
        CIncreasePolynomeDlg dialog;
        ModalDialogDriver driver(L"Increase Curves",
                                 {[&c](HWND d) { ModalDialogDriver::SetText(d, IDC_INCREASE_DIVISIONS, c.typed); },
                                  [](HWND d) { ModalDialogDriver::Press(d, IDOK); }});
        EXPECT_EQ(c.result, dialog.DoModal()) << c.typed;
        ASSERT_EQ(c.prompts, prompts.Texts().size());
        if (c.prompts != 0) {
            EXPECT_EQ(L"The maximum is 8^2 times", prompts.Texts()[0]);
        }
    }
    // Checks the stored values at the limit itself: 8 * 8 = 64.
    CIncreasePolynomeDlg dialog;
    ModalDialogDriver driver(L"Increase Curves",
                             {[](HWND d) { ModalDialogDriver::SetText(d, IDC_INCREASE_DIVISIONS, L"8"); },
                              [](HWND d) { ModalDialogDriver::Press(d, IDOK); }});
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(8u, dialog.m_divisions);
    EXPECT_DOUBLE_EQ(64, dialog.m_increase);
}
