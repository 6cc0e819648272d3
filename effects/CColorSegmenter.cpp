#include "effects/CColorSegmenter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

#include "controls/CProgressDlg.h"
#include "platform/classlib/CMemoryGuard.h"

namespace {

constexpr int kMaxClasses = 50;
constexpr int kMaxFailures = 11;
constexpr int kMeanShiftIterations = 10;
constexpr BYTE kUnassigned = 255;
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
    const BOOL done = CMemoryGuard::Run(FALSE, [&] {
        Run(pixels);
        return TRUE;
    });
    m_progress = nullptr;
    // Nothing of the run is kept but the labels.
    m_colors = {};
    m_colorCount = {};
    m_colorL = m_colorU = m_colorV = {};
    m_index = {};
    m_pixelColor = {};
    m_unassigned = {};
    m_liveColors = m_liveCounts = {};
    m_inside = m_inClass = m_hits = {};
    m_regions = {};
    m_regionPixels = {};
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

void CColorSegmenter::Run(BYTE* pixels)
{
    CProgressDlg progress;
    progress.m_strCaption = L"Rendering...";
    progress.SetRange(0, kMaxClasses);
    if (progress.Create(nullptr))
        progress.ShowWindow(SW_SHOW);
    m_progress = &progress;

    BuildColorTable(pixels);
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
        Paint(pixels);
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

void CColorSegmenter::BuildColorTable(const BYTE* pixels)
{
    m_pixelColor.resize(m_count);
    std::vector<uint32_t> sorted(m_count);
    for (int i = 0; i < m_count; ++i) {
        const BYTE* p = pixels + static_cast<size_t>(i) * 4;
        sorted[i] = (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
        m_pixelColor[i] = static_cast<int>(sorted[i]);
    }
    std::sort(sorted.begin(), sorted.end());
    m_colors.clear();
    m_colorCount.clear();
    for (int i = 0; i < m_count;) {
        int j = i + 1;
        while (j < m_count && sorted[j] == sorted[i])
            ++j;
        m_colors.push_back(sorted[i]);
        m_colorCount.push_back(j - i);
        i = j;
    }
    sorted = {};
    const int groups = 1 << 18;
    m_index.assign(groups, 0);
    int position = 0;
    const int colours = static_cast<int>(m_colors.size());
    for (int g = 0; g < groups; ++g) {
        while (position < colours && static_cast<int>(m_colors[position] >> 6) < g)
            ++position;
        m_index[g] = position;
    }
    for (int i = 0; i < m_count; ++i) {
        const uint32_t value = static_cast<uint32_t>(m_pixelColor[i]);
        int j = m_index[value >> 6];
        while (m_colors[j] != value)
            ++j;
        m_pixelColor[i] = j;
    }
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
    m_labels.assign(m_count, kUnassigned);
    m_unassigned.resize(m_count);
    for (int i = 0; i < m_count; ++i)
        m_unassigned[i] = i;
    m_liveColors.resize(m_colors.size());
    for (size_t c = 0; c < m_colors.size(); ++c)
        m_liveColors[c] = static_cast<int>(c);
    m_liveCounts = m_colorCount;
    m_inside.assign(m_colors.size(), 0);
    m_inClass.assign(m_count, 0);
    m_hits.assign(m_count, 0);
    m_centres.clear();
    m_failures = 0;
    int n = 0;
    while (n < kMaxClasses) {
        if (m_progress != nullptr && m_progress->m_hWnd != nullptr)
            m_progress->SetPos(n);
        Point centre{};
        std::vector<int> members;
        const bool found = TryClass(centre, members);
        if (found && static_cast<int>(members.size()) >= m_minClassSize) {
            for (int p : members)
                m_labels[p] = static_cast<BYTE>(n);
            m_unassigned.erase(
                std::remove_if(m_unassigned.begin(), m_unassigned.end(), [this](int p) { return m_inClass[p] != 0; }),
                m_unassigned.end());
            for (int p : members)
                m_inClass[p] = 0;
            RebuildColorList();
            m_centres.push_back(centre);
            ++n;
            continue;
        }
        for (int p : members)
            m_inClass[p] = 0;
        if (++m_failures >= kMaxFailures)
            break;
    }
    m_classCount = n;
}

CColorSegmenter::Point CColorSegmenter::DrawSample()
{
    const int count = static_cast<int>(m_unassigned.size());
    const float place = static_cast<float>(NextRandom()) * static_cast<float>(count) / 32767.0f;
    const int pixel = m_unassigned[std::min(static_cast<int>(place), count - 1)];
    int colour = m_pixelColor[pixel];
    double sum[3] = {static_cast<double>(m_colorL[colour]), static_cast<double>(m_colorU[colour]),
                     static_cast<double>(m_colorV[colour])};
    int taken = 1;
    for (int k = 0; k < 8; ++k) {
        const int q = Neighbour(pixel, k);
        if (q < 0)
            continue;
        if (m_labels[q] != kUnassigned)
            break;
        colour = m_pixelColor[q];
        sum[0] += m_colorL[colour];
        sum[1] += m_colorU[colour];
        sum[2] += m_colorV[colour];
        ++taken;
    }
    return {static_cast<float>(sum[0] / taken), static_cast<float>(sum[1] / taken), static_cast<float>(sum[2] / taken)};
}

int CColorSegmenter::Density(const Point& p) const
{
    const float r = static_cast<float>(m_radius);
    int density = 0;
    for (size_t i = 0; i < m_liveColors.size(); ++i) {
        const int c = m_liveColors[i];
        if (std::fabs(m_colorL[c] - p.L) >= r || std::fabs(m_colorU[c] - p.u) >= r || std::fabs(m_colorV[c] - p.v) >= r)
            continue;
        if (SquaredDistance(c, p) < r * r)
            density += m_liveCounts[i];
    }
    return density;
}

bool CColorSegmenter::InsideWindow(int colour, const Point& p) const
{
    const double r = m_radius;
    const double dl = std::fabs(m_colorL[colour] - p.L);
    if (dl >= r)
        return false;
    const double du = std::fabs(m_colorU[colour] - p.u);
    if (dl + du >= 1.4142 * r)
        return false;
    const double dv = std::fabs(m_colorV[colour] - p.v);
    if (dl + du + dv >= 1.7321 * r)
        return false;
    return dl * dl + du * du + dv * dv < r * r;
}

bool CColorSegmenter::TryClass(Point& centre, std::vector<int>& members)
{
    if (m_unassigned.empty())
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

    std::vector<int> window;
    for (int iteration = 0; iteration < kMeanShiftIterations; ++iteration) {
        window.clear();
        long long sum[3] = {0, 0, 0};
        long long total = 0;
        for (size_t i = 0; i < m_liveColors.size(); ++i) {
            const int c = m_liveColors[i];
            if (!InsideWindow(c, centre))
                continue;
            window.push_back(c);
            const long long n = m_liveCounts[i];
            sum[0] += m_colorL[c] * n;
            sum[1] += m_colorU[c] * n;
            sum[2] += m_colorV[c] * n;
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
        for (int c : window)
            m_inside[c] = 1;
        for (int p : m_unassigned)
            if (m_inside[m_pixelColor[p]] != 0) {
                members.push_back(p);
                m_inClass[p] = 1;
            }
        for (int c : window)
            m_inside[c] = 0;
        // Growth: unassigned pixels with three or more neighbours in the
        // class join it, counted against the class as it was before.
        std::vector<int> touched;
        for (int q : members)
            for (int k = 0; k < 8; ++k) {
                const int p = q - m_offsets[k];
                if (p < 0 || p >= m_count || m_labels[p] != kUnassigned || m_inClass[p] != 0)
                    continue;
                if (m_hits[p]++ == 0)
                    touched.push_back(p);
            }
        std::sort(touched.begin(), touched.end());
        for (int p : touched) {
            if (m_hits[p] >= 3)
                members.push_back(p);
            m_hits[p] = 0;
        }
        for (size_t i = 0; i < members.size(); ++i)
            m_inClass[members[i]] = 1;
        return true;
    }
    return false;
}

void CColorSegmenter::RebuildColorList()
{
    std::vector<int> counts(m_colors.size(), 0);
    for (int p : m_unassigned)
        ++counts[m_pixelColor[p]];
    m_liveColors.clear();
    m_liveCounts.clear();
    for (size_t c = 0; c < counts.size(); ++c)
        if (counts[c] > 0) {
            m_liveColors.push_back(static_cast<int>(c));
            m_liveCounts.push_back(counts[c]);
        }
}

// ------------------------------------------------------------ regions and clean-up

void CColorSegmenter::FindRegions()
{
    m_regions.clear();
    m_regionPixels.clear();
    m_regionPixels.reserve(m_count);
    std::vector<BYTE> taken(m_count, 0);
    std::vector<int> stack;
    for (int first = 0; first < m_count; ++first) {
        if (taken[first] != 0)
            continue;
        const BYTE label = m_labels[first];
        const int start = static_cast<int>(m_regionPixels.size());
        taken[first] = 1;
        m_regionPixels.push_back(first);
        stack.assign(1, first);
        for (;;) {
            const int top = stack.back();
            bool added = false;
            for (int k : kFourNeighbours) {
                const int q = Neighbour(top, k);
                if (q < 0 || taken[q] != 0 || m_labels[q] != label)
                    continue;
                taken[q] = 1;
                m_regionPixels.push_back(q);
                stack.push_back(q);
                added = true;
            }
            if (added)
                continue;
            // The first pixel's neighbours were all taken when it started.
            if (stack.size() == 1)
                break;
            stack.pop_back();
            if (stack.size() == 1)
                break;
        }
        m_regions.push_back({start, static_cast<int>(m_regionPixels.size()) - start, label});
    }
}

void CColorSegmenter::CleanUpClasses()
{
    const int classes = m_classCount;
    for (BYTE& label : m_labels)
        if (label == kUnassigned)
            label = static_cast<BYTE>(classes);
    FindRegions();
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
        m_labels[p] = byColour[m_pixelColor[p]];
    const double wide = m_wideRadius;
    for (int p = 0; p < m_count; ++p) {
        if (m_labels[p] != none)
            continue;
        const int colour = m_pixelColor[p];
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
        const int colour = m_pixelColor[p];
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
        m_labels[p] = byColour[m_pixelColor[p]];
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
    for (int limit : {2, 4, 6, 8}) {
        // Labels that nothing dissolved since still make the same regions.
        if (changed)
            FindRegions();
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
            const int colour = m_pixelColor[p];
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

void CColorSegmenter::Paint(BYTE* pixels) const
{
    for (int p = 0; p < m_count; ++p) {
        if (m_labels[p] >= m_classCount)
            continue;
        const COLORREF colour = m_classColors[m_labels[p]];
        BYTE* pixel = pixels + static_cast<size_t>(p) * 4;
        pixel[0] = GetBValue(colour);
        pixel[1] = GetGValue(colour);
        pixel[2] = GetRValue(colour);
    }
}
