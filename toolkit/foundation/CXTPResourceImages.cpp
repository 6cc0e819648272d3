/*
 * Reads a theme's style INI from a "TEXTFILE" resource into a table of strings keyed by hash, and
 * hands out its values and bitmaps by name. SetHandle chooses the module and runs LoadIni, which
 * empties both maps, parses the text and then notifies listeners. The typed getters convert the
 * stored string anew on each call. LoadImage turns an image name into a resource name through the
 * "Images" section and keeps the loaded image until the cache is emptied. The DAVIni functions at
 * the end read the single shared instance and return the caller's default while its INI name is
 * empty.
 */
#include "toolkit/foundation/CXTPResourceImages.h"

#include <cwchar>

#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CClientDC.h"
#include "toolkit/foundation/CXTPCriticalSectionLock.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPNotifyConnection.h"
#include "toolkit/foundation/CXTPResourceImage.h"
#include "toolkit/foundation/CXTPSingletonPointer.h"
#include "toolkit/foundation/DAVNarrowText.h"

namespace {

const LPCWSTR kIniResourceType = L"TEXTFILE";

// Resource names here carry '_' where file names have a dot: "Blue.ini" is looked up as
// "Blue_ini".
CString DotsToUnderscores(LPCTSTR lpszName)
{
    CString str(lpszName);
    str.Replace(L'.', L'_');
    return str;
}

// Returning FALSE ends the enumeration after the first name. A numeric id is written as "#n",
// which FindResourceW accepts as a name, so id 5 is passed on as "#5".
BOOL CALLBACK FirstResourceName(HMODULE /*hModule*/, LPCWSTR /*lpszType*/, LPWSTR lpszName, LONG_PTR lParam)
{
    CString* pName = reinterpret_cast<CString*>(lParam);
    if (IS_INTRESOURCE(lpszName))
        pName->Format(L"#%u", static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(lpszName)));
    else
        *pName = lpszName;
    return FALSE;
}

// A line feed counts as blank because ParseIniText ends lines only at a carriage return; a
// carriage return never reaches this test.
bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f' || ch == '\n';
}

// Moves both ends inwards. For an all-blank range they meet, so the length is zero and never
// negative.
void Trim(const char*& pBegin, const char*& pEnd)
{
    while (pBegin < pEnd && IsBlank(*pBegin))
        pBegin++;
    while (pEnd > pBegin && IsBlank(pEnd[-1]))
        pEnd--;
}

// Takes a starting hash so that a key can be hashed on from its section's result. The unsigned
// cast keeps bytes above 127 from turning negative. From 0, "ab" gives 65 * 33 + 66 = 2211, the
// same as "AB".
UINT HashText(UINT nHash, const char* psz)
{
    for (; *psz != '\0'; psz++) {
        const unsigned char ch = static_cast<unsigned char>(*psz);
        nHash = nHash * 33 + (ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
    }
    return nHash;
}

// The range has no terminating zero, so its length is passed explicitly. The count from the first,
// measuring call therefore has no terminator in it and can go straight to ReleaseBuffer.
CString WidenText(const char* pBegin, const char* pEnd)
{
    const int nLength = static_cast<int>(pEnd - pBegin);
    if (nLength <= 0)
        return CString();
    const int nWide = ::MultiByteToWideChar(CP_ACP, 0, pBegin, nLength, nullptr, 0);
    CString str;
    LPWSTR pBuffer = str.GetBuffer(nWide);
    ::MultiByteToWideChar(CP_ACP, 0, pBegin, nLength, pBuffer, nWide);
    str.ReleaseBuffer(nWide);
    return str;
}

} // namespace

// The tables are sized before SetHandle because its LoadIni may already store values: with no INI
// name it searches the application's own module for a style.
CXTPResourceImages::CXTPResourceImages()
{
    ::InitializeCriticalSection(&m_cs);
    m_mapValues.InitHashTable(101, FALSE);
    m_mapImages.InitHashTable(199, FALSE);
    SetHandle(AfxGetInstanceHandle(), nullptr, nullptr, FALSE);
    CClientDC dcScreen(nullptr);
    m_dc.CreateCompatibleDC(&dcScreen);
}

// GDI does not delete a bitmap that is still selected into a DC, so the memory DC is dealt with
// before the draw buffer is deleted.
CXTPResourceImages::~CXTPResourceImages()
{
    m_dc.RestoreBitmap();
    m_dc.DeleteDC();
    if (m_pConnection != nullptr) {
        m_pConnection->InternalRelease();
        m_pConnection = nullptr;
    }
    RemoveAll();
    if (m_bFreeOnRelease && m_hResource != nullptr)
        ::FreeLibrary(m_hResource);
    if (m_hDrawBuffer != nullptr)
        ::DeleteObject(m_hDrawBuffer);
    ::DeleteCriticalSection(&m_cs);
}

BOOL CXTPResourceImages::SetHandle(HMODULE hResource, LPCTSTR lpszIniFileName, LPCTSTR lpszSecondIniFileName,
                                   BOOL bFreeOnRelease)
{
    // The previous module is freed only if this object owns it and the handle really changes;
    // passing the same handle again keeps it loaded.
    if (m_bFreeOnRelease && m_hResource != nullptr && m_hResource != hResource)
        ::FreeLibrary(m_hResource);
    m_hResource = hResource;
    m_bFreeOnRelease = bFreeOnRelease;
    const BOOL bResult = LoadIni(lpszIniFileName);
    // Must follow LoadIni, which empties the table. The second file adds to the first and replaces
    // equal keys; the returned result tells only about the first.
    if (lpszSecondIniFileName != nullptr)
        ParseResource(DotsToUnderscores(lpszSecondIniFileName));
    return bResult;
}

// Adds to the table without clearing it, and leaves it alone when it returns FALSE. The locked
// data belongs to the module and needs no release.
BOOL CXTPResourceImages::ParseResource(LPCTSTR lpszName)
{
    if (m_hResource == nullptr)
        return FALSE;
    HRSRC hResInfo = ::FindResourceW(m_hResource, lpszName, kIniResourceType);
    if (hResInfo == nullptr)
        return FALSE;
    HGLOBAL hData = ::LoadResource(m_hResource, hResInfo);
    const char* pText = hData != nullptr ? static_cast<const char*>(::LockResource(hData)) : nullptr;
    if (pText == nullptr)
        return FALSE;
    ParseIniText(pText, ::SizeofResource(m_hResource, hResInfo));
    return TRUE;
}

BOOL CXTPResourceImages::LoadIni(LPCTSTR lpszIniFileName)
{
    // Old images and values go before the new INI is looked up, so after a failed load the table
    // is empty, not stale.
    RemoveAll();
    m_mapValues.RemoveAll();

    BOOL bResult = FALSE;
    if (lpszIniFileName != nullptr) {
        m_strIniFileName = DotsToUnderscores(lpszIniFileName);
        bResult = ParseResource(m_strIniFileName);
    } else {
        // An automatically chosen INI leaves the name empty. The getters of this class then see
        // its values, while the DAVIni functions still return their defaults.
        m_strIniFileName.Empty();
        if (m_hResource != nullptr &&
            ::FindResourceW(m_hResource, L"OFFICE2007BLUE_INI", kIniResourceType) != nullptr) {
            bResult = ParseResource(L"OFFICE2007BLUE_INI");
        } else if (m_hResource != nullptr) {
            CString strFirst;
            ::EnumResourceNamesW(m_hResource, kIniResourceType, FirstResourceName,
                                 reinterpret_cast<LONG_PTR>(&strFirst));
            if (!strFirst.IsEmpty())
                bResult = ParseResource(strFirst);
        }
    }

    // Sent after a failed load too, because the earlier values and images are gone in either case.
    if (m_pConnection != nullptr)
        m_pConnection->SendEvent(xtpNotifyStyleLoaded, 0, 0, 0);
    m_bPremultiplyImages = GetImageInt(L"Global", L"PremultiplyImages", 0);
    return bResult;
}

// Walks the text with pointer pairs and copies only sections, keys and values. Parsing ends at
// nSize or at the first zero byte. With "[Window]" on one line and "Size = 4 5 ; note" on the
// next, it stores "4 5" under the hash of Window and Size. Entries before the first section are
// ignored.
void CXTPResourceImages::ParseIniText(const char* pText, size_t nSize)
{
    if (pText == nullptr)
        return;
    const char* const pTextEnd = pText + nSize;
    CStringA strSection;
    BOOL bInSection = FALSE;
    const char* pLine = pText;
    while (pLine < pTextEnd && *pLine != '\0') {
        const char* pLineEnd = pLine;
        while (pLineEnd < pTextEnd && *pLineEnd != '\r' && *pLineEnd != '\0')
            pLineEnd++;
        const char* pNext = pLineEnd;
        if (pNext < pTextEnd && *pNext == '\r') {
            pNext++;
            if (pNext < pTextEnd && *pNext == '\n')
                pNext++;
        }

        const char* pBegin = pLine;
        const char* pEnd = pLineEnd;
        while (pBegin < pEnd && IsBlank(*pBegin))
            pBegin++;
        if (pBegin < pEnd && *pBegin != ';') {
            // The first ';' cuts the line even within a value, so no stored value can contain one.
            for (const char* p = pBegin; p < pEnd; p++) {
                if (*p == ';') {
                    pEnd = p;
                    break;
                }
            }
            if (*pBegin == '[') {
                while (pEnd > pBegin && IsBlank(pEnd[-1]))
                    pEnd--;
                // Trailing blanks were dropped first so that the last character is the bracket;
                // the first and last characters are then left out.
                strSection =
                    pEnd - pBegin >= 2 ? CStringA(pBegin + 1, static_cast<int>(pEnd - pBegin - 2)) : CStringA();
                bInSection = TRUE;
            } else if (bInSection) {
                // Starting at the second character means a key has at least one character before
                // its '=': the line "=5" stores nothing.
                const char* pEquals = pBegin + 1;
                while (pEquals < pEnd && *pEquals != '=')
                    pEquals++;
                if (pEquals < pEnd) {
                    const char* pKeyBegin = pBegin;
                    const char* pKeyEnd = pEquals;
                    Trim(pKeyBegin, pKeyEnd);
                    const char* pValueBegin = pEquals + 1;
                    const char* pValueEnd = pEnd;
                    Trim(pValueBegin, pValueEnd);
                    const CStringA strKey(pKeyBegin, static_cast<int>(pKeyEnd - pKeyBegin));
                    const UINT nHash = HashText(HashText(0, strSection.GetString()), strKey.GetString());
                    m_mapValues.SetAt(nHash, WidenText(pValueBegin, pValueEnd));
                }
            }
        }
        pLine = pNext;
    }
}

// Must yield the same number as ParseIniText for the same names. That code hashes 8-bit text,
// hence the narrowing here. Null counts as an empty name.
UINT CXTPResourceImages::HashKey(LPCTSTR lpszSectionName, LPCTSTR lpszKeyName)
{
    const DAVNarrowText section(lpszSectionName != nullptr ? lpszSectionName : L"");
    const DAVNarrowText key(lpszKeyName != nullptr ? lpszKeyName : L"");
    return HashText(HashText(0, section), key);
}

// A missing entry gives an empty string. The typed getters take empty as missing, so "key =" also
// leads to their default.
CString CXTPResourceImages::GetImageValue(LPCTSTR lpszSectionName, LPCTSTR lpszKeyName) const
{
    CString strValue;
    m_mapValues.Lookup(HashKey(lpszSectionName, lpszKeyName), strValue);
    return strValue;
}

CString CXTPResourceImages::GetImageString(LPCTSTR lpszSectionName, LPCTSTR lpszKeyName, LPCTSTR lpszDef) const
{
    const CString strValue = GetImageValue(lpszSectionName, lpszKeyName);
    return strValue.IsEmpty() ? CString(lpszDef != nullptr ? lpszDef : L"") : strValue;
}

// Conversion stops at the first character that is not a digit: "12px" gives 12, and "abc" gives 0
// rather than nDef.
int CXTPResourceImages::GetImageInt(LPCTSTR lpszSectionName, LPCTSTR lpszKeyName, int nDef) const
{
    const CString strValue = GetImageValue(lpszSectionName, lpszKeyName);
    return strValue.IsEmpty() ? nDef : static_cast<int>(std::wcstol(strValue.GetString(), nullptr, 10));
}

// The default covers only a missing or empty value; text without three numbers gives black. %i
// also accepts hexadecimal and octal, so "0x10" is 16 and "010" is 8. The mask turns 300 into 44.
COLORREF CXTPResourceImages::GetImageColor(LPCTSTR lpszSectionName, LPCTSTR lpszKeyName, COLORREF clrDef) const
{
    const CString strValue = GetImageValue(lpszSectionName, lpszKeyName);
    if (strValue.IsEmpty())
        return clrDef;
    if (strValue == L"-1")
        return static_cast<COLORREF>(-1);
    int r = 0, g = 0, b = 0;
    if (std::swscanf(strValue.GetString(), L"%i %i %i", &r, &g, &b) != 3)
        return RGB(0, 0, 0);
    return RGB(r & 0xFF, g & 0xFF, b & 0xFF);
}

// Fewer than four numbers give an empty rectangle, not rcDef; text after the fourth is ignored.
CRect CXTPResourceImages::GetImageRect(LPCTSTR lpszSectionName, LPCTSTR lpszKeyName, CRect rcDef) const
{
    const CString strValue = GetImageValue(lpszSectionName, lpszKeyName);
    if (strValue.IsEmpty())
        return rcDef;
    int l = 0, t = 0, r = 0, b = 0;
    if (std::swscanf(strValue.GetString(), L"%i %i %i %i", &l, &t, &r, &b) != 4)
        return CRect(0, 0, 0, 0);
    return CRect(l, t, r, b);
}

// A lone "16" gives 0 x 0 rather than szDef, since both numbers are required.
CSize CXTPResourceImages::GetImageSize(LPCTSTR lpszSectionName, LPCTSTR lpszKeyName, CSize szDef) const
{
    const CString strValue = GetImageValue(lpszSectionName, lpszKeyName);
    if (strValue.IsEmpty())
        return szDef;
    int cx = 0, cy = 0;
    if (std::swscanf(strValue.GetString(), L"%i %i", &cx, &cy) != 2)
        return CSize(0, 0);
    return CSize(cx, cy);
}

// Drops the cache's reference to each image. Null entries stand for names whose load failed.
void CXTPResourceImages::RemoveAll()
{
    POSITION pos = m_mapImages.GetStartPosition();
    while (pos != nullptr) {
        CString strName;
        CXTPResourceImage* pImage = nullptr;
        m_mapImages.GetNextAssoc(pos, strName, pImage);
        if (pImage != nullptr)
            pImage->InternalRelease();
    }
    m_mapImages.RemoveAll();
}

// The "Images" section may redirect the name; otherwise the name itself is used. "Blue\Button.bmp"
// becomes "Blue_Button_bmp". The caller takes over the new object's reference.
CXTPResourceImage* CXTPResourceImages::CreateImage(LPCTSTR lpszImageFile)
{
    CString strResource = GetImageString(L"Images", lpszImageFile);
    if (strResource.IsEmpty())
        strResource = lpszImageFile;
    strResource.Replace(L'.', L'_');
    strResource.Replace(L'\\', L'_');
    CXTPResourceImage* pImage = new CXTPResourceImage(this);
    if (!pImage->LoadFromResource(m_hResource, strResource)) {
        pImage->InternalRelease();
        return nullptr;
    }
    return pImage;
}

// The lock spans lookup and insertion, so two threads cannot both create the same image. The key
// is the name as passed in, before any redirection. The cache keeps the reference and the caller
// gets a plain pointer.
CXTPResourceImage* CXTPResourceImages::LoadImage(LPCTSTR lpszImageFile)
{
    CXTPCriticalSectionLock lock(&m_cs);
    if (lpszImageFile == nullptr)
        return nullptr;
    CXTPResourceImage* pImage = nullptr;
    if (m_mapImages.Lookup(lpszImageFile, pImage) && pImage != nullptr)
        return pImage;
    pImage = CreateImage(lpszImageFile);
    if (pImage != nullptr && m_bPremultiplyImages)
        pImage->PreMultiply();
    // A failed load is stored as null, and the null test above makes the next call try again.
    m_mapImages.SetAt(lpszImageFile, pImage);
    return pImage;
}

// Pointers obtained from LoadImage carry no reference of their own; code that keeps one past this
// call must have added its own.
void CXTPResourceImages::RemoveAllImages()
{
    CXTPCriticalSectionLock lock(&m_cs);
    RemoveAll();
}

// The side is the smallest power of two that holds the larger dimension: 300 x 40 gives 512 x 512.
// Growing discards the old pixels and makes earlier handles and bit pointers invalid. On failure
// the output arguments are left untouched.
HBITMAP CXTPResourceImages::GetDrawBuffer(int nWidth, int nHeight, LPDWORD* ppBits, int* pnSide)
{
    if (m_hDrawBuffer != nullptr) {
        BITMAP bm = {};
        if (::GetObjectW(m_hDrawBuffer, sizeof(bm), &bm) == 0 || bm.bmWidth < nWidth || bm.bmHeight < nHeight) {
            m_dc.RestoreBitmap();
            ::DeleteObject(m_hDrawBuffer);
            m_hDrawBuffer = nullptr;
            m_pDrawBufferBits = nullptr;
            m_nDrawBufferSide = 0;
        }
    }
    if (m_hDrawBuffer == nullptr) {
        // The cap also bounds the doubling below: a request of exactly 32768 passes and the loop
        // ends there.
        const int nLarger = nWidth > nHeight ? nWidth : nHeight;
        if (nLarger > (1 << 15))
            return nullptr; // 4 GB of pixels at that side: no draw needs it
        int nSide = 1;
        while (nSide < nLarger)
            nSide <<= 1;
        LPBYTE pBits = nullptr;
        m_hDrawBuffer = CXTPImageManager::Create32BitDIBSection(nullptr, nSide, nSide, &pBits);
        if (m_hDrawBuffer == nullptr)
            return nullptr;
        m_pDrawBufferBits = reinterpret_cast<LPDWORD>(pBits);
        m_nDrawBufferSide = nSide;
    }
    if (ppBits != nullptr)
        *ppBits = m_pDrawBufferBits;
    if (pnSide != nullptr)
        *pnSide = m_nDrawBufferSide;
    return m_hDrawBuffer;
}

// Made on first request and owned by this object, whose destructor releases it; until then LoadIni
// has nobody to notify.
CXTPNotifyConnection* CXTPResourceImages::GetConnection()
{
    if (m_pConnection == nullptr)
        m_pConnection = new CXTPNotifyConnection;
    return m_pConnection;
}

// The local static is initialised once, on the first call, even when several threads arrive
// together.
CXTPResourceImages* DAVGetResourceImages()
{
    static CXTPSingletonPointer holder(CXTPSingletonPointer::Make<CXTPResourceImages>());
    return static_cast<CXTPResourceImages*>(holder.GetInstance());
}

// The default applies both when no INI was named and when the named one lacks the key.
COLORREF DAVIniColor(LPCTSTR lpszSectionName, LPCTSTR lpszKeyName, COLORREF clrDef)
{
    CXTPResourceImages* pImages = DAVGetResourceImages();
    return pImages->GetIniName().IsEmpty() ? clrDef : pImages->GetImageColor(lpszSectionName, lpszKeyName, clrDef);
}

int DAVIniInt(LPCTSTR lpszSectionName, LPCTSTR lpszKeyName, int nDef)
{
    CXTPResourceImages* pImages = DAVGetResourceImages();
    return pImages->GetIniName().IsEmpty() ? nDef : pImages->GetImageInt(lpszSectionName, lpszKeyName, nDef);
}

CRect DAVIniRect(LPCTSTR lpszSectionName, LPCTSTR lpszKeyName, CRect rcDef)
{
    CXTPResourceImages* pImages = DAVGetResourceImages();
    return pImages->GetIniName().IsEmpty() ? rcDef : pImages->GetImageRect(lpszSectionName, lpszKeyName, rcDef);
}

CSize DAVIniSize(LPCTSTR lpszSectionName, LPCTSTR lpszKeyName, CSize szDef)
{
    CXTPResourceImages* pImages = DAVGetResourceImages();
    return pImages->GetIniName().IsEmpty() ? szDef : pImages->GetImageSize(lpszSectionName, lpszKeyName, szDef);
}

// A null default comes back as an empty string on both paths.
CString DAVIniString(LPCTSTR lpszSectionName, LPCTSTR lpszKeyName, LPCTSTR lpszDef)
{
    CXTPResourceImages* pImages = DAVGetResourceImages();
    return pImages->GetIniName().IsEmpty() ? CString(lpszDef != nullptr ? lpszDef : L"")
                                           : pImages->GetImageString(lpszSectionName, lpszKeyName, lpszDef);
}
