/*
 * Text values own a zero-terminated copy of their characters, and equality and hashing run over
 * that copy. CreateString is the way in that saves allocations: it normalises the length first,
 * then hands out a shared instance for the most frequent texts and builds a new object for the
 * rest. Either way the caller gets a reference of its own to release.
 */
#include "toolkit/markup/CXTPMarkupString.h"

#include <cwchar>

#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupString::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupString", &MarkupCreateObject<CXTPMarkupString>, [] { return CXTPMarkupObject::s_pMarkupType; },
    nullptr);

CXTPMarkupType* CXTPMarkupString::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupString::CXTPMarkupString(LPCWSTR lpszValue, int nLength)
{
    if (lpszValue == nullptr)
        lpszValue = L"";
    m_nLength = nLength < 0 ? static_cast<int>(wcslen(lpszValue)) : nLength;
    // The extra element holds the terminator, which the copy does not bring along when a length is
    // given.
    m_lpszValue = new WCHAR[static_cast<size_t>(m_nLength) + 1];
    wmemcpy(m_lpszValue, lpszValue, static_cast<size_t>(m_nLength));
    m_lpszValue[m_nLength] = 0;
}

CXTPMarkupString::~CXTPMarkupString()
{
    delete[] m_lpszValue;
}

namespace {

// The three texts markup produces most, made on first use and released at
// process exit.
class SharedStrings
{
public:
    SharedStrings()
        : m_pEmpty(new CXTPMarkupString(L"", 0)), m_pSpace(new CXTPMarkupString(L" ", 1)),
          m_pLineFeed(new CXTPMarkupString(L"\n", 1))
    {}
    ~SharedStrings()
    {
        m_pEmpty->Release();
        m_pSpace->Release();
        m_pLineFeed->Release();
    }
    SharedStrings(const SharedStrings&) = delete;
    SharedStrings& operator=(const SharedStrings&) = delete;

    CXTPMarkupString* const m_pEmpty;
    CXTPMarkupString* const m_pSpace;
    CXTPMarkupString* const m_pLineFeed;
};

SharedStrings& GetSharedStrings()
{
    // Built on the first call, so no string object is made for a program that creates no text.
    static SharedStrings s_strings;
    return s_strings;
}

CXTPMarkupString* AddRefString(CXTPMarkupString* pString)
{
    pString->AddRef();
    return pString;
}

} // namespace

CXTPMarkupString* CXTPMarkupString::CreateString(LPCWSTR lpszText, int nLength)
{
    // A leading terminator counts as empty even when a positive length is passed.
    if (lpszText == nullptr || nLength == 0 || lpszText[0] == 0)
        return AddRefString(GetSharedStrings().m_pEmpty);
    // The length must be known before the one-character tests, so that L" " passed with -1 also
    // finds the shared space.
    if (nLength < 0)
        nLength = static_cast<int>(wcslen(lpszText));
    if (nLength == 1 && lpszText[0] == L' ')
        return AddRefString(GetSharedStrings().m_pSpace);
    if (nLength == 1 && lpszText[0] == L'\n')
        return AddRefString(GetSharedStrings().m_pLineFeed);
    return new CXTPMarkupString(lpszText, nLength);
}

UINT CXTPMarkupString::HashValue() const
{
    // Unsigned arithmetic wraps on long texts. For "ab" the result is 97 * 33 + 98 = 3299.
    UINT nHash = 0;
    for (int i = 0; i < m_nLength; ++i)
        nHash = nHash * 33 + static_cast<UINT>(m_lpszValue[i]);
    return nHash;
}

BOOL CXTPMarkupString::IsEqual(const CXTPMarkupObject* pObject) const
{
    if (pObject == this)
        return TRUE;
    // Types are compared by pointer, which makes the cast below valid.
    if (pObject == nullptr || pObject->GetType() != GetType())
        return FALSE;
    const auto* pOther = static_cast<const CXTPMarkupString*>(pObject);
    return m_nLength == pOther->m_nLength && wmemcmp(m_lpszValue, pOther->m_lpszValue, m_nLength) == 0;
}
