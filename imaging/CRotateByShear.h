/*
 * Splits a rotation into an exact turn by a multiple of 90 degrees and a rest of at most 45
 * degrees either way, done as a row shear, a column shear and a second row shear. Rotate picks the
 * split, QuarterTurn moves whole pixels, and ShearRotate has SkewLine shift each row or column by
 * a whole and a fractional amount. The progress fields are set for each stage and read by Report,
 * so one object can run only one rotation at a time. Intermediate buffers are freed as soon as the
 * next one is filled, or on an abort.
 */
#pragma once
#include <windows.h>

#include <algorithm>
#include <cmath>

// Anti-aliased rotation by a quarter-turn pre-rotation and three shears.
// The pixel type's four bytes are four independent channels; the top byte
// (alpha) blends against nothing at the edges, so they fade to transparent
// when the background's alpha is 0. Pixels pass through the virtual
// accessors so that an instance decides the buffer layout.
template <class PIXEL>
class CRotateByShear
{
public:
    // Percentage 0..100; returning false aborts the rotation.
    typedef bool (*ProgressCallback)(BYTE percent);

    explicit CRotateByShear(ProgressCallback progress = nullptr) : m_progress(progress) {}
    virtual ~CRotateByShear() = default;

    virtual PIXEL GetPixel(const PIXEL* buffer, SIZE size, int x, int y) const = 0;
    virtual void SetPixel(PIXEL* buffer, SIZE size, int x, int y, PIXEL pixel) const = 0;
    virtual PIXEL* AllocBuffer(SIZE size) const = 0;
    virtual PIXEL* CopyBuffer(const PIXEL* buffer, SIZE size) const = 0;
    virtual void FreeBuffer(PIXEL* buffer, SIZE size) const = 0;

    // A new buffer (free it with FreeBuffer) and its size, or null when memory
    // runs out or the progress callback aborts.
    PIXEL* Rotate(const PIXEL* source, SIZE sourceSize, double degrees, SIZE* outSize, PIXEL background);

    ProgressCallback m_progress;

private:
    PIXEL* QuarterTurn(const PIXEL* source, SIZE size, int quarter, SIZE* outSize);
    PIXEL* ShearRotate(const PIXEL* source, SIZE size, double degrees, SIZE* outSize, PIXEL background);
    void SkewLine(const PIXEL* src, SIZE srcSize, PIXEL* dst, SIZE dstSize, int line, int vertical, int offset,
                  double weight, PIXEL background) const;
    bool Report(double done);

    // A stage covers the percentages from start to start + span; total is the number of steps that
    // fills the span.
    double m_progressStart = 0;
    double m_progressSpan = 100;
    double m_progressTotal = 1;
};

template <class PIXEL>
bool CRotateByShear<PIXEL>::Report(double done)
{
    if (m_progress == nullptr)
        return true;
    // With start 50, span 50 and total 60, step 30 reports 75. The clamps keep the value within
    // what the BYTE cast can hold.
    double percent = m_progressStart + m_progressSpan * done / m_progressTotal;
    if (percent < 0)
        percent = 0;
    if (percent > 100)
        percent = 100;
    return m_progress(static_cast<BYTE>(percent));
}

template <class PIXEL>
PIXEL* CRotateByShear<PIXEL>::Rotate(const PIXEL* source, SIZE sourceSize, double degrees, SIZE* outSize,
                                     PIXEL background)
{
    if (source == nullptr || outSize == nullptr || sourceSize.cx <= 0 || sourceSize.cy <= 0 || !std::isfinite(degrees))
        return nullptr;
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 in the next step.
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0)
        degrees += 360.0;
    // 100 degrees gives quarter 1 and a rest of 10; 50 gives quarter 1 and a rest of -40. Angles
    // above 315 get no turn: 350 goes to ShearRotate as it is, where its sine, cosine and
    // half-angle tangent equal those of -10.
    int quarter = 0;
    if (degrees > 45 && degrees <= 135)
        quarter = 1;
    else if (degrees > 135 && degrees <= 225)
        quarter = 2;
    else if (degrees > 225 && degrees <= 315)
        quarter = 3;
    if (quarter == 0) {
        m_progressStart = 0;
        m_progressSpan = 100;
        return ShearRotate(source, sourceSize, degrees, outSize, background);
    }
    SIZE turnedSize;
    // With a pre-rotation the turn reports 0 to 50 percent and the shears report 50 to 100.
    m_progressStart = 0;
    m_progressSpan = 50;
    PIXEL* turned = QuarterTurn(source, sourceSize, quarter, &turnedSize);
    if (turned == nullptr)
        return nullptr;
    m_progressStart = 50;
    m_progressSpan = 50;
    PIXEL* result = ShearRotate(turned, turnedSize, degrees - 90.0 * quarter, outSize, background);
    // The turned picture is only an input to the shears, so it goes even when they returned null.
    FreeBuffer(turned, turnedSize);
    return result;
}

// With row 0 on top, quarter 1 turns counter-clockwise: the top right pixel (w - 1, 0) lands at
// (0, 0). Quarter 3 turns clockwise and sends (0, 0) to the top right. Both swap width and height.
template <class PIXEL>
PIXEL* CRotateByShear<PIXEL>::QuarterTurn(const PIXEL* source, SIZE size, int quarter, SIZE* outSize)
{
    const int w = size.cx;
    const int h = size.cy;
    const SIZE out = quarter == 2 ? size : SIZE{h, w};
    PIXEL* dst = AllocBuffer(out);
    if (dst == nullptr)
        return nullptr;
    m_progressTotal = h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const PIXEL p = GetPixel(source, size, x, y);
            if (quarter == 1)
                SetPixel(dst, out, y, w - 1 - x, p);
            else if (quarter == 2)
                SetPixel(dst, out, w - 1 - x, h - 1 - y, p);
            else
                SetPixel(dst, out, h - 1 - y, x, p);
        }
        if (!Report(y)) {
            FreeBuffer(dst, out);
            return nullptr;
        }
    }
    *outSize = out;
    return dst;
}

template <class PIXEL>
PIXEL* CRotateByShear<PIXEL>::ShearRotate(const PIXEL* source, SIZE size, double degrees, SIZE* outSize,
                                          PIXEL background)
{
    // The caller frees the result in every case, so an unturned picture must be a new buffer too.
    if (degrees == 0) {
        *outSize = size;
        return CopyBuffer(source, size);
    }
    const int w = size.cx;
    const int h = size.cy;
    const double r = degrees * 3.141592653589793 / 180.0;
    const double s = std::sin(r);
    const double c = std::cos(r);
    const double t = std::tan(r / 2.0);

    // The first shear widens the picture by |t| * h. h2 and w3 are the sides of the box around the
    // turned picture, with 1 added to make up for the truncation.
    const SIZE size1 = {static_cast<LONG>(w + static_cast<int>(std::fabs(t) * h)), h};
    const int h2 = static_cast<int>(w * std::fabs(s) + h * c) + 1;
    const SIZE size2 = {size1.cx, h2};
    const int w3 = static_cast<int>(h * std::fabs(s) + w * c) + 1;
    const SIZE size3 = {w3, h2};
    m_progressTotal = static_cast<double>(h) + size1.cx + h2;

    PIXEL* b1 = AllocBuffer(size1);
    if (b1 == nullptr)
        return nullptr;
    for (int y = 0; y < h; ++y) {
        // Both factors have the same sign, so the shift is never negative and stays below |t| * h.
        // For t = 0.1 and h = 100 the rows move by 0.05 up to 9.95 pixels.
        const double d = ((t >= 0 ? y : y - h) + 0.5) * t;
        const double fl = std::floor(d);
        // floor, unlike a cast, also rounds negative shifts down, so the weight lies in 0..1 in
        // all three passes.
        SkewLine(source, size, b1, size1, y, 0, static_cast<int>(fl), d - fl, background);
        if (!Report(y)) {
            FreeBuffer(b1, size1);
            return nullptr;
        }
    }

    PIXEL* b2 = AllocBuffer(size2);
    if (b2 == nullptr) {
        FreeBuffer(b1, size1);
        return nullptr;
    }
    // For s > 0 the first column moves furthest and each later one by s less; for s < 0 the shift
    // starts at or below zero and grows. What leaves the new height is dropped by SkewLine.
    double d = s > 0 ? (w - 1) * s : (size1.cx - w) * s;
    for (int x = 0; x < size1.cx; ++x) {
        const double fl = std::floor(d);
        SkewLine(b1, size1, b2, size2, x, 1, static_cast<int>(fl), d - fl, background);
        d -= s;
        if (!Report(h + x)) {
            FreeBuffer(b1, size1);
            FreeBuffer(b2, size2);
            return nullptr;
        }
    }
    FreeBuffer(b1, size1);

    PIXEL* b3 = AllocBuffer(size3);
    if (b3 == nullptr) {
        FreeBuffer(b2, size2);
        return nullptr;
    }
    // For s >= 0 this start makes the shift zero at row (w - 1) * s, which is also the shift the
    // column shear gave its first column. For a negative s the shift starts high and falls, as t
    // is negative too.
    d = s >= 0 ? -((w - 1) * s * t) : ((1 - h2) - (w - 1) * s) * t;
    for (int y = 0; y < h2; ++y) {
        const double fl = std::floor(d);
        SkewLine(b2, size2, b3, size3, y, 0, static_cast<int>(fl), d - fl, background);
        d += t;
        if (!Report(h + size1.cx + y)) {
            FreeBuffer(b2, size2);
            FreeBuffer(b3, size3);
            return nullptr;
        }
    }
    FreeBuffer(b2, size2);
    *outSize = size3;
    return b3;
}

// Moves one line by offset + weight pixels. Each source pixel is split: the share in left spills
// onto the next place, and the rest stays and takes in the spill of the pixel before. Each place
// of the target line is written, which matters because a new buffer may hold garbage.
template <class PIXEL>
void CRotateByShear<PIXEL>::SkewLine(const PIXEL* src, SIZE srcSize, PIXEL* dst, SIZE dstSize, int line, int vertical,
                                     int offset, double weight, PIXEL background) const
{
    const int n = vertical ? srcSize.cy : srcSize.cx;
    const int m = vertical ? dstSize.cy : dstSize.cx;
    auto put = [&](int i, PIXEL p) {
        if (vertical)
            SetPixel(dst, dstSize, line, i, p);
        else
            SetPixel(dst, dstSize, i, line, p);
    };
    for (int i = 0; i < offset && i < m; ++i)
        put(i, background);
    PIXEL prev = background;
    for (int i = 0; i < n; ++i) {
        const PIXEL p = vertical ? GetPixel(src, srcSize, line, i) : GetPixel(src, srcSize, i, line);
        PIXEL left = 0;
        PIXEL out = 0;
        // Pixels of 200 on a background of 0 with weight 0.25 give lk = 50. The first place gets
        // 200 - 50 + 0 = 150, the next 200 - 50 + 50 = 200, and 50 is left for the place after the
        // last.
        for (int k = 0; k < 4; ++k) {
            const int pk = static_cast<int>((p >> (8 * k)) & 0xFF);
            const int bk = static_cast<int>((background >> (8 * k)) & 0xFF);
            const int prevk = static_cast<int>((prev >> (8 * k)) & 0xFF);
            // The top channel leaves the background out, so edges fade in alpha.
            const int lk = k < 3 ? static_cast<int>(bk * (1.0 - weight) + pk * weight) : static_cast<int>(pk * weight);
            left |= static_cast<PIXEL>(lk & 0xFF) << (8 * k);
            out |= static_cast<PIXEL>((pk - lk + prevk) & 0xFF) << (8 * k);
        }
        if (i + offset >= 0 && i + offset < m)
            put(i + offset, out);
        // Carried on for pixels outside the target as well, so that the first one inside receives
        // the right spill.
        prev = left;
    }
    if (n + offset >= 0 && n + offset < m)
        put(n + offset, prev);
    // A negative offset can put this start below zero, hence the lower limit.
    for (int i = std::max(n + offset + 1, 0); i < m; ++i)
        put(i, background);
}
