/*
 * Tests the program's host objects, through which lower layers reach dialogs and windows of higher
 * ones. Each capability has a current host and a do-nothing default; the first tests check that
 * the program's set replaces the defaults for its lifetime and that the defaults answer without
 * showing anything. The others call single program hosts directly and check which dialog or picker
 * they reach, with modal ones ended by the test itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "animexport/CCaptureDlg.h"
#include "animexport/CScreenCapture.h"
#include "main/CProgramHosts.h"
#include "document/CZelkoraDoc.h"
#include "effects/CExportColorDlg.h"
#include "effects/CLiquifyDlg.h"
#include "tests/support/ModalStep.h"

namespace {

// Whether each capability's installed host is the do-nothing one.
std::vector<bool> InstalledDefaults()
{
    // Hosts are compared by address: an entry is true while the slot still refers to the shared
    // default object. A new capability needs a line here, or the installation test won't notice
    // it.
    return {&CShellHost::Current() == &CShellHost::None(),
            &CBitmapEffectsHost::Current() == &CBitmapEffectsHost::None(),
            &CCanvasCommandHost::Current() == &CCanvasCommandHost::None(),
            &CCaptureHost::Current() == &CCaptureHost::None(),
            &CClipboardFilesHost::Current() == &CClipboardFilesHost::None(),
            &CDragOutTrayHost::Current() == &CDragOutTrayHost::None(),
            &CEmbeddedProjectHost::Current() == &CEmbeddedProjectHost::None(),
            &CExportColorsHost::Current() == &CExportColorsHost::None(),
            &CExportHost::Current() == &CExportHost::None(),
            &CImageLoaderHost::Current() == &CImageLoaderHost::None(),
            &CLibraryPanesHost::Current() == &CLibraryPanesHost::None(),
            &CLiquifyHost::Current() == &CLiquifyHost::None(),
            &CPaintStyleHost::Current() == &CPaintStyleHost::None(),
            &CPdfPagesHost::Current() == &CPdfPagesHost::None(),
            &CPrintHost::Current() == &CPrintHost::None(),
            &CPropertiesPageHost::Current() == &CPropertiesPageHost::None(),
            &CPsdReaderHost::Current() == &CPsdReaderHost::None(),
            &CScreenRecorderHost::Current() == &CScreenRecorderHost::None(),
            &CSettingsDialogHost::Current() == &CSettingsDialogHost::None(),
            &CSignatureHost::Current() == &CSignatureHost::None(),
            &CVectorImportHost::Current() == &CVectorImportHost::None()};
}

} // namespace

// The program's entry installs a host for every capability, each in its own
// slot, and puts the do-nothing ones back when it ends.
TEST(ProgramHosts, EveryCapabilityIsInstalledWhileTheHostsLive)
{
    // Sized from the list itself, so a longer list needs no change here. The first check makes
    // sure that no earlier test left a host installed, since the later ones would mean little
    // otherwise.
    const std::vector<bool> none(InstalledDefaults().size(), true);
    ASSERT_EQ(none, InstalledDefaults());
    {
        // The inner block ends the hosts' life before the last check.
        CProgramHosts hosts;
        EXPECT_EQ(std::vector<bool>(none.size(), false), InstalledDefaults());
    }
    EXPECT_EQ(none, InstalledDefaults());
}

// Without the program's hosts a dialog is "not available", not "cancelled".
TEST(ProgramHosts, TheDefaultsAnswerNotAvailable)
{
    // These calls pass null windows and buffers, which works because the default hosts answer at
    // once. Creators answer with a null pointer and the tray with false instead of a HostAnswer.
    int mode = 0, width = 0, packageSize = 0;
    EXPECT_EQ(HostAnswer::NotAvailable,
              CVectorImportHost::Current().AskMetafileImport(nullptr, mode, width, packageSize));
    CSignatureHost::Signature signature;
    EXPECT_EQ(HostAnswer::NotAvailable, CSignatureHost::Current().DrawSignature(nullptr, signature));
    CPrintHost::EnhancedPrint choice{};
    EXPECT_EQ(HostAnswer::NotAvailable,
              CPrintHost::Current().EditEnhancedPrint(nullptr, nullptr, 10, 10, CString(), choice));
    CString path;
    EXPECT_EQ(HostAnswer::NotAvailable,
              CScreenRecorderHost::Current().SaveRecordedFrames(nullptr, CStringArray(), 30, 30, path));
    std::vector<BYTE> output;
    EXPECT_EQ(HostAnswer::NotAvailable,
              CBitmapEffectsHost::Current().RunEffectBrowser(nullptr, nullptr, 0, 0, CString(), false, output));
    double red = 1, green = 1, blue = 1;
    EXPECT_EQ(HostAnswer::NotAvailable, CExportColorsHost::Current().EditExportColors(nullptr, nullptr, nullptr, 0, 0,
                                                                                      nullptr, red, green, blue));
    EXPECT_EQ(nullptr, CLiquifyHost::Current().CreateLiquifyPanel());
    EXPECT_EQ(nullptr, CScreenRecorderHost::Current().NewScreenRecorder());
    EXPECT_EQ(HostAnswer::NotAvailable, CLibraryPanesHost::Current().BrowseObjectLibrary());
    EXPECT_FALSE(CDragOutTrayHost::Current().FollowEditingMode(1));
}

// What the canvas view asks of the subsystems above it reaches their windows.
TEST(ProgramCapture, CapturesReachTheScreenCapture)
{
    CProgramCapture host;
    CZelkoraDoc document;
    // Window mode and magnifier of each picker run.
    std::vector<std::tuple<int, int>> captures;
    // Stands in for running the picker window: it notes the settings the picker was given and ends
    // each run as cancelled, so nobody has to pick an area.
    CScreenCapture::RunPicker = [&](CCaptureDlg& picker) {
        captures.emplace_back(picker.m_windowMode, picker.m_zoom);
        return static_cast<INT_PTR>(IDCANCEL);
    };
    host.CaptureScreen(&document, CCaptureHost::captureRegion, true);
    host.CaptureScreen(&document, CCaptureHost::captureWindow, false);
    host.CaptureScreen(&document, CCaptureHost::captureFullOrLast, false);
    host.CaptureScreen(&document, CCaptureHost::captureRegion, false);
    // The hook is static and its lambda refers to the local captures vector, so it must not
    // outlast this test.
    CScreenCapture::RunPicker = nullptr;
    // In call order: region with the flag set gives {0, 1}, window gives {1, 0}, and full-or-last
    // and region without the flag both give {0, 0}.
    const std::vector<std::tuple<int, int>> expected = {{0, 1}, {1, 0}, {0, 0}, {0, 0}};
    EXPECT_EQ(expected, captures);
}

TEST(ProgramLiquify, TheLiquifyPanelIsTheEffectsPanel)
{
    CProgramLiquify host;
    // The caller owns the panel that the host returns; dialog below is only another view of the
    // same object and must not be deleted.
    std::unique_ptr<CLiquifyPanel> panel(host.CreateLiquifyPanel());
    ASSERT_NE(nullptr, panel);
    auto* dialog = dynamic_cast<CLiquifyDlg*>(panel.get());
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(dialog, panel->GetPanelWindow());
}

// The object's and the export's colour correction run the one dialog, each
// with its own caption; OK is Done and Cancel is Cancelled.
TEST(ProgramColorCorrection, EachRunsTheDialogWithItsCaptionAndTellsOkFromCancel)
{
    CProgramBitmapEffects effects;
    CProgramExportColors exportColors;
    // A 4 x 4 picture at 4 bytes a pixel, 64 bytes in all, with a second buffer of the same size
    // for the dialog's other pixel argument.
    std::vector<BYTE> pixels(4 * 4 * 4, 128);
    std::vector<BYTE> copy = pixels;
    const struct
    {
        bool object;
        INT_PTR ending;
        HostAnswer answer;
        const wchar_t* caption;
        int rgbOnly;
    } cases[] = {{true, IDCANCEL, HostAnswer::Cancelled, L"Object Color Correction", 0},
                 {true, IDOK, HostAnswer::Done, L"Object Color Correction", 0},
                 {false, IDCANCEL, HostAnswer::Cancelled, L"Color Correction", 1},
                 {false, IDOK, HostAnswer::Done, L"Color Correction", 1}};
    for (const auto& c : cases) {
        // Red starts away from 1.0, so a correction reset to neutral on either ending would show
        // in the last check.
        double red = 1.5, green = 1.0, blue = 1.0;
        // This value and the -1 below match no case, so a step that never met the dialog fails the
        // checks instead of passing by chance.
        HostAnswer answer = HostAnswer::NotAvailable;
        CString caption;
        int rgbOnly = -1;
        RunWithModalStep(
            [&] {
                answer = c.object ? effects.EditObjectColors(nullptr, pixels.data(), copy.data(), 4, 4, nullptr, red,
                                                             green, blue)
                                  : exportColors.EditExportColors(nullptr, pixels.data(), copy.data(), 4, 4, nullptr,
                                                                  red, green, blue);
            },
            [&] {
                // Runs while the first function is blocked in its modal loop, so the active window
                // should be the dialog under test.
                const HWND active = ::GetActiveWindow();
                auto* dialog = dynamic_cast<CExportColorDlg*>(CWnd::FromHandlePermanent(active));
                // If some other window is active, it is cancelled so that the modal loop can end
                // and the test fails rather than hangs.
                if (dialog == nullptr) {
                    ::PostMessageW(active, WM_COMMAND, IDCANCEL, 0);
                    return;
                }
                // Caption and flag are read before EndDialog, while the dialog's window still
                // exists.
                dialog->GetWindowText(caption);
                rgbOnly = dialog->m_nRGBOnly;
                dialog->EndDialog(c.ending);
            });
        EXPECT_EQ(c.answer, answer) << c.caption;
        EXPECT_EQ(CString(c.caption), caption);
        EXPECT_EQ(c.rgbOnly, rgbOnly) << c.caption;
        // Nothing was edited, so OK must hand back the same factor as Cancel.
        EXPECT_EQ(1.5, red) << c.caption;
    }
}
