#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "platform/classlib/classlib_framework.h"

namespace {

// The MDI client under watch: the messages it got after its WM_DESTROY.
struct ClientWatch
{
    WNDPROC pfnOld = nullptr;
    bool bDestroyed = false;
    int nLater = 0;
};

ClientWatch& Watch()
{
    static ClientWatch watch;
    return watch;
}

LRESULT CALLBACK WatchClientProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    ClientWatch& watch = Watch();
    if (nMsg == WM_DESTROY)
        watch.bDestroyed = true;
    else if (watch.bDestroyed && nMsg != WM_NCDESTROY)
        watch.nLater++;
    return ::CallWindowProcW(watch.pfnOld, hWnd, nMsg, wParam, lParam);
}

// A document window that, while it goes, changes the main window's caption
// (as a closing document window does when it renumbers the others) and
// hands the main window's default handling a size change, which it passes
// on to the MDI client while the client lives.
class BusyOnCloseChild : public CMDIChildWnd
{
protected:
    afx_msg void OnDestroy()
    {
        if (CMDIFrameWnd* pFrame = GetMDIFrame()) {
            pFrame->SetWindowText(L"Frame");
            pFrame->DefWindowProc(WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
        }
        CMDIChildWnd::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BusyOnCloseChild, CMDIChildWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

} // namespace

// The MDI client gets its WM_DESTROY before the document windows and frees
// its own data then: from then on the frame's default handling must not
// reach it (a caption change freed a pointer read from that data).
TEST(MDIFrameTest, TheClientIsLeftAloneOnceItsDestructionStarted)
{
    auto* pFrame = new CMDIFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW));
    ASSERT_NE(nullptr, pFrame->m_hWndMDIClient);
    for (int i = 0; i < 2; ++i) {
        auto* pChild = new BusyOnCloseChild;
        ASSERT_TRUE(pChild->Create(nullptr, L"Doc", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                                   pFrame));
    }
    PumpPending();
    Watch() = ClientWatch();
    Watch().pfnOld = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(pFrame->m_hWndMDIClient, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchClientProc)));
    pFrame->DestroyWindow();
    EXPECT_TRUE(Watch().bDestroyed);
    EXPECT_EQ(0, Watch().nLater);
}
