/*
 * Checks how a text block breaks, measures, aligns, draws and links its text. Most tests build a
 * block from markup, lay it out at a width taken from the same font, and then read its lines and
 * runs. Expected sizes are measured at run time with a drawing context, so no pixel widths of the
 * font are written down. Later tests draw into a bitmap to look at single pixels, change the
 * inlines through automation, or send mouse messages through a context with a host window.
 * References into the lines hold until the text is laid out anew.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "MarkupElementFixture.h"
#include "MarkupRecordingDispatch.h"
#include "toolkit/markup/CXTPMarkupDeviceContext.h"
#include "toolkit/markup/CXTPMarkupFont.h"
#include "toolkit/markup/CXTPMarkupHyperlink.h"
#include "toolkit/markup/CXTPMarkupInlineCollection.h"
#include "toolkit/markup/CXTPMarkupInlineUIContainer.h"
#include "toolkit/markup/CXTPMarkupPanel.h"
#include "toolkit/markup/CXTPMarkupRun.h"
#include "toolkit/markup/CXTPMarkupSolidColorBrush.h"
#include "toolkit/markup/CXTPMarkupTextBlock.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/CXTPMarkupUIElementCollection.h"

namespace {

// The largest int, passed as a width or height that sets no limit.
constexpr int kUnbounded = 0x7FFFFFFF;
// Has to be the same face as in the markup of BuildText; otherwise Extent would measure another
// font than the one laid out.
constexpr wchar_t kFace[] = L"DejaVu Sans";

using LineInfo = CXTPMarkupTextBlock::CLineInfo;
using RunInfo = CXTPMarkupTextBlock::CRunInfo;

// The text a laid-out line shows; an embedded element shows as "[UI]".
std::wstring LineText(const LineInfo& line)
{
    std::wstring text;
    // A run with an embedded element has no characters to copy, so it is told apart before its
    // range is read as text.
    for (const RunInfo& run : line.runs) {
        if (run.pInline->IsMarkupKindOf(CXTPMarkupInlineUIContainer::s_pMarkupType)) {
            text += L"[UI]";
            continue;
        }
        // A run keeps the addresses of its first character and of the one past its last as
        // integers. Their difference is in bytes: with two-byte characters, 6 bytes are 3
        // characters.
        text.append(reinterpret_cast<LPCWSTR>(run.nStart),
                    static_cast<size_t>((run.nEnd - run.nStart) / static_cast<INT_PTR>(sizeof(WCHAR))));
    }
    return text;
}

// Joins the lines with "|" so that one string shows every break, empty lines included: "a"
// followed by an empty line reads "a|".
std::wstring LinesOf(const CXTPMarkupTextBlock* pTextBlock)
{
    std::wstring text;
    // An empty result alone does not mark the first line, since that line may itself be empty;
    // hence the comparison of addresses. An empty line followed by "b" gives "|b", not "b".
    for (const LineInfo& line : pTextBlock->GetLines())
        text += (text.empty() && &line == &pTextBlock->GetLines().front() ? L"" : L"|") + LineText(line);
    return text;
}

// Adds to the element fixture a way to measure text and a way to build a text block in one fixed
// font, so that expected and actual widths come from the same face and size.
class CXTPMarkupTextBlockTest : public MarkupElementFixture
{
protected:
    // The extent of the text in the face at the size, as the engine measures it.
    SIZE Extent(LPCWSTR lpszText, int nSize = 12, int nWeight = 400)
    {
        LOGFONT lf = m_pContext->GetDefaultFont();
        // A negative height asks for the character height without the internal leading, which is
        // how the FontSize of the markup arrives in a LOGFONT as well.
        lf.lfHeight = -nSize;
        lf.lfWeight = nWeight;
        lf.lfEscapement = 0;
        wcscpy(lf.lfFaceName, kFace);
        CXTPMarkupFont* pFont = m_pContext->GetFont(&lf);
        CXTPMarkupDrawingContext dc(m_pContext);
        dc.SetFont(pFont);
        const int nLength = static_cast<int>(wcslen(lpszText));
        // An empty text has no width but still the height of a line, taken from a space.
        const SIZE sz = nLength > 0 ? dc.GetTextExtent(lpszText, nLength) : SIZE{0, dc.GetTextExtent(L" ", 1).cy};
        // The font is taken out of the drawing context before its reference is dropped, so the
        // context does not keep a released font.
        dc.SetFont(nullptr);
        pFont->Release();
        return sz;
    }

    // A text block of the given body and attributes in the test face.
    CXTPMarkupTextBlock* BuildText(const std::wstring& attributes, const std::wstring& body)
    {
        return BuildAs<CXTPMarkupTextBlock>(L"<TextBlock FontFamily='DejaVu Sans' FontSize='12' " + attributes + L">" +
                                            body + L"</TextBlock>");
    }
};

} // namespace

// Each case gives the markup, the room and the lines expected from it. The room is expressed as a
// text that just fits, which keeps the cases independent of the font's pixel sizes.
TEST_F(CXTPMarkupTextBlockTest, LinesOfTheLayout)
{
    struct Case
    {
        const wchar_t* attributes;
        const wchar_t* body;
        const wchar_t* widthText; // the width is this text's extent plus extra; null: unbounded
        // Pixels on top of the measured text. With 20 extra, the element of width 40 cannot follow
        // the eight letters and starts the next line, while the space before it stays behind.
        int nExtra;
        const wchar_t* lines;
    };
    // In a room as wide as "aaa", eight letters break into 3, 3 and 2. In a room of zero width
    // each line still takes one character, so the layout always moves on. With overflow allowed,
    // the same word stays whole.
    const Case cases[] = {
        // Hard breaks: a carriage return before a line feed is not shown.
        {L"Text='a&#10;b'", L"", nullptr, 0, L"a|b"},
        {L"Text='a&#10;'", L"", nullptr, 0, L"a|"},
        {L"Text='a&#13;&#10;b'", L"", nullptr, 0, L"a|b"},
        {L"Text='a&#13;b'", L"", nullptr, 0, L"a\rb"},
        {L"", L"", nullptr, 0, L""},
        // Leading white space goes on every line but the first.
        {L"Text='  a&#10;  b'", L"", nullptr, 0, L"  a|b"},
        {L"TextWrapping='Wrap' Text='aaa bbb ccc'", L"", L"aaa bbb", 2, L"aaa bbb|ccc"},
        // A word wider than the line: broken, or overflowing.
        {L"TextWrapping='Wrap' Text='aaaaaaaa'", L"", L"aaa", 0, L"aaa|aaa|aa"},
        {L"TextWrapping='Wrap' Text='aaaaaaaa'", L"", L"", 0, L"a|a|a|a|a|a|a|a"},
        {L"TextWrapping='WrapWithOverflow' Text='aaaaaaaa'", L"", L"aaa", 0, L"aaaaaaaa"},
        {L"TextWrapping='WrapWithOverflow' Text='xx aaaaaaaa'", L"", L"aaa", 0, L"xx|aaaaaaaa"},
        // A word split over inlines stays together.
        {L"TextWrapping='WrapWithOverflow'", L"xx <Bold>aaa</Bold>aaaaa", L"xx aaa", 0, L"xx|aaaaaaaa"},
        // Trimming applies without wrapping only.
        {L"TextTrimming='CharacterEllipsis' Text='aaaaaaaa'", L"", L"aaa...", 0, L"aaa..."},
        {L"TextTrimming='WordEllipsis' Text='aa aa aa aa'", L"", L"aa aa a...", 0, L"aa aa..."},
        {L"TextTrimming='WordEllipsis' Text='aaaaaaaa bb'", L"", L"aaa...", 0, L"aaa..."},
        {L"TextTrimming='CharacterEllipsis' TextWrapping='Wrap' Text='aaaa aaaa'", L"", L"aaaa", 0, L"aaaa|aaaa"},
        // Spans and line breaks; a line break ends the line without wrapping.
        {L"", L"a<Bold>b<LineBreak/>c</Bold>d", nullptr, 0, L"ab|cd"},
        {L"", L"<Span FontSize='20'>a<Bold>b</Bold></Span><Span/>", nullptr, 0, L"ab"},
        // An embedded element is a word of its own.
        {L"TextWrapping='Wrap'", L"aaaaaaaa <Border Width='40' Height='5'/> bb", L"aaaaaaaa", 20,
         L"aaaaaaaa |[UI] bb"},
    };
    for (const Case& c : cases) {
        CXTPMarkupTextBlock* pText = BuildText(c.attributes, c.body);
        // Stops the whole test, because the lines of a block that was not built cannot be read.
        ASSERT_NE(nullptr, pText) << m_strError << c.attributes << c.body;
        // Adding the extents of the pieces can differ from the extent of
        // the whole by rounding: the widths come from the whole texts.
        int nWidth = kUnbounded;
        if (c.widthText != nullptr) {
            std::wstring widthText = c.widthText;
            const size_t nDots = widthText.find(L"...");
            // A trimmed line is the kept text plus the dots, measured as two pieces. For "aaa..."
            // the room is the extent of "aaa" plus that of "...", which leaves no space for a
            // fourth letter.
            nWidth = nDots == std::wstring::npos
                         ? Extent(c.widthText).cx
                         : Extent(widthText.substr(0, nDots).c_str()).cx + Extent(L"...").cx;
            nWidth += c.nExtra;
        }
        Measure(SIZE{nWidth, kUnbounded});
        EXPECT_EQ(std::wstring(c.lines), LinesOf(pText)) << c.attributes << c.body;
    }
}

// Compares the size the block asks for with the padding, the widest line and the number of lines,
// then with a room that is too narrow.
TEST_F(CXTPMarkupTextBlockTest, MeasuredSizeComesFromTheFont)
{
    const SIZE szSpace = Extent(L"");
    // Empty: the padding and one line of the font.
    ASSERT_NE(nullptr, BuildText(L"Padding='1,2,3,4'", L""));
    // The left and right padding 1 + 3 make the width 4; top and bottom 2 + 4 add 6 to the height
    // of one line.
    EXPECT_EQ(SIZE({4, szSpace.cy + 6}), Measure(SIZE{100, 100}));

    ASSERT_NE(nullptr, BuildText(L"Text='a&#10;bb'", L""));
    const SIZE sz = Measure(SIZE{kUnbounded, kUnbounded});
    // The wider of the two lines sets the width, and both lines count for the height.
    EXPECT_EQ(Extent(L"bb").cx, sz.cx);
    EXPECT_EQ(2 * Extent(L"bb").cy, sz.cy);

    // Overflowing words make the text wider than the room; the element
    // asks for no more than the room.
    auto* pText = BuildText(L"TextWrapping='WrapWithOverflow' Text='aaaaaaaa'", L"");
    ASSERT_NE(nullptr, pText);
    // The size asked for is cut to the room, while GetTextSize still reports the full width of the
    // unbroken word.
    EXPECT_EQ(Extent(L"aaa").cx, Measure(SIZE{Extent(L"aaa").cx, kUnbounded}).cx);
    EXPECT_EQ(Extent(L"aaaaaaaa").cx, pText->GetTextSize().cx);
}

// Shows by the address of a run that measuring again at the same width reuses the lines, and that
// another width breaks them anew.
TEST_F(CXTPMarkupTextBlockTest, LayoutIsKeptForTheSameWidth)
{
    auto* pText = BuildText(L"TextWrapping='Wrap' Text='aa aa'", L"");
    ASSERT_NE(nullptr, pText);
    const int nNarrow = Extent(L"aa").cx;
    Measure(SIZE{nNarrow, kUnbounded});
    EXPECT_EQ(L"aa|aa", LinesOf(pText));
    // Points into the stored layout, so it is good until the next change of width.
    const RunInfo* pFirst = &pText->GetLines()[0].runs[0];
    CXTPMarkupDrawingContext dc(m_pContext);
    // Measures the root directly with a context of its own, so that the same block is measured
    // again without being rebuilt.
    m_pRoot->Measure(&dc, SIZE{nNarrow, 50}); // another height, the same width
    EXPECT_EQ(pFirst, &pText->GetLines()[0].runs[0]);
    // Without a limit the two words go back onto one line, which proves that the old lines were
    // not kept.
    m_pRoot->Measure(&dc, SIZE{kUnbounded, 50});
    EXPECT_EQ(L"aa aa", LinesOf(pText));
}

// In justified text the spare room of a wrapped line goes between its words; the last line, and
// text that does not wrap, stay as they are.
TEST_F(CXTPMarkupTextBlockTest, JustifyWidensWrappedLinesOnly)
{
    auto* pText = BuildText(L"TextWrapping='Wrap' TextAlignment='Justify' Text='aa bb cc dd'", L"");
    ASSERT_NE(nullptr, pText);
    // Three words fit and 7 pixels are left over, too few for a space and "dd", so the fourth word
    // wraps.
    const int nWidth = Extent(L"aa bb cc").cx + 7;
    Layout(CRect(0, 0, nWidth, 100));
    ASSERT_EQ(L"aa bb cc|dd", LinesOf(pText));
    const LineInfo& first = pText->GetLines()[0];
    // Each word of the justified line is a run of its own, since the words have to move apart from
    // each other.
    ASSERT_EQ(3u, first.runs.size());
    EXPECT_EQ(0, first.runs[0].GetRect().left);
    // The first word stays at the left edge and the last one ends exactly at the right edge. The
    // checks after this one make sure that the words in between neither overlap nor change order.
    EXPECT_EQ(nWidth, first.runs[2].GetRect().right);
    EXPECT_LE(first.runs[0].GetRect().right, first.runs[1].GetRect().left);
    EXPECT_LE(first.runs[1].GetRect().right, first.runs[2].GetRect().left);
    // The paragraph's last line keeps its place.
    EXPECT_EQ(0, pText->GetLines()[1].runs[0].GetRect().left);

    // Without wrapping nothing is justified.
    pText = BuildText(L"TextAlignment='Justify' Text='aa bb'", L"");
    Layout(CRect(0, 0, 200, 100));
    EXPECT_EQ(0, pText->GetLines()[0].runs[0].GetRect().left);
    // The right edge is the natural width of the text, not the 200 pixels of the room.
    EXPECT_EQ(Extent(L"aa bb").cx, pText->GetLines()[0].runs[0].GetRect().right);
}

// Puts a small and a large run on one line and checks that they stand on the same baseline, not on
// the same top or bottom.
TEST_F(CXTPMarkupTextBlockTest, FontSizesShareTheBaseline)
{
    auto* pText = BuildText(L"", L"<Run>a</Run><Run FontSize='24'>b</Run>");
    ASSERT_NE(nullptr, pText) << m_strError;
    Layout(CRect(0, 0, 200, 100));
    ASSERT_EQ(1u, pText->GetLines().size());
    const LineInfo& line = pText->GetLines()[0];
    ASSERT_EQ(2u, line.runs.size());
    const RunInfo& lower = line.runs[0];
    const RunInfo& higher = line.runs[1];
    EXPECT_GT(higher.szRun.cy, lower.szRun.cy);
    // The bottom of a run less its descent is its baseline, and this must be equal for both.
    EXPECT_EQ(lower.GetRect().bottom - lower.nDescent, higher.GetRect().bottom - higher.nDescent);
    EXPECT_EQ(line.nHeight, higher.szRun.cy);
    // The same rule as a shift from the top. With heights 14 and 28 and descents 3 and 6, the
    // small run starts 28 - 14 + 3 - 6 = 11 lower, and both baselines lie at 22.
    EXPECT_EQ(lower.ptOffset.y - higher.ptOffset.y,
              higher.szRun.cy - lower.szRun.cy + lower.nDescent - higher.nDescent);
}

// Follows size, weight and face down from the block, a span or a panel to the runs, reading the
// LOGFONT that each run ends up with.
TEST_F(CXTPMarkupTextBlockTest, InlinesInheritTheirFonts)
{
    auto* pText = BuildText(L"", L"<Span FontSize='20'>a<Bold>b</Bold></Span>");
    ASSERT_NE(nullptr, pText) << m_strError;
    Measure(SIZE{kUnbounded, kUnbounded});
    const LineInfo& line = pText->GetLines()[0];
    ASSERT_EQ(2u, line.runs.size());
    LOGFONT lfA = {};
    LOGFONT lfB = {};
    static_cast<CXTPMarkupRun*>(line.runs[0].pInline)->GetLogFont(&lfA);
    static_cast<CXTPMarkupRun*>(line.runs[1].pInline)->GetLogFont(&lfB);
    // The span sets the size for both runs. The first keeps the default weight; the second gets
    // 700 from the Bold around it and still inherits the size through it.
    EXPECT_EQ(-20, lfA.lfHeight);
    EXPECT_EQ(m_pContext->GetDefaultFont().lfWeight, lfA.lfWeight);
    EXPECT_EQ(-20, lfB.lfHeight);
    EXPECT_EQ(700, lfB.lfWeight);
    EXPECT_STREQ(kFace, lfB.lfFaceName);

    // From a panel's attached property, cut to what a LOGFONT holds.
    auto* pPanel = BuildAs<CXTPMarkupPanel>(L"<Panel TextElement.FontFamily='DejaVu Sans'><TextBlock>x</TextBlock>"
                                            L"<TextBlock FontFamily='ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789'>y</TextBlock>"
                                            L"</Panel>");
    ASSERT_NE(nullptr, pPanel) << m_strError;
    LOGFONT lf = {};
    // The plain text of a block becomes a run, the first item among its inlines.
    auto runOf = [&](int i) {
        auto* pBlock = static_cast<CXTPMarkupTextBlock*>(pPanel->GetChildren()->GetItem(i));
        return static_cast<CXTPMarkupRun*>(pBlock->GetInlines()->GetItem(0));
    };
    runOf(0)->GetLogFont(&lf);
    EXPECT_STREQ(kFace, lf.lfFaceName);
    runOf(1)->GetLogFont(&lf);
    // A LOGFONT face name has 32 characters including the ending zero. So 31 of the name's 36
    // remain: the 26 letters and the digits 0 to 4.
    EXPECT_STREQ(L"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", lf.lfFaceName);
}

// Changes the inlines through IDispatch, as a script would, and checks the text, the order and the
// stored indexes afterwards.
TEST_F(CXTPMarkupTextBlockTest, InsertedInlineComesFirst)
{
    auto* pText = BuildText(L"Text='world'", L"");
    ASSERT_NE(nullptr, pText);
    Measure(SIZE{kUnbounded, kUnbounded});
    EXPECT_EQ(L"world", LinesOf(pText));
    auto* pRun = static_cast<CXTPMarkupRun*>(m_pContext->CreateMarkupObject(CXTPMarkupRun::s_pMarkupType));
    pRun->SetText(L"hello ");
    VARIANT args[2];
    args[0].vt = VT_DISPATCH; // the item (last argument first)
    args[0].pdispVal = pRun->GetIDispatch(FALSE);
    // The position comes first in the call and thus last in the array: index 0, before the
    // existing run.
    args[1].vt = VT_I4;
    args[1].lVal = 0;
    DISPPARAMS params = {args, nullptr, 2, 0};
    EXPECT_EQ(S_OK, pText->GetInlines()->GetIDispatch(FALSE)->Invoke(3, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr,
                                                                      nullptr, nullptr));
    // The collection keeps a reference of its own, so the run lives on and is read again below.
    pRun->Release();
    Measure(SIZE{kUnbounded, kUnbounded});
    EXPECT_EQ(L"hello world", LinesOf(pText));
    // The insert renumbers the inlines: "world" moves from index 0 to 1.
    EXPECT_EQ(0, static_cast<CXTPMarkupInline*>(pText->GetInlines()->GetItem(0))->GetIndex());
    EXPECT_EQ(1, static_cast<CXTPMarkupInline*>(pText->GetInlines()->GetItem(1))->GetIndex());

    // Text through automation replaces the inlines.
    VARIANT value;
    value.vt = VT_BSTR;
    value.bstrVal = ::SysAllocString(L"new");
    // A property put has to pass its new value as an argument named DISPID_PROPERTYPUT; hence one
    // argument and one name in the parameters.
    DISPID idPut = DISPID_PROPERTYPUT;
    DISPPARAMS put = {&value, &idPut, 1, 1};
    EXPECT_EQ(S_OK, pText->GetIDispatch(FALSE)->Invoke(512, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr,
                                                       nullptr));
    ::SysFreeString(value.bstrVal);
    // The two runs from before are gone, and one run holds the new text.
    EXPECT_EQ(1, pText->GetInlines()->GetCount());
    Measure(SIZE{kUnbounded, kUnbounded});
    EXPECT_EQ(L"new", LinesOf(pText));
}

// Markup that a text block cannot take must give no object and leave a message.
TEST_F(CXTPMarkupTextBlockTest, ContentErrors)
{
    struct Case
    {
        const wchar_t* markup;
        // Null where the wording is left open; then it is enough that some message is there.
        const wchar_t* message;
    };
    const Case cases[] = {
        {L"<TextBlock><SolidColorBrush/></TextBlock>", L"'CXTPMarkupSolidColorBrush' object cannot be added to "
                                                       L"'CXTPMarkupInlineCollection'. Object cannot be converted to "
                                                       L"type 'CXTPMarkupInline'"},
        {L"<TextBlock><Span><SolidColorBrush/></Span></TextBlock>",
         L"'CXTPMarkupSolidColorBrush' object cannot be added to 'CXTPMarkupInlineCollection'. Object cannot be "
         L"converted to type 'CXTPMarkupInline'"},
        {L"<TextBlock TextWrapping='Sometimes'/>", nullptr},
        {L"<TextBlock><Run><Bold/></Run></TextBlock>", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nullptr, Build(c.markup)) << c.markup;
        if (c.message != nullptr)
            EXPECT_EQ(std::wstring(c.message), m_strError);
        else
            EXPECT_FALSE(m_strError.empty()) << c.markup;
    }
}

namespace {

// Fills asked of the device in one pass.
class FillCountingDevice : public CXTPMarkupDeviceContext
{
public:
    // The counter belongs to the caller because the drawing context takes over the device, so the
    // device may be gone when the count is read.
    FillCountingDevice(HDC hDC, int& nFills) : CXTPMarkupDeviceContext(hDC, hDC), m_nFills(nFills) {}
    void FillRectangle(const RECT& rc, CXTPMarkupBrush* pBrush) override
    {
        ++m_nFills;
        CXTPMarkupDeviceContext::FillRectangle(rc, pBrush);
    }

private:
    int& m_nFills;
};

} // namespace

// Counts the background fills first, then looks at the pixels of underlines and strikethroughs.
TEST_F(CXTPMarkupTextBlockTest, BackgroundsAndDecorations)
{
    TestDib dib(120, 40);
    struct Case
    {
        const wchar_t* body;
        int nFills;
    };
    // The block and the run each fill their own background. The last case shows that drawing the
    // text alone asks for no fill.
    const Case cases[] = {
        {L"<TextBlock Background='Red'>x</TextBlock>", 1},
        {L"<TextBlock Background='Red'><Run Background='Red'>x</Run></TextBlock>", 2},
        {L"<TextBlock>x</TextBlock>", 0},
    };
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, Build(c.body));
        int nFills = 0;
        {
            // The inner scope ends the drawing context, and the drawing with it, before the count
            // is checked.
            CXTPMarkupDrawingContext dc(m_pContext, new FillCountingDevice(dib.dc, nFills));
            m_pRoot->Measure(&dc, SIZE{dib.width, dib.height});
            m_pRoot->Arrange(CRect(0, 0, dib.width, dib.height));
            m_pRoot->Render(&dc);
        }
        EXPECT_EQ(c.nFills, nFills) << c.body;
    }

    // Decoration rows in the brush of the element that set them.
    struct Decoration
    {
        const wchar_t* attributes;
        BOOL bUnderline;
        COLORREF clr;
    };
    const Decoration decorations[] = {
        {L"TextDecorations='Underline' Foreground='#FF0000'", TRUE, RGB(255, 0, 0)},
        {L"TextDecorations='Strikethrough' Foreground='#0000FF'", FALSE, RGB(0, 0, 255)},
    };
    for (const Decoration& d : decorations) {
        auto* pText = BuildText(d.attributes, L"mmmm");
        ASSERT_NE(nullptr, pText) << m_strError;
        Render(dib);
        const LineInfo& line = pText->GetLines()[0];
        const RunInfo& run = line.runs[0];
        const CRect rc = run.GetRect();
        // A third of the descent, but at least one pixel: a descent of 7 gives 2, and a descent of
        // 2 would give 0 and is raised to 1.
        const int t = std::max(1, line.nDescent / 3);
        // Both positions start from the baseline. With a bottom of 14, a line height of 14 and
        // descents of 3, the underline starts at 14 - 3 + 1 = 12 and the strikethrough at 14 - 3 +
        // 3 - 11 / 2 = 9, the division dropping its remainder.
        const int nTop = d.bUnderline ? rc.bottom - run.nDescent + t
                                      : rc.bottom - run.nDescent + line.nDescent - (line.nHeight - line.nDescent) / 2;
        for (int y = nTop; y < nTop + t; ++y) {
            // The right edge lies just outside the run, so its last pixel is one to the left.
            EXPECT_EQ(d.clr, dib.At(rc.left, y)) << d.attributes;
            EXPECT_EQ(d.clr, dib.At(rc.right - 1, y)) << d.attributes;
        }
        // Just past the text the background is still white: the line ends with the run.
        EXPECT_EQ(RGB(255, 255, 255), dib.At(rc.right + 2, nTop)) << d.attributes;
    }
}

namespace {

LRESULT CALLBACK LinkHostProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

} // namespace

// Sends mouse messages to a link inside a text block and counts the handler calls. A click needs
// the press and the release both on the link.
TEST_F(CXTPMarkupTextBlockTest, HyperlinkClicksOnAPressAndReleaseOnIt)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &LinkHostProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"PantelloMarkupLinkHost";
    ::RegisterClassW(&wc);
    HWND hHost = ::CreateWindowExW(WS_EX_NOACTIVATE, wc.lpszClassName, L"", WS_POPUP, 0, 0, 200, 50, nullptr, nullptr,
                                   wc.hInstance, nullptr);
    // The fixture's context gives way to one with a host window before the text is built, so the
    // block belongs to the context that gets the messages.
    DAVMarkupReleaseContext(&m_pContext);
    m_pContext = DAVMarkupCreateContext(hHost, FALSE);
    // Records the calls by method name. It is a local object that outlives the context, which is
    // released at the end of the test.
    MarkupRecordingDispatch host({L"OnClick"});
    m_pContext->SetHandler(&host);

    auto* pText = BuildText(L"", L"go <Hyperlink Click='OnClick'>here</Hyperlink>");
    ASSERT_NE(nullptr, pText) << m_strError;
    Layout(CRect(0, 0, 200, 50));
    const LineInfo& line = pText->GetLines()[0];
    ASSERT_EQ(2u, line.runs.size());
    // The hit run lies two logical parents below the link. The cast itself checks nothing, so the
    // kind is confirmed next.
    auto* pLink = static_cast<CXTPMarkupHyperlink*>(line.runs[1].pInline->GetLogicalParent()->GetLogicalParent());
    ASSERT_TRUE(pLink->IsMarkupKindOf(CXTPMarkupHyperlink::s_pMarkupType));
    const CPoint ptLink = line.runs[1].GetRect().CenterPoint();
    const CPoint ptText = line.runs[0].GetRect().CenterPoint();
    // The hit test gives the run, not the link around it, so the link has to learn of the mouse
    // through its child.
    EXPECT_EQ(line.runs[1].pInline, m_pRoot->InputHitTest(ptLink));
    EXPECT_EQ(RGB(0, 0, 255), pLink->GetForeground()->GetSolidColor());
    EXPECT_EQ(1, pLink->GetTextDecorations());

    // Hands the message straight to the context, without the window. The button flag goes with the
    // press alone; a move or a release carries none.
    auto send = [&](UINT message, CPoint pt) {
        LRESULT lResult = 0;
        m_pContext->OnWndMsg(m_pRoot, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(pt.x, pt.y),
                             &lResult);
    };
    send(WM_MOUSEMOVE, ptLink);
    // Read from the run, not the link: the hover colour reaches the text by inheritance.
    EXPECT_EQ(RGB(255, 0, 0), static_cast<CXTPMarkupRun*>(line.runs[1].pInline)->GetForeground()->GetSolidColor());
    send(WM_LBUTTONDOWN, ptLink);
    send(WM_LBUTTONUP, ptLink);
    // Asserted before the first call is read, since an empty list has none to look at.
    ASSERT_EQ(1u, host.m_calls.size());
    EXPECT_EQ(L"OnClick", host.m_calls[0].strMethod);

    // Pressed on it, released elsewhere: nothing, now or at a later release.
    send(WM_LBUTTONDOWN, ptLink);
    send(WM_MOUSEMOVE, ptText);
    EXPECT_EQ(RGB(0, 0, 255), pLink->GetForeground()->GetSolidColor());
    send(WM_LBUTTONUP, ptText);
    // A release on the link without a new press: the earlier press must have been forgotten when
    // the button went up elsewhere.
    send(WM_MOUSEMOVE, ptLink);
    send(WM_LBUTTONUP, ptLink);
    EXPECT_EQ(1u, host.m_calls.size());

    // The elements go before the context they were created in, and the window last.
    ReleaseRoot();
    DAVMarkupReleaseContext(&m_pContext);
    ::DestroyWindow(hHost);
}
