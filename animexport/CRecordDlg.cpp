/*
 * Records a rectangle of the screen through a hole cut in a topmost window. The window thread
 * measures the hole, publishes its position through atomics and drives one process-wide state
 * word; the worker in Run polls that word, saves frames as numbered JPEG files and posts reports
 * back for the title. A start clears the old frames, sets the state, fixes the run's size, rate
 * and prefix, and only then starts the thread. A stop works the other way round: state first, then
 * the wait for the worker, then saved settings, released hot keys and a message that lets the
 * owning view collect the files.
 */
#include "animexport/CRecordDlg.h"

#include "resources/Resource.h"

#include <algorithm>

#include "animexport/CRecordSettingsDlg.h"
#include "core/CSettings.h"
#include "core/CUserDiffData.h"
#include "core/CUserPrompt.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CWinApp.h"
#include "view/CZelkoraView.h"

namespace {

const wchar_t kSection[] = L"Settings";
const int kJpegQuality = 98;
// Below this saved width or height the template's size is kept.
const int kSmallestSavedSize = 5;

// Hot keys belong to the window they are registered for, so registering and unregistering both go
// through this handle.
HWND MainWindowHandle()
{
    CWnd* main = AfxGetMainWnd();
    return main != nullptr ? main->GetSafeHwnd() : nullptr;
}

} // namespace

// One state word serves the whole process, not one per recorder; constructing a recorder sets it
// to stopped.
std::atomic<int> CRecordDlg::s_state{CRecordDlg::kStopped};
std::atomic<CRecordDlg*> CRecordDlg::s_active{nullptr};

BEGIN_MESSAGE_MAP(CRecordDlg, CDialogEx)
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_HSCROLL, OnReport)
    ON_WM_TIMER()
    ON_WM_MOVING()
    ON_WM_SIZING()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CRecordDlg::CRecordDlg()
    : CDialogEx(static_cast<UINT>(IDD), nullptr), m_blink(0), m_frameCount(0), m_includeCursor(0), m_captureLeft(0),
      m_captureTop(0), m_captureRate(15), m_divisor(2), m_projectRate(30), m_startKeyRegistered(0),
      m_stopKeyRegistered(0), m_margins(0, 0, 0, 0), m_owner(nullptr), m_startKey(118), m_stopKey(119), m_layered(0),
      m_captureRect(0, 0, 0, 0), m_runSize(0, 0), m_hScreenDC(nullptr), m_hMemDC(nullptr), m_hBitmap(nullptr),
      m_hOldBitmap(nullptr)
{
    s_state.store(kStopped);
}

CRecordDlg::~CRecordDlg()
{
    // The worker reads this object: it ends before any member goes.
    if (IsRunning())
        Stop();
    // Frees the screen DC and bitmap, which the worker draws through, so it comes after the stop.
    EndCapture();
    // Clears the pointer only while it still names this object, so a recorder opened later stays
    // registered. The exchange needs a writable local because it overwrites the expected value on
    // failure.
    CRecordDlg* self = this;
    s_active.compare_exchange_strong(self, nullptr);
}

// Integer division rounds down: 30 by 2 gives 15, 25 by 2 gives 12, and 3 by 4 gives 0, which is
// raised to 1. A divisor of 0 or less counts as 1.
int CRecordDlg::CaptureRateFor(int projectRate, int divisor)
{
    // A project rate below the divisor would give no rate at all.
    return std::max(1, projectRate / std::max(1, divisor));
}

CRect CRecordDlg::ClampToMonitor(int left, int top, int width, int height, const CRect& monitor)
{
    // The near edge is applied first and the far edge last, so the far edge wins. With a monitor
    // from 0 to 1920, left 1800 and width 400 become x = 1520. A width of 2000 gives x = -80: the
    // size is kept and the window hangs over the left edge.
    const int y = std::min(static_cast<int>(monitor.bottom) - height, std::max(top, static_cast<int>(monitor.top)));
    const int x = std::min(static_cast<int>(monitor.right) - width, std::max(left, static_cast<int>(monitor.left)));
    return CRect(x, y, x + width, y + height);
}

// ---------------------------------------------------------------- seams

ULONGLONG CRecordDlg::NowMilliseconds()
{
    return ::GetTickCount64();
}

void CRecordDlg::WaitOneMillisecond()
{
    WaitWithMessagePump(&m_hThread, 1);
}

CRect CRecordDlg::NearestMonitorRect(const CRect& rect)
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    HMONITOR monitor = ::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST);
    // Falls back to the primary screen at the origin. On success the whole monitor is answered,
    // taskbar area included.
    if (monitor == nullptr || !::GetMonitorInfoW(monitor, &info))
        return CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    return CRect(info.rcMonitor);
}

BOOL CRecordDlg::RegisterRecorderHotKey(int id, int key)
{
    // No modifier is asked for, so the bare key triggers the command while it is registered,
    // whichever program has the focus.
    return ::RegisterHotKey(MainWindowHandle(), id, 0, static_cast<UINT>(key)) ? TRUE : FALSE;
}

void CRecordDlg::UnregisterRecorderHotKey(int id)
{
    ::UnregisterHotKey(MainWindowHandle(), id);
}

void CRecordDlg::PostReport(int state)
{
    // Posting does not wait for the window thread, so a busy window cannot hold up the capture.
    // The low word carries the code and the high word the state, as OnReport unpacks them.
    if (m_hWnd != nullptr)
        ::PostMessageW(m_hWnd, WM_HSCROLL, MAKEWPARAM(kReportCode, state), reinterpret_cast<LPARAM>(m_hWnd));
}

// ---------------------------------------------------------------- the view's side

BOOL CRecordDlg::OnHotKeyCommand(UINT id)
{
    // FALSE tells the caller that the command was not taken, either because there is no window or
    // because the id is not one of the recorder's two.
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd))
        return FALSE;
    if (id == ID_RECORDER_START) {
        StartOrPause();
        return TRUE;
    }
    if (id == ID_RECORDER_STOP) {
        StopRecording();
        return TRUE;
    }
    return FALSE;
}

BOOL CRecordDlg::OpenRecorder(CZelkoraView* owner, int projectRate)
{
    // Both are set before Create, because OnInitDialog runs inside it and derives the capture rate
    // from the project rate.
    m_projectRate = projectRate;
    m_owner = owner;
    if (!Create(IDD, CWnd::GetDesktopWindow()))
        return FALSE;
    ShowWindow(SW_SHOW);
    return TRUE;
}

// ---------------------------------------------------------------- window

void CRecordDlg::ReadSettings()
{
    m_includeCursor.store(CSettings::GetInt(kSection, L"AnimRecCapCursor", 1) ? 1 : 0);
    // A damaged divisor keeps to the four rates the settings offer.
    m_divisor = std::clamp(CSettings::GetInt(kSection, L"AnimRecCapDivis", 2), 1, 4);
    m_layered = CSettings::GetInt(kSection, L"AnimRecCapLayered", 0);
    // Virtual-key codes as RegisterHotKey takes them; the defaults 118 and 119 are F7 and F8.
    m_startKey = CSettings::GetInt(kSection, L"AnimRecCapHK1", 118);
    m_stopKey = CSettings::GetInt(kSection, L"AnimRecCapHK2", 119);
}

BOOL CRecordDlg::OnInitDialog()
{
    // Read first: the capture rate and the hot keys below are taken from these values.
    ReadSettings();
    CDialogEx::OnInitDialog();
    m_captureRate = CaptureRateFor(m_projectRate, m_divisor);
    s_active.store(this);

    CRect window;
    GetWindowRect(&window);
    // The template's frame control marks where the hole goes. Its distances to the window's four
    // edges are kept in a CRect used as four margins, not as a rectangle: a window from x = 100 to
    // 500 with a frame from 108 to 492 gives 8 on the left and 8 on the right. The control is then
    // hidden.
    if (CWnd* frame = GetDlgItem(kIdClientFrame); frame != nullptr) {
        CRect inner;
        frame->GetWindowRect(&inner);
        m_margins = CRect(inner.left - window.left, inner.top - window.top, window.right - inner.right,
                          window.bottom - inner.bottom);
        frame->ShowWindow(SW_HIDE);
    }

    // OnSize and OnMove take the tool bar's window as the sign that the margins are known, so it
    // must not be created before they are measured.
    m_toolBar.m_recorder = this;
    if (m_toolBar.Create(CRecordToolBar::IDD, this))
        m_toolBar.ShowWindow(SW_SHOW);

    RestoreSavedPlace();
    PlaceToolBar();
    UpdateWindowRegion();
    SetActiveWindow();
    SetForegroundWindow();

    // Registration fails when the key is already taken. The result is kept so that only a key
    // really held is released later.
    m_startKeyRegistered = RegisterRecorderHotKey(ID_RECORDER_START, m_startKey);
    m_stopKeyRegistered = RegisterRecorderHotKey(ID_RECORDER_STOP, m_stopKey);
    m_toolBar.UpdateButtons();
    return TRUE;
}

void CRecordDlg::RestoreSavedPlace()
{
    const int left = CSettings::GetInt(kSection, L"AnimRecLeft", 0);
    const int top = CSettings::GetInt(kSection, L"AnimRecTop", 0);
    const int width = CSettings::GetInt(kSection, L"AnimRecW", 0);
    const int height = CSettings::GetInt(kSection, L"AnimRecH", 0);
    // Settings not yet written read as 0 and end up here: the window keeps its template size and
    // place and only becomes topmost.
    if (width < kSmallestSavedSize || height < kSmallestSavedSize) {
        SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return;
    }
    // The monitor the saved place is nearest to, so that a recorder left on
    // a second monitor opens there again.
    const CRect monitor = NearestMonitorRect(CRect(left, top, left + width, top + height));
    const CRect place = ClampToMonitor(left, top, width, height, monitor);
    SetWindowPos(&wndTopMost, place.left, place.top, width, height, 0);
}

void CRecordDlg::UpdateWindowRegion()
{
    if (m_hWnd == nullptr)
        return;
    CRect window;
    GetWindowRect(&window);
    const int w = window.Width();
    const int h = window.Height();
    // XOR of the window with a rectangle inside it leaves the window less that rectangle. The hole
    // starts one pixel inside the margins: a 400 x 300 window with margins 8, 30, 8, 8 gets a hole
    // from (9, 31) to (391, 291), which is 382 x 260 pixels.
    HRGN outer = ::CreateRectRgn(0, 0, w, h);
    HRGN hole = ::CreateRectRgn(m_margins.left + 1, m_margins.top + 1, w - m_margins.right - 1,
                                h - m_margins.bottom - 1);
    ::CombineRgn(outer, outer, hole, RGN_XOR);
    ::DeleteObject(hole);
    // The window owns the region from here on.
    ::SetWindowRgn(m_hWnd, outer, TRUE);
    UpdateCaptureRect();
}

void CRecordDlg::UpdateCaptureRect()
{
    if (m_hWnd == nullptr)
        return;
    CRect window;
    GetWindowRect(&window);
    // Must use the same one-pixel inset as the hole in UpdateWindowRegion, here in screen
    // coordinates; otherwise the window's own border would be recorded or part of the visible area
    // lost.
    m_captureRect = CRect(window.left + m_margins.left + 1, window.top + m_margins.top + 1,
                          window.right - m_margins.right - 1, window.bottom - m_margins.bottom - 1);
    // Only the position is published to the worker. The size is copied once by PrepareRun, since
    // the bitmap is made for it.
    m_captureLeft.store(m_captureRect.left);
    m_captureTop.store(m_captureRect.top);
}

void CRecordDlg::PlaceToolBar()
{
    if (m_toolBar.GetSafeHwnd() == nullptr || m_hWnd == nullptr)
        return;
    const CSize size = m_toolBar.GetFixedSize();
    CRect bar;
    m_toolBar.GetWindowRect(&bar);
    CRect client;
    m_toolBar.GetClientRect(&client);
    const int width = size.cx + 5;
    // Adds the caption and borders to the fixed client height: 40 for the client in a window 60
    // high with a client of 34 gives 66. The bar's right edge lines up with the recorder's, 5
    // pixels below it.
    const int height = size.cy + bar.Height() - client.Height();
    CRect window;
    GetWindowRect(&window);
    m_toolBar.SetWindowPos(nullptr, window.right - width, window.bottom + 5, width, height,
                           SWP_NOZORDER | SWP_NOACTIVATE);
}

void CRecordDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialogEx::OnSize(nType, cx, cy);
    if (m_toolBar.GetSafeHwnd() == nullptr)
        return; // before the margins are known
    UpdateWindowRegion();
    PlaceToolBar();
    Invalidate(TRUE);
}

void CRecordDlg::OnMove(int x, int y)
{
    CDialogEx::OnMove(x, y);
    if (m_toolBar.GetSafeHwnd() == nullptr)
        return;
    // The region is relative to the window and moves with it, so only the screen position needs
    // refreshing.
    UpdateCaptureRect();
    PlaceToolBar();
}

BOOL CRecordDlg::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    const int state = s_state.load();
    // Solid red while recording. While paused the timer flips m_blink, so the ring alternates
    // between red and white, red first.
    if (state == kRecording || (state == kPaused && m_blink.load() == 0)) {
        pDC->FillSolidRect(&client, RGB(255, 0, 0));
        return TRUE;
    }
    pDC->FillSolidRect(&client, RGB(255, 255, 255));
    if (state == kStopped)
        DrawStoppedRing(pDC, client);
    return TRUE;
}

void CRecordDlg::DrawStoppedRing(CDC* pDC, const CRect& client)
{
    const int w = client.Width();
    const int h = client.Height();
    // Bars of 5 black pixels every 10, the last one cut short: a height of 25 gives 1 to 6, 11 to
    // 16 and 21 to 23. They run across the whole client area, but only the ring around the hole is
    // left in the region to show them.
    for (int y = 1; y < h - 2; y += 10)
        pDC->FillSolidRect(CRect(0, y, w, std::min(y + 5, h - 2)), RGB(0, 0, 0));
    for (int x = 1; x < w - 2; x += 10)
        pDC->FillSolidRect(CRect(x, 0, std::min(x + 5, w - 2), h), RGB(0, 0, 0));
}

LRESULT CRecordDlg::OnReport(WPARAM wParam, LPARAM)
{
    // A report still queued when the recording stopped keeps "Stopped" showing.
    if (LOWORD(wParam) == kReportCode && s_state.load() != kStopped) {
        CString title;
        if (HIWORD(wParam) == kRecording) {
            m_divisor = std::max(m_divisor, 1);
            title.Format(L"Recording: %d frames at %d FPS", m_frameCount.load(),
                         CaptureRateFor(m_projectRate, m_divisor));
            SetWindowText(title);
        } else if (HIWORD(wParam) == kPaused) {
            // Follows the same blink as the ring: the frame count shows in the red phase and drops
            // out in the white one.
            if (m_blink.load() == 0)
                title.Format(L"<PAUSED>: %d frames", m_frameCount.load());
            else
                title = L"<PAUSED>";
            SetWindowText(title);
        }
    }
    return Default();
}

void CRecordDlg::OnTimer(UINT_PTR)
{
    m_blink.store(m_blink.load() ? 0 : 1);
    Invalidate(TRUE);
}

void CRecordDlg::OnMoving(UINT fwSide, LPRECT pRect)
{
    // Writing the current rectangle back cancels the drag, so the recorded area stays put. While
    // paused a move is allowed, and recording resumes at the new place.
    if (s_state.load() == kRecording)
        GetWindowRect(pRect);
    else
        CDialogEx::OnMoving(fwSide, pRect);
}

void CRecordDlg::OnSizing(UINT fwSide, LPRECT pRect)
{
    // Locked while paused too, unlike moving: the run's bitmap has a fixed size, and a resized
    // hole would no longer match it.
    const int state = s_state.load();
    if (state == kRecording || state == kPaused)
        GetWindowRect(pRect);
    else
        CDialogEx::OnSizing(fwSide, pRect);
}

void CRecordDlg::OnDestroy()
{
    if (m_toolBar.GetSafeHwnd() != nullptr)
        m_toolBar.DestroyWindow();
    if (IsRunning())
        Stop();
    // A recorder destroyed without closing leaves no hot key behind.
    if (m_startKeyRegistered)
        UnregisterRecorderHotKey(ID_RECORDER_START);
    if (m_stopKeyRegistered)
        UnregisterRecorderHotKey(ID_RECORDER_STOP);
    // CloseRecorder clears the same flags, so whichever of the two runs second does not release a
    // key twice.
    m_startKeyRegistered = 0;
    m_stopKeyRegistered = 0;
    CDialogEx::OnDestroy();
}

void CRecordDlg::OnClose()
{
    // Closing during a recording counts as a stop, which itself ends in CloseRecorder. The base
    // handler is not called, so the window is not destroyed here; the view is told instead.
    if (IsRunning())
        StopRecording();
    else
        CloseRecorder();
}

// ---------------------------------------------------------------- commands

void CRecordDlg::StartOrPause()
{
    // With a worker running, only the state word changes; the thread lives on through a pause and
    // sees the new state on its next pass.
    if (IsRunning()) {
        if (s_state.load() == kPaused) {
            s_state.store(kRecording);
            if (m_hWnd != nullptr)
                KillTimer(kBlinkTimer);
        } else {
            s_state.store(kPaused);
            if (m_hWnd != nullptr)
                SetTimer(kBlinkTimer, kBlinkPeriod, nullptr);
        }
        // Starts each phase from 0, so a new pause shows red with its frame count first.
        m_blink.store(0);
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
        return;
    }
    m_frames.RemoveAll();
    m_frameCount.store(0);
    // Set before Start, because Run leaves its loop as soon as it sees the stopped state. The list
    // and count above are reset while no worker is there to touch them.
    s_state.store(kRecording);
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
    // The worker reads these values without a lock, so they must be complete before the thread
    // starts.
    PrepareRun();
    Start();
    m_toolBar.UpdateButtons();
}

void CRecordDlg::PrepareRun()
{
    // What the worker reads once: the hole's size, the period and the files' prefix.
    m_runSize = m_captureRect.Size();
    m_runRate = m_captureRate;
    m_runPrefix = GetFramePrefix();
}

void CRecordDlg::StopRecording()
{
    if (m_closing)
        return;
    if (m_hWnd != nullptr)
        KillTimer(kBlinkTimer);
    // This ends the worker's loop, so it must come before WaitForWorker, which would otherwise
    // wait out its whole time. It also makes OnReport ignore reports still in the queue, which
    // would overwrite the "Stopped" title.
    s_state.store(kStopped);
    m_blink.store(0);
    if (m_hWnd != nullptr) {
        Invalidate(TRUE);
        SetWindowText(L"Stopped");
    }
    m_toolBar.UpdateButtons();
    WaitForWorker();
    CloseRecorder();
}

void CRecordDlg::WaitForWorker()
{
    // Gives the worker time to finish its current frame and leave the loop by itself before
    // CloseRecorder calls Stop.
    if (IsRunning())
        WaitWithMessagePump(&m_hThread, GetStopTimeout());
}

void CRecordDlg::CloseRecorder()
{
    if (m_closing)
        return;
    // Set before anything else, so that a second stop or close returns at once and the settings
    // are written and the view told only once.
    m_closing = true;
    // Ends a worker that is still running and closes the ended one's handle.
    Stop();
    CSettings::WriteInt(kSection, L"AnimRecCapCursor", m_includeCursor.load());
    if (m_hWnd != nullptr) {
        // The outer window in screen coordinates, not the hole, which is what RestoreSavedPlace
        // expects back.
        CRect window;
        GetWindowRect(&window);
        CSettings::WriteInt(kSection, L"AnimRecLeft", window.left);
        CSettings::WriteInt(kSection, L"AnimRecTop", window.top);
        CSettings::WriteInt(kSection, L"AnimRecW", window.Width());
        CSettings::WriteInt(kSection, L"AnimRecH", window.Height());
    }
    if (m_startKeyRegistered)
        UnregisterRecorderHotKey(ID_RECORDER_START);
    if (m_stopKeyRegistered)
        UnregisterRecorderHotKey(ID_RECORDER_STOP);
    m_startKeyRegistered = 0;
    m_stopKeyRegistered = 0;
    if (m_owner != nullptr && m_owner->GetSafeHwnd() != nullptr) {
        // The view deletes this recorder: it does so from its own message,
        // not from under the handler that closes it.
        if (m_hWnd != nullptr)
            ShowWindow(SW_HIDE);
        if (m_toolBar.GetSafeHwnd() != nullptr)
            m_toolBar.ShowWindow(SW_HIDE);
        m_owner->PostMessage(CZelkoraView::kFinishRecordingMessage, 0, 0);
    }
}

void CRecordDlg::EditSettings()
{
    CRecordSettingsDlg dialog(m_projectRate, m_divisor, m_layered, m_startKey, m_stopKey, this);
    if (dialog.DoModal() != IDOK)
        return;
    // Puts the recorder back on top of other windows after the dialog, without moving or resizing
    // it.
    if (m_hWnd != nullptr)
        SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    m_divisor = std::clamp(dialog.m_divisor, 1, 4);
    // Takes effect with the next recording, as a running worker keeps the rate PrepareRun copied.
    m_captureRate = CaptureRateFor(m_projectRate, m_divisor);
    const int oldStart = m_startKey;
    const int oldStop = m_stopKey;
    m_startKey = dialog.m_startKey;
    m_stopKey = dialog.m_stopKey;
    m_layered = dialog.m_layered;
    CSettings::WriteInt(kSection, L"AnimRecCapDivis", m_divisor);
    CSettings::WriteInt(kSection, L"AnimRecCapLayered", m_layered);
    CSettings::WriteInt(kSection, L"AnimRecCapHK1", m_startKey);
    CSettings::WriteInt(kSection, L"AnimRecCapHK2", m_stopKey);
    if (m_startKey != oldStart) {
        // The old key goes first: Windows would keep it alongside a new one registered under the
        // same id. A changed key is saved even when it cannot be registered, so the next recorder
        // tries it again.
        if (m_startKeyRegistered)
            UnregisterRecorderHotKey(ID_RECORDER_START);
        m_startKeyRegistered = RegisterRecorderHotKey(ID_RECORDER_START, m_startKey);
        if (!m_startKeyRegistered)
            CUserPrompt::Ask(L"The HotKey for Start is already taken");
    }
    if (m_stopKey != oldStop) {
        if (m_stopKeyRegistered)
            UnregisterRecorderHotKey(ID_RECORDER_STOP);
        m_stopKeyRegistered = RegisterRecorderHotKey(ID_RECORDER_STOP, m_stopKey);
        if (!m_stopKeyRegistered)
            CUserPrompt::Ask(L"The HotKey for Stop is already taken");
    }
}

// ---------------------------------------------------------------- recording

CString CRecordDlg::GetFramePrefix() const
{
    CString folder = m_frameFolder;
    if (folder.IsEmpty()) {
        CUserDiffData recording(L"Pantello", L"Recording");
        folder = recording.CreateUserFolder();
    } else {
        ::CreateDirectoryW(folder, nullptr);
    }
    // The folder may come with or without its last backslash: "D:\Frames\" and "D:\Frames" both
    // give "D:\Frames\rec".
    return RemoveTrailingBackslash(folder) + L"\\rec";
}

BOOL CRecordDlg::BeginCapture(int width, int height)
{
    // Releases what an earlier capture still holds, so the handles below are not overwritten while
    // in use.
    EndCapture();
    // PrepareRun normally fills this in; a direct call without it gets the prefix here.
    if (m_runPrefix.IsEmpty())
        m_runPrefix = GetFramePrefix();
    if (width <= 0 || height <= 0)
        return FALSE;
    m_hScreenDC = ::GetDC(::GetDesktopWindow());
    if (m_hScreenDC == nullptr)
        return FALSE;
    m_hMemDC = ::CreateCompatibleDC(m_hScreenDC);
    // Made compatible with the screen DC, not the memory DC: a new memory DC holds a monochrome
    // bitmap, and one made to match it would lose the colours.
    m_hBitmap = ::CreateCompatibleBitmap(m_hScreenDC, width, height);
    // Either one may exist without the other; EndCapture tests each handle and frees what there
    // is.
    if (m_hMemDC == nullptr || m_hBitmap == nullptr) {
        EndCapture();
        return FALSE;
    }
    m_hOldBitmap = ::SelectObject(m_hMemDC, m_hBitmap);
    m_runSize = CSize(width, height);
    return TRUE;
}

void CRecordDlg::EndCapture()
{
    // The old bitmap goes back in first, because a bitmap still selected into a DC cannot be
    // deleted. Each handle is cleared after its release, so calling this twice does no harm.
    if (m_hMemDC != nullptr && m_hOldBitmap != nullptr)
        ::SelectObject(m_hMemDC, m_hOldBitmap);
    m_hOldBitmap = nullptr;
    if (m_hBitmap != nullptr)
        ::DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    if (m_hMemDC != nullptr)
        ::DeleteDC(m_hMemDC);
    m_hMemDC = nullptr;
    if (m_hScreenDC != nullptr)
        ::ReleaseDC(::GetDesktopWindow(), m_hScreenDC);
    m_hScreenDC = nullptr;
}

int CRecordDlg::CaptureFrame(int n, int left, int top)
{
    // An unchanged count means that nothing was captured, and the next attempt uses the same frame
    // number. This is also the path when BeginCapture failed.
    if (m_hMemDC == nullptr ||
        !::BitBlt(m_hMemDC, 0, 0, m_runSize.cx, m_runSize.cy, m_hScreenDC, left, top, SRCCOPY))
        return n;
    if (m_includeCursor.load()) {
        CURSORINFO cursor = {};
        cursor.cbSize = sizeof(cursor);
        if (::GetCursorInfo(&cursor) && (cursor.flags & CURSOR_SHOWING) != 0) {
            // BitBlt does not bring the mouse pointer along, so it is drawn by hand. Working on a
            // copy keeps the icon valid if its owner destroys the cursor meanwhile.
            if (HICON icon = ::CopyIcon(cursor.hCursor); icon != nullptr) {
                ICONINFO info = {};
                // The reported position is that of the hotspot, so the image starts up and left of
                // it: pointer at (500, 400), hole at (300, 200) and hotspot (5, 5) draw at (195,
                // 195).
                if (::GetIconInfo(icon, &info)) {
                    ::DrawIconEx(m_hMemDC, cursor.ptScreenPos.x - left - static_cast<int>(info.xHotspot),
                                 cursor.ptScreenPos.y - top - static_cast<int>(info.yHotspot), icon, 0, 0, 0,
                                 nullptr, DI_NORMAL);
                    // GetIconInfo makes new bitmaps on each call; left undeleted, they would leak
                    // GDI handles with every frame. A monochrome cursor has no colour bitmap.
                    if (info.hbmMask != nullptr)
                        ::DeleteObject(info.hbmMask);
                    if (info.hbmColor != nullptr)
                        ::DeleteObject(info.hbmColor);
                }
                ::DestroyIcon(icon);
            }
        }
    }
    CString path;
    // Numbers start at 1 and are padded with zeros, so n = 0 gives "rec000001.jpg" and the names
    // sort in recording order up to 999999.
    path.Format(L"%s%06d.jpg", m_runPrefix.GetString(), n + 1);
    ::GdiFlush();
    // The flush above completes drawing that GDI may still hold in its batch before the bitmap's
    // pixels are read.
    CISImageEx image;
    if (image.FromHBITMAP(m_hBitmap) == 0 && image.HasPixels()) {
        image.m_jpegQuality = kJpegQuality;
        // Only files really written enter the list, so it can be shorter than the frame count.
        if (image.SaveFile(path, CISImageEx::typeJPEG) == 0)
            m_frames.Add(path);
    }
    // A frame that could not be saved still counts: the numbers follow the clock.
    return n + 1;
}

void CRecordDlg::Run()
{
    // Kept as a fraction: 15 frames a second give 66.67 ms, which the millisecond clock reaches at
    // 67.
    const double period = 1000.0 / std::max(1, m_runRate);
    // Done on the worker's own thread, since a DC from GetDC must be released by the thread that
    // got it; EndCapture below does that.
    BeginCapture(m_runSize.cx, m_runSize.cy);
    ULONGLONG t = NowMilliseconds();
    while (s_state.load() != kStopped) {
        const int state = s_state.load();
        if (state == kRecording) {
            m_frameCount.store(CaptureFrame(m_frameCount.load(), m_captureLeft.load(), m_captureTop.load()));
            PostReport(kRecording);
        } else if (state == kPaused) {
            // Repeated every period so that the title keeps up with the blinking.
            PostReport(kPaused);
        }
        ULONGLONG now = NowMilliseconds();
        if (IsStopRequested())
            break;
        // The time the capture took counts towards the period: after a 20 ms capture about 47 ms
        // remain at 15 frames a second, and after a 100 ms one there is no wait. Waiting in steps
        // of 1 ms lets a stop be noticed quickly.
        while (static_cast<double>(now - t) < period) {
            WaitOneMillisecond();
            now = NowMilliseconds();
            if (IsStopRequested() || s_state.load() == kStopped)
                break;
        }
        // The next period starts from now rather than from t plus the period, so a slow frame
        // delays the later ones instead of causing a burst to catch up.
        t = now;
        if (s_state.load() == kStopped)
            break;
    }
    EndCapture();
}
