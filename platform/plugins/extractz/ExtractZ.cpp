// extractz.dll: the downloader's unpacking of one file from a zip archive.
#include <windows.h>

#include <string>

#include "platform/plugins/extractz/CZipEntryExtractor.h"

// The entry name comes as 8-bit text in the system code page. 0 when the
// file was written, negative otherwise (CZipEntryExtractor::Result); an
// archive too large to hold in memory cannot be read.
extern "C" __declspec(dllexport) int __cdecl ExtractFileFromZip(LPCWSTR lpszArchive, LPCSTR lpszEntry,
                                                                LPCWSTR lpszDestination)
{
    if (lpszArchive == nullptr || lpszEntry == nullptr || lpszDestination == nullptr)
        return CZipEntryExtractor::kCannotRead;
    // Nothing may unwind into the caller, whichever library's exception it is.
    try {
        const int length = ::MultiByteToWideChar(CP_ACP, 0, lpszEntry, -1, nullptr, 0);
        std::wstring entry(static_cast<size_t>(length > 0 ? length : 1), L'\0');
        ::MultiByteToWideChar(CP_ACP, 0, lpszEntry, -1, entry.data(), length);
        return CZipEntryExtractor::Extract(lpszArchive, entry.c_str(), lpszDestination);
    } catch (...) {
        return CZipEntryExtractor::kCannotRead;
    }
}
