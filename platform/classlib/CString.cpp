/*
 * Implements a counted string for wide and narrow characters. A string owns one heap block: a
 * header with two lengths, the characters and a terminator. Writers that need room call
 * PrepareWrite, which may move the block, fill in the text, then record its length with
 * SetLengthInternal. Strings without a block share the static s_nil, which must be neither freed
 * nor written. Text of the other width is converted through the ANSI code page. Formatting parses
 * the pattern here, leaves the digits to the C library and builds its result aside before the
 * string changes.
 */
#include "platform/classlib/CString.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <cctype>

#include "platform/classlib/CException.h"

namespace {

// These overloads give both widths the same names, so the template code needs no branches on Ch.
size_t StrLen(const wchar_t* p)
{
    return std::wcslen(p);
}
size_t StrLen(const char* p)
{
    return std::strlen(p);
}
// Looks at no more than n characters, so ReleaseBuffer can measure a buffer that was filled
// without a terminator.
size_t StrLenN(const wchar_t* p, size_t n)
{
    return wcsnlen(p, n);
}
size_t StrLenN(const char* p, size_t n)
{
    return strnlen(p, n);
}
// StrCmp orders by character value, StrColl and StrICollate by the collation of the C locale. They
// stop at the first zero character, even when the stored length goes further.
int StrCmp(const wchar_t* a, const wchar_t* b)
{
    return std::wcscmp(a, b);
}
int StrCmp(const char* a, const char* b)
{
    return std::strcmp(a, b);
}
int StrICmp(const wchar_t* a, const wchar_t* b)
{
    return _wcsicmp(a, b);
}
int StrICmp(const char* a, const char* b)
{
    return _stricmp(a, b);
}
int StrColl(const wchar_t* a, const wchar_t* b)
{
    return std::wcscoll(a, b);
}
int StrColl(const char* a, const char* b)
{
    return std::strcoll(a, b);
}
int StrICollate(const wchar_t* a, const wchar_t* b)
{
    return _wcsicoll(a, b);
}
int StrICollate(const char* a, const char* b)
{
    return _stricoll(a, b);
}
const wchar_t* StrStr(const wchar_t* a, const wchar_t* b)
{
    return std::wcsstr(a, b);
}
const char* StrStr(const char* a, const char* b)
{
    return std::strstr(a, b);
}
bool IsSpace(wchar_t c)
{
    return std::iswspace(c) != 0;
}
// isspace is undefined for negative values other than EOF, and a plain char above 0x7F can be
// negative, hence the cast.
bool IsSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
// Goes by a count, not a terminator, and works in place, so the length of the string stays the
// same.
void LowerBuff(wchar_t* p, int n)
{
    ::CharLowerBuffW(p, static_cast<DWORD>(n));
}
void LowerBuff(char* p, int n)
{
    ::CharLowerBuffA(p, static_cast<DWORD>(n));
}
void UpperBuff(wchar_t* p, int n)
{
    ::CharUpperBuffW(p, static_cast<DWORD>(n));
}
void UpperBuff(char* p, int n)
{
    ::CharUpperBuffA(p, static_cast<DWORD>(n));
}

// A null set has no members, and the zero character is in no set. SpanIncluding therefore stops at
// an embedded zero, while SpanExcluding runs over it.
template <class Ch>
bool InSet(const Ch* set, Ch c)
{
    if (set == nullptr || c == 0)
        return false;
    for (; *set != 0; ++set) {
        if (*set == c)
            return true;
    }
    return false;
}

// Other-width text into this width: ANSI code page both ways.
int ConvertLength(const char* src, int n)
{
    // The source length is explicit, so the result counts no terminator; 0 means that the
    // conversion failed.
    return ::MultiByteToWideChar(CP_ACP, 0, src, n, nullptr, 0);
}
int ConvertLength(const wchar_t* src, int n)
{
    return ::WideCharToMultiByte(CP_ACP, 0, src, n, nullptr, 0, nullptr, nullptr);
}
void ConvertInto(const char* src, int n, wchar_t* dst, int m)
{
    ::MultiByteToWideChar(CP_ACP, 0, src, n, dst, m);
}
void ConvertInto(const wchar_t* src, int n, char* dst, int m)
{
    ::WideCharToMultiByte(CP_ACP, 0, src, n, dst, m, nullptr, nullptr);
}

// Lets the compare functions treat a null argument as empty text, since the CRT calls need a real
// pointer.
template <class Ch>
const Ch* EmptyText()
{
    static const Ch empty[1] = {0};
    return empty;
}

} // namespace

// Laid out like a heap block, header first and then zeros, so an empty string can point at its
// text without allocating.
template <class Ch>
typename CStringT<Ch>::NilBlock CStringT<Ch>::s_nil = {{0, 0}, {0, 0, 0, 0}};

template <class Ch>
CStringT<Ch>::CStringT() : m_pszData(s_nil.text)
{}

// Copies the characters into a block of its own. Heap blocks are not shared between strings, so
// writing to one cannot change another.
template <class Ch>
CStringT<Ch>::CStringT(const CStringT& src) : m_pszData(s_nil.text)
{
    SetString(src.m_pszData, src.GetLength());
}

// Takes the block over and leaves src on s_nil, so src stays usable and frees nothing.
template <class Ch>
CStringT<Ch>::CStringT(CStringT&& src) noexcept : m_pszData(src.m_pszData)
{
    src.m_pszData = s_nil.text;
}

template <class Ch>
CStringT<Ch>::CStringT(PCXSTR psz) : m_pszData(s_nil.text)
{
    if (psz != nullptr)
        SetString(psz, static_cast<int>(StrLen(psz)));
}

// Copies by count, so embedded zeros survive. A null pointer or a count of 0 or less gives an
// empty string.
template <class Ch>
CStringT<Ch>::CStringT(PCXSTR pch, int nLength) : m_pszData(s_nil.text)
{
    if (pch != nullptr && nLength > 0)
        SetString(pch, nLength);
}

template <class Ch>
CStringT<Ch>::CStringT(PCYSTR psz) : m_pszData(s_nil.text)
{
    if (psz != nullptr)
        AssignConverted(psz, static_cast<int>(StrLen(psz)));
}

template <class Ch>
CStringT<Ch>::CStringT(PCYSTR pch, int nLength) : m_pszData(s_nil.text)
{
    if (pch != nullptr && nLength > 0)
        AssignConverted(pch, nLength);
}

template <class Ch>
CStringT<Ch>::CStringT(Ch ch, int nRepeat) : m_pszData(s_nil.text)
{
    if (nRepeat > 0) {
        PXSTR p = PrepareWrite(nRepeat);
        std::fill(p, p + nRepeat, ch);
        SetLengthInternal(nRepeat);
    }
}

template <class Ch>
CStringT<Ch>::CStringT(const CStringT<YCHAR>& src) : m_pszData(s_nil.text)
{
    AssignConverted(src.GetString(), src.GetLength());
}

template <class Ch>
CStringT<Ch>::~CStringT()
{
    if (!IsNil())
        std::free(GetData());
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::operator=(const CStringT& src)
{
    if (this != &src)
        SetString(src.m_pszData, src.GetLength());
    return *this;
}

// After the swap src holds the old text, and Empty frees it. Without the self test, Empty would
// free the only copy.
template <class Ch>
CStringT<Ch>& CStringT<Ch>::operator=(CStringT&& src) noexcept
{
    if (this != &src) {
        std::swap(m_pszData, src.m_pszData);
        src.Empty();
    }
    return *this;
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::operator=(PCXSTR psz)
{
    SetString(psz, psz != nullptr ? static_cast<int>(StrLen(psz)) : 0);
    return *this;
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::operator=(PCYSTR psz)
{
    AssignConverted(psz, psz != nullptr ? static_cast<int>(StrLen(psz)) : 0);
    return *this;
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::operator=(Ch ch)
{
    SetString(&ch, 1);
    return *this;
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::operator=(const CStringT<YCHAR>& src)
{
    AssignConverted(src.GetString(), src.GetLength());
    return *this;
}

// Measures, converts into a temporary and then moves it in, so a failed allocation leaves this
// string as it was. When measuring gives 0, the result is empty. An empty source frees the block,
// whereas SetString keeps it.
template <class Ch>
void CStringT<Ch>::AssignConverted(PCYSTR psz, int nLength)
{
    if (psz == nullptr || nLength <= 0) {
        Empty();
        return;
    }
    int n = ConvertLength(psz, nLength);
    CStringT tmp;
    PXSTR p = tmp.PrepareWrite(n);
    ConvertInto(psz, nLength, p, n);
    tmp.SetLengthInternal(n);
    *this = std::move(tmp);
}

// Makes room for nLength characters and a terminator, keeping the current text and stored length.
// The first block has the exact size; later ones grow by at least half, so repeated appends do not
// reallocate each time. With 100 characters allocated, a request for 101 gives 150 and one for 400
// gives 400. Pointers into the text may be stale afterwards.
template <class Ch>
typename CStringT<Ch>::PXSTR CStringT<Ch>::PrepareWrite(int nLength)
{
    // This ceiling keeps the growth by half and the sum of two string lengths within an int.
    if (nLength < 0 || nLength > INT_MAX / 2 - 64)
        AfxThrowMemoryException();
    int nAlloc = GetAllocLength();
    if (nLength <= nAlloc)
        return m_pszData;
    if (nLength == 0)
        return m_pszData;
    int nNew = IsNil() ? nLength : std::max(nLength, std::min(nAlloc + nAlloc / 2, INT_MAX / 2 - 64));
    size_t bytes = sizeof(Data) + (static_cast<size_t>(nNew) + 1) * sizeof(Ch);
    Data* pOld = IsNil() ? nullptr : GetData();
    // On failure realloc leaves the old block alone, and m_pszData still points into it, so the
    // string survives the exception.
    Data* pNew = static_cast<Data*>(std::realloc(pOld, bytes));
    if (pNew == nullptr)
        AfxThrowMemoryException();
    // A new block has no header values yet; a grown one carries its nDataLength along.
    if (pOld == nullptr)
        pNew->nDataLength = 0;
    pNew->nAllocLength = nNew;
    m_pszData = reinterpret_cast<PXSTR>(pNew + 1);
    m_pszData[pNew->nDataLength] = 0;
    m_pszData[nNew] = 0; // bounds the scan of ReleaseBuffer
    return m_pszData;
}

// nLength must not exceed the allocated length, which is not checked here. On s_nil nothing is
// written, because the empty strings share it.
template <class Ch>
void CStringT<Ch>::SetLengthInternal(int nLength)
{
    if (IsNil())
        return;
    GetData()->nDataLength = nLength;
    m_pszData[nLength] = 0;
}

// Replaces the text with a copy of nLength characters. A null or empty source only sets the length
// to 0 and keeps the block for reuse.
template <class Ch>
void CStringT<Ch>::SetString(PCXSTR psz, int nLength)
{
    if (psz == nullptr || nLength <= 0) {
        Truncate(0);
        return;
    }
    // psz may point into this string: copy through a temporary when it does.
    if (!IsNil() && psz >= m_pszData && psz <= m_pszData + GetAllocLength()) {
        CStringT tmp(psz, nLength);
        // tmp now owns the old block and frees it, after the copy from it is complete.
        std::swap(m_pszData, tmp.m_pszData);
        return;
    }
    PXSTR p = PrepareWrite(nLength);
    std::memcpy(p, psz, static_cast<size_t>(nLength) * sizeof(Ch));
    SetLengthInternal(nLength);
}

template <class Ch>
void CStringT<Ch>::Empty()
{
    if (!IsNil()) {
        std::free(GetData());
        m_pszData = s_nil.text;
    }
}

// Can only shorten: a negative or larger length is ignored, and the block keeps its size.
template <class Ch>
void CStringT<Ch>::Truncate(int nNewLength)
{
    if (nNewLength >= 0 && nNewLength < GetLength())
        SetLengthInternal(nNewLength);
}

// An index equal to the length is allowed and reads the terminator. SetAt refuses that index,
// because overwriting the terminator would leave the text without an end.
template <class Ch>
Ch CStringT<Ch>::GetAt(int iChar) const
{
    if (iChar < 0 || iChar > GetLength())
        AfxThrowInvalidArgException();
    return m_pszData[iChar];
}

template <class Ch>
void CStringT<Ch>::SetAt(int iChar, Ch ch)
{
    if (iChar < 0 || iChar >= GetLength())
        AfxThrowInvalidArgException();
    m_pszData[iChar] = ch;
}

template <class Ch>
typename CStringT<Ch>::PXSTR CStringT<Ch>::GetBuffer()
{
    return GetBuffer(0);
}

// Asks for at least the current length, so the existing text stays in the buffer. After writing,
// the caller must call ReleaseBuffer, as the stored length is still the old one. GetBuffer(0) on a
// string without a block returns the shared s_nil text, which must not be written.
template <class Ch>
typename CStringT<Ch>::PXSTR CStringT<Ch>::GetBuffer(int nMinBufferLength)
{
    return PrepareWrite(std::max(nMinBufferLength, GetLength()));
}

// The length is set before the caller writes, so characters beyond the old text are uninitialised
// until they are filled in.
template <class Ch>
typename CStringT<Ch>::PXSTR CStringT<Ch>::GetBufferSetLength(int nLength)
{
    if (nLength < 0)
        AfxThrowInvalidArgException();
    PXSTR p = PrepareWrite(nLength);
    SetLengthInternal(nLength);
    return p;
}

// A negative length means that the text ends at its first zero character, or at the allocated
// length if there is none. With 10 characters allocated and abc written, ReleaseBuffer(-1) sets
// the length to 3.
template <class Ch>
void CStringT<Ch>::ReleaseBuffer(int nNewLength)
{
    if (IsNil())
        return;
    if (nNewLength < 0)
        nNewLength = static_cast<int>(StrLenN(m_pszData, static_cast<size_t>(GetAllocLength())));
    if (nNewLength > GetAllocLength())
        AfxThrowInvalidArgException();
    SetLengthInternal(nNewLength);
}

template <class Ch>
void CStringT<Ch>::Preallocate(int nLength)
{
    PrepareWrite(nLength);
}

// The copy is allocated at exactly the current length, and tmp frees the larger block. A string of
// length 0 ends up on s_nil.
template <class Ch>
void CStringT<Ch>::FreeExtra()
{
    if (!IsNil() && GetAllocLength() > GetLength()) {
        CStringT tmp(*this);
        std::swap(m_pszData, tmp.m_pszData);
    }
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::operator+=(PCXSTR psz)
{
    Append(psz);
    return *this;
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::operator+=(PCYSTR psz)
{
    Append(CStringT(psz));
    return *this;
}

template <class Ch>
void CStringT<Ch>::Append(PCXSTR psz)
{
    if (psz != nullptr)
        Append(psz, static_cast<int>(StrLen(psz)));
}

template <class Ch>
void CStringT<Ch>::Append(PCXSTR pch, int nLength)
{
    if (pch == nullptr || nLength <= 0)
        return;
    // Growing may move the block away from under pch, so text out of this string is copied first.
    // The temporary has its own block, so the call recurses only once.
    if (!IsNil() && pch >= m_pszData && pch <= m_pszData + GetAllocLength()) {
        CStringT tmp(pch, nLength);
        Append(tmp.m_pszData, nLength);
        return;
    }
    int nOld = GetLength();
    // Compares by subtraction, so the sum below is formed only when it is within the limit.
    if (nLength > INT_MAX / 2 - 64 - nOld)
        AfxThrowMemoryException();
    PXSTR p = PrepareWrite(nOld + nLength);
    std::memcpy(p + nOld, pch, static_cast<size_t>(nLength) * sizeof(Ch));
    SetLengthInternal(nOld + nLength);
}

template <class Ch>
int CStringT<Ch>::Compare(PCXSTR psz) const
{
    return StrCmp(m_pszData, psz != nullptr ? psz : EmptyText<Ch>());
}

template <class Ch>
int CStringT<Ch>::CompareNoCase(PCXSTR psz) const
{
    return StrICmp(m_pszData, psz != nullptr ? psz : EmptyText<Ch>());
}

template <class Ch>
int CStringT<Ch>::Collate(PCXSTR psz) const
{
    return StrColl(m_pszData, psz != nullptr ? psz : EmptyText<Ch>());
}

template <class Ch>
int CStringT<Ch>::CollateNoCase(PCXSTR psz) const
{
    return StrICollate(m_pszData, psz != nullptr ? psz : EmptyText<Ch>());
}

template <class Ch>
CStringT<Ch> CStringT<Ch>::Mid(int iFirst) const
{
    return Mid(iFirst, GetLength() - std::max(iFirst, 0));
}

// Clamps both arguments instead of failing: on 5 characters, Mid(3, 10) starts at 3 and returns 2,
// and a start past the end returns an empty string.
template <class Ch>
CStringT<Ch> CStringT<Ch>::Mid(int iFirst, int nCount) const
{
    int nLength = GetLength();
    iFirst = std::clamp(iFirst, 0, nLength);
    nCount = std::clamp(nCount, 0, nLength - iFirst);
    if (iFirst == 0 && nCount == nLength)
        return *this;
    return CStringT(m_pszData + iFirst, nCount);
}

template <class Ch>
CStringT<Ch> CStringT<Ch>::Left(int nCount) const
{
    return Mid(0, nCount);
}

// The start is the length less the clamped count: for 5 characters, Right(2) copies from index 3.
template <class Ch>
CStringT<Ch> CStringT<Ch>::Right(int nCount) const
{
    int nLength = GetLength();
    nCount = std::clamp(nCount, 0, nLength);
    return CStringT(m_pszData + nLength - nCount, nCount);
}

template <class Ch>
CStringT<Ch> CStringT<Ch>::SpanIncluding(PCXSTR pszCharSet) const
{
    int n = 0;
    while (n < GetLength() && InSet(pszCharSet, m_pszData[n]))
        ++n;
    return Left(n);
}

template <class Ch>
CStringT<Ch> CStringT<Ch>::SpanExcluding(PCXSTR pszCharSet) const
{
    int n = 0;
    while (n < GetLength() && !InSet(pszCharSet, m_pszData[n]))
        ++n;
    return Left(n);
}

template <class Ch>
int CStringT<Ch>::Find(Ch ch, int iStart) const
{
    for (int i = std::max(iStart, 0); i < GetLength(); ++i) {
        if (m_pszData[i] == ch)
            return i;
    }
    return -1;
}

// Searches with the CRT and so stops at an embedded zero, whereas the search for a single
// character runs to the stored length. A start equal to the length is valid, and an empty pszSub
// is found there.
template <class Ch>
int CStringT<Ch>::Find(PCXSTR pszSub, int iStart) const
{
    if (pszSub == nullptr)
        return -1;
    iStart = std::max(iStart, 0);
    if (iStart > GetLength())
        return -1;
    if (*pszSub == 0)
        return iStart; // the CRT's search gives null for this at the end
    const Ch* p = StrStr(m_pszData + iStart, pszSub);
    return p != nullptr ? static_cast<int>(p - m_pszData) : -1;
}

template <class Ch>
int CStringT<Ch>::ReverseFind(Ch ch) const
{
    for (int i = GetLength() - 1; i >= 0; --i) {
        if (m_pszData[i] == ch)
            return i;
    }
    return -1;
}

template <class Ch>
int CStringT<Ch>::FindOneOf(PCXSTR pszCharSet) const
{
    for (int i = 0; i < GetLength(); ++i) {
        if (InSet(pszCharSet, m_pszData[i]))
            return i;
    }
    return -1;
}

template <class Ch>
int CStringT<Ch>::Replace(Ch chOld, Ch chNew)
{
    if (chOld == chNew)
        return 0;
    int nCount = 0;
    for (int i = 0; i < GetLength(); ++i) {
        if (m_pszData[i] == chOld) {
            m_pszData[i] = chNew;
            ++nCount;
        }
    }
    return nCount;
}

// Builds the result aside, so pszOld and pszNew may point into this string. The search goes on
// after each match in the source, so inserted text is not searched again: replacing a with aa in
// aba gives aabaa and returns 2.
template <class Ch>
int CStringT<Ch>::Replace(PCXSTR pszOld, PCXSTR pszNew)
{
    int nOld = pszOld != nullptr ? static_cast<int>(StrLen(pszOld)) : 0;
    if (nOld == 0 || IsEmpty())
        return 0;
    int nNew = pszNew != nullptr ? static_cast<int>(StrLen(pszNew)) : 0;
    CStringT result;
    int nCount = 0;
    int i = 0;
    for (;;) {
        int j = Find(pszOld, i);
        if (j < 0)
            break;
        result.Append(m_pszData + i, j - i);
        result.Append(pszNew, nNew);
        i = j + nOld;
        ++nCount;
    }
    if (nCount > 0) {
        result.Append(m_pszData + i, GetLength() - i);
        *this = std::move(result);
    }
    return nCount;
}

// Compacts in place. The write index j cannot pass the read index i, so no character is
// overwritten before it is read. Removing x from axbx leaves ab and returns 2.
template <class Ch>
int CStringT<Ch>::Remove(Ch chRemove)
{
    int nLength = GetLength();
    int j = 0;
    for (int i = 0; i < nLength; ++i) {
        if (m_pszData[i] != chRemove)
            m_pszData[j++] = m_pszData[i];
    }
    SetLengthInternal(j);
    return nLength - j;
}

// A zero character is not inserted, since as text it would be an empty string.
template <class Ch>
int CStringT<Ch>::Insert(int iIndex, Ch ch)
{
    Ch text[2] = {ch, 0};
    if (ch == 0)
        return GetLength();
    return Insert(iIndex, text);
}

template <class Ch>
int CStringT<Ch>::Insert(int iIndex, PCXSTR psz)
{
    int nLength = GetLength();
    iIndex = std::clamp(iIndex, 0, nLength);
    // Copied before PrepareWrite, because psz may point into this string and the block may move. A
    // null psz gives an empty copy, and nothing is inserted.
    CStringT ins(psz);
    int n = ins.GetLength();
    if (n > 0) {
        PXSTR p = PrepareWrite(nLength + n);
        // Opens a gap of n characters; the ranges may overlap, hence memmove. For XY at index 1 of
        // abc, bc moves to index 3 and XY fills 1 and 2.
        std::memmove(p + iIndex + n, p + iIndex, static_cast<size_t>(nLength - iIndex) * sizeof(Ch));
        std::memcpy(p + iIndex, ins.m_pszData, static_cast<size_t>(n) * sizeof(Ch));
        SetLengthInternal(nLength + n);
    }
    return GetLength();
}

// Returns the new length. A negative index counts as 0 and the count is cut at the end: Delete(3,
// 10) on 5 characters removes 2 and returns 3.
template <class Ch>
int CStringT<Ch>::Delete(int iIndex, int nCount)
{
    int nLength = GetLength();
    iIndex = std::max(iIndex, 0);
    if (nCount <= 0 || iIndex >= nLength)
        return nLength;
    nCount = std::min(nCount, nLength - iIndex);
    std::memmove(m_pszData + iIndex, m_pszData + iIndex + nCount,
                 static_cast<size_t>(nLength - iIndex - nCount) * sizeof(Ch));
    SetLengthInternal(nLength - nCount);
    return GetLength();
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::MakeLower()
{
    if (!IsEmpty())
        LowerBuff(m_pszData, GetLength());
    return *this;
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::MakeUpper()
{
    if (!IsEmpty())
        UpperBuff(m_pszData, GetLength());
    return *this;
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::MakeReverse()
{
    std::reverse(m_pszData, m_pszData + GetLength());
    return *this;
}

// The right end goes first, because cutting it moves nothing and leaves TrimLeft fewer characters
// to shift.
template <class Ch>
CStringT<Ch>& CStringT<Ch>::Trim()
{
    return TrimRight().TrimLeft();
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::Trim(Ch chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::Trim(PCXSTR pszTargets)
{
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

// Counts the leading blanks first, so the rest of the text is moved once and not for each blank.
template <class Ch>
CStringT<Ch>& CStringT<Ch>::TrimLeft()
{
    int n = 0;
    while (n < GetLength() && IsSpace(m_pszData[n]))
        ++n;
    return Delete(0, n), *this;
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::TrimLeft(Ch chTarget)
{
    int n = 0;
    while (n < GetLength() && m_pszData[n] == chTarget)
        ++n;
    return Delete(0, n), *this;
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::TrimLeft(PCXSTR pszTargets)
{
    int n = 0;
    while (n < GetLength() && InSet(pszTargets, m_pszData[n]))
        ++n;
    return Delete(0, n), *this;
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::TrimRight()
{
    int n = GetLength();
    while (n > 0 && IsSpace(m_pszData[n - 1]))
        --n;
    Truncate(n);
    return *this;
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::TrimRight(Ch chTarget)
{
    int n = GetLength();
    while (n > 0 && m_pszData[n - 1] == chTarget)
        --n;
    Truncate(n);
    return *this;
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::TrimRight(PCXSTR pszTargets)
{
    int n = GetLength();
    while (n > 0 && InSet(pszTargets, m_pszData[n - 1]))
        --n;
    Truncate(n);
    return *this;
}

// Skips leading separators, returns the text up to the next one and leaves iStart just past it, so
// adjacent separators give no empty tokens. On a,,b with a comma as the set, the first call
// returns a with iStart 2, the second returns b with iStart 5, and the third returns an empty
// string with iStart -1. The caller must stop there, as a negative iStart throws.
template <class Ch>
CStringT<Ch> CStringT<Ch>::Tokenize(PCXSTR pszTokens, int& iStart) const
{
    if (iStart < 0)
        AfxThrowInvalidArgException();
    int nLength = GetLength();
    if (pszTokens == nullptr || *pszTokens == 0) {
        if (iStart < nLength)
            return Mid(iStart);
    } else {
        int i = iStart;
        while (i < nLength && InSet(pszTokens, m_pszData[i]))
            ++i;
        if (i < nLength) {
            int j = i;
            while (j < nLength && !InSet(pszTokens, m_pszData[j]))
                ++j;
            iStart = j + 1;
            return Mid(i, j - i);
        }
    }
    iStart = -1;
    return CStringT();
}

// ---- formatting -----------------------------------------------------------

namespace {

// One parsed conversion of a format string. Width and precision are -1 when not given, which
// differs from 0: a precision of 0 cuts %s to nothing.
struct Directive
{
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alt = false;
    bool zero = false;
    int width = -1;
    int precision = -1;
    enum Size { Default, Char, Short, Long, LongLong, Wide, Narrow } size = Default;
};

// Narrow printf of one number; the MinGW C-standard implementation, whose
// output for numbers matches current Windows CRTs apart from the exponent.
template <class... Args>
CStringA PrintNumber(const char* pattern, Args... args)
{
    char small[128];
    // The result is the length of the whole text, even if small could not hold it. Up to 127
    // characters fit with their terminator; a longer text is printed again into a buffer of the
    // right size.
    int n = __mingw_snprintf(small, sizeof(small), pattern, args...);
    if (n < 0)
        return CStringA();
    if (n < static_cast<int>(sizeof(small)))
        return CStringA(small, n);
    CStringA big;
    char* p = big.GetBufferSetLength(n);
    __mingw_snprintf(p, static_cast<size_t>(n) + 1, pattern, args...);
    return big;
}

// Turns the parsed directive back into a narrow printf pattern. Integers pass their width on, so
// %08d becomes %08lld. Floating-point numbers do not, so %08.2f becomes %.2f and AppendPadded does
// the padding.
CStringA NumberPattern(const Directive& fs, bool withWidth, const char* length, char conv)
{
    CStringA pattern("%");
    if (fs.left)
        pattern += '-';
    if (fs.plus)
        pattern += '+';
    if (fs.space)
        pattern += ' ';
    if (fs.alt)
        pattern += '#';
    if (fs.zero && withWidth)
        pattern += '0';
    char num[32];
    if (withWidth && fs.width >= 0) {
        std::snprintf(num, sizeof(num), "%d", fs.width);
        pattern += num;
    }
    if (fs.precision >= 0) {
        std::snprintf(num, sizeof(num), ".%d", fs.precision);
        pattern += num;
    }
    pattern += length;
    pattern += conv;
    return pattern;
}

// "1e+010" -> "1e+10": exponents of at least two digits, as current CRTs print.
void NormaliseExponent(CStringA& text)
{
    int e = text.FindOneOf("eE");
    if (e < 0 || e + 2 >= text.GetLength())
        return;
    if (text[e + 1] != '+' && text[e + 1] != '-')
        return;
    int digits = e + 2;
    int n = text.GetLength() - digits;
    // In 1e+010 the exponent digits start at index 3; deleting the 0 there leaves two. 1e+100
    // keeps its three, as the first is not 0.
    while (n > 2 && text[digits] == '0') {
        text.Delete(digits, 1);
        --n;
    }
}

// Fills up to the width with blanks or zeros and leaves longer text uncut. Left alignment wins
// over the 0 flag. With zeros, -1.5 at width 8 gets a pad of 4 behind the sign and becomes
// -00001.5.
template <class Ch>
void AppendPadded(CStringT<Ch>& out, const Ch* text, int len, const Directive& fs, bool zeroPadAllowed)
{
    int pad = fs.width > len ? fs.width - len : 0;
    if (fs.left) {
        out.Append(text, len);
        out += CStringT<Ch>(Ch(' '), pad);
        return;
    }
    if (fs.zero && zeroPadAllowed) {
        int lead = 0; // keep the sign in front of the zeros
        if (len > 0 && (text[0] == '-' || text[0] == '+' || text[0] == ' '))
            lead = 1;
        out.Append(text, lead);
        out += CStringT<Ch>(Ch('0'), pad);
        out.Append(text + lead, len - lead);
        return;
    }
    out += CStringT<Ch>(Ch(' '), pad);
    out.Append(text, len);
}

// Copies byte by byte without a code page conversion; the callers pass the printed form of numbers
// and pointers.
template <class Ch>
void AppendNarrow(CStringT<Ch>& out, const CStringA& text, const Directive& fs, bool zeroPadAllowed)
{
    CStringT<Ch> t;
    for (int i = 0; i < text.GetLength(); ++i)
        t.AppendChar(static_cast<Ch>(static_cast<unsigned char>(text[i])));
    AppendPadded(out, t.GetString(), t.GetLength(), fs, zeroPadAllowed);
}

// Walks the pattern, copying plain text in runs and taking arguments from ap as directives ask for
// them. The argument types must match the pattern, as nothing here can check them. The caller owns
// ap and ends it.
template <class Ch>
void FormatInto(CStringT<Ch>& out, const Ch* fmt, va_list& ap)
{
    constexpr bool wideFormat = std::is_same_v<Ch, wchar_t>;
    const Ch* p = fmt;
    while (*p != 0) {
        if (*p != '%') {
            const Ch* start = p;
            while (*p != 0 && *p != '%')
                ++p;
            out.Append(start, static_cast<int>(p - start));
            continue;
        }
        // Kept so that an unknown conversion can be copied out as written.
        const Ch* directiveStart = p++;
        if (*p == '%') {
            out.AppendChar(Ch('%'));
            ++p;
            continue;
        }
        Directive fs;
        for (;; ++p) {
            if (*p == '-')
                fs.left = true;
            else if (*p == '+')
                fs.plus = true;
            else if (*p == ' ')
                fs.space = true;
            else if (*p == '#')
                fs.alt = true;
            else if (*p == '0')
                fs.zero = true;
            else
                break;
        }
        if (*p == '*') {
            fs.width = va_arg(ap, int);
            // A negative width from an argument means left alignment: -6 acts like %-6.
            if (fs.width < 0) {
                fs.left = true;
                fs.width = -fs.width;
            }
            ++p;
        } else if (*p >= '0' && *p <= '9') {
            fs.width = 0;
            while (*p >= '0' && *p <= '9')
                fs.width = fs.width * 10 + (*p++ - '0');
        }
        if (*p == '.') {
            ++p;
            fs.precision = 0;
            if (*p == '*') {
                // A negative value stays below 0 and so counts as no precision.
                fs.precision = va_arg(ap, int);
                ++p;
            } else {
                while (*p >= '0' && *p <= '9')
                    fs.precision = fs.precision * 10 + (*p++ - '0');
            }
        }
        // Size prefixes, Microsoft and C99 spellings.
        if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
            // Tested before the single I, just as ll and hh come before l and h; otherwise the
            // shorter prefix would match first.
            fs.size = Directive::LongLong;
            p += 3;
        } else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') {
            fs.size = Directive::Default;
            p += 3;
        } else if (p[0] == 'I' || p[0] == 'z' || p[0] == 't' || p[0] == 'j') {
            fs.size = Directive::LongLong; // pointer-sized on Win64
            ++p;
        } else if (p[0] == 'l' && p[1] == 'l') {
            fs.size = Directive::LongLong;
            p += 2;
        } else if (p[0] == 'h' && p[1] == 'h') {
            fs.size = Directive::Char;
            p += 2;
        } else if (p[0] == 'h') {
            fs.size = Directive::Short;
            ++p;
        } else if (p[0] == 'l') {
            // A long has 32 bits on Windows, so integers are read as with no prefix; for
            // characters and strings this selects wide text.
            fs.size = Directive::Long;
            ++p;
        } else if (p[0] == 'w') {
            fs.size = Directive::Wide;
            ++p;
        } else if (p[0] == 'L') {
            ++p; // long double is double in this convention
        }
        Ch conv = *p;
        if (conv == 0)
            break;
        ++p;
        switch (conv) {
        case 'd':
        case 'i': {
            // Short and char arguments arrive promoted to int and are cut back by the cast: 70000
            // under %hd prints 4464. Width and flags are left to printf, so AppendNarrow gets a
            // blank Directive and adds no padding.
            long long v;
            if (fs.size == Directive::LongLong)
                v = va_arg(ap, long long);
            else if (fs.size == Directive::Short)
                v = static_cast<short>(va_arg(ap, int));
            else if (fs.size == Directive::Char)
                v = static_cast<signed char>(va_arg(ap, int));
            else
                v = va_arg(ap, int);
            AppendNarrow(out, PrintNumber(NumberPattern(fs, true, "ll", 'd'), v), Directive(), false);
            break;
        }
        case 'u':
        case 'o':
        case 'x':
        case 'X': {
            // Reading an unsigned before widening avoids sign extension: -1 under %x prints
            // ffffffff, not sixteen digits.
            unsigned long long v;
            if (fs.size == Directive::LongLong)
                v = va_arg(ap, unsigned long long);
            else if (fs.size == Directive::Short)
                v = static_cast<unsigned short>(va_arg(ap, unsigned));
            else if (fs.size == Directive::Char)
                v = static_cast<unsigned char>(va_arg(ap, unsigned));
            else
                v = va_arg(ap, unsigned);
            AppendNarrow(out, PrintNumber(NumberPattern(fs, true, "ll", static_cast<char>(conv)), v), Directive(),
                         false);
            break;
        }
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A': {
            double v = va_arg(ap, double);
            // Printed without the width, because NormaliseExponent may shorten the text and the
            // padding must count the final length. Infinity and NaN are padded with blanks even
            // under the 0 flag.
            CStringA text = PrintNumber(NumberPattern(fs, false, "", static_cast<char>(conv)), v);
            if (conv != 'a' && conv != 'A')
                NormaliseExponent(text);
            AppendNarrow(out, text, fs, std::isfinite(v));
            break;
        }
        case 'p': {
            void* v = va_arg(ap, void*);
            char text[32];
            // Sixteen upper-case hex digits with leading zeros and no 0x prefix.
            std::snprintf(text, sizeof(text), "%016llX",
                          static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(v)));
            AppendNarrow(out, CStringA(text), fs, false);
            break;
        }
        case 'c':
        case 'C': {
            // Lower case takes the width of the pattern and upper case the other one, so %C in a
            // wide pattern takes a narrow character. An h prefix forces narrow, l or w wide;
            // strings follow the same rule.
            bool wideArg = (conv == 'c') ? wideFormat : !wideFormat;
            if (fs.size == Directive::Short)
                wideArg = false;
            else if (fs.size == Directive::Long || fs.size == Directive::Wide)
                wideArg = true;
            int v = va_arg(ap, int);
            CStringT<Ch> text;
            if (wideArg) {
                wchar_t c = static_cast<wchar_t>(v);
                text = CStringT<Ch>(CStringW(&c, 1));
            } else {
                char c = static_cast<char>(v);
                text = CStringT<Ch>(CStringA(&c, 1));
            }
            AppendPadded(out, text.GetString(), text.GetLength(), fs, true);
            break;
        }
        case 's':
        case 'S': {
            bool wideArg = (conv == 's') ? wideFormat : !wideFormat;
            if (fs.size == Directive::Short)
                wideArg = false;
            else if (fs.size == Directive::Long || fs.size == Directive::Wide)
                wideArg = true;
            CStringT<Ch> text;
            if (wideArg) {
                const wchar_t* s = va_arg(ap, const wchar_t*);
                // The precision counts characters of the argument's own width, so it is applied
                // before the conversion to Ch.
                CStringW w(s != nullptr ? s : L"(null)");
                if (fs.precision >= 0)
                    w.Truncate(fs.precision);
                text = CStringT<Ch>(w);
            } else {
                const char* s = va_arg(ap, const char*);
                CStringA a(s != nullptr ? s : "(null)");
                if (fs.precision >= 0)
                    a.Truncate(fs.precision);
                text = CStringT<Ch>(a);
            }
            AppendPadded(out, text.GetString(), text.GetLength(), fs, true);
            break;
        }
        // The argument is still taken from the list, so the conversions after it stay in step.
        case 'n':
            (void)va_arg(ap, void*); // never written: disabled as in current CRTs
            break;
        default:
            out.Append(directiveStart, static_cast<int>(p - directiveStart));
            break;
        }
    }
}

} // namespace

// Replaces the text only once the whole result exists, so arguments may point into this string and
// it is unchanged if formatting throws.
template <class Ch>
void CStringT<Ch>::FormatV(PCXSTR pszFormat, va_list args)
{
    CStringT result;
    result.AppendFormatV(pszFormat, args);
    *this = std::move(result);
}

template <class Ch>
void CStringT<Ch>::AppendFormatV(PCXSTR pszFormat, va_list args)
{
    if (pszFormat == nullptr)
        AfxThrowInvalidArgException();
    // Build aside: the arguments may point into this string.
    CStringT result;
    va_list ap;
    // Reads from a copy, so the caller's list is not advanced and the caller still ends its own.
    va_copy(ap, args);
    // Building the result can throw, and va_end must run on that path too.
    try {
        FormatInto(result, pszFormat, ap);
    } catch (...) {
        va_end(ap);
        throw;
    }
    va_end(ap);
    Append(result);
}

template <class Ch>
void CStringT<Ch>::Format(PCXSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    try {
        FormatV(pszFormat, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

template <class Ch>
void CStringT<Ch>::AppendFormat(PCXSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    try {
        AppendFormatV(pszFormat, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

// The members are defined in this source file, so these two lines generate them for both widths;
// another character type would need its own line and its own overloads above.
template class CStringT<wchar_t>;
template class CStringT<char>;
