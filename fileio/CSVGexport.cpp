/*
 * Writes the drawing as a short XML text, with a header giving the page size, then the path
 * elements and a closing tag. Export only borrows the path list and leaves the pointer in the
 * object for WritePaths, which writes nothing while that pointer is null.
 */
#include "fileio/CSVGexport.h"

#include <clocale>

#include "fileio/CSVGPathElements.h"
#include "fileio/OpenExportFile.h"

int CSVGexport::Export(LPCTSTR fileName, const CPtrArray* paths, int width, int height)
{
    if (paths == nullptr || fileName == nullptr)
        return 0;
    // The printf family follows the process locale; with a decimal comma 1.5 would come out as
    // 1,5, which SVG reads as two numbers.
    setlocale(LC_NUMERIC, "C");
    m_paths = paths;
    CAtomicFile out(fileName);
    if (FILE* file = OpenExportFile(fileName, out)) {
        try {
            fputs("<?xml version=\"1.0\" standalone=\"yes\"?>\n", file);
            // The page is the drawing's, so that the file lines up with the
            // drawing's other exports.
            fprintf(file, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\">\n", width, height);
            WritePaths(file, 0, 0);
            fputs("</svg>\n", file);
        } catch (...) {
            fclose(file);
            setlocale(LC_NUMERIC, "");
            throw;
        }
        // Buffered text may reach the disk only here, so the file is committed only once closing
        // has succeeded.
        if (fclose(file) == 0)
            out.Commit();
    }
    setlocale(LC_NUMERIC, "");
    return 0;
}

void CSVGexport::WritePaths(FILE* file, int offsetX, int offsetY)
{
    if (m_paths == nullptr)
        return;
    CSVGPathElements elements(file);
    elements.m_offsetX = static_cast<float>(offsetX);
    elements.m_offsetY = static_cast<float>(offsetY);
    elements.WriteGroups(*m_paths);
}
