/*
 * Gives tests a throw-away folder on disk and small helpers to read, write and probe files in it.
 * The constructor makes the folder, File turns a bare name into a full path inside it, and the
 * destructor empties and deletes it, so files must be closed before the object goes out of scope.
 */
#pragma once
#include <windows.h>
#include <cwchar>
#include <vector>

#include "platform/classlib/classlib.h"

// A fresh folder under the temporary folder, removed with its files.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        // The process id keeps parallel runs apart and the counter keeps folders within one
        // process apart: process 812 gets pantello-test-812-1, then pantello-test-812-2.
        static int counter = 0;
        WCHAR base[MAX_PATH];
        ::GetTempPathW(MAX_PATH, base);
        WCHAR name[64];
        swprintf(name, 64, L"pantello-test-%lu-%d", static_cast<unsigned long>(::GetCurrentProcessId()), ++counter);
        path = CString(base) + name;
        ::CreateDirectoryW(path, nullptr);
    }
    ~ScratchFolder() { Remove(path); }

    CString File(LPCTSTR name) const { return path + L"\\" + name; }

    // Works depth first, because RemoveDirectoryW refuses a folder that still has entries.
    static void Remove(const CString& folder)
    {
        WIN32_FIND_DATAW data;
        HANDLE find = ::FindFirstFileW(folder + L"\\*", &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                CString name = data.cFileName;
                // Following these two entries would recurse into the folder itself and its parent.
                if (name == L"." || name == L"..")
                    continue;
                CString full = folder + L"\\" + name;
                if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    Remove(full);
                else
                    ::DeleteFileW(full);
            } while (::FindNextFileW(find, &data));
            ::FindClose(find);
        }
        ::RemoveDirectoryW(folder);
    }

    CString path;
};

// A file that can't be opened gives an empty vector, just as an empty file does.
inline std::vector<BYTE> ReadFileBytes(const CString& path)
{
    std::vector<BYTE> bytes;
    HANDLE h =
        ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return bytes;
    DWORD size = ::GetFileSize(h, nullptr);
    bytes.resize(size);
    DWORD got = 0;
    if (size != 0)
        ::ReadFile(h, bytes.data(), size, &got, nullptr);
    bytes.resize(got);
    ::CloseHandle(h);
    return bytes;
}

// Replaces an existing file; empty input leaves a file of length zero.
inline void WriteFileBytes(const CString& path, const std::vector<BYTE>& bytes)
{
    HANDLE h = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    if (!bytes.empty())
        ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(h);
}

// Also true for a folder.
inline bool FileExistsAt(const CString& path)
{
    return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}
