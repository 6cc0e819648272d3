/*
 * Measures, lays out and edits an object's text, and paints the colour square of a swatch label.
 * CreateText and RescaleText follow the same path: optionally run EditTextDialog, take the natural
 * size with MeasureText, rebuild Path through LayoutTextPath, then fit Box and the object's size.
 * Measuring uses FontSize while the path is built at a fixed height, so Box has to be set from the
 * measurement and not from the path. A swatch holds its colour both in FillColor and in its text:
 * SetColorFromText reads it out and RefreshSwatchText writes it back.
 */
#include "objects/CDrawObject.h"

#include <algorithm>
#include <vector>

#include "geometry/CTextDlg.h"
#include "objects/CDesktopDC.h"
#include "objects/CRenderContext.h"

namespace {

// The Mid(4) calls below cut off exactly these four characters, and RefreshSwatchText spells them
// out again in its format, so a new prefix has to change there too.
const wchar_t kSwatchPrefix[] = L"#SW#";

// The lines of a text, split at line feeds. Only the carriage return of a
// CR LF pair is dropped: a bare line feed keeps the character before it.
std::vector<CString> SplitLines(const CString& text)
{
    // An empty text gives one empty line, so the result holds at least one entry. For "a\r\nb" the
    // feed is at 2 with a return at 1: Left(1) stores "a", and "b" remains for the next round.
    std::vector<CString> lines;
    CString rest(text);
    for (;;) {
        const int feed = rest.Find(L'\n');
        if (feed < 0) {
            lines.push_back(rest);
            return lines;
        }
        const bool pair = feed > 0 && rest[feed - 1] == L'\r';
        lines.push_back(rest.Left(pair ? feed - 1 : feed));
        rest = rest.Mid(feed + 1);
    }
}

// A font handle released on every path.
class CScopedFont
{
public:
    explicit CScopedFont(const LOGFONTW& font) : m_font(::CreateFontIndirectW(&font)) {}
    ~CScopedFont()
    {
        if (m_font != nullptr)
            ::DeleteObject(m_font);
    }
    CScopedFont(const CScopedFont&) = delete;
    CScopedFont& operator=(const CScopedFont&) = delete;
    HFONT Get() const { return m_font; }

private:
    HFONT m_font;
};

// A font selected into a device context for one scope.
class CFontSelection
{
public:
    // Declare it after the CScopedFont it uses: locals are destroyed in reverse order, so the old
    // font is back in the context before the handle is deleted.
    CFontSelection(HDC dc, HFONT font) : m_dc(dc), m_old(font != nullptr ? ::SelectObject(dc, font) : nullptr) {}
    ~CFontSelection()
    {
        if (m_old != nullptr)
            ::SelectObject(m_dc, m_old);
    }
    CFontSelection(const CFontSelection&) = delete;
    CFontSelection& operator=(const CFontSelection&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

} // namespace

LOGFONTW CDrawObject::GetTextFont(int height) const
{
    LOGFONTW font = Font;
    font.lfHeight = height;
    font.lfItalic = static_cast<BYTE>(TextItalic);
    font.lfWeight = TextBold ? 700 : 400;
    return font;
}

CRect CDrawObject::MeasureText() const
{
    CDesktopDC desktop;
    if (desktop.Get() == nullptr)
        return CRect(0, 10, 10, 20);
    HDC dc = ::CreateCompatibleDC(desktop.Get());
    if (dc == nullptr)
        return CRect(0, 10, 10, 20);
    CRect result(0, 0, 0, 0);
    {
        // This inner block ends before DeleteDC, so the font is deselected and deleted while dc
        // still exists.
        CScopedFont font(GetTextFont(static_cast<int>(FontSize)));
        CFontSelection selection(dc, font.Get());
        TEXTMETRICW metrics = {};
        ::GetTextMetricsW(dc, &metrics);
        const int lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
        const int overhang = metrics.tmOverhang;
        const std::vector<CString> lines = SplitLines(Text);
        std::vector<int> widths;
        for (const CString& line : lines) {
            SIZE size = {0, 0};
            ::GetTextExtentPoint32W(dc, line, line.GetLength(), &size);
            widths.push_back(overhang + size.cx);
        }
        const int widest = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
        int width = 0;
        for (int w : widths) {
            // w becomes the right edge of the aligned line: with widest 100, a line of 60 ends at
            // 100 when TextAlign is 2 and at 60 + 40 / 2 = 80 when it is 1.
            if (TextAlign == 2)
                w = widest;
            else if (TextAlign == 1)
                w = w + (widest - w) / 2;
            width = std::max(width, w);
        }
        result.right = width;
        result.bottom = static_cast<int>(lines.size()) * lineHeight;
    }
    ::DeleteDC(dc);
    return result;
}

// Rebuilds the path from the text at the reference height 500; a swatch
// label leaves room for its square. FALSE without a desktop.
BOOL CDrawObject::LayoutTextPath()
{
    CDesktopDC desktop;
    if (desktop.Get() == nullptr)
        return FALSE;
    CScopedFont font(GetTextFont(500));
    CFontSelection selection(desktop.Get(), font.Get());
    CString text(Text);
    if (IsSwatchText())
        text = L"       " + Text.Mid(4);
    Path.SetFromText(desktop.Get(), text, TextAlign);
    return TRUE;
}

// Returns 0 on a cancelled dialog, an empty text or a failed layout. Type, name and box are
// already overwritten by then, so 0 does not mean that the object is unchanged.
int CDrawObject::CreateText(POINT at, const CString& text, bool withDialog)
{
    Type = OBJ_POLYNOME;
    SubType = OBJ_POLYNOME_TEXT;
    KindName = L"Text";
    Box.SetFromRect(at.x, at.y, at.x + 50, at.y + 50, GetOutlineMargin());
    BitmapAngle = 0;
    Text = text;
    if (withDialog) {
        if (IsNPREnabled() && FontSize < 55)
            FontSize = 55;
        int reset = 0;
        if (!EditTextDialog(1.0, 1.0, &reset))
            return 0;
    }
    if (Text.IsEmpty())
        return 0;
    const CRect size = MeasureText();
    if (!LayoutTextPath())
        return 0;
    // The 50 by 50 box was a placeholder. For a text of 120 by 30 and b = 10 the corners now span
    // 120 by 30 and SetSize gets 140 by 50.
    const int b = Box.m_border;
    const double left = Box.m_left - b;
    const double top = Box.m_top - b;
    Box.SetCorners(left, top, left + size.Width(), top + size.Height(), b);
    SetSize(size.Width() + 2 * b, size.Height() + 2 * b);
    return 1;
}

bool CDrawObject::EditTextDialog(double scaleX, double scaleY, int* resetScale)
{
    const bool swatch = IsSwatchText() != FALSE;
    CTextDlg dialog;
    dialog.m_globalNPRAvailable = IsNPREnabled() ? 1 : 0;
    dialog.m_globalNPR = NPRTextOn & 1;
    dialog.m_text = swatch ? Text.Mid(4) : Text;
    dialog.m_bold = TextBold;
    dialog.m_italic = TextItalic;
    dialog.m_size = FontSize;
    dialog.m_alignment = TextAlign;
    dialog.m_font = Font;
    dialog.m_scaleX = scaleX;
    dialog.m_scaleY = scaleY;
    // No member has changed up to here, so Cancel leaves the object and *resetScale as they were.
    if (dialog.DoModal() != IDOK)
        return false;
    Font = dialog.m_font;
    CString text = dialog.m_text;
    TextBold = dialog.m_bold;
    TextItalic = dialog.m_italic;
    FontSize = dialog.m_size;
    TextAlign = dialog.m_alignment;
    if (swatch) {
        SetColorFromText(text);
        text = kSwatchPrefix + text;
    }
    // Feeds go first, then returns: "a\r\n" becomes "a\r" and then "a". In the other order the
    // feed would shield the return from trimming.
    text.TrimRight(L'\n');
    text.TrimRight(L'\r');
    Text = text;
    if (resetScale != nullptr)
        *resetScale = dialog.m_reset;
    // Bit 0 alone follows the dialog; the other bits of NPRTextOn are kept.
    if (IsNPREnabled())
        NPRTextOn = dialog.m_globalNPR ? (NPRTextOn | 1) : (NPRTextOn & ~1);
    return true;
}

BOOL CDrawObject::RescaleText(bool withDialog, double newFontSize)
{
    if (Type != OBJ_POLYNOME)
        return TRUE;
    // Measured before the edit, so that box over text gives the stretch now in use: (204 - 4) /
    // 100 = 2. If the edited text is 150 wide, it becomes 300 and the box 304. The max with 1
    // keeps a text of no width from dividing by zero.
    const CRect first = MeasureText();
    const double fx = (Box.m_widthInt + Box.m_border2 - 4) / static_cast<double>(std::max(first.Width(), 1));
    const double fy = (Box.m_heightInt + Box.m_border2 - 4) / static_cast<double>(std::max(first.Height(), 1));
    double sx = fx;
    double sy = fy;
    if (withDialog) {
        int reset = 0;
        if (!EditTextDialog(fx, fy, &reset))
            return TRUE;
        if (reset)
            sx = sy = 1;
    } else {
        FontSize = newFontSize;
        // Nearly equal stretches snap to the horizontal one.
        if (fy > fx - fx * 0.1 && fy < fx + fx * 0.1)
            sy = fx;
    }
    const CRect second = MeasureText();
    const int width = static_cast<int>(second.Width() * sx);
    const int height = static_cast<int>(second.Height() * sy);
    Type = OBJ_POLYNOME;
    SubType = OBJ_POLYNOME_TEXT;
    if (!LayoutTextPath())
        return FALSE;
    const int b = Box.m_border;
    Box.SetCorners(Box.m_left, Box.m_top, Box.m_left + width + 4 - 2 * b, Box.m_top + height + 4 - 2 * b, b);
    if (width + 4 < 1 || height + 4 < 1)
        return FALSE;
    SetSize(width + 4, height + 4);
    return TRUE;
}

void CDrawObject::DrawSwatchBox(BYTE* mask, int width, int height)
{
    if (!IsSwatchText() || mask == nullptr || width <= 0 || height <= 0)
        return;
    // n shrinks to the leftmost column where the mask exceeds 10, which is where the lettering
    // starts. The square takes columns 0 to n - 6, so n = 40 fills 0 to 34 and leaves five columns
    // free. Below 6 there is no room and no square.
    int n = width;
    for (int y = 0; y < height; ++y) {
        const BYTE* row = mask + static_cast<size_t>(y) * width;
        for (int x = 0; x < n; ++x)
            if (row[x] > 10) {
                n = x;
                break;
            }
    }
    const int last = n - 6;
    if (n >= 6)
        for (int y = 0; y < height; ++y)
            std::fill(mask + static_cast<size_t>(y) * width, mask + static_cast<size_t>(y) * width + last + 1, 255);
    if (WorkImage.IsEmpty() || WorkImage.m_nWidth != width || WorkImage.m_nHeight != height)
        return;
    WorkImage.FillColor(RGB(0, 0, 0));
    for (int y = 0; y < height; ++y) {
        BYTE* row = WorkImage.GetBits() + static_cast<size_t>(height - 1 - y) * width * 4;
        for (int x = 0; x <= last; ++x) {
            const bool frame = x == 0 || x == last || y == 0 || y == height - 1;
            const COLORREF colour = frame ? RGB(21, 21, 21) : FillColor;
            row[x * 4] = GetBValue(colour);
            row[x * 4 + 1] = GetGValue(colour);
            row[x * 4 + 2] = GetRValue(colour);
        }
    }
}

void CDrawObject::SetColorFromText(const CString& text)
{
    int values[3] = {0, 0, 0};
    int found = 0;
    bool inNumber = false;
    for (int i = 0; i < text.GetLength() && found < 3; ++i) {
        const wchar_t c = text[i];
        if (c >= L'0' && c <= L'9') {
            // Taking the remainder at each digit keeps the value within a byte: "300" runs 3, 30,
            // 300 % 256 = 44. Numbers that are missing stay 0, and text after the third one is not
            // read.
            values[found] = (values[found] * 10 + (c - L'0')) % 256;
            inNumber = true;
        } else if (inNumber) {
            inNumber = false;
            ++found;
        }
    }
    FillColor = static_cast<COLORREF>(values[0] + values[1] * 256 + values[2] * 65536);
}

void CDrawObject::RefreshSwatchText()
{
    if (!IsSwatchText())
        return;
    // The order red, green, blue is the one SetColorFromText reads back. CreateText then measures
    // and lays out again at the box's position.
    Text.Format(L"#SW#RGB( %d, %d, %d )", GetRValue(FillColor), GetGValue(FillColor), GetBValue(FillColor));
    CreateText(POINT{Box.m_leftInt, Box.m_topInt}, Text, false);
}

// ---------------------------------------------------------------- stages

void CDrawObject::StageSwatchBox(CRenderContext& rc)
{
    DrawSwatchBox(rc.MaskData(), rc.width, rc.height);
}
