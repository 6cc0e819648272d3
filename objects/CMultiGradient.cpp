/*
 * Blends coloured points into a smooth field by inverse-distance weights, and copies, compares and
 * stores the point list. Render asks GetColorAt for the colour of each pixel, which weighs the
 * points through WeightOf, and mixes the answer into the caller's pixels. The list holds raw
 * owning pointers, so Copy and a loading Serialize empty it through RemoveAll before they fill it
 * again.
 */
#include "objects/CMultiGradient.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "imaging/CGaussianRecBlur.h"

namespace {

// The single-precision reciprocal square root of the classic bit trick with
// one Newton step: cheaper than a library square root per point and pixel.
float FastReciprocalSqrt(float value)
{
    std::int32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    bits = 0x5F3759DF - (bits >> 1);
    float r = 0;
    std::memcpy(&r, &bits, sizeof(r));
    return r * (1.5f - 0.5f * value * r * r);
}

// Takes the squared distance q, which must be above zero, so that most modes need no square root.
// For q = 4 mode 0 gives about 0.5, mode 1 gives 0.25 and mode 2 gives 0.0625.
double WeightOf(int mode, int q)
{
    if (mode == 0) {
        const float d = static_cast<float>(q) * FastReciprocalSqrt(static_cast<float>(q));
        return 1.0 / d;
    }
    const double w = 1.0 / q;
    switch (mode) {
    case 2:
        return w * w;
    case 3:
        return w * w * w;
    case 4: {
        const double w3 = w * w * w;
        // The cube of w cubed is w to the ninth power, which is 1/d^18 because w is already 1/d^2.
        return w3 * w3 * w3;
    }
    default:
        return w;
    }
}

} // namespace

CMultiGradient::CMultiGradient() : m_mode(1), m_opacity(1.0), m_flag(0) {}

CMultiGradient::~CMultiGradient()
{
    RemoveAll();
}

void CMultiGradient::RemoveAll()
{
    for (INT_PTR i = 0; i < m_points.GetSize(); ++i)
        delete m_points.GetAt(i);
    m_points.RemoveAll();
}

void CMultiGradient::AddPoint(CMultiGradientItem* point)
{
    m_points.Add(point);
}

CMultiGradientItem* CMultiGradient::GetPoint(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_points.GetAt(index);
}

COLORREF CMultiGradient::GetColorAt(int x, int y, int width, int height, COLORREF defaultColor) const
{
    double sum = 0;
    double red = 0;
    double green = 0;
    double blue = 0;
    for (INT_PTR i = 0; i < m_points.GetSize(); ++i) {
        const CMultiGradientItem* p = m_points.GetAt(i);
        if (p == nullptr)
            continue;
        const int px = static_cast<int>(width * p->m_x);
        const int py = static_cast<int>(height * p->m_y);
        // A pixel right on a point takes its pure colour; going on would pass q = 0 to WeightOf,
        // which divides by it.
        if (x == px && y == py)
            return RGB(p->m_red, p->m_green, p->m_blue);
        const long long dx = x - px;
        const long long dy = y - py;
        // Points far outside the box (from a damaged record) must not overflow.
        const int q = static_cast<int>(std::min<long long>(dx * dx + dy * dy, 0x7FFFFFFF));
        const double w = WeightOf(m_mode, q);
        sum += w;
        red += w * p->m_red;
        green += w * p->m_green;
        blue += w * p->m_blue;
    }
    if (!(sum > 0))
        return defaultColor;
    // Dividing by the sum of weights gives the average: in mode 1, reds of 200 and 100 at squared
    // distances 1 and 4 give (200 + 25) / 1.25 = 180.
    auto channel = [sum](double v) { return static_cast<BYTE>(std::min(static_cast<int>(v / sum), 255)); };
    return RGB(channel(red), channel(green), channel(blue));
}

void CMultiGradient::Render(BYTE* pixels, int width, int height) const
{
    if (m_points.GetSize() < 1 || pixels == nullptr || width <= 0 || height <= 0)
        return;
    const double opacity = m_opacity;
    // The opacity is not limited to 0..1 here, so the mix is clamped before it is cut to a byte.
    // With opacity 0.25, 200 over 100 gives 125.
    auto mix = [opacity](int g, int old) {
        return static_cast<BYTE>(std::clamp(static_cast<int>(g * opacity + old * (1 - opacity)), 0, 255));
    };
    for (int i = 0; i < height; ++i) {
        // Row i counts from the top while the rows lie bottom first, so row 0 of 10 starts 9 rows
        // into the buffer.
        BYTE* p = pixels + static_cast<size_t>(height - 1 - i) * width * 4;
        for (int x = 0; x < width; ++x, p += 4) {
            const COLORREF g = GetColorAt(x, i, width, height, 0);
            p[0] = mix(GetBValue(g), p[0]);
            p[1] = mix(GetGValue(g), p[1]);
            p[2] = mix(GetRValue(g), p[2]);
        }
    }
    if (m_mode == 5) {
        // The blur radius is a sixth of the diagonal: a 300 x 400 box gives 500 / 6, cut to 83.
        const UINT radius =
            static_cast<UINT>(std::sqrt(static_cast<double>(width) * width + static_cast<double>(height) * height) / 6);
        CGaussianRecBlur blur;
        blur.StackBlur32(pixels, static_cast<UINT>(width), static_cast<UINT>(height), radius, radius);
    }
}

void CMultiGradient::Copy(const CMultiGradient& source)
{
    // Copying onto itself would delete the points before they are read.
    if (&source == this)
        return;
    RemoveAll();
    for (INT_PTR i = 0; i < source.m_points.GetSize(); ++i) {
        const CMultiGradientItem* p = source.m_points.GetAt(i);
        if (p != nullptr)
            m_points.Add(new CMultiGradientItem(p->m_x, p->m_y, p->m_red, p->m_green, p->m_blue));
    }
    m_mode = source.m_mode;
    m_flag = source.m_flag;
    m_opacity = source.m_opacity;
}

bool CMultiGradient::IsEqual(const CMultiGradient* other) const
{
    if (other == nullptr)
        return false;
    // The flag counts here although Serialize does not store it. Points are compared pairwise in
    // list order, so the same points in another order are not equal.
    if (m_points.GetSize() != other->m_points.GetSize() || m_flag != other->m_flag || m_mode != other->m_mode ||
        m_opacity != other->m_opacity)
        return false;
    for (INT_PTR i = 0; i < m_points.GetSize(); ++i) {
        const CMultiGradientItem* a = m_points.GetAt(i);
        const CMultiGradientItem* b = other->m_points.GetAt(i);
        if (a == nullptr || b == nullptr)
            continue;
        if (!a->IsEqual(*b))
            return false;
    }
    return true;
}

void CMultiGradient::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_points.GetSize());
        for (INT_PTR i = 0; i < m_points.GetSize(); ++i) {
            CMultiGradientItem* p = m_points.GetAt(i);
            // A null entry is written as a blank point, so the record holds as many points as its
            // count says.
            CMultiGradientItem blank;
            (p != nullptr ? p : &blank)->Serialize(ar);
        }
        ar << m_mode << m_opacity << -1;
        return;
    }
    // The old points go before anything is read; if the archive throws midway, the points read so
    // far stay, with the former mode and opacity.
    RemoveAll();
    int count = 0;
    ar >> count;
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    for (int i = 0; i < count; ++i) {
        // Each point is read before it is kept, so a short record costs no
        // more than the points it really holds.
        auto point = std::make_unique<CMultiGradientItem>();
        point->Serialize(ar);
        m_points.Add(point.release());
    }
    int endMark = 0;
    ar >> m_mode >> m_opacity >> endMark;
}
