#pragma once
#include <windows.h>

#include <string>

// A copy of a registry key of the current user, taken before a scenario
// changes the program's settings and put back after it, so that the
// scenarios that follow find them as they were.
class SettingsBackup
{
public:
    explicit SettingsBackup(std::wstring key) : m_key(std::move(key)), m_copy(m_key + L" (saved by a scenario)") {}

    void Take();
    // Back to what Take found (no key when there was none); false when that failed.
    bool Restore() const;

private:
    std::wstring m_key;
    std::wstring m_copy;
    bool m_existed = false;
};
