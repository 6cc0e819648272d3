#pragma once
// A prompt host for the layers below the application: records every message
// and question and gives a set answer, so a test never waits for a person.
#include <windows.h>

#include <utility>
#include <vector>

#include "core/CUserPrompt.h"

class FakeUserPrompt : public CUserPrompt
{
public:
    explicit FakeUserPrompt(int answer = IDOK) : m_afterwards(answer) {}
    // The answers in turn, then always the last argument.
    FakeUserPrompt(std::vector<int> answers, int afterwards) : m_answers(std::move(answers)), m_afterwards(afterwards)
    {}

    int ShowMessage(const CString& text, UINT type) override
    {
        texts.push_back(text);
        types.push_back(type);
        const size_t turn = texts.size() - 1;
        return turn < m_answers.size() ? m_answers[turn] : m_afterwards;
    }

    std::vector<CString> texts;
    std::vector<UINT> types;

private:
    std::vector<int> m_answers;
    int m_afterwards;
};

// Installs a fake prompt host for one scope and puts the previous host back.
class ScopedUserPrompt
{
public:
    explicit ScopedUserPrompt(int answer = IDOK) : prompt(answer), m_previous(CUserPrompt::Install(&prompt)) {}
    ScopedUserPrompt(std::vector<int> answers, int afterwards)
        : prompt(std::move(answers), afterwards), m_previous(CUserPrompt::Install(&prompt))
    {}
    ~ScopedUserPrompt() { CUserPrompt::Install(m_previous); }
    ScopedUserPrompt(const ScopedUserPrompt&) = delete;
    ScopedUserPrompt& operator=(const ScopedUserPrompt&) = delete;

    FakeUserPrompt prompt;

private:
    CUserPrompt* m_previous;
};
