/*
 * Replaces the message box hook while a recorder lives, then restores the earlier one, so nested
 * recorders must be destroyed in reverse order.
 */
#pragma once
#include <windows.h>
#include <functional>
#include <vector>
#include "platform/classlib/classlib_windows.h"
#include "tests/support/MessagePump.h"

// Answers every prompt with a fixed button and keeps the texts.
class PromptRecorder
{
public:
    explicit PromptRecorder(int answer = IDOK)
    {
        // The hook keeps this object's address, so the recorder must stay where it was built.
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
