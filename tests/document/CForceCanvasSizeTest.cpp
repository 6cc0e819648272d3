/*
 * Runs the canvas size dialog for real and checks its presets, its edits and the values it hands
 * back. DoModal blocks, so each test first creates a ModalDialogDriver with the window title and a
 * step that works on the open dialog. That step copies texts into local variables, because the
 * controls are gone once DoModal returns, and the checks follow afterwards. Every step has to end
 * by pressing a closing button, or DoModal would not return.
 */
#include <gtest/gtest.h>

#include "document/CForceCanvasSize.h"
#include "resources/Resource.h"
#include "tests/geometry/ModalDialogDriver.h"

namespace {

// CB_GETLBTEXT takes no buffer length, so an entry must fit in 63 characters and the terminator.
// For an index without an entry the buffer stays zeroed and the result is empty.
CString ComboText(HWND combo, int index)
{
    wchar_t text[64] = {};
    ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

TEST(CForceCanvasSize, ThePresetFollowsTheWidthAndAChosenPresetFillsBothEdits)
{
    CForceCanvasSize dialog;
    dialog.m_width = 480;
    dialog.m_height = 270;
    int count = 0;
    CString shown, width, height, explanation, lastEntry, chosenWidth, chosenHeight;
    ModalDialogDriver driver(L"Set Static Canvas Size", {[&](HWND d) {
                                 HWND combo = ::GetDlgItem(d, IDC_CANVAS_PRESETS);
                                 count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
                                 shown = ComboText(combo, static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0)));
                                 lastEntry = ComboText(combo, 4);
                                 width = ItemText(d, IDC_CANVAS_WIDTH);
                                 height = ItemText(d, IDC_CANVAS_HEIGHT);
                                 explanation = ItemText(d, IDC_CANVAS_EXPLANATION);
                                 ::SendMessageW(combo, CB_SETCURSEL, 4, 0);
                                 ::SendMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_CANVAS_PRESETS, CBN_SELCHANGE),
                                                reinterpret_cast<LPARAM>(combo));
                                 // CB_SETCURSEL does not raise CBN_SELCHANGE by itself, so the
                                 // notification is sent by hand before the edits are read.
                                 chosenWidth = ItemText(d, IDC_CANVAS_WIDTH);
                                 chosenHeight = ItemText(d, IDC_CANVAS_HEIGHT);
                                 ModalDialogDriver::Press(d, IDOK);
                             }});
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(5, count);
    // The height is 270, yet the preset 480 x 480 is shown: the match goes by the width alone, and
    // the height edit keeps 270.
    EXPECT_EQ(L"480 x 480", shown);
    // The trailing space belongs to the entry's text.
    EXPECT_EQ(L"800 x 600 ", lastEntry);
    EXPECT_EQ(L"480", width);
    EXPECT_EQ(L"270", height);
    EXPECT_EQ(
        L"Normally canvas size is dynamic and it will resizes during export to accommodate all the "
        L"objects.\nIf you set the Static size the export will be only from the area specified by the "
        L"canvas.\nYou can switch between Static and Dynamic any time you want.",
        explanation);
    EXPECT_EQ(L"800", chosenWidth);
    EXPECT_EQ(L"600", chosenHeight);
    EXPECT_EQ(800, dialog.m_width);
    EXPECT_EQ(600, dialog.m_height);
    EXPECT_EQ(0, dialog.m_resetToDynamic);
}

TEST(CForceCanvasSize, ResetToDynamicEndsLikeOkWithItsFlag)
{
    CForceCanvasSize dialog;
    dialog.m_width = 123;
    dialog.m_height = 45;
    CString shown;
    ModalDialogDriver driver(L"Set Static Canvas Size", {[&](HWND d) {
                                 HWND combo = ::GetDlgItem(d, IDC_CANVAS_PRESETS);
                                 shown = ComboText(combo, static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0)));
                                 ModalDialogDriver::SetText(d, IDC_CANVAS_WIDTH, L"12");
                                 ModalDialogDriver::Press(d, IDC_CANVAS_RESET_DYNAMIC);
                             }});
    // Resetting also ends with IDOK, so a caller has to look at m_resetToDynamic to tell the two
    // apart.
    EXPECT_EQ(IDOK, dialog.DoModal());
    // No preset has a width of 123, so the combo box shows its heading entry.
    EXPECT_EQ(L"Presets...", shown);
    EXPECT_EQ(1, dialog.m_resetToDynamic);
    // The edited width of 12 is taken over on a reset as well, and the untouched height stays at
    // 45.
    EXPECT_EQ(12, dialog.m_width);
    EXPECT_EQ(45, dialog.m_height);
}

} // namespace
