/*
 * Provides a string type in two character widths. Operations funnel into a few primitives:
 * appending a string object or a character ends in Append with a pointer and a length, operator+
 * copies or builds the left operand and applies +=, and the ordering operators read the sign of
 * Compare. They share the single pointer m_pszData, whose header supplies length and capacity, so
 * a raw write through GetBuffer must be closed with ReleaseBuffer before the length is read again.
 * Both widths are instantiated explicitly.
 */
#pragma once
#include <windows.h>
#include <cstdarg>
#include <type_traits>

// The class library's string: one pointer to the characters, with length and
// capacity kept just in front of them (so a string is pointer-sized and
// LPCTSTR-convertible). CString is the wide form, CStringA the 8-bit one;
// 8-bit text converts to and from wide through the ANSI code page.
template <class Ch>
class CStringT
{
public:
    using XCHAR = Ch;
    using YCHAR = std::conditional_t<std::is_same_v<Ch, wchar_t>, char, wchar_t>;
    using PXSTR = Ch*;
    using PCXSTR = const Ch*;
    using PCYSTR = const YCHAR*;

    CStringT();
    CStringT(const CStringT& src);
    CStringT(CStringT&& src) noexcept;
    CStringT(PCXSTR psz);
    CStringT(PCXSTR pch, int nLength);
    CStringT(PCYSTR psz);
    CStringT(PCYSTR pch, int nLength);
    explicit CStringT(Ch ch, int nRepeat = 1);
    // Explicit, so a string object of the other width converts only when asked; the raw-pointer
    // constructors above convert implicitly.
    explicit CStringT(const CStringT<YCHAR>& src);
    ~CStringT();

    CStringT& operator=(const CStringT& src);
    CStringT& operator=(CStringT&& src) noexcept;
    CStringT& operator=(PCXSTR psz);
    CStringT& operator=(PCYSTR psz);
    CStringT& operator=(Ch ch);
    CStringT& operator=(const CStringT<YCHAR>& src);

    // Read from the header rather than by looking for a terminator, so it takes constant time and
    // counts embedded nulls.
    int GetLength() const { return GetData()->nDataLength; }
    int GetAllocLength() const { return GetData()->nAllocLength; }
    bool IsEmpty() const { return GetLength() == 0; }
    void Empty();

    Ch GetAt(int iChar) const;
    void SetAt(int iChar, Ch ch);
    Ch operator[](int iChar) const { return GetAt(iChar); }
    operator PCXSTR() const { return m_pszData; }
    PCXSTR GetString() const { return m_pszData; }

    // Raw access: write up to nMinBufLength characters, then ReleaseBuffer.
    PXSTR GetBuffer();
    PXSTR GetBuffer(int nMinBufferLength);
    PXSTR GetBufferSetLength(int nLength);
    void ReleaseBuffer(int nNewLength = -1);
    void ReleaseBufferSetLength(int nNewLength) { ReleaseBuffer(nNewLength); }
    void Preallocate(int nLength);
    void FreeExtra();
    void SetString(PCXSTR psz, int nLength);
    void Truncate(int nNewLength);

    CStringT& operator+=(const CStringT& str)
    {
        // The length comes from the header, so embedded nulls are carried over. For s += s the
        // source lies in the very block being extended.
        Append(str.m_pszData, str.GetLength());
        return *this;
    }
    CStringT& operator+=(PCXSTR psz);
    CStringT& operator+=(PCYSTR psz);
    CStringT& operator+=(Ch ch)
    {
        AppendChar(ch);
        return *this;
    }
    void Append(PCXSTR psz);
    void Append(PCXSTR pch, int nLength);
    void Append(const CStringT& str) { Append(str.m_pszData, str.GetLength()); }
    // The address is that of the by-value parameter: a run of one character that needs no
    // terminator because the length is given.
    void AppendChar(Ch ch) { Append(&ch, 1); }

    int Compare(PCXSTR psz) const;
    int CompareNoCase(PCXSTR psz) const;
    int Collate(PCXSTR psz) const;
    int CollateNoCase(PCXSTR psz) const;

    CStringT Mid(int iFirst) const;
    CStringT Mid(int iFirst, int nCount) const;
    CStringT Left(int nCount) const;
    CStringT Right(int nCount) const;
    CStringT SpanIncluding(PCXSTR pszCharSet) const;
    CStringT SpanExcluding(PCXSTR pszCharSet) const;

    int Find(Ch ch, int iStart = 0) const;
    int Find(PCXSTR pszSub, int iStart = 0) const;
    int ReverseFind(Ch ch) const;
    int FindOneOf(PCXSTR pszCharSet) const;

    int Replace(Ch chOld, Ch chNew);
    int Replace(PCXSTR pszOld, PCXSTR pszNew);
    int Remove(Ch chRemove);
    int Insert(int iIndex, Ch ch);
    int Insert(int iIndex, PCXSTR psz);
    int Delete(int iIndex, int nCount = 1);

    CStringT& MakeLower();
    CStringT& MakeUpper();
    CStringT& MakeReverse();

    CStringT& Trim();
    CStringT& Trim(Ch chTarget);
    CStringT& Trim(PCXSTR pszTargets);
    CStringT& TrimLeft();
    CStringT& TrimLeft(Ch chTarget);
    CStringT& TrimLeft(PCXSTR pszTargets);
    CStringT& TrimRight();
    CStringT& TrimRight(Ch chTarget);
    CStringT& TrimRight(PCXSTR pszTargets);

    // Next token after iStart; iStart becomes -1 when none is left.
    CStringT Tokenize(PCXSTR pszTokens, int& iStart) const;

    // printf with the Microsoft conventions: in a wide format %s is a wide
    // string and %S a narrow one (the other way round for CStringA); I64, I32,
    // I, h, l, ll and w size prefixes.
    void Format(PCXSTR pszFormat, ...);
    void AppendFormat(PCXSTR pszFormat, ...);
    void FormatV(PCXSTR pszFormat, va_list args);
    void AppendFormatV(PCXSTR pszFormat, va_list args);

    // From the string table of the resource module; FALSE (and empty) when missing.
    BOOL LoadString(UINT nID);

    // Friends defined inside the class are ordinary functions found through their arguments, so
    // the operands can convert implicitly, which a free function template would not allow.
    friend CStringT operator+(const CStringT& a, const CStringT& b)
    {
        CStringT s(a);
        s += b;
        return s;
    }
    friend CStringT operator+(const CStringT& a, PCXSTR b)
    {
        CStringT s(a);
        s += b;
        return s;
    }
    friend CStringT operator+(PCXSTR a, const CStringT& b)
    {
        CStringT s(a);
        s += b;
        return s;
    }
    friend CStringT operator+(const CStringT& a, Ch b)
    {
        CStringT s(a);
        s += b;
        return s;
    }
    friend CStringT operator+(Ch a, const CStringT& b)
    {
        CStringT s(a);
        s += b;
        return s;
    }

    // Compare gets only a pointer and cannot see the other string's length, so lengths are matched
    // first: 2 characters against 4 is unequal before a character is read.
    friend bool operator==(const CStringT& a, const CStringT& b)
    {
        return a.GetLength() == b.GetLength() && a.Compare(b.m_pszData) == 0;
    }
    friend bool operator==(const CStringT& a, PCXSTR b) { return a.Compare(b) == 0; }
    friend bool operator==(const CStringT& a, Ch b) { return a.GetLength() == 1 && a.m_pszData[0] == b; }
    friend bool operator<(const CStringT& a, const CStringT& b) { return a.Compare(b.m_pszData) < 0; }
    friend bool operator<(const CStringT& a, PCXSTR b) { return a.Compare(b) < 0; }
    // With the raw pointer on the left the operands swap and the sign flips: for a = "a" and b
    // holding "b", b.Compare(a) is positive, so a < b is true.
    friend bool operator<(PCXSTR a, const CStringT& b) { return b.Compare(a) > 0; }
    friend bool operator>(const CStringT& a, const CStringT& b) { return a.Compare(b.m_pszData) > 0; }
    friend bool operator>(const CStringT& a, PCXSTR b) { return a.Compare(b) > 0; }
    friend bool operator>(PCXSTR a, const CStringT& b) { return b.Compare(a) < 0; }
    friend bool operator<=(const CStringT& a, const CStringT& b) { return a.Compare(b.m_pszData) <= 0; }
    friend bool operator<=(const CStringT& a, PCXSTR b) { return a.Compare(b) <= 0; }
    friend bool operator<=(PCXSTR a, const CStringT& b) { return b.Compare(a) >= 0; }
    friend bool operator>=(const CStringT& a, const CStringT& b) { return a.Compare(b.m_pszData) >= 0; }
    friend bool operator>=(const CStringT& a, PCXSTR b) { return a.Compare(b) >= 0; }
    friend bool operator>=(PCXSTR a, const CStringT& b) { return b.Compare(a) <= 0; }

private:
    struct Data
    {
        int nDataLength;
        int nAllocLength;
    };
    // Has the header-then-characters layout that GetData expects, so the shared empty string can
    // be read without a special case.
    struct NilBlock
    {
        Data data;
        Ch text[4];
    };
    static NilBlock s_nil;

    // Steps back over one Data, two ints, from the first character; m_pszData must therefore point
    // just past a header and never be null.
    Data* GetData() const { return reinterpret_cast<Data*>(m_pszData) - 1; }
    // Compares addresses, not lengths: an empty string that has its own buffer is not nil.
    bool IsNil() const { return m_pszData == s_nil.text; }
    PXSTR PrepareWrite(int nLength);
    void SetLengthInternal(int nLength);
    void AssignConverted(PCYSTR psz, int nLength);

    PXSTR m_pszData;
};

using CStringW = CStringT<wchar_t>;
using CStringA = CStringT<char>;
using CString = CStringW;

// A specialisation has to be declared before anything instantiates the member, so these precede
// the instantiation declarations below.
template <>
BOOL CStringT<wchar_t>::LoadString(UINT nID);
template <>
BOOL CStringT<char>::LoadString(UINT nID);

extern template class CStringT<wchar_t>;
extern template class CStringT<char>;
