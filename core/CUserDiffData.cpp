/*
 * Presents two folders as one library: the user's folder below the documents folder and the
 * factory folder beside the program. Lookups try the user's copy first. Deleting a factory item
 * leaves its file alone and writes a marker into the user's folder; ListItems uses the markers to
 * leave items out, and ResetToFactory deletes them to bring items back. The folder methods supply
 * the paths, ListFolder does the searching, and the free functions take names apart. Writing and
 * reading markers agree only through the file name, so MarkerName and ListItems must change
 * together.
 */
#include "core/CUserDiffData.h"

#include <shlobj.h>
#include <climits>
#include <cwchar>
#include <vector>

#include "platform/classlib/CAtomicFile.h"

namespace {
const wchar_t kDeletedTag[] = L"_deleted_";

CString Lower(CString text)
{
    text.MakeLower();
    return text;
}

// Folder and name joined by exactly one backslash.
CString JoinPath(const CString& folder, const CString& name)
{
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] == L'\\')
        return folder + name;
    return folder + L"\\" + name;
}

// The result has no trailing backslash: C:\App\Main.exe gives C:\App. If the module's name can't
// be read, n is 0 and the result is empty.
CString GetProgramFolder()
{
    // Long enough for any path the loader accepts.
    std::vector<wchar_t> buffer(32768);
    DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    CString path(buffer.data(), static_cast<int>(n));
    int slash = path.ReverseFind(L'\\');
    return slash >= 0 ? path.Left(slash) : path;
}

BOOL IsDirectory(const CString& path)
{
    DWORD attributes = ::GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// What a folder listing searches for: the pattern, and in list mode the
// lower-cased extensions a hit must have.
struct FolderSearch
{
    CString folder;
    CString pattern;
    CString filter;
    std::vector<CString> extensions; // empty: single-extension mode
};

// Strips a leading wildcard and dot, so "*.sty" and "sty" both search for *.sty. A list such as
// "obj;*.TMB" doesn't fit one search pattern: it searches for *.* and fills extensions with obj
// and tmb, and the callers must test each hit against them.
FolderSearch PrepareSearch(const CString& folder, const CString& extensions, const CString& filter)
{
    FolderSearch search;
    CString exts = extensions;
    exts.TrimLeft(L'*');
    exts.TrimLeft(L'.');
    search.folder = RemoveTrailingBackslash(folder);
    CString searchExt = exts;
    if (exts.Find(L';') >= 1) {
        int start = 0;
        for (;;) {
            int semicolon = exts.Find(L';', start);
            CString piece = semicolon < 0 ? exts.Mid(start) : exts.Mid(start, semicolon - start);
            piece.MakeLower();
            piece.TrimLeft(L'*');
            piece.TrimLeft(L'.');
            search.extensions.push_back(piece);
            if (semicolon < 0)
                break;
            start = semicolon + 1;
        }
        searchExt = L"*";
    }
    search.filter = Lower(filter);
    search.pattern = search.folder + L"\\*." + searchExt;
    return search;
}

// Calls onHit(file name) for every plain file the search pattern finds, in
// the order the file system returns them.
template <class OnHit>
void ForEachFile(const FolderSearch& search, OnHit onHit)
{
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW(search.pattern, &data);
    // A missing folder ends here just like one without a match, and onHit isn't called.
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        CString name(data.cFileName);
        if (name.IsEmpty() || name == L"." || name == L".." || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        onHit(name);
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
}

// Stable bubble sort of a list by a key; neighbours swap only when the first
// key is greater, so equal keys keep their order.
template <class KeyOf>
void BubbleSort(CStringArray& list, KeyOf keyOf)
{
    INT_PTR n = list.GetSize();
    // Keys are worked out once and swapped along with the entries, so keys[i] belongs to list[i]
    // throughout. Each pass carries the greatest remaining key to the end, which is why the range
    // shrinks. Keys c, a, b become a, b, c in the first pass; the second swaps nothing and ends
    // the sort.
    std::vector<CString> keys;
    keys.reserve(static_cast<size_t>(n));
    for (INT_PTR i = 0; i < n; ++i)
        keys.push_back(keyOf(list[i]));
    for (INT_PTR pass = 0; pass + 1 < n; ++pass) {
        bool swapped = false;
        for (INT_PTR i = 0; i + 1 < n - pass; ++i) {
            if (std::wcscmp(keys[i], keys[i + 1]) > 0) {
                std::swap(keys[i], keys[i + 1]);
                CString t = list[i];
                list[i] = list[i + 1];
                list[i + 1] = t;
                swapped = true;
            }
        }
        if (!swapped)
            break;
    }
}

void RemoveFileIfPresent(const CString& path, int& count)
{
    if (FileExists(path)) {
        CFile::Remove(path);
        ++count;
    }
}

// Star.sty becomes Star_deleted_.sty. Keeping the extension lets a search for *.sty find the
// marker along with the items, and cutting out the tag gives the item's name back.
CString MarkerName(const CString& fileName)
{
    return StripExtension(fileName) + kDeletedTag + L"." + GetFileExtension(fileName);
}
} // namespace

CUserDiffData::CUserDiffData(LPCTSTR lpszAppFolder, LPCTSTR lpszSubFolder)
    : m_strAppFolder(lpszAppFolder), m_strSubFolder(RemoveTrailingBackslash(CString(lpszSubFolder)))
{
    // Comes after both names are set, since the path is built from them.
    CreateUserFolder();
}

CUserDiffData::~CUserDiffData() = default;

CString CUserDiffData::GetDocumentsFolder()
{
    if (!m_strDocuments.IsEmpty())
        return m_strDocuments;

    // SHGetFolderPathW takes no buffer size and expects room for MAX_PATH characters. Its answer
    // is returned without being stored, so the next call asks the system again.
    wchar_t path[MAX_PATH] = {};
    if (SUCCEEDED(::SHGetFolderPathW(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path)))
        return CString(path);

    using GetFolderPathFn = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPWSTR);
    CString result(L"C:\\");
    if (HMODULE shfolder = ::LoadLibraryW(L"SHFOLDER.DLL")) {
        auto fn =
            reinterpret_cast<GetFolderPathFn>(reinterpret_cast<void*>(::GetProcAddress(shfolder, "SHGetFolderPathW")));
        path[0] = 0;
        if (fn != nullptr &&
            SUCCEEDED(fn(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path)))
            result = path;
        ::FreeLibrary(shfolder);
    }
    if (result.IsEmpty()) {
        if (HMODULE shell = ::LoadLibraryW(L"shell32.dll")) {
            auto fn =
                reinterpret_cast<GetFolderPathFn>(reinterpret_cast<void*>(::GetProcAddress(shell, "SHGetFolderPathW")));
            path[0] = 0;
            if (fn != nullptr && SUCCEEDED(fn(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path)))
                result = path;
            ::FreeLibrary(shell);
        }
    }
    if (result.IsEmpty())
        result = L"C:\\";
    m_strDocuments = result;
    return result;
}

// CreateDirectoryW makes one level at a time, so parents come first: for Styles\Mine the
// application folder, then Styles, then Styles\Mine. Only the first backslash is looked for, so
// one level in between is handled. An existing folder returns early because FileExists accepts
// folders too.
CString CUserDiffData::CreateUserFolder()
{
    CString documents = RemoveTrailingBackslash(GetDocumentsFolder());
    CString appFolder = documents + L"\\" + m_strAppFolder;
    CString path = appFolder + L"\\" + m_strSubFolder;
    if (FileExists(path))
        return path;
    if (!IsDirectory(appFolder))
        ::CreateDirectoryW(appFolder, nullptr);
    int inner = m_strSubFolder.Find(L'\\');
    if (inner > 0) {
        CString first = appFolder + L"\\" + m_strSubFolder.Left(inner);
        if (!IsDirectory(first))
            ::CreateDirectoryW(first, nullptr);
    }
    ::CreateDirectoryW(path, nullptr);
    return path;
}

CString CUserDiffData::GetUserFolder()
{
    CString folder = RemoveTrailingBackslash(GetDocumentsFolder()) + L"\\" + m_strAppFolder;
    if (!m_strSubFolder.IsEmpty())
        folder += L"\\" + m_strSubFolder;
    return folder;
}

CString CUserDiffData::GetFactoryFolder() const
{
    return GetProgramFolder() + L"\\" + m_strSubFolder;
}

CString CUserDiffData::GetUserFilePath(LPCTSTR lpszName)
{
    return GetUserFolder() + L"\\" + GetFileNamePart(CString(lpszName));
}

CString CUserDiffData::FindFile(LPCTSTR lpszName)
{
    CString name(lpszName);
    // A full path such as D:\Old\Star.sty is looked up by its file name alone, while Sub\Star.sty
    // keeps its sub-folder. Markers aren't consulted, so a factory item marked as deleted is still
    // found.
    if (name.Find(L":\\") >= 0)
        name = GetFileNamePart(name);
    CString user = JoinPath(GetUserFolder(), name);
    if (FileExists(user))
        return user;
    CString factory = JoinPath(GetFactoryFolder(), name);
    if (FileExists(factory))
        return factory;
    return CString();
}

CString CUserDiffData::GetUserCopy(LPCTSTR lpszName)
{
    CString name = GetFileNamePart(CString(lpszName));
    CString user = JoinPath(GetUserFolder(), name);
    if (FileExists(user))
        return user;
    CString factory = JoinPath(GetFactoryFolder(), name);
    // Reached only when the user has no copy, so a changed one isn't overwritten.
    if (FileExists(factory)) {
        CAtomicFile::Copy(factory, user);
        return user;
    }
    return CString();
}

int CUserDiffData::LocateItem(LPCTSTR lpszName)
{
    CString name = GetFileNamePart(CString(lpszName));
    // Joined with an empty name, the path would be the folder itself, which FileExists accepts.
    if (name.IsEmpty())
        return 0;
    int code = 0;
    if (FileExists(JoinPath(GetUserFolder(), name)))
        code |= 1;
    if (FileExists(JoinPath(GetFactoryFolder(), name)))
        code |= 2;
    return code;
}

// Returns where the item was before the call, so a factory-only item gives 2 even when bMark is
// FALSE and nothing changes. Factory files aren't deleted here. For an item in both places, bMark
// decides whether the factory copy is hidden as well or shows again once the user's copy is gone.
int CUserDiffData::RemoveItem(LPCTSTR lpszName, BOOL bMark)
{
    CString name = GetFileNamePart(CString(lpszName));
    int code = LocateItem(name);
    switch (code) {
    case 1:
        CFile::Remove(JoinPath(GetUserFolder(), name));
        break;
    case 2:
        if (bMark)
            MarkItemDeleted(name);
        break;
    case 3:
        if (bMark)
            MarkItemDeleted(name);
        else
            CFile::Remove(JoinPath(GetUserFolder(), name));
        break;
    default:
        break;
    }
    return code;
}

BOOL CUserDiffData::MarkItemDeleted(LPCTSTR lpszName)
{
    CString name = GetFileNamePart(CString(lpszName));
    if (name.IsEmpty())
        return FALSE;
    CString user = JoinPath(GetUserFolder(), name);
    if (FileExists(user))
        CFile::Remove(user);
    CFile marker;
    // modeCreate empties an existing marker, so marking twice leaves one file. Listing and
    // resetting go by its name, not by the byte written.
    if (!marker.Open(JoinPath(GetUserFolder(), MarkerName(name)), CFile::modeCreate | CFile::modeWrite))
        return FALSE;
    BYTE zero = 0;
    marker.Write(&zero, 1);
    marker.Close();
    return TRUE;
}

int CUserDiffData::ResetToFactory(LPCTSTR lpszExtension, LPCTSTR lpszCompanionExtension)
{
    // Only the deletion markers go: a user's own item stays even where it has a factory item's name.
    int count = 0;
    CString extensions(lpszExtension);
    if (lpszCompanionExtension != nullptr && *lpszCompanionExtension != 0)
        extensions += CString(L";") + lpszCompanionExtension;
    CStringArray markers;
    // The tag is matched as a part of the name, since a marker's stem is star_deleted_ and not the
    // tag alone. Full paths let the hits be removed as they are, and companion markers count in
    // the result too.
    ListFolder(GetUserFolder(), extensions, markers, kDeletedTag, TRUE, TRUE);
    for (INT_PTR i = 0; i < markers.GetSize(); ++i)
        RemoveFileIfPresent(markers[i], count);
    return count;
}

CString CUserDiffData::MakeNumberedFileName(LPCTSTR lpszPrefix, LPCTSTR lpszExtension)
{
    CString prefix(lpszPrefix);
    CStringArray names;
    ListFolder(GetUserFolder(), lpszExtension, names, L"", FALSE, FALSE);
    long long largest = 0;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        CString number = StripExtension(names[i]).Mid(prefix.GetLength());
        long long value = std::wcstoll(number, nullptr, 10);
        if (value > largest)
            largest = value;
    }
    // Keeps the next number representable.
    if (largest > INT_MAX - 1)
        largest = INT_MAX - 1;
    CString name;
    name.Format(L"\\%s%04d.%s", prefix.GetString(), static_cast<int>(largest + 1), lpszExtension);
    return GetUserFolder() + name;
}

// The filter is compared with the lower-cased name up to its last dot, so Star.v2.sty is tested as
// star.v2. With bSubstring a part is enough, otherwise the whole must be equal; an empty filter
// lets every name through. Hits are added behind what the list already holds, which lets ListItems
// gather two folders in one list.
void CUserDiffData::ListFolder(LPCTSTR lpszFolder, LPCTSTR lpszExtensions, CStringArray& list, LPCTSTR lpszFilter,
                               BOOL bFullPaths, BOOL bSubstring)
{
    FolderSearch search = PrepareSearch(CString(lpszFolder), CString(lpszExtensions), CString(lpszFilter));
    ForEachFile(search, [&](const CString& name) {
        if (!search.filter.IsEmpty()) {
            CString stem = Lower(name);
            int dot = stem.ReverseFind(L'.');
            if (dot >= 0)
                stem = stem.Left(dot);
            bool match = bSubstring ? stem.Find(search.filter) >= 0 : stem == search.filter;
            if (!match)
                return;
        }
        CString entry = bFullPaths ? search.folder + L"\\" + name : name;
        if (search.extensions.empty()) {
            list.Add(entry);
            return;
        }
        CString extension = Lower(GetFileExtension(name));
        for (const CString& piece : search.extensions) {
            if (extension == piece)
                list.Add(entry);
        }
    });
}

void CUserDiffData::ListItems(LPCTSTR lpszExtension, CStringArray& list, BOOL bSorted, LPCTSTR lpszFilter,
                              BOOL bApplyMarkers, BOOL bFullPaths)
{
    CString extension(lpszExtension);
    extension.TrimLeft(L'*');
    extension.TrimLeft(L'.');

    CStringArray work;
    ListFolder(GetUserFolder(), extension, work, lpszFilter, bFullPaths, FALSE);
    ListFolder(GetFactoryFolder(), extension, work, lpszFilter, bFullPaths, FALSE);

    auto keyOf = [bFullPaths](const CString& entry) { return Lower(bFullPaths ? GetFileNamePart(entry) : entry); };

    // A user copy comes first and hides the factory copy of the same name.
    for (INT_PTR i = 0; i < work.GetSize(); ++i) {
        CString key = keyOf(work[i]);
        // Runs backwards so that RemoveAt shifts only entries already compared.
        for (INT_PTR j = work.GetSize() - 1; j > i; --j) {
            if (keyOf(work[j]) == key)
                work.RemoveAt(j);
        }
    }

    if (bApplyMarkers) {
        for (INT_PTR i = 0; i < work.GetSize();) {
            if (work[i].Find(kDeletedTag) < 0) {
                ++i;
                continue;
            }
            CString marked = work[i];
            marked.Replace(kDeletedTag, L"");
            marked = GetFileNamePart(marked);
            // The marker itself must not be listed. i stays where it is, because the next entry
            // has moved into its place.
            work.RemoveAt(i);
            // Only the item itself: a marker for Star.sty must not hide BigStar.sty.
            CString asFile = L"\\" + marked;
            for (INT_PTR j = work.GetSize() - 1; j >= 0; --j) {
                const CString& entry = work[j];
                // The first test fits bare names, the second full paths.
                bool match = entry == marked ||
                             (entry.GetLength() > asFile.GetLength() && entry.Right(asFile.GetLength()) == asFile);
                if (match) {
                    work.RemoveAt(j);
                    // Removing an entry before i moves the later ones down, so i follows;
                    // otherwise the next entry would be skipped.
                    if (j < i)
                        --i;
                }
            }
        }
    }

    if (bSorted)
        BubbleSort(work, keyOf);
    // Only the new entries were sorted; those already in the caller's list stay ahead of them.
    list.Append(work);
}

// Reads attributes without opening the file, so a folder gives TRUE as well.
BOOL FileExists(const CString& path)
{
    if (path.IsEmpty())
        return FALSE;
    WIN32_FILE_ATTRIBUTE_DATA data;
    return ::GetFileAttributesExW(path, GetFileExInfoStandard, &data) ? TRUE : FALSE;
}

ULONGLONG GetFileLength(const CString& path)
{
    if (path.IsEmpty())
        return 0;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExW(path, GetFileExInfoStandard, &data))
        return 0;
    // The size comes in two 32-bit halves: high 1 and low 5 make 4294967301. The cast must come
    // before the shift, which a 32-bit value can't take.
    return (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// A path ending in a backslash gives an empty name, so callers that need a file must check for
// that.
CString GetFileNamePart(const CString& path)
{
    int slash = path.ReverseFind(L'\\');
    return slash >= 0 ? path.Mid(slash + 1) : path;
}

CString GetFolderPart(const CString& path)
{
    int slash = path.ReverseFind(L'\\');
    return RemoveTrailingBackslash(slash >= 0 ? path.Left(slash) : path);
}

// Without a dot the whole text comes back, so an empty result is no test for a missing extension.
CString GetFileExtension(const CString& path)
{
    int dot = path.ReverseFind(L'.');
    return dot >= 0 ? path.Mid(dot + 1) : path;
}

CString StripExtension(const CString& path)
{
    int dot = path.ReverseFind(L'.');
    return dot >= 0 ? path.Left(dot) : path;
}

// The new extension may come with or without its dot: Star.sty with tmb or .tmb gives Star.tmb. A
// name without a dot gets the extension added.
CString ReplaceExtension(const CString& path, const CString& extension)
{
    if (path.IsEmpty())
        return CString();
    CString ext = extension;
    ext.TrimLeft(L'.');
    return StripExtension(path) + L"." + ext;
}

CString RemoveTrailingBackslash(const CString& text)
{
    if (!text.IsEmpty() && text[text.GetLength() - 1] == L'\\')
        return text.Left(text.GetLength() - 1);
    return text;
}

// Meant for a single name, not a path, since backslashes and colons are replaced too: a/b:c
// becomes a_b_c. Different texts can end up with the same name.
CString MakeSafeFileName(const CString& text)
{
    CString safe = text;
    for (wchar_t ch : {L'<', L'>', L':', L'"', L'/', L'\\', L'|', L'?', L'*'})
        safe.Replace(ch, L'_');
    return safe;
}

CString GetProgramFilePath(const CString& name)
{
    return GetProgramFolder() + L"\\" + name;
}

void ListFilesByExtension(const CString& folder, const CString& extensions, CStringArray& list, const CString& filter)
{
    FolderSearch search = PrepareSearch(folder, extensions, filter);
    ForEachFile(search, [&](const CString& name) {
        CString path = search.folder + L"\\" + name;
        if (!search.extensions.empty()) {
            CString extension = Lower(GetFileExtension(name));
            for (const CString& piece : search.extensions) {
                if (extension == piece)
                    list.Add(path);
            }
            return;
        }
        // Tests the whole name with its extension, where ListFolder tests only the stem.
        if (!search.filter.IsEmpty() && Lower(name).Find(search.filter) < 0)
            return;
        list.Add(path);
    });
    // Sorts the whole list, entries passed in by the caller included, by file name regardless of
    // folder.
    if (list.GetSize() >= 2)
        BubbleSort(list, [](const CString& entry) { return Lower(GetFileNamePart(entry)); });
}

CString TakeListedFile(const CString& name, CStringArray& list)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        if (GetFileNamePart(list[i]).CompareNoCase(name) == 0) {
            // Copied before RemoveAt destroys the element; the caller gets the entry as listed,
            // with any path.
            CString entry = list[i];
            list.RemoveAt(i);
            return entry;
        }
    }
    return CString();
}

// Belongs after any sorting by name, which could move the entry away from the front again. Without
// such an entry the list stays unchanged.
BOOL MoveNonePresetFirst(CStringArray& list)
{
    CString entry = TakeListedFile(L"None.prs", list);
    if (entry.IsEmpty())
        return FALSE;
    list.InsertAt(0, entry);
    return TRUE;
}
