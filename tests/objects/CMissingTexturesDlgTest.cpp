/*
 * A filled missing textures list is shown in the modal dialog, which a driver closes once with OK
 * and once with Cancel, checking the text and the returned button.
 */
#include <gtest/gtest.h>

#include "core/CMissingTextures.h"
#include "objects/CMissingTexturesDlg.h"
#include "resources/Resource.h"
#include "tests/geometry/ModalDialogDriver.h"

TEST(CMissingTexturesDlg, ShowsTheReportTextAndClosesWithEitherButton)
{
    CMissingTextures::Clear();
    CMissingTextures::Add(L"wood.jpg");
    CMissingTextures::AddTransparency(L"fade.png");
    for (int button : {IDOK, IDCANCEL}) {
        CMissingTexturesDlg dialog;
        dialog.m_text = CMissingTextures::GetText();
        CString shown;
        // DoModal blocks until the dialog closes, so the driver must exist before it. Its step
        // copies the text before pressing the button that ends the dialog.
        ModalDialogDriver driver(L"Warning", {[&](HWND d) {
                                     wchar_t text[256] = {};
                                     ::GetDlgItemTextW(d, IDC_MISSING_TEXTURES_LIST, text, 256);
                                     shown = text;
                                     ModalDialogDriver::Press(d, button);
                                 }});
        EXPECT_EQ(button, dialog.DoModal());
        EXPECT_EQ(L"Missing Textures:\r\nwood.jpg\r\nMissing Transparency Textures:\r\nfade.png\r\n", shown);
    }
    CMissingTextures::Clear();
}
