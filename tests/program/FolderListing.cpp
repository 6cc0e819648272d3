/*
 * Walks a folder tree into a map keyed by relative path, then compares two such maps by size and
 * last write time. File contents are not read, and folders get no entry of their own, so a new
 * empty folder is no change.
 */
#include "tests/program/FolderListing.h"

FolderListing FolderListing::Of(const std::wstring& folder)
{
    FolderListing listing;
    listing.Add(folder, L"");
    return listing;
}

void FolderListing::Add(const std::wstring& folder, const std::wstring& relative)
{
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &data);
    // A folder that can't be listed adds nothing, so a missing one gives an empty listing.
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring name = data.cFileName;
        // Following "." would recurse into the same folder again and again.
        if (name == L"." || name == L"..")
            continue;
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            // The trailing backslash makes b.txt in folder a the key "a\b.txt".
            Add(folder + L"\\" + name, relative + name + L"\\");
            continue;
        }
        Entry e;
        e.size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        e.written =
            (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
        m_files[relative + name] = e;
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
}

std::vector<std::wstring> FolderListing::ChangedSince(const FolderListing& before) const
{
    std::vector<std::wstring> changed;
    for (const auto& [name, entry] : m_files) {
        const auto old = before.m_files.find(name);
        if (old == before.m_files.end() || !(old->second == entry))
            changed.push_back(name);
    }
    // The first loop can't meet removed files; they follow here, so the result isn't sorted as a
    // whole.
    for (const auto& [name, entry] : before.m_files)
        if (m_files.count(name) == 0)
            changed.push_back(name);
    return changed;
}

bool FolderListing::Holds(const std::vector<std::wstring>& names, const std::wstring& prefix,
                          const std::wstring& extension)
{
    // Case counts. The size test keeps the subtraction from wrapping and rejects a name that is
    // only the extension.
    for (const std::wstring& name : names)
        if (name.rfind(prefix, 0) == 0 && name.size() > extension.size() &&
            name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
            return true;
    return false;
}
