#pragma once
#include <windows.h>

#include <vector>

class CPolynome;

// Turns path items (0..1000) into device points of a box, optionally shrunk
// about the box centre by an inset, and collects them with their types for
// the mask and brush walkers. Masks use pixels, brush strokes hundredths.
class CDevicePathBuilder
{
public:
    CDevicePathBuilder(int left, int top, int width, int height, int inset);

    POINT Map(double x, double y) const;
    // Every item, part markers included (the walkers skip them).
    void AddAll(const CPolynome& path);
    // The non-marker items of one part; returns the part's boolean mode (0 for
    // part 0 or a part that does not exist) and turns open on for a part whose
    // marker says stroke-only.
    int AddPart(const CPolynome& path, int part, int& open);

    std::vector<POINT> points;
    std::vector<BYTE> types;

private:
    int m_left, m_top, m_width, m_height;
    int m_inset;
    double m_fx, m_fy;
};
