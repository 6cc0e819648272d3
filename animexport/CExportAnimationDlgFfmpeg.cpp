// The exports through the outside program ffmpeg: finding or fetching
// ffmpeg.exe, the concat list of the frames, running ffmpeg and the GIF,
// MP4 + matte and other-format exports.
#include "animexport/CExportAnimationDlg.h"

#include <shellapi.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "animexport/CDownloadFile.h"
#include "animexport/CExportFrameStep.h"
#include "animexport/CFfmpegCommand.h"
#include "animexport/CFfmpegFeed.h"
#include "animexport/CFfmpegProcess.h"
#include "core/CSettings.h"
#include "core/CUserDiffData.h"
#include "core/CUserPrompt.h"
#include "fileio/PumpPendingMessages.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/CAtomicFile.h"
#include "platform/classlib/CFileDialog.h"
#include "platform/classlib/CWaitCursor.h"

namespace {

const LPCTSTR kSection = L"Settings";
// The download addresses are plain settings; the fallback source of
// ffmpeg.exe is empty unless a user sets one.
const LPCTSTR kBuildsPageKey = L"FFmpegBuildsPage";
const LPCTSTR kArchiveUrlKey = L"FFmpegDownloadUrl";
const LPCTSTR kArchiveHashKey = L"FFmpegDownloadSha256";
const LPCTSTR kFallbackUrlKey = L"FFmpegFallbackUrl";
const LPCTSTR kFallbackHashKey = L"FFmpegFallbackSha256";
const LPCTSTR kDefaultBuildsPage = L"https://www.gyan.dev/ffmpeg/builds/";
const LPCTSTR kDefaultArchiveUrl = L"https://www.gyan.dev/ffmpeg/builds/ffmpeg-release-essentials.zip";
const LPCTSTR kArchiveName = L"ffmpeg-4.3-win64-static.zip";
const int kModeBicubic = 17;

// A 24-bit frame as ffmpeg's raw "rgb24" input takes it: rows top-down, no padding.
std::vector<BYTE> PackedRgb(const CISImageEx& frame)
{
    const size_t row = static_cast<size_t>(frame.m_width) * 3;
    std::vector<BYTE> bytes(row * frame.m_height);
    // Copies row by row because the stored rows may be longer than their pixels: a frame 5 pixels
    // wide gives 15 bytes per row here, whatever BytesPerRow says. The frame must have 24 bits,
    // since three bytes per pixel are read.
    for (int y = 0; y < frame.m_height; ++y)
        std::copy_n(frame.GetBits() + static_cast<size_t>(y) * frame.BytesPerRow(), row, bytes.data() + row * y);
    return bytes;
}

CString BuildsPage()
{
    return CSettings::GetString(kSection, kBuildsPageKey, kDefaultBuildsPage);
}

// "www.example.org" of "https://www.example.org/builds/x.zip".
CString HostOf(const CString& address)
{
    const int scheme = address.Find(L"://");
    // The scheme is cut off first, otherwise the search for a slash would stop at the two in
    // "://". An address without a scheme or without a path is handled too: what is missing is
    // simply not cut.
    const CString rest = scheme >= 0 ? address.Mid(scheme + 3) : address;
    const int slash = rest.Find(L'/');
    return slash >= 0 ? rest.Left(slash) : rest;
}

CString FrameName(const CString& base, int number, LPCTSTR extension)
{
    CString name;
    name.Format(L"%s%06d.%s", base.GetString(), number, extension);
    return name;
}

// The file's size as the C library sees it after opening it with "r".
CString SizeText(const CString& path)
{
    return CExportAnimationDlg::FormatFileSize(GetFileLength(path));
}

} // namespace

// Kept as a static function object so that the way to open a page can be exchanged. DownloadFfmpeg
// calls it when a download reports success but ffmpeg.exe is not there.
std::function<void(const CString& address)> CExportAnimationDlg::s_openInBrowser = [](const CString& address) {
    ::ShellExecuteW(nullptr, L"open", address, nullptr, nullptr, SW_SHOW);
};

// ------------------------------------------------------------ finding ffmpeg

bool CExportAnimationDlg::LocateFfmpeg()
{
    // The order of the search matters: an ffmpeg.exe beside the program wins over the path held in
    // m_strFfmpegPath and replaces it. Only when neither file exists is the user asked.
    const CString beside = GetProgramFilePath(L"ffmpeg.exe");
    if (FileExists(beside)) {
        m_strFfmpegPath = beside;
        return true;
    }
    if (!m_strFfmpegPath.IsEmpty() && FileExists(m_strFfmpegPath))
        return true;
    const CString question =
        L"To use optional ffmpeg encoder, you need to have ffmpeg.exe\n\n"
        L"Press YES to download ffmpeg from the official site.\n"
        L"Press NO if you already have ffmpeg.exe and wish to locate it\n\n"
        L"(If the download fails, you can always download it manually from\n" +
        BuildsPage() + L")";
    const int answer = CUserPrompt::Ask(question, MB_YESNOCANCEL);
    if (answer == IDYES) {
        DownloadFfmpeg();
        // DownloadFfmpeg returns nothing, so its success is read from the path. The file must be
        // tested as well, because the member may still hold an old path whose file is gone.
        return !m_strFfmpegPath.IsEmpty() && FileExists(m_strFfmpegPath);
    }
    if (answer != IDNO)
        return false;
    CFileDialog dialog(TRUE, L"ffmpeg.exe", L"ffmpeg.exe", OFN_FILEMUSTEXIST, L"ffmpeg.exe|ffmpeg.exe||", this);
    dialog.m_ofn.lpstrTitle = L"Locate ffmpeg.exe";
    if (dialog.DoModal() != IDOK)
        return false;
    m_strFfmpegPath = dialog.GetPathName();
    if (!m_strFfmpegPath.IsEmpty() && FileExists(m_strFfmpegPath)) {
        // The path is stored only once the picked file is known to exist.
        CSettings::WriteString(kSection, L"ExpFFmpeg", m_strFfmpegPath);
        return true;
    }
    CUserPrompt::Ask(L"FFmpeg.exe not found");
    return false;
}

// Lets the user decide when no hash is set: the question shows the address and the hash that was
// computed. A refusal deletes the program, so it does not stay in the folder as ffmpeg.exe.
bool CExportAnimationDlg::AcceptDownloadedFfmpeg(const CString& address, const CString& expected, const CString& actual,
                                                 const CString& program)
{
    // A file that did not match the expected hash never got this far.
    if (!expected.IsEmpty())
        return true;
    CString question;
    question.Format(
        L"No SHA-256 is set for the ffmpeg download, so it cannot be checked.\n\n"
        L"Address: %s\nSHA-256: %s\n\nUse the downloaded ffmpeg.exe?",
        address.GetString(), actual.GetString());
    if (CUserPrompt::Ask(question, MB_YESNO | MB_ICONQUESTION) == IDYES)
        return true;
    ::DeleteFileW(program);
    return false;
}

// Tries the archive first and unpacks ffmpeg.exe from it; if that fails and a fallback address is
// set, that one is tried. m_strFfmpegPath is set only after the file exists and was accepted, and
// the caller relies on this to tell success from failure.
void CExportAnimationDlg::DownloadFfmpeg()
{
    CString folder = m_strFfmpegFolder;
    if (folder.IsEmpty()) {
        CUserDiffData data(L"Pantello", L"FFMPEG");
        folder = data.GetUserFolder();
    }
    const CString program = folder + L"\\ffmpeg.exe";
    const CString archive = folder + L"\\" + kArchiveName;
    const CString page = BuildsPage();
    const CString archiveUrl = CSettings::GetString(kSection, kArchiveUrlKey, kDefaultArchiveUrl);
    const CString archiveHash = CSettings::GetString(kSection, kArchiveHashKey, L"");

    CDownloadFile first(this);
    first.m_strFileName = page;
    first.AddDownload(archiveUrl, archive, archiveHash);
    first.AddUnpack(L"ffmpeg.exe", program);
    first.DoModal();
    // Both steps must have given 1. A failed download and a failed unpacking alike go on to the
    // fallback below.
    if (first.m_nDownloadResult == 1 && first.m_nUnpackResult == 1) {
        if (!FileExists(program)) {
            s_openInBrowser(page);
            return;
        }
        // The hash belongs to the archive, not to the unpacked program. On a refusal the program
        // is deleted by the called method and the archive here, so neither remains.
        if (!AcceptDownloadedFfmpeg(archiveUrl, archiveHash, first.GetDownloadedSha256(0), program)) {
            ::DeleteFileW(archive);
            return;
        }
        m_strFfmpegPath = program;
        CUserPrompt::Ask(L"FFMPEG Files downloaded (" + HostOf(archiveUrl) +
                         L")\n\nffmpeg.exe was successfully uncompressed in user folder.");
        return;
    }

    const CString fallbackUrl = CSettings::GetString(kSection, kFallbackUrlKey, L"");
    if (fallbackUrl.IsEmpty()) {
        // No second source: what went wrong with the first is all there is to say.
        CUserPrompt::Ask(first.m_nDownloadResult == 1 ? L"ffmpeg.exe could not be uncompressed from " + archive
                                                      : first.m_strError);
        return;
    }
    const CString fallbackHash = CSettings::GetString(kSection, kFallbackHashKey, L"");
    CDownloadFile second(this);
    second.m_strFileName = archiveUrl;
    // The fallback is fetched straight to the program's path, with no unpacking step; its hash is
    // therefore that of the exe itself.
    second.AddDownload(fallbackUrl, program, fallbackHash);
    second.DoModal();
    if (second.m_nDownloadResult != 1) {
        CUserPrompt::Ask(second.m_strError);
        return;
    }
    if (!FileExists(program)) {
        s_openInBrowser(page);
        return;
    }
    if (AcceptDownloadedFfmpeg(fallbackUrl, fallbackHash, second.GetDownloadedSha256(0), program))
        m_strFfmpegPath = program;
}

// ------------------------------------------------------------ running ffmpeg

int CExportAnimationDlg::RunFfmpegList(const CFfmpegConcatList& list, const CString& targetPath, const CStringA& key,
                                       int nWidth, int nHeight)
{
    // ffmpeg writes beside the target under a name of the same extension,
    // which chooses its container; the file takes the target's place when
    // ffmpeg has finished.
    CAtomicFile out(targetPath, TRUE);
    // ffmpeg is given this path and not the target. The target is replaced only by the Commit in
    // ReportFfmpegRun, so a run that fails or is stopped leaves an existing file there alone.
    const CString outputPath = out.GetWritingPath();
    const CString listPath = GetTempFilePath(L"conc.txt");
    // Without the list there is nothing to run. The failure is told here, and kCannotStart lets
    // the callers see it without a second message.
    if (!list.Write(listPath)) {
        ShowInfo(L"Failed");
        CUserPrompt::Ask(L"Cannot write " + listPath);
        return CFfmpegProcess::kCannotStart;
    }
    const CString command = CFfmpegCommand::Build(m_strFfmpegPath, listPath, key, nWidth, nHeight, outputPath,
                                                  list.GetRateNumerator(), list.GetRateDenominator());
    // An abort that ended the caller's frame loop must not also stop this run: the frames listed
    // up to then are still encoded. Only an abort from here on stops ffmpeg.
    m_bAbort = 0;
    DWORD code = 0;
    const CFfmpegProcess::Result result = CFfmpegProcess::Run(
        command, [this] { return PumpAndTestAbort(); }, &code);
    return ReportFfmpegRun(result, code, out, targetPath);
}

// Sends raw frames to ffmpeg through a pipe, by two routes in turn. Frames rendered during
// EnsureFrames arrive through the m_frameWritten callback; those not sent that way are loaded from
// their files afterwards. Both use the same send function, and next counts what the callback has
// sent. True means that ffmpeg finished and the target was replaced.
bool CExportAnimationDlg::RunFfmpegOnFrames(const CString& targetPath, const CStringA& key)
{
    CAtomicFile out(targetPath, TRUE);
    const CString outputPath = out.GetWritingPath();
    const auto pump = [this] { return PumpAndTestAbort(); };
    CFfmpegFeed feed;
    CSize size;
    // started tells that a first frame came, startable that ffmpeg could be launched with it, and
    // stopped that the user aborted. The choice of the report at the end rests on these three.
    bool started = false, startable = true, stopped = false;
    // The first frame's size starts ffmpeg; a frame of another size is brought to it.
    const auto send = [&](CISImageEx& frame) {
        if (!started) {
            started = true;
            size = frame.GetSize();
            startable = feed.Start(CFfmpegCommand::BuildPiped(m_strFfmpegPath, key, size.cx, size.cy, outputPath,
                                                              std::max(m_nProjectFps, 1), 1));
        }
        // After a failed start or an abort the remaining frames are dropped here, so a render in
        // progress can go on calling without harm to the result.
        if (!startable || stopped)
            return;
        // ffmpeg was told one size at its start and splits the raw bytes by it, so a frame of
        // another size would shift the pictures after it.
        if (frame.GetSize() != size)
            frame.Resize(size, kModeBicubic, FALSE);
        // Only a failure together with an abort counts as stopped. If Add fails for another
        // reason, stopped remains false and the result comes from Finish with its exit code.
        stopped = !feed.Add(PackedRgb(frame), pump) && m_bAbort;
    };

    // Frames rendered now go to ffmpeg as they are written. The loop
    // transition reorders the list once the render is over: then every frame
    // goes from its file afterwards.
    int next = 0;
    // The callback is set only when a render is still to come and the loop transition will not
    // reorder its frames. Otherwise next stays 0 and all frames are read from their files.
    if (m_frames.GetSize() == 0 && !(m_bLoopable && m_nLoopFrames > 0)) {
        m_frameWritten = [&](int number, const CString& /*file*/, std::unique_ptr<CISImageEx> pixels) {
            // Numbers start at 1 and must arrive in order: with next at 2, number 3 is taken and
            // any other is ignored. An ignored frame is not lost, because the file loop starts at
            // the first one not sent.
            if (number - 1 != next)
                return;
            send(*pixels);
            ++next;
        };
    }
    const bool rendered = EnsureFrames();
    // The callback refers to local variables of this method, so it must be removed before any
    // return, including the one just below.
    m_frameWritten = nullptr;
    if (!rendered)
        return false;
    EnterBusy();
    // Clears the flag for the pass over the files; an abort already noted in stopped during the
    // render still counts.
    m_bAbort = 0;
    SetPreviewStatus(CString());
    const int count = static_cast<int>(m_frames.GetSize());
    SetProgressRange(count);
    // Continues behind the frames already sent: with 10 frames and 7 sent, it starts at index 7,
    // the eighth. If all were sent, the loop does not run.
    for (int i = std::min(next, count); i < count && !stopped; ++i) {
        CISImageEx frame;
        frame.LoadFile(LosslessFrame(m_frames[i]), CISImageEx::typeUnknown, 0);
        // PackedRgb reads three bytes per pixel, so any other depth is converted first.
        if (frame.HasPixels() && frame.m_bpp != 24)
            frame.ConvertTo24();
        if (frame.HasPixels())
            send(frame);
        SetProgressPos(i);
        if (PumpAndTestAbort())
            stopped = true;
    }
    int result = CFfmpegProcess::kCannotStart;
    DWORD code = 0;
    // The order of the tests matters: if no frame had pixels, startable still has its first value
    // of true and would say nothing about ffmpeg.
    if (!started) {
        ShowInfo(L"Failed");
        CUserPrompt::Ask(L"Failed locate pre-rendered files");
    } else if (!startable) {
        result = ReportFfmpegRun(CFfmpegProcess::kCannotStart, 0, out, targetPath);
    } else if (stopped) {
        feed.Stop();
        result = ReportFfmpegRun(CFfmpegProcess::kStopped, 0, out, targetPath);
    } else {
        // Closes the feed and waits for ffmpeg, which may still be encoding; the pump keeps the
        // dialog able to abort during this time.
        const CFfmpegProcess::Result finished = feed.Finish(pump, &code);
        result = ReportFfmpegRun(finished, code, out, targetPath);
    }
    LeaveBusy();
    return result == CFfmpegProcess::kFinished;
}

// The common end of both ways to run ffmpeg. Only a finished run commits the output to the target,
// and a failed Commit turns the result into kFailed so that no caller announces a file that is not
// in place. On success nothing is shown; that is left to the caller.
int CExportAnimationDlg::ReportFfmpegRun(int nResult, DWORD nCode, CAtomicFile& out, const CString& targetPath)
{
    const auto result = static_cast<CFfmpegProcess::Result>(nResult);
    const DWORD code = nCode;
    if (result == CFfmpegProcess::kFinished) {
        if (out.Commit())
            return result;
        SetProgressPos(0);
        ShowInfo(L"Failed");
        CUserPrompt::Ask(L"Cannot write " + targetPath);
        return CFfmpegProcess::kFailed;
    }
    SetProgressPos(0);
    // An abort is told in the information line only, with no message box; RunFfmpegWithFrames adds
    // its own.
    if (result == CFfmpegProcess::kStopped) {
        ShowInfo(L"Aborted");
        return result;
    }
    ShowInfo(L"Failed");
    CString message;
    // A program that never started has no exit code, so this message names its path instead.
    if (result == CFfmpegProcess::kCannotStart)
        message = L"ffmpeg could not be started:\n" + m_strFfmpegPath;
    else
        message.Format(L"ffmpeg failed (exit code %lu); nothing was exported.", static_cast<unsigned long>(code));
    CUserPrompt::Ask(message);
    return result;
}

// Builds a concat list from the rendered frames and hands it to RunFfmpegList. The
// CExportFrameStep decides which frames are taken and how long each is shown. With resizing or
// sharpening wanted, each frame is prepared and saved as a temp PNG; otherwise the rendered files
// are listed as they are.
void CExportAnimationDlg::RunFfmpegWithFrames(const CString& outputPath, const CStringA& key, int bApplyOptions)
{
    DeleteTempFiles(L"png", L"ffmmeg");
    if (m_frames.GetSize() == 0)
        RenderFrames();
    if (m_nExportFps < 1)
        m_nExportFps = 1;
    // The change of rate is passed on only when the caller wants the options applied;
    // bApplyOptions at 0 switches off this and the processing below.
    CExportFrameStep walk(m_nProjectFps, m_nExportFps, m_bChangeFps && bApplyOptions, m_fSpeed);
    m_bAbort = 0;
    const int count = static_cast<int>(m_frames.GetSize());
    SetPreviewStatus(CString());
    SetProgressRange(count);
    EnterBusy();

    const bool resize = m_bResize && m_nNewWidth > 0 && m_nNewHeight > 0;
    const bool sharpen = m_bSharpen && m_nSharpenStrength > 0;
    const bool process = bApplyOptions && (resize || sharpen);
    const CGifAnimExport::Settings settings = GetGifSettings();
    const CString copyBase = GetTempFilePath(L"ffmmeg");
    CFfmpegConcatList list;
    list.SetRate(walk.GetRateNumerator(), walk.GetRateDenominator());
    int width = 0, height = 0;
    CSize firstSize;
    walk.Begin();
    // The loop has no step of its own: the index comes from walk.Next, or from walk.Skip for a
    // frame that does not load.
    for (int i = 0; i < count;) {
        CString listed = m_frames[i];
        if (process) {
            CISImageEx frame;
            frame.LoadFile(m_frames[i], CISImageEx::typeUnknown, 0);
            if (!frame.HasPixels()) {
                i = walk.Skip();
                continue;
            }
            // Taken before PrepareFrame, so the members hold the size of the rendered frame, while
            // width and height below take that of the prepared one.
            m_nFrameWidth = frame.m_width;
            m_nFrameHeight = frame.m_height;
            CGifAnimExport::PrepareFrame(frame, settings);
            // Asks the list and not the index, because the first frames may have failed to load.
            // The first frame listed fixes the size for the rest.
            if (list.GetCount() == 0)
                firstSize = frame.GetSize();
            else if (frame.GetSize() != firstSize)
                frame.Resize(firstSize, kModeBicubic, FALSE);
            // Numbered by the place in the list, not by the frame: if frame 5 is the third one
            // listed, its copy ends in "000003.png". The names thus stay without gaps.
            listed = FrameName(copyBase, list.GetCount() + 1, L"png");
            frame.SaveFile(listed, CISImageEx::typePNG);
            width = frame.m_width;
            height = frame.m_height;
            // Converted only after the PNG was saved, so the conversion affects the preview and
            // not the exported copy.
            if (frame.ConvertTo24() == IS_ERR_OK)
                ShowPreview(frame);
        } else if (list.GetCount() == 0) {
            // Without processing only the first listed file is opened, to learn the size that
            // ffmpeg is given.
            CISImageEx first;
            first.LoadFile(listed, CISImageEx::typeUnknown, 0);
            width = first.m_width;
            height = first.m_height;
        }
        // The display time belongs to the current frame and is read before Next moves on.
        list.AddFrame(listed, walk.GetFrameTime());
        SetProgressPos(i);
        const int next = walk.Next(i, count);
        if (PumpAndTestAbort())
            break;
        i = next;
    }

    int result = CFfmpegProcess::kCannotStart;
    // The size stays 0 when the first listed file did not load; ffmpeg is not run in that case.
    if (list.GetCount() == 0 || width <= 0 || height <= 0) {
        ShowInfo(L"Failed");
        CUserPrompt::Ask(L"Failed locate pre-rendered files");
    } else {
        result = RunFfmpegList(list, outputPath, key, width, height);
    }
    // The busy state ends before the result is told, and on every way through the branches above.
    LeaveBusy();
    if (result == CFfmpegProcess::kStopped) {
        CUserPrompt::Ask(L"Aborted");
    } else if (result == CFfmpegProcess::kFinished) {
        SetProgressPos(0);
        CString info;
        info.Format(L"Exported %d frames, File: %s", list.GetCount(), SizeText(outputPath).GetString());
        ShowInfo(info);
    }
}

// Encodes ready files at an even pace, with the size of the first one for the whole video. Unlike
// RunFfmpegOnFrames it does not enter the busy state; the callers hold it. Failures are told here
// or in RunFfmpegList, so a caller that gets false need not add a message.
bool CExportAnimationDlg::RunFfmpegOnFiles(const CString& outputPath, const CStringA& key, const CStringArray& files)
{
    if (files.GetSize() == 0) {
        CUserPrompt::Ask(L"Failed locate pre-rendered files");
        return false;
    }
    // Whole milliseconds: 25 frames per second give 40, and 30 give 33 with the rest cut off. The
    // exact rate goes to the list separately through SetRate. The lower limit of 1 prevents a
    // division by zero.
    const int frameTime = 1000 / std::max(m_nProjectFps, 1);
    m_bAbort = 0;
    SetPreviewStatus(CString());
    SetProgressRange(static_cast<int>(files.GetSize()));
    CISImageEx first;
    first.LoadFile(files[0], CISImageEx::typeUnknown, 0);
    if (!first.HasPixels()) {
        ShowInfo(L"Failed");
        CUserPrompt::Ask(L"Failed locate pre-rendered files");
        return false;
    }
    CFfmpegConcatList list;
    list.SetRate(std::max(m_nProjectFps, 1), 1);
    for (INT_PTR i = 0; i < files.GetSize(); ++i)
        list.AddFrame(files[i], frameTime);
    return RunFfmpegList(list, outputPath, key, first.m_width, first.m_height) == CFfmpegProcess::kFinished;
}

// ------------------------------------------------------------ the exports

void CExportAnimationDlg::ExportGifFfmpeg()
{
    TakeValues();
    if (!LocateFfmpeg())
        return;
    CString path;
    if (!AskSavePath(L"Animated GIF File (*.gif)|*.gif||", L"*.gif", L"Export Animated GIF", path))
        return;
    // The last argument applies the dialog's change of rate, resizing and sharpening.
    RunFfmpegWithFrames(path, ".gif", 1);
}

void CExportAnimationDlg::ExportOtherFormats()
{
    TakeValues();
    if (!LocateFfmpeg())
        return;
    CString path;
    if (!AskSavePath(L"MP4 Video File|*.mp4|Matroska MKV x265 (*.mkv)|*.mkv|Web Animation Webm File (*.webm)|*.webm||",
                     nullptr, L"Export Other Formats", path))
        return;
    // The extension of the file's own name: a dot in a folder name is none.
    const CString name = GetFileNamePart(path);
    const int dot = name.ReverseFind(L'.');
    CString extension = dot >= 0 ? name.Mid(dot + 1) : CString();
    extension.MakeLower();
    // The key selects the encoding. "clip.MP4" gives ".mp4" thanks to the lower case; every name
    // that ends in neither webm nor mp4, even one without an extension, is encoded with the ".mkv"
    // key.
    const CStringA key = extension == L"webm" ? ".webm" : extension == L"mp4" ? ".mp4" : ".mkv";
    if (m_nMegaRender != 0 && !RenderMegaFrames(false))
        return;
    bool written = false;
    if (m_nMegaRender == 0) {
        // This runner enters and leaves the busy state itself, so it is not wrapped as the other
        // branch is.
        written = RunFfmpegOnFrames(path, key);
    } else {
        // A render run by the exporter leaves the busy state; the export holds it again.
        EnterBusy();
        written = RunFfmpegOnFiles(path, key, m_megaFrames);
        LeaveBusy();
    }
    // Failures were reported by the runner; a finished video is told like the other formats'.
    if (written) {
        SetProgressPos(0);
        ShowInfo(L"Created 1 file " + SizeText(path));
    }
}

// Renders the transparent frames and passes them to WriteMatteMp4Pair. If there are none, no check
// is needed here: the layer list stays empty and RunFfmpegOnFiles tells the user.
void CExportAnimationDlg::ExportMp4Matte(int nPremultiplied)
{
    TakeValues();
    if (!LocateFfmpeg())
        return;
    m_bAbort = 0;
    if (m_nExportFps < 1)
        m_nExportFps = 1;
    CString path;
    if (!AskSavePath(L"MP4 + Matte Video File (*.mp4)|*.mp4||", L"*.mp4", L"Export AVI+Matte Sequence Animation", path))
        return;
    const CStringArray* frames = &m_transparentFrames;
    if (m_nMegaRender == 0) {
        RenderTransparentFrames();
    } else {
        if (!RenderMegaFrames(true))
            return;
        frames = &m_megaTransparentFrames;
    }
    WriteMatteMp4Pair(*frames, path, ".mp4HQ", nPremultiplied);
    m_nFrames = static_cast<int>(frames->GetSize());
    // Only the count: the other fields would answer with a new information text.
    CString count;
    count.Format(L"%d", m_nFrames);
    SetDlgItemText(kIdFrameCount, count);
}

// Makes a 24-bit layer from a 32-bit frame, for the AVI and the MP4 pairs alike. With a colour
// value of 200 and an alpha of 128, the matte gets 128, the straight layer 200 and the
// pre-multiplied one 200 * 128 / 255 = 100.39, cut to 100. False means that the frame has no
// 32-bit pixels or the layer could not be created.
bool CExportAnimationDlg::MakeMatteLayer(const CISImageEx& frame, int nLayer, CISImageEx& layer)
{
    if (frame.m_bpp != 32 || !frame.HasPixels())
        return false;
    layer.Create(frame.m_width, frame.m_height, 24);
    if (!layer.HasPixels())
        return false;
    for (int y = 0; y < frame.m_height; ++y) {
        // Each image uses its own BytesPerRow, since rows of 4 and of 3 bytes per pixel differ in
        // length. Row y goes to row y, so the vertical order is kept.
        const BYTE* source = frame.GetBits() + static_cast<size_t>(y) * frame.BytesPerRow();
        BYTE* target = layer.GetBits() + static_cast<size_t>(y) * layer.BytesPerRow();
        for (int x = 0; x < frame.m_width; ++x, source += 4, target += 3) {
            const BYTE alpha = source[3];
            for (int c = 0; c < 3; ++c)
                target[c] = nLayer == kLayerMatte           ? alpha
                            : nLayer == kLayerPremultiplied ? static_cast<BYTE>(source[c] * alpha / 255.0)
                                                            : source[c];
        }
    }
    return true;
}

// Writes the colour video and then the matte video, each from its own set of temp JPEGs. The busy
// state is entered once and must be left on every way out, either through fail or directly.
void CExportAnimationDlg::WriteMatteMp4Pair(const CStringArray& frames, const CString& outputPath, const CStringA& key,
                                            int nPremultiplied)
{
    CWaitCursor wait;
    EnterBusy();
    DeleteTempFiles(L"jpg", L"matte");
    DeleteTempFiles(L"jpg", L"overscan");
    const int count = static_cast<int>(frames.GetSize());
    SetProgressRange(count);
    SetProgressPos(0);

    // One pass per layer: the colour layer (straight or pre-multiplied by
    // alpha) and the matte (grey = alpha), each saved as JPEG frames.
    CStringArray layer;
    const auto makeLayer = [&](bool matte, LPCTSTR status) {
        const CString base = GetTempFilePath(matte ? L"matte" : L"overscan");
        // Files are numbered from 1 while the list counts from 0. The first frame that gives no
        // layer ends the pass; the files made before it are already in the shared list, so fail
        // can delete them.
        for (int n = 0; n < count; ++n) {
            CISImageEx frame;
            frame.m_loadWithAlpha = true;
            frame.LoadFile(frames[n], CISImageEx::typeUnknown, 0);
            CISImageEx colour;
            if (!MakeMatteLayer(frame,
                                matte            ? kLayerMatte
                                : nPremultiplied ? kLayerPremultiplied
                                                 : kLayerStraight,
                                colour))
                return false;
            const CString name = FrameName(base, n + 1, L"jpg");
            colour.SaveFile(name, CISImageEx::typeJPEG);
            layer.Add(name);
            SetPreviewStatus(status);
            ShowPreview(colour);
            SetProgressPos(n);
            PumpPendingMessages(this);
        }
        return true;
    };

    const CString stem = outputPath.Left(std::max(outputPath.ReverseFind(L'.'), 0));
    const CString colourPath = stem + (nPremultiplied ? L"-PRE.mp4" : L"-BGmix.mp4");
    // The last four characters are the ".mp4" just added: "clip-PRE.mp4" becomes
    // "clip-PRE-matte.mp4".
    const CString mattePath = colourPath.Left(colourPath.GetLength() - 4) + L"-matte.mp4";
    // Cleans up after a pass that failed. tell is true when makeLayer failed, which shows no
    // message itself, and false after RunFfmpegOnFiles, which has already reported.
    const auto fail = [&](bool tell) {
        DeleteListedFiles(layer);
        SetPreviewStatus(CString());
        if (tell)
            CUserPrompt::Ask(L"Failed locate pre-rendered files");
        LeaveBusy();
    };
    if (!makeLayer(false, nPremultiplied ? L"Generating PRE-Multiplied Layer Video"
                                         : L"Generating POST-Multiplied Layer Video")) {
        fail(true);
        return;
    }
    if (!RunFfmpegOnFiles(colourPath, key, layer)) {
        fail(false);
        return;
    }
    DeleteListedFiles(layer);
    // Both passes add to the same list, so it must be emptied here; otherwise the matte video
    // would begin with the names of the colour files just deleted.
    layer.RemoveAll();
    if (!makeLayer(true, L"Generating Matte Video")) {
        fail(true);
        return;
    }
    SetPreviewStatus(CString());
    const bool written = RunFfmpegOnFiles(mattePath, key, layer);
    // Deleted before the result is tested, so the temp files go in both cases. After a failure
    // here the colour video remains.
    DeleteListedFiles(layer);
    if (!written) {
        LeaveBusy();
        return;
    }
    CString created;
    created.Format(L"Created 2 files %s,%s ", SizeText(colourPath).GetString(), SizeText(mattePath).GetString());
    ReportResult(created, true);
    LeaveBusy();
}
