// The loopback server's sockets come before the system headers.
#include <winsock2.h>

#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cwctype>
#include <deque>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "animexport/CDownloadFile.h"
#include "animexport/CExportAnimationDlg.h"
#include "animexport/CFfmpegCommand.h"
#include "animexport/CFfmpegProcess.h"
#include "core/CSettings.h"
#include "core/CUserDiffData.h"
#include "document/CZelkoraDoc.h"
#include "imaging/CISImageEx.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/CAtomicFile.h"
#include "platform/classlib/CCommonDialog.h"
#include "platform/classlib/CFileDialog.h"
#include "tests/animexport/LoopbackServer.h"
#include "tests/animexport/FrameMd5.h"
#include "tests/animexport/StoredZip.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/imaging/ScratchFolder.h"
#include "tests/support/MessagePump.h"

namespace {

// A Unix path of the build seen through Wine's Z: drive.
CString ThroughZ(const char* unixPath)
{
    // For example /build/ffmpeg becomes Z:\build\ffmpeg. The path must be absolute, because
    // without the leading slash the result would be relative to the current folder of drive Z:.
    CString path(unixPath);
    path.Replace(L'/', L'\\');
    return L"Z:" + path;
}

// The program the tests start as ffmpeg. It takes its behaviour from PANTELLO_STANDIN_MODE and
// writes its log to the file named by PANTELLO_STANDIN_LOG, so both have to be set before the
// export starts it.
const CString& StandIn()
{
    static const CString path = ThroughZ(PANTELLO_STANDIN_FFMPEG);
    return path;
}

std::string ReadAll(const CString& path)
{
    // Binary mode keeps the line ends as they are; the tests count lines ending in \r\n, which
    // text mode would turn into \n. A file that cannot be opened reads as an empty string.
    std::ifstream in(path.GetString(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    // The search goes on one character after the last match, so overlapping matches count as well:
    // "aa" occurs twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The ids of the running processes of the given program.
std::vector<DWORD> ProcessesOf(const wchar_t* exeName)
{
    std::vector<DWORD> ids;
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {};
    // Process32FirstW fails unless the size is filled in beforehand.
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry)) {
        if (_wcsicmp(entry.szExeFile, exeName) == 0)
            ids.push_back(entry.th32ProcessID);
    }
    ::CloseHandle(snapshot);
    // Sorted because the callers pass the list to std::set_difference, which needs both of its
    // ranges in order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The parent ids of the running processes, by process id.
std::vector<std::pair<DWORD, DWORD>> ProcessParents()
{
    std::vector<std::pair<DWORD, DWORD>> parents;
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry))
        parents.emplace_back(entry.th32ProcessID, entry.th32ParentProcessID);
    ::CloseHandle(snapshot);
    return parents;
}

// Reads a file under /proc, whose size is not known in advance, block by block until nothing more
// comes. A process can end between being listed and being read; its file then fails to open and
// gives an empty string, which matches nothing.
std::string ReadSystemFile(const std::wstring& path)
{
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::string();
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    // The limit is tested before a block is read, so the result can pass 65536 bytes by less than
    // one block.
    while (bytes.size() < 65536 && ::ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    ::CloseHandle(file);
    return bytes;
}

// The Unix ids of this Wine prefix's processes whose command line names the
// program. Wine forgets a process it ended while the process was starting,
// yet the process may run on: only the Unix side still sees it.
std::vector<DWORD> UnixProcessesOf(const char* exeName)
{
    std::vector<DWORD> ids;
    char prefix[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableA("WINEPREFIX", prefix, MAX_PATH);
    // The call returns 0 when the variable is not set, and the size needed when the buffer is too
    // small. Without a usable prefix the processes cannot be told from those of other prefixes, so
    // none are listed.
    if (length == 0 || length >= MAX_PATH)
        return ids;
    // Entries in environ are separated by NUL characters. With a NUL on both sides only a whole
    // entry matches: the prefix /home/w does not match WINEPREFIX=/home/w2.
    const std::string entry = std::string(1, '\0') + "WINEPREFIX=" + prefix + std::string(1, '\0');
    WIN32_FIND_DATAW found = {};
    HANDLE search = ::FindFirstFileW(L"Z:\\proc\\*", &found);
    if (search == INVALID_HANDLE_VALUE)
        return ids;
    do {
        // Besides the numbered process folders, /proc holds names such as cpuinfo and meminfo.
        if (!iswdigit(found.cFileName[0]))
            continue;
        const std::wstring folder = std::wstring(L"Z:\\proc\\") + found.cFileName;
        std::string command = ReadSystemFile(folder + L"\\cmdline");
        // The command line is lowered before the search, so exeName has to be given in lower case.
        std::transform(command.begin(), command.end(), command.begin(), [](char c) { return char(tolower(c)); });
        if (command.find(exeName) == std::string::npos)
            continue;
        // The first entry in environ has no NUL before it; the one put in front here lets it match
        // like the others. The folder's name is the process id in decimal.
        if (('\0' + ReadSystemFile(folder + L"\\environ")).find(entry) != std::string::npos)
            ids.push_back(wcstoul(found.cFileName, nullptr, 10));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Goes by the program's file name alone, so a copy left over from an earlier test counts as
// running too. Only the Windows side is asked; UnixProcessesOf covers processes that Wine no
// longer lists.
bool StandInRunning()
{
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    bool found = false;
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry))
        found = found || _wcsicmp(entry.szExeFile, L"stand-in-ffmpeg.exe") == 0;
    ::CloseHandle(snapshot);
    return found;
}

// Sets up a 16 x 12 document with one shape keyed at frames 0 and 6, which renders as seven frames
// at 30 frames a second; the expected counts and durations below follow from that. The dialog
// works in a scratch folder, where the tests find the frame list, the log and the outputs. Message
// boxes, file dialogs and the browser are replaced by hooks that record and answer.
class FfmpegExportTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        ASSERT_TRUE(doc.OnNewDocument());
        doc.SetCanvasSize(16, 12);
        CDrawObject* object = AddShape(doc, L"mover", false, 0, 0, 8, 8);
        // The same id that the two keyframes below are given.
        object->ObjectId = 1;
        CKeyFR snapshot;
        doc.Animation.AddKeyframe(0, 1, L"mover", snapshot, LANE_MOTION, 0);
        doc.Animation.AddKeyframe(6, 1, L"mover", snapshot, LANE_MOTION, 0);
        doc.StoreScene();
        doc.Animation.SetFrameRate(30);
        dialog.SetDocument(&doc);
        dialog.SetTempFolder(folder.path);
        dialog.m_strFfmpegFolder = folder.path;
        ASSERT_TRUE(dialog.Create(CExportAnimationDlg::IDD, nullptr));
        dialog.m_strFfmpegPath = StandIn();
        ::SetEnvironmentVariableW(L"PANTELLO_STANDIN_LOG", folder.File(L"log.txt"));
        Mode(L"ok");
        m_previousHook = AfxSetMessageBoxHook([this](const CString& text, UINT type) {
            messages.push_back(text);
            types.push_back(type);
            // Answers are used up in order, and boxes beyond them get OK. With {IDYES, IDNO} the
            // first box is answered Yes, the second No and a third OK.
            if (answers.empty())
                return IDOK;
            const int next = answers.front();
            answers.pop_front();
            return next;
        });
        // The opener is static and outlives the dialog, so it is kept here for TearDown to
        // restore. Meanwhile the addresses are collected and no browser starts.
        m_previousOpen = CExportAnimationDlg::s_openInBrowser;
        CExportAnimationDlg::s_openInBrowser = [this](const CString& address) { opened.push_back(address); };
    }
    void TearDown() override
    {
        // The opener, the message box hook and the dialog redirect all capture the fixture; they
        // must be gone before it is destroyed.
        CExportAnimationDlg::s_openInBrowser = m_previousOpen;
        AfxSetMessageBoxHook(m_previousHook);
        CCommonDialog::SetRedirect(nullptr);
        ::SetEnvironmentVariableW(L"PANTELLO_STANDIN_LOG", nullptr);
        ::SetEnvironmentVariableW(L"PANTELLO_STANDIN_MODE", nullptr);
        if (dialog.m_hWnd != nullptr)
            dialog.DestroyWindow();
        DocumentTest::TearDown();
    }

    // A child gets its environment when it is created, so a change of mode affects the next run
    // and not one already going. The tests use ok, fail and hang.
    static void Mode(LPCTSTR mode) { ::SetEnvironmentVariableW(L"PANTELLO_STANDIN_MODE", mode); }

    // Every file dialog answers with the path (and counts itself).
    void AnswerFiles(const CString& path)
    {
        // The path is captured by value because the redirect lives on after this call returns.
        CCommonDialog::SetRedirect([this, path](CCommonDialog& common) -> INT_PTR {
            auto* file = dynamic_cast<CFileDialog*>(&common);
            // Common dialogs of any other kind are cancelled and not counted.
            if (file == nullptr)
                return IDCANCEL;
            ++fileDialogs;
            // Takes the place of the user's choice: the caller sees OK and reads this path back
            // from the dialog.
            file->SetInitialFileName(path);
            return IDOK;
        });
    }

    // SendMessage returns only after the OK handler has finished, so the tests can look at the
    // files and texts right after this call.
    void Export(int format)
    {
        auto* formats = static_cast<CComboBox*>(dialog.GetDlgItem(CExportAnimationDlg::kIdFormat));
        formats->SetCurSel(format);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }

    CString Info()
    {
        CString text;
        dialog.GetDlgItemText(CExportAnimationDlg::kIdInfo, text);
        return text;
    }
    std::string Log() { return ReadAll(folder.File(L"log.txt")); }
    std::string List() { return ReadAll(folder.File(L"conc.txt")); }
    // Everything the message boxes said, for a failure's report.
    std::string Said() const
    {
        std::string all;
        for (const CString& text : messages)
            all += std::string(CStringA(text)) + " | ";
        return all;
    }
    bool Said(const CString& text) const { return std::find(messages.begin(), messages.end(), text) != messages.end(); }

    CZelkoraDoc doc;
    ScratchFolder folder;
    CExportAnimationDlg dialog;
    std::deque<int> answers;
    std::vector<CString> opened;
    int fileDialogs = 0;

private:
    AfxMessageBoxHook m_previousHook;
    std::function<void(const CString&)> m_previousOpen;
};

TEST_F(FfmpegExportTest, GifExportListsTheFramesAndRunsFfmpeg)
{
    const CString output = folder.File(L"out.gif");
    AnswerFiles(output);
    Export(CExportAnimationDlg::kGifFfmpeg);
    // Frames 0 to 6, both ends included.
    ASSERT_EQ(7, dialog.m_frames.GetSize());
    const CString list = folder.File(L"conc.txt");
    // ffmpeg writes beside the target under a name of the same extension.
    const CString written = CAtomicFile(output, TRUE).GetWritingPath();
    EXPECT_EQ(L".gif", written.Right(4));
    const CString expected = CFfmpegCommand::Build(StandIn(), list, ".gif", 16, 12, written, 30, 1);
    // The log holds the command line and a line end and nothing more, so the comparison also
    // proves that ffmpeg was started just once.
    EXPECT_EQ(std::string(CStringA(expected)) + "\n", Log());
    // At 30 frames a second a frame lasts 33.3 ms, cut to whole milliseconds: 0.0330.
    EXPECT_EQ(7, CountOf(List(), "duration 0.0330\r\n"));
    EXPECT_EQ(0, CountOf(List(), "ffmmeg")); // listed as rendered, no copies
    EXPECT_EQ(L"Exported 7 frames, File: 17.00 B", Info());
    EXPECT_FALSE(dialog.IsBusy());
}

TEST_F(FfmpegExportTest, FrameRunnerStepsAtTheExportRateAndCopiesProcessedFrames)
{
    const struct
    {
        // With change at 0 both the export rate and the speed are ignored. Otherwise the export
        // rate picks the frames: 10 from a project rate of 30 takes every third one, 0, 3 and 6.
        // The speed then scales only the playing rate: 10 x 1.5 gives 15 frames a second, and 1000
        // / 15 is cut to 66 ms; 30 x 0.7 gives 21, and 47 ms.
        int change, exportFps, resize;
        float speed;
        int listed;
        const char* duration;
        int copies;
        const char* rate;
    } cases[] = {
        {0, 10, 0, 2.0f, 7, "duration 0.0330\r\n", 0, " -r 30/1 "},
        {1, 10, 0, 1.0f, 3, "duration 0.1000\r\n", 0, " -r 10/1 "},
        {1, 30, 0, 1.0f, 7, "duration 0.0330\r\n", 0, " -r 30/1 "},
        {1, 10, 1, 1.0f, 3, "duration 0.1000\r\n", 3, " -r 10/1 "},
        {1, 10, 0, 1.5f, 3, "duration 0.0660\r\n", 0, " -r 15/1 "},
        {1, 30, 0, 0.7f, 7, "duration 0.0470\r\n", 0, " -r 21/1 "},
    };
    // Rendered once; the cases differ only in how the kept frames are listed.
    dialog.RenderFrames();
    // The old log is deleted first, so that the single rate expected at the end of the case comes
    // from its own run.
    for (const auto& c : cases) {
        ::DeleteFileW(folder.File(L"log.txt"));
        dialog.m_nProjectFps = 30;
        dialog.m_bChangeFps = c.change;
        dialog.m_nExportFps = c.exportFps;
        dialog.m_fSpeed = c.speed;
        dialog.m_bResize = c.resize;
        dialog.m_nNewWidth = 8;
        dialog.m_nNewHeight = 6;
        dialog.RunFfmpegWithFrames(folder.File(L"out.mp4"), ".mp4", 1);
        EXPECT_EQ(c.listed, CountOf(List(), c.duration)) << c.change << " " << c.exportFps;
        // Only a frame that has to be changed, here by the resize, is written as a copy; the
        // others are listed under the files they were rendered to.
        EXPECT_EQ(c.copies, CountOf(List(), "ffmmeg")) << c.change << " " << c.exportFps;
        EXPECT_EQ(1, CountOf(Log(), c.rate)) << Log();
        if (c.copies > 0) {
            EXPECT_NE(std::string::npos, Log().rfind("pad=width=8:height=6"));
            EXPECT_TRUE(FileExists(folder.File(L"ffmmeg000003.png")));
        }
    }
}

TEST_F(FfmpegExportTest, FailuresAreReportedAndTheirOutputRemoved)
{
    // Exists but holds no program, so starting it fails. That is a different failure from the fail
    // mode, in which the program starts and returns exit code 1.
    const CString notAProgram = folder.File(L"notaprogram.exe");
    {
        // The block closes the stream, so the text is on disk before the file is used.
        std::ofstream text(notAProgram.GetString());
        text << "plain text";
    }
    const struct
    {
        LPCTSTR mode;
        bool startable;
        CString message;
    } cases[] = {
        {L"fail", true, L"ffmpeg failed (exit code 1); nothing was exported."},
        {L"ok", false, L"ffmpeg could not be started:\n" + notAProgram},
    };
    dialog.RenderFrames();
    for (const auto& c : cases) {
        messages.clear();
        Mode(c.mode);
        dialog.m_strFfmpegPath = c.startable ? StandIn() : notAProgram;
        const CString output = folder.File(L"failed.gif");
        dialog.RunFfmpegWithFrames(output, ".gif", 1);
        EXPECT_TRUE(Said(c.message)) << c.mode;
        EXPECT_EQ(L"Failed", Info());
        EXPECT_FALSE(FileExists(output));
        EXPECT_FALSE(dialog.IsBusy());
    }
    // A file ffmpeg never touched is not the export's to remove.
    const CString older = folder.File(L"older.gif");
    {
        std::ofstream text(older.GetString());
        text << "older";
    }
    // The path still names the file that is no program, from the last case above, so nothing is
    // started here.
    dialog.RunFfmpegWithFrames(older, ".gif", 1);
    EXPECT_TRUE(FileExists(older));
    // Nor one that a failed run would have replaced: it stays as it was, with nothing beside it.
    Mode(L"fail");
    dialog.m_strFfmpegPath = StandIn();
    dialog.RunFfmpegWithFrames(older, ".gif", 1);
    EXPECT_EQ("older", ReadAll(older));
    EXPECT_FALSE(FileExists(CAtomicFile(older, TRUE).GetWritingPath()));
}

// A child stopped at any moment of its start leaves nothing behind: not
// itself, nor the console host started for its new console.
TEST_F(FfmpegExportTest, AStopAtAnyMomentLeavesNoProcessBehind)
{
    Mode(L"hang");
    // Console hosts that run already belong to others; both lists are taken before the first start
    // so that only new ones count.
    const std::vector<DWORD> hostsBefore = ProcessesOf(L"conhost.exe");
    const std::vector<DWORD> unixBefore = UnixProcessesOf("conhost.exe");
    const CString command = L"\"" + StandIn() + L"\" \"" + folder.File(L"stopped.gif") + L"\"";
    // The callback returns true at its n-th call: at once for 1, after two refusals for 3. The
    // twelve runs thus end the child at later and later moments of its start.
    for (int polls = 1; polls <= 12; ++polls) {
        SCOPED_TRACE(polls);
        int left = polls;
        EXPECT_EQ(CFfmpegProcess::kStopped, CFfmpegProcess::Run(command, [&] { return --left <= 0; }));
    }
    // The ids running now without those from before: {4, 9} before and {4, 9, 12} now leaves {12}.
    const auto newHosts = [&] {
        std::vector<DWORD> added;
        const std::vector<DWORD> now = ProcessesOf(L"conhost.exe");
        std::set_difference(now.begin(), now.end(), hostsBefore.begin(), hostsBefore.end(), std::back_inserter(added));
        return added;
    };
    const auto newUnixProcesses = [&] {
        std::vector<DWORD> added;
        const std::vector<DWORD> now = UnixProcessesOf("conhost.exe");
        std::set_difference(now.begin(), now.end(), unixBefore.begin(), unixBefore.end(), std::back_inserter(added));
        // The child's own program needs no earlier list to compare with, as nothing but these runs
        // should have started it.
        const std::vector<DWORD> children = UnixProcessesOf("stand-in-ffmpeg.exe");
        added.insert(added.end(), children.begin(), children.end());
        return added;
    };
    // Generous for a busy machine; an orphaned host would stay for good.
    EXPECT_TRUE(PumpUntil([&] { return newHosts().empty() && !StandInRunning() && newUnixProcesses().empty(); }));
    // Asked again after the wait so that a failure prints the ids left over, which the condition
    // above cannot show.
    EXPECT_EQ(std::vector<DWORD>(), newHosts());
    EXPECT_EQ(std::vector<DWORD>(), newUnixProcesses());
}

// A process started for the child (a console host) could be ended while it
// starts, which Wine never tells it: the child runs alone.
TEST_F(FfmpegExportTest, NothingIsStartedForTheChild)
{
    Mode(L"hang");
    const CString output = folder.File(L"alone.gif");
    const CString command = L"\"" + StandIn() + L"\" \"" + output + L"\"";
    std::vector<DWORD> started;
    bool seen = false;
    // The look at the processes happens inside the stop callback, while the child is certain to
    // have been started. It returns false until the output exists, and true after one look, which
    // ends the run.
    const CFfmpegProcess::Result result = CFfmpegProcess::Run(command, [&] {
        // The half output is written by the child's own code, after its start.
        if (!FileExists(output))
            return false;
        const std::vector<DWORD> children = ProcessesOf(L"stand-in-ffmpeg.exe");
        seen = children.size() == 1;
        for (const auto& [id, parent] : ProcessParents()) {
            // Testing seen first also keeps children[0] from being read when the list is empty.
            if (seen && parent == children[0])
                started.push_back(id);
        }
        return true;
    });
    EXPECT_EQ(CFfmpegProcess::kStopped, result);
    // Without this the empty list below would prove nothing, as it would be empty too if the child
    // had never been found.
    EXPECT_TRUE(seen);
    EXPECT_EQ(std::vector<DWORD>(), started);
}

// Lets the timer callbacks, which cannot capture, reach the dialog of the running test; it is set
// before the timer starts.
CExportAnimationDlg* g_stopping = nullptr;

TEST_F(FfmpegExportTest, StopEndsFfmpegAndRemovesItsOutput)
{
    dialog.RenderFrames();
    Mode(L"hang");
    const CString output = folder.File(L"stopped.gif");
    g_stopping = &dialog;
    // The tick arrives only if the run dispatches messages while it waits for ffmpeg. The callback
    // ends the timer so that it fires once, and the second KillTimer covers a run that is over
    // before the first tick.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 500, [](HWND, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(nullptr, id);
        g_stopping->m_bAbort = 1;
    });
    const DWORD start = ::GetTickCount();
    dialog.RunFfmpegWithFrames(output, ".gif", 1);
    ::KillTimer(nullptr, timer);
    // Short of the stand-in's hang of 30 s, with room for a busy machine.
    EXPECT_LT(::GetTickCount() - start, 25000u);
    EXPECT_TRUE(Said(L"Aborted"));
    EXPECT_EQ(L"Aborted", Info());
    EXPECT_FALSE(FileExists(output));
    EXPECT_FALSE(StandInRunning());
}

// ffmpeg that fails, or hangs without reading its input until Stop, leaves no
// output and is told, and nothing of it runs on.
TEST_F(FfmpegExportTest, PipedFramesToAFailingOrStoppedFfmpegLeaveNothing)
{
    const struct
    {
        LPCTSTR mode;
        CString info;
        CString message;
    } cases[] = {
        {L"fail", L"Failed", L"ffmpeg failed (exit code 1); nothing was exported."},
        {L"hang", L"Aborted", L""},
    };
    dialog.RenderFrames();
    g_stopping = &dialog;
    for (const auto& c : cases) {
        messages.clear();
        Mode(c.mode);
        const CString output = folder.File(L"piped.mp4");
        // Only the hanging one is stopped: on a busy machine a Stop could
        // come before the failing one's exit is seen.
        const bool stop = c.message.IsEmpty();
        // A timer id of 0 stands for no timer, and the check after the run relies on that.
        const UINT_PTR timer = !stop ? 0 : ::SetTimer(nullptr, 0, 500, [](HWND, UINT, UINT_PTR id, DWORD) {
            ::KillTimer(nullptr, id);
            g_stopping->m_bAbort = 1;
        });
        EXPECT_FALSE(dialog.RunFfmpegOnFrames(output, ".mp4")) << c.mode;
        if (timer != 0)
            ::KillTimer(nullptr, timer);
        EXPECT_EQ(c.info, Info()) << CStringA(Info()).GetString() << "; " << Said();
        // A failure raises exactly one box. A stop raises none here and shows only in the info
        // text, unlike the export through a frame list, which also says Aborted in a box.
        EXPECT_EQ(c.message.IsEmpty() ? 0u : 1u, messages.size()) << Said();
        EXPECT_TRUE(c.message.IsEmpty() || Said(c.message)) << Said();
        EXPECT_FALSE(FileExists(output)) << c.mode;
        // ffmpeg writes under this name beside the target, so a half-written file would be left
        // here and not under the target's name.
        EXPECT_FALSE(FileExists(CAtomicFile(output, TRUE).GetWritingPath())) << c.mode;
        EXPECT_FALSE(StandInRunning()) << c.mode;
        EXPECT_FALSE(dialog.IsBusy());
    }
}

TEST_F(FfmpegExportTest, OtherFormatsPickTheKeyByTheNamesExtensionAndRunAtTheProjectRate)
{
    // The key is the part from the last dot on, in lower case: a.b.mkv gives .mkv and clip.MP4
    // gives .mp4. A name without an extension falls back to .mkv.
    const struct
    {
        LPCTSTR name;
        const char* key;
    } cases[] = {
        {L"movie.webm", ".webm"},
        {L"clip.MP4", ".mp4"},
        {L"a.b.mkv", ".mkv"},
        {L"noextension", ".mkv"},
    };
    for (const auto& c : cases) {
        ::DeleteFileW(folder.File(L"log.txt"));
        const CString output = folder.File(c.name);
        AnswerFiles(output);
        // A rate of 10 is asked for on purpose: the command expected below still has 30, as this
        // format does not use the setting.
        dialog.CheckDlgButton(CExportAnimationDlg::kIdChangeFps, BST_CHECKED);
        dialog.SetDlgItemText(CExportAnimationDlg::kIdExportFps, L"10");
        Export(CExportAnimationDlg::kOtherFormats);
        // Seven frames of 16 x 12 packed R, G, B pixels on ffmpeg's input:
        // the first time while they render, then from the kept frames.
        const CString expected =
            CFfmpegCommand::BuildPiped(StandIn(), c.key, 16, 12, CAtomicFile(output, TRUE).GetWritingPath(), 30, 1);
        // 7 frames x 16 x 12 pixels x 3 bytes make 4032 bytes. One frame missing or a fourth byte
        // for each pixel would change the number.
        EXPECT_EQ(std::string(CStringA(expected)) + "\nread 4032 bytes\n", Log())
            << c.key << "; the dialog said: " << Said();
        EXPECT_TRUE(FileExists(output)) << CStringA(Info()).GetString();
        EXPECT_EQ(0, Info().Find(L"Created 1 file ")) << CStringA(Info()).GetString();
        messages.clear();
    }
}

TEST_F(FfmpegExportTest, Mp4MatteWritesTheColourAndMatteVideosAndRemovesTheLayers)
{
    const struct
    {
        int format;
        LPCTSTR colour, matte;
    } cases[] = {
        {CExportAnimationDlg::kMp4Matte, L"clip-BGmix.mp4", L"clip-BGmix-matte.mp4"},
        {CExportAnimationDlg::kMp4MattePremultiplied, L"clip-PRE.mp4", L"clip-PRE-matte.mp4"},
    };
    for (const auto& c : cases) {
        messages.clear();
        ::DeleteFileW(folder.File(L"log.txt"));
        AnswerFiles(folder.File(L"clip.mp4"));
        Export(c.format);
        const std::string log = Log();
        // One for each of the two videos. For x264, -crf 0 means lossless.
        EXPECT_EQ(2, CountOf(log, "-crf 0")) << log;
        for (LPCTSTR name : {c.colour, c.matte}) {
            const CString written = CAtomicFile(folder.File(name), TRUE).GetWritingPath();
            // The closing quote ties the match to the end of the path in the command line.
            EXPECT_NE(std::string::npos, log.find(std::string(CStringA(written)) + "\""));
            EXPECT_TRUE(FileExists(folder.File(name)));
        }
        // The list left in the folder names one matte layer for each of the seven frames.
        EXPECT_EQ(7, CountOf(List(), "matte0"));
        EXPECT_EQ(7, CountOf(List(), "duration 0.0330\r\n"));
        const CString created = L"Created 2 files 17.00 B,17.00 B ";
        EXPECT_TRUE(Said(created));
        // Calling back() on an empty vector is undefined, so the test has to stop here if no box
        // came up.
        ASSERT_FALSE(types.empty());
        EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), types.back() & MB_ICONMASK);
        EXPECT_EQ(created, Info()) << CStringA(Info()).GetString();
        CStringArray left;
        // The layers are temporary jpg files under these two name stems, and none may be left once
        // both videos exist.
        dialog.ListTempFiles(L"jpg", L"matte", left);
        dialog.ListTempFiles(L"jpg", L"overscan", left);
        EXPECT_EQ(0, left.GetSize());
        EXPECT_FALSE(dialog.IsBusy());
    }
}

TEST(MatteLayerTest, ColourPremultipliedAndMatte)
{
    CISImageEx frame;
    frame.Create(2, 1, 32);
    // Two pixels of four bytes with alpha last: one about half transparent, one opaque.
    const BYTE pixels[] = {200, 100, 50, 128, 10, 20, 30, 255};
    std::copy(std::begin(pixels), std::end(pixels), frame.GetBits());
    const struct
    {
        int layer;
        BYTE expected[6];
    } cases[] = {
        {CExportAnimationDlg::kLayerStraight, {200, 100, 50, 10, 20, 30}},
        {CExportAnimationDlg::kLayerPremultiplied, {100, 50, 25, 10, 20, 30}},
        {CExportAnimationDlg::kLayerMatte, {128, 128, 128, 255, 255, 255}},
    };
    for (const auto& c : cases) {
        CISImageEx layer;
        ASSERT_TRUE(CExportAnimationDlg::MakeMatteLayer(frame, c.layer, layer));
        EXPECT_EQ(24, layer.m_bpp);
        // The image has a single row, so its six bytes lie together and any padding at the row's
        // end does not matter.
        EXPECT_TRUE(std::equal(std::begin(c.expected), std::end(c.expected), layer.GetBits())) << c.layer;
    }
    CISImageEx solid, layer;
    solid.Create(2, 1, 24);
    // A frame of 24 bits has no alpha to make a matte from, so the call refuses it.
    EXPECT_FALSE(CExportAnimationDlg::MakeMatteLayer(solid, CExportAnimationDlg::kLayerMatte, layer));
}

TEST_F(FfmpegExportTest, LocateAsksAndOnlyAPickedPathIsSaved)
{
    // The file does not exist, so the dialog has to ask instead of using the path.
    dialog.m_strFfmpegPath = folder.File(L"gone.exe");
    // Cancel gives up at the first box, before any file dialog opens.
    answers = {IDCANCEL};
    EXPECT_FALSE(dialog.LocateFfmpeg());
    EXPECT_EQ(0, fileDialogs);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(0, messages[0].Find(L"To use optional ffmpeg encoder, you need to have ffmpeg.exe\n\n"));
    EXPECT_NE(-1, messages[0].Find(L"download it manually from\nhttps://"));

    messages.clear();
    // No means picking the program by hand, which leads to the file dialog.
    answers = {IDNO};
    AnswerFiles(folder.File(L"missing\\ffmpeg.exe"));
    EXPECT_FALSE(dialog.LocateFfmpeg());
    EXPECT_TRUE(Said(L"FFmpeg.exe not found"));
    // The last argument is the default, so an empty result shows that the rejected path was not
    // stored.
    EXPECT_EQ(L"", CSettings::GetString(L"Settings", L"ExpFFmpeg", L""));

    answers = {IDNO};
    AnswerFiles(StandIn());
    EXPECT_TRUE(dialog.LocateFfmpeg());
    EXPECT_EQ(StandIn(), dialog.m_strFfmpegPath);
    EXPECT_EQ(StandIn(), CSettings::GetString(L"Settings", L"ExpFFmpeg", L""));
}

TEST_F(FfmpegExportTest, LocateYesDownloadsAndAsksAboutAnUncheckedFile)
{
    const std::string program = ReadAll(StandIn());
    ASSERT_FALSE(program.empty());
    LoopbackServer server;
    // The program is the second entry and lies in a subfolder, so it has to be found by its name
    // and not by its place.
    const std::string zip = StoredZip({{"build/README.txt", "read me"}, {"build/bin/ffmpeg.exe", program}});
    server.Set("/ffmpeg.zip", {200, zip});
    {
        // A copy on disk gives Sha256OfFile something to hash. It must be written in binary mode,
        // since text mode would turn \n bytes into \r\n and so change the hash.
        std::ofstream served(folder.File(L"served.zip").GetString(), std::ios::binary);
        served << zip;
    }
    const CString servedHash = CDownloadJob::Sha256OfFile(folder.File(L"served.zip"));
    ASSERT_EQ(64, servedHash.GetLength());
    // Points the download at the loopback server, so the test needs no network.
    CSettings::WriteString(L"Settings", L"FFmpegDownloadUrl", server.Url("/ffmpeg.zip").c_str());
    const CString downloaded = folder.File(L"ffmpeg.exe");

    // Declined: the file goes, the path stays.
    dialog.m_strFfmpegPath.Empty();
    // Yes starts the download, and No refuses the file once its address and hash have been shown.
    answers = {IDYES, IDNO};
    EXPECT_FALSE(dialog.LocateFfmpeg());
    ASSERT_EQ(2u, messages.size());
    EXPECT_NE(-1, messages[1].Find(CString(server.Url("/ffmpeg.zip").c_str())));
    EXPECT_NE(-1, messages[1].Find(L"SHA-256: " + servedHash + L"\n"));
    EXPECT_FALSE(FileExists(downloaded));
    // The archive is saved under this fixed name whatever the address calls it, and it is removed
    // as well.
    EXPECT_FALSE(FileExists(folder.File(L"ffmpeg-4.3-win64-static.zip")));

    messages.clear();
    answers = {IDYES, IDYES};
    EXPECT_TRUE(dialog.LocateFfmpeg());
    EXPECT_EQ(downloaded, dialog.m_strFfmpegPath);
    EXPECT_EQ(program, ReadAll(downloaded));
    // The offer, the question about the hash and the report of success.
    ASSERT_EQ(3u, messages.size());
    EXPECT_EQ(0, messages[2].Find(L"FFMPEG Files downloaded (127.0.0.1:"));
    // The downloaded program is used for this dialog, but its path is not stored; that is kept for
    // a path the user picked.
    EXPECT_EQ(L"", CSettings::GetString(L"Settings", L"ExpFFmpeg", L""));

    // A hash set beforehand is checked instead of asked.
    ::DeleteFileW(downloaded);
    dialog.m_strFfmpegPath.Empty();
    CSettings::WriteString(L"Settings", L"FFmpegDownloadSha256", CString('0', 64));
    messages.clear();
    answers = {IDYES};
    EXPECT_FALSE(dialog.LocateFfmpeg());
    // The offer and then the error. The second box only reports, so a single answer is enough.
    ASSERT_EQ(2u, messages.size());
    EXPECT_NE(-1, messages[1].Find(L"SHA-256"));
    EXPECT_FALSE(FileExists(downloaded));
    EXPECT_FALSE(FileExists(folder.File(L"ffmpeg-4.3-win64-static.zip")));
    // None of the three attempts fell back to opening a page in the browser.
    EXPECT_TRUE(opened.empty());
}

} // namespace

namespace {

// The same export of the same document gives the same file, whether the
// frames were rendered for it or kept from an earlier export.
TEST_F(FfmpegExportTest, ExportingAgainWritesTheSameFile)
{
    // A picture of its own in the frames: colours that a JPEG would not keep exactly.
    CDrawObject* picture = AddShape(doc, L"ramp", false, 2, 1, 12, 10);
    picture->FillColor = RGB(200, 90, 30);
    picture->Gradient.AddPoint(new CMultiGradientItem(0.1, 0.2, 20, 180, 250));
    picture->Gradient.AddPoint(new CMultiGradientItem(0.9, 0.8, 250, 240, 10));
    picture->Render(0, nullptr, 0);
    // SetUp stored the scene before this shape was added, so it is stored again for the frames to
    // include it.
    doc.StoreScene();
    // The real encoder is needed here, because the test program's output would say nothing about
    // the frames.
    dialog.m_strFfmpegPath = ThroughZ(PANTELLO_FFMPEG_LAUNCHER);
    const struct
    {
        int format;
        LPCTSTR name;
    } cases[] = {
        {CExportAnimationDlg::kGifInternal, L"twice.gif"},
        {CExportAnimationDlg::kOtherFormats, L"twice.mp4"},
    };
    for (const auto& c : cases) {
        // Dropping the kept frames makes the first export render them; the second export then
        // works from the frames the first one kept.
        dialog.m_frames.RemoveAll();
        const CString output = folder.File(c.name);
        AnswerFiles(output);
        Export(c.format);
        ASSERT_EQ(7, dialog.m_frames.GetSize()) << c.format;
        const std::string first = ReadAll(output);
        ASSERT_FALSE(first.empty()) << c.format << ": " << Said();
        Export(c.format);
        // Compared inside EXPECT_TRUE so that a difference does not print two binary files into
        // the test log.
        EXPECT_TRUE(first == ReadAll(output)) << c.format;
        EXPECT_TRUE(messages.empty()) << Said();
    }
}

// The real ffmpeg through the Wine launcher: the other-formats MP4 decodes
// to the rendered frames' count and size, one frame time apart.
TEST_F(FfmpegExportTest, OtherFormatsMp4DecodesThroughTheRealFfmpeg)
{
    const CString launcher = ThroughZ(PANTELLO_FFMPEG_LAUNCHER);
    dialog.m_strFfmpegPath = launcher;
    const CString output = folder.File(L"real.mp4");
    AnswerFiles(output);
    Export(CExportAnimationDlg::kOtherFormats);
    ASSERT_TRUE(FileExists(output)) << (messages.empty() ? "" : CStringA(messages.back()).GetString());
    EXPECT_TRUE(messages.empty());

    const DecodedVideo mp4 = DecodeWithFfmpeg(launcher, output, folder.File(L"real.md5"));
    ASSERT_TRUE(mp4.ok);
    EXPECT_EQ("16x12", mp4.dimensions);
    // Has to stop the test on a wrong count, since the loop below reads durations by index.
    ASSERT_EQ(7, mp4.Frames()) << mp4.listing;
    // 30 frames a second: 33 ms a frame in the file's time base.
    const double seconds = 1.0 / std::stod(mp4.timeBase.substr(mp4.timeBase.find('/') + 1));
    // With a time base of 1/1000 a tick is 0.001 s, so 33 ticks make 0.033 s; the tolerance is
    // half a millisecond. The loop covers the first six frames and leaves the last one's duration
    // out.
    for (int f = 0; f < 6; ++f)
        EXPECT_NEAR(0.033, static_cast<double>(mp4.durations[f]) * seconds, 0.0005) << mp4.listing;
}

} // namespace
