#include <cmath>
#include <climits>
#include <vector>

#include "fileio/CVectorExport.h"
#include "fileio/CVectorPathWalker.h"

namespace {

const unsigned StockNullPen = 0x80000008;

// Truncates toward zero; values past the int range keep its ends.
int TruncPoint(float v)
{
    if (!(v > static_cast<float>(INT_MIN)))
        return INT_MIN;
    if (v >= static_cast<float>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(v);
}

const char Application[] = "Skarnel PRO";

// The description's length in UTF-16 units (application name, zero, title,
// two zeros) and the header size, 100 bytes and the description padded to 4.
unsigned DescriptionLength(const std::string& title)
{
    return static_cast<unsigned>(sizeof Application - 1 + title.size() + 3);
}

unsigned HeaderSize(const std::string& title)
{
    return (100 + 2 * DescriptionLength(title) + 3) / 4 * 4;
}

} // namespace

// The points of one colour group as EMF path records; runs of consecutive
// cubic segments become one EMR_POLYBEZIERTO16, written when a move or line
// follows and at the end of each path. With no file it only counts.
class CEMFRecordPass : public CVectorPathWalker
{
public:
    CEMFRecordPass(CVectorExport& owner, FILE* file, int& records, unsigned& bytes)
        : m_owner(owner), m_file(file), m_records(records), m_bytes(bytes)
    {}

    void Path(const CPolynome& path)
    {
        Walk(path);
        FlushRun();
    }

protected:
    void MoveTo(float x, float y) override { Point(27, x, y); }
    void LineTo(float x, float y) override { Point(54, x, y); }
    void CubicTo(const float* p) override
    {
        for (int i = 0; i < 3; ++i)
            m_run.push_back(POINT{TruncPoint(p[2 * i]), TruncPoint(p[2 * i + 1])});
    }

private:
    void Point(unsigned type, float x, float y)
    {
        FlushRun();
        if (m_file != nullptr) {
            CVectorExport::WriteInt32(m_file, type);
            CVectorExport::WriteInt32(m_file, 16);
            CVectorExport::WriteInt32(m_file, static_cast<unsigned>(TruncPoint(x)));
            CVectorExport::WriteInt32(m_file, static_cast<unsigned>(TruncPoint(y)));
        }
        ++m_records;
        m_bytes += 16;
    }

    void FlushRun()
    {
        if (m_run.empty())
            return;
        m_owner.WriteEMFPolyBezierTo16(m_file, m_run.data(), static_cast<int>(m_run.size() / 3), m_records, m_bytes);
        m_run.clear();
    }

    CVectorExport& m_owner;
    FILE* m_file;
    int& m_records;
    unsigned& m_bytes;
    std::vector<POINT> m_run;
};

void CVectorExport::WriteInt32(FILE* file, unsigned value)
{
    if (file == nullptr)
        return;
    for (int i = 0; i < 4; ++i)
        fputc(static_cast<int>((value >> (8 * i)) & 0xFF), file);
}

void CVectorExport::WriteInt16(FILE* file, unsigned value)
{
    if (file == nullptr)
        return;
    fputc(static_cast<int>(value & 0xFF), file);
    fputc(static_cast<int>((value >> 8) & 0xFF), file);
}

int CVectorExport::EMFColorIndex(COLORREF color) const
{
    for (int k = 0; k < m_colorCount; ++k)
        if (m_colorTable[k] == color)
            return k;
    return 0;
}

void CVectorExport::WriteEMFWorldTransform(FILE* file, int& records, unsigned& bytes)
{
    const float one = 1.0f;
    unsigned oneBits = 0;
    memcpy(&oneBits, &one, sizeof oneBits);
    const unsigned words[8] = {35, 32, oneBits, 0, 0, oneBits, 0, 0};
    for (unsigned w : words)
        WriteInt32(file, w);
    ++records;
    bytes += 32;
}

void CVectorExport::WriteEMFCreatePen(FILE* file, int handle, COLORREF color, int& records, unsigned& bytes)
{
    // One logical unit wide, one canvas pixel as in the other formats: a
    // zero width is a device hairline that readers draw at their whim.
    const unsigned pen[7] = {38, 28, static_cast<unsigned>(handle), 0, 1, 0, color};
    for (unsigned w : pen)
        WriteInt32(file, w);
    const unsigned brush[6] = {39, 24, static_cast<unsigned>(handle + 1), 0, color, 0};
    for (unsigned w : brush)
        WriteInt32(file, w);
    records += 2;
    bytes += 28 + 24;
}

void CVectorExport::WriteEMFPolyBezierTo16(FILE* file, const POINT* points, int segments, int& records, unsigned& bytes)
{
    const unsigned size = 28 + 12 * static_cast<unsigned>(segments);
    const unsigned head[7] = {88, size, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 3 * static_cast<unsigned>(segments)};
    for (unsigned w : head)
        WriteInt32(file, w);
    // Coordinates past the signed 16-bit range wrap.
    for (int i = 0; i < 3 * segments; ++i) {
        WriteInt16(file, static_cast<unsigned>(points[i].x));
        WriteInt16(file, static_cast<unsigned>(points[i].y));
    }
    ++records;
    bytes += size;
}

void CVectorExport::WriteEMFRecords(FILE* file, int colours, int& records, unsigned& bytes)
{
    WriteEMFWorldTransform(file, records, bytes);
    for (int k = 0; k < colours; ++k)
        WriteEMFCreatePen(file, 2 * k + 1, m_colorTable[k], records, bytes);
    const unsigned fillMode[3] = {19, 12, 1};
    for (unsigned w : fillMode)
        WriteInt32(file, w);
    ++records;
    bytes += 12;

    const int count = static_cast<int>(m_paths->GetSize());
    CEMFRecordPass pass(*this, file, records, bytes);
    for (int start = 0; start < count;) {
        // Filled and open paths of one colour are separate groups: one path
        // is either stroked with the pen or filled with the null pen.
        const int end = CVectorPathWalker::PaintGroupEnd(*m_paths, start);
        const CPolynome& first = CVectorPathWalker::PathAt(*m_paths, start);
        const unsigned k = static_cast<unsigned>(EMFColorIndex(first.m_exportColor));
        const unsigned begin[8] = {59, 8, 37, 12, first.m_strokeOnly ? 2 * k + 1 : StockNullPen, 37, 12, 2 * k + 2};
        for (unsigned w : begin)
            WriteInt32(file, w);
        records += 3;
        bytes += 8 + 12 + 12;
        for (int i = start; i < end; ++i)
            pass.Path(CVectorPathWalker::PathAt(*m_paths, i));
        const bool stroke = first.m_strokeOnly != 0;
        const unsigned finish[8] = {60, 8, stroke ? 64u : 62u, 24, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF};
        for (unsigned w : finish)
            WriteInt32(file, w);
        records += 2;
        bytes += 8 + 24;
        start = end;
    }
}

void CVectorExport::MeasureEMF(int& colours, int& records, unsigned& bytes, int headerSize)
{
    // Distinct colours, each new one put at the head of the list, so the
    // table holds them in reverse order of first appearance.
    std::vector<COLORREF> list;
    const int count = static_cast<int>(m_paths->GetSize());
    for (int i = 0; i < count; ++i) {
        const COLORREF c = CVectorPathWalker::PathAt(*m_paths, i).m_exportColor;
        bool known = false;
        for (COLORREF k : list)
            known = known || k == c;
        if (!known)
            list.insert(list.begin(), c);
    }
    delete[] m_colorTable;
    m_colorCount = static_cast<int>(list.size());
    m_colorTable = new COLORREF[list.size() + 1];
    for (size_t i = 0; i < list.size(); ++i)
        m_colorTable[i] = list[i];
    colours = m_colorCount;

    records = 1;
    bytes = static_cast<unsigned>(headerSize);
    WriteEMFRecords(nullptr, colours, records, bytes);
    ++records;
    bytes += 20;
}

void CVectorExport::WriteEMFHeader(FILE* file, const std::string& title, const RECT& page, int colours, int records,
                                   unsigned bytes)
{
    const unsigned D = DescriptionLength(title);
    const unsigned S = HeaderSize(title);
    const unsigned W = static_cast<unsigned>(page.right);
    const unsigned H = static_cast<unsigned>(page.bottom);
    // The frame and the reference device (1280 x 1024 pixels on 320 x 256
    // millimetres) give square pixels of a quarter millimetre: a reader
    // that sizes the page from the frame keeps the drawing's proportions.
    const unsigned head[10] = {1, S, 0, 0, W, H, 0, 0, W * 32000 / 1280, H * 25600 / 1024};
    for (unsigned w : head)
        WriteInt32(file, w);
    WriteInt32(file, 0x464D4520);
    WriteInt32(file, 0x10000);
    WriteInt32(file, bytes);
    WriteInt32(file, static_cast<unsigned>(records));
    WriteInt16(file, static_cast<unsigned>(2 * colours + 1));
    WriteInt16(file, 0);
    const unsigned tail[9] = {D, 100, 0, 1280, 1024, 320, 256, 0, 0};
    for (unsigned w : tail)
        WriteInt32(file, w);
    WriteInt32(file, 0);
    for (const char* a = Application; *a != 0; ++a)
        WriteInt16(file, static_cast<unsigned char>(*a));
    WriteInt16(file, 0);
    for (char t : title)
        WriteInt16(file, static_cast<unsigned char>(t) & 0x7F);
    WriteInt16(file, 0);
    WriteInt16(file, 0);
    if (D % 2 != 0)
        WriteInt16(file, 0);
}

void CVectorExport::WriteEMF(FILE* file, const std::string& title, const RECT& page)
{
    const int headerSize = static_cast<int>(HeaderSize(title));
    int colours = 0;
    int records = 0;
    unsigned bytes = 0;
    MeasureEMF(colours, records, bytes, headerSize);
    WriteEMFHeader(file, title, page, colours, records, bytes);
    int written = 0;
    unsigned writtenBytes = 0;
    WriteEMFRecords(file, colours, written, writtenBytes);
    const unsigned eof[5] = {14, 20, 0, 16, 20};
    for (unsigned w : eof)
        WriteInt32(file, w);
}
