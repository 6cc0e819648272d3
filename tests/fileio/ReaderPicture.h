#pragma once
// An independent reader's picture of an exported vector file, drawn over
// white on the Linux side (librsvg for SVG, Ghostscript for EPS, poppler for
// PDF, Inkscape for EMF), beside the program's own picture of the drawing:
// the peak signal-to-noise ratio between the two and where their ink lies.
// Ghostscript turns CMYK into RGB plainly (1 - C - K ...), without the
// colour management that would shift the colours the EPS names.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "imaging/CDIBSection.h"
#include "tests/fileio/ExportReader.h"

class ReaderPicture
{
public:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // top-down rows

    // False when the reader gave no picture in time. EMF is drawn `emfWidth`
    // pixels wide, its height following the frame of the file's header;
    // the other formats at their own size, one pixel a unit.
    bool Render(const std::string& kind, const CString& file, int emfWidth)
    {
        const std::string in = ExportReader::UnixPath(file);
        const std::string png = in + ".png";
        std::string reader;
        if (kind == "svg")
            reader = "rsvg-convert -b white -o '" + png + "' '" + in + "'";
        else if (kind == "eps")
            reader =
                "gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -dGraphicsAlphaBits=4 -dUseFastColor -sDEVICE=png16m -r72 "
                "-sOutputFile='" +
                png + "' '" + in + "'";
        else if (kind == "pdf")
            reader = "pdftoppm -r 72 -png -singlefile '" + in + "' '" + in + "'";
        else if (kind == "emf")
            reader =
                "inkscape '" + in + "' --export-type=png --export-filename='" + png +
                "' --export-background=white --export-background-opacity=1 --export-width=" + std::to_string(emfWidth);
        else
            return false;
        const CString raw = file + L".rgb";
        const CString script = file + L".sh";
        const CString mark = file + L".done";
        ::DeleteFileW(raw);
        ::DeleteFileW(mark);
        const std::string text = "export HOME=${HOME:-/tmp}\n" + reader +
                                 " >/dev/null 2>&1\n/usr/bin/python3 -c 'import sys\nfrom PIL import Image\n"
                                 "im = Image.open(sys.argv[1]).convert(\"RGBA\")\n"
                                 "white = Image.new(\"RGBA\", im.size, (255, 255, 255, 255))\n"
                                 "im = Image.alpha_composite(white, im).convert(\"RGB\")\n"
                                 "open(sys.argv[2], \"wb\").write(b\"%d %d \" % im.size + im.tobytes())' '" +
                                 png + "' '" + ExportReader::UnixPath(raw) + "'\nrm -f '" + png + "'\ntouch '" +
                                 ExportReader::UnixPath(mark) + "'\n";
        WriteText(script, text);
        ExportReader::RunLinux("/bin/bash \"" + ExportReader::UnixPath(script) + "\"", mark, 120000);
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

    // In dB over the red, green and blue of the pixels both pictures have
    // (from the top left); 99 for identical ones.
    double Psnr(const CDIBSection& own) const
    {
        const int w = std::min(width, own.m_nWidth);
        const int h = std::min(height, own.m_nHeight);
        if (w <= 0 || h <= 0)
            return 0;
        double squares = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* a = &rgb[(static_cast<size_t>(y) * width + x) * 3];
                const BYTE* b = Own(own, x, y);
                const int mine[3] = {b[2], b[1], b[0]};
                for (int c = 0; c < 3; ++c)
                    squares += static_cast<double>(a[c] - mine[c]) * (a[c] - mine[c]);
            }
        const double mse = squares / (3.0 * w * h);
        return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
    }

    // The bounds of the pixels darker than light grey inside an area; empty
    // when none.
    CRect Ink(const CRect& area) const
    {
        return InkOf(area, width, height, [this](int x, int y) {
            const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            return std::min({p[0], p[1], p[2]});
        });
    }
    // The same of the program's own bottom-up 32-bit picture.
    static CRect Ink(const CDIBSection& picture, const CRect& area)
    {
        if (picture.IsEmpty())
            return CRect(0, 0, 0, 0);
        return InkOf(area, picture.m_nWidth, picture.m_nHeight, [&](int x, int y) {
            const BYTE* p = Own(picture, x, y);
            return std::min({p[0], p[1], p[2]});
        });
    }

    // What a Python program (Debian's python3, given the file's Linux path)
    // printed about a file; empty when it gave nothing in time.
    static std::string Python(const CString& file, const std::string& program)
    {
        const CString code = file + L".py";
        const CString out = file + L".txt";
        const CString script = file + L".sh";
        const CString mark = file + L".done";
        ::DeleteFileW(out);
        ::DeleteFileW(mark);
        WriteText(code, program);
        WriteText(script, "/usr/bin/python3 '" + ExportReader::UnixPath(code) + "' '" + ExportReader::UnixPath(file) +
                              "' >'" + ExportReader::UnixPath(out) + "' 2>&1\ntouch '" + ExportReader::UnixPath(mark) +
                              "'\n");
        ExportReader::RunLinux("/bin/bash \"" + ExportReader::UnixPath(script) + "\"", mark, 120000);
        const std::string printed = ReadWholeFile(out);
        for (const CString& f : {code, out, script, mark})
            ::DeleteFileW(f);
        return printed;
    }

private:
    static const BYTE* Own(const CDIBSection& picture, int x, int y)
    {
        return picture.GetBits() + (static_cast<size_t>(picture.m_nHeight - 1 - y) * picture.m_nWidth + x) * 4;
    }

    template <class Darkest>
    static CRect InkOf(const CRect& area, int w, int h, Darkest darkest)
    {
        CRect ink(w, h, 0, 0);
        for (int y = std::max<int>(area.top, 0); y < std::min<int>(area.bottom, h); ++y)
            for (int x = std::max<int>(area.left, 0); x < std::min<int>(area.right, w); ++x)
                if (darkest(x, y) < 160) {
                    ink.left = std::min<LONG>(ink.left, x);
                    ink.top = std::min<LONG>(ink.top, y);
                    ink.right = std::max<LONG>(ink.right, x + 1);
                    ink.bottom = std::max<LONG>(ink.bottom, y + 1);
                }
        return ink.right > ink.left ? ink : CRect(0, 0, 0, 0);
    }

    static void WriteText(const CString& path, const std::string& text)
    {
        FILE* file = _wfopen(path, L"wb");
        if (file == nullptr)
            return;
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
};
