#pragma once
#include <windows.h>

#include "toolkit/markup/CXTPMarkupObject.h"

// A text value: attribute texts, names and text content.
class CXTPMarkupString : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupString() : CXTPMarkupString(L"") {}
    explicit CXTPMarkupString(LPCWSTR lpszValue, int nLength = -1);
    ~CXTPMarkupString() override;

    // A new reference: the shared empty string for null, a length of 0 or an
    // empty text; the shared " " or "\n" for that one character; else a new
    // string with a copy (a length of -1 reads up to the terminator).
    static CXTPMarkupString* CreateString(LPCWSTR lpszText, int nLength = -1);

    LPCWSTR GetBuffer() const { return m_lpszValue; }
    int GetLength() const { return m_nLength; }

    // h = h * 33 + c over the characters.
    UINT HashValue() const override;
    BOOL IsEqual(const CXTPMarkupObject* pObject) const override;

private:
    LPWSTR m_lpszValue;
    int m_nLength;
};
