/*
 * Checks the document's capture options, static canvas, startup settings and drawing of a captured
 * image. Commands go through the document's own routing, while fake hosts and a dialog driver give
 * the answers a user would give. The results are read back from document fields, stored settings,
 * view hints and pixels. Hosts and drivers must be in place before the command runs, because the
 * dialogs are answered during the call.
 */
#include <gtest/gtest.h>

#include "core/CSettings.h"
#include "resources/Resource.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/document/FakeCaptureHost.h"
#include "tests/document/FakeSettingsDialogHost.h"
#include "tests/geometry/ModalDialogDriver.h"

namespace {

// Stands in for a menu item during a command update and records what the handler sets. It
// overrides SetCheck and Enable, so no real menu is needed.
class StateProbe : public CCmdUI
{
public:
    // -1 means the handler never made the call, which differs from an explicit 0.
    int m_nCheck = -1;
    int m_nEnabled = -1;
    void SetCheck(int nCheck = 1) override { m_nCheck = nCheck; }
    void Enable(BOOL bOn = TRUE) override { m_nEnabled = bOn ? 1 : 0; }
};

// Sends the update notification the framework would send for a menu item, with the probe as its
// CCmdUI, and returns the probe so that a test can read its check and enabled state.
StateProbe StateOf(CZelkoraDoc& doc, UINT id)
{
    StateProbe probe;
    probe.m_nID = id;
    doc.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr);
    return probe;
}

class DocumentCapture : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // The document is a member of the fixture, not a heap object, so closing it must not
        // delete it.
        doc.m_bAutoDelete = FALSE;
    }

    CZelkoraDoc doc;
};

TEST_F(DocumentCapture, ClosingWritesTheCaptureValuesEvenWhenCapturingWasNeverUsed)
{
    // This one is made with new because OnCloseDocument deletes it; the fixture's own document
    // would not do.
    auto* closing = new CZelkoraDoc;
    closing->Capture.DibToClipboard = 0;
    closing->Capture.Values[CZelkoraDoc::kCaptureIncludeCursor] = 1;
    closing->Capture.Values[CZelkoraDoc::kCaptureCursorS] = 0;
    closing->Capture.Values[CZelkoraDoc::kCaptureCursorG] = 1;
    // Gamma is stored in hundredths. In double arithmetic 0.29 * 100 falls just below 29, so plain
    // truncation would store 28.
    closing->Capture.Gamma = 0.29;
    closing->OnCloseDocument(); // deletes the document
    // The first five rows are values set above. The others were not touched and show that closing
    // writes the defaults as well.
    const struct
    {
        const wchar_t* section;
        const wchar_t* key;
        int value;
    } written[] = {{L"Settings", L"Dib", 0},        {L"Settings", L"Cursor", 1},  {L"Settings", L"CursorS", 0},
                   {L"Settings", L"CursorG", 1},    {L"Settings", L"DGamma", 29}, {L"Settings", L"JPG", 90},
                   {L"Settings", L"Wait", 500},     {L"Resize", L"Type3", 3},     {L"Sharpen", L"Value", 25},
                   {L"Settings", L"AllowFkeys", 1}, {L"Font", L"Size", 11}};
    // The fallback -99 equals none of the expected values, so a key that was not written fails the
    // check.
    for (const auto& w : written)
        EXPECT_EQ(w.value, CSettings::GetInt(w.section, w.key, -99)) << w.section << L"/" << w.key;
    EXPECT_EQ(CString(L"Arial"), CSettings::GetString(L"Font", L"Name", L""));
}

TEST_F(DocumentCapture, CursorOptionsExcludeEachOtherAndNeedTheCursor)
{
    // Each command toggles its own option. Turning S on clears G and the reverse, as in row three,
    // where 1, 0, 1 becomes 1, 1, 0. Toggling the cursor itself leaves S and G as they are: row
    // two goes from 1, 1, 0 to 0, 1, 0. The last row shows that the G command still toggles with
    // the cursor off.
    const struct
    {
        UINT command;
        int include, s, g; // before
        int afterInclude, afterS, afterG;
    } cases[] = {
        {ID_CAPTURE_INCLUDE_CURSOR, 0, 0, 0, 1, 0, 0}, {ID_CAPTURE_INCLUDE_CURSOR, 1, 1, 0, 0, 1, 0},
        {ID_CAPTURE_CURSOR_S, 1, 0, 1, 1, 1, 0},       {ID_CAPTURE_CURSOR_S, 1, 1, 0, 1, 0, 0},
        {ID_CAPTURE_CURSOR_G, 1, 1, 0, 1, 0, 1},       {ID_CAPTURE_CURSOR_G, 0, 0, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        doc.Capture.Values[CZelkoraDoc::kCaptureIncludeCursor] = c.include;
        doc.Capture.Values[CZelkoraDoc::kCaptureCursorS] = c.s;
        doc.Capture.Values[CZelkoraDoc::kCaptureCursorG] = c.g;
        RunCommand(doc, c.command);
        EXPECT_EQ(c.afterInclude, doc.Capture.Values[CZelkoraDoc::kCaptureIncludeCursor]) << c.command;
        EXPECT_EQ(c.afterS, doc.Capture.Values[CZelkoraDoc::kCaptureCursorS]) << c.command;
        EXPECT_EQ(c.afterG, doc.Capture.Values[CZelkoraDoc::kCaptureCursorG]) << c.command;
        EXPECT_EQ(c.afterInclude, StateOf(doc, ID_CAPTURE_INCLUDE_CURSOR).m_nCheck);
        EXPECT_EQ(c.afterS, StateOf(doc, ID_CAPTURE_CURSOR_S).m_nCheck);
        EXPECT_EQ(c.afterG, StateOf(doc, ID_CAPTURE_CURSOR_G).m_nCheck);
        // S and G keep their check marks when the cursor is off but can't be chosen, so their
        // enabled state follows the include option.
        EXPECT_EQ(c.afterInclude, StateOf(doc, ID_CAPTURE_CURSOR_S).m_nEnabled);
        EXPECT_EQ(c.afterInclude, StateOf(doc, ID_CAPTURE_CURSOR_G).m_nEnabled);
    }
}

TEST_F(DocumentCapture, StaticCanvasOfAGivenSizeSetsCanvasAndFrame)
{
    // These start as the opposite of what is expected below, so that each check proves a change.
    doc.ExportCrop = 1;
    doc.FixedFrameSize = 0;
    doc.TimelineShown = 0;
    HintRecorderView view(doc);
    // The driver has to exist before SetStaticCanvas, which doesn't return until its modal dialog
    // closes.
    ModalDialogDriver driver(L"Set Static Canvas Size", {[](HWND d) {
                                 ModalDialogDriver::SetText(d, IDC_CANVAS_WIDTH, L"640");
                                 ModalDialogDriver::SetText(d, IDC_CANVAS_HEIGHT, L"480");
                                 ModalDialogDriver::Press(d, IDOK);
                             }});
    EXPECT_TRUE(doc.SetStaticCanvas());
    EXPECT_EQ(640, doc.CanvasWidth);
    EXPECT_EQ(480, doc.CanvasHeight);
    EXPECT_EQ(CRect(0, 0, 640, 480), doc.FrameRect);
    EXPECT_EQ(1, doc.FixedFrameSize);
    EXPECT_EQ(1, doc.TimelineShown);
    EXPECT_EQ(0, doc.ExportCrop);
    EXPECT_EQ(1, view.Count(DocumentHint::CanvasSizeChanged));
    EXPECT_EQ(1, StateOf(doc, ID_STATIC_CANVAS).m_nCheck);
}

TEST_F(DocumentCapture, AStaticCanvasLargerThanAProjectKeepsIsRefusedWithTheRange)
{
    doc.CanvasWidth = 300;
    doc.CanvasHeight = 200;
    // The first step goes one pixel over the limit and is refused with the dialog still open. The
    // second corrects only the height, to the limit itself, and the width of 640 typed before is
    // kept.
    ModalDialogDriver driver(L"Set Static Canvas Size", {[](HWND d) {
                                                             ModalDialogDriver::SetText(d, IDC_CANVAS_WIDTH, L"640");
                                                             ModalDialogDriver::SetText(d, IDC_CANVAS_HEIGHT, L"4001");
                                                             ModalDialogDriver::Press(d, IDOK);
                                                         },
                                                         [](HWND d) {
                                                             ModalDialogDriver::SetText(d, IDC_CANVAS_HEIGHT, L"4000");
                                                             ModalDialogDriver::Press(d, IDOK);
                                                         }});
    EXPECT_TRUE(doc.SetStaticCanvas());
    // Two steps run means the refusal did not close the dialog.
    EXPECT_EQ(2, driver.StepsRun());
    EXPECT_EQ(std::vector<CString>{L"The canvas can be 1 to 4000 pixels wide and high."}, messages);
    EXPECT_EQ(640, doc.CanvasWidth);
    EXPECT_EQ(4000, doc.CanvasHeight);
}

TEST_F(DocumentCapture, ResetToDynamicOrAZeroSizeMakesTheCanvasDynamic)
{
    // The reset button ignores the typed 640 and leaves the frame rectangle alone. OK with a width
    // of zero or less also makes the canvas dynamic, but empties the frame.
    const struct
    {
        const wchar_t* width;
        int button;
        bool keepsFrame;
    } cases[] = {{L"640", IDC_CANVAS_RESET_DYNAMIC, true}, {L"0", IDOK, false}, {L"-5", IDOK, false}};
    for (const auto& c : cases) {
        doc.CanvasWidth = 300;
        doc.CanvasHeight = 200;
        doc.FrameRect.SetRect(0, 0, 300, 200);
        // Everything is switched on again for each case, since the case before has cleared it.
        doc.FixedFrameSize = doc.TimelineShown = doc.ExportCrop = doc.AnimationMode = 1;
        int timelineShown = 0;
        frameHost.OnShowTimelinePane = [&] { ++timelineShown; };
        HintRecorderView view(doc);
        ModalDialogDriver driver(L"Set Static Canvas Size", {[&](HWND d) {
                                     ModalDialogDriver::SetText(d, IDC_CANVAS_WIDTH, c.width);
                                     ModalDialogDriver::Press(d, c.button);
                                 }});
        // False is the answer for a dynamic canvas, not a sign of failure; the flags below have
        // changed all the same.
        EXPECT_FALSE(doc.SetStaticCanvas()) << c.width;
        EXPECT_EQ(c.keepsFrame ? CRect(0, 0, 300, 200) : CRect(0, 0, 0, 0), doc.FrameRect) << c.width;
        EXPECT_EQ(0, doc.FixedFrameSize);
        EXPECT_EQ(0, doc.TimelineShown);
        EXPECT_EQ(0, doc.ExportCrop);
        EXPECT_EQ(0, doc.AnimationMode);
        EXPECT_EQ(1, timelineShown);
        EXPECT_EQ(0, view.Count(DocumentHint::CanvasSizeChanged));
        // Only the flags and the frame change. The canvas keeps its 300 pixels, which is why no
        // size hint is sent.
        EXPECT_EQ(300, doc.CanvasWidth);
        EXPECT_EQ(0, StateOf(doc, ID_STATIC_CANVAS).m_nCheck);
    }
}

TEST_F(DocumentCapture, CancelLeavesTheCanvasAsItWas)
{
    doc.FrameRect.SetRect(0, 0, 300, 200);
    doc.FixedFrameSize = doc.TimelineShown = doc.ExportCrop = doc.AnimationMode = 1;
    ModalDialogDriver driver(L"Set Static Canvas Size", {[](HWND d) {
                                 // With OK a width of 0 would make the canvas dynamic, so this
                                 // shows that Cancel discards what was typed.
                                 ModalDialogDriver::SetText(d, IDC_CANVAS_WIDTH, L"0");
                                 ModalDialogDriver::Press(d, IDCANCEL);
                             }});
    RunCommand(doc, ID_STATIC_CANVAS);
    EXPECT_EQ(CRect(0, 0, 300, 200), doc.FrameRect);
    EXPECT_EQ(1, doc.FixedFrameSize);
    EXPECT_EQ(1, doc.TimelineShown);
    EXPECT_EQ(1, doc.ExportCrop);
    EXPECT_EQ(1, doc.AnimationMode);
}

TEST_F(DocumentCapture, CaptureSettingsShowTheValuesAndStoreTheAnswer)
{
    FakeSettingsDialogHost dialogs;
    const BYTE pixel[3] = {1, 2, 3};
    // A capture of one pixel gives the accepted settings an image to process.
    doc.SetCaptureImage(pixel, 1, 1);
    int processed = 0;
    FakeCaptureHost capture;
    capture.OnPostProcessCapture = [&](CZelkoraDoc& d, CView*) {
        // A call for another document would add 100, so a total of 1 means exactly one call, for
        // this document.
        processed += &d == &doc ? 1 : 100;
        return true;
    };
    HintRecorderView view(doc);
    doc.Capture.Values[CZelkoraDoc::kCaptureShade] = 0x123456;
    CSettingsDialogHost::CaptureSettings shown;
    dialogs.OnEditCaptureSettings = [&](CSettingsDialogHost::CaptureSettings& s) {
        // The copy is taken before the answer is filled in, so it holds what the document offered.
        shown = s;
        s.jpegQuality = 80;
        s.wait = 250;
        s.keepTrack = 12;
        s.clipboardDib = FALSE;
        s.startInvisible = FALSE;
        s.windowText = FALSE;
        // -1 stands for no choice: the drag type the document had before must survive, unlike the
        // other fields answered here.
        s.dragType = -1;
        return true;
    };
    const int dragType = doc.Capture.Values[CZelkoraDoc::kCaptureDragType];
    RunCommand(doc, ID_CAPTURE_SETTINGS);
    EXPECT_EQ(90u, shown.jpegQuality);
    EXPECT_EQ(100u, shown.keepTrack);
    EXPECT_EQ(TRUE, shown.startInvisible);
    EXPECT_EQ(TRUE, shown.windowText);
    EXPECT_EQ(0x123456u, shown.color);
    EXPECT_EQ(80, doc.Capture.Values[CZelkoraDoc::kCaptureJpegQuality]);
    EXPECT_EQ(dragType, doc.Capture.Values[CZelkoraDoc::kCaptureDragType]);
    // The answer left the color at 0x123456, yet the stored shade ends as 0.
    EXPECT_EQ(0, doc.Capture.Values[CZelkoraDoc::kCaptureShade]);
    // The key names are compared as spelled here, KeppTrack and SHowText included. Changing a
    // spelling would cut the program off from values already stored under it.
    const struct
    {
        const wchar_t* key;
        int value;
    } written[] = {{L"JPG", 80}, {L"Wait", 250}, {L"KeppTrack", 12}, {L"StartTray", 0}, {L"SHowText", 0}};
    for (const auto& w : written)
        EXPECT_EQ(w.value, Setting(w.key)) << w.key;
    EXPECT_EQ(1, processed);
    EXPECT_EQ(1, view.Count(DocumentHint::ZoomActualSize));
}

TEST_F(DocumentCapture, StartupSettingsTakeTheHostsAnswerAndTellTheFrame)
{
    FakeSettingsDialogHost dialogs;
    int frameCloseTray = -99;
    host.OnSetCloseToTray = [&](int value) { frameCloseTray = value; };
    // Both start as the opposite of what the dialog should be shown, so the checks pass only if
    // the callback ran and was given TRUE and FALSE.
    BOOL shownHide = FALSE, shownStart = TRUE;
    dialogs.OnEditStartupSettings = [&](BOOL& hide, BOOL& start) {
        shownHide = hide;
        shownStart = start;
        hide = FALSE;
        start = TRUE;
        return true;
    };
    RunCommand(doc, ID_STARTUP_SETTINGS);
    EXPECT_TRUE(shownHide);
    EXPECT_FALSE(shownStart);
    // The hide answer is stored as CloseTray and also passed to the frame at once; the start
    // answer is stored as StartTray.
    EXPECT_EQ(0, Setting(L"CloseTray"));
    EXPECT_EQ(1, Setting(L"StartTray"));
    EXPECT_EQ(0, frameCloseTray);
}

// Without an application there is no dialog: as if cancelled.
TEST_F(DocumentCapture, WithoutTheApplicationsDialogsNothingChanges)
{
    // -99 stays in place if the frame is never told, and it is also what Setting gives for a key
    // that was not written.
    int frameCloseTray = -99;
    host.OnSetCloseToTray = [&](int value) { frameCloseTray = value; };
    for (UINT id : {ID_CAPTURE_SETTINGS, ID_STARTUP_SETTINGS})
        RunCommand(doc, id);
    EXPECT_EQ(90, doc.Capture.Values[CZelkoraDoc::kCaptureJpegQuality]);
    for (const wchar_t* key : {L"JPG", L"KeppTrack", L"CloseTray", L"StartTray"})
        EXPECT_EQ(-99, Setting(key)) << key;
    EXPECT_EQ(-99, frameCloseTray);
}

} // namespace

// The processed capture lands 1 : 1 at the point; what lies beyond the
// rectangle or the capture stays as it was.
TEST_F(DocumentCapture, DrawCapturePaintsTheProcessedImageAtThePoint)
{
    // Three bytes a pixel in red, green, blue order, top row first and rows unpadded: 200, 10, 20
    // is top left and 90, 100, 110 bottom right.
    const BYTE pixels[2 * 2 * 3] = {200, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110};
    doc.SetCaptureImage(pixels, 2, 2);
    ASSERT_TRUE(doc.HasCaptureImage());
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    // The bitmap is made for the screen DC because a new memory DC holds a monochrome bitmap, and
    // one compatible with it would lose the colors.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 6, 6);
    ::ReleaseDC(nullptr, screen);
    // The old bitmap is kept so it can be selected back, since a bitmap should not be deleted
    // while a DC holds it.
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    RECT all = {0, 0, 6, 6};
    ::FillRect(memory, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    CDC dc;
    dc.Attach(memory);
    // The rectangle is nine rows high but the capture only two, so painting covers x 2 to 3 and y
    // 3 to 4.
    doc.DrawCapture(&dc, CPoint(2, 3), CRect(0, 0, 2, 9));
    EXPECT_EQ(RGB(200, 10, 20), ::GetPixel(memory, 2, 3));
    EXPECT_EQ(RGB(30, 40, 50), ::GetPixel(memory, 3, 3));
    EXPECT_EQ(RGB(90, 100, 110), ::GetPixel(memory, 3, 4));
    // This point lies inside the rectangle's height but below the capture's last row; the next one
    // lies right of both.
    EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(memory, 2, 5));
    EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(memory, 4, 3));
    // Without this the CDC destructor would delete the DC a second time, after DeleteDC below.
    dc.Detach();
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
}
