#include "tests/program/ActionLog.h"

ActionLog::ActionLog(const std::wstring& path) : m_file(_wfopen(path.c_str(), L"w")) {}

ActionLog::~ActionLog()
{
    if (m_file != nullptr)
        std::fclose(m_file);
}

void ActionLog::Line(const std::string& text)
{
    std::printf("[ random   ] %s\n", text.c_str());
    std::fflush(stdout);
    if (m_file != nullptr) {
        std::fprintf(m_file, "%s\n", text.c_str());
        std::fflush(m_file);
    }
    // Enough to show the way to a failure without repeating the whole log.
    m_recent += text + "\n";
    if (m_recent.size() > 2000)
        m_recent.erase(0, m_recent.find('\n', m_recent.size() - 1500) + 1);
}
