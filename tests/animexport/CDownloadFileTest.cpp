// The loopback server's sockets come before the system headers.
#include <winsock2.h>

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "animexport/CCallback.h"
#include "animexport/CDownloadFile.h"
#include "core/CUserDiffData.h"
#include "platform/classlib/AfxMessageBox.h"
#include "tests/animexport/LoopbackServer.h"
#include "tests/animexport/StoredZip.h"
#include "tests/imaging/ScratchFolder.h"

namespace {

// Runs the CDownloadFile dialog against a loopback HTTP server and checks what it leaves behind:
// the download and unpack results, the error and progress texts, the hash and the files on disk.
// The tests queue work with AddDownload and AddUnpack, then call DoModal, which blocks the test's
// thread until the dialog ends. An abort therefore has to be arranged beforehand, through a timer
// that the dialog's own message loop dispatches. The fixture supplies a scratch folder, the server
// and a message box hook, so that no box waits for a user.
std::string ReadAll(const CString& path)
{
    std::ifstream in(path.GetString(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteAll(const CString& path, const std::string& bytes)
{
    std::ofstream out(path.GetString(), std::ios::binary);
    out << bytes;
}

// Presses Abort the given number of times, 300 ms apart, from inside the
// dialog's modal loop.
CDownloadFile* g_pressed = nullptr;
// SetTimer takes a plain function pointer, so its lambda cannot capture; the dialog and the
// presses left reach it through these globals.
int g_presses = 0;

// Call it before DoModal on the same thread. With two presses, the ticks at about 300 and 600 ms
// send the command, and a later tick, if a loop still runs, ends the timer.
void PressAbortLater(CDownloadFile& dialog, int presses)
{
    g_pressed = &dialog;
    g_presses = presses;
    ::SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
        // The count is tested first, so the dialog pointer is not read once the presses are used
        // up, when the dialog may already be destroyed.
        if (g_presses <= 0 || g_pressed->m_hWnd == nullptr) {
            ::KillTimer(nullptr, id);
            return;
        }
        // Counted before sending, because SendMessage returns only after the handler has run, and
        // a message loop inside the handler could dispatch this timer again.
        --g_presses;
        g_pressed->SendMessage(WM_COMMAND, MAKEWPARAM(CDownloadFile::kIdAbort, BN_CLICKED), 0);
    });
}

class DownloadFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The hook captures the fixture, so TearDown has to put the previous hook back before the
        // fixture is destroyed.
        m_previous = AfxSetMessageBoxHook([this](const CString& text, UINT) {
            messages.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override { AfxSetMessageBoxHook(m_previous); }

    ScratchFolder folder;
    LoopbackServer server;
    std::vector<CString> messages;

private:
    AfxMessageBoxHook m_previous;
};

TEST_F(DownloadFileTest, NothingQueuedClosesByItselfWithSuccess)
{
    CDownloadFile dialog;
    const DWORD start = ::GetTickCount();
    EXPECT_EQ(IDOK, dialog.DoModal());
    const DWORD elapsed = ::GetTickCount() - start;
    // The dialog stays up for about half a second even with nothing to do. The upper bound is
    // loose and only catches a dialog that hangs.
    EXPECT_GE(elapsed, 450u);
    EXPECT_LT(elapsed, 30000u);
    EXPECT_EQ(1, dialog.m_nDownloadResult);
    EXPECT_EQ(1, dialog.m_nUnpackResult);
}

TEST_F(DownloadFileTest, DownloadsAndUnpacksTheEntryFromTheZip)
{
    const std::string program(3000, 'x');
    // The entry lies in f/bin/ while AddUnpack asks for plain ffmpeg.exe, so the match must not
    // depend on the folder inside the zip.
    server.Set("/builds/ffmpeg-4.3-win64-static.zip", {200, StoredZip({{"f/bin/ffmpeg.exe", program}})});
    const CString archive = folder.File(L"a.zip");
    const CString target = folder.File(L"ffmpeg.exe");
    CDownloadFile dialog;
    dialog.m_strFileName = L"https://example.org/builds";
    dialog.AddDownload(server.Url("/builds/ffmpeg-4.3-win64-static.zip").c_str(), archive);
    dialog.AddUnpack(L"ffmpeg.exe", target);
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(1, dialog.m_nDownloadResult);
    EXPECT_EQ(1, dialog.m_nUnpackResult);
    EXPECT_EQ(program, ReadAll(target));
    EXPECT_EQ(CDownloadJob::Sha256OfFile(archive), dialog.GetDownloadedSha256(0));
    // The text set before the run must survive it, although another address was downloaded.
    EXPECT_EQ(L"https://example.org/builds", dialog.m_strFileName);

    // Not a zip, or no such entry: unpacking fails and leaves no file.
    for (const std::string& body : {std::string("not a zip"), StoredZip({{"readme.txt", "no program"}})}) {
        server.Set("/other.zip", {200, body});
        CDownloadFile other;
        other.AddDownload(server.Url("/other.zip").c_str(), archive);
        other.AddUnpack(L"ffmpeg.exe", folder.File(L"other.exe"));
        other.DoModal();
        // The bytes arrived, so the download counts as a success whatever they hold; only the
        // unpack result drops to 0.
        EXPECT_EQ(1, other.m_nDownloadResult);
        EXPECT_EQ(0, other.m_nUnpackResult);
        EXPECT_FALSE(FileExists(folder.File(L"other.exe")));
    }
}

TEST_F(DownloadFileTest, ProgressTextWithAndWithoutLength)
{
    int percent = -1;
    // 512 of 2048 bytes is 25 percent. A length of 0 means unknown, and the percentage is then set
    // back to 0 rather than left at 25.
    EXPECT_EQ(L"Downloaded 512 bytes of 2.00 KB", CCallback::ProgressText(512, 2048, percent));
    EXPECT_EQ(25, percent);
    EXPECT_EQ(L"Downloaded 1.00 KB (total size unknown)", CCallback::ProgressText(1024, 0, percent));
    EXPECT_EQ(0, percent);

    server.Set("/nolength", {200, std::string(5000, 'n'), false});
    CDownloadFile dialog;
    dialog.AddDownload(server.Url("/nolength").c_str(), folder.File(L"n.bin"));
    dialog.DoModal();
    EXPECT_EQ(1, dialog.m_nDownloadResult);
    EXPECT_EQ(5000u, GetFileLength(folder.File(L"n.bin")));
    EXPECT_NE(-1, dialog.m_strLastProgress.Find(L"(total size unknown)")) << dialog.m_strLastProgress.GetString();
    EXPECT_EQ(L"nolength", dialog.m_strLastName);
}

TEST_F(DownloadFileTest, AbortEndsTheDownloadWithEAbort)
{
    server.Set("/slow", {200, std::string(500, 's'), true, true});
    CDownloadFile dialog;
    dialog.AddDownload(server.Url("/slow").c_str(), folder.File(L"slow.bin"));
    PressAbortLater(dialog, 1);
    dialog.DoModal();
    // Ended by the abort, before the server had trickled the whole body.
    EXPECT_EQ(0, server.AnswersFinished());
    EXPECT_EQ(0, dialog.m_nDownloadResult);
    // 0x80004004 is E_ABORT; finding it at position 0 means the error text begins with this
    // message.
    EXPECT_EQ(0, dialog.m_strError.Find(L"Download failed.  Error = 0x80004004")) << dialog.m_strError.GetString();
}

TEST_F(DownloadFileTest, FirstAddressFailingLeavesItsErrorAndTheRestDownloaded)
{
    server.Set("/good", {200, "good"});
    CDownloadFile dialog;
    dialog.AddDownload(L"http://127.0.0.1:1/refused", folder.File(L"bad.bin"));
    dialog.AddDownload(server.Url("/good").c_str(), folder.File(L"good.bin"));
    dialog.DoModal();
    // One failed address makes the whole result 0, yet the queue goes on: the second file still
    // arrives and the first error stays in the text.
    EXPECT_EQ(0, dialog.m_nDownloadResult);
    EXPECT_EQ(0, dialog.m_strError.Find(L"Download failed.  Error = 0x")) << dialog.m_strError.GetString();
    EXPECT_EQ("good", ReadAll(folder.File(L"good.bin")));
}

TEST_F(DownloadFileTest, AFileOfAnotherHashIsDeletedAndReported)
{
    EXPECT_TRUE(CDownloadJob::Sha256OfFile(folder.File(L"none")).IsEmpty());
    WriteAll(folder.File(L"abc"), "abc");
    // SHA-256 of the three bytes "abc" in lower-case hex, the form Sha256OfFile returns. A file
    // that does not exist gives an empty string instead.
    const CString abc = L"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    EXPECT_EQ(abc, CDownloadJob::Sha256OfFile(folder.File(L"abc")));

    server.Set("/abc", {200, "abc"});
    CDownloadFile matching;
    matching.AddDownload(server.Url("/abc").c_str(), folder.File(L"1.bin"), abc);
    matching.DoModal();
    EXPECT_EQ(1, matching.m_nDownloadResult);
    EXPECT_TRUE(FileExists(folder.File(L"1.bin")));

    CDownloadFile other;
    other.AddDownload(server.Url("/abc").c_str(), folder.File(L"2.bin"), CString(L'0', 64));
    other.AddUnpack(L"ffmpeg.exe", folder.File(L"never.exe"));
    other.DoModal();
    EXPECT_EQ(0, other.m_nDownloadResult);
    // The queued unpack counts as failed too, since its archive was rejected.
    EXPECT_EQ(0, other.m_nUnpackResult);
    EXPECT_FALSE(FileExists(folder.File(L"2.bin")));
    // The error text names the hash the file really had.
    EXPECT_NE(-1, other.m_strError.Find(abc));
}

TEST_F(DownloadFileTest, ASecondAbortEndsTheDialogWhateverTheWorkerDoes)
{
    // The server answers nothing after the header, so no progress report
    // ever comes to cancel the download.
    server.Set("/stall", {200, std::string(1000, 'x'), true, false, true});
    CDownloadFile dialog;
    dialog.AddDownload(server.Url("/stall").c_str(), folder.File(L"stall.bin"));
    // The first press can only ask for a cancel, which waits for a progress report; the second,
    // about 300 ms later, must end the dialog without one.
    PressAbortLater(dialog, 2);
    dialog.DoModal();
    // Ended while the server still stalled.
    EXPECT_EQ(0, server.AnswersFinished());
    EXPECT_EQ(0, dialog.m_nDownloadResult);
}

} // namespace
