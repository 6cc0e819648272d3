/*
 * Scans a picture once, top row first, into runs that blending kernels can mix without going back
 * to its pixels. Differing stretches go through Keep, which stores them as alpha bytes or whole
 * pixels; repeated pixels live in the run itself, and long clear stretches leave no run. The runs
 * of all rows lie in one array, with a table telling where each row begins. When too much would be
 * stored, everything is dropped and the object stays not useful, and both mixing methods then draw
 * nothing.
 */
#include "imaging/CPictureRuns.h"

#include <algorithm>
#include <cstring>

namespace {

// A repeated pixel shorter than this is cheaper mixed with its neighbours.
constexpr int kShortestRepeat = 16;
// A clear stretch shorter than this stays inside the differing pixels.
constexpr int kShortestGap = 8;

// Copied out byte by byte in effect, so the row needs no alignment; the alpha ends up in the top
// byte.
DWORD PixelAt(const BYTE* row, int u)
{
    DWORD p;
    std::memcpy(&p, row + static_cast<size_t>(u) * 4, 4);
    return p;
}

bool IsClear(DWORD p)
{
    return (p & 0xFF000000u) == 0;
}

} // namespace

CPictureRuns::CPictureRuns(const BYTE* bits, int width, int height) : m_bits(bits), m_width(width), m_height(height)
{
    m_rowStart.reserve(static_cast<size_t>(height) + 1);
    // Padding goes in front as well as behind, so the positions stored in the runs already count
    // it.
    m_pixels.assign(kRunPadding, 0);
    m_alphas.assign(kRunPadding, 0);
    const size_t stride = static_cast<size_t>(width) * 4;
    // A picture of mostly differing pixels gains nothing and would be kept twice.
    const size_t most = static_cast<size_t>(width) * height / 2;
    for (int r = 0; r < height; ++r) {
        m_rowStart.push_back(static_cast<uint32_t>(m_runs.size()));
        const BYTE* row = bits + static_cast<size_t>(height - 1 - r) * stride;
        int pending = -1; // where the differing pixels not yet kept begin
        // Each turn takes one stretch of equal pixels. With pixels pending, 3 differing, 5 clear
        // and 4 differing pixels become one stretch of 12; with 8 clear between them they become
        // two, of 3 and 4.
        for (int u = 0; u < width;) {
            const DWORD p = PixelAt(row, u);
            int end = u + 1;
            while (end < width && PixelAt(row, end) == p)
                ++end;
            if (IsClear(p)) {
                // Clear pixels of any colour leave the destination alone; a
                // short clear stretch stays inside the differing pixels.
                while (end < width && IsClear(PixelAt(row, end)))
                    ++end;
                if (end - u >= kShortestGap && pending >= 0) {
                    Keep(row, pending, u);
                    pending = -1;
                }
            } else if (end - u >= kShortestRepeat) {
                // The pending pixels are kept before the repeat is added, so a row's runs stay in
                // column order, which MixUncovered relies on.
                if (pending >= 0)
                    Keep(row, pending, u);
                pending = -1;
                m_runs.push_back({u, end, p, 0, PixelRun::Repeat});
            } else if (pending < 0) {
                pending = u;
            }
            u = end;
        }
        if (pending >= 0)
            Keep(row, pending, width);
        // Counts stored values in pixels, four alphas to one, without the padding. For 100 x 100
        // pixels the limit is 5000: 4000 pixels and 4000 alphas make exactly 5000 and are still
        // kept.
        if (m_pixels.size() + m_alphas.size() / 4 - kRunPadding - kRunPadding / 4 > most) {
            m_runs = {};
            m_rowStart = {};
            m_pixels = {};
            m_alphas = {};
            return;
        }
    }
    // The closing entry lets the last row's end be read like any other, as the start of the row
    // after it.
    m_rowStart.push_back(static_cast<uint32_t>(m_runs.size()));
    m_pixels.insert(m_pixels.end(), kRunPadding, 0);
    m_alphas.insert(m_alphas.end(), kRunPadding, 0);
    m_runs.shrink_to_fit();
    m_pixels.shrink_to_fit();
    m_alphas.shrink_to_fit();
    // Set last, so it is true only when every row was scanned and kept.
    m_useful = true;
}

// Keeps columns u0 to u1 - 1 of row: as alphas when every pixel that shows
// has one colour, which a clear pixel takes too without a change.
void CPictureRuns::Keep(const BYTE* row, int u0, int u1)
{
    DWORD colour = 0;
    bool one = true;
    bool found = false;
    // Stops at the second visible colour. A separate flag marks the first one found, because
    // colour 0 is a real colour, black.
    for (int u = u0; u < u1 && one; ++u) {
        const DWORD p = PixelAt(row, u);
        if (IsClear(p))
            continue;
        if (!found)
            colour = p & 0x00FFFFFFu;
        found = true;
        one = (p & 0x00FFFFFFu) == colour;
    }
    if (one) {
        // Position of the first alpha within the shared block, taken before the alphas are added.
        const DWORD at = static_cast<DWORD>(m_alphas.size());
        for (int u = u0; u < u1; ++u)
            m_alphas.push_back(row[static_cast<size_t>(u) * 4 + 3]);
        m_runs.push_back({u0, u1, colour, at, PixelRun::Alphas});
        return;
    }
    const DWORD at = static_cast<DWORD>(m_pixels.size());
    m_pixels.resize(m_pixels.size() + static_cast<size_t>(u1 - u0));
    std::memcpy(m_pixels.data() + at, row + static_cast<size_t>(u0) * 4, static_cast<size_t>(u1 - u0) * 4);
    m_runs.push_back({u0, u1, 0, at, PixelRun::Pixels});
}

void CPictureRuns::MixUncovered(const BlendKernelSet& kernels, int first, int count, int u0, int u1, BYTE* dest,
                                size_t stride, int destAlpha, const CPictureRuns& cover, int coverU, int coverR) const
{
    // Comparing count with m_height - first avoids the sum first + count, which could overflow.
    if (!m_useful || !cover.m_useful || first < 0 || count <= 0 || count > m_height - first || u0 < 0 || u1 > m_width ||
        u0 >= u1)
        return;
    const PixelRunRows rows = {m_runs.data(), m_rowStart.data(), m_pixels.data(), m_alphas.data()};
    const int alpha = destAlpha > 255 ? -1 : destAlpha;
    for (int r = first; r < first + count; ++r, dest += stride) {
        // The same row counted in the cover; outside its height nothing is covered and the whole
        // span is mixed.
        const int c = r - coverR;
        int u = u0;
        if (c >= 0 && c < cover.m_height) {
            const PixelRun* end = cover.m_runs.data() + cover.m_rowStart[c + 1];
            for (const PixelRun* run = cover.m_runs.data() + cover.m_rowStart[c]; run != end && u < u1; ++run) {
                // Only a repeated pixel with alpha 255 hides what is below it; other runs are
                // mixed under as usual.
                if (run->kind != PixelRun::Repeat || (run->pixel >> 24) != 255)
                    continue;
                // The run in this picture's columns, cut to what is still to do. For columns 0 to
                // 99 and coverU 20, an opaque run from 10 up to 40 gives a = 30 and b = 60, so 0
                // to 29 and 60 to 99 are mixed.
                const int a = std::max(run->u0 + coverU, u);
                const int b = std::min(run->u1 + coverU, u1);
                if (a >= b)
                    continue;
                if (u < a)
                    kernels.mixRuns(rows, r, 1, u, a, dest + static_cast<size_t>(u - u0) * 4, stride, alpha);
                u = b;
            }
        }
        if (u < u1)
            kernels.mixRuns(rows, r, 1, u, u1, dest + static_cast<size_t>(u - u0) * 4, stride, alpha);
    }
}

size_t CPictureRuns::Bytes() const
{
    // Counts capacity rather than size, since that is the memory held.
    return m_runs.capacity() * sizeof(PixelRun) + m_rowStart.capacity() * sizeof(uint32_t) +
           m_pixels.capacity() * sizeof(DWORD) + m_alphas.capacity();
}

void CPictureRuns::Mix(const BlendKernelSet& kernels, int first, int count, int u0, int u1, BYTE* dest, size_t stride,
                       int destAlpha) const
{
    if (!m_useful || first < 0 || count <= 0 || count > m_height - first || u0 < 0 || u1 > m_width || u0 >= u1)
        return;
    const PixelRunRows rows = {m_runs.data(), m_rowStart.data(), m_pixels.data(), m_alphas.data()};
    kernels.mixRuns(rows, first, count, u0, u1, dest, stride, destAlpha > 255 ? -1 : destAlpha);
}
