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
// The shift gives 67,108,864 bytes, that is 64 MB, for one text.
constexpr size_t kBytesPerText = size_t(64) << 20;

// The intact text that DamagedTextsStayBounded damages. It must parse as it stands, because that
// test stops if it does not, and it must stay plain ASCII, because the test narrows it to one byte
// per character. It mixes nested elements, property elements, point lists and path data, so that
// damage can fall on several kinds of syntax.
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

// Every kind of number the layout and drawing read, each with a small value.
const wchar_t kNumbers[] =
    L"<Border Background='White' BorderBrush='Black' BorderThickness='2' CornerRadius='4' Padding='3' Margin='1'>"
    L"<StackPanel>"
    L"<TextBlock FontSize='12' Margin='2' Padding='1' TextWrapping='Wrap' Width='150' MinHeight='3' MaxHeight='90'>"
    L"Hello <Run FontSize='14'>markup</Run> <Bold>text</Bold></TextBlock>"
    L"<Grid MinWidth='10' MaxWidth='190'><Grid.ColumnDefinitions><ColumnDefinition Width='30'/>"
    L"<ColumnDefinition Width='2*' MinWidth='4' MaxWidth='80'/></Grid.ColumnDefinitions>"
    L"<Grid.RowDefinitions><RowDefinition MinHeight='2'/><RowDefinition Height='20' MaxHeight='30'/>"
    L"</Grid.RowDefinitions>"
    L"<Rectangle Grid.Row='0' Grid.Column='1' Grid.ColumnSpan='1' Grid.RowSpan='1' Width='30' Height='10' "
    L"RadiusX='3' RadiusY='3' Fill='Red' Stroke='Blue' StrokeThickness='2'/>"
    L"<Ellipse Grid.Row='1' Width='20' Height='12' Fill='Green' Stroke='Black' StrokeThickness='3'/></Grid>"
    L"<UniformGrid Rows='2' Columns='2' FirstColumn='1'><Border Height='5' Background='Red'/>"
    L"<Border Height='5' Background='Blue'/></UniformGrid>"
    L"<WrapPanel ItemWidth='20' ItemHeight='10'><Border Width='8' Height='8' Background='Red'/>"
    L"<Border Width='8' Height='8' Background='Blue'/></WrapPanel>"
    L"<DockPanel Height='20'><Border DockPanel.Dock='Left' Width='10' Background='Red'/>"
    L"<Border Background='Blue'/></DockPanel>"
    L"<ScrollViewer Height='30' VerticalScrollBarVisibility='Auto'><Border Height='60' Width='20' "
    L"Background='Red'/></ScrollViewer>"
    L"<Canvas Height='40'><Rectangle Canvas.Left='5' Canvas.Top='6' Width='10' Height='10' Fill='Red'>"
    L"<Rectangle.RenderTransform><RotateTransform Angle='30'/></Rectangle.RenderTransform></Rectangle>"
    L"<Line X1='0' Y1='0' X2='40' Y2='30' Stroke='Black' StrokeThickness='2' StrokeDashArray='2 1'/>"
    L"<Polyline Points='0,0 10,20 30,5' Stroke='Red' StrokeThickness='1'/>"
    L"<Polygon Points='5,5 20,15 5,30' Fill='Blue' Stroke='Black' StrokeThickness='2'/>"
    L"<Path Data='M 2 3 L 12.5 7.2 A 5 5 0 0 1 30 30 Z' Fill='Yellow' Stroke='Black' StrokeThickness='1'/></Canvas>"
    L"<Border Height='20'><Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='1,1'>"
    L"<GradientStop Color='Red' Offset='0'/><GradientStop Color='Blue' Offset='1'/></LinearGradientBrush>"
    L"</Border.Background></Border>"
    L"</StackPanel></Border>";

// Gives each test a context and a 200 x 200 bitmap of its own, with Run taking one text through
// its whole life. The tests switch GDI+ on the context themselves, so one test body covers both
// ways of drawing.
class DAVMarkupHostile : public ::testing::Test
{
protected:
    void SetUp() override { m_pContext = DAVMarkupCreateContext(nullptr, FALSE); }
    // Takes the address of the member, so the release can also clear the pointer.
    void TearDown() override { DAVMarkupReleaseContext(&m_pContext); }

    // Parses, measures and renders the text into 200 x 200 pixels: whether
    // an element was made.
    bool Run(const std::wstring& text)
    {
        // Made before the parse, so that the readings at the end cover parsing, measuring,
        // rendering and releasing together.
        const ReaderBound bound;
        CXTPMarkupUIElement* pElement = DAVMarkupParseText(m_pContext, text.c_str());
        const bool made = pElement != nullptr;
        // A refused text yields null and skips the layout, but the two checks below still apply to
        // it: a refusal that takes too long or too much memory fails as well.
        if (made) {
            DAVMarkupMeasureElement(pElement, 200, 200);
            const RECT rc = {0, 0, 200, 200};
            DAVMarkupRenderElement(pElement, m_dib.dc, &rc);
            // Released for each text; otherwise the elements of the hundreds of texts in one test
            // would pile up in memory.
            DAVMarkupReleaseElement(&pElement);
        }
        // EXPECT rather than ASSERT, since googletest allows the fatal form only in functions
        // returning void. A text over its bound is therefore reported and the loop in the calling
        // test goes on.
        EXPECT_LE(bound.Seconds(), kSecondsPerText);
        EXPECT_LE(bound.PeakGrowth(), kBytesPerText);
        return made;
    }

    CXTPMarkupContext* m_pContext = nullptr;
    // The same size as the rectangle Run renders into; change the two together.
    TestDib m_dib{200, 200};
};

// Markup of `count` copies of `item` inside `open` ... `close`.
std::wstring Repeated(const std::wstring& open, const std::wstring& item, int count, const std::wstring& close)
{
    std::wstring text = open;
    // Reserves once instead of regrowing: 100,000 copies of the 16 characters of a RowDefinition
    // tag need 1,600,000 characters. The count must not be negative, since it is converted to
    // size_t here and would become a huge size.
    text.reserve(open.size() + item.size() * count + close.size());
    for (int i = 0; i < count; ++i)
        text += item;
    return text + close;
}

TEST_F(DAVMarkupHostile, DamagedTextsStayBounded)
{
    // Narrows character by character, which loses nothing as long as the text is ASCII.
    const HostileInput::Bytes valid = HostileInput::FromText(std::string(kValid, kValid + wcslen(kValid)));
    for (BOOL bGdiPlus : {TRUE, FALSE}) {
        m_pContext->EnableGdiPlus(bGdiPlus);
        // The intact text has to work in this drawing mode first; otherwise the damaged ones would
        // show little beyond an early refusal.
        ASSERT_TRUE(Run(kValid));
        // The argument is 802 in the TRUE pass and 801 in the FALSE pass, so the two passes do not
        // start from the same value.
        HostileInput hostile(801 + bGdiPlus);
        for (int i = 0; i < 150; ++i) {
            SCOPED_TRACE(i);
            // Each round damages the intact text again, so damage does not add up from round to
            // round, and the round number in the trace identifies the failing one.
            const std::string bytes = HostileInput::ToText(hostile.Mutate(valid));
            // The result is ignored, because a damaged text may rightly be refused or parsed; only
            // the bounds in Run count. A zero among the bytes ends the text at that point, as Run
            // hands over just a pointer to the characters.
            Run(std::wstring(bytes.begin(), bytes.end()));
        }
    }
}

// Each number of the text, one at a time, made the largest or smallest a
// 32-bit number holds (as a number run on past it is read) or far beyond.
TEST_F(DAVMarkupHostile, NumbersAtTheEndsOfTheirRangeStayBounded)
{
    const std::wstring valid = kNumbers;
    for (BOOL bGdiPlus : {TRUE, FALSE}) {
        m_pContext->EnableGdiPlus(bGdiPlus);
        ASSERT_TRUE(Run(valid));
        // Walks over runs of digits, not whole numbers: "12.5" is two runs, so 12 and 5 are
        // replaced in turn, and the second gives "12.2147483647". Digits in attribute names are
        // runs too, so X1 becomes X2147483647. Such texts may be refused, which is why the result
        // of Run is not checked.
        for (size_t at = 0; at < valid.size();) {
            if (!iswdigit(valid[at])) {
                ++at;
                continue;
            }
            size_t end = at;
            while (end < valid.size() && iswdigit(valid[end]))
                ++end;
            for (const wchar_t* number : {L"2147483647", L"-2147483648", L"99999999999"}) {
                const std::wstring text = valid.substr(0, at) + number + valid.substr(end);
                // Shows 80 characters around the replaced number: with the number at 100 the
                // excerpt starts at 40. Up to position 60 it starts at 0, which keeps the unsigned
                // subtraction from wrapping.
                SCOPED_TRACE(text.substr(at > 60 ? at - 60 : 0, 80));
                Run(text);
            }
            // Goes on behind the run in the intact text; the replacement went into a copy, so
            // positions in the original stay good.
            at = end;
        }
    }
}

// Runs texts with a known outcome in both drawing modes. Some come in pairs on either side of a
// limit: 5,000 rows are accepted and 100,000 refused, 4,000 text blocks are accepted and 20,000
// refused.
TEST_F(DAVMarkupHostile, NamedFaults)
{
    const struct
    {
        const char* name;
        std::wstring text;
        // The expected result of Run: whether an element is built, not what it looks like. Huge
        // coordinates with true must still be drawn within the bounds.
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
        {"arc from 2^31",
         L"<Canvas><Path Data='M 2 3 L 2147483647.5 7.2 A 5 5 0 0 1 30 30 Z' Fill='Yellow' Stroke='Black'/></Canvas>",
         true},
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
    // Ties the refused cases to the limits they exceed. If this limit rose to 20,000 or more, the
    // case of 20,000 text blocks would have to grow with it.
    EXPECT_LT(CXTPMarkupBuilder::kMaxObjects, 20000);
    // The long text has 1,048,576 letters plus its tags, so the limit has to stay below that
    // number for the refusal to be about length.
    EXPECT_LT(CXTPMarkupParser::kMaxTextLength, size_t(1) << 20);
}

} // namespace
