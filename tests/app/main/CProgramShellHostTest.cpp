/*
 * Calls CProgramShellHost directly and checks that a capture request arrives at the screen capture
 * with the right document, kind and option, and that the Liquify panel it makes is the effects
 * dialog. The capture test replaces the static CScreenCapture::Picker for its duration, so nothing
 * appears on the screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "animexport/CScreenCapture.h"
#include "app/main/CProgramShellHost.h"
#include "document/CZelkoraDoc.h"
#include "effects/CLiquifyDlg.h"

// What the canvas view asks of the subsystems above it reaches their windows.
TEST(ProgramShellHostForTheView, CapturesReachTheScreenCapture)
{
    CProgramShellHost host;
    CZelkoraDoc document;
    std::vector<std::pair<int, BOOL>> captures;
    // Records the call in place of the real picker and returns FALSE, so no capture is reported.
    // The document is checked on each call, the kind and option at the end.
    CScreenCapture::Picker = [&](CDocument* doc, CScreenCapture::Kind kind, BOOL option) {
        EXPECT_EQ(&document, doc);
        captures.emplace_back(kind, option);
        return FALSE;
    };
    // The host translates the view's capture constants into the screen capture's own kinds, and
    // the bool into a BOOL: region with true arrives as {kindRegion, TRUE}.
    host.CaptureScreen(&document, CViewHost::captureRegion, true);
    host.CaptureScreen(&document, CViewHost::captureWindow, false);
    host.CaptureScreen(&document, CViewHost::captureFullOrLast, false);
    host.CaptureScreen(&document, CViewHost::captureRegion, false);
    // Cleared before captures goes out of scope, as the static hook would otherwise keep a
    // reference to it.
    CScreenCapture::Picker = nullptr;
    const std::vector<std::pair<int, BOOL>> expected = {{CScreenCapture::kindRegion, TRUE},
                                                        {CScreenCapture::kindWindow, FALSE},
                                                        {CScreenCapture::kindFullOrLast, FALSE},
                                                        {CScreenCapture::kindRegion, FALSE}};
    EXPECT_EQ(expected, captures);
}

TEST(ProgramShellHostForTheView, TheLiquifyPanelIsTheEffectsPanel)
{
    CProgramShellHost host;
    // Ownership passes to the caller, so the panel is deleted with this pointer.
    std::unique_ptr<CLiquifyPanel> panel(host.CreateLiquifyPanel());
    ASSERT_NE(nullptr, panel);
    auto* dialog = dynamic_cast<CLiquifyDlg*>(panel.get());
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(dialog, panel->GetPanelWindow());
}
