#pragma once
#include <windows.h>

#include <functional>
#include <memory>

class CProgressDlg;

// The progress window of a long command on the user-interface thread: a
// "Working..." bar over the main window, which it disables meanwhile. Every
// step moves the bar and lets the thread answer: messages sent to its
// windows from elsewhere are handled and the progress window's paints done,
// a bounded number each time. Input and the other posted messages wait for
// the message loop, since a command they started would run inside this one
// on a half-made result.
class CWorkProgress
{
public:
    explicit CWorkProgress(int steps, LPCTSTR caption = L"Working...");
    ~CWorkProgress();
    CWorkProgress(const CWorkProgress&) = delete;
    CWorkProgress& operator=(const CWorkProgress&) = delete;

    // One more step done.
    void Step();
    // Answers what waits, without moving the bar.
    void Answer();
    // Runs work that touches no window and no document (pixels and data of
    // its own) on a worker thread, answering until it ends; what it throws
    // is thrown here.
    void RunAside(const std::function<void()>& work);
    void Close();
    // A share of the work done (done of count), reported by work that knows
    // nothing of the window, moves the bar of the innermost progress window
    // open on this thread, if any, and answers.
    static void ShowShare(int done, int count);

    HWND Window() const;
    CProgressDlg* Dialog() const { return m_window.get(); }

    // The most paints done in one answer, so the work goes on.
    static constexpr int kPaintsPerAnswer = 16;
    // How often a wait for work run aside answers, at the latest.
    static constexpr DWORD kAnswerMs = 100;

private:
    std::unique_ptr<CProgressDlg> m_window;
    int m_steps = 1;
    int m_done = 0;
    CWorkProgress* m_outer = nullptr;
};
