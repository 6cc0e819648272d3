#pragma once
// librsvg's picture of an SVG file (rsvg-convert on the Linux side, over a
// white background, at the file's own size), beside the program's own
// picture of the same drawing, and how far the two lie apart.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "imaging/CDIBSection.h"
#include "tests/fileio/ExportReader.h"

class RsvgPicture
{
public:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // top-down rows

    // False when rsvg-convert gave no picture in time.
    bool Render(const CString& svg)
    {
        const CString raw = svg + L".rgb";
        const CString script = svg + L".sh";
        const CString mark = svg + L".done";
        ::DeleteFileW(raw);
        ::DeleteFileW(mark);
        const std::string png = ExportReader::UnixPath(svg) + ".png";
        const std::string text = "rsvg-convert -b white -o '" + png + "' '" + ExportReader::UnixPath(svg) +
                                 "' && /usr/bin/python3 -c 'import sys\nfrom PIL import Image\nim = "
                                 "Image.open(sys.argv[1]).convert(\"RGB\")\n"
                                 "open(sys.argv[2], \"wb\").write(b\"%d %d \" % im.size + im.tobytes())' '" +
                                 png + "' '" + ExportReader::UnixPath(raw) + "'\nrm -f '" + png + "'\ntouch '" +
                                 ExportReader::UnixPath(mark) + "'\n";
        WriteWholeFile(script, text);
        ExportReader::RunLinux("/bin/bash \"" + ExportReader::UnixPath(script) + "\"", mark, 60000);
        const std::string bytes = ReadWholeFile(raw);
        ::DeleteFileW(raw);
        ::DeleteFileW(mark);
        ::DeleteFileW(script);
        char* end = nullptr;
        width = static_cast<int>(std::strtol(bytes.c_str(), &end, 10));
        height = static_cast<int>(std::strtol(end, &end, 10));
        if (end == nullptr || *end != ' ' || width <= 0 || height <= 0)
            return false;
        const size_t start = static_cast<size_t>(end + 1 - bytes.c_str());
        if (bytes.size() - start != static_cast<size_t>(width) * height * 3)
            return false;
        rgb.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
        return true;
    }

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
    CRect Ink() const
    {
        return InkOf(width, height, [this](int x, int y) {
            const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            return std::min({p[0], p[1], p[2]});
        });
    }
    // The same of a bottom-up 32-bit picture.
    static CRect Ink(const CDIBSection& picture)
    {
        if (picture.IsEmpty())
            return CRect(0, 0, 0, 0);
        const int w = picture.m_nWidth;
        const int h = picture.m_nHeight;
        return InkOf(w, h, [&](int x, int y) {
            const BYTE* p = picture.GetBits() + (static_cast<size_t>(h - 1 - y) * w + x) * 4;
            return std::min({p[0], p[1], p[2]});
        });
    }

private:
    template <class Darkest>
    static CRect InkOf(int w, int h, Darkest darkest)
    {
        CRect ink(w, h, 0, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (darkest(x, y) < 160) {
                    ink.left = std::min<LONG>(ink.left, x);
                    ink.top = std::min<LONG>(ink.top, y);
                    ink.right = std::max<LONG>(ink.right, x + 1);
                    ink.bottom = std::max<LONG>(ink.bottom, y + 1);
                }
        return ink.right > ink.left ? ink : CRect(0, 0, 0, 0);
    }

    static void WriteWholeFile(const CString& path, const std::string& text)
    {
        FILE* file = _wfopen(path, L"wb");
        if (file == nullptr)
            return;
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
};
