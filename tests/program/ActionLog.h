#pragma once
#include <cstdio>
#include <string>

// What a long scenario did, line by line, in the test's output and in a file
// beside it, so that a failure can be followed and replayed.
class ActionLog
{
public:
    explicit ActionLog(const std::wstring& path);
    ~ActionLog();
    ActionLog(const ActionLog&) = delete;
    ActionLog& operator=(const ActionLog&) = delete;

    void Line(const std::string& text);
    // The last lines written, for a failure message.
    const std::string& Recent() const { return m_recent; }

private:
    FILE* m_file = nullptr;
    std::string m_recent;
};
