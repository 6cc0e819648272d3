/*
 * Shows a bitmap in a borderless popup that closes itself. ShowSplashScreen makes the one
 * instance, Create sizes the window to the bitmap, OnCreate centres it and starts a timer, and
 * OnTimer destroys it. The object lives on the heap and deletes itself in PostNcDestroy, where its
 * destructor clears the static pointer so that another splash can be shown.
 */
#include "app/CSplashWnd.h"

#include "platform/classlib/CWinApp.h"
#include "resources/Resource.h"

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CSplashWnd::~CSplashWnd()
{
    if (s_pSplashWnd == this)
        s_pSplashWnd = nullptr;
}

void CSplashWnd::ShowSplashScreen(CWnd* pParentWnd)
{
    if (!s_bShowSplashWnd || s_pSplashWnd != nullptr)
        return;
    s_pSplashWnd = new CSplashWnd;
    if (!s_pSplashWnd->Create(pParentWnd))
        delete s_pSplashWnd;
}

BOOL CSplashWnd::Create(CWnd* pParentWnd)
{
    if (!m_bitmap.LoadBitmap(IDB_SPLASH))
        return FALSE;
    BITMAP info = {};
    m_bitmap.GetBitmap(&info);
    LPCTSTR windowClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    return CreateEx(0, windowClass, nullptr, WS_POPUP | WS_VISIBLE, 0, 0, info.bmWidth, info.bmHeight,
                    pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr, nullptr);
}

void CSplashWnd::PostNcDestroy()
{
    delete this;
}

int CSplashWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // On the screen, not over the owner.
    const int x = (::GetSystemMetrics(SM_CXSCREEN) - lpCreateStruct->cx) / 2;
    // cx and cy are the bitmap's size: on a 1920 by 1080 screen a 600 by 400 picture goes to 660,
    // 340.
    const int y = (::GetSystemMetrics(SM_CYSCREEN) - lpCreateStruct->cy) / 2;
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetTimer(kTimerId, kShowMilliseconds, nullptr);
    return 0;
}

void CSplashWnd::OnPaint()
{
    CPaintDC dc(this);
    CDC memory;
    if (!memory.CreateCompatibleDC(&dc))
        return;
    BITMAP info = {};
    m_bitmap.GetBitmap(&info);
    CBitmap* old = memory.SelectObject(&m_bitmap);
    dc.BitBlt(0, 0, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
    // The bitmap must leave the memory context, since it can be selected into only one at a time
    // and the next paint selects it again.
    memory.SelectObject(old);
}

void CSplashWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTimerId) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    CWnd* mainWnd = AfxGetMainWnd();
    const HWND mainHwnd = mainWnd != nullptr ? mainWnd->GetSafeHwnd() : nullptr;
    KillTimer(kTimerId);
    // Destroying deletes this object.
    DestroyWindow();
    // Only locals may be used from here on.
    if (mainHwnd != nullptr && ::IsWindow(mainHwnd))
        ::UpdateWindow(mainHwnd);
}
