/*
 * Checks a dialog bar's layout sizes, caption controls, hosted child window, resize edges and
 * saved state. Each test makes its own frame and adds one bar through AddDialogBar, so no bar
 * state passes between tests; the save and load test instead carries sizes from one frame to the
 * next through the registry. Expected pixel sizes go through the DPI helper, so the checks do not
 * depend on the screen's scaling. Most geometry is read after a layout call, which is needed
 * before the rectangles mean anything.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CWinApp.h"
#include "tests/toolkit/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/CXTPDialogBar.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

namespace {

// The save and load test deletes this key before and after its run, so old values can neither
// satisfy nor spoil it.
constexpr wchar_t kRoot[] = L"Software\\PantelloDialogBarTests";
constexpr UINT kBarId = 3100;

class DialogBarApp : public CWinApp
{
public:
    // The key name equals the last part of kRoot, which ties the app's profile entries to the key
    // that the test deletes.
    DialogBarApp() : CWinApp(L"DialogBarProbe") { SetRegistryKey(L"PantelloDialogBarTests"); }
};

CXTPDialogBar* AddDialogBar(FrameScope& frame, int nPosition = CXTPCommandBar::xtpBarTop)
{
    CXTPToolBar* pBar = frame.Bars()->Add(L"Dialog", nPosition, RUNTIME_CLASS(CXTPDialogBar));
    // Gives null when the frame made no bar or one of another class, so callers assert on the
    // result before using it.
    return dynamic_cast<CXTPDialogBar*>(pBar);
}

int ScaleX(int n)
{
    return DAVGetDpiHelper()->ScaleX(n);
}

int ScaleY(int n)
{
    return DAVGetDpiHelper()->ScaleY(n);
}

} // namespace

TEST(CXTPDialogBarTest, DefaultsAndLayoutModes)
{
    FrameScope frame;
    CXTPDialogBar* pBar = AddDialogBar(frame);
    ASSERT_NE(nullptr, pBar);
    EXPECT_FALSE(pBar->IsCustomizable());
    EXPECT_TRUE(pBar->IsResizable());
    EXPECT_EQ(CSize(ScaleX(200), ScaleY(200)), pBar->GetDockingClientSize());
    EXPECT_EQ(CSize(ScaleX(200), ScaleY(200)), pBar->GetFloatingClientSize());

    // A length of 32000 is far beyond the bar's size and so does not limit it; the result is the
    // natural size that the cases below build on.
    const CSize szNatural = pBar->CalcDockingLayout(32000, CXTPToolBar::kModeHorzDock);
    const int nCaption = pBar->GetCaptionHeight();
    EXPECT_GT(nCaption, ScaleY(3));
    // Unscaled, this is 200 for the client plus a border of 3 on each side, 206 in all.
    EXPECT_EQ(ScaleX(200) + 2 * ScaleX(3), szNatural.cx);
    // The caption band holds the top border.
    EXPECT_EQ(ScaleY(200) + ScaleY(3) + nCaption, szNatural.cy);

    struct Case
    {
        int nLength;
        DWORD dwMode;
        CSize szExpected;
    };
    const DWORD stretch = CXTPToolBar::kModeStretch;
    const DWORD horz = CXTPToolBar::kModeHorz;
    const DWORD vert = CXTPToolBar::kModeVertDock;
    // At 100 the limit is below the natural size, so the bar shrinks in that direction; with the
    // stretch flag it grows to the given length. The other dimension keeps its natural value.
    const Case cases[] = {
        {1000, stretch | horz, CSize(1000, szNatural.cy)}, // stretched across the row
        {100, horz, CSize(100, szNatural.cy)}, // horizontal: width at most n
        {100, 0, CSize(szNatural.cx, 100)}, // vertical: height at most n
        {900, stretch | vert, CSize(szNatural.cx, 900)}, // stretched down a vertical dock
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.szExpected, pBar->CalcDockingLayout(c.nLength, c.dwMode)) << c.nLength << "," << c.dwMode;

    pBar->SetCaptionVisible(FALSE);
    const CSize szBare = pBar->CalcDockingLayout(32000, CXTPToolBar::kModeHorzDock);
    EXPECT_EQ(0, pBar->GetCaptionHeight());
    // With no caption to hold it, the top border counts again: 200 + 3 + 3, or 206 unscaled.
    EXPECT_EQ(ScaleY(200) + 2 * ScaleY(3), szBare.cy);
    EXPECT_FALSE(pBar->GetControls()->FindControl(CXTPDialogBar::kIdHide)->IsVisible());
}

TEST(CXTPDialogBarTest, HideButtonAndCaptionPopup)
{
    FrameScope frame;
    CXTPDialogBar* pBar = AddDialogBar(frame);
    ASSERT_NE(nullptr, pBar);
    const CSize sz = pBar->CalcDockingLayout(32000, CXTPToolBar::kModeHorzDock);

    CXTPControl* pHide = pBar->GetControls()->FindControl(CXTPDialogBar::kIdHide);
    CXTPControl* pCaption = pBar->GetControls()->FindControl(CXTPDialogBar::kIdCaptionPopup);
    ASSERT_NE(nullptr, pHide);
    ASSERT_NE(nullptr, pCaption);
    EXPECT_TRUE(pHide->IsTemporary());
    EXPECT_TRUE(pHide->IsVisible());
    // 16 x 16 at the right end of the caption; the caption runs up to it.
    EXPECT_EQ(CSize(ScaleX(16), ScaleY(16)), pHide->GetRect().Size());
    // For an unscaled width of 206 the button spans 187 to 203 and the caption 3 to 187, with no
    // gap or overlap.
    EXPECT_EQ(sz.cx - ScaleX(3), pHide->GetRect().right);
    EXPECT_EQ(pHide->GetRect().left, pCaption->GetRect().right);
    EXPECT_EQ(ScaleX(3), pCaption->GetRect().left);
    EXPECT_EQ(CString(L"Dialog"), pCaption->GetCaption());
    // The hide button ignores the request, so no group separator can come between it and the
    // caption.
    pHide->SetBeginGroup(TRUE);
    EXPECT_FALSE(pHide->GetBeginGroup());

    // No popup opens while the caption popup has no controls.
    EXPECT_FALSE(pCaption->OnSetPopup(TRUE));

    // Layout is run again after each change of the flag, before the button's visibility is relied
    // on. The bar must be closeable again for the OnExecute check that follows.
    pBar->SetCloseable(FALSE);
    pBar->CalcDockingLayout(32000, CXTPToolBar::kModeHorzDock);
    EXPECT_FALSE(pHide->IsVisible());
    pBar->SetCloseable(TRUE);
    pBar->CalcDockingLayout(32000, CXTPToolBar::kModeHorzDock);

    ASSERT_TRUE(pBar->IsVisible());
    pHide->OnExecute();
    EXPECT_FALSE(pBar->IsVisible());
}

TEST(CXTPDialogBarTest, ChildPlacementAndPointsInBar)
{
    FrameScope frame;
    CXTPDialogBar* pBar = AddDialogBar(frame);
    ASSERT_NE(nullptr, pBar);
    // The layout comes first because the bar's window is needed as the parent of the child created
    // below.
    frame.Bars()->RecalcFrameLayout(FALSE);
    ASSERT_NE(nullptr, pBar->GetSafeHwnd());

    // Created at 10 x 10 in the corner, so the rectangle expected later can only come from the bar
    // moving it.
    HWND hwndChild = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, pBar->GetSafeHwnd(),
                                       nullptr, nullptr, nullptr);
    pBar->SetChild(hwndChild);
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    // Sent by hand because the child was attached after the bar had taken its size, with no real
    // size change to place it.
    pBar->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rcClient.Width(), rcClient.Height()));

    CRect rcChild;
    ::GetWindowRect(hwndChild, &rcChild);
    pBar->ScreenToClient(&rcChild);
    EXPECT_EQ(CRect(ScaleX(3), pBar->GetCaptionHeight(), rcClient.right - ScaleX(3), rcClient.bottom - ScaleY(3)),
              rcChild);

    // PtInBar takes screen points, so the cases are built from the window rectangle and not from
    // client coordinates.
    CRect rcWindow;
    pBar->GetWindowRect(&rcWindow);
    struct Case
    {
        CPoint pt;
        // BOOL is a plain int, which lets this field hold -2 as well as 0 and 1. Testing the
        // result for nonzero would not tell the caption from the hosted window.
        BOOL nExpected;
    };
    const Case cases[] = {
        {CPoint(rcWindow.left + 5, rcWindow.top + 2), 1}, // caption band
        {CPoint(rcWindow.left + 5, rcWindow.top + pBar->GetCaptionHeight() + 5), -2}, // hosted window
        {CPoint(rcWindow.left - 5, rcWindow.top + 2), 0}, // outside
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nExpected, pBar->PtInBar(c.pt)) << c.pt.x << "," << c.pt.y;
}

TEST(CXTPDialogBarTest, ResizeEdgesByPosition)
{
    FrameScope frame;
    CXTPDialogBar* pBar = AddDialogBar(frame);
    ASSERT_NE(nullptr, pBar);
    frame.Bars()->RecalcFrameLayout(FALSE);
    CRect rc;
    pBar->GetWindowRect(&rc);
    const CPoint ptMid = rc.CenterPoint();

    struct Case
    {
        int nPosition;
        CPoint pt;
        LRESULT nExpected;
    };
    // The right and bottom of a rectangle lie just outside it, so 1 is subtracted to hit the last
    // pixel inside. A docked bar resizes on the side facing away from its dock, a floating one
    // also at its corners.
    const Case cases[] = {
        {CXTPCommandBar::xtpBarTop, CPoint(ptMid.x, rc.bottom - 1), HTBOTTOM},
        {CXTPCommandBar::xtpBarTop, CPoint(rc.right - 1, ptMid.y), HTRIGHT},
        {CXTPCommandBar::xtpBarBottom, CPoint(ptMid.x, rc.top), HTTOP},
        {CXTPCommandBar::xtpBarRight, CPoint(rc.left, ptMid.y), HTLEFT},
        {CXTPCommandBar::xtpBarFloating, CPoint(rc.left, rc.top), HTTOPLEFT},
        {CXTPCommandBar::xtpBarFloating, CPoint(rc.right - 1, rc.bottom - 1), HTBOTTOMRIGHT},
        {CXTPCommandBar::xtpBarFloating, CPoint(ptMid.x, rc.bottom - 1), HTBOTTOM},
    };
    for (const Case& c : cases) {
        // Only the recorded position counts for the edges; the window stays put.
        CXTPDialogBar* pProbe = pBar;
        // The qualified name bypasses virtual dispatch, so just the base class's position is set.
        pProbe->CXTPCommandBar::SetPosition(c.nPosition);
        EXPECT_EQ(c.nExpected, pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(c.pt.x, c.pt.y)))
            << c.nPosition << " at " << c.pt.x << "," << c.pt.y;
    }
    // The drag checks below expect a bar docked at the top, and the last case left it marked as
    // floating.
    pBar->CXTPCommandBar::SetPosition(CXTPCommandBar::xtpBarTop);
    // Edges that do not resize leave the bar a dialog bar.
    pBar->SetResizable(FALSE);
    EXPECT_NE(HTBOTTOM, pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptMid.x, rc.bottom - 1)));
    // IsResizable still answers TRUE here, so the hit test, not this call, shows the effect of
    // SetResizable(FALSE).
    EXPECT_TRUE(pBar->IsResizable());
    pBar->SetResizable(TRUE);

    // Docked: a bottom-edge drag sets the docking client height; too small is ignored.
    const CSize szBefore = pBar->GetDockingClientSize();
    pBar->ResizeBar(CRect(0, 0, 300, 20), HTBOTTOM);
    EXPECT_EQ(szBefore, pBar->GetDockingClientSize());
    pBar->ResizeBar(CRect(0, 0, 300, 300), HTBOTTOM);
    // The caption and the bottom border come off the dragged height: with a caption of 20,
    // unscaled, 300 - 20 - 3 gives 277. The width stays as it was, though the rectangle is 300
    // wide.
    EXPECT_EQ(CSize(szBefore.cx, 300 - pBar->GetCaptionHeight() - ScaleY(3)), pBar->GetDockingClientSize());
}

TEST(CXTPDialogBarTest, ClientSizesSurviveSaveAndLoad)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
    // Must exist before the first save and outlive the load, since both frames and GetProfileInt
    // share its profile.
    DialogBarApp app;
    {
        FrameScope frame;
        CXTPDialogBar* pBar = AddDialogBar(frame);
        ASSERT_NE(nullptr, pBar);
        // The saving and the loading bar get the same ID, which lets the stored state be matched
        // to the new bar.
        pBar->SetBarID(kBarId);
        pBar->SetDockingClientSize(CSize(120, 90));
        pBar->SetFloatingClientSize(CSize(240, 180));
        frame.Bars()->SaveBarState(L"D");
    }
    struct Case
    {
        LPCWSTR lpszEntry;
        int nExpected;
    };
    const Case cases[] = {
        {L"DialogBar", 1},
        {L"DialogBarDockingClientCx", 120},
        {L"DialogBarDockingClientCy", 90},
        {L"DialogBarFloatingClientCx", 240},
        {L"DialogBarFloatingClientCy", 180},
    };
    // The default of -1 makes a missing entry fail visibly; the cast is needed because the value
    // comes back unsigned.
    for (const Case& c : cases)
        EXPECT_EQ(c.nExpected, static_cast<int>(app.GetProfileInt(L"D-Bar0", c.lpszEntry, -1))) << c.lpszEntry;

    {
        // A new bar starts at the default 200 x 200, so the sizes checked below can only come from
        // the load.
        FrameScope frame;
        CXTPDialogBar* pBar = AddDialogBar(frame);
        ASSERT_NE(nullptr, pBar);
        pBar->SetBarID(kBarId);
        frame.Bars()->LoadBarState(L"D");
        EXPECT_EQ(CSize(120, 90), pBar->GetDockingClientSize());
        EXPECT_EQ(CSize(240, 180), pBar->GetFloatingClientSize());

        // A clone is a dialog bar with the same sizes.
        CXTPCommandBar* pClone = pBar->Clone(FALSE);
        auto* pDialogClone = dynamic_cast<CXTPDialogBar*>(pClone);
        ASSERT_NE(nullptr, pDialogClone);
        EXPECT_EQ(CSize(120, 90), pDialogClone->GetDockingClientSize());
        // The test owns the clone's reference. Both pointers name one object, so it is released
        // once and neither may be used afterwards.
        pClone->InternalRelease();
    }
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
}
