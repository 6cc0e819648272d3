/*
 * Pins down the string class in its wide and narrow forms: conversion, comparison, direct buffer
 * access, searching, editing, splitting and formatting. Most edge cases sit in tables that a loop
 * runs through, with the input text added to some failure messages by Narrow. Other steps edit one
 * string in place, so their order matters and each expected value builds on the last.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/classlib/classlib.h"

namespace {
// Gives failure messages a narrow form of the text. The characters are copied into the result
// because the converted temporary ends with the statement.
std::string Narrow(const CString& s)
{
    return std::string(CStringA(s).GetString());
}
} // namespace

TEST(String, BasicsAndConversion)
{
    CString empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(0, empty.GetLength());
    EXPECT_STREQ(L"", static_cast<LPCTSTR>(empty));
    // The object is as wide as one pointer, so it has no room for a separate length beside its
    // text pointer. Adding a field would break this.
    EXPECT_EQ(sizeof(void*), sizeof(CString));

    CString s(L"Hello");
    EXPECT_EQ(5, s.GetLength());
    EXPECT_EQ(L'e', s[1]);
    EXPECT_EQ(L'o', s.GetAt(4));
    s.SetAt(0, L'J');
    EXPECT_STREQ(L"Jello", s);
    EXPECT_STREQ(L"narrow", CString("narrow"));
    EXPECT_STREQ("wide", CStringA(L"wide"));
    EXPECT_STREQ(L"abc", CString(L"abcdef", 3));
    EXPECT_STREQ(L"xxx", CString(L'x', 3));
    CString copy = s;
    // Appending to the copy must leave the string it came from unchanged.
    copy += L'!';
    EXPECT_STREQ(L"Jello", s);
    EXPECT_STREQ(L"Jello!", copy);
    EXPECT_STREQ(L"a-b", CString(L"a") + L"-" + CString(L"b"));
    EXPECT_STREQ(L"xa", L'x' + CString(L"a"));
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());

    bool threw = false;
    try {
        // The length is 2, so valid indexes are 0 and 1. The position of the ending null is
        // refused too.
        CString(L"ab").SetAt(2, L'x');
    } catch (CInvalidArgException* e) {
        threw = true;
        // The exception arrives as a pointer and is disposed of through its own Delete.
        e->Delete();
    }
    EXPECT_TRUE(threw);
}

TEST(String, Comparisons)
{
    CString a(L"apple");
    EXPECT_TRUE(a == L"apple");
    EXPECT_TRUE(L"apple" == a);
    EXPECT_TRUE(a != L"Apple");
    EXPECT_TRUE(a < CString(L"banana"));
    EXPECT_TRUE(L"b" > a);
    EXPECT_TRUE(a == CString(L"apple"));
    EXPECT_EQ(0, a.CompareNoCase(L"APPLE"));
    EXPECT_GT(a.Compare(L"Apple"), 0); // ordinal: lower case sorts after
    // A string that is a prefix of another sorts before it.
    EXPECT_LT(a.Compare(L"apples"), 0);
    EXPECT_EQ(0, a.Collate(L"apple"));
    EXPECT_TRUE(CString(L"x") == L'x');
}

TEST(String, Buffers)
{
    CString s(L"abc");
    // Asks for room for at least 20 characters. ReleaseBuffer without a length then finds the null
    // that wcscpy wrote and sets the length to 11.
    wchar_t* p = s.GetBuffer(20);
    wcscpy(p, L"longer text");
    s.ReleaseBuffer();
    EXPECT_STREQ(L"longer text", s);
    EXPECT_EQ(11, s.GetLength());

    // Cuts the text to "long", whose last character becomes X. The length is passed to
    // ReleaseBuffer, so no search for a null is needed.
    p = s.GetBufferSetLength(4);
    p[3] = L'X';
    s.ReleaseBuffer(4);
    EXPECT_STREQ(L"lonX", s);

    p = s.GetBuffer(100);
    p[0] = 0;
    s.ReleaseBuffer();
    EXPECT_TRUE(s.IsEmpty());
}

TEST(String, SearchAndSlices)
{
    const CString s(L"one two three two");
    struct FindCase
    {
        const wchar_t* sub;
        int start;
        int expected;
    };
    // The text has 17 characters. An empty search string is found at the start position, even at
    // 17, the very end; a start of 18 finds nothing, and a negative start counts as 0.
    const FindCase finds[] = {
        {L"two", 0, 4}, {L"two", 5, 14}, {L"two", 15, -1}, {L"", 3, 3},
        {L"", 17, 17},  {L"x", 0, -1},   {L"one", 18, -1}, {L"o", -5, 0},
    };
    for (const FindCase& f : finds)
        EXPECT_EQ(f.expected, s.Find(f.sub, f.start)) << Narrow(f.sub) << " from " << f.start;
    EXPECT_EQ(2, s.Find(L'e'));
    // The start position itself is included in the search.
    EXPECT_EQ(11, s.Find(L'e', 11));
    EXPECT_EQ(-1, s.Find(L'e', 17));
    EXPECT_EQ(16, s.ReverseFind(L'o'));
    EXPECT_EQ(-1, s.ReverseFind(L'z'));
    EXPECT_EQ(1, s.FindOneOf(L"zn"));
    EXPECT_EQ(-1, s.FindOneOf(L""));

    struct MidCase
    {
        int first;
        int count;
        const wchar_t* expected;
    };
    const CString abc(L"abcdef");
    // A range outside the text is trimmed rather than refused. {2, 10} stops at the end, {-2, 2}
    // starts at 0 with its count still 2, and a negative count gives an empty string.
    const MidCase mids[] = {
        {0, 3, L"abc"}, {2, 10, L"cdef"}, {-2, 2, L"ab"}, {6, 1, L""}, {10, 1, L""}, {1, -1, L""}, {0, 6, L"abcdef"},
    };
    for (const MidCase& m : mids)
        EXPECT_STREQ(m.expected, abc.Mid(m.first, m.count)) << m.first << "," << m.count;
    EXPECT_STREQ(L"cdef", abc.Mid(2));
    EXPECT_STREQ(L"", abc.Mid(9));
    EXPECT_STREQ(L"ab", abc.Left(2));
    EXPECT_STREQ(L"abcdef", abc.Left(99));
    EXPECT_STREQ(L"", abc.Left(-1));
    EXPECT_STREQ(L"ef", abc.Right(2));
    EXPECT_STREQ(L"abcdef", abc.Right(99));
    EXPECT_STREQ(L"", abc.Right(0));
    EXPECT_STREQ(L"abc", abc.SpanIncluding(L"cba"));
    EXPECT_STREQ(L"", abc.SpanIncluding(L"x"));
    // The span ends before the first listed character, here d. With an empty list nothing ends it.
    EXPECT_STREQ(L"abc", abc.SpanExcluding(L"dz"));
    EXPECT_STREQ(L"abcdef", abc.SpanExcluding(L""));
}

TEST(String, Editing)
{
    struct ReplaceCase
    {
        const wchar_t* text;
        const wchar_t* from;
        const wchar_t* to;
        int count;
        const wchar_t* expected;
    };
    // Replaced text is not searched again: "aaaa" with "aa" to "a" makes 2 replacements and leaves
    // "aa", not "a". An empty search string replaces nothing.
    const ReplaceCase replaces[] = {
        {L"aaa", L"a", L"bb", 3, L"bbbbbb"}, {L"aaaa", L"aa", L"a", 2, L"aa"}, {L"abcabc", L"bc", L"", 2, L"aa"},
        {L"abc", L"", L"x", 0, L"abc"},      {L"abc", L"x", L"y", 0, L"abc"},  {L"", L"a", L"b", 0, L""},
    };
    for (const ReplaceCase& r : replaces) {
        CString s(r.text);
        EXPECT_EQ(r.count, s.Replace(r.from, r.to)) << Narrow(r.text);
        EXPECT_STREQ(r.expected, s);
    }
    CString s(L"a.b.c");
    EXPECT_EQ(2, s.Replace(L'.', L'/'));
    EXPECT_STREQ(L"a/b/c", s);
    EXPECT_EQ(2, s.Remove(L'/'));
    EXPECT_STREQ(L"abc", s);
    // Insert returns the new length. An index past the end appends, and a negative one inserts at
    // the front.
    EXPECT_EQ(4, s.Insert(1, L'X'));
    EXPECT_STREQ(L"aXbc", s);
    EXPECT_EQ(7, s.Insert(99, L"end"));
    EXPECT_STREQ(L"aXbcend", s);
    EXPECT_EQ(8, s.Insert(-3, L"<"));
    EXPECT_STREQ(L"<aXbcend", s);
    // Delete returns the length that is left. A count that is too large stops at the end, and a
    // start past the end removes nothing.
    EXPECT_EQ(6, s.Delete(1, 2));
    EXPECT_STREQ(L"<bcend", s);
    EXPECT_EQ(3, s.Delete(3, 99));
    EXPECT_STREQ(L"<bc", s);
    EXPECT_EQ(3, s.Delete(5));
    // Both calls edit s and return it, so they can be chained, and s stays reversed for the next
    // check.
    EXPECT_STREQ(L"CB<", s.MakeUpper().MakeReverse());
    EXPECT_STREQ(L"cb<", s.MakeLower());
    // Case mapping must also cover letters outside ASCII.
    CString accented(L"\u00C9t\u00C9");
    EXPECT_STREQ(L"\u00E9t\u00E9", accented.MakeLower());
}

TEST(String, Trim)
{
    struct TrimCase
    {
        const wchar_t* text;
        const wchar_t* both;
        const wchar_t* left;
        const wchar_t* right;
    };
    const TrimCase cases[] = {
        {L"  a b \t\r\n", L"a b", L"a b \t\r\n", L"  a b"},
        {L"   ", L"", L"", L""},
        {L"", L"", L"", L""},
        {L"x", L"x", L"x", L"x"},
    };
    for (const TrimCase& c : cases) {
        // Trimming edits the string in place, so every check starts from a new one.
        EXPECT_STREQ(c.both, CString(c.text).Trim());
        EXPECT_STREQ(c.left, CString(c.text).TrimLeft());
        EXPECT_STREQ(c.right, CString(c.text).TrimRight());
    }
    EXPECT_STREQ(L"abc", CString(L"xxabcxx").Trim(L'x'));
    EXPECT_STREQ(L"abc//", CString(L"//abc//").TrimLeft(L'/'));
    // The argument is a set of characters, not a prefix or suffix. Both ends lose characters in
    // the set until b stops them.
    EXPECT_STREQ(L"b", CString(L"<a/b/a>").Trim(L"<>a/"));
    EXPECT_STREQ(L"<a/b", CString(L"<a/b/>").TrimRight(L"/>"));
}

TEST(String, Tokenize)
{
    struct TokenCase
    {
        const wchar_t* text;
        const wchar_t* delims;
        std::vector<CString> tokens;
    };
    // Runs of delimiters count as one and those at the ends are skipped, so "a,b,,c" gives three
    // tokens and ",,," none.
    const TokenCase cases[] = {
        {L"a,b,,c", L",", {L"a", L"b", L"c"}},
        {L",,lead and trail,,", L",", {L"lead and trail"}},
        {L"x y\tz", L" \t", {L"x", L"y", L"z"}},
        {L"", L",", {}},
        {L",,,", L",", {}},
    };
    for (const TokenCase& c : cases) {
        CString text(c.text);
        std::vector<CString> got;
        int pos = 0;
        for (;;) {
            // The position carries the progress between calls. It turns -1 only on the call after
            // the last token, so it is tested before the result is stored.
            CString token = text.Tokenize(c.delims, pos);
            if (pos == -1)
                break;
            got.push_back(token);
        }
        // Stops the test on a count mismatch, which keeps the loop below within both lists.
        ASSERT_EQ(c.tokens.size(), got.size()) << Narrow(c.text);
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_STREQ(c.tokens[i], got[i]);
    }
}

TEST(String, FormatUsesMicrosoftConventions)
{
    struct FormatCase
    {
        CString got;
        const wchar_t* expected;
    };
    // A generic lambda lets each row pass its own argument types on to the variadic Format.
    auto F = [](const wchar_t* format, auto... args) {
        CString s;
        s.Format(format, args...);
        return s;
    };
    int n = 42;
    // In a wide format %s takes wide text and %S narrow text. %hd keeps 16 bits, so 70000 prints
    // as 70000 - 65536 = 4464. Zero padding goes after the sign, and a star takes the width or
    // precision from the arguments. %p gives 16 upper-case digits, which assumes 64-bit pointers.
    const FormatCase cases[] = {
        {F(L"%s|%S", L"wide", "narrow"), L"wide|narrow"},
        {F(L"%hs|%ls|%ws", "h", L"l", L"w"), L"h|l|w"},
        {F(L"[%10s][%-4s][%.2s]", L"right", L"l", L"cut"), L"[     right][l   ][cu]"},
        {F(L"%s", static_cast<const wchar_t*>(nullptr)), L"(null)"},
        {F(L"%d %i %u", -7, 8, 4294967295u), L"-7 8 4294967295"},
        {F(L"%I64d %I64u %lld", -9000000000LL, 18446744073709551615ULL, 123456789012LL),
         L"-9000000000 18446744073709551615 123456789012"},
        {F(L"%x %X %#x %o", 255, 255, 255, 8), L"ff FF 0xff 10"},
        {F(L"%hd %hu", 70000, 65536), L"4464 0"},
        {F(L"[%5d][%-5d][%05d][%+d]", 42, 42, -42, 5), L"[   42][42   ][-0042][+5]"},
        {F(L"[%*d][%-*d][%.*f]", 6, n, 4, n, 2, 3.14159), L"[    42][42  ][3.14]"},
        {F(L"%g %g %g %G", 1e10, 0.0001, 1e-5, 1e-5), L"1e+10 0.0001 1e-05 1E-05"},
        {F(L"%e %.3e %E", 12345.678, 0.0, 1e100), L"1.234568e+04 0.000e+00 1.000000E+100"},
        {F(L"[%10.3e][%-12g][%012.2e]", 1234.56, 1e20, -1.5), L"[ 1.235e+03][1e+20       ][-0001.50e+00]"},
        {F(L"%f %.2f %5.1f %.0f", 1.5, 2.005, 3.14159, 2.6), L"1.500000 2.00   3.1 3"},
        {F(L"%c%C%c", L'W', 'n', 0x263A), L"Wn\u263A"},
        {F(L"100%% %d", 1), L"100% 1"},
        {F(L"%p", reinterpret_cast<void*>(0x1234ABCD)), L"000000001234ABCD"},
    };
    for (const FormatCase& c : cases)
        EXPECT_STREQ(c.expected, c.got);

    CStringA a;
    // In a narrow format the meanings of %s and %S are swapped.
    a.Format("%s|%S|%c|%d", "narrow", L"wide", 'c', 5);
    EXPECT_STREQ("narrow|wide|c|5", a);

    CString s(L"self");
    // The argument points into the string being formatted, so the old text must survive until the
    // result is built.
    s.Format(L"[%s]", static_cast<LPCTSTR>(s));
    EXPECT_STREQ(L"[self]", s);
    s.AppendFormat(L"+%d", 3);
    EXPECT_STREQ(L"[self]+3", s);

    CString big;
    // Long results must not be cut off at some fixed buffer size.
    big.Format(L"%s%s", static_cast<LPCTSTR>(CString(L'x', 5000)), L"!");
    EXPECT_EQ(5001, big.GetLength());
    CString wide;
    wide.Format(L"%.300f", 1e300);
    // 1e300 has 301 digits before the point; the point and 300 decimals bring the total to 602.
    EXPECT_EQ(301 + 1 + 300, wide.GetLength());
}

TEST(String, NarrowStringTemplate)
{
    CStringA s("  Mixed Case  ");
    s.Trim();
    EXPECT_STREQ("Mixed Case", s);
    // The index counts from the trimmed text: "Mixed " takes positions 0 to 5.
    EXPECT_EQ(6, s.Find("Case"));
    EXPECT_EQ(1, s.Replace("Case", "case"));
    s.MakeUpper();
    EXPECT_STREQ("MIXED CASE", s);
    EXPECT_TRUE(s == "MIXED CASE");
    EXPECT_STREQ(L"MIXED CASE", CString(s));
}
