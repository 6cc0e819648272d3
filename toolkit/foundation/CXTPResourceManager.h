#pragma once
#include <windows.h>
#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CMenu.h"
#include "platform/classlib/CNoTrackObject.h"
#include "platform/classlib/CSize.h"
#include "platform/classlib/CString.h"
#include "platform/classlib/CToolBar.h"

// One row of the language table: the code page serves narrow-text
// conversion and the right-to-left test, the character set fonts.
struct XTP_RESOURCEMANAGER_LANGINFO
{
    WORD wLanguage;
    UINT nCodePage; // 0: the system's ANSI code page
    LPCWSTR lpszEncoding;
    LPCWSTR lpszCaption; // English name of the language
    LPCWSTR lpszLang; // primary-language constant
    LPCWSTR lpszSubLang; // sub-language constant
    UINT nFontCharSet;
};

// The one place the toolkit fetches its texts, menus, toolbars, bitmaps,
// cursors, icons, HTML and dialog templates. An optional resource module is
// searched first, then the class library's current resource handle; the
// language of the resources decides the code page, the font character set
// and right-to-left message boxes. Without a module the language is English
// (United States) for the whole run.
//
// String tables: string nID lives in the RT_STRING block named nID / 16 + 1,
// entry nID % 16; a block is 16 entries, each a WORD length followed by that
// many UTF-16 units. A block that ends early reads as "not found".
class CXTPResourceManager : public CNoTrackObject
{
public:
    CXTPResourceManager();
    ~CXTPResourceManager() override;

    virtual CString LoadString(UINT nID, BOOL* pbError = nullptr);
    virtual BOOL LoadString(CString& str, UINT nID);
    virtual BOOL LoadMenu(CMenu* pMenu, UINT nID);
    virtual BOOL LoadToolBar(CToolBar* pToolBar, UINT nID);
    virtual BOOL LoadBitmap(CBitmap* pBitmap, LPCTSTR lpszResourceName);
    virtual BOOL LoadBitmap(CBitmap* pBitmap, UINT nID);
    virtual HCURSOR LoadCursor(UINT nID);
    virtual LPCDLGTEMPLATE LoadDialogTemplate(UINT nID);
    // pdwSize, when given, receives the template's size in bytes.
    virtual HGLOBAL FindDialogTemplate(LPCTSTR lpszTemplateName, DWORD* pdwSize = nullptr);
    virtual BOOL LoadHtmlText(CString* pText, LPCTSTR lpszResourceName);
    virtual BOOL LoadHtmlText(CString* pText, UINT nID);
    virtual HICON LoadIcon(UINT nID, CSize size);
    virtual HICON LoadIcon(LPCTSTR lpszResourceName, CSize size);
    virtual HICON LoadIconFromModule(HINSTANCE hModule, LPCTSTR lpszResourceName, CSize size);
    virtual void FreeResourceModule();
    virtual WORD GetLanguageId() const;
    virtual void SelectLanguageFromModule();

    // Installs a resource module (a DLL or executable, loaded as data) and
    // takes its language; FALSE when it cannot be loaded.
    BOOL SetResourceFile(LPCTSTR lpszResourceFile);
    HINSTANCE GetResourceModule() const { return m_hResourceModule; }

    BYTE GetFontCharset() const;
    const XTP_RESOURCEMANAGER_LANGINFO* GetLanguageInfo() const { return m_pLanguageInfo; }
    UINT GetCodePage() const;

    int GetMenuString(CMenu* pMenu, UINT nIDItem, CString& rString, UINT nFlags);
    int ShowMessageBox(LPCTSTR lpszText, UINT nType);
    int ShowMessageBox(UINT nIDPrompt, UINT nType);

    // The text of string nID in hModule's string table; its length, 0 when
    // the entry is empty, missing or runs past the end of its block.
    static int LoadStringFromModule(HMODULE hModule, UINT nID, CString& str);
    // "#<n>" or the name of the first resource type holding lpszName; empty when none.
    static CString GetResourceTypeName(HMODULE hModule, LPCTSTR lpszName);
    // The resource type of a file name by its extension, null when none.
    static LPCTSTR ResourceTypeFromExtension(LPCTSTR lpszFileName);
    // The row of a language, null when the table has none.
    static const XTP_RESOURCEMANAGER_LANGINFO* FindLanguageInfo(WORD wLanguage);

protected:
    // Selects the row of a language (English (United States) when it has none).
    void SetLanguageInfo(WORD wLanguage);

    HINSTANCE m_hResourceModule = nullptr;
    const XTP_RESOURCEMANAGER_LANGINFO* m_pLanguageInfo = nullptr;
    BOOL m_bLanguageChosen = FALSE;
    BYTE m_nSystemCharset = DEFAULT_CHARSET;
};

// The process's resource manager; the invalid-argument exception when it
// cannot be made.
CXTPResourceManager* DAVGetResourceManager();
