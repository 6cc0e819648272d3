#pragma once
#include <atomic>

#include "animexport/CRecordToolBar.h"
#include "animexport/CThread.h"
#include "platform/classlib/CDialogEx.h"
#include "platform/classlib/classlib.h"
#include "resources/Resource.h"
#include "view/CViewRecorder.h"

class CZelkoraView;

// The screen recorder: an always-on-top tool window whose client area is cut
// out of its region, so that whatever shows through the hole is what gets
// recorded. A worker (Run) copies the hole from the screen at the capture
// rate into numbered JPEG files of the per-user Recording folder; Stop hands
// the files to the owning view, which makes a frame-by-frame file of them.
//
// The worker shares the state word, the frame count, the hole's position and
// the include-cursor flag with the window through atomics; it touches no
// window but by posting its reports, and the frame list is read only after
// the worker has ended.
class CRecordDlg : public CDialogEx, public CThread, public CViewRecorder
{
public:
    enum { IDD = IDD_RECORDER, kIdClientFrame = IDC_RECORDER_CLIENT_FRAME };
    enum { kStopped = 0, kRecording = 1, kPaused = 2 };
    // The worker's reports: WM_HSCROLL with code 5 and the state as position.
    enum { kReportCode = 5 };
    enum { kBlinkTimer = 0, kBlinkPeriod = 500 };

    CRecordDlg();
    ~CRecordDlg() override;

    // ---- what the view asks
    BOOL OnHotKeyCommand(UINT id) override;
    BOOL OpenRecorder(CZelkoraView* owner, int projectRate) override;
    CWnd* GetRecorderWindow() override { return this; }
    const CStringArray& GetRecordedFrames() const override { return m_frames; }
    int GetCaptureRate() const override { return m_captureRate; }

    // ---- the recorder's commands
    void StartOrPause();
    void StopRecording();
    void CloseRecorder();
    void EditSettings();

    // ---- recording
    // The worker's loop: one frame per period while recording, none while paused.
    void Run() override;
    // Copies the hole at (left, top) into the capture bitmap and saves it as
    // frame n + 1; answers the new count (n when the screen could not be read).
    virtual int CaptureFrame(int n, int left, int top);
    // The screen and bitmap a run copies through, for a hole of that size.
    BOOL BeginCapture(int width, int height);
    void EndCapture();
    // The frames' path prefix: the Recording folder's path and "\rec".
    CString GetFramePrefix() const;
    void SetFrameFolder(const CString& folder) { m_frameFolder = folder; }
    // Fixes what a run reads once: the hole's size, the rate and the prefix.
    void PrepareRun();

    // ---- layout
    // The region (outer rectangle less the hole) and the hole in screen coordinates.
    void UpdateWindowRegion();
    void UpdateCaptureRect();
    void PlaceToolBar();
    // A saved rectangle pulled onto a monitor's rectangle.
    static CRect ClampToMonitor(int left, int top, int width, int height, const CRect& monitor);
    // The rate the worker captures at: at least 1.
    static int CaptureRateFor(int projectRate, int divisor);

    // Process-wide.
    static int GetState() { return s_state.load(); }
    static CRecordDlg* GetActiveRecorder() { return s_active.load(); }

    // Shared with the worker.
    std::atomic<int> m_blink;
    std::atomic<int> m_frameCount;
    std::atomic<int> m_includeCursor;
    std::atomic<LONG> m_captureLeft;
    std::atomic<LONG> m_captureTop;

    int m_captureRate;
    int m_divisor;
    int m_projectRate;
    int m_startKeyRegistered;
    int m_stopKeyRegistered;
    CStringArray m_frames;
    CRect m_margins;
    CRecordToolBar m_toolBar;
    CZelkoraView* m_owner;
    int m_startKey;
    int m_stopKey;
    int m_layered;
    CRect m_captureRect;

protected:
    // Seams: the wall clock and the worker's 1 ms wait, the monitor nearest
    // a rectangle, and the hot keys of the main window.
    virtual ULONGLONG NowMilliseconds();
    virtual void WaitOneMillisecond();
    virtual CRect NearestMonitorRect(const CRect& rect);
    virtual BOOL RegisterRecorderHotKey(int id, int key);
    virtual void UnregisterRecorderHotKey(int id);
    // The worker's report to the window.
    virtual void PostReport(int state);
    static void SetState(int state) { s_state.store(state); }

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnReport(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMoving(UINT fwSide, LPRECT pRect);
    afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void ReadSettings();
    void RestoreSavedPlace();
    void DrawStoppedRing(CDC* pDC, const CRect& client);
    void WaitForWorker();

    static std::atomic<int> s_state;
    static std::atomic<CRecordDlg*> s_active;

    CString m_frameFolder;
    // Fixed when a recording starts.
    CSize m_runSize;
    int m_runRate = 1;
    CString m_runPrefix;
    bool m_closing = false;
    HDC m_hScreenDC;
    HDC m_hMemDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOldBitmap;
};
