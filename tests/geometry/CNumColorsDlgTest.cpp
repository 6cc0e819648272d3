/*
 * Checks that the dialog carries its members into the controls and, on OK, back again without
 * correcting values outside their range. Window state is copied into locals inside the driver's
 * steps, because the controls are gone once DoModal returns.
 */
#include <gtest/gtest.h>

#include "geometry/CNumColorsDlg.h"
#include "resources/Resource.h"
#include "tests/geometry/ModalDialogDriver.h"

TEST(CNumColorsDlg, ValuesPassThroughUnchecked)
{
    CNumColorsDlg dialog;
    EXPECT_EQ(100, dialog.m_noiseWindow);
    EXPECT_EQ(200, dialog.m_fidelity);
    // Set before DoModal so that the controls open with these values; the step reads 12 back as
    // text.
    dialog.m_colors = 12;
    dialog.m_noiseFilter = 1;
    dialog.m_blackOnTop = 1;
    CString colors;
    BOOL fidelityEnabled = FALSE;
    ModalDialogDriver driver(L"Color Separation",
                             {[&](HWND d) {
                                  colors = ItemText(d, IDC_SEPARATION_COLORS);
                                  fidelityEnabled = ::IsWindowEnabled(::GetDlgItem(d, IDC_SEPARATION_FIDELITY));
                                  ModalDialogDriver::SetText(d, IDC_SEPARATION_FIDELITY, L"5"); // outside 20-300
                                  ModalDialogDriver::SetText(d, IDC_SEPARATION_NOISE_WINDOW, L"900");
                                  ::CheckRadioButton(d, IDC_SEPARATION_CUTOUT, IDC_SEPARATION_OVERLAPPING,
                                                     IDC_SEPARATION_OVERLAPPING);
                                  ::CheckDlgButton(d, IDC_SEPARATION_DESPECKLE, BST_CHECKED);
                                  ::CheckDlgButton(d, IDC_SEPARATION_BLACK_ON_TOP, BST_UNCHECKED);
                              },
                              [](HWND d) { ModalDialogDriver::Press(d, IDOK); }});
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(L"12", colors);
    EXPECT_TRUE(fidelityEnabled);
    EXPECT_EQ(12u, dialog.m_colors);
    EXPECT_EQ(1, dialog.m_layerMode);
    // No step touches the noise filter, so this shows a value surviving the round trip through its
    // control.
    EXPECT_EQ(1, dialog.m_noiseFilter);
    EXPECT_EQ(900, dialog.m_noiseWindow);
    EXPECT_EQ(1, dialog.m_despeckle);
    EXPECT_EQ(5, dialog.m_fidelity);
    // Goes from 1 to 0, so clearing a box is stored as well as ticking one.
    EXPECT_EQ(0, dialog.m_blackOnTop);
}

TEST(CNumColorsDlg, SeparationDisablesTheFidelity)
{
    CNumColorsDlg dialog;
    dialog.m_fidelityDisabled = 1;
    // Starts as the opposite of what is expected, so the test fails if the step never runs.
    BOOL enabled = TRUE;
    ModalDialogDriver driver(L"Color Separation",
                             {[&](HWND d) { enabled = ::IsWindowEnabled(::GetDlgItem(d, IDC_SEPARATION_FIDELITY)); }});
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_FALSE(enabled);
    // A disabled field leaves its value alone; the dialog was cancelled here, and the default
    // stays.
    EXPECT_EQ(200, dialog.m_fidelity);
}
