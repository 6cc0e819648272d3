#include "animexport/CGifAnimExport.h"

#include "animexport/CExportAnimationDlg.h"
#include "animexport/CExportFrameStep.h"
#include "animexport/CGifAnimEncoder.h"
#include "core/CUserPrompt.h"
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

    int written = 0;
    CSize firstSize;
    walk.Begin();
    for (int i = 0; i < count;) {
        CISImageEx frame;
        frame.LoadFile(frames[i], CISImageEx::typeUnknown, 0);
        if (!frame.HasPixels()) {
            i = walk.Skip();
            continue;
        }
        site.SetFrameSize(frame.m_width, frame.m_height);
        PrepareFrame(frame, settings);
        if (written == 0)
            firstSize = frame.GetSize();
        else if (frame.GetSize() != firstSize)
            frame.Resize(firstSize, kModeBicubic, FALSE);

        if (!encoder.AddFrame(&frame, 0)) {
            encoder.Close();
            site.SetProgress(0);
            return Fail(lpszPath, CString(L"Cannot Write ") + lpszPath, site);
        }
        ++written;
        if (preview.HasPixels() && preview.ConvertTo24() == IS_ERR_OK)
            site.ShowPreview(preview);
        site.SetProgress(i);

        const int next = walk.Next(i, count);
        if (site.PumpAndTestAbort())
            break;
        i = next;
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
