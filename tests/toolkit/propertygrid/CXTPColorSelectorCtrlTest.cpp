#include <gtest/gtest.h>

#include "tests/toolkit/propertygrid/ColorTestSupport.h"
#include "toolkit/propertygrid/CXTPColorDialog.h"
#include "toolkit/propertygrid/CXTPColorSelectorCtrl.h"
#include "toolkit/propertygrid/CXTPColorSelectorCtrlTheme.h"

namespace {

using Cell = CXTPColorSelectorCtrl::COLOR_CELL;

// A child selector (shown) on its own host.
struct SelectorFixture
{
    CColorHost host;
    CXTPColorSelectorCtrl selector;

    explicit SelectorFixture(DWORD dwStyle, COLORREF clrCurrent, COLORREF clrDefault = RGB(0, 0, 0),
                             const std::vector<DAV_PICK_BUTTON>& arrStandard = {})
    {
        if (!arrStandard.empty())
            selector.SetStandardColors(arrStandard.data(), static_cast<int>(arrStandard.size()), 8);
        selector.Create(CRect(0, 0, 0, 0), &host, dwStyle | CXTPColorSelectorCtrl::xtpSelectorShow, clrCurrent,
                        clrDefault);
    }

    int CheckedCount() const
    {
        int n = 0;
        for (int i = 0; i < selector.GetCellCount(); i++)
            n += selector.FindCell(i)->bChecked ? 1 : 0;
        return n;
    }
    void Key(UINT nKey) { selector.SendMessage(WM_KEYDOWN, nKey, 0); }
    CPoint Centre(int nIndex) const { return selector.FindCell(nIndex)->rect.CenterPoint(); }
    void Mouse(UINT nMessage, CPoint pt) { selector.SendMessage(nMessage, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)); }
};

DAV_PICK_BUTTON Entry(COLORREF clr)
{
    DAV_PICK_BUTTON entry = {};
    entry.clr = clr;
    return entry;
}

} // namespace

// The No Fill cell is checked for no colour and reports -1 even when the
// current colour already is -1.
TEST(CXTPColorSelectorCtrlTest, NoFillCell)
{
    SelectorFixture f(CXTPColorSelectorCtrl::xtpSelectorNoFill, COLORREF(-1));
    ASSERT_EQ(f.selector.GetCellCount(), 17);
    const Cell* pCell = f.selector.FindCell(0);
    EXPECT_TRUE(pCell->bChecked);
    EXPECT_EQ(CString(pCell->szCaption), CString(L"No Fill"));
    EXPECT_EQ(f.CheckedCount(), 1);
    // Nothing is hot after creation: Enter would cancel.
    EXPECT_EQ(f.selector.m_nHotCell, -1);
    f.selector.SelectCellByIndex(-5);
    EXPECT_EQ(f.selector.m_nHotCell, 0);
    f.Key(VK_RETURN);
    ASSERT_EQ(f.host.Messages(), (std::vector<UINT>{0x272E}));
    EXPECT_EQ(f.host.m_received[0].wParam, static_cast<WPARAM>(COLORREF(-1)));

    // The Automatic form chooses the default colour.
    SelectorFixture g(0, RGB(1, 2, 3), RGB(9, 9, 9));
    EXPECT_EQ(CString(g.selector.FindCell(0)->szCaption), CString(L"Automatic Color"));
    g.selector.EndSelection(0);
    ASSERT_EQ(g.host.Messages(), (std::vector<UINT>{0x272C}));
    EXPECT_EQ(g.host.m_received[0].wParam, RGB(9, 9, 9));
}

// A current colour in no table checks the More Colors cell, which then
// shows it as a swatch; of two cells with the current colour only the
// first is checked.
TEST(CXTPColorSelectorCtrlTest, CheckedCells)
{
    {
        SelectorFixture f(CXTPColorSelectorCtrl::xtpSelectorMoreColors, RGB(1, 2, 3));
        const int nLast = f.selector.GetCellCount() - 1;
        const Cell* pMore = f.selector.FindCell(nLast);
        EXPECT_EQ(pMore->dwKind, 4u);
        EXPECT_TRUE(pMore->bChecked);
        EXPECT_EQ(f.CheckedCount(), 1);
        EXPECT_EQ(CString(pMore->szCaption), CString(L"More Colors..."));
        CRect rcClient;
        f.selector.GetClientRect(&rcClient);
        CMemoryCanvas canvas(rcClient.Width(), rcClient.Height());
        f.selector.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_CLIENT);
        const CRect& rc = pMore->rect;
        EXPECT_EQ(canvas.Pixel(rc.right - 10, rc.CenterPoint().y), RGB(1, 2, 3));
    }
    {
        SelectorFixture f(0, RGB(200, 0, 0), 0,
                          {Entry(RGB(0, 0, 9)), Entry(RGB(200, 0, 0)), Entry(RGB(0, 9, 0)), Entry(RGB(200, 0, 0))});
        EXPECT_FALSE(f.selector.FindCell(0)->bChecked);
        EXPECT_TRUE(f.selector.FindCell(2)->bChecked);
        EXPECT_FALSE(f.selector.FindCell(4)->bChecked);
    }
}

// Arrow keys wrap round the ends; Down from More Colors goes to cell 0.
TEST(CXTPColorSelectorCtrlTest, ArrowKeys)
{
    // Automatic, 16 colours (1..16), More Colors (17).
    struct Case
    {
        int nStart;
        UINT nKey;
        int nExpected;
    };
    const Case cases[] = {{0, VK_LEFT, 17}, {17, VK_RIGHT, 0}, {17, VK_DOWN, 0},  {0, VK_UP, 17},
                          {0, VK_DOWN, 1},  {17, VK_UP, 16},   {1, VK_DOWN, 9},   {12, VK_DOWN, 17},
                          {5, VK_UP, 0},    {-1, VK_LEFT, 17}, {-1, VK_RIGHT, 0}, {3, VK_RIGHT, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nStart << " key " << c.nKey);
        SelectorFixture f(CXTPColorSelectorCtrl::xtpSelectorMoreColors, RGB(1, 2, 3));
        ASSERT_EQ(f.selector.GetCellCount(), 18);
        f.selector.SetHotCell(f.selector.FindCell(c.nStart));
        f.Key(c.nKey);
        EXPECT_EQ(f.selector.m_nHotCell, c.nExpected);
    }
    // Enter with no hot cell cancels, with the current colour.
    SelectorFixture f(CXTPColorSelectorCtrl::xtpSelectorMoreColors, RGB(1, 2, 3));
    f.selector.SetHotCell(nullptr);
    f.Key(VK_RETURN);
    ASSERT_EQ(f.host.Messages(), (std::vector<UINT>{0x272D}));
    EXPECT_EQ(f.host.m_received[0].wParam, RGB(1, 2, 3));
}

// A press on one cell released over another ends nothing; on the same
// cell it chooses it.
TEST(CXTPColorSelectorCtrlTest, PressAndRelease)
{
    SelectorFixture f(0, RGB(0, 0, 0));
    f.Mouse(WM_MOUSEMOVE, f.Centre(3));
    EXPECT_EQ(f.selector.m_nHotCell, 3);
    f.Mouse(WM_LBUTTONDOWN, f.Centre(3));
    EXPECT_EQ(f.selector.m_nPressedCell, 3);
    f.Mouse(WM_MOUSEMOVE, f.Centre(4));
    f.Mouse(WM_LBUTTONUP, f.Centre(4));
    EXPECT_TRUE(f.host.m_received.empty());
    EXPECT_EQ(f.selector.m_nPressedCell, -1);

    f.Mouse(WM_MOUSEMOVE, f.Centre(5));
    f.Mouse(WM_LBUTTONDOWN, f.Centre(5));
    f.Mouse(WM_LBUTTONUP, f.Centre(5));
    ASSERT_EQ(f.host.Messages(), (std::vector<UINT>{0x272C}));
    EXPECT_EQ(f.host.m_received[0].wParam, f.selector.FindCell(5)->clr);
    // Choosing the current colour says so.
    f.selector.EndSelection(1);
    EXPECT_EQ(f.host.Messages(), (std::vector<UINT>{0x272C, 0x2729}));
}

// Measuring: columns times cell width plus margins; without the Automatic
// cell the first section starts at the top while the top margin still
// counts in the height.
TEST(CXTPColorSelectorCtrlTest, MeasureAndLayout)
{
    SelectorFixture f(CXTPColorSelectorCtrl::xtpSelectorNoAutomatic, RGB(0, 0, 0));
    CRect rcClient;
    f.selector.GetClientRect(&rcClient);
    EXPECT_EQ(rcClient.Size(), CSize(8 * 18, 22 + 2 * 18));
    EXPECT_EQ(f.selector.FindCell(0)->rect, CRect(0, 22, 18, 40));
    EXPECT_EQ(f.selector.FindCell(8)->rect, CRect(0, 40, 18, 58));
    EXPECT_EQ(f.selector.GetTheme()->m_rcStandardTitle, CRect(0, 0, 144, 22));

    CColorHost host;
    CXTPColorSelectorCtrl selector;
    selector.m_rcMargins.SetRect(4, 4, 10, 10);
    selector.Create(CRect(0, 0, 0, 0), &host,
                    CXTPColorSelectorCtrl::xtpSelectorNoAutomatic | CXTPColorSelectorCtrl::xtpSelectorExtended |
                        CXTPColorSelectorCtrl::xtpSelectorMoreColors,
                    RGB(255, 0, 0));
    selector.GetClientRect(&rcClient);
    // 40 colours without a title: gap, five rows; then gap and button.
    EXPECT_EQ(rcClient.Size(), CSize(4 + 144 + 10, 4 + 10 + 4 + 5 * 18 + 4 + 22));
    EXPECT_EQ(selector.FindCell(0)->rect.top, 4);
    EXPECT_EQ(selector.FindCell(0)->rect.left, 4);
    EXPECT_TRUE(selector.FindCell(16)->bChecked);
    EXPECT_EQ(selector.FindCell(40)->rect, CRect(4, 4 + 5 * 18 + 4, 148, 4 + 5 * 18 + 4 + 22));

    // Themes by id through the control message.
    EXPECT_EQ(f.selector.SendMessage(0x274B, 12), 0);
    EXPECT_EQ(f.selector.GetTheme()->GetThemeId(), 12);
    f.selector.SendMessage(0x274B, 16);
    EXPECT_EQ(f.selector.GetTheme()->GetThemeId(), 0);
    f.selector.SendMessage(0x274B, 5);
    EXPECT_EQ(f.selector.GetTheme()->GetThemeId(), 5);
    EXPECT_TRUE(f.selector.GetTheme()->m_bFlatPopup);
}

// The More Colors dialog: OK trims the shared recent list to fewer than
// the column count and appends a colour that is in no list; Cancel
// reports the current colour.
TEST(CXTPColorSelectorCtrlTest, RecentColorsFromDialog)
{
    std::vector<COLORREF>& arrRecent = CXTPColorSelectorCtrl::GetRecentColors();
    const std::vector<COLORREF> arrEight = {RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0), RGB(4, 0, 0),
                                            RGB(5, 0, 0), RGB(6, 0, 0), RGB(7, 0, 0), RGB(8, 0, 0)};
    struct Case
    {
        COLORREF clrChosen;
        bool bOK;
        std::vector<COLORREF> arrExpected;
        UINT nMessage;
    };
    std::vector<COLORREF> arrRotated(arrEight.begin() + 1, arrEight.end());
    std::vector<COLORREF> arrTrimmed = arrRotated;
    std::vector<COLORREF> arrWithCurrent = arrRotated;
    arrRotated.push_back(RGB(9, 9, 9));
    arrWithCurrent.push_back(RGB(50, 60, 70));
    const Case cases[] = {
        {RGB(9, 9, 9), true, arrRotated, 0x272C},
        {RGB(255, 0, 0), true, arrTrimmed, 0x272C}, // in the 16-colour table
        {RGB(3, 0, 0), true, arrTrimmed, 0x272C}, // in the recent list
        {RGB(77, 77, 77), false, arrEight, 0x272D},
        {RGB(50, 60, 70), true, arrWithCurrent, 0x2729}, // the current colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "colour " << c.clrChosen << " ok " << c.bOK);
        arrRecent = arrEight;
        SelectorFixture f(CXTPColorSelectorCtrl::xtpSelectorMoreColors | CXTPColorSelectorCtrl::xtpSelectorRecent,
                          RGB(50, 60, 70));
        // Automatic, 16 colours, 8 recent, More Colors.
        ASSERT_EQ(f.selector.GetCellCount(), 26);
        EXPECT_EQ(f.selector.FindCell(17)->clr, RGB(1, 0, 0));
        bool bAlive = false;
        RunWithModalStep([&] { f.selector.EndSelection(25); },
                         [&] {
                             CXTPColorDialog* pDlg = f.selector.GetColorDialog();
                             ASSERT_NE(pDlg, nullptr);
                             bAlive = f.selector.IsColorDialogOpen() != FALSE;
                             EXPECT_EQ(pDlg->GetColor(), RGB(50, 60, 70));
                             pDlg->SetNewColor(c.clrChosen, TRUE);
                             const UINT nButton = c.bOK ? IDOK : IDCANCEL;
                             pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED),
                                               reinterpret_cast<LPARAM>(::GetDlgItem(pDlg->m_hWnd, nButton)));
                         });
        EXPECT_TRUE(bAlive);
        EXPECT_EQ(f.selector.GetColorDialog(), nullptr);
        EXPECT_EQ(arrRecent, c.arrExpected);
        ASSERT_EQ(f.host.Messages(), (std::vector<UINT>{c.nMessage}));
        EXPECT_EQ(f.host.m_received[0].wParam, c.bOK ? c.clrChosen : RGB(50, 60, 70));
    }
    arrRecent.clear();
}

// A shared recent list longer than this selector's columns: measured for
// one row, laid out in as many as needed.
TEST(CXTPColorSelectorCtrlTest, LongRecentList)
{
    std::vector<COLORREF>& arrRecent = CXTPColorSelectorCtrl::GetRecentColors();
    arrRecent.assign(10, RGB(3, 3, 3));
    arrRecent[9] = COLORREF(-1);
    SelectorFixture f(CXTPColorSelectorCtrl::xtpSelectorMoreColors | CXTPColorSelectorCtrl::xtpSelectorRecent |
                          CXTPColorSelectorCtrl::xtpSelectorNoAutomatic,
                      RGB(0, 0, 0));
    CRect rcClient;
    f.selector.GetClientRect(&rcClient);
    EXPECT_EQ(rcClient.Height(), 22 + 2 * 18 + 22 + 18 + 4 + 22);
    const Cell* pLastRecent = f.selector.FindCell(16 + 9);
    EXPECT_EQ(pLastRecent->rect.top, 22 + 2 * 18 + 22 + 18);
    EXPECT_GT(f.selector.FindCell(26)->rect.bottom, rcClient.bottom);
    arrRecent.clear();
}
