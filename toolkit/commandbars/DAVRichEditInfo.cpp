#include "toolkit/commandbars/DAVRichEditInfo.h"

namespace {

struct DAV_RICHEDIT_CLASS
{
    LPCWSTR lpszClassName;
    LPCWSTR lpszLibrary;
};

// Oldest first; the loader walks it from the end.
const DAV_RICHEDIT_CLASS g_richEditClasses[] = {
    {L"RichEdit10W", L"riched32.dll"}, {L"RichEdit20W", L"riched20.dll"}, {L"RichEdit30W", L"riched20.dll"},
    {L"RichEdit31W", L"riched20.dll"}, {L"RichEdit40W", L"riched20.dll"}, {L"RichEdit41W", L"msftedit.dll"},
    {L"RichEdit50W", L"msftedit.dll"}, {L"RichEdit60W", L"msftedit.dll"}, {L"RichEdit70W", L"msftedit.dll"},
};

class CRichEditLoader
{
public:
    CRichEditLoader()
    {
        for (int i = static_cast<int>(sizeof(g_richEditClasses) / sizeof(g_richEditClasses[0])) - 1; i >= 0; --i) {
            HMODULE hModule = ::LoadLibraryW(g_richEditClasses[i].lpszLibrary);
            if (hModule == nullptr)
                continue;
            WNDCLASSEXW wc = {};
            wc.cbSize = sizeof(wc);
            if (!::GetClassInfoExW(nullptr, g_richEditClasses[i].lpszClassName, &wc)) {
                ::FreeLibrary(hModule);
                continue;
            }
            m_info.hInstance = hModule;
            m_info.lpszClassName = g_richEditClasses[i].lpszClassName;
            m_info.bRichEdit2 = i > 0;
            return;
        }
    }
    ~CRichEditLoader()
    {
        if (m_info.hInstance != nullptr)
            ::FreeLibrary(m_info.hInstance);
    }
    CRichEditLoader(const CRichEditLoader&) = delete;
    CRichEditLoader& operator=(const CRichEditLoader&) = delete;

    DAV_RICHEDIT_INFO m_info;
};

} // namespace

const DAV_RICHEDIT_INFO* DAVGetRichEditInfo()
{
    static CRichEditLoader loader;
    return &loader.m_info;
}
