#pragma once
#include <windows.h>

#include "toolkit/markup/CXTPMarkupObject.h"

// A text value: attribute texts, names and text content. So far what the
// object model and the types need; its conversions come with the styles.
class CXTPMarkupString : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupString() : CXTPMarkupString(L"") {}
    explicit CXTPMarkupString(LPCWSTR lpszValue, int nLength = -1);
    ~CXTPMarkupString() override;

    LPCWSTR GetBuffer() const { return m_lpszValue; }
    int GetLength() const { return m_nLength; }

    UINT HashValue() const override;
    BOOL IsEqual(const CXTPMarkupObject* pObject) const override;

private:
    LPWSTR m_lpszValue;
    int m_nLength;
};
