#include "commands/CStyleList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <windows.h>

#include "core/CUserDiffData.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/CDC.h"

TEST(CStyleListTest, CellGeometry)
{
    struct
    {
        int x, columns, column;
    } const clicks[] = {{140, 2, 1}, {0, 3, 0}, {49, 3, 0}, {50, 3, 1}, {179, 3, 2}, {400, 3, 2}};
    for (const auto& c : clicks)
        EXPECT_EQ(CStyleList::ColumnAt(c.x, c.columns), c.column) << c.x;
    struct
    {
        int items, columns, rows;
    } const rows[] = {{7, 3, 3}, {6, 3, 3}, {0, 3, 1}, {5, 0, 6}};
    for (const auto& r : rows)
        EXPECT_EQ(CStyleList::RowsFor(r.items, r.columns), r.rows) << r.items;
}

TEST(CStyleListTest, CaptionsEndInTwoDotsPastElevenCharacters)
{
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
    EXPECT_EQ(list.GetSelectedPath(), CString(L"C:\\lib\\g.obj"));
    EXPECT_EQ(list.GetSelectedNumber(), 7);
    list.m_selectedColumn = 1;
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
    EXPECT_EQ(CStyleList::FindThumbnail(item), tmb);
    EXPECT_TRUE(FileExists(tmb));
    CISImageEx read;
    EXPECT_EQ(read.LoadFile(tmb, CISImageEx::typeBMP, 0), 0u);
    EXPECT_EQ(read.GetSize(), CSize(50, 50));

    // Drawn at its own size at the cell's corner; a thumbnail of another
    // format is skipped.
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 60, 60);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::PatBlt(memory, 0, 0, 60, 60, WHITENESS);
    EXPECT_TRUE(CStyleList::DrawThumbnail(CDC::FromHandle(memory), item, CPoint(5, 5)));
    EXPECT_EQ(::GetPixel(memory, 30, 30), RGB(0, 0, 0));
    EXPECT_EQ(::GetPixel(memory, 2, 2), RGB(255, 255, 255));
    ASSERT_TRUE(file.Open(tmb, CFile::modeCreate | CFile::modeWrite));
    file.Write("not a bitmap", 12);
    file.Close();
    EXPECT_FALSE(CStyleList::DrawThumbnail(CDC::FromHandle(memory), item, CPoint(5, 5)));
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    for (const CString& path : {item, jpg, tmb})
        ::DeleteFileW(path);
    ::RemoveDirectoryW(folder);
}
