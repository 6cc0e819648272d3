#include <gtest/gtest.h>

#include "effects/CExportColorDlg.h"

namespace {

// Presses a button as soon as the dialog is open.
class PressingColorDlg : public CExportColorDlg
{
public:
    explicit PressingColorDlg(int button) : m_button(button) {}
    BOOL OnInitDialog() override
    {
        const BOOL result = CExportColorDlg::OnInitDialog();
        PostMessage(WM_COMMAND, MAKEWPARAM(m_button, BN_CLICKED), 0);
        return result;
    }

private:
    int m_button;
};

TEST(CExportColorDlgTest, OkAndCancelHandTheExponentsBackUnchanged)
{
    for (int button : {IDOK, IDCANCEL}) {
        PressingColorDlg dialog(button);
        dialog.m_dRed = 1.5;
        dialog.m_dGreen = 0.25;
        dialog.m_dBlue = 2.0;
        EXPECT_EQ(button, dialog.DoModal());
        EXPECT_EQ(1.5, dialog.m_dRed);
        EXPECT_EQ(0.25, dialog.m_dGreen);
        EXPECT_EQ(2.0, dialog.m_dBlue);
    }
}

} // namespace
