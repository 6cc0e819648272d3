#include "effects/CColorSegmenter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "controls/CProgressDlg.h"
#include "platform/classlib/CMemoryGuard.h"

namespace {

constexpr int kMaxClasses = 50;
constexpr int kMaxFailures = 11;
constexpr int kMeanShiftIterations = 10;
constexpr BYTE kUnassigned = 255;
// While a class grows, an unassigned pixel next to h of its pixels holds
// kUnassigned - h (h is at most 8); the class's own pixels hold kCandidate.
constexpr BYTE kLeastUnassigned = kUnassigned - 8;
constexpr BYTE kCandidate = kLeastUnassigned - 1;
// Unassigned pixels are counted in blocks of 2^kBlockShift.
constexpr int kBlockShift = 12;
// The 4-neighbourhood's places among the eight offsets.
constexpr int kFourNeighbours[4] = {1, 3, 5, 7};

BYTE ClampChannel(double value)
{
    if (!(value > 0))
        return 0;
    if (value >= 255)
        return 255;
    return static_cast<BYTE>(value);
}

} // namespace

CColorSegmenter::CColorSegmenter()
    : m_rgbToXyz{{4125, 3576, 1804}, {2125, 7154, 721}, {193, 1192, 9502}}, m_xyzToRgb{{3.2405f, -1.5371f, -0.4985f},
                                                                                       {-0.9693f, 1.8760f, 0.0416f},
                                                                                       {0.0556f, -0.2040f, 1.0573f}}
{
    for (int k = 0; k < 9; ++k)
        for (int c = 0; c < 256; ++c)
            m_product[k][c] = m_rgbToXyz[k / 3][k % 3] * c;
    for (int k = 0; k < 256; ++k)
        m_cubeRoot[k] = static_cast<float>(116.0 * std::pow(k / 255.0, 0.3333333) - 16.0);
}

CColorSegmenter::~CColorSegmenter() = default;

BOOL CColorSegmenter::Segment(BYTE* pixels, int width, int height, unsigned seed)
{
    if (pixels == nullptr || width <= 0 || height <= 0 ||
        static_cast<long long>(width) * height > std::numeric_limits<int>::max() / 4)
        return TRUE;
    SetSize(width, height);
    m_state = seed;
    m_pixels = pixels;
    m_numbered = false;
    const BOOL done = CMemoryGuard::Run(FALSE, [&] {
        Run();
        return TRUE;
    });
    if (!done && m_numbered)
        RestoreColours();
    m_pixels = nullptr;
    m_progress = nullptr;
    // Nothing of the run is kept but the labels.
    m_colors = {};
    m_colorCount = {};
    m_colorL = m_colorU = m_colorV = {};
    m_blockUnassigned = {};
    m_window = {};
    m_members = m_touched = {};
    m_regions = {};
    m_regionPixels = {};
    m_runStart = m_runParent = m_stack = {};
    return done;
}

void CColorSegmenter::SetSize(int width, int height)
{
    m_width = width;
    m_height = height;
    m_count = width * height;
    const int offsets[8] = {-width - 1, -width, -width + 1, 1, width + 1, width, width - 1, -1};
    std::copy(offsets, offsets + 8, m_offsets);
}

void CColorSegmenter::FindRegionsOf(const std::vector<BYTE>& labels, int width)
{
    SetSize(width, width > 0 ? static_cast<int>(labels.size()) / width : 0);
    m_labels = labels;
    m_labels.resize(m_count);
    FindRegions();
}

void CColorSegmenter::Run()
{
    CProgressDlg progress;
    progress.m_strCaption = L"Rendering...";
    progress.SetRange(0, kMaxClasses);
    if (progress.Create(nullptr))
        progress.ShowWindow(SW_SHOW);
    m_progress = &progress;

    BuildColorTable();
    ConvertColors();
    ComputeRadius();
    SearchClasses();
    m_progress = nullptr;
    if (m_classCount > 0)
        CleanUpClasses();
    // No class: the picture has nothing to be painted with and stays as it is.
    if (m_classCount > 0) {
        AssignWithinRadius();
        MoveCentres();
        AssignNearest();
        MakeClassColors();
        DissolveSmallRegions();
        Paint();
    } else {
        RestoreColours();
    }
    if (progress.m_hWnd != nullptr)
        progress.DestroyWindow();
}

int CColorSegmenter::Neighbour(int pixel, int k) const
{
    const int q = pixel + m_offsets[k];
    return q >= 0 && q < m_count ? q : -1;
}

unsigned CColorSegmenter::NextRandom()
{
    m_state = m_state * 214013u + 2531011u;
    return (m_state >> 16) & 32767u;
}

// ------------------------------------------------------------ colours

void CColorSegmenter::BuildColorTable()
{
    // One bit for each of the 2^24 packed colours, a word for each group of
    // 64: the colours present come out in ascending order, and a colour's
    // number is the count of colours before its word plus the bits below it.
    const int groups = 1 << 18;
    std::vector<uint64_t> present(groups, 0);
    for (int i = 0; i < m_count; ++i) {
        const uint32_t value = PackedAt(i);
        present[value >> 6] |= uint64_t{1} << (value & 63);
    }
    std::vector<int> before(groups);
    int colours = 0;
    for (int g = 0; g < groups; ++g) {
        before[g] = colours;
        colours += std::popcount(present[g]);
    }
    m_colors.resize(colours);
    for (int g = 0, place = 0; g < groups; ++g)
        for (uint64_t bits = present[g]; bits != 0; bits &= bits - 1)
            m_colors[place++] = (static_cast<uint32_t>(g) << 6) | static_cast<uint32_t>(std::countr_zero(bits));
    m_colorCount.assign(colours, 0);
    // From here on each pixel holds its colour's number (24 bits at most)
    // in place of its colour, which m_colors gives back; alpha stays.
    for (int i = 0; i < m_count; ++i) {
        const uint32_t value = PackedAt(i);
        const uint64_t below = present[value >> 6] & ((uint64_t{1} << (value & 63)) - 1);
        const int colour = before[value >> 6] + std::popcount(below);
        ++m_colorCount[colour];
        PutPacked(i, static_cast<uint32_t>(colour));
    }
    m_numbered = true;
}

void CColorSegmenter::RestoreColours()
{
    for (int i = 0; i < m_count; ++i)
        PutPacked(i, m_colors[PackedAt(i)]);
    m_numbered = false;
}

void CColorSegmenter::ConvertColors()
{
    const size_t colours = m_colors.size();
    m_colorL.resize(colours);
    m_colorU.resize(colours);
    m_colorV.resize(colours);
    for (size_t c = 0; c < colours; ++c) {
        const int r = (m_colors[c] >> 16) & 255;
        const int g = (m_colors[c] >> 8) & 255;
        const int b = m_colors[c] & 255;
        const int x = m_product[0][r] + m_product[1][g] + m_product[2][b];
        const int y = m_product[3][r] + m_product[4][g] + m_product[5][b];
        const int z = m_product[6][r] + m_product[7][g] + m_product[8][b];
        const double yr = y / 2550000.0;
        const double l = yr <= m_lThreshold ? 903.3 * yr : m_cubeRoot[static_cast<int>(yr * 255 + 0.5)];
        const int d = x + 15 * y + 3 * z;
        const double up = d == 0 ? 4.0 : 4.0 * x / d;
        const double vp = d == 0 ? 0.6 : 9.0 * y / d;
        m_colorL[c] = static_cast<int>(l + 0.5);
        m_colorU[c] = static_cast<int>(std::lround(13 * l * (up - m_un)));
        m_colorV[c] = static_cast<int>(std::lround(13 * l * (vp - m_vn)));
    }
}

void CColorSegmenter::ComputeRadius()
{
    double mean[3] = {0, 0, 0};
    const size_t colours = m_colors.size();
    for (size_t c = 0; c < colours; ++c) {
        mean[0] += static_cast<double>(m_colorL[c]) * m_colorCount[c];
        mean[1] += static_cast<double>(m_colorU[c]) * m_colorCount[c];
        mean[2] += static_cast<double>(m_colorV[c]) * m_colorCount[c];
    }
    for (double& m : mean)
        m /= m_count;
    double spread = 0;
    if (m_count > 1) {
        for (size_t c = 0; c < colours; ++c) {
            const double dl = m_colorL[c] - mean[0];
            const double du = m_colorU[c] - mean[1];
            const double dv = m_colorV[c] - mean[2];
            spread += (dl * dl + du * du + dv * dv) * m_colorCount[c];
        }
        spread /= m_count - 1;
    }
    m_radius = m_radiusFactor * std::sqrt(spread / 100);
    m_wideRadius = 1.26 * m_radius;
    m_minClassSize =
        std::max(m_sizeThreshold, static_cast<int>(std::sqrt(static_cast<double>(m_count)) / m_sizeDivisor));
}

float CColorSegmenter::SquaredDistance(int colour, const Point& p) const
{
    const float dl = m_colorL[colour] - p.L;
    const float du = m_colorU[colour] - p.u;
    const float dv = m_colorV[colour] - p.v;
    return dl * dl + du * du + dv * dv;
}

// ------------------------------------------------------------ class search

void CColorSegmenter::SearchClasses()
{
    // Pixels of a class being tried are marked kCandidate in the labels, so
    // no other per-pixel mark is needed; unassigned pixels are counted per
    // block to find the k-th of them.
    m_labels.assign(m_count, kUnassigned);
    m_unassignedCount = m_count;
    m_blockUnassigned.assign((m_count >> kBlockShift) + 1, 0);
    for (int b = 0; b < m_count >> kBlockShift; ++b)
        m_blockUnassigned[b] = 1 << kBlockShift;
    m_blockUnassigned.back() = m_count & ((1 << kBlockShift) - 1);
    // Room for the longest lists up front: each copy of a growing list
    // would touch fresh pages, which cost far more than the copying.
    m_members.reserve(m_count + 1);
    m_touched.reserve(m_count);
    m_centres.clear();
    m_failures = 0;
    int n = 0;
    while (n < kMaxClasses) {
        if (m_progress != nullptr && m_progress->m_hWnd != nullptr)
            m_progress->SetPos(n);
        Point centre{};
        m_members.clear();
        const bool found = TryClass(centre, m_members);
        if (found && static_cast<int>(m_members.size()) >= m_minClassSize) {
            // The colours' counts become those of their unassigned pixels.
            for (int p : m_members) {
                m_labels[p] = static_cast<BYTE>(n);
                --m_colorCount[ColourOf(p)];
                --m_blockUnassigned[p >> kBlockShift];
            }
            m_unassignedCount -= static_cast<int>(m_members.size());
            m_centres.push_back(centre);
            ++n;
            continue;
        }
        for (int p : m_members)
            m_labels[p] = kUnassigned;
        if (++m_failures >= kMaxFailures)
            break;
    }
    m_classCount = n;
    // The region finder's runs take over the lists' pages.
    m_runStart = std::move(m_members);
    m_runParent = std::move(m_touched);
}

int CColorSegmenter::UnassignedPixel(int place) const
{
    int block = 0;
    while (place >= m_blockUnassigned[block])
        place -= m_blockUnassigned[block++];
    for (int p = block << kBlockShift;; ++p)
        if (m_labels[p] == kUnassigned && place-- == 0)
            return p;
}

CColorSegmenter::Point CColorSegmenter::DrawSample()
{
    const int count = m_unassignedCount;
    const float place = static_cast<float>(NextRandom()) * static_cast<float>(count) / 32767.0f;
    const int pixel = UnassignedPixel(std::min(static_cast<int>(place), count - 1));
    int colour = ColourOf(pixel);
    double sum[3] = {static_cast<double>(m_colorL[colour]), static_cast<double>(m_colorU[colour]),
                     static_cast<double>(m_colorV[colour])};
    int taken = 1;
    for (int k = 0; k < 8; ++k) {
        const int q = Neighbour(pixel, k);
        if (q < 0)
            continue;
        if (m_labels[q] != kUnassigned)
            break;
        colour = ColourOf(q);
        sum[0] += m_colorL[colour];
        sum[1] += m_colorU[colour];
        sum[2] += m_colorV[colour];
        ++taken;
    }
    return {static_cast<float>(sum[0] / taken), static_cast<float>(sum[1] / taken), static_cast<float>(sum[2] / taken)};
}

int CColorSegmenter::Density(const Point& p) const
{
    // Inside the sphere means inside its box too, so the sphere alone
    // decides; colours without unassigned pixels weigh nothing.
    const float r = static_cast<float>(m_radius);
    const float limit = r * r;
    const int* ls = m_colorL.data();
    const int* us = m_colorU.data();
    const int* vs = m_colorV.data();
    const int* counts = m_colorCount.data();
    const int colours = static_cast<int>(m_colorCount.size());
    int density = 0;
    for (int i = 0; i < colours; ++i) {
        const float dl = ls[i] - p.L;
        const float du = us[i] - p.u;
        const float dv = vs[i] - p.v;
        density += counts[i] & -static_cast<int>(dl * dl + du * du + dv * dv < limit);
    }
    return density;
}

bool CColorSegmenter::TryClass(Point& centre, std::vector<int>& members)
{
    if (m_unassignedCount == 0)
        return false;
    const int samples = m_failures > 0 ? 1 : m_samples;
    int best = 0;
    for (int s = 0; s < samples; ++s) {
        const Point sample = DrawSample();
        const int density = Density(sample);
        if (density > best) {
            best = density;
            centre = sample;
        }
    }
    if (best == 0)
        return false;

    // The window: a sphere cut by two bounding planes.
    const int colours = static_cast<int>(m_colorCount.size());
    const double r = m_radius;
    const double diagonal2 = 1.4142 * r;
    const double diagonal3 = 1.7321 * r;
    const int* ls = m_colorL.data();
    const int* us = m_colorU.data();
    const int* vs = m_colorV.data();
    const int* counts = m_colorCount.data();
    const auto inside = [&](int i, const Point& c) {
        const double dl = std::fabs(ls[i] - c.L);
        const double du = std::fabs(us[i] - c.u);
        const double dv = std::fabs(vs[i] - c.v);
        return (dl < r) & (dl + du < diagonal2) & (dl + du + dv < diagonal3) & (dl * dl + du * du + dv * dv < r * r);
    };
    for (int iteration = 0; iteration < kMeanShiftIterations; ++iteration) {
        long long sum[3] = {0, 0, 0};
        long long total = 0;
        for (int i = 0; i < colours; ++i) {
            const int n = counts[i] & -static_cast<int>(inside(i, centre));
            sum[0] += static_cast<long long>(ls[i]) * n;
            sum[1] += static_cast<long long>(us[i]) * n;
            sum[2] += static_cast<long long>(vs[i]) * n;
            total += n;
        }
        Point next{0, 0, 0};
        if (total > 0)
            next = {static_cast<float>(static_cast<double>(sum[0]) / total),
                    static_cast<float>(static_cast<double>(sum[1]) / total),
                    static_cast<float>(static_cast<double>(sum[2]) / total)};
        const float dl = next.L - centre.L, du = next.u - centre.u, dv = next.v - centre.v;
        if (dl * dl + du * du + dv * dv >= 0.1f) {
            centre = next;
            continue;
        }
        // The window's colours, then their unassigned pixels.
        m_window.assign(m_colors.size(), 0);
        for (int i = 0; i < colours; ++i)
            if (inside(i, centre))
                m_window[i] = 1;
        CollectWindowPixels(members);
        // Growth: unassigned pixels with three or more neighbours in the
        // class join it, counted against the class as it was before.
        m_touched.clear();
        for (int q : members)
            for (int k = 0; k < 8; ++k) {
                const int p = q - m_offsets[k];
                if (p < 0 || p >= m_count || m_labels[p] < kLeastUnassigned)
                    continue;
                if (m_labels[p]-- == kUnassigned)
                    m_touched.push_back(p);
            }
        for (int p : m_touched) {
            if (kUnassigned - m_labels[p] >= 3) {
                members.push_back(p);
                m_labels[p] = kCandidate;
            } else {
                m_labels[p] = kUnassigned;
            }
        }
        return true;
    }
    return false;
}

void CColorSegmenter::CollectWindowPixels(std::vector<int>& members)
{
    // Eight labels at a time: stretches already assigned are passed over.
    const BYTE* labels = m_labels.data();
    const BYTE* window = m_window.data();
    int p = 0;
    for (; p + 8 <= m_count; p += 8) {
        uint64_t word;
        std::memcpy(&word, labels + p, 8);
        const uint64_t flipped = ~word; // a zero byte where unassigned
        if (((flipped - 0x0101010101010101ull) & ~flipped & 0x8080808080808080ull) == 0)
            continue;
        for (int q = p; q < p + 8; ++q)
            if (labels[q] == kUnassigned && window[ColourOf(q)] != 0) {
                members.push_back(q);
                m_labels[q] = kCandidate;
            }
    }
    for (; p < m_count; ++p)
        if (labels[p] == kUnassigned && window[ColourOf(p)] != 0) {
            members.push_back(p);
            m_labels[p] = kCandidate;
        }
}

// ------------------------------------------------------------ regions and clean-up

void CColorSegmenter::FindRegions(int listBelow)
{
    // Runs of one label in pixel order (rows wrap as the neighbours do),
    // joined with the runs of the same label one row up by union-find; a
    // set's root is its first run, so sets come out in order of first pixel.
    m_runStart.clear();
    for (int p = 0; p < m_count; ++p)
        if (p == 0 || m_labels[p] != m_labels[p - 1])
            m_runStart.push_back(p);
    const int runs = static_cast<int>(m_runStart.size());
    m_runStart.push_back(m_count);
    m_runParent.resize(runs);
    for (int r = 0; r < runs; ++r)
        m_runParent[r] = r;
    const auto root = [this](int r) {
        while (m_runParent[r] != r) {
            m_runParent[r] = m_runParent[m_runParent[r]];
            r = m_runParent[r];
        }
        return r;
    };
    int above = 0;
    for (int r = 0; r < runs; ++r) {
        const int low = std::max(m_runStart[r] - m_width, 0);
        const int high = m_runStart[r + 1] - m_width;
        if (high <= 0)
            continue;
        while (m_runStart[above + 1] <= low)
            ++above;
        const BYTE label = m_labels[m_runStart[r]];
        for (int k = above; m_runStart[k] < high; ++k) {
            if (m_labels[m_runStart[k]] != label)
                continue;
            const int a = root(k), b = root(r);
            if (a < b)
                m_runParent[b] = a;
            else if (b < a)
                m_runParent[a] = b;
        }
    }
    // Each run's parent comes before it, so one pass in order turns every
    // entry into its set's region number.
    m_regions.clear();
    m_regions.reserve(runs);
    for (int r = 0; r < runs; ++r) {
        const int length = m_runStart[r + 1] - m_runStart[r];
        if (m_runParent[r] == r) {
            m_runParent[r] = static_cast<int>(m_regions.size());
            m_regions.push_back({m_runStart[r], length, m_labels[m_runStart[r]]});
        } else {
            m_runParent[r] = m_runParent[m_runParent[r]];
            m_regions[m_runParent[r]].count += length;
        }
    }
    ListRegionPixels(listBelow);
}

void CColorSegmenter::ListRegionPixels(int listBelow)
{
    // A pixel of the region's label next to it is in it, so "taken" means
    // listed already: looked up in the short list of a small region, marked
    // by pixel for larger ones.
    constexpr int kShort = 16;
    m_regionPixels.clear();
    std::vector<BYTE> marks;
    for (Region& region : m_regions) {
        const int first = region.start;
        if (region.count >= listBelow) {
            region.start = -1;
            continue;
        }
        if (region.count > kShort && marks.empty())
            marks.assign(m_count, 0);
        const int start = static_cast<int>(m_regionPixels.size());
        const bool marked = region.count > kShort;
        const auto taken = [&](int q) {
            if (marked)
                return marks[q] != 0;
            return std::find(m_regionPixels.begin() + start, m_regionPixels.end(), q) != m_regionPixels.end();
        };
        const auto take = [&](int q) {
            if (marked)
                marks[q] = 1;
            m_regionPixels.push_back(q);
        };
        const BYTE label = static_cast<BYTE>(region.label);
        region.start = start;
        take(first);
        m_stack.assign(1, first);
        for (;;) {
            const int top = m_stack.back();
            bool added = false;
            for (int k : kFourNeighbours) {
                const int q = Neighbour(top, k);
                if (q < 0 || m_labels[q] != label || taken(q))
                    continue;
                take(q);
                m_stack.push_back(q);
                added = true;
            }
            if (added)
                continue;
            // The first pixel's neighbours were all taken when it started.
            if (m_stack.size() == 1)
                break;
            m_stack.pop_back();
            if (m_stack.size() == 1)
                break;
        }
    }
}

void CColorSegmenter::CleanUpClasses()
{
    const int classes = m_classCount;
    for (BYTE& label : m_labels)
        if (label == kUnassigned)
            label = static_cast<BYTE>(classes);
    FindRegions(0);
    std::vector<int> largest(classes + 1, 0);
    for (const Region& region : m_regions)
        largest[region.label] = std::max(largest[region.label], region.count);
    std::vector<BYTE> renumber(classes + 1, 0);
    std::vector<Point> kept;
    for (int c = 0; c < classes; ++c)
        if (largest[c] >= m_minClassSize) {
            renumber[c] = static_cast<BYTE>(kept.size());
            kept.push_back(m_centres[c]);
        }
    const BYTE none = static_cast<BYTE>(kept.size());
    for (int c = 0; c < classes; ++c)
        if (largest[c] < m_minClassSize)
            renumber[c] = none;
    renumber[classes] = none;
    for (BYTE& label : m_labels)
        label = renumber[label];
    m_centres = kept;
    m_classCount = static_cast<int>(kept.size());
}

void CColorSegmenter::AssignWithinRadius()
{
    const BYTE none = static_cast<BYTE>(m_classCount);
    const double r = m_radius;
    std::vector<BYTE> byColour(m_colors.size(), none);
    for (size_t c = 0; c < m_colors.size(); ++c) {
        float best = std::numeric_limits<float>::max();
        for (int k = 0; k < m_classCount; ++k) {
            const Point& centre = m_centres[k];
            if (std::fabs(m_colorL[c] - centre.L) >= r || std::fabs(m_colorU[c] - centre.u) >= r ||
                std::fabs(m_colorV[c] - centre.v) >= r)
                continue;
            const float d = SquaredDistance(static_cast<int>(c), centre);
            if (d < r * r && d < best) {
                best = d;
                byColour[c] = static_cast<BYTE>(k);
            }
        }
    }
    for (int p = 0; p < m_count; ++p)
        m_labels[p] = byColour[ColourOf(p)];
    const double wide = m_wideRadius;
    for (int p = 0; p < m_count; ++p) {
        if (m_labels[p] != none)
            continue;
        const int colour = ColourOf(p);
        for (int k = 0; k < 8; ++k) {
            const int q = Neighbour(p, k);
            if (q < 0 || m_labels[q] >= none)
                continue;
            const Point& centre = m_centres[m_labels[q]];
            if (std::fabs(m_colorL[colour] - centre.L) >= wide || std::fabs(m_colorU[colour] - centre.u) >= wide ||
                std::fabs(m_colorV[colour] - centre.v) >= wide)
                continue;
            if (SquaredDistance(colour, centre) < wide * wide)
                m_labels[p] = m_labels[q];
        }
    }
}

void CColorSegmenter::MoveCentres()
{
    std::vector<double> sums(static_cast<size_t>(m_classCount) * 3, 0.0);
    std::vector<long long> counts(m_classCount, 0);
    for (int p = 0; p < m_count; ++p) {
        const int label = m_labels[p];
        if (label >= m_classCount)
            continue;
        const int colour = ColourOf(p);
        sums[label * 3] += m_colorL[colour];
        sums[label * 3 + 1] += m_colorU[colour];
        sums[label * 3 + 2] += m_colorV[colour];
        ++counts[label];
    }
    for (int k = 0; k < m_classCount; ++k)
        if (counts[k] > 0)
            m_centres[k] = {static_cast<float>(sums[k * 3] / counts[k]),
                            static_cast<float>(sums[k * 3 + 1] / counts[k]),
                            static_cast<float>(sums[k * 3 + 2] / counts[k])};
}

void CColorSegmenter::AssignNearest()
{
    std::vector<BYTE> byColour(m_colors.size(), 0);
    for (size_t c = 0; c < m_colors.size(); ++c) {
        float best = std::numeric_limits<float>::max();
        for (int k = 0; k < m_classCount; ++k) {
            const float d = SquaredDistance(static_cast<int>(c), m_centres[k]);
            if (d < best) {
                best = d;
                byColour[c] = static_cast<BYTE>(k);
            }
        }
    }
    for (int p = 0; p < m_count; ++p)
        m_labels[p] = byColour[ColourOf(p)];
}

void CColorSegmenter::MakeClassColors()
{
    m_classColors.assign(m_classCount, RGB(0, 0, 0));
    for (int k = 0; k < m_classCount; ++k) {
        const double l = m_centres[k].L;
        if (l < 0.1)
            continue;
        const double y = l < 8 ? m_yn * l / 903.3 : m_yn * std::pow((l + 16) / 116, 3);
        const double up = m_centres[k].u / (13 * l) + m_un;
        const double vp = m_centres[k].v / (13 * l) + m_vn;
        const double x = 9 * up * y / (4 * vp);
        const double z = (12 - 3 * up - 20 * vp) * y / (4 * vp);
        BYTE channel[3];
        for (int row = 0; row < 3; ++row)
            channel[row] =
                ClampChannel((m_xyzToRgb[row][0] * x + m_xyzToRgb[row][1] * y + m_xyzToRgb[row][2] * z) * 255);
        m_classColors[k] = RGB(channel[0], channel[1], channel[2]);
    }
}

void CColorSegmenter::DissolveSmallRegions()
{
    bool changed = true;
    const int limits[] = {2, 4, 6, 8};
    for (int limit : limits) {
        // Labels that nothing dissolved since still make the same regions.
        if (changed)
            FindRegions(limits[3]);
        changed = false;
        for (size_t i = 0; i < m_regions.size(); ++i)
            if (m_regions[i].count < limit) {
                DissolveRegion(m_regions[i]);
                changed = true;
            }
    }
}

void CColorSegmenter::DissolveRegion(const Region& region)
{
    const BYTE none = static_cast<BYTE>(m_classCount);
    const int* pixels = m_regionPixels.data() + region.start;
    for (int i = 0; i < region.count; ++i)
        m_labels[pixels[i]] = none;
    double step = 4;
    double radius = m_radius + step;
    for (;;) {
        bool unassigned = false;
        bool neighboured = false;
        const float limit = static_cast<float>(radius * radius);
        for (int i = 0; i < region.count; ++i) {
            const int p = pixels[i];
            if (m_labels[p] != none)
                continue;
            unassigned = true;
            const int colour = ColourOf(p);
            float best = std::numeric_limits<float>::max();
            int chosen = -1;
            for (int k : kFourNeighbours) {
                const int q = Neighbour(p, k);
                if (q < 0 || m_labels[q] >= none)
                    continue;
                neighboured = true;
                const float d = SquaredDistance(colour, m_centres[m_labels[q]]);
                if (d < best) {
                    best = d;
                    chosen = m_labels[q];
                }
            }
            if (chosen >= 0 && best < limit)
                m_labels[p] = static_cast<BYTE>(chosen);
        }
        if (!unassigned)
            return;
        // A region without any classed neighbour (a whole tiny picture)
        // cannot be dissolved: it keeps its class.
        if (!neighboured) {
            for (int i = 0; i < region.count; ++i)
                if (m_labels[pixels[i]] == none)
                    m_labels[pixels[i]] = static_cast<BYTE>(region.label);
            return;
        }
        step += 4;
        radius += step;
    }
}

void CColorSegmenter::Paint()
{
    for (int p = 0; p < m_count; ++p) {
        const int label = m_labels[p];
        if (label >= m_classCount) {
            PutPacked(p, m_colors[ColourOf(p)]);
            continue;
        }
        const COLORREF colour = m_classColors[label];
        PutPacked(p, (static_cast<uint32_t>(GetRValue(colour)) << 16) |
                         (static_cast<uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour));
    }
    m_numbered = false;
}
