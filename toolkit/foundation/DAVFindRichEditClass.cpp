/*
 * Searches a version table for a rich-edit class that the system can really supply. Each try loads
 * the entry's DLL and then asks for the class, in that order, because loading is what registers
 * it. The mode only decides which entries are tried.
 */
#include "toolkit/foundation/DAVFindRichEditClass.h"

namespace {

struct RichEditClass
{
    int nVersion;
    LPCWSTR lpszClassName;
    LPCWSTR lpszDll;
    HMODULE hModule; // loaded on first use, kept for the process
};

RichEditClass g_richEditClasses[] = {
    {0, L"RichEdit10W", L"riched32.dll", nullptr}, {1, L"RichEdit20W", L"riched20.dll", nullptr},
    {2, L"RichEdit30W", L"riched20.dll", nullptr}, {3, L"RichEdit31W", L"riched20.dll", nullptr},
    {4, L"RichEdit40W", L"riched20.dll", nullptr}, {5, L"RichEdit41W", L"msftedit.dll", nullptr},
    {6, L"RichEdit50W", L"msftedit.dll", nullptr}, {7, L"RichEdit60W", L"msftedit.dll", nullptr},
    {8, L"RichEdit70W", L"msftedit.dll", nullptr},
};
constexpr int nRichEditClasses = static_cast<int>(sizeof(g_richEditClasses) / sizeof(g_richEditClasses[0]));

BOOL TryRichEditClass(int nIndex, WNDCLASS* pClass)
{
    if (nIndex < 0 || nIndex >= nRichEditClasses)
        return FALSE;
    RichEditClass& entry = g_richEditClasses[nIndex];
    // Only a successful load is remembered; after a failure the next call tries again.
    if (entry.hModule == nullptr)
        entry.hModule = ::LoadLibraryW(entry.lpszDll);
    if (entry.hModule == nullptr)
        return FALSE;
    WNDCLASS wc = {};
    if (!::GetClassInfoW(nullptr, entry.lpszClassName, &wc))
        return FALSE;
    if (pClass != nullptr) {
        *pClass = wc;
        // The query was made without an instance, so the DLL and the table's own name string are
        // put in here.
        pClass->hInstance = entry.hModule;
        pClass->lpszClassName = entry.lpszClassName;
    }
    return TRUE;
}

} // namespace

BOOL DAVFindRichEditClass(int nMode, int* pnVersion, WNDCLASS* pClass)
{
    if (pnVersion == nullptr)
        return FALSE;
    switch (nMode) {
    case 0:
        return TryRichEditClass(*pnVersion, pClass);
    // Mode 2 is mode 1 with the floor lowered to 0, so a failed search leaves 0 in *pnVersion.
    case 2:
        *pnVersion = 0;
        [[fallthrough]];
    case 1:
        // A floor of 5 tries 8, 7, 6, 5; a floor above 8 tries nothing, and a negative one stops
        // at 0.
        for (int i = nRichEditClasses - 1; i >= *pnVersion && i >= 0; --i) {
            if (TryRichEditClass(i, pClass)) {
                *pnVersion = i;
                return TRUE;
            }
        }
        return FALSE;
    default:
        return FALSE;
    }
}

BOOL DAVFindRichEditClass(BOOL bDisabled, int nMode, int* pnVersion, WNDCLASS* pClass)
{
    if (bDisabled)
        return FALSE;
    return DAVFindRichEditClass(nMode, pnVersion, pClass);
}
