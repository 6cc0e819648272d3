/*
 * Exports a list of frame files as one looping GIF, optionally resized and sharpened. Export plans
 * a batch of frame indices with CExportFrameStep, has CBandWorkers load, prepare and code them in
 * parallel, and hands the results to a single CGifAnimEncoder in plan order. The first frame goes
 * alone because its prepared size fixes the size for the rest. Output goes to the writing path of
 * a CAtomicFile, which is committed only after the encoder has closed the file without error.
 */
#include "animexport/CGifAnimExport.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <vector>

#include "animexport/CExportAnimationDlg.h"
#include "animexport/CExportFrameStep.h"
#include "animexport/CGifAnimEncoder.h"
#include "animexport/CGifFrameCoder.h"
#include "core/CUserPrompt.h"
#include "imaging/CBandWorkers.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/CAtomicFile.h"

namespace {

const int kModeBicubic = 17;
const int kModeSmooth = 20;

// Without a positive width and height the resize option counts as off, here and in
// SamePreparation.
bool Resizes(const CGifAnimExport::Settings& settings)
{
    return settings.bResize && settings.nNewWidth > 0 && settings.nNewHeight > 0;
}

bool Sharpens(const CGifAnimExport::Settings& settings)
{
    return settings.bSharpen && settings.nSharpenStrength > 0;
}

ULONGLONG FileSizeOf(LPCTSTR lpszPath)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExW(lpszPath, GetFileExInfoStandard, &data))
        return 0;
    // The size comes in two 32-bit halves; the high one is widened before the shift, as shifting
    // it by 32 in 32 bits would be undefined.
    return (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Frames coded ahead at once: two for each thread, fewer for large frames so
// the pictures in work stay within about 256 MB.
int BatchFrames(CSize size, int threads)
{
    // Reckons 12 bytes a pixel; the extra 1 keeps the divisor above zero for an empty size. At
    // 1920 x 1080 that is 24,883,201 bytes, so 10 frames fit; at 640 x 480 it would be 72, which 8
    // threads cap at 16. A frame too large for the budget still gives a batch of 1.
    const long long perFrame = 12LL * size.cx * size.cy + 1;
    const long long fit = (256LL << 20) / perFrame;
    return static_cast<int>(std::clamp<long long>(fit, 1, 2LL * threads));
}

} // namespace

void CGifAnimExport::PrepareFrame(CISImageEx& frame, const Settings& settings)
{
    if (Resizes(settings)) {
        const CSize size(settings.nNewWidth, settings.nNewHeight);
        const bool smooth = settings.nMethod == kMethodSmoother || settings.nMethod == kMethodSharper;
        if (frame.GetSize() != size)
            frame.Resize(size, smooth ? kModeSmooth : kModeBicubic, FALSE);
        // This method sharpens even when the size already matched and no resize took place; the
        // separate sharpen option below can add a second pass.
        if (settings.nMethod == kMethodSharper)
            frame.UnsharpMask(0, 0.8, 1.0);
    }
    if (Sharpens(settings)) {
        // Strength is a percentage with a ceiling: 35 gives an amount of 0.35, and 150 counts as
        // 100 and gives 1.0.
        const int strength = settings.nSharpenStrength > 100 ? 100 : settings.nSharpenStrength;
        frame.UnsharpMask(0, 1.0, strength / 100.0);
    }
}

// Tells whether two settings lead PrepareFrame to the same picture. Values of a step that is off
// are ignored, so differing widths do not matter when neither resizes, and strengths of 120 and
// 100 are equal because both are capped.
bool CGifAnimExport::SamePreparation(const Settings& a, const Settings& b)
{
    if (Resizes(a) != Resizes(b) || Sharpens(a) != Sharpens(b))
        return false;
    if (Resizes(a) && (a.nNewWidth != b.nNewWidth || a.nNewHeight != b.nNewHeight || a.nMethod != b.nMethod))
        return false;
    return !Sharpens(a) || std::min(a.nSharpenStrength, 100) == std::min(b.nSharpenStrength, 100);
}

int CGifAnimExport::Fail(LPCTSTR /*lpszPath*/, const CString& message, Site& site)
{
    site.ShowInfo(L"Failed");
    CUserPrompt::Ask(message);
    return -1;
}

int CGifAnimExport::Export(LPCTSTR lpszPath, const CStringArray& frames, const Settings& settings, Site& site,
                           CGifFrameCoder* pAhead)
{
    CExportFrameStep walk(settings.nProjectFps, settings.nExportFps, settings.bChangeFps, settings.fPlaybackSpeed);

    // Declared before the encoder and so destroyed after it: the encoder's destructor closes any
    // file still open before this object goes.
    CAtomicFile out(lpszPath);
    CGifAnimEncoder encoder;
    if (!encoder.Open(out.GetWritingPath())) {
        // Nothing was created, so an older file of that name stays.
        site.ShowInfo(L"Failed");
        CUserPrompt::Ask(CString(L"Cannot Create ") + lpszPath);
        return -1;
    }
    encoder.SetRepeat(0);
    // The default delay, which AddCodedFrame uses only when the delay passed for a frame is 0.
    encoder.SetDelay(CExportFrameStep::GifDelay(walk.GetFrameTime()));

    const int count = static_cast<int>(frames.GetSize());
    CISImageEx preview;
    site.BeginProgress(count);
    encoder.SetPreviewImage(&preview);
    // Frames coded ahead under other settings or another sample factor would not match this
    // export, so that source is dropped and everything is coded here.
    if (pAhead != nullptr && !pAhead->CodesFor(settings, encoder.GetSampleFactor()))
        pAhead = nullptr;

    // Frames are loaded, prepared and coded a batch at a time on every core
    // and written in order; the walk is planned ahead and replanned when a
    // frame cannot be read.
    const int threads = CBandWorkers::Threads();
    std::atomic<bool> cancel(false);
    bool stop = false, failed = false;
    int written = 0;
    CSize firstSize;
    walk.Begin();
    // The loop has no step of its own: the writing callback moves i, either to the frame after the
    // last one written or past an unreadable one.
    for (int i = 0; i < count && !stop;) {
        std::vector<int> plan(1, i);
        // The first frame alone: it sets the size the others are brought to.
        const int batch = written == 0 ? 1 : BatchFrames(firstSize, threads);
        // Planning steps a copy; the real walk moves only when a frame is written or skipped, so a
        // discarded plan leaves no trace in it.
        CExportFrameStep ahead = walk;
        while (static_cast<int>(plan.size()) < batch) {
            const int next = ahead.Next(plan.back(), count);
            if (next >= count)
                break;
            plan.push_back(next);
        }
        std::vector<CGifFrameCoder::Frame> prepared(plan.size());
        const int bands = static_cast<int>(plan.size());
        cancel = false;
        bool replan = false;
        // Zeros make CodeFrame use the first picture's own size, which then becomes the screen
        // size for later batches.
        const int codingWidth = written == 0 ? 0 : encoder.GetWidth();
        const int codingHeight = written == 0 ? 0 : encoder.GetHeight();
        CBandWorkers::Run(
            bands,
            [&](int k) {
                // A band left out here keeps loaded at false. That is not mistaken for an
                // unreadable file, because the writing loop looks at no further frame once stop or
                // replan is set.
                if (cancel.load())
                    return;
                // A frame coded ahead at another size than the first is coded again.
                CGifFrameCoder::Frame& frame = prepared[k];
                if (pAhead != nullptr && pAhead->Take(frames[plan[k]], frame) && frame.loaded && frame.coded &&
                    (firstSize.cx == 0 || frame.preparedSize == firstSize))
                    return;
                // Take may have filled the frame with a result that is not usable, so coding
                // starts from an empty one.
                frame = CGifFrameCoder::Frame();
                CGifFrameCoder::Code(frames[plan[k]], settings, firstSize, codingWidth, codingHeight,
                                     encoder.GetSampleFactor(), frame);
            },
            [&](int first, int end) {
                for (int k = first; k < end && !stop && !replan; ++k) {
                    CGifFrameCoder::Frame& frame = prepared[k];
                    if (!frame.loaded) {
                        // The rest of the batch was planned as if this frame existed, so it is
                        // dropped and planned again from the index the walk returns.
                        i = walk.Skip();
                        replan = true;
                        break;
                    }
                    site.SetFrameSize(frame.sourceSize.cx, frame.sourceSize.cy);
                    // No band reads firstSize while it changes, since the first batch holds a
                    // single frame.
                    if (written == 0)
                        firstSize = frame.preparedSize;
                    // Each delay ends where the next frame starts on the exact
                    // clock, so the file lasts as long as the animation.
                    if (!frame.coded || !encoder.AddCodedFrame(frame.codedFrame, walk.GifFrameDelay(written))) {
                        failed = stop = true;
                        break;
                    }
                    frame = CGifFrameCoder::Frame(); // its memory back at once
                    ++written;
                    if (site.PreviewDue() && preview.HasPixels() && preview.ConvertTo24() == IS_ERR_OK)
                        site.ShowPreview(preview);
                    site.SetProgress(plan[k]);
                    const int next = walk.Next(plan[k], count);
                    // Stopping is no failure: this frame is already written, and the shorter
                    // animation is closed and committed below like a full one.
                    if (site.PumpAndTestAbort())
                        stop = true;
                    i = next;
                }
                if (stop || replan)
                    cancel = true;
            });
    }
    // The file is closed but not committed, so the incomplete output is not put in place under the
    // target name.
    if (failed) {
        encoder.Close();
        site.SetProgress(0);
        return Fail(lpszPath, CString(L"Cannot Write ") + lpszPath, site);
    }

    // The trailer and the buffered data must be on file before Commit; a late write error shows up
    // in this result.
    const BOOL closed = encoder.Close();
    site.SetProgress(0);
    // Reached with an empty frame list or when no frame could be read; it is tested before Commit,
    // so a GIF without images is never committed.
    if (written == 0)
        return Fail(lpszPath, L"Failed locate pre-rendered files", site);
    if (!closed || !out.Commit())
        return Fail(lpszPath, CString(L"Cannot Write ") + lpszPath, site);

    // The size is read from the final path, which holds the new file only after Commit.
    CString info;
    info.Format(L"Exported %d frames, File: %s", written,
                static_cast<LPCTSTR>(CExportAnimationDlg::FormatFileSize(FileSizeOf(lpszPath))));
    site.ShowInfo(info);
    return written;
}
