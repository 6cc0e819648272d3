/*
 * Supplies strings, menus, bitmaps, icons, dialogs and HTML from a separately loaded resource
 * module, with the application's own resources as the fallback. SetResourceFile loads that module
 * and scans the languages of its resources; the matching row of a fixed table then determines code
 * page and font charset. The loaders share the module handle, and what they return may point into
 * its memory, so replacing the module ends the life of such pointers. The functions that take a
 * module handle search just that module. DAVGetResourceManager gives access to the process's
 * instance.
 */
#include "toolkit/foundation/CXTPResourceManager.h"

#include <cstdlib>
#include <cwchar>
#include <vector>

#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CException.h"
#include "platform/classlib/CProcessLocal.h"
#include "toolkit/foundation/CXTPResourceHandleScope.h"

namespace {
// Searched from top to bottom by language id. The row for 1033 has code page 0, which equals
// CP_ACP, so there GetCodePage means the system's ANSI code page.
const XTP_RESOURCEMANAGER_LANGINFO g_languages[] = {
    {1049, 1251, L"windows-1251", L"Russian", L"LANG_RUSSIAN", L"SUBLANG_DEFAULT", 204},
    {1041, 932, L"shift-jis", L"Japanese", L"LANG_JAPANESE", L"SUBLANG_DEFAULT", 128},
    {1025, 1256, L"windows-1256", L"Arabic (Saudi Arabia)", L"LANG_ARABIC", L"SUBLANG_ARABIC_SAUDI_ARABIA", 178},
    {1029, 1250, L"windows-1250", L"Czech", L"LANG_CZECH", L"SUBLANG_DEFAULT", 238},
    {1030, 1252, L"windows-1252", L"Danish", L"LANG_DANISH", L"SUBLANG_DEFAULT", 0},
    {1031, 1252, L"windows-1252", L"German (Germany)", L"LANG_GERMAN", L"SUBLANG_GERMAN", 0},
    {1032, 1253, L"windows-1253", L"Greek", L"LANG_GREEK", L"SUBLANG_DEFAULT", 161},
    {1033, 0, L"windows-1252", L"English (United States)", L"LANG_ENGLISH", L"SUBLANG_ENGLISH_US", 0},
    {3082, 1252, L"windows-1252", L"Spanish (Spain - Modern Sort)", L"LANG_SPANISH", L"SUBLANG_SPANISH_MODERN", 0},
    {1061, 1257, L"windows-1257", L"Estonian", L"LANG_ESTONIAN", L"SUBLANG_DEFAULT", 186},
    {1035, 1252, L"windows-1252", L"Finnish", L"LANG_FINNISH", L"SUBLANG_DEFAULT", 0},
    {1036, 1252, L"windows-1252", L"French (France)", L"LANG_FRENCH", L"SUBLANG_FRENCH", 0},
    {1037, 1255, L"windows-1255", L"Hebrew", L"LANG_HEBREW", L"SUBLANG_DEFAULT", 177},
    {1050, 1250, L"windows-1250", L"Croatian", L"LANG_CROATIAN", L"SUBLANG_DEFAULT", 238},
    {1038, 1250, L"windows-1250", L"Hungarian", L"LANG_HUNGARIAN", L"SUBLANG_DEFAULT", 238},
    {1040, 1252, L"windows-1252", L"Italian (Italy)", L"LANG_ITALIAN", L"SUBLANG_ITALIAN", 0},
    {1042, 949, L"ks_c_5601", L"Korean", L"LANG_KOREAN", L"SUBLANG_DEFAULT", 129},
    {1063, 1257, L"windows-1257", L"Lithuanian", L"LANG_LITHUANIAN", L"SUBLANG_LITHUANIAN", 186},
    {1062, 1257, L"windows-1257", L"Latvian", L"LANG_LATVIAN", L"SUBLANG_DEFAULT", 186},
    {1043, 1252, L"windows-1252", L"Dutch", L"LANG_DUTCH", L"SUBLANG_DUTCH", 0},
    {1044, 1252, L"windows-1252", L"Norwegian (Bokmal)", L"LANG_NORWEGIAN", L"SUBLANG_NORWEGIAN_BOKMAL", 0},
    {1045, 1250, L"windows-1250", L"Polish", L"LANG_POLISH", L"SUBLANG_DEFAULT", 238},
    {2070, 1252, L"windows-1252", L"Portuguese (Portugal)", L"LANG_PORTUGUESE", L"SUBLANG_PORTUGUESE", 0},
    {1046, 1252, L"windows-1252", L"Portuguese (Brazil)", L"LANG_PORTUGUESE", L"SUBLANG_PORTUGUESE_BRAZILIAN", 0},
    {1048, 1250, L"windows-1250", L"Romanian", L"LANG_ROMANIAN", L"SUBLANG_DEFAULT", 238},
    {2074, 1250, L"windows-1250", L"Serbian", L"LANG_SERBIAN", L"SUBLANG_SERBIAN_LATIN", 238},
    {1051, 1250, L"windows-1250", L"Slovak", L"LANG_SLOVAK", L"SUBLANG_DEFAULT", 238},
    {1060, 1250, L"windows-1250", L"Slovenian", L"LANG_SLOVENIAN", L"SUBLANG_DEFAULT", 238},
    {1053, 1252, L"windows-1252", L"Swedish", L"LANG_SWEDISH", L"SUBLANG_DEFAULT", 0},
    {1054, 874, L"windows-874", L"Thai", L"LANG_THAI", L"SUBLANG_DEFAULT", 222},
    {1055, 1254, L"windows-1254", L"Turkish", L"LANG_TURKISH", L"SUBLANG_DEFAULT", 162},
    {1058, 1251, L"windows-1251", L"Ukrainian ", L"LANG_UKRAINIAN", L"SUBLANG_DEFAULT", 204},
    {1026, 1251, L"windows-1251", L"Bulgarian", L"LANG_BULGARIAN", L"SUBLANG_DEFAULT", 204},
    {2052, 936, L"gb2312", L"Chinese (PRC)", L"LANG_CHINESE", L"SUBLANG_CHINESE_SIMPLIFIED", 134},
    {1028, 950, L"big5", L"Chinese (Taiwan)", L"LANG_CHINESE", L"SUBLANG_CHINESE_TRADITIONAL", 136},
};

// Its row must stay in g_languages: the constructor and SetLanguageInfo rely on finding it.
constexpr WORD kDefaultLanguage = 1033;

// File-name extensions of resources addressed by file name.
struct RESOURCE_EXTENSION
{
    LPCWSTR lpszExtension;
    int nLength;
    LPCWSTR lpszType;
};

// Each length counts the dot and must match its text, because ResourceTypeFromExtension steps back
// by that many characters. ".htm" does not catch "a.html", since the last four characters there
// are "html".
const RESOURCE_EXTENSION g_extensions[] = {
    {L".png", 4, L"PNG"},   {L".bmp", 4, RT_BITMAP}, {L".ico", 4, RT_ICON}, {L".htm", 4, RT_HTML},
    {L".html", 5, RT_HTML}, {L".js", 3, L"JS"},      {L".vbs", 4, L"VBS"},
};

// The null test matters because FindResourceW takes a null module to mean the program's
// executable.
BOOL HasResource(HINSTANCE hModule, LPCTSTR lpszName, LPCTSTR lpszType)
{
    return hModule != nullptr && ::FindResourceW(hModule, lpszName, lpszType) != nullptr;
}

// The first language of a module's resources other than neutral and
// English (United States); 1033 when only that occurs, 0 when none.
struct LANGUAGE_SEARCH
{
    WORD wFound = 0;
    // Carries the stop signal outwards through the nested enumerations.
    BOOL bDone = FALSE;
};

// Neutral is skipped and 1033 is only noted, so a later language can still replace it; the first
// other language ends the search. Resources in 0, 1033 and 1031 thus yield 1031.
BOOL CALLBACK EnumLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD wLanguage, LONG_PTR lParam)
{
    LANGUAGE_SEARCH* pSearch = reinterpret_cast<LANGUAGE_SEARCH*>(lParam);
    if (wLanguage == 0)
        return TRUE;
    if (wLanguage == kDefaultLanguage) {
        pSearch->wFound = kDefaultLanguage;
        return TRUE;
    }
    pSearch->wFound = wLanguage;
    pSearch->bDone = TRUE;
    return FALSE;
}

// FALSE from EnumLanguage stops only the languages of one resource. Passing bDone on stops the
// names as well, and EnumType does the same for the types.
BOOL CALLBACK EnumName(HMODULE hModule, LPCWSTR lpszType, LPWSTR lpszName, LONG_PTR lParam)
{
    ::EnumResourceLanguagesW(hModule, lpszType, lpszName, EnumLanguage, lParam);
    return !reinterpret_cast<LANGUAGE_SEARCH*>(lParam)->bDone;
}

// Outermost of three levels: types, then names, then languages, all writing to the one
// LANGUAGE_SEARCH passed in lParam.
BOOL CALLBACK EnumType(HMODULE hModule, LPWSTR lpszType, LONG_PTR lParam)
{
    ::EnumResourceNamesW(hModule, lpszType, EnumName, lParam);
    return !reinterpret_cast<LANGUAGE_SEARCH*>(lParam)->bDone;
}

// lpszName is the input; strType is meaningful only once bFound is set.
struct TYPE_SEARCH
{
    LPCWSTR lpszName;
    CString strType;
    BOOL bFound = FALSE;
};

// Stops at the first type that holds the name. Numeric types are written as "#n": type 10 becomes
// "#10", and a type given as the text "#010" is brought to the same form.
BOOL CALLBACK EnumTypeHolding(HMODULE hModule, LPWSTR lpszType, LONG_PTR lParam)
{
    TYPE_SEARCH* pSearch = reinterpret_cast<TYPE_SEARCH*>(lParam);
    if (::FindResourceW(hModule, pSearch->lpszName, lpszType) == nullptr)
        return TRUE;
    if (IS_INTRESOURCE(lpszType)) {
        pSearch->strType.Format(L"#%i", static_cast<int>(reinterpret_cast<UINT_PTR>(lpszType)));
    } else if (lpszType[0] == L'#' && lpszType[1] >= L'0' && lpszType[1] <= L'9') {
        pSearch->strType.Format(L"#%i", _wtoi(lpszType + 1));
    } else {
        pSearch->strType = lpszType;
    }
    pSearch->bFound = TRUE;
    return FALSE;
}
} // namespace

// The charset of the system's icon title font is kept for GetFontCharset, which reports it until a
// module has determined the language.
CXTPResourceManager::CXTPResourceManager()
{
    m_pLanguageInfo = FindLanguageInfo(kDefaultLanguage);
    LOGFONTW lf = {};
    if (::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0))
        m_nSystemCharset = lf.lfCharSet;
}

CXTPResourceManager::~CXTPResourceManager()
{
    FreeResourceModule();
}

// Matches the full id, so an unlisted regional variant of a listed language gives null. The result
// points into the static table and is not to be freed.
const XTP_RESOURCEMANAGER_LANGINFO* CXTPResourceManager::FindLanguageInfo(WORD wLanguage)
{
    for (const XTP_RESOURCEMANAGER_LANGINFO& info : g_languages) {
        if (info.wLanguage == wLanguage)
            return &info;
    }
    return nullptr;
}

// An unlisted id, including the 0 of a search that found nothing, selects the 1033 row.
void CXTPResourceManager::SetLanguageInfo(WORD wLanguage)
{
    m_pLanguageInfo = FindLanguageInfo(wLanguage);
    if (m_pLanguageInfo == nullptr)
        m_pLanguageInfo = FindLanguageInfo(kDefaultLanguage);
}

// The old module goes first, so after a failed load there is none and the loaders use the
// application's resources.
BOOL CXTPResourceManager::SetResourceFile(LPCTSTR lpszResourceFile)
{
    FreeResourceModule();
    // Mapped as data: the file's entry point is not run and its imports are not resolved, so it
    // need contain nothing but resources.
    m_hResourceModule = ::LoadLibraryExW(lpszResourceFile, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (m_hResourceModule == nullptr)
        return FALSE;
    SelectLanguageFromModule();
    return TRUE;
}

void CXTPResourceManager::FreeResourceModule()
{
    if (m_hResourceModule != nullptr) {
        ::FreeLibrary(m_hResourceModule);
        m_hResourceModule = nullptr;
    }
}

WORD CXTPResourceManager::GetLanguageId() const
{
    return m_pLanguageInfo != nullptr ? m_pLanguageInfo->wLanguage : 0;
}

// Walks types, names and languages until a language other than neutral and 1033 turns up.
void CXTPResourceManager::SelectLanguageFromModule()
{
    if (m_hResourceModule == nullptr)
        return;
    LANGUAGE_SEARCH search;
    ::EnumResourceTypesW(m_hResourceModule, EnumType, reinterpret_cast<LONG_PTR>(&search));
    SetLanguageInfo(search.wFound);
    // Set even if the search ended at the default; from here on GetFontCharset answers from the
    // table.
    m_bLanguageChosen = TRUE;
}

// The pointer alone does not show that a language was chosen, because the constructor already
// points it at the 1033 row. Without the flag, that row's charset would hide the system's.
BYTE CXTPResourceManager::GetFontCharset() const
{
    if (m_pLanguageInfo != nullptr && m_bLanguageChosen)
        return static_cast<BYTE>(m_pLanguageInfo->nFontCharSet);
    return m_nSystemCharset;
}

UINT CXTPResourceManager::GetCodePage() const
{
    return m_pLanguageInfo != nullptr ? m_pLanguageInfo->nCodePage : CP_ACP;
}

// Strings are stored in blocks of 16, each entry being a length word followed by that many
// characters. Id 100 is in block (100 >> 4) + 1 = 7 at entry 100 & 15 = 4. Returns the length; 0
// covers a missing block, an empty entry and one that does not fit its block.
int CXTPResourceManager::LoadStringFromModule(HMODULE hModule, UINT nID, CString& str)
{
    str.Empty();
    if (hModule == nullptr)
        return 0;
    HRSRC hRsrc = ::FindResourceW(hModule, MAKEINTRESOURCEW((nID >> 4) + 1), RT_STRING);
    if (hRsrc == nullptr)
        return 0;
    HGLOBAL hGlobal = ::LoadResource(hModule, hRsrc);
    const BYTE* pData = hGlobal != nullptr ? static_cast<const BYTE*>(::LockResource(hGlobal)) : nullptr;
    if (pData == nullptr)
        return 0;
    // Walk whole WORDs only, never past the end of the block.
    const size_t nWords = ::SizeofResource(hModule, hRsrc) / sizeof(WORD);
    // Copies the word rather than casting the byte pointer, so no alignment is assumed.
    auto wordAt = [pData](size_t nIndex) {
        WORD w;
        ::CopyMemory(&w, pData + nIndex * sizeof(WORD), sizeof(WORD));
        return w;
    };
    size_t nPos = 0;
    // Steps over the entries before the wanted one. "Hi" takes 3 words, one for the length and two
    // for the text, and an empty entry takes 1. The position is checked before each length is
    // read.
    for (UINT nEntry = nID & 15; nEntry > 0; --nEntry) {
        if (nPos >= nWords)
            return 0;
        nPos += 1 + static_cast<size_t>(wordAt(nPos));
    }
    if (nPos >= nWords)
        return 0;
    size_t nLength = wordAt(nPos);
    // The subtraction cannot wrap, since nPos was just found to be below nWords.
    if (nLength == 0 || nLength > nWords - nPos - 1)
        return 0;
    std::vector<wchar_t> text(nLength);
    ::CopyMemory(text.data(), pData + (nPos + 1) * sizeof(WORD), nLength * sizeof(WORD));
    // Entries have no terminating zero, so the length goes along with the text.
    str.SetString(text.data(), static_cast<int>(nLength));
    return static_cast<int>(nLength);
}

// Any 0 from the module, even for an entry that exists but is empty, leads on to the application's
// string table.
BOOL CXTPResourceManager::LoadString(CString& str, UINT nID)
{
    if (m_hResourceModule != nullptr && LoadStringFromModule(m_hResourceModule, nID, str) > 0)
        return TRUE;
    return str.LoadString(nID);
}

// pbError is optional and receives the opposite of the success result.
CString CXTPResourceManager::LoadString(UINT nID, BOOL* pbError)
{
    CString str;
    BOOL bFound = LoadString(str, nID);
    if (pbError != nullptr)
        *pbError = !bFound;
    return str;
}

// The module is picked by whether it has the menu; if loading from it then fails, the
// application's copy is not tried. On success pMenu holds the handle.
BOOL CXTPResourceManager::LoadMenu(CMenu* pMenu, UINT nID)
{
    if (pMenu == nullptr)
        return FALSE;
    LPCWSTR lpszName = MAKEINTRESOURCEW(nID);
    HINSTANCE hInst = HasResource(m_hResourceModule, lpszName, RT_MENU) ? m_hResourceModule : AfxGetResourceHandle();
    HMENU hMenu = ::LoadMenuW(hInst, lpszName);
    return hMenu != nullptr && pMenu->Attach(hMenu);
}

BOOL CXTPResourceManager::LoadToolBar(CToolBar* pToolBar, UINT nID)
{
    if (pToolBar == nullptr)
        return FALSE;
    // LoadToolBar is given no module, so this object, built from the manager, has to live until
    // that call returns.
    CXTPResourceHandleScope scope(this);
    return pToolBar->LoadToolBar(nID);
}

// As with LoadMenu, the choice of module is made once, before loading. On success pBitmap holds
// the handle.
BOOL CXTPResourceManager::LoadBitmap(CBitmap* pBitmap, LPCTSTR lpszResourceName)
{
    if (pBitmap == nullptr)
        return FALSE;
    HINSTANCE hInst =
        HasResource(m_hResourceModule, lpszResourceName, RT_BITMAP) ? m_hResourceModule : AfxGetResourceHandle();
    HBITMAP hBitmap = ::LoadBitmapW(hInst, lpszResourceName);
    return hBitmap != nullptr && pBitmap->Attach(hBitmap);
}

BOOL CXTPResourceManager::LoadBitmap(CBitmap* pBitmap, UINT nID)
{
    return LoadBitmap(pBitmap, MAKEINTRESOURCEW(nID));
}

HCURSOR CXTPResourceManager::LoadCursor(UINT nID)
{
    LPCWSTR lpszName = MAKEINTRESOURCEW(nID);
    // Cursors are found by their group resource, the one LoadCursorW looks up by name. Unlike
    // menus and bitmaps, one that fails to load from the module is tried again in the application.
    if (HasResource(m_hResourceModule, lpszName, RT_GROUP_CURSOR)) {
        if (HCURSOR hCursor = ::LoadCursorW(m_hResourceModule, lpszName))
            return hCursor;
    }
    return ::LoadCursorW(AfxGetResourceHandle(), lpszName);
}

// Without a resource module the search begins at the program's executable. pdwSize is written only
// when a template is found. The returned handle needs no release.
HGLOBAL CXTPResourceManager::FindDialogTemplate(LPCTSTR lpszTemplateName, DWORD* pdwSize)
{
    HINSTANCE hFirst = m_hResourceModule != nullptr ? m_hResourceModule : ::GetModuleHandleW(nullptr);
    for (HINSTANCE hInst : {hFirst, AfxGetResourceHandle()}) {
        if (hInst == nullptr)
            continue;
        if (HRSRC hRsrc = ::FindResourceW(hInst, lpszTemplateName, RT_DIALOG)) {
            if (pdwSize != nullptr)
                *pdwSize = ::SizeofResource(hInst, hRsrc);
            return ::LoadResource(hInst, hRsrc);
        }
    }
    return nullptr;
}

// The template lies in the memory of the module it came from, so it must not be used after
// SetResourceFile or FreeResourceModule has unloaded that module.
LPCDLGTEMPLATE CXTPResourceManager::LoadDialogTemplate(UINT nID)
{
    if (nID == 0)
        return nullptr;
    HGLOBAL hTemplate = FindDialogTemplate(MAKEINTRESOURCEW(nID));
    return hTemplate != nullptr ? static_cast<LPCDLGTEMPLATE>(::LockResource(hTemplate)) : nullptr;
}

// The first module that has the resource decides the outcome: if its data is empty or cannot be
// converted, the result is FALSE and the next module is not asked.
BOOL CXTPResourceManager::LoadHtmlText(CString* pText, LPCTSTR lpszResourceName)
{
    if (pText == nullptr)
        return FALSE;
    HINSTANCE hFirst = m_hResourceModule != nullptr ? m_hResourceModule : ::GetModuleHandleW(nullptr);
    for (HINSTANCE hInst : {hFirst, AfxGetResourceHandle()}) {
        HRSRC hRsrc = hInst != nullptr ? ::FindResourceW(hInst, lpszResourceName, RT_HTML) : nullptr;
        if (hRsrc == nullptr)
            continue;
        HGLOBAL hGlobal = ::LoadResource(hInst, hRsrc);
        const char* pBytes = hGlobal != nullptr ? static_cast<const char*>(::LockResource(hGlobal)) : nullptr;
        DWORD cbSize = ::SizeofResource(hInst, hRsrc);
        if (pBytes == nullptr || cbSize == 0)
            return FALSE;
        // The buffer is filled with zeros and the conversion is offered one element less, so a
        // terminator always remains. For 10 bytes that is 22 elements, 21 of them offered.
        std::vector<wchar_t> buffer(static_cast<size_t>(cbSize) * 2 + 2, L'\0');
        int nChars = ::MultiByteToWideChar(CP_ACP, 0, pBytes, static_cast<int>(cbSize), buffer.data(),
                                           static_cast<int>(buffer.size()) - 1);
        if (nChars <= 0)
            return FALSE;
        *pText = buffer.data(); // ends at the first zero
        return TRUE;
    }
    return FALSE;
}

BOOL CXTPResourceManager::LoadHtmlText(CString* pText, UINT nID)
{
    return LoadHtmlText(pText, MAKEINTRESOURCEW(nID));
}

HICON CXTPResourceManager::LoadIcon(UINT nID, CSize size)
{
    return LoadIcon(MAKEINTRESOURCEW(nID), size);
}

// A failed load from the module falls through to the application. The icon is not loaded as
// shared, so the caller has to destroy it.
HICON CXTPResourceManager::LoadIcon(LPCTSTR lpszResourceName, CSize size)
{
    if (HasResource(m_hResourceModule, lpszResourceName, RT_GROUP_ICON)) {
        if (HANDLE hIcon =
                ::LoadImageW(m_hResourceModule, lpszResourceName, IMAGE_ICON, size.cx, size.cy, LR_DEFAULTCOLOR))
            return static_cast<HICON>(hIcon);
    }
    HINSTANCE hInst = AfxGetResourceHandle();
    if (hInst == nullptr)
        return nullptr;
    return static_cast<HICON>(::LoadImageW(hInst, lpszResourceName, IMAGE_ICON, size.cx, size.cy, LR_DEFAULTCOLOR));
}

// Works in two steps: the group directory names the image that best suits the size, then that
// image's own resource is turned into an icon. Only hModule is searched, and each failure gives
// null.
HICON CXTPResourceManager::LoadIconFromModule(HINSTANCE hModule, LPCTSTR lpszResourceName, CSize size)
{
    if (hModule == nullptr)
        return nullptr;
    HRSRC hGroup = ::FindResourceW(hModule, lpszResourceName, RT_GROUP_ICON);
    HGLOBAL hGroupData = hGroup != nullptr ? ::LoadResource(hModule, hGroup) : nullptr;
    BYTE* pDirectory = hGroupData != nullptr ? static_cast<BYTE*>(::LockResource(hGroupData)) : nullptr;
    if (pDirectory == nullptr)
        return nullptr;
    // The directory (6-byte header, 14 bytes per image) must fit its resource.
    DWORD cbGroup = ::SizeofResource(hModule, hGroup);
    if (cbGroup < 6)
        return nullptr;
    // The count follows two words of header. LookupIconIdFromDirectoryEx is not told how large the
    // directory is, so the count is checked against the resource size first: 3 images need 6 + 3 *
    // 14 = 48 bytes.
    WORD wCount = 0;
    ::CopyMemory(&wCount, pDirectory + 4, sizeof(WORD));
    if (wCount == 0 || cbGroup < 6u + 14u * wCount)
        return nullptr;
    int nIconId = ::LookupIconIdFromDirectoryEx(pDirectory, TRUE, size.cx, size.cy, LR_DEFAULTCOLOR);
    if (nIconId == 0)
        return nullptr;
    HRSRC hIcon = ::FindResourceW(hModule, MAKEINTRESOURCEW(nIconId), RT_ICON);
    HGLOBAL hIconData = hIcon != nullptr ? ::LoadResource(hModule, hIcon) : nullptr;
    BYTE* pBits = hIconData != nullptr ? static_cast<BYTE*>(::LockResource(hIconData)) : nullptr;
    if (pBits == nullptr)
        return nullptr;
    return ::CreateIconFromResourceEx(pBits, ::SizeofResource(hModule, hIcon), TRUE, 0x30000, size.cx, size.cy,
                                      LR_DEFAULTCOLOR);
}

// With a language row set, the text is fetched in two calls: the first, without a buffer, gives
// the length, and the second fills a buffer with one extra element for the terminator. If the
// length is not positive, rString is emptied.
int CXTPResourceManager::GetMenuString(CMenu* pMenu, UINT nIDItem, CString& rString, UINT nFlags)
{
    if (pMenu == nullptr || pMenu->GetSafeHmenu() == nullptr)
        return 0;
    if (m_pLanguageInfo == nullptr)
        return pMenu->GetMenuString(nIDItem, rString, nFlags);
    int nLen = ::GetMenuStringW(pMenu->GetSafeHmenu(), nIDItem, nullptr, 0, nFlags);
    if (nLen <= 0) {
        rString.Empty();
        return nLen;
    }
    std::vector<wchar_t> buffer(static_cast<size_t>(nLen) + 1, L'\0');
    ::GetMenuStringW(pMenu->GetSafeHmenu(), nIDItem, buffer.data(), nLen + 1, nFlags);
    rString.SetString(buffer.data(), nLen);
    return nLen;
}

// Code pages 1255 and 1256 belong to the Hebrew and Arabic rows, whose text reads from right to
// left. The flag is added to those the caller passed.
int CXTPResourceManager::ShowMessageBox(LPCTSTR lpszText, UINT nType)
{
    UINT nCodePage = GetCodePage();
    if (m_pLanguageInfo != nullptr && (nCodePage == 1255 || nCodePage == 1256))
        nType |= MB_RTLREADING;
    return AfxMessageBox(lpszText, nType);
}

int CXTPResourceManager::ShowMessageBox(UINT nIDPrompt, UINT nType)
{
    CString strText;
    LoadString(strText, nIDPrompt);
    return ShowMessageBox(strText, nType);
}

// Gives the first type under which the name exists, as text or "#n", and an empty string when
// there is none or hModule is null.
CString CXTPResourceManager::GetResourceTypeName(HMODULE hModule, LPCTSTR lpszName)
{
    TYPE_SEARCH search;
    search.lpszName = lpszName;
    if (hModule != nullptr)
        ::EnumResourceTypesW(hModule, EnumTypeHolding, reinterpret_cast<LONG_PTR>(&search));
    return search.bFound ? search.strType : CString();
}

// Something must precede the extension: "a.PNG" gives "PNG", but ".png" alone gives null. Case is
// ignored. For .bmp, .ico, .htm and .html the result is a numeric type id in pointer form, so it
// must not be read as text.
LPCTSTR CXTPResourceManager::ResourceTypeFromExtension(LPCTSTR lpszFileName)
{
    if (lpszFileName == nullptr)
        return nullptr;
    int nLength = static_cast<int>(::wcslen(lpszFileName));
    for (const RESOURCE_EXTENSION& ext : g_extensions) {
        if (nLength > ext.nLength && ::_wcsicmp(lpszFileName + nLength - ext.nLength, ext.lpszExtension) == 0)
            return ext.lpszType;
    }
    return nullptr;
}

// Does not return null: it throws when the instance cannot be had, so callers need no check.
CXTPResourceManager* DAVGetResourceManager()
{
    static CProcessLocal<CXTPResourceManager> s_manager;
    CXTPResourceManager* pManager = s_manager.GetData();
    if (pManager == nullptr)
        AfxThrowInvalidArgException();
    return pManager;
}
