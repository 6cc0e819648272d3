#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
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

    // A 4-connected set of pixels of one label; its pixel numbers, when
    // listed, are m_regionPixels[start .. start + count) (else start is -1).
    struct Region
    {
        int start;
        int count;
        int label;
    };
    // Every region, in order of first pixel, into m_regions; the pixels of
    // those smaller than listBelow are listed depth-first.
    void FindRegions(int listBelow = std::numeric_limits<int>::max());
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
    void Run();
    void BuildColorTable();
    void RestoreColours();
    void ConvertColors();
    void ComputeRadius();
    void SearchClasses();
    bool TryClass(Point& centre, std::vector<int>& members);
    int UnassignedPixel(int place) const;
    Point DrawSample();
    int Density(const Point& p) const;
    void CollectWindowPixels(std::vector<int>& members);
    void CleanUpClasses();
    void AssignWithinRadius();
    void MoveCentres();
    void AssignNearest();
    void MakeClassColors();
    void ListRegionPixels(int listBelow);
    void DissolveSmallRegions();
    void DissolveRegion(const Region& region);
    void Paint();
    int Neighbour(int pixel, int k) const;
    // A pixel's B, G, R as one number: its colour, then its colour's number.
    uint32_t PackedAt(int pixel) const
    {
        const BYTE* p = m_pixels + static_cast<size_t>(pixel) * 4;
        return (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
    }
    int ColourOf(int pixel) const { return static_cast<int>(PackedAt(pixel)); }
    void PutPacked(int pixel, uint32_t value)
    {
        BYTE* p = m_pixels + static_cast<size_t>(pixel) * 4;
        p[0] = static_cast<BYTE>(value);
        p[1] = static_cast<BYTE>(value >> 8);
        p[2] = static_cast<BYTE>(value >> 16);
    }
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
    BYTE* m_pixels = nullptr;
    bool m_numbered = false; // the pixels hold colour numbers

    int m_unassignedCount = 0;
    std::vector<int> m_blockUnassigned;
    std::vector<BYTE> m_window; // by colour
    std::vector<int> m_members, m_touched;
    std::vector<int> m_runStart, m_runParent, m_stack;
    int m_failures = 0;
    CProgressDlg* m_progress = nullptr;

    double m_radius = 0;
    double m_wideRadius = 0;
    int m_minClassSize = 400;
    std::vector<Point> m_centres;
    std::vector<COLORREF> m_classColors;
};
