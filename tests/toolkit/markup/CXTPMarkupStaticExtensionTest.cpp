/*
 * Checks how dotted static-extension paths turn into values, both by direct lookup and through
 * markup that is parsed and built. Each test gets a fresh context from the fixture and works on
 * that context's root group, where system colours are already present and further groups can be
 * added. Lookups go through Resolve, which gives the caller a reference to release, or null when
 * the path leads to no value. The remaining tests cover object identity, reference counts on
 * replacement, and the error a build reports for a bad path.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "MarkupBuildTestTypes.h"
#include "toolkit/markup/CXTPMarkupBrushKey.h"
#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupColor.h"
#include "toolkit/markup/CXTPMarkupColorKey.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupParser.h"
#include "toolkit/markup/CXTPMarkupSolidColorBrush.h"
#include "toolkit/markup/CXTPMarkupStaticExtension.h"
#include "toolkit/markup/CXTPMarkupStaticExtensionBrushProperty.h"
#include "toolkit/markup/CXTPMarkupStaticExtensionProperty.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {

// Selects the check in ExpectValue; None stands for a path that must resolve to null.
enum class Kind { None, Color, Brush, ColorKey, BrushKey };

class CXTPMarkupStaticExtensionTest : public ::testing::Test
{
protected:
    void SetUp() override { m_pContext = DAVMarkupCreateContext(nullptr, FALSE); }
    void TearDown() override { DAVMarkupReleaseContext(&m_pContext); }

    // The root belongs to the context, so the tests use it without releasing it and only while the
    // context lives.
    CXTPMarkupStaticExtension* Root() { return m_pContext->GetStaticExtensionRoot(); }

    CXTPMarkupContext* m_pContext = nullptr;
};

// The kind of a resolved value and its colour (ARGB) or system colour index.
void ExpectValue(CXTPMarkupObject* pValue, Kind kind, COLORREF nValue, const wchar_t* path)
{
    // An ASSERT in here leaves only this helper, so the calling loop still releases the value and
    // goes on to the next path. The path is streamed into each check because many cases share
    // these lines.
    switch (kind) {
    case Kind::None:
        EXPECT_EQ(nullptr, pValue) << path;
        break;
    case Kind::Color: {
        auto* p = static_cast<CXTPMarkupColor*>(MarkupDynamicCast(CXTPMarkupColor::s_pMarkupType, pValue));
        ASSERT_NE(nullptr, p) << path;
        EXPECT_EQ(nValue, p->GetARGB()) << path;
        break;
    }
    case Kind::Brush: {
        auto* p = static_cast<CXTPMarkupSolidColorBrush*>(
            MarkupDynamicCast(CXTPMarkupSolidColorBrush::s_pMarkupType, pValue));
        ASSERT_NE(nullptr, p) << path;
        EXPECT_EQ(nValue, p->GetColor()->GetARGB()) << path;
        break;
    }
    case Kind::ColorKey: {
        auto* p = static_cast<CXTPMarkupColorKey*>(MarkupDynamicCast(CXTPMarkupColorKey::s_pMarkupType, pValue));
        ASSERT_NE(nullptr, p) << path;
        // For keys nValue is the system colour index itself, such as COLOR_BTNFACE, and not a
        // colour looked up from it.
        EXPECT_EQ(static_cast<int>(nValue), p->GetIndex()) << path;
        break;
    }
    case Kind::BrushKey: {
        auto* p = static_cast<CXTPMarkupBrushKey*>(MarkupDynamicCast(CXTPMarkupBrushKey::s_pMarkupType, pValue));
        ASSERT_NE(nullptr, p) << path;
        EXPECT_EQ(static_cast<int>(nValue), p->GetIndex()) << path;
        break;
    }
    }
}

// GetSysColor leaves the top byte zero, while the resolved colours carry full alpha there, so it
// is added before comparing.
COLORREF Opaque(int nIndex)
{
    return ::GetSysColor(nIndex) | 0xFF000000;
}

} // namespace

TEST_F(CXTPMarkupStaticExtensionTest, PathsResolveThroughTheirGroups)
{
    // A group of groups, as other parts of the toolkit add them.
    auto* pTheme = new CXTPMarkupStaticExtension(L"Theme");
    auto* pAccent = new CXTPMarkupStaticExtension(L"Accent_Colors");
    // RGB(1, 2, 3) is 0x00030201, with red in the lowest byte; the brush is expected to report it
    // as 0xFF030201, made opaque and in the same byte order.
    pAccent->AddChild(new CXTPMarkupStaticExtensionBrushProperty(L"MainBrush", RGB(1, 2, 3)));
    pTheme->AddChild(pAccent);
    Root()->AddChild(pTheme);

    const struct
    {
        const wchar_t* path;
        Kind kind;
        COLORREF nValue;
    } cases[] = {
        {L"SystemColors.WindowTextBrush", Kind::Brush, Opaque(COLOR_WINDOWTEXT)},
        {L"SystemColors.ActiveCaptionTextColor", Kind::Color, Opaque(COLOR_CAPTIONTEXT)},
        {L"SystemColors.ScrollBarColor", Kind::Color, Opaque(COLOR_SCROLLBAR)},
        {L"SystemColors.ControlDarkDarkBrush", Kind::Brush, Opaque(COLOR_3DDKSHADOW)},
        {L"SystemColors.ControlBrushKey", Kind::BrushKey, COLOR_BTNFACE},
        {L"SystemColors.MenuBarColorKey", Kind::ColorKey, COLOR_MENUBAR},
        {L"Theme.Accent_Colors.MainBrush", Kind::Brush, 0xFF030201},
        // Names are case-sensitive.
        {L"SystemColors.windowtextbrush", Kind::None, 0},
        {L"systemcolors.WindowTextBrush", Kind::None, 0},
        // A group has no value.
        {L"SystemColors", Kind::None, 0},
        {L"Theme.Accent_Colors", Kind::None, 0},
        // Trailing dots, digits, empty names and paths below a property.
        {L"SystemColors.", Kind::None, 0},
        {L"SystemColors.WindowTextBrush.", Kind::None, 0},
        {L"SystemColors.Window2Brush", Kind::None, 0},
        {L"SystemColors2.WindowBrush", Kind::None, 0},
        {L".SystemColors.WindowBrush", Kind::None, 0},
        {L"SystemColors..WindowBrush", Kind::None, 0},
        {L"SystemColors.WindowBrush.Color", Kind::None, 0},
        {L"NoGroup.WindowBrush", Kind::None, 0},
        {L"", Kind::None, 0},
    };
    for (const auto& c : cases) {
        CXTPMarkupObject* pValue = Root()->Resolve(c.path);
        ExpectValue(pValue, c.kind, c.nValue, c.path);
        // Only the Kind::None cases should give null; every other result carries a reference that
        // must be given back.
        if (pValue != nullptr)
            pValue->Release();
    }
}

TEST_F(CXTPMarkupStaticExtensionTest, OneValueObjectPerContext)
{
    for (const wchar_t* path : {L"SystemColors.HighlightBrush", L"SystemColors.HighlightBrushKey"}) {
        CXTPMarkupObject* pFirst = Root()->Resolve(path);
        CXTPMarkupObject* pSecond = Root()->Resolve(path);
        // Checked before the comparison, since two failed lookups would also compare equal.
        ASSERT_NE(nullptr, pFirst) << path;
        EXPECT_EQ(pFirst, pSecond) << path;

        CXTPMarkupContext* pOther = DAVMarkupCreateContext(nullptr, FALSE);
        CXTPMarkupObject* pOtherValue = pOther->GetStaticExtensionRoot()->Resolve(path);
        // Both objects are still referenced here, so different addresses really mean different
        // objects and not reused memory.
        EXPECT_NE(pFirst, pOtherValue) << path;
        pOtherValue->Release();
        DAVMarkupReleaseContext(&pOther);

        // The tree keeps its own reference; each resolution hands one out.
        const LONG nRefs = pFirst->GetRefCount();
        pSecond->Release();
        EXPECT_EQ(nRefs - 1, pFirst->GetRefCount());
        pFirst->Release();
    }
}

// Follows the reference counts by hand: a property takes over the reference it is given, both in
// its constructor and in SetValue, and drops it when it is replaced or gets another value.
TEST_F(CXTPMarkupStaticExtensionTest, GroupsReplaceChildrenAndPropertiesReplaceValues)
{
    CXTPMarkupStaticExtension group(L"Group");
    auto* pOld = new CXTPMarkupString(L"old");
    group.AddChild(new CXTPMarkupStaticExtensionProperty(L"Value", pOld));
    auto* pProperty = new CXTPMarkupStaticExtensionProperty(L"Value", nullptr);
    // Raises the count to 2 so that the string outlives its property. Without it, replacing the
    // property would destroy the string and the count check below would read freed memory.
    pOld->AddRef();
    group.AddChild(pProperty);
    // The replaced property has gone with its reference.
    EXPECT_EQ(1, pOld->GetRefCount());
    EXPECT_EQ(nullptr, group.Resolve(L"Value"));

    auto* pNew = new CXTPMarkupString(L"new");
    // This extra reference is for SetValue to take over: the count goes from 1 to 2, then back to
    // 1 when pNew replaces the string.
    pOld->AddRef();
    pProperty->SetValue(pOld);
    pProperty->SetValue(pNew);
    EXPECT_EQ(1, pOld->GetRefCount());
    CXTPMarkupObject* pValue = group.Resolve(L"Value");
    EXPECT_EQ(pNew, pValue);
    // One reference is held by the property and one by the caller of Resolve.
    EXPECT_EQ(2, pNew->GetRefCount());
    pValue->Release();
    // Gives up the test's own reference, the last one left.
    pOld->Release();

    // A property takes no children; a group and a property have no value.
    pProperty->AddChild(new CXTPMarkupStaticExtensionProperty(L"Child", nullptr));
    EXPECT_EQ(nullptr, group.Resolve(L"Value.Child"));
    EXPECT_EQ(nullptr, group.GetValue());
    EXPECT_TRUE(pProperty->IsProperty());
    EXPECT_FALSE(group.IsProperty());
}

TEST_F(CXTPMarkupStaticExtensionTest, PathsThatResolveToNothingFailTheBuild)
{
    for (const wchar_t* path : {L"SystemColors.", L"SystemColors.Window2Color", L"Colours.WindowColor", L"SystemColors",
                                L"SystemColors.windowcolor"}) {
        const std::wstring text = std::wstring(L"<BuildBox Tint='{x:Static ") + path + L"}'/>";
        CXTPMarkupParser parser;
        // The text is passed as a start and end pointer. Loading must succeed even with a bad
        // path, because the path is only looked up during the build.
        ASSERT_TRUE(parser.LoadText(text.c_str(), text.c_str() + text.size())) << path;
        CXTPMarkupBuilder builder(m_pContext);
        EXPECT_EQ(nullptr, builder.Build(&parser)) << path;
        // The message quotes the whole path as written, including a trailing dot, and not just the
        // part that failed.
        EXPECT_EQ(std::wstring(L"Cannot find the static extension '") + path + L"'",
                  builder.GetErrorText().GetString());
    }
}
