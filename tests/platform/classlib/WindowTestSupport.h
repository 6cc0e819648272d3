#pragma once
#include <windows.h>
#include <functional>
#include <vector>
#include "platform/classlib/classlib_windows.h"

// Runs the thread's queue until the predicate holds or the time is up.
inline bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 3000)
{
    DWORD start = ::GetTickCount();
    MSG msg;
    while (!done()) {
        if (::GetTickCount() - start > timeoutMs)
            return false;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(1);
    }
    return true;
}

inline void PumpPending()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Answers every prompt with a fixed button and keeps the texts.
class PromptRecorder
{
public:
    explicit PromptRecorder(int answer = IDOK)
    {
        m_previous = AfxSetMessageBoxHook([this, answer](const CString& text, UINT) {
            m_texts.push_back(text);
            return answer;
        });
    }
    ~PromptRecorder() { AfxSetMessageBoxHook(m_previous); }
    const std::vector<CString>& Texts() const { return m_texts; }

private:
    AfxMessageBoxHook m_previous;
    std::vector<CString> m_texts;
};
