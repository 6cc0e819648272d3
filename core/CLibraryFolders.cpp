/*
 * Resolves library folders and item names to files by building a short-lived CUserDiffData for
 * each request and handing it the work. Building that object creates the user's folder, so even
 * asking for a path can change the disk. Nothing is kept between calls, and only removal asks the
 * user a question, before it touches a file.
 */
#include "core/CLibraryFolders.h"

#include "core/CUserDiffData.h"
#include "core/CUserPrompt.h"

CString CLibraryFolders::GetFolderName(int kind)
{
    static const wchar_t* const kFolders[] = {L"Textures", L"Transp",   L"Styles", L"Objects",  L"Swatches", L"Surface",
                                              L"Bumpmap",  L"Colormap", L"NPR",    L"FBFcache", L"Textures", L"Temp"};
    // The table has 12 entries, so -1 and 12 both fall back here instead of reading outside it.
    if (kind < 0 || kind >= static_cast<int>(sizeof(kFolders) / sizeof(kFolders[0])))
        return L"Textures";
    return kFolders[kind];
}

CString CLibraryFolders::GetFilePath(int kind, const CString& name, BOOL resolve)
{
    CUserDiffData folder(kAppFolder, GetFolderName(kind));
    if (resolve)
        return folder.FindFile(name);
    return folder.GetUserFolder() + L"\\" + name;
}

CString CLibraryFolders::GetUserPath(const CString& folder, const CString& name)
{
    CUserDiffData library(kAppFolder, folder);
    return library.GetUserFilePath(name);
}

void CLibraryFolders::ListItems(const CString& folder, const CString& pattern, CStringArray& list)
{
    CUserDiffData library(kAppFolder, folder);
    library.ListItems(pattern, list, TRUE, L"", TRUE, TRUE);
}

int CLibraryFolders::RemoveItem(const CString& folder, const CString& name)
{
    CUserDiffData library(kAppFolder, folder);
    const int where = library.LocateItem(name);
    if (where == 0)
        return 0;
    const wchar_t* question = where == 2
                                  ? L"You are about to remove Factory item.\n\nContinue?"
                                  : L"You are about to remove User added item.\nThe file will be deleted.\nContinue?";
    if (CUserPrompt::Ask(question, MB_YESNO) != IDYES)
        return 0;
    // Marking also hides a factory copy: for code 3 the user's file goes and a marker is written.
    const int removed = library.RemoveItem(name, TRUE);
    // Without marking, only a user's .tmb file is deleted; a factory one stays.
    library.RemoveItem(StripExtension(GetFileNamePart(name)) + L".tmb", FALSE);
    return removed;
}

int CLibraryFolders::ReinstallFactoryItems(const CString& folder, const CString& pattern)
{
    CUserDiffData library(kAppFolder, folder);
    return library.ResetToFactory(pattern, L"tmb");
}

int CLibraryFolders::GetTempFolder(CString& path)
{
    wchar_t buffer[256] = {};
    const DWORD length = ::GetTempPathW(256, buffer);
    // A result of 256 or more is the size needed, not a length written, so the buffer holds no
    // usable path.
    if (length == 0 || length >= 256) {
        path = L"C:\\";
        return 0;
    }
    path = buffer;
    return static_cast<int>(length);
}

CString CLibraryFolders::GetTempFolder()
{
    CString path;
    GetTempFolder(path);
    return path;
}
