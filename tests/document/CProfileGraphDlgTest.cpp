/*
 * Drives the custom motion dialog through its curve, preset list and animated preview. A
 * ModalDialogDriver is set up first, then DoModal blocks while the driver's steps press buttons
 * and read the dialog's members, and the results kept in local variables are checked after it
 * returns. Presets are real files: factory ones are only read, and user ones are registered with
 * the fixture, which deletes them. The preview's timer is held off for all the tests, so they
 * advance it themselves by calling OnTimer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/CUserDiffData.h"
#include "document/CKeyFR.h"
#include "document/CProfileGraphDlg.h"
#include "platform/classlib/AfxMessageBox.h"
#include "tests/geometry/ModalDialogDriver.h"

namespace {

const wchar_t kCaption[] = L"Custom Motion";

struct Point
{
    double x;
    double y;
};

// Takes copies of the points, so the result can still be compared after the dialog has changed its
// curve or closed.
std::vector<Point> GraphPoints(const CBlackProfile& graph)
{
    std::vector<Point> points;
    for (int i = 0; i < graph.GetPointCount(); ++i)
        points.push_back({graph.GetPoint(i)->x, graph.GetPoint(i)->y});
    return points;
}

void ExpectPoints(const std::vector<Point>& expected, const std::vector<Point>& actual)
{
    // A failed ASSERT leaves this helper, which keeps the loop from indexing past the shorter
    // list.
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(expected[i].x, actual[i].x) << i;
        EXPECT_DOUBLE_EQ(expected[i].y, actual[i].y) << i;
    }
}

void WriteFile(const CString& path, const std::string& bytes)
{
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.Close();
}

// Reads the names from the list box itself, so the tests see what a user would see. A name has to
// fit in MAX_PATH characters including its terminator.
std::vector<CString> ListTexts(HWND dialog)
{
    HWND list = ::GetDlgItem(dialog, CProfileGraphDlg::kPresetList);
    std::vector<CString> texts;
    const int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t buffer[MAX_PATH] = {};
        ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
        texts.emplace_back(buffer);
    }
    return texts;
}

// Gives -1 when the text is not listed, which the tests use to show that a preset has gone. The
// comparison is exact, including case.
int ListIndexOf(HWND dialog, const wchar_t* text)
{
    const std::vector<CString> texts = ListTexts(dialog);
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] == text)
            return static_cast<int>(i);
    }
    return -1;
}

// LB_SETCURSEL changes the selection without telling the parent, so the LBN_SELCHANGE that a mouse
// click would cause is sent by hand. Without it the dialog would not load the preset.
void SelectPreset(HWND dialog, int index)
{
    HWND list = ::GetDlgItem(dialog, CProfileGraphDlg::kPresetList);
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(CProfileGraphDlg::kPresetList, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
}

bool Visible(HWND dialog, int id)
{
    // Looks at the control's own style bit. IsWindowVisible would also depend on whether the
    // dialog around it is visible.
    return (::GetWindowLongW(::GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

// Holds off the preview timer around each test and undoes what a test leaves behind: the static
// timer flag, the message box hook and the preset files.
class CProfileGraphDlgTest : public ::testing::Test
{
protected:
    void SetUp() override { CProfileGraphDlg::s_bNoTimer = TRUE; }
    void TearDown() override
    {
        CProfileGraphDlg::s_bNoTimer = FALSE;
        // An empty hook replaces the test's own. Some hooks capture local variables by reference
        // and must not be called after the test has ended.
        AfxSetMessageBoxHook(AfxMessageBoxHook());
        for (const CString& path : m_cleanup)
            ::DeleteFileW(path);
    }
    // Builds a path in the user preset folder and registers it for deletion in TearDown, also when
    // the test fails half way. The file need not exist yet.
    CString UserFile(const wchar_t* name)
    {
        CString path = CProfileGraphDlg::UserPresetFolder() + L"\\" + name;
        m_cleanup.push_back(path);
        return path;
    }

    std::vector<CString> m_cleanup;
};

} // namespace

TEST_F(CProfileGraphDlgTest, ShowsTheKeyframesPointsOnlyForItsOwnCurve)
{
    // Only easing 100 marks a keyframe as having its own curve. With any other value the stored
    // points are ignored and the dialog starts with the flat curve from (0, 0.5) to (1, 0.5).
    struct Case
    {
        int easing;
        std::vector<Point> expected;
    } cases[] = {
        {100, {{0.0, 0.5}, {0.3, 0.8}, {1.0, 0.5}}},
        {5, {{0.0, 0.5}, {1.0, 0.5}}},
        {0, {{0.0, 0.5}, {1.0, 0.5}}},
    };
    for (const Case& c : cases) {
        CKeyFR key;
        key.Easing = c.easing;
        BYTE table[256];
        // A level that the flat curve does not produce, so a table overwritten on cancel would be
        // noticed.
        std::fill(std::begin(table), std::end(table), BYTE{200});
        key.Profile.SetTable(table);
        for (Point p : {Point{0.0, 0.5}, Point{0.3, 0.8}, Point{1.0, 0.5}})
            key.Profile.AddPoint(p.x, p.y);

        CProfileGraphDlg dialog;
        dialog.m_pKey = &key;
        std::vector<Point> shown;
        ModalDialogDriver driver(kCaption, {[&](HWND d) {
                                     shown = GraphPoints(dialog.m_graph);
                                     ModalDialogDriver::Press(d, IDCANCEL);
                                 }});
        EXPECT_EQ(IDCANCEL, dialog.DoModal());
        ExpectPoints(c.expected, shown);
        // Cancel leaves the keyframe as it was.
        EXPECT_EQ(c.easing, key.Easing);
        EXPECT_EQ(200, key.Profile.GetTable()[128]);
        EXPECT_EQ(3, key.Profile.GetPointCount());
    }
}

TEST_F(CProfileGraphDlgTest, OkOnTheFlatCurveStoresCustomEasingAndTheFlatTable)
{
    CKeyFR key;
    key.Easing = 7;
    CProfileGraphDlg dialog;
    dialog.m_pKey = &key;
    BYTE graphTable[256] = {};
    // The graph's table is copied before OK is pressed, to be compared with what the keyframe
    // receives.
    ModalDialogDriver driver(kCaption, {[&](HWND d) {
                                 std::copy(std::begin(dialog.m_graph.m_table), std::end(dialog.m_graph.m_table),
                                           graphTable);
                                 ModalDialogDriver::Press(d, IDOK);
                             }});
    EXPECT_EQ(IDOK, dialog.DoModal());
    // OK turns the former easing 7 into 100, the value under which the stored curve is shown again
    // next time.
    EXPECT_EQ(100, key.Easing);
    ASSERT_TRUE(key.Profile.HasTable());
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(graphTable[i], key.Profile.GetTable()[i]) << i;
        // Half height on a scale of 0 to 255 is 127.5, so both 127 and 128 are accepted.
        EXPECT_NEAR(127, key.Profile.GetTable()[i], 1) << i;
    }
    ASSERT_EQ(2, key.Profile.GetPointCount());
    double x = -1, y = -1;
    key.Profile.GetPoint(1, x, y);
    EXPECT_EQ(1.0, x);
    EXPECT_EQ(0.5, y);
}

// With no keyframe set there is nowhere to store the curve, so OK must not close the dialog. The
// second step can only run if it is still open, and it then cancels so that DoModal returns.
TEST_F(CProfileGraphDlgTest, OkWithoutAKeyframeKeepsTheDialogOpen)
{
    CProfileGraphDlg dialog;
    bool stillOpen = false;
    ModalDialogDriver driver(kCaption, {[](HWND d) { ModalDialogDriver::Press(d, IDOK); },
                                        [&](HWND d) {
                                            stillOpen = true;
                                            ModalDialogDriver::Press(d, IDCANCEL);
                                        }});
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_TRUE(stillOpen);
}

TEST_F(CProfileGraphDlgTest, SavesAPresetUnderASafeNameAndDeletesItAfterAsking)
{
    // The name as it should appear on disk: both the slash and the question mark of the typed name
    // become underscores.
    const CString stored = UserFile(L"Swing_Low_.profile");
    ::DeleteFileW(stored);
    CString question;
    UINT questionType = 0;
    // Answers yes in place of a message box, which would otherwise wait for a user, and keeps the
    // question for the checks below.
    AfxSetMessageBoxHook([&](const CString& text, UINT type) {
        question = text;
        questionType = type;
        return IDYES;
    });
    CProfileGraphDlg dialog;
    bool namingShown = false, namingHidden = false, listed = false, existed = false, gone = false;
    ModalDialogDriver driver(kCaption, {[&](HWND d) {
                                 EXPECT_FALSE(Visible(d, CProfileGraphDlg::kName));
                                 ModalDialogDriver::Press(d, CProfileGraphDlg::kSaveCurrent);
                                 namingShown = Visible(d, CProfileGraphDlg::kName) &&
                                               Visible(d, CProfileGraphDlg::kSave) &&
                                               Visible(d, CProfileGraphDlg::kCancelSave) &&
                                               Visible(d, CProfileGraphDlg::kNameLabel);
                                 // Neither character is allowed in a Windows file name, so the
                                 // dialog has to replace them before it creates the file.
                                 ModalDialogDriver::SetText(d, CProfileGraphDlg::kName, L"Swing/Low?");
                                 ModalDialogDriver::Press(d, CProfileGraphDlg::kSave);
                                 namingHidden = !Visible(d, CProfileGraphDlg::kName) && !dialog.m_bNaming;
                                 existed = FileExists(stored) != FALSE;
                                 const int index = ListIndexOf(d, L"Swing_Low_");
                                 listed = index >= 0;
                                 SelectPreset(d, index);
                                 ModalDialogDriver::Press(d, CProfileGraphDlg::kDeleteSelected);
                                 // Deleting must remove both the file and its list entry.
                                 gone = !FileExists(stored) && ListIndexOf(d, L"Swing_Low_") < 0;
                                 ModalDialogDriver::Press(d, IDCANCEL);
                             }});
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_TRUE(namingShown);
    EXPECT_TRUE(namingHidden);
    EXPECT_TRUE(existed);
    EXPECT_TRUE(listed);
    EXPECT_EQ(L"Selete preset 'Swing_Low_' ?", question);
    // The low four bits of the type select the set of buttons; the mask leaves out icon and
    // default button flags.
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), questionType & 0xF);
    EXPECT_TRUE(gone);
}

TEST_F(CProfileGraphDlgTest, DeletingAFactoryPresetHidesItForTheUserAndKeepsItsFile)
{
    CUserDiffData folder(L"Pantello", L"Animation");
    const CString factory = folder.GetFactoryFolder() + L"\\Soft Start.profile";
    ASSERT_TRUE(FileExists(factory));
    // The dialog creates this file to hide the factory preset. Registering it here matters for
    // other tests, because a marker left behind would keep Soft Start out of their lists.
    const CString marker = UserFile(L"Soft Start_deleted_.profile");
    AfxSetMessageBoxHook([](const CString&, UINT) { return IDYES; });
    CProfileGraphDlg dialog;
    // Both start at the value that fails, so the test cannot pass if the step does not run.
    bool listedBefore = false, listedAfter = true;
    ModalDialogDriver driver(kCaption, {[&](HWND d) {
                                 const int index = ListIndexOf(d, L"Soft Start");
                                 listedBefore = index >= 0;
                                 SelectPreset(d, index);
                                 ModalDialogDriver::Press(d, CProfileGraphDlg::kDeleteSelected);
                                 listedAfter = ListIndexOf(d, L"Soft Start") >= 0;
                                 ModalDialogDriver::Press(d, IDCANCEL);
                             }});
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_TRUE(listedBefore);
    EXPECT_FALSE(listedAfter);
    EXPECT_TRUE(FileExists(factory));
    EXPECT_TRUE(FileExists(marker));
}

TEST_F(CProfileGraphDlgTest, EscapeWhileNamingSavesInsteadOfClosing)
{
    const CString stored = UserFile(L"Escaped.profile");
    ::DeleteFileW(stored);
    CProfileGraphDlg dialog;
    bool saved = false;
    // The key is posted, not sent, so that it passes through the dialog's message loop, where it
    // can be handled before it reaches the edit field. A sent message would go straight to the
    // field's window procedure. The outcome is therefore checked in a second step.
    ModalDialogDriver driver(kCaption, {[](HWND d) {
                                            ModalDialogDriver::Press(d, CProfileGraphDlg::kSaveCurrent);
                                            ModalDialogDriver::SetText(d, CProfileGraphDlg::kName, L"Escaped");
                                            ::PostMessageW(::GetDlgItem(d, CProfileGraphDlg::kName), WM_KEYDOWN,
                                                           VK_ESCAPE, 0);
                                        },
                                        [&](HWND d) {
                                            saved = FileExists(stored) && !Visible(d, CProfileGraphDlg::kName);
                                            ModalDialogDriver::Press(d, IDCANCEL);
                                        }});
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    // Two steps show that Escape left the dialog open; had it closed, the second would have had no
    // window to work on.
    EXPECT_EQ(2, driver.StepsRun());
    EXPECT_TRUE(saved);
}

TEST_F(CProfileGraphDlgTest, DamagedFilesAndOtherFilesLeaveTheCurveAFactoryPresetLoads)
{
    // The length is given explicitly because the data contains zero bytes, which would end an
    // ordinary C string. All three files are written before the dialog opens, so that they are in
    // its list.
    WriteFile(UserFile(L"zz short.profile"), std::string("\x05\x00\x00\x00\x01\x02\x03", 7));
    WriteFile(UserFile(L"zz empty.profile"), std::string(4, '\0'));
    WriteFile(UserFile(L"zz text.profile"), "not a curve at all");

    CKeyFR key;
    // Needed for the dialog to show the keyframe's own points, which then serve as the curve that
    // must survive.
    key.Easing = 100;
    BYTE table[256] = {};
    key.Profile.SetTable(table);
    const std::vector<Point> custom = {{0.0, 0.5}, {0.4, 0.9}, {1.0, 0.5}};
    for (Point p : custom)
        key.Profile.AddPoint(p.x, p.y);

    CProfileGraphDlg dialog;
    dialog.m_pKey = &key;
    std::vector<std::vector<Point>> afterDamaged;
    std::vector<Point> afterFactory;
    ModalDialogDriver driver(kCaption, {[&](HWND d) {
                                 // Damaged files are still listed, since their names look like any
                                 // other preset. Selecting one must leave the current curve
                                 // untouched, so the points are recorded after each.
                                 for (const wchar_t* name : {L"zz short", L"zz empty", L"zz text"}) {
                                     const int index = ListIndexOf(d, name);
                                     EXPECT_GE(index, 0) << CStringA(name).GetString();
                                     SelectPreset(d, index);
                                     afterDamaged.push_back(GraphPoints(dialog.m_graph));
                                 }
                                 // Loading a good preset last proves that selecting does change
                                 // the curve, so the unchanged points before it were not just a
                                 // selection without effect.
                                 SelectPreset(d, ListIndexOf(d, L"Soft Start"));
                                 afterFactory = GraphPoints(dialog.m_graph);
                                 ModalDialogDriver::Press(d, IDCANCEL);
                             }});
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    ASSERT_EQ(3u, afterDamaged.size());
    for (const std::vector<Point>& points : afterDamaged)
        ExpectPoints(custom, points);
    ExpectPoints({{0.0, 0.5}, {0.45, 0.32}, {1.0, 0.5}}, afterFactory);
}

TEST_F(CProfileGraphDlgTest, FiveSecondPreviewRunsFadesOutAndFadesInByTimerSteps)
{
    CProfileGraphDlg dialog;
    // State expected after a total number of timer steps. A positive pause counts down while the
    // square fades out, a negative one counts up to 0 while it fades in, and the frame stands
    // still meanwhile. At step 171 the pause reaches 0 and the frame already moves on to 1.
    struct Checkpoint
    {
        int steps; // timer steps taken in all
        int frame;
        int pause;
    };
    // 150 steps from left to right, one more to rest at the end, ten fading
    // out (then back at the left), ten fading in, then running again.
    const Checkpoint checkpoints[] = {{150, 150, 0}, {151, 150, 10}, {160, 150, 1}, {161, 0, -10},
                                      {170, 0, -1},  {171, 1, 0},    {172, 2, 0}};
    std::vector<std::pair<int, int>> seen;
    int startLeft = -1, endLeft = -1, expectedStart = 0, expectedEnd = 0;
    // Finds the square in the picture itself, not in the dialog's variables. Pixels take four
    // bytes with blue first, so the test asks for strong blue, some green and little red. It gives
    // -1 if the row has no such pixel.
    auto squareLeft = [&]() {
        // The first strongly blue pixel of the middle row.
        CQuickBitmap& shown = dialog.m_preview.m_shown;
        const int row = shown.GetHeight() / 2;
        for (int x = 0; x < shown.GetWidth(); ++x) {
            const BYTE* p = shown.GetBits() + (static_cast<size_t>(row) * shown.GetWidth() + x) * 4;
            if (p[0] > 150 && p[1] > 70 && p[2] < 60)
                return x;
        }
        return -1;
    };
    ModalDialogDriver driver(kCaption, {[&](HWND d) {
                                 ModalDialogDriver::Press(d, CProfileGraphDlg::kModeColor);
                                 ModalDialogDriver::Press(d, CProfileGraphDlg::kLength5);
                                 // Five seconds come to 150 frames, which is 30 steps per second.
                                 EXPECT_EQ(150, dialog.PreviewFrames);
                                 EXPECT_EQ(0, dialog.PreviewMode);
                                 int taken = 0;
                                 for (const Checkpoint& checkpoint : checkpoints) {
                                     while (taken < checkpoint.steps) {
                                         dialog.OnTimer(CProfileGraphDlg::kTimerPreview);
                                         // A step draws the frame it finds and then advances. The
                                         // first step therefore shows frame 0 although the counter
                                         // already stands at 1, and step 151 shows frame 150, the
                                         // end of the curve.
                                         if (++taken == 1)
                                             startLeft = squareLeft();
                                         if (taken == 151)
                                             endLeft = squareLeft();
                                     }
                                     seen.push_back({dialog.PreviewFrame, dialog.PreviewPause});
                                 }
                                 const int w = dialog.m_preview.m_shown.GetWidth();
                                 // Where the square should be at time t: 30 pixels from the left
                                 // for a curve value of 0, and w - 60 for a value of 1. It asks
                                 // the same curve as the preview, so small deviations at the ends
                                 // of the curve do not matter.
                                 auto leftAt = [&](double t) {
                                     return 30 +
                                            static_cast<int>((w - 90) * dialog.m_graph.Evaluate(t, 0.0, 1.0) + 0.5);
                                 };
                                 expectedStart = leftAt(0.0);
                                 expectedEnd = leftAt(1.0);
                                 ModalDialogDriver::Press(d, IDCANCEL);
                             }});
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    ASSERT_EQ(std::size(checkpoints), seen.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(checkpoints[i].frame, seen[i].first) << checkpoints[i].steps;
        EXPECT_EQ(checkpoints[i].pause, seen[i].second) << checkpoints[i].steps;
    }
    // At full strength the square's outer ring is dark: its colour starts one
    // pixel in.
    EXPECT_NEAR(30, expectedStart, 1);
    EXPECT_EQ(expectedStart + 1, startLeft);
    EXPECT_EQ(expectedEnd + 1, endLeft);
    // Guards against a square that stays where it is, which could satisfy the two checks above if
    // the curve gave nearly the same value at both ends.
    EXPECT_GT(endLeft, startLeft + 100);
}

TEST_F(CProfileGraphDlgTest, AnOvershootingCurveMovesTheSquarePastItsEndPlace)
{
    CProfileGraphDlg dialog;
    int endPlace = 0, overshootLeft = 0;
    ModalDialogDriver driver(kCaption, {[&](HWND d) {
                                 SelectPreset(d, ListIndexOf(d, L"Overshoot"));
                                 // The one second length has 30 frames, so 28 steps draw frame 27,
                                 // at time 27 / 30 = 0.9.
                                 ModalDialogDriver::Press(d, CProfileGraphDlg::kLength1);
                                 // Frame 27 of 30 lies where the curve runs beyond the end.
                                 for (int i = 0; i < 28; ++i)
                                     dialog.OnTimer(CProfileGraphDlg::kTimerPreview);
                                 const int w = dialog.m_preview.m_shown.GetWidth();
                                 endPlace = 30 + (w - 90);
                                 // The value must exceed 1. With a width of 290 and a value of 1.1
                                 // the square would start at 30 + 220 = 250, beyond its end place
                                 // at 230.
                                 const double v = dialog.m_graph.Evaluate(0.9, 0.0, 1.0);
                                 EXPECT_GT(v, 1.0);
                                 overshootLeft = 30 + static_cast<int>((w - 90) * v + 0.5);
                                 // The square's colour starts inside its dark ring.
                                 const int row = dialog.m_preview.m_shown.GetHeight() / 2;
                                 // Looks one pixel inside the calculated edge. If the value were
                                 // cut off at 1, the square would lie further left than
                                 // calculated.
                                 const BYTE* p = dialog.m_preview.m_shown.GetBits() +
                                                 (static_cast<size_t>(row) * w + overshootLeft + 1) * 4;
                                 EXPECT_GT(p[0], 150);
                                 EXPECT_LT(p[2], 120);
                                 ModalDialogDriver::Press(d, IDCANCEL);
                             }});
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_GT(overshootLeft, endPlace);
}
