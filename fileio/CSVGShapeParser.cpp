/*
 * Reads the text of an SVG drawing into a CSVGImage: its size and, in document order, its texts
 * and its shapes as cubic Bezier outlines with paints resolved to colours or gradients.
 * CSVGShapeParser loads the text and gives it to one Reader, which notes where ids start, walks
 * the tags with a stack of inherited style, and collects pending shapes. Basic shapes are first
 * rewritten as path data, so ParsePathData and PathBuilder make every outline. Paints stay text
 * until the whole drawing is read, because a gradient may be defined after the shape that uses it.
 * What a use element draws is recorded once and replayed afterwards. A damaged tag, or too much
 * depth, too many points, shapes or redrawn elements, refuses the whole drawing and leaves the
 * image empty.
 */
#include "fileio/CSVGShapeParser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
// A drawing file this large is damaged or no drawing.
constexpr long kMaxFileBytes = 64L * 1024 * 1024;
// Gradients that refer to each other further than this are taken as a loop.
constexpr int kMaxGradientLinks = 8;
// A use element may refer to one that holds uses in turn, this deep.
constexpr size_t kMaxUseDepth = 32;
// Elements read again for use elements, in all: a few nested uses of uses,
// or many uses of a large group, would otherwise multiply into billions.
constexpr size_t kMaxDrawnAgain = 50000;
// Bytes of tags and text drawn again, in all: a few uses of an element with
// a huge attribute would otherwise read it billions of times.
constexpr size_t kMaxBytesDrawnAgain = 8u << 20;
// Characters of one text element; the rest is left out.
constexpr size_t kMaxTextCharacters = 4096;
// The importer uses two stops; a damaged file may carry thousands.
constexpr size_t kMaxGradientStops = 256;
// A paint value longer than this names no colour and no gradient.
constexpr size_t kMaxPaintText = 1024;

using Attributes = std::map<std::string, std::string, std::less<>>;
// The declarations for each selector; selectors of one rule share them.
using Rules = std::map<std::string, std::shared_ptr<const Attributes>, std::less<>>;

// x' = a x + c y + e, y' = b x + d y + f.
struct Affine
{
    // Starts as the identity, so an element without a transform leaves its points where they are.
    // The last two numbers are the shift.
    double m[6] = {1, 0, 0, 1, 0, 0};

    // This one first, then `outer`.
    Affine Then(const Affine& outer) const
    {
        // The order matters: a scale by 2 followed by a shift of 10 takes x = 1 to 12, while the
        // shift followed by the scale takes it to 22.
        const double* o = outer.m;
        Affine r;
        r.m[0] = m[0] * o[0] + m[1] * o[2];
        r.m[1] = m[0] * o[1] + m[1] * o[3];
        r.m[2] = m[2] * o[0] + m[3] * o[2];
        r.m[3] = m[2] * o[1] + m[3] * o[3];
        r.m[4] = m[4] * o[0] + m[5] * o[2] + o[4];
        r.m[5] = m[4] * o[1] + m[5] * o[3] + o[5];
        return r;
    }
    void Apply(double& x, double& y) const
    {
        // The new x is held back until y is worked out, since the formula for y still needs the
        // old x.
        const double nx = m[0] * x + m[2] * y + m[4];
        y = m[1] * x + m[3] * y + m[5];
        x = nx;
    }
    Affine Inverse() const
    {
        // The determinant is the factor by which areas grow; near zero means the transform
        // flattens the plane to a line or a point.
        const double det = m[0] * m[3] - m[1] * m[2];
        Affine r;
        // A flattening transform cannot be undone, so the identity comes back in its place.
        // ResolvePaint tests for the same bound beforehand and builds another frame.
        if (std::fabs(det) < 1e-12)
            return r;
        r.m[0] = m[3] / det;
        r.m[1] = -m[1] / det;
        r.m[2] = -m[2] / det;
        r.m[3] = m[0] / det;
        // The shift of the inverse is the old shift taken through the inverted matrix and negated,
        // so that applying both transforms returns a point to its place.
        r.m[4] = (m[2] * m[5] - m[3] * m[4]) / det;
        r.m[5] = (m[1] * m[4] - m[0] * m[5]) / det;
        return r;
    }
};

// Takes the numbers in the order of SVG's matrix(a b c d e f), the order in which Affine holds
// them.
Affine Make(double a, double b, double c, double d, double e, double f)
{
    Affine r;
    r.m[0] = a;
    r.m[1] = b;
    r.m[2] = c;
    r.m[3] = d;
    r.m[4] = e;
    r.m[5] = f;
    return r;
}

bool Digit(char c)
{
    return c >= '0' && c <= '9';
}

// The decimal number at the start of the text ("-1.5e3"), as far as it goes:
// the characters it takes, 0 when it starts with none. strtod alone would
// also read "inf", "nan" and hexadecimal numbers ("0x7fffffff").
size_t ReadDecimal(const char* text, double& value)
{
    // The text must end in a zero character; the scan relies on it to stop and looks no further
    // than one character ahead of a character it has matched.
    const char* p = text;
    if (*p == '+' || *p == '-')
        ++p;
    const char* digits = p;
    while (Digit(*p))
        ++p;
    bool any = p > digits;
    // A point counts when a digit follows it, with or without digits before it, so ".5" is a
    // number and "1.5.5" splits into 1.5 and .5, as path data may write it.
    if (*p == '.' && Digit(p[1])) {
        p += 2;
        while (Digit(*p))
            ++p;
        any = true;
    } else if (*p == '.' && any) {
        // A closing point without further digits belongs to the number: "5." takes two characters
        // and gives 5.
        ++p;
    }
    // The value is left untouched here; callers must look at the returned length first.
    if (!any)
        return 0;
    if (*p == 'e' || *p == 'E') {
        // The exponent is taken only when a digit follows the e. "2e3" takes three characters, but
        // "2em" takes one and leaves "em" to be read as a unit.
        const char* e = p + 1;
        if (*e == '+' || *e == '-')
            ++e;
        if (Digit(*e)) {
            while (Digit(*e))
                ++e;
            p = e;
        }
    }
    // Just the accepted characters are copied for strtod, so it cannot run on into a form the scan
    // refused. A number too large comes back infinite, which is why the callers test with
    // isfinite.
    value = std::strtod(std::string(text, p).c_str(), nullptr);
    return static_cast<size_t>(p - text);
}

// Numbers and flags of attribute values, separated by blanks and commas.
class Scanner
{
public:
    explicit Scanner(const std::string& text) : m_text(text) {}

    // Passes over any mix of blanks and commas, including none at all, so "1,2", "1 , 2" and "1-2"
    // each hold two numbers.
    void SkipSeparators()
    {
        while (m_pos < m_text.size() &&
               (std::isspace(static_cast<unsigned char>(m_text[m_pos])) || m_text[m_pos] == ','))
            ++m_pos;
    }
    // Moves past separators before it answers, so a Peek after a false result sees the first
    // character of a command or number.
    bool AtEnd()
    {
        SkipSeparators();
        return m_pos >= m_text.size();
    }
    // Gives a zero character at the end of the text, which is neither a flag nor a letter, so
    // callers need no test of their own.
    char Peek() const { return m_pos < m_text.size() ? m_text[m_pos] : '\0'; }
    void Skip() { ++m_pos; }
    bool Number(double& value)
    {
        SkipSeparators();
        const size_t length = ReadDecimal(m_text.c_str() + m_pos, value);
        // An unreadable or infinite number leaves the position in front of it. The variable may
        // then already hold the infinite value, so it must not be used after false.
        if (length == 0 || !std::isfinite(value))
            return false;
        m_pos += length;
        return true;
    }
    // Arc flags may follow each other without a separator ("a1 1 0 01 1 1").
    bool Flag(bool& value)
    {
        SkipSeparators();
        const char c = Peek();
        if (c != '0' && c != '1')
            return false;
        value = c == '1';
        ++m_pos;
        return true;
    }
    // Reads the given count of numbers or fails. After a failure the numbers read so far are
    // stored and passed over, so callers give up instead of trying again.
    bool Numbers(double* values, int count)
    {
        for (int i = 0; i < count; ++i)
            if (!Number(values[i]))
                return false;
        return true;
    }

private:
    const std::string& m_text;
    size_t m_pos = 0;
};

std::string Trim(const std::string& text)
{
    size_t b = 0;
    size_t e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1])))
        --e;
    return text.substr(b, e - b);
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes of UTF-8 text become where char is signed.
std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A length in pixels at 96 dots per inch; percentages of `reference`.
double Length(const std::string& text, double reference, double fallback = 0)
{
    // For example "12pt" gives 12 * 96 / 72 = 16 pixels, and "50%" of a reference of 200 gives
    // 100. Empty or unreadable text gives the fallback, which some callers set to -1 to tell "not
    // given" from 0.
    const std::string t = Trim(text);
    if (t.empty())
        return fallback;
    double value = 0;
    const size_t length = ReadDecimal(t.c_str(), value);
    if (length == 0 || !std::isfinite(value))
        return fallback;
    // Whatever follows the number is the unit, in any case and with blanks around it. A number
    // alone leaves an empty unit, which counts as pixels.
    const std::string unit = Lower(Trim(t.substr(length)));
    // Here em and ex stand for fixed sizes of 16 and 8 pixels. Lengths that must follow the real
    // font size go through FontLength, which deals with these two units before it calls Length.
    static const std::pair<const char*, double> kUnits[] = {{"", 1.0},          {"px", 1.0},  {"pt", 96.0 / 72.0},
                                                            {"pc", 16.0},       {"in", 96},   {"cm", 96.0 / 2.54},
                                                            {"mm", 9.6 / 2.54}, {"em", 16.0}, {"ex", 8.0}};
    // A length in units the reader does not know is no length.
    double result = fallback;
    if (unit == "%") {
        result = value / 100.0 * reference;
    } else {
        for (const auto& u : kUnits)
            if (unit == u.first)
                result = value * u.second;
    }
    // A finite number can still overflow when multiplied by its unit or reference, so the result
    // is tested once more.
    return std::isfinite(result) ? result : fallback;
}

// A length that may be given in ems or exes of `fontSize`.
double FontLength(const std::string& text, double reference, double fontSize, double fallback)
{
    // For a font size of 20, "1.5em" gives 30 and "2ex" gives 2 * 20 * 0.5 = 20. All other units
    // are left to Length.
    const std::string t = Lower(Trim(text));
    const bool em = t.size() > 2 && t.compare(t.size() - 2, 2, "em") == 0;
    const bool ex = t.size() > 2 && t.compare(t.size() - 2, 2, "ex") == 0;
    if (!em && !ex)
        return Length(t, reference, fallback);
    double value = 0;
    // The number has to reach right up to the two letters of the unit; anything else in between
    // makes the text no length. The product is tested because it may overflow where the number did
    // not.
    if (ReadDecimal(t.c_str(), value) != t.size() - 2 || !std::isfinite(value * fontSize))
        return fallback;
    return value * fontSize * (em ? 1.0 : 0.5);
}

// The first of a list of lengths, as text positions give them ("10 20,30").
double FirstLength(const std::string& list, double reference, double fontSize, double fallback)
{
    // Trimmed first, so that the first separator found ends the first entry and is not a leading
    // blank. With a single entry nothing is found and the whole text is used.
    const std::string t = Trim(list);
    return FontLength(t.substr(0, t.find_first_of(" \t\r\n,")), reference, fontSize, fallback);
}

// The fallback serves only for an absent attribute; one that is present but empty comes back
// empty. The result is a copy, so the map may be changed while it is in use.
std::string Get(const Attributes& attributes, const char* name, const std::string& fallback = std::string())
{
    const auto it = attributes.find(name);
    return it == attributes.end() ? fallback : it->second;
}

Affine ParseTransform(const std::string& text)
{
    // Reads the list from left to right and puts each step in front of the result so far. For
    // "translate(10,0) scale(2)", x = 1 is scaled to 2 and then moved to 12.
    Affine result;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t open = text.find('(', pos);
        const size_t close = open == std::string::npos ? open : text.find(')', open);
        // A name without a closed pair of brackets ends the reading; the transforms before it
        // still count.
        if (close == std::string::npos)
            break;
        std::string name = Trim(text.substr(pos, open - pos));
        // In "translate(1),scale(2)" the comma ends up in front of the second name and is taken
        // off here.
        while (!name.empty() && (name[0] == ',' || std::isspace(static_cast<unsigned char>(name[0]))))
            name.erase(0, 1);
        const std::string arguments = text.substr(open + 1, close - open - 1);
        Scanner scanner(arguments);
        double v[6] = {0, 0, 0, 0, 0, 0};
        int n = 0;
        // Counts the numbers that could be read, up to six; the count decides below which optional
        // arguments were given.
        while (n < 6 && scanner.Number(v[n]))
            ++n;
        // Stays the identity for an unknown name or too few numbers, so such an entry changes
        // nothing.
        Affine step;
        if (name == "matrix" && n == 6) {
            step = Make(v[0], v[1], v[2], v[3], v[4], v[5]);
        } else if (name == "translate" && n >= 1) {
            // A missing second number means no move in y, whereas for a scale, below, it repeats
            // the first one.
            step = Make(1, 0, 0, 1, v[0], n > 1 ? v[1] : 0);
        } else if (name == "scale" && n >= 1) {
            step = Make(v[0], 0, 0, n > 1 ? v[1] : v[0], 0, 0);
        } else if (name == "rotate" && n >= 1) {
            const double a = v[0] * kPi / 180.0;
            step = Make(std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 0, 0);
            // To turn about a point, the point is moved to the origin, the turn applied and the
            // move undone. With "rotate(90 10 0)" the point (20, 0) goes to (10, 0), then (0, 10),
            // then (10, 10).
            if (n >= 3)
                step = Make(1, 0, 0, 1, -v[1], -v[2]).Then(step).Then(Make(1, 0, 0, 1, v[1], v[2]));
        } else if (name == "skewX" && n >= 1) {
            step = Make(1, 0, std::tan(v[0] * kPi / 180.0), 1, 0, 0);
        } else if (name == "skewY" && n >= 1) {
            step = Make(1, std::tan(v[0] * kPi / 180.0), 0, 1, 0, 0);
        }
        // The rightmost transform of the list is applied first.
        result = step.Then(result);
        pos = close + 1;
    }
    return result;
}

struct NamedColor
{
    const char* name;
    unsigned int rgb; // 0xRRGGBB
};

// The names must be in lower case, because ParseColor compares them with the lower-cased text.
const NamedColor kNamedColors[] = {
    {"black", 0x000000},     {"white", 0xFFFFFF},    {"red", 0xFF0000},       {"lime", 0x00FF00},
    {"green", 0x008000},     {"blue", 0x0000FF},     {"yellow", 0xFFFF00},    {"cyan", 0x00FFFF},
    {"aqua", 0x00FFFF},      {"magenta", 0xFF00FF},  {"fuchsia", 0xFF00FF},   {"silver", 0xC0C0C0},
    {"gray", 0x808080},      {"grey", 0x808080},     {"maroon", 0x800000},    {"olive", 0x808000},
    {"purple", 0x800080},    {"teal", 0x008080},     {"navy", 0x000080},      {"orange", 0xFFA500},
    {"brown", 0xA52A2A},     {"pink", 0xFFC0CB},     {"gold", 0xFFD700},      {"violet", 0xEE82EE},
    {"indigo", 0x4B0082},    {"darkgray", 0xA9A9A9}, {"lightgray", 0xD3D3D3}, {"darkred", 0x8B0000},
    {"darkgreen", 0x006400}, {"darkblue", 0x00008B}, {"lightblue", 0xADD8E6}, {"skyblue", 0x87CEEB},
    {"tan", 0xD2B48C},       {"beige", 0xF5F5DC},    {"coral", 0xFF7F50},     {"salmon", 0xFA8072},
    {"khaki", 0xF0E68C},     {"crimson", 0xDC143C},  {"turquoise", 0x40E0D0}, {"chocolate", 0xD2691E},
};

// Swaps red and blue, since the table and "#rrggbb" hold red in the high byte and the image in the
// low one: 0xFF8000 becomes 0x0080FF.
unsigned int FromRGB(unsigned int rgb)
{
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

// Limits a colour amount to 0 to 255 and cuts off the fraction. Infinity becomes 255; negative
// infinity and NaN become 0.
int Channel(double value)
{
    // NaN would pass the clamp ("rgb(nan,0,0)").
    return std::isfinite(value) ? static_cast<int>(std::clamp(value, 0.0, 255.0)) : (value > 0 ? 255 : 0);
}

// The numbers of a functional colour ("rgb(10, 20%, 30 / 0.5)"), at most
// four; a percentage is of the number's `percentOf`.
int FunctionNumbers(const std::string& text, size_t pos, const double (&percentOf)[4], double (&values)[4])
{
    // Entries past the returned count keep what the caller put into them, which is how ParseColor
    // supplies its defaults. Reading stops at the first text that is no number, normally the
    // closing bracket.
    int count = 0;
    while (count < 4) {
        while (pos < text.size() &&
               (text[pos] == ',' || text[pos] == '/' || std::isspace(static_cast<unsigned char>(text[pos]))))
            ++pos;
        double value = 0;
        const size_t length = ReadDecimal(text.c_str() + pos, value);
        if (length == 0)
            break;
        pos += length;
        if (pos < text.size() && text[pos] == '%') {
            // The position in the list decides what a percentage is of: 20% as a colour channel is
            // 20 * 255 / 100 = 51, while 50% as the fourth number is an opacity of 0.5.
            value = value * percentOf[count] / 100.0;
            ++pos;
        }
        values[count++] = value;
    }
    return count;
}

// Red in the low byte, no alpha, and the colour's own opacity ("transparent",
// "#rrggbbaa", "rgba(...)"); false when the text names no colour.
bool ParseColor(const std::string& value, unsigned int& color, double& opacity)
{
    // The opacity is set to 1 before anything is tried, so it is defined even when false is
    // returned. The colour is then untouched, and callers start it at black.
    const std::string text = Lower(Trim(value));
    opacity = 1.0;
    if (text.size() > 1 && text[0] == '#') {
        const std::string hex = text.substr(1);
        if (hex.find_first_not_of("0123456789abcdef") != std::string::npos)
            return false;
        unsigned long rgb = std::strtoul(hex.c_str(), nullptr, 16);
        if (hex.size() == 4 || hex.size() == 8) {
            // A single alpha digit stands for the doubled digit: "#f008" has alpha 8 * 0x11 = 136,
            // an opacity of about 0.53. The shift below then leaves 0xF00, an ordinary three-digit
            // colour.
            const unsigned long alpha = hex.size() == 4 ? (rgb & 0xF) * 0x11 : rgb & 0xFF;
            opacity = alpha / 255.0;
            rgb >>= hex.size() == 4 ? 4 : 8;
        }
        // Each of three digits is doubled, so 0xF00 becomes 0xFF0000. Lengths other than 3, 4, 6
        // and 8 digits name no colour.
        if (hex.size() == 3 || hex.size() == 4)
            rgb = ((rgb & 0xF00) << 12 | (rgb & 0xF00) << 8) | ((rgb & 0xF0) << 8 | (rgb & 0xF0) << 4) |
                  ((rgb & 0xF) << 4 | (rgb & 0xF));
        else if (hex.size() != 6 && hex.size() != 8)
            return false;
        color = FromRGB(static_cast<unsigned int>(rgb));
        return true;
    }
    const bool rgba = text.compare(0, 5, "rgba(") == 0;
    if (rgba || text.compare(0, 4, "rgb(") == 0) {
        // Missing channels count as 0 and a missing opacity as 1.
        double c[4] = {0, 0, 0, 1};
        // The fourth number is used whether the text says rgb or rgba; its percentage is of 1, not
        // of 255.
        if (FunctionNumbers(text, rgba ? 5 : 4, {255, 255, 255, 1}, c) == 4)
            opacity = std::isfinite(c[3]) ? std::clamp(c[3], 0.0, 1.0) : 1.0;
        // The channels are put together with red in the low byte already, so FromRGB must not be
        // applied here.
        color = static_cast<unsigned int>(Channel(c[0]) | Channel(c[1]) << 8 | Channel(c[2]) << 16);
        return true;
    }
    for (const NamedColor& named : kNamedColors)
        if (text == named.name) {
            color = FromRGB(named.rgb);
            return true;
        }
    if (text == "transparent") {
        color = 0;
        opacity = 0;
        return true;
    }
    // For fills and strokes Current has replaced the word before; where it still arrives, as in a
    // gradient stop, it means black.
    if (text == "currentcolor") {
        color = 0;
        return true;
    }
    return false;
}

// Puts the opacity into the top byte, rounded to the nearest step: 0.5 gives 127.5 + 0.5 = 128. An
// alpha already in the colour is masked off first, so the function can be used on a colour that
// has one.
unsigned int WithAlpha(unsigned int color, double opacity)
{
    return (color & 0xFFFFFF) | static_cast<unsigned int>(Channel(opacity * 255.0 + 0.5)) << 24;
}

// Reads a share between 0 and 1, as a number or a percentage, and limits what lies outside: "50%"
// gives 0.5 and "2" gives 1. StartElement reads gradient offsets with it as well.
double Opacity(const std::string& text, double fallback)
{
    const std::string t = Trim(text);
    if (t.empty())
        return fallback;
    double value = 0;
    const size_t length = ReadDecimal(t.c_str(), value);
    if (length == 0 || !std::isfinite(value))
        return fallback;
    // When the number takes up the whole text, this reads the string's terminating zero, which
    // std::string guarantees.
    if (t[length] == '%')
        value /= 100.0;
    return std::clamp(value, 0.0, 1.0);
}

// ------------------------------------------------------------ path data

class PathBuilder
{
public:
    // Each outline is a list of x, y pairs: the start point, then three points for every curve,
    // two controls and an end. An outline of n curves therefore holds 2 + 6n floats.
    std::vector<CSVGImage::Path> paths;
    // The current point, kept in double while the outlines are rounded to float, so a long run of
    // relative commands does not add up rounding errors.
    double x = 0;
    double y = 0;

    // Starts a new outline holding only its first point and remembers that point for Close.
    void MoveTo(double px, double py)
    {
        paths.emplace_back();
        paths.back().points = {static_cast<float>(px), static_cast<float>(py)};
        x = m_startX = px;
        y = m_startY = py;
        m_open = true;
    }
    // Adds one curve from the current point. Lines and arcs come down to this call too, so it is
    // the one place where curve points are appended and the current point moves along a curve.
    void CubicTo(double x1, double y1, double x2, double y2, double px, double py)
    {
        // Drawing on after a close starts a new outline at the closed one's start.
        if (!m_open)
            MoveTo(x, y);
        std::vector<float>& p = paths.back().points;
        for (double v : {x1, y1, x2, y2, px, py})
            p.push_back(static_cast<float>(v));
        x = px;
        y = py;
    }
    void LineTo(double px, double py)
    {
        // A line is a curve whose controls lie at one and two thirds of the way: from 0 to 3 they
        // are at 1 and 2. Readers of the outlines thus meet a single kind of segment.
        CubicTo(x + (px - x) / 3.0, y + (py - y) / 3.0, x + (px - x) * 2.0 / 3.0, y + (py - y) * 2.0 / 3.0, px, py);
    }
    void Close()
    {
        // Nothing to close before the first move or after another close; paths may even be empty
        // then, so back() must not be reached.
        if (!m_open)
            return;
        // The closing line is added only when the pen is away from the start, which saves a curve
        // of no length. Either way a closed outline ends on its first point.
        if (x != m_startX || y != m_startY)
            LineTo(m_startX, m_startY);
        paths.back().closed = true;
        m_open = false;
        // After a close, relative commands count from the start of the closed outline, as SVG
        // asks.
        x = m_startX;
        y = m_startY;
    }
    void ArcTo(double rx, double ry, double rotation, bool large, bool sweep, double x2, double y2);

private:
    double m_startX = 0;
    double m_startY = 0;
    bool m_open = false;
};

// The arc from the current point, as the endpoint parameterisation of the
// SVG arc is turned into centre form and cut into quarter turns at most.
void PathBuilder::ArcTo(double rx, double ry, double rotation, bool large, bool sweep, double x2, double y2)
{
    const double x1 = x;
    const double y1 = y;
    // An arc back to its own start has no defined centre and draws nothing, which is why ShapeData
    // makes a full ellipse of four arcs.
    if (x1 == x2 && y1 == y2)
        return;
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    // Without one of its radii an ellipse is flat, and the divisions below would fail; SVG draws a
    // straight line here.
    if (rx == 0 || ry == 0) {
        LineTo(x2, y2);
        return;
    }
    const double phi = rotation * kPi / 180.0;
    const double cp = std::cos(phi);
    const double sp = std::sin(phi);
    // Half the way between the end points, turned back by the ellipse's rotation, so the centre
    // can be found as if the axes were upright.
    const double dx = (x1 - x2) / 2.0;
    const double dy = (y1 - y2) / 2.0;
    const double x1p = cp * dx + sp * dy;
    const double y1p = -sp * dx + cp * dy;
    // Above 1, the ellipse is too small to reach both end points, and both radii grow by the root
    // of it. With radii of 1 from (0, 0) to (4, 0) it is 4, so the radii become 2 and the arc a
    // half circle.
    const double lambda = x1p * x1p / (rx * rx) + y1p * y1p / (ry * ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
    const double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
    // After the radii have grown, the quotient is about zero and rounding can push it just below;
    // the limit keeps the root from giving NaN.
    double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
    // Two ellipses pass through both points; the two flags together choose which side the centre
    // lies on.
    if (large == sweep)
        coef = -coef;
    const double cxp = coef * rx * y1p / ry;
    const double cyp = -coef * ry * x1p / rx;
    const double cx = cp * cxp - sp * cyp + (x1 + x2) / 2.0;
    const double cy = sp * cxp + cp * cyp + (y1 + y2) / 2.0;
    // The directions from the centre to the start and the end, scaled so the ellipse becomes a
    // unit circle and angles can be measured.
    const double ux = (x1p - cxp) / rx;
    const double uy = (y1p - cyp) / ry;
    const double vx = (-x1p - cxp) / rx;
    const double vy = (-y1p - cyp) / ry;
    const double theta = std::atan2(uy, ux);
    // The signed angle from start to end, between minus and plus half a turn. The flag then fixes
    // the direction: an angle of 90 degrees without sweep becomes -270.
    double sweepAngle = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    // Radii near the limits of a double leave nothing to turn.
    if (!std::isfinite(sweepAngle) || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(theta)) {
        LineTo(x2, y2);
        return;
    }
    if (!sweep && sweepAngle > 0)
        sweepAngle -= 2 * kPi;
    else if (sweep && sweepAngle < 0)
        sweepAngle += 2 * kPi;
    // 270 degrees make three pieces. The small amount taken off keeps a quarter turn that rounding
    // made slightly larger from becoming two, and at least one piece avoids a division by zero
    // below.
    const int segments = std::max(1, static_cast<int>(std::ceil(std::fabs(sweepAngle) / (kPi / 2) - 1e-9)));
    const double delta = sweepAngle / segments;
    // The handle length that makes a cubic curve follow a circular arc, as a share of the radius;
    // about 0.5523 for a quarter turn. It is negative for a negative turn, which points the
    // handles the right way.
    const double t = 4.0 / 3.0 * std::tan(delta / 4.0);
    auto point = [&](double a, double& px, double& py) {
        px = cx + rx * std::cos(a) * cp - ry * std::sin(a) * sp;
        py = cy + rx * std::cos(a) * sp + ry * std::sin(a) * cp;
    };
    // The derivative of the point by the angle; multiplied by t it gives the offset from an end of
    // the piece to its control point.
    auto tangent = [&](double a, double& tx, double& ty) {
        tx = -rx * std::sin(a) * cp - ry * std::cos(a) * sp;
        ty = -rx * std::sin(a) * sp + ry * std::cos(a) * cp;
    };
    for (int i = 0; i < segments; ++i) {
        const double a1 = theta + i * delta;
        const double a2 = a1 + delta;
        double p1x, p1y, p2x, p2y, t1x, t1y, t2x, t2y;
        point(a1, p1x, p1y);
        point(a2, p2x, p2y);
        tangent(a1, t1x, t1y);
        tangent(a2, t2x, t2y);
        // The last piece ends on the very point given, not on the computed one, so rounding leaves
        // no gap before the next command.
        if (i == segments - 1) {
            p2x = x2;
            p2y = y2;
        }
        CubicTo(p1x + t * t1x, p1y + t * t1y, p2x - t * t2x, p2y - t * t2y, p2x, p2y);
    }
}

// The outlines of path data; reading stops at the first error, keeping what
// was read before it.
std::vector<CSVGImage::Path> ParsePathData(const std::string& data)
{
    // Three things carry over between commands: the letter that further numbers repeat, the kind
    // of the command before, and the last control point, which s and t mirror.
    PathBuilder b;
    Scanner s(data);
    char command = 0;
    char last = 0;
    double controlX = 0;
    double controlY = 0;
    while (!s.AtEnd()) {
        const char c = s.Peek();
        // A letter starts a new command; anything else is taken as more numbers for the one in
        // force, so "L1 1 2 2" draws two lines. After a close there is nothing to repeat, and
        // numbers end the reading.
        if (std::isalpha(static_cast<unsigned char>(c))) {
            command = c;
            s.Skip();
            if (command == 'z' || command == 'Z') {
                b.Close();
                last = 'z';
                continue;
            }
        } else if (command == 0 || command == 'z' || command == 'Z') {
            break;
        }
        const bool relative = std::islower(static_cast<unsigned char>(command)) != 0;
        // Zero for absolute commands and the current point for relative ones, so each case below
        // can add it without asking which it has.
        const double ox = relative ? b.x : 0;
        const double oy = relative ? b.y : 0;
        const char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(command)));
        double v[7] = {0, 0, 0, 0, 0, 0, 0};
        bool ok = true;
        switch (kind) {
        case 'm':
            // Because the command turns into a line command below, "M0 0 10 0 10 10" moves once
            // and then draws two lines. ShapeData relies on this for polylines.
            ok = s.Numbers(v, 2);
            if (ok)
                b.MoveTo(ox + v[0], oy + v[1]);
            // Further pairs are lines.
            command = relative ? 'l' : 'L';
            break;
        case 'l':
            ok = s.Numbers(v, 2);
            if (ok)
                b.LineTo(ox + v[0], oy + v[1]);
            break;
        case 'h':
            ok = s.Number(v[0]);
            // The other coordinate comes from the builder, not from the origin above, which is
            // zero for an absolute command.
            if (ok)
                b.LineTo(ox + v[0], b.y);
            break;
        case 'v':
            ok = s.Number(v[0]);
            if (ok)
                b.LineTo(b.x, oy + v[0]);
            break;
        case 'c':
            ok = s.Numbers(v, 6);
            if (ok) {
                controlX = ox + v[2];
                controlY = oy + v[3];
                b.CubicTo(ox + v[0], oy + v[1], controlX, controlY, ox + v[4], oy + v[5]);
            }
            break;
        case 's':
            ok = s.Numbers(v, 4);
            if (ok) {
                // The mirrored control applies only directly after another cubic command;
                // otherwise the first control is the current point.
                const bool smooth = last == 'c' || last == 's';
                // The last control is mirrored at the current point: with the pen at 10 and the
                // control at 8, the new control is at 12. This has to happen before the stored
                // control is overwritten.
                const double x1 = smooth ? 2 * b.x - controlX : b.x;
                const double y1 = smooth ? 2 * b.y - controlY : b.y;
                controlX = ox + v[0];
                controlY = oy + v[1];
                b.CubicTo(x1, y1, controlX, controlY, ox + v[2], oy + v[3]);
            }
            break;
        case 'q':
        case 't': {
            // Both kinds end with the end point; q has its control point in front of it, and t has
            // none, so the count also tells where the end point lies.
            const int n = kind == 'q' ? 4 : 2;
            ok = s.Numbers(v, n);
            if (ok) {
                const bool smooth = last == 'q' || last == 't';
                double qx = smooth ? 2 * b.x - controlX : b.x;
                double qy = smooth ? 2 * b.y - controlY : b.y;
                if (kind == 'q') {
                    qx = ox + v[0];
                    qy = oy + v[1];
                }
                const double ex = ox + v[n - 2];
                const double ey = oy + v[n - 1];
                // A quadratic curve becomes a cubic whose controls lie two thirds of the way from
                // either end to the single control. From (0, 0) by (3, 3) to (6, 0) they are (2,
                // 2) and (4, 2).
                b.CubicTo(b.x + 2.0 / 3.0 * (qx - b.x), b.y + 2.0 / 3.0 * (qy - b.y), ex + 2.0 / 3.0 * (qx - ex),
                          ey + 2.0 / 3.0 * (qy - ey), ex, ey);
                // The quadratic control is stored, not the cubic ones, and for t the mirrored one,
                // so a chain of t commands keeps mirroring correctly.
                controlX = qx;
                controlY = qy;
            }
            break;
        }
        case 'a': {
            bool large = false;
            bool sweep = false;
            // Radii and rotation, two flags, then the end point. The flags need Flag, because
            // Number would read the run "01" as one number.
            ok = s.Numbers(v, 3) && s.Flag(large) && s.Flag(sweep) && s.Numbers(v + 3, 2);
            if (ok)
                b.ArcTo(v[0], v[1], v[2], large, sweep, ox + v[3], oy + v[4]);
            break;
        }
        default:
            ok = false;
            break;
        }
        // This break leaves the reading loop, while those in the cases above only leave the
        // switch.
        if (!ok)
            break;
        last = kind;
    }
    return b.paths;
}

// ------------------------------------------------------------ elements

struct GradientDef
{
    bool radial = false;
    // Kept as text, because the lengths can be worked out only when the linked gradients, the
    // units and the box of the painted shape are known.
    Attributes attributes;
    std::vector<std::pair<double, unsigned int>> stops; // offset, colour with alpha
};

using SharedText = std::shared_ptr<const std::string>;

// What an element hands down to its content. The paint texts are shared, not
// copied, from level to level.
struct Inherited
{
    // Leads from the element's own units to those of the finished drawing, with the transforms of
    // all elements around it and the view box included.
    Affine transform;
    SharedText fill; // null: black
    SharedText stroke; // null: none
    SharedText color; // what "currentColor" stands for; null: black
    double fillOpacity = 1.0;
    double strokeOpacity = 1.0;
    // In the element's own units; Finish scales it with the shape's transform.
    double strokeWidth = 1.0;
    CSVGImage::Cap cap = CSVGImage::CapButt;
    // The product of the opacities of the element and those around it, unlike the fill and stroke
    // opacities, which an inner value replaces.
    double opacity = 1.0;
    // Set by display and visibility and for the content of elements named in HidesContent; handed
    // down, it keeps everything inside from being drawn.
    bool hidden = false;
    SharedText fontFamily; // null: the reader's default
    double fontSize = 16;
    bool bold = false;
    bool italic = false;
    CSVGImage::Anchor anchor = CSVGImage::AnchorStart;
};

// A shape or text as met in the text, with its paints unresolved. Finish turns it into a
// CSVGImage::Shape once every gradient has been read.
struct PendingShape
{
    SharedText fill;
    SharedText stroke;
    double fillOpacity = 1.0;
    double strokeOpacity = 1.0;
    double strokeWidth = 1.0;
    CSVGImage::Cap cap = CSVGImage::CapButt;
    double opacity = 1.0;
    // Needed after the points have been transformed: it also places gradients and scales the
    // stroke width.
    Affine transform;
    double bounds[4] = {0, 0, 0, 0}; // left, top, right, bottom in the shape's own units
    // Already transformed, in contrast to the bounds, which a gradient in box units needs
    // untransformed.
    std::vector<CSVGImage::Path> paths;
    CSVGImage::Text text;
};

// A paint of "currentColor" is the colour the element has.
SharedText Current(const SharedText& paint, const SharedText& color)
{
    // A null paint is passed through, as it stands for the default: black for a fill, nothing for
    // a stroke. The word is replaced per shape, so an inner element with its own colour uses that
    // one.
    if (!paint || Lower(*paint) != "currentcolor")
        return paint;
    return color ? color : std::make_shared<const std::string>("black");
}

// Elements whose content is never drawn as it stands.
bool HidesContent(const std::string& name)
{
    // Text is listed because its characters are gathered through m_openText; shapes inside it are
    // not drawn. The listed element itself is still handled by StartElement, only what lies within
    // it is hidden.
    static const char* const kHidden[] = {
        "defs",     "clipPath", "mask",   "symbol", "pattern",        "marker",         "title",  "desc",
        "metadata", "style",    "script", "text",   "linearGradient", "radialGradient", "filter", "foreignObject"};
    for (const char* hidden : kHidden)
        if (name == hidden)
            return true;
    return false;
}

// Writes each # of the pattern as the next value. Pattern and list must agree in order and number,
// since a # without a value stays in the text and ends the path there.
std::string Format(const char* format, std::initializer_list<double> values)
{
    std::string out;
    const char* p = format;
    auto value = values.begin();
    char number[40];
    for (; *p != '\0'; ++p) {
        if (*p == '#' && value != values.end()) {
            // Nine significant digits are enough to bring every float back unchanged, and such a
            // number fits the buffer.
            std::snprintf(number, sizeof number, "%.9g", *value++);
            out += number;
        } else {
            out += *p;
        }
    }
    return out;
}

// The outline of a basic shape as path data; empty for a shape not drawn.
std::string ShapeData(const std::string& name, const Attributes& a, double viewWidth, double viewHeight)
{
    // SVG's reference for percentages of lengths that run neither across nor down, such as a
    // circle's radius: for a view of 300 by 400 it is about 353.6.
    const double diagonal = std::sqrt((viewWidth * viewWidth + viewHeight * viewHeight) / 2.0);
    if (name == "path")
        return Get(a, "d");
    if (name == "rect") {
        const double x = Length(Get(a, "x"), viewWidth);
        const double y = Length(Get(a, "y"), viewHeight);
        const double w = Length(Get(a, "width"), viewWidth);
        const double h = Length(Get(a, "height"), viewHeight);
        if (w <= 0 || h <= 0)
            return std::string();
        // The -1 marks a radius that is not given, which then takes the other one's value. If
        // neither is given, both stay negative, are limited to 0 below and give square corners.
        double rx = Length(Get(a, "rx"), viewWidth, -1);
        double ry = Length(Get(a, "ry"), viewHeight, -1);
        if (rx < 0)
            rx = ry;
        if (ry < 0)
            ry = rx;
        // A corner can take up half a side at most: on a width of 10, a radius of 8 becomes 5.
        rx = std::clamp(rx, 0.0, w / 2);
        ry = std::clamp(ry, 0.0, h / 2);
        if (rx <= 0 || ry <= 0)
            return Format("M#,# H# V# H# Z", {x, y, x + w, y + h, x});
        // Runs clockwise from the end of the top left corner; every A takes the two radii and the
        // point where the corner ends.
        return Format("M#,# H# A#,# 0 0 1 #,# V# A#,# 0 0 1 #,# H# A#,# 0 0 1 #,# V# A#,# 0 0 1 #,# Z",
                      {x + rx, y,      x + w - rx, rx, ry, x + w,      y + ry, y + h - ry, rx, ry,     x + w - rx,
                       y + h,  x + rx, rx,         ry, x,  y + h - ry, y + ry, rx,         ry, x + rx, y});
    }
    if (name == "circle" || name == "ellipse") {
        const double cx = Length(Get(a, "cx"), viewWidth);
        const double cy = Length(Get(a, "cy"), viewHeight);
        // A circle has one radius, whose percentages are of the diagonal; an ellipse's two radii
        // are measured along their own axes.
        const double rx = name == "circle" ? Length(Get(a, "r"), diagonal) : Length(Get(a, "rx"), viewWidth);
        const double ry = name == "circle" ? rx : Length(Get(a, "ry"), viewHeight);
        if (rx <= 0 || ry <= 0)
            return std::string();
        // Four quarter arcs, since an arc that ends where it starts would draw nothing.
        return Format(
            "M#,# A#,# 0 0 1 #,# A#,# 0 0 1 #,# A#,# 0 0 1 #,# A#,# 0 0 1 #,# Z",
            {cx + rx, cy, rx, ry, cx, cy + ry, rx, ry, cx - rx, cy, rx, ry, cx, cy - ry, rx, ry, cx + rx, cy});
    }
    if (name == "line")
        return Format("M#,# L#,#", {Length(Get(a, "x1"), viewWidth), Length(Get(a, "y1"), viewHeight),
                                    Length(Get(a, "x2"), viewWidth), Length(Get(a, "y2"), viewHeight)});
    if (name == "polyline" || name == "polygon") {
        const std::string points = Trim(Get(a, "points"));
        if (points.empty())
            return std::string();
        // Only the first pair needs the M; ParsePathData reads the pairs after it as lines.
        return "M" + points + (name == "polygon" ? " Z" : "");
    }
    return std::string();
}

// What reading an element met, in order, kept to draw it again for use
// elements without reading its text again.
struct Event
{
    // Start carries name, attributes, the empty mark and the position; Characters carries a range
    // of the text; End needs nothing but its kind.
    enum Kind { Start, End, Characters };
    Kind kind = Start;
    std::string name;
    // The style sheets' rules and the style attribute merged in.
    Attributes attributes;
    bool empty = false;
    // Start: where the tag starts; Characters: the text from `at` to `to`.
    size_t at = 0;
    size_t to = 0;
    // The text it stands for: counted against kMaxBytesDrawnAgain.
    size_t bytes = 0;
};

// Reads one drawing, once; nothing is reset for a second. Elements open and close through
// StartElement and EndElement, whether they come from the text or from a replay. The style stack
// holds one entry more than the stack of names, the extra one being the defaults at the bottom.
class Reader
{
public:
    Reader(CSVGImage& image, size_t maxItems) : m_image(image), m_maxItems(maxItems) {}
    bool Read(const std::string& text);

private:
    void IndexIds();
    bool ReadElements(size_t pos, bool single);
    bool Replay(const std::vector<Event>& events);
    bool CountDrawnAgain(size_t bytes);
    void StartElement(const std::string& name, const Attributes& attributes, bool empty, size_t at);
    void EndElement();
    void ReadStyleOfText(const Attributes& attributes, Inherited& state) const;
    void AddShape(const std::string& name, const Attributes& attributes, const Inherited& state);
    void StartText(const Attributes& attributes, const Inherited& state, double x, double y);
    void AddCharacters(size_t from, size_t to);
    void EndText();
    void Use(const Attributes& attributes, Inherited state);
    size_t FindElement(const std::string& id);
    void Finish();
    void CountItems(size_t items);
    CSVGImage::Paint ResolvePaint(const std::string& text, double paintOpacity, const PendingShape& shape) const;
    const GradientDef* FindGradient(const std::string& id) const;

    void MergeStyle(const std::string& name, Attributes& attributes) const;

    // Gets its size when the root element is met and its shapes only in Finish, so after a failure
    // it may be half filled; Parse clears it then.
    CSVGImage& m_image;
    // The caller's text, not a copy. Events and ids refer to it by position, so it must stay
    // unchanged for the whole read.
    const std::string* m_text = nullptr;
    // The style sheets' rules by selector; the text of the one being read.
    Rules m_rules;
    std::string m_sheet;
    bool m_inSheet = false;
    std::vector<Inherited> m_stack;
    std::vector<std::string> m_names;
    std::map<std::string, GradientDef> m_gradients;
    // The id of the gradient whose stops are being read; empty outside a gradient, where stops are
    // passed over.
    std::string m_openGradient;
    // Not a vector: growing it would move every shape again and again.
    std::deque<PendingShape> m_shapes;
    // Points of outlines against the parser's own limit, counted apart from the items below, which
    // include texts and are held against the caller's limit.
    size_t m_points = 0;
    // Points and texts as their reader counts them, against its bound.
    size_t m_items = 0;
    size_t m_maxItems;
    // Set when a limit is passed and not cleared again. Methods without a result report failure
    // through it, so it has to be looked at after calling StartElement or EndElement.
    bool m_refused = false;
    bool m_sawRoot = false;
    // Where each element with an id starts in the text.
    std::map<std::string, size_t> m_ids;
    // The ids being drawn by use elements, outermost first.
    std::vector<std::string> m_using;
    size_t m_drawnAgain = 0;
    size_t m_bytesDrawnAgain = 0;
    // The elements use elements drew, by where they start; the events of
    // the one being read for the first time go to m_recording.
    std::map<size_t, std::vector<Event>> m_drawings;
    // Null when nothing is being recorded. Use swaps it for a nested element, so each drawing
    // keeps its own events.
    std::vector<Event>* m_recording = nullptr;
    // The element read next is the one a use element draws.
    bool m_useRoot = false;
    // The shape of the text element being read; none outside text.
    size_t m_openText = std::string::npos;
    // Where it starts, before the transform.
    double m_textX = 0;
    double m_textY = 0;
    // The size percentages refer to: that of the view box when there is one, otherwise that of the
    // drawing.
    double m_viewWidth = 0;
    double m_viewHeight = 0;
};

// "name: value; ..." over the attributes.
void MergeDeclarations(const std::string& declarations, Attributes& attributes)
{
    // A later declaration of a name replaces an earlier one, so "fill: red; fill: blue" leaves
    // blue. Pieces without a colon are passed over, and the last piece needs no semicolon.
    size_t pos = 0;
    while (pos < declarations.size()) {
        size_t end = declarations.find(';', pos);
        if (end == std::string::npos)
            end = declarations.size();
        const std::string declaration = declarations.substr(pos, end - pos);
        const size_t colon = declaration.find(':');
        if (colon != std::string::npos)
            attributes[Trim(declaration.substr(0, colon))] = Trim(declaration.substr(colon + 1));
        pos = end + 1;
    }
}

// The properties an element's attributes give the reader; a style sheet's
// declarations of others change nothing.
bool IsStyledProperty(const std::string& name)
{
    // The list is used twice: ReadStyleSheet drops declarations of other names, and ReadElements
    // uses it to choose what an event keeps. A property newly read from style sheets has to be
    // added here.
    static const char* const kRead[] = {"color",
                                        "cx",
                                        "cy",
                                        "d",
                                        "display",
                                        "fill",
                                        "fill-opacity",
                                        "font-family",
                                        "font-size",
                                        "font-style",
                                        "font-weight",
                                        "height",
                                        "offset",
                                        "opacity",
                                        "points",
                                        "r",
                                        "rx",
                                        "ry",
                                        "stop-color",
                                        "stop-opacity",
                                        "stroke",
                                        "stroke-linecap",
                                        "stroke-opacity",
                                        "stroke-width",
                                        "text-anchor",
                                        "transform",
                                        "visibility",
                                        "width",
                                        "x",
                                        "x1",
                                        "x2",
                                        "y",
                                        "y1",
                                        "y2"};
    for (const char* read : kRead)
        if (name == read)
            return true;
    return false;
}

// The rules of a style sheet whose selectors are a single element name,
// class or id ("path", ".cls-1", "#a"); other selectors are left out.
void ReadStyleSheet(const std::string& text, Rules& rules)
{
    // The sheet is first copied without its comments, so a brace or comma inside one cannot split
    // a rule. A comment that is never closed takes the rest of the sheet with it.
    std::string sheet;
    for (size_t pos = 0; pos < text.size();) {
        const size_t open = text.find("/*", pos);
        sheet.append(text, pos, open == std::string::npos ? std::string::npos : open - pos);
        if (open == std::string::npos)
            break;
        const size_t close = text.find("*/", open + 2);
        pos = close == std::string::npos ? text.size() : close + 2;
    }
    size_t pos = 0;
    // A rule is the text up to an opening brace and from there to the next closing one. An
    // unfinished rule at the end is left out.
    while (pos < sheet.size()) {
        const size_t open = sheet.find('{', pos);
        const size_t close = open == std::string::npos ? open : sheet.find('}', open);
        if (close == std::string::npos)
            break;
        const std::string selectors = sheet.substr(pos, open - pos);
        // Read once for all its selectors, and only what the reader reads:
        // a rule of thousands of declarations is not copied into every
        // element it names.
        Attributes declarations;
        MergeDeclarations(sheet.substr(open + 1, close - open - 1), declarations);
        for (auto it = declarations.begin(); it != declarations.end();)
            it = IsStyledProperty(it->first) ? std::next(it) : declarations.erase(it);
        // One block for all selectors of the rule. It is const because a change through one
        // selector would show in the others.
        const auto shared = std::make_shared<const Attributes>(std::move(declarations));
        size_t start = 0;
        // Nothing is stored for a rule of which no declaration is left.
        while (start <= selectors.size() && !shared->empty()) {
            size_t comma = selectors.find(',', start);
            if (comma == std::string::npos)
                comma = selectors.size();
            size_t first = start;
            size_t last = comma;
            while (first < last && std::isspace(static_cast<unsigned char>(selectors[first])))
                ++first;
            while (last > first && std::isspace(static_cast<unsigned char>(selectors[last - 1])))
                --last;
            const std::string_view selector(selectors.data() + first, last - first);
            // A blank or one of these signs inside the selector means more than a single name, as
            // in "g path" or "a:hover", and MergeStyle would have no key to find it by.
            if (!selector.empty() && selector.find_first_of(" \t\r\n>+~:[*") == std::string_view::npos) {
                const auto rule = rules.find(selector);
                if (rule == rules.end()) {
                    rules.emplace(std::string(selector), shared);
                } else {
                    // A later rule for the same selector goes over the earlier.
                    auto merged = std::make_shared<Attributes>(*rule->second);
                    // The changes go into a fresh copy, since other selectors may share the old
                    // block: after "a,b{fill:red} a{fill:blue}" only a turns blue.
                    for (const auto& [key, value] : *shared)
                        (*merged)[key] = value;
                    rule->second = std::move(merged);
                }
            }
            start = comma + 1;
        }
        pos = close + 1;
    }
}

// Presentation attributes, the style sheets' rules for the element's name,
// classes and id over them, in that order, and the style attribute over all.
void Reader::MergeStyle(const std::string& name, Attributes& attributes) const
{
    if (!m_rules.empty()) {
        // The order of the list is the order of strength: each later entry overwrites the ones
        // before, so an id wins over a class and a class over the element's name.
        std::vector<std::string> selectors = {name};
        const std::string classes = Get(attributes, "class");
        for (size_t pos = 0; pos < classes.size();) {
            const size_t begin = classes.find_first_not_of(" \t\r\n", pos);
            if (begin == std::string::npos)
                break;
            // When no blank follows, the search gives the largest possible number, and the minimum
            // turns it into the end of the text.
            const size_t end = std::min(classes.find_first_of(" \t\r\n", begin), classes.size());
            selectors.push_back("." + classes.substr(begin, end - begin));
            pos = end;
        }
        const std::string id = Get(attributes, "id");
        if (!id.empty())
            selectors.push_back("#" + id);
        for (const std::string& selector : selectors) {
            const auto rule = m_rules.find(selector);
            if (rule == m_rules.end())
                continue;
            for (const auto& [key, value] : *rule->second)
                attributes[key] = value;
        }
    }
    // Runs last so that the style attribute wins. Get hands over a copy of it, so the map can
    // change while the declarations are read.
    MergeDeclarations(Get(attributes, "style"), attributes);
}

// Reads name="value" pairs from a position behind the element's name. An attribute without an
// equals sign, quotes or a closing quote makes the tag damaged, and with it the drawing. Of two
// attributes with one name the later counts.
bool ReadAttributes(const std::string& tag, size_t pos, Attributes& attributes)
{
    while (pos < tag.size()) {
        while (pos < tag.size() && std::isspace(static_cast<unsigned char>(tag[pos])))
            ++pos;
        if (pos >= tag.size())
            break;
        const size_t nameStart = pos;
        while (pos < tag.size() && tag[pos] != '=' && !std::isspace(static_cast<unsigned char>(tag[pos])))
            ++pos;
        const std::string name = tag.substr(nameStart, pos - nameStart);
        while (pos < tag.size() && std::isspace(static_cast<unsigned char>(tag[pos])))
            ++pos;
        if (pos >= tag.size() || tag[pos] != '=')
            return false;
        ++pos;
        while (pos < tag.size() && std::isspace(static_cast<unsigned char>(tag[pos])))
            ++pos;
        if (pos >= tag.size() || (tag[pos] != '"' && tag[pos] != '\''))
            return false;
        // Either kind of quote may open a value, and only the same kind ends it, so the other may
        // stand inside.
        const char quote = tag[pos++];
        const size_t end = tag.find(quote, pos);
        if (end == std::string::npos)
            return false;
        attributes[name] = tag.substr(pos, end - pos);
        pos = end + 1;
    }
    return true;
}

bool Reader::Read(const std::string& text)
{
    m_text = &text;
    // The defaults at the bottom of the stack, so there is a state to inherit from even for the
    // root element.
    m_stack.emplace_back();
    // Has to come before the elements are read, while Finish has to come after them: uses may
    // refer forward, and so may paints.
    IndexIds();
    if (!ReadElements(0, false) || !m_sawRoot)
        return false;
    Finish();
    return true;
}

// With `single`, reads only the element that starts at `pos` (a use element
// draws it again), else the whole text.
bool Reader::ReadElements(size_t pos, bool single)
{
    const std::string& text = *m_text;
    // The nesting at entry. When a use element calls this within an outer read, end tags may not
    // close anything opened before the call.
    const size_t depth = m_names.size();
    while (true) {
        const size_t characters = pos;
        pos = text.find('<', pos);
        if (pos == std::string::npos)
            break;
        if (pos > characters) {
            // Inside a use element, plain text counts against the limit as well as tags, so a long
            // text cannot be drawn again without end.
            if (!m_using.empty() && !CountDrawnAgain(pos - characters))
                return false;
            if (m_recording != nullptr) {
                Event event;
                event.kind = Event::Characters;
                event.at = characters;
                event.to = pos;
                event.bytes = pos - characters;
                m_recording->push_back(std::move(event));
            }
        }
        // Text is handed on before the tag behind it is handled, because that tag may end the text
        // element or begin a new line.
        if (m_openText != std::string::npos)
            AddCharacters(characters, pos);
        // The sheet is only gathered here, possibly in several pieces around comments; EndElement
        // reads it as a whole.
        if (m_inSheet && m_sheet.size() < static_cast<size_t>(kMaxFileBytes))
            m_sheet.append(text, characters, pos - characters);
        if (text.compare(pos, 4, "<!--") == 0) {
            const size_t end = text.find("-->", pos + 4);
            if (end == std::string::npos)
                return false;
            pos = end + 3;
            continue;
        }
        if (text.compare(pos, 9, "<![CDATA[") == 0) {
            const size_t end = text.find("]]>", pos + 9);
            if (end == std::string::npos)
                return false;
            // A style sheet is often wrapped in such a section, so its content joins the sheet.
            if (m_inSheet && m_sheet.size() < static_cast<size_t>(kMaxFileBytes))
                m_sheet.append(text, pos + 9, end - pos - 9);
            pos = end + 3;
            continue;
        }
        if (text.compare(pos, 2, "<?") == 0) {
            const size_t end = text.find("?>", pos + 2);
            if (end == std::string::npos)
                return false;
            pos = end + 2;
            continue;
        }
        if (text.compare(pos, 2, "<!") == 0) {
            // A document type, possibly with an internal subset in brackets.
            const size_t close = text.find('>', pos);
            if (close == std::string::npos)
                return false;
            // Looked for before the '>' only: a search to the end of the
            // text for every such tag would make the read quadratic.
            const size_t bracket = text.find('[', pos);
            size_t end = close;
            if (bracket != std::string::npos && bracket < close) {
                // The subset may hold '>' signs of its own, so its end is the closing bracket
                // together with the sign.
                end = text.find("]>", bracket);
                if (end == std::string::npos)
                    return false;
                ++end;
            }
            pos = end + 1;
            continue;
        }
        // A tag runs to the first '>' outside quotes.
        size_t end = pos + 1;
        char quote = 0;
        while (end < text.size() && (quote != 0 || text[end] != '>')) {
            // A quote opens only outside quotes and closes only on its own kind, so a '>' or the
            // other kind of quote inside a value does not end the tag.
            if (quote == 0 && (text[end] == '"' || text[end] == '\''))
                quote = text[end];
            else if (quote != 0 && text[end] == quote)
                quote = 0;
            ++end;
        }
        if (end >= text.size())
            return false;
        const size_t at = pos;
        std::string tag = text.substr(pos + 1, end - pos - 1);
        pos = end + 1;
        if (!tag.empty() && tag[0] == '/') {
            // An end tag with nothing open in this call means damaged text; going on would pop the
            // state of an outer read.
            if (m_names.size() <= depth)
                return false;
            if (m_recording != nullptr) {
                Event event;
                event.kind = Event::End;
                m_recording->push_back(std::move(event));
            }
            EndElement();
            // Ending a text counts its characters, which can pass the limit.
            if (m_refused)
                return false;
            // The element asked for has just been closed, and the rest of the text is the
            // caller's.
            if (single && m_names.size() == depth)
                return true;
            continue;
        }
        // The slash of a self-closing tag goes, so that ReadAttributes does not take it for an
        // attribute.
        const bool empty = !tag.empty() && tag.back() == '/';
        if (empty)
            tag.pop_back();
        size_t nameEnd = 0;
        while (nameEnd < tag.size() && !std::isspace(static_cast<unsigned char>(tag[nameEnd])))
            ++nameEnd;
        std::string name = tag.substr(0, nameEnd);
        if (name.empty())
            return false;
        // "svg:rect" in documents that prefix the SVG namespace.
        const size_t colon = name.find(':');
        if (colon != std::string::npos)
            name = name.substr(colon + 1);
        Attributes attributes;
        if (!ReadAttributes(tag, nameEnd, attributes))
            return false;
        if (!m_sawRoot && name != "svg")
            return false;
        if (!m_using.empty() && !CountDrawnAgain(end - at))
            return false;
        // Styles are merged before recording, so a replay works with finished attributes and looks
        // up no rules.
        MergeStyle(name, attributes);
        if (m_recording != nullptr) {
            // Drawn again, an element needs only what the reader reads of it.
            Event event;
            event.name = name;
            event.bytes = name.size();
            for (const auto& [key, value] : attributes)
                if (IsStyledProperty(key) || key == "id" || key == "href" || key == "xlink:href") {
                    event.attributes.emplace(key, value);
                    event.bytes += key.size() + value.size();
                }
            event.empty = empty;
            event.at = at;
            m_recording->push_back(std::move(event));
        }
        // Recorded before this call, because a use element inside starts a recording of its own;
        // the outer one keeps just the use tag.
        StartElement(name, attributes, empty, at);
        if (m_refused)
            return false;
        // A self-closing element pushes nothing, so the depth is unchanged and the element is
        // already complete.
        if (single && m_names.size() == depth)
            return true;
    }
    // A drawn-again element that never ends belongs to a damaged file.
    return !single;
}

// Draws again what reading an element met.
bool Reader::Replay(const std::vector<Event>& events)
{
    // A nested use comes up as an ordinary start and fetches its own drawing. That may add to the
    // map of drawings while this list is being read, which is allowed because a std::map does not
    // move its elements.
    for (const Event& event : events) {
        if (!CountDrawnAgain(event.bytes))
            return false;
        if (event.kind == Event::Characters) {
            if (m_openText != std::string::npos)
                AddCharacters(event.at, event.to);
        } else if (event.kind == Event::End) {
            EndElement();
            if (m_refused)
                return false;
        } else {
            StartElement(event.name, event.attributes, event.empty, event.at);
            if (m_refused)
                return false;
        }
    }
    return true;
}

// Adds to the total before comparing, and gives false from the moment the limit is passed. The
// total runs over the whole drawing, not over one use element.
bool Reader::CountDrawnAgain(size_t bytes)
{
    m_bytesDrawnAgain += bytes;
    if (m_bytesDrawnAgain > kMaxBytesDrawnAgain)
        m_refused = true;
    return !m_refused;
}

// Works out the element's state from its parent's, draws the element or defines what it defines,
// and only then hides the content and pushes the state for it. Keeping this order lets a text or
// gradient be read although its content is hidden.
void Reader::StartElement(const std::string& name, const Attributes& attributes, bool empty, size_t at)
{
    Inherited state = m_stack.back();
    // The mark is taken and cleared at once, so it applies to the element a use refers to and not
    // to symbols inside it.
    const bool useRoot = m_useRoot;
    m_useRoot = false;
    if (!m_using.empty() && ++m_drawnAgain > kMaxDrawnAgain) {
        m_refused = true;
        return;
    }
    const std::string id = Get(attributes, "id");
    // emplace leaves an id alone that is already known, so the position found by IndexIds stays.
    if (!id.empty())
        m_ids.emplace(id, at);
    // Only the outermost svg element sets the size; one further in is treated like a group.
    if (name == "svg" && !m_sawRoot) {
        m_sawRoot = true;
        double viewBox[4] = {0, 0, 0, 0};
        // The scanner keeps a reference: the text must outlive it.
        const std::string viewBoxText = Get(attributes, "viewBox");
        Scanner scanner(viewBoxText);
        // A view box without a positive width and height is ignored, which also keeps the
        // divisions below from dividing by zero.
        const bool hasViewBox = scanner.Numbers(viewBox, 4) && viewBox[2] > 0 && viewBox[3] > 0;
        const std::string widthText = Trim(Get(attributes, "width"));
        const std::string heightText = Trim(Get(attributes, "height"));
        // The -1 tells a missing side from one of 0. A missing side takes the view box's size, and
        // a percentage is a share of it.
        double width = Length(widthText, viewBox[2], -1);
        double height = Length(heightText, viewBox[3], -1);
        if (width < 0)
            width = hasViewBox ? viewBox[2] : 0;
        if (height < 0)
            height = hasViewBox ? viewBox[3] : 0;
        // A side given in per cent of a window the drawing does not have
        // follows the other side in the view box's proportions.
        auto relative = [](const std::string& side) { return side.empty() || side.back() == '%'; };
        // With a view box of 200 by 100, a height of 50 and a width of "100%", the width becomes
        // 50 * 200 / 100 = 100.
        if (hasViewBox && relative(widthText) && !relative(heightText) && height > 0)
            width = height * viewBox[2] / viewBox[3];
        else if (hasViewBox && relative(heightText) && !relative(widthText) && width > 0)
            height = width * viewBox[3] / viewBox[2];
        m_image.width = static_cast<float>(width);
        m_image.height = static_cast<float>(height);
        m_viewWidth = hasViewBox ? viewBox[2] : width;
        m_viewHeight = hasViewBox ? viewBox[3] : height;
        if (hasViewBox && width > 0 && height > 0) {
            // The view box fitted in, centred, keeping its proportions.
            const double scale = std::min(width / viewBox[2], height / viewBox[3]);
            // Half the room left over, less the scaled corner of the view box. A box "0 0 100 100"
            // in a drawing of 200 by 100 has scale 1 and is moved 50 to the right.
            const double dx = (width - viewBox[2] * scale) / 2.0 - viewBox[0] * scale;
            const double dy = (height - viewBox[3] * scale) / 2.0 - viewBox[1] * scale;
            state.transform = Make(scale, 0, 0, scale, dx, dy);
        }
    }
    const std::string own = Get(attributes, "transform");
    // The element's own transform is applied first and those of the elements around it after.
    if (!own.empty())
        state.transform = ParseTransform(own).Then(state.transform);
    // An empty, overlong or "inherit" value leaves the parent's paint in place. The text is not
    // examined yet.
    auto paint = [&attributes](const char* key, SharedText& inherited) {
        const auto it = attributes.find(key);
        if (it == attributes.end() || it->second.size() > kMaxPaintText)
            return;
        std::string value = Trim(it->second);
        if (!value.empty() && value != "inherit")
            inherited = std::make_shared<const std::string>(std::move(value));
    };
    paint("fill", state.fill);
    paint("stroke", state.stroke);
    paint("color", state.color);
    // The inherited value is the fallback, so an absent or unreadable opacity changes nothing.
    state.fillOpacity = Opacity(Get(attributes, "fill-opacity"), state.fillOpacity);
    state.strokeOpacity = Opacity(Get(attributes, "stroke-opacity"), state.strokeOpacity);
    const std::string strokeWidth = Get(attributes, "stroke-width");
    if (!Trim(strokeWidth).empty() && Trim(strokeWidth) != "inherit")
        state.strokeWidth = std::clamp(
            Length(strokeWidth, std::sqrt((m_viewWidth * m_viewWidth + m_viewHeight * m_viewHeight) / 2.0), 1.0), 0.0,
            CSVGShapeParser::kMaxCoordinate);
    const std::string cap = Trim(Get(attributes, "stroke-linecap"));
    // Any other value keeps the inherited cap.
    if (cap == "butt")
        state.cap = CSVGImage::CapButt;
    else if (cap == "round")
        state.cap = CSVGImage::CapRound;
    else if (cap == "square")
        state.cap = CSVGImage::CapSquare;
    // Multiplied, not replaced: a shape of 0.5 in a group of 0.5 ends at 0.25.
    state.opacity *= Opacity(Get(attributes, "opacity"), 1.0);
    if (Trim(Get(attributes, "display")) == "none" || Trim(Get(attributes, "visibility")) == "hidden")
        state.hidden = true;
    ReadStyleOfText(attributes, state);

    const bool drawnAgain = !m_using.empty();
    // Handled without regard to hidden, since gradients usually stand inside defs. Those met while
    // drawing again are skipped, as the ordinary pass over the text reads them.
    if ((name == "linearGradient" || name == "radialGradient") && !drawnAgain) {
        GradientDef& gradient = m_gradients[id];
        gradient.radial = name == "radialGradient";
        gradient.attributes = attributes;
        // A self-closing gradient has no stops and no end tag to clear the name, so it is not
        // opened.
        m_openGradient = empty ? std::string() : id;
    } else if (name == "stop" && !m_openGradient.empty() && !drawnAgain &&
               m_gradients[m_openGradient].stops.size() < kMaxGradientStops) {
        GradientDef& gradient = m_gradients[m_openGradient];
        // Offsets may not run backwards: a stop at 0.4 after one at 0.6 is set to 0.6.
        double offset = Opacity(Get(attributes, "offset"), 0.0);
        if (!gradient.stops.empty())
            offset = std::max(offset, gradient.stops.back().first);
        unsigned int color = 0;
        double own = 1.0;
        ParseColor(Get(attributes, "stop-color", "black"), color, own);
        // The opacity in the stop's colour and its stop-opacity multiply; the result goes into the
        // alpha byte.
        gradient.stops.emplace_back(offset, WithAlpha(color, own * Opacity(Get(attributes, "stop-opacity"), 1.0)));
    } else if (name == "text" && !state.hidden) {
        StartText(attributes, state, 0, 0);
    } else if (name == "tspan" && m_openText != std::string::npos &&
               (attributes.count("x") != 0 || attributes.count("y") != 0)) {
        // A line of its own: the text so far ends here.
        const double x = m_textX;
        const double y = m_textY;
        EndText();
        // The position of the line before stands in for the coordinate the tspan does not give, so
        // one with only a y starts at the same x.
        StartText(attributes, state, x, y);
    } else if (name == "tspan" && m_openText != std::string::npos) {
        // Text shifted up or down on its line moves the lines after it too.
        m_textY += FirstLength(Get(attributes, "dy"), m_viewHeight, state.fontSize, 0);
    } else if (name == "use" && !state.hidden) {
        Use(attributes, state);
    } else if (!state.hidden) {
        // Takes any other element; AddShape ignores names that are no shape, which is how groups
        // pass through.
        AddShape(name, attributes, state);
    }
    // The symbol a use element draws is drawn; elsewhere it is only defined.
    if (HidesContent(name) && !(useRoot && name == "symbol"))
        state.hidden = true;
    // A self-closing text gets no end tag, so it is ended here.
    if (name == "text" && empty)
        EndText();
    if (name == "style" && !empty && !drawnAgain) {
        m_inSheet = true;
        m_sheet.clear();
    }
    if (!empty) {
        // The limit also counts the entries Use pushes, so nesting through use elements is bounded
        // too.
        if (m_names.size() >= static_cast<size_t>(CSVGShapeParser::kMaxDepth)) {
            m_refused = true;
            return;
        }
        // Both stacks grow together; EndElement pops both, and Use cuts both back.
        m_stack.push_back(state);
        m_names.push_back(name);
    }
}

// Finishes what the innermost open element began, judged by its stored name. At least one element
// must be open, which ReadElements checks, and a recording holds an end for each start that needs
// one.
void Reader::EndElement()
{
    if (m_names.back() == "linearGradient" || m_names.back() == "radialGradient")
        m_openGradient.clear();
    if (m_names.back() == "text")
        EndText();
    if (m_names.back() == "style" && m_inSheet) {
        // The rules apply to elements read from here on, since MergeStyle looks them up as each
        // element is met.
        ReadStyleSheet(m_sheet, m_rules);
        m_sheet.clear();
        m_inSheet = false;
    }
    m_names.pop_back();
    m_stack.pop_back();
}

// Turns one basic shape or path into outlines in drawing coordinates, with a copy of the style
// that holds at this point. The limits are tested before the shape is stored.
void Reader::AddShape(const std::string& name, const Attributes& attributes, const Inherited& state)
{
    static const char* const kShapes[] = {"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"};
    if (std::none_of(std::begin(kShapes), std::end(kShapes), [&](const char* s) { return name == s; }))
        return;
    std::vector<CSVGImage::Path> paths = ParsePathData(ShapeData(name, attributes, m_viewWidth, m_viewHeight));
    if (paths.empty())
        return;
    size_t points = 0;
    // Two floats make a point. A plain rectangle counts 13: its start and three for each of four
    // sides.
    for (const CSVGImage::Path& path : paths)
        points += path.points.size() / 2;
    m_points += points;
    CountItems(points);
    if (m_refused)
        return;
    // The parser's own limits on points and shapes, besides the caller's limit counted just
    // before.
    if (m_points > CSVGShapeParser::kMaxPoints || m_shapes.size() >= CSVGShapeParser::kMaxShapes) {
        m_refused = true;
        return;
    }
    PendingShape shape;
    // A line has no inside to fill.
    shape.fill = name == "line" ? std::make_shared<const std::string>("none") : Current(state.fill, state.color);
    shape.stroke = Current(state.stroke, state.color);
    shape.fillOpacity = state.fillOpacity;
    shape.strokeOpacity = state.strokeOpacity;
    shape.strokeWidth = state.strokeWidth;
    shape.cap = state.cap;
    shape.opacity = state.opacity;
    shape.transform = state.transform;
    // Marks the first point, which sets all four bounds; starting from zero would stretch the box
    // to the origin.
    bool first = true;
    for (CSVGImage::Path& path : paths) {
        for (size_t i = 0; i + 1 < path.points.size(); i += 2) {
            double x = path.points[i];
            double y = path.points[i + 1];
            if (first) {
                shape.bounds[0] = shape.bounds[2] = x;
                shape.bounds[1] = shape.bounds[3] = y;
                first = false;
            }
            // Measured before the transform and over the control points too, so the box can be
            // somewhat larger than the curve itself.
            shape.bounds[0] = std::min(shape.bounds[0], x);
            shape.bounds[1] = std::min(shape.bounds[1], y);
            shape.bounds[2] = std::max(shape.bounds[2], x);
            shape.bounds[3] = std::max(shape.bounds[3], y);
            // The test below asks whether the point lies within reach and negates the answer, so
            // that NaN, for which every comparison is false, is refused as well.
            state.transform.Apply(x, y);
            // Damaged numbers, or transforms that throw the shape out of reach.
            if (!(std::fabs(x) <= CSVGShapeParser::kMaxCoordinate && std::fabs(y) <= CSVGShapeParser::kMaxCoordinate)) {
                m_refused = true;
                return;
            }
            path.points[i] = static_cast<float>(x);
            path.points[i + 1] = static_cast<float>(y);
        }
    }
    shape.paths = std::move(paths);
    m_shapes.push_back(std::move(shape));
}

// Changes only the text properties that the element gives in a form it understands; the rest keep
// the values inherited from the parent.
void Reader::ReadStyleOfText(const Attributes& attributes, Inherited& state) const
{
    const std::string family = Trim(Get(attributes, "font-family"));
    if (!family.empty() && family != "inherit" && family.size() <= kMaxPaintText)
        state.fontFamily = std::make_shared<const std::string>(family);
    const std::string size = Trim(Get(attributes, "font-size"));
    // The state still holds the parent's size here, so ems and percentages are of that: with 16
    // inherited, "150%" gives 24 and "2em" gives 32.
    if (!size.empty() && size != "inherit")
        state.fontSize = std::clamp(FontLength(size, state.fontSize, state.fontSize, state.fontSize), 0.0,
                                    CSVGShapeParser::kMaxCoordinate);
    const std::string weight = Lower(Trim(Get(attributes, "font-weight")));
    if (weight == "bold" || weight == "bolder")
        state.bold = true;
    else if (weight == "normal" || weight == "lighter")
        state.bold = false;
    else if (!weight.empty() && std::isdigit(static_cast<unsigned char>(weight[0])))
        state.bold = std::atoi(weight.c_str()) >= 600;
    const std::string style = Lower(Trim(Get(attributes, "font-style")));
    if (style == "italic" || style == "oblique")
        state.italic = true;
    else if (style == "normal")
        state.italic = false;
    const std::string anchor = Trim(Get(attributes, "text-anchor"));
    if (anchor == "start")
        state.anchor = CSVGImage::AnchorStart;
    else if (anchor == "middle")
        state.anchor = CSVGImage::AnchorMiddle;
    else if (anchor == "end")
        state.anchor = CSVGImage::AnchorEnd;
}

// The text is placed at its first x and y, moved by its first dx and dy,
// and turned as its transform turns it; skews move the anchor only.
void Reader::StartText(const Attributes& attributes, const Inherited& state, double x, double y)
{
    // Tested on its own, as a text does not pass through AddShape.
    if (m_shapes.size() >= CSVGShapeParser::kMaxShapes) {
        m_refused = true;
        return;
    }
    // The x and y passed in serve where the attributes are absent: 0 for a text element, the
    // position of the line before for a tspan.
    x = FirstLength(Get(attributes, "x"), m_viewWidth, state.fontSize, x) +
        FirstLength(Get(attributes, "dx"), m_viewWidth, state.fontSize, 0);
    y = FirstLength(Get(attributes, "y"), m_viewHeight, state.fontSize, y) +
        FirstLength(Get(attributes, "dy"), m_viewHeight, state.fontSize, 0);
    // Kept in the element's own units, since a following tspan works out its place before the
    // transform is applied.
    m_textX = x;
    m_textY = y;
    // The stroke is left null, so Finish gives texts no outline.
    PendingShape shape;
    shape.fill = Current(state.fill, state.color);
    shape.fillOpacity = state.fillOpacity;
    shape.opacity = state.opacity;
    shape.transform = state.transform;
    const double* m = state.transform.m;
    // The mean factor by which the transform enlarges: a scale of 2 across and 8 down gives the
    // root of 16, a size factor of 4.
    const double scale = std::sqrt(std::fabs(m[0] * m[3] - m[1] * m[2]));
    shape.text.size = static_cast<float>(std::min(state.fontSize * scale, CSVGShapeParser::kMaxCoordinate));
    shape.text.family = state.fontFamily ? *state.fontFamily : std::string();
    shape.text.bold = state.bold;
    shape.text.italic = state.italic;
    shape.text.anchor = state.anchor;
    // A mirrored text is drawn unturned.
    if (m[0] * m[3] - m[1] * m[2] > 0)
        shape.text.angle = static_cast<float>(std::atan2(m[1], m[0]) * 180.0 / kPi);
    // Roughly the text's box, for a gradient over it.
    shape.bounds[0] = x;
    // The y of a text is its base line, so the box lies above it, one font size high and wide.
    shape.bounds[1] = y - state.fontSize;
    shape.bounds[2] = x + state.fontSize;
    shape.bounds[3] = y;
    state.transform.Apply(x, y);
    if (!(std::fabs(x) <= CSVGShapeParser::kMaxCoordinate && std::fabs(y) <= CSVGShapeParser::kMaxCoordinate)) {
        m_refused = true;
        return;
    }
    // The anchor is stored after the transform, as the outlines of shapes are.
    shape.text.x = static_cast<float>(x);
    shape.text.y = static_cast<float>(y);
    m_shapes.push_back(std::move(shape));
    // From here to EndText this index marks the text that receives characters.
    m_openText = m_shapes.size() - 1;
}

// Adds a character by its number as UTF-8; zero and numbers past the last Unicode character add
// nothing.
void AppendUtf8(std::string& out, unsigned long code)
{
    if (code == 0 || code > 0x10FFFF)
        return;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        // The top bits go into the lead byte and six bits into each byte after it: 0xE9 becomes C3
        // A9.
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Character data with its entities replaced and every run of white space
// made one space.
void Reader::AddCharacters(size_t from, size_t to)
{
    // A text must be open; the callers check this. Several calls may add to one text, since every
    // tag or comment inside it splits the characters.
    std::string& out = m_shapes[m_openText].text.characters;
    const std::string& text = *m_text;
    // The limit is on bytes of UTF-8 and is tested before each step.
    for (size_t i = from; i < to && out.size() < kMaxTextCharacters; ++i) {
        const char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            // Blanks at the start are dropped, and the comparison with the last character stored
            // also joins runs split over two calls. A blank at the end is trimmed in EndText.
            if (!out.empty() && out.back() != ' ')
                out += ' ';
            continue;
        }
        if (c != '&') {
            out += c;
            continue;
        }
        // An entity is short: its end is looked for only that far.
        const size_t reach = std::min(to, i + 11);
        size_t semicolon = i + 1;
        while (semicolon < reach && text[semicolon] != ';')
            ++semicolon;
        // An ampersand without a semicolon in reach is ordinary text.
        if (semicolon >= reach) {
            out += c;
            continue;
        }
        const std::string entity = text.substr(i + 1, semicolon - i - 1);
        static const std::pair<const char*, char> kNamed[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        bool known = false;
        for (const auto& named : kNamed)
            if (entity == named.first) {
                out += named.second;
                known = true;
            }
        // Accepts decimal and hexadecimal numbers: "&#233;" and "&#xE9;" give the same character.
        if (!known && entity.size() > 1 && entity[0] == '#') {
            const bool hex = entity[1] == 'x' || entity[1] == 'X';
            AppendUtf8(out, std::strtoul(entity.c_str() + (hex ? 2 : 1), nullptr, hex ? 16 : 10));
            known = true;
        }
        // An unknown entity is kept as written: the ampersand goes in here and the following turns
        // copy the rest. For a known one the position jumps to the semicolon, which the loop then
        // passes.
        if (!known)
            out += c;
        else
            i = semicolon;
    }
}

// A text of white space alone draws nothing.
void Reader::EndText()
{
    // Callable without an open text, so callers need not check.
    if (m_openText == std::string::npos)
        return;
    std::string& characters = m_shapes[m_openText].text.characters;
    characters = Trim(characters);
    const bool blank = characters.empty();
    // Counted once per finished text, when its length is known: a fixed share plus its bytes up to
    // a ceiling.
    if (!blank)
        CountItems(CSVGShapeParser::kItemsPerText + std::min(characters.size(), CSVGShapeParser::kCountedLetters));
    // The entry is removed only while it is the last one, so that no other shape is taken off in
    // its place.
    if (blank && m_openText + 1 == m_shapes.size())
        m_shapes.pop_back();
    m_openText = std::string::npos;
}

void Reader::CountItems(size_t items)
{
    m_items += items;
    if (m_items > m_maxItems)
        m_refused = true;
}

// The element referred to is drawn again in the use element's place, moved
// by its x and y; one that refers to itself draws nothing.
void Reader::Use(const Attributes& attributes, Inherited state)
{
    const std::string href = Trim(Get(attributes, "xlink:href", Get(attributes, "href")));
    // Only references within the same drawing are followed.
    if (href.size() < 2 || href[0] != '#')
        return;
    const std::string id = href.substr(1);
    // The ids being drawn form a chain, so this catches loops over several elements as well as
    // direct ones.
    if (std::find(m_using.begin(), m_using.end(), id) != m_using.end())
        return;
    if (m_using.size() >= kMaxUseDepth) {
        m_refused = true;
        return;
    }
    const size_t at = FindElement(id);
    if (at == std::string::npos)
        return;
    // The shift comes before the use element's own transform, so it is measured in that element's
    // units.
    state.transform =
        Make(1, 0, 0, 1, Length(Get(attributes, "x"), m_viewWidth), Length(Get(attributes, "y"), m_viewHeight))
            .Then(state.transform);
    const size_t depth = m_names.size();
    // An entry for the use element itself, from which the drawn element inherits fill, stroke and
    // the rest.
    m_stack.push_back(state);
    m_names.push_back("use");
    m_using.push_back(id);
    m_useRoot = true;
    // An outer open text is set aside, so characters of the drawn content do not run into it. Its
    // index stays right, as shapes are only added behind it.
    const size_t openText = m_openText;
    m_openText = std::string::npos;
    // Looked up by position, not by id, so each element is read from the text at most once for all
    // its uses.
    const auto drawn = m_drawings.find(at);
    if (drawn != m_drawings.end()) {
        if (!Replay(drawn->second))
            m_refused = true;
    } else {
        std::vector<Event> events;
        // The outer recording is put back afterwards, whether the read succeeded or not.
        std::vector<Event>* outer = m_recording;
        m_recording = &events;
        const bool read = ReadElements(at, true);
        m_recording = outer;
        if (!read)
            m_refused = true;
        else
            m_drawings.emplace(at, std::move(events));
    }
    EndText();
    m_openText = openText;
    m_useRoot = false;
    m_using.pop_back();
    // Cuts the stacks back to where they were, even when a failed read left elements open on them.
    m_names.resize(depth);
    m_stack.resize(depth + 1);
}

// Where the element of an id starts; npos for an id no element has.
size_t Reader::FindElement(const std::string& id)
{
    const auto known = m_ids.find(id);
    return known == m_ids.end() ? std::string::npos : known->second;
}

// Where every element with an id starts, found in one pass over the text
// before it is read, so that a use element may refer to one further on; the
// first element of an id counts. Comments, character data and processing
// instructions are passed over.
void Reader::IndexIds()
{
    const std::string& text = *m_text;
    // Gives npos when the construct does not start here, so the next kind can be tried, and the
    // end of the text when it is never closed, which ends the indexing.
    auto skip = [&text](size_t pos, const char* open, const char* close) {
        if (text.compare(pos, std::strlen(open), open) != 0)
            return std::string::npos;
        const size_t end = text.find(close, pos + std::strlen(open));
        return end == std::string::npos ? text.size() : end + std::strlen(close);
    };
    size_t pos = text.find('<');
    while (pos != std::string::npos) {
        size_t next = skip(pos, "<!--", "-->");
        if (next == std::string::npos)
            next = skip(pos, "<![CDATA[", "]]>");
        if (next == std::string::npos)
            next = skip(pos, "<?", "?>");
        if (next != std::string::npos) {
            pos = text.find('<', next);
            continue;
        }
        // The tag runs to the first '>' outside quotes; an id attribute in it
        // follows a blank.
        size_t end = pos + 1;
        char quote = 0;
        for (; end < text.size() && (quote != 0 || text[end] != '>'); ++end) {
            const char c = text[end];
            if (quote != 0) {
                if (c == quote)
                    quote = 0;
                continue;
            }
            if (c == '"' || c == '\'') {
                quote = c;
                continue;
            }
            // The blank in front and the equals sign demanded below keep names such as "grid" or
            // "idx" from being taken for an id.
            if (c != 'i' || text.compare(end, 2, "id") != 0 || !std::isspace(static_cast<unsigned char>(text[end - 1])))
                continue;
            size_t at = end + 2;
            while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
                ++at;
            if (at >= text.size() || text[at] != '=')
                continue;
            ++at;
            while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
                ++at;
            if (at >= text.size() || (text[at] != '"' && text[at] != '\''))
                continue;
            // Without a closing quote the rest cannot be told apart; the ids found so far stay.
            const size_t close = text.find(text[at], at + 1);
            if (close == std::string::npos)
                return;
            // The position stored is that of the tag's opening bracket, where ReadElements can
            // start reading.
            m_ids.emplace(text.substr(at + 1, close - at - 1), pos);
            // Continues from the closing quote, which the loop's step passes, so it is not
            // mistaken for an opening one.
            end = close;
        }
        pos = end < text.size() ? text.find('<', end) : std::string::npos;
    }
}

const GradientDef* Reader::FindGradient(const std::string& id) const
{
    const auto it = m_gradients.find(id);
    return it == m_gradients.end() ? nullptr : &it->second;
}

// Turns a paint's text into a colour or a gradient placed for this one shape. A shape's bounds and
// transform enter into the result, so the same gradient resolves differently for each shape. For
// "none" or a broken reference the paint comes back as constructed.
CSVGImage::Paint Reader::ResolvePaint(const std::string& text, double paintOpacity, const PendingShape& shape) const
{
    CSVGImage::Paint paint;
    const std::string fill = Trim(text);
    if (fill == "none" || fill == "transparent")
        return paint;
    if (fill.compare(0, 4, "url(") != 0) {
        unsigned int color = 0;
        double own = 1.0;
        // The result is not asked for: an unknown name leaves opaque black, which the two
        // variables are set to.
        ParseColor(fill, color, own);
        paint.kind = CSVGImage::PaintColor;
        paint.color = WithAlpha(color, own * paintOpacity);
        return paint;
    }
    const size_t hash = fill.find('#');
    const size_t close = fill.find(')');
    if (hash == std::string::npos || close == std::string::npos || close < hash)
        return paint;
    // url(#id), url('#id') or url("#id").
    std::string id = Trim(fill.substr(hash + 1, close - hash - 1));
    // The opening quote stands before the # and is gone already; only the closing one is left to
    // remove.
    if (!id.empty() && (id.back() == '\'' || id.back() == '"'))
        id.pop_back();
    const GradientDef* gradient = FindGradient(id);
    if (gradient == nullptr) {
        // A colour after the reference stands in for a gradient not found.
        const std::string fallback = Trim(fill.substr(close + 1));
        if (fallback.empty() || fallback.compare(0, 4, "url(") == 0)
            return paint;
        // Goes one level deep at most, since a second reference has just been turned away.
        return ResolvePaint(fallback, paintOpacity, shape);
    }
    // Attributes and stops not given are taken from the gradient referred to.
    Attributes attributes = gradient->attributes;
    std::vector<std::pair<double, unsigned int>> stops = gradient->stops;
    const GradientDef* link = gradient;
    for (int i = 0; i < kMaxGradientLinks && link != nullptr; ++i) {
        std::string href = Get(link->attributes, "xlink:href", Get(link->attributes, "href"));
        if (href.empty() || href[0] != '#')
            break;
        link = FindGradient(href.substr(1));
        if (link == nullptr)
            break;
        // emplace does not overwrite, so the gradient itself wins over the linked ones and a
        // nearer link over a farther one.
        for (const auto& [key, value] : link->attributes)
            attributes.emplace(key, value);
        // Stops are taken whole from the first gradient in the chain that has some, never mixed.
        if (stops.empty())
            stops = link->stops;
    }
    paint.kind = gradient->radial ? CSVGImage::PaintRadialGradient : CSVGImage::PaintLinearGradient;
    for (const auto& stop : stops) {
        const unsigned int alpha = stop.second >> 24;
        // The alpha is taken out, scaled by the paint's opacity and put back: 128 at an opacity of
        // 0.5 becomes 64.
        paint.gradient.stops.push_back(WithAlpha(stop.second, alpha / 255.0 * paintOpacity));
        paint.gradient.offsets.push_back(static_cast<float>(stop.first));
    }

    const bool userSpace = Get(attributes, "gradientUnits") == "userSpaceOnUse";
    const double* b = shape.bounds;
    const double bw = b[2] - b[0];
    const double bh = b[3] - b[1];
    // Gives a coordinate in the shape's own units, with the box already applied. It is used only
    // where the frame built first is flat.
    auto coordinate = [&](const char* key, const char* fallback, bool horizontal) {
        const std::string value = Get(attributes, key, fallback);
        if (userSpace)
            return Length(value, horizontal ? m_viewWidth : m_viewHeight);
        return (horizontal ? b[0] : b[1]) + Length(value, 1.0) * (horizontal ? bw : bh);
    };
    // Leaves out the box, because the coordinates it is applied to contain it.
    const Affine place = ParseTransform(Get(attributes, "gradientTransform")).Then(shape.transform);
    Affine frame;
    // Leads from the unit square to the shape's bounds, so 0.5 across lands in the middle of the
    // box.
    const Affine box = userSpace ? Affine() : Make(bw, 0, 0, bh, b[0], b[1]);
    if (gradient->radial) {
        // The unit circle is the gradient's circle in its own units; its
        // transform, the box and the shape's transform may stretch, turn or
        // slant it.
        const std::string rText = Get(attributes, "r", "50%");
        // In box units the reference is 1, so "50%" and "0.5" both mean half the box.
        const double ownR = Length(rText, userSpace ? m_viewWidth : 1.0);
        const double ownX = Length(Get(attributes, "cx", "50%"), userSpace ? m_viewWidth : 1.0);
        const double ownY = Length(Get(attributes, "cy", "50%"), userSpace ? m_viewHeight : 1.0);
        frame = Make(ownR, 0, 0, ownR, ownX, ownY)
                    .Then(ParseTransform(Get(attributes, "gradientTransform")))
                    .Then(box)
                    .Then(shape.transform);
        const double* f = frame.m;
        // Written as a negated comparison so that a determinant of NaN also takes this branch.
        if (!(std::fabs(f[0] * f[3] - f[1] * f[2]) >= 1e-12)) {
            // A box without width or height: a circle as large as the box.
            double cx = coordinate("cx", "50%", true);
            double cy = coordinate("cy", "50%", false);
            double r = userSpace ? Length(rText, m_viewWidth) : Length(rText, 1.0) * std::sqrt(std::fabs(bw * bh));
            place.Apply(cx, cy);
            // The radius grows by the mean enlargement of the transform, as stroke widths do in
            // Finish.
            r *= std::sqrt(std::fabs(place.m[0] * place.m[3] - place.m[1] * place.m[2]));
            frame = Make(r, 0, 0, r, cx, cy);
        }
    } else {
        // The vector is perpendicular to the lines of one colour in the
        // gradient's own units, the box's or the drawing's; the gradient's
        // transform, the box and the shape's transform then stretch or slant
        // both alike, in that order.
        auto own = [&](const char* key, const char* fallback, bool horizontal) {
            return Length(Get(attributes, key, fallback), userSpace ? (horizontal ? m_viewWidth : m_viewHeight) : 1.0);
        };
        const double ux1 = own("x1", "0%", true);
        const double uy1 = own("y1", "0%", false);
        const double ux2 = own("x2", "100%", true);
        const double uy2 = own("y2", "0%", false);
        // The frame sends (0, 0) to the vector's start and (0, 1) to its end, while its x axis
        // runs along the lines of one colour. Once inverted, the y of a point is its place in the
        // gradient: with the default vector, a quarter across the box gives 0.25.
        frame = Make(uy2 - uy1, ux1 - ux2, ux2 - ux1, uy2 - uy1, ux1, uy1)
                    .Then(ParseTransform(Get(attributes, "gradientTransform")))
                    .Then(box)
                    .Then(shape.transform);
        const double* f = frame.m;
        if (!(std::fabs(f[0] * f[3] - f[1] * f[2]) >= 1e-12)) {
            // A box without width or height: the vector as placed in the drawing.
            double x1 = coordinate("x1", "0%", true);
            double y1 = coordinate("y1", "0%", false);
            double x2 = coordinate("x2", "100%", true);
            double y2 = coordinate("y2", "0%", false);
            place.Apply(x1, y1);
            place.Apply(x2, y2);
            const double dx = x2 - x1;
            const double dy = y2 - y1;
            // The same layout as above, built from end points already placed in the drawing, so
            // the perpendicular is taken there.
            frame = Make(dy, -dx, dx, dy, x1, y1);
        }
    }
    // The frame leads from the gradient to the drawing; what is stored is the way back, from a
    // point of the drawing to its place in the gradient.
    const Affine inverse = frame.Inverse();
    for (int i = 0; i < 6; ++i) {
        // A gradient placed out of reach keeps its colours, not its direction.
        const double v = inverse.m[i];
        paint.gradient.transform[i] = std::fabs(v) <= 1e30 ? static_cast<float>(v) : 0.0f;
    }
    return paint;
}

// Resolves the pending shapes in their order, after the whole text has been read. Each is dropped
// as soon as it is converted, so the drawing is not held twice.
void Reader::Finish()
{
    m_image.shapes.reserve(m_shapes.size());
    for (; !m_shapes.empty(); m_shapes.pop_front()) {
        PendingShape& pending = m_shapes.front();
        CSVGImage::Shape shape;
        // The defaults come in here: a missing fill is black, while a missing stroke or one of no
        // width is left out.
        shape.fill = ResolvePaint(pending.fill ? *pending.fill : std::string("#000000"), pending.fillOpacity, pending);
        if (pending.stroke && pending.strokeWidth > 0)
            shape.stroke = ResolvePaint(*pending.stroke, pending.strokeOpacity, pending);
        // The width grows and shrinks with the shape's transform.
        const double* m = pending.transform.m;
        const double scale = std::sqrt(std::fabs(m[0] * m[3] - m[1] * m[2]));
        shape.strokeWidth = static_cast<float>(std::min(pending.strokeWidth * scale, CSVGShapeParser::kMaxCoordinate));
        if (!std::isfinite(shape.strokeWidth))
            shape.strokeWidth = 0;
        shape.opacity = static_cast<float>(pending.opacity);
        shape.cap = pending.cap;
        // Moved out only after both paints are resolved, which still needed the pending shape.
        shape.paths = std::move(pending.paths);
        shape.text = std::move(pending.text);
        m_image.shapes.push_back(std::move(shape));
    }
}

} // namespace

// Never throws for lack of memory, and on failure leaves an empty image, so the caller cannot see
// half a drawing.
bool CSVGShapeParser::Parse(const std::string& text, CSVGImage& image, size_t maxItems)
{
    image = CSVGImage();
    bool read = false;
    try {
        Reader reader(image, maxItems);
        read = reader.Read(text);
    } catch (CMemoryException* error) {
        // MFC throws this exception as a pointer, and the handler has to release it.
        error->Delete();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {}
    // A drawing too large to hold is refused like a damaged one.
    const bool sized = std::isfinite(image.width) && std::isfinite(image.height) &&
                       std::fabs(image.width) <= kMaxCoordinate && std::fabs(image.height) <= kMaxCoordinate;
    if (!read || !sized) {
        image = CSVGImage();
        return false;
    }
    return true;
}

bool CSVGShapeParser::ParseFile(const CString& path, CSVGImage& image, size_t maxItems)
{
    FILE* file = _wfopen(path, L"rb");
    if (file == nullptr)
        return false;
    std::string text;
    // The size is found by seeking to the end, so a file above the limit is refused before memory
    // is set aside for it.
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    ok = ok && size >= 0 && size <= kMaxFileBytes && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        text.resize(static_cast<size_t>(size));
        // An empty file skips the read and is then refused by Parse, as it has no root element.
        ok = size == 0 || std::fread(&text[0], 1, text.size(), file) == text.size();
    }
    std::fclose(file);
    return ok && Parse(text, image, maxItems);
}
