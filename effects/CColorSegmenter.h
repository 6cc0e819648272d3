#pragma once
#include <cstdint>
#include <vector>

#include "platform/classlib/classlib.h"

class CProgressDlg;

// Pop Art: the colours of a 32-bit picture (B, G, R, A, rows from the
// bottom) clustered in L*u*v* by a mean-shift search, cleaned spatially and
// painted as flat areas of the classes' mean colours. Everything is fixed,
// the random source included, so a picture always gives the same result.
class CColorSegmenter
{
public:
    CColorSegmenter();
    ~CColorSegmenter();
    CColorSegmenter(const CColorSegmenter&) = delete;
    CColorSegmenter& operator=(const CColorSegmenter&) = delete;

    // In place; alpha is never written. A picture in which no class
    // survives (one colour, fewer than 400 pixels) is left as it was.
    // FALSE only when the working memory cannot be had (picture unchanged).
    BOOL Segment(BYTE* pixels, int width, int height, unsigned seed);

    // A 4-connected set of pixels of one label; its pixel numbers are
    // m_regionPixels[start .. start + count).
    struct Region
    {
        int start;
        int count;
        int label;
    };
    // Depth-first, in pixel order; fills m_regions and m_regionPixels.
    void FindRegions();
    // The regions of the given labels of a picture of that width.
    void FindRegionsOf(const std::vector<BYTE>& labels, int width);

    std::vector<BYTE> m_labels;
    std::vector<Region> m_regions;
    std::vector<int> m_regionPixels;
    int m_classCount = 0;

private:
    struct Point
    {
        float L, u, v;
    };

    void SetSize(int width, int height);
    void Run(BYTE* pixels);
    void BuildColorTable(const BYTE* pixels);
    void ConvertColors();
    void ComputeRadius();
    void SearchClasses();
    bool TryClass(Point& centre, std::vector<int>& members);
    Point DrawSample();
    int Density(const Point& p) const;
    bool InsideWindow(int colour, const Point& p) const;
    void RebuildColorList();
    void CleanUpClasses();
    void AssignWithinRadius();
    void MoveCentres();
    void AssignNearest();
    void MakeClassColors();
    void DissolveSmallRegions();
    void DissolveRegion(const Region& region);
    void Paint(BYTE* pixels) const;
    int Neighbour(int pixel, int k) const;
    unsigned NextRandom();
    float SquaredDistance(int colour, const Point& p) const;

    // RGB -> XYZ in ten-thousandths, rows X, Y, Z, and its nine product tables.
    int m_rgbToXyz[3][3];
    int m_product[9][256];
    float m_xyzToRgb[3][3];
    float m_cubeRoot[256];
    double m_yn = 1.0;
    double m_un = 0.1978;
    double m_vn = 0.4683;
    double m_lThreshold = 0.008856;
    double m_radiusFactor = 4.0;
    int m_sizeThreshold = 400;
    int m_sizeDivisor = 1;
    int m_samples = 25;

    int m_width = 0;
    int m_height = 0;
    int m_count = 0;
    int m_offsets[8] = {};
    unsigned m_state = 0;

    // Distinct colours in ascending packed order, their counts and L*u*v*.
    std::vector<uint32_t> m_colors;
    std::vector<int> m_colorCount;
    std::vector<int> m_colorL, m_colorU, m_colorV;
    std::vector<int> m_index; // 2^18 groups of 64 packed values
    std::vector<int> m_pixelColor;

    std::vector<int> m_unassigned;
    std::vector<int> m_liveColors;
    std::vector<int> m_liveCounts;
    std::vector<BYTE> m_inside;
    std::vector<BYTE> m_inClass;
    std::vector<BYTE> m_hits;
    int m_failures = 0;
    CProgressDlg* m_progress = nullptr;

    double m_radius = 0;
    double m_wideRadius = 0;
    int m_minClassSize = 400;
    std::vector<Point> m_centres;
    std::vector<COLORREF> m_classColors;
};
