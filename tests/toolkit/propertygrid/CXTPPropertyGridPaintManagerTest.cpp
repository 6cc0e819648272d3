/*
 * Calls the grid's paint manager directly to draw glyphs, captions, verbs, rows and check boxes
 * into a memory canvas, then reads pixels back or compares the rectangles, fonts and colours it
 * reports. The manager belongs to the grid of a CGridHost, and tests that look for a colour first
 * put a recognisable one into the shared item metrics, so a pixel tells which setting was used.
 * Canvases are expected to be white where nothing was drawn. Positions are plain pixels, either
 * fixed margins or text widths measured with the font the manager itself uses.
 */
#include "toolkit/propertygrid/CXTPPropertyGridPaintManager.h"

#include <gtest/gtest.h>

#include "platform/classlib/CDC.h"
#include "tests/toolkit/propertygrid/GridTestHost.h"
#include "toolkit/propertygrid/CXTPButton.h"
#include "toolkit/propertygrid/CXTPButtonTheme.h"
#include "toolkit/propertygrid/CXTPComboBox.h"
#include "toolkit/propertygrid/CXTPComboBoxTheme.h"
#include "toolkit/propertygrid/CXTPComboBoxThemeOffice2013.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemMetrics.h"
#include "toolkit/propertygrid/CXTPPropertyGridVerb.h"
#include "toolkit/propertygrid/CXTPPropertyGridVerbs.h"

namespace {

// A CDC over a memory canvas for the duration of a test.
struct CCanvasDC
{
    // The DC handle is only borrowed from the canvas. Declare the canvas before this wrapper:
    // locals are destroyed in reverse order, so Detach then runs while the handle still exists,
    // and the CDC has nothing left to delete.
    explicit CCanvasDC(CMemoryCanvas& canvas) { dc.Attach(canvas.Handle()); }
    ~CCanvasDC() { dc.Detach(); }
    CDC dc;
};

// A category, an item under it and a sub-item under that.
struct CTree
{
    // The items are handed over to the grid's tree, and these pointers merely refer to them. The
    // host must therefore outlive the CTree, and nothing here deletes an item.
    explicit CTree(CGridHost& host)
    {
        pCategory = host.m_grid.AddCategory(L"Category");
        pItem = pCategory->AddChildItem(new CXTPPropertyGridItem(L"Item", L"1"));
        pSub = pItem->AddChildItem(new CXTPPropertyGridItem(L"Sub", L"2"));
    }
    // Any level other than 0 or 1 gives the sub-item, so the tables below must keep to 0, 1 and 2.
    CXTPPropertyGridItem* At(int nIndent) const { return nIndent == 0 ? pCategory : (nIndent == 1 ? pItem : pSub); }
    CXTPPropertyGridItem* pCategory;
    CXTPPropertyGridItem* pItem;
    CXTPPropertyGridItem* pSub;
};

// The leftmost column holding a pixel that is not white, or -1.
int LeftmostInk(const CMemoryCanvas& canvas, int cx, int cy)
{
    // Columns form the outer loop, so the first pixel found is the leftmost one whatever its
    // height. A row-first scan would return the start of the topmost ink instead.
    for (int x = 0; x < cx; ++x) {
        for (int y = 0; y < cy; ++y) {
            if (canvas.Pixel(x, y) != RGB(255, 255, 255))
                return x;
        }
    }
    return -1;
}

// The width depends on the font selected into hDC at the time of the call, so a caller has to
// select the font it wants measured first.
int TextWidth(HDC hDC, LPCWSTR lpsz)
{
    // Zeroed so that a failed measurement yields a width of 0 rather than an indeterminate value.
    SIZE sz = {};
    ::GetTextExtentPoint32W(hDC, lpsz, static_cast<int>(wcslen(lpsz)), &sz);
    return sz.cx;
}

} // namespace

TEST(CXTPPropertyGridPaintManagerTest, PlacesExpandGlyphBoxes)
{
    struct Case
    {
        int nIndent;
        int nLeft;
    };
    // A category and an item directly under it share the same glyph column; indentation begins one
    // level further down, where the box moves 14 pixels from 2 to 16.
    const Case cases[] = {{0, 2}, {1, 2}, {2, 16}};
    CGridHost host;
    CTree tree(host);
    CXTPPropertyGridPaintManager* pPaintManager = host.m_grid.GetPaintManager();
    const COLORREF clrFrame = RGB(200, 0, 0);
    // The box frame is drawn in the text colour of the default metrics, so a red that differs from
    // the white canvas makes its edges easy to find.
    pPaintManager->GetItemMetrics()->m_clrFore.SetCustomValue(clrFrame);
    for (const Case& c : cases) {
        // A new canvas for each case keeps the box of the previous level from being mistaken for
        // this one.
        CMemoryCanvas canvas(60, 20);
        CCanvasDC dc(canvas);
        pPaintManager->PaintExpandGlyph(&dc.dc, tree.At(c.nIndent), CRect(0, 0, 60, 20));
        // A 9 by 9 box from (left, 6).
        EXPECT_EQ(canvas.Pixel(c.nLeft, 6), clrFrame) << c.nIndent;
        // The opposite corner lies 8 pixels on in both directions, as the box is 9 wide: for level
        // 2 the corners are (16, 6) and (24, 14). The three white pixels after it, just left,
        // right and below, prove that the box is no larger.
        EXPECT_EQ(canvas.Pixel(c.nLeft + 8, 14), clrFrame) << c.nIndent;
        EXPECT_EQ(canvas.Pixel(c.nLeft - 1, 6), RGB(255, 255, 255)) << c.nIndent;
        EXPECT_EQ(canvas.Pixel(c.nLeft + 9, 6), RGB(255, 255, 255)) << c.nIndent;
        EXPECT_EQ(canvas.Pixel(c.nLeft, 15), RGB(255, 255, 255)) << c.nIndent;
    }
}

TEST(CXTPPropertyGridPaintManagerTest, PlacesCaptions)
{
    struct Case
    {
        int nIndent;
        int nLeft;
    };
    // Each caption starts 15 pixels right of the glyph box's left edge at the same level: 2 + 15 =
    // 17 for the first two levels and 16 + 15 = 31 for the third.
    const Case cases[] = {{0, 17}, {1, 17}, {2, 31}};
    CGridHost host;
    CTree tree(host);
    CXTPPropertyGridPaintManager* pPaintManager = host.m_grid.GetPaintManager();
    for (const Case& c : cases) {
        CMemoryCanvas canvas(200, 20);
        CCanvasDC dc(canvas);
        // PaintCaptionCell is used here with a DC prepared by its caller: background mode, text
        // colour and font are all set before the call. Transparent mode leaves the canvas white
        // between the strokes.
        dc.dc.SetBkMode(TRANSPARENT);
        dc.dc.SetTextColor(RGB(0, 0, 0));
        dc.dc.SelectObject(pPaintManager->ResolveFont(tree.At(c.nIndent), FALSE));
        pPaintManager->PaintCaptionCell(&dc.dc, tree.At(c.nIndent), CRect(0, 0, 200, 20));
        // An empty canvas gives -1, which fails the lower bound, so a caption that was not drawn
        // at all is caught too. A glyph drawn by the caption method would also fail, since its box
        // begins well left of the text.
        const int nInk = LeftmostInk(canvas, 200, 20);
        // The first letter's side bearing may leave a column or two blank.
        EXPECT_GE(nInk, c.nLeft) << c.nIndent;
        EXPECT_LE(nInk, c.nLeft + 2) << c.nIndent;
    }
}

TEST(CXTPPropertyGridPaintManagerTest, ThemeChangeKeepsCustomColoursAndFonts)
{
    CGridHost host;
    CXTPPropertyGridPaintManager* pOld = host.m_grid.GetPaintManager();
    // The metrics object outlives the change of manager, because the new one takes over the same
    // object. That is why this pointer may still be used after the switch.
    CXTPPropertyGridItemMetrics* pMetrics = pOld->GetItemMetrics();
    pMetrics->m_clrBack.SetCustomValue(RGB(1, 2, 3));
    // A standard value is one the theme may replace. This odd grey acts as a marker: if it is
    // still there after the switch, the new manager did not load its own standard colours.
    pMetrics->m_clrFore.SetStandardValue(RGB(9, 9, 9));
    const HGDIOBJ hFont = pMetrics->m_xtpFontNormal.GetSafeHandle();

    // The manager is created for the grid it will serve and then handed over; the test does not
    // delete it. The old manager is not touched again after the switch.
    auto* pNew = new CXTPPropertyGridPaintManager(&host.m_grid);
    host.m_grid.SetCustomPaintManager(pNew);
    EXPECT_EQ(host.m_grid.GetPaintManager(), pNew);
    EXPECT_EQ(pNew->GetItemMetrics(), pMetrics);
    EXPECT_EQ(static_cast<COLORREF>(pMetrics->m_clrBack), RGB(1, 2, 3));
    EXPECT_EQ(pMetrics->m_clrFore.GetStandardColor(), ::GetSysColor(COLOR_WINDOWTEXT));
    // The same handle shows that the font was carried over with the metrics and not created
    // afresh, so fonts set by a caller survive a theme change.
    EXPECT_EQ(pMetrics->m_xtpFontNormal.GetSafeHandle(), hFont);
    EXPECT_EQ(pNew->GetLineWidth(), 1);

    // Dropping the custom value uncovers the standard one beneath it, which by now is the system
    // window colour. A custom colour hides the standard value without destroying it.
    pMetrics->ClearCustomColors();
    EXPECT_EQ(static_cast<COLORREF>(pMetrics->m_clrBack), ::GetSysColor(COLOR_WINDOW));
}

TEST(CXTPPropertyGridPaintManagerTest, ItemMetricsFallBackFieldByField)
{
    CGridHost host;
    CXTPPropertyGridPaintManager* pPaintManager = host.m_grid.GetPaintManager();
    CXTPPropertyGridItemMetrics* pDefault = pPaintManager->GetItemMetrics();
    // Each slot gets a value of its own, so that a resolved colour names its source: 1 is plain
    // text, 2 category text, 3 read-only text and 4 the background.
    pDefault->m_clrFore.SetCustomValue(RGB(1, 1, 1));
    pDefault->m_clrCategoryFore.SetCustomValue(RGB(2, 2, 2));
    pDefault->m_clrReadOnlyFore.SetCustomValue(RGB(3, 3, 3));
    pDefault->m_clrBack.SetCustomValue(RGB(4, 4, 4));
    // The handles are kept for comparison because ResolveFont gives back the handle held by the
    // metrics, not a copy of the font.
    const HFONT hNormal = static_cast<HFONT>(pDefault->m_xtpFontNormal.GetSafeHandle());
    const HFONT hBold = static_cast<HFONT>(pDefault->m_xtpFontBold.GetSafeHandle());

    CXTPPropertyGridItem* pCategory = host.m_grid.AddCategory(L"Cat");
    CXTPPropertyGridItem* pStyled = pCategory->AddChildItem(new CXTPPropertyGridItem(L"Styled", L"a"));
    CXTPPropertyGridItem* pReadOnly = pCategory->AddChildItem(new CXTPPropertyGridItem(L"Fixed", L"b"));
    CXTPPropertyGridItem* pChanged = pCategory->AddChildItem(new CXTPPropertyGridItem(L"Changed", L"c"));
    pReadOnly->MakeReadOnly();
    // TRUE asks for the metrics of the value part. Only the background and the normal font are set
    // in them, which leaves the text colour to fall back and leaves the caption part of the same
    // item on the defaults.
    CXTPPropertyGridItemMetrics* pValue = pStyled->GetItemMetrics(TRUE);
    pValue->m_clrBack.SetCustomValue(RGB(10, 20, 30));
    // CreatePointFont takes tenths of a point, so 120 is a 12 point font.
    pValue->m_xtpFontNormal.CreatePointFont(120, L"DejaVu Sans");
    const HFONT hOwn = static_cast<HFONT>(pValue->m_xtpFontNormal.GetSafeHandle());
    // With this flag on, an item whose value was edited shows it in bold. The edit from "c" to "d"
    // below makes pChanged such an item.
    host.m_grid.m_bHighlightChangedItems = TRUE;
    pChanged->OnValueEdited(L"d");

    struct Case
    {
        CXTPPropertyGridItem* pItem;
        BOOL bValuePart;
        COLORREF clrText;
        COLORREF clrBack;
        HFONT hFont;
    };
    // In the first row the text colour falls back to the default 1,1,1 while background and font
    // come from the item, so each field is looked up separately. Bold for a changed item applies
    // to its value and not its caption, and a null item resolves to the plain defaults.
    const Case cases[] = {
        {pStyled, TRUE, RGB(1, 1, 1), RGB(10, 20, 30), hOwn},  {pStyled, FALSE, RGB(1, 1, 1), RGB(4, 4, 4), hNormal},
        {pCategory, FALSE, RGB(2, 2, 2), RGB(4, 4, 4), hBold}, {pReadOnly, TRUE, RGB(3, 3, 3), RGB(4, 4, 4), hNormal},
        {pChanged, TRUE, RGB(1, 1, 1), RGB(4, 4, 4), hBold},   {pChanged, FALSE, RGB(1, 1, 1), RGB(4, 4, 4), hNormal},
        {nullptr, TRUE, RGB(1, 1, 1), RGB(4, 4, 4), hNormal},
    };
    // Names the failing row of the table in the message, as several rows share the same item.
    int i = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(pPaintManager->ResolveTextColor(c.pItem, c.bValuePart), c.clrText) << i;
        EXPECT_EQ(pPaintManager->ResolveBackColor(c.pItem, c.bValuePart), c.clrBack) << i;
        EXPECT_EQ(pPaintManager->ResolveFont(c.pItem, c.bValuePart), c.hFont) << i;
        ++i;
    }
    // A text colour set in the item's metrics wins.
    pValue->m_clrFore.SetStandardValue(RGB(7, 7, 7));
    EXPECT_EQ(pPaintManager->ResolveTextColor(pStyled, TRUE), RGB(7, 7, 7));
}

TEST(CXTPPropertyGridPaintManagerTest, WrapsVerbsOverLines)
{
    CGridHost host;
    CXTPPropertyGridPaintManager* pPaintManager = host.m_grid.GetPaintManager();
    // PaintVerbs lays out, draws and hit-tests in one pass. It stores each verb's rectangle in
    // m_rcPart and returns the zero-based position of the verb under the given point, or -1; the
    // numbers 1 and 2 passed to Add are not what it returns.
    CXTPPropertyGridVerbs* pVerbs = host.m_grid.GetVerbs();
    CXTPPropertyGridVerb* pFirst = pVerbs->Add(L"First", 1);
    CXTPPropertyGridVerb* pSecond = pVerbs->Add(L"SecondWithoutBreaks", 2);

    CMemoryCanvas canvas(400, 80);
    CCanvasDC dc(canvas);
    // The verbs are laid out with the underlined font, so the expected widths and line height must
    // be measured with it. The former font is put back before painting, so PaintVerbs has to
    // select its own.
    HGDIOBJ hOld = ::SelectObject(canvas.Handle(), pPaintManager->GetItemMetrics()->m_xtpFontUnderline.GetSafeHandle());
    const int cxFirst = TextWidth(canvas.Handle(), L"First");
    const int cxSecond = TextWidth(canvas.Handle(), L"SecondWithoutBreaks");
    SIZE szLine = {};
    ::GetTextExtentPoint32W(canvas.Handle(), L"XXX", 3, &szLine);
    ::SelectObject(canvas.Handle(), hOld);
    const int cyLine = szLine.cy;

    // The second verb fits a line of its own but not after the first.
    const int cxPanel = 6 + cxSecond + 12 + 2;
    const CRect rcPanel(0, 0, cxPanel, 8 + 2 * cyLine + 2);
    // The point (0, 0) lies in the margin and hits nothing, yet the rectangles are filled in all
    // the same, as the next checks show.
    EXPECT_EQ(pPaintManager->PaintVerbs(&dc.dc, rcPanel, CPoint(0, 0)), -1);
    EXPECT_EQ(pFirst->m_rcPart, CRect(6, 4, 6 + cxFirst, 4 + cyLine));
    EXPECT_EQ(pSecond->m_rcPart, CRect(6, 4 + cyLine, 6 + cxSecond, 4 + 2 * cyLine));
    // One pixel inside the first verb, whose rectangle starts at (6, 4). The next call moves
    // exactly one line down and lands in the second verb.
    EXPECT_EQ(pPaintManager->PaintVerbs(&dc.dc, rcPanel, CPoint(7, 5)), 0);
    EXPECT_EQ(pPaintManager->PaintVerbs(&dc.dc, rcPanel, CPoint(7, 5 + cyLine)), 1);
    // On the first line but right of the short first caption. The blank rest of a line belongs to
    // no verb.
    EXPECT_EQ(pPaintManager->PaintVerbs(&dc.dc, rcPanel, CPoint(cxPanel - 2, 5)), -1);
}

TEST(CXTPPropertyGridPaintManagerTest, CutsAnUnbreakableVerbAtALineStart)
{
    CGridHost host;
    CXTPPropertyGridPaintManager* pPaintManager = host.m_grid.GetPaintManager();
    CXTPPropertyGridVerb* pVerb = host.m_grid.GetVerbs()->Add(L"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1);
    CMemoryCanvas canvas(400, 80);
    CCanvasDC dc(canvas);
    HGDIOBJ hOld = ::SelectObject(canvas.Handle(), pPaintManager->GetItemMetrics()->m_xtpFontUnderline.GetSafeHandle());
    const int cxWhole = TextWidth(canvas.Handle(), L"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    SIZE szLine = {};
    ::GetTextExtentPoint32W(canvas.Handle(), L"XXX", 3, &szLine);
    ::SelectObject(canvas.Handle(), hOld);

    // Room for about two thirds of the caption on a line, and height for three lines. With a
    // caption 180 wide the panel is 12 + 6 + 120 = 138 wide, so one cut is enough and about 60
    // remain for the second line.
    const CRect rcPanel(0, 0, 12 + 6 + cxWhole * 2 / 3, 8 + 3 * szLine.cy);
    pPaintManager->PaintVerbs(&dc.dc, rcPanel, CPoint(0, 0));
    // The stored piece is the last one: the rest of the caption on line two.
    EXPECT_EQ(pVerb->m_rcPart.left, 6);
    EXPECT_EQ(pVerb->m_rcPart.top, 4 + szLine.cy);
    // About a third of the caption should remain, so less than half proves that m_rcPart covers
    // the second piece alone and not the whole text.
    EXPECT_LT(pVerb->m_rcPart.Width(), cxWhole / 2);
    // This point is in the first piece, outside the stored rectangle, and still hits verb 0. Hit
    // testing therefore has to look at each piece while it is laid out; testing m_rcPart
    // afterwards would miss it.
    EXPECT_EQ(pPaintManager->PaintVerbs(&dc.dc, rcPanel, CPoint(8, 5)), 0);
}

TEST(CXTPPropertyGridPaintManagerTest, TooNarrowPanelLaysOutNothing)
{
    CGridHost host;
    CXTPPropertyGridPaintManager* pPaintManager = host.m_grid.GetPaintManager();
    CXTPPropertyGridVerb* pVerb = host.m_grid.GetVerbs()->Add(L"Verb", 1);
    CMemoryCanvas canvas(40, 40);
    CCanvasDC dc(canvas);
    // After the left margin of 6 just 8 of the 14 pixels remain, too few for the layout to place
    // any text. It has to give up instead of cutting the caption for ever without progress.
    const CRect rcPanel(0, 0, 14, 30);
    EXPECT_EQ(pPaintManager->PaintVerbs(&dc.dc, rcPanel, CPoint(0, 0)), -1);
    EXPECT_TRUE(pVerb->m_rcPart.IsRectEmpty());
    // In a wide panel this same point would hit the first verb, so -1 here shows that no invisible
    // verb is left to click.
    EXPECT_EQ(pPaintManager->PaintVerbs(&dc.dc, rcPanel, CPoint(7, 5)), -1);
}

TEST(CXTPPropertyGridPaintManagerTest, SplitterRectanglesStackFromTheBottom)
{
    CGridHost host;
    CXTPPropertyGridPaintManager* pPaintManager = host.m_grid.GetPaintManager();
    const CRect rcClient(0, 0, 300, 200);
    struct Case
    {
        BOOL bHelpShown;
        BOOL bHelp;
        CRect rcExpected;
    };
    // The splitter is 3 pixels high and the help panel 58. In a client area 200 high the help
    // splitter spans 139 to 142; the other one sits above help, splitter and its own 25 pixels, at
    // 111 to 114, and drops to 172 to 175 once help is hidden.
    const Case cases[] = {
        {TRUE, TRUE, CRect(0, 200 - 58 - 3, 300, 200 - 58)},
        {TRUE, FALSE, CRect(0, 200 - 61 - 25 - 3, 300, 200 - 61 - 25)},
        {FALSE, FALSE, CRect(0, 200 - 25 - 3, 300, 200 - 25)},
    };
    for (const Case& c : cases) {
        host.m_grid.ShowHelpPanel(c.bHelpShown);
        EXPECT_EQ(pPaintManager->GetSplitterRect(rcClient, c.bHelp), c.rcExpected);
    }
}

TEST(CXTPPropertyGridPaintManagerTest, PaintsRowsWithSelectionAndButtons)
{
    struct Case
    {
        UINT nState;
        BOOL bFocus;
        COLORREF clrCaption;
        BOOL bButton;
    };
    const COLORREF clrWhite = RGB(255, 255, 255);
    const COLORREF clrLine = RGB(0, 128, 0);
    const COLORREF clrSelection = RGB(0, 0, 200);
    // The last two cases have the same item state and differ only in real keyboard focus: a
    // selected caption takes the line colour without focus and the highlight colour with it. The
    // button appears on a selected row in both.
    const Case cases[] = {
        {0, FALSE, clrWhite, FALSE},
        {ODS_SELECTED, FALSE, clrLine, TRUE},
        {ODS_SELECTED, TRUE, clrSelection, TRUE},
    };
    for (const Case& c : cases) {
        CGridHost host;
        CXTPPropertyGridPaintManager* pPaintManager = host.m_grid.GetPaintManager();
        CXTPPropertyGridItemMetrics* pMetrics = pPaintManager->GetItemMetrics();
        pMetrics->m_clrBack.SetCustomValue(clrWhite);
        pMetrics->m_clrLine.SetCustomValue(clrLine);
        pMetrics->m_clrFore.SetCustomValue(RGB(0, 0, 0));
        pPaintManager->m_clrHighlight.SetCustomValue(clrSelection);
        CXTPPropertyGridItem* pCategory = host.m_grid.AddCategory(L"Cat");
        CXTPPropertyGridItem* pItem = new CXTPPropertyGridItem(L"Choice", L"Value");
        pItem->SetItemFlags(5);
        pCategory->AddChildItem(pItem);
        // The item gets a row, and with it an index for the draw structure, once its category is
        // expanded.
        pCategory->ExpandItem();
        CXTPPropertyGridView& view = host.View();
        // Focus is moved for real because the state passed below carries no focus flag; the colour
        // has to follow the window that holds the focus.
        if (c.bFocus)
            view.SetFocus();
        else
            host.SetFocus();

        CMemoryCanvas canvas(300, 20);
        // Built by hand as a list box would send it for an owner-drawn row. The item pointer
        // travels in the last member, the item data, while the index gives the row.
        DRAWITEMSTRUCT dis = {ODT_LISTBOX,
                              100,
                              static_cast<UINT>(pItem->GetIndex()),
                              ODA_DRAWENTIRE,
                              c.nState,
                              view.GetSafeHwnd(),
                              canvas.Handle(),
                              {0, 0, 300, 20},
                              reinterpret_cast<ULONG_PTR>(pItem)};
        pPaintManager->PaintRow(&dis);
        const int nDivider = view.GetDividerX();
        EXPECT_EQ(canvas.Pixel(5, 10), clrLine); // the category's margin
        EXPECT_EQ(canvas.Pixel(nDivider, 5), clrLine); // the column line
        EXPECT_EQ(canvas.Pixel(100, 19), clrLine); // the row's bottom line
        // Close to the divider and near the top, clear of the short caption text, so the pixel
        // shows the background alone.
        EXPECT_EQ(canvas.Pixel(nDivider - 3, 2), c.clrCaption);

        // The value text starts 4 pixels into the value cell.
        int nInk = -1;
        // Searches the value cell column by column inside the row's edges. Stopping at 250 keeps
        // the button at the right end out of the search, and the test of nInk ends the outer loop,
        // which the break does not leave.
        for (int x = nDivider + 1; x < 250 && nInk < 0; ++x) {
            for (int y = 1; y < 18; ++y) {
                if (canvas.Pixel(x, y) != clrWhite) {
                    nInk = x;
                    break;
                }
            }
        }
        EXPECT_GE(nInk, nDivider + 4);
        EXPECT_LE(nInk, nDivider + 7);

        const int cxButton = ::GetSystemMetrics(SM_CXHTHUMB);
        // Samples a point 2 pixels into the button's place at the right end; with a button 17 wide
        // that is x = 285. One comparison covers both outcomes, as the unselected row must not
        // show the button face there.
        EXPECT_EQ(canvas.Pixel(300 - cxButton + 2, 2) == ::GetSysColor(COLOR_BTNFACE), c.bButton) << c.nState;
    }
}

TEST(CXTPPropertyGridPaintManagerTest, HiddenControlsAreMadeOnceAndNeverShown)
{
    CGridHost host;
    CXTPPropertyGridPaintManager* pPaintManager = host.m_grid.GetPaintManager();
    pPaintManager->SetHiddenControlsTheme(12); // nothing before they exist
    EXPECT_EQ(pPaintManager->m_pHiddenButton, nullptr);
    // The flag alone creates nothing. The controls come into being in the next RefreshMetrics, and
    // a further refresh must keep them, which the comparison of the button pointer checks.
    pPaintManager->m_bUseHiddenControls = TRUE;
    pPaintManager->RefreshMetrics();
    ASSERT_NE(pPaintManager->m_pHiddenButton, nullptr);
    ASSERT_NE(pPaintManager->m_pHiddenCheckBox, nullptr);
    ASSERT_NE(pPaintManager->m_pHiddenCombo, nullptr);
    CXTPButton* pButton = pPaintManager->m_pHiddenButton;
    pPaintManager->RefreshMetrics();
    EXPECT_EQ(pPaintManager->m_pHiddenButton, pButton);
    for (CWnd* pWnd :
         {static_cast<CWnd*>(pPaintManager->m_pHiddenButton), static_cast<CWnd*>(pPaintManager->m_pHiddenCheckBox),
          static_cast<CWnd*>(pPaintManager->m_pHiddenCombo)}) {
        // The controls are children of the grid's window, so they need a grid that already has
        // one.
        EXPECT_EQ(::GetParent(pWnd->GetSafeHwnd()), host.m_grid.GetSafeHwnd());
        EXPECT_EQ(pWnd->GetStyle() & WS_VISIBLE, 0u);
    }
    // The low four bits of a button's style hold its type, so they are compared as a whole number
    // and not tested as flags.
    EXPECT_EQ(pPaintManager->m_pHiddenCheckBox->GetStyle() & 0x0F, static_cast<DWORD>(BS_AUTOCHECKBOX));

    pPaintManager->SetHiddenControlsTheme(12);
    EXPECT_EQ(pPaintManager->m_pHiddenButton->GetTheme()->GetThemeId(), 12);
    EXPECT_EQ(pPaintManager->m_pHiddenCheckBox->GetTheme()->GetThemeId(), 12);
    EXPECT_NE(dynamic_cast<CXTPComboBoxThemeOffice2013*>(pPaintManager->m_pHiddenCombo->GetTheme()), nullptr);

    // With visual styles in use, buttons and check boxes go through them.
    pPaintManager->m_nControlStyle = CXTPPropertyGridPaintManager::xtpGridControlsThemed;
    CMemoryCanvas canvas(40, 20);
    CCanvasDC dc(canvas);
    pPaintManager->PaintCheckBox(&dc.dc, CRect(2, 2, 15, 15), TRUE, TRUE);
    // The box is 13 by 13, that is 169 pixels. Fewer white ones than that means something was
    // drawn, without tying the test to the look of the system's visual style.
    EXPECT_LT(canvas.Count(CRect(2, 2, 15, 15), RGB(255, 255, 255)), 13 * 13);
}
