#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "platform/classlib/CDC.h"
#include "tests/support/MessagePump.h"
#include "tests/toolkit/commandbars/CustomizeTestSupport.h"
#include "toolkit/commandbars/CXTPBufferedStatic.h"

namespace {

// Fills itself green and records the kinds of DC it was given.
class GreenStatic : public CXTPBufferedStatic
{
public:
    void Draw(HDC hDC) override
    {
        m_kinds.push_back(::GetObjectType(hDC));
        CRect rc;
        GetClientRect(&rc);
        CDC::FromHandle(hDC)->FillSolidRect(rc, RGB(0, 128, 0));
    }
    std::vector<DWORD> m_kinds;
};

} // namespace

TEST(CXTPBufferedStaticTest, PaintsThroughABufferAndPrintsDirectly)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, CRect(100, 100, 200, 160), nullptr, 0));
    GreenStatic control;
    ASSERT_TRUE(control.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &host));
    PumpPending();

    // The background is never erased.
    HDC hScreen = ::GetDC(nullptr);
    EXPECT_EQ(TRUE, control.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(hScreen), 0));
    ::ReleaseDC(nullptr, hScreen);

    // WM_PAINT draws into a memory DC, not the window's.
    control.m_kinds.clear();
    control.Invalidate(FALSE);
    control.UpdateWindow();
    EXPECT_EQ(std::vector<DWORD>{OBJ_MEMDC}, control.m_kinds);

    // WM_PRINTCLIENT draws into the DC it brings.
    control.m_kinds.clear();
    const PrintedClient printed(&control);
    EXPECT_EQ(std::vector<DWORD>{OBJ_MEMDC}, control.m_kinds);
    EXPECT_EQ(RGB(0, 128, 0), printed.At(5, 5));
    EXPECT_EQ(RGB(0, 128, 0), printed.At(39, 19));

    control.DestroyWindow();
    host.DestroyWindow();
}
