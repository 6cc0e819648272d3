/*
 * Checks how raw bytes become wide text: a byte order mark, or the look of the bytes without one,
 * chooses the encoding, and decoding stops at the first zero. The count argument carries the
 * buffer's capacity in and the text length out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/foundation/DAVDecodeText.h"

namespace {

using Bytes = std::vector<BYTE>;

struct Decoded
{
    BOOL bResult;
    std::wstring text;
};

Decoded Decode(const Bytes& bytes, UINT nCapacity = 64)
{
    // One element more than the capacity passed on, so data() has an element to point to even when
    // the capacity is 0.
    std::vector<WCHAR> out(nCapacity + 1, L'?');
    UINT nChars = nCapacity;
    // data() of an empty vector may be null, and a null pointer is refused, so the empty case
    // needs a real address.
    static const BYTE kNothing = 0; // an empty buffer is still a buffer
    const BYTE* pData = bytes.empty() ? &kNothing : bytes.data();
    BOOL bResult = DAVDecodeText(pData, static_cast<UINT>(bytes.size()), out.data(), &nChars);
    // After a failure the buffer and count are not read, and the text compares as empty.
    return {bResult, bResult ? std::wstring(out.data(), nChars) : std::wstring()};
}

} // namespace

TEST(DAVDecodeTextTest, ByteOrderMarksChooseTheEncoding)
{
    struct Case
    {
        const char* pszWhat;
        Bytes bytes;
        UINT nCapacity;
        BOOL bResult;
        const wchar_t* pszText;
    };
    // Capacity includes the ending zero: "abc" fits in 4 but not in 3, and empty text still needs
    // 1. A UTF-8 mark followed only by a zero fails, although empty input without a mark succeeds.
    const Case cases[] = {
        {"UTF-16 mark", {0xFF, 0xFE, 'h', 0, 0xE9, 0}, 64, TRUE, L"h\u00e9"},
        {"UTF-8 mark", {0xEF, 0xBB, 0xBF, 'h', 0xC3, 0xA9}, 64, TRUE, L"h\u00e9"},
        {"UTF-16 up to a zero", {0xFF, 0xFE, 'a', 0, 0, 0, 'b', 0}, 64, TRUE, L"a"},
        {"UTF-8 up to a zero", {0xEF, 0xBB, 0xBF, 'a', 0, 'b'}, 64, TRUE, L"a"},
        {"UTF-16 without a mark", {'h', 0, 'e', 0, 'l', 0, 'l', 0, 'o', 0}, 64, TRUE, L"hello"},
        {"ANSI up to a zero", {'a', 'b', 'c', 0, 'd'}, 64, TRUE, L"abc"},
        {"empty", {}, 4, TRUE, L""},
        {"empty without room", {}, 0, FALSE, L""},
        {"UTF-16 that fits", {0xFF, 0xFE, 'a', 0, 'b', 0, 'c', 0}, 4, TRUE, L"abc"},
        {"UTF-16 too long", {0xFF, 0xFE, 'a', 0, 'b', 0, 'c', 0}, 3, FALSE, L""},
        {"ANSI too long", {'a', 'b', 'c'}, 3, FALSE, L""},
        {"UTF-8 mark and nothing", {0xEF, 0xBB, 0xBF, 0}, 64, FALSE, L""},
    };
    for (const Case& c : cases) {
        Decoded d = Decode(c.bytes, c.nCapacity);
        EXPECT_EQ(d.bResult, c.bResult) << c.pszWhat;
        EXPECT_EQ(d.text, c.pszText) << c.pszWhat;
    }
}

TEST(DAVDecodeTextTest, NullArgumentsFail)
{
    const BYTE bytes[] = {'a'};
    WCHAR out[4];
    UINT nChars = 4;
    EXPECT_FALSE(DAVDecodeText(nullptr, 1, out, &nChars));
    EXPECT_FALSE(DAVDecodeText(bytes, 1, nullptr, &nChars));
    EXPECT_FALSE(DAVDecodeText(bytes, 1, out, nullptr));
}
