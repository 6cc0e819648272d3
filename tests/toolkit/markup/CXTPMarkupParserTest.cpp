/*
 * Checks how the parser turns a range of text into an XML document, or into an error code and
 * message. LoadText looks at the first character, passes the text on as a UTF-16 stream through
 * LoadDocumentStream, and on failure may repair an undeclared x prefix and load once more. Some
 * tests run the real XML component; the others use ScriptedParser, which overrides the load and
 * error-reading steps so that a chosen failure can be produced from any text.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <msxml.h>

#include <string>
#include <vector>

#include "toolkit/markup/CXTPMarkupParser.h"

namespace {

// The parser takes a start and an end pointer; for an empty string both are equal but not null,
// unlike the null pair tested separately.
BOOL Load(CXTPMarkupParser& parser, const std::wstring& text)
{
    return parser.LoadText(text.c_str(), text.c_str() + text.size());
}

// The text of the document's root element, white space included.
std::wstring RootText(CXTPMarkupParser& parser)
{
    // GetDocument hands out a reference, which is released below once the text has been copied.
    IXMLDOMDocument* pDocument = parser.GetDocument();
    if (pDocument == nullptr)
        return L"<none>";
    IXMLDOMElement* pRoot = nullptr;
    pDocument->get_documentElement(&pRoot);
    BSTR bstr = nullptr;
    pRoot->get_text(&bstr);
    std::wstring text(bstr != nullptr ? bstr : L"");
    ::SysFreeString(bstr);
    pRoot->Release();
    pDocument->Release();
    return text;
}

// Fails the first loads as the component does for an undeclared prefix,
// or with a given parse error, and records the text of every stream.
class ScriptedParser : public CXTPMarkupParser
{
public:
    // Counts the loads still to fail. With the default of 1 the first attempt fails and a retry
    // reaches the real component, so the repaired text has to be valid XML.
    int m_nFailures = 1;
    HRESULT m_hrLoad = S_FALSE;
    // Given back for each failed load, in place of what the document itself would report.
    CParseError m_error;
    std::vector<std::wstring> m_loaded;

protected:
    HRESULT LoadDocumentStream(IXMLDOMDocument* pDocument, IStream* pStream, BOOL* pbLoaded) override
    {
        STATSTG stat = {};
        pStream->Stat(&stat, STATFLAG_NONAME);
        std::vector<BYTE> bytes(static_cast<size_t>(stat.cbSize.QuadPart));
        ULONG nRead = 0;
        pStream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &nRead);
        // Reading has moved the stream to its end; without this the base class would find nothing
        // left to load.
        pStream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
        EXPECT_GE(nRead, 2u);
        // FF FE is the byte order mark of little-endian UTF-16, which tells the component the
        // encoding.
        EXPECT_EQ(0xFF, bytes[0]);
        EXPECT_EQ(0xFE, bytes[1]);
        // Skips the mark and counts two bytes per character: "<a/>" arrives as 10 bytes and is
        // recorded as (10 - 2) / 2 = 4 characters.
        m_loaded.emplace_back(reinterpret_cast<const WCHAR*>(bytes.data() + 2), (nRead - 2) / 2);
        if (m_nFailures > 0) {
            --m_nFailures;
            *pbLoaded = FALSE;
            return m_hrLoad;
        }
        return CXTPMarkupParser::LoadDocumentStream(pDocument, pStream, pbLoaded);
    }
    void ReadParseError(IXMLDOMDocument* /*pDocument*/, CParseError& error) override { error = m_error; }
};

// The leading space lets this go straight after the root's name.
const WCHAR kDeclaration[] = L" xmlns:x='http://schemas.microsoft.com/winfx/2006/xaml'";

} // namespace

// After any white space the text must begin with '<'. Anything else is turned down without an
// error: the code stays 0 and the text "No Error", so the return value alone tells a caller that
// nothing was loaded.
TEST(CXTPMarkupParserTest, FirstCharacterDecidesWhetherTextLoads)
{
    struct Case
    {
        const WCHAR* text;
        BOOL loads;
    };
    const Case cases[] = {
        {L"<a/>", TRUE}, {L" \t\r\n <a/>", TRUE}, {L"<?xml version='1.0'?>\n<a/>", TRUE},
        {L"", FALSE},    {L"   \n", FALSE},       {L"a<b/>", FALSE},
    };
    for (const Case& c : cases) {
        CXTPMarkupParser parser;
        EXPECT_EQ(c.loads, Load(parser, c.text)) << c.text;
        if (!c.loads) {
            EXPECT_EQ(0, parser.GetErrorCode());
            EXPECT_EQ(nullptr, parser.GetDocument());
            EXPECT_STREQ(L"No Error", parser.GetErrorText().GetString());
        }
    }
    CXTPMarkupParser parser;
    EXPECT_FALSE(parser.LoadText(nullptr, nullptr));
}

TEST(CXTPMarkupParserTest, WhiteSpaceInsideElementsStays)
{
    CXTPMarkupParser parser;
    ASSERT_TRUE(Load(parser, L"<a>  x <b> y </b>\n</a>"));
    // The pieces are "  x ", " y " and the line break before the end tag, joined unchanged;
    // trimming any of them would break the match.
    EXPECT_EQ(L"  x  y \n", RootText(parser));
}

TEST(CXTPMarkupParserTest, MalformedMarkupGivesTheXmlErrorText)
{
    CXTPMarkupParser parser;
    EXPECT_FALSE(Load(parser, L"<a><b></a>"));
    EXPECT_LT(parser.GetErrorCode(), 0);
    EXPECT_EQ(nullptr, parser.GetDocument());
    EXPECT_EQ(0, wcsncmp(L"XML Error [0x", parser.GetErrorText().GetString(), 13)) << parser.GetErrorText().GetString();

    // A later good load starts afresh.
    EXPECT_TRUE(Load(parser, L"<a/>"));
    EXPECT_EQ(0, parser.GetErrorCode());
}

// The declaration goes right after the root's name, before a '>', a blank or a tab, and past
// leading blanks or an XML declaration. The second case has no x prefix at all: the reported error
// triggers the repair, not a search of the text.
TEST(CXTPMarkupParserTest, UndeclaredXPrefixIsDeclaredOnTheRootAndRetriedOnce)
{
    struct Case
    {
        const WCHAR* text;
        std::wstring repaired;
    };
    const std::wstring decl(kDeclaration);
    const Case cases[] = {
        {L"<Root x:Key='a'/>", L"<Root" + decl + L" x:Key='a'/>"},
        {L"  <Root>text</Root>", L"  <Root" + decl + L">text</Root>"},
        {L"<?xml version='1.0'?>\n<Root\tx:Name='n'/>", L"<?xml version='1.0'?>\n<Root" + decl + L"\tx:Name='n'/>"},
    };
    for (const Case& c : cases) {
        ScriptedParser parser;
        parser.m_error.hrCode = static_cast<HRESULT>(0xC00CE01DUL);
        parser.m_error.strReason = L"Reference to undeclared namespace prefix: 'x'.\r\n";
        EXPECT_TRUE(Load(parser, c.text)) << c.text;
        ASSERT_EQ(2u, parser.m_loaded.size());
        EXPECT_EQ(c.text, parser.m_loaded[0]);
        EXPECT_EQ(c.repaired, parser.m_loaded[1]);
        EXPECT_EQ(54u, decl.size() - 1);
    }

    // The retry runs once per load, and only for the x prefix.
    ScriptedParser always;
    // Ten failures are more than the parser may use up: each LoadText stops after the first try
    // and one retry, giving 2 recorded streams and then 4.
    always.m_nFailures = 10;
    always.m_error.hrCode = static_cast<HRESULT>(0xC00CE01DUL);
    always.m_error.strReason = L"Reference to undeclared namespace prefix: 'x'.";
    EXPECT_FALSE(Load(always, L"<Root x:Key='a'/>"));
    EXPECT_EQ(2u, always.m_loaded.size());
    EXPECT_FALSE(Load(always, L"<Root x:Key='a'/>"));
    EXPECT_EQ(4u, always.m_loaded.size());

    ScriptedParser other;
    other.m_error.hrCode = static_cast<HRESULT>(0xC00CE01DUL);
    // The error code is the same as before, so it is the prefix named in the reason that rules out
    // a retry.
    other.m_error.strReason = L"Reference to undeclared namespace prefix: 'y'.";
    EXPECT_FALSE(Load(other, L"<Root y:Key='a'/>"));
    EXPECT_EQ(1u, other.m_loaded.size());
}

TEST(CXTPMarkupParserTest, ErrorTexts)
{
    struct Case
    {
        HRESULT hrLoad;
        HRESULT hrCode;
        const WCHAR* reason;
        const WCHAR* source;
        std::wstring expected;
    };
    // The first case loses its line breaks inside and after the reason and after the source; the
    // second shows the placeholders for empty ones. 3:7 is line and column. S_FALSE is a success
    // code, so in these two the message comes from the parse error.
    const Case cases[] = {
        {S_FALSE, static_cast<HRESULT>(0xC00CE50DUL), L"End tag 'b' does not match\r\n the start tag 'a'.\r\n",
         L"</b>\n", L"XML Error [0xC00CE50D] 'End tag 'b' does not match the start tag 'a'.' at 3:7 '</b>'"},
        {S_FALSE, E_FAIL, L"", L"", L"XML Error [0x80004005] '{reason unknown}' at 3:7 '{source unknown}'"},
        // A positive parse code with a failed load reports the load's result.
        {E_ACCESSDENIED, 0, L"ignored", L"", std::wstring(CXTPMarkupParser::FormatErrorMessage(E_ACCESSDENIED))},
    };
    for (const Case& c : cases) {
        ScriptedParser parser;
        parser.m_hrLoad = c.hrLoad;
        parser.m_error.hrCode = c.hrCode;
        parser.m_error.nLine = 3;
        parser.m_error.nColumn = 7;
        parser.m_error.strReason = c.reason;
        parser.m_error.strSource = c.source;
        EXPECT_FALSE(Load(parser, L"<a/>"));
        EXPECT_EQ(c.expected, std::wstring(parser.GetErrorText().GetString()));
    }
    // Guards the last case above: if this text were empty, two empty strings would compare equal
    // there and prove nothing.
    EXPECT_FALSE(CXTPMarkupParser::FormatErrorMessage(E_ACCESSDENIED).IsEmpty());
    // A code without a system message falls back to its hexadecimal value.
    EXPECT_STREQ(L"Unknown error 0xA00F1234",
                 CXTPMarkupParser::FormatErrorMessage(static_cast<HRESULT>(0xA00F1234UL)).GetString());
}
