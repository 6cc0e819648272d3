#pragma once
#include <windows.h>

#include "platform/classlib/CString.h"
#include "platform/classlib/CStringArray.h"

// The program's library folders: <Documents>\Pantello\<folder> for the
// user's items, shadowing the factory folder of the same name beside the
// program (see CUserDiffData).
class CLibraryFolders
{
public:
    // The per-user data folder's name below the documents folder.
    static constexpr const wchar_t* kAppFolder = L"Pantello";

    // Kind 0 "Textures", 1 "Transp", 2 "Styles", 3 "Objects", 4 "Swatches",
    // 5 "Surface", 6 "Bumpmap", 7 "Colormap", 8 "NPR", 9 "FBFcache",
    // 11 "Temp", others "Textures".
    static CString GetFolderName(int kind);
    // With resolve the existing copy of the file (the user's first, then the
    // factory one; empty when neither exists), else its path in the user folder.
    static CString GetFilePath(int kind, const CString& name, BOOL resolve);
    static CString GetUserPath(const CString& folder, const CString& name);
    // Sorted, user copies hiding factory ones, deleted items left out.
    static void ListItems(const CString& folder, const CString& pattern, CStringArray& list);
    // Asks first; the location code of what was removed, 0 when nothing was.
    static int RemoveItem(const CString& folder, const CString& name);
    static int ReinstallFactoryItems(const CString& folder, const CString& pattern);

    // The system's temporary folder with its trailing backslash, "C:\" when
    // it gives none; the second form returns its length, 0 in that case.
    static CString GetTempFolder();
    static int GetTempFolder(CString& path);
};
