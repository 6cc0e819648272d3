/*
 * Exercises a scrolling selector of items, as list and as grid, through real windows and messages.
 * A test configures the selector, lets it take the place of a hidden placeholder, adds items and
 * then sends mouse, key and timer messages. Results are read from the selector's own fields, from
 * the WM_HSCROLL notifications it posts to the queue, and from painted pixels. Positions are
 * computed from the current layout and scroll offset, so they hold for different fonts and system
 * metrics. Two kinds of index occur: the place in the filtered list and the place among the items;
 * they differ during a search.
 */
#include <gtest/gtest.h>

#include <functional>

#include "controls/CMultipleSelector.h"
#include "controls/SelectorDrawing.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

// The notifications a selector posted, in order.
std::vector<Notification> PostedBy(const CWnd& wnd, std::vector<MSG>& queue)
{
    std::vector<Notification> result;
    for (const MSG& msg : queue) {
        // Two selectors can post to the same host, so the window handle in lParam tells them
        // apart; wParam holds the code in its low word and the value in its high word.
        if (reinterpret_cast<HWND>(msg.lParam) == wnd.m_hWnd)
            result.push_back({LOWORD(msg.wParam), HIWORD(msg.wParam)});
    }
    return result;
}

// A solid 24-bit picture.
void SolidImage(CISImageEx& image, int cx, int cy, COLORREF clr)
{
    // ASSERT macros return from the function they stand in, so this one must return void and hands
    // its picture back through the reference.
    ASSERT_EQ(image.Create(cx, cy, 24), 0u);
    image.Fill(clr);
}

// A selector over a placeholder of a host window.
class CMultipleSelectorTest : public testing::Test
{
protected:
    void Make(CMultipleSelector& sel, const CRect& rect, const std::function<void(CMultipleSelector&)>& configure)
    {
        // The placeholder has to outlive this call, so the fixture owns it.
        m_placeholders.emplace_back(std::make_unique<CWnd>());
        CWnd& placeholder = *m_placeholders.back();
        ASSERT_TRUE(placeholder.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, rect, &m_host, 900));
        // Runs before the window exists, so that the settings already hold when the selector is
        // created.
        configure(sel);
        ASSERT_TRUE(sel.CreateFromPlaceholder(&m_host, &placeholder));
        EXPECT_FALSE(placeholder.IsWindowVisible());
    }
    // A list of n items named "Item k" with data 100 + k and path "p k".
    void MakeList(int n, const CRect& rect = CRect(10, 10, 310, 210),
                  const std::function<void(CMultipleSelector&)>& configure = nullptr)
    {
        // List mode with one column comes first, so a test's own configuration can still override
        // both.
        Make(m_sel, rect, [&](CMultipleSelector& sel) {
            sel.m_bListMode = TRUE;
            sel.SetColumns(1);
            if (configure)
                configure(sel);
        });
        for (int i = 0; i < n; ++i) {
            CString name, path;
            name.Format(L"Item %d", i);
            path.Format(L"p %d", i);
            m_sel.AddItem(nullptr, name, L"", path, 100 + i, FALSE);
        }
        // Painting and discarding here keeps notifications from the set-up out of a test's
        // results.
        m_sel.UpdateWindow();
        TakePosted(WM_HSCROLL);
    }
    std::vector<Notification> Posted()
    {
        std::vector<MSG> queue = TakePosted(WM_HSCROLL);
        return PostedBy(m_sel, queue);
    }
    int RowTop(int k) const
    {
        // The offset is 0 at the top and negative when scrolled down: with rows 30 pixels high and
        // an offset of -60, row 2 stands at the top of the content.
        return m_sel.GetLayout().content.top + k * m_sel.GetLayout().rowHeight + m_sel.m_nOffset;
    }
    int RowMid(int k) const { return RowTop(k) + m_sel.GetLayout().rowHeight / 2; }
    void Mouse(CMultipleSelector& sel, UINT message, int x, int y, WPARAM flags = 0)
    {
        sel.SendMessage(message, flags, MAKELPARAM(x, y));
    }
    void Click(int x, int y)
    {
        Mouse(m_sel, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        Mouse(m_sel, WM_LBUTTONUP, x, y);
    }
    void Type(std::initializer_list<UINT> keys)
    {
        // The codes of the letter keys equal the capital letters, so 'F' can be posted as it is.
        for (UINT key : keys)
            m_sel.PostMessage(WM_KEYDOWN, key, 0);
        MSG msg;
        // Waits until the selector's queue holds no more key presses. PM_NOREMOVE only looks,
        // since taking the message here would keep it from the selector.
        EXPECT_TRUE(PumpUntil([&] { return !::PeekMessageW(&msg, m_sel.m_hWnd, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE); },
                              30000, true));
    }

    // Members are destroyed in reverse order: the selector first, then the placeholders, and the
    // host window last.
    CTestHost m_host{560, 400};
    std::vector<std::unique_ptr<CWnd>> m_placeholders;
    CMultipleSelector m_sel;
};

TEST_F(CMultipleSelectorTest, ThumbSizesAndFittedThumbnails)
{
    CMultipleSelector loose;
    int w = 0, h = 0;
    // Without a window there is no width to divide, and the thumbnail size is the unit both ways.
    loose.GetThumbSize(w, h);
    EXPECT_EQ(w, loose.m_nUnit);
    EXPECT_EQ(h, loose.m_nUnit);
    EXPECT_EQ(loose.m_nItemSize, static_cast<int>(loose.m_nFontHeight * 2.5));

    Make(m_sel, CRect(10, 10, 310, 210), [](CMultipleSelector& sel) { sel.SetColumns(3); });
    const int nUnit = m_sel.m_nUnit;
    m_sel.GetThumbSize(w, h);
    // For a unit of 20 this is (300 - 4 - 8) / 3 - 8 = 88, and the height 88 * 0.75 - 13 = 53.
    EXPECT_EQ(w, (300 - nUnit / 5 - 8) / 3 - 8);
    EXPECT_EQ(h, static_cast<int>(w * 0.75f - 13.0));
    const CMultipleSelector::Layout layout = m_sel.GetLayout();
    const int nColumn = layout.columnWidth;
    EXPECT_EQ(nColumn, (300 - nUnit / 5 - 8) / 3);

    CISImageEx wide, tall, empty;
    SolidImage(wide, 200, 100, RGB(255, 0, 0));
    SolidImage(tall, 100, 200, RGB(0, 255, 0));
    EXPECT_EQ(m_sel.AddItem(&wide, L"wide", L"", L"", 1, TRUE), 0);
    EXPECT_EQ(m_sel.AddItem(&tall, L"tall", L"", L"", 2, TRUE), 1);
    EXPECT_EQ(m_sel.AddItem(&wide, L"as is", L"", L"", 3, FALSE), 2);
    EXPECT_EQ(m_sel.AddItem(nullptr, L"none", L"", L"", 4, TRUE), 3);
    EXPECT_EQ(m_sel.AddItem(&empty, L"empty", L"", L"", 5, TRUE), 4);
    const int nLimit = layout.rowHeight - 17;
    struct Case
    {
        // The wide picture is limited by the column: 96 pixels of width would give 96 x 48. The
        // tall one is limited by the height and gets half of it as width. Item 2 was added without
        // fitting and keeps its size. A null or empty picture still makes an item, but one without
        // an image.
        int item;
        CSize expected;
    } cases[] = {{0, CSize(nColumn, nColumn / 2)},
                 {1, CSize(static_cast<int>(nLimit / 2.0), nLimit)},
                 {2, CSize(200, 100)},
                 {3, CSize(0, 0)},
                 {4, CSize(0, 0)}};
    for (const Case& c : cases) {
        // A fresh image each time, so that a size of 0 x 0 is not hidden by the picture of the
        // case before.
        CISImageEx copy;
        const BOOL bHas = m_sel.GetItemImage(c.item, copy);
        EXPECT_EQ(bHas, c.expected.cx > 0) << c.item;
        EXPECT_EQ(copy.GetSize(), c.expected) << c.item;
    }
    // Applies to items added from now on: the tall picture fills the whole cell and loses its 1:2
    // shape.
    m_sel.m_bFullCell = TRUE;
    m_sel.AddItem(&tall, L"cell", L"", L"", 6, TRUE);
    CISImageEx cell;
    ASSERT_TRUE(m_sel.GetItemImage(5, cell));
    EXPECT_EQ(cell.GetSize(), CSize(nColumn, layout.rowHeight));
}

TEST_F(CMultipleSelectorTest, HitTestsUnderAScrollOffset)
{
    MakeList(20);
    const int nRow = m_sel.GetLayout().rowHeight;
    // The last offset is no whole number of rows, so row edges fall at odd places in the window.
    for (int nOffset : {0, -2 * nRow, -nRow / 2 - 3}) {
        m_sel.m_nOffset = nOffset;
        for (int k : {0, 1, 5, 19})
            EXPECT_EQ(m_sel.HitTest(CPoint(50, RowTop(k) + 1)), k) << nOffset << " " << k;
        // The last pixel line of a row still belongs to it.
        EXPECT_EQ(m_sel.HitTest(CPoint(50, RowTop(4) + nRow - 1)), 4) << nOffset;
    }
    m_sel.m_nOffset = 0;
    m_sel.m_nCurrent = 7; // above the content the current item answers
    EXPECT_EQ(m_sel.HitTest(CPoint(50, RowTop(0) - 1)), 7);
    EXPECT_EQ(m_sel.HitTest(CPoint(50, RowTop(25))), 25); // past the end: callers test

    m_sel.m_bListMode = FALSE;
    m_sel.SetColumns(3);
    const CMultipleSelector::Layout grid = m_sel.GetLayout();
    // Column 2 of row 1 in three columns is 1 * 3 + 2 = 5.
    EXPECT_EQ(m_sel.HitTest(CPoint(2 * grid.columnWidth + 5, RowTop(1) + 1)), 5);
    EXPECT_EQ(m_sel.HitTest(CPoint(3 * grid.columnWidth + 40, RowTop(1) + 1)), 5); // right of the cells
    // Left of the cells the column is held at 0, so row 2 gives 2 * 3 = 6, just as the point on
    // the right was held at column 2.
    EXPECT_EQ(m_sel.HitTest(CPoint(-20, RowTop(2) + 1)), 6);
}

TEST_F(CMultipleSelectorTest, SearchFiltersByNameDescriptionAndKeywordsAndReselectsAfterEscape)
{
    Make(m_sel, CRect(10, 10, 310, 210), [](CMultipleSelector& sel) {
        sel.m_bListMode = TRUE;
        sel.SetColumns(1);
    });
    m_sel.AddItem(nullptr, L"Apple", L"green", L"a.sty", 10, FALSE);
    m_sel.AddItem(nullptr, L"Banana", L"yellow fruit", L"b.sty", 11, FALSE);
    m_sel.AddItem(nullptr, L"Cherry", L"", L"c.sty", 12, FALSE);
    m_sel.AddItem(nullptr, L"Carrot", L"root", L"d.sty", 13, FALSE);
    // AddItem takes no keywords, so they are put into the item directly. The capital F also shows
    // that the search ignores case.
    m_sel.m_items[2]->keywords.AddTail(L"Fruit");
    m_sel.m_items[2]->keywords.AddTail(L"stone");
    m_sel.SetCurSel(2);
    EXPECT_EQ(m_sel.m_strCurName, CString(L"Cherry"));
    m_sel.SetFocus();
    ASSERT_EQ(::GetFocus(), m_sel.m_hWnd);

    Type({'F', 'R', 'U'});
    EXPECT_EQ(m_sel.m_strSearch, CString(L"fru"));
    // Banana matches by its description and Cherry by a keyword, so places 0 and 1 now stand for
    // items 1 and 2.
    ASSERT_EQ(m_sel.m_filtered.GetSize(), 2);
    EXPECT_EQ(m_sel.VisibleToItem(0), 1);
    EXPECT_EQ(m_sel.VisibleToItem(1), 2);
    EXPECT_EQ(m_sel.GetCurSel(), 1); // Cherry, found by its keyword
    EXPECT_EQ(m_sel.GetItemData(1), 12);
    EXPECT_EQ(m_sel.GetItemPath(0), CString(L"b.sty"));
    // Indexes count the filtered list here: place 2 is past its end, although item 2 exists.
    EXPECT_EQ(m_sel.GetItemData(2), -1);

    Type({'X'}); // nothing matches: no current item
    EXPECT_EQ(m_sel.m_filtered.GetSize(), 0);
    EXPECT_EQ(m_sel.GetCurSel(), -1);
    EXPECT_EQ(m_sel.GetItemData(0), -1);
    Type({VK_ESCAPE});
    EXPECT_TRUE(m_sel.m_strSearch.IsEmpty());
    // Cherry is remembered while nothing matches and is current again once the search is cleared.
    EXPECT_EQ(m_sel.GetCurSel(), 2);

    Type({'S', 'T', 'O'}); // the second keyword
    // Cherry is the sole match for "sto", so it is now at place 0.
    EXPECT_EQ(m_sel.GetCurSel(), 0);
    // One more Backspace than there are characters: on an empty search it changes nothing.
    Type({VK_BACK, VK_BACK, VK_BACK, VK_BACK});
    EXPECT_TRUE(m_sel.m_strSearch.IsEmpty());
    EXPECT_EQ(m_sel.GetCurSel(), 2);

    // Twelve keys are typed; "root" and the first six of the eight A's make ten, and the last two
    // are dropped.
    Type({'R', 'O', 'O', 'T', 'A', 'A', 'A', 'A', 'A', 'A', 'A', 'A'}); // ten characters at most
    EXPECT_EQ(m_sel.m_strSearch, CString(L"rootaaaaaa"));
    Type({VK_ESCAPE});

    // Every key is taken while the selector types, arrows and Enter too.
    MSG msg = {m_sel.m_hWnd, WM_KEYDOWN, VK_DOWN, 0, 0, {0, 0}};
    EXPECT_TRUE(m_sel.PreTranslateMessage(&msg));
    msg.wParam = VK_RETURN;
    EXPECT_TRUE(m_sel.PreTranslateMessage(&msg));
    // The arrow key was taken but did not move the selection.
    EXPECT_EQ(m_sel.GetCurSel(), 2);
    m_sel.m_bTypeAhead = FALSE;
    EXPECT_FALSE(m_sel.PreTranslateMessage(&msg));
}

TEST_F(CMultipleSelectorTest, ClickThatTurnsIntoAPanChoosesNothingAndTheSpringBringsTheListBack)
{
    MakeList(20);
    m_sel.SetCurSel(0);
    m_sel.UpdateWindow();
    Mouse(m_sel, WM_LBUTTONDOWN, 50, RowMid(3), MK_LBUTTON);
    // The press alone chooses the item, before it is known whether a click or a pan follows.
    EXPECT_EQ(m_sel.GetCurSel(), 3);
    Mouse(m_sel, WM_MOUSEMOVE, 50, RowMid(3) + 4, MK_LBUTTON); // not yet a pan
    EXPECT_EQ(m_sel.m_nOffset, 0);
    Mouse(m_sel, WM_MOUSEMOVE, 50, RowMid(3) + 10, MK_LBUTTON);
    // The list moves by the full distance from the press, not by the part beyond the threshold.
    EXPECT_EQ(m_sel.m_nOffset, 10);
    EXPECT_EQ(m_sel.GetCurSel(), -1);
    Mouse(m_sel, WM_LBUTTONUP, 50, RowMid(3) + 10);
    // A pan takes back the choice made by the press and returns to the item that was current
    // before it.
    EXPECT_EQ(m_sel.GetCurSel(), 0);
    EXPECT_EQ(m_sel.m_strCurName, CString(L"Item 0"));
    EXPECT_TRUE(Posted().empty());

    // Pulled past the top: back in steps of 1 / 1.4, the last few pixels at once.
    m_sel.UpdateWindow();
    // 10 / 1.4 is cut to 7 and 7 / 1.4 is 5; from 5 the next step lands on 0.
    for (int expected : {7, 5, 0}) {
        ::KillTimer(m_sel.m_hWnd, CMultipleSelector::timerSpring);
        // The real timer was stopped just above, so the list moves by this one tick alone.
        m_sel.SendMessage(WM_TIMER, CMultipleSelector::timerSpring);
        EXPECT_EQ(m_sel.m_nOffset, expected);
        m_sel.UpdateWindow();
    }
    // Pulled past the end: a fifth of the way at a time.
    ASSERT_LT(m_sel.m_nMinOffset, 0);
    const int nMin = m_sel.m_nMinOffset;
    m_sel.m_nOffset = nMin - 30;
    m_sel.SendMessage(WM_TIMER, CMultipleSelector::timerSpring);
    // A fifth of the 30 pixels is 6, which leaves 24; from 4 pixels away the list goes to its end
    // in one step.
    EXPECT_EQ(m_sel.m_nOffset, nMin - 24);
    m_sel.m_nOffset = nMin - 4;
    m_sel.SendMessage(WM_TIMER, CMultipleSelector::timerSpring);
    EXPECT_EQ(m_sel.m_nOffset, nMin);
}

TEST_F(CMultipleSelectorTest, ClicksBelowTheLastItemAndDoubleClicksNotifyTheCurrentItem)
{
    MakeList(3);
    m_sel.SetCurSel(1);
    Click(50, RowMid(5)); // past the end: the previous item is chosen again
    EXPECT_EQ(m_sel.GetCurSel(), 1);
    Click(50, RowMid(2));
    EXPECT_EQ(m_sel.GetCurSel(), 2);
    EXPECT_EQ(m_sel.m_strCurPath, CString(L"p 2"));
    Mouse(m_sel, WM_LBUTTONDBLCLK, 50, RowMid(2), MK_LBUTTON);
    // The click below the items still notifies, with the item that stayed current. The double
    // click adds one more notification for item 2.
    EXPECT_EQ(Posted(), (std::vector<Notification>{{TB_ENDTRACK, 1}, {TB_ENDTRACK, 2}, {TB_ENDTRACK, 2}}));

    // While searching the notification carries the item index.
    m_sel.m_strSearch = L"2";
    m_sel.ApplySearchFilter();
    // The filter leaves "Item 2" alone, at place 0. The current selection is therefore 0, while
    // the click below reports item 2.
    EXPECT_EQ(m_sel.GetCurSel(), 0);
    Click(50, RowMid(0));
    EXPECT_EQ(Posted(), (std::vector<Notification>{{TB_ENDTRACK, 2}}));
}

TEST_F(CMultipleSelectorTest, ReorderAndRemoveDrags)
{
    MakeList(5, CRect(10, 10, 310, 260), [](CMultipleSelector& sel) { sel.m_bReorder = TRUE; });
    struct Case
    {
        // Each case drags item 1, whose data is 101, to another row. The insert index is the item
        // to insert before, 5 being the end, and -1 means no move. The target is the data of the
        // item at that index, so the end has none and gives -1. Sideways the limit is sharp: 120
        // pixels do not remove, 121 do, and a removal still has its insert position.
        int dx, row;
        int insert;
        BOOL remove, reorder;
        int source, target;
    } cases[] = {
        {0, 3, 3, FALSE, TRUE, 101, 103},  {0, 1, -1, FALSE, FALSE, 101, -1}, // onto itself
        {0, 2, -1, FALSE, FALSE, 101, -1}, // just below itself
        {0, 7, 5, FALSE, TRUE, 101, -1}, // below the last item: the end
        {121, 3, 3, TRUE, TRUE, 101, 103}, {120, 3, 3, FALSE, TRUE, 101, 103},
    };
    for (const Case& c : cases) {
        Mouse(m_sel, WM_LBUTTONDOWN, 50, RowMid(1), MK_LBUTTON);
        // Six pixels are enough to turn the press into a drag.
        Mouse(m_sel, WM_MOUSEMOVE, 50, RowMid(1) + 6, MK_LBUTTON);
        ASSERT_TRUE(m_sel.m_bReorderActive);
        EXPECT_EQ(m_sel.m_nReorderSource, 1);
        Mouse(m_sel, WM_MOUSEMOVE, 50 + c.dx, RowTop(c.row) + 1, MK_LBUTTON);
        Mouse(m_sel, WM_LBUTTONUP, 50 + c.dx, RowTop(c.row) + 1);
        EXPECT_FALSE(m_sel.m_bReorderActive);
        // The outcome stays readable after the release, as the receiver of the notification has to
        // ask for it. The selector does not move its items itself, so the next case finds 101 in
        // row 1 again.
        EXPECT_EQ(m_sel.m_nReorderInsert, c.insert) << c.dx << " " << c.row;
        EXPECT_EQ(m_sel.IsRemoveDrop(), c.remove) << c.dx << " " << c.row;
        EXPECT_EQ(m_sel.IsReorderDrag(), c.reorder) << c.dx << " " << c.row;
        int source = 0, target = 0;
        m_sel.GetReorderResult(source, target);
        EXPECT_EQ(source, c.source);
        EXPECT_EQ(target, c.target) << c.dx << " " << c.row;
        // A drag without effect posts the same notification, so the receiver must tell the
        // outcomes apart by the queries above.
        EXPECT_EQ(Posted(), (std::vector<Notification>{{TB_ENDTRACK, 1}}));
    }
}

TEST_F(CMultipleSelectorTest, HoverDragOutAndDropBetweenTwoSelectors)
{
    CMultipleSelector target;
    Make(target, CRect(250, 10, 450, 210), [](CMultipleSelector& sel) {
        sel.m_bListMode = TRUE;
        sel.SetColumns(1);
        sel.m_bAcceptDrops = TRUE;
    });
    // Starts with no items, since the list helper adds them without pictures and dragging out
    // needs one.
    MakeList(0, CRect(10, 10, 210, 210), [&](CMultipleSelector& sel) {
        sel.m_bDragOut = TRUE;
        sel.m_bHoverNotify = TRUE;
        sel.m_pDragPartner = &target;
    });
    CISImageEx picture;
    SolidImage(picture, 20, 20, RGB(255, 0, 0));
    for (int i = 0; i < 3; ++i)
        m_sel.AddItem(&picture, L"thumb", L"", L"t.png", 10 + i, FALSE);
    target.UpdateWindow();
    m_sel.UpdateWindow();

    Mouse(m_sel, WM_MOUSEMOVE, 50, RowMid(2));
    Mouse(m_sel, WM_MOUSEMOVE, 60, RowMid(2)); // the same hot item: nothing
    m_sel.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(m_sel.m_nHot, -1);

    Mouse(m_sel, WM_LBUTTONDOWN, 50, RowMid(0), MK_LBUTTON);
    Mouse(m_sel, WM_MOUSEMOVE, 57, RowMid(0), MK_LBUTTON);
    ASSERT_TRUE(m_sel.m_bDragOutActive);
    EXPECT_EQ(m_sel.m_nOffset, 0);
    // Over the partner: it hears of the drag.
    target.m_nLastDropped = -1;
    // Coordinates count from the source window: 290 + 10 is 300 in the host, which is 50 inside
    // the target that starts at 250.
    Mouse(m_sel, WM_MOUSEMOVE, 290, 50, MK_LBUTTON);
    EXPECT_EQ(target.m_nLastDropped, 10);
    EXPECT_FALSE(m_sel.m_bDragImageShown);
    // Reset, so that the value seen after the release must come from the drop and not from the
    // hovering before it.
    target.m_nLastDropped = -1;
    Mouse(m_sel, WM_LBUTTONUP, 290, 50);
    EXPECT_FALSE(m_sel.m_bDragOutActive);
    EXPECT_EQ(target.m_nLastDropped, 10);
    EXPECT_EQ(m_sel.m_strDragPath, CString(L"t.png"));

    // Taken once and then split by sender, as taking the messages empties the queue for both
    // selectors.
    std::vector<MSG> queue = TakePosted(WM_HSCROLL);
    // TB_THUMBPOSITION carries the hot item's index plus one, so item 2 gives 3 and 0 says that
    // the mouse has left. The drag follows with the index of its item.
    EXPECT_EQ(PostedBy(m_sel, queue),
              (std::vector<Notification>{
                  {TB_THUMBPOSITION, 3}, {TB_THUMBPOSITION, 0}, {TB_THUMBTRACK, 0}, {TB_ENDTRACK, 0}}));
    // The target was told of the thumbnail while hovered and again at the drop, yet it posts a
    // single notification, carrying the item's data.
    EXPECT_EQ(PostedBy(target, queue), (std::vector<Notification>{{TB_PAGEUP, 10}}));

    // A selector that takes no drops leaves the message unanswered.
    EXPECT_EQ(m_sel.SendMessage(WM_THUMBS_DROPPED, 5, 0), 0);
    EXPECT_EQ(target.SendMessage(WM_THUMBS_DROPPED, 5, 0), 1);
    EXPECT_EQ(target.m_nLastDropped, 5);
    TakePosted(WM_HSCROLL);
}

TEST_F(CMultipleSelectorTest, CellColoursAndThumbnailsInPixels)
{
    MakeList(0, CRect(10, 10, 310, 210), [](CMultipleSelector& sel) {
        sel.m_bFlat = TRUE;
        sel.m_nPopOutMargin = 0;
    });
    CISImageEx picture;
    SolidImage(picture, 20, 20, RGB(255, 0, 0));
    for (int i = 0; i < 3; ++i)
        m_sel.AddItem(&picture, L"thumb", L"", L"", i, FALSE);
    m_sel.m_items[1]->greyed = 1;
    m_sel.SetCurSel(0);
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    const int left = m_sel.GetLayout().content.left;
    struct Case
    {
        int x, y;
        // A COLORREF written in hex has blue first: 0xD78F4A is RGB(74, 143, 215).
        COLORREF expected;
    } cases[] = {
        {left + 2, RowTop(0) + 2, 0xD78F4A}, // the current cell, flat
        {left, RowTop(0) + 3, 0x787878}, // its frame
        {left + 2, RowTop(1) + 2, ScaleColor(clrFace, 0.9)}, // another row
        {left + 15, RowMid(0), RGB(255, 0, 0)}, // thumbnails, 5 pixels in
        {left + 15, RowMid(2), RGB(255, 0, 0)},
        {left + 15, RowMid(1), RGB(106, 111, 124)}, // greyed
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPixel(m_sel, c.x, c.y), c.expected) << c.x << "," << c.y;

    Mouse(m_sel, WM_MOUSEMOVE, 50, RowMid(2)); // the hot item
    EXPECT_EQ(m_sel.m_nHot, 2);
    EXPECT_EQ(WindowPixel(m_sel, left + 2, RowTop(2) + 2), ScaleColor(clrFace, 0.95));

    // No scrolling: the bar is a plain shadow strip.
    const CRect bar = m_sel.m_rcScrollBar;
    EXPECT_TRUE(m_sel.m_rcThumb.IsRectEmpty());
    EXPECT_EQ(WindowPixel(m_sel, bar.right - 2, bar.top + 5), ::GetSysColor(COLOR_BTNSHADOW));

    // A disabled selector greys the thumbnails like those of a greyed item and gives the current
    // cell a duller colour.
    m_sel.EnableWindow(FALSE);
    EXPECT_EQ(WindowPixel(m_sel, left + 2, RowTop(0) + 2), 0xAB8E79);
    EXPECT_EQ(WindowPixel(m_sel, left + 15, RowMid(0)), RGB(106, 111, 124));
}

TEST_F(CMultipleSelectorTest, ScrollBarThumbDragsTheList)
{
    MakeList(30);
    ASSERT_LT(m_sel.m_nMinOffset, 0);
    const CRect thumb = m_sel.m_rcThumb;
    ASSERT_FALSE(thumb.IsRectEmpty());
    EXPECT_EQ(thumb.top, m_sel.m_rcScrollBar.top + 1);
    EXPECT_EQ(WindowPixel(m_sel, thumb.CenterPoint().x, thumb.CenterPoint().y), ::GetSysColor(COLOR_BTNFACE));

    // A press below the thumb jumps; dragging the thumb to the bottom reaches the end.
    Mouse(m_sel, WM_LBUTTONDOWN, thumb.CenterPoint().x, m_sel.m_rcScrollBar.bottom - 2, MK_LBUTTON);
    // A single press at the bottom of the bar goes straight to the end, not one page down.
    EXPECT_EQ(m_sel.m_nOffset, m_sel.m_nMinOffset);
    Mouse(m_sel, WM_LBUTTONUP, thumb.CenterPoint().x, m_sel.m_rcScrollBar.bottom - 2);
    m_sel.UpdateWindow();
    // Read again, because the jump has moved the thumb.
    const CPoint grab = m_sel.m_rcThumb.CenterPoint();
    Mouse(m_sel, WM_LBUTTONDOWN, grab.x, grab.y, MK_LBUTTON);
    EXPECT_TRUE(m_sel.m_bThumbDrag);
    // The drag goes upwards, from the end back to the start. The mouse is far above the window,
    // and the offset stops at 0.
    Mouse(m_sel, WM_MOUSEMOVE, grab.x, -500, MK_LBUTTON);
    EXPECT_EQ(m_sel.m_nOffset, 0);
    Mouse(m_sel, WM_LBUTTONUP, grab.x, -500);
    EXPECT_TRUE(Posted().empty()); // the bar chooses nothing
}

TEST_F(CMultipleSelectorTest, ExpandGripHidesAndShowsTheSiblingsBelow)
{
    // Expanding stretches the selector from 110 down to 210. The first window lies in that area.
    // The second is to the right and not covered, but shares its rows and is hidden as well. The
    // third starts at 300, below the expanded selector, and stays.
    CWnd below, beside, distant;
    ASSERT_TRUE(below.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(10, 130, 100, 150), &m_host, 901));
    ASSERT_TRUE(beside.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(350, 60, 400, 80), &m_host, 902));
    ASSERT_TRUE(distant.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(10, 300, 100, 320), &m_host, 903));
    MakeList(4, CRect(10, 10, 310, 110), [](CMultipleSelector& sel) { sel.SetExpandHeight(200); });
    ASSERT_FALSE(m_sel.m_rcGrip.IsRectEmpty());
    const CPoint grip = m_sel.m_rcGrip.CenterPoint();
    Click(grip.x, grip.y);
    EXPECT_TRUE(m_sel.m_bExpanded);
    CRect rect;
    m_sel.GetWindowRect(&rect);
    EXPECT_EQ(rect.Height(), 200);
    EXPECT_FALSE(below.IsWindowVisible());
    EXPECT_FALSE(beside.IsWindowVisible());
    EXPECT_TRUE(distant.IsWindowVisible());
    // GetTopWindow gives the first child in the stacking order, so the expanded selector lies
    // above its siblings.
    EXPECT_EQ(m_host.GetTopWindow()->m_hWnd, m_sel.m_hWnd);
    EXPECT_TRUE(Posted().empty());

    m_sel.UpdateWindow();
    // The grip has moved with the new height, so its place is read again.
    const CPoint grip2 = m_sel.m_rcGrip.CenterPoint();
    Click(grip2.x, grip2.y);
    EXPECT_FALSE(m_sel.m_bExpanded);
    m_sel.GetWindowRect(&rect);
    EXPECT_EQ(rect.Height(), 100);
    EXPECT_TRUE(below.IsWindowVisible());
    EXPECT_TRUE(beside.IsWindowVisible());
}

TEST_F(CMultipleSelectorTest, BadInput)
{
    // A window too narrow for its columns has no rows: only the background shows.
    CMultipleSelector narrow;
    Make(narrow, CRect(400, 10, 410, 110), [](CMultipleSelector& sel) { sel.SetColumns(4); });
    narrow.AddItem(nullptr, L"a", L"", L"", 1, TRUE);
    EXPECT_LE(narrow.GetLayout().rowHeight, 0);
    for (CPoint p : {CPoint(2, 2), CPoint(5, 50), CPoint(8, 98)})
        EXPECT_EQ(WindowPixel(narrow, p.x, p.y), ::GetSysColor(COLOR_BTNFACE));

    MakeList(2);
    // With two items, 2 is the first index past the end. Reads give -1, an empty text or FALSE,
    // and the rename changes nothing.
    for (int i : {-1, 2, 99}) {
        EXPECT_EQ(m_sel.GetItemData(i), -1) << i;
        EXPECT_EQ(m_sel.GetItemDataAt(i), -1) << i;
        EXPECT_TRUE(m_sel.GetItemPath(i).IsEmpty()) << i;
        EXPECT_TRUE(m_sel.GetItemName(i).IsEmpty()) << i;
        EXPECT_EQ(m_sel.VisibleToItem(i), -1) << i;
        CISImageEx image;
        EXPECT_FALSE(m_sel.GetItemImage(i, image)) << i;
        m_sel.SetItemName(i, L"x");
    }
    m_sel.SetItemName(1, L"Renamed");
    EXPECT_EQ(m_sel.GetItemName(1), CString(L"Renamed"));
    EXPECT_EQ(m_sel.FindItemByData(101), m_sel.m_items[1]);
    EXPECT_EQ(m_sel.FindItemByData(7), nullptr);
    // Paths are compared without regard to case: "P 1" finds "p 1".
    m_sel.SelectItemByPath(L"P 1");
    EXPECT_EQ(m_sel.GetCurSel(), 1);
    m_sel.SelectItemByName(L"missing");
    // A name that is not found clears the selection instead of keeping the old one.
    EXPECT_EQ(m_sel.GetCurSel(), -1);

    // The new item's name does not match this search, so a search left in force would hide it.
    m_sel.m_strSearch = L"item";
    EXPECT_EQ(m_sel.AddItem(nullptr, L"new", L"", L"", 9, TRUE), 2); // clears the search
    EXPECT_TRUE(m_sel.m_strSearch.IsEmpty());

    // An item without a thumbnail cannot be dragged out: the gesture pans instead.
    m_sel.m_bDragOut = TRUE;
    m_sel.UpdateWindow();
    TakePosted(WM_HSCROLL);
    Mouse(m_sel, WM_LBUTTONDOWN, 50, RowMid(0), MK_LBUTTON);
    Mouse(m_sel, WM_MOUSEMOVE, 60, RowMid(0) + 10, MK_LBUTTON);
    EXPECT_FALSE(m_sel.m_bDragOutActive);
    EXPECT_EQ(m_sel.m_nOffset, 10);
    Mouse(m_sel, WM_LBUTTONUP, 60, RowMid(0) + 10);
    EXPECT_TRUE(Posted().empty());

    // An empty list shows its text; without one the area stays blank.
    auto textPixels = [this] {
        ::RedrawWindow(m_sel.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HDC hdc = ::GetDC(m_sel.m_hWnd);
        // Counts pixels of exactly the text's colour. Every second column is enough, because the
        // checks ask just for none or some.
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; x += 2)
                n += ::GetPixel(hdc, x, y) == RGB(0x50, 0x55, 0x64) ? 1 : 0;
        ::ReleaseDC(m_sel.m_hWnd, hdc);
        return n;
    };
    m_sel.RemoveAllItems();
    EXPECT_EQ(m_sel.GetCount(), 0);
    EXPECT_EQ(textPixels(), 0);
    m_sel.m_strEmptyText = L"Nothing here yet";
    EXPECT_GT(textPixels(), 0);
}

} // namespace
