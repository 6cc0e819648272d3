#include "animexport/CGifAnimExport.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <vector>

#include "animexport/CExportAnimationDlg.h"
#include "animexport/CExportFrameStep.h"
#include "animexport/CGifAnimEncoder.h"
#include "core/CUserPrompt.h"
#include "imaging/CBandWorkers.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/CAtomicFile.h"

namespace {

const int kModeBicubic = 17;
const int kModeSmooth = 20;

ULONGLONG FileSizeOf(LPCTSTR lpszPath)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExW(lpszPath, GetFileExInfoStandard, &data))
        return 0;
    return (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Frames coded ahead at once: two for each thread, fewer for large frames so
// the pictures in work stay within about 256 MB.
int BatchFrames(CSize size, int threads)
{
    const long long perFrame = 12LL * size.cx * size.cy + 1;
    const long long fit = (256LL << 20) / perFrame;
    return static_cast<int>(std::clamp<long long>(fit, 1, 2LL * threads));
}

// One frame file loaded, prepared and coded, off the dialog's thread.
struct PreparedFrame
{
    bool loaded = false;
    bool coded = false;
    CSize sourceSize;
    CSize preparedSize;
    CGifAnimEncoder::CodedFrame codedFrame;
};

void Prepare(LPCTSTR lpszFile, const CGifAnimExport::Settings& settings, CSize firstSize, int nWidth, int nHeight,
             int nSampleFactor, PreparedFrame& out)
{
    // Runs on a worker thread: nothing may escape it. A frame read but not
    // coded (out of memory) fails the export as a write would.
    try {
        CISImageEx frame;
        frame.LoadFile(lpszFile, CISImageEx::typeUnknown, 0);
        if (!frame.HasPixels())
            return;
        out.loaded = true;
        out.sourceSize = frame.GetSize();
        CGifAnimExport::PrepareFrame(frame, settings);
        if (firstSize.cx > 0 && frame.GetSize() != firstSize)
            frame.Resize(firstSize, kModeBicubic, FALSE);
        out.preparedSize = frame.GetSize();
        out.coded = CGifAnimEncoder::CodeFrame(frame, nWidth, nHeight, nSampleFactor, out.codedFrame);
    } catch (const std::bad_alloc&) {
        out.coded = false;
    } catch (CException* e) {
        e->Delete();
        out.coded = false;
    }
}

} // namespace

void CGifAnimExport::PrepareFrame(CISImageEx& frame, const Settings& settings)
{
    if (settings.bResize && settings.nNewWidth > 0 && settings.nNewHeight > 0) {
        const CSize size(settings.nNewWidth, settings.nNewHeight);
        const bool smooth = settings.nMethod == kMethodSmoother || settings.nMethod == kMethodSharper;
        if (frame.GetSize() != size)
            frame.Resize(size, smooth ? kModeSmooth : kModeBicubic, FALSE);
        if (settings.nMethod == kMethodSharper)
            frame.UnsharpMask(0, 0.8, 1.0);
    }
    if (settings.bSharpen && settings.nSharpenStrength > 0) {
        const int strength = settings.nSharpenStrength > 100 ? 100 : settings.nSharpenStrength;
        frame.UnsharpMask(0, 1.0, strength / 100.0);
    }
}

int CGifAnimExport::Fail(LPCTSTR /*lpszPath*/, const CString& message, Site& site)
{
    site.ShowInfo(L"Failed");
    CUserPrompt::Ask(message);
    return -1;
}

int CGifAnimExport::Export(LPCTSTR lpszPath, const CStringArray& frames, const Settings& settings, Site& site)
{
    CExportFrameStep walk(settings.nProjectFps, settings.nExportFps, settings.bChangeFps, settings.fPlaybackSpeed);

    CAtomicFile out(lpszPath);
    CGifAnimEncoder encoder;
    if (!encoder.Open(out.GetWritingPath())) {
        // Nothing was created, so an older file of that name stays.
        site.ShowInfo(L"Failed");
        CUserPrompt::Ask(CString(L"Cannot Create ") + lpszPath);
        return -1;
    }
    encoder.SetRepeat(0);
    encoder.SetDelay(CExportFrameStep::GifDelay(walk.GetFrameTime()));

    const int count = static_cast<int>(frames.GetSize());
    CISImageEx preview;
    site.BeginProgress(count);
    encoder.SetPreviewImage(&preview);

    // Frames are loaded, prepared and coded a batch at a time on every core
    // and written in order; the walk is planned ahead and replanned when a
    // frame cannot be read.
    const int threads = CBandWorkers::Threads();
    std::atomic<bool> cancel(false);
    bool stop = false, failed = false;
    int written = 0;
    CSize firstSize;
    walk.Begin();
    for (int i = 0; i < count && !stop;) {
        std::vector<int> plan(1, i);
        // The first frame alone: it sets the size the others are brought to.
        const int batch = written == 0 ? 1 : BatchFrames(firstSize, threads);
        CExportFrameStep ahead = walk;
        while (static_cast<int>(plan.size()) < batch) {
            const int next = ahead.Next(plan.back(), count);
            if (next >= count)
                break;
            plan.push_back(next);
        }
        std::vector<PreparedFrame> prepared(plan.size());
        const int bands = static_cast<int>(plan.size());
        cancel = false;
        bool replan = false;
        const int codingWidth = written == 0 ? 0 : encoder.GetWidth();
        const int codingHeight = written == 0 ? 0 : encoder.GetHeight();
        CBandWorkers::Run(
            bands,
            [&](int k) {
                if (!cancel.load())
                    Prepare(frames[plan[k]], settings, firstSize, codingWidth, codingHeight, encoder.GetSampleFactor(),
                            prepared[k]);
            },
            [&](int first, int end) {
                for (int k = first; k < end && !stop && !replan; ++k) {
                    PreparedFrame& frame = prepared[k];
                    if (!frame.loaded) {
                        i = walk.Skip();
                        replan = true;
                        break;
                    }
                    site.SetFrameSize(frame.sourceSize.cx, frame.sourceSize.cy);
                    if (written == 0)
                        firstSize = frame.preparedSize;
                    // Each delay ends where the next frame starts on the exact
                    // clock, so the file lasts as long as the animation.
                    if (!frame.coded || !encoder.AddCodedFrame(frame.codedFrame, walk.GifFrameDelay(written))) {
                        failed = stop = true;
                        break;
                    }
                    frame = PreparedFrame(); // its memory back at once
                    ++written;
                    if (preview.HasPixels() && preview.ConvertTo24() == IS_ERR_OK)
                        site.ShowPreview(preview);
                    site.SetProgress(plan[k]);
                    const int next = walk.Next(plan[k], count);
                    if (site.PumpAndTestAbort())
                        stop = true;
                    i = next;
                }
                if (stop || replan)
                    cancel = true;
            });
    }
    if (failed) {
        encoder.Close();
        site.SetProgress(0);
        return Fail(lpszPath, CString(L"Cannot Write ") + lpszPath, site);
    }

    const BOOL closed = encoder.Close();
    site.SetProgress(0);
    if (written == 0)
        return Fail(lpszPath, L"Failed locate pre-rendered files", site);
    if (!closed || !out.Commit())
        return Fail(lpszPath, CString(L"Cannot Write ") + lpszPath, site);

    CString info;
    info.Format(L"Exported %d frames, File: %s", written,
                static_cast<LPCTSTR>(CExportAnimationDlg::FormatFileSize(FileSizeOf(lpszPath))));
    site.ShowInfo(info);
    return written;
}
