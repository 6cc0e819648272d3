#pragma once
#include "platform/classlib/classlib.h"

#include <memory>

class CWorkProgress;

// The progress window of work that is mostly quick but may be long, as
// saving a project is: a CWorkProgress that opens only once the work has
// gone on for the delay (a second), so that quick work shows none. The steps
// done before it opens show on its bar when it does.
class CLateWorkProgress
{
public:
    static constexpr DWORD kDelayMs = 1000;

    explicit CLateWorkProgress(int steps, LPCTSTR caption = L"Working...", DWORD delayMs = kDelayMs);
    ~CLateWorkProgress();
    CLateWorkProgress(const CLateWorkProgress&) = delete;
    CLateWorkProgress& operator=(const CLateWorkProgress&) = delete;

    // One more step done; opens the window when the delay is over.
    void Step();
    const CWorkProgress* Window() const { return m_window.get(); }

private:
    std::unique_ptr<CWorkProgress> m_window;
    CString m_caption;
    int m_steps;
    int m_done = 0;
    ULONGLONG m_start;
    DWORD m_delayMs;
};
