/*
 * Converts in two passes, one to measure and one to write; null text or a failed measurement
 * leaves the pointer null.
 */
#include "toolkit/foundation/DAVNarrowText.h"

#include "toolkit/foundation/CXTPResourceManager.h"

DAVNarrowText::DAVNarrowText(LPCWSTR lpszText)
{
    if (lpszText == nullptr)
        return;
    UINT nCodePage = DAVGetResourceManager()->GetCodePage();
    int nLen = ::WideCharToMultiByte(nCodePage, 0, lpszText, -1, nullptr, 0, nullptr, nullptr);
    if (nLen <= 0)
        return;
    // The length -1 makes nLen include the terminator already.
    m_pszText = new char[static_cast<size_t>(nLen) + 1];
    ::WideCharToMultiByte(nCodePage, 0, lpszText, -1, m_pszText, nLen, nullptr, nullptr);
    m_pszText[nLen] = 0;
}

DAVNarrowText::~DAVNarrowText()
{
    delete[] m_pszText;
}
