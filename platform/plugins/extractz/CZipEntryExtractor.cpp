/*
 * Unpacks one zip entry by reading the whole archive into memory, looking the entry up there and
 * writing it out in pieces of up to 64 KB. The output grows under the destination's name plus
 * ".part" and is renamed only after the last piece is written. Failures come back as negative
 * codes, while allocation failures leave as exceptions.
 */
#include "platform/plugins/extractz/CZipEntryExtractor.h"

#include <cwchar>
#include <string>
#include <vector>

#include "toolkit/foundation/DAVZip.h"

namespace {

bool ReadArchive(LPCWSTR path, std::vector<BYTE>& bytes)
{
    HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size = {};
    // The limit keeps the size within a DWORD, so the casts for ReadFile and ZipOpen lose nothing.
    bool ok = ::GetFileSizeEx(file, &size) && size.QuadPart < 0x7FFFFFFF;
    if (ok) {
        try {
            bytes.resize(static_cast<size_t>(size.QuadPart));
        } catch (...) {
            ::CloseHandle(file);
            throw;
        }
        DWORD read = 0;
        // An empty file counts as read without calling ReadFile; a short read counts as failure.
        ok = bytes.empty() ||
             (::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) && read == bytes.size());
    }
    ::CloseHandle(file);
    return ok;
}

LPCWSTR LastPart(LPCWSTR name)
{
    LPCWSTR last = name;
    for (LPCWSTR p = name; *p != L'\0'; ++p)
        if (*p == L'/' || *p == L'\\')
            last = p + 1;
    return last;
}

int FindEntry(HZIP zip, LPCWSTR entry)
{
    int index = -1;
    DAV_ZIP_ENTRY item = {};
    if (ZipFindItem(zip, entry, TRUE, &index, &item) == ZR_OK && index >= 0)
        return index;
    // Index -1 asks for the archive itself, whose nIndex serves as the entry count.
    DAV_ZIP_ENTRY archive = {};
    if (ZipGetItem(zip, -1, &archive) != ZR_OK)
        return -1;
    // Folders are skipped on both sides and case is ignored: "ffmpeg.exe" finds
    // "build/bin/FFmpeg.exe". The first match in archive order wins.
    for (int i = 0; i < archive.nIndex; ++i)
        if (ZipGetItem(zip, i, &item) == ZR_OK && (item.dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
            ::_wcsicmp(LastPart(item.szName), LastPart(entry)) == 0)
            return i;
    return -1;
}

} // namespace

int CZipEntryExtractor::Extract(LPCWSTR lpszArchive, LPCWSTR lpszEntry, LPCWSTR lpszDestination)
{
    // Every allocation comes before anything is opened, so that running out
    // of memory leaves nothing open and no half file.
    const std::wstring partial = std::wstring(lpszDestination) + L".part";
    std::vector<BYTE> buffer(1 << 16);
    std::vector<BYTE> bytes;
    if (!ReadArchive(lpszArchive, bytes))
        return kCannotRead;
    HZIP zip = ZipOpen(bytes.data(), static_cast<DWORD>(bytes.size()), nullptr);
    if (zip == nullptr)
        return kNotAZip;
    const int index = FindEntry(zip, lpszEntry);
    if (index < 0) {
        ZipClose(zip);
        return kNoSuchEntry;
    }
    DAV_ZIP_ENTRY item = {};
    if (ZipGetItem(zip, index, &item) != ZR_OK) {
        ZipClose(zip);
        return kDamaged;
    }
    HANDLE file = ::CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ZipClose(zip);
        return kCannotWrite;
    }
    // Each call delivers the buffer's length or what is left of the item.
    DWORD left = item.nUncompressedSize;
    int result = kOk;
    for (;;) {
        const DWORD code = ZipUnzipItem(zip, index, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (code != ZR_OK && code != ZR_MORE) {
            result = kDamaged;
            break;
        }
        // ZR_MORE means a full buffer, ZR_OK the remainder: 150000 bytes arrive as 65536, 65536
        // and 18928.
        const DWORD produced = code == ZR_MORE ? static_cast<DWORD>(buffer.size()) : left;
        DWORD written = 0;
        // Checking produced against left first keeps the unsigned subtraction below from wrapping
        // around.
        if (produced > left || !::WriteFile(file, buffer.data(), produced, &written, nullptr) || written != produced) {
            result = kCannotWrite;
            break;
        }
        left -= produced;
        if (code == ZR_OK)
            break;
    }
    ::CloseHandle(file);
    ZipClose(zip);
    // The file must be closed by now, as it was opened without sharing. A failed move also ends in
    // deleting the partial file.
    if (result == kOk && !::MoveFileExW(partial.c_str(), lpszDestination, MOVEFILE_REPLACE_EXISTING))
        result = kCannotWrite;
    if (result != kOk)
        ::DeleteFileW(partial.c_str());
    return result;
}
