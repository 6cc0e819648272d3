/*
 * Checks the owner-drawn list that shows several file cells in each list box row. Paths are kept
 * flat in m_paths, and a cell's index is row * columns + column, so drawing, clicking and looking
 * up the selection must use the same column count. The first test covers the bare arithmetic;
 * later ones create real windows, where UpdateColumns has to run before rows are added because the
 * row count depends on it. The rest covers captions and the making and drawing of thumbnails.
 */
#include "commands/CStyleList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>
#include <windows.h>

#include "core/CUserDiffData.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/CDC.h"

TEST(CStyleListTest, CellGeometry)
{
    struct
    {
        // Cells are 50 pixels wide: 49 is still column 0 and 50 is column 1. Past the last column
        // the answer is -1, so 150 misses with three columns and 140 misses with two.
        int x, columns, column;
    } const clicks[] = {{140, 2, -1}, {0, 3, 0}, {49, 3, 0}, {50, 3, 1}, {149, 3, 2}, {150, 3, -1}, {-1, 3, -1}};
    for (const auto& c : clicks)
        EXPECT_EQ(CStyleList::ColumnAt(c.x, c.columns), c.column) << c.x;
    struct
    {
        // Rows are items / columns + 1: 7 items in 3 columns give 3, and so do 6, which leaves a
        // spare row; an empty list has one. A column count of 0 is treated as 1, so 5 items give
        // 6.
        int items, columns, rows;
    } const rows[] = {{7, 3, 3}, {6, 3, 3}, {0, 3, 1}, {5, 0, 6}};
    for (const auto& r : rows)
        EXPECT_EQ(CStyleList::RowsFor(r.items, r.columns), r.rows) << r.items;
}

// Each cell is hit where it is drawn: from its frame lines to 3 pixels inside
// every edge; right of the last column nothing is picked.
TEST(CStyleListTest, EveryCellIsHitWhereItIsDrawn)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Styles", WS_POPUP | WS_VISIBLE, CRect(0, 0, 260, 200), nullptr, 0));
    CStyleList list;
    ASSERT_TRUE(list.CreateEx(
        0, L"LISTBOX", L"",
        WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY,
        CRect(0, 0, 170, 200), &parent, 1059));
    list.UpdateColumns();
    // 170 pixels hold three 50-pixel cells and leave a 20-pixel strip on the right that belongs to
    // no cell.
    ASSERT_EQ(3, list.GetColumnCount());
    for (const wchar_t* name : {L"a", L"b", L"c", L"d", L"e", L"f", L"g"})
        list.m_paths.Add(CString(L"C:\\lib\\") + name + L".sty");
    list.AddRowsForPaths();
    ASSERT_EQ(3, list.GetCount());
    CRect client;
    list.GetClientRect(&client);

    HDC screen = ::GetDC(nullptr);
    // Drawing goes into a bitmap in memory, so the pixels can be read back whatever covers the
    // window on screen.
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.Width(), client.Height());
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    // Sends the press and the release together, so the list box finishes tracking the mouse before
    // the picked path is read.
    auto click = [&](int x, int y) {
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        return list.GetPickedPath();
    };
    for (int row = 0; row < list.GetCount(); ++row) {
        CRect rowRect;
        list.GetItemRect(row, &rowRect);
        ASSERT_EQ(50, rowRect.Height());
        ::PatBlt(memory, 0, 0, client.Width(), client.Height(), WHITENESS);
        DRAWITEMSTRUCT draw = {ODT_LISTBOX, 1059, static_cast<UINT>(row), ODA_DRAWENTIRE, 0, list.m_hWnd, memory,
                               rowRect,     0};
        list.DrawItem(&draw);
        // The drawn frame lines: each cell's left and right one.
        std::vector<int> lines;
        // Scans across the middle of the row, where black pixels are the cells' vertical frame
        // lines. Three cells with two lines each make 6, in the last row too, so cells without a
        // file are framed as well.
        for (int x = 0; x < client.Width(); ++x)
            if (::GetPixel(memory, x, rowRect.CenterPoint().y) == RGB(0, 0, 0))
                lines.push_back(x);
        ASSERT_EQ(6u, lines.size()) << row;
        for (int column = 0; column < 3; ++column) {
            const int left = lines[2 * column];
            const int right = lines[2 * column + 1];
            const int index = row * 3 + column;
            // In row 2, column 0 is index 6, the last file; columns 1 and 2 are indexes 7 and 8,
            // past the end, and must pick nothing.
            const CString expected = index < list.m_paths.GetSize() ? list.m_paths[index] : CString();
            // Left and right are the x of the lines themselves, so both are clicked as they are.
            // The row's bottom is exclusive, hence bottom - 1 and bottom - 4 below.
            for (int x : {left, left + 3, right - 3, right})
                for (int y : {rowRect.top, rowRect.top + 3, rowRect.bottom - 4, rowRect.bottom - 1})
                    EXPECT_EQ(expected, click(x, y))
                        << "row " << row << " column " << column << " at " << x << ", " << y;
        }
        EXPECT_TRUE(click(lines.back() + 3, rowRect.top + 25).IsEmpty()) << row;
    }
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    list.DestroyWindow();
    parent.DestroyWindow();
}

TEST(CStyleListTest, CaptionsEndInTwoDotsPastElevenCharacters)
{
    // The extension is dropped first. What is left has 15 characters, so it is cut to 10 plus two
    // dots; exactly 11 are kept whole. Just the last extension goes, so a.b.obj becomes a.b.
    EXPECT_EQ(CStyleList::CaptionOf(L"C:\\lib\\Sixteen Letters.prs"), CString(L"Sixteen Le.."));
    EXPECT_EQ(CStyleList::CaptionOf(L"C:\\lib\\Eleven Char.prs"), CString(L"Eleven Char"));
    EXPECT_EQ(CStyleList::CaptionOf(L"C:\\lib\\a.b.obj"), CString(L"a.b"));
}

TEST(CStyleListTest, ColumnsFollowTheClientWidthAndTheSelectedCellGivesItsPath)
{
    CStyleList list;
    ASSERT_TRUE(list.CreateEx(0, L"LISTBOX", L"",
                              WS_POPUP | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY,
                              CRect(0, 0, 180, 200), nullptr, 0));
    CRect client;
    list.GetClientRect(&client);
    // Borders may take some of the width, so the window is widened by what is lost: a client of
    // 176 would make it 184. The client is then 180 wide and fits three cells.
    list.MoveWindow(0, 0, 180 + (180 - client.Width()), 200);
    list.UpdateColumns();
    EXPECT_EQ(list.GetColumnCount(), 3);
    for (const wchar_t* name : {L"a", L"b", L"c", L"d", L"e", L"f", L"g"})
        list.m_paths.Add(CString(L"C:\\lib\\") + name + L".obj");
    for (int row = 0; row < CStyleList::RowsFor(7, 3); ++row)
        list.AddString(L"_");
    EXPECT_EQ(list.GetCount(), 3);
    list.SetCurSel(2);
    list.m_selectedColumn = 0;
    // Row 2, column 0 is 2 * 3 + 0 = index 6, the seventh file. The number is that index counted
    // from 1.
    EXPECT_EQ(list.GetSelectedPath(), CString(L"C:\\lib\\g.obj"));
    EXPECT_EQ(list.GetSelectedNumber(), 7);
    list.m_selectedColumn = 1;
    // Index 7 lies past the seven paths, and an empty path comes back.
    EXPECT_TRUE(list.GetSelectedPath().IsEmpty());
    list.DestroyWindow();
}

TEST(CStyleListTest, AJpgCompanionBecomesTheThumbnailOnce)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    CString folder;
    folder.Format(L"%sStyleList%lu", temp, ::GetCurrentProcessId());
    ::CreateDirectoryW(folder, nullptr);
    const CString item = folder + L"\\Item.obj";
    const CString jpg = folder + L"\\Item.jpg";
    const CString tmb = folder + L"\\Item.tmb";
    EXPECT_TRUE(CStyleList::FindThumbnail(item).IsEmpty()); // no item file
    CFile file;
    ASSERT_TRUE(file.Open(item, CFile::modeCreate | CFile::modeWrite));
    file.Close();
    EXPECT_TRUE(CStyleList::FindThumbnail(item).IsEmpty()); // no picture at all
    CISImageEx picture;
    ASSERT_EQ(picture.Create(50, 50, 24), 0u);
    // A new picture's pixels are whatever the memory held: make it black.
    std::fill_n(picture.GetBits(), 50 * 50 * 3, BYTE{0});
    ASSERT_EQ(picture.SaveFile(jpg, CISImageEx::typeJPEG), 0u);
    // Looking up the thumbnail also creates it: with no .tmb present, the .jpg is converted and
    // saved under the new name.
    EXPECT_EQ(CStyleList::FindThumbnail(item), tmb);
    EXPECT_TRUE(FileExists(tmb));
    CISImageEx read;
    // Despite its extension the thumbnail is an ordinary bitmap file, so it is loaded as one.
    EXPECT_EQ(read.LoadFile(tmb, CISImageEx::typeBMP, 0), 0u);
    EXPECT_EQ(read.GetSize(), CSize(50, 50));

    // Drawn at its own size at the cell's corner; a thumbnail of another
    // format is skipped.
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 60, 60);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::PatBlt(memory, 0, 0, 60, 60, WHITENESS);
    // A 50 x 50 picture at (5, 5) covers 5 to 54 in both directions, so (30, 30) turns black and
    // (2, 2) stays white.
    EXPECT_TRUE(CStyleList::DrawThumbnail(CDC::FromHandle(memory), item, CPoint(5, 5)));
    EXPECT_EQ(::GetPixel(memory, 30, 30), RGB(0, 0, 0));
    EXPECT_EQ(::GetPixel(memory, 2, 2), RGB(255, 255, 255));
    ASSERT_TRUE(file.Open(tmb, CFile::modeCreate | CFile::modeWrite));
    file.Write("not a bitmap", 12);
    file.Close();
    // The .jpg is still there, but an existing .tmb is taken as it is and not made anew.
    EXPECT_FALSE(CStyleList::DrawThumbnail(CDC::FromHandle(memory), item, CPoint(5, 5)));
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    // The folder can be removed only once it is empty.
    for (const CString& path : {item, jpg, tmb})
        ::DeleteFileW(path);
    ::RemoveDirectoryW(folder);
}
