#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "geometry/CPolynome.h"

namespace {

// A memory device context carrying "DejaVu Sans" at height 500. Wine here
// has no Tahoma of its own (it would substitute); the host's DejaVu Sans is
// what its font mapper offers as a real TrueType face.
class TextDevice
{
public:
    TextDevice()
    {
        dc = CreateCompatibleDC(nullptr);
        font = CreateFontW(500, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS,
                           ANTIALIASED_QUALITY, DEFAULT_PITCH, L"DejaVu Sans");
        old = SelectObject(dc, font);
    }
    ~TextDevice()
    {
        SelectObject(dc, old);
        DeleteObject(font);
        DeleteDC(dc);
    }
    CString Face() const
    {
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, face);
        return CString(face);
    }
    int MoveCount(const CPolynome& path) const
    {
        int moves = 0;
        for (int i = 0; i < path.GetCount(); ++i)
            moves += path.GetItem(i)->m_type == 6 ? 1 : 0;
        return moves;
    }

    HDC dc = nullptr;
    HFONT font = nullptr;
    HGDIOBJ old = nullptr;
};

struct Bounds
{
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
};

Bounds BoundsOf(const CPolynome& path)
{
    Bounds b;
    for (int i = 0; i < path.GetCount(); ++i) {
        const CPolynomeItem* item = path.GetItem(i);
        b.minX = std::min(b.minX, item->m_x);
        b.maxX = std::max(b.maxX, item->m_x);
        b.minY = std::min(b.minY, item->m_y);
        b.maxY = std::max(b.maxY, item->m_y);
    }
    return b;
}

} // namespace

TEST(CPolynomeText, FontIsAvailable)
{
    TextDevice device;
    EXPECT_STREQ(L"DejaVu Sans", (LPCTSTR)device.Face());
    TEXTMETRICW metrics = {};
    ASSERT_TRUE(GetTextMetricsW(device.dc, &metrics));
    EXPECT_TRUE(metrics.tmPitchAndFamily & TMPF_TRUETYPE);
}

TEST(CPolynomeText, OneGlyphBecomesClosedFiguresInsideTheBox)
{
    TextDevice device;
    CPolynome path;
    path.m_drawExtent = 400;
    path.SetFromText(device.dc, L"O", 0);
    ASSERT_GT(path.GetCount(), 8);
    EXPECT_EQ(6, path.GetItem(0)->m_type);
    // An O is an outer and an inner contour.
    EXPECT_EQ(2, device.MoveCount(path));
    for (int i = 0; i < path.GetCount(); ++i) {
        const BYTE t = path.GetItem(i)->m_type;
        EXPECT_TRUE(t == 2 || t == 3 || t == 4 || t == 5 || t == 6) << "item " << i << " type " << int(t);
    }
    // Bezier points come in triples.
    for (int i = 0; i < path.GetCount(); ++i) {
        const BYTE t = path.GetItem(i)->m_type;
        if (t == 4 || t == 5) {
            ASSERT_LT(i + 2, path.GetCount());
            i += 2;
        }
    }
    const Bounds b = BoundsOf(path);
    EXPECT_GT(b.minX, 0.0);
    EXPECT_LE(b.maxX, 1000.0);
    EXPECT_GT(b.maxX, 700.0);
    // The glyph sits on the baseline, above the descent.
    EXPECT_GT(b.minY, 0.0);
    EXPECT_LT(b.maxY, 1000.0);
    EXPECT_GT(b.maxY - b.minY, 500.0);
    EXPECT_EQ(400, path.m_drawExtent);
}

TEST(CPolynomeText, TrailingLineBreakAddsAnEmptyLine)
{
    TextDevice device;
    CPolynome path;
    path.SetFromText(device.dc, L"O\r\n", 0);
    ASSERT_GT(path.GetCount(), 0);
    EXPECT_LT(BoundsOf(path).maxY, 500.0);
}

TEST(CPolynomeText, CentredShortLineStartsHalfTheDifferenceIn)
{
    TextDevice device;
    SIZE one = {}, four = {};
    GetTextExtentPoint32W(device.dc, L"O", 1, &one);
    GetTextExtentPoint32W(device.dc, L"OOOO", 4, &four);
    CPolynome centred, left;
    centred.SetFromText(device.dc, L"O\r\nOOOO", 1);
    left.SetFromText(device.dc, L"O\r\nOOOO", 0);
    ASSERT_EQ(left.GetCount(), centred.GetCount());
    ASSERT_EQ(10, device.MoveCount(centred));
    // Same normalisation width (the long line) in both: the first glyph moves by the offset.
    const double shift = (four.cx - one.cx) / 2 * 1000.0 / four.cx;
    EXPECT_NEAR(shift, centred.GetItem(0)->m_x - left.GetItem(0)->m_x, 1000.0 / four.cx);
    EXPECT_NEAR(left.GetItem(left.GetCount() - 1)->m_x, centred.GetItem(centred.GetCount() - 1)->m_x, 1e-9);
}

TEST(CPolynomeText, BareLineFeedKeepsTheCharacterBeforeIt)
{
    TextDevice device;
    CPolynome path;
    path.SetFromText(device.dc, L"OO\nO", 0);
    EXPECT_EQ(6, device.MoveCount(path));
}

TEST(CPolynomeText, BlankTextGivesAnEmptyPath)
{
    TextDevice device;
    CPolynome path;
    path.AddItem(1, 2, 6);
    path.SetFromText(device.dc, L"  \r\n", 0);
    EXPECT_EQ(0, path.GetCount());
}
