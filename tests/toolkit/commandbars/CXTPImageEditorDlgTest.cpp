/*
 * Tests the image editor dialog around its drawing area: toolbars, colour cells, tooltips,
 * preview, and passing an image in and out. Most tests open the dialog through EditorScope and
 * drive it with commands, clicks and window messages, then read its state or its printed pixels.
 * The round-trip test runs the dialog modally instead, so its checks happen in a step executed
 * while DoModal is blocking. The helpers at the top make small images with known pixels and draw a
 * result over green, where transparent pixels show up as green.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/classlib/CDC.h"
#include "tests/support/ModalStep.h"
#include "tests/toolkit/commandbars/CustomizeTestSupport.h"
#include "tests/toolkit/commandbars/ImageEditorTestSupport.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIconImage.h"

namespace {

// The editor reports transparent pixels as this colour. It differs from white by one in green, so
// the white palette cell stays distinct from it.
constexpr COLORREF kKey = RGB(255, 254, 255);

// Both rectangles start in screen coordinates; converting to the parent's client area lets
// siblings be compared with each other and with the placeholder.
CRect ChildRect(CWnd& parent, CWnd& child)
{
    CRect rc;
    child.GetWindowRect(&rc);
    parent.ScreenToClient(&rc);
    return rc;
}

// A straight-alpha 16 x 16 section: black with alpha 0, one opaque blue and
// one half-transparent red pixel.
HBITMAP MakeAlphaBitmap()
{
    BITMAPINFO bmi = {};
    // The negative height makes the rows run from the top down, so pixel (x, y) is at index y * 16
    // + x.
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 16, -16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    DWORD* pPixels = static_cast<DWORD*>(pBits);
    std::fill(pPixels, pPixels + 256, 0u);
    pPixels[1 * 16 + 1] = 0xFF0000FF;
    // Index 34 is pixel (2, 2). Red stays at 0xFF beside alpha 0x80 because the colour is not
    // premultiplied; premultiplied it would be about 0x80.
    pPixels[2 * 16 + 2] = 0x80FF0000;
    return hBitmap;
}

// A 16 x 16 icon: the left half transparent, the right half red.
HICON MakePlainIcon()
{
    // One bit per pixel gives two bytes per row. Set bits keep the background, so 0xFF makes the
    // left eight pixels transparent and 0x00 the right eight opaque.
    BYTE mask[16 * 2];
    for (int y = 0; y < 16; y++) {
        mask[y * 2] = 0xFF;
        mask[y * 2 + 1] = 0x00;
    }
    HBITMAP hMask = ::CreateBitmap(16, 16, 1, 1, mask);
    HDC hScreen = ::GetDC(nullptr);
    // Made from the screen DC: a new memory DC holds a monochrome bitmap, and a bitmap compatible
    // with it would have no colours.
    HBITMAP hColor = ::CreateCompatibleBitmap(hScreen, 16, 16);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    ::ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOld = ::SelectObject(hDC, hColor);
    // The left half has to be black, because colour under set mask bits is combined with the
    // background by XOR and would alter it.
    const RECT rcLeft = {0, 0, 8, 16}, rcRight = {8, 0, 16, 16};
    ::FillRect(hDC, &rcLeft, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    HBRUSH hRed = ::CreateSolidBrush(RGB(255, 0, 0));
    ::FillRect(hDC, &rcRight, hRed);
    ::DeleteObject(hRed);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ICONINFO info = {TRUE, 0, 0, hMask, hColor};
    // CreateIconIndirect copies both bitmaps, so they are deleted here while the caller receives
    // the icon. The colour bitmap was deselected beforehand, as it must not be in use by a DC.
    HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(hMask);
    ::DeleteObject(hColor);
    return hIcon;
}

// The image drawn over green, read back at a point.
COLORREF DrawnPixel(CXTPImageManagerIconImage& image, int x, int y)
{
    HDC hScreen = ::GetDC(nullptr);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 16, 16);
    ::ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    HBRUSH hGreen = ::CreateSolidBrush(RGB(0, 255, 0));
    const RECT rc = {0, 0, 16, 16};
    ::FillRect(hDC, &rc, hGreen);
    ::DeleteObject(hGreen);
    image.Draw(CDC::FromHandle(hDC), CPoint(0, 0), CSize(16, 16));
    // Read while the bitmap is still selected; the clean-up after it removes both bitmap and DC.
    const COLORREF clr = ::GetPixel(hDC, x, y);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    return clr;
}

} // namespace

// The bars hold their buttons in rows of four beside the picture; the palette
// is 8 by 2 cells under the colours placeholder with black selected.
TEST(CXTPImageEditorDlgTest, LaysOutBarsAndPalette)
{
    EditorScope editor;
    CXTPImageEditorDlg& dlg = editor.Dlg();
    CXTPImageEditorDlg::CDlgToolBar& tools = dlg.GetToolsBar();
    ASSERT_NE(tools.m_hWnd, nullptr);
    // Button order matters: indexes 0 to 3, 4 to 7 and 8 to 11 form the three rows whose tops are
    // compared below.
    const int ids[] = {9135, 9136, 9144, 9145, 9137, 9138, 9141, 9142, 9139, 9140, 9143, 9146};
    ASSERT_GE(tools.GetControlCount(), 12);
    for (int i = 0; i < 12; i++)
        EXPECT_EQ(tools.GetControl(i)->GetID(), ids[i]);
    ASSERT_GE(dlg.GetMoveBar().GetControlCount(), 4);
    EXPECT_EQ(dlg.GetMoveBar().GetControl(3)->GetID(), 110);
    EXPECT_EQ(tools.GetControl(3)->GetRect().top, tools.GetControl(0)->GetRect().top);
    EXPECT_GT(tools.GetControl(4)->GetRect().top, tools.GetControl(0)->GetRect().top);
    EXPECT_GT(tools.GetControl(8)->GetRect().top, tools.GetControl(4)->GetRect().top);
    EXPECT_EQ(tools.GetButtonSize(), CSize(DAVGetDpiHelper()->ScaleX(23), DAVGetDpiHelper()->ScaleY(23)));
    EXPECT_EQ(tools.GetIconSize(), CSize(DAVGetDpiHelper()->ScaleX(16), DAVGetDpiHelper()->ScaleY(16)));
    EXPECT_EQ(tools.GetDlgCtrlID(), 0xE800);
    CRect rcPlaceholder;
    dlg.GetDlgItem(103)->GetWindowRect(&rcPlaceholder);
    dlg.ScreenToClient(&rcPlaceholder);
    const CRect rcTools = ChildRect(dlg, tools);
    // The bar sits up and to the left of its placeholder. At 96 dpi a placeholder at (50, 60)
    // would put it at (43, 56).
    const CSize szShift(DAVGetDpiHelper()->ScaleX(7), DAVGetDpiHelper()->ScaleY(4));
    EXPECT_EQ(rcTools.TopLeft(), rcPlaceholder.TopLeft() - szShift);
    EXPECT_GE(rcTools.Height(), tools.GetControl(8)->GetRect().bottom);
    // Four buttons of 23 take 92 of the 96 units, so a fifth cannot fit in a row.
    EXPECT_LE(rcTools.Width(), DAVGetDpiHelper()->ScaleX(96));
    // The icons of the move commands are looked up in the tools bar's image manager as well.
    for (UINT nID : {9135u, 9146u, 107u, 110u}) {
        CXTPImageManagerIcon* pIcon = tools.GetImageManager()->GetImage(nID, 16);
        ASSERT_NE(pIcon, nullptr) << nID;
        EXPECT_TRUE(pIcon->IsAlpha()) << nID;
    }

    EXPECT_EQ(dlg.GetSelectedPicker(), &dlg.GetPalettePicker(0));
    EXPECT_TRUE(dlg.GetPalettePicker(0).IsSelected());
    struct Cell
    {
        int nIndex;
        UINT nID;
        COLORREF clr;
        int nColumn;
        int nRow;
    };
    // The index does not follow the screen position: cell 15 opens the lower row and cell 9 ends
    // the upper one. Colours are COLORREF values with blue in the high byte, so 0xFF0000 is blue.
    const Cell cells[] = {
        {0, 9900, 0x000000, 0, 0}, {6, 9913, 0xFF0000, 6, 1}, {15, 9939, 0xFFFFFF, 0, 1}, {9, 9922, 0x800080, 7, 0}};
    const CRect rcFirst = ChildRect(dlg, dlg.GetPalettePicker(0));
    for (const Cell& c : cells) {
        CXTPImageEditorPicker& picker = dlg.GetPalettePicker(c.nIndex);
        EXPECT_EQ(static_cast<UINT>(picker.GetDlgCtrlID()), c.nID);
        EXPECT_EQ(picker.GetColor(), c.clr);
        const CRect rc = ChildRect(dlg, picker);
        // The whole offset is scaled at once, 7 * 13 = 91 for the last column, so rounding does
        // not add up from cell to cell. A width of 11 in a pitch of 13 leaves a gap of 2.
        EXPECT_EQ(rc.left - rcFirst.left, DAVGetDpiHelper()->ScaleX(c.nColumn * 13)) << c.nID;
        EXPECT_EQ(rc.top - rcFirst.top, DAVGetDpiHelper()->ScaleY(c.nRow * 13)) << c.nID;
        EXPECT_EQ(rc.Width(), DAVGetDpiHelper()->ScaleX(11));
    }
    EXPECT_EQ(dlg.GetTransparentPicker().GetColor(), kKey);
    EXPECT_FALSE(dlg.GetPreview().GetExStyle() & WS_EX_STATICEDGE);
}

// Tool commands remember the tool before them (not the pick tool); the idle
// update checks the current tool and enables Undo and Redo by their lists.
TEST(CXTPImageEditorDlgTest, ToolCommandsAndTheirButtons)
{
    EditorScope editor;
    CXTPImageEditorDlg& dlg = editor.Dlg();
    struct Step
    {
        int nTool;
        int nExpectTool;
        int nExpectPrevious;
    };
    // Starts from tool 0. Going from 4 to 2 remembers 4; going from 2, the pick tool, to 5 keeps
    // 4; going from 5 to 1 remembers 5.
    const Step steps[] = {{4, 4, 0}, {2, 2, 4}, {5, 5, 4}, {1, 1, 5}};
    for (const Step& s : steps) {
        editor.Tool(s.nTool);
        EXPECT_EQ(dlg.GetTool(), s.nExpectTool);
        EXPECT_EQ(dlg.GetPreviousTool(), s.nExpectPrevious);
    }
    CXTPControls* pControls = dlg.GetToolsBar().GetControls();
    // Button states are refreshed by the idle message, so it is sent by hand before they are read.
    dlg.SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, 0);
    EXPECT_TRUE(pControls->FindControl(9136)->GetChecked());
    EXPECT_FALSE(pControls->FindControl(9135)->GetChecked());
    EXPECT_FALSE(pControls->FindControl(9144)->GetEnabled());
    EXPECT_FALSE(pControls->FindControl(9145)->GetEnabled());
    // The fill tool is current here, and its click makes the first undo step.
    editor.Click(0, 0);
    dlg.SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, 0);
    EXPECT_TRUE(pControls->FindControl(9144)->GetEnabled());
    editor.Command(9144);
    dlg.SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, 0);
    EXPECT_FALSE(pControls->FindControl(9144)->GetEnabled());
    EXPECT_TRUE(pControls->FindControl(9145)->GetEnabled());
}

// Tooltips are the text after the line break; id 0 is empty, an id without
// a string is left to others.
TEST(CXTPImageEditorDlgTest, ToolTipTexts)
{
    EditorScope editor;
    struct Case
    {
        UINT_PTR nID;
        BOOL bHandled;
        const wchar_t* pszText;
    };
    const Case cases[] = {
        {9135, TRUE, L"Pencil"}, {9146, TRUE, L"Import from File"}, {0, TRUE, L""}, {31999, FALSE, L"unchanged"}};
    for (const Case& c : cases) {
        TOOLTIPTEXTW text = {};
        text.hdr.code = TTN_NEEDTEXTW;
        text.hdr.idFrom = c.nID;
        ::lstrcpyW(text.szText, L"unchanged");
        LRESULT lResult = 0;
        const BOOL bHandled = editor.Dlg().OnNotify(0, reinterpret_cast<LPARAM>(&text), &lResult);
        EXPECT_EQ(bHandled, c.bHandled) << c.nID;
        EXPECT_STREQ(text.szText, c.pszText) << c.nID;
    }
}

// Cells become selected by a click; the current-colour cell asks the colour
// dialog and is selected even when it is cancelled.
TEST(CXTPImageEditorDlgTest, SelectingCells)
{
    EditorScope editor;
    CXTPImageEditorDlg& dlg = editor.Dlg();
    dlg.GetTransparentPicker().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(dlg.GetSelectedPicker(), &dlg.GetTransparentPicker());
    EXPECT_FALSE(dlg.GetPalettePicker(0).IsSelected());
    EXPECT_EQ(dlg.GetSelectedColor(), kKey);

    struct Case
    {
        INT_PTR nAnswer;
        COLORREF clrExpected;
    };
    // The order matters, as the dialog is shared: cancelling first keeps black, OK stores the new
    // colour, and cancelling again keeps that colour.
    const Case cases[] = {{IDCANCEL, 0}, {IDOK, RGB(10, 20, 30)}, {IDCANCEL, RGB(10, 20, 30)}};
    for (const Case& c : cases) {
        // Moves the selection to another cell, so the check below shows that the click itself
        // selected the current-colour cell.
        editor.Select(RGB(255, 0, 0));
        // Has to exist before the click, which opens the colour dialog and gets this answer.
        CommonDialogAnswer answer(c.nAnswer, nullptr, RGB(10, 20, 30));
        dlg.GetCurrentPicker().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
        EXPECT_EQ(answer.m_nAsked, 1);
        EXPECT_EQ(dlg.GetSelectedPicker(), &dlg.GetCurrentPicker());
        EXPECT_EQ(dlg.GetSelectedColor(), c.clrExpected);
    }
}

// An image given to the editor comes back after OK: an alpha image keeps its
// transparent pixels transparent, a plain icon its transparent area.
TEST(CXTPImageEditorDlgTest, ImageRoundTripThroughTheModalDialog)
{
    for (BOOL bAlpha : {TRUE, FALSE}) {
        CXTPImageManagerIconImage source;
        if (bAlpha)
            source.SetBitmap(MakeAlphaBitmap());
        else
            source.Attach(MakePlainIcon());
        CXTPImageEditorDlg dlg(nullptr, TRUE);
        dlg.SetIcon(source);
        EXPECT_EQ(dlg.GetIconSize(), CSize(16, 16));
        INT_PTR nResult = 0;
        BOOL bTrusted = FALSE;
        // DoModal returns only after the dialog closes, so anything that needs the live window is
        // checked in the second function.
        RunWithModalStep([&] { nResult = dlg.DoModal(); },
                         [&] {
                             bTrusted = DAVGetMouseManager()->IsTrustedWindow(dlg.m_hWnd);
                             CXTPImageEditorPicture& picture = dlg.GetPicture();
                             EXPECT_EQ(picture.GetCurrentImage()->m_bAlpha, bAlpha);
                             // Pixel (0, 0) is transparent in both sources, by alpha 0 or by the
                             // mask, and reads as the key colour either way.
                             EXPECT_EQ(picture.GetPixelColor(0, 0), kKey);
                             // Posted, not sent, so this step can finish before the dialog starts
                             // to close.
                             dlg.PostMessage(WM_COMMAND, IDOK);
                         });
        EXPECT_EQ(nResult, IDOK);
        EXPECT_TRUE(bTrusted);
        EXPECT_FALSE(DAVGetMouseManager()->IsTrustedWindow(dlg.m_hWnd));

        CXTPImageManagerIconImage result;
        // Read after the modal loop has ended, so the image has to outlive the dialog's window.
        dlg.GetIcon(result);
        ASSERT_FALSE(result.IsEmpty()) << bAlpha;
        EXPECT_EQ(result.IsAlpha(), bAlpha);
        EXPECT_EQ(DrawnPixel(result, 0, 0), RGB(0, 255, 0)) << bAlpha;
        // The alpha image has its opaque blue pixel at (1, 1); x = 12 lies in the icon's red right
        // half.
        EXPECT_EQ(DrawnPixel(result, bAlpha ? 1 : 12, 1), bAlpha ? RGB(0, 0, 255) : RGB(255, 0, 0)) << bAlpha;
    }
    // A picture without an image gives none back.
    CXTPImageEditorDlg dlg;
    CXTPImageManagerIconImage result;
    dlg.GetIcon(result);
    EXPECT_TRUE(result.IsEmpty());
}

// The preview shows the image at its size in a frame on the button face; the
// cells frame the selected one black, white, black.
TEST(CXTPImageEditorDlgTest, PreviewAndCellsPaint)
{
    EditorScope editor;
    editor.Select(RGB(255, 0, 0));
    editor.Click(3, 3);
    CXTPImageEditorPreview& preview = editor.Dlg().GetPreview();
    const CRect rcImage = preview.GetImageRect();
    EXPECT_EQ(rcImage.left, DAVGetDpiHelper()->ScaleX(10));
    EXPECT_EQ(rcImage.Size(), CSize(16, 16));

    auto paint = [](CWnd& wnd, int x, int y) { return PrintedClient(&wnd).At(x, y); };
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(paint(preview, rcImage.left + 3, rcImage.top + 3), RGB(255, 0, 0));
    EXPECT_EQ(paint(preview, rcImage.left, rcImage.top), clrFace);
    EXPECT_EQ(paint(preview, rcImage.left - 3, rcImage.top), RGB(255, 255, 255));
    // The right edge is exclusive. At 96 dpi the image covers columns 10 to 25, so the frame is
    // probed at columns 7, 28 and 29.
    EXPECT_EQ(paint(preview, rcImage.right + 2, rcImage.top), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(paint(preview, rcImage.right + 3, rcImage.top), ::GetSysColor(COLOR_3DDKSHADOW));

    // Cell 8 is the red one that Select chose above.
    CXTPImageEditorPicker& selected = editor.Dlg().GetPalettePicker(8);
    ASSERT_TRUE(selected.IsSelected());
    // Colours of columns 0 to 3 from the left border: three frame lines, then the cell's own red.
    const COLORREF frames[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 0, 0)};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(paint(selected, i, 5), frames[i]) << i;
    EXPECT_EQ(paint(editor.Dlg().GetPalettePicker(0), 0, 5), ::GetSysColor(COLOR_3DDKSHADOW));
    CXTPImageEditorPicker& transparent = editor.Dlg().GetTransparentPicker();
    CRect rc;
    transparent.GetClientRect(&rc);
    // The transparent cell shows two shades, neither of them the key colour it stands for.
    EXPECT_EQ(paint(transparent, 3, 3), RGB(235, 235, 235));
    EXPECT_EQ(paint(transparent, rc.right - 3, 3), RGB(255, 255, 255));
}
