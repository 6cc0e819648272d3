// The text functions of the SVG reader: tag names, attributes, numbers,
// tokens and colours, all on wide strings and without an XML parser.
#include "fileio/CVectorFileReader.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace {

// Cuts tag names and attribute values out of a tag's text and turns text into numbers, colours and
// tokens. The functions work only on their arguments and touch no reader state, so they can be
// called in any order. Malformed text raises no error: it yields an empty string, zero, black or
// the caller's fallback. ParseSvgColor hands the "#" form to ParseHexColor and the parts of rgb()
// to SvgInteger. NextToken and SplitTokens follow the same token rules, one consuming its text and
// the other walking along it, so a change to one belongs in both.
const wchar_t kNumberStart[] = L"0123456789.-";
const wchar_t kListSeparators[] = L", );";
const wchar_t kWhiteSpace[] = L" \t\r\n";

struct SvgColorName
{
    const wchar_t* name;
    COLORREF color;
};

// Names must be lower case here, because ParseSvgColor lowers its input before comparing for an
// exact match.
const SvgColorName kColorNames[] = {
    {L"blue", RGB(0, 0, 255)},       {L"red", RGB(255, 0, 0)},      {L"white", RGB(255, 255, 255)},
    {L"teal", RGB(0, 128, 128)},     {L"aqua", RGB(0, 255, 255)},   {L"navy", RGB(0, 0, 128)},
    {L"yellow", RGB(255, 255, 0)},   {L"olive", RGB(128, 128, 0)},  {L"lime", RGB(0, 255, 0)},
    {L"green", RGB(0, 128, 0)},      {L"maroon", RGB(128, 0, 0)},   {L"gray", RGB(128, 128, 128)},
    {L"silver", RGB(192, 192, 192)}, {L"purple", RGB(128, 0, 128)}, {L"fuchsia", RGB(255, 0, 255)},
};

// wcstod returns infinity when a number overflows; this keeps infinities and NaN out of the
// results.
double FiniteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

} // namespace

// The name ends at the first space, so a tag without one, or with one in front, gives an empty
// name. Trim drops a line break or tab standing between the name and that space.
CString CVectorFileReader::GetSvgTagName(const CString& tag)
{
    if (tag.IsEmpty() || tag[0] == L'~')
        return CString();
    const int space = tag.Find(L' ');
    if (space < 0)
        return CString();
    CString name = tag.Left(space);
    name.Trim();
    name.MakeLower();
    return name;
}

// Without keepCase the value comes back in lower case too, since it is cut from the lowered copy.
// A missing attribute and an empty one both return an empty string.
CString CVectorFileReader::GetSvgAttribute(const CString& tag, const CString& name, bool keepCase)
{
    CString text = tag;
    CString wanted = name;
    if (!keepCase) {
        text.MakeLower();
        wanted.MakeLower();
    }
    // Positions in the text, never copies of its rest: a tag may hold a
    // hundred thousand points.
    const wchar_t* chars = text;
    const int length = text.GetLength();
    const int wantedLength = wanted.GetLength();
    int start = 0;
    int space = text.Find(L' ');
    while (space >= 0) {
        // Within a run of blanks every space leads to the same word.
        start = std::max(start, space + 1);
        while (start < length && std::iswspace(chars[start]))
            ++start;
        // A match must begin right after blanks and be followed by "=", so looking for "width"
        // passes over "stroke-width", and "x" passes over "x1". The length test comes first to
        // keep wmemcmp inside the text.
        if (wantedLength > 0 && length - start >= wantedLength &&
            std::wmemcmp(chars + start, static_cast<const wchar_t*>(wanted), wantedLength) == 0) {
            int after = start + wantedLength;
            while (after < length && std::iswspace(chars[after]))
                ++after;
            if (after < length && chars[after] == L'=') {
                const int first = text.Find(L'"', after);
                // With no opening quote the rest from the "=" on is returned; with no closing
                // quote, everything after the opening one.
                if (first < 0)
                    return text.Mid(after);
                const int second = text.Find(L'"', first + 1);
                if (second < 0)
                    return text.Mid(first + 1);
                return text.Mid(first + 1, second - first - 1);
            }
        }
        space = text.Find(L' ', space + 1);
    }
    return CString();
}

// Knows upper-case digits only, so ParseHexColor raises the case first. Anything else counts as 0.
int CVectorFileReader::HexDigitValue(const CString& digit)
{
    if (digit.IsEmpty())
        return 0;
    const wchar_t c = digit[0];
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    return 0;
}

// Three digits are each doubled: "#F80" becomes "FF8800", which gives RGB(255, 136, 0).
COLORREF CVectorFileReader::ParseHexColor(const CString& text)
{
    CString digits = text.Left(1) == L"#" ? text.Mid(1) : text;
    const bool shortForm = digits.GetLength() == 3;
    // The zeros guarantee six digits to index, even for empty text: "#12" reads as "120000". The
    // short form has to be recognised before they are added, as they change the length.
    digits += L"00000000";
    digits.MakeUpper();
    if (shortForm)
        digits = CString(digits[0], 2) + CString(digits[1], 2) + CString(digits[2], 2);
    auto channel = [&digits](int at) {
        return static_cast<BYTE>(HexDigitValue(digits.Mid(at, 1)) * 16 + HexDigitValue(digits.Mid(at + 1, 1)));
    };
    return RGB(channel(0), channel(2), channel(4));
}

COLORREF CVectorFileReader::ParseSvgColor(const CString& text)
{
    if (text.Left(1) == L"#")
        return ParseHexColor(text);
    CString value = text;
    value.MakeLower();
    if (value.Left(4) == L"rgb(") {
        CString rest = value.Mid(4);
        CString number;
        int channels[3] = {};
        const wchar_t separators[3] = {L',', L',', L')'};
        for (int i = 0; i < 3; ++i) {
            const int at = rest.Find(separators[i]);
            if (at >= 0) {
                number = rest.Left(at);
                rest = rest.Mid(at + 1);
            }
            channels[i] = SvgInteger(number) & 0xFF;
        }
        return RGB(channels[0], channels[1], channels[2]);
    }
    for (const SvgColorName& entry : kColorNames)
        if (value == entry.name)
            return entry.color;
    // "black" has no table entry and arrives here, as does every unknown name.
    return RGB(0, 0, 0);
}

// n counts from 1. For "translate(10, 20)" the text before the "1" is skipped, the first pass
// takes "10" and leaves "20)", and the second takes "20". Asking for a third number finds nothing
// left and returns the fallback. A number that overflows gives 0, not the fallback.
double CVectorFileReader::GetNthNumber(const CString& text, int n, double fallback)
{
    const int start = text.FindOneOf(kNumberStart);
    if (start < 0 || n < 1)
        return fallback;
    CString rest = text.Mid(start);
    CString number;
    for (int found = 0; found < n; ++found) {
        if (rest.IsEmpty())
            return fallback;
        const int cut = rest.FindOneOf(kListSeparators);
        if (cut < 0) {
            number = rest;
            rest.Empty();
        } else {
            number = rest.Left(cut);
            rest = rest.Mid(cut + 1);
            rest.Trim(L" \t\r\n,");
        }
    }
    return FiniteOr(std::wcstod(number, nullptr), 0.0);
}

// Text before the first digit, point or minus is skipped, and wcstod stops at whatever follows the
// number, so "12.5px" gives 12.5. Text without a number gives 0.
float CVectorFileReader::ParseNumber(const CString& token)
{
    const int start = token.FindOneOf(kNumberStart);
    if (start < 0)
        return 0.0f;
    const double value = std::wcstod(static_cast<const wchar_t*>(token) + start, nullptr);
    // Beyond a float's range a number is no number.
    if (!std::isfinite(value) || std::fabs(value) > 1e30)
        return 0.0f;
    return static_cast<float>(value);
}

// Removes the token from the front of the caller's text. A delimiter ends the token and stays
// attached to it, except that trailing commas and semicolons are dropped.
CString CVectorFileReader::NextToken(CString& text, const CString& delimiters)
{
    text.Trim(kWhiteSpace);
    const int at = text.FindOneOf(delimiters);
    if (at < 0) {
        CString token = text;
        text.Empty();
        return token;
    }
    CString token = text.Left(at + 1);
    token.Trim(kWhiteSpace);
    token.TrimRight(L',');
    token.TrimRight(L';');
    text = text.Mid(at + 1);
    text.Trim(kWhiteSpace);
    text.TrimLeft(L',');
    text.TrimLeft(L';');
    // The search starts at the second character, so a delimiter standing alone stays a token and
    // is not put back again, which would keep the text from ever shrinking.
    if (token.GetLength() > 1) {
        const int inner = token.Mid(1).FindOneOf(delimiters);
        if (inner >= 0) {
            text = token.Mid(inner + 1) + text;
            token = token.Left(inner + 1);
        }
    }
    return token;
}

namespace {

bool InSet(const wchar_t* set, wchar_t c)
{
    for (; *set != L'\0'; ++set)
        if (*set == c)
            return true;
    return false;
}

} // namespace

// The text is never shortened: the position moves along it instead. What
// NextToken puts back in front of the text is always the one delimiter that
// ended a token ("12M" gives "12", then "M").
bool CVectorFileReader::SplitTokens(const CString& text, const CString& delimiters, CStringArray& tokens,
                                    INT_PTR maxTokens)
{
    // Both pointers look into the callers' strings, which stay unchanged throughout the loop.
    const wchar_t* chars = text;
    const wchar_t* delimiterSet = delimiters;
    int end = text.GetLength();
    while (end > 0 && InSet(kWhiteSpace, chars[end - 1]))
        --end;
    int pos = 0;
    wchar_t pending = 0;
    bool first = true;
    // The first pass runs for any text that is not empty, so blanks alone give one empty token, as
    // NextToken would. A pending delimiter keeps the loop going even when pos has already reached
    // the end.
    while (first ? !text.IsEmpty() : (pending != 0 || pos < end)) {
        // Tokens the array held before the call count towards the limit. Exactly maxTokens still
        // succeeds; false means more text was left, and the tokens found so far stay in the array.
        if (tokens.GetSize() >= maxTokens)
            return false;
        first = false;
        if (pending == 0)
            while (pos < end && InSet(kWhiteSpace, chars[pos]))
                ++pos;
        int at = pos;
        if (pending == 0)
            while (at < end && !InSet(delimiterSet, chars[at]))
                ++at;
        if (pending == 0 && at >= end) {
            tokens.Add(CString(chars + pos, end - pos));
            pos = end;
            continue;
        }
        // A pending character was already passed by pos, so it becomes a token by itself and
        // reading resumes at pos, not one past a delimiter.
        CString token = pending != 0 ? CString(pending, 1) : CString(chars + pos, at - pos + 1);
        int rest = pending != 0 ? pos : at + 1;
        pending = 0;
        token.Trim(kWhiteSpace);
        token.TrimRight(L',');
        token.TrimRight(L';');
        while (rest < end && InSet(kWhiteSpace, chars[rest]))
            ++rest;
        while (rest < end && chars[rest] == L',')
            ++rest;
        while (rest < end && chars[rest] == L';')
            ++rest;
        pos = rest;
        if (token.GetLength() > 1) {
            const int inner = token.Mid(1).FindOneOf(delimiters);
            if (inner >= 0) {
                pending = token[inner + 1];
                token = token.Left(inner + 1);
            }
        }
        tokens.Add(token);
    }
    return true;
}

// Reads the leading whole number, so "12.7" gives 12 and text without digits gives 0. wcstoll
// saturates on overflow, so even an endless row of digits ends at the limit of 536870912, and two
// such values add up to 1073741824, which an int still holds.
int CVectorFileReader::SvgInteger(const CString& text)
{
    const long long value = std::wcstoll(text, nullptr, 10);
    // Kept where sums and differences of two stay inside an int.
    constexpr long long kLimit = 1LL << 29;
    return static_cast<int>(value < -kLimit ? -kLimit : (value > kLimit ? kLimit : value));
}
