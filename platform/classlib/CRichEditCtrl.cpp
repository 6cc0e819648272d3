/*
 * Creates a rich edit window once the library that registers its class is loaded.
 */
#include "platform/classlib/CRichEditCtrl.h"

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Runs once per process, so a failed load is remembered too.
    static HMODULE hRichEdit = ::LoadLibraryW(L"riched20.dll");
    if (hRichEdit == nullptr)
        return FALSE;
    return CWnd::Create(RICHEDIT_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}
