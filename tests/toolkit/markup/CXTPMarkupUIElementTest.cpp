/*
 * Exercises layout, hit testing, rendering, cursors and automation of markup elements on small
 * trees of recording panels. Most tests start from TwoChildTree, whose constructor builds,
 * measures and arranges a root with two overlapping children, and then look at counters or
 * rectangles after one change. Invalidating an element redoes its layout within the call, so
 * results are read straight afterwards. The last test adds a real window, because the redraw
 * messages and the invalid area can only be seen there.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/toolkit/markup/MarkupRecordingDispatch.h"
#include "tests/toolkit/markup/MarkupTestTypes.h"
#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupInputElement.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupQueryCursorEventArgs.h"
#include "toolkit/markup/CXTPMarkupRoutedEvent.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupUIElement.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {

// A root panel of 100 x 100 with two overlapping children, laid out.
struct TwoChildTree
{
    // The children are added before the layout, so the first Measure and Arrange already cover
    // them. They overlap from 30 to 50 on both axes, and the one added second lies on top. Their
    // content size is left unset, which makes their desired size 0 x 0 although their rectangles
    // are 40 x 40.
    explicit TwoChildTree(CXTPMarkupContext* pContext)
    {
        pRoot = static_cast<TestMarkupPanel*>(pContext->CreateMarkupObject(TestMarkupPanel::s_pMarkupType));
        pRoot->m_szContent = SIZE{100, 100};
        pFirst = static_cast<TestMarkupPanel*>(pContext->CreateMarkupObject(TestMarkupPanel::s_pMarkupType));
        pSecond = static_cast<TestMarkupPanel*>(pContext->CreateMarkupObject(TestMarkupPanel::s_pMarkupType));
        pRoot->AddChild(pFirst, CRect(10, 10, 50, 50));
        pRoot->AddChild(pSecond, CRect(30, 30, 70, 70));
        CXTPMarkupDrawingContext dc(pContext);
        pRoot->Measure(&dc, SIZE{100, 100});
        pRoot->Arrange(CRect(0, 0, 100, 100));
    }
    // Only the root is released: AddChild handed the children over to it.
    ~TwoChildTree() { pRoot->Release(); }

    // A copy would release the same root a second time.
    TwoChildTree(const TwoChildTree&) = delete;
    TwoChildTree& operator=(const TwoChildTree&) = delete;

    TestMarkupPanel* pRoot;
    TestMarkupPanel* pFirst;
    TestMarkupPanel* pSecond;
};

} // namespace

TEST(MarkupUIElementTest, HitTestingAndVisibility)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    TwoChildTree tree(pContext);
    struct Case
    {
        POINT pt;
        int nVisibilitySecond;
        CXTPMarkupInputElement* pExpected;
    };
    // Visibility 0 is visible, 1 hidden and 2 collapsed. Rectangles include their left and top
    // edges but not right and bottom, so 69 still hits the second child and 70 does not. A point
    // missed by both children falls to the root, and one outside the root gives null.
    const Case cases[] = {
        {{40, 40}, 0, tree.pSecond}, // overlap: the later child wins
        {{15, 15}, 0, tree.pFirst},  {{69, 69}, 0, tree.pSecond},
        {{70, 40}, 0, tree.pRoot}, // the right edge is outside the child
        {{40, 70}, 0, tree.pRoot}, // and so is the bottom edge
        {{40, 40}, 1, tree.pFirst}, // hidden: not hit
        {{60, 60}, 2, tree.pRoot}, // collapsed: not hit
        {{100, 5}, 0, nullptr},      {{-1, 5}, 0, nullptr},
    };
    for (const Case& c : cases) {
        // The visibility is set in each row, so no row depends on what the one before left behind.
        tree.pSecond->SetVisibility(c.nVisibilitySecond);
        EXPECT_EQ(c.pExpected, tree.pRoot->InputHitTest(c.pt)) << &c - cases;
    }
    DAVMarkupReleaseContext(&pContext);
}

TEST(MarkupUIElementTest, LayoutIsCachedAndCollapsedKeepsItsPlace)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    TwoChildTree tree(pContext);
    TestMarkupPanel* pRoot = tree.pRoot;
    EXPECT_EQ(1, pRoot->m_nMeasures);
    EXPECT_EQ(1, pRoot->m_nArranges);
    CXTPMarkupDrawingContext dc(pContext);
    // The size and the rectangle are those of the first layout, so both calls are answered from
    // the cache and the counters stay at 1.
    pRoot->Measure(&dc, SIZE{100, 100});
    pRoot->Arrange(CRect(0, 0, 100, 100));
    EXPECT_EQ(1, pRoot->m_nMeasures);
    EXPECT_EQ(1, pRoot->m_nArranges);
    // A measure invalidation also arranges again, so both counters move; the arrange invalidation
    // below moves only its own.
    pRoot->InvalidateMeasure();
    EXPECT_EQ(2, pRoot->m_nMeasures);
    EXPECT_EQ(2, pRoot->m_nArranges);
    pRoot->InvalidateArrange();
    EXPECT_EQ(3, pRoot->m_nArranges);

    // Collapsed: measured as nothing, arranged nowhere new.
    TestMarkupPanel* pFirst = tree.pFirst;
    pFirst->SetVisibility(CXTPMarkupUIElement::visibilityCollapsed);
    pFirst->Measure(&dc, SIZE{40, 40});
    EXPECT_EQ(0, pFirst->GetDesiredSize().cx);
    const int nArranges = pFirst->m_nArranges;
    // The new rectangle is ignored while the element is collapsed: it keeps its width of 40 and
    // its offset of 10 from the first layout.
    pFirst->Arrange(CRect(0, 0, 5, 5));
    EXPECT_EQ(nArranges, pFirst->m_nArranges);
    EXPECT_EQ(40, pFirst->GetRenderSize().cx);
    EXPECT_EQ(10, pFirst->GetVisualOffset().x);

    // Before the first layout invalidations are ignored.
    auto* pFresh = static_cast<TestMarkupPanel*>(pContext->CreateMarkupObject(TestMarkupPanel::s_pMarkupType));
    // This panel was never laid out, so there is no earlier size or rectangle to repeat the layout
    // with.
    pFresh->InvalidateMeasure();
    pFresh->InvalidateArrange();
    EXPECT_EQ(0, pFresh->m_nMeasures);
    EXPECT_EQ(0, pFresh->m_nArranges);
    pFresh->Release();
    DAVMarkupReleaseContext(&pContext);
}

TEST(MarkupUIElementTest, DeepTreesAndMovedElements)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    auto* pRoot = static_cast<TestMarkupPanel*>(pContext->CreateMarkupObject(TestMarkupPanel::s_pMarkupType));
    TestMarkupPanel* pParent = pRoot;
    // Each panel becomes the only child of the one before and fills it completely. After the loop
    // pParent is the innermost panel, 1000 levels down.
    for (int i = 0; i < 1000; ++i) {
        auto* pChild = static_cast<TestMarkupPanel*>(pContext->CreateMarkupObject(TestMarkupPanel::s_pMarkupType));
        pParent->AddChild(pChild, CRect(0, 0, 10, 10));
        pParent = pChild;
    }
    pRoot->Arrange(CRect(0, 0, 10, 10));
    // The hit has to pass through all the levels, since each panel contains the point and the
    // deepest one wins.
    EXPECT_EQ(pParent, pRoot->InputHitTest(POINT{5, 5}));
    EXPECT_EQ(CRect(0, 0, 10, 10), pRoot->GetBoundRect());

    // A moved element repaints both its old and its new area.
    EXPECT_EQ(CRect(0, 0, 10, 10), pParent->GetUpdateRect());
    pRoot->Release();

    TwoChildTree tree(pContext);
    // After the first layout the area to repaint is the whole element, in its own coordinates: 40
    // x 40 from the origin.
    EXPECT_EQ(CRect(0, 0, 40, 40), tree.pFirst->GetUpdateRect());
    // The new rectangle only takes effect with the InvalidateArrange that follows.
    tree.pRoot->SetChildRect(0, CRect(10, 10, 80, 30));
    tree.pRoot->InvalidateArrange();
    // The old area is 40 x 40 and the new one 70 x 20. With the origin unmoved, the two together
    // span 70 x 40.
    EXPECT_EQ(CRect(0, 0, 70, 40), tree.pFirst->GetUpdateRect());
    DAVMarkupReleaseContext(&pContext);
}

TEST(MarkupUIElementTest, AutomationMembersByNameAndId)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    TwoChildTree tree(pContext);
    IDispatch* pDispatch = tree.pSecond->GetIDispatch(FALSE);
    struct Case
    {
        LPCWSTR lpszName;
        DISPID dispid;
    };
    // Callers may keep an id once they have looked it up, so these numbers are part of the
    // interface and must survive the adding of new members.
    const Case cases[] = {
        {L"Cursor", 100},
        {L"ToolTip", 101},
        {L"IsMouseOver", 102},
        {L"MouseLeaveEvent", 104},
        {L"MouseEnterEvent", 105},
        {L"MouseLeftButtonUpEvent", 106},
        {L"MouseLeftButtonDownEvent", 107},
        {L"MouseRightButtonUpEvent", 108},
        {L"MouseRightButtonDownEvent", 109},
        {L"MouseMoveEvent", 110},
        {L"LostMouseCaptureEvent", 111},
        {L"FindName", 112},
        {L"Name", 113},
        {L"CaptureMouse", 114},
        {L"ReleaseMouseCapture", 115},
        {L"VisualParent", 200},
        {L"GetBoundingRect", 201},
        {L"ActualWidth", 202},
        {L"ActualHeight", 203},
        {L"ClipToBounds", 300},
        {L"Visibility", 301},
        {L"Focusable", 302},
        {L"IsEnabled", 303},
    };
    for (const Case& c : cases) {
        // The preset value makes sure that a lookup which writes nothing cannot pass with the id
        // of an earlier row.
        DISPID id = DISPID_UNKNOWN;
        // GetIDsOfNames takes names that are not const, hence the cast.
        LPOLESTR name = const_cast<LPOLESTR>(c.lpszName);
        EXPECT_EQ(S_OK, pDispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id)) << &c - cases;
        EXPECT_EQ(c.dispid, id) << &c - cases;
    }

    VARIANT result;
    ASSERT_EQ(S_OK, MarkupInvokeByName(pDispatch, L"ToolTip", DISPATCH_PROPERTYGET, nullptr, 0, &result));
    // A tooltip that was never set reads as VT_NULL.
    EXPECT_EQ(VT_NULL, result.vt);
    VARIANT arg;
    arg.vt = VT_I4;
    arg.lVal = 5;
    EXPECT_EQ(S_OK, MarkupInvokeByName(pDispatch, L"ToolTip", DISPATCH_PROPERTYPUT, &arg, 1, nullptr));
    // The put still reports S_OK, so the value itself has to be checked.
    EXPECT_EQ(nullptr, tree.pSecond->GetToolTip()); // a number is ignored
    arg.vt = VT_BSTR;
    // The test owns this string and frees it by clearing the variant after the call.
    arg.bstrVal = ::SysAllocString(L"Tip");
    EXPECT_EQ(S_OK, MarkupInvokeByName(pDispatch, L"ToolTip", DISPATCH_PROPERTYPUT, &arg, 1, nullptr));
    ::VariantClear(&arg);
    ASSERT_EQ(S_OK, MarkupInvokeByName(pDispatch, L"ToolTip", DISPATCH_PROPERTYGET, nullptr, 0, &result));
    ASSERT_EQ(VT_BSTR, result.vt);
    EXPECT_STREQ(L"Tip", result.bstrVal);
    ::VariantClear(&result);

    arg.vt = VT_BSTR;
    arg.bstrVal = ::SysAllocString(L"second");
    EXPECT_EQ(S_OK, MarkupInvokeByName(pDispatch, L"Name", DISPATCH_PROPERTYPUT, &arg, 1, nullptr));
    EXPECT_STREQ(L"second", tree.pSecond->GetName());
    // The argument still holds "second" from the put above and is searched for from the root, so
    // it is cleared only after this call.
    ASSERT_EQ(S_OK,
              MarkupInvokeByName(tree.pRoot->GetIDispatch(FALSE), L"FindName", DISPATCH_METHOD, &arg, 1, &result));
    EXPECT_EQ(tree.pSecond, MarkupObjectFromDispatch(result.pdispVal));
    ::VariantClear(&result);
    ::VariantClear(&arg);

    arg.vt = VT_I4;
    // This is the number that the name "Hand" stands for in CursorNamesAndQuery.
    arg.lVal = 32649;
    EXPECT_EQ(S_OK, MarkupInvokeByName(pDispatch, L"Cursor", DISPATCH_PROPERTYPUT, &arg, 1, nullptr));
    ASSERT_EQ(S_OK, MarkupInvokeByName(pDispatch, L"Cursor", DISPATCH_PROPERTYGET, nullptr, 0, &result));
    EXPECT_EQ(32649, result.lVal);

    // Routed events are handed out as objects, so the result holds a reference until it is
    // cleared.
    ASSERT_EQ(S_OK, MarkupInvokeByName(pDispatch, L"MouseMoveEvent", DISPATCH_PROPERTYGET, nullptr, 0, &result));
    EXPECT_EQ(static_cast<CXTPMarkupObject*>(CXTPMarkupInputElement::m_pMouseMoveEvent),
              MarkupObjectFromDispatch(result.pdispVal));
    ::VariantClear(&result);
    ASSERT_EQ(S_OK, MarkupInvokeByName(pDispatch, L"VisualParent", DISPATCH_PROPERTYGET, nullptr, 0, &result));
    EXPECT_EQ(tree.pRoot, MarkupObjectFromDispatch(result.pdispVal));
    ::VariantClear(&result);
    ASSERT_EQ(S_OK, MarkupInvokeByName(pDispatch, L"ActualWidth", DISPATCH_PROPERTYGET, nullptr, 0, &result));
    // The second child runs from 30 to 70, which gives a width of 40.
    EXPECT_EQ(40, result.lVal);

    // By-reference results; a missing one is skipped.
    long nLeft = 0, nTop = 0, nBottom = 0;
    VARIANT rect[4];
    // Arguments go last to first: rect[3] is left, rect[2] top, rect[1] right and rect[0] bottom.
    // Right is left out in the Automation way, as VT_ERROR with DISP_E_PARAMNOTFOUND, and the
    // other three must still be filled.
    rect[3].vt = VT_BYREF | VT_I4;
    rect[3].plVal = &nLeft;
    rect[2].vt = VT_BYREF | VT_I4;
    rect[2].plVal = &nTop;
    rect[1].vt = VT_ERROR;
    rect[1].scode = DISP_E_PARAMNOTFOUND;
    rect[0].vt = VT_BYREF | VT_I4;
    rect[0].plVal = &nBottom;
    EXPECT_EQ(S_OK, MarkupInvokeByName(pDispatch, L"GetBoundingRect", DISPATCH_METHOD, rect, 4, nullptr));
    // The rectangle comes back as it was given to the root, not from the child's own origin.
    EXPECT_EQ(30, nLeft);
    EXPECT_EQ(30, nTop);
    EXPECT_EQ(70, nBottom);

    arg.vt = VT_I4;
    arg.lVal = 1;
    EXPECT_EQ(S_OK, MarkupInvokeByName(pDispatch, L"Visibility", DISPATCH_PROPERTYPUT, &arg, 1, nullptr));
    EXPECT_EQ(CXTPMarkupUIElement::visibilityHidden, tree.pSecond->GetVisibility());
    ASSERT_EQ(S_OK, MarkupInvokeByName(pDispatch, L"IsEnabled", DISPATCH_PROPERTYGET, nullptr, 0, &result));
    // An element is enabled unless told otherwise. VARIANT_TRUE is -1, so a comparison with 1 or
    // TRUE would fail.
    EXPECT_EQ(VARIANT_TRUE, result.boolVal);
    DAVMarkupReleaseContext(&pContext);
}

TEST(MarkupUIElementTest, CursorNamesAndQuery)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    CXTPMarkupBuilder builder(pContext);
    auto* pElement = static_cast<CXTPMarkupInputElement*>(pContext->CreateMarkupObject(TestMarkupPanel::s_pMarkupType));
    struct Case
    {
        LPCWSTR lpszText;
        int nValue;
    };
    // A text that names no cursor falls to the integer reading.
    const Case cases[] = {{L"Hand", 32649}, {L"ibeam", 32513}, {L"32646", 32646}, {L"Pointer", 0}, {L"None", 0}};
    for (const Case& c : cases) {
        CXTPMarkupString text(c.lpszText);
        // The builder is passed along because the property holds an integer and the text has to be
        // converted first.
        pElement->AssignProperty(&builder, CXTPMarkupInputElement::m_pCursorProperty, &text);
        EXPECT_EQ(
            c.nValue,
            static_cast<CXTPMarkupInt*>(pElement->GetValue(CXTPMarkupInputElement::m_pCursorProperty))->GetValue())
            << &c - cases;
    }
    // "None": the query is answered, with no cursor.
    CXTPMarkupQueryCursorEventArgs args(pElement);
    // The element still has the value of the last row, so the order of the table matters here.
    pElement->OnQueryCursor(&args);
    EXPECT_TRUE(args.IsHandled());
    EXPECT_EQ(nullptr, args.m_hCursor);
    pElement->Release();
    DAVMarkupReleaseContext(&pContext);
}

TEST(MarkupUIElementTest, RenderingOrderVisibilityAndSkippedSubtrees)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    // Skipping follows the DC's clip box, which the GDI device reads.
    pContext->EnableGdiPlus(FALSE);
    TwoChildTree tree(pContext);
    tree.pFirst->m_clrFill = RGB(255, 0, 0);
    tree.pSecond->m_clrFill = RGB(0, 0, 255);
    auto* pGrandChild = static_cast<TestMarkupPanel*>(pContext->CreateMarkupObject(TestMarkupPanel::s_pMarkupType));
    // The grandchild is added after the first layout, so it has no place until the
    // InvalidateArrange below.
    tree.pFirst->AddChild(pGrandChild, CRect(0, 0, 5, 5));
    tree.pFirst->InvalidateArrange();

    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 100;
    // A negative height makes the bitmap top-down, so row y starts at y * 100 in the bits; at 32
    // bits a pixel there is no padding between rows.
    bmi.bmiHeader.biHeight = -100;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    ASSERT_NE(nullptr, hBitmap);
    HDC hDC = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    // Pixels in the bitmap read as 0xRRGGBB, while RGB() keeps red in the lowest byte. The first
    // child's RGB(255, 0, 0) therefore appears as 0xFF0000 in the table. The mask drops the unused
    // top byte.
    const auto pixel = [&](int x, int y) { return static_cast<const DWORD*>(pBits)[y * 100 + x] & 0xFFFFFF; };
    struct Case
    {
        int nVisibilitySecond;
        RECT rcClip; // of the device
        DWORD clrAt40, clrAt15, clrAt60;
        int nFirstSkips, nGrandChildSkips;
    };
    // The point (40, 40) lies in both children, (15, 15) only in the first and (60, 60) only in
    // the second. In the third row the clip starts at 60, past the first child's edge at 50, so
    // that child and its own child each count one skip.
    const Case cases[] = {
        {0, {0, 0, 100, 100}, 0x0000FF, 0xFF0000, 0x0000FF, 0, 0}, // the later child on top
        {1, {0, 0, 100, 100}, 0xFF0000, 0xFF0000, 0x000000, 0, 0}, // hidden: not drawn
        {0, {60, 60, 100, 100}, 0x000000, 0x000000, 0x000000, 1, 1}, // outside the clip: skipped with its children
    };
    // The count is taken once the bitmap and the DC exist, so only what the loop leaves behind can
    // change it.
    const int nGdiObjects = static_cast<int>(::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS));
    for (const Case& c : cases) {
        ::memset(pBits, 0, 100 * 100 * 4);
        tree.pSecond->SetVisibility(c.nVisibilitySecond);
        // The skip counters add up over renderings, so they start from zero in each row.
        tree.pFirst->m_nSkipped = pGrandChild->m_nSkipped = 0;
        // SelectClipRgn works with a copy of the region, which is why the handle can be deleted
        // right after it.
        HRGN hrgn = ::CreateRectRgnIndirect(&c.rcClip);
        ::SelectClipRgn(hDC, hrgn);
        ::DeleteObject(hrgn);
        {
            // The inner block ends the drawing context before the clip is taken off the DC and the
            // pixels are read.
            CXTPMarkupDrawingContext dc(pContext, hDC);
            tree.pRoot->Render(&dc);
        }
        ::SelectClipRgn(hDC, nullptr);
        const int n = static_cast<int>(&c - cases);
        EXPECT_EQ(c.clrAt40, pixel(40, 40)) << n;
        EXPECT_EQ(c.clrAt15, pixel(15, 15)) << n;
        // Only the first row meets both conditions. In the third row the second child reaches into
        // the clip at this point, so the value in the table is not compared there.
        if (c.nVisibilitySecond == 0 && c.rcClip.left == 0) {
            EXPECT_EQ(c.clrAt60, pixel(60, 60)) << n;
        }
        EXPECT_EQ(c.nFirstSkips, tree.pFirst->m_nSkipped) << n;
        EXPECT_EQ(c.nGrandChildSkips, pGrandChild->m_nSkipped) << n;
    }
    // No GDI object is left behind by rendering.
    EXPECT_EQ(nGdiObjects, static_cast<int>(::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS)));
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ::DeleteObject(hBitmap);
    DAVMarkupReleaseContext(&pContext);
}

namespace {

// A global, because the window procedure has no other way to reach the test's data.
int g_nRedrawMessages = 0;

// Counts the redraw messages and leaves all handling to the default procedure. The tests run no
// message loop, so the count relies on the message being sent straight to the window.
LRESULT CALLBACK CountRedraws(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == XTP_WM_MARKUPREDRAW)
        ++g_nRedrawMessages;
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

} // namespace

TEST(MarkupUIElementTest, ChangedSizesGoUpToTheRoot)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &CountRedraws;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"PantelloMarkupLayoutHost";
    ::RegisterClassW(&wc);
    // The window has to be visible for Windows to keep an update region for it. As a popup without
    // a border, its client area is the full 100 x 100.
    HWND hWnd = ::CreateWindowExW(WS_EX_NOACTIVATE, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                  nullptr, nullptr, wc.hInstance, nullptr);
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(hWnd, FALSE);
    {
        // The tree lives in its own block, so it is destroyed before the context is released and
        // the window goes.
        TwoChildTree tree(pContext);
        // Setting the content size alone changes nothing; the invalidation that follows makes the
        // panel measure again.
        tree.pFirst->m_szContent = SIZE{20, 20};
        tree.pFirst->InvalidateMeasure(); // desired 0 x 0 becomes 20 x 20: the root measures again
        // One measure comes from building the tree and the second from the child's change passing
        // upwards.
        EXPECT_EQ(2, tree.pRoot->m_nMeasures);
        // Messages from the first change are dropped, so the next check sees only those of the
        // second.
        g_nRedrawMessages = 0;
        tree.pFirst->InvalidateMeasure(); // unchanged: only a repaint of the element
        EXPECT_EQ(2, tree.pRoot->m_nMeasures);
        EXPECT_EQ(1, g_nRedrawMessages);
        // The root's own size changes: the whole host is redrawn.
        ::ValidateRect(hWnd, nullptr);
        // The window was validated just before, so the area found below comes from this change
        // alone.
        tree.pRoot->m_szContent = SIZE{50, 50};
        tree.pRoot->InvalidateMeasure();
        // The counter was not reset, so this is the earlier message plus one more.
        EXPECT_EQ(2, g_nRedrawMessages);
        CRect rcInvalid;
        EXPECT_TRUE(::GetUpdateRect(hWnd, &rcInvalid, FALSE));
        // All of the client area is invalid, although the root's content now takes only 50 x 50.
        EXPECT_EQ(CRect(0, 0, 100, 100), rcInvalid);
    }
    DAVMarkupReleaseContext(&pContext);
    ::DestroyWindow(hWnd);
}
