/*
 * Defines the shared font cache and the start-up helpers that fill the process-wide values: the
 * caller link and the clipboard format numbers.
 */
#include "core/CAppServices.h"

#include <cstdint>
#include <cwchar>

CTypedPtrMap<CMapStringToPtr, CString, CFontObj*> CAppServices::m_fontCache;

HBITMAP CAppServices::LoadSkinBitmap(LPCTSTR /*lpszName*/)
{
    return nullptr;
}

CString CAppServices::TakeCommandLine(LPCTSTR commandLine)
{
    CString file(commandLine != nullptr ? commandLine : L"");
    // Cleared first, so a command line without a link leaves none from an earlier call.
    m_hCallerWnd = nullptr;
    m_nCallerItem = 0;
    const int bar = file.Find(L'|');
    if (bar >= 0) {
        CString link = file.Mid(bar + 1);
        file = file.Left(bar);
        // "a|1234@7" gives file "a", window 1234 and item 7; without "@" the item stays 0.
        const int at = link.Find(L'@');
        if (at >= 0) {
            m_nCallerItem = static_cast<UINT>(std::wcstol(link.Mid(at + 1), nullptr, 10));
            link = link.Left(at);
        }
        // A 32-bit handle value, zero-extended.
        const auto window = static_cast<uint32_t>(std::wcstoll(link, nullptr, 10));
        m_hCallerWnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(window));
    }
    // Compared after the link is cut off, so "NEW|1234@7" still sets the link.
    if (file == L"NEW")
        file.Empty();
    return file;
}

void CAppServices::RegisterClipboardFormats()
{
    m_nClipFormatObjects = ::RegisterClipboardFormatW(L"RUZOVODODE");
    m_nClipFormatPng = ::RegisterClipboardFormatW(L"PNG");
}
