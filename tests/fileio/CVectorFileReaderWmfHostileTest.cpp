// Damaged and hostile metafiles imported as objects: each is refused or read
// within a bounded time and memory, with every object of a bounded size.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "document/CZelkoraDoc.h"
#include "fileio/CVectorFileReader.h"
#include "objects/CDrawObject.h"
#include "tests/fileio/ExportPaths.h"
#include "tests/fileio/WmfBytes.h"
#include "tests/support/FakeUserPrompt.h"
#include "tests/support/HostileInput.h"
#include "tests/support/RecordedMetafile.h"

namespace {

using Bytes = HostileInput::Bytes;

// Each import ends within this time and raises committed memory by at most this much.
constexpr double kSecondsPerCase = 10.0;
constexpr size_t kBytesPerCase = size_t(192) << 20;
// Objects of a 400-pixel-wide import stay within 4 widths a side, pens
// within an eighth of that (with room for the outline's margin): a 200-pixel
// outline band, three line sizes to the pixel of a line.
constexpr int kMaxSide = 1600 + 2 * 200 + 8;
constexpr int kMaxOutlineWidth = 17654;
constexpr int kMaxLineSize = 3 * 200;

// Pens, brushes, shapes, lines and text.
void SmallDrawing(HDC dc, int penWidth)
{
    HPEN pen = CreatePen(PS_SOLID, penWidth, RGB(0, 0, 255));
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Rectangle(dc, 10, 10, 60, 40);
    Ellipse(dc, 70, 10, 120, 60);
    const POINT points[] = {{130, 10}, {190, 20}, {150, 70}};
    Polygon(dc, points, 3);
    Polyline(dc, points, 3);
    MoveToEx(dc, 5, 5, nullptr);
    LineTo(dc, 100, 90);
    HFONT font = CreateFontW(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"Arial");
    HGDIOBJ oldFont = SelectObject(dc, font);
    TextOutA(dc, 20, 70, "Hi", 2);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

// A small drawing recorded by the system, after what `extra` draws.
Bytes RecordedWmf(const std::function<void(HDC)>& extra, int penWidth = 2)
{
    return RecordedMetafile::Wmf(
        [&](HDC dc) {
            extra(dc);
            SmallDrawing(dc, penWidth);
        },
        400, 200);
}

// The bytes with every window extent record's parameters replaced.
Bytes WithWindowExtent(Bytes bytes, int width, int height)
{
    for (size_t at = 18; at + 10 <= bytes.size();) {
        const size_t words = bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | size_t(bytes[at + 3]) << 24;
        if (words < 3)
            break;
        if (bytes[at + 4] == 0x0C && bytes[at + 5] == 0x02) {
            bytes[at + 6] = static_cast<uint8_t>(height);
            bytes[at + 7] = static_cast<uint8_t>(height >> 8);
            bytes[at + 8] = static_cast<uint8_t>(width);
            bytes[at + 9] = static_cast<uint8_t>(width >> 8);
        }
        at += 2 * words;
    }
    return bytes;
}

// Many two-ring shapes, as a drawing of letters records them.
void PolyPolygons(HDC dc, int count)
{
    for (int i = 0; i < count; ++i) {
        const int x = i % 40 * 10, y = i / 40 * 10;
        const POINT points[] = {{x, y},         {x + 8, y},     {x + 8, y + 8}, {x, y + 8},
                                {x + 2, y + 2}, {x + 6, y + 2}, {x + 4, y + 6}};
        const INT counts[] = {4, 3};
        PolyPolygon(dc, points, counts, 2);
    }
}

class VectorFileReaderWmfHostile : public ::testing::Test
{
protected:
    // Imports the bytes 400 pixels wide: the number of shapes, -1 when refused.
    int Import(const Bytes& bytes)
    {
        const CString path = folder.File(L"hostile.wmf");
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        if (!bytes.empty())
            file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.Close();
        document = std::make_unique<CZelkoraDoc>();
        CObList made;
        const ReaderBound bound;
        const int shapes = CVectorFileReader::ImportMetafile(document.get(), nullptr, path, 400, 100000, false, made);
        EXPECT_LE(bound.Seconds(), kSecondsPerCase);
        EXPECT_LE(bound.PeakGrowth(), kBytesPerCase);
        for (POSITION pos = document->Objects.GetHeadPosition(); pos != nullptr;) {
            const CDrawObject* object = document->Objects.GetNext(pos);
            EXPECT_LE(object->Box.m_widthInt, kMaxSide);
            EXPECT_LE(object->Box.m_heightInt, kMaxSide);
            EXPECT_LE(object->OutlineWidth, kMaxOutlineWidth);
            EXPECT_LE(object->OpenLineSize, kMaxLineSize);
        }
        return shapes;
    }

    ScratchFolder folder{L"WmfHostile"};
    ScopedUserPrompt prompts;
    // The document of the last import.
    std::unique_ptr<CZelkoraDoc> document;
};

TEST_F(VectorFileReaderWmfHostile, DamagedFilesStayBounded)
{
    const Bytes valid = RecordedWmf([](HDC) {});
    ASSERT_EQ(6, Import(valid));
    HostileInput hostile(701);
    for (int i = 0; i < 80; ++i) {
        SCOPED_TRACE(i);
        Import(hostile.Mutate(valid));
    }
}

TEST_F(VectorFileReaderWmfHostile, NamedFaults)
{
    const Bytes valid = RecordedWmf([](HDC) {});
    const struct
    {
        const char* name;
        std::function<Bytes()> bytes;
        int shapes;
    } cases[] = {
        {"1-unit window", [] { return RecordedWmf([](HDC dc) { SetWindowExtEx(dc, 1, 1, nullptr); }); }, 6},
        {"pen 32,767 wide", [] { return RecordedWmf([](HDC) {}, 32767); }, 6},
        {"1-unit window and pen 32,767 wide",
         [] { return RecordedWmf([](HDC dc) { SetWindowExtEx(dc, 1, 1, nullptr); }, 32767); }, 6},
        {"record size past the end",
         [&] {
             Bytes b = valid;
             b[18 + 3] = 0x7F;
             return b;
         },
         -1},
        {"header size past the end",
         [&] {
             Bytes b = valid;
             b[6 + 2] = 0x7F;
             return b;
         },
         -1},
        {"no end record", [&] { return Bytes(valid.begin(), valid.end() - 6); }, -1},
        {"many shapes in an empty, tall window",
         [] { return WithWindowExtent(RecordedWmf([](HDC dc) { PolyPolygons(dc, 300); }), 0, -32768); }, 306},
        {"many shapes in a window 1 unit wide and 30,000 high",
         [] { return WithWindowExtent(RecordedWmf([](HDC dc) { PolyPolygons(dc, 300); }), 1, 30000); }, 306},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.shapes, Import(c.bytes()));
    }
}

// One polypolygon of small triangles scattered over the window, each given
// twice when `twins`. (Wine's metafile recorder faults on a polypolygon of
// 30,000 polygons: the records are written here.)
Bytes Rings(int count, bool twins, int penWidth)
{
    std::mt19937 random(145);
    std::vector<POINT> points;
    while (static_cast<int>(points.size()) < 3 * count) {
        const LONG x = static_cast<LONG>(random() % 390), y = static_cast<LONG>(random() % 190);
        for (int copy = 0; copy < (twins ? 2 : 1) && static_cast<int>(points.size()) < 3 * count; ++copy)
            points.insert(points.end(), {{x, y}, {x + 8, y}, {x + 4, y + 7}});
    }
    WmfBytes wmf;
    wmf.WindowExt(200, 400).Pen(PS_SOLID, penWidth, RGB(0, 0, 255)).Select(0);
    wmf.Head(3 + 1 + static_cast<unsigned long>(count) + 2 * static_cast<unsigned long>(points.size()), 0x0538)
        .Word(count);
    for (int i = 0; i < count; ++i)
        wmf.Word(3);
    for (const POINT& p : points)
        wmf.Word(p.x).Word(p.y);
    wmf.End();
    ScratchFolder folder{L"WmfRings"};
    const CString path = folder.File(L"rings.wmf");
    wmf.Save(path);
    CFile file(path, CFile::modeRead);
    Bytes bytes(static_cast<size_t>(file.GetLength()));
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// `count` rectangles 5 units a side with a pen `penWidth` wide.
Bytes SmallRectangles(int count, int penWidth)
{
    return RecordedMetafile::Wmf(
        [&](HDC dc) {
            HPEN pen = CreatePen(PS_SOLID, penWidth, RGB(0, 0, 255));
            HGDIOBJ old = SelectObject(dc, pen);
            for (int i = 0; i < count; ++i)
                Rectangle(dc, i % 40 * 10, i / 40 % 20 * 10, i % 40 * 10 + 5, i / 40 % 20 * 10 + 5);
            SelectObject(dc, old);
            DeleteObject(pen);
        },
        400, 200);
}

// A polyline of `count` points running up and down the window, or `count`
// separate lines across it.
Bytes CrossingLines(int count, int style, int penWidth, bool separate)
{
    return RecordedMetafile::Wmf(
        [&](HDC dc) {
            std::mt19937 random(1450);
            HPEN pen = CreatePen(style, penWidth, RGB(0, 0, 255));
            HGDIOBJ old = SelectObject(dc, pen);
            std::vector<POINT> points;
            for (int i = 0; i < count; ++i)
                points.push_back({static_cast<LONG>(random() % 400), i % 2 == 0 ? 0 : 199});
            if (separate) {
                for (int i = 0; i + 1 < count; i += 2) {
                    MoveToEx(dc, points[i].x, points[i].y, nullptr);
                    LineTo(dc, points[i + 1].x, points[i + 1].y);
                }
            } else {
                Polyline(dc, points.data(), count);
            }
            SelectObject(dc, old);
            DeleteObject(pen);
        },
        400, 200);
}

// Small files made to cost much: each is read or cut short with the
// import's message, within the time and memory bound, its shapes within the
// largest object side with their pens.
TEST_F(VectorFileReaderWmfHostile, CraftedShapesStayBounded)
{
    const struct
    {
        const char* name;
        std::function<Bytes()> bytes;
        int least; // shapes read at least
    } cases[] = {
        {"30,000 rings with a 10-unit pen", [] { return Rings(30000, false, 10); }, 1},
        {"65,535 rings with a 10-unit pen", [] { return Rings(65535, false, 10); }, 0},
        {"30,000 rings in twins", [] { return Rings(30000, true, 10); }, 1},
        {"a rectangle with a 1,000-unit pen", [] { return SmallRectangles(1, 1000); }, 1},
        {"200 small rectangles with a 32,767-unit pen", [] { return SmallRectangles(200, 32767); }, 200},
        {"2,000 small rectangles with a 32,767-unit pen", [] { return SmallRectangles(2000, 32767); }, 100},
        {"a polyline of 10,000 crossing segments, thin pen", [] { return CrossingLines(10000, PS_SOLID, 1, false); },
         1},
        {"a polyline of 10,000 crossing segments, null pen", [] { return CrossingLines(10000, PS_NULL, 1, false); }, 0},
        {"a polyline of 10,000 crossing segments, flat 8-unit pen",
         [] { return CrossingLines(10000, PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, 8, false); }, 1},
        {"1,000 long lines", [] { return CrossingLines(2000, PS_SOLID, 1, true); }, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.prompt.texts.clear();
        const int shapes = Import(c.bytes());
        EXPECT_GE(shapes, c.least);
        EXPECT_LE(prompts.prompt.texts.size(), 1u);
        long long kept = 0;
        for (POSITION pos = document->Objects.GetHeadPosition(); pos != nullptr;) {
            const CDrawObject* object = document->Objects.GetNext(pos);
            kept += CVectorFileReader::KeptBytesOf(*object);
            if (object->Type == OBJ_BITMAPC)
                continue;
            EXPECT_LE(object->Box.m_widthInt, 1604);
            EXPECT_LE(object->Box.m_heightInt, 1604);
        }
        // What the import keeps, with the last object that passed the bound.
        EXPECT_LE(kept, CVectorFileReader::kMaxKeptBytes + 4 * 1608 * 1608);
    }
}

} // namespace
