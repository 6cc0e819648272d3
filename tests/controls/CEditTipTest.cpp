/*
 * Checks an edit box that changes its background after a click and carries an optional tooltip.
 * The fixture subclasses a plain EDIT window and asks the parent for its colours just as a
 * painting edit box would, so the tests see the colour without reading pixels.
 */
#include <gtest/gtest.h>

#include "controls/CEditTip.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

class CEditTipTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Made as a dialog makes it, outside the class library.
        HWND hWnd = ::CreateWindowExW(0, L"EDIT", L"100", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 100, 20,
                                      m_host.m_hWnd, reinterpret_cast<HMENU>(600), nullptr, nullptr);
        ASSERT_TRUE(m_edit.SubclassWindow(hWnd));
    }
    // The background the box asks its parent to paint with.
    COLORREF Background()
    {
        HDC hdc = ::GetDC(m_edit.m_hWnd);
        const LRESULT brush =
            m_host.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(m_edit.m_hWnd));
        const COLORREF clr = ::GetBkColor(hdc);
        LOGBRUSH lb = {};
        ::GetObjectW(reinterpret_cast<HGDIOBJ>(brush), sizeof(lb), &lb);
        EXPECT_EQ(lb.lbColor, clr);
        ::ReleaseDC(m_edit.m_hWnd, hdc);
        return clr;
    }

    CTestHost m_host;
    CEditTip m_edit;
};

} // namespace

TEST_F(CEditTipTest, AClickTurnsItYellowUntilTheFocusLeaves)
{
    const COLORREF normal = RGB(208, 208, 192), active = RGB(255, 255, 224);
    EXPECT_EQ(Background(), normal);
    m_edit.SetFocus(); // tabbing in keeps the normal colour
    EXPECT_EQ(Background(), normal);
    m_edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    m_edit.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(Background(), active);
    // Moving the focus also clears the click flag, so tabbing back in later starts from the normal
    // colour.
    m_host.SetFocus();
    EXPECT_EQ(Background(), normal);
    EXPECT_FALSE(m_edit.m_bClicked);
}

TEST_F(CEditTipTest, TheBackgroundColourAndTheTip)
{
    // The return value is the colour that was set before.
    EXPECT_EQ(m_edit.SetBkColor(RGB(208, 192, 192)), RGB(208, 208, 192));
    EXPECT_EQ(Background(), RGB(208, 192, 192));
    // Empties the update region left by the first change; otherwise the check below would see that
    // one.
    m_edit.ValidateRect(nullptr);
    EXPECT_EQ(m_edit.SetBkColor(RGB(208, 192, 192)), RGB(208, 192, 192));
    CRect update;
    EXPECT_FALSE(m_edit.GetUpdateRect(&update)); // the same colour does not repaint

    // A tip set before the tooltip exists is used when it is made.
    m_edit.SetTipText(L"Width %");
    ASSERT_EQ(m_edit.EnableToolTip(TRUE), 1);
    EXPECT_EQ(m_edit.m_tooltip.GetToolCount(), 1);
    m_edit.SetTipText(L"Height %");
    // Still one tool: the new text replaces the old one and adds no second entry.
    EXPECT_EQ(m_edit.m_tooltip.GetToolCount(), 1);
    TOOLINFO info;
    wchar_t text[80] = {};
    m_edit.m_tooltip.GetToolInfo(&info, &m_edit);
    // Set after GetToolInfo has filled the structure, so that call cannot replace the buffer
    // pointer.
    info.lpszText = text;
    m_edit.m_tooltip.SendMessage(TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(text, L"Height %");
    EXPECT_EQ(m_edit.EnableToolTip(FALSE), 1);
    EXPECT_EQ(m_edit.m_tooltip.m_hWnd, nullptr);
}
