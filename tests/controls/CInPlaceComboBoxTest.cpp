/*
 * Opens a drop-down list over a test host window and checks what it shows, how it closes and what
 * it reports. A test opens the list through the fixture, ends it with a key, by moving the focus
 * or by destroying it, and pumps messages until its window has gone. The outcome is then read from
 * the WM_INPLACE_LIST_END messages that the host recorded. The last test leaves messages aside and
 * draws the frame into a memory picture for each state.
 */
#include <gtest/gtest.h>

#include "controls/CInPlaceComboBox.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

class CInPlaceComboBoxTest : public testing::Test
{
protected:
    // The constructor creates the window as well, as the tests read m_hWnd straight after it. No
    // test deletes the object, and none uses the pointer again once the window has gone.
    CInPlaceComboBox* Open(int nSelect)
    {
        CStringArray items;
        items.Add(L"Linear");
        items.Add(L"Ease in");
        items.Add(L"Ease out");
        return new CInPlaceComboBox(&m_host, CRect(20, 20, 160, 40), items, nSelect);
    }

    CTestHost m_host;
};

} // namespace

TEST_F(CInPlaceComboBoxTest, OpensWithTheEntryAndReportsItOnEnter)
{
    CInPlaceComboBox* pCombo = Open(1);
    const HWND hCombo = pCombo->m_hWnd;
    ASSERT_NE(hCombo, nullptr);
    EXPECT_EQ(pCombo->GetDlgCtrlID(), 103);
    EXPECT_EQ(pCombo->GetCount(), 3);
    EXPECT_EQ(pCombo->GetCurSel(), 1);
    EXPECT_TRUE(pCombo->GetDroppedState());
    EXPECT_EQ(::GetFocus(), hCombo);
    EXPECT_EQ(pCombo->GetStyle() & WS_BORDER, 0u);
    EXPECT_EQ(pCombo->GetExStyle() & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE), 0u);
    LOGFONT lf = {};
    ::GetObjectW(reinterpret_cast<HFONT>(pCombo->SendMessage(WM_GETFONT)), sizeof(lf), &lf);
    // A negative lfHeight asks for a character height, here 11 pixels, not a cell height.
    EXPECT_EQ(lf.lfHeight, -11);

    ::PostMessageW(hCombo, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_TRUE(PumpUntilGone(hCombo));
    const auto ends = m_host.Received(WM_INPLACE_LIST_END);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].wParam, 0u);
    EXPECT_EQ(ends[0].lParam, 1);
}

TEST_F(CInPlaceComboBoxTest, EscapeReportsNothing)
{
    const HWND hCombo = Open(2)->m_hWnd;
    ::PostMessageW(hCombo, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(PumpUntilGone(hCombo));
    EXPECT_TRUE(m_host.Received(WM_INPLACE_LIST_END).empty());
}

TEST_F(CInPlaceComboBoxTest, IndexOutsideTheListSelectsNothingAndReportsMinusOne)
{
    // With three entries the valid indexes are 0 to 2, so these are one below, one past the end
    // and far outside.
    for (int nSelect : {-1, 3, 50}) {
        // The host serves all three rounds; without this the count of one below would include the
        // reports of earlier rounds.
        m_host.m_messages.clear();
        CInPlaceComboBox* pCombo = Open(nSelect);
        const HWND hCombo = pCombo->m_hWnd;
        EXPECT_EQ(pCombo->GetCurSel(), -1);
        m_host.SetFocus(); // the user leaves without choosing
        ASSERT_TRUE(PumpUntilGone(hCombo));
        const auto ends = m_host.Received(WM_INPLACE_LIST_END);
        ASSERT_EQ(ends.size(), 1u) << nSelect;
        EXPECT_EQ(ends[0].lParam, -1);
    }
}

TEST_F(CInPlaceComboBoxTest, FramePaintsTheButtonAndArrowByState)
{
    CInPlaceComboBox* pCombo = Open(0);
    CRect rcClient;
    pCombo->GetClientRect(&rcClient);
    const int cxb = ::GetSystemMetrics(SM_CXBORDER);
    const int cyb = ::GetSystemMetrics(SM_CYBORDER);
    CRect rcButton(rcClient);
    rcButton.DeflateRect(cxb, cyb);
    // With a scroll bar 17 pixels wide this gives right - 18 + 2, a button 16 pixels wide. For a
    // button from 0 to 16, x0 is then (0 + 16 - 4) / 2 = 6 and the arrow's top row runs from 6 to
    // 10.
    rcButton.left = rcButton.right - (::GetSystemMetrics(SM_CXVSCROLL) + 1) + 2;
    const int x0 = (rcButton.left + rcButton.right - 4) / 2;
    const int y0 = (rcButton.top + rcButton.bottom - 2) / 2;

    struct Case
    {
        int state;
        COLORREF outline, button, arrow;
    } cases[] = {
        {CInPlaceComboBox::stateNormal, RGB(57, 69, 82), RGB(132, 168, 199), RGB(255, 255, 255)},
        {CInPlaceComboBox::stateHot, RGB(0, 0, 0), RGB(86, 152, 233), RGB(0, 0, 0)},
        {CInPlaceComboBox::stateDropped, RGB(0, 0, 0), RGB(132, 168, 199), RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        TestPicture picture(rcClient.Width() + 4, rcClient.Height() + 4);
        pCombo->DrawFrame(&picture.m_dc, c.state);
        EXPECT_EQ(picture.Pixel(0, 0), c.outline) << c.state;
        EXPECT_EQ(picture.Pixel(2, rcClient.Height() / 2), RGB(203, 207, 218)) << c.state;
        EXPECT_EQ(picture.Pixel(rcButton.right - 1, rcButton.top), c.button) << c.state;
        EXPECT_EQ(picture.Pixel(rcButton.left - 1, rcButton.top + 1), RGB(57, 69, 82)) << c.state;
        EXPECT_EQ(picture.Pixel(x0, y0), c.arrow) << c.state;
        EXPECT_EQ(picture.Pixel(x0 + 4, y0), c.arrow) << c.state;
        EXPECT_EQ(picture.Pixel(x0 + 2, y0 + 2), c.arrow) << c.state;
        // The arrow narrows downwards, so the pixel under its top left corner already shows the
        // button.
        EXPECT_EQ(picture.Pixel(x0, y0 + 1), c.button) << c.state;
    }
    pCombo->DestroyWindow();
}
