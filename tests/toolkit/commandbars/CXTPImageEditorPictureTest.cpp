#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <vector>

#include "tests/toolkit/commandbars/CustomizeTestSupport.h"
#include "tests/toolkit/commandbars/ImageEditorTestSupport.h"
#include "tests/toolkit/foundation/ImageTestSupport.h"
#include "toolkit/foundation/CXTPResourceManager.h"

namespace {

constexpr COLORREF kKey = RGB(255, 254, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr int kPencil = 0, kFill = 1, kPick = 2, kLine = 3, kRectangle = 4, kEllipse = 5;

void Put32(std::vector<BYTE>& bytes, DWORD value)
{
    for (int i = 0; i < 4; i++)
        bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
}

void Put16(std::vector<BYTE>& bytes, WORD value)
{
    bytes.push_back(static_cast<BYTE>(value));
    bytes.push_back(static_cast<BYTE>(value >> 8));
}

// A 24-bit .bmp file of one colour.
std::vector<BYTE> MakeBmp(int nSize, COLORREF clr)
{
    const DWORD dwStride = static_cast<DWORD>((nSize * 3 + 3) & ~3);
    const DWORD dwPixels = dwStride * static_cast<DWORD>(nSize);
    std::vector<BYTE> file = {'B', 'M'};
    Put32(file, 54 + dwPixels);
    Put32(file, 0);
    Put32(file, 54);
    Put32(file, 40);
    Put32(file, static_cast<DWORD>(nSize));
    Put32(file, static_cast<DWORD>(nSize));
    Put16(file, 1);
    Put16(file, 24);
    for (int i = 0; i < 6; i++)
        Put32(file, 0);
    for (int y = 0; y < nSize; y++) {
        for (int x = 0; x < nSize; x++) {
            file.push_back(GetBValue(clr));
            file.push_back(GetGValue(clr));
            file.push_back(GetRValue(clr));
        }
        file.resize(file.size() + dwStride - static_cast<DWORD>(nSize * 3), 0);
    }
    return file;
}

void Import(EditorScope& editor, const CString& path)
{
    CommonDialogAnswer answer(IDOK, path);
    editor.Command(9146);
    EXPECT_EQ(answer.m_nAsked, 1);
}

} // namespace

// Seventeen changes keep sixteen steps; undoing them all reaches the image
// after the first change, and a new change empties the redo list.
TEST(CXTPImageEditorPictureTest, UndoKeepsSixteenSteps)
{
    EditorScope editor;
    for (int i = 0; i < 17; i++)
        editor.Click(i % 16, i / 16);
    EXPECT_EQ(editor.Picture().GetUndoCount(), 16);
    for (int i = 0; i < 20; i++)
        editor.Command(9144);
    EXPECT_EQ(editor.Picture().GetUndoCount(), 0);
    EXPECT_EQ(editor.Picture().GetRedoCount(), 16);
    EXPECT_EQ(editor.Color(0, 0), kBlack);
    EXPECT_EQ(editor.Color(1, 0), kKey);

    editor.Command(9145);
    editor.Command(9145);
    EXPECT_EQ(editor.Color(2, 0), kBlack);
    EXPECT_EQ(editor.Picture().GetRedoCount(), 14);
    editor.Click(8, 8);
    EXPECT_EQ(editor.Picture().GetRedoCount(), 0);
    EXPECT_EQ(editor.Picture().GetUndoCount(), 3);
}

// The pencil paints the selected colour and erases a pixel that already has it;
// a drag is one undo step.
TEST(CXTPImageEditorPictureTest, PencilErasesThePixelOfTheSelectedColour)
{
    EditorScope editor;
    editor.Select(kRed);
    editor.Click(3, 3);
    EXPECT_EQ(editor.Color(3, 3), kRed);
    editor.Click(3, 3);
    EXPECT_EQ(editor.Color(3, 3), kKey);

    editor.Picture().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, editor.CellPoint(0, 5));
    EXPECT_TRUE(editor.Picture().IsTracking());
    for (int x = 1; x < 4; x++)
        editor.Picture().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, editor.CellPoint(x, 5));
    editor.Picture().SendMessage(WM_LBUTTONUP, 0, editor.CellPoint(3, 5));
    EXPECT_FALSE(editor.Picture().IsTracking());
    for (int x = 0; x < 4; x++)
        EXPECT_EQ(editor.Color(x, 5), kRed) << x;
    EXPECT_EQ(editor.Picture().GetUndoCount(), 3);
    editor.Command(9144);
    EXPECT_EQ(editor.Color(1, 5), kKey);
}

// Shapes over a red image: the box runs from the smaller to the larger cell,
// its right and bottom edges excluded; an ellipse clears its inside.
TEST(CXTPImageEditorPictureTest, ShapesCoverTheirCells)
{
    struct Case
    {
        int nTool;
        int x0, y0, x1, y1;
        POINT ptBlack;
        POINT ptInside;
        COLORREF clrInside;
        POINT ptOutside;
    };
    const Case cases[] = {
        {kRectangle, 2, 2, 5, 5, {4, 2}, {3, 3}, kRed, {5, 5}},
        {kRectangle, 5, 5, 2, 2, {2, 4}, {3, 3}, kRed, {5, 2}},
        {kEllipse, 1, 1, 12, 12, {6, 1}, {6, 6}, kKey, {1, 1}},
        {kLine, 0, 0, 6, 0, {5, 0}, {3, 3}, kRed, {6, 0}},
    };
    for (const Case& c : cases) {
        EditorScope editor;
        editor.Select(kRed);
        editor.Tool(kFill);
        editor.Click(0, 0);
        ASSERT_EQ(editor.Color(8, 8), kRed);
        editor.Select(kBlack);
        editor.Tool(c.nTool);
        editor.Drag(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(editor.Color(c.ptBlack.x, c.ptBlack.y), kBlack) << c.nTool;
        EXPECT_EQ(editor.Color(c.ptInside.x, c.ptInside.y), c.clrInside) << c.nTool;
        EXPECT_EQ(editor.Color(c.ptOutside.x, c.ptOutside.y), kRed) << c.nTool;
        EXPECT_EQ(editor.Picture().GetUndoCount(), 2);
    }
}

// Fill takes the area of one colour; pick colour takes the colour of a cell
// into the current-colour cell and goes back to the tool before it.
TEST(CXTPImageEditorPictureTest, FillAndPickColour)
{
    EditorScope editor;
    editor.Tool(kRectangle);
    editor.Drag(4, 4, 9, 9);
    editor.Select(kRed);
    editor.Tool(kFill);
    editor.Click(6, 6);
    EXPECT_EQ(editor.Color(6, 6), kRed);
    EXPECT_EQ(editor.Color(4, 4), kBlack);
    EXPECT_EQ(editor.Color(0, 0), kKey);

    editor.Tool(kPick);
    EXPECT_EQ(editor.Dlg().GetPreviousTool(), kFill);
    editor.Click(4, 4);
    EXPECT_EQ(editor.Dlg().GetCurrentPicker().GetColor(), kBlack);
    EXPECT_EQ(editor.Dlg().GetSelectedPicker(), &editor.Dlg().GetCurrentPicker());
    EXPECT_EQ(editor.Dlg().GetTool(), kFill);
    EXPECT_EQ(editor.Picture().GetUndoCount(), 2);
}

// Moves push a row or column out; moving back leaves it transparent. Clear
// is undone like any change.
TEST(CXTPImageEditorPictureTest, MovesAndClear)
{
    EditorScope editor;
    editor.Click(0, 0);
    editor.Click(15, 0);
    editor.Command(110);
    EXPECT_EQ(editor.Color(1, 0), kBlack);
    EXPECT_EQ(editor.Color(0, 0), kKey);
    editor.Command(107);
    EXPECT_EQ(editor.Color(0, 0), kBlack);
    EXPECT_EQ(editor.Color(15, 0), kKey);
    editor.Command(108);
    EXPECT_EQ(editor.Color(0, 1), kBlack);
    editor.Command(109);
    EXPECT_EQ(editor.Color(0, 0), kBlack);

    editor.Command(9143);
    EXPECT_EQ(editor.Picture().GetCurrentImage(), nullptr);
    EXPECT_EQ(editor.Color(0, 0), kKey);
    editor.Command(9144);
    EXPECT_EQ(editor.Color(0, 0), kBlack);
}

// Drawing into an alpha image gives the changed pixels alpha 255 and leaves
// erased pixels transparent.
TEST(CXTPImageEditorPictureTest, DrawingIntoAnAlphaImageRepairsAlpha)
{
    EditorScope editor;
    editor.SetBlankImage(TRUE);
    CXTPImageEditorPicture& picture = editor.Picture();
    editor.Select(kRed);
    editor.Click(2, 2);
    EXPECT_EQ(editor.Pixel(2, 2), 0xFFFF0000u);
    editor.Click(2, 2);
    EXPECT_EQ(editor.Pixel(2, 2), 0x00FFFEFFu);
    editor.Tool(kRectangle);
    editor.Drag(4, 4, 8, 8);
    EXPECT_EQ(editor.Pixel(4, 4), 0xFFFF0000u);
    EXPECT_EQ(editor.Pixel(5, 5), 0x00FFFEFFu);
    EXPECT_TRUE(picture.GetCurrentImage()->m_bAlpha);
}

// An .ico import takes the 32-bit entry of the picture's width, else the
// system's icon loader at that width; broken files change nothing.
TEST(CXTPImageEditorPictureTest, ImportsIcons)
{
    struct Case
    {
        std::vector<std::pair<int, DWORD>> entries; // size, pixel value
        size_t nCut; // the file ends here (0: whole)
        BOOL bChanged;
        BOOL bAlpha;
        DWORD dwCenter;
    };
    const Case cases[] = {
        {{{32, 0xFF0000FF}, {16, 0x80FF0000}}, 0, TRUE, TRUE, 0x80FF0000},
        {{{32, 0xFF00FF00}}, 0, TRUE, FALSE, 0x0000FF00},
        {{{16, 0x80FF0000}}, 100, FALSE, FALSE, 0},
        {{{16, 0x80FF0000}}, 10, FALSE, FALSE, 0},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bytes = MakeIco(c.entries);
        if (c.nCut != 0)
            bytes.resize(c.nCut);
        EditorScope editor;
        Import(editor, WriteTempFile(L"ImageEditorImport.ico", bytes));
        EXPECT_EQ(editor.Picture().GetUndoCount(), c.bChanged ? 1 : 0);
        if (!c.bChanged) {
            EXPECT_EQ(editor.Picture().GetCurrentImage(), nullptr);
            continue;
        }
        ASSERT_NE(editor.Picture().GetCurrentImage(), nullptr);
        EXPECT_EQ(editor.Picture().GetCurrentImage()->m_bAlpha, c.bAlpha);
        EXPECT_EQ(editor.Pixel(8, 8) & (c.bAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu), c.dwCenter);
    }
}

// Bitmaps are cut at the picture's size or leave the rest transparent; other
// kinds go through the system's picture loader, stretched over the picture.
TEST(CXTPImageEditorPictureTest, ImportsBitmaps)
{
    struct Case
    {
        const wchar_t* pszName;
        int nSize;
        POINT pt;
        COLORREF clr;
    };
    const Case cases[] = {
        {L"ImageEditorLarge.bmp", 20, {15, 15}, kRed},
        {L"ImageEditorSmall.bmp", 8, {7, 7}, kRed},
        {L"ImageEditorSmall.bmp", 8, {10, 10}, kKey},
        {L"ImageEditorSmall.dib", 8, {15, 15}, kRed},
    };
    for (const Case& c : cases) {
        EditorScope editor;
        Import(editor, WriteTempFile(c.pszName, MakeBmp(c.nSize, kRed)));
        ASSERT_NE(editor.Picture().GetCurrentImage(), nullptr) << c.pszName;
        EXPECT_FALSE(editor.Picture().GetCurrentImage()->m_bAlpha);
        EXPECT_EQ(editor.Color(c.pt.x, c.pt.y), c.clr) << c.pszName;
        EXPECT_EQ(editor.Picture().GetUndoCount(), 1);
    }
}

// Each tool shows its own cursor over the picture.
TEST(CXTPImageEditorPictureTest, CursorsFollowTheTool)
{
    EditorScope editor;
    const UINT cursors[] = {9113, 9112, 9111, 9110, 9110, 9110};
    for (int nTool = 0; nTool < 6; nTool++) {
        editor.Tool(nTool);
        editor.Picture().SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(editor.Picture().m_hWnd), HTCLIENT);
        HCURSOR hExpected = DAVGetResourceManager()->LoadCursor(cursors[nTool]);
        ASSERT_NE(hExpected, nullptr);
        EXPECT_EQ(::GetCursor(), hExpected) << nTool;
        if (nTool == kPick)
            editor.Tool(kPencil);
    }
}

// A PNG that ends early and a file of another kind that is no picture
// leave the image as it was; cancelling the file dialog does too.
TEST(CXTPImageEditorPictureTest, BrokenImportsChangeNothing)
{
    const BYTE png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0};
    EditorScope editor;
    editor.Click(1, 1);
    Import(editor, WriteTempFile(L"ImageEditorBroken.png", std::vector<BYTE>(png, png + sizeof(png))));
    Import(editor, WriteTempFile(L"ImageEditorBroken.gif", std::vector<BYTE>(png, png + 10)));
    {
        CommonDialogAnswer answer(IDCANCEL, nullptr);
        editor.Command(9146);
    }
    EXPECT_EQ(editor.Picture().GetUndoCount(), 1);
    EXPECT_EQ(editor.Color(1, 1), kBlack);
}

// Copy and paste carry the picture through the clipboard: transparent pixels
// as the button face, and an alpha picture with its marker and alpha.
TEST(CXTPImageEditorPictureTest, ClipboardRoundTrips)
{
    for (BOOL bAlpha : {FALSE, TRUE}) {
        EditorScope editor;
        editor.SetBlankImage(bAlpha);
        CXTPImageEditorPicture& picture = editor.Picture();
        editor.Select(kRed);
        editor.Click(1, 1);
        editor.Command(9141);
        const UINT nMarker = ::RegisterClipboardFormatW(L"Alpha Bitmap Image");
        EXPECT_TRUE(::IsClipboardFormatAvailable(CF_BITMAP));
        EXPECT_EQ(::IsClipboardFormatAvailable(nMarker) != FALSE, bAlpha != FALSE);

        editor.Command(9143);
        editor.Command(9142);
        ASSERT_NE(picture.GetCurrentImage(), nullptr) << bAlpha;
        EXPECT_EQ(picture.GetCurrentImage()->m_bAlpha, bAlpha);
        EXPECT_EQ(editor.Color(1, 1), kRed) << bAlpha;
        EXPECT_EQ(editor.Color(0, 0), kKey) << bAlpha;
        if (bAlpha) {
            EXPECT_EQ(editor.Pixel(1, 1) >> 24, 0xFFu);
        }
        EXPECT_EQ(picture.GetUndoCount(), 3);
    }
    // Nothing to paste: nothing happens.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
    EditorScope editor;
    editor.Command(9142);
    EXPECT_EQ(editor.Picture().GetUndoCount(), 0);
}

// The picture shows each pixel as a cell over a check pattern, framed black.
TEST(CXTPImageEditorPictureTest, PaintsCellsOverTheCheckPattern)
{
    EditorScope editor;
    editor.Select(kRed);
    editor.Click(2, 1);
    CXTPImageEditorPicture& picture = editor.Picture();
    CRect rc;
    picture.GetClientRect(&rc);
    const CSize szCell = picture.GetCellSize();
    EXPECT_EQ(rc.Width(), 16 * szCell.cx + 1);
    const PrintedClient printed(&picture);
    const int cx = rc.Width(), cy = rc.Height();
    EXPECT_EQ(printed.At(2 * cx / 16 + szCell.cx / 2, cy / 16 + szCell.cy / 2), kRed);
    EXPECT_EQ(printed.At(0, 5), kBlack);
    EXPECT_EQ(printed.At(2, 2), RGB(255, 255, 255));
    EXPECT_EQ(printed.At(6, 2), RGB(235, 235, 235));
}
