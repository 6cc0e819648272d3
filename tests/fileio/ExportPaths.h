#pragma once
// Export path lists and scratch files for the vector writer tests.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/CPolynome.h"

struct ExportItem
{
    double x;
    double y;
    int type;
};

// Owns the paths; Array() is the list the writers take.
class ExportPaths
{
public:
    ExportPaths& Add(COLORREF color, int strokeOnly, CRect rect, std::initializer_list<ExportItem> items)
    {
        auto path = std::make_unique<CPolynome>();
        for (const ExportItem& item : items)
            path->AddItem(item.x, item.y, item.type);
        path->m_strokeOnly = strokeOnly;
        path->m_exportColor = color;
        path->m_exportRect = rect;
        m_array.Add(path.get());
        m_paths.push_back(std::move(path));
        return *this;
    }
    // The stroke width of the path added last.
    ExportPaths& LineWidth(int width)
    {
        m_paths.back()->m_exportLineWidth = width;
        return *this;
    }
    const CPtrArray* Array() const { return &m_array; }

private:
    std::vector<std::unique_ptr<CPolynome>> m_paths;
    CPtrArray m_array;
};

// A folder of its own under the temporary folder, removed with its files.
class ScratchFolder
{
public:
    explicit ScratchFolder(const wchar_t* name)
    {
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        m_path.Format(L"%sPantello%s%u", temp, name, ::GetCurrentProcessId());
        ::CreateDirectoryW(m_path, nullptr);
    }
    ~ScratchFolder()
    {
        WIN32_FIND_DATAW found;
        HANDLE find = ::FindFirstFileW(m_path + L"\\*", &found);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const CString file = m_path + L"\\" + found.cFileName;
                ::SetFileAttributesW(file, FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileW(file);
            } while (::FindNextFileW(find, &found));
            ::FindClose(find);
        }
        ::RemoveDirectoryW(m_path);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    CString File(const wchar_t* name) const { return m_path + L"\\" + name; }

private:
    CString m_path;
};

// The whole file as bytes; empty when it cannot be read.
inline std::string ReadWholeFile(const CString& path)
{
    std::string bytes;
    HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    ::CloseHandle(file);
    return bytes;
}

inline bool FileExists(const CString& path)
{
    return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

inline int Occurrences(const std::string& text, const std::string& piece)
{
    int n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

// An Illustrator document after its setup: the layer and the paths, without
// the procset that defines the same operators.
inline std::string AiBody(const std::string& document)
{
    const size_t setup = document.find("%%EndSetup\r\n");
    return setup == std::string::npos ? document : document.substr(setup);
}
