// The motion-JPEG AVI exports: the solid frames as one video, and the
// transparent frames as a colour video with a grey matte video beside it.
#include <algorithm>
#include <string>

#include "animexport/AviWriterState.h"
#include "animexport/CExportAnimationDlg.h"
#include "core/CUserDiffData.h"
#include "core/CUserPrompt.h"
#include "fileio/PumpPendingMessages.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/CWaitCursor.h"

namespace {

// The temp JPEG names of both passes come from here: a base ending in "matte" and number 7 give
// "matte000007.jpg". A pass writes, lists and tests a file by calling this again with the same
// base and number, so the pattern must depend on nothing else.
CString NumberedJpeg(const CString& base, int number)
{
    CString name;
    name.Format(L"%s%06d.jpg", base.GetString(), number);
    return name;
}

// The path without the extension of its file name.
CString WithoutExtension(const CString& path)
{
    const int dot = path.ReverseFind(L'.');
    // A dot counts only behind the last backslash: "C:\a.b\clip" has its dot at 4 and its last
    // backslash at 6 and comes back whole. A path with neither gives -1 twice and is also returned
    // unchanged.
    return dot > path.ReverseFind(L'\\') ? path.Left(dot) : path;
}

// A transparent frame with its alpha; false when it is not one (missing,
// damaged). A PNG without alpha loads as an opaque 32-bit frame.
bool LoadTransparent(const CString& path, CISImageEx& frame)
{
    frame.m_loadWithAlpha = true;
    frame.LoadFile(path, CISImageEx::typePNGRGBA, 0);
    return frame.HasPixels() && frame.m_bpp == 32;
}

// Writes the list as an AVI; one that could not be written completely never
// takes the place of the file of that name.
bool WriteAvi(const CStringArray& files, const CString& path, int width, int height, int fps, CWnd* pProgress)
{
    std::string error;
    // The clamps run before the casts, since a negative int would become a huge unsigned value; a
    // frame rate below 1 is raised to 1.
    const int written = WriteJpegListToAvi(error, files, path, static_cast<unsigned>(std::max(width, 0)),
                                           static_cast<unsigned>(std::max(height, 0)),
                                           static_cast<unsigned>(std::max(fps, 1)), pProgress);
    return written != 0;
}

} // namespace

void CExportAnimationDlg::ExportAviSolid()
{
    TakeValues();
    if (m_nExportFps < 1)
        m_nExportFps = 1;
    CString path;
    if (!AskSavePath(L"AVI Video File (*.avi)|*.avi||", L"*.avi", L"Export AVI Animation", path))
        return;
    bool written = false;
    if (m_nMegaRender == 0) {
        EnsureFrames();
        // The video runs at the project's rate; m_nExportFps plays no part in the call.
        written = WriteAvi(m_frames, path, m_nFrameWidth, m_nFrameHeight, m_nProjectFps, GetDlgItem(kIdProgress));
    } else {
        RenderMegaFrames(false);
        written = WriteAvi(m_megaFrames, path, m_nMegaWidth, m_nMegaHeight, m_nProjectFps, GetDlgItem(kIdProgress));
    }
    // The file size is read only after a successful write, when the file stands under its final
    // name.
    ReportResult(written ? L"Created 1 file " + FormatFileSize(GetFileLength(path)) : CString(L"Failed"), written);
}

void CExportAnimationDlg::ExportAviMatte(int nPremultiplied)
{
    TakeValues();
    m_bAbort = 0;
    if (m_nExportFps < 1)
        m_nExportFps = 1;
    CString path;
    if (!AskSavePath(L"AVI+Matte Video File (*.avi)|*.avi||", L"*.avi", L"Export AVI+Matte Sequence Animation", path))
        return;
    // A pointer to the member list, not a copy: the render below fills the list after this line
    // and the pointer sees the result.
    const CStringArray* list = &m_transparentFrames;
    int width = 0, height = 0;
    if (m_nMegaRender == 0) {
        RenderTransparentFrames();
        width = m_nFrameWidth;
        height = m_nFrameHeight;
    } else {
        RenderMegaFrames(true);
        list = &m_megaTransparentFrames;
        width = m_nMegaWidth;
        height = m_nMegaHeight;
    }
    // A Mega-Render leaves the busy state; the passes below pump messages.
    EnterBusy();
    WriteMatteAviPair(*list, path, width, height, m_nProjectFps, nPremultiplied);
    // The count is taken from the list really used, so it is set before ShowValues puts the
    // members into the dialog.
    m_nFrames = static_cast<int>(list->GetSize());
    ShowValues();
    LeaveBusy();
}

// Makes two passes over the same frames, one for the colour layer and one for the matte. Each pass
// saves numbered temp JPEGs, joins them into a video and deletes them. The path chosen by the user
// serves only as a stem; no file is written under that very name.
void CExportAnimationDlg::WriteMatteAviPair(const CStringArray& frames, CString path, int nWidth, int nHeight, int nFps,
                                            int nPremultiplied)
{
    CWaitCursor wait;
    // Leftovers of an earlier run must go first: the matte pass lists a JPEG when its file exists,
    // and the colour pass lists names without looking, so an old file could slip into the new
    // video.
    DeleteTempFiles(L"jpg", L"overscan");
    DeleteTempFiles(L"jpg", L"matte");
    const CString colourBase = GetTempFilePath(L"overscan");
    const CString matteBase = GetTempFilePath(L"matte");
    const int count = static_cast<int>(frames.GetSize());
    CWnd* pProgress = GetDlgItem(kIdProgress);

    SetProgressPos(0);
    CStringArray colourFiles;
    for (int n = 1; n <= count; ++n) {
        CISImageEx frame;
        CISImageEx colour;
        // A frame that does not load gives no colour file; the matte pass reports it.
        if (LoadTransparent(frames[n - 1], frame) &&
            MakeMatteLayer(frame, nPremultiplied ? kLayerPremultiplied : kLayerStraight, colour)) {
            colour.m_jpegQuality = 92;
            colour.m_noSubsampling = 1;
            colour.SaveFile(NumberedJpeg(colourBase, n), CISImageEx::typeJPEG);
            ShowPreview(colour);
        }
        // The name is listed whether or not a file was saved, so frame n always stands at position
        // n - 1.
        colourFiles.Add(NumberedJpeg(colourBase, n));
        SetPreviewStatus(nPremultiplied ? L"Generating PRE-Multiplied Layer Video"
                                        : L"Generating POST-Multiplied Layer Video");
        SetProgressPos(n - 1);
        PumpPendingMessages(this);
    }

    // "clip.avi" becomes "clip-PRE.avi" for the pre-multiplied layer and "clip-BGmix.avi" for the
    // straight one.
    const CString colourPath = WithoutExtension(path) + (nPremultiplied ? L"-PRE.avi" : L"-BGmix.avi");
    path = colourPath;
    const bool colourWritten = WriteAvi(colourFiles, colourPath, nWidth, nHeight, nFps, pProgress);
    DeleteListedFiles(colourFiles);

    SetProgressRange(count);
    CStringArray matteFiles;
    for (int j = 1; j <= count; ++j) {
        SetProgressPos(j - 1);
        CISImageEx frame;
        if (!LoadTransparent(frames[j - 1], frame)) {
            // A frame that does not load ends the export here. The matte JPEGs made so far are
            // removed; the colour video of the first pass is left as it is.
            DeleteListedFiles(matteFiles);
            SetPreviewStatus(CString());
            CUserPrompt::Ask(L"Failed locate pre-rendered files");
            return;
        }
        CISImageEx matte;
        if (MakeMatteLayer(frame, kLayerMatte, matte)) {
            matte.m_jpegQuality = 92;
            matte.m_noSubsampling = 1;
            matte.SaveFile(NumberedJpeg(matteBase, j), CISImageEx::typeJPEG);
            SetPreviewStatus(L"Generating Matte Video");
            ShowPreview(matte);
        }
        // The result of SaveFile is not looked at; the presence of the file decides whether the
        // frame enters the matte list.
        if (FileExists(NumberedJpeg(matteBase, j)))
            matteFiles.Add(NumberedJpeg(matteBase, j));
        PumpPendingMessages(this);
    }

    SetPreviewStatus(CString());
    // Built from the colour path, so the pair sorts together: "clip-PRE.avi" gets
    // "clip-PRE-matte.avi".
    const CString mattePath = WithoutExtension(colourPath) + L"-matte.avi";
    const bool matteWritten = WriteAvi(matteFiles, mattePath, nWidth, nHeight, nFps, pProgress);
    DeleteListedFiles(matteFiles);
    // Success needs both videos; if either one failed, the whole export is told as failed.
    if (colourWritten && matteWritten)
        ReportResult(L"Created 2 files " + FormatFileSize(GetFileLength(colourPath)) + L"," +
                         FormatFileSize(GetFileLength(mattePath)) + L" ",
                     true);
    else
        ReportResult(L"Failed", false);
}
