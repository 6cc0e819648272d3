#include <gtest/gtest.h>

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
    ASSERT_EQ(1u, names.size()) << "the script made no metafile";
    CDIBSection reference;
    ASSERT_TRUE(ReadImagePicture(Reference(names[0]), CISImageEx::typeUnknown, reference));
    CZelkoraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetCanvasSize(reference.m_nWidth, reference.m_nHeight);
    doc.BackgroundColor = RGB(255, 255, 255);
    CVectorFileReader reader;
    ASSERT_EQ(1, reader.ReadWMF(File(names[0]), &doc, reference.m_nWidth, nullptr));
    CDIBSection imported;
    doc.RenderDocument(imported, FALSE, doc.BackgroundColor, nullptr, FALSE, FALSE, FALSE);
    ASSERT_EQ(reference.m_nWidth, imported.m_nWidth);
    ASSERT_EQ(reference.m_nHeight, imported.m_nHeight);
    // The reader keeps shapes to whole pixels, so edges may sit a pixel off;
    // what differs beyond that is the fill.
    const int misplaced = Misplaced(imported, reference);
    std::printf("[ psnr     ] %s %.1f dB, %d of %d pixels misplaced\n", names[0].c_str(), Psnr(imported, reference),
                misplaced, reference.m_nWidth * reference.m_nHeight);
    EXPECT_LE(misplaced, reference.m_nWidth * reference.m_nHeight / 64);
}

} // namespace
