/*
 * Checks which host answers for each capability: the do-nothing None() while no program hosts
 * exist, and another one while a CProgramHosts object lives. The second test calls the defaults
 * through Current(), so it relies on no hosts being left installed by an earlier test. The last
 * two tests skip the slots and call a program host directly, following the call to the capture
 * picker or the Liquify dialog. The picker is replaced through a static hook, which has to be
 * cleared again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "animexport/CCaptureDlg.h"
#include "animexport/CScreenCapture.h"
#include "app/main/CProgramHosts.h"
#include "document/CZelkoraDoc.h"
#include "effects/CLiquifyDlg.h"

namespace {

// Whether each capability's installed host is the do-nothing one.
std::vector<bool> InstalledDefaults()
{
    // One entry for each capability, in a fixed order, so the index of a wrong entry in a failure
    // names the host. A new capability needs a line here and a higher count in the test that
    // compares the list.
    return {&CShellHost::Current() == &CShellHost::None(),
            &CCanvasCommandHost::Current() == &CCanvasCommandHost::None(),
            &CCaptureHost::Current() == &CCaptureHost::None(),
            &CDragOutTrayHost::Current() == &CDragOutTrayHost::None(),
            &CEmbeddedProjectHost::Current() == &CEmbeddedProjectHost::None(),
            &CExportHost::Current() == &CExportHost::None(),
            &CLibraryPanesHost::Current() == &CLibraryPanesHost::None(),
            &CLiquifyHost::Current() == &CLiquifyHost::None(),
            &CPaintStyleHost::Current() == &CPaintStyleHost::None(),
            &CPdfPagesHost::Current() == &CPdfPagesHost::None(),
            &CPrintHost::Current() == &CPrintHost::None(),
            &CPsdReaderHost::Current() == &CPsdReaderHost::None(),
            &CScreenRecorderHost::Current() == &CScreenRecorderHost::None(),
            &CSignatureHost::Current() == &CSignatureHost::None(),
            &CVectorImportHost::Current() == &CVectorImportHost::None()};
}

} // namespace

// The program's entry installs a host for every capability, each in its own
// slot, and puts the do-nothing ones back when it ends.
TEST(ProgramHosts, EveryCapabilityIsInstalledWhileTheHostsLive)
{
    const std::vector<bool> none(15, true);
    // Asserted, because the check after the block means nothing unless the slots started out with
    // the defaults.
    ASSERT_EQ(none, InstalledDefaults());
    {
        // The inner block ends the hosts' life before the last check, so their destructor has put
        // the defaults back by then.
        CProgramHosts hosts;
        // All entries must be false, so a single slot without its own host fails the test.
        EXPECT_EQ(std::vector<bool>(15, false), InstalledDefaults());
    }
    EXPECT_EQ(none, InstalledDefaults());
}

// Without the program's hosts a dialog is "not available", not "cancelled".
TEST(ProgramHosts, TheDefaultsAnswerNotAvailable)
{
    // The defaults are called with plain, empty arguments, since only the answer counts here.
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
    // Calls that create something have no HostAnswer to give; they say "not available" with a null
    // pointer, and FollowEditingMode below with false.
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
    // Takes the place of running the dialog, so no window opens and the test doesn't wait for
    // input. The picker arrives with its mode and magnifier already set, and IDCANCEL ends the run
    // as if the user had cancelled.
    CScreenCapture::RunPicker = [&](CCaptureDlg& picker) {
        captures.emplace_back(picker.m_windowMode, picker.m_zoom);
        return static_cast<INT_PTR>(IDCANCEL);
    };
    // The last argument turns the magnifier on, which gives {0, 1}. The same region call with
    // false at the end gives {0, 0}, so the setting does not carry over from one capture to the
    // next.
    host.CaptureScreen(&document, CCaptureHost::captureRegion, true);
    host.CaptureScreen(&document, CCaptureHost::captureWindow, false);
    host.CaptureScreen(&document, CCaptureHost::captureFullOrLast, false);
    host.CaptureScreen(&document, CCaptureHost::captureRegion, false);
    // The hook is static and its lambda refers to the local captures, so it must be cleared before
    // this function returns.
    CScreenCapture::RunPicker = nullptr;
    const std::vector<std::tuple<int, int>> expected = {{0, 1}, {1, 0}, {0, 0}, {0, 0}};
    EXPECT_EQ(expected, captures);
}

TEST(ProgramLiquify, TheLiquifyPanelIsTheEffectsPanel)
{
    CProgramLiquify host;
    // The host returns a plain pointer that the caller owns; the unique_ptr deletes the panel at
    // the end.
    std::unique_ptr<CLiquifyPanel> panel(host.CreateLiquifyPanel());
    ASSERT_NE(nullptr, panel);
    // The host's return type is only the panel interface, so the cast is what proves that the
    // effects dialog stands behind it.
    auto* dialog = dynamic_cast<CLiquifyDlg*>(panel.get());
    ASSERT_NE(nullptr, dialog);
    // The panel is its own window: both pointers lead to the same object.
    EXPECT_EQ(dialog, panel->GetPanelWindow());
}
