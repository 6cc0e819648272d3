/*
 * Tests a launcher that takes ffmpeg command lines with Windows paths and runs the system's ffmpeg
 * from under Wine. The earlier tests stay inside the process: they check list translation, path
 * detection and the command built, with FakeUnix in place of the real path translation. The later
 * ones start the built launcher as a process and judge it by its exit status, the output file and
 * the processes listed in /proc. The last two kill the launcher and wait until ffmpeg is gone.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/ffmpeg-launcher/CConcatListTranslator.h"
#include "tools/ffmpeg-launcher/CFfmpegLauncher.h"

namespace {

// "C:\x\a b.png" -> "/x/a b.png": a stand-in for Wine's translation.
std::string FakeUnix(const std::string& path)
{
    // Drops the drive letter and colon, so the path must have at least two characters; substr
    // throws on a shorter one.
    std::string result = path.substr(2);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

std::string Narrow(const std::wstring& text)
{
    return CFfmpegLauncher::Utf8(text);
}

// A folder named after the process id, so test processes running side by side stay apart while
// tests within one process use the same folder in turn. The destructor deletes just the three
// names it lists, and RemoveDirectoryW fails on a folder that still holds files. A test that
// writes another name must delete that file itself.
class TempFolder
{
public:
    TempFolder()
    {
        wchar_t base[MAX_PATH];
        GetTempPathW(MAX_PATH, base);
        path = std::wstring(base) + L"pantello-launcher-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(path.c_str(), nullptr);
    }
    ~TempFolder()
    {
        for (const wchar_t* name : {L"conc.txt", L"conc.txt.unix", L"out.png"})
            DeleteFileW(File(name).c_str());
        RemoveDirectoryW(path.c_str());
    }
    std::wstring File(const std::wstring& name) const { return path + L"\\" + name; }
    std::wstring path;
};

// Reads to the end of the stream instead of asking for a size, which also suits /proc files, whose
// reported size is 0. Binary mode keeps line ends as written. A file that cannot be opened gives
// an empty string.
std::string ReadAll(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A quote inside a name is written '\'' (close, escaped quote, reopen) and must survive the
// translation. Lines other than file lines keep their text, but every CRLF becomes a plain LF.
TEST(CConcatListTranslatorTest, TurnsEveryFileLineAndKeepsTheRest)
{
    const std::string list =
        "file 'C:\\users\\o'\\''brien\\frame1.jpg'\r\nduration 0.0330\r\n"
        "file 'C:\\a b\\frame2.jpg'\r\nduration 0.0660\r\n";
    EXPECT_EQ(
        "file '/users/o'\\''brien/frame1.jpg'\nduration 0.0330\n"
        "file '/a b/frame2.jpg'\nduration 0.0660\n",
        CConcatListTranslator::Translate(list, FakeUnix));
}

// A token ends at the first space that is neither quoted nor escaped. 'it'\''s' is read as it,
// then an escaped quote, then s, giving it's; Quote must produce that same spelling again.
TEST(CConcatListTranslatorTest, ReadsTokensAsFfmpegDoes)
{
    const struct
    {
        const char* text;
        const char* token;
    } cases[] = {
        {"'a b'", "a b"}, {"'it'\\''s'", "it's"}, {"plain rest", "plain"}, {"esc\\ aped", "esc aped"}, {"''", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.token, CConcatListTranslator::ReadToken(c.text)) << c.text;
    EXPECT_EQ("'it'\\''s'", CConcatListTranslator::Quote("it's"));
}

// A drive letter and colon count only with a slash or backslash after them, so a bare C: is
// refused, and so is a filter argument that merely contains a colon.
TEST(CFfmpegLauncherTest, KnowsWindowsPaths)
{
    EXPECT_TRUE(CFfmpegLauncher::IsWindowsPath(L"C:\\a.png"));
    EXPECT_TRUE(CFfmpegLauncher::IsWindowsPath(L"z:/a.png"));
    EXPECT_TRUE(CFfmpegLauncher::IsWindowsPath(L"\\\\server\\share"));
    for (const wchar_t* other : {L"-y", L"pad=width=16:height=8", L"1M", L"C:", L"a.png", L"/tmp/a"})
        EXPECT_FALSE(CFfmpegLauncher::IsWindowsPath(other)) << Narrow(other);
}

TEST(CFfmpegLauncherTest, TurnsPathsAndCopiesTheConcatList)
{
    TempFolder folder;
    const std::wstring list = folder.File(L"conc.txt");
    {
        // The inner scope closes the stream, so the list is fully on disk before BuildCommand
        // reads it.
        std::ofstream out(list.c_str(), std::ios::binary);
        out << "file 'C:\\f\\o'\\''k.jpg'\r\nduration 0.0330\r\n";
    }
    // The second argument is the parent process id that the built command checks for.
    const CFfmpegLauncher launcher([](const std::wstring& path) { return "/unix" + FakeUnix(Narrow(path)); }, 4242);
    std::vector<std::string> command;
    std::wstring error;
    ASSERT_TRUE(launcher.BuildCommand({L"-vsync", L"2", L"-safe", L"0", L"-f", L"concat", L"-i", L"file:" + list,
                                       L"-vf", L"pad=width=4:height=2", L"-y", L"C:\\out\\movie.mp4"},
                                      command, error))
        << Narrow(error);
    // The list argument keeps its file: prefix and names the translated copy, written beside the
    // original with .unix added.
    const std::string copy = "file:/unix" + FakeUnix(Narrow(list)) + ".unix";
    // setpriv asks for a KILL signal when the parent dies, but a parent already dead by then would
    // send none. The shell therefore compares its own parent with the id passed as $1 (4242 here;
    // the second sh is only $0) and exits with 1 if they differ. After that, shift drops the id
    // and exec turns the shell into ffmpeg, so the process that has the signal armed is ffmpeg
    // itself.
    const std::vector<std::string> expected = {"setpriv",
                                               "--pdeathsig",
                                               "KILL",
                                               "sh",
                                               "-c",
                                               "[ \"$PPID\" = \"$1\" ] || exit 1; shift; exec \"$@\"",
                                               "sh",
                                               "4242",
                                               "ffmpeg",
                                               "-nostdin",
                                               "-vsync",
                                               "2",
                                               "-safe",
                                               "0",
                                               "-f",
                                               "concat",
                                               "-i",
                                               copy,
                                               "-vf",
                                               "pad=width=4:height=2",
                                               "-y",
                                               "/unix/out/movie.mp4"};
    EXPECT_EQ(expected, command);
    EXPECT_EQ("file '/unix/f/o'\\''k.jpg'\nduration 0.0330\n", ReadAll(list + L".unix"));

    // A list that cannot be read is an error, not a silent pass-through.
    EXPECT_FALSE(launcher.BuildCommand({L"-f", L"concat", L"-i", folder.File(L"missing.txt")}, command, error));
    EXPECT_NE(std::wstring::npos, error.find(L"missing.txt"));
}

// A dash means standard input only as the value of -i; elsewhere it is the output, as in the last
// two cases.
TEST(CFfmpegLauncherTest, StandardInputIsReadFromTheRelaysAddress)
{
    const struct
    {
        std::vector<std::wstring> arguments;
        bool reads;
    } cases[] = {
        {{L"-f", L"rawvideo", L"-i", L"-", L"-y", L"out.mp4"}, true},
        {{L"-i", L"pipe:"}, true},
        {{L"-i", L"pipe:0"}, true},
        {{L"-i", L"in.mp4", L"-"}, false},
        {{L"-i", L"in.mp4", L"-f", L"null", L"-"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.reads, CFfmpegLauncher::ReadsStandardInput(c.arguments)) << Narrow(c.arguments[1]);

    // No parent id is given here, so the expected command has no shell check between setpriv and
    // ffmpeg.
    CFfmpegLauncher launcher([](const std::wstring& path) { return FakeUnix(Narrow(path)); });
    launcher.SetStandardInputUrl("tcp://127.0.0.1:5000");
    std::vector<std::string> command;
    std::wstring error;
    ASSERT_TRUE(launcher.BuildCommand({L"-f", L"rawvideo", L"-i", L"-", L"-f", L"null", L"-"}, command, error));
    // Only the dash after -i becomes the address; the final one, the output, stays a dash.
    const std::vector<std::string> expected = {"setpriv", "--pdeathsig", "KILL", "ffmpeg", "-nostdin", "-f",
                                               "rawvideo", "-i", "tcp://127.0.0.1:5000", "-f", "null", "-"};
    EXPECT_EQ(expected, command);
}

// The built launcher, run as the program runs it: the Unix path of the build
// seen through Wine's Z: drive.
bool StartLauncher(const std::wstring& arguments, PROCESS_INFORMATION& process)
{
    // The build defines this as a Unix path: /b/launcher becomes "Z:\b\launcher", quoted in case
    // it holds spaces.
    std::string unixPath = PANTELLO_FFMPEG_LAUNCHER;
    std::replace(unixPath.begin(), unixPath.end(), '/', '\\');
    std::wstring commandLine = L"\"Z:" + std::wstring(unixPath.begin(), unixPath.end()) + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    process = {};
    // CreateProcessW may write to the command line, so it gets the string's own buffer and not a
    // constant.
    return CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process) != FALSE;
}

// The launcher's exit code, or a negative number of its own: -1000 when it did not start, -2000
// when it was still running after a minute and had to be killed. A check for a status above 0 thus
// does not mistake either for an ffmpeg failure.
int RunLauncher(const std::wstring& arguments)
{
    PROCESS_INFORMATION process = {};
    if (!StartLauncher(arguments, process))
        return -1000;
    int status = -2000;
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) {
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        status = static_cast<int>(code);
    } else {
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}

// Raw frames written to the launcher's input reach ffmpeg whole: copied
// through as they are, they come out byte for byte.
TEST(CFfmpegLauncherTest, FeedsItsStandardInputToFfmpeg)
{
    TempFolder folder;
    // The content is raw video despite the name; out.png is a name that TempFolder deletes.
    const std::wstring out = folder.File(L"out.png");
    SECURITY_ATTRIBUTES inherited = {sizeof(inherited), nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    ASSERT_TRUE(CreatePipe(&read, &write, &inherited, 0));
    // Only the read end may be inherited. If the child also held a write end, its input would
    // never reach end of file.
    SetHandleInformation(write, HANDLE_FLAG_INHERIT, 0);
    std::string unixPath = PANTELLO_FFMPEG_LAUNCHER;
    std::replace(unixPath.begin(), unixPath.end(), '/', '\\');
    std::wstring commandLine = L"\"Z:" + std::wstring(unixPath.begin(), unixPath.end()) +
                               L"\" -loglevel error -f rawvideo -pix_fmt rgb24 -s 4x2 -framerate 30 -i - "
                               L"-f rawvideo -pix_fmt rgb24 -y \"" +
                               out + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = read;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                               &process));
    // The child has its own copy. With this one closed, a write after the child's death fails and
    // does not wait for a reader.
    CloseHandle(read);
    std::string frames;
    // Three frames of 4 x 2 pixels at 3 bytes each make 72 bytes. The values wrap at 256, so byte
    // 38 is 266 - 256 = 10, a line feed, which would show up any text-mode conversion on the way.
    for (int i = 0; i < 3 * 4 * 2 * 3; ++i)
        frames += static_cast<char>(i * 7);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(write, frames.data(), static_cast<DWORD>(frames.size()), &written, nullptr));
    // Closing the last write end is what ends the input; it must come before the wait, or ffmpeg
    // would keep waiting for more frames.
    CloseHandle(write);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process.hProcess, 60000));
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(0u, code);
    EXPECT_EQ(frames, ReadAll(out));
}

TEST(CFfmpegLauncherTest, RunsTheSystemFfmpegAndHandsBackItsStatus)
{
    TempFolder folder;
    const std::wstring out = folder.File(L"out.png");
    EXPECT_EQ(0, RunLauncher(L"-loglevel error -f lavfi -i color=c=red:s=16x8:d=0.1 -frames:v 1 -y \"" + out + L"\""));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(out.c_str()));

    // A missing input must give ffmpeg's own non-zero status and leave no output file behind.
    const int failure = RunLauncher(L"-loglevel quiet -i \"" + folder.File(L"missing.png") + L"\" -y \"" +
                                    folder.File(L"never.png") + L"\"");
    EXPECT_GT(failure, 0);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(folder.File(L"never.png").c_str()));
}

// Whether a process runs with the text in its command line, read from /proc
// through Wine's Z: drive; with a program given, only that program (ffmpeg
// itself, not the wrappers that start it) counts.
bool Running(const std::string& text, const char* program = nullptr)
{
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(L"Z:\\proc\\*", &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    bool found = false;
    do {
        // Process folders in /proc are named by number; the other entries are skipped.
        if (!iswdigit(data.cFileName[0]))
            continue;
        const std::string line = ReadAll(std::wstring(L"Z:\\proc\\") + data.cFileName + L"\\cmdline");
        // Arguments in cmdline are separated by zero bytes. Asking for the name plus a zero byte
        // at position 0 matches a first argument of exactly ffmpeg, and not setpriv or sh with
        // ffmpeg further along. A process that ends before the read gives an empty line and does
        // not match.
        const bool named = program == nullptr || line.rfind(std::string(program) + '\0', 0) == 0;
        found = found || (named && line.find(text) != std::string::npos);
    } while (!found && FindNextFileW(find, &data));
    FindClose(find);
    return found;
}

// Waits until the condition holds, for at most a minute: a busy machine makes
// a process start or end late, never a test fail.
template <class Condition> bool WaitFor(Condition condition)
{
    // The condition is tested before the deadline, so it gets at least one try however slow the
    // machine is.
    const ULONGLONG deadline = GetTickCount64() + 60000;
    while (!condition()) {
        if (GetTickCount64() > deadline)
            return false;
        Sleep(50);
    }
    return true;
}

TEST(CFfmpegLauncherTest, EndingTheLauncherEndsFfmpeg)
{
    TempFolder folder;
    const std::wstring out = folder.File(L"endless.mkv");
    const std::string marker = "endless.mkv";
    PROCESS_INFORMATION process = {};
    // With -re ffmpeg works at playback speed, so -t 120 keeps it busy for about two minutes. That
    // is longer than the one-minute wait below, so its disappearance cannot be a normal finish.
    ASSERT_TRUE(
        StartLauncher(L"-loglevel quiet -re -f lavfi -i color=c=red:s=16x8:r=5 -t 120 -y \"" + out + L"\"", process));
    // ffmpeg must be seen running first; otherwise the later check that it is gone would pass
    // without proving anything.
    EXPECT_TRUE(WaitFor([&] { return Running(marker, "ffmpeg"); }));
    TerminateProcess(process.hProcess, 1);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process.hProcess, 60000));
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_TRUE(WaitFor([&] { return !Running(marker, "ffmpeg"); }));
    DeleteFileW(out.c_str());
}

// Ended at moments spread over its start, before and after ffmpeg's death
// signal is armed, the launcher leaves nothing running: an orphaned ffmpeg
// would write for two minutes.
TEST(CFfmpegLauncherTest, EndingTheLauncherWhileItStartsLeavesNothingRunning)
{
    TempFolder folder;
    for (int moment = 0; moment < 25; ++moment) {
        SCOPED_TRACE(moment);
        // Each round has its own file name, so a process left over from one round is not counted
        // in another.
        const std::wstring name = L"starting" + std::to_wstring(moment) + L".mkv";
        const std::wstring out = folder.File(name);
        PROCESS_INFORMATION process = {};
        ASSERT_TRUE(StartLauncher(L"-loglevel quiet -re -f lavfi -i color=c=red:s=16x8:r=5 -t 120 -y \"" + out + L"\"",
                                  process));
        // The kill comes from 0 to 24 * 8 = 192 ms after the start, in steps of 8 ms.
        Sleep(moment * 8);
        TerminateProcess(process.hProcess, 1);
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process.hProcess, 60000));
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        // No program name is given, so a wrapper still holding the file name in its command line
        // counts as left over too.
        EXPECT_TRUE(WaitFor([&] { return !Running(Narrow(name)); }));
        // Deleted only after the wait, when ffmpeg should no longer have the file open or create
        // it anew.
        DeleteFileW(out.c_str());
    }
}

} // namespace
