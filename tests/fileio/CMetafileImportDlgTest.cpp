/*
 * Runs the metafile import dialog for real and checks what it shows and what it gives back. A
 * derived dialog performs a scripted step as soon as the controls are ready, then posts a button
 * press that ends the modal loop. The tests set members before DoModal, change controls in the
 * step and compare the members afterwards. They cover the import mode, the two size fields, the
 * variant for SVG files and the upper limit on the width.
 */
#include <gtest/gtest.h>

#include <functional>

#include "fileio/CMetafileImportDlg.h"
#include "resources/Resource.h"
#include "tests/support/FakeUserPrompt.h"

namespace {

// Runs a step on the open dialog, then ends it with the given button.
class ScriptedImportDlg : public CMetafileImportDlg
{
public:
    ScriptedImportDlg(std::function<void(CMetafileImportDlg&)> step, int button)
        : m_step(std::move(step)), m_button(button)
    {}

    BOOL OnInitDialog() override
    {
        // The base class comes first, so the controls exist and show the members' values when the
        // step looks at them.
        const BOOL result = CMetafileImportDlg::OnInitDialog();
        m_opened = true;
        m_step(*this);
        // The button is posted, so it is handled after initialization has finished and the modal
        // loop is running.
        PostMessage(WM_COMMAND, MAKEWPARAM(m_button, BN_CLICKED), 0);
        return result;
    }

    bool m_opened = false;

private:
    std::function<void(CMetafileImportDlg&)> m_step;
    int m_button;
};

// The mode is the distance from the first radio button, so the button ids must be consecutive and
// in the order of the modes. With none checked the result is -1.
int CheckedMode(CWnd& dlg)
{
    for (int id = IDC_METAFILE_AS_BITMAP; id <= IDC_METAFILE_OBJECTS; ++id)
        if (dlg.IsDlgButtonChecked(id))
            return id - IDC_METAFILE_AS_BITMAP;
    return -1;
}

TEST(CMetafileImportDlgTest, ShowsTheModeAndTakesTheChosenOneBack)
{
    // The mode shown must be the one passed in, and OK takes over the chosen one. In the last case
    // 0 is picked over 2 but Cancel leaves the member at 2.
    struct Case
    {
        int modeIn, chosen, button, modeOut;
    } cases[] = {
        {0, 0, IDOK, 0}, {2, 3, IDOK, 3}, {0, 1, IDOK, 1}, {3, 0, IDOK, 0}, {2, 0, IDCANCEL, 2},
    };
    for (const Case& c : cases) {
        int shown = -1;
        ScriptedImportDlg dlg(
            [&](CMetafileImportDlg& d) {
                shown = CheckedMode(d);
                d.CheckRadioButton(IDC_METAFILE_AS_BITMAP, IDC_METAFILE_OBJECTS, IDC_METAFILE_AS_BITMAP + c.chosen);
            },
            c.button);
        dlg.Mode = c.modeIn;
        EXPECT_EQ(dlg.DoModal(), c.button);
        EXPECT_TRUE(dlg.m_opened);
        EXPECT_EQ(shown, c.modeIn);
        EXPECT_EQ(dlg.Mode, c.modeOut) << c.modeIn << " " << c.chosen;
    }
}

TEST(CMetafileImportDlgTest, SizesComeBackAfterOk)
{
    CString title, width, package;
    ScriptedImportDlg dlg(
        [&](CMetafileImportDlg& d) {
            d.GetWindowText(title);
            d.GetDlgItemText(IDC_METAFILE_WIDTH, width);
            d.GetDlgItemText(IDC_METAFILE_PACKAGE_SIZE, package);
            // The fields are read before they are overwritten, so one run checks both the initial
            // values, 400 and 200, and the way back to the members.
            d.SetDlgItemText(IDC_METAFILE_WIDTH, L"640");
            d.SetDlgItemText(IDC_METAFILE_PACKAGE_SIZE, L"50");
        },
        IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(title, L"Metafile Import");
    EXPECT_EQ(width, L"400");
    EXPECT_EQ(package, L"200");
    EXPECT_EQ(dlg.Width, 640u);
    EXPECT_EQ(dlg.PackageSize, 50u);
}

TEST(CMetafileImportDlgTest, SvgImportOffersNoBitmap)
{
    CString title;
    BOOL bitmapEnabled = TRUE;
    int shown = -1;
    ScriptedImportDlg dlg(
        [&](CMetafileImportDlg& d) {
            d.GetWindowText(title);
            // Mode 0, the bitmap, is disabled for SVG. The test sets no mode itself, yet the
            // dialog opens with 1 and returns it.
            bitmapEnabled = d.GetDlgItem(IDC_METAFILE_AS_BITMAP)->IsWindowEnabled();
            shown = CheckedMode(d);
        },
        IDOK);
    dlg.SvgMode = 1;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(title, L"SVG Import");
    EXPECT_FALSE(bitmapEnabled);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(dlg.Mode, 1);
}

// A width wider than the widest canvas is refused with the canvas's range
// and the dialog stays open for another; one the canvas holds is taken, as
// is one below 30, which stands for the canvas's own width.
TEST(CMetafileImportDlgTest, WidthsWiderThanACanvasAreRefused)
{
    // 4000 and 4001 lie on either side of the limit. 12 is below 30 and still comes back as typed,
    // since the dialog does not convert it.
    const struct
    {
        const wchar_t* typed;
        bool taken;
    } cases[] = {
        {L"4000", true},
        {L"12", true},
        {L"4001", false},
        {L"400500", false},
    };
    for (const auto& c : cases) {
        ScopedUserPrompt prompts;
        // OK after typing; Cancel closes a dialog that stayed open.
        ScriptedImportDlg dlg(
            [&](CMetafileImportDlg& d) {
                d.CheckRadioButton(IDC_METAFILE_AS_BITMAP, IDC_METAFILE_OBJECTS, IDC_METAFILE_OBJECTS);
                d.SetDlgItemText(IDC_METAFILE_WIDTH, c.typed);
                // This OK is queued ahead of the Cancel that the class posts after the step. An
                // accepted width ends the dialog with OK; a refused one leaves it open, and Cancel
                // then ends it. The return value therefore tells which happened.
                d.PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            },
            IDCANCEL);
        EXPECT_EQ(c.taken ? IDOK : IDCANCEL, dlg.DoModal()) << _wtoi(c.typed);
        if (c.taken) {
            EXPECT_TRUE(prompts.prompt.texts.empty());
            EXPECT_EQ(static_cast<UINT>(_wtoi(c.typed)), dlg.Width);
        } else {
            // Exactly one message may appear, so the Cancel that follows must not check the width
            // again.
            ASSERT_EQ(1u, prompts.prompt.texts.size()) << _wtoi(c.typed);
            EXPECT_EQ(CString(L"The canvas can be 1 to 4000 pixels wide and high."), prompts.prompt.texts[0]);
        }
    }
}

} // namespace
