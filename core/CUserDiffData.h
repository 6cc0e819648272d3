#pragma once
#include "platform/classlib/classlib.h"

// One per-user library folder: <Documents>\<app folder>\<sub-folder>, which
// shadows the factory folder of the same name beside the program. Made on the
// stack for one task; creates its user folder on construction.
class CUserDiffData
{
public:
    CUserDiffData(LPCTSTR lpszAppFolder, LPCTSTR lpszSubFolder);
    virtual ~CUserDiffData();

    CString GetDocumentsFolder();
    CString CreateUserFolder();
    CString GetUserFolder();
    CString GetFactoryFolder() const;

    // Item paths; names are reduced to their file-name part unless stated.
    CString GetUserFilePath(LPCTSTR lpszName);
    CString FindFile(LPCTSTR lpszName);
    CString GetUserCopy(LPCTSTR lpszName);
    // 0 nowhere, 1 user copy only, 2 factory copy only, 3 both.
    int LocateItem(LPCTSTR lpszName);

    int RemoveItem(LPCTSTR lpszName, BOOL bMark);
    BOOL MarkItemDeleted(LPCTSTR lpszName);
    int ResetToFactory(LPCTSTR lpszExtension, LPCTSTR lpszCompanionExtension);
    CString MakeNumberedFileName(LPCTSTR lpszPrefix, LPCTSTR lpszExtension);

    // Extensions: one ("sty", "*.sty") or a list ("obj;tmb").
    void ListFolder(LPCTSTR lpszFolder, LPCTSTR lpszExtensions, CStringArray& list, LPCTSTR lpszFilter, BOOL bFullPaths,
                    BOOL bSubstring);
    void ListItems(LPCTSTR lpszExtension, CStringArray& list, BOOL bSorted, LPCTSTR lpszFilter, BOOL bApplyMarkers,
                   BOOL bFullPaths);

    CString m_strAppFolder;
    CString m_strSubFolder;
    CString m_strDocuments; // filled by a fallback lookup only
};

// File-name functions used throughout the program.
BOOL FileExists(const CString& path);
ULONGLONG GetFileLength(const CString& path);
CString GetFileNamePart(const CString& path);
CString GetFolderPart(const CString& path);
CString GetFileExtension(const CString& path);
CString StripExtension(const CString& path);
CString ReplaceExtension(const CString& path, const CString& extension);
CString RemoveTrailingBackslash(const CString& text);
CString MakeSafeFileName(const CString& text);
CString GetProgramFilePath(const CString& name);
void ListFilesByExtension(const CString& folder, const CString& extensions, CStringArray& list, const CString& filter);
CString TakeListedFile(const CString& name, CStringArray& list);
BOOL MoveNonePresetFirst(CStringArray& list);
