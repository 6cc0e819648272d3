#pragma once
// librsvg's picture of an SVG file (rsvg-convert on the Linux side, over a
// white background, at the file's own size), beside the program's own
// picture of the same drawing, and how far the two lie apart.
#include <cstdlib>

#include "tests/fileio/ReaderPicture.h"

class RsvgPicture : public ReaderPicture
{
public:
    // False when rsvg-convert gave no picture in time.
    bool Render(const CString& svg) { return ReaderPicture::Render("svg", svg, 0); }

    // Of the pixels where either picture is not white, the share whose
    // colours differ by more than `tolerance` in some channel; a picture
    // (bottom-up, 32 bits) of the same size is compared, else 1.
    double DifferingShare(const CDIBSection& other, int tolerance) const
    {
        if (other.IsEmpty() || other.m_nWidth != width || other.m_nHeight != height)
            return 1.0;
        int inked = 0;
        int differing = 0;
        for (int y = 0; y < height; ++y) {
            const BYTE* row = other.GetBits() + static_cast<size_t>(height - 1 - y) * width * 4;
            for (int x = 0; x < width; ++x) {
                const uint8_t* a = &rgb[(static_cast<size_t>(y) * width + x) * 3];
                const BYTE* b = row + x * 4;
                const int mine[3] = {b[2], b[1], b[0]};
                bool white = true;
                bool differs = false;
                for (int c = 0; c < 3; ++c) {
                    white = white && a[c] > 250 && mine[c] > 250;
                    differs = differs || std::abs(a[c] - mine[c]) > tolerance;
                }
                inked += white ? 0 : 1;
                differing += differs ? 1 : 0;
            }
        }
        return inked == 0 ? 0.0 : static_cast<double>(differing) / inked;
    }

    // The bounds of the pixels darker than light grey; empty when none.
    CRect Ink() const { return ReaderPicture::Ink(CRect(0, 0, width, height)); }
    // The same of a bottom-up 32-bit picture.
    static CRect Ink(const CDIBSection& picture)
    {
        return ReaderPicture::Ink(picture, CRect(0, 0, picture.m_nWidth, picture.m_nHeight));
    }
};
