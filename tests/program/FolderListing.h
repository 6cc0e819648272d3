#pragma once
#include <windows.h>

#include <map>
#include <string>
#include <vector>

// The files under a folder with their sizes and times of last writing: taken
// before and after a scenario, it shows what the program wrote there.
class FolderListing
{
public:
    static FolderListing Of(const std::wstring& folder);

    // The files added, removed or rewritten since `before`, relative to the folder.
    std::vector<std::wstring> ChangedSince(const FolderListing& before) const;
    // Whether `names` holds a file that starts with `prefix` and has
    // `extension`; a file being written has another name until it is complete.
    static bool Holds(const std::vector<std::wstring>& names, const std::wstring& prefix,
                      const std::wstring& extension);

private:
    struct Entry
    {
        ULONGLONG size = 0;
        ULONGLONG written = 0;
        bool operator==(const Entry& other) const { return size == other.size && written == other.written; }
    };
    void Add(const std::wstring& folder, const std::wstring& relative);

    std::map<std::wstring, Entry> m_files;
};
