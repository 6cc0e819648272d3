/*
 * Tests frame themes whose borders and caption buttons are markup parts loaded from a zip archive.
 * The archive is built in memory from very simple parts; LoadFrameParts turns its items into
 * elements, and before each drawing the theme gives the part the colours of the current state.
 * Other tests read metrics and colours from a loaded style, follow the shadow of a frame window
 * and compare the borders of a real hooked frame. A frame theme has to be gone before the markup
 * context its parts were loaded with is released.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classlib/AfxIds.h"
#include "tests/support/TestDib.h"
#include "tests/toolkit/foundation/ZipTestSupport.h"
#include "tests/toolkit/themes/FrameTestSupport.h"
#include "tests/toolkit/themes/TestStyleModule.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPFrameShadow.h"
#include "toolkit/foundation/CXTPFrameShadowManager.h"
#include "toolkit/markup/DAVMarkup.h"
#include "toolkit/themes/CXTPFrameThemeVisualStudio2012Dark.h"
#include "toolkit/themes/CXTPFrameThemeVisualStudio2012Light.h"
#include "toolkit/themes/CXTPModernUIFrameBorder.h"
#include "toolkit/themes/CXTPModernUIFrameCaptionButton.h"

namespace {

// Differs from each colour given to a part, so a pixel that keeps it was not painted.
const COLORREF kUntouched = RGB(1, 2, 3);

// Each border a one-pixel edge round its background; each button a Border
// holding an outlined square at (2, 2) and a filled one at (8, 2).
const char kBorder[] = "<Border Name='Border' BorderThickness='1'/>";
const char kButton[] =
    "<Border Name='Border'><Canvas Name='Canvas'>"
    "<Rectangle Name='Outline' Canvas.Left='2' Canvas.Top='2' Width='4' Height='4' "
    "StrokeThickness='1'/>"
    "<Rectangle Name='FILL' Canvas.Left='8' Canvas.Top='2' Width='4' Height='4'/>"
    "</Canvas></Border>";

// The order counts: the first four items get the border markup and the last four the button
// markup. The names are the ones LoadFrameParts looks for.
const char* const kItems[] = {"Frame/BorderLeft.xaml",    "Frame/BorderTop.xaml",      "Frame/BorderRight.xaml",
                              "Frame/BorderBottom.xaml",  "Frame/ButtonMinimize.xaml", "Frame/ButtonMaximize.xaml",
                              "Frame/ButtonRestore.xaml", "Frame/ButtonClose.xaml"};

// The eight flat parts zipped, and a context for them that outlives the frames of a test.
class FlatParts
{
public:
    FlatParts()
    {
        std::vector<ZipTest::ItemSpec> items;
        for (int i = 0; i < 8; i++)
            items.push_back({kItems[i], i < 4 ? kBorder : kButton});
        m_bytes = ZipTest::BuildZip(items);
        // The buffer is a member, so it is still there when the destructor closes the archive.
        m_hZip = ZipOpen(m_bytes.data(), static_cast<DWORD>(m_bytes.size()), nullptr);
        m_pContext = DAVMarkupCreateContext(nullptr, FALSE);
    }
    ~FlatParts()
    {
        ZipClose(m_hZip);
        DAVMarkupReleaseContext(&m_pContext);
    }
    // Two copies would close the same archive and release the same context twice.
    FlatParts(const FlatParts&) = delete;
    FlatParts& operator=(const FlatParts&) = delete;

    std::vector<BYTE> m_bytes;
    HZIP m_hZip = nullptr;
    CXTPMarkupContext* m_pContext = nullptr;
};

// A frame with the flat parts, in a scope that ends before the parts' context.
struct LoadedFrame
{
    // Declared after the FlatParts in a test, this object is destroyed before it, which is the
    // order the context needs.
    explicit LoadedFrame(FlatParts& parts) : frame(nullptr) { frame.LoadFrameParts(parts.m_hZip, parts.m_pContext); }
    CXTPFrameThemeVisualStudio2012Light frame;
};

// Gives the whole picture the untouched colour; it has to run before the drawing under test.
// Detaching keeps the DC in the hands of the TestDib, since a CDC deletes what it still holds.
void Fill(TestDib& dib)
{
    CDC dc;
    dc.Attach(dib.dc);
    dc.FillSolidRect(CRect(0, 0, dib.width, dib.height), kUntouched);
    dc.Detach();
}

} // namespace

TEST(CXTPFrameThemeModernUITest, PartsLoadOnceOnly)
{
    FlatParts parts;
    ASSERT_NE(nullptr, parts.m_hZip);
    {
        CXTPFrameThemeVisualStudio2012Light frame(nullptr);
        EXPECT_FALSE(frame.HasFrameParts());
        frame.LoadFrameParts(parts.m_hZip, parts.m_pContext);
        EXPECT_TRUE(frame.HasFrameParts());
        const int ids[] = {SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE, SC_CLOSE};
        // Element addresses are collected and compared later. Equal addresses after the second
        // call show that the loaded elements were kept and not replaced.
        std::vector<CXTPMarkupUIElement*> loaded = {
            frame.GetBorderLeft()->GetElement(), frame.GetBorderTop()->GetElement(),
            frame.GetBorderRight()->GetElement(), frame.GetBorderBottom()->GetElement()};
        for (int nId : ids)
            loaded.push_back(frame.GetCaptionButtonPart(nId)->GetElement());
        for (CXTPMarkupUIElement* pElement : loaded)
            EXPECT_NE(nullptr, pElement);
        // Only the four ids above have a button. Another system command gives null.
        EXPECT_EQ(nullptr, frame.GetCaptionButtonPart(SC_MOVE));

        // The second call loads nothing, even from another archive.
        frame.LoadFrameParts(parts.m_hZip, parts.m_pContext);
        std::vector<CXTPMarkupUIElement*> again = {
            frame.GetBorderLeft()->GetElement(), frame.GetBorderTop()->GetElement(),
            frame.GetBorderRight()->GetElement(), frame.GetBorderBottom()->GetElement()};
        for (int nId : ids)
            again.push_back(frame.GetCaptionButtonPart(nId)->GetElement());
        EXPECT_EQ(loaded, again);
    }
    {
        // A first call on an archive without the items is not retried.
        const std::vector<BYTE> bytes = ZipTest::BuildZip({{"Other.xaml", kBorder}});
        HZIP hEmpty = ZipOpen(bytes.data(), static_cast<DWORD>(bytes.size()), nullptr);
        CXTPFrameThemeVisualStudio2012Light frame(nullptr);
        // This archive opens properly but holds none of the expected names. The call still counts
        // as the one attempt, so the complete archive in the next line changes nothing.
        frame.LoadFrameParts(hEmpty, parts.m_pContext);
        frame.LoadFrameParts(parts.m_hZip, parts.m_pContext);
        EXPECT_FALSE(frame.HasFrameParts());
        ZipClose(hEmpty);
    }
}

TEST(CXTPFrameThemeModernUITest, CaptionButtonsTakeTheirStatesColourSet)
{
    FlatParts parts;
    LoadedFrame loaded(parts);
    CXTPFrameThemeVisualStudio2012Light& frame = loaded.frame;
    // Background, border (outline) and fill colours of each set.
    struct Set
    {
        CXTPColorSetCaptionButton* pSet;
        COLORREF clrBack, clrBorder, clrFill;
    };
    // The tens digit of red names the set and the last digit the role: 31 is the border of the hot
    // set, 42 the fill of the pressed one. Each pixel read back therefore tells both.
    const Set sets[] = {
        {&frame.m_csFrameCaptionButtonInactive, RGB(10, 0, 0), RGB(11, 0, 0), RGB(12, 0, 0)},
        {&frame.m_csFrameCaptionButtonActive, RGB(20, 0, 0), RGB(21, 0, 0), RGB(22, 0, 0)},
        {&frame.m_csFrameCaptionButtonHot, RGB(30, 0, 0), RGB(31, 0, 0), RGB(32, 0, 0)},
        {&frame.m_csFrameCaptionButtonPressed, RGB(40, 0, 0), RGB(41, 0, 0), RGB(42, 0, 0)},
    };
    for (const Set& s : sets) {
        s.pSet->m_clrBackgroundColor.SetCustomValue(s.clrBack);
        s.pSet->m_clrBorder.SetCustomValue(s.clrBorder);
        s.pSet->m_clrFillColor.SetCustomValue(s.clrFill);
    }
    struct Case
    {
        int nId;
        BOOL bHot, bPressed, bActive;
        int nSet; // -1: nothing drawn
    };
    // nSet is an index into sets. Pressed counts before hot, and hot before the frame's
    // activation; only a button in neither state takes the active or inactive set.
    const Case cases[] = {
        {SC_CLOSE, TRUE, TRUE, TRUE, 3},     {SC_MINIMIZE, FALSE, TRUE, FALSE, 3}, {SC_MAXIMIZE, TRUE, FALSE, FALSE, 2},
        {SC_RESTORE, FALSE, FALSE, TRUE, 1}, {SC_CLOSE, FALSE, FALSE, FALSE, 0},   {SC_MOVE, TRUE, TRUE, TRUE, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nId) + " " + std::to_string(c.bHot) + std::to_string(c.bPressed) +
                     std::to_string(c.bActive));
        // Ten pixels wider than the button, which leaves room to see drawing beyond its right
        // edge.
        TestDib dib(30, 20);
        Fill(dib);
        CDC dc;
        dc.Attach(dib.dc);
        frame.DrawCaptionButton(&dc, CRect(0, 0, 20, 20), c.nId, c.bHot, c.bPressed, c.bActive);
        dc.Detach();
        if (c.nSet < 0) {
            EXPECT_EQ(kUntouched, dib.At(10, 15));
            continue;
        }
        const Set& s = sets[c.nSet];
        // The outline covers pixels 2 to 5 each way with a one-pixel stroke, so (2, 4) is on its
        // edge and (4, 4) inside. The filled square covers columns 8 to 11, and row 15 lies below
        // both.
        EXPECT_EQ(s.clrBack, dib.At(10, 15)); // the Border's background
        EXPECT_EQ(s.clrBorder, dib.At(2, 4)); // the outline's edge
        EXPECT_EQ(s.clrBack, dib.At(4, 4)); // and its unfilled inside
        EXPECT_EQ(s.clrFill, dib.At(10, 4)); // the filled square
        EXPECT_EQ(kUntouched, dib.At(25, 10)); // nothing beyond the button
    }
}

TEST(CXTPFrameThemeModernUITest, BorderPartsTakeTheFramesColours)
{
    FlatParts parts;
    LoadedFrame loaded(parts);
    CXTPFrameThemeVisualStudio2012Light& frame = loaded.frame;
    frame.m_clrFrameBorderActive.SetStandardValue(RGB(0, 0, 200));
    frame.m_clrFrameBorderInactive.SetStandardValue(RGB(0, 0, 100));
    frame.m_clrFrameCaption[0].SetCustomValue(RGB(200, 200, 0));
    frame.m_clrFrameCaption[1].SetCustomValue(RGB(100, 100, 0));
    struct Case
    {
        int nKind;
        CXTPModernUIFrameBorder* pPart;
    };
    // The left and the right part each serve two kinds, so six kinds share four parts.
    const Case cases[] = {{0, frame.GetBorderTop()},   {1, frame.GetBorderLeft()},  {2, frame.GetBorderLeft()},
                          {3, frame.GetBorderRight()}, {4, frame.GetBorderRight()}, {5, frame.GetBorderBottom()}};
    for (const Case& c : cases) {
        for (BOOL bActive : {TRUE, FALSE}) {
            SCOPED_TRACE(std::to_string(c.nKind) + " " + std::to_string(bActive));
            // The same part comes back for both activation states. Asking for it sets its colours,
            // so it has to be asked for again whenever the state changes, before it is rendered.
            CXTPMarkupThemePart* pPart = frame.GetBorderPart(c.nKind, bActive);
            ASSERT_EQ(c.pPart, pPart);
            TestDib dib(10, 10);
            Fill(dib);
            CDC dc;
            dc.Attach(dib.dc);
            const CRect rc(0, 0, 10, 10);
            pPart->RenderPart(&dc, &rc);
            dc.Detach();
            // (0, 5) lies on the one-pixel edge, which takes the frame's border colour, and (5, 5)
            // in the background, which takes the caption colour.
            EXPECT_EQ(bActive ? RGB(0, 0, 200) : RGB(0, 0, 100), dib.At(0, 5));
            EXPECT_EQ(bActive ? RGB(200, 200, 0) : RGB(100, 100, 0), dib.At(5, 5));
        }
    }
    // Kinds run from 0 to 5, and a number on either side of that gives null.
    EXPECT_EQ(nullptr, frame.GetBorderPart(6, TRUE));
    EXPECT_EQ(nullptr, frame.GetBorderPart(-1, FALSE));
}

TEST(CXTPFrameThemeModernUITest, StyleValuesAndTheirDefaults)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const COLORREF kNone = COLORREF(-1);
    struct Case
    {
        LPCTSTR lpszIni;
        int nCaptionHeight;
        COLORREF clrBorderActive, clrBorderInactive, clrText, clrTextInactive;
        int nFontHeight;
        const wchar_t* lpszFace;
        COLORREF clrHotBack, clrPressedFill, clrActiveBack;
    };
    // A number the style does not give counts as -1 and is scaled like any other. The font height
    // is the negated value, so without scaling a missing one becomes 1 and the style's 15 becomes
    // -15. A face name holds 31 characters and a terminating zero.
    const Case cases[] = {
        // No style: nothing but system colours for the buttons.
        {nullptr, pDpi->ScaleY(-1), kNone, kNone, kNone, kNone, -pDpi->ScaleY(-1), L"", ::GetSysColor(COLOR_BTNFACE),
         ::GetSysColor(COLOR_BTNTEXT), ::GetSysColor(COLOR_BTNFACE)},
        // A malformed colour reads as black; the long face is cut to what a font holds.
        {L"FLATFRAME_INI", pDpi->ScaleY(31), RGB(10, 20, 30), RGB(0, 0, 0), RGB(40, 50, 60), RGB(70, 80, 90),
         -pDpi->ScaleY(15), L"A face name far longer than the", RGB(0, 200, 0), RGB(202, 0, 0),
         ::GetSysColor(COLOR_BTNFACE)},
    };
    TestStyleModule style;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lpszIni != nullptr ? "style" : "none");
        // The row without a style unloads explicitly, as an earlier test may have left one. Either
        // way this must come before RefreshMetrics, which reads the values.
        if (c.lpszIni != nullptr)
            ASSERT_TRUE(style.Load(c.lpszIni));
        else
            TestStyleModule::Unload();
        CXTPFrameThemeVisualStudio2012Dark frame(nullptr);
        frame.RefreshMetrics();
        EXPECT_EQ(c.nCaptionHeight, frame.GetCaptionHeight());
        EXPECT_EQ(c.clrBorderActive, COLORREF(frame.m_clrFrameBorderActive));
        EXPECT_EQ(c.clrBorderInactive, COLORREF(frame.m_clrFrameBorderInactive));
        EXPECT_EQ(c.clrText, COLORREF(frame.m_clrFrameCaption[2]));
        // The application title gets the same colour as the active text, so a split caption looks
        // like one piece in this theme.
        EXPECT_EQ(c.clrText, COLORREF(frame.m_clrFrameCaption[4]));
        EXPECT_EQ(c.clrTextInactive, COLORREF(frame.m_clrFrameCaption[3]));
        EXPECT_EQ(c.clrHotBack, COLORREF(frame.m_csFrameCaptionButtonHot.m_clrBackgroundColor));
        EXPECT_EQ(c.clrPressedFill, COLORREF(frame.m_csFrameCaptionButtonPressed.m_clrFillColor));
        EXPECT_EQ(c.clrActiveBack, COLORREF(frame.m_csFrameCaptionButtonActive.m_clrBackgroundColor));
        // The dark variant's caption stays until the command-bar theme reads the style's.
        EXPECT_EQ(RGB(45, 45, 48), COLORREF(frame.m_clrFrameCaption[0]));
        LOGFONT lf = {};
        // Without a font GetObjectW would fill in nothing, and the checks below would compare
        // zeros.
        ASSERT_NE(nullptr, frame.m_fontFrameCaption.GetSafeHandle());
        ::GetObjectW(frame.m_fontFrameCaption.GetSafeHandle(), sizeof(lf), &lf);
        EXPECT_EQ(c.nFontHeight, lf.lfHeight);
        EXPECT_EQ(FW_NORMAL, lf.lfWeight);
        EXPECT_STREQ(c.lpszFace, lf.lfFaceName);
    }
}

TEST(CXTPFrameThemeModernUITest, VisualStudio2012ButtonsCaptionsAndShadow)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CXTPFrameThemeVisualStudio2012Light light(nullptr);
    CXTPFrameThemeVisualStudio2012Dark dark(nullptr);
    EXPECT_EQ(RGB(239, 239, 242), COLORREF(light.m_clrFrameCaption[1]));
    EXPECT_EQ(RGB(45, 45, 48), COLORREF(dark.m_clrFrameCaption[1]));
    EXPECT_EQ(CRect(pDpi->ScaleX(12), 0, pDpi->ScaleX(12), 0), light.m_rcIconMargin);
    EXPECT_STREQ(L"DAV_VAV_VS2012_STYLE", dark.GetStyleResourceName());
    FrameScope frame;
    ASSERT_NE(nullptr, frame.Get());
    HWND hChild =
        ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, frame->GetSafeHwnd(), nullptr, nullptr, nullptr);
    // A child window and a null window get the same size as the frame. The theme has one size for
    // all three, where the Office 2007 frame tells child windows apart.
    for (HWND hWnd : {frame->GetSafeHwnd(), hChild, HWND(nullptr)}) {
        EXPECT_EQ(pDpi->ScaleSize(CSize(34, 26)), light.GetCaptionButtonSize(SC_CLOSE, hWnd));
        EXPECT_EQ(pDpi->ScaleSize(CSize(34, 26)), light.GetCaptionButtonSize(SC_MINIMIZE, hWnd));
    }
    EXPECT_EQ(pDpi->ScaleSize(CSize(34, 26)), light.GetCaptionButtonSizeDefault());

    // A blue shadow that turns grey while the frame is inactive, made once per frame.
    CXTPFrameShadowManager* pManager = DAVGetFrameShadowManager();
    // The skip leaves the test here, so the checks of the sizes and colours above have already
    // run.
    if (!CXTPFrameShadowManager::IsLayeredWindowSupported())
        GTEST_SKIP() << "no layered windows";
    CXTPFrameShadow* pShadow = light.CreateFrameShadow(frame->GetSafeHwnd());
    ASSERT_NE(nullptr, pShadow);
    // The manager can find the shadow by its frame, so it was registered there and not merely
    // returned.
    EXPECT_EQ(pShadow, pManager->GetShadow(frame.Get()));
    EXPECT_EQ(RGB(0, 122, 204), pShadow->GetColor());
    EXPECT_EQ(pDpi->ScaleY(5), pShadow->GetSize());
    EXPECT_EQ(pDpi->ScaleY(3), pShadow->GetInset());
    EXPECT_EQ(CPoint(0, 0), pShadow->GetOffset());
    EXPECT_EQ(128, pShadow->GetTransparency());
    // Deactivation recolours the existing shadow; no new one is made.
    light.OnFrameActivate(FALSE, frame->GetSafeHwnd(), pShadow);
    EXPECT_EQ(RGB(48, 48, 48), pShadow->GetColor());
    // Made again, the same shadow back in the active colour.
    EXPECT_EQ(pShadow, dark.CreateFrameShadow(frame->GetSafeHwnd()));
    EXPECT_EQ(RGB(0, 122, 204), pShadow->GetColor());
    // A frame may have no shadow, so a null one has to be accepted.
    light.OnFrameActivate(FALSE, frame->GetSafeHwnd(), nullptr);
    // The shadow is taken off while its window still exists.
    pManager->DisableShadow(frame->GetSafeHwnd());
    EXPECT_EQ(nullptr, light.CreateFrameShadow(nullptr));
}

TEST(CXTPFrameThemeModernUITest, BordersAndRegionOfAFrame)
{
    FlatParts parts;
    FrameScope frame;
    ASSERT_NE(nullptr, frame.Get());
    frame->ShowWindow(SW_SHOWNORMAL);
    frame.Bars()->SetFrameHook(TRUE);
    CXTPCommandBarsFrameHook* pHook = frame.Bars()->GetFrameHook();
    ASSERT_NE(nullptr, pHook);
    // Showing and hooking the frame leave messages waiting. They are handled first, so that the
    // borders are measured on a settled window.
    PumpPending();
    HWND hWnd = frame->GetSafeHwnd();
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    {
        LoadedFrame loaded(parts);
        CXTPFrameThemeVisualStudio2012Light& theme = loaded.frame;
        theme.m_clrFrameBorderActive.SetStandardValue(RGB(0, 0, 200));
        theme.m_clrFrameBorderInactive.SetStandardValue(RGB(0, 0, 100));

        // One pixel round a normal frame, the system frame round an MDI child
        // (its top one pixel under a caption), less 4 at the top when maximised.
        const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_STYLE));
        // Both original styles are kept, because the cases below build on them and put them back.
        const DWORD dwExStyle = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_EXSTYLE));
        EXPECT_EQ(CRect(1, 1, 1, 1), theme.CalcFrameBorder(pHook));
        ::SetWindowLongW(hWnd, GWL_EXSTYLE, dwExStyle | WS_EX_MDICHILD);
        const int cxFrame = ::GetSystemMetrics(SM_CXFRAME);
        const int cyFrame = ::GetSystemMetrics(SM_CYFRAME);
        EXPECT_EQ(CRect(cxFrame, pDpi->ScaleY(1), cxFrame, cyFrame), theme.CalcFrameBorder(pHook));
        ::SetWindowLongW(hWnd, GWL_STYLE, dwStyle | WS_MAXIMIZE);
        // The qualified call goes past the theme's override and gives the base's border for the
        // same window state, against which the override is compared.
        const CRect rcStandard = theme.CXTPFramePaintManager::CalcFrameBorder(pHook);
        CRect rcMaximised = rcStandard;
        // The 4 scaled pixels come off only for a maximised MDI child. Once that style is gone,
        // the maximised frame has the standard border unchanged.
        rcMaximised.top -= pDpi->ScaleY(4);
        EXPECT_EQ(rcMaximised, theme.CalcFrameBorder(pHook));
        ::SetWindowLongW(hWnd, GWL_EXSTYLE, dwExStyle);
        EXPECT_EQ(rcStandard, theme.CalcFrameBorder(pHook));
        // A plain rectangle, maximised or not.
        for (DWORD dw : {dwStyle | WS_MAXIMIZE, dwStyle}) {
            ::SetWindowLongW(hWnd, GWL_STYLE, dw);
            // The caller owns the region and deletes it. The loop ends with dwStyle, which also
            // returns the window to its normal state for the drawing below.
            HRGN hRgn = theme.CreateFrameRegion(pHook, CSize(100, 50));
            ASSERT_NE(nullptr, hRgn);
            CRect rcBox;
            // A simple region is a single rectangle, so the bounding box describes its whole
            // shape.
            EXPECT_EQ(SIMPLEREGION, ::GetRgnBox(hRgn, &rcBox));
            EXPECT_EQ(CRect(0, 0, 100, 50), rcBox);
            ::DeleteObject(hRgn);
        }

        // The borders drawn in the frame's border colour round the caption colour.
        CRect rcWindow;
        CRect rcClient;
        CXTPFramePaintManager::GetFrameRects(hWnd, rcWindow, rcClient);
        // The picture has the size of the window, and the checks use the two rectangles directly
        // as its coordinates.
        TestDib dib(rcWindow.Width(), rcWindow.Height());
        Fill(dib);
        CDC dc;
        dc.Attach(dib.dc);
        theme.DrawFrame(&dc, pHook);
        dc.Detach();
        // Whether the test window is active depends on the desktop, so the expected colours follow
        // the hook's own state.
        const BOOL bActive = pHook->IsFrameActive();
        const COLORREF clrBorder = bActive ? RGB(0, 0, 200) : RGB(0, 0, 100);
        const COLORREF clrCaption = theme.m_clrFrameCaption[bActive ? 0 : 1];
        const int yMiddle = rcClient.CenterPoint().y;
        EXPECT_EQ(clrBorder, dib.At(0, yMiddle));
        EXPECT_EQ(clrBorder, dib.At(rcWindow.right - 1, yMiddle));
        EXPECT_EQ(clrBorder, dib.At(rcWindow.Width() / 2, rcWindow.bottom - 1));
        // With a one-pixel border, column 1 already belongs to the client area. Caption colour
        // appears beside the edge only where the border is wider.
        if (rcClient.left > 2) {
            EXPECT_EQ(clrCaption, dib.At(1, yMiddle));
        }
        // The client area is left to the window's own painting, so DrawFrame must not touch it.
        EXPECT_EQ(kUntouched, dib.At(rcClient.CenterPoint().x, yMiddle));
    }
}
