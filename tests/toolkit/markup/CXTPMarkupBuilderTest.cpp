/*
 * Builds element trees from markup text and checks the values, content, resources and error
 * messages that come out. The fixture sends each text through a parser and a builder on one
 * context, then keeps the root and the message for the test to inspect. The test element types
 * come from a shared header and record the children, texts and extensions they are given. Most
 * tests run a table of cases through Build, while some call the public parse and validate
 * functions directly. A new Build releases the previous tree, so pointers into an older tree must
 * not be used after it.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "MarkupBuildTestTypes.h"
#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupCollection.h"
#include "toolkit/markup/CXTPMarkupInlineCollection.h"
#include "toolkit/markup/CXTPMarkupColor.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupEnum.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupParser.h"
#include "toolkit/markup/CXTPMarkupRun.h"
#include "toolkit/markup/CXTPMarkupSolidColorBrush.h"
#include "toolkit/markup/CXTPMarkupStaticExtension.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupTextBlock.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {

class CXTPMarkupBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override { m_pContext = DAVMarkupCreateContext(nullptr, FALSE); }
    void TearDown() override
    {
        // The tree goes before the context it was built on. The root is null when the last build
        // failed.
        if (m_pRoot != nullptr)
            m_pRoot->Release();
        DAVMarkupReleaseContext(&m_pContext);
    }

    // Builds the text; the root stays for the test, the message is kept.
    TestBuildBox* Build(const std::wstring& text)
    {
        // Releases the previous tree first, so elements obtained from an earlier call are no
        // longer valid. A test that needs two trees at once can't use this method for both.
        if (m_pRoot != nullptr)
            m_pRoot->Release();
        // Cleared at once, so that TearDown can't release the old root again if the build is left
        // early.
        m_pRoot = nullptr;
        CXTPMarkupParser parser;
        // The end pointer is one past the last character, so the length comes from the string and
        // not from a terminator.
        parser.LoadText(text.c_str(), text.c_str() + text.size());
        CXTPMarkupBuilder builder(m_pContext);
        m_pRoot = builder.Build(&parser);
        // Copied now because the builder, and the message with it, ends with this method.
        m_strError = builder.GetErrorText().GetString();
        // Null means that the build failed or that the root is not a TestBuildBox; the kept
        // message tells the two apart. A BuildPara root passes the cast as well.
        return static_cast<TestBuildBox*>(MarkupDynamicCast(TestBuildBox::s_pMarkupType, m_pRoot));
    }

    CXTPMarkupContext* m_pContext = nullptr;
    // Owned by the fixture. Tests borrow it through the pointer that Build returns.
    CXTPMarkupUIElement* m_pRoot = nullptr;
    std::wstring m_strError;
};

std::wstring StringOf(CXTPMarkupObject* pObject)
{
    auto* pString = static_cast<CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pObject));
    return pString != nullptr ? pString->GetBuffer() : L"<none>";
}

// Plain numbers and enum words are held in two different types, so both are tried. The fallback
// -12345 matches no value expected in these tests.
int IntOf(CXTPMarkupObject* pObject)
{
    if (auto* pInt = static_cast<CXTPMarkupInt*>(MarkupDynamicCast(CXTPMarkupInt::s_pMarkupType, pObject)))
        return *pInt;
    if (auto* pEnum = static_cast<CXTPMarkupEnum*>(MarkupDynamicCast(CXTPMarkupEnum::s_pMarkupType, pObject)))
        return *pEnum;
    return -12345;
}

} // namespace

TEST_F(CXTPMarkupBuilderTest, EveryFailureHasItsMessage)
{
    struct Case
    {
        const WCHAR* markup;
        const WCHAR* message;
    };
    // The messages are compared in full, so a change of wording must be made here too. The name is
    // quoted as the builder read it: 'nokey ' keeps its trailing blank. A BuildBox property
    // element inside a BuildPara is refused, for Row as well as for Label.
    const Case cases[] = {
        {L"<TestNode/>", L"Root element have to be 'CXTPMarkupUIElement' type"},
        {L"<foo:Box xmlns:foo='urn:foo'/>", L"Root element have to be 'CXTPMarkupUIElement' type"},
        {L"<BuildBox><Nope/></BuildBox>", L"The tag 'Nope' does not exist in XML namespace"},
        {L"<BuildBox Nope='1'/>", L"The property 'Nope' does not exist in XML namespace"},
        {L"<BuildBox Nope.Label='1'/>", L"The property 'Nope.Label' does not exist in XML namespace"},
        {L"<BuildBox><BuildPara><BuildBox.Label>x</BuildBox.Label></BuildPara></BuildBox>",
         L"Invalid use of dependency property BuildBox.Label"},
        {L"<BuildPara><BuildBox.Row>1</BuildBox.Row></BuildPara>", L"Invalid use of dependency property BuildBox.Row"},
        {L"<BuildBox><BuildBox.Label></BuildBox.Label></BuildBox>", L"'Label' property does not have a value"},
        {L"<BuildBox Label='{x:Type BuildBox'/>", L"Markup extension expressions must end with '}'"},
        {L"<BuildBox Tint='{x:Static SystemColors.Nope}'/>", L"Cannot find the static extension 'SystemColors.Nope'"},
        {L"<BuildBox Tint='{StaticResource nokey}'/>",
         L"Cannot find resource named 'nokey'. Resource names are case sensitive"},
        {L"<BuildBox Tint='{DynamicResource nokey }'/>",
         L"Cannot find resource named 'nokey '. Resource names are case sensitive"},
        {L"<BuildBox Kind='{x:Type Nope}'/>", L"Cannot find type 'Nope'"},
        {L"<BuildBox Label='{Binding Path=Text}'/>", L"The tag 'Binding Path=Text' does not exist in XML namespace"},
        {L"<BuildBox Weight='Fat'/>",
         L"Cannot convert string in attribute 'Weight' to object of type 'CXTPMarkupEnum'"},
        {L"<BuildBox><TestNode/></BuildBox>", L"Cannot add content to an object of type 'TestBuildBox'"},
        {L"<BuildBox xmlns:dav='urn:dav'><dav:Unknown>x = 1</dav:Unknown></BuildBox>",
         L"The tag 'dav:Unknown' does not exist in XML namespace"},
    };
    for (const Case& c : cases) {
        // A null result alone could also come from a root of another type, so the message is
        // checked with it.
        EXPECT_EQ(nullptr, Build(c.markup)) << c.markup;
        EXPECT_EQ(c.message, m_strError) << c.markup;
    }

    // The error code is E_NOINTERFACE, raised while the box takes its content. The text behind it
    // is fetched from FormatErrorMessage, so the test does not depend on its wording.
    EXPECT_EQ(nullptr, Build(L"<BuildBox><BuildBox/>com-error</BuildBox>"));
    EXPECT_EQ(
        L"COM Error [0x80004002]: " + std::wstring(CXTPMarkupParser::FormatErrorMessage(E_NOINTERFACE).GetString()),
        m_strError);

    EXPECT_EQ(nullptr, Build(L"<BuildBox>"));
    // Only the first 13 characters, up to "[0x", are compared; the code and the text that follow
    // are left open.
    EXPECT_EQ(0, m_strError.compare(0, 13, L"XML Error [0x")) << m_strError;
    // Text that is not markup fails without a message.
    EXPECT_EQ(nullptr, Build(L"plain text"));
    EXPECT_EQ(L"", m_strError);
}

TEST_F(CXTPMarkupBuilderTest, AttributesConvertThroughTheirProperties)
{
    // One element with many kinds of attribute. Namespace declarations and xml:space are accepted
    // though they are not properties of the box, and a leading "{}" makes the rest plain text, so
    // the label keeps its braces. The words for weight and alignment become numbers: bold is 700
    // and stretch is 3.
    TestBuildBox* pBox = Build(
        L"<BuildBox xmlns='http://schemas.microsoft.com/winfx/2006/xaml/presentation' "
        L"xmlns:x='http://schemas.microsoft.com/winfx/2006/xaml' xml:space='default' "
        L"x:Name='box' Label='{}{literal}' Weight='bold' Align='stretch' Tint='Navy' "
        L"Kind='{x:Type BuildPara}' BuildBox.Row='3'/>");
    ASSERT_NE(nullptr, pBox) << m_strError;
    EXPECT_EQ(L"box", StringOf(pBox->GetValue(CXTPMarkupObject::m_pNameProperty)));
    EXPECT_EQ(L"{literal}", StringOf(pBox->GetValue(TestBuildBox::m_pLabelProperty)));
    EXPECT_EQ(700, IntOf(pBox->GetValue(TestBuildBox::m_pWeightProperty)));
    EXPECT_EQ(3, IntOf(pBox->GetValue(TestBuildBox::m_pAlignProperty)));
    EXPECT_EQ(3, IntOf(pBox->GetValue(TestBuildBox::m_pRowProperty)));
    // The value is the type object itself, so the pointers are compared.
    EXPECT_EQ(TestBuildPara::s_pMarkupType, pBox->GetValue(TestBuildBox::m_pKindProperty));
    auto* pTint = static_cast<CXTPMarkupColor*>(pBox->GetValue(TestBuildBox::m_pTintProperty));
    ASSERT_NE(nullptr, pTint);
    // Navy is red 0, green 0, blue 128. Blue sits above green and red in a COLORREF, which gives
    // 0x800000 under the alpha FF.
    EXPECT_EQ(0xFF800000u, pTint->GetARGB());

    // An undeclared x prefix reaches the same properties.
    pBox = Build(L"<BuildBox x:Name='plain'><BuildBox.Resources><BuildBox x:Key='k'/></BuildBox.Resources></BuildBox>");
    // The earlier box was released by this second build, so pBox and anything read from it must be
    // taken afresh.
    ASSERT_NE(nullptr, pBox) << m_strError;
    EXPECT_EQ(L"plain", StringOf(pBox->GetValue(CXTPMarkupObject::m_pNameProperty)));

    struct Colour
    {
        const WCHAR* name;
        COLORREF value;
    };
    // The values are in COLORREF order: Tan is red D2, green B4, blue 8C and so reads 0xFF8CB4D2.
    // Transparent is white with alpha 0.
    const Colour colours[] = {
        {L"Red", 0xFF0000FF}, {L"Navy", 0xFF800000}, {L"Tan", 0xFF8CB4D2}, {L"transparent", 0x00FFFFFF}};
    for (const Colour& c : colours) {
        COLORREF clr = 0;
        EXPECT_TRUE(CXTPMarkupBuilder::LookupColorName(c.name, &clr)) << c.name;
        EXPECT_EQ(c.value, clr) << c.name;
    }
}

TEST_F(CXTPMarkupBuilderTest, ConvertersOfLengthsAndWords)
{
    struct Case
    {
        const WCHAR* text;
        int value;
    };
    // Lengths are counted at 96 to the inch and cut to whole numbers: 72pt is one inch, so 96; 2cm
    // is 75.59 and gives 75; 10mm is 37.8 and gives 37. "Auto" is stored as the largest int. Text
    // without a number gives 0 and does not fail the build.
    const Case lengths[] = {{L"Auto", 0x7FFFFFFF}, {L"auto", 0x7FFFFFFF}, {L"72pt", 96}, {L"12", 12}, {L"1in", 96},
                            {L"2cm", 75},          {L"10mm", 37},         {L"abc", 0},   {L"-5", -5}, {L"7px", 7}};
    for (const Case& c : lengths) {
        TestBuildBox* pBox = Build(std::wstring(L"<BuildBox Length='") + c.text + L"'/>");
        ASSERT_NE(nullptr, pBox) << c.text << m_strError;
        EXPECT_EQ(c.value, IntOf(pBox->GetValue(TestBuildBox::m_pLengthProperty))) << c.text;
    }
    // The framework element's own lengths and alignments convert the same way.
    CXTPMarkupUIElement* pElement =
        DAVMarkupParseText(m_pContext,
                           L"<FrameworkElement Width='Auto' Height='72pt' MinWidth='1in' HorizontalAlignment='stretch' "
                           L"VerticalAlignment='Bottom'/>");
    // This element does not belong to the fixture, so the test must release it itself.
    ASSERT_NE(nullptr, pElement);
    EXPECT_EQ(0x7FFFFFFF, IntOf(pElement->GetValue(CXTPMarkupFrameworkElement::m_pWidthProperty)));
    EXPECT_EQ(96, IntOf(pElement->GetValue(CXTPMarkupFrameworkElement::m_pHeightProperty)));
    EXPECT_EQ(96, IntOf(pElement->GetValue(CXTPMarkupFrameworkElement::m_pMinWidthProperty)));
    EXPECT_EQ(3, IntOf(pElement->GetValue(CXTPMarkupFrameworkElement::m_pHorizontalAlignmentProperty)));
    EXPECT_EQ(2, IntOf(pElement->GetValue(CXTPMarkupFrameworkElement::m_pVerticalAlignmentProperty)));
    DAVMarkupReleaseElement(&pElement);

    // Letter case is ignored, as REGULAR shows, and several names stand for the heavier weights.
    const Case weights[] = {{L"Thin", 100},      {L"REGULAR", 400}, {L"SemiBold", 600},
                            {L"UltraBold", 800}, {L"Heavy", 900},   {L"ExtraBlack", 950}};
    for (const Case& c : weights) {
        TestBuildBox* pBox = Build(std::wstring(L"<BuildBox Weight='") + c.text + L"'/>");
        ASSERT_NE(nullptr, pBox) << c.text << m_strError;
        EXPECT_EQ(c.value, IntOf(pBox->GetValue(TestBuildBox::m_pWeightProperty))) << c.text;
    }
}

TEST_F(CXTPMarkupBuilderTest, SystemColoursThroughStaticExtensionsAndKeys)
{
    // The inner extension is resolved first and its result serves as the key of the outer one. No
    // dictionary in the markup defines these keys, so the system colours must be found without
    // one.
    TestBuildBox* pBox = Build(
        L"<BuildBox Tint='{StaticResource {x:Static SystemColors.ControlColorKey}}' "
        L"Kind='{x:Static SystemColors.HighlightBrush}'>"
        L"<BuildBox Kind='{x:Static SystemColors.HighlightBrush}'/>"
        L"<BuildBox Kind='{DynamicResource {x:Static SystemColors.WindowTextBrushKey}}'/>"
        L"</BuildBox>");
    ASSERT_NE(nullptr, pBox) << m_strError;
    auto* pTint = static_cast<CXTPMarkupColor*>(pBox->GetValue(TestBuildBox::m_pTintProperty));
    ASSERT_NE(nullptr, pTint);
    // GetSysColor returns no alpha, so FF is added before comparing.
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE) | 0xFF000000, pTint->GetARGB());
    ASSERT_EQ(2u, pBox->m_children.size());
    // One shared brush per context.
    CXTPMarkupObject* pBrush = pBox->GetValue(TestBuildBox::m_pKindProperty);
    EXPECT_TRUE(pBrush->IsMarkupKindOf(CXTPMarkupSolidColorBrush::s_pMarkupType));
    // Equal pointers, not just equal colours: the root and its first child must hold the same
    // object.
    EXPECT_EQ(pBrush, pBox->m_children[0]->GetValue(TestBuildBox::m_pKindProperty));
    // The second child gets its brush by key and not by name, so its type is checked before the
    // colour is read.
    auto* pKeyBrush = static_cast<CXTPMarkupSolidColorBrush*>(MarkupDynamicCast(
        CXTPMarkupSolidColorBrush::s_pMarkupType, pBox->m_children[1]->GetValue(TestBuildBox::m_pKindProperty)));
    ASSERT_NE(nullptr, pKeyBrush);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT) | 0xFF000000, pKeyBrush->GetColor()->GetARGB());

    CXTPMarkupStaticExtension* pRoot = m_pContext->GetStaticExtensionRoot();
    struct Path
    {
        const WCHAR* path;
        BOOL found;
    };
    // Names are case sensitive, and both parts around the dot are needed. A name ending in Key
    // resolves too, but one with an unknown colour gives null, not an error.
    const Path paths[] = {{L"SystemColors.WindowTextBrush", TRUE},
                          {L"SystemColors.MenuBarColorKey", TRUE},
                          {L"systemcolors.WindowTextBrush", FALSE},
                          {L"SystemColors", FALSE},
                          {L"SystemColors.", FALSE},
                          {L"SystemColors.Window2Brush", FALSE}};
    for (const Path& p : paths) {
        CXTPMarkupObject* pValue = pRoot->Resolve(p.path);
        EXPECT_EQ(p.found, pValue != nullptr) << p.path;
        // Resolve hands out a reference that the caller must give back.
        if (pValue != nullptr)
            pValue->Release();
    }
}

TEST_F(CXTPMarkupBuilderTest, TextContentIsNormalised)
{
    struct Case
    {
        const WCHAR* markup;
        std::vector<std::wstring> texts;
    };
    // Runs of blanks shrink to one. A blank at the edge of the text survives only next to a
    // sibling element: between two boxes "  a  b  " gives " a b ", but alone in a paragraph it
    // gives "a b". Blank text between children counts as a space in a BuildPara and is dropped in
    // a BuildBox. Preserve mode and CDATA keep the text as written, and a comment adds nothing.
    const Case cases[] = {
        {L"<BuildPara><BuildBox/>  a  b  <BuildBox/></BuildPara>", {L" a b "}},
        {L"<BuildPara>  a  b  </BuildPara>", {L"a b"}},
        {L"<BuildPara xml:space='preserve'>  a  b  </BuildPara>", {L"  a  b  "}},
        {L"<BuildPara><BuildBox/>\n  \t<BuildBox/></BuildPara>", {L" "}},
        {L"<BuildBox><BuildBox/>\n  \t<BuildBox/></BuildBox>", {}},
        {L"<BuildPara><![CDATA[  kept  as  is ]]><!-- gone --></BuildPara>", {L"  kept  as  is "}},
    };
    for (const Case& c : cases) {
        TestBuildBox* pBox = Build(c.markup);
        ASSERT_NE(nullptr, pBox) << c.markup << m_strError;
        EXPECT_EQ(c.texts, pBox->m_texts) << c.markup;
    }
    // With the first flag FALSE the leading blank goes, even though the second flag is TRUE. Text
    // of nothing but blanks then ends up empty, while with both flags TRUE one blank remains.
    EXPECT_EQ(L"a", std::wstring(CXTPMarkupBuilder::NormalizeWhitespace(L"   a", 4, FALSE, TRUE).GetString()));
    EXPECT_EQ(L" ", std::wstring(CXTPMarkupBuilder::NormalizeWhitespace(L"   ", 3, TRUE, TRUE).GetString()));
    EXPECT_EQ(L"", std::wstring(CXTPMarkupBuilder::NormalizeWhitespace(L"   ", 3, FALSE, TRUE).GetString()));
}

TEST_F(CXTPMarkupBuilderTest, PropertyElementsAndForeignPrefixes)
{
    // An element with a foreign prefix is skipped with everything inside it, otherwise the Nope
    // tag would fail the build; the foreign attribute is passed over as well. Property elements
    // set values and do not become children.
    TestBuildBox* pBox = Build(
        L"<BuildBox xmlns:foo='urn:foo' foo:Bar='1'>"
        L"<foo:Thing><Nope/></foo:Thing>"
        L"<BuildBox.Label>text</BuildBox.Label>"
        L"<BuildBox.Items><BuildBox/><BuildPara/></BuildBox.Items>"
        L"<BuildBox.Content>Hi</BuildBox.Content>"
        L"<BuildBox><BuildBox.Row>2</BuildBox.Row></BuildBox>"
        L"</BuildBox>");
    ASSERT_NE(nullptr, pBox) << m_strError;
    EXPECT_EQ(L"text", StringOf(pBox->GetValue(TestBuildBox::m_pLabelProperty)));
    auto* pItems = static_cast<TestBuildItems*>(pBox->GetValue(TestBuildBox::m_pItemsProperty));
    ASSERT_NE(nullptr, pItems);
    EXPECT_EQ(2, pItems->GetCount());
    // Only the last nested box is a child. The two elements under Items went into that property's
    // collection.
    ASSERT_EQ(1u, pBox->m_children.size());
    EXPECT_EQ(2, IntOf(pBox->m_children[0]->GetValue(TestBuildBox::m_pRowProperty)));
    // The words inside the Label and Content elements must not show up as text content of the box.
    EXPECT_TRUE(pBox->m_texts.empty());

    auto* pText = static_cast<CXTPMarkupTextBlock*>(
        MarkupDynamicCast(CXTPMarkupTextBlock::s_pMarkupType, pBox->GetValue(TestBuildBox::m_pContentProperty)));
    // Plain text given to the Content property is wrapped: the value is a text block with a single
    // run that holds "Hi".
    ASSERT_NE(nullptr, pText);
    ASSERT_EQ(1, pText->GetInlines()->GetCount());
    EXPECT_EQ(L"Hi", StringOf(static_cast<CXTPMarkupRun*>(pText->GetInlines()->GetItem(0))->GetText()));
}

TEST_F(CXTPMarkupBuilderTest, ExtensionElementsAttachToTheirParent)
{
    // Notes are attached as extensions, so the list of children stays empty. The live count shows
    // that both exist while the tree does.
    TestBuildBox* pBox = Build(L"<BuildBox><BuildNote/><BuildNote/></BuildBox>");
    ASSERT_NE(nullptr, pBox) << m_strError;
    EXPECT_EQ(2, pBox->GetExtensionCount());
    EXPECT_TRUE(pBox->m_children.empty());
    EXPECT_EQ(2, TestBuildNote::s_nLive);
    // Build first releases the tree with the two notes, then makes one note before Nope fails. A
    // count of 0 therefore proves that both the old tree and the half-built one were freed.
    EXPECT_EQ(nullptr, Build(L"<BuildBox><BuildNote/><Nope/></BuildBox>"));
    EXPECT_EQ(0, TestBuildNote::s_nLive);
}

TEST_F(CXTPMarkupBuilderTest, EntryPointsBuildAndValidate)
{
    // Blanks before the root element are accepted, and the double blank inside the text shrinks to
    // one.
    CXTPMarkupUIElement* pElement = DAVMarkupParseText(m_pContext, L"  <TextBlock>Hello  there</TextBlock>");
    auto* pText = static_cast<CXTPMarkupTextBlock*>(MarkupDynamicCast(CXTPMarkupTextBlock::s_pMarkupType, pElement));
    ASSERT_NE(nullptr, pText);
    // Asserted because the next line takes the first inline and casts it without a check.
    ASSERT_EQ(1, pText->GetInlines()->GetCount());
    EXPECT_EQ(L"Hello there", StringOf(static_cast<CXTPMarkupRun*>(pText->GetInlines()->GetItem(0))->GetText()));
    DAVMarkupReleaseElement(&pElement);

    // Parse passes ownership to the caller as well. On bad markup or null text it returns null and
    // gives no message here, which is what ValidateXML is for.
    CXTPMarkupUIElement* pParsed = m_pContext->Parse(L"<BuildBox Length='4'/>");
    ASSERT_NE(nullptr, pParsed);
    pParsed->Release();
    EXPECT_EQ(nullptr, m_pContext->Parse(L"<BuildBox Nope='4'/>"));
    EXPECT_EQ(nullptr, m_pContext->Parse(nullptr));

    // Valid markup gives "Done.", and a failed build gives the builder's message. Text that is not
    // markup fails without a message and is reported as "No Error", so that answer does not mean
    // the text can be built.
    EXPECT_STREQ(L"Done.", m_pContext->ValidateXML(L"<BuildBox><BuildBox/></BuildBox>").GetString());
    EXPECT_STREQ(L"No Text To Parse.", m_pContext->ValidateXML(nullptr).GetString());
    EXPECT_STREQ(L"No Error", m_pContext->ValidateXML(L"no markup").GetString());
    EXPECT_STREQ(L"The tag 'Nope' does not exist in XML namespace",
                 m_pContext->ValidateXML(L"<BuildBox><Nope/></BuildBox>").GetString());
    EXPECT_EQ(0, wcsncmp(L"XML Error [0x", m_pContext->ValidateXML(L"<BuildBox>").GetString(), 13));
}

TEST_F(CXTPMarkupBuilderTest, HugeAndDeepMarkupFailsOrBuildsWithoutHarm)
{
    // Writes all start tags and then all end tags, so a depth of 2 gives one box inside another.
    const auto nest = [](int nDepth) {
        std::wstring text;
        for (int i = 0; i < nDepth; ++i)
            text += L"<BuildBox>";
        for (int i = 0; i < nDepth; ++i)
            text += L"</BuildBox>";
        return text;
    };
    // Such a depth must end in an error message and not exhaust the stack; which message it is
    // stays open.
    EXPECT_EQ(nullptr, Build(nest(10000)));
    EXPECT_FALSE(m_strError.empty());
    // The component may give up on its own before; the builder's bound
    // holds for whatever it hands on.
    EXPECT_NE(nullptr, Build(nest(CXTPMarkupBuilder::kMaxDepth))) << m_strError;
    // One level above the bound has to fail with the builder's own message. The message spells out
    // the number, so this text and kMaxDepth must change together.
    EXPECT_EQ(nullptr, Build(nest(CXTPMarkupBuilder::kMaxDepth + 1)));
    EXPECT_EQ(L"Markup elements are nested deeper than 256 levels", m_strError);

    // Text up to the parser's bound builds; longer text is refused.
    const size_t nLong = CXTPMarkupParser::kMaxTextLength - 32;
    // The 32 characters left free make room for the tags, which take 11 and 12. The whole text is
    // thus 9 characters below the bound.
    TestBuildBox* pBox = Build(L"<BuildPara>" + std::wstring(nLong, L'a') + L"</BuildPara>");
    ASSERT_NE(nullptr, pBox) << m_strError;
    // The long text must arrive as one piece of content and not in several parts.
    ASSERT_EQ(1u, pBox->m_texts.size());
    EXPECT_EQ(nLong, pBox->m_texts[0].size());
    // Five times 1024 times 1024 characters is 5242880, twenty times the bound that the message
    // names.
    EXPECT_EQ(nullptr, Build(L"<BuildPara>" + std::wstring(5 * 1024 * 1024, L'a') + L"</BuildPara>"));
    EXPECT_EQ(L"Markup text longer than 262144 characters", m_strError);
}

TEST_F(CXTPMarkupBuilderTest, ResourcesResolveFromTheElementStackOutward)
{
    // The second resource refers to the first while the dictionary is still being filled, so
    // entries must be usable as soon as they are added. The line break and blanks before the key
    // name in the last reference are skipped.
    TestBuildBox* pBox = Build(
        L"<BuildBox><BuildBox.Resources>"
        L"<BuildBox x:Key='first' Label='one'/>"
        L"<BuildBox x:Key='second' Kind='{StaticResource first}'/>"
        L"</BuildBox.Resources>"
        L"<BuildBox Kind='{DynamicResource \n second}'/>"
        L"</BuildBox>");
    ASSERT_NE(nullptr, pBox) << m_strError;
    ASSERT_EQ(1u, pBox->m_children.size());
    // GetValue results are borrowed from the tree and are not released here.
    CXTPMarkupObject* pSecond = pBox->m_children[0]->GetValue(TestBuildBox::m_pKindProperty);
    ASSERT_NE(nullptr, pSecond);
    CXTPMarkupObject* pFirst = pSecond->GetValue(TestBuildBox::m_pKindProperty);
    ASSERT_NE(nullptr, pFirst);
    EXPECT_EQ(L"one", StringOf(pFirst->GetValue(TestBuildBox::m_pLabelProperty)));

    // A keyless style in the resources styles the elements of its type.
    pBox = Build(
        L"<BuildBox><BuildBox.Resources><Style TargetType='{x:Type BuildPara}'>"
        L"<Setter Property='Label' Value='styled'/></Style></BuildBox.Resources>"
        L"<BuildPara/><BuildBox/></BuildBox>");
    ASSERT_NE(nullptr, pBox) << m_strError;
    // The style sits in the resources and is not a child, so just the two elements after it are
    // counted.
    ASSERT_EQ(2u, pBox->m_children.size());
    EXPECT_EQ(L"styled", StringOf(pBox->m_children[0]->GetValue(TestBuildBox::m_pLabelProperty)));
    // The second child is a BuildBox, not the style's target type, so its label stays unset.
    EXPECT_EQ(nullptr, pBox->m_children[1]->GetValue(TestBuildBox::m_pLabelProperty));

    struct Case
    {
        const WCHAR* markup;
        const WCHAR* message;
    };
    // Blanks after a key belong to it, so 'a ' does not find 'a', and letter case counts too. Keys
    // must be unique, and an entry that is not a style needs one. A setter needs both a property
    // and a value, and its property must exist on the target type.
    const Case cases[] = {
        // A key defined later in the document is not found yet.
        {L"<BuildBox><BuildBox.Resources><BuildBox x:Key='a' Kind='{StaticResource b}'/><BuildBox x:Key='b'/>"
         L"</BuildBox.Resources></BuildBox>",
         L"Cannot find resource named 'b'. Resource names are case sensitive"},
        {L"<BuildBox><BuildBox.Resources><BuildBox x:Key='a'/></BuildBox.Resources>"
         L"<BuildBox Kind='{StaticResource a }'/></BuildBox>",
         L"Cannot find resource named 'a '. Resource names are case sensitive"},
        {L"<BuildBox><BuildBox.Resources><BuildBox x:Key='a'/></BuildBox.Resources>"
         L"<BuildBox Kind='{StaticResource A}'/></BuildBox>",
         L"Cannot find resource named 'A'. Resource names are case sensitive"},
        {L"<BuildBox><BuildBox.Resources><BuildBox x:Key='a'/><BuildBox x:Key='a'/></BuildBox.Resources></BuildBox>",
         L"Dictionary key is already used. Key attributes must be unique."},
        {L"<BuildBox><BuildBox.Resources><BuildBox/></BuildBox.Resources></BuildBox>",
         L"Objects added to Dictionary must have Key attribute or some other type of associated Key"},
        {L"<Style/>", L"Root element have to be 'CXTPMarkupUIElement' type"},
        {L"<BuildBox><BuildBox.Style><Style><Setter Value='1'/></Style></BuildBox.Style></BuildBox>",
         L"Must specify both Property and Value for Setter."},
        {L"<BuildBox><BuildBox.Style><Style TargetType='{x:Type BuildBox}'><Setter Property='Nope' Value='1'/>"
         L"</Style></BuildBox.Style></BuildBox>",
         L"Cannot find the Style Property 'Nope'"},
    };
    // Each failing build starts by releasing the tree left by the case before it, so the cases do
    // not affect one another.
    for (const Case& c : cases) {
        EXPECT_EQ(nullptr, Build(c.markup)) << c.markup;
        EXPECT_EQ(c.message, m_strError) << c.markup;
    }
}
