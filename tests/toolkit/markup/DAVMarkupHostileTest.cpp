// Damaged and hostile markup texts: each is refused or parsed, measured and
// rendered within a bounded time and memory.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "tests/support/HostileInput.h"
#include "tests/support/TestDib.h"
#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupParser.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {

// Each text ends within this time and raises committed memory by at most this much.
constexpr double kSecondsPerText = 3.0;
constexpr size_t kBytesPerText = size_t(64) << 20;

const wchar_t kValid[] =
    L"<Border Background='White' BorderBrush='Black' BorderThickness='2'>"
    L"<StackPanel>"
    L"<TextBlock>Hello <Bold>markup</Bold></TextBlock>"
    L"<Grid><Grid.RowDefinitions><RowDefinition/><RowDefinition Height='20'/></Grid.RowDefinitions>"
    L"<Rectangle Grid.Row='0' Width='30' Height='10' Fill='Red' Stroke='Blue' StrokeThickness='2'/>"
    L"<Ellipse Grid.Row='1' Width='20' Height='12' Fill='Green' Stroke='Black' StrokeThickness='3'/></Grid>"
    L"<Canvas Height='40'><Line X1='0' Y1='0' X2='40' Y2='30' Stroke='Black' StrokeThickness='2'/>"
    L"<Polyline Points='0,0 10,20 30,5' Stroke='Red' StrokeThickness='1'/>"
    L"<Polygon Points='5,5 20,15 5,30' Fill='Blue' Stroke='Black' StrokeThickness='2'/>"
    L"<Path Data='M 2 3 L 12.5 7.2 L 30 30 Z' Fill='Yellow' Stroke='Black' StrokeThickness='1'/></Canvas>"
    L"</StackPanel></Border>";

class DAVMarkupHostile : public ::testing::Test
{
protected:
    void SetUp() override { m_pContext = DAVMarkupCreateContext(nullptr, FALSE); }
    void TearDown() override { DAVMarkupReleaseContext(&m_pContext); }

    // Parses, measures and renders the text into 200 x 200 pixels: whether
    // an element was made.
    bool Run(const std::wstring& text)
    {
        const ReaderBound bound;
        CXTPMarkupUIElement* pElement = DAVMarkupParseText(m_pContext, text.c_str());
        const bool made = pElement != nullptr;
        if (made) {
            DAVMarkupMeasureElement(pElement, 200, 200);
            const RECT rc = {0, 0, 200, 200};
            DAVMarkupRenderElement(pElement, m_dib.dc, &rc);
            DAVMarkupReleaseElement(&pElement);
        }
        EXPECT_LE(bound.Seconds(), kSecondsPerText);
        EXPECT_LE(bound.PeakGrowth(), kBytesPerText);
        return made;
    }

    CXTPMarkupContext* m_pContext = nullptr;
    TestDib m_dib{200, 200};
};

// Markup of `count` copies of `item` inside `open` ... `close`.
std::wstring Repeated(const std::wstring& open, const std::wstring& item, int count, const std::wstring& close)
{
    std::wstring text = open;
    text.reserve(open.size() + item.size() * count + close.size());
    for (int i = 0; i < count; ++i)
        text += item;
    return text + close;
}

TEST_F(DAVMarkupHostile, DamagedTextsStayBounded)
{
    const HostileInput::Bytes valid = HostileInput::FromText(std::string(kValid, kValid + wcslen(kValid)));
    for (BOOL bGdiPlus : {TRUE, FALSE}) {
        m_pContext->EnableGdiPlus(bGdiPlus);
        ASSERT_TRUE(Run(kValid));
        HostileInput hostile(801 + bGdiPlus);
        for (int i = 0; i < 150; ++i) {
            SCOPED_TRACE(i);
            const std::string bytes = HostileInput::ToText(hostile.Mutate(valid));
            Run(std::wstring(bytes.begin(), bytes.end()));
        }
    }
}

TEST_F(DAVMarkupHostile, NamedFaults)
{
    const struct
    {
        const char* name;
        std::wstring text;
        bool made;
    } cases[] = {
        {"grid of 100,000 rows",
         Repeated(L"<Grid><Grid.RowDefinitions>", L"<RowDefinition/>", 100000, L"</Grid.RowDefinitions></Grid>"),
         false},
        {"grid of 5,000 rows",
         Repeated(L"<Grid><Grid.RowDefinitions>", L"<RowDefinition/>", 5000, L"</Grid.RowDefinitions></Grid>"), true},
        {"4,000 text blocks", Repeated(L"<StackPanel>", L"<TextBlock>x</TextBlock>", 4000, L"</StackPanel>"), true},
        {"20,000 text blocks", Repeated(L"<StackPanel>", L"<TextBlock>x</TextBlock>", 20000, L"</StackPanel>"), false},
        {"1 MB of text", L"<TextBlock>" + std::wstring(1 << 20, L'a') + L"</TextBlock>", false},
        {"line to 1e20", L"<Canvas><Line X1='0' Y1='0' X2='1e20' Y2='1e20' Stroke='Black'/></Canvas>", true},
        {"line to 2^31",
         L"<Canvas><Line X1='-2147483648' Y1='0' X2='2147483647' Y2='2147483647' Stroke='Black' "
         L"StrokeThickness='3'/></Canvas>",
         true},
        {"polygon to 2e9",
         L"<Canvas><Polygon Points='0,0 2000000000,5 5,2000000000' Fill='Red' Stroke='Black' StrokeThickness='2'/>"
         L"</Canvas>",
         true},
        {"path to 2e9",
         L"<Canvas><Path Data='M 0 0 L 2000000000 2000000000 L -2000000000 5 Z' Fill='Red' Stroke='Black'/></Canvas>",
         true},
        // Numbers beyond 32 bits are refused by the converters.
        {"polygon to 1e20",
         L"<Canvas><Polygon Points='0,0 1e20,5 5,1e20' Fill='Red' Stroke='Black' StrokeThickness='2'/></Canvas>",
         false},
        {"ellipse 1e9 wide",
         L"<Canvas><Ellipse Width='1e9' Height='1e9' Fill='Red' Stroke='Black' StrokeThickness='1e9'/></Canvas>", true},
    };
    for (BOOL bGdiPlus : {TRUE, FALSE}) {
        m_pContext->EnableGdiPlus(bGdiPlus);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(c.made, Run(c.text));
        }
    }
    EXPECT_LT(CXTPMarkupBuilder::kMaxObjects, 20000);
    EXPECT_LT(CXTPMarkupParser::kMaxTextLength, size_t(1) << 20);
}

} // namespace
