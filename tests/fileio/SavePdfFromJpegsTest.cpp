/*
 * Tests the PDF writer that puts one JPEG on each page, through the single call SavePdfFromJpegs
 * and through the separate steps of beginning a document, adding pages, ending and writing it. The
 * pictures are encoded on the spot in one colour and their density bytes patched, so a test
 * decides shape and resolution. The checks look for exact object text in the written bytes, follow
 * the cross-reference table, and at the end hand a file to outside readers. A document a test
 * holds itself goes back through PdfFreeDocument, unless PdfWriteDocument has already taken it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fileio/PdfDocument.h"
#include "fileio/SavePdfFromJpegs.h"
#include "platform/imagelib/ImgSource.h"
#include "tests/fileio/ExportPaths.h"
#include "tests/fileio/ExportReader.h"

namespace {

void WriteBytesTo(const CString& path, const std::string& bytes)
{
    // CREATE_ALWAYS empties a file that is already there, which WriteJpeg relies on when it writes
    // the patched bytes back over its own output.
    HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // A fatal assertion leaves just this helper, and the calling test runs on with the file
    // missing.
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
}

// A JPEG of one colour (grey when `gray`), its JFIF density fields then set
// as given.
void WriteJpeg(const CString& path, int width, int height, bool gray, int unit, int densityX, int densityY,
               COLORREF color = RGB(200, 30, 30))
{
    const int channels = gray ? 1 : 3;
    // Rows are packed without padding, so the stride handed to the encoder below is exactly width
    // * channels; a 64 x 32 grey picture takes 2,048 bytes.
    std::vector<BYTE> pixels(static_cast<size_t>(width) * height * channels);
    for (size_t i = 0; i < pixels.size(); i += channels) {
        pixels[i] = gray ? 60 : GetRValue(color);
        if (!gray) {
            pixels[i + 1] = GetGValue(color);
            pixels[i + 2] = GetBValue(color);
        }
    }
    // This density merely satisfies the encoder; the bytes patched below replace it.
    const ISDensity density = {72, 72, 1};
    HISDEST dest = _is6_OpenFileDestW(path, FALSE);
    ASSERT_NE(nullptr, dest);
    EXPECT_LT(0u,
              _is6_WriteJPG(dest, pixels.data(), width, height, width * channels, channels * 8, 90, &density, FALSE));
    // The destination has to be closed before the file is read back, so that the whole JPEG is on
    // disk.
    _is6_CloseDest(dest);
    std::string bytes = ReadWholeFile(path);
    // The patch uses fixed offsets, which hold when the JFIF segment comes first: two bytes of
    // start marker, two of segment marker and two of length put the name at 6, the unit at 13 and
    // the densities at 14 to 17. Without this check a different layout would be damaged silently.
    ASSERT_EQ("JFIF", bytes.substr(6, 4));
    bytes[13] = static_cast<char>(unit);
    // Densities are stored high byte first: 300 would become 1 and 44, while 118 becomes 0 and
    // 118.
    bytes[14] = static_cast<char>(densityX >> 8);
    bytes[15] = static_cast<char>(densityX);
    bytes[16] = static_cast<char>(densityY >> 8);
    bytes[17] = static_cast<char>(densityY);
    WriteBytesTo(path, bytes);
}

class SavePdfFromJpegsTest : public testing::Test
{
protected:
    CString File(const wchar_t* name) const { return m_folder.File(name); }

    // Writes the PDF of the pages on Letter paper with half-inch margins.
    std::string Save(const std::vector<CString>& pages, int orientation, bool expected = true)
    {
        CStringArray list;
        for (const CString& page : pages)
            list.Add(page);
        // The result is compared with what the caller expects, and the file is read either way;
        // tests that expect a failure drop the returned text and look for the file instead.
        EXPECT_EQ(expected, SavePdfFromJpegs(File(L"out.pdf"), list, 8.5, 11.0, 0.5, orientation));
        return ReadWholeFile(File(L"out.pdf"));
    }

    ScratchFolder m_folder{L"JpegPdf"};
};

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Pages placed on Letter (612 x 792 points, content 540 x 720) by the
// picture's size, density and the orientation.
TEST_F(SavePdfFromJpegsTest, PlacesEachPictureCentredTouchingTheContentBox)
{
    struct Case
    {
        int width, height, unit, densityX, densityY, orientation;
        bool gray;
        const char* mediaBox;
        // The first matrix moves to the picture's lower left corner, the second scales the unit
        // square to its printed size. A 1000 x 500 picture on an upright page is limited by the
        // width: 540 wide, 270 high, with its bottom at (792 - 270) / 2 = 261.
        const char* placement;
    };
    // With unequal densities the shape comes from inches, not pixels: 1000 / 72 is 13.89 and 500 /
    // 144 is 3.47, a ratio of 4:1, so 540 x 135 with the bottom at (792 - 135) / 2 = 328.5. With
    // 118 x 59 dots per centimetre both sides come to about 3.34 inches, hence 540 x 540 at 126.
    const Case cases[] = {
        // Wider than tall on Auto: the page turns.
        {1000, 500, 1, 72, 72, kPdfAuto, false, "[0 0 792.00 612.00]", "1 0 0 1 36.00 126.00 cm\n720.00 0 0 360.00"},
        {1000, 500, 1, 72, 72, kPdfPortrait, false, "[0 0 612.00 792.00]",
         "1 0 0 1 36.00 261.00 cm\n540.00 0 0 270.00"},
        {500, 1000, 1, 72, 72, kPdfLandscape, false, "[0 0 792.00 612.00]",
         "1 0 0 1 261.00 36.00 cm\n270.00 0 0 540.00"},
        {500, 1000, 1, 72, 72, 7, false, "[0 0 612.00 792.00]", "1 0 0 1 126.00 36.00 cm\n360.00 0 0 720.00"},
        // Unequal densities change the shape: 72 x 144 dpi makes it 4:1.
        {1000, 500, 1, 72, 144, kPdfPortrait, false, "[0 0 612.00 792.00]",
         "1 0 0 1 36.00 328.50 cm\n540.00 0 0 135.00"},
        // Unit 0: 300 x 300 dpi whatever the fields say.
        {1000, 500, 0, 72, 144, kPdfPortrait, false, "[0 0 612.00 792.00]",
         "1 0 0 1 36.00 261.00 cm\n540.00 0 0 270.00"},
        // Unit 2: dots per centimetre, 118 x 59 gives 299.72 x 149.86 dpi, square.
        {1000, 500, 2, 118, 59, kPdfPortrait, false, "[0 0 612.00 792.00]",
         "1 0 0 1 36.00 126.00 cm\n540.00 0 0 540.00"},
        // A density of 0 counts as unknown.
        {1000, 500, 1, 0, 144, kPdfPortrait, false, "[0 0 612.00 792.00]",
         "1 0 0 1 36.00 261.00 cm\n540.00 0 0 270.00"},
        {64, 32, 1, 72, 72, kPdfPortrait, true, "[0 0 612.00 792.00]", "1 0 0 1 36.00 261.00 cm\n540.00 0 0 270.00"},
    };
    for (const Case& c : cases) {
        // The same page and output names serve all the cases, each case overwriting the files of
        // the one before.
        const CString page = File(L"page.jpg");
        WriteJpeg(page, c.width, c.height, c.gray, c.unit, c.densityX, c.densityY);
        const std::string pdf = Save({page}, c.orientation);
        const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height) + " unit " +
                                  std::to_string(c.unit) + " orientation " + std::to_string(c.orientation);
        EXPECT_TRUE(Contains(pdf, std::string("/MediaBox") + c.mediaBox)) << where;
        EXPECT_TRUE(Contains(pdf, std::string("q\n") + c.placement + " 0 0 cm\n/I0 Do\nQ\n")) << where << "\n"
                                                                                              << pdf.substr(0, 900);
        EXPECT_TRUE(Contains(pdf, c.gray ? "/ColorSpace/DeviceGray/Width" : "/ColorSpace/DeviceRGB/Width")) << where;
        EXPECT_TRUE(Contains(pdf, c.gray ? "/ProcSet[/PDF/ImageB]" : "/ProcSet[/PDF/ImageC]")) << where;
        // The stream length equals the size of the JPEG file, so the picture must go in whole,
        // neither encoded again nor stripped of its headers.
        EXPECT_TRUE(Contains(pdf, "/Width " + std::to_string(c.width) + "/Height " + std::to_string(c.height) +
                                      "/Length " + std::to_string(ReadWholeFile(page).size()) + ">>\nstream\n"))
            << where;
    }
}

// Two pages: their objects, the trailer, and every cross-reference entry at
// the number of its object; the JPEG bytes are in the file unchanged.
TEST_F(SavePdfFromJpegsTest, NumbersObjectsAndPointsEveryEntryAtItsObject)
{
    WriteJpeg(File(L"a.jpg"), 40, 20, false, 1, 72, 72);
    WriteJpeg(File(L"b.jpg"), 20, 40, true, 1, 72, 72);
    const std::string pdf = Save({File(L"a.jpg"), File(L"b.jpg")}, kPdfAuto);
    // The hex escape ends at Q because that is no hex digit; a letter from A to F in its place
    // would be read as part of the escape.
    ASSERT_EQ(0u, pdf.find("%PDF-1.4\n%\xFFQuenfold "));
    // A page takes five objects, its picture coming just before its page object: picture 2 and
    // page 3, then picture 7 and page 8. Metadata, Info and catalog follow the last page, so n
    // pages give a /Size of 5n + 5, which is 15 here.
    EXPECT_TRUE(Contains(pdf, "1 0 obj\n<</Type/Pages /Kids [3 0 R 8 0 R] /Count 2>>\nendobj\n"));
    EXPECT_TRUE(Contains(pdf, "12 0 obj\n<</Type/Metadata /Subtype/XML /Length "));
    EXPECT_TRUE(Contains(pdf,
                         "13 0 obj\n<<\n/Title ()\n/Author (me)\n/Keywords ()\n/Subject (Generated from images)\n"
                         "/Producer (Braskel Halvoren)\n/Creator (Halvoren)\n/CreationDate (D:"));
    EXPECT_TRUE(Contains(pdf, "14 0 obj\n<</Type/Catalog /Pages 1 0 R /Metadata 12 0 R>>\nendobj\n"));
    EXPECT_TRUE(Contains(pdf, "trailer\n<</Root 14 0 R /Info 13 0 R /Size 15>>\n"));
    EXPECT_TRUE(Contains(pdf, "/XObject<</I1 7 0 R>>"));
    EXPECT_TRUE(Contains(pdf, ReadWholeFile(File(L"a.jpg")) + "\nendstream\nendobj\n3 0 obj\n"));
    EXPECT_TRUE(Contains(pdf, ReadWholeFile(File(L"b.jpg")) + "\nendstream\nendobj\n8 0 obj\n"));

    const size_t startxref = pdf.rfind("startxref\n");
    ASSERT_NE(std::string::npos, startxref);
    const size_t xref = std::stoul(pdf.substr(startxref + 10));
    // The number after startxref must be the byte offset of the table itself. The heading compared
    // here is ten bytes long, which the offsets below count on.
    ASSERT_EQ(0u, pdf.compare(xref, 10, "xref\n0 15\n"));
    EXPECT_EQ(0u, pdf.compare(xref + 10, 20, "0000000000 65535 f \n"));
    for (int object = 1; object < 15; ++object) {
        // Entries are exactly 20 bytes, with object 0 first, so the entry of object 3 starts 70
        // bytes after the table. Its first ten digits are the offset at which "3 0 obj" must
        // stand.
        const std::string entry = pdf.substr(xref + 10 + 20 * object, 20);
        ASSERT_EQ(" 00000 n \n", entry.substr(10)) << object;
        const size_t offset = std::stoul(entry.substr(0, 10));
        const std::string head = std::to_string(object) + " 0 obj\n";
        EXPECT_EQ(head, pdf.substr(offset, head.size())) << object;
    }
    EXPECT_EQ("%%EOF\n", pdf.substr(pdf.size() - 6));
}

// Pages that cannot be read as JPEGs are left out; the others make the file.
TEST_F(SavePdfFromJpegsTest, LeavesOutPagesThatAreNoJpegs)
{
    WriteJpeg(File(L"good.jpg"), 40, 20, false, 1, 72, 72);
    const std::string good = ReadWholeFile(File(L"good.jpg"));
    // This marker opens the baseline frame header. Two length bytes and one precision byte follow
    // it, so the height lies at frame + 5 and the width at frame + 7.
    const size_t frame = good.find("\xFF\xC0");
    ASSERT_NE(std::string::npos, frame);
    struct Case
    {
        const wchar_t* name;
        std::string bytes;
    };
    // "noframe" stops just before the marker, and "cut" ends after the first of the two height
    // bytes. "noheight" puts two zeros in place of the height and goes on at frame + 7, so nothing
    // else moves. "zero" has a segment length of 0, less than the two bytes of the length field
    // itself; its size is passed explicitly because a zero byte would otherwise end the literal.
    const Case cases[] = {
        {L"empty.jpg", ""},
        {L"png.jpg", "\x89PNG\r\n\x1A\n" + good.substr(8)},
        {L"noframe.jpg", good.substr(0, frame)},
        {L"cut.jpg", good.substr(0, frame + 6)},
        // A frame header whose height is 0.
        {L"noheight.jpg", good.substr(0, frame + 5) + std::string(2, '\0') + good.substr(frame + 7)},
        {L"zero.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x00", 6) + std::string(40, '\0')},
    };
    std::vector<CString> pages = {File(L"missing.jpg")};
    for (const Case& c : cases) {
        WriteBytesTo(File(c.name), c.bytes);
        pages.push_back(File(c.name));
    }
    // The good page comes last, so a bad page that stopped the loop would lose it and show up in
    // the counts below.
    pages.push_back(File(L"good.jpg"));
    const std::string pdf = Save(pages, kPdfAuto);
    EXPECT_TRUE(Contains(pdf, "/Kids [3 0 R] /Count 1>>"));
    EXPECT_TRUE(Contains(pdf, "/Size 10>>"));

    // Nothing but bad pages: no document.
    pages.pop_back();
    ::DeleteFileW(File(L"out.pdf"));
    // The earlier output was deleted first, so a file found now could only come from this failed
    // save.
    Save(pages, kPdfAuto, false);
    EXPECT_FALSE(FileExists(File(L"out.pdf")));
    Save({}, kPdfAuto, false);
    EXPECT_FALSE(FileExists(File(L"out.pdf")));
}

// A page deleted between preparing and writing fails the save.
TEST_F(SavePdfFromJpegsTest, FailsWhenAPageGoesBeforeTheWrite)
{
    WriteJpeg(File(L"a.jpg"), 40, 20, false, 1, 72, 72);
    WriteJpeg(File(L"b.jpg"), 40, 20, false, 1, 72, 72);
    PdfDocument* document = PdfBeginDocument(8.5, 11, 0.5);
    ASSERT_NE(nullptr, document);
    ASSERT_TRUE(PdfAddJpegFile(document, File(L"a.jpg"), kPdfAuto));
    ASSERT_TRUE(PdfAddJpegFile(document, File(L"b.jpg"), kPdfAuto));
    // Ending the document succeeds while both files exist; the deletion after it makes sure that
    // the write is the step that fails.
    EXPECT_LT(0, PdfEndDocument(document, "2026-01-02T03:04:05+00:00", "", "me", "", "s", "c"));
    ::DeleteFileW(File(L"b.jpg"));
    HANDLE file = ::CreateFileW(File(L"cut.pdf"), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    EXPECT_FALSE(PdfWriteDocument(document, file));
    ::CloseHandle(file);
    // The write takes the pointer by reference and clears it even when it fails, so this test must
    // not free the document again.
    EXPECT_EQ(nullptr, document);
}

// The record's limits: at most 15,255 pages, names below 264 characters.
TEST_F(SavePdfFromJpegsTest, RefusesPagesBeyondTheLimits)
{
    PdfDocument* document = PdfBeginDocument(8.5, 11, 0.5);
    ASSERT_NE(nullptr, document);
    for (int i = 0; i < PdfDocument::kMaxPages; ++i)
        ASSERT_TRUE(PdfAddImagePage(document, 10, 10, 100, true, kPdfAuto, 72, 72, L"x.jpg")) << i;
    // One page past the limit is refused, and the document stays usable: it still ends properly
    // with kMaxPages pages.
    EXPECT_FALSE(PdfAddImagePage(document, 10, 10, 100, true, kPdfAuto, 72, 72, L"x.jpg"));
    EXPECT_LT(0, PdfEndDocument(document, "2026-01-02T03:04:05+00:00", "", "me", "", "s", "c"));
    EXPECT_EQ(PdfDocument::kMaxPages, document->pageCount);
    // Five objects for each of 15,255 pages and five more make 76,280.
    EXPECT_TRUE(Contains(document->tail, "/Size 76280>>"));
    PdfFreeDocument(document);

    document = PdfBeginDocument(8.5, 11, 0.5);
    const std::wstring longName(PdfImagePage::kFileNameSize, L'a');
    EXPECT_FALSE(PdfAddJpegFile(document, longName.c_str(), kPdfAuto));
    EXPECT_FALSE(PdfAddImagePage(document, 10, 10, 100, true, kPdfAuto, 72, 72, longName.c_str()));
    EXPECT_EQ(0, document->pageCount);
    // Pages that would carry the offsets past 32 bits.
    ASSERT_TRUE(PdfAddImagePage(document, 10, 10, 0x40000000, true, kPdfAuto, 72, 72, L"x.jpg"));
    // The first page of 0x40000000 bytes is accepted. A second would bring the pictures alone to
    // 0x80000000, one more than the largest signed 32-bit number, so it is refused and the count
    // stays at 1.
    EXPECT_FALSE(PdfAddImagePage(document, 10, 10, 0x40000000, true, kPdfAuto, 72, 72, L"x.jpg"));
    EXPECT_EQ(1, document->pageCount);
    PdfFreeDocument(document);
}

// The XMP date has a colon in its offset, the Info dates apostrophes.
TEST_F(SavePdfFromJpegsTest, WritesTheDateInBothForms)
{
    SYSTEMTIME local = {};
    local.wYear = 2026;
    local.wMonth = 3;
    local.wDay = 9;
    local.wHour = 7;
    local.wMinute = 5;
    local.wSecond = 1;
    struct Case
    {
        LONG bias, daylightBias;
        DWORD zoneId;
        const char* xmp;
        const char* info;
    };
    // Windows defines the bias as minutes to add to local time to reach UTC, so the sign turns
    // round: -120 becomes +02:00. Daylight time adds its own bias, 300 - 60 = 240, which gives
    // -04:00.
    const Case cases[] = {
        {-120, 0, TIME_ZONE_ID_UNKNOWN, "2026-03-09T07:05:01+02:00", "D:20260309070501+02'00'"},
        {300, -60, TIME_ZONE_ID_DAYLIGHT, "2026-03-09T07:05:01-04:00", "D:20260309070501-04'00'"},
        {-330, 0, TIME_ZONE_ID_STANDARD, "2026-03-09T07:05:01+05:30", "D:20260309070501+05'30'"},
        {0, 0, TIME_ZONE_ID_UNKNOWN, "2026-03-09T07:05:01+00:00", "D:20260309070501+00'00'"},
    };
    for (const Case& c : cases) {
        TIME_ZONE_INFORMATION zone = {};
        zone.Bias = c.bias;
        zone.DaylightBias = c.daylightBias;
        const CStringA date = MakePdfDate(local, zone, c.zoneId);
        EXPECT_STREQ(c.xmp, date);
        PdfDocument* document = PdfBeginDocument(8.5, 11, 0.5);
        PdfAddImagePage(document, 10, 10, 100, true, kPdfAuto, 72, 72, L"x.jpg");
        // The date goes in once, in the XMP form; the apostrophe form in the Info entries has to
        // be derived from it.
        EXPECT_LT(0, PdfEndDocument(document, date, "", "me", "", "s", "c"));
        EXPECT_TRUE(Contains(document->tail, std::string("<dc:date>") + c.xmp + "</dc:date>")) << c.xmp;
        EXPECT_TRUE(Contains(document->tail, std::string("/CreationDate (") + c.info + ")\n/ModDate (" + c.info + ")"))
            << c.info;
        PdfFreeDocument(document);
    }
}

// The real readers: qpdf finds no fault, poppler sees the pages, sizes,
// images and Info entries, and draws the picture only inside its box.
TEST_F(SavePdfFromJpegsTest, RealReadersReadTheFile)
{
    WriteJpeg(File(L"wide.jpg"), 200, 100, false, 1, 72, 72, RGB(220, 20, 20));
    WriteJpeg(File(L"gray.jpg"), 60, 90, true, 2, 118, 118);
    CStringArray list;
    list.Add(File(L"wide.jpg"));
    list.Add(File(L"gray.jpg"));
    ASSERT_TRUE(SavePdfFromJpegs(File(L"read.pdf"), list, 8.5, 11.0, 0.5, kPdfAuto));
    // Page 1 is 792 x 612 with the picture at 36..756 x 126..486 (from the top).
    const auto found = ExportReader::Read("jpegpdf", File(L"read.pdf"), {"400,300", "20,300", "400,100", "400,520"});
    // The whole report is attached to the failures below, since a single missing line says little
    // about what the reader saw.
    const std::string all = ExportReader::Joined(found);
    EXPECT_TRUE(ExportReader::Has(found, "qpdf exit 0")) << all;
    for (const std::string& line : found)
        EXPECT_EQ(std::string::npos, line.find("WARNING")) << all;
    EXPECT_TRUE(ExportReader::Has(found, "page 1 792 612")) << all;
    EXPECT_TRUE(ExportReader::Has(found, "page 2 612 792")) << all;
    EXPECT_TRUE(ExportReader::Has(found, "info Pages 2")) << all;
    EXPECT_TRUE(ExportReader::Has(found, "info Producer Braskel Halvoren")) << all;
    EXPECT_TRUE(ExportReader::Has(found, "info Creator Halvoren")) << all;
    EXPECT_TRUE(ExportReader::Has(found, "info Author me")) << all;
    EXPECT_TRUE(ExportReader::Has(found, "info PDF version 1.4")) << all;
    EXPECT_TRUE(ExportReader::Has(found, "image 1 200 100 rgb 3 jpeg")) << all;
    EXPECT_TRUE(ExportReader::Has(found, "image 2 60 90 gray 1 jpeg")) << all;
    EXPECT_TRUE(ExportReader::Has(found, "xmp well-formed")) << all;
    EXPECT_TRUE(ExportReader::Has(found, "xmp pdf:Producer Braskel Halvoren")) << all;
    SYSTEMTIME now = {};
    ::GetLocalTime(&now);
    char today[16] = {};
    snprintf(today, sizeof today, "%04u-%02u-%02u", now.wYear, now.wMonth, now.wDay);
    const auto created = ExportReader::After(found, "info CreationDate");
    ASSERT_EQ(1u, created.size()) << all;
    EXPECT_EQ(today, created[0].substr(0, 10)) << all;
    const auto check = [&](const std::string& point, int r, int g, int b) {
        const auto at = ExportReader::After(found, "pixel " + point);
        ASSERT_EQ(1u, at.size()) << point << "\n" << all;
        // If the line cannot be parsed these stay at -1, and the red check then fails, because the
        // expected reds of 220 and 255 are further than 30 away.
        int pr = -1, pg = -1, pb = -1;
        sscanf(at[0].c_str(), "%d %d %d", &pr, &pg, &pb);
        EXPECT_NEAR(r, pr, 30) << point << "\n" << all;
        EXPECT_NEAR(g, pg, 30) << point << "\n" << all;
        EXPECT_NEAR(b, pb, 30) << point << "\n" << all;
    };
    // The first point lies inside the picture; the other three lie left of 36, above 126 and below
    // 486, where the paper must still be white. The tolerance of 30 leaves room for JPEG loss.
    check("400,300", 220, 20, 20);
    check("20,300", 255, 255, 255);
    check("400,100", 255, 255, 255);
    check("400,520", 255, 255, 255);
}

} // namespace
