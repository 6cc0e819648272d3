/*
 * Exercises the colour picker button and the popup it owns, mostly by comparing the exact order of
 * notification codes the parent receives. PickerFixture puts a picker on a recording host; Open
 * sends a key press, waits for the first code and finds the popup window, and the test then
 * cancels it or chooses a cell. WaitClosed has to come before the codes, colour and focus are
 * compared, because closing is complete only once messages have been pumped. Other tests cover
 * placement at the screen edge, painting and data exchange.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CDataExchange.h"
#include "tests/toolkit/propertygrid/ColorTestSupport.h"
#include "toolkit/foundation/CXTPMultiMonitor.h"
#include "toolkit/foundation/CXTPShadowManager.h"
#include "toolkit/propertygrid/CXTPColorDialog.h"
#include "toolkit/propertygrid/CXTPColorPicker.h"
#include "toolkit/propertygrid/CXTPColorPopup.h"
#include "toolkit/propertygrid/CXTPColorSelectorCtrlTheme.h"

namespace {

const UINT kPickerId = 1100;
// These arrive as WM_COMMAND notification codes, in the high word of wParam with the control id in
// the low word.
const UINT kOpened = 0x272A, kClosed = 0x272B, kSame = 0x2729, kChanged = 0x272C, kCancel = 0x272D, kNoFill = 0x272E;

// The popup a picker opened: a top-level window of this thread it owns.
CXTPColorPopup* FindPopup(HWND hOwner)
{
    // The callback must convert to a plain function pointer and so can capture nothing; owner and
    // result travel through LPARAM instead.
    struct Search
    {
        HWND hOwner;
        CXTPColorPopup* pFound;
    } search = {hOwner, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* pSearch = reinterpret_cast<Search*>(lParam);
            // FromHandlePermanent gives null for a window without a permanent CWnd, and the cast
            // gives null for another class, so such owned windows are passed over and the
            // enumeration goes on.
            if (::GetWindow(hWnd, GW_OWNER) == pSearch->hOwner)
                pSearch->pFound = dynamic_cast<CXTPColorPopup*>(CWnd::FromHandlePermanent(hWnd));
            return pSearch->pFound == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.pFound;
}

struct PickerFixture
{
    // Declared before the picker so that it is destroyed after it: the parent outlives its child.
    CColorHost host;
    CXTPColorPicker picker;

    explicit PickerFixture(COLORREF clr, CRect rc = CRect(10, 10, 90, 34))
    {
        picker.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rc, &host, kPickerId);
        picker.SetColor(clr);
    }

    // Opens the popup as a press does; the popup has the focus then.
    CXTPColorPopup* Open()
    {
        ::SetForegroundWindow(PropertyGridStage());
        picker.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
        EXPECT_TRUE(picker.IsPopupOpen());
        // The open state is set as soon as the key message returns, but the opened code is waited
        // for by pumping messages.
        EXPECT_TRUE(PumpUntil([&] { return !host.m_commands.empty(); }));
        CXTPColorPopup* pPopup = FindPopup(picker.m_hWnd);
        EXPECT_TRUE(pPopup != nullptr && ::GetFocus() == pPopup->m_hWnd)
            << "focus " << ::GetFocus() << " popup " << (pPopup ? pPopup->m_hWnd : nullptr) << " picker "
            << picker.m_hWnd << " codes " << host.m_commands.size() << " fg " << ::GetForegroundWindow() << " stage "
            << PropertyGridStage();
        return pPopup;
    }

    bool WaitClosed()
    {
        return PumpUntil([&] { return !picker.IsPopupOpen(); });
    }
};

// Takes screen coordinates and moves the real cursor. The click goes to whichever window lies
// there, and only once messages are pumped, so a wait has to follow.
void ClickAt(CPoint pt)
{
    ::SetCursorPos(pt.x, pt.y);
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}

} // namespace

// Escape and an outside click cancel: opened, closed, cancelled, closed.
TEST(CXTPColorPickerTest, CancelSequences)
{
    // Way 0 is Escape with the base look, way 1 an outside click with theme 12.
    for (int nWay = 0; nWay < 2; nWay++) {
        SCOPED_TRACE(testing::Message() << "way " << nWay);
        PickerFixture f(RGB(255, 0, 0));
        // The theme is set before opening, since the popup takes its look from the picker.
        if (nWay == 1)
            f.picker.SetTheme(12);
        CXTPColorPopup* pPopup = f.Open();
        ASSERT_NE(pPopup, nullptr);
        // The picker's look picks the popup's: a flat frame with a shadow
        // for Office 2013, a dialog frame for the base look.
        EXPECT_EQ(pPopup->GetTheme()->GetThemeId(), nWay == 1 ? 12 : 0);
        EXPECT_EQ((pPopup->GetStyle() & WS_DLGFRAME) != 0, nWay == 0);
        EXPECT_EQ((pPopup->GetExStyle() & WS_EX_STATICEDGE) != 0, nWay == 1);
        EXPECT_EQ(pPopup->m_rcMargins.right, nWay == 1 ? 6 : 10);
        EXPECT_EQ(pPopup->GetShadowManager()->GetShadows().IsEmpty(), nWay == 0);
        EXPECT_TRUE(pPopup->GetStyle() & WS_POPUP);
        EXPECT_FALSE(pPopup->GetStyle() & WS_CHILD);
        EXPECT_EQ(::GetWindow(pPopup->m_hWnd, GW_OWNER), f.picker.m_hWnd);
        EXPECT_TRUE(pPopup->GetStyle() & WS_VISIBLE);
        if (nWay == 0)
            pPopup->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        else
            ClickAt(CPoint(380, 280));
        EXPECT_TRUE(f.WaitClosed());
        // A cancel reports the close twice, once before the cancel code and once after it.
        EXPECT_EQ(f.host.CommandCodes(), (std::vector<UINT>{kOpened, kClosed, kCancel, kClosed}));
        EXPECT_EQ(LOWORD(f.host.m_commands[0]), kPickerId);
        EXPECT_EQ(f.picker.GetColor(), RGB(255, 0, 0));
        EXPECT_EQ(::GetFocus(), f.picker.m_hWnd);
    }
}

// Choosing the current colour: same-colour code and one close; a new
// colour is taken; No Fill sets -1.
TEST(CXTPColorPickerTest, Choices)
{
    struct Case
    {
        DWORD dwAddStyle;
        int nCell; // -1: the cell of the current colour
        COLORREF clrAfter;
        std::vector<UINT> arrCodes;
    };
    // In the third row the added style turns cell 0 into No Fill; in the second, cell 1 holds
    // black, which differs from the current red and so counts as a change.
    const Case cases[] = {
        {0, -1, RGB(255, 0, 0), {kOpened, kSame, kClosed}},
        {0, 1, RGB(0, 0, 0), {kOpened, kClosed, kChanged, kClosed}},
        {1, 0, COLORREF(-1), {kOpened, kNoFill, kClosed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.nCell);
        PickerFixture f(RGB(255, 0, 0));
        f.picker.ModifyPopupStyle(0, c.dwAddStyle);
        CXTPColorPopup* pPopup = f.Open();
        ASSERT_NE(pPopup, nullptr);
        int nCell = c.nCell;
        // Replaces -1 by the index of the checked cell; the loop ends at the first match and does
        // not run when the case names a cell.
        for (int i = 0; nCell < 0 && i < pPopup->GetCellCount(); i++) {
            if (pPopup->FindCell(i)->bChecked)
                nCell = i;
        }
        // Selecting only makes the cell hot; Return is what chooses it and closes the popup.
        pPopup->SelectCellByIndex(nCell);
        pPopup->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
        EXPECT_TRUE(f.WaitClosed());
        EXPECT_EQ(f.host.CommandCodes(), c.arrCodes);
        EXPECT_EQ(f.picker.GetColor(), c.clrAfter);
    }
}

// The More Colors dialog keeps the popup alive while it has the focus.
TEST(CXTPColorPickerTest, MoreColorsKeepsPopup)
{
    PickerFixture f(RGB(255, 0, 0));
    CXTPColorPopup* pPopup = f.Open();
    ASSERT_NE(pPopup, nullptr);
    const HWND hPopup = pPopup->m_hWnd;
    bool bPopupAlive = false;
    // The last cell is More Colors. EndSelection runs the dialog modally, so the second function
    // does its checks and presses OK while this call is still waiting.
    RunWithModalStep([&] { pPopup->EndSelection(pPopup->GetCellCount() - 1); },
                     [&] {
                         // IsWindow is asked first, so the popup object is not queried here if its
                         // window is gone.
                         bPopupAlive = ::IsWindow(hPopup) && pPopup->IsColorDialogOpen();
                         CXTPColorDialog* pDlg = pPopup->GetColorDialog();
                         pDlg->SetNewColor(RGB(7, 8, 9), FALSE);
                         pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                                           reinterpret_cast<LPARAM>(::GetDlgItem(pDlg->m_hWnd, IDOK)));
                     });
    EXPECT_TRUE(bPopupAlive);
    EXPECT_TRUE(f.WaitClosed());
    EXPECT_EQ(f.host.CommandCodes(), (std::vector<UINT>{kOpened, kClosed, kChanged, kClosed}));
    EXPECT_EQ(f.picker.GetColor(), RGB(7, 8, 9));
    // The recent list is shared by all selectors, so it is emptied to keep this colour from adding
    // cells in later tests.
    CXTPColorSelectorCtrl::GetRecentColors().clear();
}

// At the bottom of the work area the popup opens above the picker; at the
// right edge it is shifted left to end at the work area's right.
TEST(CXTPColorPickerTest, PopupFitsWorkArea)
{
    const CRect rcWork = DAVGetMultiMonitor()->GetWorkAreaFromPoint(CPoint(0, 0));
    CColorHost host;
    // The window fills the last 100 by 40 pixels of the work area. The picker in it ends at the
    // right edge and leaves 40 - 32 = 8 pixels below, too few for the popup.
    HWND hCorner = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, rcWork.right - 100, rcWork.bottom - 40,
                                     100, 40, nullptr, nullptr, nullptr, nullptr);
    ::SetForegroundWindow(hCorner);
    CXTPColorPicker picker;
    picker.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(20, 8, 100, 32), CWnd::FromHandle(hCorner),
                  kPickerId);
    picker.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    CXTPColorPopup* pPopup = nullptr;
    EXPECT_TRUE(PumpUntil([&] {
        pPopup = FindPopup(picker.m_hWnd);
        return pPopup != nullptr;
    }));
    ASSERT_NE(pPopup, nullptr);
    CRect rcPopup, rcPicker;
    pPopup->GetWindowRect(&rcPopup);
    picker.GetWindowRect(&rcPicker);
    EXPECT_EQ(rcPopup.bottom, rcPicker.top);
    EXPECT_EQ(rcPopup.right, rcWork.right);
    // The picker starts 80 pixels from the right edge, so a popup wider than 100 would overrun it
    // by more than 20 if it were not shifted.
    EXPECT_GT(rcPopup.Width(), 100);
    pPopup->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(PumpUntil([&] { return !picker.IsPopupOpen(); }));
    // The corner window is a raw handle with no owning object, so it is destroyed by hand, after
    // its child.
    picker.DestroyWindow();
    ::DestroyWindow(hCorner);
}

// Caption contrast: black above brightness 128, white at 128 and below.
TEST(CXTPColorPickerTest, CaptionContrast)
{
    struct Case
    {
        COLORREF clr;
        COLORREF clrText;
    };
    // Greys 128 and 129 lie on either side of the limit. Blue counts as dark although one channel
    // is 255, so the largest channel alone does not decide.
    const Case cases[] = {{RGB(128, 128, 128), RGB(255, 255, 255)},
                          {RGB(129, 129, 129), RGB(0, 0, 0)},
                          {RGB(0, 0, 0), RGB(255, 255, 255)},
                          {RGB(255, 255, 0), RGB(0, 0, 0)},
                          {RGB(0, 0, 255), RGB(255, 255, 255)}};
    for (const Case& c : cases) {
        PickerFixture f(c.clr);
        EXPECT_EQ(f.picker.GetCaptionContrast(), c.clrText) << c.clr;
    }
    // The swatch fills the face left of the arrow; No Fill draws none.
    PickerFixture f(RGB(0, 0, 200));
    // Same size as the fixture's default picker, 90 - 10 by 34 - 10.
    CMemoryCanvas canvas(80, 24);
    f.picker.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_CLIENT);
    EXPECT_EQ(canvas.Pixel(30, 12), RGB(0, 0, 200));
    f.picker.SetColor(COLORREF(-1));
    // A fresh canvas, so that the swatch of the first painting cannot show through.
    CMemoryCanvas empty(80, 24);
    f.picker.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(empty.Handle()), PRF_CLIENT);
    EXPECT_NE(empty.Pixel(30, 12), RGB(0, 0, 200));
}

// Data exchange loads and saves the picker's colour.
TEST(CXTPColorPickerTest, DataExchange)
{
    PickerFixture f(RGB(1, 1, 1));
    COLORREF clr = RGB(10, 20, 30);
    {
        // FALSE loads the variable into the control, TRUE saves the control into the variable. The
        // start colour differs from both exchanged colours, so an exchange that did nothing would
        // be noticed.
        CDataExchange dx(&f.host, FALSE);
        DDX_ColorPickerColor(&dx, kPickerId, clr);
    }
    EXPECT_EQ(f.picker.GetColor(), RGB(10, 20, 30));
    f.picker.SetColor(RGB(40, 50, 60));
    {
        CDataExchange dx(&f.host, TRUE);
        DDX_ColorPickerColor(&dx, kPickerId, clr);
    }
    EXPECT_EQ(clr, RGB(40, 50, 60));
}
