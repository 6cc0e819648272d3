/*
 * Sends capture commands to the canvas view as WM_COMMAND and checks what they leave in the view
 * and its document. The fixture sets up command routing and shows a 200 x 150 view before a test
 * body runs. Tests that need a picture first switch the document to capture mode and load a tiny
 * known one. A fake edit host takes the place of the plug-in runner, so a test decides what a
 * plug-in writes and whether it reports success.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "commands/CCanvasCommands.h"
#include "commands/CCaptureCommands.h"
#include "resources/CaptureResource.h"
#include "resources/Resource.h"
#include "tests/commands/CanvasCommandRouting.h"
#include "tests/commands/FakeCaptureEditHost.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CHistoryThumbnail.h"

namespace {

// A 4 x 3 capture whose every pixel tells its place: R = x, G = y, B = 9.
std::vector<BYTE> PlaceCapture()
{
    std::vector<BYTE> pixels(4 * 3 * 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            // Rows are packed without padding, three bytes a pixel: the pixel at x = 2, y = 1
            // starts at (1 * 4 + 2) * 3 = 18 and holds 2, 1, 9.
            BYTE* p = &pixels[static_cast<size_t>(y * 4 + x) * 3];
            p[0] = static_cast<BYTE>(x);
            p[1] = static_cast<BYTE>(y);
            p[2] = 9;
        }
    return pixels;
}

class CaptureCommandsTest : public CanvasFixture<>
{
protected:
    CanvasCommandRouting routing;

    CaptureCommandsTest() : CanvasFixture(200, 150) { RouteCanvasCommands(document); }
    void SetUp() override { ASSERT_TRUE(Show(200, 150)); }
    void Command(UINT id) { view.SendMessage(WM_COMMAND, id, 0); }
    // The document in capture mode, holding the place capture.
    void EnterCaptureMode()
    {
        document.EditingMode = 0;
        const std::vector<BYTE> pixels = PlaceCapture();
        document.SetCaptureImage(pixels.data(), 4, 3);
        ASSERT_TRUE(document.HasCaptureImage());
    }
    std::vector<BYTE> Raw() const
    {
        // Returns a copy, so bytes taken before a command do not follow later changes to the
        // document's buffer.
        return std::vector<BYTE>(document.CaptureRaw,
                                 document.CaptureRaw + document.CaptureRawWidth * document.CaptureRawHeight * 3);
    }
    std::vector<BYTE> Processed() const
    {
        return std::vector<BYTE>(document.CaptureImage,
                                 document.CaptureImage + document.CaptureWidth * document.CaptureHeight * 3);
    }
    FakeCaptureEditHost editing;
};

} // namespace

TEST_F(CaptureCommandsTest, MinimizeBeforeCaptureTogglesItsMark)
{
    view.m_minimizeBeforeCapture = 0;
    Command(ID_CAPTURE_MINIMIZE);
    EXPECT_EQ(1, view.m_minimizeBeforeCapture);
    Command(ID_CAPTURE_MINIMIZE);
    EXPECT_EQ(0, view.m_minimizeBeforeCapture);
}

// Each Extras command runs its own file of the Extras folder beside the
// program on the capture; a plug-in that fails leaves capture and processed
// image as they were, one that succeeds is processed again.
TEST_F(CaptureCommandsTest, ExtrasPluginsChangeTheCaptureOnlyWhenTheyRun)
{
    const struct
    {
        const char* name;
        UINT id;
        bool succeeds;
        const wchar_t* file;
    } cases[] = {
        {"first, failing", ID_EXTRAS_PLUGIN_FIRST, false, L"\\Extras\\Negative.xtr"},
        {"second, failing", ID_EXTRAS_PLUGIN_SECOND, false, L"\\Extras\\TornEdges.xtr"},
        {"first, inverting", ID_EXTRAS_PLUGIN_FIRST, true, L"\\Extras\\Negative.xtr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnterCaptureMode();
        const std::vector<BYTE> before = Raw();
        CString path;
        // The hook holds path and c by reference and both live for one turn of the loop, so each
        // turn installs its own.
        editing.OnRunExtrasPlugin = [&](BYTE* pixels, int width, int height, const CString& file, CView*) {
            path = file;
            EXPECT_EQ(4, width);
            EXPECT_EQ(3, height);
            // A plug-in that fails may have written before it gave up.
            for (int i = 0; i < width * height * 3; ++i)
                pixels[i] = static_cast<BYTE>(255 - pixels[i]);
            return c.succeeds;
        };
        Command(c.id);
        wchar_t module[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, module, MAX_PATH);
        // The last backslash goes with the program's file name, because the expected file names
        // begin with one.
        CString folder(module);
        folder = folder.Left(folder.ReverseFind(L'\\'));
        EXPECT_EQ(folder + c.file, path);
        // The hook inverts the buffer in the failing cases too, so equality with the old bytes
        // shows that its writes were dropped: 2, 1, 9 must not become 253, 254, 246.
        std::vector<BYTE> expected = before;
        if (c.succeeds)
            for (BYTE& b : expected)
                b = static_cast<BYTE>(255 - b);
        EXPECT_EQ(expected, Raw());
        EXPECT_EQ(expected, Processed());
    }
}

TEST_F(CaptureCommandsTest, WithoutACaptureNoPluginRuns)
{
    bool ran = false;
    editing.OnRunExtrasPlugin = [&](BYTE*, int, int, const CString&, CView*) { return ran = true; };
    Command(ID_EXTRAS_PLUGIN_FIRST);
    // The direct call shows that the refusal does not depend on the command route.
    CCaptureCommands::RunExtrasPlugin(view, L"TornEdges.xtr");
    EXPECT_FALSE(ran);
}

// In editing, Quick Note is the view's tool command 32779.
TEST_F(CaptureCommandsTest, QuickNoteInEditingChoosesTheToolOfItsCommand)
{
    // Starting from another tool makes the change to Inert visible.
    view.m_toolMode = ToolMode::Selector;
    Command(ID_CAPTURE_QUICK_NOTE);
    EXPECT_EQ(ToolMode::Inert, view.m_toolMode);
}

// The history belongs to capture mode.
TEST_F(CaptureCommandsTest, HistoryTogglesItsFlagAndFreesTheThumbnails)
{
    // The document is still in editing mode here, so the command must leave the flag at 0.
    Command(ID_CAPTURE_HISTORY);
    EXPECT_EQ(0, view.m_historyShown);
    document.EditingMode = 0;
    view.m_captureHistory.Add(new CHistoryThumbnail(L"a.png", nullptr));
    Command(ID_CAPTURE_HISTORY);
    EXPECT_EQ(1, view.m_historyShown);
    EXPECT_EQ(0, view.m_captureHistory.GetSize());
    // Hiding must empty the list just as showing did, so a new entry goes in before the second
    // toggle.
    view.m_captureHistory.Add(new CHistoryThumbnail(L"b.png", nullptr));
    Command(ID_CAPTURE_HISTORY);
    EXPECT_EQ(0, view.m_historyShown);
    EXPECT_EQ(0, view.m_captureHistory.GetSize());
}
