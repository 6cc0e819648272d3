#pragma once
#include <windows.h>

// A wide text converted to narrow text with the code page of the resource
// language; the buffer lives as long as this holder.
class DAVNarrowText
{
public:
    explicit DAVNarrowText(LPCWSTR lpszText);
    ~DAVNarrowText();

    DAVNarrowText(const DAVNarrowText&) = delete;
    DAVNarrowText& operator=(const DAVNarrowText&) = delete;

    operator LPCSTR() const { return m_pszText; }
    LPCSTR GetText() const { return m_pszText; }

private:
    LPSTR m_pszText = nullptr;
};
