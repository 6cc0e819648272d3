/*
 * Writes the paths as DXF text in three sections: a header with the page size, a layer table and
 * the entities, where each figure becomes a POLYLINE and curves are sampled into vertices.
 * WriteDXF fixes the order and stores the page height that the entities need. The layer table and
 * the polylines both derive a layer name from NearestDXFColor, so every path lands on a declared
 * layer. The colour table behind that lookup is computed once from a formula and a few fixed
 * entries.
 */
#include <cmath>

#include "fileio/CVectorExport.h"
#include "fileio/CVectorPathWalker.h"

namespace {

int RoundHalfUp(double v)
{
    return static_cast<int>(std::floor(v + 0.5));
}

// The DXF colour table, index 1..255 (entry 0 unused).
struct CDXFColorTable
{
    // Plain ints, because entries 30 and 31 hold a red of 256, which a byte would turn into 0.
    int rgb[256][3];

    CDXFColorTable()
    {
        static const int basic[8][3] = {{0, 0, 0},     {255, 0, 0}, {255, 255, 0}, {0, 255, 0},
                                        {0, 255, 255}, {0, 0, 255}, {255, 0, 255}, {255, 255, 255}};
        for (int i = 0; i < 8; ++i)
            Set(i, basic[i][0], basic[i][1], basic[i][2]);
        // Entries 8 and 9 repeat the white of 7. The search keeps the lower index on a tie, so it
        // never returns them.
        Set(8, 255, 255, 255);
        Set(9, 255, 255, 255);
        static const int u[4] = {0, 64, 128, 192};
        static const int d[4] = {255, 192, 128, 64};
        static const double shade[5] = {1, 0.65, 0.5, 0.3, 0.15};
        // 24 hues of ten entries fill 10 to 249. For k = 5, q is 1 and b is 192, so entry 60 is
        // (192, 255, 0). Odd entries go halfway to white before shading: 61 is (224, 255, 128),
        // and 63, at shade 0.65, is (146, 166, 83).
        for (int k = 0; k < 24; ++k) {
            const int q = k / 4;
            const int a = u[k % 4];
            const int b = d[k % 4];
            const int full[6][3] = {{255, a, 0}, {b, 255, 0}, {0, 255, a}, {0, b, 255}, {a, 0, 255}, {255, 0, b}};
            for (int s = 0; s < 10; ++s) {
                int* entry = rgb[10 + 10 * k + s];
                for (int c = 0; c < 3; ++c) {
                    double v = full[q][c];
                    if (s % 2 != 0)
                        v = RoundHalfUp(v + (255 - v) / 2);
                    entry[c] = RoundHalfUp(v * shade[s / 2]);
                }
            }
        }
        // These must follow the loop, which fills the same indexes and would otherwise overwrite
        // them.
        Set(10, 255, 9, 0);
        Set(30, 256, 128, 0);
        Set(31, 256, 192, 0);
        Set(82, 42, 160, 0);
        Set(83, 104, 160, 80);
        Set(103, 83, 166, 118);
        static const int greys[6] = {84, 119, 153, 187, 222, 255};
        for (int i = 0; i < 6; ++i)
            Set(250 + i, greys[i], greys[i], greys[i]);
    }

    void Set(int index, int r, int g, int b)
    {
        rgb[index][0] = r;
        rgb[index][1] = g;
        rgb[index][2] = b;
    }
};

const CDXFColorTable& ColorTable()
{
    static const CDXFColorTable table;
    return table;
}

// The polylines of the entities section; the open polyline and the current
// point run on across paths, each path writing on its own colour's layer.
class CDXFPolylines : public CVectorPathWalker
{
public:
    explicit CDXFPolylines(FILE* file) : m_file(file) {}

    void Path(const CPolynome& path)
    {
        snprintf(m_layer, sizeof m_layer, "C%d", CVectorExport::NearestDXFColor(path.m_exportColor));
        m_closed = path.m_strokeOnly == 0;
        Walk(path);
    }

    void Finish()
    {
        // MoveTo ends only the polyline before it, so the last one is ended here; without this
        // call the section would close with a polyline still open.
        if (m_open)
            fputs("  0\nSEQEND\n  8\n0\n", m_file);
        m_open = false;
    }

protected:
    void MoveTo(float x, float y) override
    {
        if (m_open)
            fprintf(m_file, "  0\nSEQEND\n  8\n%s\n", m_layer);
        fprintf(m_file, "  0\nPOLYLINE\n  8\n%s\n  66\n1\n  10\n%f\n  20\n%f\n", m_layer, x, y);
        // Every figure of a filled path is a closed outline: readers that
        // fill or hatch need the flag.
        if (m_closed)
            fputs("  70\n1\n", m_file);
        m_open = true;
        // The point in the POLYLINE record is not part of the outline, so the start is written
        // again as its first vertex.
        Vertex(x, y);
        SetCurrent(x, y);
    }

    void LineTo(float x, float y) override
    {
        Vertex(x, y);
        SetCurrent(x, y);
    }

    void CubicTo(const float* p) override
    {
        const double x0 = std::trunc(m_x);
        const double y0 = std::trunc(m_y);
        const double x1 = std::trunc(p[0]);
        const double y1 = std::trunc(p[1]);
        const double x2 = std::trunc(p[2]);
        const double y2 = std::trunc(p[3]);
        const double x3 = std::trunc(p[4]);
        const double y3 = std::trunc(p[5]);
        // t runs in single precision: after fifty steps of 0.02 it is still
        // just below 1, so the 51st vertex falls on the end point.
        for (float t = 0; t < 1; t += 0.02f) {
            const double s = t;
            const double r = 1 - s;
            const double b0 = r * r * r;
            const double b1 = 3 * s * r * r;
            const double b2 = 3 * s * s * r;
            const double b3 = s * s * s;
            Vertex(b0 * x0 + b1 * x1 + b2 * x2 + b3 * x3 + 0.5, b0 * y0 + b1 * y1 + b2 * y2 + b3 * y3 + 0.5);
        }
        SetCurrent(p[4], p[5]);
    }

private:
    void Vertex(double x, double y) { fprintf(m_file, "  0\nVERTEX\n  8\n%s\n  10\n%f\n  20\n%f\n", m_layer, x, y); }
    void SetCurrent(float x, float y)
    {
        m_x = x;
        m_y = y;
    }

    FILE* m_file;
    char m_layer[16] = "0";
    bool m_open = false;
    bool m_closed = false;
    float m_x = 0;
    float m_y = 0;
};

} // namespace

void CVectorExport::DXFColorEntry(int index, int rgb[3])
{
    // An index outside 1 to 255 reads entry 0, which is black, instead of running past the table.
    const int i = index < 1 || index > 255 ? 0 : index;
    for (int c = 0; c < 3; ++c)
        rgb[c] = ColorTable().rgb[i][c];
}

int CVectorExport::NearestDXFColor(COLORREF color)
{
    const int r = GetRValue(color);
    const int g = GetGValue(color);
    const int b = GetBValue(color);
    const CDXFColorTable& table = ColorTable();
    // Index 7 is drawn black on a light sheet (white on a dark one), and the
    // table has no black of its own: black and the colours nearest to it
    // take 7.
    long long best = static_cast<long long>(r) * r + static_cast<long long>(g) * g + static_cast<long long>(b) * b;
    // (10, 10, 10) is at squared distance 300 from black and no entry is nearer, so it stays at 7;
    // (38, 0, 0) matches entry 18 exactly.
    int bestIndex = 7;
    for (int i = 1; i <= 255; ++i) {
        const long long dr = r - table.rgb[i][0];
        const long long dg = g - table.rgb[i][1];
        const long long db = b - table.rgb[i][2];
        const long long distance = dr * dr + dg * dg + db * db;
        if (distance < best) {
            best = distance;
            bestIndex = i;
        }
    }
    return bestIndex;
}

void CVectorExport::WriteDXFLayers(FILE* file)
{
    bool used[256] = {};
    const int count = static_cast<int>(m_paths->GetSize());
    // One lookup per run of equal colours is enough. Different colours can share a layer: (255, 0,
    // 0) and (254, 0, 0) both give index 1, so C1 is declared once.
    for (int start = 0; start < count; start = CVectorPathWalker::GroupEnd(*m_paths, start))
        used[NearestDXFColor(CVectorPathWalker::PathAt(*m_paths, start).m_exportColor)] = true;
    fputs("  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  70\n     2048\n", file);
    fputs("  0\nLAYER\n  2\n0\n  70\n    0\n  62\n     7\n  6\nCONTINUOUS\n", file);
    // The index serves as layer name and as layer colour; the polylines carry no colour of their
    // own and take it from the layer.
    for (int j = 1; j <= 255; ++j)
        if (used[j])
            fprintf(file, "  0\nLAYER\n   2\nC%d\n  70\n     64\n  62\n%d\n  6\nCONTINUOUS\n", j, j);
    fputs("  0\nENDTAB\n  0\nENDSEC\n", file);
}

void CVectorExport::WriteDXFEntities(FILE* file)
{
    fputs("  0\nSECTION\n  2\nENTITIES\n", file);
    // One object serves all paths, as its open polyline carries over from path to path. The two
    // settings below must be in place before the first Path call.
    CDXFPolylines polylines(file);
    polylines.m_flipY = 1;
    polylines.m_pageHeight = m_pageHeight;
    const int count = static_cast<int>(m_paths->GetSize());
    for (int i = 0; i < count; ++i)
        polylines.Path(CVectorPathWalker::PathAt(*m_paths, i));
    polylines.Finish();
    fputs("  0\nENDSEC\n  0\nEOF\n", file);
}

void CVectorExport::WriteDXF(FILE* file, const std::string&, const RECT& page)
{
    m_pageHeight = static_cast<float>(page.bottom);
    fputs("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n", file);
    fprintf(file, "  9\n$EXTMIN\n  10\n %f\n  20\n %f\n  30\n 0.000000\n", 0.0, 0.0);
    fprintf(file, "  9\n$EXTMAX\n  10\n %f\n  20\n %f\n  30\n 0.000000\n", static_cast<double>(page.right),
            static_cast<double>(page.bottom));
    fputs("  0\nENDSEC\n", file);
    WriteDXFLayers(file);
    WriteDXFEntities(file);
}
