// The export dialog's preview: the frame slider and the playback on the
// worker thread, plain or as the small exports will write the frames.
#include <algorithm>

#include "animexport/CExportAnimationDlg.h"
#include "imaging/CISImageEx.h"
#include "imaging/CQuickBitmap.h"
#include "platform/classlib/CScrollBar.h"

std::atomic<CExportAnimationDlg*> CExportAnimationDlg::s_pPlaybackDialog{nullptr};

namespace {

bool WindowExists(const CExportAnimationDlg* pDialog)
{
    return pDialog != nullptr && pDialog->m_hWnd != nullptr && ::IsWindow(pDialog->m_hWnd);
}

} // namespace

ULONGLONG CExportAnimationDlg::PlaybackClock::Now()
{
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER value;
    value.LowPart = now.dwLowDateTime;
    value.HighPart = now.dwHighDateTime;
    return value.QuadPart / 10000;
}

void CExportAnimationDlg::PlaybackClock::Wait(const std::atomic<HANDLE>* pSlot, DWORD nMilliseconds)
{
    WaitWithMessagePump(pSlot, nMilliseconds);
}

void CExportAnimationDlg::ShowFrame(int nIndex, bool bWithExportSettings)
{
    if (m_hWnd != nullptr)
        SetDlgItemText(kIdShownFrame, FormatInt(nIndex + 1));
    if (nIndex < 0 || nIndex >= m_frames.GetSize())
        return;
    CISImageEx frame;
    frame.LoadFile(m_frames[nIndex], CISImageEx::typeJPEG, 0);
    SetPreviewStatus(CString());
    if (!frame.HasPixels())
        return;
    m_nFrameWidth = frame.m_width;
    m_nFrameHeight = frame.m_height;
    CGifAnimExport::Settings settings = GetGifSettings();
    settings.bResize = settings.bResize && bWithExportSettings;
    CGifAnimExport::PrepareFrame(frame, settings);
    ShowPreview(frame);
}

void CExportAnimationDlg::ShowSliderFrame()
{
    if (m_hWnd == nullptr)
        return;
    const int count = static_cast<int>(m_frames.GetSize());
    if (count > 0) {
        const int position = std::clamp(static_cast<int>(SendDlgItemMessage(kIdFrameSlider, TBM_GETPOS)), 0, count - 1);
        SendDlgItemMessage(kIdFrameSlider, TBM_SETPOS, TRUE, position);
        ShowFrame(position, false);
        return;
    }
    SetDlgItemText(kIdShownFrame, L"1");
    if (m_preview.m_hWnd == nullptr)
        return;
    for (const CStringArray* list : {&m_transparentFrames, &m_megaTransparentFrames, &m_megaFrames}) {
        if (list->GetSize() == 0)
            continue;
        CISImageEx first;
        const bool png = list != &m_megaFrames;
        first.m_loadWithAlpha = png;
        first.LoadFile((*list)[0], png ? CISImageEx::typePNGRGBA : CISImageEx::typeJPEG, 0);
        if (png && first.HasPixels() && first.m_bpp == 32) {
            CQuickBitmap shown;
            const int cell = m_nMegaRender == 2 ? 32 : m_nMegaRender == 1 ? 16 : 8;
            shown.SetFromBGRAFlippedOverChecker(first.GetBits(), first.m_width, first.m_height, cell);
            m_preview.SetImage(shown.GetBits(), first.m_width, first.m_height, TRUE);
        } else {
            ShowPreview(first);
        }
        return;
    }
}

int CExportAnimationDlg::ShowPlaybackFrame(int nIndex, bool bSnap)
{
    CExportAnimationDlg* pDialog = GetPlaybackDialog();
    if (!WindowExists(pDialog))
        return 0;
    int result = 0;
    pDialog->m_nShownFrame = nIndex;
    if (nIndex >= 0 && nIndex < pDialog->m_frames.GetSize()) {
        const bool exportPreview = pDialog->m_bExportPreview != 0;
        if (exportPreview && bSnap && pDialog->m_bChangeFps) {
            const int rate = std::max(1, pDialog->m_nExportFps);
            const int project = std::max(1, pDialog->m_nProjectFps);
            const double step = static_cast<double>(project) / std::min(rate, project);
            nIndex = static_cast<int>(static_cast<int>(nIndex / step) * step + 0.5);
        }
        CISImageEx frame;
        frame.LoadFile(pDialog->m_frames[nIndex], CISImageEx::typeJPEG, 0);
        m_pPlaybackClock->FrameLoaded(nIndex);
        if (frame.HasPixels()) {
            pDialog->m_nFrameWidth = frame.m_width;
            pDialog->m_nFrameHeight = frame.m_height;
            if (exportPreview)
                CGifAnimExport::PrepareFrame(frame, pDialog->GetGifSettings());
            pDialog->ShowPreview(frame);
        }
        result = nIndex;
    }
    pDialog->PostMessage(kMessagePlaybackFrame, static_cast<WPARAM>(nIndex), 0);
    return result;
}

void CExportAnimationDlg::Run()
{
    CExportAnimationDlg* pDialog = GetPlaybackDialog();
    if (!WindowExists(pDialog))
        return;
    PlaybackClock& clock = *m_pPlaybackClock;
    const ULONGLONG t0 = clock.Now();
    double frameTime = 1000.0 / std::max(1, pDialog->m_nProjectFps);
    if (pDialog->m_bExportPreview && pDialog->m_bChangeFps) {
        if (!(pDialog->m_fSpeed >= 0.1f))
            pDialog->m_fSpeed = 0.1f;
        frameTime /= pDialog->m_fSpeed;
    }
    const int n = static_cast<int>(pDialog->m_frames.GetSize());
    const double duration = n * frameTime;
    int last = -1;
    int shown = 0;
    double position = 0.0;
    for (int i = 0; (i = static_cast<int>(position)) < n;) {
        if (i != last)
            shown = ShowPlaybackFrame(i, true);
        position = static_cast<double>(clock.Now() - t0) / duration * n;
        clock.Wait(&m_hThread, 1);
        if (IsStopRequested() || !WindowExists(pDialog))
            return;
        last = i;
    }
    if (shown + 1 != n && n > 0) {
        clock.Wait(&m_hThread, static_cast<DWORD>(frameTime));
        if (IsStopRequested() || !WindowExists(pDialog))
            return;
        ShowPlaybackFrame(n - 1, false);
    }
}

void CExportAnimationDlg::OnPlay()
{
    TakeValues();
    m_nShownFrame = 0;
    m_bExportPreview = 0;
    SetPlaybackDialog(this);
    SetPreviewStatus(CString());
    if (!IsRunning())
        Start();
}

void CExportAnimationDlg::OnPreviewExport()
{
    TakeValues();
    Stop();
    m_bExportPreview = 1;
    if (m_nExportFps < 1)
        m_nExportFps = 1;
    UpdateFrameCount();
    FollowNewWidth();
    UpdateInfoText();
    SetPlaybackDialog(this);
    SetPreviewStatus(CString());
    if (!IsRunning())
        Start();
}

LRESULT CExportAnimationDlg::OnPlaybackFrame(WPARAM wParam, LPARAM)
{
    const int frame = static_cast<int>(wParam);
    SendDlgItemMessage(kIdFrameSlider, TBM_SETPOS, TRUE, frame);
    SetDlgItemText(kIdShownFrame, FormatInt(frame + 1));
    return 0;
}

void CExportAnimationDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    const HWND hSlider = pScrollBar != nullptr ? pScrollBar->GetSafeHwnd() : nullptr;
    CWnd* pFrameSlider = GetDlgItem(kIdFrameSlider);
    if (hSlider != nullptr && pFrameSlider != nullptr && hSlider == pFrameSlider->m_hWnd)
        ShowFrame(static_cast<int>(SendDlgItemMessage(kIdFrameSlider, TBM_GETPOS, 0, 0)), false);
    else if (hSlider != nullptr && hSlider == m_sharpenSlider.GetSafeHwnd())
        m_nSharpenStrength = std::min(std::max(m_sharpenSlider.GetValue(), 0), 100);
    CDialogEx::OnHScroll(nSBCode, nPos, pScrollBar);
}

CString CExportAnimationDlg::FormatInt(int nValue)
{
    CString text;
    text.Format(L"%d", nValue);
    return text;
}

CString CExportAnimationDlg::FormatOneDecimal(double dValue)
{
    CString text;
    text.Format(L"%0.1f", dValue);
    return text;
}
