/*
 * Builds small markup texts with dav:Script blocks and checks what their code did, through the
 * lines it logged, the properties it set and the error text of the build. The fixture's Build
 * parses a text, builds it in the context made for the test and keeps the root and the message.
 * Scripts report through debugLog, which the runtime passes to a log shared by the tests. The
 * context gives access to the engine while the engine holds a reference to the context, so the
 * scripts have to be reset before the context can go away.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "MarkupBuildTestTypes.h"
#include "tests/support/CpuTime.h"
#include "tests/support/MessagePump.h"
#include "toolkit/markup/CScriptRunBound.h"
#include "toolkit/markup/CXTPActiveScriptEngine.h"
#include "toolkit/markup/CXTPActiveScriptStdRuntime.h"
#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDavScript.h"
#include "toolkit/markup/CXTPMarkupInputElement.h"
#include "toolkit/markup/CXTPMarkupParser.h"
#include "toolkit/markup/CXTPMarkupRoutedEventArgs.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {

// The debug output is a plain function that receives only the text, so its lines have to be
// collected in a global. SetUp empties it, and tests that compare the log after several builds
// clear it in between.
std::vector<std::wstring> g_log;

void RecordLog(LPCWSTR lpszText)
{
    g_log.emplace_back(lpszText);
}

// Takes the expected text from the builder's own formatter, so the comparison holds in whatever
// language the system reports its errors. It says nothing about the wording itself; SystemMessage
// below asks the system directly for that.
std::wstring MessageOf(HRESULT hr)
{
    WCHAR szText[512] = {};
    CXTPMarkupBuilder::FormatComError(hr, szText, 512);
    return szText;
}

// Markup of a box holding the blocks given.
std::wstring BoxWith(const std::wstring& content, const std::wstring& attributes = L"")
{
    // The dav prefix is bound on the root, so blocks in the content can use it without declaring
    // it again.
    return L"<BuildBox xmlns:dav='urn:dav' " + attributes + L">" + content + L"</BuildBox>";
}

std::wstring Script(const std::wstring& code, const std::wstring& attributes = L"")
{
    // Inside CDATA the code can hold < and & as they are, for example the loop condition i <
    // 100000 or the & that joins strings in VBScript. The code itself must not contain the closing
    // sequence of a CDATA section.
    return L"<dav:Script " + attributes + L"><![CDATA[" + code + L"]]></dav:Script>";
}

class CXTPMarkupDavScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_log.clear();
        // The sink is static and outlives the fixture, so TearDown sets it back to null.
        CXTPActiveScriptStdRuntime::SetDebugOutput(&RecordLog);
        m_pContext = DAVMarkupCreateContext(nullptr, FALSE);
    }
    void TearDown() override
    {
        // The order counts. The handler, which a script may have supplied, and the element tree
        // are let go first, then the scripts with their hold on the context. Only then can the
        // count be down to the one reference of the fixture, which the release call gives back.
        m_pContext->SetHandler(nullptr);
        ReleaseRoot();
        // The engine keeps the context until the scripts are reset.
        m_pContext->ResetScripts();
        EXPECT_EQ(1, m_pContext->GetRefCount());
        DAVMarkupReleaseContext(&m_pContext);
        CXTPActiveScriptStdRuntime::SetDebugOutput(nullptr);
    }

    void ReleaseRoot()
    {
        if (m_pRoot != nullptr)
            m_pRoot->Release();
        m_pRoot = nullptr;
    }

    // Builds the text; the root stays for the test, the message is kept.
    TestBuildBox* Build(const std::wstring& text)
    {
        // The root of an earlier build goes first, so element pointers taken from that build must
        // not be used after this call.
        ReleaseRoot();
        CXTPMarkupParser parser;
        // The texts have to be well formed even in the failure tests: the errors examined there
        // come from the build and not from the parser.
        EXPECT_TRUE(parser.LoadText(text.c_str(), text.c_str() + text.size())) << parser.GetErrorText().GetString();
        CXTPMarkupBuilder builder(m_pContext);
        // The reference returned by the builder stays in m_pRoot until ReleaseRoot. Callers get a
        // borrowed pointer to the same object, null after a failed build, and must not release it.
        m_pRoot = builder.Build(&parser);
        m_strError = builder.GetErrorText().GetString();
        return static_cast<TestBuildBox*>(MarkupDynamicCast(TestBuildBox::s_pMarkupType, m_pRoot));
    }

    CXTPMarkupContext* m_pContext = nullptr;
    CXTPMarkupUIElement* m_pRoot = nullptr;
    std::wstring m_strError;
};

} // namespace

TEST_F(CXTPMarkupDavScriptTest, BlocksRunInDocumentOrderInOneEngine)
{
    // The second block appends to an array that the first one declared, so the joined text proves
    // a common global scope as well as the order. It also shows that naming JScript agrees with
    // leaving the language out.
    TestBuildBox* pBox =
        Build(BoxWith(Script(L"var order = ['first'];") + L"<BuildBox/>" +
                      Script(L"order.push('second'); debugLog(order.join(','));", L"Language='JScript'")));
    ASSERT_NE(nullptr, pBox) << m_strError;
    EXPECT_EQ(std::vector<std::wstring>{L"first,second"}, g_log);
    // The blocks are extensions of the box, not its content.
    EXPECT_EQ(2, pBox->GetExtensionCount());
    EXPECT_EQ(1u, pBox->m_children.size());
    EXPECT_NE(nullptr, m_pContext->GetScriptEngine());
    EXPECT_NE(nullptr, m_pContext->GetScriptRuntime());
}

TEST_F(CXTPMarkupDavScriptTest, AnotherLanguageGetsTheSameRuntimeAndItems)
{
    // VBScript reports an undeclared name as Empty, so the word Object appears twice only if both
    // the named element and MarkupContext were made known to this engine.
    ASSERT_NE(nullptr, Build(BoxWith(Script(L"debugLog \"VBScript sees \" & TypeName(box) & \" \" & "
                                            L"TypeName(MarkupContext)",
                                            L"Language='VBScript'"),
                                     L"Name='box'")))
        << m_strError;
    ASSERT_EQ(1u, g_log.size());
    EXPECT_EQ(L"VBScript sees Object Object", g_log[0]);
}

TEST_F(CXTPMarkupDavScriptTest, MarkupWithoutScriptsMakesNoEngine)
{
    // Neither a named element nor a script block without code is enough to bring an engine into
    // being.
    ASSERT_NE(nullptr, Build(BoxWith(L"<BuildBox Name='named'/><dav:Script/>")));
    EXPECT_EQ(nullptr, m_pContext->GetScriptEngine());
    EXPECT_EQ(nullptr, m_pContext->GetScriptRuntime());

    // A new build discards the scripts of the one before.
    ASSERT_NE(nullptr, Build(BoxWith(Script(L"debugLog('ran');"))));
    ASSERT_NE(nullptr, m_pContext->GetScriptEngine());
    ASSERT_NE(nullptr, Build(BoxWith(L"")));
    EXPECT_EQ(nullptr, m_pContext->GetScriptEngine());
    EXPECT_EQ(nullptr, m_pContext->GetScriptRuntime());
}

TEST_F(CXTPMarkupDavScriptTest, FailuresGiveTheirMessages)
{
    struct Case
    {
        std::wstring markup;
        std::wstring message;
    };
    // Language names are compared with their case: 'jscript' followed by the default 'JScript'
    // counts as a change of language, and the message quotes both spellings. The texts are
    // compared in full, so a change of wording in the builder has to be made here too.
    const Case cases[] = {
        {BoxWith(Script(L"var a = 1;") + Script(L"Dim a", L"Language='VBScript'")),
         L"'VBScript' script engine is not allowed to use when 'JScript' is already used."},
        {BoxWith(Script(L"var a = 1;", L"Language='jscript'") + Script(L"var b = 1;")),
         L"'JScript' script engine is not allowed to use when 'jscript' is already used."},
        {BoxWith(Script(L"var a = 1;", L"Language='NoSuchScriptLanguage'")), MessageOf(CO_E_CLASSSTRING)},
        {BoxWith(Script(L"var = ;")), L"Script error [0x800A03EA]: Syntax error"},
        // A run-time error of global code, as Wine's JScript describes it.
        {BoxWith(Script(L"debugLog('before'); noSuchFunction();")), L"Script error [0x800A138F]: Object expected"},
        // Wine's VBScript reports compile errors without a description.
        {BoxWith(Script(L"Dim = ", L"Language='VBScript'")), L"Script error [0x80004005]: <unknown>"},
        {BoxWith(L"<dav:Script Source='C:\\no\\such\\folder\\script.js'>var a = 1;</dav:Script>"),
         L"dav:Script does not allow combining script source and content"},
        {BoxWith(L"<dav:Script Source='C:\\windows\\no-such-script.js'/>"),
         MessageOf(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND))},
        // The test executable has resources, so the missing type is named as such.
        {BoxWith(L"<dav:Script Source='res://./NOSUCHTYPE/NoSuchScript'/>"),
         MessageOf(HRESULT_FROM_WIN32(ERROR_RESOURCE_TYPE_NOT_FOUND))},
        {BoxWith(L"<dav:Script><BuildBox/></dav:Script>"),
         L"Cannot add content to an object of type 'CXTPMarkupDavScript'"},
    };
    for (const Case& c : cases) {
        // The cases share one context, so each also shows that the failures before it left nothing
        // behind that changes its message.
        EXPECT_EQ(nullptr, Build(c.markup)) << c.markup;
        EXPECT_EQ(c.message, m_strError) << c.markup;
        // Guards the rows whose expected text comes from MessageOf: if the formatter gave nothing,
        // both sides would be empty and the comparison above would still pass.
        EXPECT_FALSE(m_strError.empty());
    }
    // A failed engine is not kept.
    Build(BoxWith(Script(L"var a = 1;", L"Language='NoSuchScriptLanguage'")));
    EXPECT_EQ(nullptr, m_pContext->GetScriptEngine());
}

TEST_F(CXTPMarkupDavScriptTest, NamedElementsAreReachableByName)
{
    // One name belongs to the root and the other to an element two levels down, so names from the
    // whole tree reach the script. A type name such as BuildBox is not among them and stays
    // undefined.
    TestBuildBox* pBox = Build(BoxWith(L"<BuildBox><BuildBox Name='inner'/></BuildBox><BuildBox/>" +
                                           Script(L"debugLog(typeof outer + ' ' + typeof inner);"
                                                  L"inner.Tag = 'set by script';"
                                                  L"debugLog(typeof MarkupContext + ' ' + typeof BuildBox);"),
                                       L"Name='outer'"));
    ASSERT_NE(nullptr, pBox) << m_strError;
    EXPECT_EQ((std::vector<std::wstring>{L"object object", L"object undefined"}), g_log);
    auto* pInner = static_cast<TestBuildBox*>(pBox->FindName(L"inner"));
    ASSERT_NE(nullptr, pInner);
    // The script assigned a plain string. It must arrive as a markup string object, which the cast
    // confirms before the text is read.
    auto* pTag = static_cast<CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pInner->GetTag()));
    ASSERT_NE(nullptr, pTag);
    EXPECT_STREQ(L"set by script", pTag->GetBuffer());

    // Compares addresses: the items registered with the engine are the elements of the tree
    // themselves, not copies.
    CXTPActiveScriptEngine* pEngine = m_pContext->GetScriptEngine();
    EXPECT_EQ(pBox, pEngine->FindNamedItemObject(L"outer"));
    EXPECT_EQ(pInner, pEngine->FindNamedItemObject(L"inner"));
}

TEST_F(CXTPMarkupDavScriptTest, TimeoutsFireOnceFromTheMessageLoop)
{
    // The callback clears its own timer while it is running, which must do no harm. A null
    // callback gives the id 0 and schedules nothing. Its line comes first in the log although it
    // stands last in the code, because time-outs wait for the message loop and that does not turn
    // before PumpUntil.
    ASSERT_NE(nullptr, Build(BoxWith(Script(L"var count = 0;"
                                            L"var id = setTimeout(function () {"
                                            L"  count++; clearTimeout(id); debugLog('tick ' + count);"
                                            L"}, 5);"
                                            L"debugLog('null gives ' + setTimeout(null, 5));"))))
        << m_strError;
    ASSERT_TRUE(PumpUntil([] { return g_log.size() >= 2; }));
    // This condition never holds, so messages are pumped until the limit runs out. A timer that
    // fired again would add a second tick to the log in that time.
    PumpUntil([] { return false; }, 60);
    EXPECT_EQ((std::vector<std::wstring>{L"null gives 0", L"tick 1"}), g_log);
}

TEST_F(CXTPMarkupDavScriptTest, ScriptFunctionsHandleEventsThroughTheHandler)
{
    // The start tag names OnUp before the script has supplied a handler, so the name cannot be
    // bound while the tag is read. It is found as a member of the handler object, not among the
    // global functions. Comparing args.Source with box also requires that the script sees one
    // element as the same object by either route.
    TestBuildBox* pBox = Build(BoxWith(Script(L"var handler = { OnUp: function (sender, args) {"
                                              L"  debugLog('up ' + sender.Tag + ' ' + (args.Source == box)); } };"
                                              L"MarkupContext.SetHandler(handler);"),
                                       L"Name='box' Tag='the box' MouseLeftButtonUp='OnUp'"));
    ASSERT_NE(nullptr, pBox) << m_strError;
    CXTPMarkupRoutedEventArgs args(CXTPMarkupInputElement::m_pMouseLeftButtonUpEvent, pBox);
    pBox->RaiseEvent(&args);
    EXPECT_EQ(std::vector<std::wstring>{L"up the box true"}, g_log);
}

TEST_F(CXTPMarkupDavScriptTest, CodeFromASourceRunsWhenItsBlockIsBuilt)
{
    WCHAR szFolder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, szFolder);
    // The name is fixed, and CREATE_ALWAYS replaces a file that an interrupted run left in the
    // folder.
    const std::wstring path = std::wstring(szFolder) + L"pantello-dav-script.js";
    // UTF-8 with its byte-order mark.
    const char bytes[] =
        "\xEF\xBB\xBF"
        "debugLog('from the file: ' + typeof box);";
    HANDLE hFile = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
    // The array ends with a null from the string literal; the size is reduced by one so that this
    // byte does not get into the script file.
    DWORD nWritten = 0;
    ::WriteFile(hFile, bytes, sizeof(bytes) - 1, &nWritten, nullptr);
    ::CloseHandle(hFile);
    const std::wstring empty = std::wstring(szFolder) + L"pantello-dav-empty.js";
    hFile = ::CreateFileW(empty.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ::CloseHandle(hFile);

    EXPECT_NE(nullptr,
              Build(BoxWith(Script(L"debugLog('inline');") + L"<dav:Script Source='" + path + L"'/>" +
                                L"<dav:Script Source='file://" + empty + L"'/>" + Script(L"debugLog('inline again');"),
                            L"Name='box'")))
        << m_strError;
    // The middle line shows that the byte-order mark did not reach the engine as code, and that
    // code from a file sees the same named elements as inline code.
    EXPECT_EQ((std::vector<std::wstring>{L"inline", L"from the file: object", L"inline again"}), g_log);
    ::DeleteFileW(path.c_str());
    ::DeleteFileW(empty.c_str());
}

TEST_F(CXTPMarkupDavScriptTest, TheEngineKeepsTheContextUntilTheScriptsAreReset)
{
    // Taken before the first build, so it includes no share of an engine. Once the root is
    // released, whatever exceeds this number is held on behalf of the scripts, and ResetScripts
    // must give back exactly that.
    const LONG nBefore = m_pContext->GetRefCount();
    ASSERT_NE(nullptr, Build(BoxWith(Script(L"debugLog(typeof box);"), L"Name='box'")));
    ReleaseRoot();
    EXPECT_GT(m_pContext->GetRefCount(), nBefore);
    m_pContext->ResetScripts();
    EXPECT_EQ(nBefore, m_pContext->GetRefCount());
}

TEST_F(CXTPMarkupDavScriptTest, TheLanguageIsJScriptUnlessNamed)
{
    // The object is created without any markup, so the language found here is the default of the
    // object itself and was not set by a builder. The reference belongs to the test, which
    // releases it at the end.
    CXTPMarkupDavScript* pScript =
        static_cast<CXTPMarkupDavScript*>(m_pContext->CreateMarkupObject(CXTPMarkupDavScript::s_pMarkupType));
    ASSERT_NE(nullptr, pScript);
    EXPECT_STREQ(L"JScript", pScript->GetLanguage());
    EXPECT_EQ(nullptr, pScript->GetSource());
    EXPECT_EQ(CXTPMarkupDavScript::s_pMarkupType, CXTPMarkupType::LookupTag(L"dav:Script"));
    pScript->Release();
}

TEST_F(CXTPMarkupDavScriptTest, MarkupThatScriptsBuildReplacesTheirScripts)
{
    // From global code: the running engine is closed once it has returned.
    ASSERT_NE(nullptr, Build(BoxWith(Script(L"debugLog('outer');"
                                            L"var inner = MarkupContext.Parse(\"<BuildBox xmlns:dav='urn:dav'>"
                                            L"<dav:Script>debugLog('inner');</dav:Script></BuildBox>\");"
                                            L"debugLog('after ' + (inner != null));"))))
        << m_strError;
    // The inner line lies between the two outer ones: Parse builds the nested markup and runs its
    // script before it returns, and the outer code then goes on although its scripts have been
    // replaced.
    EXPECT_EQ((std::vector<std::wstring>{L"outer", L"inner", L"after true"}), g_log);
    EXPECT_NE(nullptr, m_pContext->GetScriptEngine());

    // From a time-out: the markup built has no scripts left.
    g_log.clear();
    ASSERT_NE(nullptr, Build(BoxWith(Script(L"setTimeout(function () {"
                                            L"  MarkupContext.Parse('<BuildBox/>'); debugLog('still running');"
                                            L"}, 1);"))))
        << m_strError;
    // The time-out runs inside this loop. Its Parse call discards the scripts that the callback
    // itself belongs to, yet the callback must still reach its debugLog line.
    ASSERT_TRUE(PumpUntil([] { return !g_log.empty(); }));
    EXPECT_EQ(std::vector<std::wstring>{L"still running"}, g_log);
    EXPECT_EQ(nullptr, m_pContext->GetScriptEngine());
}

namespace {

// The bytes of a text in UTF-8 with a byte-order mark, in UTF-16 with one,
// or in the system's ANSI code page.
std::string EncodeText(const std::wstring& text, int nEncoding)
{
    // The number selects the encoding: 0 is UTF-8, 1 is UTF-16 and anything else the ANSI code
    // page. On Windows a wchar_t is a little-endian UTF-16 unit, so the text can follow the mark
    // FF FE exactly as it lies in memory.
    if (nEncoding == 1) {
        std::string bytes = "\xFF\xFE";
        bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
        return bytes;
    }
    const UINT nCodePage = nEncoding == 0 ? CP_UTF8 : CP_ACP;
    // The first call only measures. With the length passed explicitly, no terminating null is
    // counted or written, so the string has exactly the size of the converted text.
    const int nBytes =
        ::WideCharToMultiByte(nCodePage, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(nBytes), '\0');
    ::WideCharToMultiByte(nCodePage, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), nBytes, nullptr,
                          nullptr);
    return nEncoding == 0 ? "\xEF\xBB\xBF" + bytes : bytes;
}

// Asks the system without going through the builder's formatter, so that formatter is checked
// against an independent source. Inserts are ignored because no arguments are passed for them.
// System texts end in a line break, which is cut off here since the builder's message is expected
// without one. If the system has no text, the result is empty.
std::wstring SystemMessage(HRESULT hr)
{
    WCHAR szText[512] = {};
    ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, static_cast<DWORD>(hr), 0,
                     szText, 512, nullptr);
    std::wstring text = szText;
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r'))
        text.pop_back();
    return text;
}

} // namespace

TEST_F(CXTPMarkupDavScriptTest, SourceFilesInEachEncodingSetANamedElementsProperty)
{
    WCHAR szFolder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, szFolder);
    const std::wstring path = std::wstring(szFolder) + L"pantello-dav-encoded.js";
    // The ANSI case keeps to characters every ANSI code page holds.
    const struct
    {
        const wchar_t* name;
        int nEncoding;
        std::wstring tag;
    } cases[] = {
        {L"UTF-8", 0, L"caf\u00E9 \u20AC"},
        {L"UTF-16", 1, L"caf\u00E9 \u20AC"},
        {L"ANSI", 2, L"plain text"},
    };
    // Each round overwrites the same path, so the build has to read the file anew; contents
    // remembered by name would give the tag of the round before.
    for (const auto& c : cases) {
        const std::string bytes = EncodeText(L"inner.Tag = '" + c.tag + L"';", c.nEncoding);
        HANDLE hFile = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
        DWORD nWritten = 0;
        ::WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &nWritten, nullptr);
        ::CloseHandle(hFile);

        TestBuildBox* pBox = Build(BoxWith(L"<BuildBox Name='inner'/><dav:Script Source='" + path + L"'/>"));
        ASSERT_NE(nullptr, pBox) << c.name << L": " << m_strError;
        CXTPMarkupObject* pInner = pBox->FindName(L"inner");
        ASSERT_NE(nullptr, pInner) << c.name;
        auto* pTag = static_cast<CXTPMarkupString*>(
            MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, static_cast<TestBuildBox*>(pInner)->GetTag()));
        ASSERT_NE(nullptr, pTag) << c.name;
        // In UTF-8 the accented letter takes two bytes and the euro sign three, so a file read in
        // the wrong encoding would yield a different text here.
        EXPECT_EQ(c.tag, pTag->GetBuffer()) << c.name;
    }
    ::DeleteFileW(path.c_str());

    // A resource of the program's own module (MarkupImageTest.rc).
    TestBuildBox* pBox = Build(BoxWith(L"<BuildBox Name='inner'/><dav:Script Source='res://./JSCRIPT/DAVSCRIPT'/>"));
    // The address names the module, the resource type and the resource in that order, with the dot
    // standing for the running program.
    ASSERT_NE(nullptr, pBox) << m_strError;
    auto* pTag = static_cast<CXTPMarkupString*>(MarkupDynamicCast(
        CXTPMarkupString::s_pMarkupType, static_cast<TestBuildBox*>(pBox->FindName(L"inner"))->GetTag()));
    ASSERT_NE(nullptr, pTag);
    EXPECT_STREQ(L"from a resource", pTag->GetBuffer());
}

TEST_F(CXTPMarkupDavScriptTest, AFailingBlockQueuesNoScript)
{
    // The system's own text for the missing file, in whatever words it has.
    EXPECT_EQ(nullptr, Build(BoxWith(L"<dav:Script Source='file://C:\\windows\\no-such-script.js'/>")));
    EXPECT_EQ(SystemMessage(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)), m_strError);
    EXPECT_FALSE(m_strError.empty());

    // None of these leaves script text behind for the engine: a following
    // build of the same context runs only its own.
    const std::wstring failing[] = {
        Script(L"debugLog('combined');", L"Source='C:\\windows\\no-such-script.js'"),
        Script(L"debugLog('unknown');", L"Language='NoSuchScriptLanguage'"),
        Script(L"debugLog('first');") + Script(L"debugLog 2", L"Language='VBScript'"),
    };
    // The last markup begins with a valid block, yet nothing may be logged: its code must not have
    // run by the time the second block is refused. The build after each failure uses the same
    // context, so code left waiting would show up next to its single line.
    for (const std::wstring& markup : failing) {
        g_log.clear();
        EXPECT_EQ(nullptr, Build(BoxWith(markup))) << markup;
        EXPECT_TRUE(g_log.empty()) << markup;
        ASSERT_NE(nullptr, Build(BoxWith(Script(L"debugLog('next');")))) << m_strError;
        EXPECT_EQ(std::vector<std::wstring>{L"next"}, g_log) << markup;
    }
}

// Code that never ends is stopped once it has taken its bound of processor
// time; the build fails with its message and the context takes new scripts.
TEST_F(CXTPMarkupDavScriptTest, AScriptThatNeverEndsIsStoppedAtItsBound)
{
    // Ties the short bound to a scope, so that it does not stay in force for later tests even when
    // an ASSERT leaves this one early.
    struct ShortBound
    {
        ShortBound() { CScriptRunBound::SetCpuMilliseconds(300); }
        ~ShortBound() { CScriptRunBound::SetCpuMilliseconds(0); }
    };
    // Held by pointer so that it can be ended before the last build, while the test is still
    // running.
    auto bound = std::make_unique<ShortBound>();
    // The second loop cuts its string whenever it passes 1000 characters, so memory stays small
    // and the processor time alone ends it. The VBScript code needs real line breaks, as its
    // statements end with the line.
    const std::wstring endless[] = {
        Script(L"debugLog('start'); var i = 0; while (true) { i++; }"),
        Script(L"var s = ''; for (;;) { s = s + 'x'; if (s.length > 1000) s = ''; }"),
        Script(L"debugLog \"start\"\nDim i\nDo\n i = i + 1\nLoop", L"Language='VBScript'"),
    };
    for (const std::wstring& markup : endless) {
        SCOPED_TRACE(markup);
        // Measures processor time, the same quantity that the bound limits. The ceiling of 5000
        // lies far above the 300 that were set, so the check finds a script that was not stopped
        // in time without depending on an exact moment.
        const CpuStopwatch cpu;
        EXPECT_EQ(nullptr, Build(BoxWith(markup)));
        EXPECT_EQ(L"Script ran past its time limit and was stopped", m_strError);
        EXPECT_LT(cpu.Milliseconds(), 5000.0);
        EXPECT_EQ(nullptr, m_pContext->GetScriptEngine());
        // Two of the endless scripts log a line before they are stopped; it has to go before the
        // next build is compared.
        g_log.clear();
        ASSERT_NE(nullptr, Build(BoxWith(Script(L"debugLog('next');"), L"Name='box'"))) << m_strError;
        EXPECT_EQ(std::vector<std::wstring>{L"next"}, g_log);
    }
    // Code within the bound runs to its end.
    bound.reset();
    g_log.clear();
    // The sum of 0 to 99999 is 100000 * 99999 / 2 = 4999950000. That is more than 32 bits hold,
    // but script numbers are doubles, so it stays exact and is written out in full. Adding it to
    // an empty string turns it into the text that debugLog records.
    ASSERT_NE(nullptr, Build(BoxWith(Script(L"var n = 0; for (var i = 0; i < 100000; i++) n += i; debugLog('' + n);"))))
        << m_strError;
    EXPECT_EQ(std::vector<std::wstring>{L"4999950000"}, g_log);
}
