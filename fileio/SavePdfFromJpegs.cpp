/*
 * Collects JPEG files into a PdfDocument and writes it out through a CAtomicFile. The order is
 * fixed: begin, add the pages, end with the date, then write. The failure exits between beginning
 * and writing free the document themselves.
 */
#include "fileio/SavePdfFromJpegs.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "fileio/PdfDocument.h"
#include "platform/classlib/CAtomicFile.h"

CStringA MakePdfDate(const SYSTEMTIME& local, const TIME_ZONE_INFORMATION& zone, DWORD zoneId)
{
    LONG bias = zone.Bias;
    if (zoneId == TIME_ZONE_ID_DAYLIGHT)
        bias += zone.DaylightBias;
    else if (zoneId == TIME_ZONE_ID_STANDARD)
        bias += zone.StandardBias;
    // The bias is what must be added to local time to reach UTC, so the printed offset has the
    // opposite sign. Bias -60 with DaylightBias -60 in summer gives -120, an offset of 120 and the
    // ending "+02:00".
    const LONG offset = -bias;
    // The sign is printed on its own, so hours and minutes are taken from the absolute value; -210
    // becomes "-03:30".
    const LONG magnitude = offset < 0 ? -offset : offset;
    char text[40] = {};
    snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u%c%02ld:%02ld", local.wYear, local.wMonth, local.wDay,
             local.wHour, local.wMinute, local.wSecond, offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    return CStringA(text);
}

namespace {

// Numbers with a full stop while the file is prepared; the user's default after.
class CNumericLocaleC
{
public:
    CNumericLocaleC() { setlocale(LC_NUMERIC, "C"); }
    ~CNumericLocaleC() { setlocale(LC_NUMERIC, ""); }
    CNumericLocaleC(const CNumericLocaleC&) = delete;
    CNumericLocaleC& operator=(const CNumericLocaleC&) = delete;
};

CStringA LocalDate()
{
    TIME_ZONE_INFORMATION zone = {};
    const DWORD zoneId = ::GetTimeZoneInformation(&zone);
    SYSTEMTIME now = {};
    if (zoneId == TIME_ZONE_ID_INVALID) {
        // Without a zone the date is given in UTC.
        ::GetSystemTime(&now);
        // A zeroed zone has no bias, so the text ends in "+00:00".
        const TIME_ZONE_INFORMATION utc = {};
        return MakePdfDate(now, utc, TIME_ZONE_ID_UNKNOWN);
    }
    ::GetLocalTime(&now);
    return MakePdfDate(now, zone, zoneId);
}

} // namespace

bool SavePdfFromJpegs(const CString& outputPath, const CStringArray& jpegFiles, double widthInches, double heightInches,
                      double marginInches, int orientation)
{
    // Its destructor runs on each return below, so the early exits switch the locale back too.
    CNumericLocaleC numbers;
    PdfDocument* document = PdfBeginDocument(widthInches, heightInches, marginInches);
    if (document == nullptr)
        return false;
    for (INT_PTR i = 0; i < jpegFiles.GetSize(); ++i)
        PdfAddJpegFile(document, jpegFiles[i], orientation);

    const CStringA date = LocalDate();
    if (date.IsEmpty()) {
        fprintf(stderr, "strftime failed\n");
        PdfFreeDocument(document);
        return false;
    }
    const int total = PdfEndDocument(document, date, "", "me", "", "Generated from images", "Halvoren");
    printf("Generating PDF (%d bytes) ...\n", total);
    // A file without pages would be no document.
    if (total == 0) {
        PdfFreeDocument(document);
        return false;
    }
    CAtomicFile out(outputPath);
    HANDLE file =
        ::CreateFileW(out.GetWritingPath(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        PdfFreeDocument(document);
        return false;
    }
    const bool complete = PdfWriteDocument(document, file);
    ::CloseHandle(file);
    // The handle is closed before Commit, and an incomplete write skips Commit altogether.
    const bool written = complete && out.Commit();
    if (written)
        printf("Done.\n");
    return written;
}
