/*
 * Tests CBlackProfile, a curve of points with x and y from 0 to 1 that is turned into a 256-entry
 * table. The first tests use the object alone: they build curves, read m_table and compare saved
 * files with bytes put together by PointFile. The fixture tests place the editor in a host window,
 * send it mouse messages in client pixels and read back points, drag state and posted WM_HSCROLL
 * codes. Codes drains those messages, so a second call reports just what came after the first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "controls/CBlackProfile.h"
#include "platform/classlib/CArchiveException.h"
#include "platform/classlib/CFile.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

CString TempPath(LPCTSTR lpszName)
{
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    return CString(folder) + lpszName;
}

void WriteBytes(const CString& path, const std::vector<BYTE>& bytes)
{
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

std::vector<BYTE> ReadBytes(const CString& path)
{
    CFile file(path, CFile::modeRead);
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

void Append(std::vector<BYTE>& bytes, const void* p, size_t n)
{
    const BYTE* b = static_cast<const BYTE*>(p);
    bytes.insert(bytes.end(), b, b + n);
}

// A point file: the count, then the points' doubles.
std::vector<BYTE> PointFile(int nCount, const std::vector<std::pair<double, double>>& points)
{
    // nCount is written as given and not checked against points, which lets the damage tests claim
    // 3 points while holding 2. A sound file takes 4 + 16 * n bytes, 52 for three points.
    std::vector<BYTE> bytes;
    Append(bytes, &nCount, 4);
    for (const auto& p : points) {
        Append(bytes, &p.first, 8);
        Append(bytes, &p.second, 8);
    }
    return bytes;
}

std::vector<std::pair<double, double>> PointsOf(const CBlackProfile& profile)
{
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < profile.GetPointCount(); ++i)
        points.emplace_back(profile.GetPoint(i)->x, profile.GetPoint(i)->y);
    return points;
}

} // namespace

TEST(CBlackProfileTest, CurveTables)
{
    CBlackProfile diagonal;
    diagonal.SetMode(FALSE);
    for (int i = 0; i < 256; ++i)
        EXPECT_NEAR(diagonal.m_table[i], i, 2) << i;
    for (int i = 1; i < 256; ++i)
        EXPECT_GE(diagonal.m_table[i], diagonal.m_table[i - 1]) << i;

    // A flat segment stays exactly flat and the next one does not dip below it.
    CBlackProfile flat;
    flat.DeleteAllPoints();
    flat.AddPoint(0.0, 0.2);
    flat.AddPoint(0.5, 0.2);
    flat.AddPoint(1.0, 1.0);
    flat.Rebuild();
    // Height 0.2 becomes 0.2 * 255 = 51. Stopping at 120 keeps clear of the bend at x 0.5, near
    // entry 127.
    for (int i = 0; i <= 120; ++i)
        EXPECT_EQ(flat.m_table[i], 51) << i;
    for (int i = 0; i < 256; ++i)
        EXPECT_GE(flat.m_table[i], 51) << i;
    EXPECT_GE(flat.m_table[255], 250);
}

TEST(CBlackProfileTest, DeviationModeEasesLinearly)
{
    CBlackProfile profile;
    profile.SetMode(TRUE);
    EXPECT_TRUE(profile.m_bFixedEnds);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(profile.m_table[i], 127) << i;
    struct Case
    {
        // Within the range the expected result is (value - start) / (end - start), so 15 between
        // 10 and 30 gives 5 / 20 = 0.25, and values outside are held at 0 or 1. An empty range
        // such as 3 to 3 cannot be divided by and gives 127.
        double value, start, end, expected;
    } cases[] = {{0, 0, 100, 0.0},   {25, 0, 100, 0.25}, {50, 0, 100, 0.5},  {100, 0, 100, 1.0},
                 {150, 0, 100, 1.0}, {-10, 0, 100, 0.0}, {15, 10, 30, 0.25}, {5, 3, 3, 127.0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(profile.Evaluate(c.value, c.start, c.end), c.expected) << c.value;
}

TEST(CBlackProfileTest, PointFilesByteForByte)
{
    const std::vector<std::pair<double, double>> points = {{0.0, 0.5}, {0.25, 0.75}, {1.0, 0.5}};
    CBlackProfile source;
    source.DeleteAllPoints();
    for (const auto& p : points)
        source.AddPoint(p.first, p.second);
    const CString path = TempPath(L"profile-points.profile");
    ASSERT_TRUE(source.SaveToFile(path));
    EXPECT_EQ(ReadBytes(path), PointFile(3, points));

    CBlackProfile loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(PointsOf(loaded), points);
    ::DeleteFileW(path);

    // A file that cannot be opened is reported by the return value, whereas damaged contents raise
    // an exception, as the next test shows.
    EXPECT_FALSE(loaded.LoadFromFile(TempPath(L"no-such-profile.profile")));
    EXPECT_FALSE(loaded.SaveToFile(TempPath(L"no-such-folder\\x.profile")));
}

TEST(CBlackProfileTest, DamagedPointFilesFailAtTheEndOfTheDataAndKeepThePoints)
{
    const std::vector<std::pair<double, double>> two = {{0.0, 0.1}, {1.0, 0.9}};
    struct Case
    {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"more claimed than held", PointFile(3, two)},
        {"negative count", PointFile(-1, two)},
        {"huge count", PointFile(0x7FFFFFFF, two)},
        {"cut inside a point",
         [&] {
             // The full file has 36 bytes; the 33 that remain leave the second point's y
             // incomplete.
             std::vector<BYTE> b = PointFile(2, two);
             b.resize(b.size() - 3);
             return b;
         }()},
        {"no count", {1, 2}},
    };
    const CString path = TempPath(L"profile-damaged.profile");
    for (const Case& c : cases) {
        WriteBytes(path, c.bytes);
        CBlackProfile profile; // (0, 0) and (1, 1)
        // -1 stands for no exception, so a load that returns normally fails the check for
        // endOfFile.
        int nCause = -1;
        try {
            profile.LoadFromFile(path);
        } catch (CArchiveException* e) {
            nCause = e->m_cause;
            e->Delete();
        }
        EXPECT_EQ(nCause, CArchiveException::endOfFile) << c.name;
        // The first case holds two complete points before the data runs out. Had the load replaced
        // points while reading, (0, 0.1) and (1, 0.9) would appear here instead of the starting
        // pair.
        EXPECT_EQ(PointsOf(profile), (std::vector<std::pair<double, double>>{{0.0, 0.0}, {1.0, 1.0}})) << c.name;
    }
    ::DeleteFileW(path);
}

// An editor over a 256 x 128 placeholder.
class CBlackProfileWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_placeholder.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 266, 138), &m_host, 5));
        ASSERT_TRUE(m_profile.CreateOver(&m_host, &m_placeholder));
        TakePosted(WM_HSCROLL);
    }
    void Send(UINT message, int x, int y) { m_profile.SendMessage(message, 0, MAKELPARAM(x, y)); }
    std::vector<int> Codes()
    {
        std::vector<int> codes;
        for (const MSG& msg : TakePosted(WM_HSCROLL)) {
            EXPECT_EQ(reinterpret_cast<HWND>(msg.lParam), m_profile.m_hWnd);
            codes.push_back(static_cast<int>(msg.wParam));
        }
        return codes;
    }

    // Members are destroyed in reverse order, so the editor and the placeholder go before the host
    // that is their parent.
    CTestHost m_host;
    CWnd m_placeholder;
    CBlackProfile m_profile;
};

TEST_F(CBlackProfileWindowTest, TakesThePlaceholdersPlaceAndPaintsTheCurve)
{
    CRect rc;
    m_profile.GetClientRect(&rc);
    EXPECT_EQ(rc, CRect(0, 0, 256, 128));
    EXPECT_EQ(m_profile.GetDlgCtrlID(), 123456);
    EXPECT_FALSE(m_placeholder.IsWindowVisible());
    // Under the diagonal: red over the checkerboard; above it: the board.
    const COLORREF under = WindowPixel(m_profile, 200, 120);
    // The pixel (200, 120) stands for x 0.78 and height 1 - 120 / 128 = 0.06, well below the
    // diagonal. Two reds are accepted, since the board underneath has two shades.
    EXPECT_TRUE(GetRValue(under) == 202 || GetRValue(under) == 199) << std::hex << under;
    EXPECT_LT(GetGValue(under), 50);
    const COLORREF above = WindowPixel(m_profile, 50, 10);
    EXPECT_EQ(GetRValue(above), GetGValue(above));
    EXPECT_TRUE(GetRValue(above) == 114 || GetRValue(above) == 106);
}

TEST_F(CBlackProfileWindowTest, DraggingAPointOntoItsNeighbourRemovesIt)
{
    Send(WM_LBUTTONDOWN, 128, 64); // no point there: one is added on the curve
    ASSERT_EQ(m_profile.GetPointCount(), 3);
    EXPECT_EQ(m_profile.m_nDragged, 1);
    // The new point takes its height from the curve's table, not from the pointer's y.
    EXPECT_NEAR(m_profile.GetPoint(1)->y, m_profile.m_table[127] / 255.0, 1e-9);
    Send(WM_MOUSEMOVE, 128, 32);
    // y counts down from the top: 1 - 32 / 128 = 0.75.
    EXPECT_NEAR(m_profile.GetPoint(1)->y, 0.75, 1e-9);
    Send(WM_MOUSEMOVE, 2, 126); // onto the first point: marked
    EXPECT_EQ(m_profile.m_nCollision, 1);
    Send(WM_MOUSEMOVE, 64, 64); // away again: kept
    EXPECT_EQ(m_profile.m_nCollision, -1);
    Send(WM_MOUSEMOVE, 2, 126);
    // A collision just marks the point during the drag; the release carries out the removal,
    // taking the count from 3 back to 2.
    Send(WM_LBUTTONUP, 2, 126);
    EXPECT_EQ(m_profile.GetPointCount(), 2);
    EXPECT_EQ(Codes(), std::vector<int>{TB_ENDTRACK});
    EXPECT_EQ(::GetCapture(), nullptr);

    // Live notification: a track code per step.
    m_profile.m_bLiveNotify = TRUE;
    Send(WM_LBUTTONDOWN, 128, 64);
    Send(WM_MOUSEMOVE, 100, 40);
    Send(WM_LBUTTONUP, 100, 40);
    EXPECT_EQ(m_profile.GetPointCount(), 3);
    EXPECT_EQ(Codes(), (std::vector<int>{TB_THUMBTRACK, TB_ENDTRACK}));
}

TEST_F(CBlackProfileWindowTest, DeviationModeEndsCannotBeGrabbed)
{
    m_profile.SetMode(TRUE);
    // Both presses lie close to a side at y 64, the height 0.5 where the fixed ends sit. The moves
    // to y 10 would lift a grabbed end to about 0.92.
    for (CPoint pt : {CPoint(1, 64), CPoint(254, 64)}) {
        Send(WM_LBUTTONDOWN, pt.x, pt.y);
        EXPECT_EQ(m_profile.m_nDragged, -1);
        Send(WM_MOUSEMOVE, pt.x, 10);
        Send(WM_LBUTTONUP, pt.x, 10);
    }
    EXPECT_DOUBLE_EQ(m_profile.GetPoint(0)->y, 0.5);
    EXPECT_DOUBLE_EQ(m_profile.GetPoint(-1)->y, 0.5);
    EXPECT_EQ(m_profile.m_table[40], 127);
}
