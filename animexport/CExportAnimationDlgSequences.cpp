// The image-sequence exports and the CSS sprite sheet with its page.
#include <algorithm>

#include "animexport/CExportAnimationDlg.h"
#include "animexport/CExportFrameStep.h"
#include "core/CUserDiffData.h"
#include "core/CUserPrompt.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/CAtomicFile.h"

namespace {

const int kModeBicubic = 17;
// A sheet wider than this is not made (the imaging library's rows are 32-bit sized).
const long long kLargestSheetBytes = 0x7FFFFFFFLL;

// The chosen path without its extension; a dot in a folder name is not one.
CString BasePath(const CString& path)
{
    // When the last dot comes before the last backslash it belongs to a folder: in C:\v1.2\clip
    // the dot is at 5 and the backslash at 7, so the path comes back whole. With neither present
    // both searches give -1, and the path is again unchanged.
    const int dot = path.ReverseFind(L'.');
    return dot > path.ReverseFind(L'\\') ? path.Left(dot) : path;
}

CString NumberedPath(const CString& base, int number, LPCTSTR lpszExtension)
{
    CString name;
    // Six padded digits keep name order equal to frame order: number 7 on C:\out\clip with jpg
    // gives C:\out\clip000007.jpg.
    name.Format(L"%s%06d.%s", base.GetString(), number, lpszExtension);
    return name;
}

// The page's name for the animation: the file name without its extension,
// blanks made dashes and dots dropped.
CString AnimationName(const CString& path)
{
    const int slash = path.ReverseFind(L'\\');
    CString name = slash > 0 ? path.Mid(slash + 1) : CString(L"my");
    const int dot = name.ReverseFind(L'.');
    // The extension has to go before the dots do, or its letters would stay in the name: "my
    // clip.v2.html" becomes "my clip.v2", then "my-clip.v2", then "my-clipv2".
    if (dot >= 0)
        name = name.Left(dot);
    name.Replace(L" ", L"-");
    name.Replace(L".", L"");
    return name;
}

} // namespace

// Lists the source frame of each output frame. With the rate change on, going from 30 to 12 frames
// a second makes the step 2.5, so ten frames give 0, 2, 5, 7 and the forced 9. An export rate
// above the project rate makes the step less than 1, and frames then occur more than once.
std::vector<int> CExportAnimationDlg::VisitedFrames(int nCount) const
{
    std::vector<int> visited;
    CExportFrameStep walk(m_nProjectFps, std::max(m_nExportFps, 1), m_bChangeFps != 0, m_fSpeed);
    walk.Begin();
    for (int i = 0; i < nCount; i = walk.Next(i, nCount))
        visited.push_back(i);
    return visited;
}

int CExportAnimationDlg::CopyNumbered(const CStringArray& list, const CString& base, LPCTSTR lpszExtension)
{
    int count = 0;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        if (!FileExists(list[i]))
            continue;
        // The number moves on only for a source that exists, so a missing one leaves no gap: if
        // the second of three is absent, the third gets number 2.
        ++count;
        // An existing file of that name is kept: the copy fails and still counts.
        const CString target = NumberedPath(base, count, lpszExtension);
        if (!FileExists(target))
            CAtomicFile::Copy(list[i], target);
    }
    return count;
}

bool CExportAnimationDlg::ReadHtmlTemplate(CString& target, LPCTSTR lpszName)
{
    CUserDiffData library(L"Pantello", L"Animation");
    const CString path = library.FindFile(lpszName);
    if (path.IsEmpty())
        return false;
    HANDLE hFile = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    const DWORD size = ::GetFileSize(hFile, nullptr);
    bool read = size != INVALID_FILE_SIZE;
    CStringA text;
    if (read && size > 0) {
        DWORD got = 0;
        // A short read counts as a failure, so target is not filled from half a template.
        read = ::ReadFile(hFile, text.GetBuffer(static_cast<int>(size)), size, &got, nullptr) && got == size;
        text.ReleaseBuffer(read ? static_cast<int>(got) : 0);
    }
    ::CloseHandle(hFile);
    if (!read)
        return false;
    target = CString(text);
    return true;
}

bool CExportAnimationDlg::WriteTextFile(LPCTSTR lpszPath, const CStringA& text)
{
    return CAtomicFile::Write(lpszPath, text.GetString(), static_cast<DWORD>(text.GetLength())) != FALSE;
}

// Lays the visited frames side by side in one JPEG and fills a page template with its
// measurements. The walk is done before the sheet is created, because the number of visited frames
// sets the sheet's width.
void CExportAnimationDlg::ExportCssSprite()
{
    TakeValues();
    CString path;
    if (!AskSavePath(L"CSS Animation (*.html+jpg)|*.html||", L"*.html", L"Export HTML Animation", path))
        return;
    if (!EnsureFrames())
        return;
    // From here on each way out has to call LeaveBusy.
    EnterBusy();
    if (m_nExportFps < 1)
        m_nExportFps = 1;
    const int n = static_cast<int>(m_frames.GetSize());
    const int rate = std::max(m_nProjectFps, 1);
    // The length comes from all source frames at the project rate, not from the visited ones, and
    // is cut to tenths: 50 frames at 24 a second last 2.083 s, 20.83 is cut to 20, and the page
    // gets 2.0.
    const double duration = static_cast<int>(10.0f * (static_cast<float>(n) / static_cast<float>(rate))) / 10.0;
    const CString sheetPath = BasePath(path) + L".jpg";
    m_bAbort = 0;
    SetPreviewStatus(CString());
    SetProgressRange(n);
    const std::vector<int> visited = VisitedFrames(n);
    const int cells = static_cast<int>(visited.size());

    CISImageEx first;
    first.LoadFile(m_frames[0], CISImageEx::typeJPEG, 0);
    if (!first.HasPixels()) {
        CUserPrompt::Ask(L"Error reading frame from temporary disk");
        LeaveBusy();
        return;
    }
    CSize cell = first.GetSize();
    if (m_bResize && m_nNewWidth > 0 && m_nNewHeight > 0)
        cell = CSize(m_nNewWidth, m_nNewHeight);
    CISImageEx sheet;
    // The first factor is widened so that the product is made in 64 bits. At 1920 x 1080, 300
    // cells need 1,866,240,000 bytes and pass; 400 need 2,488,320,000 and are refused.
    const long long sheetBytes = static_cast<long long>(cells) * cell.cx * 3 * cell.cy;
    if (sheetBytes > kLargestSheetBytes || static_cast<long long>(cells) * cell.cx > 0x7FFFFFFF ||
        sheet.Create24(CSize(cells * cell.cx, cell.cy)) != 0 || !sheet.HasPixels()) {
        CUserPrompt::Ask(L"The Sprite is too big - memory error");
        LeaveBusy();
        return;
    }
    // Cells start black and stay so where a frame cannot be read, or after the user stops the
    // export; the sheet is saved at its full width either way.
    std::fill(sheet.GetBits(), sheet.GetBits() + static_cast<size_t>(sheet.BytesPerRow()) * cell.cy, BYTE(0));

    const CGifAnimExport::Settings settings = GetGifSettings();
    CSize firstSize;
    int k = 0;
    for (int i : visited) {
        CISImageEx frame;
        if (LoadPreparedFrame(i, settings, firstSize, frame)) {
            if (frame.m_bpp == 24 && frame.m_width == cell.cx)
                sheet.PasteAtColumn(frame, k);
            ShowPreview(frame);
        }
        // The cell number moves on for an unreadable frame too, so that later frames keep their
        // own places.
        ++k;
        SetProgressPos(i);
        if (PumpAndTestAbort())
            break;
    }
    sheet.m_jpegQuality = 92;
    sheet.SaveFile(sheetPath, CISImageEx::typeJPEG);
    SetProgressPos(0);
    ShowInfo(L"Exported HTML + JPG (" + FormatFileSize(GetFileLength(sheetPath)) + L")");

    CString page;
    // The sheet is already on disk at this point, so a missing template costs only the page.
    if (!ReadHtmlTemplate(page, L"template.html")) {
        CUserPrompt::Ask(L"Can't read html template file: template.html");
        LeaveBusy();
        return;
    }
    page.Replace(L"##FRAMEW##", FormatInt(cell.cx));
    page.Replace(L"##FRAMEH##", FormatInt(cell.cy));
    // The page gets the sheet's bare file name, so the two files have to stay in the same folder.
    page.Replace(L"##IMAGENAME##", GetFileNamePart(sheetPath));
    page.Replace(L"##TOTALW##", FormatInt(cells * cell.cx));
    page.Replace(L"##ANIMATIONNAME##", AnimationName(path));
    page.Replace(L"##DURATION##", FormatOneDecimal(duration));
    page.Replace(L"##STEPS##", FormatInt(k - 1));
    WriteTextFile(path, CStringA(page));
    LeaveBusy();
}

// Brings all frames of one export to the same size. The caller passes one default-valued firstSize
// through the whole loop; the first readable frame sets it after preparation, and later frames of
// another size are resized to it. An unreadable frame returns false and leaves firstSize as it
// was.
bool CExportAnimationDlg::LoadPreparedFrame(int nIndex, const CGifAnimExport::Settings& settings, CSize& firstSize,
                                            CISImageEx& frame)
{
    frame.LoadFile(m_frames[nIndex], CISImageEx::typeJPEG, 0);
    if (!frame.HasPixels())
        return false;
    SetFrameSize(frame.m_width, frame.m_height);
    CGifAnimExport::PrepareFrame(frame, settings);
    if (firstSize == CSize())
        firstSize = frame.GetSize();
    else if (frame.GetSize() != firstSize)
        frame.Resize(firstSize, kModeBicubic, FALSE);
    return true;
}

void CExportAnimationDlg::ExportJpgSequence(int nFullSize)
{
    TakeValues();
    if (m_nExportFps < 1)
        m_nExportFps = 1;
    CString path;
    if (!AskSavePath(L"JPG Sequence (*.jpg)|*.jpg||", L"*.jpg", L"Export JPG Sequence Animation", path))
        return;
    m_bAbort = 0;
    const CString base = BasePath(path);
    // The enlarged frames come from a list of their own, so this path does not need EnsureFrames.
    if (nFullSize && m_nMegaRender > 0) {
        RenderMegaFrames(false);
        ShowInfo(L"Exported " + FormatInt(CopyNumbered(m_megaFrames, base, L"jpg")) + L" JPG files");
        return;
    }
    if (!EnsureFrames())
        return;
    // Full-size frames are copied as files, without being decoded again. The copy takes the whole
    // list, so the export rate has no effect here.
    if (nFullSize) {
        ShowInfo(L"Copied " + FormatInt(CopyNumbered(m_frames, base, L"jpg")) + L" JPG files");
        return;
    }
    EnterBusy();
    const int n = static_cast<int>(m_frames.GetSize());
    SetProgressRange(n);
    const CGifAnimExport::Settings settings = GetGifSettings();
    CSize firstSize;
    int number = 0;
    for (int i : VisitedFrames(n)) {
        // Counted before the load, so an unreadable frame leaves a gap in the file numbers, unlike
        // in CopyNumbered.
        ++number;
        CISImageEx frame;
        if (LoadPreparedFrame(i, settings, firstSize, frame)) {
            frame.m_jpegQuality = 92;
            frame.SaveFile(NumberedPath(base, number, L"jpg"), CISImageEx::typeJPEG);
            ShowPreview(frame);
        }
        SetProgressPos(i);
        if (PumpAndTestAbort())
            break;
    }
    SetProgressPos(0);
    ShowInfo(L"Exported " + FormatInt(number) + L" JPG files");
    LeaveBusy();
}

void CExportAnimationDlg::ExportPngSequence()
{
    TakeValues();
    CString path;
    if (!AskSavePath(L"PNG Transparent Images (*.png)|*.png||", L"*.png", L"Export PNG Sequence Animation", path))
        return;
    const CString base = BasePath(path);
    int count = 0;
    if (m_nMegaRender == 0) {
        RenderTransparentFrames();
        count = CopyNumbered(m_transparentFrames, base, L"png");
        // Taken from the list rather than from count, which leaves out frames whose file is
        // missing.
        m_nFrames = static_cast<int>(m_transparentFrames.GetSize());
    } else {
        RenderMegaFrames(true);
        count = CopyNumbered(m_megaTransparentFrames, base, L"png");
        m_nFrames = static_cast<int>(m_megaTransparentFrames.GetSize());
    }
    // Shown values retype the export rate, whose change rewrites the
    // summary: the result goes in after them.
    ShowValues();
    ShowInfo(L"Exported " + FormatInt(count) + L" PNG files");
}

void CExportAnimationDlg::ReportResult(const CString& text, bool bSucceeded)
{
    ShowInfo(text);
    CUserPrompt::Ask(text, MB_OK | (bSucceeded ? MB_ICONINFORMATION : MB_ICONEXCLAMATION));
}
