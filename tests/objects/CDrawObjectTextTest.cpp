/*
 * Checks how text objects are measured, turned into an outline, edited through their dialog and
 * rescaled. Expected sizes are not fixed numbers: MeasureFont asks GDI about the same font, so the
 * tests hold whatever metrics the installed font has. Tests that open the dialog set up a
 * ModalDialogDriver first, because the modal call returns only once the dialog has been closed.
 * Text starting with #SW# is a colour label, whose fill colour and wording are kept in step.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <memory>

#include "geometry/CTextDlg.h"
#include "objects/CDrawObject.h"
#include "resources/Resource.h"
#include "tests/geometry/ModalDialogDriver.h"
#include "tests/objects/ObjectTestSupport.h"
#include "tests/platform/classlib/WindowTestSupport.h"

namespace {

// The face name is overwritten after construction, since the constructor fills the font from the
// settings. Face and size have to match MeasureFont, or the measurements compare two different
// fonts.
std::unique_ptr<CDrawObject> MakeTextObject(int align = 0)
{
    auto o = std::make_unique<CDrawObject>();
    wcscpy(o->Font.lfFaceName, L"DejaVu Sans");
    o->FontSize = 40;
    o->TextAlign = align;
    return o;
}

// Line height and widths measured the way the object does.
struct Metrics
{
    int lineHeight;
    int overhang;
    // The overhang is added once for a line, not once for each character.
    int Width(const wchar_t* line) const { return overhang + widths(line); }
    std::function<int(const wchar_t*)> widths;
};

// Weight 400 and family 32 repeat the defaults of a new object, so both sides ask GDI for the same
// font.
Metrics MeasureFont(int height)
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    LOGFONTW lf = {};
    // A positive height asks GDI for the cell height; a negative one would mean the character
    // height and give another size.
    lf.lfHeight = height;
    lf.lfWeight = 400;
    lf.lfPitchAndFamily = 32;
    wcscpy(lf.lfFaceName, L"DejaVu Sans");
    HFONT font = ::CreateFontIndirectW(&lf);
    // The previous font is kept so that it can be selected back, because a font must not be
    // deleted while a device context still holds it.
    HGDIOBJ old = ::SelectObject(dc, font);
    TEXTMETRICW tm = {};
    ::GetTextMetricsW(dc, &tm);
    ::SelectObject(dc, old);
    Metrics m;
    m.lineHeight = tm.tmHeight + tm.tmExternalLeading;
    m.overhang = tm.tmOverhang;
    // The function outlives this call, and the context and font made here are deleted before the
    // return. It therefore keeps the LOGFONT by value and makes its own context and font each
    // time.
    m.widths = [lf](const wchar_t* line) {
        HDC dc2 = ::CreateCompatibleDC(nullptr);
        HFONT f = ::CreateFontIndirectW(&lf);
        HGDIOBJ o = ::SelectObject(dc2, f);
        SIZE size = {};
        ::GetTextExtentPoint32W(dc2, line, static_cast<int>(wcslen(line)), &size);
        ::SelectObject(dc2, o);
        ::DeleteObject(f);
        ::DeleteDC(dc2);
        return static_cast<int>(size.cx);
    };
    ::DeleteObject(font);
    ::DeleteDC(dc);
    return m;
}

class TextObjects : public testing::Test
{
protected:
    void SetUp() override { ClearFontSettings(); }
};

} // namespace

// The height is the number of lines times the line height, and the width is that of the widest
// line, whatever the alignment.
TEST_F(TextObjects, MeasureCountsLinesAndAlignsWidths)
{
    // The 40 has to equal the FontSize that MakeTextObject sets.
    const Metrics m = MeasureFont(40);
    struct Case
    {
        const wchar_t* text;
        int align;
        int lines;
        // The line expected to decide the width. It comes first in one row and second in others,
        // so measuring only the first or the last line would fail.
        const wchar_t* widest;
    } cases[] = {
        {L"Hello", 0, 1, L"Hello"},
        {L"Hi\r\nWide line", 0, 2, L"Wide line"},
        {L"Hi\r\nWide line", 2, 2, L"Wide line"},
        {L"Hi\r\nWide line", 1, 2, L"Wide line"},
        // A bare line feed keeps the last letter of its line.
        {L"Wide line\nHi", 0, 2, L"Wide line"},
    };
    for (const Case& c : cases) {
        auto o = MakeTextObject(c.align);
        o->Text = c.text;
        const CRect r = o->MeasureText();
        EXPECT_EQ(c.lines * m.lineHeight, r.Height()) << c.text;
        EXPECT_EQ(m.Width(c.widest), r.Width()) << c.text << " " << c.align;
        EXPECT_EQ(c.lines, o->GetTextLineCount());
    }
}

TEST_F(TextObjects, CreateTextLaysOutThePathAndRenders)
{
    auto o = MakeTextObject();
    // The last argument false skips the dialog and uses the given text at once. A result of 1
    // means the object was created.
    ASSERT_EQ(1, o->CreateText(POINT{40, 30}, L"Ab", false));
    EXPECT_EQ(OBJ_POLYNOME, o->Type);
    EXPECT_EQ(OBJ_POLYNOME_TEXT, o->SubType);
    EXPECT_EQ(L"Text", o->KindName);
    const CRect size = o->MeasureText();
    EXPECT_EQ(size.Width(), o->Box.m_widthInt);
    EXPECT_EQ(size.Height(), o->Box.m_heightInt);
    EXPECT_EQ(38, o->Box.m_leftInt); // moved by minus the border
    EXPECT_GT(o->Path.GetCount(), 8);
    EXPECT_TRUE(o->HasAlphaContrast());

    auto empty = MakeTextObject();
    // Empty text makes no object, which the caller learns from the 0.
    EXPECT_EQ(0, empty->CreateText(POINT{0, 0}, L"", false));
}

TEST_F(TextObjects, DialogEditsTheTextAndTrimsTrailingLines)
{
    auto o = MakeTextObject();
    o->NPR_Fill_on = 1; // the paint layer raises a small size before the dialog
    o->FontSize = 20;
    CString sizeShown;
    // The driver has to exist before CreateText is called. Its steps run while the dialog is open,
    // and pressing OK at the end lets the call return.
    ModalDialogDriver driver(L"Text Object", {[&](HWND d) {
                                 wchar_t text[32] = {};
                                 ::GetDlgItemTextW(d, IDC_TEXT_SIZE, text, 32);
                                 sizeShown = text;
                                 // The break between the lines has to survive, while the one at
                                 // the end is removed from the stored text.
                                 ModalDialogDriver::SetText(d, IDC_TEXT_TEXT, L"Two\r\nLines\r\n");
                                 ModalDialogDriver::Press(d, IDC_TEXT_GLOBAL_NPR);
                                 ModalDialogDriver::Press(d, IDOK);
                             }});
    ASSERT_EQ(1, o->CreateText(POINT{0, 0}, L"", true));
    // The size of 20 was raised to 55 before the dialog filled its field.
    EXPECT_EQ(L"55", sizeShown);
    EXPECT_EQ(L"Two\r\nLines", o->Text);
    EXPECT_EQ(2, o->GetTextLineCount());
    // Pressing the button in the dialog shows up in the lowest bit; the other bits are not looked
    // at.
    EXPECT_EQ(1, o->NPRTextOn & 1);

    auto cancelled = MakeTextObject();
    // Cancelling gives 0 even though the text passed in is not empty.
    ModalDialogDriver cancel(L"Text Object", {[](HWND d) { ModalDialogDriver::Press(d, IDCANCEL); }});
    EXPECT_EQ(0, cancelled->CreateText(POINT{0, 0}, L"Keep", true));
}

// The dialog text is entered without the marker, and the object puts #SW# back in front of it. The
// leading numbers 255 0 0 become the fill colour.
TEST_F(TextObjects, SwatchLabelsTakeTheirColourFromTheText)
{
    auto o = MakeTextObject();
    o->CreateText(POINT{0, 0}, L"#SW#old", false);
    ModalDialogDriver driver(L"Text Object", {[](HWND d) {
                                 ModalDialogDriver::SetText(d, IDC_TEXT_TEXT, L"255 0 0 Red");
                                 ModalDialogDriver::Press(d, IDOK);
                             }});
    // Starting from -1 shows that the dialog call really writes this value.
    int reset = -1;
    ASSERT_TRUE(o->EditTextDialog(1.0, 1.0, &reset));
    EXPECT_EQ(L"#SW#255 0 0 Red", o->Text);
    EXPECT_EQ(RGB(255, 0, 0), o->FillColor);
    EXPECT_EQ(0, reset);
    // The dialog changes only text and colour. Rescaling to the unchanged font size lays the label
    // out and draws it again, which the pixel checks below depend on.
    o->RescaleText(false, o->FontSize);

    // A red square with a dark grey frame, then black text.
    const CDIBSection& p = o->WorkImage;
    // The picture is stored bottom row first with the bytes in the order blue, green, red, alpha,
    // so y is turned round and index 2 is red.
    auto pixel = [&p](int x, int y) {
        return p.GetBits() + (static_cast<size_t>(p.m_nHeight - 1 - y) * p.m_nWidth + x) * 4;
    };
    // On the middle row, x = 0 lies on the frame, x = 3 inside the red square, and 10 pixels
    // before the right edge is well past the square.
    const int mid = p.m_nHeight / 2;
    EXPECT_EQ(21, pixel(0, mid)[2]);
    EXPECT_EQ(255, pixel(0, mid)[3]);
    EXPECT_EQ(255, pixel(3, mid)[2]);
    EXPECT_EQ(0, pixel(3, mid)[1]);
    EXPECT_EQ(0, pixel(p.m_nWidth - 10, mid)[2]);
    EXPECT_EQ(0, o->DovuzAType);
}

// The first three numbers in the text become red, green and blue, whatever stands between them. A
// missing number counts as 0 and a fourth is ignored. Only the low byte is kept, so 300 gives 300
// - 256 = 44.
TEST_F(TextObjects, ColourFromNumbersInText)
{
    struct Case
    {
        const wchar_t* text;
        COLORREF colour;
    } cases[] = {
        {L"255 and 128", RGB(255, 128, 0)},
        {L"300, 0, 0", RGB(44, 0, 0)},
        {L"no numbers", RGB(0, 0, 0)},
        {L"RGB( 64, 128, 255 ) 9", RGB(64, 128, 255)},
    };
    for (const Case& c : cases) {
        // A new object is filled with red, so black for the text without numbers shows that the
        // colour is overwritten and not left alone.
        CDrawObject o;
        o.SetColorFromText(c.text);
        EXPECT_EQ(c.colour, o.FillColor) << c.text;
    }
}

TEST_F(TextObjects, SwatchRefreshSpellsTheFillColour)
{
    auto o = MakeTextObject();
    o->CreateText(POINT{10, 10}, L"#SW#x", false);
    // The width of the short label is noted before the refresh. The spelled-out colour is far
    // longer, so more than twice this width proves that the box was laid out again.
    const double narrow = o->Box.m_right - o->Box.m_left;
    o->FillColor = RGB(64, 128, 255);
    o->RefreshSwatchText();
    EXPECT_EQ(L"#SW#RGB( 64, 128, 255 )", o->Text);
    EXPECT_EQ(OBJ_POLYNOME_TEXT, o->SubType);
    // Laid out again from the new text.
    EXPECT_GT(o->Box.m_right - o->Box.m_left, narrow * 2);

    // Without the marker a refresh leaves the text alone, whatever the fill colour is.
    auto plain = MakeTextObject();
    plain->CreateText(POINT{10, 10}, L"plain", false);
    plain->RefreshSwatchText();
    EXPECT_EQ(L"plain", plain->Text);
}

// A text box that has been stretched keeps its two stretch factors when the font size changes. If
// the factors are nearly equal, the height takes the one of the width, which removes small
// distortions.
TEST_F(TextObjects, RescaleSnapsNearlyEqualStretches)
{
    struct Case
    {
        // The height factor in relation to the width factor: 2.1 against 2 is 5 percent apart and
        // snaps, 2.3 against 2 is 15 percent apart and stays.
        double taller;
        bool snapped;
    } cases[] = {{1.05, true}, {1.15, false}};
    for (const Case& c : cases) {
        auto o = MakeTextObject();
        o->CreateText(POINT{0, 0}, L"Stretch", false);
        const CRect natural = o->MeasureText();
        // Stretch the box: twice as wide, the height by 2 x taller.
        const int width = natural.Width() * 2 + 4;
        // The 4 is the border of 2 on both sides, since SetSize takes the outer size. The cast
        // cuts off a fraction, so fy is worked out below from the height really used.
        const int height = static_cast<int>(natural.Height() * 2 * c.taller) + 4;
        o->SetSize(width, height);
        // The font size goes from 40 to 80, and the new box is the natural size at 80 times the
        // earlier factors.
        ASSERT_TRUE(o->RescaleText(false, 80));
        const CRect bigger = o->MeasureText();
        const double fx = (width - 4) / static_cast<double>(natural.Width());
        const double fy = (height - 4) / static_cast<double>(natural.Height());
        EXPECT_EQ(static_cast<int>(bigger.Width() * fx), o->Box.m_widthInt) << c.taller;
        EXPECT_EQ(static_cast<int>(bigger.Height() * (c.snapped ? fx : fy)), o->Box.m_heightInt) << c.taller;
    }
    // An object that isn't text has nothing to rescale, which counts as success.
    CDrawObject notText;
    notText.Type = OBJ_BEZIER;
    EXPECT_TRUE(notText.RescaleText(false, 10));
}
