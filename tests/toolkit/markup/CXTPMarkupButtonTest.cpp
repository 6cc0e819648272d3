/*
 * Feeds mouse messages, property calls and paint requests to buttons, check boxes and radio
 * buttons built from markup, and checks the events, states, sizes and pixels that result. Load
 * lays a tree out and hooks logging delegates on its root, so events travelling up from a button
 * land in one list in the order raised. TakeLog empties that list, so an expectation covers just
 * the input since the last call. The painting tests skip Load and render into a small bitmap, with
 * a theme log that tells themed from classic drawing.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "MarkupElementFixture.h"
#include "ClassicThemes.h"
#include "MarkupRecordingDispatch.h"
#include "ThemeDrawLog.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"
#include "toolkit/markup/CXTPMarkupButton.h"
#include "toolkit/markup/CXTPMarkupCheckBox.h"
#include "toolkit/markup/CXTPMarkupDelegate.h"
#include "toolkit/markup/CXTPMarkupPanel.h"
#include "toolkit/markup/CXTPMarkupRadioButton.h"
#include "toolkit/markup/CXTPMarkupRoutedEvent.h"
#include "toolkit/markup/CXTPMarkupRoutedEventArgs.h"
#include "toolkit/markup/CXTPMarkupTextBlock.h"

namespace {

// Writes "Event:Name" of every event that reaches it.
class EventLog : public CXTPMarkupDelegate
{
public:
    explicit EventLog(std::vector<std::wstring>* pLog) : m_pLog(pLog) {}
    void Invoke(CXTPMarkupObject* /*pSender*/, CXTPMarkupRoutedEventArgs* pArgs) override
    {
        // The source is used rather than the sender, because the handler sits on the root and the
        // log has to name the button that raised the event. A null from the cast ends up as an
        // empty name below.
        auto* pSource = static_cast<CXTPMarkupInputElement*>(
            MarkupDynamicCast(CXTPMarkupInputElement::s_pMarkupType, pArgs->GetSource()));
        const LPCWSTR lpszName = pSource != nullptr && pSource->GetName() != nullptr ? pSource->GetName() : L"";
        m_pLog->push_back(std::wstring(pArgs->GetEvent()->GetName()) + L":" + lpszName);
    }

private:
    // Borrowed from the fixture, so the fixture has to outlive the elements that hold this
    // delegate.
    std::vector<std::wstring>* m_pLog;
};

// Markup in a context with a host window, driven by relayed mouse messages.
class MarkupButtonTest : public MarkupElementFixture
{
protected:
    void SetUp() override
    {
        // Registration repeats for each test in the process. From the second time on it fails
        // because the class name exists, and the result is ignored since the window can still be
        // created from the earlier registration.
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"PantelloMarkupButtonHost";
        ::RegisterClassW(&wc);
        // Without WS_VISIBLE the popup stays off the screen. Tests hand messages to the context
        // directly, so the window procedure takes no part in them.
        m_hWnd = ::CreateWindowExW(WS_EX_NOACTIVATE, wc.lpszClassName, L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr,
                                   wc.hInstance, nullptr);
        m_pContext = DAVMarkupCreateContext(m_hWnd, FALSE);
    }
    void TearDown() override
    {
        MarkupElementFixture::TearDown();
        ::DestroyWindow(m_hWnd);
    }

    // Builds the markup, lays it out in 200 x 200 and logs the button events.
    void Load(const std::wstring& text)
    {
        // A fatal failure here returns from Load only and the calling test runs on, so a test that
        // goes on to use an element has to check it for null.
        ASSERT_NE(nullptr, Build(text)) << m_strError;
        // Mouse positions are matched against arranged rectangles, so the layout has to come
        // before the first message.
        Layout(CRect(0, 0, 200, 200));
        // Attached after the build, so states set in the markup, such as IsChecked='True', leave
        // no entry in the log.
        m_pRoot->AddHandler(CXTPMarkupButtonBase::m_pClickEvent, new EventLog(&m_log));
        m_pRoot->AddHandler(CXTPMarkupToggleButton::m_pCheckedEvent, new EventLog(&m_log));
        m_pRoot->AddHandler(CXTPMarkupToggleButton::m_pUncheckedEvent, new EventLog(&m_log));
        m_pRoot->AddHandler(CXTPMarkupToggleButton::m_pIndeterminateEvent, new EventLog(&m_log));
    }
    void Send(UINT message, int x, int y)
    {
        LRESULT lResult = 0;
        m_pContext->OnWndMsg(m_pRoot, message, 0, MAKELPARAM(x, y), &lResult);
    }
    void Click(int x, int y)
    {
        Send(WM_MOUSEMOVE, x, y);
        Send(WM_LBUTTONDOWN, x, y);
        Send(WM_LBUTTONUP, x, y);
    }
    template <class T>
    T* Find(LPCWSTR lpszName)
    {
        return static_cast<T*>(MarkupDynamicCast(T::s_pMarkupType, m_pRoot->FindName(lpszName)));
    }
    // The log so far, emptied.
    std::vector<std::wstring> TakeLog()
    {
        std::vector<std::wstring> log;
        log.swap(m_log);
        return log;
    }

    HWND m_hWnd = nullptr;
    std::vector<std::wstring> m_log;
};

using Log = std::vector<std::wstring>;

// While the button is held it has the capture, so IsPressed follows the pointer in and out of the
// 40 by 20 area while IsMouseOver stays set until the release.
TEST_F(MarkupButtonTest, PressDragOffAndBack)
{
    Load(L"<Canvas Background='White'><Button Name='b' Width='40' Height='20'/></Canvas>");
    auto* pButton = Find<CXTPMarkupButton>(L"b");
    ASSERT_NE(nullptr, pButton);

    Click(10, 10);
    EXPECT_EQ(Log{L"Click:b"}, TakeLog());

    // Off while held: unpressed but still hot; back: pressed again; release: one Click.
    Send(WM_LBUTTONDOWN, 10, 10);
    EXPECT_TRUE(pButton->IsPressed());
    Send(WM_MOUSEMOVE, 100, 100);
    EXPECT_FALSE(pButton->IsPressed());
    EXPECT_TRUE(pButton->IsMouseOver());
    Send(WM_MOUSEMOVE, 10, 10);
    EXPECT_TRUE(pButton->IsPressed());
    Send(WM_LBUTTONUP, 10, 10);
    EXPECT_EQ(Log{L"Click:b"}, TakeLog());
    // A release has to give the capture back, or later messages would still go to this button.
    EXPECT_EQ(nullptr, m_pContext->GetMouseCapture());

    // Off and released there: no Click, and no longer hot.
    Send(WM_LBUTTONDOWN, 10, 10);
    Send(WM_MOUSEMOVE, 100, 100);
    Send(WM_LBUTTONUP, 100, 100);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(pButton->IsPressed());
    EXPECT_FALSE(pButton->IsMouseOver());

    // A disabled button swallows the press.
    pButton->SetEnabled(FALSE);
    Click(10, 10);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(pButton->IsPressed());
}

// The state event comes before Click, so a Click handler already sees the new state. Two-state
// boxes run 0, 1, 0, 1; three-state ones run 0, 1, 2, 0, where 2 is indeterminate.
TEST_F(MarkupButtonTest, ToggleCycles)
{
    struct Case
    {
        const wchar_t* markup;
        Log expected;
        int nFinal;
    };
    const Case cases[] = {
        {L"<Canvas><CheckBox Name='t' Width='40' Height='20'/></Canvas>",
         {L"Checked:t", L"Click:t", L"Unchecked:t", L"Click:t", L"Checked:t", L"Click:t"},
         1},
        {L"<Canvas><CheckBox Name='t' IsThreeState='True' Width='40' Height='20'/></Canvas>",
         {L"Checked:t", L"Click:t", L"Indeterminate:t", L"Click:t", L"Unchecked:t", L"Click:t"},
         0},
        // Indeterminate from markup on a two-state box goes to unchecked next.
        {L"<Canvas><CheckBox Name='t' IsChecked='' Width='40' Height='20'/></Canvas>",
         {L"Unchecked:t", L"Click:t", L"Checked:t", L"Click:t", L"Unchecked:t", L"Click:t"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        Load(c.markup);
        for (int i = 0; i < 3; ++i)
            Click(10, 10);
        EXPECT_EQ(c.expected, TakeLog());
        EXPECT_EQ(c.nFinal, Find<CXTPMarkupToggleButton>(L"t")->GetChecked());
    }
}

TEST_F(MarkupButtonTest, RadioGroupsAreTheirVisualParents)
{
    Load(
        L"<StackPanel><StackPanel Orientation='Horizontal' Height='20'>"
        L"<RadioButton Name='a' Width='20'/><RadioButton Name='b' Width='20' IsChecked='True'/>"
        L"<RadioButton Name='c' Width='20' IsChecked='True'/></StackPanel>"
        L"<StackPanel Height='20'><RadioButton Name='d' Width='20' IsChecked='True'/></StackPanel></StackPanel>");
    Click(5, 5);
    // b and c share a panel and both start checked, so loading does not enforce a single choice.
    // The click on a then clears both of them before a is checked.
    EXPECT_EQ((Log{L"Unchecked:b", L"Unchecked:c", L"Checked:a", L"Click:a"}), TakeLog());
    EXPECT_EQ(1, Find<CXTPMarkupRadioButton>(L"d")->GetChecked());
    // A checked radio button stays checked: Click only.
    Click(5, 5);
    EXPECT_EQ(Log{L"Click:a"}, TakeLog());
    EXPECT_EQ(1, Find<CXTPMarkupRadioButton>(L"a")->GetChecked());
    // The other panel is a group of its own (its button is centred).
    Click(95, 25);
    // The second row starts at y 20, and d, 20 wide in 200, spans x 90 to 110, so (95, 25) hits
    // it.
    EXPECT_EQ(Log{L"Click:d"}, TakeLog());
    EXPECT_EQ(1, Find<CXTPMarkupRadioButton>(L"a")->GetChecked());
}

TEST_F(MarkupButtonTest, SizesBesideTheGlyph)
{
    struct Case
    {
        const wchar_t* markup;
        SIZE size;
    };
    // The glyph column is 16 wide, and padding and content add to it: 16 + 1 + 3 = 20 and 16 + 30
    // = 46. With content the height is the larger of glyph and content, but an empty check box
    // measures 0. A push button adds 8 of its own in both directions: 30 + 2 + 2 + 8 = 42 and 5 +
    // 2 + 2 + 8 = 17.
    const Case cases[] = {
        {L"<CheckBox/>", {16, 0}},
        {L"<RadioButton/>", {16, 13}},
        {L"<CheckBox Padding='1,2,3,4'/>", {20, 6}},
        {L"<CheckBox><Border Width='30' Height='5'/></CheckBox>", {46, 13}},
        {L"<RadioButton><Border Width='30' Height='20'/></RadioButton>", {46, 20}},
        {L"<Button/>", {8, 8}},
        {L"<Button Padding='2'><Border Width='30' Height='5'/></Button>", {42, 17}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, Build(c.markup)) << m_strError;
        const SIZE size = Measure(SIZE{200, 200});
        EXPECT_EQ(c.size.cx, size.cx) << c.markup;
        EXPECT_EQ(c.size.cy, size.cy) << c.markup;
    }
    // Content sits after the glyph column.
    auto* pBox = BuildAs<CXTPMarkupCheckBox>(L"<CheckBox Padding='1'><Border Width='30' Height='5'/></CheckBox>");
    ASSERT_NE(nullptr, pBox);
    Layout(CRect(0, 0, 60, 20));
    // The content gets the whole slot and not its own 30 by 5: from 16 + 1 to 60 - 1 across, and 1
    // to 19 down.
    EXPECT_EQ(CRect(17, 1, 59, 19), pBox->GetContent()->GetFinalRect());
}

TEST_F(MarkupButtonTest, ContentIsOneElement)
{
    auto* pButton = BuildAs<CXTPMarkupButton>(L"<Button Content='OK'/>");
    ASSERT_NE(nullptr, pButton) << m_strError;
    // Plain text gets wrapped in a text block, whether it comes from the attribute or the element
    // body.
    EXPECT_NE(nullptr, MarkupDynamicCast(CXTPMarkupTextBlock::s_pMarkupType, pButton->GetContent()));
    EXPECT_EQ(1, pButton->GetVisualChildrenCount());

    pButton = BuildAs<CXTPMarkupButton>(L"<Button>OK</Button>");
    ASSERT_NE(nullptr, pButton) << m_strError;
    EXPECT_NE(nullptr, MarkupDynamicCast(CXTPMarkupTextBlock::s_pMarkupType, pButton->GetContent()));

    EXPECT_EQ(nullptr, Build(L"<Button><Border/><Border/></Button>"));
    EXPECT_NE(std::wstring::npos,
              m_strError.find(L"'CXTPMarkupButton' already has a child and cannot add 'CXTPMarkupBorder'. "
                              L"'CXTPMarkupButton' can accept only one child."))
        << m_strError;
    EXPECT_EQ(nullptr, Build(L"<Button><SolidColorBrush/></Button>"));
    EXPECT_NE(std::wstring::npos, m_strError.find(L"Object cannot be converted to type 'CXTPMarkupUIElement'"))
        << m_strError;
}

TEST_F(MarkupButtonTest, BackgroundDrawsClassicEdgesFromItsColour)
{
    ThemeDrawLog themeLog;
    ASSERT_NE(nullptr,
              Build(L"<Button Background='#FF0000'><Border Width='10' Height='10' Background='Blue'/></Button>"));
    TestDib dib(40, 30);
    Render(dib);
    double h = 0, s = 0, l = 0;
    CXTPDrawHelpers::RGBtoHSL(RGB(255, 0, 0), h, s, l);
    // For pure red these are about (255, 128, 128) and (170, 0, 0). The dark edge halves the
    // shadow, and its green and blue are 0 because red has none.
    const COLORREF clrLight = CXTPDrawHelpers::HSLtoRGB(h, s, 180 / 240.0);
    const COLORREF clrShadow = CXTPDrawHelpers::HSLtoRGB(h, s, 80 / 240.0);
    const COLORREF clrDark = RGB(GetRValue(clrShadow) >> 1, 0, 0);
    EXPECT_EQ(clrLight, dib.At(5, 0));
    EXPECT_EQ(clrLight, dib.At(0, 5));
    EXPECT_EQ(clrShadow, dib.At(5, 28));
    EXPECT_EQ(clrShadow, dib.At(38, 5));
    EXPECT_EQ(clrDark, dib.At(5, 29));
    EXPECT_EQ(clrDark, dib.At(39, 5));
    EXPECT_EQ(RGB(255, 0, 0), dib.At(10, 10));
    EXPECT_TRUE(themeLog.calls.empty());

    // Pressed, the content moves by one pixel.
    auto* pButton = static_cast<CXTPMarkupButton*>(m_pRoot);
    const CRect rcContent = pButton->GetContent()->GetFinalRect();
    pButton->SetPressed(TRUE);
    // The shift is made in the layout, so the rectangle is compared after arranging again at the
    // same size.
    Layout(CRect(0, 0, 40, 30));
    CRect rcPressed = rcContent;
    rcPressed.OffsetRect(1, 1);
    EXPECT_EQ(rcPressed, pButton->GetContent()->GetFinalRect());
}

TEST_F(MarkupButtonTest, AutomationMembers)
{
    Load(L"<Canvas><CheckBox Name='t' IsThreeState='True'>OK</CheckBox></Canvas>");
    auto* pBox = Find<CXTPMarkupCheckBox>(L"t");
    ASSERT_NE(nullptr, pBox);
    IDispatch* pDispatch = pBox->GetIDispatch(FALSE);
    struct Case
    {
        const wchar_t* name;
        DISPID id;
        VARTYPE vt;
    };
    // The ids are part of what callers may bind to. IsChecked is a VT_I4 and not a VT_BOOL because
    // it has a third value.
    const Case cases[] = {
        {L"Content", 600, VT_DISPATCH},
        {L"IsPressed", 700, VT_BOOL},
        {L"ClickEvent", 701, VT_DISPATCH},
        {L"IsChecked", 800, VT_I4},
        {L"IsThreeState", 801, VT_BOOL},
        {L"CheckedEvent", 802, VT_DISPATCH},
        {L"IndeterminateEvent", 803, VT_DISPATCH},
        {L"UncheckedEvent", 804, VT_DISPATCH},
    };
    for (const Case& c : cases) {
        VARIANT result;
        DISPID id = DISPID_UNKNOWN;
        ASSERT_EQ(S_OK, MarkupInvokeByName(pDispatch, c.name, DISPATCH_PROPERTYGET, nullptr, 0, &result, &id))
            << c.name;
        EXPECT_EQ(c.id, id) << c.name;
        EXPECT_EQ(c.vt, result.vt) << c.name;
        ::VariantClear(&result);
    }
    VARIANT value;
    value.vt = VT_I4;
    value.lVal = 2;
    ASSERT_EQ(S_OK, MarkupInvokeByName(pDispatch, L"IsChecked", DISPATCH_PROPERTYPUT, &value, 1, nullptr));
    // Setting the state this way raises the state event but no Click.
    EXPECT_EQ(Log{L"Indeterminate:t"}, TakeLog());
    // IsPressed can be set and nothing happens.
    value.vt = VT_BOOL;
    value.boolVal = VARIANT_TRUE;
    EXPECT_EQ(S_OK, MarkupInvokeByName(pDispatch, L"IsPressed", DISPATCH_PROPERTYPUT, &value, 1, nullptr));
    EXPECT_FALSE(pBox->IsPressed());
}

TEST_F(MarkupButtonTest, ClassicLooksWithoutVisualStyles)
{
    ClassicThemes classic;
    ThemeDrawLog themeLog;
    auto* pButton = BuildAs<CXTPMarkupButton>(L"<Button><Border Width='10' Height='10'/></Button>");
    ASSERT_NE(nullptr, pButton);
    TestDib dib(40, 30);
    Render(dib);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), dib.At(5, 0));
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), dib.At(38, 5));
    EXPECT_EQ(::GetSysColor(COLOR_3DDKSHADOW), dib.At(39, 5));
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), dib.At(20, 15));
    // Classic content moves while pressed.
    const CRect rcContent = pButton->GetContent()->GetFinalRect();
    pButton->SetPressed(TRUE);
    // Render arranges again as well: the content rectangle read below has moved without a call to
    // Layout.
    Render(dib);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWFRAME), dib.At(5, 0));
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), dib.At(5, 1));
    EXPECT_EQ(rcContent.left + 1, pButton->GetContent()->GetFinalRect().left);

    // The frame-control glyphs: the middle of the box shows whether it is checked.
    struct Case
    {
        const wchar_t* unchecked;
        const wchar_t* checked;
    };
    const Case cases[] = {
        {L"<CheckBox/>", L"<CheckBox IsChecked='True'/>"},
        {L"<RadioButton/>", L"<RadioButton IsChecked='True'/>"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, Build(c.unchecked));
        Render(dib);
        // The 13 by 13 glyph is centred in 30 rows from y 9 to 22, so (6, 15) is its middle pixel.
        // The colour is copied before the next Render overwrites the bitmap.
        const COLORREF clrUnchecked = dib.At(6, 15);
        ASSERT_NE(nullptr, Build(c.checked));
        Render(dib);
        EXPECT_EQ(::GetSysColor(COLOR_WINDOW), clrUnchecked) << c.unchecked;
        EXPECT_NE(clrUnchecked, dib.At(6, 15)) << c.checked;
    }
    EXPECT_TRUE(themeLog.calls.empty());
}

TEST_F(MarkupButtonTest, ThemedGlyphStates)
{
    struct Case
    {
        const wchar_t* markup;
        int nPart;
        int nState;
    };
    // Check states take four numbers each, the last of them for disabled: unchecked 1 to 4,
    // checked 5 to 8, indeterminate from 9. A radio button has no indeterminate look and uses the
    // checked ones, hence 8 when disabled.
    const Case cases[] = {
        {L"<Button/>", 1, 1},
        {L"<Button IsEnabled='False'/>", 1, 4},
        {L"<CheckBox/>", 3, 1},
        {L"<CheckBox IsChecked='True'/>", 3, 5},
        {L"<CheckBox IsChecked=''/>", 3, 9},
        {L"<RadioButton IsChecked='True'/>", 2, 5},
        {L"<RadioButton IsChecked='' IsEnabled='False'/>", 2, 8},
    };
    for (const Case& c : cases) {
        ThemeDrawLog themeLog;
        ASSERT_NE(nullptr, Build(c.markup)) << m_strError;
        TestDib dib(40, 30);
        Render(dib);
        // Reading calls[0] needs an entry. ADD_FAILURE with continue lets the remaining cases run,
        // where an assert would end the test.
        if (themeLog.calls.empty()) {
            ADD_FAILURE() << "no themed drawing: " << c.markup;
            continue;
        }
        EXPECT_EQ(c.nPart, themeLog.calls[0].nPart) << c.markup;
        EXPECT_EQ(c.nState, themeLog.calls[0].nState) << c.markup;
        if (c.nPart != 1) {
            EXPECT_EQ(CRect(0, 9, 13, 22), CRect(themeLog.calls[0].rc)) << c.markup;
        }
    }
}

} // namespace
