#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "document/CZelkoraDoc.h"
#include "fileio/CVectorFileReader.h"
#include "imaging/CISImageEx.h"
#include "imaging/ReadImagePicture.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/fileio/ExportReader.h"

namespace {

// Pictures written by other programs (tests/fileio/foreign-pictures), each
// read as the import reads it and compared with what an independent reader
// decodes from the same file.
class ForeignPictures : public DocumentTest
{
protected:
    // The names of the pictures the script wrote; empty when it wrote none in time.
    std::vector<std::string> Make(const char* kind)
    {
        const std::string command = std::string("/bin/bash \"") + ExportReader::SourceDir() +
                                    "/tests/fileio/foreign-pictures\" " + kind + " \"" +
                                    ExportReader::UnixPath(folder.File(L"")) + "\"";
        ExportReader::RunLinux(command, folder.File(L"done"), 120000);
        std::vector<std::string> names;
        std::istringstream list(ReadWholeFile(folder.File(L"list")));
        for (std::string name; std::getline(list, name);)
            names.push_back(name);
        return names;
    }
    CString File(const std::string& name) const { return folder.File(CString(name.c_str())); }
    // The independent reader's picture of a file.
    CString Reference(const std::string& name) const { return File(name.substr(0, name.rfind('.')) + ".ref.png"); }
    // A file as the import reads it and the independent reader's picture of it, of one size.
    void ReadBoth(const std::string& name, CDIBSection& imported, CDIBSection& reference) const
    {
        ASSERT_TRUE(ReadImagePicture(File(name), CISImageEx::typeUnknown, imported));
        ASSERT_TRUE(ReadImagePicture(Reference(name), CISImageEx::typeUnknown, reference));
        ASSERT_EQ(reference.m_nWidth, imported.m_nWidth);
        ASSERT_EQ(reference.m_nHeight, imported.m_nHeight);
    }

    // A metafile imported as objects at the reference's size and rendered on
    // white, and the reference.
    void ImportMetafile(const std::string& name, CDIBSection& imported, CDIBSection& reference) const
    {
        ASSERT_TRUE(ReadImagePicture(Reference(name), CISImageEx::typeUnknown, reference));
        CZelkoraDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        doc.SetCanvasSize(reference.m_nWidth, reference.m_nHeight);
        doc.BackgroundColor = RGB(255, 255, 255);
        CVectorFileReader reader;
        ASSERT_EQ(1, reader.ReadWMF(File(name), &doc, reference.m_nWidth, nullptr));
        doc.RenderDocument(imported, FALSE, doc.BackgroundColor, nullptr, FALSE, FALSE, FALSE);
        ASSERT_EQ(reference.m_nWidth, imported.m_nWidth);
        ASSERT_EQ(reference.m_nHeight, imported.m_nHeight);
    }

    ScratchFolder folder{L"Foreign"};
};

// The peak signal-to-noise ratio of two pictures of one size laid on white,
// 99 for equal pictures.
double Psnr(const CDIBSection& a, const CDIBSection& b)
{
    double sum = 0;
    const size_t pixels = static_cast<size_t>(a.m_nWidth) * a.m_nHeight;
    for (size_t i = 0; i < pixels; ++i) {
        const BYTE* p = a.GetBits() + i * 4;
        const BYTE* q = b.GetBits() + i * 4;
        for (int c = 0; c < 3; ++c) {
            const double d = (p[c] * p[3] + 255.0 * (255 - p[3])) / 255 - (q[c] * q[3] + 255.0 * (255 - q[3])) / 255;
            sum += d * d;
        }
    }
    const double mse = sum / (3.0 * static_cast<double>(pixels));
    return mse <= 0 ? 99 : std::min(99.0, 10 * std::log10(255.0 * 255.0 / mse));
}

// The PSNR of the two pictures, printed beside the file's name.
double ReportedPsnr(const std::string& name, const CDIBSection& a, const CDIBSection& b)
{
    const double psnr = Psnr(a, b);
    std::printf("[ psnr     ] %s %.1f dB\n", name.c_str(), psnr);
    return psnr;
}

// The pixels of `a` that no pixel of `b` within one pixel matches (each
// channel within 48, both laid on white): a shape that a reader places half a
// pixel elsewhere differs only along its edges, a hole filled in differs all over.
int Misplaced(const CDIBSection& a, const CDIBSection& b)
{
    auto onWhite = [](const CDIBSection& picture, int x, int y, int c) {
        const BYTE* p = picture.GetBits() + (static_cast<size_t>(y) * picture.m_nWidth + x) * 4;
        return (p[c] * p[3] + 255 * (255 - p[3])) / 255;
    };
    int misplaced = 0;
    for (int y = 0; y < a.m_nHeight; ++y) {
        for (int x = 0; x < a.m_nWidth; ++x) {
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy) {
                for (int dx = -1; dx <= 1 && !matched; ++dx) {
                    const int u = x + dx, v = y + dy;
                    if (u < 0 || v < 0 || u >= b.m_nWidth || v >= b.m_nHeight)
                        continue;
                    matched = true;
                    for (int c = 0; c < 3; ++c)
                        matched = matched && std::abs(onWhite(a, x, y, c) - onWhite(b, u, v, c)) <= 48;
                }
            }
            misplaced += matched ? 0 : 1;
        }
    }
    return misplaced;
}

// How near each picture must come: lossless files alike, lossy ones and
// colour conversions within what their decoders may differ by.
double Needed(const std::string& name)
{
    if (name.find("jpeg") != std::string::npos)
        return 30;
    if (name.find("cmyk") != std::string::npos)
        return 30;
    return 45;
}

TEST_F(ForeignPictures, TiffsOfImageMagickAndPil)
{
    const std::vector<std::string> names = Make("tiff");
    ASSERT_GE(names.size(), 20u) << "the script made too few files";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        CDIBSection imported;
        CDIBSection reference;
        ASSERT_NO_FATAL_FAILURE(ReadBoth(name, imported, reference));
        const double psnr = ReportedPsnr(name, imported, reference);
        EXPECT_GE(psnr, Needed(name));
    }
}

// The transparent colour of a GIF comes in transparent, the others opaque.
TEST_F(ForeignPictures, GifsWithATransparentColour)
{
    const std::vector<std::string> names = Make("gif");
    ASSERT_EQ(2u, names.size()) << "the script made too few files";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        CDIBSection imported;
        CDIBSection reference;
        ASSERT_NO_FATAL_FAILURE(ReadBoth(name, imported, reference));
        int clear = 0;
        int alphaDiffers = 0;
        for (size_t i = 0; i < static_cast<size_t>(imported.m_nWidth) * imported.m_nHeight; ++i) {
            clear += reference.GetBits()[i * 4 + 3] == 0;
            alphaDiffers += imported.GetBits()[i * 4 + 3] != reference.GetBits()[i * 4 + 3];
        }
        EXPECT_GT(clear, 0);
        EXPECT_EQ(0, alphaDiffers);
        const double psnr = ReportedPsnr(name, imported, reference);
        EXPECT_GE(psnr, 45);
    }
}

// Photo CDs as ImageMagick writes them: a landscape picture stored upright, a
// portrait one stored turned with its rotation set, and the other two
// rotations, read at 768 x 512 and turned as the file says.
TEST_F(ForeignPictures, PhotoCdsOfImageMagickUprightAndTurned)
{
    const std::vector<std::string> names = Make("pcd");
    ASSERT_EQ(4u, names.size()) << "the script made too few files";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(CISImageEx::typePCD, GuessImageFileType(File(name)));
        CDIBSection imported;
        CDIBSection reference;
        ASSERT_NO_FATAL_FAILURE(ReadBoth(name, imported, reference));
        EXPECT_EQ(768 * 512, imported.m_nWidth * imported.m_nHeight);
        const double psnr = ReportedPsnr(name, imported, reference);
        EXPECT_GE(psnr, 45);
    }
}

// Letters and squares with holes, in both fill rules, as Inkscape writes a
// metafile, rendered at the reference's size.
TEST_F(ForeignPictures, MetafileShapesWithHoles)
{
    const std::vector<std::string> names = Make("wmf");
    ASSERT_EQ(1, std::count(names.begin(), names.end(), "inkscape-letters.wmf")) << "the script made no metafile";
    const std::string name = "inkscape-letters.wmf";
    CDIBSection reference;
    CDIBSection imported;
    ASSERT_NO_FATAL_FAILURE(ImportMetafile(name, imported, reference));
    // The reader keeps shapes to whole pixels, so edges may sit a pixel off;
    // what differs beyond that is the fill.
    const int misplaced = Misplaced(imported, reference);
    std::printf("[ psnr     ] %s %.1f dB, %d of %d pixels misplaced\n", name.c_str(), Psnr(imported, reference),
                misplaced, reference.m_nWidth * reference.m_nHeight);
    EXPECT_LE(misplaced, reference.m_nWidth * reference.m_nHeight / 64);
}

// How much of a pure pen colour a picture shows laid on white, in pixels:
// per pixel, how far its channels that the colour lacks fall from white
// while those it has stay high.
double Ink(const CDIBSection& picture, COLORREF pen)
{
    double ink = 0;
    const size_t pixels = static_cast<size_t>(picture.m_nWidth) * picture.m_nHeight;
    for (size_t i = 0; i < pixels; ++i) {
        const BYTE* p = picture.GetBits() + i * 4;
        const int channels[3] = {p[2], p[1], p[0]};
        const int wanted[3] = {GetRValue(pen), GetGValue(pen), GetBValue(pen)};
        int low = 0, lows = 0;
        bool matches = true;
        for (int c = 0; c < 3; ++c) {
            const int onWhite = (channels[c] * p[3] + 255 * (255 - p[3])) / 255;
            if (wanted[c] == 255) {
                matches = matches && onWhite >= 200;
            } else {
                low += onWhite;
                ++lows;
            }
        }
        const double share = 1 - low / (255.0 * lows);
        if (matches && share >= 0.1)
            ink += share;
    }
    return ink;
}

// Pens round filled and unfilled shapes and along open lines, as Inkscape
// writes a metafile and draws it: each as much ink as Inkscape's, so as wide
// within a pixel.
TEST_F(ForeignPictures, MetafilePensAsInkscapeDrawsThem)
{
    const std::vector<std::string> names = Make("wmf");
    ASSERT_EQ(1, std::count(names.begin(), names.end(), "inkscape-strokes.wmf")) << "the script made no metafile";
    CDIBSection reference;
    CDIBSection imported;
    ASSERT_NO_FATAL_FAILURE(ImportMetafile("inkscape-strokes.wmf", imported, reference));
    const struct
    {
        const char* name;
        COLORREF pen;
        double width;
    } pens[] = {
        {"filled rectangle, 20 pixels", RGB(255, 0, 0), 20}, {"filled ellipse, 8 pixels", RGB(0, 255, 0), 8},
        {"unfilled circle, 20 pixels", RGB(0, 0, 255), 20},  {"curve, 8 pixels", RGB(255, 0, 255), 8},
        {"polyline, 3 pixels", RGB(0, 255, 255), 3},
    };
    for (const auto& p : pens) {
        SCOPED_TRACE(p.name);
        const double drawn = Ink(imported, p.pen);
        const double expected = Ink(reference, p.pen);
        std::printf("[ ink      ] %s: %.0f of Inkscape's %.0f\n", p.name, drawn, expected);
        ASSERT_GT(expected, 0);
        EXPECT_NEAR(1.0, drawn / expected, 1 / p.width);
    }
}

} // namespace
