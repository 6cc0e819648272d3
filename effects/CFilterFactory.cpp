/*
 * Keeps a table of numbered picture filters with their parameters and runs the selected one over
 * an image of four-byte pixels. SelectFilter copies an entry's defaults into the current
 * parameters, SetImage keeps a private copy of the pixels, and Apply rewrites the caller's picture
 * from that copy. Apply moves m_x and m_y over the picture and calls one rule per pixel. The rules
 * shown here read from the copy and write through PutChannel, so neighbours are seen unfiltered,
 * and a pixel that a rule skips keeps its source colour.
 */
#include "effects/CFilterFactory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "effects/FilterMath.h"
#include "platform/classlib/CMemoryGuard.h"
#include "platform/classlib/CWinApp.h"

// An id is both the table index and the case number in RunRule, so the two must agree. The order
// of the parameters decides their index in m_p: for filter 3, m_p[0] is Light and m_p[1] is Dark.
CFilterFactory::CFilterFactory()
{
    std::fill(std::begin(m_currentColors), std::end(m_currentColors), m_white);
    const COLORREF K = m_grey, W = m_white, R = m_red, G = m_green, B = m_blue;
    AddFilter(0, L"Color - Boost", 1, {{L"Boost factor", 74, W}});
    AddFilter(1, L"Color - Saturation", 1, {{L"Saturation", 180, W}});
    AddFilter(2, L"Color - Balance", 3, {{L"Red", 128, R}, {L"Green", 128, G}, {L"Blue", 128, B}});
    AddFilter(3, L"Color - Contrast", 2, {{L"Light", 64, W}, {L"Dark", 32, K}});
    AddFilter(4, L"Color - Sharpen", 3, {{L"Red", 128, R}, {L"Green", 128, G}, {L"Blue", 128, B}});
    AddFilter(5, L"Color - Antialias", 3, {{L"Red", 128, R}, {L"Green", 128, G}, {L"Blue", 128, B}});
    AddFilter(6, L"Color - Colorize", 3, {{L"Red", 162, R}, {L"Green", 129, G}, {L"Blue", 87, B}});
    AddFilter(7, L"Color - Shift", 6,
              {{L"Red Amount", 19, R},
               {L"Red Shift", 60, R},
               {L"Green Amount", 150, G},
               {L"Green Shift", 43, G},
               {L"Blue Amount", 99, B},
               {L"Blue Shift", 255, B}});
    AddFilter(8, L"Color - Solarize", 3, {{L"Red", 62, R}, {L"Green", 62, G}, {L"Blue", 62, B}});
    AddFilter(9, L"Color - Quantize", 3, {{L"Red", 240, R}, {L"Green", 240, G}, {L"Blue", 240, B}});
    AddFilter(10, L"Effect -Ebossed", 3, {{L"Contrast", 107, K}, {L"Brightness", 175, W}, {L"Original", 150, R}});
    AddFilter(11, L"Effect - Oil Emboss", 5,
              {{L"Vertical Light", 233, W},
               {L"Horizontal Light", 200, W},
               {L"Red", 64, R},
               {L"Green", 107, G},
               {L"Blue", 98, B}});
    AddFilter(12, L"Effect -Aged Photo", 6,
              {{L"Scratches", 21, K},
               {L"Dust", 36, K},
               {L"Desaturation", 175, W},
               {L"Red Fade", 20, R},
               {L"Green Fade", 12, G},
               {L"Blue Fade", 4, B}});
    AddFilter(13, L"Art - Pastel Pop", 1, {{L"Level", 192, W}});
    AddFilter(14, L"Art - Poster Art", 3, {{L"Cyan/Red", 29, R}, {L"Magenta/Green", 93, G}, {L"Yellow/Blue", 171, B}});
    AddFilter(15, L"Art - Colored", 3, {{L"Red", 62, R}, {L"Green", 62, G}, {L"Blue", 62, B}});
    AddFilter(16, L"Art - Melter", 4, {{L"Effect", 56, W}, {L"Red", 30, R}, {L"Green", 12, G}, {L"Blue", 28, B}});
    AddFilter(17, L"Art - Pop Colors", 6,
              {{L"Red", 128, R},
               {L"Red Range", 128, R},
               {L"Green", 150, G},
               {L"Green Range", 43, G},
               {L"Blue", 0, B},
               {L"Blue range", 63, B}});
    AddFilter(18, L"Art - 3 Colors", 3, {{L"Red", 235, R}, {L"Green", 128, G}, {L"Blue", 38, B}});
    AddFilter(19, L"Art - Urban Art", 6,
              {{L"Red A", 57, R},
               {L"Red B", 50, R},
               {L"Green A", 74, G},
               {L"Green B", 160, G},
               {L"Blue A", 28, B},
               {L"Blue B", 168, B}});
    AddFilter(20, L"Art - Neon Art", 3, {{L"Red", 128, R}, {L"Green", 128, G}, {L"Blue", 128, B}});
    AddFilter(21, L"Art - Glowing Edge", 6,
              {{L"Red From", 210, R},
               {L"Red To", 40, R},
               {L"Green From", 204, G},
               {L"Green To", 128, G},
               {L"Blue From", 128, B},
               {L"Blue To", 168, B}});
    AddFilter(22, L"Art - Oceanic", 5,
              {{L"Size", 15, W}, {L"Red", 90, R}, {L"Green", 140, G}, {L"Blue", 128, B}, {L"Brightness", 128, K}});
    AddFilter(23, L"Art - Gradient Poster", 3, {{L"Hue Cycle", 100, R}, {L"Steps", 255, K}, {L"Effect", 20, W}});
    AddFilter(24, L"Special - Mosaic 3", 1, {{L"Size", 35, W}});
    AddFilter(25, L"Special - Mosaic Soft", 1, {{L"Size", 35, W}});
    AddFilter(26, L"Special - Mosaic Hard", 1, {{L"Size", 35, W}});
    // The terminator: the first empty name ends the list a user sees.
    AddFilter(-1, L"", 0, {});
    std::fill(std::begin(m_scratch), std::end(m_scratch), 0);
}

CFilterFactory::~CFilterFactory() = default;

// A negative id asks for the number after the highest one given so far, which puts the terminator
// at 27, behind filter 26. Ids outside the table are ignored.
void CFilterFactory::AddFilter(int id, LPCTSTR name, int count, std::initializer_list<FilterParam> params)
{
    if (id < 0)
        id = m_highestId + 1;
    else
        m_highestId = std::max(m_highestId, id);
    if (!IsValidId(id))
        return;
    FilterDef& def = m_table[id];
    // Clearing the entry first keeps the parameters of an earlier definition out of slots that the
    // new one does not fill.
    def = FilterDef();
    def.id = id;
    def.name = name;
    def.count = std::clamp(count, 0, kSlots);
    int slot = 0;
    for (const FilterParam& param : params) {
        // Parameters beyond the last slot are dropped instead of being written past the array.
        if (slot == kSlots)
            break;
        def.params[slot++] = param;
    }
}

CString CFilterFactory::GetFilterName(int id) const
{
    return IsValidId(id) ? m_table[id].name : CString();
}

// Copies all slots, not just the first def.count, so nothing of the previous filter lingers in
// unused ones. An invalid id keeps the present selection. The picture does not change until Apply.
void CFilterFactory::SelectFilter(int id)
{
    if (!IsValidId(id))
        return;
    const FilterDef& def = m_table[id];
    m_currentFilter = id;
    m_currentCount = def.count;
    for (int i = 0; i < kSlots; ++i) {
        m_currentNames[i] = def.params[i].name;
        m_currentValues[i] = def.params[i].value;
        m_currentColors[i] = def.params[i].color;
    }
}

int CFilterFactory::GetParamValue(int i) const
{
    return i >= 0 && i < kSlots ? m_currentValues[i] : 0;
}

void CFilterFactory::SetParamValue(int i, int value)
{
    if (i >= 0 && i < kSlots)
        m_currentValues[i] = value;
}

CString CFilterFactory::GetParamName(int i) const
{
    return i >= 0 && i < kSlots ? m_currentNames[i] : CString();
}

COLORREF CFilterFactory::GetParamColor(int i) const
{
    return i >= 0 && i < kSlots ? m_currentColors[i] : m_white;
}

int CFilterFactory::PixelCount() const
{
    return m_width > 0 && m_height > 0 ? m_width * m_height : 0;
}

// The destination is borrowed: the caller's buffer has to stay valid for every later Apply. The
// old copy is released before the new one is allocated, so the two are not held at once.
void CFilterFactory::SetImage(BYTE* pixels, int width, int height)
{
    m_destination = pixels;
    m_width = width;
    m_height = height;
    m_source.reset();
    if (width <= 0 || height <= 0)
        return;
    if (!CMemoryGuard::Run(false, [&] {
            m_source.reset(new BYTE[static_cast<size_t>(width) * static_cast<size_t>(height) * 4]);
            return true;
        })) {
        CMemoryException report(FALSE);
        report.ReportError();
        if (CWinApp* app = AfxGetApp())
            app->EndWaitCursor();
        // m_source is still null here, which makes Apply leave the picture alone.
        return;
    }
    if (pixels != nullptr)
        std::memcpy(m_source.get(), pixels, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
}

void CFilterFactory::Apply()
{
    // Without a source copy there is nothing sound to read: leave the picture.
    if (m_destination == nullptr || m_source == nullptr || PixelCount() == 0)
        return;
    // Restoring the whole picture first undoes an earlier Apply, so a changed parameter does not
    // filter the filtered result. It also supplies the fourth byte of each pixel, which the rules
    // do not write.
    std::memcpy(m_destination, m_source.get(), static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4);
    // Values set directly may lie outside the sliders' range.
    for (int i = 0; i < kSlots; ++i)
        m_p[i] = std::clamp(m_currentValues[i], 0, 255);
    for (m_y = 0; m_y < m_height; ++m_y)
        for (m_x = 0; m_x < m_width; ++m_x)
            RunRule();
}

void CFilterFactory::RunRule()
{
    switch (m_currentFilter) {
    case 0:
        Boost();
        break;
    case 1:
        Saturation();
        break;
    case 2:
        Balance();
        break;
    case 3:
        Contrast();
        break;
    case 4:
        Sharpen();
        break;
    case 5:
        Antialias();
        break;
    case 6:
        Colorize();
        break;
    case 7:
        Shift();
        break;
    case 8:
        Solarize();
        break;
    case 9:
        Quantize();
        break;
    case 10:
        Embossed();
        break;
    case 11:
        OilEmboss();
        break;
    case 12:
        AgedPhoto();
        break;
    case 13:
        PastelPop();
        break;
    case 14:
        PosterArt();
        break;
    case 15:
        Colored();
        break;
    case 16:
        Melter();
        break;
    case 17:
        PopColors();
        break;
    case 18:
        ThreeColors();
        break;
    case 19:
        UrbanArt();
        break;
    case 20:
        NeonArt();
        break;
    case 21:
        GlowingEdge();
        break;
    case 22:
        Oceanic();
        break;
    case 23:
        GradientPoster();
        break;
    case 24:
        Mosaic3();
        break;
    case 25:
        MosaicSoft();
        break;
    case 26:
        MosaicHard();
        break;
    // An id without a rule, such as the terminator's, leaves the picture equal to the source copy.
    default:
        break;
    }
}

// The weights add up to 255 but the sum is divided by 256, so pure white gives 254. Positions
// outside the picture count as black, unlike in GetClampedPixel.
int CFilterFactory::GetLuminance(int x, int y) const
{
    if (m_source == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    const BYTE* s = Source(x, y);
    return (76 * s[2] + 150 * s[1] + 29 * s[0]) >> 8;
}

// Repeats the border outwards: column -1 reads column 0. The empty picture has to be ruled out
// first, because std::clamp is undefined when its upper bound lies below the lower one.
int CFilterFactory::GetClampedPixel(int x, int y, int k) const
{
    if (m_source == nullptr || k < 0 || k > 2 || PixelCount() == 0)
        return 0;
    return Source(std::clamp(x, 0, m_width - 1), std::clamp(y, 0, m_height - 1))[k];
}

// The weights a to i run row by row from (x - 1, y - 1) to (x + 1, y + 1). A divisor of 0 counts
// as 1. The result may be negative or above 255; PutChannel deals with that.
int CFilterFactory::Convolve3x3(int k, int a, int b, int c, int d, int e, int f, int g, int h, int i, int divisor) const
{
    const int x = m_x, y = m_y;
    const int sum =
        a * GetClampedPixel(x - 1, y - 1, k) + b * GetClampedPixel(x, y - 1, k) + c * GetClampedPixel(x + 1, y - 1, k) +
        d * GetClampedPixel(x - 1, y, k) + e * GetClampedPixel(x, y, k) + f * GetClampedPixel(x + 1, y, k) +
        g * GetClampedPixel(x - 1, y + 1, k) + h * GetClampedPixel(x, y + 1, k) + i * GetClampedPixel(x + 1, y + 1, k);
    return sum / (divisor == 0 ? 1 : divisor);
}

// Rules pass raw sums and rely on ClampByte here, since the cast alone would turn 300 into 44. k
// is not checked and has to be 0 to 2; 3 would overwrite the fourth byte.
void CFilterFactory::PutChannel(int k, int value)
{
    m_destination[(static_cast<size_t>(m_y) * m_width + m_x) * 4 + k] = static_cast<BYTE>(ClampByte(value));
}

// ---- the colour filters; slot i drives byte 2 - i (red, green, blue)

void CFilterFactory::Boost()
{
    const BYTE* s = Source(m_x, m_y);
    // Parameter 0 gives k = 255, which leaves the pixel as it is; larger parameters push each
    // channel away from the other two. With the default 74, k is 181, and a channel of 200 beside
    // two of 100 becomes 240 while those drop to 79. Greys keep their value, up to rounding,
    // because others is then 2 * c.
    const int k = TruncF(255.0f - m_p[0] * 0.9921875f);
    const int total = s[0] + s[1] + s[2];
    for (int b = 0; b < 3; ++b) {
        const int c = s[b];
        const int others = total - c;
        int v = 2 * c;
        if (k != 0)
            v = TruncF(static_cast<float>(k - 255) / k * others + 255.0f / k * (2 * c));
        PutChannel(b, v / 2);
    }
}

void CFilterFactory::Saturation()
{
    const BYTE* s = Source(m_x, m_y);
    const int r = s[2], g = s[1], b = s[0];
    // A pixel with any two channels equal stays as it is. Past this test mx - mn is at least 2, so
    // the division below cannot hit zero.
    if (r == g || g == b || r == b)
        return;
    const int mx = std::max({r, g, b});
    const int mn = std::min({r, g, b});
    if (m_p[0] > 127) {
        // d is the room left before the darkest or brightest channel meets 0 or 255, and e is the
        // part of it to use. For channels 200, 120 and 50 at 180, d is 50 and e is 20, so the span
        // 50..200 is stretched to 30..220 and 120 becomes 118.
        const int d = std::min(mn, 255 - mx);
        const int e = TruncD(2 * d * 0.00390625 * m_p[0] - d);
        const int hi = mx + e, lo = mn - e;
        for (int k = 0; k < 3; ++k)
            PutChannel(k, TruncD(static_cast<double>(hi - lo) / (mx - mn) * (s[k] - mn) + lo));
    } else {
        // The lower half fades towards the luminance: k is 1 at parameter 127, almost no change,
        // and 255 at 0, fully grey.
        const int k = TruncF(255.0f - m_p[0] * 1.9921875f);
        const int lum = GetLuminance(m_x, m_y);
        for (int b2 = 0; b2 < 3; ++b2)
            PutChannel(b2, TruncF(static_cast<float>(255 - k) / 255.0f * s[b2] + static_cast<float>(k) / 255.0f * lum));
    }
}

void CFilterFactory::Balance()
{
    // 128 is neutral, 64 halves a channel and 255 nearly doubles it. The multiplication comes
    // before the division so that small values keep their precision.
    const BYTE* s = Source(m_x, m_y);
    for (int i = 0; i < 3; ++i)
        PutChannel(2 - i, (m_p[i] * s[2 - i] * 2) / 256);
}

void CFilterFactory::Contrast()
{
    const BYTE* s = Source(m_x, m_y);
    for (int k = 0; k < 3; ++k) {
        const int c = s[k];
        // Light adds a share of c, while Dark takes off a share of the distance to 255, so bright
        // values rise and dark ones fall. With 64 and 32, 100 becomes 112, 200 goes to 287 and is
        // clamped, and 20 goes to -28 and ends at 0.
        const int a = c - TruncF((128 - m_p[1]) * 0.0078125f * c + m_p[1] * 0.0078125f * 255.0f);
        const int b = c - TruncF((128 - m_p[0]) * 0.0078125f * c);
        PutChannel(k, std::abs(b) + c - std::abs(a));
    }
}

void CFilterFactory::Sharpen()
{
    const BYTE* s = Source(m_x, m_y);
    for (int i = 0; i < 3; ++i) {
        const int k = 2 - i;
        const int q = m_p[i];
        // The kernel's weights add up to 1, so it returns flat areas unchanged and exaggerates
        // only differences. The parameter then blends its result with the source, from none at 0
        // to all at 255.
        const int sum = Convolve3x3(k, 0, -1, 0, -1, 5, -1, 0, -1, 0, 1);
        PutChannel(k, TruncF(sum * (q / 255.0f) + (255 - q) / 255.0f * s[k]));
    }
}

void CFilterFactory::Antialias()
{
    const int x = m_x, y = m_y;
    for (int i = 0; i < 3; ++i) {
        const int k = 2 - i;
        const int c = GetClampedPixel(x, y, k);
        const int n[4] = {GetClampedPixel(x - 1, y, k), GetClampedPixel(x + 1, y, k), GetClampedPixel(x, y - 1, k),
                          GetClampedPixel(x, y + 1, k)};
        // A higher parameter catches weaker edges: at 128 a neighbour has to differ by more than
        // 127, and at 0 no difference can exceed 255, so nothing is smoothed. Each channel is
        // judged separately.
        const int limit = 255 - m_p[i];
        const bool edge = std::any_of(std::begin(n), std::end(n), [&](int v) { return std::abs(v - c) > limit; });
        if (edge)
            PutChannel(k, (c + n[0] + n[1] + n[2] + n[3]) / 5);
    }
}

void CFilterFactory::Colorize()
{
    // Only the brightness of the source survives; the parameters set the tint. With the defaults
    // 162, 129 and 87, a luminance of 100 becomes red 127, green 101 and blue 68.
    const int lum = GetLuminance(m_x, m_y);
    for (int i = 0; i < 3; ++i)
        PutChannel(2 - i, TruncD(m_p[i] * 2 / 255.0 * lum));
}

void CFilterFactory::Shift()
{
    const BYTE* s = Source(m_x, m_y);
    const int r = s[2], g = s[1], b = s[0];
    const int* p = m_p;
    // Each output is mixed in two steps: the shift parameter weighs two channels against each
    // other, and the amount sets how far that mix replaces the first term. At an amount of 0 only
    // the first term is left, so byte 0 takes the source's red and byte 2 its blue.
    PutChannel(0, (255 - p[0]) * r / 255 + ((p[1] * g / 255 + (255 - p[1]) * b / 255) * p[0]) / 255);
    PutChannel(1, (255 - p[2]) * g / 255 + ((p[3] * r / 255 + (255 - p[3]) * b / 255) * p[2]) / 255);
    PutChannel(2, (255 - p[4]) * b / 255 + ((p[5] * r / 255 + (255 - p[5]) * g / 255) * p[4]) / 255);
}

void CFilterFactory::Solarize()
{
    const BYTE* s = Source(m_x, m_y);
    const int sum = s[0] + s[1] + s[2];
    for (int i = 0; i < 3; ++i) {
        const int k = 2 - i;
        // Lifts a channel when the pixel's average is at or below its parameter, by the distance
        // of the sum from three times that parameter. At 62, a pixel with sum 120 has its 40
        // raised by 66 to 106.
        if (3 * m_p[i] >= sum)
            PutChannel(k, 3 * m_p[i] - sum + s[k]);
    }
}

void CFilterFactory::Quantize()
{
    const BYTE* s = Source(m_x, m_y);
    for (int i = 0; i < 3; ++i) {
        const int k = 2 - i;
        // Maps the parameter to the number of low bits to clear, 0 to 6. The default 240 clears 6
        // bits, which leaves the levels 0, 64, 128 and 192, so 200 becomes 192. Below 37 nothing
        // is cleared.
        const int n = TruncD(m_p[i] * 0.02734375);
        PutChannel(k, s[k] & (0xFF << n) & 0xFF);
    }
}
