#pragma once
// Runs scripts/check-export (a Linux shell script that reads an exported file
// with a real reader) from inside Wine. Wine starts the Linux bash through
// CreateProcess (drive Z: is the root) but hands back no process handle, so
// the script writes its findings to a file and then a completion mark, which
// is polled for with a bound.
#include <windows.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/fileio/ExportPaths.h"

class ExportReader
{
public:
    // The tree's top folder, a Linux path (ExportReader.cpp).
    static const char* SourceDir();

    // The Linux path of a Windows path, through Wine's own conversion.
    static std::string UnixPath(const CString& path)
    {
        typedef char*(CDECL * ToUnix)(LPCWSTR);
        const auto toUnix = reinterpret_cast<ToUnix>(
            reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
        if (toUnix == nullptr)
            return std::string();
        char* unix = toUnix(path);
        if (unix == nullptr)
            return std::string();
        std::string result(unix);
        ::HeapFree(::GetProcessHeap(), 0, unix);
        return result;
    }

    // Starts a Linux command line through bash and waits (bounded) until the
    // file `mark` exists; false when it gave none in time.
    static bool RunLinux(const std::string& command, const CString& mark, DWORD timeoutMs)
    {
        // Through start.exe: Wine starts a Linux program from a fork of the
        // process that asks, and a test process that had run worker threads
        // was seen to end without a word when it asked itself.
        CString line = CString(L"start.exe /unix ") + CString(command.c_str());
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        if (!::CreateProcessW(nullptr, line.GetBuffer(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                              &startup, &process))
            return false;
        line.ReleaseBuffer();
        if (process.hProcess != nullptr)
            ::CloseHandle(process.hProcess);
        if (process.hThread != nullptr)
            ::CloseHandle(process.hThread);
        const DWORD start = ::GetTickCount();
        while (!FileExists(mark) && ::GetTickCount() - start < timeoutMs)
            ::Sleep(50);
        return FileExists(mark);
    }

    // The findings, one a line; empty when the script gave no mark in time.
    static std::vector<std::string> Read(const char* kind, const CString& file, const std::vector<std::string>& points,
                                         DWORD timeoutMs = 120000)
    {
        const CString result = file + L".found";
        const CString mark = result + L".done";
        ::DeleteFileW(result);
        ::DeleteFileW(mark);
        // Wine splits the command line the Windows way: double quotes only.
        std::string command = std::string("/bin/bash \"") + SourceDir() + "/scripts/check-export\" " + kind +
                              " \"" + UnixPath(file) + "\" --out \"" + UnixPath(result) + "\"";
        for (const std::string& p : points)
            command += " " + p;
        RunLinux(command, mark, timeoutMs);
        std::vector<std::string> lines;
        std::istringstream text(ReadWholeFile(result));
        for (std::string l; std::getline(text, l);)
            lines.push_back(l);
        ::DeleteFileW(result);
        ::DeleteFileW(mark);
        return lines;
    }

    static bool Has(const std::vector<std::string>& lines, const std::string& line)
    {
        for (const std::string& l : lines)
            if (l == line)
                return true;
        return false;
    }

    // The lines that start with a word, without it.
    static std::vector<std::string> After(const std::vector<std::string>& lines, const std::string& word)
    {
        std::vector<std::string> found;
        for (const std::string& l : lines)
            if (l.compare(0, word.size() + 1, word + " ") == 0)
                found.push_back(l.substr(word.size() + 1));
        return found;
    }

    static std::string Joined(const std::vector<std::string>& lines)
    {
        std::string all;
        for (const std::string& l : lines)
            all += l + "\n";
        return all;
    }
};
