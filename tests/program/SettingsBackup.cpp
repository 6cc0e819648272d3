/*
 * Saves a registry key by copying its tree to a sibling key, then copies it back; Restore without
 * an earlier Take just deletes the key.
 */
#include "tests/program/SettingsBackup.h"

namespace {

bool CopyKey(const std::wstring& from, const std::wstring& to)
{
    HKEY source = nullptr, target = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, from.c_str(), 0, KEY_READ, &source) != ERROR_SUCCESS)
        return false;
    bool copied = false;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, to.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &target, nullptr) ==
        ERROR_SUCCESS) {
        copied = ::RegCopyTreeW(source, nullptr, target) == ERROR_SUCCESS;
        ::RegCloseKey(target);
    }
    ::RegCloseKey(source);
    return copied;
}

} // namespace

void SettingsBackup::Take()
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, m_copy.c_str());
    // RegCopyTreeW merges into its target, so leftovers of an earlier copy must be gone first.
    m_existed = CopyKey(m_key, m_copy);
}

bool SettingsBackup::Restore() const
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, m_key.c_str());
    if (!m_existed)
        return true;
    // Copying alone would leave values added since Take; the delete above removes them.
    const bool restored = CopyKey(m_copy, m_key);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, m_copy.c_str());
    return restored;
}
