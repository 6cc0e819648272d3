/*
 * Checks how routed events get from the element that raises them to handlers called by name
 * through IDispatch. Assigning a name to an event binds a delegate of the context, and RaiseEvent
 * walks the elements and calls their delegates. A delegate finds its method on the object given to
 * SetHandler, or on the one SetMethod tied to its name. Recording dispatch objects note the calls,
 * so the tests can compare route, order and arguments. The event tests drop their element tree
 * first, then clear the handler, then release the context. The last tests cover the missing
 * context error and the keyboard navigation properties.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/classlib/COleException.h"
#include "tests/toolkit/markup/MarkupRecordingDispatch.h"
#include "tests/toolkit/markup/MarkupTestTypes.h"
#include "toolkit/markup/CXTPMarkupAutoPtr.h"
#include "toolkit/markup/CXTPMarkupBool.h"
#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupBuilderException.h"
#include "toolkit/markup/CXTPMarkupButtonBase.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDelegate.h"
#include "toolkit/markup/CXTPMarkupEnum.h"
#include "toolkit/markup/CXTPMarkupInputElement.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupKeyboardNavigation.h"
#include "toolkit/markup/CXTPMarkupRoutedEvent.h"
#include "toolkit/markup/CXTPMarkupRoutedEventArgs.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupToggleButton.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {

// A panel holding one button: the usual shape of a bubbling test.
struct PanelWithButton
{
    explicit PanelWithButton(CXTPMarkupContext* pContext)
    {
        pPanel = static_cast<TestMarkupPanel*>(pContext->CreateMarkupObject(TestMarkupPanel::s_pMarkupType));
        pButton = static_cast<CXTPMarkupButtonBase*>(pContext->CreateMarkupObject(CXTPMarkupButtonBase::s_pMarkupType));
        // The destructor releases only the panel, so the button's reference passes to the panel
        // here. pButton must not be used once the panel is gone.
        pPanel->AddChild(pButton, CRect(0, 0, 10, 10));
    }
    ~PanelWithButton() { pPanel->Release(); }

    // A copy would release the same panel a second time.
    PanelWithButton(const PanelWithButton&) = delete;
    PanelWithButton& operator=(const PanelWithButton&) = delete;

    // Binds the element's event to the handler name, as markup does.
    static void Bind(CXTPMarkupContext* pContext, CXTPMarkupInputElement* pElement, CXTPMarkupRoutedEvent* pEvent,
                     LPCWSTR lpszHandler)
    {
        // An event is assigned like a property whose value is the handler's name. The builder
        // brings the context that the name is looked up in; without one the assignment throws, as
        // EventAttributesNeedAContext shows.
        CXTPMarkupBuilder builder(pContext);
        CXTPMarkupString name(lpszHandler);
        pElement->AssignProperty(&builder, pEvent, &name);
    }

    TestMarkupPanel* pPanel;
    CXTPMarkupButtonBase* pButton;
};

// Runs inside the recorded call, through the host's m_pfnOnCall, so the arguments are already
// marked when the handler returns to RaiseEvent. Methods with other names leave them alone.
void MarkHandled(const MarkupRecordingDispatch::Call& call, void* /*pContext*/)
{
    if (call.strMethod == L"Handles")
        static_cast<CXTPMarkupRoutedEventArgs*>(MarkupObjectFromDispatch(call.pArgs))->SetHandled();
}

} // namespace

TEST(MarkupRoutedEventTest, EventsOfTheEngine)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    struct Case
    {
        CXTPMarkupRoutedEvent* pEvent;
        LPCWSTR lpszName;
        CXTPMarkupType* pOwner;
        BOOL bBubbles;
    };
    // The input element's events listed here are direct, those of the two button types bubble.
    const Case cases[] = {
        {CXTPMarkupInputElement::m_pMouseLeaveEvent, L"MouseLeave", CXTPMarkupInputElement::s_pMarkupType, FALSE},
        {CXTPMarkupInputElement::m_pMouseLeftButtonDownEvent, L"MouseLeftButtonDown",
         CXTPMarkupInputElement::s_pMarkupType, FALSE},
        {CXTPMarkupInputElement::m_pLostMouseCaptureEvent, L"LostMouseCapture", CXTPMarkupInputElement::s_pMarkupType,
         FALSE},
        {CXTPMarkupButtonBase::m_pClickEvent, L"Click", CXTPMarkupButtonBase::s_pMarkupType, TRUE},
        {CXTPMarkupToggleButton::m_pCheckedEvent, L"Checked", CXTPMarkupToggleButton::s_pMarkupType, TRUE},
        {CXTPMarkupToggleButton::m_pUncheckedEvent, L"Unchecked", CXTPMarkupToggleButton::s_pMarkupType, TRUE},
        {CXTPMarkupToggleButton::m_pIndeterminateEvent, L"Indeterminate", CXTPMarkupToggleButton::s_pMarkupType, TRUE},
    };
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, c.pEvent) << c.lpszName;
        EXPECT_STREQ(c.lpszName, c.pEvent->GetName());
        EXPECT_EQ(c.pOwner, c.pEvent->GetOwnerType()) << c.lpszName;
        EXPECT_EQ(c.bBubbles, c.pEvent->IsBubbling()) << c.lpszName;
        EXPECT_TRUE(c.pEvent->IsEvent());
        // Events are found like dependency properties but carry no property index: theirs is -1.
        // Their value type is a string because markup assigns a handler's name.
        EXPECT_EQ(-1, c.pEvent->GetIndex());
        EXPECT_EQ(CXTPMarkupString::s_pMarkupType, c.pEvent->GetPropetyType());
        // The search starts at the toggle button for each row, so it must also find events owned
        // by the input element and the button base.
        EXPECT_EQ(c.pEvent,
                  CXTPMarkupDependencyProperty::FindByName(CXTPMarkupToggleButton::s_pMarkupType, c.lpszName));
        // The event's name for scripts.
        VARIANT result;
        ASSERT_EQ(S_OK, MarkupInvokeByName(c.pEvent->GetIDispatch(FALSE), L"Name", DISPATCH_PROPERTYGET, nullptr, 0,
                                           &result));
        EXPECT_STREQ(c.lpszName, result.bstrVal);
        ::VariantClear(&result);
    }
    DAVMarkupReleaseContext(&pContext);
}

TEST(MarkupRoutedEventTest, DirectAndBubblingRoutes)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    MarkupRecordingDispatch host({L"OnPanel", L"OnButton", L"Handles", L"After"});
    host.m_pfnOnCall = &MarkHandled;
    // From here on, handler names without an object of their own are resolved on the host.
    pContext->SetHandler(&host);
    {
        PanelWithButton tree(pContext);
        CXTPMarkupRoutedEvent* pDown = CXTPMarkupInputElement::m_pMouseLeftButtonDownEvent;
        CXTPMarkupRoutedEvent* pClick = CXTPMarkupButtonBase::m_pClickEvent;
        PanelWithButton::Bind(pContext, tree.pPanel, pDown, L"OnPanel");
        PanelWithButton::Bind(pContext, tree.pPanel, pClick, L"OnPanel");

        // A direct event reaches only the element's own handlers.
        CXTPMarkupRoutedEventArgs down(pDown, tree.pButton);
        tree.pButton->RaiseEvent(&down);
        EXPECT_TRUE(host.m_calls.empty());
        // The same arguments raised on the panel do reach its handler, so the empty record above
        // is due to the direct route and not to a missing binding.
        tree.pPanel->RaiseEvent(&down);
        ASSERT_EQ(1u, host.m_calls.size());

        // A bubbling event reaches the panel from the button.
        host.m_calls.clear();
        CXTPMarkupRoutedEventArgs click(pClick, tree.pButton);
        tree.pButton->RaiseEvent(&click);
        // The button has no Click handler yet, so the single call is the panel's.
        ASSERT_EQ(1u, host.m_calls.size());
        EXPECT_EQ(L"OnPanel", host.m_calls[0].strMethod);
        // Sender and arguments arrive as objects, with the system default locale.
        EXPECT_EQ(2u, host.m_calls[0].nArgs);
        EXPECT_EQ(VT_DISPATCH, host.m_calls[0].vtFirst);
        EXPECT_EQ(VT_DISPATCH, host.m_calls[0].vtSecond);
        // The sender is the element whose handler runs, here the panel, while Source below stays
        // the button that the arguments were made with.
        EXPECT_EQ(tree.pPanel, MarkupObjectFromDispatch(host.m_calls[0].pSender));
        // The handler gets the very object that was raised, not a copy. That is how a SetHandled
        // call in a handler becomes visible to the code walking the route.
        EXPECT_EQ(&click, MarkupObjectFromDispatch(host.m_calls[0].pArgs));
        EXPECT_EQ(static_cast<LCID>(0x0800), host.m_lcid);
        // The arguments tell scripts the event and its source.
        VARIANT result;
        ASSERT_EQ(S_OK,
                  MarkupInvokeByName(click.GetIDispatch(FALSE), L"Source", DISPATCH_PROPERTYGET, nullptr, 0, &result));
        EXPECT_EQ(static_cast<CXTPMarkupObject*>(tree.pButton), MarkupObjectFromDispatch(result.pdispVal));
        ::VariantClear(&result);
        DISPID id = 0;
        ASSERT_EQ(S_OK, MarkupInvokeByName(click.GetIDispatch(FALSE), L"Event", DISPATCH_PROPERTYGET, nullptr, 0,
                                           &result, &id));
        EXPECT_EQ(101, id);
        EXPECT_EQ(static_cast<CXTPMarkupObject*>(pClick), MarkupObjectFromDispatch(result.pdispVal));
        ::VariantClear(&result);

        // Handled stops the walk between elements, not between the handlers
        // of one element.
        PanelWithButton::Bind(pContext, tree.pButton, pClick, L"Handles");
        // Handlers of one element run in the order they were bound, so Handles marks the arguments
        // before After is called.
        PanelWithButton::Bind(pContext, tree.pButton, pClick, L"After");
        host.m_calls.clear();
        CXTPMarkupRoutedEventArgs handled(pClick, tree.pButton);
        tree.pButton->RaiseEvent(&handled);
        // Without the mark the panel's OnPanel would make a third call. Two calls show that After
        // still ran and that the bubbling ended at the button.
        ASSERT_EQ(2u, host.m_calls.size());
        EXPECT_EQ(L"Handles", host.m_calls[0].strMethod);
        EXPECT_EQ(L"After", host.m_calls[1].strMethod);
        EXPECT_TRUE(handled.IsHandled());
    }
    // The host is a local of this test, so the context must let go of it before it is destroyed.
    pContext->SetHandler(nullptr);
    DAVMarkupReleaseContext(&pContext);
}

TEST(MarkupRoutedEventTest, DelegatesByName)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    MarkupRecordingDispatch handler({L"OnLate", L"Fails"});
    MarkupRecordingDispatch bound({L"OnBound"});
    // Calls to this method are made to fail, for the exception check at the end of the test.
    handler.m_strFailing = L"Fails";
    {
        PanelWithButton tree(pContext);
        CXTPMarkupRoutedEvent* pUp = CXTPMarkupInputElement::m_pMouseLeftButtonUpEvent;
        // A name nobody registered makes a late-bound delegate, one per name.
        CXTPMarkupDelegate* pLate = pContext->GetDelegate(L"OnLate");
        ASSERT_NE(nullptr, pLate);
        // Asking again for the same name gives the same delegate, so all bindings of a name share
        // it.
        EXPECT_EQ(pLate, pContext->GetDelegate(L"OnLate"));
        EXPECT_EQ(nullptr, pContext->GetDelegate(nullptr));
        PanelWithButton::Bind(pContext, tree.pButton, pUp, L"OnLate");
        // After two lookups and one binding the count is 2, so a lookup adds no reference and the
        // test must not release pLate.
        EXPECT_EQ(2, pLate->GetRefCount());

        CXTPMarkupRoutedEventArgs up(pUp, tree.pButton);
        tree.pButton->RaiseEvent(&up); // no handler object yet: nothing happens
        // The delegate looks for its object when the event is raised, so a name bound earlier
        // works with a handler set later.
        pContext->SetHandler(&handler);
        tree.pButton->RaiseEvent(&up);
        // Exactly one call: the earlier raise without a handler object was dropped, not kept for
        // later.
        ASSERT_EQ(1u, handler.m_calls.size());
        EXPECT_EQ(L"OnLate", handler.m_calls[0].strMethod);

        // SetMethod binds a name to a method of a given object; null does nothing.
        pContext->SetMethod(&bound, L"OnBound");
        pContext->SetMethod(nullptr, L"Ignored");
        pContext->SetMethod(&bound, nullptr);
        PanelWithButton::Bind(pContext, tree.pPanel, pUp, L"OnBound");
        CXTPMarkupRoutedEventArgs panelUp(pUp, tree.pPanel);
        tree.pPanel->RaiseEvent(&panelUp);
        ASSERT_EQ(1u, bound.m_calls.size());
        // Still the one call from before: a name bound by SetMethod goes to its own object even
        // though the context has a handler.
        EXPECT_EQ(1u, handler.m_calls.size());

        // A method the object does not know is skipped; a failing one throws
        // the automation error to the code that raised the event.
        CXTPMarkupRoutedEvent* pMove = CXTPMarkupInputElement::m_pMouseMoveEvent;
        // Unknown is bound before Fails on purpose. The exception from Fails can only come if the
        // skipped name did not end the walk.
        PanelWithButton::Bind(pContext, tree.pButton, pMove, L"Unknown");
        PanelWithButton::Bind(pContext, tree.pButton, pMove, L"Fails");
        CXTPMarkupRoutedEventArgs move(pMove, tree.pButton);
        // Starts as success, so the check below also fails when nothing is thrown.
        SCODE sc = S_OK;
        try {
            tree.pButton->RaiseEvent(&move);
        } catch (COleException* pException) {
            sc = pException->m_sc;
            pException->Delete();
        }
        EXPECT_EQ(DISP_E_EXCEPTION, sc);
        EXPECT_EQ(2, pLate->GetRefCount());
    }
    pContext->SetHandler(nullptr);
    DAVMarkupReleaseContext(&pContext);
}

TEST(MarkupRoutedEventTest, EventAttributesNeedAContext)
{
    auto* pLoose = new CXTPMarkupInputElement(); // made without a context
    // Neither the element nor the builder has a context, so there is nowhere to look the handler
    // name up.
    CXTPMarkupBuilder builder(nullptr);
    CXTPMarkupString name(L"OnClick");
    WCHAR szError[256] = {};
    try {
        pLoose->AssignProperty(&builder, CXTPMarkupInputElement::m_pMouseEnterEvent, &name);
    } catch (CXTPMarkupBuilderException* pException) {
        pException->GetErrorMessage(szError, 256);
        pException->Delete();
    }
    EXPECT_STREQ(L"Markup Context is NULL", szError);
    pLoose->Release();
}

TEST(MarkupRoutedEventTest, TabNavigationTexts)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    ASSERT_NE(nullptr, pContext->GetKeyboardNavigation());
    CXTPMarkupBuilder builder(pContext);
    struct Case
    {
        LPCWSTR lpszText;
        int nValue; // -1: does not convert
    };
    // The mixed case shows that names match without regard to case: "once" gives 1 and "NONE"
    // gives 3. An unknown word and an empty text must not convert.
    const Case cases[] = {{L"Continue", 0},  {L"once", 1},  {L"cycle", 2}, {L"NONE", 3},
                          {L"Contained", 4}, {L"Local", 5}, {L"Loop", -1}, {L"", -1}};
    for (const Case& c : cases) {
        CXTPMarkupString text(c.lpszText);
        // Null before the try, so a text that throws and one that converts to nothing are judged
        // alike.
        CXTPMarkupObject* pValue = nullptr;
        try {
            pValue = builder.ConvertValue(CXTPMarkupKeyboardNavigation::m_pTabNavigationProperty, &text);
        } catch (CXTPMarkupBuilderException* pException) {
            pException->Delete();
        }
        // Takes over the converted value and releases it at the end of each round, also when the
        // round is cut short by continue.
        CXTPMarkupAutoPtr value(pValue);
        if (c.nValue < 0) {
            EXPECT_EQ(nullptr, pValue) << static_cast<const void*>(c.lpszText);
            continue;
        }
        ASSERT_NE(nullptr, pValue);
        EXPECT_EQ(c.nValue, static_cast<CXTPMarkupEnum*>(pValue)->GetValue());
    }
    // The other two properties' defaults.
    CXTPMarkupAutoPtr node(pContext->CreateMarkupObject(TestMarkupNode::s_pMarkupType));
    // The node sets neither property, so GetValue gives the defaults: INT_MAX for the tab index
    // and true for the tab stop.
    EXPECT_EQ(
        INT_MAX,
        static_cast<CXTPMarkupInt*>(node->GetValue(CXTPMarkupKeyboardNavigation::m_pTabIndexProperty))->GetValue());
    EXPECT_TRUE(
        static_cast<CXTPMarkupBool*>(node->GetValue(CXTPMarkupKeyboardNavigation::m_pIsTabStopProperty))->GetValue());
    // Being attached is what lets the property be read on a node, whose type does not own it.
    EXPECT_TRUE(CXTPMarkupKeyboardNavigation::m_pTabIndexProperty->IsAttached());
    // Navigation takes no keyboard message.
    EXPECT_FALSE(pContext->GetKeyboardNavigation()->OnWndMsg(WM_KEYDOWN, VK_TAB, 0, nullptr));
    // Releases the node while the context still exists; left to its scope, the auto pointer would
    // do so only after the context was released.
    node = nullptr;
    DAVMarkupReleaseContext(&pContext);
}
