#pragma once
#include <cstdio>
#include <string>

#include "platform/classlib/classlib.h"

class CPolynome;

// Writes a list of export paths (CPolynome copies with colour and placement
// rectangle set; read only, not owned) into one vector file whose format the
// file name's extension chooses: Enhanced Metafile (.emf), Illustrator 3 style
// EPS (.eps), SVG (.svg), DXF release 12 (.dxf) or a one-page PDF 1.2 (.pdf).
// Every writer is hand-written and never seeks: the EMF header's counts come
// from a sizing pass over the same data, the PDF stream length from a
// formatting pass and its cross-reference offsets from arithmetic on the fixed
// text. Text formats end lines with one line feed; numbers are written in the
// "C" numeric locale, and the user's default ("") is set again afterwards.
// A colour group is a run of consecutive paths of equal colour: EMF paints it
// as one path and DXF puts each colour on a layer of its own; PDF, SVG and
// EPS (one compound path each) split it where filled and stroke-only paths
// meet, and fill even-odd.
class CVectorExport
{
public:
    CVectorExport();
    virtual ~CVectorExport();
    CVectorExport(const CVectorExport&) = delete;
    CVectorExport& operator=(const CVectorExport&) = delete;

    // 0 without a path list or when the file cannot be created, else 1 (also
    // for an extension of no known format, which leaves an empty file).
    // Paths without a move, line or cubic are left out.
    int Export(LPCTSTR fileName, const CPtrArray* paths, int width, int height);

    // The index 1..255 of the nearest entry of the DXF colour table; ties keep
    // the lower index. Black, which the table lacks, counts as an entry of
    // index 7 (black on a light sheet), ahead of every other.
    static int NearestDXFColor(COLORREF color);
    // The table entry (red, green, blue) of an index 1..255.
    static void DXFColorEntry(int index, int rgb[3]);

    void WriteEMF(FILE* file, const std::string& title, const RECT& page);
    void WriteEPS(FILE* file, const std::string& title, const RECT& page);
    void WriteSVG(FILE* file, const std::string& title, const RECT& page);
    void WriteDXF(FILE* file, const std::string& title, const RECT& page);
    void WritePDF(FILE* file, const std::string& title, const RECT& page);

private:
    friend class CEMFRecordPass;

    // EMF: the sizing pass fills the colour table and the counts; the record
    // pass writes (or, while measuring, only counts) every record between the
    // header and EMR_EOF.
    void MeasureEMF(int& colours, int& records, unsigned& bytes, int headerSize);
    void WriteEMFRecords(FILE* file, int colours, int& records, unsigned& bytes);
    void WriteEMFHeader(FILE* file, const std::string& title, const RECT& page, int colours, int records,
                        unsigned bytes);
    void WriteEMFCreatePen(FILE* file, int handle, COLORREF color, int& records, unsigned& bytes);
    void WriteEMFPolyBezierTo16(FILE* file, const POINT* points, int segments, int& records, unsigned& bytes);
    void WriteEMFWorldTransform(FILE* file, int& records, unsigned& bytes);
    int EMFColorIndex(COLORREF color) const;
    static void WriteInt32(FILE* file, unsigned value);
    static void WriteInt16(FILE* file, unsigned value);

    void WriteEPSProlog(FILE* file, const std::string& title, const RECT& page);
    void WriteEPSPaths(FILE* file);

    void WriteDXFLayers(FILE* file);
    void WriteDXFEntities(FILE* file);

    void WritePDFHead(FILE* file, const RECT& page);
    int WritePDFContent(FILE* file);
    void WritePDFTail(FILE* file, const RECT& page, int length);

    void WriteSVGPaths(FILE* file);

    const CPtrArray* m_paths;
    COLORREF* m_colorTable;
    int m_colorCount;
    float m_pageHeight;
};
