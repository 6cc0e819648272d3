/*
 * Computes for each mask pixel how deep it lies inside the shape and turns that depth into colours
 * or mask values. GradientFill and ShadeMask store their arguments in the members, have
 * BuildDistanceMap fill m_pDistance through DistanceTransform, and then read it pixel by pixel.
 * The field is rebuilt on each such call and stays allocated until the next build or the
 * destructor. Masks and the field run top row first while the bitmaps run bottom row first, hence
 * the height - 1 - y in the row addresses.
 */
#include "imaging/CShapeburst.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "imaging/GaussianBlur.h"
#include "platform/classlib/classlib.h"

namespace {

constexpr double kHalfPi = 3.14159265358979323846 / 2.0;

bool IsBurstType(int type)
{
    return type == 6 || type == 7 || type == 8;
}

} // namespace

CShapeburst::CShapeburst()
    : m_pMask(nullptr), m_nWidth(0), m_nHeight(0), m_nType(0), m_pDistance(nullptr), m_nMapWidth(0), m_nMapHeight(0)
{}

CShapeburst::~CShapeburst()
{
    FreeMap();
}

void CShapeburst::FreeMap()
{
    delete[] m_pDistance;
    m_pDistance = nullptr;
    m_nMapWidth = 0;
    m_nMapHeight = 0;
}

// Gets the depth in one pass from the top left. The finished left and upper neighbours limit it on
// that side, and the mask is searched ahead toward the lower right. Values are whole steps plus d
// / 256, where d comes from partly covered pixels. Returns the largest value, 0 for an empty mask.
float CShapeburst::DistanceTransform(const BYTE* mask, int width, int height, float* map)
{
    // Two rows of width + 1 values each, with a zero pad on the left.
    std::vector<float> previous(static_cast<size_t>(width) + 1, 0.0f);
    std::vector<float> current(static_cast<size_t>(width) + 1, 0.0f);
    float maximum = 0.0f;
    for (int y = 0; y < height; ++y) {
        // After the swap this row still holds values from two rows above. Clearing it gives the
        // empty pixels skipped below their 0.
        std::fill(current.begin(), current.end(), 0.0f);
        const BYTE* row = mask + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            if (row[x] == 0)
                continue;
            // Because of the pad, index x is the left neighbour and x + 1 in the previous row is
            // the pixel above. Outside the picture both read 0.
            const float f = std::min(current[static_cast<size_t>(x)], previous[static_cast<size_t>(x) + 1]);
            // Rings up to this number stay inside the picture, so the search below needs no bounds
            // test.
            const int edge = std::min(width - 1 - x, height - 1 - y);
            int m = static_cast<int>(std::min(f, static_cast<float>(edge)));
            // Two anti-diagonal rings toward the lower right: the nearest
            // empty pixel there ends the distance.
            int d = 255;
            bool found = false;
            // Starting at m - 1 is enough: a neighbour of depth m has its rings 0 to m - 1 filled,
            // and ring j here lies on its ring j + 1, so the rings up to m - 2 are known to be
            // filled.
            for (int j = std::max(m - 1, 0); j <= m && !found; ++j) {
                for (int s = 0; s <= j; ++s) {
                    const int b = mask[static_cast<size_t>(y + j - s) * width + x + s];
                    if (b == 0) {
                        m = j;
                        found = true;
                        break;
                    }
                    d = std::min(d, b);
                }
            }
            // With no empty pixel in reach the depth is one more than m. In the centre of a solid
            // 3 x 3 mask of 255, f is 1 and edge is 1, so d stays 255 and the value is 2 + 255 /
            // 256.
            if (!found) {
                if (m != edge)
                    d = std::min(d, static_cast<int>((f - static_cast<float>(m)) * 255.0f));
                ++m;
            }
            const float value = static_cast<float>(m + d / 256.0);
            current[static_cast<size_t>(x) + 1] = value;
            maximum = std::max(maximum, value);
        }
        std::memcpy(map + static_cast<size_t>(y) * width, current.data() + 1, sizeof(float) * width);
        std::swap(previous, current);
    }
    return maximum;
}

// Returns 0 when there is no mask or no area, and 1 when m_pDistance holds a field of the current
// size. Running out of memory for the field throws instead.
int CShapeburst::BuildDistanceMap()
{
    FreeMap();
    if (m_pMask == nullptr || m_nWidth < 1 || m_nHeight < 1)
        return 0;
    const size_t count = static_cast<size_t>(m_nWidth) * m_nHeight;
    std::vector<BYTE> copy(m_pMask, m_pMask + count);
    m_pDistance = new (std::nothrow) float[count];
    if (m_pDistance == nullptr)
        AfxThrowMemoryException();
    m_nMapWidth = m_nWidth;
    m_nMapHeight = m_nHeight;
    const float maximum = DistanceTransform(copy.data(), m_nWidth, m_nHeight, m_pDistance);
    // An empty mask has a maximum of 0; its field stays all zero and the division is skipped.
    if (maximum > 0.0f) {
        for (size_t i = 0; i < count; ++i)
            m_pDistance[i] /= maximum;
    }
    return 1;
}

// Runs from 1 at distance 0 down to 0 at the deepest pixel, and needs a built map.
float CShapeburst::ShadeAt(int x, int y) const
{
    const double v = m_pDistance[static_cast<size_t>(y) * m_nMapWidth + x];
    return static_cast<float>(1.0 - std::sin(v * kHalfPi));
}

void CShapeburst::GradientFill(BYTE* bits, const BYTE* mask, int width, int height, int type, COLORREF centre,
                               COLORREF edge, int curve)
{
    if (width < 1 || height < 1 || bits == nullptr)
        return;
    m_pMask = mask;
    m_nWidth = width;
    m_nHeight = height;
    m_nType = type;
    // Without a distance field there is nothing to read.
    if (!IsBurstType(type) || !BuildDistanceMap())
        return;
    // Blue first, to match the byte order of the bitmap's pixels.
    const int centreC[3] = {GetBValue(centre), GetGValue(centre), GetRValue(centre)};
    const int edgeC[3] = {GetBValue(edge), GetGValue(edge), GetRValue(edge)};
    for (int y = 0; y < height; ++y) {
        BYTE* row = bits + static_cast<size_t>(height - 1 - y) * width * 4;
        for (int x = 0; x < width; ++x) {
            // Pixels outside the shape have distance 0, where all three ramps are 1, so they get
            // the edge colour. The fourth byte is left alone.
            const double v = m_pDistance[static_cast<size_t>(y) * width + x];
            const float lin = static_cast<float>(1.0 - v);
            const float sinus = static_cast<float>(1.0 - std::sin(v * kHalfPi));
            const float cosinus = static_cast<float>(std::cos(v * kHalfPi));
            float X = lin;
            // 127 and 128 give the straight ramp, 255 the pure sine and 0 the pure cosine. Halfway
            // in, with centre 0 and edge 200, curve 255 gives 58 and curve 0 gives 141.
            if (curve > 128) {
                const float k = (curve - 128) / 127.0f;
                X = lin * (1.0f - k) + sinus * k;
            } else if (curve < 128) {
                const float k = (127 - curve) / 127.0f;
                X = lin * (1.0f - k) + cosinus * k;
            }
            BYTE* p = row + static_cast<size_t>(x) * 4;
            for (int c = 0; c < 3; ++c) {
                const int value = static_cast<int>(centreC[c] + (edgeC[c] - centreC[c]) * X);
                p[c] = static_cast<BYTE>(std::clamp(value, 0, 255));
            }
        }
    }
}

void CShapeburst::ShadeMask(BYTE* bits, BYTE* mask, int width, int height, int type, int strength, int writeAlpha,
                            int invert)
{
    // A strength of 0 must leave here, since s divides below.
    if (strength == 0 || width < 1 || height < 1 || bits == nullptr)
        return;
    m_pMask = mask;
    m_nWidth = width;
    m_nHeight = height;
    m_nType = type;
    if (!IsBurstType(type) || !BuildDistanceMap())
        return;
    const double s = strength / 255.0;
    std::vector<BYTE> work(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        BYTE* out = work.data() + static_cast<size_t>(height - 1 - y) * width;
        const BYTE* in = mask + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            // t is the sine of the depth, 0 on the outline and 1 at the deepest pixel. At strength
            // 255 and t = 0.5, g is 191 and a mask value of 255 becomes 64; inverted, g is 64 and
            // the result is 191.
            const double t = 1.0 - ShadeAt(x, y);
            int g = static_cast<int>(255.0 - (t / s) * (t * 255.0));
            if (invert)
                g = 255 - g;
            // A small strength makes g strongly negative deep inside, so the upper limit is needed
            // as much as the lower.
            out[x] = static_cast<BYTE>(std::clamp(in[x] - g, 0, 255));
        }
    }
    // The blur needs the whole plane, so the output is written in a second pass.
    GaussianBlur blur;
    blur.BlurPlane(work.data(), width, height, 1.0, GaussianBlur::BlurBoth);
    for (int y = 0; y < height; ++y) {
        const BYTE* row = work.data() + static_cast<size_t>(height - 1 - y) * width;
        BYTE* pixels = bits + static_cast<size_t>(height - 1 - y) * width * 4;
        for (int x = 0; x < width; ++x) {
            BYTE* p = pixels + static_cast<size_t>(x) * 4;
            // Either the result replaces both the alpha and the caller's mask, or the colours are
            // raised toward white by what the mask lacks: 100 with a mask value of 200 becomes
            // 155.
            if (writeAlpha) {
                p[3] = row[x];
                mask[static_cast<size_t>(y) * width + x] = row[x];
            } else {
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<BYTE>(std::min(255, p[c] + 255 - row[x]));
            }
        }
    }
}
