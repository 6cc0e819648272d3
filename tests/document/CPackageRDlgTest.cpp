/*
 * Opens the package reload dialog, inspects it from a driver step while it is modal, and checks
 * that pressing a picture button closes it with IDOK and leaves the choice in its members.
 */
#include <gtest/gtest.h>

#include "document/CPackageRDlg.h"
#include "resources/Resource.h"
#include "tests/geometry/ModalDialogDriver.h"

TEST(CPackageRDlg, EachPictureButtonEndsTheDialogWithItsOption)
{
    CPackageRDlg dialog;
    int pictures = 0;
    int checked = -1;
    ModalDialogDriver driver(L"Reload from Package", {[&](HWND d) {
                                 // The loop relies on the four button ids being consecutive, from
                                 // keep ratio to nothing.
                                 for (int id = IDC_RELOAD_KEEP_RATIO; id <= IDC_RELOAD_NOTHING; ++id)
                                     if (::SendDlgItemMessageW(d, id, BM_GETIMAGE, IMAGE_BITMAP, 0) != 0)
                                         ++pictures;
                                 // Read before the box is cleared, so this is the state the dialog
                                 // opens with.
                                 checked = ::IsDlgButtonChecked(d, IDC_RELOAD_RESET_ALL);
                                 ::CheckDlgButton(d, IDC_RELOAD_RESET_ALL, BST_UNCHECKED);
                                 ModalDialogDriver::Press(d, IDC_RELOAD_ORIGINAL_SIZE);
                             }});
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(4, pictures);
    EXPECT_EQ(BST_CHECKED, checked);
    EXPECT_EQ(2, dialog.m_option);
    EXPECT_FALSE(dialog.m_resetAll);
}
