/*
 * Decides which module resources come from, loads strings from it and fills in numbered markers.
 * Lookups try the resource module first and the instance module second, so a resource DLL may hold
 * only part of the resources.
 */
#include "platform/classlib/AfxResources.h"

namespace {

// Null means not set: the getters then fall back, finally to the running executable.
HINSTANCE g_hInstance = nullptr;
HINSTANCE g_hResource = nullptr;

} // namespace

HINSTANCE AfxGetInstanceHandle()
{
    return g_hInstance != nullptr ? g_hInstance : ::GetModuleHandleW(nullptr);
}

void AfxSetInstanceHandle(HINSTANCE hInst)
{
    g_hInstance = hInst;
}

HINSTANCE AfxGetResourceHandle()
{
    return g_hResource != nullptr ? g_hResource : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE hInstResource)
{
    g_hResource = hInstResource;
}

HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    if (::FindResourceW(hInst, lpszName, lpszType) != nullptr)
        return hInst;
    return AfxGetInstanceHandle();
}

BOOL AfxLoadString(UINT nID, CString& rString)
{
    // Strings live in blocks of 16; the block is found like any resource.
    LPCWSTR lpszBlock = MAKEINTRESOURCEW((nID >> 4) + 1);
    // The whole block is looked up, not the single string: id 100 lies in block 7. A string absent
    // from a block the resource DLL does have isn't sought in the executable.
    HINSTANCE hInst = AfxFindResourceHandle(lpszBlock, RT_STRING);
    const wchar_t* pText = nullptr;
    // A buffer size of 0 makes LoadStringW return a pointer into the resource itself. That text
    // isn't null-terminated, so the length must be used.
    int nLen = ::LoadStringW(hInst, nID, reinterpret_cast<LPWSTR>(&pText), 0);
    if (nLen <= 0 || pText == nullptr) {
        rString.Empty();
        return FALSE;
    }
    rString.SetString(pText, nLen);
    return TRUE;
}

template <>
BOOL CStringT<wchar_t>::LoadString(UINT nID)
{
    return AfxLoadString(nID, *this);
}

template <>
BOOL CStringT<char>::LoadString(UINT nID)
{
    CString wide;
    BOOL loaded = AfxLoadString(nID, wide);
    *this = CStringA(wide);
    return loaded;
}

CString AfxLoadString(UINT nID)
{
    CString s;
    AfxLoadString(nID, s);
    return s;
}

void AfxFormatStrings(CString& rString, LPCTSTR lpszFormat, LPCTSTR const* rglpsz, int nString)
{
    // Built apart, so rString may also be one of the arguments.
    CString result;
    for (LPCTSTR p = lpszFormat; *p != L'\0'; ++p) {
        // One digit only: "%12" is argument 1 followed by "2". A marker without an argument
        // vanishes, and other percent signs are copied.
        if (*p == L'%' && p[1] >= L'1' && p[1] <= L'9') {
            int i = p[1] - L'1';
            if (i < nString && rglpsz[i] != nullptr)
                result += rglpsz[i];
            ++p;
        } else {
            result += *p;
        }
    }
    rString = result;
}

void AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1)
{
    CString format;
    AfxLoadString(nIDS, format);
    AfxFormatStrings(rString, format, &lpsz1, 1);
}

void AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2)
{
    CString format;
    AfxLoadString(nIDS, format);
    LPCTSTR args[2] = {lpsz1, lpsz2};
    AfxFormatStrings(rString, format, args, 2);
}
