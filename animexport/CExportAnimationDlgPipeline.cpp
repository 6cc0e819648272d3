// The frame pipeline of the animation export: every frame of the chosen
// scenes rendered into a temporary file, and the loop transition.
#include <algorithm>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "animexport/CExportAnimationDlg.h"
#include "core/CUserDiffData.h"
#include "core/CUserPrompt.h"
#include "document/CRenderRun.h"
#include "document/CZelkoraDoc.h"
#include "fileio/CMegaRenderFiles.h"
#include "imaging/CBandWorkers.h"
#include "imaging/CISImageEx.h"
#include "imaging/CQuickBitmap.h"
#include "objects/CDrawObject.h"
#include "platform/imagelib/ImgSource.h"

namespace {

// The lossless twin of a solid frame: the same name ending in ".png".
CString LosslessName(const CString& name)
{
    return name.Left(name.GetLength() - 4) + L".png";
}

// The lossless twin of a 24-bit frame, written fast: it is read back soon
// and removed with the dialog.
bool SaveFastPng(const CISImageEx& image, const CString& name)
{
    const CString twin = LosslessName(name);
    HISDEST dest = _is6_OpenFileDestW(twin, FALSE);
    if (dest == nullptr)
        return false;
    // Both answer the count of bytes written: 0 when the write failed.
    const UINT32 written = _is6_WritePNG(dest, image.GetBits(), image.m_width, image.m_height,
                                         static_cast<UINT32>(image.BytesPerRow()), 8, 0, nullptr, 2, 0, nullptr,
                                         kPngWriteFast);
    if (_is6_CloseDest(dest) > 0 && written > 0)
        return true;
    ::DeleteFileW(twin);
    return false;
}

CString NumberedName(const CString& base, int number, bool png)
{
    CString name;
    name.Format(png ? L"%s%06d.png" : L"%s%06d.jpg", base.GetString(), number);
    return name;
}

// A bottom-up B, G, R, A bitmap into a top-down image: R, G, B (24 bits) or
// R, G, B, A (32 bits).
void CopyToImage(const CDIBSection& bitmap, CISImageEx& image)
{
    const int width = bitmap.m_nWidth;
    const int height = bitmap.m_nHeight;
    const int channels = image.m_bpp / 8;
    const BYTE* bits = bitmap.GetBits();
    for (int y = 0; y < height; ++y) {
        const BYTE* in = bits + static_cast<size_t>(height - 1 - y) * width * 4;
        BYTE* out = image.GetBits() + static_cast<size_t>(y) * image.BytesPerRow();
        for (int x = 0; x < width; ++x, in += 4, out += channels) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            if (channels == 4)
                out[3] = in[3];
        }
    }
}

// Start pixel S at coverage t over end pixel E at coverage 1 - t, straight
// alpha, into E.
void BlendPixels(const CISImageEx& start, CISImageEx& end, double t)
{
    const int width = std::min(start.m_width, end.m_width);
    const int height = std::min(start.m_height, end.m_height);
    for (int y = 0; y < height; ++y) {
        const BYTE* s = start.GetBits() + static_cast<size_t>(y) * start.BytesPerRow();
        BYTE* e = end.GetBits() + static_cast<size_t>(y) * end.BytesPerRow();
        for (int x = 0; x < width; ++x, s += 4, e += 4) {
            const double sa = s[3] / 255.0 * t;
            const double ea = e[3] / 255.0 * (1.0 - t);
            const double k = 1.0 - sa;
            const double c = k * ea + sa;
            if (c == 0.0) {
                e[0] = e[1] = e[2] = e[3] = 0;
                continue;
            }
            for (int ch = 0; ch < 3; ++ch)
                e[ch] = static_cast<BYTE>((e[ch] * ea * k + s[ch] * sa) / c);
            e[3] = static_cast<BYTE>(std::min(255.0, c * 255.0));
        }
    }
}

// The size a frame rendered at; one whose pixels could not be had is told
// by its canvas.
CSize FrameSizeOf(const CDIBSection& bitmap, const CZelkoraDoc& document)
{
    if (bitmap.m_nWidth > 0 && bitmap.m_nHeight > 0)
        return CSize(bitmap.m_nWidth, bitmap.m_nHeight);
    return CSize(document.CanvasWidth, document.CanvasHeight);
}

// Frames are written to their files while the next ones render, a bounded
// number at once, and finished in order; each writer answers whether it wrote
// its file and, when they are wanted, the pixels it wrote. A frame renders
// into a bitmap no writer holds any more: fresh memory for every frame costs
// more than its render.
class FrameWrites
{
public:
    using Pixels = std::unique_ptr<CISImageEx>;
    struct Result
    {
        bool saved = false;
        Pixels pixels;
    };
    using Written = std::function<void(int number, const CString& name, Pixels pixels)>;

    FrameWrites(size_t atOnce, Written written) : m_atOnce(std::max<size_t>(atOnce, 1)), m_written(std::move(written))
    {
    }
    ~FrameWrites() { Finish(0); }
    FrameWrites(const FrameWrites&) = delete;
    FrameWrites& operator=(const FrameWrites&) = delete;

    std::shared_ptr<CDIBSection> FreeBitmap()
    {
        for (const auto& bitmap : m_bitmaps)
            if (bitmap.use_count() == 1)
                return bitmap;
        m_bitmaps.push_back(std::make_shared<CDIBSection>());
        return m_bitmaps.back();
    }
    // Starts a write once fewer than the bound are running.
    void Start(int number, const CString& name, CSize size, std::function<Result()> write)
    {
        Finish(m_atOnce - 1);
        m_writing.push_back({std::async(std::launch::async, std::move(write)), number, name, size});
    }
    void Finish(size_t keep)
    {
        while (m_writing.size() > keep) {
            Result result = m_writing.front().done.get();
            if (!result.saved && m_failedNumber == 0) {
                m_failedNumber = m_writing.front().number;
                m_failedSize = m_writing.front().size;
            }
            if (m_written && result.pixels != nullptr)
                m_written(m_writing.front().number, m_writing.front().name, std::move(result.pixels));
            m_writing.pop_front();
        }
    }
    // The first frame, in order, whose file could not be written; 0: none.
    int FailedNumber() const { return m_failedNumber; }
    CSize FailedSize() const { return m_failedSize; }

private:
    struct Writing
    {
        std::future<Result> done;
        int number;
        CString name;
        CSize size;
    };
    const size_t m_atOnce;
    const Written m_written;
    std::deque<Writing> m_writing;
    std::vector<std::shared_ptr<CDIBSection>> m_bitmaps;
    int m_failedNumber = 0;
    CSize m_failedSize;
};

// A frame takes longer to write (a PNG, and for the solid frames a JPEG as
// well) than to render: as many writers as there are processors, within
// about 256 MB of pictures in work.
size_t WritesAtOnce(const CZelkoraDoc& document)
{
    const long long frameBytes = 8LL * std::max(document.CanvasWidth, 1) * std::max(document.CanvasHeight, 1);
    const long long fit = (256LL << 20) / frameBytes;
    return static_cast<size_t>(std::clamp<long long>(fit, 1, std::max(CBandWorkers::Threads(), 1)));
}

} // namespace

CString CExportAnimationDlg::LosslessFrame(const CString& listed)
{
    // Only the solid frames have one: a transparent loop frame may bear a loop frame's name.
    if (GetFileNamePart(listed).Left(5).CompareNoCase(L"frame") != 0 || listed.Right(4).CompareNoCase(L".jpg") != 0)
        return listed;
    const CString twin = LosslessName(listed);
    return FileExists(twin) ? twin : listed;
}

void CExportAnimationDlg::LosslessFrames(CStringArray& list) const
{
    list.RemoveAll();
    for (INT_PTR i = 0; i < m_frames.GetSize(); ++i)
        list.Add(LosslessFrame(m_frames[i]));
}

void CExportAnimationDlg::DropUnrenderedFrames(CStringArray& list, int nNumber, CSize size)
{
    DeleteListedFiles(list);
    CString text;
    text.Format(L"Frame %d could not be rendered at %d x %d pixels.", nNumber, size.cx, size.cy);
    SetPreviewStatus(text);
    CUserPrompt::Ask(text, MB_OK | MB_ICONEXCLAMATION);
}

void CExportAnimationDlg::ApplyKeyframesAtFrame(int nFrame, int nSkipRender)
{
    if (m_pDocument == nullptr)
        return;
    CZelkoraDoc& document = *m_pDocument;
    for (POSITION pos = document.Objects.GetHeadPosition(); pos != nullptr;) {
        CDrawObject* object = document.Objects.GetNext(pos);
        if (object->ObjectId == 0)
            continue;
        object->AnimationFrame = nFrame;
        CKeyFR state;
        const BOOL produced = document.Animation.EvaluateObject(nFrame, object->ObjectId, state, 0);
        if (produced || object->GhostOpacity != 1.0)
            object->ApplyAnimationState(state, nSkipRender, 0);
    }
    document.UpdateGroupBounds();
}

bool CExportAnimationDlg::ForEachFrame(const std::function<void(int nCount, int nFrame)>& render)
{
    int first = 0, end = 0;
    if (m_nRange == 1) {
        first = m_nCurrentScene;
        end = first + 1;
    } else {
        end = m_pDocument->Scenes.GetCount();
        SetProgressRange(m_pDocument->Scenes.GetTotalFrames() + 1);
    }
    int count = 0;
    for (int scene = first; scene < end; ++scene) {
        m_pDocument->SelectScene(scene);
        const int length = std::max(m_pDocument->Animation.GetAnimationLength(), 0);
        if (m_nRange == 1)
            SetProgressRange(length + 1);
        for (int f = 0; f <= length; ++f) {
            ++count;
            render(count, f);
            SetProgressPos(count);
            if (PumpAndTestAbort())
                return true;
        }
    }
    return false;
}

void CExportAnimationDlg::NewSizeFromFrame()
{
    if (m_nNewWidth == 0) {
        m_nNewWidth = m_nFrameWidth;
        m_nNewHeight = m_nFrameHeight;
    } else {
        FollowNewWidth();
    }
}

void CExportAnimationDlg::TakeFrameSize(const CDIBSection& bitmap)
{
    m_nFrameWidth = bitmap.m_nWidth;
    m_nFrameHeight = bitmap.m_nHeight;
    NewSizeFromFrame();
}

void CExportAnimationDlg::ResetFrameSlider(int nRange, int nPosition, LPCTSTR lpszShown)
{
    if (m_hWnd != nullptr) {
        SendDlgItemMessage(kIdFrameSlider, TBM_SETRANGE, TRUE, MAKELPARAM(0, std::max(nRange, 0)));
        SendDlgItemMessage(kIdFrameSlider, TBM_SETPOS, TRUE, std::max(nPosition, 0));
        SetDlgItemText(kIdShownFrame, lpszShown);
    }
    SetProgressPos(0);
}

void CExportAnimationDlg::RenderFrames()
{
    TakeValues();
    SetPreviewStatus(CString());
    DeleteTempFiles(L"jpg", L"frame");
    DeleteTempFiles(L"png", L"frame");
    m_frames.RemoveAll();
    if (m_pDocument == nullptr)
        return;
    const CString base = GetTempFilePath(L"frame");
    EnterBusy();
    // Whoever waits for the frames is handed the pixels written as well.
    const bool keep = static_cast<bool>(m_frameWritten);
    FrameWrites::Written written;
    if (keep)
        written = [this](int number, const CString& name, FrameWrites::Pixels pixels) {
            m_frameWritten(number, LosslessName(name), std::move(pixels));
        };
    FrameWrites writes(WritesAtOnce(*m_pDocument), written);
    std::shared_ptr<CDIBSection> unshown;
    ResetPreviewPace();
    CRenderRun run(*m_pDocument);
    ForEachFrame([&](int count, int f) {
        if (writes.FailedNumber() != 0)
            return;
        const CString name = NumberedName(base, count, false);
        ApplyKeyframesAtFrame(f, 0);
        auto bitmap = writes.FreeBitmap();
        m_pDocument->RenderDocument(*bitmap, FALSE, m_pDocument->GetBackgroundColor(), nullptr, FALSE, FALSE, FALSE);
        TakeFrameSize(*bitmap);
        const CSize size = FrameSizeOf(*bitmap, *m_pDocument);
        // The caption is painted with the picture.
        unshown = PreviewDue() ? nullptr : bitmap;
        if (unshown == nullptr) {
            CString status;
            status.Format(L"Rendering Frame %d", count);
            SetPreviewStatus(status);
            ShowBitmap(*bitmap, false);
        }
        // The JPEG for the exports that want one; the lossless twin makes
        // an export from the kept frames the file an export while they
        // render makes.
        writes.Start(count, name, size, [bitmap, name, keep]() -> FrameWrites::Result {
            FrameWrites::Result result;
            auto image = std::make_unique<CISImageEx>();
            image->Create24(CSize(bitmap->m_nWidth, bitmap->m_nHeight));
            image->m_jpegQuality = 98;
            image->m_noSubsampling = 1;
            if (!image->HasPixels())
                return result;
            CopyToImage(*bitmap, *image);
            result.saved = image->SaveFile(name, CISImageEx::typeJPEG) == IS_ERR_OK && SaveFastPng(*image, name);
            if (result.saved && keep)
                result.pixels = std::move(image);
            return result;
        });
        m_frames.Add(name);
    });
    writes.Finish(0);
    if (unshown != nullptr)
        ShowBitmap(*unshown, false);
    if (writes.FailedNumber() != 0) {
        DeleteTempFiles(L"png", L"frame");
        DropUnrenderedFrames(m_frames, writes.FailedNumber(), writes.FailedSize());
    }
    MakeLoopFrames(m_frames, false);

    const int length = static_cast<int>(m_frames.GetSize());
    CString text;
    text.Format(L"%d", length);
    ResetFrameSlider(length - 1, length - 1, text);
    m_nFrames = length;
    if (writes.FailedNumber() == 0) {
        text.Format(L"Rendered 1-%d frames", length);
        SetPreviewStatus(text);
    }
    UpdateFrameCount();
    FollowNewWidth();
    UpdateInfoText();
    ShowValues();
    LeaveBusy();
}

void CExportAnimationDlg::RenderTransparentFrames()
{
    m_bAbort = 0;
    m_transparentFrames.RemoveAll();
    DeleteTempFiles(L"png", L"transp");
    if (m_pDocument == nullptr)
        return;
    const CString base = GetTempFilePath(L"transp");
    FrameWrites writes(WritesAtOnce(*m_pDocument), nullptr);
    std::shared_ptr<CDIBSection> unshown;
    ResetPreviewPace();
    CRenderRun run(*m_pDocument);
    ForEachFrame([&](int count, int f) {
        if (writes.FailedNumber() != 0)
            return;
        const CString name = NumberedName(base, count, true);
        ApplyKeyframesAtFrame(f, 0);
        auto bitmap = writes.FreeBitmap();
        m_pDocument->RenderDocument(*bitmap, TRUE, m_pDocument->GetBackgroundColor(), nullptr, FALSE, FALSE, FALSE);
        unshown = PreviewDue() ? nullptr : bitmap;
        if (unshown == nullptr)
            ShowBitmap(*bitmap, true);
        TakeFrameSize(*bitmap);
        writes.Start(count, name, FrameSizeOf(*bitmap, *m_pDocument), [bitmap, name]() -> FrameWrites::Result {
            FrameWrites::Result result;
            CISImageEx image;
            image.Create(bitmap->m_nWidth, bitmap->m_nHeight, 32);
            if (image.HasPixels()) {
                CopyToImage(*bitmap, image);
                image.m_hasAlpha = true;
                result.saved = image.SaveFile(name, CISImageEx::typePNGRGBA) == IS_ERR_OK;
            }
            return result;
        });
        m_transparentFrames.Add(name);
    });
    writes.Finish(0);
    if (unshown != nullptr)
        ShowBitmap(*unshown, true);
    if (writes.FailedNumber() != 0)
        DropUnrenderedFrames(m_transparentFrames, writes.FailedNumber(), writes.FailedSize());
    ResetFrameSlider(static_cast<int>(m_frames.GetSize()), 0, L"1");
    MakeLoopFrames(m_transparentFrames, true);
}

bool CExportAnimationDlg::RenderMegaFrames(bool bTransparent)
{
    m_bAbort = 0;
    CStringArray& list = bTransparent ? m_megaTransparentFrames : m_megaFrames;
    int& mode = bTransparent ? m_nMegaTransparentMode : m_nMegaFramesMode;
    if (mode == m_nMegaRender && list.GetSize() > 0)
        return true;
    EnterBusy();
    if (mode != m_nMegaRender) {
        list.RemoveAll();
        DeleteTempFiles(bTransparent ? L"png" : L"jpg", L"mega");
    }
    bool stopped = false;
    bool failed = false;
    if (m_pDocument != nullptr) {
        const CString base = GetTempFilePath(L"mega");
        const LPCTSTR label = m_nMegaRender == 2 ? L"Mega-Render UHD (4x)" : L"Mega-Render HD (2x)";
        list.RemoveAll();
        int failedNumber = 0;
        CSize failedSize;
        CRenderRun run(*m_pDocument);
        stopped = ForEachFrame([&](int count, int f) {
            if (failedNumber != 0)
                return;
            const CString png = bTransparent ? NumberedName(base, count, true) : CString();
            const CString jpeg = bTransparent ? CString() : NumberedName(base, count, false);
            ApplyKeyframesAtFrame(f, 1);
            CDIBSection bitmap;
            int megaWidth = 0, megaHeight = 0;
            CMegaRenderFiles::MegaRenderToFiles(*m_pDocument, png, jpeg, m_nMegaRender == 2 ? 2 : 0, 0, 0, CString(),
                                                CString(), bTransparent ? 1 : 0, &bitmap, megaWidth, megaHeight);
            CString status;
            status.Format(L"%s rendering %d x %d", label, megaWidth, megaHeight);
            SetPreviewStatus(status);
            ShowBitmap(bitmap, bTransparent);
            list.Add(bTransparent ? png : jpeg);
            TakeFrameSize(bitmap);
            m_nMegaWidth = megaWidth;
            m_nMegaHeight = megaHeight;
            if (!FileExists(bTransparent ? png : jpeg)) {
                const int factor = m_nMegaRender == 2 ? 4 : 2;
                failedNumber = count;
                failedSize = megaWidth > 0 && megaHeight > 0
                                 ? CSize(megaWidth, megaHeight)
                                 : CSize(m_pDocument->CanvasWidth * factor, m_pDocument->CanvasHeight * factor);
            }
        });
        if (failedNumber != 0) {
            DropUnrenderedFrames(list, failedNumber, failedSize);
            // Nothing is kept to be reused for this choice.
            stopped = true;
            failed = true;
        }
    }
    SetPreviewStatus(CString());
    if (stopped) {
        mode = 0;
    } else {
        mode = m_nMegaRender;
        MakeLoopFrames(list, bTransparent);
    }
    ResetFrameSlider(static_cast<int>(m_frames.GetSize()), 0, L"1");
    LeaveBusy();
    return !failed;
}

void CExportAnimationDlg::MakeLoopFrames(CStringArray& list, bool bPng)
{
    const int n = static_cast<int>(list.GetSize());
    if (!m_bLoopable || m_nLoopFrames <= 0 || n < 2)
        return;
    // Start frame i pairs with entry n - k - 1 + i, which needs k <= n - 1.
    const int k = std::min(m_nLoopFrames, n - 1);
    const CString base = GetTempFilePath(L"loop");
    m_loopFrames.RemoveAll();
    DeleteTempFiles(bPng ? L"png" : L"jpg", L"loop");
    SetProgressPos(0);
    const int cell = m_nMegaRender == 2 ? 32 : m_nMegaRender == 1 ? 16 : 8;
    for (int i = 0; i < k; ++i) {
        const double t = static_cast<double>(i) / k;
        const CString name = NumberedName(base, i + 1, bPng);
        CISImageEx start, end;
        if (bPng) {
            start.m_loadWithAlpha = true;
            end.m_loadWithAlpha = true;
            start.LoadFile(list[i], CISImageEx::typePNGRGBA, 0);
            end.LoadFile(list[n - k - 1 + i], CISImageEx::typePNGRGBA, 0);
            if (start.HasPixels() && end.HasPixels() && start.m_bpp == 32 && end.m_bpp == 32)
                BlendPixels(start, end, t);
            if (end.HasPixels() && end.m_bpp == 32 && m_preview.m_hWnd != nullptr) {
                CQuickBitmap shown;
                shown.SetFromBGRAFlippedOverChecker(end.GetBits(), end.m_width, end.m_height, cell);
                m_preview.SetImage(shown.GetBits(), end.m_width, end.m_height, TRUE);
            }
            if (end.HasPixels()) {
                end.m_hasAlpha = true;
                end.SaveFile(name, CISImageEx::typePNGRGBA);
            }
        } else {
            start.LoadFile(list[i], CISImageEx::typeJPEG, 0);
            end.LoadFile(list[n - k - 1 + i], CISImageEx::typeJPEG, 0);
            if (start.HasPixels() && end.HasPixels())
                end.Overlay(start, 0, 0, t);
            if (end.HasPixels()) {
                if (m_preview.m_hWnd != nullptr)
                    m_preview.SetImage(end.GetBits(), end.m_width, end.m_height, FALSE);
                end.m_jpegQuality = 92;
                end.SaveFile(name, CISImageEx::typeJPEG);
            }
        }
        m_loopFrames.Add(name);
    }
    list.RemoveAt(0, k);
    for (int i = 0; i < k; ++i)
        list.Add(m_loopFrames[i]);
}

void CExportAnimationDlg::DeleteTempFiles(LPCTSTR lpszExtension, LPCTSTR lpszNamePart)
{
    CStringArray names;
    ListTempFiles(lpszExtension, lpszNamePart, names);
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (FileExists(names[i]))
            ::DeleteFileW(names[i]);
}

void CExportAnimationDlg::DeleteListedFiles(CStringArray& list)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (FileExists(list[i]))
            ::DeleteFileW(list[i]);
    list.RemoveAll();
}
