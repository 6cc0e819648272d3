// The SVG reader: the file split into tag and text strings at the angle
// brackets, then walked element by element into shapes. It understands a
// small, fixed part of SVG and keeps the drawing state from one element to
// the next, as the files it was made for expect.
#include "fileio/CVectorFileReader.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <memory>
#include <vector>

#include "core/CUserPrompt.h"
#include "geometry/PathMath.h"
#include "platform/classlib/CFile.h"

namespace {

// Separators only, so a points list splits into bare numbers that AddSvgPoints can take two at a
// time.
const wchar_t kPointDelimiters[] = L" ;,";
// The letters come back as tokens of their own, so commands may stand tight against their numbers:
// "M10,20L30,40" gives M, 10, 20, L, 30, 40.
const wchar_t kPathDelimiters[] = L" ,MmLlCczArSsHhVvDdEeFfGgJjQqTtz;";
// Points per cm, at 72 points per inch.
constexpr double kPointsPerCm = 72.0 / 2.54;
// The side an SVG object may reach, in target widths (at least 400 pixels).
constexpr int kTargetWidthsPerObject = 4;
// Shapes reach at most this many canvas pixels beyond the drawing: a drawing
// whose size is tiny or damaged would scale every shape up to the largest
// object, and each costs its picture.
constexpr int kReachMargin = 100;

// One byte of the file as a character: the ANSI code page for 0x80 to 0xFF.
wchar_t SvgCharacter(BYTE byte)
{
    if (byte < 0x80)
        return static_cast<wchar_t>(byte);
    wchar_t wide = 0;
    const char narrow = static_cast<char>(byte);
    // Each byte is converted alone, so a character stored as several bytes comes out as several
    // characters. A byte that gives no single character keeps its numeric value.
    if (::MultiByteToWideChar(CP_ACP, 0, &narrow, 1, &wide, 1) != 1)
        return static_cast<wchar_t>(byte);
    return wide;
}

// A property's value in the style text: after "name:" or else "name=".
bool FindStyleValue(const CString& lower, const wchar_t* name, CString& value)
{
    const CString key(name);
    // The separator is part of the search, so "stroke" does not stop at "stroke-width:". The colon
    // form wins wherever it stands; the equals form serves attribute text, as a group without a
    // style passes it.
    int at = lower.Find(key + L":");
    if (at < 0)
        at = lower.Find(key + L"=");
    if (at < 0)
        return false;
    value = lower.Mid(at + key.GetLength() + 1);
    value.Trim();
    const int semicolon = value.Find(L';');
    if (semicolon > 0)
        value = value.Left(semicolon);
    // In attribute text a space ends the value: from fill="red" stroke="blue" the first cut leaves
    // "red" with its quotes, which the last Trim takes off.
    const int space = value.Find(L' ');
    if (space > 0)
        value = value.Left(space);
    value.Trim();
    value.Trim(L'"');
    return true;
}

// An opacity as a transparency: "50%" or 0.5 give 127.
int SvgOpacity(const CString& value)
{
    const int percent = value.Find(L'%');
    // Percentages count in whole numbers, since wcstol stops at a decimal point: "12.5%" is read
    // as 12, which gives 30.
    const double opacity =
        percent >= 0 ? std::wcstol(value.Left(percent), nullptr, 10) / 100.0 : std::wcstod(value, nullptr);
    return TruncInt(opacity * 255);
}

} // namespace

// The whole file is split into strings and closed before the first shape is made, so the walk in
// BuildSvgObjects never touches the file.
int CVectorFileReader::ReadSVG(const CString& path, CZelkoraDoc* document, int targetWidth, CWnd* parent)
{
    StartRead(document, targetWidth, parent);
    // A target of 1000 pixels allows sides of 4000; one of 100 counts as 400 and allows 1600.
    // PenPixels also takes its upper limit from this value, an eighth of it.
    MaxObjectSide = kTargetWidthsPerObject * std::max(TargetWidth, 400);
    if (ProgressDialog.GetSafeHwnd() != nullptr)
        ProgressDialog.SetWindowText(L"Wait... loading fields");
    UpdateProgress(ObjectsMade, PackagesMade, 0);

    CFile file;
    if (path.IsEmpty() || !file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return 0;
    CStringArray strings;
    bool declared = false;
    ReadSvgBytes(file, strings, declared);
    file.Close();

    if (ProgressDialog.GetSafeHwnd() != nullptr)
        ProgressDialog.SetWindowText(L"SVG Import");
    UpdateProgress(ObjectsMade, PackagesMade, 0);
    // Without a declaration the strings are dropped and no shape is made. The user gets a message,
    // but the caller still gets 1.
    if (declared) {
        BuildSvgObjects(strings);
        UpdateProgress(ObjectsMade, PackagesMade, 0);
        TellIfFull();
    } else {
        CUserPrompt::Ask(L"Couldn't find XML header");
    }
    return 1;
}

// Either bracket ends the string gathered so far: an opening one ends text, which gets the "~"
// mark, and a closing one ends a tag. A text element holding Hi thus gives three strings: its tag,
// "~Hi" and "/text". The buffer carries over from one chunk to the next, so a tag may straddle two
// reads. Characters after the last bracket are not stored.
void CVectorFileReader::ReadSvgBytes(CFile& file, CStringArray& strings, bool& declared)
{
    CString buffer;
    bool skipping = false;
    std::vector<BYTE> chunk(65536);
    for (;;) {
        UINT got = 0;
        try {
            got = file.Read(chunk.data(), static_cast<UINT>(chunk.size()));
        } catch (CFileException* error) {
            // A read error counts as the end of the file, and the strings gathered until then are
            // still used. The handler owns the exception object and has to delete it.
            error->Delete();
            got = 0;
        }
        if (got == 0)
            break;
        for (UINT i = 0; i < got; ++i) {
            const BYTE byte = chunk[i];
            if (byte == '\r' || byte == '\n')
                continue;
            if (byte != '<' && byte != '>') {
                buffer += SvgCharacter(byte);
                continue;
            }
            buffer.Trim();
            if (!buffer.IsEmpty()) {
                const bool tag = byte == '>';
                // Compared before the trailing slash is trimmed: an empty defs element arrives as
                // "defs/" and does not match, so it cannot start a skip that no closing tag would
                // end.
                if (tag && buffer == L"defs")
                    skipping = true;
                if (tag && buffer == L"/defs")
                    skipping = false;
                if (!declared && buffer.Find(L"?xml") >= 0)
                    declared = true;
                if (!tag)
                    buffer.Insert(0, L'~');
                // The slash of a self-closing tag would otherwise stay attached to the end of its
                // last attribute.
                buffer.TrimRight(L'/');
                if (!skipping)
                    strings.Add(buffer);
            }
            buffer.Empty();
        }
    }
}

void CVectorFileReader::ReadSvgSize(const CString& tag, int& width, int& height)
{
    // The number is cut to an integer before the unit is applied: "2inch" gives 144, and "2.5cm"
    // counts as 2 cm and gives 56. Text with none of the three units is taken as a plain number.
    auto length = [&tag](const wchar_t* name) {
        const CString value = GetSvgAttribute(tag, name);
        int at = value.Find(L"px");
        if (at >= 0)
            return SvgInteger(value.Left(at));
        at = value.Find(L"inch");
        if (at >= 0)
            return SvgInteger(value.Left(at)) * 72;
        at = value.Find(L"cm");
        if (at >= 0)
            return TruncInt(SvgInteger(value.Left(at)) * kPointsPerCm);
        return SvgInteger(value);
    };
    width = length(L"width");
    height = length(L"height");
    // Only the first two numbers of the viewBox are used, as the origin; the scale comes from the
    // width attribute alone.
    const CString viewBox = GetSvgAttribute(tag, L"viewBox");
    if (!viewBox.IsEmpty()) {
        OriginX = TruncInt(GetNthNumber(viewBox, 1, 0));
        OriginY = TruncInt(GetNthNumber(viewBox, 2, 0));
    }
}

// A text that isn't empty first resets transparency, fill and pen width, so a stroke colour
// without a stroke-width leaves a pen of width 0. Colours and font are not reset and carry over
// from earlier elements until a text names new ones.
void CVectorFileReader::ParseSvgStyle(const CString& style)
{
    if (style.IsEmpty())
        return;
    ObjectTransparency = 0;
    Filled = 0;
    PenWidth = 0;
    CString lower = style;
    lower.MakeLower();
    CString value;
    if (FindStyleValue(lower, L"stroke", value) && !value.IsEmpty()) {
        PenColor = value[0] == L'#' ? ParseHexColor(value) : ParseSvgColor(value);
        if (value == L"none")
            PenWidth = 0;
    }
    if (FindStyleValue(lower, L"fill", value)) {
        // Naming a fill is enough to fill the shape; an empty value keeps the current brush
        // colour. "none" undoes the flag and leaves the colour alone.
        Filled = 1;
        if (!value.IsEmpty() && value[0] == L'#')
            BrushColor = ParseHexColor(value);
        else if (value == L"none")
            Filled = 0;
        else if (!value.IsEmpty())
            BrushColor = ParseSvgColor(value);
    }
    if (FindStyleValue(lower, L"stroke-width", value) && !value.IsEmpty())
        PenWidth = std::wcstod(value, nullptr);
    // wcstod accepts "inf" and "nan" and returns infinity for a number too large. Such a width
    // would spread through all later pen and box arithmetic.
    if (!std::isfinite(PenWidth))
        PenWidth = 0;
    if (FindStyleValue(lower, L"opacity", value) && !value.IsEmpty())
        ObjectTransparency = SvgOpacity(value);
    // An object has a single transparency, so the stroke's value, read last, replaces the general
    // one when both are given.
    if (FindStyleValue(lower, L"stroke-opacity", value) && !value.IsEmpty())
        ObjectTransparency = SvgOpacity(value);
    const int family = lower.Find(L"font-family:");
    if (family >= 0) {
        // The position comes from the lower-case copy, but the name is cut from the original text,
        // so its capitals survive when the caller kept them. 12 is the length of "font-family:".
        CString face = style.Mid(family + 12);
        face.Trim();
        const int semicolon = face.Find(L';');
        if (semicolon >= 0)
            face = face.Left(semicolon);
        face.Trim();
        face.Trim(L'\'');
        // _TRUNCATE shortens a name that doesn't fit lfFaceName; without it a long name would be
        // an invalid-parameter error.
        wcsncpy_s(Font.lfFaceName, face, _TRUNCATE);
    }
    if (lower.Find(L"font-size:") >= 0 && FindStyleValue(lower, L"font-size", value))
        Font.lfHeight = SvgInteger(value);
}

// Each coordinate is cut to a whole number after each step, so fractions don't carry from the
// translation into the scaling. A negative factor returns the rectangle with its edges swapped,
// not normalised.
CRect CVectorFileReader::ApplySvgTransform(const CRect& rect, const CString& tag)
{
    CString transform = GetSvgAttribute(tag, L"transform");
    transform.MakeLower();
    double left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    if (transform.Find(L"translate(") >= 0) {
        const double tx = GetNthNumber(transform, 1, 0);
        const double ty = GetNthNumber(transform, 2, 0);
        left = TruncInt(left + tx);
        right = TruncInt(right + tx);
        top = TruncInt(top + ty);
        bottom = TruncInt(bottom + ty);
    }
    if (transform.Find(L"scale(") >= 0) {
        const double sx = GetNthNumber(transform, 1, 1);
        const double sy = GetNthNumber(transform, 2, 1);
        left = TruncInt(left * sx);
        right = TruncInt(right * sx);
        top = TruncInt(top * sy);
        bottom = TruncInt(bottom * sy);
    }
    return CRect(TruncInt(left), TruncInt(top), TruncInt(right), TruncInt(bottom));
}

// The strings are walked as a flat list, with no stack for nested elements: a group's style stays
// in force until a later style text replaces it. The values set first serve shapes that come
// before an svg element, or files that have none.
void CVectorFileReader::BuildSvgObjects(const CStringArray& strings)
{
    OriginX = OriginY = 0;
    Width = Height = 400;
    Scale = 1.0;
    Filled = 0;
    // Tested before each string, so a cancelled or full read ends between elements and keeps the
    // shapes already made.
    for (INT_PTR i = 0; i < strings.GetSize() && !Stopped(); ++i) {
        const CString& tag = strings.GetAt(i);
        const CString name = GetSvgTagName(tag);
        auto number = [&tag](const wchar_t* attribute) { return SvgInteger(GetSvgAttribute(tag, attribute)); };
        if (name == L"svg") {
            ReadSvgSize(tag, Width, Height);
            // Width divides the target width below.
            if (Width == 0)
                Width = 1;
            // A drawing 200 wide on a target of 1000 gets 5. A negative width makes the scale
            // negative, which is why the height below uses its absolute value.
            Scale = static_cast<double>(TargetWidth) / Width;
            YScale = 1.0;
            // The drawing as placed: the target width, its height in
            // proportion, or as tall as wide without one.
            const double side = 16.0 * MaxObjectSide;
            // The limit of sixteen object sides keeps an absurd size from overflowing the
            // conversion to int.
            const int width = TruncInt(std::clamp<double>(TargetWidth, 0, side));
            const int height = Height > 0 ? TruncInt(std::min(Height * std::fabs(Scale), side)) : width;
            // With a target of 1000, a drawing of 200 by 100 is placed as 1000 by 500, and Reach
            // runs from -100 to 1100 across and from -100 to 600 down.
            Reach.SetRect(-kReachMargin, -kReachMargin, width + kReachMargin, height + kReachMargin);
        } else if (name == L"rect") {
            const int x = number(L"x"), y = number(L"y");
            AddSvgBoxShape(tag, CRect(x, y, x + number(L"width"), y + number(L"height")), false);
        } else if (name == L"ellipse" || name == L"circle") {
            auto radius = [&tag](const wchar_t* attribute) {
                const CString value = GetSvgAttribute(tag, attribute);
                return value.IsEmpty() ? 10 : SvgInteger(value);
            };
            int rx = 0, ry = 0;
            if (name == L"ellipse") {
                // Each radius falls back to 10 here; rx and ry then replace them one by one where
                // they are given.
                rx = radius(L"major");
                ry = radius(L"minor");
                if (!GetSvgAttribute(tag, L"rx").IsEmpty())
                    rx = number(L"rx");
                if (!GetSvgAttribute(tag, L"ry").IsEmpty())
                    ry = number(L"ry");
            } else {
                rx = ry = radius(L"r");
            }
            const int cx = number(L"cx"), cy = number(L"cy");
            AddSvgBoxShape(tag, CRect(cx - rx, cy - ry, cx + rx, cy + ry), true);
        } else if (name == L"line") {
            const int x1 = number(L"x1"), y1 = number(L"y1"), x2 = number(L"x2"), y2 = number(L"y2");
            ParseSvgStyle(GetSvgAttribute(tag, L"style"));
            // This replaces the brush colour carried between elements, so a later text that names
            // no fill takes the line's colour.
            BrushColor = PenColor;
            AddLine(x1, y1, x2, y2);
        } else if (name == L"polygon" || name == L"polyline") {
            AddSvgPoints(tag, name == L"polygon");
        } else if (name == L"g") {
            const CString style = GetSvgAttribute(tag, L"style");
            // A group without a style passes its own attributes, from behind "g ", to be read in
            // the name=value form. A bare "g" leaves an empty text, which changes nothing.
            ParseSvgStyle(style.IsEmpty() ? tag.Mid(2) : style);
        } else if (name == L"path") {
            AddSvgPath(tag);
        } else if (name == L"text") {
            const int x = number(L"x"), y = number(L"y");
            // Case is kept for the font name.
            ParseSvgStyle(GetSvgAttribute(tag, L"style", true));
            // The string after the tag is its text; none after the last one.
            CString text = strings.GetAt(i + 1);
            // Steps over the text string, so the walk doesn't look it up as an element.
            ++i;
            text.TrimLeft(L'~');
            // Text is painted in the fill colour, either from the style just parsed or carried
            // over.
            TextColor = BrushColor;
            AddText(x, y, text);
        }
    }
}

void CVectorFileReader::AddSvgBoxShape(const CString& tag, CRect rect, bool ellipse)
{
    ParseSvgStyle(GetSvgAttribute(tag, L"style"));
    rect = ApplySvgTransform(rect, tag);
    // Saved after the style is parsed and put back at the end, because the pen carries over to the
    // next element. Otherwise a width of 2 would become 50 here and 1250 at the next filled box
    // without a style.
    const double penWidth = PenWidth;
    // A filled shape's outline is drawn 25 times as wide.
    if (Filled && PenWidth > 0)
        PenWidth *= 25;
    if (ellipse)
        AddEllipse(rect.left, rect.top, rect.right, rect.bottom, Filled);
    else
        AddRectangle(rect.left, rect.top, rect.right, rect.bottom, Filled);
    PenWidth = penWidth;
}

void CVectorFileReader::AddSvgPoints(const CString& tag, bool polygon)
{
    CStringArray tokens;
    // A list that is too long or empty is left before its style is parsed, so a skipped element
    // doesn't alter the state for those after it.
    if (!SplitTokens(GetSvgAttribute(tag, L"points"), kPointDelimiters, tokens, kMaxSvgTokens))
        return;
    if (tokens.IsEmpty())
        return;
    ParseSvgStyle(GetSvgAttribute(tag, L"style"));
    std::vector<POINT> points;
    // Tokens pair up as x and y. With an odd count the last GetAt is out of range and throws
    // before this shape is made.
    for (INT_PTR i = 0; i < tokens.GetSize(); i += 2)
        points.push_back({SvgInteger(tokens.GetAt(i)), SvgInteger(tokens.GetAt(i + 1))});
    // A filled polyline takes this way too, as its area is closed even though its line is open.
    if (Filled) {
        AddPolygon(points.data(), static_cast<int>(points.size()));
        return;
    }
    BrushColor = PenColor;
    // AddPolyline draws only the points it gets, so an unfilled polygon needs its first point
    // again at the end. There is at least one, since an empty list has already returned.
    if (polygon)
        points.push_back(points.front());
    AddPolyline(points.data(), static_cast<int>(points.size()));
}

// Turns path data into a list of typed points for AddPath: 6 starts a figure, 2 is a line, 4 a
// curve point, 3 a close. Each command takes one set of numbers, and a token that matches no
// command is passed over. Unlike in AddSvgPoints, the style is parsed first, so it takes effect
// even when the path itself is left out.
void CVectorFileReader::AddSvgPath(const CString& tag)
{
    const CString style = GetSvgAttribute(tag, L"style");
    if (!style.IsEmpty())
        ParseSvgStyle(style);
    CStringArray tokens;
    // Case must be kept here, as it alone tells absolute commands from relative ones.
    if (!SplitTokens(GetSvgAttribute(tag, L"d", true), kPathDelimiters, tokens, kMaxSvgTokens))
        return;
    if (tokens.IsEmpty())
        return;

    // The list holds plain pointers; this vector owns the items and must live until AddPath
    // returns.
    std::vector<std::unique_ptr<CPolynomeItem>> owned;
    CPolynomeItemList items;
    auto add = [&](double x, double y, BYTE type) {
        owned.push_back(std::make_unique<CPolynomeItem>(x, y, type));
        items.AddTail(owned.back().get());
    };
    INT_PTR next = 0;
    // Each call moves on by one token, and running past the last one throws.
    auto take = [&tokens, &next]() { return static_cast<double>(ParseNumber(tokens.GetAt(next++))); };
    double cx = 0, cy = 0;
    while (next < tokens.GetSize()) {
        const CString token = tokens.GetAt(next++);
        const wchar_t command = token.IsEmpty() ? L'\0' : token[0];
        if (command == L'M' || command == L'm' || command == L'L' || command == L'l') {
            // Separate declarators run in order, so x is taken before y. As two arguments of one
            // call, their order would not be guaranteed.
            const double x = take(), y = take();
            const bool relative = command == L'm' || command == L'l';
            // After "M 10 10", "l 5 0" gives the point 15, 10, while "L 5 0" gives 5, 0.
            cx = relative ? cx + x : x;
            cy = relative ? cy + y : y;
            add(cx, cy, command == L'M' || command == L'm' ? 6 : 2);
        } else if (command == L'H' || command == L'h') {
            const double x = take();
            cx = command == L'h' ? cx + x : x;
            add(cx, cy, 2);
        } else if (command == L'V' || command == L'v') {
            const double y = take();
            cy = command == L'v' ? cy + y : y;
            add(cx, cy, 2);
        } else if (command == L'C' || command == L'c') {
            // Pairs as far as the data goes; the point moves only with all three.
            const double baseX = command == L'c' ? cx : 0, baseY = command == L'c' ? cy : 0;
            // All three pairs count from the point where the curve began, so the current point
            // must not move while they are read. From 10, 10, "c 1 0 2 0 3 0" gives x values 11,
            // 12 and 13.
            double pairs[3][2] = {};
            int count = 0;
            bool closed = false;
            pairs[0][0] = take();
            pairs[0][1] = take();
            count = 1;
            if (next < tokens.GetSize()) {
                pairs[1][0] = take();
                pairs[1][1] = take();
                count = 2;
                if (next < tokens.GetSize()) {
                    // A z in place of the third pair leaves a curve of two points and the current
                    // point unmoved.
                    if (tokens.GetAt(next) == L"z") {
                        closed = true;
                    } else {
                        pairs[2][0] = take();
                        pairs[2][1] = take();
                        count = 3;
                    }
                }
            }
            for (int p = 0; p < count; ++p)
                add(baseX + pairs[p][0], baseY + pairs[p][1], 4);
            if (count == 3) {
                cx = baseX + pairs[2][0];
                cy = baseY + pairs[2][1];
            }
            // Leaves the loop over the whole path, so no token after this z is read.
            if (closed)
                break;
        } else if (command == L'z') {
            // GetHead needs a list with something in it, so a z before the first point is ignored.
            if (!items.IsEmpty())
                add(items.GetHead()->m_x, items.GetHead()->m_y, 3);
        }
    }
    AddPath(items);
}
