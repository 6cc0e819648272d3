/*
 * Sends mouse messages over a fixed tree of four panels and checks which handlers run and in what
 * order, together with capture, cursor, tool tips and handlers that fail. The panels write what
 * reaches them into one static log, so it is cleared before the step under test. A test creates
 * the window, the context and the tree in that order and releases the context by hand; the tree
 * goes after that, which works because its elements keep the context alive until the root is
 * released.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/classlib/COleException.h"
#include "tests/toolkit/markup/MarkupRecordingDispatch.h"
#include "tests/toolkit/markup/MarkupTestTypes.h"
#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupInputElement.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupMouseEventArgs.h"
#include "toolkit/markup/CXTPMarkupRoutedEvent.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {

// A host window of the tests that takes no part in the routing.
class RoutingHostWindow
{
public:
    RoutingHostWindow()
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"PantelloMarkupRoutingHost";
        ::RegisterClassW(&wc);
        m_hWnd = ::CreateWindowExW(WS_EX_NOACTIVATE, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                                   nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~RoutingHostWindow() { ::DestroyWindow(m_hWnd); }

    // A copy would destroy the same window twice.
    RoutingHostWindow(const RoutingHostWindow&) = delete;
    RoutingHostWindow& operator=(const RoutingHostWindow&) = delete;

    HWND m_hWnd;
};

// Root "R" (0,0,100,100) holding "A" (10,10,40,40), which holds "C" (5,5,15,15)
// in its own coordinates, and "B" (50,10,90,40).
struct RoutingTree
{
    explicit RoutingTree(CXTPMarkupContext* pContext)
    {
        pRoot = New(pContext, L"R");
        pA = New(pContext, L"A");
        pB = New(pContext, L"B");
        pC = New(pContext, L"C");
        pA->AddChild(pC, CRect(5, 5, 15, 15));
        pRoot->AddChild(pA, CRect(10, 10, 40, 40));
        pRoot->AddChild(pB, CRect(50, 10, 90, 40));
        // Offsets add up: C covers (15, 15) to (25, 25) of the root. So (20, 20) is in C, (12, 12)
        // in A but outside C, (60, 20) in B and (95, 95) in the root only.
        pRoot->Arrange(CRect(0, 0, 100, 100));
        TestMarkupPanel::s_log.clear();
    }
    // Nothing else releases the children: AddChild is relied on to take over the reference that
    // New returns.
    ~RoutingTree() { DAVMarkupReleaseElement(reinterpret_cast<CXTPMarkupUIElement**>(&pRoot)); }

    RoutingTree(const RoutingTree&) = delete;
    RoutingTree& operator=(const RoutingTree&) = delete;

    static TestMarkupPanel* New(CXTPMarkupContext* pContext, LPCWSTR lpszTag)
    {
        auto* p = static_cast<TestMarkupPanel*>(pContext->CreateMarkupObject(TestMarkupPanel::s_pMarkupType));
        p->m_strTag = lpszTag;
        return p;
    }

    BOOL Relay(UINT message, int x, int y, WPARAM wParam = 0)
    {
        LRESULT lResult = 0;
        return DAVMarkupRelayMessage(pRoot, message, wParam, MAKELPARAM(x, y), &lResult);
    }

    TestMarkupPanel* pRoot;
    TestMarkupPanel* pA;
    TestMarkupPanel* pB;
    TestMarkupPanel* pC;
};

using Log = std::vector<std::wstring>;

} // namespace

TEST(MarkupContextRoutingTest, EnterAndLeaveChains)
{
    RoutingHostWindow host;
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(host.m_hWnd, FALSE);
    RoutingTree tree(pContext);
    struct Step
    {
        int x, y;
        Log expected;
    };
    // The steps build on each other. Both enter and leave run from the innermost element outwards,
    // and a parent common to the old and new place hears nothing.
    const Step steps[] = {
        {20, 20, {L"enter C", L"enter A", L"enter R"}}, // into C inside A
        {12, 12, {L"leave C"}}, // child to parent
        {60, 20, {L"leave A", L"enter B"}}, // sibling to sibling
        {95, 95, {L"leave B"}},
        {60, 20, {L"enter B"}},
    };
    for (const Step& step : steps) {
        TestMarkupPanel::s_log.clear();
        tree.Relay(WM_MOUSEMOVE, step.x, step.y);
        EXPECT_EQ(step.expected, TestMarkupPanel::s_log) << &step - steps;
    }
    EXPECT_TRUE(tree.pB->IsMouseOver());
    EXPECT_TRUE(tree.pRoot->IsMouseOver());
    EXPECT_FALSE(tree.pA->IsMouseOver());

    // Leaving the window leaves the whole chain.
    TestMarkupPanel::s_log.clear();
    // The point (0, 0) lies inside R, yet R is left too, since this message ends the chain
    // wherever it points.
    tree.Relay(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ((Log{L"leave B", L"leave R"}), TestMarkupPanel::s_log);
    EXPECT_EQ(nullptr, pContext->GetMouseOver());
    DAVMarkupReleaseContext(&pContext);
}

TEST(MarkupContextRoutingTest, ButtonsCaptureWheelAndCursor)
{
    RoutingHostWindow host;
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(host.m_hWnd, FALSE);
    RoutingTree tree(pContext);
    tree.Relay(WM_MOUSEMOVE, 20, 20);

    // Positions in an element's own coordinates.
    const CXTPMarkupMouseEventArgs position(nullptr, tree.pC, host.m_hWnd, POINT{20, 20});
    // C starts at 10 + 5 = 15, so 20 becomes 5; A starts at 10, so 20 becomes 10. Without an
    // element the window position comes back.
    EXPECT_EQ(5, position.GetPosition(tree.pC).x);
    EXPECT_EQ(10, position.GetPosition(tree.pA).y);
    EXPECT_EQ(20, position.GetPosition().x);

    // A double click counts as a button press; it runs up the chain.
    TestMarkupPanel::s_log.clear();
    EXPECT_FALSE(tree.Relay(WM_LBUTTONDBLCLK, 20, 20));
    EXPECT_EQ((Log{L"down C", L"down A", L"down R"}), TestMarkupPanel::s_log);

    // The wheel goes up until an element takes it.
    tree.pA->m_bTakesWheel = TRUE;
    TestMarkupPanel::s_log.clear();
    // Wheel messages carry a screen position; it equals the client position here because the
    // borderless host sits at (0, 0). A takes the wheel, so R is not reached and the relay returns
    // TRUE.
    EXPECT_TRUE(tree.Relay(WM_MOUSEWHEEL, 20, 20, MAKEWPARAM(0, 120)));
    EXPECT_EQ((Log{L"wheel C", L"wheel A"}), TestMarkupPanel::s_log);

    // The cursor comes from the nearest element that has one.
    EXPECT_FALSE(pContext->HandleSetCursor());
    tree.pA->SetValue(CXTPMarkupInputElement::m_pCursorProperty, new CXTPMarkupInt(32649));
    // C has no cursor, so the search goes on to A.
    EXPECT_TRUE(tree.Relay(WM_SETCURSOR, 20, 20));
    EXPECT_EQ(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)), ::GetCursor());

    // While captured, elements outside the captured one are not entered and
    // the buttons go to the captured element.
    pContext->CaptureMouse(tree.pC);
    EXPECT_EQ(tree.pC, pContext->GetMouseCapture());
    TestMarkupPanel::s_log.clear();
    tree.Relay(WM_MOUSEMOVE, 60, 20);
    tree.Relay(WM_LBUTTONDOWN, 60, 20);
    // The point (60, 20) is inside B and also inside R, but B stays out of the log and even R is
    // left while C has the capture.
    EXPECT_EQ((Log{L"leave C", L"leave A", L"leave R", L"down C", L"down A", L"down R"}), TestMarkupPanel::s_log);
    tree.Relay(WM_CAPTURECHANGED, 0, 0);
    EXPECT_EQ(nullptr, pContext->GetMouseCapture());
    DAVMarkupReleaseContext(&pContext);
}

TEST(MarkupContextRoutingTest, ToolTipsAndFailingHandlers)
{
    RoutingHostWindow host;
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(host.m_hWnd, FALSE);
    RoutingTree tree(pContext);
    tree.pRoot->SetValue(CXTPMarkupInputElement::m_pToolTipProperty, new CXTPMarkupString(L"Root tip"));
    tree.pA->SetValue(CXTPMarkupInputElement::m_pToolTipProperty, new CXTPMarkupInt(1)); // not a text
    tree.Relay(WM_MOUSEMOVE, 20, 20);
    TOOLINFOW ti = {};
    ti.cbSize = sizeof(ti);
    // C has no tip and A's is no text, so the search ends at the root.
    EXPECT_EQ(reinterpret_cast<INT_PTR>(tree.pRoot), pContext->GetToolAtCursor(&ti));
    // LPSTR_TEXTCALLBACKW is a marker and not memory; other text is a heap copy left to the
    // caller.
    if (ti.lpszText != LPSTR_TEXTCALLBACKW && ti.lpszText != nullptr)
        ::free(ti.lpszText);

    // A handler that fails reaches the relay's caller; mouse-over and
    // capture stay consistent.
    MarkupRecordingDispatch handler({L"Broken"});
    handler.m_strFailing = L"Broken";
    pContext->SetHandler(&handler);
    CXTPMarkupBuilder builder(pContext);
    CXTPMarkupString name(L"Broken");
    // Text assigned to an event property names the handler to call, so entering B will now invoke
    // Broken.
    tree.pB->AssignProperty(&builder, CXTPMarkupInputElement::m_pMouseEnterEvent, &name);
    tree.pB->AssignProperty(&builder, CXTPMarkupInputElement::m_pLostMouseCaptureEvent, &name);
    SCODE sc = S_OK;
    try {
        tree.Relay(WM_MOUSEMOVE, 60, 20);
    } catch (COleException* pException) {
        sc = pException->m_sc;
        pException->Delete();
    }
    EXPECT_EQ(DISP_E_EXCEPTION, sc);
    EXPECT_EQ(tree.pB, pContext->GetMouseOver());
    pContext->CaptureMouse(tree.pB);
    // Reset so the first failure cannot pass for the second.
    sc = S_OK;
    try {
        tree.Relay(WM_CAPTURECHANGED, 0, 0);
    } catch (COleException* pException) {
        sc = pException->m_sc;
        pException->Delete();
    }
    EXPECT_EQ(DISP_E_EXCEPTION, sc);
    EXPECT_EQ(nullptr, pContext->GetMouseCapture());
    // The handler is destroyed before the tree, whose elements still keep the context alive, so
    // the context has to drop it here.
    pContext->SetHandler(nullptr);
    DAVMarkupReleaseContext(&pContext);
}
