/*
 * Runs the password dialog twice through a driver step that types a text and then accepts or
 * cancels, and checks what the caller finds in m_password afterwards.
 */
#include <gtest/gtest.h>

#include "document/CPasswordDlg.h"
#include "resources/Resource.h"
#include "tests/geometry/ModalDialogDriver.h"

TEST(CPasswordDlg, CollectsTheTypedTextWithoutShowingIt)
{
    CPasswordDlg dialog;
    LONG style = 0;
    ModalDialogDriver driver(L"Production Locked", {[&](HWND d) {
                                 // The style is read while the dialog is open, because the edit
                                 // control no longer exists once DoModal returns.
                                 style = ::GetWindowLongW(::GetDlgItem(d, IDC_PASSWORD_TEXT), GWL_STYLE);
                                 ModalDialogDriver::SetText(d, IDC_PASSWORD_TEXT, L"Open Up");
                                 ModalDialogDriver::Press(d, IDOK);
                             }});
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(L"Open Up", dialog.m_password);
    EXPECT_NE(0, style & ES_PASSWORD);
}

// Cancelling drops what was typed, so a caller sees an empty text and not the abandoned one.
TEST(CPasswordDlg, EscapeGivesAnEmptyText)
{
    CPasswordDlg dialog;
    ModalDialogDriver driver(L"Production Locked", {[](HWND d) {
                                 ModalDialogDriver::SetText(d, IDC_PASSWORD_TEXT, L"typed");
                                 ModalDialogDriver::Press(d, IDCANCEL);
                             }});
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ(CString(), dialog.m_password);
}
